#pragma once
// The one editor of every financial and fiscal document: payables and receivables, purchases,
// sales, transfers, fiscal records, advances. The constructor shapes one form for the kind, the
// side and the mode, once; the screen state (AjustarTela) then follows the document shown.
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "Repositorio/script/MetodosDoScript.h"
#include "Sf/editor/ConjuntosDoEditor.h"
#include "Sf/itens/ContribuicoesDosItens.h"
#include "Sf/impostos/DadosTributariosDosItens.h"
#include "Sf/editor/EstadoDoEditor.h"
#include "Sf/editor/EventosDoCabecalho.h"
#include "Sf/editor/GuiasDoEditor.h"
#include "Sf/impostos/ImpostosNoEditor.h"
#include "Sf/gravacao/TransferenciaAutomatica.h"
#include "Sf/consultas/LiberacaoDeAtraso.h"

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAbstractButton;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class TDBCheckBox;
class TDBChave;
class TDBDataHora;
class TDBEdicao;
class TGradeEdicao;
class TCalculaVencimentos;
class TTributos;
class TSaldoInsumoObra;
class TEdicaoDocFinEmbalagem;
class TEdicaoDocFinanceiroDocsEstornar;
class TEdicaoDocFinanceiroMostrarEstoque;
class TEdicaoDocFinanceiroCls;
class TEdicaoDocFinanceiroPrevisao;
class TListaRateio;

class TEdicaoDocFinanceiro : public TEdicaoBase, public sf::MembrosDosTributos, public TMetodosDoScript {
    Q_OBJECT
public:
    // tabela: "DOCREC" or "DOCPAG" in any letter case; any other name is refused.
    TEdicaoDocFinanceiro(QWidget *dono, int tipo, int modo, const QString &tabela,
                         std::unique_ptr<TSolicitante> solicitante = {});
    ~TEdicaoDocFinanceiro() override;

    // --- What the construction fixed.
    sf::EstadoDoEditor Estado;
    sf::ParametrosDasRegras Regras;
    sf::GruposFiscais Fiscal;
    sf::JanelaDoEditor Janela;
    std::vector<sf::GuiaVisivel> Guias;
    int TipoDocumento() const { return Estado.TipoDocumento; }
    int Modo() const { return Estado.Modo; }
    bool Receber() const { return Estado.Receber; }
    bool Financeiro() const { return Estado.Financeiro; }
    QString NomeTabela() const { return Estado.NomeTabela; }
    // "AND Tipo='Venda'", or the plain document's "(Tipo is null or Tipo='Comum')" line.
    QString LinhaDoFiltro;
    bool IntegracaoContabil = false;
    bool RetencaoNaContratacao = false;   // `RetentorTributosContratacao`
    bool TributosFederaisNaEmissao = false; // `TratarTributosFederais` "E"
    bool ICMSSTCTConfigurado = false;
    bool FaturamentoTerceirizado = false;
    bool ISSDigitalBH = false;
    bool GuiaFiscalVisivel() const { return Fiscal.Guia || Fiscal.GuiaReduzida; }

    // --- Flags the screen state sets for the other routines.
    bool ISSRetido = false;
    bool EntradaDeTransporte = false;
    bool EntradaModeloNFe = false;
    bool SubstitutoTributario = false;
    bool STConsumidorFinal = false;
    bool GrupoST = false;

    // --- The document as loaded (kept when the shown record changes).
    double FaturaCarregada = 0;
    QString SituacaoCarregada;
    bool LancamentoBancarioCompartilhado = false;
    bool FornecedorRetemCSLL = false, FornecedorRetemCOFINS = false, FornecedorRetemPIS = false;
    bool ClienteRetemTF = false;
    bool LocalDeTerceiro = false;   // a kind-28 document on a third party's local
    double TaxaConvenio = 0;        // the customer's agreement rate taken on insert

    // --- Owned objects (freed with the window).
    TCalculaVencimentos *CalculaVencimentos = nullptr;
    TTributos *Tributos = nullptr;
    TSaldoInsumoObra *SaldoInsumoObra = nullptr;
    // The overdue customer let through, logged by the save.
    TLiberacaoPendente LiberacaoDeAtraso;
    // The packagings of the sale items, made on first use.
    TEdicaoDocFinEmbalagem *Embalagens = nullptr;
    TEdicaoDocFinanceiroDocsEstornar *DocsEstornar = nullptr;
    // The kind's classification dialog, made when first asked for; null for a kind without one.
    TEdicaoDocFinanceiroCls *Classificacao() const;
    bool TemClassificacao() const { return classificacaoNoTipo_; }
    TEdicaoDocFinanceiroPrevisao *Previsao = nullptr;
    TListaRateio *ListaRateio = nullptr;

