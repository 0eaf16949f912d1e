#pragma once
// "Pedido: Edição": the purchase order of goods with its items, instalments, categories and
// cost centres, saved whole in one transaction. Mode 1 edits; mode 2 (the registration menus)
// adds the maintenance page and the delete button. A closed or cancelled order opened in mode 1
// is only shown.
#include "CM/pedidos/ContasDoPedido.h"
#include "Sf/parcelas/RateioDeClassificacao.h"
#include "Repositorio/forms/edicao/EdicaoBase.h"

#include <QDate>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TCalculaVencimentos;
class TDBCaixaMarcacao;
class TDBEdicao;
class TEdicaoDocFinanceiroCls;
class TEdicaoDocFinanceiroPrevisao;
class TGradeEdicao;
class TSaldoInsumoObra;
namespace ui {
class DatasetGrid;
}

// What sets a goods order and a service order apart; everything else they share.
struct TipoDoPedido {
    const char *Tipo;            // PEDIDO.Tipo written on every post
    const char *Titulo;          // the window's caption
    const char *NomeDaJanela;
    const char *TituloDaBusca;   // the caption of "Localizar"
    bool Servico;                // items carry service taxes instead of IPI and colour
    const char *RotuloDoPedfor;  // the caption of the supplier's number (PEDFOR)
};
const TipoDoPedido &PedidoDeEstoque();
const TipoDoPedido &PedidoDeServico();

// The items grid's columns (field, width, title; "T" read-only), in order.
QStringList ColunasDosItens(const TipoDoPedido &tipo);

class TEdicaoPedido : public TEdicaoBase {
    Q_OBJECT
public:
    TEdicaoPedido(QWidget *dono, bool vinculado, int modo, std::unique_ptr<TSolicitante> solicitante = {},
                  const TipoDoPedido &tipo = PedidoDeEstoque());

    int Modo() const { return modo_; }
    const TipoDoPedido &Tipo() const { return tipo_; }

    // Code that writes an item calls the first before (the item's total is remembered) and the
    // second after (the difference goes into the order's gross value). Appending: the first on
    // the empty new row.
    void ExecutarAntesDeAlterarItem(QObject *sender = nullptr);
    void ExecutarDepoisDeAlterarItem(QObject *sender = nullptr);
    // The reaction to a new value to pay: instalments and classification brought to it.
    void TabelaEdicaoPAGARChange();
    // The payment controls enabled while there is a value to pay.
    void AjustarTela();
    // What leaving the items grid does: the discount and the gross value recomputed from the
    // items.
    void RecalcularTotais();
    // The instalments computed afresh by the operation's terms, without the dialog.
    void CalcularParcelas();
    // "Valor a pagar"'s button (F2): the instalments through the calculator's dialog.
    void btnPagarClick();
    // The separate layout (categories and cost centres apart) is in force unless every
    // cost-centre line names its category, or none exists and the company binds them.
    bool LayoutVinculado() const { return layoutVinculado_; }
    // The layout decided again from the cost-centre lines (bound when every line names its
    // category, else the company's choice when there is none) and its page shown.
    void DecidirLayout();
    // The bound layout: the categories read-only, each one's cost centres beside it, shown from a
    // scratch dataset rebuilt from the cost-centre lines and never saved; the dialog changes,
    // adds and deletes a category with its cost centres.
    void ReconstruirCentrosDaCategoria();
    void btnAlterarCategoriaClick();
    void btnNovaCategoriaClick();
    void btnExcluirCategoriaClick();
    // "&>>": the maintenance page when shown, else "&Aplicar".
    void btnAvancarClick();
    // "Distribuir conforme os produtos": a category line per product category (the product's,
    // else its group's, else the company's mask without dots), each the total of its items,
    // brought to the value to pay; with cost centres bound to categories, each category spread
    // over its table, split by the works its items name.
    void lblDistribuirClick();

    // "&Novo" with "&Repetir no novo pedido os dados deste pedido" ticked starts the new order
    // with this one's header, items, instalments and classification.
    void btnIncluirClick();
    // "Buscar padrão": the supplier's standard payables offered; the chosen one fills the new
    // order: one item of the standard's classified value, its cost-centre lines (or, realising a
    // month, those of its forecasts of that month) and a category line per run of one category.
    void lblBuscarPadraoClick();
    // "Documento anexo": the order's document image.
    void lblDocumentoAnexoClick();
    void PreencherDoPadrao(int padrao, const std::optional<QDate> &realizarEm = std::nullopt);
    // "Realizar": the payable forecasts chosen in "Previsões" fill the order: the first one's
    // place, supplier and description, the current item with the balances, the forecasts'
    // cost-centre lines naming them and a category line per category, an instalment per due day.
    void lblRealizarClick();
    // The forecast picker of the current cost-centre line; true when one was chosen.
    bool SelecionarPrevisaoDoCentro();
    // "Ratear": the cost-centre lines made afresh from the apportionment table typed beside it,
    // each its share of the value to pay, what the shares leave going to the last cost centre.
    void btnRatearClick();
    // A new tyre service order (kind 1 retreading, else repair) with one item per tyre selected in
    // the grid, each naming the tyre and its history id; the save links each history row to its
    // item. False, with the error shown, when it cannot be prepared.
    bool PrepararPedidoDeServicoDePneus(TGradeEdicao &pneus, int tipo);
    // Entering "Histórico": the composer the supplier's history type names.
    void ComporHistoricoDoFornecedor();

