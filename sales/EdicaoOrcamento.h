#pragma once
// The sales quote editor "Orçamento: Edição": a quote with its items, sellers, instalments
// and follow-up row, opened in a stage and a mode.
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "Repositorio/forms/edicao/OpcoesCampoEdicao.h"
#include "sales/EtapasOrcamento.h"
#include "sales/ImpostosDoOrcamento.h"
#include "Sf/consultas/LiberacaoDeAtraso.h"

#include <QDate>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QKeyEvent;
class QGridLayout;
class QPushButton;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;
class QWidget;
class TDBChave;
class TDBEdicao;
class TDBEdicaoPesquisa;
class TDBMemo;
class TDBCaixaMarcacao;
class TGradeEdicao;
class TCalculaVencimentos;
class TEdicaoTabelaEmGrid;
struct TPedidoDoMenu;
class QAction;
class TEdicaoOrcamentoPosicao;
struct itmVcto;

class TEdicaoOrcamento : public TEdicaoBase {
    Q_OBJECT
public:
    TEdicaoOrcamento(QWidget *dono, const QString &etapa, int modo, std::unique_ptr<TSolicitante> solicitante = {});

    const QString &Etapa() const { return etapa_; }
    int Modo() const { return modo_; }
    const sales::EtapaOrcamento &DadosDaEtapa() const { return *dadosDaEtapa_; }

    // Opened for one quote: the window takes it and its buttons become "OK" and "Cancelar".
    void AbrirOrcamento(int numero);
    // A new quote made from a service order: its quote items are copied into it.
    void CopiarItensDaOS(int numOS);

    // The value of an item row: each product of the quantity rounded to cents.
    static double ValorDoItem(double qtde, double valorVenda, double ipi, double valorST);
    // Header totals from TOTITENS and the charges.
    void RecalcularValorLcto();
    // Every item again, in browse state (after a delete, a load).
    void RecalcularTotaisDosItens();
    // The current item's IPI, ICMS and ST after its price changed.
    void CalcularImpostosDoItem();
    // The parameters and the states of the place and the customer the item taxes read.
    void PrepararContextoFiscal();
    // The gross price and the unit discount of the current item, refused beyond their limits.
    void VerificarDescontoDoItem();
    // The sale price the price procedure gives the current item today.
    double ObterPrecoAtual();
    // The save's refusal of a gross price typed past the read-only price edits.
    void VerificarPrecosDigitados();
    // Every participant's commission from the items as they stand.
    void RecalcularComissoes();
    double CalcularComissaoDoItem(const QVariant &vendedor, const QVariant &numref, const QString &funcao, double base);
    double ObterReducaoDeComissao(const QVariant &vendedor);
    // Up while all prices are looked up again: no discount is compared with its maximum.
    bool RecalculandoPrecos = false;
    // Up while the header's special discount is written into each item.
    bool AplicandoDescontoEspecial = false;
    // Set when a readjustment changed a price.
    bool ItensForamAlterados = false;
    // The sale price of the current item from the price procedure, for the change of `campo`
    // (empty for a recalculation): a quantity change keeps a price, an approved quote none.
    void BuscarPrecoDoItem(const QString &campo);
    // The unit cost from the purchase price, and on a product change the product's own.
    void BuscarCustoDoItem(const QString &campo);
    void BuscarCustoUnitarioDoItem();
    // The product's price is typed by hand ("PreçoInformado" of its decoration row).
    bool PrecoInformado(const QVariant &produto);
    // The header's special discount into every item, each within its product's maximum.
    void AplicarDescontoEspecial();
    // Every item priced again (with the special discount), the instalments following the total.
    void RecalcularPrecos();
    // The aged quote's button: asks, readjusts and saves, or only shows what would change.
    void btnVerificarPrecosClick();
    void ReajustarPrecos();
    void MostrarPrecosDesatualizados();
    // '%' in the discount and credit edits turns the discount edit's number into a percentage of
    // the products without their ST, in the abatement edit its own; leaving them shows the share.
    void edtDescontosKeyPress(QObject *edicao, QChar &tecla);
    void edtDescontosExit();
    void edtAbatimentosKeyPress(QChar &tecla);
    // The items' discount cell: '%' after a number makes it that percentage of the gross price.
    QLineEdit *edtDescontoItem = nullptr;
    void edtDescontoItemKeyPress(QObject *edicao, QChar &tecla);
    void edtAbatimentosExit();
    // The abatement edit's text as a percentage (the key) or as an amount (the exit).
    void AbatimentoDigitado(bool porTecla);
    // TOTITENS less the items' ICMS ST: the base of the quote's discount and abatement.
    double BaseDosDescontos();
    QLabel *lblPercentualDesconto = nullptr;
    // "Mostrar posição" on the items' menu: the window "Posição" follows the current item.
    QAction *itmMostrarPosicao = nullptr;
    TEdicaoOrcamentoPosicao *Posicao = nullptr;
    void MostrarPosicao();
    // "Itens Alterados" on the quote's items readjusted today; the shared window unless replaced.
    std::function<void(int numorc)> MostrarItensAlteradosDoOrcamento;
    // The prices a declined readjustment would have changed; a warning unless replaced.
    std::function<void(const QString &texto)> MostrarPrecosQueMudariam;
    const sales::ContextoFiscalDaVenda &ContextoFiscal() const { return contextoFiscal_; }