    // --- Data sets: every one of the plan for the kind and side, by component name; the
    // master of the side is TabelaEdicao.
    const std::vector<sf::ConjuntoCriado> &Plano() const { return plano_; }
    db::Dataset *Conjunto(const QString &componente) const;
    db::DataSource *FonteDoConjunto(const QString &componente) const;
    // A widget of the editor by its name, as findChild finds it; the one found is kept while it
    // lives, keeps that name and stays in the editor (rules ask for it at every scroll).
    QWidget *FilhoPeloNome(const QString &nome) const;
    // A data set the kind opens but whose controls sit on a tab not yet shown stays closed until
    // that tab is shown, a routine asks for it by Conjunto, or a save begins.
    bool Adiado(const QString &componente) const;
    void AbrirAdiados();
    // Controls of a page made when it first shows, when one of them is asked for by name
    // (FilhoPeloNome) or when ConteudoDaPagina is called; `nomes` are the names of the controls
    // `montar` makes. They take the place in the focus chain they would have had if made now.
    void AdiarConteudoDaPagina(QWidget *pagina, QStringList nomes, std::function<void()> montar);
    void ConteudoDaPagina(QWidget *pagina) const;
    void ConteudoDasPaginasAdiadas() const;
    bool ConteudoAdiado(const QWidget *pagina) const;
    db::Dataset *ItensDoDocumento() const; // the side's items, or null for kinds without items
    db::Dataset *Vencimentos() const;      // the side's instalments
    // Lookups of the window.
    db::Dataset qryDocumentoPrincipal{QStringLiteral("qryDocumentoPrincipal")};
    db::Dataset qryDocumentoBanco{QStringLiteral("qryDocumentoBanco")};
    // The active accounts, whose bank's name the settlement's account shows beside its number.
    db::Dataset qryContaDaQuitacao{QStringLiteral("qryContaDaQuitacao")};
    db::Dataset qryDocumento{QStringLiteral("qryDocumento")};
    db::Dataset qryOperacao{QStringLiteral("qryOperacao")};
    db::Dataset qryCodfis{QStringLiteral("qryCodfis")};
    db::Dataset qryBuscarCodigoIBGEFilial{QStringLiteral("qryBuscarCodigoIBGEFilial")};
    db::Dataset qryBuscaInfoDoFornecedor{QStringLiteral("qryBuscaInfoDoFornecedor")};

    // --- Pages.
    QTabWidget *pgcInfo = nullptr;
    QWidget *tbsPrincipal = nullptr, *tbsFinanceiro = nullptr, *tbsQuitacao = nullptr, *tbsFiscal = nullptr,
            *tbsTransporte = nullptr, *tbsCTe = nullptr, *tbsPISCOFINS = nullptr, *tbsCBSIBS = nullptr,
            *tbsDespesas = nullptr, *tbsClassificacao = nullptr, *tbsCategoria = nullptr,
            *tbsContabilizacao = nullptr, *tbsManutencao = nullptr, *tbsContratante = nullptr, *tbsGNRE = nullptr,
            *tbsDadosComplementares = nullptr, *tbsExportacao = nullptr, *tbsBHISSDigital = nullptr,
            *tbsTerceirizado = nullptr, *tbsAbastecimento = nullptr, *tbsComplemento = nullptr,
            *tbsDestino = nullptr, *tbsTransferencia = nullptr, *tbsOutrasDespesas = nullptr;
    QTabWidget *pgcOutrosValores = nullptr, *pgcFiscal = nullptr;
    QWidget *tbsOutrosValoresQuitacao = nullptr, *tbsICMS = nullptr, *tbsObservacoesFiscais = nullptr;

    // --- Header.
    QLabel *lblNumint = nullptr, *lblContraparte = nullptr, *lblDocumento = nullptr, *lblDataemi = nullptr,
           *lblLocal = nullptr, *lblOperacao = nullptr, *lblCodfis = nullptr, *lblDataMovimento = nullptr,
           *lblHistorico = nullptr, *lblDocumentoVinculado = nullptr, *lblObra = nullptr, *lblChaveNFe = nullptr,
           *lblOperacaoANP = nullptr, *lblEmissaoNotaFiscal = nullptr, *lblEnderecoEntrega = nullptr;
    TDBChave *edtNumint = nullptr;
    TDBEdicao *edtContraparte = nullptr, *edtCoddoc = nullptr, *edtNumdoc = nullptr, *edtSerdoc = nullptr,
              *edtLocal = nullptr, *edtOperacao = nullptr, *edtCodfis = nullptr, *edtHistorico = nullptr,
              *edtRegistroDeEntrada = nullptr, *edtDocumentoVinculado = nullptr, *edtDocumentoVinculadoIT = nullptr,
              *edtObra = nullptr, *edtChaveNFe = nullptr, *edtMeioPagamentoNFe = nullptr, *edtIndOP = nullptr,
              *edtProcesso = nullptr, *edtContrato = nullptr, *edtOperacaoANP = nullptr, *edtFinNfe = nullptr,
              *edtCupomVinculado = nullptr, *edtNotaEntradaCliente = nullptr, *edtVendaDeServico = nullptr,
              *edtNumrefNFComplementar = nullptr, *edtComprador = nullptr;
    TDBDataHora *edtDataemi = nullptr, *edtDataMovimento = nullptr;
    TDBCheckBox *chkEmissaoNotaFiscal = nullptr, *chkGerarRemessa = nullptr, *chkConsumidorFinal = nullptr,
                *chkComplementoRetornoDeVenda = nullptr;
    QGroupBox *gbxEnderecoEntrega = nullptr, *gbxFrete = nullptr;
    QLabel *lblPedido = nullptr, *lblRealizar = nullptr, *lblBuscarOS = nullptr, *lblPadrao = nullptr,
           *lblBuscarEntrada = nullptr, *lblRecalculaTotais = nullptr, *lblImportarOrcamento = nullptr;
    // The item grids: the receivable one is the form's, the payable one its twin.
    TGradeEdicao *dbgDocfinit = nullptr, *dbgDocpagit = nullptr;
    TGradeEdicao *GradeDeItens() const { return Estado.Receber ? dbgDocfinit : dbgDocpagit; }

