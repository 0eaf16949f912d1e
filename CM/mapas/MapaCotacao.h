#pragma once
// The quotation maps as every window writes them: a map with its items, the suppliers invited to
// quote each item (the bids) and their instalments, under one set of rules: the candidate
// suppliers of a new item, the item's complement from the product's references, the available
// quantity that follows the item's, the amounts of a bid line, its instalments rescaled or
// computed, deletions with their children in one transaction; the comparison of bids at present
// value and the winners of an item, which never cover more than its quantity.
#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace cm {

// A supplier that may quote a product, with the agreed price and operation when it has them.
struct CandidatoDoMapa {
    int Fornecedor = 0;
    std::optional<double> Preco;
    QString Operacao;
};

// One instalment of a bid.
struct ParcelaDaProposta {
    QDate Data;
    double Valor = 0;
};

// What a bid's comparison reads.
struct PropostaComparada {
    double ValorUni = 0, IPI = 0, Frete = 0, Outros = 0, Desconto = 0;
    double QtdeDisponivel = 0;
};

// The quantity a bid covers: the smaller of what the supplier has and the item's quantity.
double QtdeCoberta(double disponivel, double qtdeDoItem);
// The unit value with the bid's share of freight, other costs and discount; with no quantity to
// share them over the share vanishes.
double ValorNominalUnitario(const PropostaComparada &p, double qtdeDoItem);
// The instalments brought to the reference date at a monthly rate in percent, compounded daily
// over 30 days; instalments due on that date or before count at face value.
double ObterValorPresente(const QDate &referencia, double taxaMensal, const std::vector<ParcelaDaProposta> &parcelas,
                          double *totalNominal = nullptr);
// The deflation index of a bid: its present value over its nominal total, 1 when either is nothing.
double IndiceDeDeflacao(const QDate &referencia, double taxaMensal, const std::vector<ParcelaDaProposta> &parcelas);
// The key the winner lists order an item's bids by, ascending: the present value when there is
// one, else the nominal one, else after every priced bid.
double ChaveDoVencedor(double valorPresente, double valorNominal);
// The instalments brought to a new value to pay, each rounded to two decimals in proportion and
// the last taking what the rounding left. False when they add to nothing, so they go.
bool ReescalarParcelasDaProposta(std::vector<double> &parcelas, double pagar);
// The complement of an item from (reference, brand) pairs: ordered by brand then reference, the
// empty pairs and repeats left out, cut to the field's width.
QString MontarComplemento(std::vector<std::pair<QString, QString>> pares, int largura = 60);

// The header a new map is created with; a number of 0 or less takes the place's next one.
struct DadosDoMapa {
    int Numero = 0;
    QDate Data, Previsao;
    QString Local, Observacao;
    QVariant Taxa, Obra;
    bool NaoParcelar = false;
};

// A new order of one supplier from a map's winners: the items with what is left to order of
// each (what the winner covers less what every order holds; nothing left, no line), the bids'
// freight, other costs and discount, the winning bids' instalments summed per date, and the
// classification of the order's own lines (the requisition line's category and cost centre, else
// the product's category and the place's cost centre). With purchase authorisation in use only
// authorised items ('P', 'L') are ordered.
struct ItemDoPedidoDoMapa {
    qint64 MapaItem = 0;
    QVariant Produto, Valor, IPI, Entrega;
    QString Complemento, LocalItem, Categoria, CentroDeCusto;
    double Qtde = 0;
};
struct PedidoDoMapa {
    QString Local, Observacao, Operacao, Indice, Vendedor;
    QVariant Obra, Entrega;
    bool NaoParcelar = false;
    double Frete = 0, Outros = 0, Desconto = 0;
    std::vector<ItemDoPedidoDoMapa> Itens;
    std::vector<ParcelaDaProposta> Parcelas;
};
PedidoDoMapa MontarPedidoDoMapa(db::Connection &empresa, int mapa, int fornecedor, bool autorizacaoDeCompra);
// Inside an order's save: the map items its lines serve, taken first so two workstations order
// them one after the other, may not be ordered beyond what their winners cover.
void VerificarQuantidadesDoMapa(db::Connection &empresa, const QVariant &pedido);

// Whether the company uses the purchase authorisation ("s" counts as "S").
bool UsarAutorizacaoCompra();

class TMapaCotacao {
public:
    explicit TMapaCotacao(db::Connection &empresa);

    // Creates the map row ("Comum") and returns its number.
    int CriarMapa(const DadosDoMapa &dados);
    // A common map's header as stored, none when there is no such map.
    std::optional<DadosDoMapa> LerMapa(int mapa);
    // Writes a stored map's header; its number and type stay. Refused when the stored header is no
    // longer the one read (`lido`), so a save never overwrites another workstation's change.
    void AlterarCabecalho(int mapa, const DadosDoMapa &lido, const DadosDoMapa &dados);
    // A new item, with its complement from the product and its candidate suppliers; the
    // catalogue list serves an item whose product was just typed, the agreement list others.
    qint64 IncluirItem(int mapa, const QVariant &produto, double qtde, const QVariant &requisicaoIt = {},
                       const QString &localIt = {}, bool produtoDigitado = true);
    // The item's product changed: its complement follows.
    void AlterarProdutoDoItem(qint64 item, const QVariant &produto);
    // The item's quantity changed: the bids that offered the whole old quantity offer the new one.
    void AlterarQtdeDoItem(qint64 item, double qtde);