    bool RegistroModificado() override;
    void AntesDeGravarRegistro() override;
    void AoGravarRegistro() override;
    // The CRM opportunity of a quote first saved with enough value, in the save's transaction.
    void AposGravarRegistro() override;
    bool DeveCriarCRM(const QString &usarCRM, double minimo, double valor, const QVariant &crm) const;
    // A new quote, committed, leaves a contact row for calling the customer back the next day.
    void AposIncluir() override;
    void ReabilitarAgregados(bool) override;
    void DesabilitarAgregados() override;
    void AbrirNovoregistro() override;
    QString NomeDoRegistro() const override { return QStringLiteral("orçamento"); }

    QTabWidget *pgcOrcamento = nullptr;
    QWidget *tbsPrincipal = nullptr, *tbsComplemento = nullptr, *tbsFinanceiro = nullptr, *tbsEntrega = nullptr,
            *tbsCobranca = nullptr, *tbsManutencao = nullptr;
    TDBChave *edtNUMORC = nullptr;
    TDBEdicao *edtCliente = nullptr;
    TDBEdicaoPesquisa *cbxCliente = nullptr;
    TDBEdicao *edtDataEmi = nullptr, *edtOperacao = nullptr, *edtLocal = nullptr, *edtObservacao = nullptr,
              *edtValidade = nullptr, *edtPrazoEntrega = nullptr, *edtEntrega = nullptr;
    TGradeEdicao *grdItens = nullptr;
    TGradeEdicao *grdVendedores = nullptr;
    QPushButton *lblRecalcular = nullptr;
    TDBMemo *memObservacoes = nullptr;
    TDBCaixaMarcacao *chkGerarRemessa = nullptr;
    QLabel *lblDataProvavel = nullptr;
    TDBEdicao *edtDataProvavel = nullptr;
    QPushButton *btnImprimir = nullptr;
    QPushButton *btnAviso = nullptr;
    // Financeiro
    TDBEdicao *edtTotItens = nullptr, *edtValorLcto = nullptr, *edtValor = nullptr, *edtDataVenc = nullptr,
              *edtFrete = nullptr, *edtSeguro = nullptr, *edtDespesas = nullptr, *edtDesconto = nullptr,
              *edtAbatimento = nullptr, *edtICMSSTINC = nullptr, *edtIPIDESPINC = nullptr, *edtCODFIS = nullptr;
    TDBCaixaMarcacao *chkAVista = nullptr;
    QLabel *lblPercAbatimento = nullptr;
    TGradeEdicao *grdParcelas = nullptr;
    // Entrega and Cobrança
    TDBEdicao *edtTransportadora = nullptr, *edtResponsavel = nullptr;
    QCheckBox *chkSalvarEnderecoEntrega = nullptr, *chkSalvarEndereco = nullptr;
    TDBMemo *memObservacaoEntrega = nullptr;
    // Manutenção
    TDBEdicao *edtSITORC = nullptr, *edtSITIMP = nullptr, *edtDATACONF = nullptr, *edtDATAPROV = nullptr,
              *edtCRM = nullptr, *edtOrcamentoVinculado = nullptr;

