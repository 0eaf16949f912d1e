#pragma once
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class TDBCaixaMarcacao;
class TDBEdicao;

// The options window's base: the workstation's settings ("Usuário", in the registry), the
// company's identification and masks ("Empresa", "Máscaras", table PEMPRESA), the
// administrator login of the program's administrator connections ("Segurança", CONFIG) and
// the list of what failed while the pages were set up ("Erros"). The company pages are
// shown to administrators only. Applying writes every table in one transaction on the
// company connection and the registry after the commit.
class TOpcoesBase : public TJanela {
    Q_OBJECT
public:
    explicit TOpcoesBase(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TOpcoesBase() override;

    // Appends a line to "Erros", shows that page and makes it the active one.
    void AdicionarErro(const QString &texto);
    // Every change of a stored value calls this: "&Aplicar" is enabled.
    void Alterado();
    // Applies; false when it failed (shown, nothing of the database part written).
    bool Aplicar();
    bool PaginaVisivel(QWidget *pagina) const;
    void OcultarPagina(QWidget *pagina);

    // Opens a parameter table of one row on the company connection; an empty one gets its
    // default row ("insert <tabela> default values") and is opened again.
    void AbrirTabelaDeUmaLinha(db::Dataset &tabela, const QString &nome);
    // A dataset of the window that the apply posts (when open and changed) inside its
    // transaction, in the order registered; its edits enable "&Aplicar".
    void RegistrarTabela(db::Dataset &tabela, db::DataSource &fonte);

    QTabWidget *pgcOpcoes = nullptr;
    QWidget *tbsUsuario = nullptr;
    QWidget *tbsSistema = nullptr;
    QWidget *tbsEmpresa = nullptr;
    QWidget *tbsMascaras = nullptr;
    QWidget *tbsSeguranca = nullptr;
    QWidget *tbsErros = nullptr;

    QCheckBox *chkNaoConectarAutomaticamente = nullptr;
    QCheckBox *chkHabilitarLog = nullptr;
    QLineEdit *edtPastaLog = nullptr;
    QToolButton *btnPastaLog = nullptr;

    TDBCaixaMarcacao *chkUsarRegMov = nullptr;
    TDBEdicao *edtRazaoSocial = nullptr;
    TDBEdicao *edtCNPJ = nullptr;
    TDBEdicao *edtInscricao = nullptr;
    TDBEdicao *edtEndereco = nullptr;
    TDBEdicao *edtCidade = nullptr;
    TDBEdicao *edtEstado = nullptr;
    TDBEdicao *edtCEP = nullptr;
    TDBCaixaMarcacao *chkConfirmarFechamento = nullptr;

    TDBEdicao *edtMascCentroCusto = nullptr;
    TDBEdicao *edtMascCategoria = nullptr;
    TDBEdicao *edtMascGrupo = nullptr;
    TDBEdicao *edtMascFone = nullptr;
    TDBEdicao *edtMascPlanoContas = nullptr;
    TDBEdicao *edtMascCodigoProduto = nullptr;

    QLineEdit *edtAdministrador = nullptr;
    QTreeWidget *lstErros = nullptr;

    QPushButton *btnOK = nullptr;
    QPushButton *btnCancelar = nullptr;
    QPushButton *btnAplicar = nullptr;

    db::Dataset tblPEmpresa{QStringLiteral("tblPEmpresa")};
    db::DataSource dtsPEmpresa;
    db::Dataset tblConfig{QStringLiteral("tblConfig")};
    db::Dataset tblOperador{QStringLiteral("tblOperador")};

protected:
    // The database part of the apply, inside the transaction; descendants post their own
    // tables (and run their statements) after calling the base.
    virtual void AplicarNoBanco();
    // After the commit, before the registry.
    virtual void AposGravar() {}
    // After the commit: the registry values.
    virtual void GravarRegistro();

private:
    void MontarPaginaUsuario();
    // A text box of the company table with its caption, in a form of the page.
    TDBEdicao *EdicaoDaEmpresa(QFormLayout *formulario, const QString &rotulo, const QString &nome, const QString &campo);
    void MontarPaginaEmpresa();
    void MontarPaginaMascaras();
    void MontarPaginaSeguranca();
    void Abrir();
    void LerAdministrador();
    void GravarAdministrador();
    void RetitularJanelaPrincipal();
    void OKClick();

    struct TTabelaRegistrada {
        db::Dataset *tabela;
        db::DataSource *fonte;
    };
    std::vector<TTabelaRegistrada> tabelas_;
    // CONFIG.PRINCIPAL as name=value lines.
    QStringList principal_;
    bool administradorAlterado_ = false;
    bool carregando_ = true;
};

// Whether the operator of the connection may see and change the company's parameters.
bool OperadorPodeAlterarParametros();
// The connection the company's pages read and write the parameters on: the administrator's.
db::Connection &ConexaoDosParametros();
