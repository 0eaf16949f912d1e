#pragma once
#include <functional>
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "banking/movimento/ParametrosPeloAdministrador.h"
#include "Repositorio/forms/edicao/OpcoesCampoEdicao.h"

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QTabWidget;
class TDBEdicao;
class TDBEdicaoPesquisa;

// The bank accounts (CONTA) with their settings on six tabs: identity and accounting, the
// supplier-payment files, the collection files, the discount of receivables, the investments
// and the cash desk.
class TEdicaoContaCorrente : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoContaCorrente(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QTabWidget *pgcPaginas = nullptr;
    TDBChave *edtCodconta = nullptr;
    QGroupBox *pnlBradesco = nullptr;
    TDBEdicao *edtExpressaoPagamento = nullptr;
    TDBEdicao *edtExpressaoCobranca = nullptr;
    // Shown on "Cobrança Bancária" while the account has no collection model: a remittance
    // needs one.
    QLabel *lblSemModeloCobranca = nullptr;

    // The names the file-name expressions may use.
    static const QStringList &VariaveisDaCobranca();
    static const QStringList &VariaveisDoPagamento();
    // "Expressão inválida" unless the expression, each variable being "X", gives a text; a
    // blank one passes. Brackets are added for the test only.
    static void ValidarExpressao(const QString &expressao, const QStringList &variaveis);
    // The database's default of the column, as the standard expression the editor offers.
    void BuscarExpressaoPadrao(const QString &coluna);
    // That default as text: the metadata's parentheses and quotes taken off, inner quotes single.
    static QString ExpressaoPadrao(const QString &coluna);

    // "Família": the families the accounts use, and the option, kept in Opções for every
    // workstation, that refuses a new one ("Não permitir mais opções").
    TDBEdicaoPesquisa *cbxFamilia = nullptr;
    db::Dataset qryFamilia{QStringLiteral("qryFamilia")};
    // anyone may close the list and edit it
    TMenuOpcoesDoCampo MenuOpcoes{this, QStringLiteral("EdicaoContaCorrente"), QStringLiteral("TEdicaoContaCorrente")};
    QMenu *ppmOpcoesCampo = nullptr;
    QAction *opmNaoPermitirMaisOpcoes = nullptr;
    bool FamiliasPermitidas() const { return MenuOpcoes.Opcoes.Permitidas(QStringLiteral("cbxFamilia")); }
    void opmNaoPermitirMaisOpcoesClick() { MenuOpcoes.opmNaoPermitirMaisOpcoesClick(); }

    void AtualizarControles() override;
    void RestaurarMemorias() override;
    // A file template of the account: a report model in the designer, or a text in the text editor.
    void EditarModelo(const QString &coluna, const QString &titulo, bool modelo);

    // The exchange folders and the quota file are picked by a dialog beside their boxes ("..."):
    // the choice goes into the column, putting the record in edit. The dialog is a hook the
    // tests replace; empty means cancelled.
    using TDialogoDeCaminho = std::function<QString(QWidget *pai, const QString &titulo, const QString &inicial, bool pasta)>;
    TDialogoDeCaminho DialogoDeCaminho;
    void EscolherCaminho(const QString &coluna);

    // The bank files and folders go through the administrator's connection, after the
    // operator's right to them; the rest of the record is the operator's own save.
    void GravarRegistro(bool mostrarErros, QString &mensagem, int *chave, bool restaurar) override;
    TParametrosPeloAdministrador Parametros{QStringLiteral("CONTA"), QStringLiteral("CODCONTA"), QStringLiteral("TabelaContaCorrenteEdicao"),
                                            QString::fromUtf8(R"("Tabela" > "Conta Corrente" > "Edição...")")};

protected:
    void LocalizarRegistro() override;
    void AposIncluir() override { ReabrirFamilias(); }
    void AposAlterar() override { ReabrirFamilias(); }
    void AposExcluir() override { ReabrirFamilias(); }

private:
    TDBEdicao *Campo(QWidget *pagina, const char *coluna);
    // A family typed anew is offered in the list after the save.
    void ReabrirFamilias();
    bool novaFamilia_ = false;
};

void AbrirEdicaoContaCorrente(std::unique_ptr<TSolicitante> solicitante = {});