    db::Dataset qryORCAM{QStringLiteral("qryORCAM")};
    db::DataSource dtsORCAM{&qryORCAM};
    db::Dataset qryItens{QStringLiteral("qryItens")};
    db::DataSource dtsItens{&qryItens};
    db::Dataset qryVendedores{QStringLiteral("qryVendedores")};
    db::DataSource dtsVendedores{&qryVendedores};
    db::Dataset qryParcelas{QStringLiteral("qryParcelas")};
    db::DataSource dtsParcelas{&qryParcelas};
    db::Dataset qryClientes{QStringLiteral("qryClientes")};
    // The customer credits the quote uses, saved with it.
    db::Dataset qryCreditos{QStringLiteral("qryCreditos")};
    db::DataSource dtsCreditos_{&qryCreditos};
    // The financial page shown: the customer's credits offered, at the serving stage.
    void OferecerCreditos();
    // The credits the quote uses; leaving their grid puts an amount to receive that no longer
    // matches the header's figures right, asking first when the quote is confirmed or approved.
    TGradeEdicao *grdCreditos = nullptr;
    void grdCreditosExit();
    // "Cobrança": the overdue documents and the credit left of the party that pays, the
    // responsible one when the quote names one, else the customer; read when the page shows.
    db::Dataset qryValoresPendentes{QStringLiteral("qryValoresPendentes")};
    db::DataSource dtsValoresPendentes{&qryValoresPendentes};
    TGradeEdicao *grdValoresPendentes = nullptr;
    QLineEdit *edtLimCredit = nullptr;
    // The party's financial position, shown in the box "Posição financeira".
    db::Dataset PosicaoFinanceira{QStringLiteral("PosicaoFinanceira")};
    db::DataSource dtsPosicaoFinanceira{&PosicaoFinanceira};
    // The open values and the position of the party that pays; the footer totals "Valor".
    void AtualizarCobranca();
    double TotalDosValoresPendentes();

    // The sellers' functions: the list of those the saved quotes use, open to new ones unless
    // an administrator closed it ("Não permitir mais opções", kept in "Opções" for everyone).
    db::Dataset qryFuncao{QStringLiteral("qryFuncao")};
    TDBEdicaoPesquisa *edtFuncao = nullptr;
    // Closing the list or renaming functions changes what every operator may type and every
    // saved quote holds: an administrator's choice.
    TMenuOpcoesDoCampo MenuOpcoes{this, QStringLiteral("EdicaoOrcamento"), QStringLiteral("TEdicaoOrcamento")};
    QMenu *ppmOpcoesCampo = nullptr;
    QAction *opmNaoPermitirMaisOpcoes = nullptr, *opmEditarOpcoes = nullptr;
    // A new function was taken: the list is read again after the next save.
    bool NovaFuncao = false;
    // The overdue customer the operator was warned of, logged by the save.
    TLiberacaoPendente LiberacaoDeAtraso;
    void ppmOpcoesCampoPopup() { MenuOpcoes.ppmOpcoesCampoPopup(); }
    void AposAlterar() override;
    void AposExcluir() override;
    void RestaurarMemorias() override;

    // The quote has a seller: a guarantee, or a sellers row of function "Vendedor".
    bool TemVendedor();
    // Which address copies the save makes into the customer's rows, decided by the checks.
    bool SalvarEnderecoNoCadastro = false, SalvarEntregaNoCliente = false;
    // The instalments: some typed or generated; generated again from the calculator at a base
    // date; rescaled to a new amount to receive; every due date moved by some days.
    bool TemParcelas();
    QDate DataBaseUsual(const QDate &inicio = {});
    void GerarParcelas(const std::vector<itmVcto> &parcelas);
    void RegerarParcelas(const QDate &base);
    void ReajustarParcelas();
    void DeslocarVencimentos(int dias);
    void ValorLctoAlterado();
    void AtualizarTelaFinanceira();
    TCalculaVencimentos *CalculaVencimentos = nullptr;

