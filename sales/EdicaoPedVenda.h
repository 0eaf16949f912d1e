#pragma once
// "Pedido de venda: Edição": a sales order (or, from the production system, a production order)
// with its items, instalments, category and cost-centre splits, sellers and user fields, saved
// whole in one transaction and checked against the items' total the database computes.
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "sales/ImpostosDoOrcamento.h"
#include "Sf/consultas/LiberacaoDeAtraso.h"

#include <QDate>
#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QWidget;
class TCalculaVencimentos;
class TEdicaoDocFinanceiroMostrarEstoque;
class TDBCaixaMarcacao;
class TDBChave;
class TDBEdicao;
class TGradeEdicao;

class TEdicaoPedVenda : public TEdicaoBase {
    Q_OBJECT
public:
    // `numero` above 0 opens that order; `porPrograma` is a user program's call; mode 1 edits
    // (the "Movimento" menus), 2 maintains (the registration menu).
    TEdicaoPedVenda(QWidget *dono, int numero = 0, bool porPrograma = false, int modo = 1,
                    std::unique_ptr<TSolicitante> solicitante = {});

    int Modo() const { return modo_; }
    bool Producao() const { return producao_; }
    // Set by the quote approval: a successful "OK" closes the modal editor with OK.
    bool Aprovacao = false;
    // Run inside the save's transaction after the order and its rows are written; an exception
    // rolls the whole save back. The quote approval marks its quote here.
    std::function<void()> AoGravarNaTransacao;

    // The hooks every writer of items outside the grid brackets each change with: the header's
    // TOTITENS, ICMSSTINC and FRETE follow by difference.
    Q_INVOKABLE void ExecutarAntesDeAlterarItem(QObject *sender = nullptr);
    Q_INVOKABLE void ExecutarDepoisDeAlterarItem(QObject *sender = nullptr);
    // Around a program's own change of DATAEMI: due dates follow when they count from it.
    Q_INVOKABLE void ExecutarAntesDeAlterarDataemi(QObject *sender = nullptr);
    Q_INVOKABLE void ExecutarDepoisDeAlterarDataemi(QObject *sender = nullptr);
    // Leaving the item grid: the order sums and TOTITENS again from every item.
    Q_INVOKABLE void dbgItensExit(QObject *sender = nullptr);
    // "Ratear desconto entre os itens": the amount of edtDescontoRateado over the items.
    Q_INVOKABLE void lblRatearDescontoClick(QObject *sender = nullptr);
    // "Distribuir conforme os produtos".
    Q_INVOKABLE void lblDistribuirCatConfProdutosClick(QObject *sender = nullptr);
    // The specification list narrowed to the current item's product while its cell is edited,
    // and every product's again when it is left.
    Q_INVOKABLE void cbxNumespEnter(QObject *sender = nullptr);
    Q_INVOKABLE void cbxNumespExit(QObject *sender = nullptr);
    // The company keeps product specifications (REFESP; UsarEspecificacaoProduto "S").
    bool UsaEspecificacaoDoProduto() const { return usarEspecificacao_; }
    // In production mode the colour list narrowed to the current item's product's colours, and
    // every colour again.
    Q_INVOKABLE void AjustarQueryCodcor(QObject *sender = nullptr);
    Q_INVOKABLE void LiberarQueryCodcor(QObject *sender = nullptr);
    // "Mostrar estoque": the current item's stock in the order's local, while the item is ticked.
    void MostrarEstoqueDisponivel();

    // The sale price of the current item from the price procedure; a quantity change keeps a price
    // the item has.
    Q_INVOKABLE void BuscarPrecoDoItem(const QString &campo = QString());
    // The current item's unit IPI and ICMS from its net price less its inclusive discount.
    void CalcularImpostosDoItem();
    // The order's discount: the items' inclusive discounts and the customer's credit it abates.
    void CalcularDescontoDoPedido();
    // The authoriser asked for a discount beyond the limit: none when the prompt was not
    // confirmed, else whether the authoriser may grant it. Replaceable by a test.
    std::function<std::optional<bool>(const QString &mensagem)> PedirAutorizadorDoDesconto;
    // '%' in the freight, insurance, expenses and spread edits: the number typed as a percentage
    // of the items without their ST.
    void edtCalculoPercentual(QObject *edicao, QChar &tecla);
    // The agreement's discount percentage of a new order's customer; 0 otherwise.
    double PercentualDoConvenio = 0;
    // The credit abatement (the company's PorcAbatCredito set) and the part of DESCONTO it holds.
    bool AbaterCredito() const { return abaterCredito_; }
    double CreditoAbatido() const { return creditoAbatido_; }

