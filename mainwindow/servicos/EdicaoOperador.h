#pragma once
#include "Repositorio/forms/edicao/EdicaoBase.h"

#include <QMap>

class QCheckBox;
class QPushButton;
class TDBEdicaoPesquisa;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;
class TDBCaixaMarcacao;
class TDBEdicao;
class TGradeEdicao;

// The operators: one row of OPERADOR per person who may log in, whose NOME is the login.
class TEdicaoOperador : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoOperador(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TEdicaoOperador() override;

    // Page "Principal"
    TDBChave *edtNumero = nullptr;
    TDBEdicao *edtNome = nullptr;
    TDBCaixaMarcacao *chkSuspenso = nullptr;
    TDBEdicao *edtEmail = nullptr;
    TDBEdicao *edtGrupo = nullptr;
    TDBEdicaoPesquisa *cbxGrupo = nullptr;
    TDBCaixaMarcacao *chkSuper = nullptr;
    TDBCaixaMarcacao *chkDarAdvertencia = nullptr;
    TDBEdicao *edtCadastro = nullptr;
    TDBEdicaoPesquisa *cbxCadastro = nullptr;  // the registration's name, by its number
    QCheckBox *chkCriarUsuario = nullptr;
    QPushButton *btnNovaSenha = nullptr;
    // Page "Assinatura"
    QPlainTextEdit *memAssinatura = nullptr;
    // Pages of the detail lists
    TDBCaixaMarcacao *chkLimitarCentroDeCusto = nullptr;
    TDBCaixaMarcacao *chkLimitarLocal = nullptr;
    TDBCaixaMarcacao *chkLimitarConta = nullptr;
    TGradeEdicao *grdCentroDeCusto = nullptr;
    TGradeEdicao *grdLocal = nullptr;
    TGradeEdicao *grdConta = nullptr;
    // Page "Financeiro"
    TDBCaixaMarcacao *chkAutorizador = nullptr;
    QGroupBox *grpLimites = nullptr;
    TDBEdicao *edtLimPgto = nullptr;
    QLabel *lblLimCompra = nullptr;
    TDBEdicao *edtLimCompra = nullptr;
    TDBCaixaMarcacao *chkEmergencial = nullptr;
    TDBCaixaMarcacao *chkDesautorizador = nullptr;
    TDBCaixaMarcacao *chkClienteEmAtraso = nullptr;
    TDBCaixaMarcacao *chkAcrescimos = nullptr;
    QLineEdit *edtSenhaAcrescimos = nullptr;
    TDBCaixaMarcacao *chkVencimentos = nullptr;
    TDBCaixaMarcacao *chkGuiaQuitacao = nullptr;
    // Page "Venda"
    TDBEdicao *edtPrecoDeVenda = nullptr;
    TDBCaixaMarcacao *chkDescontoVenda = nullptr;
    TDBCaixaMarcacao *chkMostrarRetCli = nullptr;
    TDBCaixaMarcacao *chkLibRetCli = nullptr;
    // Page "Contabilidade"
    TDBCaixaMarcacao *chkLctoCtbAntesFec = nullptr;
    QWidget *pnlSenhaCtb = nullptr;
    QLineEdit *edtSenhaCtb = nullptr;
    // Page "Obra"
    TDBCaixaMarcacao *chkAutorizadorCompraObra = nullptr;
    TDBEdicao *edtObra = nullptr;
    // Page "Estoque"
    TDBCaixaMarcacao *chkGerenteAlmoxarifado = nullptr;
    TDBCaixaMarcacao *chkEntradaSemPedido = nullptr;
    // Page "Compras"
    TDBCaixaMarcacao *chkAutorizarRequisicoes = nullptr;
    QLineEdit *edtSenhaRequisicoes = nullptr;
    TDBCaixaMarcacao *chkAutorizarPedidos = nullptr;
    // Page "Armar"
    QLineEdit *edtSenhaProducao = nullptr;
    // Page "Manutenção"
    TDBCaixaMarcacao *chkFecharOS = nullptr;
    TDBEdicao *edtEmailImpressora = nullptr;
    TDBCaixaMarcacao *chkOSdeTerceiros = nullptr;
    TDBCaixaMarcacao *chkOSdeSubconjunto = nullptr;
    TDBCaixaMarcacao *chkOSdeAnalise = nullptr;

    db::Dataset qryGrupos{QStringLiteral("qryGrupos")};
    db::Dataset qryCadastro{QStringLiteral("qryCadastro")};
    db::Dataset qryCCusto{QStringLiteral("qryCCusto")};
    db::DataSource dtsCCusto{&qryCCusto};
    db::Dataset qryLocal{QStringLiteral("qryLocal")};
    db::DataSource dtsLocal{&qryLocal};
    db::Dataset qryConta{QStringLiteral("qryConta")};
    db::DataSource dtsConta{&qryConta};

    void AntesDeGravarRegistro() override;
    void AposGravarRegistro() override;
    void AposIncluir() override;
    void AposAlterar() override;
    void AposExcluir() override;

private:
    void ConfigurarPaginas();
    void PreencherPadroes();
    void SenhaDigitada(QLineEdit *caixa);
    void LimparSenhas();
    void GerenciarLogin();
    void ConferirGrupoECadastro();
    // Reads the registration the row names into the lookup beside its number.
    void LerCadastro();
    bool lendoCadastro_ = false;
    void btnNovaSenhaClick();
    void CriarLoginDoOperador(const QString &nome);

    // password column -> the trimmed text typed, set by the checks before the save
    QMap<QString, QString> senhasAGravar_;
    QMap<QLineEdit *, bool> senhaDigitada_;
    QString nomeExcluido_;
    bool editandoPorSenha_ = false;
};

// Adds the requisition columns to OPERADOR when an old database lacks them.
void GarantirColunasAutorizacaoRequisicoes();

void AbrirEdicaoOperador(std::unique_ptr<TSolicitante> solicitante = {});
