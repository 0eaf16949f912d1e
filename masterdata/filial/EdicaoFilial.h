#pragma once
#include "Repositorio/forms/edicao/EdicaoBase.h"

#include <QHash>
#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TChaveDeTexto;
class TDBCaixaMarcacao;
class TDBEdicao;
class TDBEdicaoPesquisa;
class TDBListaDeValores;
class TGradeEdicao;
class TPainelMalaDireta;

// The company's branches: identity and address, the electronic fiscal documents, the outgoing
// e-mail account, the logo, the fiscal profile, the accounts of the tax and stock entries and
// the next NF-e number per series. The secret columns are typed in write-only boxes and stored
// only enciphered.
class TEdicaoFilial : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoFilial(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TEdicaoFilial() override;

    db::Dataset qryNumSerie{QStringLiteral("qryNumSerie")};
    db::DataSource dtsNumSerie{&qryNumSerie};
    db::Dataset qryEstados{QStringLiteral("qryEstados")};
    db::Dataset qryCidades{QStringLiteral("qryCidades")};
    db::Dataset qryPaises{QStringLiteral("qryPaises")};
    db::Dataset qryCadastros{QStringLiteral("qryCadastros")};
    db::Dataset qryObservacoes{QStringLiteral("qryObservacoes")};
    db::Dataset qryContas{QStringLiteral("qryContas")};

    QTabWidget *pgcFilial = nullptr;
    QTabWidget *pgcParametros = nullptr;
    QTabWidget *pgcTributos = nullptr;
    QWidget *tbsPrincipal = nullptr, *tbsNFe = nullptr, *tbsCTe = nullptr, *tbsMDFe = nullptr, *tbsNFCe = nullptr,
            *tbsNFSe = nullptr, *tbsEmail = nullptr, *tbsLogotipo = nullptr, *tbsPafEcf = nullptr,
            *tbsManutencao = nullptr, *tbsParametros = nullptr, *tbsMalaDireta = nullptr;
    QWidget *tbsFinanceiro = nullptr, *tbsTributos = nullptr, *tbsContabilidade = nullptr, *tbsCompras = nullptr,
            *tbsEstoque = nullptr, *tbsPisCofins = nullptr;
    QWidget *pnlCertificado = nullptr, *grpEFDPisCofins = nullptr;

    TChaveDeTexto *edtCodigo = nullptr;
    TDBEdicaoPesquisa *cbxEstado = nullptr;
    QComboBox *edtCidade = nullptr, *edtPais = nullptr;
    TDBEdicao *edtNumeroNFE = nullptr;
    QLabel *lblRaizCNPJ = nullptr;
    TDBEdicao *edtRaizCNPJ = nullptr;
    TGradeEdicao *grdNumSerie = nullptr;
    TDBEdicao *edtCertificadoDigital = nullptr;
    QLabel *imgLogotipo = nullptr;
    QPlainTextEdit *memOrientacoes = nullptr;

    // The write-only boxes of the secret columns; the proxy's password has one on each of its
    // three pages.
    QLineEdit *edtSenhaLogonEmail = nullptr, *edtSenhaCertificado = nullptr, *edtCSC = nullptr,
              *edtTokenMalaDireta = nullptr;
    QList<QLineEdit *> edtsSenhaProxy;

    TDBListaDeValores *cbxRegimeTributario = nullptr, *cbxTipoSimplesNacional = nullptr, *cbxAtividadeEFD = nullptr,
                      *cbxClassificacaoIndustrial = nullptr;
    TDBCaixaMarcacao *cbxContabilizarICMSRecuperar = nullptr, *cbxSemCreditoIPI = nullptr,
                     *cbxPedagioTributado = nullptr, *cbxEstoqueNegativoLocal = nullptr,
                     *cbxEstoqueNegativoFilial = nullptr;
    QList<TDBCaixaMarcacao *> cbxsFinanceiro;
    QLabel *lblCodigoARIANP = nullptr;
    TDBEdicao *edtCodigoARIANP = nullptr;
    TDBEdicao *edtContaICMSRecuperar = nullptr;
    TDBEdicaoPesquisa *cbxContaICMSRecuperar = nullptr;
    QPushButton *lblEditarModeloArquivoFiscal = nullptr, *lblEditarModeloSintegraAvanco = nullptr;
    // The branch's messaging instance at the gateway.
    QPushButton *btnqrCode = nullptr, *btnDesconectar = nullptr;
    QLabel *imgQrCode = nullptr, *imgConectado = nullptr;

    // The secret boxes by column.
    QHash<QString, QList<QLineEdit *>> CaixasSecretas() const;

    // Reads a picture file of any type the image reader knows into Logotipo, stored as PNG;
    // raises when the file is no picture, leaving the column as it was.
    void CarregarLogotipo(const QString &arquivo);
    void ppiBuscarLogotipoClick();
    // Leaving the regime combo: the kind of Simples option only for the Simples regimes.
    void edtRegimeTributarioExit();
    void AtualizarClassificacaoIndustrial();
    void cbxContabilizarICMSRecuperarClick();
    void EditarHistorico(const QString &coluna, const QString &titulo);
    void lblEditarModeloArquivoFiscalClick();
    void lblEditarModeloSintegraAvancoClick();
    void edtCidadeEnter();
    // "Buscar qrCode" and "Desconectar": the gateway calls for the instance and token of the
    // row as they stand (a token typed and not saved yet, else the stored one).
    void btnqrCodeClick();
    void btnDesconectarClick();

    void AtualizarControles() override {}
    bool RegistroModificado() override;
    void GravarRegistro(bool mostrarErros, QString &mensagem, int *chave, bool restaurar) override;
    void AntesDeGravarRegistro() override;
    void AoGravarRegistro() override;
    void AposIncluir() override;
    void AposAlterar() override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void ConstruirPrincipal();
    void ConstruirDocumentosFiscais();
    void ConstruirEmailELogotipo();
    void ConstruirParametros();
    void AplicarParametrosDaEmpresa();
    void AbrirConsultas();
    void TabelaEdicaoDataChange(db::Field *campo);
    void qryNumSerieBeforePost(db::Dataset &d);
    void SegredoDigitado(QLineEdit *caixa);
    void LimparSegredos();
    void MostrarLogotipo();
    void EditarModelo(const QString &coluna, const QString &titulo, const QByteArray &padrao);
    QString InstanciaMalaDireta() const;
    QString TokenMalaDireta() const;

    std::unique_ptr<TPainelMalaDireta> painelMalaDireta_;

    bool editandoPorSegredo_ = false;
    bool gravou_ = false;   // the last save reached AposIncluir or AposAlterar
};

void AbrirEdicaoFilial(std::unique_ptr<TSolicitante> solicitante = {});