    double Valor(const char *campo) const;
    double Valor(db::Dataset &d, const char *campo) const;

    db::Dataset qryPedidoIT{QStringLiteral("qryPedidoIT")};
    db::Dataset qryPedidoVC{QStringLiteral("qryPedidoVC")};
    db::Dataset qryPedidoEV{QStringLiteral("qryPedidoEV")};
    db::Dataset qryPedidoCC{QStringLiteral("qryPedidoCC")};
    db::Dataset qryRef{QStringLiteral("qryRef")};
    db::Dataset qryLocalIt{QStringLiteral("qryLocalIt")};  // the items' places, for their descriptions
    db::Dataset qryBuscarInfoFornecedor{QStringLiteral("qryBuscarInfoFornecedor")};
    db::DataSource dtsPedidoIT{&qryPedidoIT};
    db::DataSource dtsPedidoVC{&qryPedidoVC};
    db::DataSource dtsPedidoEV{&qryPedidoEV};
    db::DataSource dtsPedidoCC{&qryPedidoCC};
    db::Dataset qryCC{QStringLiteral("qryCC")};
    // what the classification grids show beside the codes: the category's and the cost centre's
    // descriptions and the works' name
    db::Dataset qryDescricaoCategorias{QStringLiteral("qryDescricaoCategorias")};
    db::Dataset qryDescricaoCentros{QStringLiteral("qryDescricaoCentros")};
    db::Dataset qryNomeDasObras{QStringLiteral("qryNomeDasObras")};  // the current category's cost centres, bound layout
    db::DataSource dtsCC{&qryCC};

    QTabWidget *pgcPaginas = nullptr;
    QWidget *tbsPrincipal = nullptr, *tbsFinanceiro = nullptr, *tbsClassificacao = nullptr, *tbsCategoria = nullptr,
            *tbsManutencao = nullptr;
    TDBChave *edtNumped = nullptr;
    QLabel *lblRealizar = nullptr;
    TDBEdicao *edtDataemi = nullptr, *edtLocal = nullptr, *edtOperacao = nullptr, *edtFornecedor = nullptr,
              *edtPedfor = nullptr, *edtIndebase = nullptr, *edtVendedor = nullptr, *edtPedidoVinculado = nullptr,
              *edtEntrega = nullptr, *edtObs = nullptr;
    TDBCaixaMarcacao *chkBasevenc = nullptr;
    QPlainTextEdit *memObservacao = nullptr;
    TGradeEdicao *grdItens = nullptr;
    TDBEdicao *edtPagar = nullptr, *edtValor = nullptr, *edtDatavenc = nullptr, *edtOutros = nullptr, *edtFrete = nullptr,
              *edtDesconto = nullptr, *edtTotitens = nullptr, *edtTipofrete = nullptr, *edtTransport = nullptr,
              *edtComprador = nullptr, *edtMoeda = nullptr, *edtObjetoAquisicao = nullptr, *edtImpostos = nullptr;
    QPushButton *btnPagar = nullptr;
    TDBCaixaMarcacao *chkSitpgto = nullptr;
    TGradeEdicao *grdParcelas = nullptr;
    TGradeEdicao *grdCategorias = nullptr;
    TGradeEdicao *dbgCentrosDeCusto = nullptr;
    QCheckBox *cbxBaixarPrevisoes = nullptr;
    ui::DatasetGrid *grdCategoria = nullptr, *grdCentrosDaCategoria = nullptr;
    QPushButton *lblDistribuir = nullptr, *lblDistribuirVinculado = nullptr;
    QPushButton *btnAlterarCategoria = nullptr, *btnNovaCategoria = nullptr, *btnExcluirCategoria = nullptr, *btnAvancar = nullptr;
    QLineEdit *edtRateio = nullptr;
    QPushButton *lblBuscarPadrao = nullptr;
    QPushButton *lblDocumentoAnexo = nullptr;
    QPushButton *lblRatear = nullptr;
    TDBEdicao *edtSitimp = nullptr, *edtTaxa = nullptr, *edtSitped = nullptr, *edtDataBaixa = nullptr,
              *edtAutorizador = nullptr;
    TDBCaixaMarcacao *chkNaoParcelar = nullptr, *chkBaixaAutomatica = nullptr;
    QLabel *lblAutorizador = nullptr;
    QCheckBox *chkRepetir = nullptr;