    // The aged-quote notice for a quote issued `dias` ago: empty within the validity, asking to
    // verify prices past it and to readjust them past the readjustment days.
    static QString AvisoDeOrcamentoAntigo(int dias, int validade, int reajuste);
    // Set by the price verification: the aged-quote notice is not shown again in this window.
    bool PrecosVerificados = false;
    // The operator's "Preço de venda" is "N": the items' unit and gross prices are read-only.
    bool PrecosBloqueados = false;
    // The last location a quote was saved with ("Local" of the window's user settings).
    QString UltimoLocal;

    // The colour typed: its price and cost looked up again, unless the quote is approved.
    void CorDoItemAlterada();
    // "A cor ... está inativa para o produto ...." for a colour the product no longer offers, else empty.
    QString CorInativaDoItem();
    // The colour's refusal: an error where the quote is confirmed or approved, a warning elsewhere.
    void VerificarCorDoItem();
    // The quote has characteristics: prices and costs go by colour and by the characteristics
    // that take part in them ("CalcPreço" 'S').
    bool TemCaracteristicas = false;
    QStringList CaracteristicasDePreco;
    // The current item's values of those characteristics, by name, for the price procedures.
    QVariantMap CaracteristicasDoItem();
    // "Outras características..." on the items' menu: the window over the current item's
    // characteristics of its product's group that are no common ones.
    QAction *itmOutrasCaracteristicas = nullptr;
    void OutrasCaracteristicasDoItem();

    // An approved quote as it stands on the screen: its items stay as approved (the stage and
    // option 31 decide); the refusals of a new item, a quantity and a price.
    bool ItensCongelados();
    void VerificarInclusaoDeItem();
    void VerificarQuantidadeDoItem(const db::Field &campo);
    void VerificarPrecoCongelado(const db::Field &campo);
    bool ValorAprovadoMantido(const db::Field &campo);
    // An item's delivery term past the quote's is refused.
    void VerificarPrazoDoItem();
    // Inside the save: a quote stored approved whose items this window changed is refused,
    // whatever road changed them, unless the stage may change them.
    void VerificarOrcamentoAprovado();
    // "Criar novo item a partir do selecionado" (installation option 14): a new row with the
    // current item's values, left for the operator to post.
    QPushButton *lblCriarNovoItem = nullptr;
    void CriarNovoItemAPartirDoSelecionado();
    // The due dates of the instalments after the first, against the approval date.
    void VerificarVencimentosDaAprovacao();
    // Leaving the items' grid, on a quote not approved: with installation option 31 the quote's
    // delivery term from its products' lines; "Gerar Remessa" offered while an item carries an
    // auxiliary product.
    void dbgItensExit();
    void PrazoDasLinhasDosProdutos();
    void AtualizarGerarRemessa();
    // F1 on the items' product (installation option 31): the product search, made once for the
    // window; the product chosen becomes the item's and the next column is selected.
    void LocalizarProdutoDoItem();
    TEdicaoTabelaEmGrid *LocalizacaoDeProduto = nullptr;

    // The dates: the issue date, the delivery term and the delivery date follow each other, and
    // the due dates move with the one they count from ("Base vc.": from the delivery date).
    TDBCaixaMarcacao *chkBaseVencimentos = nullptr;
    void DataDeEmissaoAlterada();
    void edtDataEmiEnter();
    void edtDataEmiExit();
    void edtPrazoEntregaEnter();
    void edtPrazoEntregaExit();
    void MostrarDataDeEntrega();
    void edtEntregaExit();
    void BaseDosVencimentosAlterada();
    // "Entrega Futura" of the follow-up row (hidden in the standard screen): which of the term
    // and the delivery date may be typed.
    TDBCaixaMarcacao *dbxEntregaFutura = nullptr;
    void dbxEntregaFuturaClick();
    // The instalments' document type and account names; with installation option 31 a new row
    // takes the document type, account and bank of origin of the row the cursor came from.
    // Entering "Financeiro" at the confirmation rebuilds the instalments from today, once until
    // the editor's handlers are switched on again; with option 31 the instalments read at the
    // confirmation keep their distance from the issue date, counted from today.
    // F2 on the amount to receive: the calculator's dialog makes the instalments, and its total
    // becomes the amount when the operator changed it there.
    void edtValorlctoButtonClick();
    bool ParcelasRefeitasNaConfirmacao = false;
    void tbsFinanceiroEnter();
    void ParcelasAbertasNaConfirmacao();
    db::Dataset qryDocumentoParcela{QStringLiteral("qryDocumentoParcela")};
    db::Dataset qryContaParcela{QStringLiteral("qryContaParcela")};
    // The instalment's document type chosen among the receivables' types, its account among the
    // accounts, in their grid cells.
    TDBEdicaoPesquisa *edtDocumentoParcela = nullptr, *edtContaParcela = nullptr;
    QVariantMap UltimaParcela;