    // --- Value and instalments.
    QLabel *lblValorlcto = nullptr, *lblDATACOMP = nullptr, *lblParcelas = nullptr, *lblQuitacaoParcela = nullptr,
           *lblBaixarAdiantamentos = nullptr, *lblImagemParcelaQuitacao = nullptr, *lblImagemDocumento = nullptr,
           *lblPrevisaoBaixa = nullptr, *lblDatavenc = nullptr, *lblFormaDePagamento = nullptr,
           *lblAutorizador = nullptr, *lblTolerancia = nullptr, *lblValprev = nullptr, *lblGerarPrevisao = nullptr,
           *lblCodigoDeBarras = nullptr, *lblPIX = nullptr;
    TDBEdicao *edtValorlcto = nullptr, *edtValor = nullptr, *edtFormaDePagamento = nullptr,
              *edtAutorizador = nullptr, *edtTolprev = nullptr, *edtValprev = nullptr, *edtAdvtDesconto = nullptr,
              *edtCodBarras = nullptr, *edtCodBarraDigitado = nullptr, *edtTipoCodigoDeBarras = nullptr,
              *edtSacaval = nullptr;
    TDBDataHora *edtDatavenc = nullptr, *edtDATACOMP = nullptr;
    TDBCheckBox *edtQuitado = nullptr;
    QGroupBox *gbxEntrada = nullptr;
    QWidget *pnlFinanceiro = nullptr, *pnlCodigoBarras = nullptr;
    TGradeEdicao *dbgVencimentos = nullptr, *grdDocfinBA = nullptr;

    // --- Settlement.
    QFrame *bvlQuitacao = nullptr;
    QWidget *pnlQuitacao = nullptr;
    TDBDataHora *edtDataQuitacao = nullptr;
    TDBEdicao *edtValorPago = nullptr, *edtConta = nullptr, *edtAcrescimo = nullptr, *edtDesconto = nullptr,
              *edtOutros = nullptr, *edtCodCheque = nullptr, *edtValorPrevisao = nullptr;
    QComboBox *cbxConta = nullptr;
    QGroupBox *grbDocUsadoQuitacao = nullptr, *gbxCheque = nullptr;
    QLabel *lblDataPrevisao = nullptr, *lblValorPrevisao = nullptr;
    TDBDataHora *edtDataPrevisao = nullptr;

    // --- Accounting.
    TGradeEdicao *grdLctctbPro = nullptr, *grdLctctbQui = nullptr;
    QLabel *lblRefazerLctosPro = nullptr, *lblRefazerLctosQui = nullptr, *lblDistribuirCCQui = nullptr,
           *lblLctoQui = nullptr, *lblLctoPro = nullptr, *lblDistribuirCCPro = nullptr;
    QGroupBox *gbxContabilizacaoQuitacao = nullptr;

    // --- Fiscal.
    QGroupBox *gbxICMS = nullptr, *gbxIPI = nullptr, *gbxSubstTrib = nullptr, *gbxICMSSemItens = nullptr,
              *gbxRetICMSSTCT = nullptr, *gbxDIFAL = nullptr, *gbxIPIDespesas = nullptr;
    QLabel *lblICMS = nullptr, *lblIPI = nullptr, *lblICMSstinc = nullptr, *lblAliqICMS = nullptr,
           *lblDiferencaAliquota = nullptr;
    TDBEdicao *edtICMS = nullptr, *edtIPI = nullptr, *edtICMSstinc = nullptr, *edtAliqICMS = nullptr,
              *edtBaseICMS = nullptr, *edtOrigemICMS = nullptr, *edtCSTICMS = nullptr,
              *edtDiferencaAliquota = nullptr;
    TDBCheckBox *edtTemBeneficioFiscal = nullptr, *chkTemCredICMS = nullptr, *chkBaseICMSReduzida = nullptr;
    QWidget *pnlTransporte = nullptr;
    TGradeEdicao *grdObservacaoFiscalEFD = nullptr;
    QComboBox *cbxIdentObsFiscal = nullptr;

    // --- PIS/COFINS.
    QWidget *pnlComumPISCOFINS = nullptr, *pnlServicos = nullptr, *pnlTransporteEntrada = nullptr;
    QLabel *lblNatFrt = nullptr, *lblNatBCCred = nullptr, *lblBasePISTotal = nullptr, *lblBaseCOFINSTotal = nullptr,
           *lblPISTotal = nullptr, *lblCOFINSTotal = nullptr;
    TDBEdicao *edtNatFrt = nullptr, *edtNatBCCred = nullptr, *edtBasePISTotal = nullptr,
              *edtBaseCOFINSTotal = nullptr, *edtPISTotal = nullptr, *edtCOFINSTotal = nullptr;
    TDBCheckBox *chkPISCOFINSCumulativo = nullptr;
    TDBEdicao *edtCSTPIS = nullptr, *edtCSTCOFINS = nullptr, *edtDataConclusao = nullptr;

    // --- CBS/IBS: the header's totals, read-only, and the operation indicator.
    TDBEdicao *edtcIndOp = nullptr;
    QLineEdit *edtValorTotalIBS = nullptr, *edtValorTotalDifIBS = nullptr;

