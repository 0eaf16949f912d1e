#pragma once
// The issuing desk of the NF-e on layout 2.00: a branch's documents of a period with the state
// of their notes and the steps each state allows; "Gerar" numbers, builds and stores the text.
#include "nfe/balcao/BalcaoDoLote.h"
#include "nfe/geracao/GeracaoDaNota.h"
#include "nfe/servico/ServicoNFe.h"
#include "Repositorio/core/EMailDaFilial.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace nfe::v2 {

class TMontarEnvioNfeV2 : public TBalcaoDoLote {
    Q_OBJECT
public:
    explicit TMontarEnvioNfeV2(QWidget *dono);
    ~TMontarEnvioNfeV2() override;

    void AtualizarControles() override;
    void AtualizarBotoes() { AtualizarControles(); }
    // False when the note was not generated (refused or failed; the operator was told).
    bool Gerar(bool contingencia);
    void btnGerarClick();
    // "Contingência": the kind and justification asked, an SVC's status checked, then the
    // generation in contingency. False when it did not generate.
    bool btnContigenciaClick();
    // "Enviar" and "Buscar Resultado"; false when refused or not done.
    bool btnEnviarClick();
    bool btnBuscaResultadoClick();
    // "Cancelar NFe" (an authorised note whose document is cancelled) and "Inutilização" (a
    // range never used, one cancelled document a number).
    void btnCancelarClick();
    void btnInutizacaoClick();
    // "Carta de Correção" (the next sequence, the last letter's text offered), "Consultar NFe"
    // and the service's status of the branch (UF) or of SVC-AN.
    void btnGerarCCeClick();
    void btnConsultarNFeClick();
    void lblConsultaStatusClick(bool svcAn);
    // "Gerar procNFe": the distribution file written again from the authorised record.
    void lblMontarProcNFeClick();
    // "Ajuste do Recibo": shown for an authorised note whose receipt a query emptied, so its
    // distribution file can be fetched once the receipt is typed.
    void lblAjusteDuplicidadeClick();
    // "Danfe": the selected note's DANFE in its window; "Pré-visualizar DANFE": the document's
    // proof before its note exists.
    void btnDanfeClick();
    void lblConferirDANFEClick();
    // "Enviar E-mail NF-e": the authorised note's distribution file to the customer.
    void lblEmailXMLClick();
    // "Assinar" and "Validar": on controls the desk keeps hidden; its cycle never needs them.
    void btnAssinarClick();
    void btnValidarClick();
    void edtFilialExit();
    // "Usar Proxy": the branch read again; a branch without server or port unticks the box.
    void cbxProxyClick();
    // "Certificado digital": the branch's certificate into the desk's component, and its name.
    void lblCertificadoClick();
    // What each call to the tax authority names: the service, the branch's environment, the
    // certificate, the call's version and the proxy. The branch's certificate goes into the
    // component with it, so a name kept from an earlier session signs without a new choice.
    ContextoDoServico Contexto(const QString &servico, const QString &metodo);
    void grdDocumentosTitleClick(const QString &campo) { Pesquisar(campo); }
    LinhaDaLista LinhaSelecionada() const;

    // What the desk holds between commands: `ProximoNumeroNFe` is its branch counter, and
    // `TipoEmissao`, `JustificativaContingencia`, `DataHoraContingencia` the emission's.
    BalcaoDaNota balcao;
    // The calls of the generation; a test replaces them.
    ChamadasDaGeracao Chamadas;
    // The proxy of the branch when "Usar Proxy" is ticked; empty otherwise.
    ProxyDoServico Proxy;
    // What the e-mail's sending may set apart from the branch's account (a test's certificates).
    TOpcoesEnvioDaFilial OpcoesDoEmail;

    QComboBox *cbxFilial = nullptr;
    QLabel *lblCertificado = nullptr;
    QLineEdit *edtCertificado = nullptr;
    QCheckBox *cbxProxy = nullptr, *cbxRegistro = nullptr;
    QSpinBox *edtPriNota = nullptr;
    QPushButton *btnPesquisar = nullptr, *btnFiltrar = nullptr;
    QLabel *lblHomologacao = nullptr;
    QPushButton *btnGerar = nullptr, *btnContigencia = nullptr, *btnEnviar = nullptr, *btnBuscaResultado = nullptr, *btnConsultarNFe = nullptr,
                *btnDanfe = nullptr, *btnListarGrid = nullptr, *btnGerarCCe = nullptr, *btnCancelar = nullptr, *btnInutizacao = nullptr,
                *btnFechar = nullptr, *btnValidar = nullptr, *btnAssinar = nullptr;
    QLabel *lblConsultaStatus = nullptr, *lblStatusSCAN = nullptr, *lblConferirDANFE = nullptr, *lblEmailXML = nullptr, *lblMontarProcNFe = nullptr,
           *lblImprimirCCe = nullptr, *lblAjusteDuplicidade = nullptr;

protected:
    QString SqlDaLista(const QString &condicao, const QString &ordem) const override;
    QString OrdemDaLista(const QString &coluna) const override;
    QStringList ChaveDaLinha() const override { return {QStringLiteral("NUMINT"), QStringLiteral("Tabela")}; }
    QString NomeDasOpcoes() const override { return QStringLiteral("MontarEnvioNfeV2"); }
    QString TituloDaListagem() const override;
    QString CondicaoDoFiltro(const QString &filtro) override;
    void AoRestaurarFilial() override { IndicarAmbiente(); }

private:
    void CarregarFilial();
    bool PassoDeEnvio(bool busca);
    void IndicarAmbiente();
    // The folder of the cancellation's and the letters' files: as the distribution file's.
    QString PastaDosEventos() const;
};

// The contingency a record's mark starts the dialog on: "N" or blank 1 (not in contingency),
// "S" 2, "3", "5", "6" and "7" as they stand, any other mark -1 (no type chosen, and not taken
// for a normal note). The desk keeps its own: the shared reading counts an unknown mark as 1.
int CodigoDeContingenciaV2(const QString &marca);

// Opens the desk: the main window keeps this handler, though no menu item carries it.
void AbrirMontarEnvioNfeV2();

} // namespace nfe::v2
