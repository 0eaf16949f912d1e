#pragma once
#include "Repositorio/custom/ValidacaoDeExpressao.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace db {
class Field;
}

// The posting rule kept in a field: a fixed account, an account mask whose "?" are replaced
// by the caller's code, or a bracketed expression over the variables the caller offers.
class TContabilizacao : public QDialog {
    Q_OBJECT
public:
    enum TOpcao { opConta = 0, opMascara = 1, opExpressao = 2 };

    explicit TContabilizacao(QWidget *dono = nullptr);

    QRadioButton *rbtConta = nullptr;
    QLineEdit *edtConta = nullptr;
    QRadioButton *rbtMascara = nullptr;
    QLineEdit *edtMascara = nullptr;
    QRadioButton *rbtExpressao = nullptr;
    QLineEdit *edtExpressao = nullptr;
    QLabel *lblVariaveis = nullptr;
    QTreeWidget *lvwVariaveis = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancelar = nullptr;

    // Remembers the field and shows its rule in the option its text belongs to.
    void CarregarRegra(db::Field *campo);
    // Completes the caption of the mask option: what the "?" are replaced by.
    void DefinirTextoMascara(const QString &texto);
    // Disables an option (TOpcao); a disabled option is never the chosen one.
    void DesabilitarOpcao(int opcao);
    void AdicionarVariavel(const QString &nome, const QString &descricao);

    // The kind of a stored rule.
    static TOpcao ClassificarRegra(const QString &regra);
    TOpcao OpcaoEscolhida() const;
    // The rule of the chosen option as it is stored (an expression in brackets).
    QString RegraEscolhida() const;
    // After OK: checks the chosen rule and writes it into the remembered field, putting its
    // dataset in edit. An expression that does not evaluate with its variables shows
    // "Expressão não é válida" and gives false, so the caller shows the dialog again.
    bool ValidarRegra();

    const TVariaveisDeExpressao &Variaveis() const { return variaveis_; }

private:
    db::Field *campo_ = nullptr;
    TVariaveisDeExpressao variaveis_;
};

// Edits the posting rule kept in `campo` until the operator cancels or gives a valid rule;
// `preparar` sets the dialog up (mask text, variables, options) before it is first shown.
// True when the field received a rule.
bool EditarRegraDeContabilizacao(db::Field &campo, const std::function<void(TContabilizacao &)> &preparar,
                                 QWidget *dono = nullptr);