    // --- Expenses and services.
    QWidget *pnlDespesas = nullptr;
    QWidget *pnlDocrecSV = nullptr, *pnlDocrecSVISSRetido = nullptr, *pnlDocrecSVDespesasInclusas = nullptr,
            *pnlServicoContratado = nullptr, *pnlAutonomo = nullptr;
    QLabel *lblDestinoISS = nullptr, *lblTributacaoRPS = nullptr;
    TDBEdicao *edtCSLLVenda = nullptr, *edtCOFINSVenda = nullptr, *edtPISVenda = nullptr,
              *edtTributacaoRPS = nullptr, *edtEstadoIncidencia = nullptr, *edtMunicipioIncidencia = nullptr;
    TGradeEdicao *grdVendedores = nullptr;

    // --- Service tax of the municipality (BH ISS Digital).
    QGroupBox *gbxDESDocrec = nullptr;
    TDBEdicao *edtModeloBHISSDigital = nullptr, *edtNatOpeNFSE = nullptr, *edtCEI = nullptr, *edtArt = nullptr,
              *edtTipoNegocioDES = nullptr, *edtRegimeEspecialDES = nullptr, *edtPreposto = nullptr;
    QComboBox *edtExigibilidadeISSQNDES = nullptr;
    QLabel *lblNaturezaOperacaoNFSE = nullptr, *lblCEI = nullptr, *lblArt = nullptr,
           *lblEntradaMaterialAplicado = nullptr, *lblTipoNegocioDES = nullptr, *lblExigibilidadeISSQNDES = nullptr,
           *lblPreposto = nullptr;
    QFrame *bvlEntradaMaterialAplicado = nullptr;
    TGradeEdicao *grdEntradaMaterialAplicado = nullptr;

    // --- Export and import.
    QWidget *pnlExportacao = nullptr, *pnlImportacao = nullptr;

    // --- Outsourced billing.
    QLabel *lblFaturado = nullptr;
    QComboBox *cbxFaturarTerceirizado = nullptr, *cbxClienteTerceirizado = nullptr;
    TDBEdicao *edtClienteTerceirizado = nullptr, *edtValorVendaServico = nullptr, *edtAdicional = nullptr;

    // --- Classification and maintenance.
    TGradeEdicao *grdDocpagev = nullptr, *grdDocpagcc = nullptr, *grdCategoria = nullptr;
    TDBEdicao *edtSITIMP = nullptr, *edtVALPREV = nullptr;

    // --- Destination, GNRE, fuelling.
    TDBDataHora *edtDATENTTRF = nullptr;
    TDBEdicao *edtCODFISTRF = nullptr, *edtNumeroGNRE = nullptr, *edtProtocolo = nullptr,
              *edtReferencia = nullptr, *edtVeiculo = nullptr, *edtOdometro = nullptr;
    QGroupBox *gbxAbastecimento = nullptr;
    TGradeEdicao *grdDocpagcp = nullptr;

    QPushButton *btnTransferir = nullptr;

    // Brings the controls in line with the document on screen; may run any number of times.
    void AjustarTela();
    // AjustarTela, unless it is already running; while the grid exit runs, once at its end.
    void AjustarTelaUmaVez();
    // Above 0, the screen rules and the instalments a change of the net value reruns wait for
    // the end of the grid exit and run there once (its steps read neither).
    int SaidaDaGradeEmCurso = 0;
    bool TelaPendente = false, ParcelasPendentes = false;

    // Small routines of the editor that the save and the classification use.
    static void SomarProdutoNoCampo(db::Dataset &dataset, const QString &campo, double a, double b);
    static void DividirPelaQuantidade(db::Dataset &dataset, const QString &campo);
    static QString CategoriaOuMascaraVazia(const QString &codigo);
    static void OcultarContraparte(TEdicaoDocFinanceiro &editor);
    static bool TemEntradaOuParcelas(TEdicaoDocFinanceiro &editor);

