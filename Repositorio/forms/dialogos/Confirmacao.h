#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

// Four-way confirmation of a loop over cases: Yes, Yes to all, No (skip this case) or Cancel.
// None of the buttons is the default or the cancel button: Enter answers the focused one
// (btnSim when shown), Escape does nothing, closing the window answers Cancel.
class TConfirmacao : public QDialog {
    Q_OBJECT
public:
    explicit TConfirmacao(QWidget *dono = nullptr);

    // Lays the text out on a fixed width and makes the window as tall as the text needs.
    void DefinirMensagem(const QString &texto);

    QLabel *lblMensagem = nullptr;
    QPushButton *btnSim = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button4 = nullptr;

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void PosicionarBotoes();
};