    std::vector<CandidatoDoMapa> CandidatosDoCatalogo(const QVariant &produto);
    std::vector<CandidatoDoMapa> CandidatosDosAcordos(const QVariant &produto);
    // Who is invited for a new item: the first agreement with a price alone, else every candidate.
    std::vector<CandidatoDoMapa> FornecedoresConvidados(const QVariant &produto, bool catalogo);
    QString ComplementoDoProduto(const QVariant &produto);
    // Invites the suppliers of an item that has no bid yet.
    void PreencherFornecedores(qint64 item, bool catalogo);

    // A bid of a supplier for the item; its available quantity is the item's.
    qint64 IncluirProposta(qint64 item, int fornecedor);
    // Writes the given columns of a bid and what follows from them: the IPI, the line's value
    // and value to pay, the delivery date from the delivery time, and the instalments.
    void AlterarProposta(qint64 proposta, const QVariantMap &colunas);
    // Supplies are removed with their instalments, in one transaction.
    void ExcluirProposta(qint64 proposta);
    void ExcluirItem(qint64 item);
    void ExcluirMapa(int mapa);

    // Suppliers added to the given items (every item of the map when none is given), each once
    // per item; and one supplier's bid removed from them with its instalments. A given item that
    // is no longer in the map is skipped. Each is one transaction: all or nothing.
    void AdicionarFornecedores(int mapa, const std::vector<int> &fornecedores, const std::vector<qint64> &itens = {});
    void RemoverFornecedor(int mapa, int fornecedor, const std::vector<qint64> &itens = {});

    // The bid's instalments at present value per covered unit, at the map's rate or the company's.
    double CalcularValorPresenteUnitario(qint64 proposta);
    // Every bid of an item not yet authorised gets its present value written.
    void AtualizarValoresPresentes(qint64 item);
    // Marks or unmarks a winner; refused when the item's winners would cover more than its
    // quantity, read again under the item's lock so two workstations cannot both win it.
    void DefinirVencedor(qint64 proposta, bool vencedor);
    // The best bid of every item of the map becomes its winner, all or none.
    void MarcarMelhoresPropostas(int mapa);
    // One supplier's bid becomes the winner in every item it quoted, all or none.
    void MarcarFornecedorComoVencedor(int mapa, const QVariant &fornecedor);

    // Releases the map for authorisation by an operator who may authorise maps, once every item
    // (every group, for a catalogue map, among this map's own winners) has a winner; read again
    // inside the release's transaction.
    void LiberarParaAutorizacao(int mapa, const QVariant &autorizador);
    // Undoes the release, clearing the authoriser, whatever the items' state.
    void EstornarLiberacao(int mapa);
    // The technical release of a released map, 'S' or 'N'.
    void DefinirLiberacaoTecnica(int mapa, bool liberado);

    // Links a map made by hand to a service order and/or a sector through the requisition its
    // items come from (the last one linked), or a new one with the map's place and need date; every
    // item without a requisition line gets one. An existing order's code links that order, a new
    // code makes the order. All in one transaction; returns the requisition.
    // The service order's own fields, written to the order linked or made.
    struct DadosDaOS {
        QDate DataSolicitacao;
        QString Equipamento, Historico, Tipo, Subtipo;  // Tipo: 'P' preventive, 'C' corrective
    };
    struct VinculoDoMapa {
        QString Setor;
        QVariant OS;       // the service order's number
        QString CodigoOS;  // or its code
        std::optional<DadosDaOS> Ordem;
    };
    int VincularMapaOS(int mapa, const VinculoDoMapa &vinculo);
    // What the map is linked to now: the requisition of its last linked item (0 when none), its
    // sector and service order with the order's code and fields. Raises "Mapa N não encontrado"
    // for a map without items.
    struct VinculoAtual {
        int Requisicao = 0;
        QString Setor, CodigoOS;
        QVariant OS;
        DadosDaOS Ordem;
    };
    VinculoAtual LerVinculoDoMapa(int mapa);
    // A service order by its number, or by its code when no number is given; none when neither finds one.
    std::optional<VinculoAtual> LerOrdemDeServico(const QVariant &numero, const QString &codigo = {});

    // A map with the authorised lines of a requisition that no map holds yet, each for what is
    // still to be served; all or nothing. Returns 0 when there is nothing to put in a map.
    int GerarMapaDaRequisicao(int requisicao);
    // One map with those lines of every requisition given, headed by the first that has one.
    int GerarMapaDasRequisicoes(const std::vector<int> &requisicoes);

private:
    db::Connection &c_;
};

}
