#pragma once
#include "Repositorio/custom/ValidacaoDeExpressao.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace db {
class Field;
}

// The editor of a history expression: the text that composes the history of an entry made
// from a document, checked against the variables the document offers.
class THistoricoExpressao : public QDialog {
    Q_OBJECT
public:
    explicit THistoricoExpressao(QWidget *dono = nullptr);

    QLineEdit *edtHistorico = nullptr;
    QLabel *lblPadrao = nullptr;
    QTreeWidget *lvwVariaveis = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancelar = nullptr;

    // The field edited and the table that holds it (for its default).
    void DefinirCampo(db::Field *campo, const QString &tabela);
    db::Field *Campo() const { return campo_; }

    // Puts the column's default expression into the edit.
    void lblPadraoClick();
    // Checks the text; a valid one goes into the field as typed and the dialog closes with OK,
    // an invalid one is shown and the dialog stays open.
    void btnOKClick();

    // The variables of the list, as declared for the check.
    static const TVariaveisDeExpressao &Variaveis();
    // Raises "Expressão não é válida" unless the text is empty or evaluates to a text;
    // the evaluator's own errors reach the caller.
    static void ValidarHistorico(const QString &texto);
    // The default as the server's catalogue gives it ("('...')") made the expression it holds.
    static QString ExpressaoDoPadrao(const QString &padrao);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    db::Field *campo_ = nullptr;
    QString tabela_;
};

// Edits a history expression field of an open dataset in the modal editor owned by `dono`;
// nothing is written unless OK succeeds, and posting is the caller's business. True when the
// field received the text.
bool EditarHistoricoExpressao(db::Field &campo, const QString &titulo, const QString &tabela, QWidget *dono = nullptr);