    TCalculaVencimentos *CalculaVencimentos = nullptr;
    TSaldoInsumoObra *SaldoInsumoObra = nullptr;
    TEdicaoDocFinanceiroCls *Classificacao = nullptr;
    TEdicaoDocFinanceiroPrevisao *Previsao = nullptr;

    bool PrecoPorTabela = false;
    bool PreenchendoPeloMapa = false;
    bool PedidoDePneus = false;
    bool UsarPrevisoes = false;
    bool UsarCCVincCat = false;
    // The works of the items by category, from the last distribution by the products.
    sf::ListaRateio ObrasDoRateio;

protected:
    QString NomeDoRegistro() const override { return QStringLiteral("pedido"); }
    void AntesDeGravarRegistro() override;
    void AposGravarRegistro() override;
    void DataSetsCancel() override;
    void AposFalhaAoGravar() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void ReabilitarAgregados(bool disparar) override;
    void DesabilitarAgregados() override;
    void LocalizarRegistro() override;

private:
    void CriarControles(bool vinculado);
    void PrepararDados();
    void LigarCampos();
    void LigarCamposDosItens();
    // The characteristics purchase orders use, as columns of the items grid, checked over the
    // item and its product and stepped over where the product's group does not use them.
    void AgregarCaracteristicasDosItens();
    // The descriptions of the categories and cost centres and the works' names, as lookup fields.
    void DescricoesDaClassificacao(db::Dataset *categorias, db::Dataset &centros);
    void LigarEventosDosItens();
    void LigarCamposDoCabecalho();
    void LigarVencimentos();
    void AoCarregar();
    void ItemAlterado(db::Field &campo);
    void ProdutoAlterado();
    void PrecificarItem();
    // ISS, IRRF and social security of a service item by the supplier's state and city.
    void CalcularImpostosDoServico(bool deducoesDigitadas);
    // A social-security base typed: its value at the product's rate, else the company's.
    void BaseSegSocialDigitada();
    bool NaColunaDaPrevisao() const;
    void AtualizarValorAPagar();
    void CriarLayoutVinculado();
    void MostrarLayout();
    // The supplier's category and the place's cost centre as the first lines of a bound
    // classification that has none.
    void ClassificacaoPadraoVinculada(const QVariant &fornecedor);
    // A category posted in the bound layout without cost centres gets them by its table.
    void RatearCategoriaPostada();
    void AposClassificar();
    void ClassificacaoPadrao(const QString &sql, const QVariant &codigo, db::Dataset &linhas, const char *coluna,
                             db::Connection *conexao);
    void EscreverParcelas();
    void ReescalarClassificacao(db::Dataset &linhas);
    // The classification made afresh from cost-centre rows (CONTAEV, CONTACC, VALOR, NUMDOC the
    // forecast), the instalments after the first taken off.
    void ClassificarPelaOrigem(db::Dataset &origem, bool comPrevisao);
    void ColocarEmEdicao();
    double TotalDoItemAtual() const;
    cm::LinhaDoPedido LinhaDoItem(const db::Dataset &itens) const;
    void PrepararTelaDePneus(int tipo);
    void VincularHistoricoDosPneus(const QVariant &numped);
    void btnOKDosPneusClick();

    const TipoDoPedido &tipo_;
    int modo_;
    bool ligado_ = false;          // the field handlers react
    bool escrevendo_ = false;      // linked fields written together
    bool layoutVinculado_ = false;
    double totalLembrado_ = 0;
    double totalExcluido_ = 0;
    bool cancelandoNovo_ = false;
    QDate dataEmiLembrada_, entregaLembrada_;
    bool gravouPneus_ = false;
    // The fields an item's total reads, found once per field set of the items: the total is
    // worked out at every value stored and every row scrolled to.
    struct CamposDoTotal {
        const db::Dataset *itens = nullptr;
        quint64 geracao = 0;
        db::Field *qtde = nullptr, *valor = nullptr, *ipi = nullptr, *total = nullptr;
    };
    mutable CamposDoTotal camposDoTotal_;
};

namespace cm {
// The tyre board's service order: the editor owned by the board, shown modally once prepared;
// true when it closed with OK. The board (fleet/, above purchasing) calls it directly.
bool GerarPedidoDeServicoDePneus(QWidget *quadro, TGradeEdicao &pneus, int tipo);
}

void AbrirEdicaoPedido(std::unique_ptr<TSolicitante> solicitante, const QString &item);
void AbrirEdicaoPedidoOS(std::unique_ptr<TSolicitante> solicitante, const QString &item);