    static double ValorDoItem(double qtde, double valorVenda, double ipi, double valorST);
    void TotalizarItens();
    void CalcularValorLancamento();
    void AtualizarIPIDespesas();
    void AtualizarICMSSTInc();
    void DistribuirCategoriasConformeProdutos();
    // "Ratear" by an apportionment table's code.
    void RatearCentrosPelaTabela(const QString &codigo);
    void ValorLctoAlterado();
    void ReajustarParcelas();
    void DeslocarVencimentos(int dias);
    void CopiarParcelasCalculadas();
    void AtualizarControlesFinanceiros();
    // The field handlers detached and attached again around a writer of several fields.
    void DesabilitarAgregadosDoPedido() { DesabilitarAgregados(); }
    void ReabilitarAgregadosDoPedido() { ReabilitarAgregados(false); }
    // "&Novo": with "Repetir" ticked the order on screen becomes the start of the new one.
    void btnIncluirPedVendaClick();
    // "&Aplicar": save, then back to the start, or closed for a requested number or an approval.
    void btnAplicarPedVendaClick();
    // The creator by name's set-up for one order: "OK" and "Cancelar" only.
    void AbrirPedido(int numero);

    db::Dataset qryPedvendaIT{QStringLiteral("qryPedvendaIT")};
    db::Dataset qryPedvendaITComposto{QStringLiteral("qryPedvendaITComposto")};
    db::Dataset qryPedvendaVC{QStringLiteral("qryPedvendaVC")};
    db::Dataset qryPedvendaEV{QStringLiteral("qryPedvendaEV")};
    db::Dataset qryPedvendaCC{QStringLiteral("qryPedvendaCC")};
    db::Dataset qryPedVendaVnd{QStringLiteral("qryPedVendaVnd")};
    db::Dataset qryPedVendaX{QStringLiteral("qryPedVendaX")};
    db::Dataset qryCor{QStringLiteral("qryCor")};
    db::Dataset qryREFESP{QStringLiteral("qryREFESP")};
    // The characteristics the items take (none when the company uses none on orders), the item's
    // product for their validation.
    db::Dataset qryCaracteristicas{QStringLiteral("qryCaracteristicas")};
    db::Dataset qryRefCaracteristicas{QStringLiteral("qryRef")};
    db::Dataset stpBuscarPrecoVenda{QStringLiteral("stpBuscarPrecoVenda")};
    db::DataSource dtsPedvendaIT{&qryPedvendaIT};
    db::DataSource dtsPedvendaVC{&qryPedvendaVC};
    db::DataSource dtsPedvendaEV{&qryPedvendaEV};
    db::DataSource dtsPedvendaCC{&qryPedvendaCC};
    db::DataSource dtsPedVendaVnd{&qryPedVendaVnd};

    QCheckBox *cbxRepetir = nullptr;
    QTabWidget *pgcInfo = nullptr;
    QWidget *tbsPrincipal = nullptr, *tbsFinanceira = nullptr, *tbsEntrega = nullptr, *tbsClassificacao = nullptr,
            *tbsManutencao = nullptr;
    TDBChave *edtNumped = nullptr;
    TDBEdicao *edtDataemi = nullptr, *edtLocal = nullptr, *edtOperacao = nullptr, *edtCliente = nullptr, *edtPedcli = nullptr,
              *edtEntrega = nullptr, *edtObs = nullptr, *edtGrupo = nullptr;
    TDBCaixaMarcacao *cbxBasevenc = nullptr, *cbxGerarRemessa = nullptr, *cbxAVista = nullptr, *cbxVencimentoFixo = nullptr;
    TGradeEdicao *dbgItens = nullptr, *dbgVendedores = nullptr, *dbgVencimentos = nullptr, *dbgCategorias = nullptr,
                 *dbgCentrosDeCusto = nullptr;
    QLabel *lblHistorico = nullptr;
    TDBEdicao *edtTotitens = nullptr, *edtDespesas = nullptr, *edtFrete = nullptr, *edtSeguro = nullptr, *edtDescontos = nullptr,
              *edtICMSSTINC = nullptr, *edtIPIDespinc = nullptr, *edtValorlcto = nullptr, *edtValor = nullptr,
              *edtDatavenc = nullptr, *edtCodfis = nullptr;
    QLineEdit *edtDescontoRateado = nullptr, *edtRatear = nullptr;
    TDBEdicao *edtSitped = nullptr, *edtDataBaixa = nullptr, *edtSitimp = nullptr;
    TCalculaVencimentos *CalculaVencimentos = nullptr;
    QAction *itmMostrarEstoque = nullptr;
    TEdicaoDocFinanceiroMostrarEstoque *JanelaEstoqueDisponivel = nullptr;

