#pragma once
// "Buscar pedido": the document being edited filled from orders still open. One frame serves
// every kind: the path is chosen by side and kind, the operator picks rows of the path's list,
// and the chosen orders' items come in under the item contract with the header data, entry,
// instalments, categories, cost centres and sellers of the orders. A failure part-way puts the
// document back as it was before the click.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <utility>
#include <vector>

class QWidget;
class TEdicaoDocFinanceiro;

namespace db {
class Dataset;
}

namespace sf {

// --- The dispatch by side and kind.
enum class CaminhoDoPedido { ProducaoAProduzir, Expedicao, PedidosDeVenda, BaixaDeProducao, Simplificados, PedidosDeCompra };
struct DespachoDoPedido {
    CaminhoDoPedido Caminho;
    const char *Lista;   // the list dataset's name
    const char *Titulo;  // the list window's caption
    const char *Memoria; // the name the list window keeps its layout under
    bool ItensMarcados;  // the "Itens marcados" check box is offered
};
const DespachoDoPedido &DespachoDoPedidoDoTipo(bool receber, int tipo);

// --- The rules the purchase and sales paths share.

// One order-item row as read, in delivery order.
struct LinhaDoPedido {
    QVariant Produto;
    QString Complemento;
    double Qtde = 0, Entregue = 0, Faturada = 0;
};
// What is left of each row once the quantities already attended of each run of one product and
// complement are taken from its earliest rows: kinds 30 and 43 count the invoiced quantity,
// 28 and 29 the delivered one, the others the larger of the two. 0 means the row yields nothing;
// the others are rounded to four decimals.
std::vector<double> QuantidadesRestantes(int tipo, const std::vector<LinhaDoPedido> &linhas);

// A chosen list row: its order, product and complement.
struct LinhaEscolhida {
    QVariant Pedido, Produto;
    QString Complemento;
};
// The condition that restricts the order items to the chosen rows, its values bound as
// parameters (":SEL0", ":SEL1", ...): one term per row, the order only, or with "Itens marcados"
// also the product and the complement (null read as empty).
struct CondicaoDaSelecao {
    QString Texto;
    std::vector<std::pair<QString, QVariant>> Parametros;
};
CondicaoDaSelecao MontarCondicaoDaSelecao(const std::vector<LinhaEscolhida> &linhas, bool itensMarcados,
                                          const QString &colunaPedido, const QString &colunaProduto,
                                          const QString &colunaComplemento);
// "<coluna> in (:ID0, :ID1, ...)" over item ids, bound.
CondicaoDaSelecao MontarListaDeIds(const QString &coluna, const QList<int> &ids);

// --- The orders' financial data merged: the shipment's, each order in proportion to an item's
// share, and the purchase and sales paths', each distinct order chosen once.
class FusaoDaExpedicao {
public:
    struct Vencimento {
        QString Situacao; // "P" or "Q"
        QDate Data;
        QString Documento, Serie; // the series kept whole (3 characters)
        QVariant Numero;
        double Valor = 0;
        QVariant Banco, Historico; // of the first one merged
    };
    double Frete = 0, Desconto = 0, Despesas = 0, Seguro = 0, ST = 0;
    // The order's entry; it stays the document's entry whatever its state.
    void SomarEntrada(const QString &situacao, const QDate &data, double valor);
    void SomarParcela(const QString &situacao, const QDate &data, const QString &documento, const QString &serie,
                      const QVariant &numero, double valor, const QVariant &banco = {}, const QVariant &historico = {});
    void SomarCategoria(const QString &conta, double valor);
    void SomarCentro(const QString &conta, const QString &centro, double valor, const QVariant &obra = {});
    // The same observation of one seller is kept once.
    void SomarVendedor(int vendedor, double participacao, const QString &observacao);

    // The entry first, then the instalments by date (state, code, series and number apart).
    std::vector<Vencimento> Vencimentos() const;
    std::vector<std::pair<QString, double>> Categorias; // first-met order
    struct Centro {
        QString Conta, CentroDeCusto;
        QVariant Obra;
        double Valor = 0;
    };
    std::vector<Centro> Centros;
    struct Vendedor {
        int Codigo = 0;
        double Participacao = 0;
        QStringList Observacoes;
    };
    std::vector<Vendedor> Vendedores;

private:
    std::vector<Vencimento> entradas_, parcelas_;
};

// --- The frame.

// The operator's choice over the open list: the chosen rows (1-based) in visiting order, and the
// "Itens marcados" state; false when the window was not confirmed.
using EscolhaDosPedidos = std::function<bool(TEdicaoDocFinanceiro &e, db::Dataset &lista, const DespachoDoPedido &despacho,
                                             bool &itensMarcados, std::vector<int> &linhas)>;
// The list window itself (the default); another one may replace it, returning the one it replaced.
EscolhaDosPedidos DefinirEscolhaDosPedidos(EscolhaDosPedidos escolha);

// The consuming asset a kind-8 entry's items go to: OK with the number typed, Cancel, or another
// answer (no asset).
enum class RespostaDoBem { Ok, Cancelar, Nenhum };
using PerguntaDoBem = std::function<RespostaDoBem(QWidget *dono, int &bem)>;
PerguntaDoBem DefinirPerguntaDoBem(PerguntaDoBem pergunta);

// Runs the link for the editor's side and kind. True when the document was filled; a failure
// during the fill puts the document back and is passed on.
bool BuscarPedido(TEdicaoDocFinanceiro &e);
// The link's click: BuscarPedido with its failure shown.
void lblPedidoClick(TEdicaoDocFinanceiro &e);
// A sale whose current item comes from a sales order keeps the order's customer: the customer's
// controls become read-only; otherwise they, the unit value, the entry and the instalments are
// editable again.
void AjustarBloqueioDoClientePeloPedido(TEdicaoDocFinanceiro &e);
// The click of the label followed once the window is built.
void LigarBuscarPedido(TEdicaoDocFinanceiro &e);

// The categories and cost centres rebuilt from the purchase orders the items name: each order's
// split weighted by the item's share of the order, then apportioned to `total`.
void DistribuirClassificacaoConformePedidos(TEdicaoDocFinanceiro &e, db::Dataset &itens, db::Dataset &centros,
                                            db::Dataset &categorias, double total);
// "Distribuir conforme pedidos" of the classification tab.
void lblDistribuirConformePedidosClick(TEdicaoDocFinanceiro &e);

// The asset destinations of the items (by their temporary id) and the last id handed out; kept
// with the window.
struct DestinoDoBem {
    int IdTemporario = 0;
    int Bem = 0;
    double Qtde = 0;
};
std::vector<DestinoDoBem> DestinosDosBens(const TEdicaoDocFinanceiro &e);
// One more destination of the item `idTemporario`; the item's destinations replaced by `destinos`.
void AdicionarDestinoDoBem(TEdicaoDocFinanceiro &e, int idTemporario, int bem, double qtde);
void DefinirDestinosDoItem(TEdicaoDocFinanceiro &e, int idTemporario, const std::vector<DestinoDoBem> &destinos);
// The next temporary id of an item (the last one handed out plus one).
int NovoIdTemporario(TEdicaoDocFinanceiro &e);
// A new document of kind 8 starts without destinations and counts its ids from 0 again.
void EsquecerDestinosDosBens(TEdicaoDocFinanceiro &e);
// The last state of "Itens marcados", shown again at the next use.
bool SomenteItensMarcados(const TEdicaoDocFinanceiro &e);

} // namespace sf