    // --- The tax side (Sf/ImpostosNoEditor.cpp, Sf/EventosDosTributos.cpp). The context of the
    // document: its two states, the customer's ICMS taxpayer code and the local's branch settings.
    void CarregarUFsDoDocumento();
    QString BuscarAplicacao(db::Dataset *itens, bool usarItem);
    bool TemDIFAL(bool exigirEmitenteNaoOptante);
    bool EmitenteOptanteSimplesNacional();
    bool TemPISCOFINS();
    // The editor's rows as the tax routines read them, and their writes put back in order.
    tributos::Contexto ContextoDosTributos() const;
    tributos::Cabecalho CabecalhoDosTributos() const;
    std::vector<tributos::Item> ItensDosTributos(db::Dataset &itens); // the current row kept
    // The same rows shared with what was read for the grid exit, for a reader that only reads.
    std::shared_ptr<const std::vector<tributos::Item>> LinhasDosItens(db::Dataset &itens);
    void EscreverNoCabecalho(const tributos::Escritas &escritas);
    void EscreverNoItem(db::Dataset &itens, const tributos::Escritas &escritas);
    // Each item its own writes, in the rows' order, posted; an item without any is left alone.
    void EscreverNosItens(db::Dataset &itens, const std::vector<tributos::Escritas> &porItem);
    // Items: the product and quantity changes, the item's taxes and the document totals.
    void qryDocfinitNUMREFChange(db::Field *campo = nullptr);
    void qryDocfinitQTDEChange(db::Field *campo = nullptr);
    void CalcularImpostosItem(db::Dataset &itens);
    void CalcularImpostosItens(db::Dataset &itens, bool finalizar);
    void qryDocfinitAfterOpen(db::Dataset &itens);
    void CalcularCMVDosItens(db::Dataset &itens);
    double TotalDIFALDosItens();
    void LimparDIFALDosItens();
    void DocfinBASECALCChange(db::Field *campo = nullptr);
    void CalcularICMSDocumento();
    // The CFOP against the states (Sf/CFOPDoDocumento.cpp): the header's is asked about, an
    // item's refused; and the ICMS-ST payable of acquired freight kept at its share of the ICMS.
    void CarregarCFOPDoDocumento();
    void VerificarEstadosDoCFOP();
    void VerificarEstadosDoCFOPDoItem();
    void AtualizarICMSSTDeFrete();
    void AplicarCSTIPIDasExcecoes(db::Dataset &itens);
    void DocfinCODFISValidate(db::Field *campo = nullptr);
    void qryDocfinitCODFISValidate(db::Field *campo = nullptr);
    void qryDocfinitCODICMSChange(db::Field *campo = nullptr);
    // `escrever` writes a batch of the item's columns whose writes are all worked out before the
    // first; the rate columns' handler runs once after it (`calcularAoFim`), or not at all when
    // the caller computes the item's taxes itself right after the batch.
    void ComCalculoDoItemRetido(const std::function<void()> &escrever, bool calcularAoFim);
    void DocrecDESTINOChange(db::Field *campo = nullptr);
    // PIS and COFINS.
    void DefinirCSTPISCOFINSDoItem();
    void qryDocfinitCST_PISChange(db::Field *campo = nullptr);
    void qryDocfinitCST_COFINSChange(db::Field *campo = nullptr);
    void BaseDoCSTAlterado(const QString &evento, bool pis);
    void qryDocfinitBasePISCOFINSChange(db::Field *campo = nullptr);
    void CalcularBasePISCOFINSDosItens();
    void RatearDespesasNaBasePISCOFINS(db::Dataset &itens, bool receber, bool pis);
    void DocfinCST_PISChange(db::Field *campo = nullptr);
    void DocfinCST_COFINSChange(db::Field *campo = nullptr);
    void DocfinBasePISChange(db::Field *campo = nullptr);
    void DocfinBaseCOFINSChange(db::Field *campo = nullptr);
    void DocfinPISCOFINSCumulativoChange(db::Field *campo = nullptr);
    void tbsPISCOFINSEnter();
    // CBS and IBS.
    void CalcularBaseIBSCBSItem(db::Dataset &itens);
    void qryDocfinitcClassTribChange(db::Field *campo = nullptr);
    double ValorBaseIBSCBSItem(db::Dataset &itens);
    void CalcularIBSCBSItem(db::Dataset &itens);
    void TotalizarIBSCBS(db::Dataset &itens);
    void RatearDespesasNaBaseIBSCBS(db::Dataset &itens);
    void tbsCBS_IBSEnter();
    // The sub-apuração observations and the fiscal tab.
    void GerarObservacoesSubApuracao();
    void tbsFiscalImpostosExit();
    // The tax tabs' entry and exit, followed from the page controls.
    void LigarGuiasDosTributos();
    // The electronic key, the linked coupon and the change of person.
    void lblDocumentoClick();
    void CupomVinculadoChange(db::Field *campo = nullptr);
    void EmissaoCupomVinculadoChange(db::Field *campo = nullptr);
    void edtCadastroEnter();
    void edtCadastroExit();
    // The header's expense, ICMS and IPI handlers (Sf/DespesasDoCabecalho.cpp) and the DIFAL
    // payable's value.
    void DocfinDESPESASChange(db::Field *campo = nullptr);
    void DocfinIPIDESPINCChange(db::Field *campo = nullptr);
    void edtCalculoPorcentual(QWidget *edicao, QChar &tecla);
    void DocfinALIQICMSValidate(db::Field *campo = nullptr);
    void DocfinitCST_IPIChange(db::Field *campo = nullptr);
    void RecalcularPISCOFINSDasDespesas();
    void LigarCalculoPorcentual();
    void AtualizarValorDIFAL();
    // The DIFAL payable's own handlers (Sf/DIFALDoDocumento.cpp), bound at every open of it.
    void LigarDIFAL();
    void qryDIFALAfterOpen(db::Dataset &difal);
    void qryDIFALVALORLCTOChange(db::Field *campo = nullptr);
    // --- The item hooks (Sf/ContribuicoesNoEditor.cpp): the snapshot of what the current item
    // counts in the document, taken on entry, and the difference applied on exit. Every program
    // that writes items goes through AlterarItemDoDocumento, which keeps that contract.
    void ExecutarAntesDeAlterarItem(QObject *remetente = nullptr);
    void ExecutarDepoisDeAlterarItem(QObject *remetente = nullptr);
    // A window routine runs the same two hooks around the item changes it makes itself.
    QList<TMetodo> MetodosDoScript() override;
    void SubtrairItemDoDocumento();
    sf::CondicoesDoItem CondicoesDosItens() const;
    // The running totals again from every item (an opened document).
    void RecalcularAcumuladosDosItens(db::Dataset &itens);
    // Appends (novo) or edits the current item, fills it and posts it under the hooks; a failure
    // leaves the document as it was and is passed on.
    void AlterarItemDoDocumento(bool novo, const std::function<void(db::Dataset &)> &preencher);
    // The stock side of the items (Sf/EstoqueDosItens.cpp): the movement date, the stock of the
    // item's product in its local, the quantity's warnings, the sale price.
    QDateTime DataMovimento();
    double EstoqueNoLocal();
    void VerificarEstoqueMinimo();
    void VerificarCapacidadeDoCompartimento();
    // The floating stock window of the current item, switched by "Mostrar estoque" of the item
    // grid's menu (kept with the window's placement); made on first use.
    void MostrarEstoqueDisponivel();
    double RessuprimentoNoLocal();
    double PedidoAReceberNoLocal();
    void LigarEstoqueDisponivel();
    // The movement date and the local refresh it: chained after their own handlers.
    void LigarEstoqueAosCampos();
    TEdicaoDocFinanceiroMostrarEstoque *JanelaEstoqueDisponivel = nullptr;
    QAction *itmMostrarEstoque = nullptr;
    void BuscarPrecoDeVendaDoItem(db::Field *campo);
    double CustoMedioNoLocal(); // of the current item's product in the header's local, at the movement date
    // The item filled from its product before its taxes: the unit value by kind, the cost of
    // goods sold, the sale price, whether a payable's goods move stock, the stock warning.
    void PreencherDoProduto(db::Field *campo);
    void DefinirTipoMovimentoItem();
    sf::ValoresDoItem ValoresAnterioresDoItem;
    // Inside the save, once the header is posted, the key written into every item enters each
    // row for nothing but a cancel, which finds the row as it entered: its snapshot waits, with
    // what it would have been read under, and is read from the row when asked for.
    struct FotoAdiadaDoItem {
        bool Pendente = false;
        db::Bookmark Linha = 0;
        sf::CondicoesDoItem Condicoes;
        QString CFOPDoCabecalho;
    };
    FotoAdiadaDoItem FotoAdiada;
    bool GravandoDocumento = false;
    void AdiarFotoDoItem();
    void TomarFotoAdiada();   // from the current row
    void TomarFotoAdiadaNaSuaLinha();
    bool ItemCanceladoEraNovo = false;
    bool CancelamentoSeguido = false; // the cancel of a row the hooks follow
    // Above 0, rows posted, cancelled or deleted go unfollowed (a writer that sets the totals itself).
    int GanchosDosItensSuspensos = 0;
    QStringList RetencoesQuitadasAvisadas; // the settled payables already warned about