    // "Complemento": delivery, conference and installation of the follow-up row.
    TDBCaixaMarcacao *cbxEntregar = nullptr, *cbxEnderecoConferido = nullptr, *cbxMedidasConfirmadas = nullptr,
                     *cbxCroqui = nullptr, *cbxClienteResponsavel = nullptr, *cbxInstalar = nullptr;
    QLabel *lblInstalador = nullptr;
    TDBEdicao *edtInstalador = nullptr;
    TDBEdicaoPesquisa *cbxInstalador = nullptr;
    db::Dataset qryInstalador{QStringLiteral("qryInstalador")};
    // The installer's controls show with "Instalar produtos"; unticking it on a saved row clears him.
    void AtualizarInstalador(bool instalar);
    void cbxInstalarClick();
    // The delivery address complete, or (in "Manutenção" or on an approved quote) only a warning;
    // checked while the address is conferred and the products delivered, a column being
    // validated read as its new value.
    void ConferirEnderecoDeEntrega();
    void VerificarEnderecoConferido();
    // The measures of the current item's product that take a validation, all filled.
    void ConferirMedidas();
    // "Buscar endereço de entrega do cadastro do cliente".
    QPushButton *lblBuscarEndereco = nullptr;
    void lblBuscarEnderecoClick();
    void CopiarEnderecoDeEntregaDoCliente(const QVariantMap &cliente);
    // "Créditos referentes a orçamentos anteriores": the paying party's credits with a balance.
    db::Dataset qryCreditosAnteriores{QStringLiteral("qryCreditosAnteriores")};
    db::DataSource dtsCreditosAnteriores{&qryCreditosAnteriores};
    TGradeEdicao *dbgCreditos = nullptr;
    void AtualizarCreditosAnteriores();

