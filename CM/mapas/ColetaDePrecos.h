#pragma once
// The price collection of a grouped map, supplier by supplier: the common conditions of one
// supplier's answer (seller, payment condition, index, freight, other costs, discount) built from
// its bids, the freight, other costs and discount spread over the bids by their values, each
// bid's value and instalments as a price, IPI or quantity is typed, the payment condition's
// instalments, and the copy of seller, condition and index into every bid in one transaction.
#include "CM/mapas/MapaCotacao.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <vector>

namespace db {
class Connection;
}

class TCalculaVencimentos;

namespace cm {

// One bid of the supplier, with its item.
struct ItemDaColeta {
    qint64 Proposta = 0, Item = 0;
    QVariant Produto;
    QString Codigo, Descricao, Complemento, Unidade, Observacoes;
    double Qtde = 0;
    QVariant Disponivel, ValorUni, IPI, Prazo, Entrega;
    double Valor = 0, Frete = 0, Outros = 0, Desconto = 0, Pagar = 0;
    QString Vendedor, Operacao, Indice;
};

// What the conditions box shows: totals over the bids, and a text only when every bid agrees.
struct CondicoesDaColeta {
    double Valor = 0, Frete = 0, Outros = 0, Desconto = 0;
    QString Vendedor, Operacao, Indice;
    double Pagar() const { return Valor + Frete + Outros - Desconto; }
};
CondicoesDaColeta MontarCondicoes(const std::vector<ItemDaColeta> &itens);

// A bid's value: unit value and IPI over the quantity it covers.
double ValorDoItemNaColeta(const QVariant &valorUni, const QVariant &ipi, const QVariant &disponivel, double qtde);
// How much the supplier's total moves when one of the three cells changes.
double VariacaoDoValorDoFornecedor(double disponivelAntes, double disponivelDepois, double valorUniAntes, double valorUniDepois,
                                   double ipiAntes, double ipiDepois, double qtde);
// A number typed and then "%": that share of a base value.
double PercentualDoValor(double digitado, double base);

// One bid's share of the supplier's freight, other costs and discount.
struct RateioDaColeta {
    double Frete = 0, Outros = 0, Desconto = 0;
};
// Each amount spread by value over the total, to the cent; the last bid with a share takes what
// the rounding left, so the bids add up to the supplier's figures. A total of nothing gives no share.
std::vector<RateioDaColeta> RatearCondicoes(const std::vector<double> &valores, double total, double frete, double outros,
                                            double desconto);

class TColetaDePrecos {
public:
    explicit TColetaDePrecos(db::Connection &empresa);

    // The supplier's bids on the map's items with a product, by description then complement.
    std::vector<ItemDaColeta> Itens(int mapa, int fornecedor);
    // A typed cell of a bid ("Qtde disponível", VALORUNI, IPI, PRAZO, ENTREGA, COMPLEMENT) and what
    // follows: the IPI from the product's rate when it has none, the delivery from the term, the
    // value and value to pay, and the instalments by the supplier's condition.
    void AlterarItem(qint64 proposta, const QVariantMap &colunas, const QString &operacao);
    // The bid's instalments follow its value to pay: kept dates rescaled, or computed from the
    // condition at the delivery date when it has none; stored again whole.
    void AjustarVencimentos(qint64 proposta, const QString &operacao);
    // The supplier's freight, other costs and discount spread over its bids, in one transaction.
    void Ratear(int mapa, int fornecedor, const CondicoesDaColeta &condicoes);
    // A new payment condition: bids with instalments rescaled, the others computed; with
    // `redatar` every bid's instalments are computed anew. One transaction.
    void AlterarCondicao(int mapa, int fornecedor, const QString &operacao, bool redatar);
    // The calculator's schedule, with its inputs as the operator left them, for one bid or for
    // every bid of the supplier, each to its own value to pay from the given base date.
    void AplicarVencimentos(int mapa, int fornecedor, qint64 proposta, TCalculaVencimentos &calculo, const QDate &base, bool todos);
    // Seller, condition and index copied into every bid of the supplier, all or none.
    void Aplicar(int mapa, int fornecedor, const CondicoesDaColeta &condicoes);

private:
    void GravarParcelas(qint64 proposta, const std::vector<ParcelaDaProposta> &parcelas);
    db::Connection &c_;
};

}