    // Leaving the item grid (Sf/SaidaDaGradeDeItens.cpp): what hangs on the items as a whole,
    // rebuilt in one fixed order, the row and the grid given back as they were. Programs that
    // fill items call it with no sender once the items are posted.
    void dbgDocfinitExit(QObject *sender = nullptr);
    void SairDaGradeDeItens(QObject *sender);
    // A receivable item without its good (`BEM` 0) keeps none.
    void qryDocrecitBeforePost(db::Dataset &itens);
    // The grid exit followed from the three item grids, once they exist.
    void LigarSaidaDaGrade();
    // The routines of the linked payables and the classification the grid exit runs where
    // they stand in its order; one left unset is skipped.
    struct OperacoesDaSaidaDaGrade {
        std::function<void()> CarregarRetencoesDoParticipante;
        std::function<void(db::Dataset &itens, double valor)> CalcularRetencoesTFItem;
        std::function<void()> DistribuirCategoriasConformeProdutos;
        std::function<void()> CalcularLctosCtbProvisao;
        std::function<void(db::Dataset &itens)> ExecutarAntesDeAlterarItem, ExecutarDepoisDeAlterarItem;
    } NaSaidaDaGrade;
    // The save's checks are running (the grid exit leaves the document ICMS alone then); the
    // document's own authorised NF-e was put in its locked mode (the grid exit changes nothing).
    bool ValidandoGravacao = false;
    bool NotaPropriaAutorizada = false;
    // The items as the tax routines read them, kept while their rows stay as read (every step of
    // the grid exit reads them all, and a later exit over the same rows reads nothing again) and
    // dropped as soon as an item is edited, added, posted or removed.
    struct ItensLidosDosTributos {
        const db::Dataset *Conjunto = nullptr;
        quint64 Revisao = 0;
        std::shared_ptr<const std::vector<tributos::Item>> Itens;
    } ItensLidos;
    // Whether a classification tab of the window is shown.
    bool GuiaDeClassificacaoVisivel() const;
    // Service values of the items and the spread of one discount (Sf/ValoresDeServico.cpp).
    void qryDocfinitVALORChange(db::Field *campo = nullptr);
    void qryDocfinitValorBrutoSVChange(db::Field *campo = nullptr);
    void qryDocfinitBaseSegSocialChange(db::Field *campo = nullptr);
    void qryDocfinitValorSegSocialChange(db::Field *campo = nullptr);
    // The "%" key of an item edit: the typed number read as a percentage of the source column.
    void CalcularPorcentualDoItem(const QString &texto, const QString &alvo, const QString &fonte);
    // The "%" key of the discount to spread: the edit's new text.
    QString PorcentualDoDescontoRateado(const QString &texto);
    // Each item's unit discount by its share of the document; the row and grid given back.
    void RatearDescontoEntreOsItens(double desconto);
    // "Ratear desconto entre os itens": the typed total (dots as thousands separators) spread,
    // then the grid exit; with a sender, a discount already typed asks first.
    void lblRatearDescontoClick(QObject *sender, const QString &texto);
    // The municipal service data (Sf/DadosMunicipaisESeguro.cpp): the place of the service, the
    // city where the ISS is due, the customer withholding the ISS, the ISS tab's defaults.
    void DocfinEstadoLocalDaPrestacaoChange(db::Field *campo = nullptr);
    void DocfinNatOpeBHISSDigitalChange(db::Field *campo = nullptr);
    void DocrecRetemISSChange(db::Field *campo = nullptr);
    // The ISS between the document (DESPESAS, withheld by the customer) and its ISS payable.
    void MoverISSRetido();
    void tbsBHISSDigitalShow();
    bool IncidenciaEditavel() const;
    void FreteUnitarioChange(db::Field *campo = nullptr);
    void DocfinVALPREVChange(db::Field *campo = nullptr);
    void LigarDadosMunicipais();
    // The ISS payable's routines these handlers run; one left unset is skipped.
    struct OperacoesDasDespesasVinculadas {
        std::function<void(double destino)> DefinirDestinoISS;
        std::function<void()> PrepararDespesaISS;
    } DespesasVinculadas;
    // "Dados tributários das Despesas Inclusas" (Sf/DadosTributariosDasDespesas.cpp), then the
    // freight edit.
    void lblTributosDespIncClick();
    // "Dados tributários" of the current item (Sf/DadosTributariosDosItens.cpp): its layout, and
    // the dialog shown with the item computed again when an input of its taxes changed.
    sf::FlagsDosDadosTributarios FlagsDosDadosTributarios();
    void edtDadosTributariosDropDown();
    bool SaidaEstornadaNoDocumento = false;
    // "Calcular seguro": the carried documents and the percentage asked, VALMERCTRP and SEGURO
    // from them; a deleted origin document leaves VALMERCTRP.
    void lblCalcularSeguroClick();
    void qryDocoriBeforeDelete(db::Dataset &origens);
    void qryDocoriAfterDelete(db::Dataset &origens);
    // The total of the provision entry: the document's value with its withholdings, by kind
    // (Sf/RetencoesDoDocumento.cpp).
    virtual double CalcularValorLiquido();
    // The window locked on its document: key disabled, no Localizar.
    void TravarDocumentoAtual();
    // Whether the window was asked to confirm or cancel one document (user programs).
    void TornarDialogo(int chave);
    // A sale note of tyres picked on the tyre board: its items stay as the board made them and
    // the save links each tyre's history row to its item, in the save's transaction.
    bool VendaDePneus = false;
    void AposAtualizarDetalhe(db::Dataset &detalhe) override;