    // The customer chosen: released for approval again, the overdue window where the company
    // manages overdue customers, then what the customer's register brings to the quote.
    void TabelaEdicaoCLIENTEValidate(db::Field &campo);
    void TabelaEdicaoCLIENTEChange();
    // The customer's agreement as the hint of the customer's boxes and of the discount.
    db::Dataset qryConvenio{QStringLiteral("qryConvenio")};
    void MostrarConvenio();
    static QString TextoDoConvenio(const QString &numero, const QString &nome, const QString &desconto, const QString &observacoes);
    // The paying party (the responsible one, else the customer) on "Cobrança"; unless only
    // consulting, its billing address replaces the quote's.
    void AtualizarResponsavel(bool somenteConsulta);
    // The delivery postal code typed looks its street up; the editor's own copies do not.
    void TabelaEdicaoCEPENTValidate();
    // The cities of the delivery state, for both city lookups.
    db::Dataset qryMunicipios{QStringLiteral("qryMunicipios")};
    TDBEdicaoPesquisa *edtCidadeent = nullptr, *edtCidadecob = nullptr;
    void edtCidadeentEnter();
    // The delivery region and its fee, which becomes the quote's freight.
    db::Dataset qryRegiaoEntrega{QStringLiteral("qryRegiaoEntrega")};
    TDBEdicao *edtRegiaoEntrega = nullptr, *edtTaxaInstalacao = nullptr;
    TDBEdicaoPesquisa *cbxLocalOrigem = nullptr;
    void qryORCAMENTREGARChange();
    void qryORCAMREGIAOENTREGAChange();
    void qryORCAMTXINSTALAChange();
    // "Fonte de Informação" of the follow-up row; hidden in the standard screen.
    db::Dataset qryFonte{QStringLiteral("qryFonte")};
    QLabel *lblFonte = nullptr;
    TDBEdicao *edtFonte = nullptr;
    TDBEdicaoPesquisa *cbxFonte = nullptr;
    void qryORCAMFonteChange();

protected:
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void ConstruirTela();
    void ConstruirComplemento(QGridLayout *c, int &linha);
    void LigarCamposDoAcompanhamento();
    void ConstruirListasDoCliente();
    void PrepararParcelas();
    void LigarGradeDeItens();
    void LigarDatas();
    // The customer's register as the quote reads it, for one registration, by column; empty
    // when the registration has no customer row.
    QVariantMap BuscarInfoDoCliente(const QVariant &cliente);
    // A validation of the header put after the one a lookup control keeps there, once; the
    // lookup that finds the field taken checks the value through this one.
    void ValidarDepois(const char *campo, std::function<void(db::Field &)> validacao, TDBEdicaoPesquisa *pesquisa = nullptr);
    std::map<QString, std::shared_ptr<const std::function<void(db::Field &)>>> validacoes_;
    // Up while the editor writes the postal code itself: no lookup runs.
    bool cepSemConsulta_ = false;
    // What the issue date and the term were when their edits were entered.
    QDate emissaoAnterior_;
    int prazoAnterior_ = 0;
    // The quote whose instalments were moved to today when read at the confirmation: read
    // again after its save, they are not moved a second time.
    int parcelasDeslocadasDe_ = 0;
    void ReabrirFuncoesAposGravar();
    void GravarEnderecosNoCliente();
    void VerificarOrcamentoAntigo();
    // The boxes that copy the delivery address into the customer's rows, by stage and right.
    void AtualizarCaixasDeEndereco();
    void VerificarConsistenciaDosTotais();
    void AdicionarOperadorComoVendedor();
    void PerguntarLimiteDeCredito();
    void TabelaEdicaoAfterOpen();
    void TabelaEdicaoAfterScroll();
    void ReagirAoCampo(sales::ReacaoOrcamento reacao, db::Field &campo);
    void ItemAntesDeAlterar(bool novo);
    void ProdutoDoItemAlterado();
    void QuantidadeDoItemAlterada();
    void VerificarProdutoSubstituido();
    bool MantemPrecoInformado();
    struct ColunaDeCaracteristica {
        QString Nome, Titulo;
        bool SoExibir = false;
    };
    std::vector<ColunaDeCaracteristica> colunasDeCaracteristicas_;
    std::optional<double> DescontoMaximoDoItem();
    double DescontoEspecialDoItem(double percentual, bool duasCasas, bool &limitado);
    std::pair<int, int> DiasDeValidadeEReajuste();
    void LiberarAposVerificacao();
    template <typename Visita>
    void VisitarPrecosDoOrcamento(Visita visita);
    void ItemAlterado();
    void DefinirValor(const QString &campo, const QVariant &valor);
    db::Dataset &OrcamAtual();

    QString etapa_;
    int modo_ = sales::ModoEdicao;
    const sales::EtapaOrcamento *dadosDaEtapa_ = nullptr;
    bool agregadosLigados_ = false;
    // The header totals when the current item began to change, and that item's value then.
    double totalAntes_ = 0, valorDoItemAntes_ = 0, qtdeAntes_ = 0, qtdeItemAntes_ = 0;
    bool itemEmAlteracao_ = false;
    sales::ContextoFiscalDaVenda contextoFiscal_;
    double totalVendaDaPosicao_ = 0, totalCustoDaPosicao_ = 0;
    QVariant localDoContexto_, clienteDoContexto_;
};

namespace sales {

// The openers: the mode is "Manutenção" for an item whose name begins with "imc".
// Without a stage the window shows as a child and false is returned; with one it runs modally
// and true means it closed with OK.
bool AbrirEdicaoOrcamento(int modo, const QString &etapa, int orcamento, int cliente, int numOS, bool vincular,
                          std::unique_ptr<TSolicitante> solicitante = {});
void AbrirEdicaoOrcamentoDoMenu(const TPedidoDoMenu &pedido);

// The creator by name: the parameters "Etapa", "Modo", "Orcamento", "NumOS" (and "Cliente",
// "Vincular", which change nothing). Refused with the dispatcher's message when the operator
// has not the right of the mode's menu item.
TEdicaoOrcamento *CriarEdicaoOrcamento(QObject *dono, const QStringList *lista, const QVariantList &parametros, int quantidade);

// The menu items and the six names by which user programs open the editor.
void RegistrarEdicaoOrcamento();

} // namespace sales