    // The six order sums of the items.
    double SomaProdutos = 0, SomaIPI = 0, SomaST = 0, SomaBaseICMS = 0, SomaBaseST = 0, SomaICMS = 0;
    bool ClienteNaoContribuinteIPI = false;
    QString AplicacaoDoCliente;
    // The overdue customer the operator was warned of, logged by the save.
    TLiberacaoPendente LiberacaoDeAtraso;

protected:
    QString NomeDoRegistro() const override { return QStringLiteral("pedido"); }
    bool PodeGravar() override;
    void AntesDeGravarRegistro() override;
    void AoGravarRegistro() override;
    void AposGravarRegistro() override;
    void AposAtualizarDetalhe(db::Dataset &detalhe) override;
    void AposIncluir() override;
    void AposAlterar() override;
    void AposFalhaAoGravar() override;
    void RegistrarEventosDeScript() override;
    void ReabilitarAgregados(bool disparar) override;
    void DesabilitarAgregados() override;
    void AbrirNovoregistro() override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void ConstruirTela();
    void LerParametros();
    void LigarEventosDosCampos();
    void DesligarEventosDosCampos();
    void TabelaEdicaoAfterOpen();
    void LerCliente();
    // A customer chosen: the header's empty fields and the first seller from the customer.
    void CopiarPadroesDoCliente();
    // A user program asked, through "Ao abrir tela de clientes em atraso", for the customer's
    // overdue documents: shown when they pass the company's tolerance.
    void VerificarClienteEmAtraso();
    void GerarComponentes();
    // A component's quantity: the formula taken as one expression over the item's row; invalid
    // on an error, which erroDaExpressao_ then holds.
    QVariant QuantidadeDaExpressao(const QString &expressao, const QVariant &item);
    void EditarObservacoes();
    void AtualizarRotuloDoHistorico();
    double Numero(db::Dataset &d, const char *campo) const;
    void Definir(const char *campo, const QVariant &valor);
    void ParteDoItem(double &valor, double &st, double &frete);
    void ValorBrutoOuDescontoAlterado();
    void LocalAlterado();
    void ValorVendaAlterado();
    void DescontoInclusoAlterado();
    void ProdutoAlterado();
    // The customer's discount on the item's group and whether that group abates credit.
    std::pair<double, bool> GrupoDoClienteParaOProduto(const QVariant &produto);
    // False when a discount beyond the limit was not authorised.
    bool DescontoAutorizado(double desconto, double base, bool incluso, double &limite);
    void GravarCreditoAbatido();
    // The colour and specification lists and their lookups on the items, before the items open;
    // the stock item and the grid's columns once the grid is made.
    void PrepararListasDosItens();
    void LigarListasDosItens();
    void ReabrirCores(const QString &filtro, const QVariant &produto);
    void ReabrirEspecificacoes(const QVariant &produto);
    QVariant ProdutoDoItem();
    void PrepararCaracteristicas();
    void AbrirCaracteristicasDoProduto();

    int modo_ = 1;
    int numeroPedido_ = 0;
    bool porPrograma_ = false;
    bool producao_ = false;
    bool ligados_ = false;
    bool erroNaConstrucao_ = false;
    QString erroDaConstrucao_;
    QString opcaoImpressao_, opcaoFicha_;
    double creditoMinimo_ = 0;
    int limiteParaInativo_ = 0;
    bool vendedorObrigatorio_ = false;
    bool fretePorItem_ = false;
    int clienteCarregado_ = 0;
    QDate dataEmiAntes_;
    double valorAntes_ = 0, stAntes_ = 0, freteAntes_ = 0;
    bool cancelandoNovo_ = false;
    QString erroDaExpressao_;
    bool descontoLiberado_ = false;
    bool abaterCredito_ = false;
    double creditoAbatido_ = 0;
    // what the order held when its save began; a failed save reloads the header, not these
    double creditoAoGravar_ = 0, convenioAoGravar_ = 0;
    bool usarEspecificacao_ = false;
    QStringList sqlEspecificacoes_;
    QList<db::Field *> camposDoPreco_;
    sales::ContextoFiscalDaVenda contextoFiscal_;
    bool contextoLido_ = false;
};

namespace sales {

// What the stock window shows of a product in a place: its stock (none for an inactive product),
// its resupply level and what purchase orders there still have to receive.
struct EstoqueDoItemDoPedVenda {
    double Estoque = 0, Ressuprimento = 0, PedidoAReceber = 0;
};
EstoqueDoItemDoPedVenda LerEstoqueDoItemDoPedVenda(const QVariant &local, const QVariant &produto);
// The colour list's statement in three lines; the second is the production mode's narrowing.
QStringList SqlDasCoresDoPedVenda(bool producao);
// The description of a specification from the columns the company added to REFESP: "column=value"
// of the columns not null, separated by "; ".
QString DescricaoDasEspecificacoes(const QStringList &colunas);

// The order's and the production sheet's direct printouts by order number, as the printouts
// register them; empty until then, and a new order then prints nothing.
std::function<void(int)> &ImprimirPedVendaDireto();
std::function<void(int)> &ImprimirFichaDeProducaoDireto();

// The creator by name "EdicaoPedVenda": value 0 the opened-by-program flag, value 1 the order
// number. The editor is returned, not shown.
TEdicaoPedVenda *CriarEdicaoPedVendaPorNome(QObject *dono, const QVariantList &valores, int quantidade);
// The menus' opener and the registration of the creator.
void RegistrarEdicaoPedVendaNoMenu();

} // namespace sales