    // Handlers named by the screen state.
    void edtValorlctoButtonClick();
    bool BotaoDoValorLigado() const { return botaoDoValor_; }

    void AbrirNovoregistro() override;

    // The transfer dialogs (kinds 10 to 12): OK saves what was changed and closes with OK, a
    // refused save keeping the window open; Close gives the edits up and marks the transfer
    // cancelled, which the document that asked for it reads.
    void OKDaTransferencia();
    void FecharTransferencia();
    bool TransferenciaCancelada = false;
    // The transfer and output editors an entry of kind 8 or 9 keeps for what it generates.
    sf::EditoresGerados Gerados;
    // A devolution returns goods entered for consumption, not for stock (its accounting reads it).
    bool DevolucaoDeConsumo = true;
    // The person of the document was changed in this edit: its settlements' journal entries
    // follow it when the document is saved.
    bool CadastroAlterado = false;
    // A sector or shift typed that its list did not hold: the list is read again after the save.
    bool NovoSetor = false, NovoTurno = false;
    db::Dataset qrySetor{QStringLiteral("qrySetor")};
    db::Dataset qryTurno{QStringLiteral("qryTurno")};
    void AtualizarListasDeSetorETurno();
    // The document a delete is removing, for the work inside its transaction.
    int DocumentoExcluido = 0;
    // The person of the document when its edit began; 0 for a new one.
    int CadastroAoEditar = 0;
    // While a saved output's local is changed: its old and new branch, whose average costs its
    // save works out again.
    QStringList FiliaisDoCustoMedio;
    // "Baixar previsões": the forecasts the cost centres name are zeroed by the save.
    QCheckBox *cbxBaixarPrevisoes = nullptr;

    // The handlers of the header and item fields, by name; the wiring attaches them after every
    // open of the master and clears them while the framework writes into the record.
    sf::ManipuladoresDoCabecalho Manipuladores;
    // The master's AfterOpen as it stood when the window was shown; put back by the wiring.
    db::Event<db::Dataset &>::Handler AfterOpenDoMestre;
    // False once the window is being destroyed: the base's data sets outlive this part of it.
    std::shared_ptr<const bool> Vivo() const { return vivo_; }
    void DesabilitarAgregados() override;
    void ReabilitarAgregados(bool disparar) override;

