#pragma once
#include "Repositorio/custom/ValidacaoDeExpressao.h"

#include <QDialog>
#include <functional>
#include <utility>
#include <vector>

class QComboBox;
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

    QRadioButton *rbtConta = nullptr; // "Usar a conta abaixo"
    QLineEdit *edtConta = nullptr; // its lookup menu opens the chart editor; the chart's mask
    QComboBox *cbxConta = nullptr; // the active analytic accounts of the working plan: description, code, nature
    QRadioButton *rbtMacro = nullptr;
    QLineEdit *edtMacro = nullptr; // the chart's mask, "?" in any place
    QRadioButton *rbtExpressao = nullptr;
    QLineEdit *edtExpressao = nullptr;
    QLabel *lblVariaveis = nullptr;
    QTreeWidget *lstVariaveis = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancelar = nullptr;

    // Remembers the field and shows its rule in the option its text belongs to (an expression
    // with its brackets).
    void CarregarRegra(db::Field *campo);
    // Completes the caption of the mask option: what the "?" are replaced by.
    void DefinirTextoMascara(const QString &texto);
    // Disables an option (TOpcao) for the operator; a rule stored earlier in that form still
    // opens in it, and OK still checks and writes it back.
    void DesabilitarOpcao(int opcao);
    void AdicionarVariavel(const QString &nome, const QString &descricao);

    // The kind of a stored rule.
    static TOpcao ClassificarRegra(const QString &regra);
    // The option chosen; -1 when none is.
    int OpcaoEscolhida() const;
    // The rule of the chosen option as it is stored (an expression in brackets; an account or a
    // mask in the form the chart keeps its codes, with or without separators, and a rule left
    // as it was loaded exactly as the field held it).
    QString RegraEscolhida() const;
    // After OK: checks the chosen rule and writes it into the remembered field, putting its
    // dataset in edit; with no option chosen nothing is written. An expression that is empty,
    // fails or gives anything but text with every variable bound to "X" shows the error
    // ("Expressão não é válida") and gives false, so the caller shows the dialog again.
    bool ValidarRegra();

    const TVariaveisDeExpressao &Variaveis() const { return variaveis_; }

private:
    // The account and mask edits take the chart's mask; a stored rule that does not fit it is
    // shown and kept as typed.
    void Mascarar(QLineEdit *edicao, bool comMascara);
    QString RegraDaEdicao(QLineEdit *edicao, TOpcao opcao) const;
    db::Field *campo_ = nullptr;
    TVariaveisDeExpressao variaveis_;
    QString guardada_;            // the rule as the field held it
    QStringList niveis_;          // the chart's mask, by level
    bool comSeparadores_ = false; // the chart keeps its codes with their separators
};

// Edits the posting rule kept in `campo` until the operator cancels or gives a valid rule;
// `preparar` sets the dialog up (mask text, variables, options) before it is first shown.
// True when the field received a rule.
bool EditarRegraDeContabilizacao(db::Field &campo, const std::function<void(TContabilizacao &)> &preparar,
                                 QWidget *dono = nullptr);

// What a host window offers in the dialog: the options, the text after the mask option's caption
// and the variables its rules are resolved with (the key variable and `Código`).
struct TRegraDoHost {
    const char *Host;
    bool Conta = true, Mascara = true, Expressao = true;
    const char *TextoMascara = nullptr;
    std::vector<std::pair<const char *, const char *>> Variaveis;
};
// The hosts: "TEdicaoCadastro" (person), "TEdicaoCategoria", "TEdicaoContaCorrente",
// "TEdicaoProduto", "TEdicaoBens" and "TOpcoesSF".
const std::vector<TRegraDoHost> &RegrasDosHosts();
// The host's entry; raises for a host not in the table.
const TRegraDoHost &RegraDoHost(const char *host);
// The dialog set up as the host's entry says, over `campo`.
bool EditarRegraDeContabilizacao(db::Field &campo, const TRegraDoHost &host, QWidget *dono = nullptr);
