#pragma once
// "Observações": a document's free observations, with a standard history text (F2) put in at
// the caret or over the selection.
#include "platform/db/Dataset.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TEdicaoDocFinanceiroObs : public QDialog {
public:
    explicit TEdicaoDocFinanceiroObs(QWidget *dono = nullptr);
    QPlainTextEdit *edtObservacoes = nullptr;
    QPushButton *btnOK = nullptr, *btnCancelar = nullptr;
    // The standard history texts, opened with the dialog.
    db::Dataset qryBuscarHistoricoPadrao{QStringLiteral("qryBuscarHistoricoPadrao")};

    // The list of standard texts; the one chosen replaces the selection.
    void ppiBuscarHistoricoPadraoClick();
    void InserirHistorico(const QString &texto);

protected:
    void keyPressEvent(QKeyEvent *e) override;
};

// The caller's part: the text given in, true with the text confirmed.
bool EditarObservacoes(QWidget *dono, QString &observacao);