    // The save: the checks before any transaction, the document's own work before the master is
    // posted, and what follows the posting.
    void GravarRegistro(bool mostrarErros, QString &mensagem, int *chave, bool restaurar) override;
    void AntesDeGravarRegistro() override;
    void AoGravarRegistro() override;
    void AposGravarRegistro() override;
    void AposIncluir() override;
    void AposAlterar() override;
    void AposExcluir() override;
    // A cancel drops the XML file held for the save.
    void DataSetsCancel() override;
    void AntesDeExcluirDetalhe(db::Dataset &detalhe) override;
    void AposExcluirRegistro() override;
    void AposFalhaAoGravar() override;
    void AntesDeAtualizarDetalhe(db::Dataset &detalhe) override;
    QString NomeDoRegistro() const override { return QStringLiteral("documento"); }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void FormShow() override;
    void RegistrarEventosDeScript() override;

private:
    void PrepararTributos(); // the tax switches and the item handlers, once the data sets exist
    void LigarGanchosDosItens();
    void ConstruirFormulario();
    void ConstruirCabecalho(QWidget *pagina);
    void ConstruirFinanceiro(QWidget *pagina);
    void ConstruirQuitacao(QWidget *pagina);
    void ConstruirFiscal(QWidget *pagina);
    void ConstruirOutrasGuias();
    void CriarConjuntos();
    void LigarGrades();
    void ConfigurarCabecalho();
    void ConfigurarItens();
    void ConfigurarGuias();
    void AbrirConsultas();
    void AbrirDetalhes();
    void AbrirAdiado(int indice) const;
    void AbrirAdiadosDaPagina(QWidget *pagina);
    void LerDocumentoCarregado();
    void AjustarISSMunicipal();
    bool BuscarDocumentoFinanceiro(QString *tipo, QString *modfiscal);
    QString ModFiscalDoDocumento();
    double TotalTributosFederaisRetidos();

    std::vector<sf::ConjuntoCriado> plano_;
    std::vector<std::unique_ptr<db::Dataset>> conjuntos_;
    std::shared_ptr<bool> vivo_ = std::make_shared<bool>(true);
    std::vector<std::unique_ptr<db::DataSource>> fontes_;
    QHash<QString, int> indice_;
    // each spelling asked, with what it names: -2 the record, -1 none, else its index
    mutable QHash<QString, int> porGrafia_;
    int IndiceDoConjunto(const QString &componente) const;
    mutable QHash<QString, QPointer<QWidget>> filhosPeloNome_;
    struct PaginaAdiada {
        QPointer<QWidget> Pagina;
        QPointer<QWidget> Depois; // the focus chain's last widget when it was deferred
        QStringList Nomes;
        std::function<void()> Montar;
        quint64 Ordem = 0;
    };
    mutable std::vector<PaginaAdiada> paginasAdiadas_;
    quint64 ordemDasAdiadas_ = 0;
    // what each page made late put in the focus chain, so that pages deferred at the same point
    // keep their order there whichever is made first
    struct PaginaMontada {
        QPointer<QWidget> Depois, Ultimo;
        quint64 Ordem;
    };
    mutable std::vector<PaginaMontada> paginasMontadas_;
    bool classificacaoNoTipo_ = false;
    mutable TEdicaoDocFinanceiroCls *classificacao_ = nullptr;
    void MontarPaginaAdiada(std::size_t i) const;
    // the window runs a routine of its own, which reaches data sets and controls by name
    bool TemRotina() const;
    // names searched in vain, with the widget tree's generation at that search
    mutable QHash<QString, quint64> ausentesPeloNome_;
    mutable std::vector<bool> adiados_; // by index of conjuntos_
    bool botaoDoValor_ = false;
    bool ajustando_ = false;
    // Whether each control the screen state hides and shows again is shown for the kind, kept at
    // the construction: the screen's adjustment reads it at every rule that runs it.
    std::vector<std::pair<const QWidget *, bool>> visivelNoTipo_;
    bool VisivelNoTipo(const QWidget *w) const;
    QString fornecedorDoISS_; // the supplier the municipal service-tax data was set for
    QVariant pessoaNaEntrada_; // the person as the person edit was entered
    double valorDaOrigemExcluida_ = 0;
};

namespace sf {

// The open function of the main menu's items of financial documents: the mode from the menu
// group, the kind from the module code and its name; a window that did not complete its
// construction is freed, the others shown.
void AbrirEdicaoDocFinanceiro(const QString &tabela, const QString &grupo, const QString &modulo,
                              const QString &nome, std::unique_ptr<TSolicitante> solicitante = {});
// The creator by name for user programs ("EdicaoDocFinanceiro"): parameters by position (table,
// module, kind name) and by name ("Modo", "NUMINT"). The operator must have the right of a menu
// item that opens the kind, as the menu asks. The window is returned unshown.
TEdicaoDocFinanceiro *EdicaoDocFinanceiro(const QVariantList &parametros, int quantidade);

// The sale note of the tyres selected in the tyre board's grid: one item of quantity 1 per tyre
// (its product and its text with the history id), dated today at the first tyre's place; OK
// saves and closes. False on any error, shown.
bool PrepararNotaDeVendaDePneus(TEdicaoDocFinanceiro &editor, TGradeEdicao &pneus);
// The note made, prepared and shown modally; true when it was saved with OK.
bool GerarNotaDeVendaDePneus(QWidget *quadro, TGradeEdicao &pneus);

} // namespace sf
