#pragma once
#include <QDialog>

class QListWidget;
class QPushButton;
class QWidget;

// Pick one item of a list. The caller fills lstLista, shows the dialog and, on OK, reads
// the selected row; a double-click on an item answers OK.
class TSelecaoListaDialog : public QDialog {
    Q_OBJECT
public:
    explicit TSelecaoListaDialog(QWidget *dono = nullptr);

    QListWidget *lstLista = nullptr;
    QWidget *pnlInferior = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancelar = nullptr;

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
};
