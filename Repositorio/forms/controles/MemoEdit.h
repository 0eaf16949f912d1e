#pragma once
#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QWidget;

// A free text editor: the caller sets the caption and the text, shows it and, on OK, reads
// the text. OK is enabled only while the text holds more than blanks.
class TMemoEdit : public QDialog {
    Q_OBJECT
public:
    explicit TMemoEdit(QWidget *dono = nullptr);

    QPlainTextEdit *edt = nullptr;
    QWidget *pnlInferior = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancelar = nullptr;

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
};
