/*
 * Rebuilds a document's categories and cost centres from the orders its items name. Each item's
 * order is read into memory, weighted by the item's value over the order's category total, and
 * added row by row through Somar into the two target datasets. Items that share a category or
 * centre accumulate in one row. Only after the last item are both datasets spread over the
 * document's total, so until then VALOR holds proportions rather than final amounts.
 */
#include "Sf/ClassificacaoPorPedidos.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Numeros.h"
#include "Sf/EdicaoDocFinanceiro.h"
#include "Sf/LeituraDoDocumento_p.h"
#include "Sf/ParcelasDoDocumento.h"
#include "Sf/RotinasDaQuitacao.h"
#include "platform/db/Field.h"

#include <vector>

using namespace sf::leitura;

namespace sf {

namespace {

struct LinhaDoPedido {
    QString Categoria, Centro;
    double Valor = 0;
};

// `centros` tells whether the statement selects CONTACC; without it Centro stays empty. The rows
// are copied to a vector because the caller walks the categories more than once.
std::vector<LinhaDoPedido> LinhasDoPedido(const QString &sql, const QVariant &pedido, bool centros)
{
    std::vector<LinhaDoPedido> r;
    const auto d = Consulta(sql, {pedido});
    for (d->first(); !d->eof(); d->next())
        r.push_back({Texto(*d, "CONTAEV"), centros ? Texto(*d, "CONTACC") : QString(), Numero(*d, "VALOR")});
    return r;
}

// The row with that exact key, appended when missing; its value grown by `valor`, to the cent.
void Somar(db::Dataset &d, const QString &categoria, const QString *centro, double valor)
{
    // A null `centro` matches by category alone; otherwise both keys must match.
    bool achou = false;
    for (d.first(); !d.eof(); d.next())
        if (Texto(d, "CONTAEV") == categoria && (!centro || Texto(d, "CONTACC") == *centro)) {
            achou = true;
            break;
        }
    if (achou) {
        d.edit();
    } else {
        d.append();
        d.fieldByName(QStringLiteral("CONTAEV")).setValue(categoria);
        if (centro)
            d.fieldByName(QStringLiteral("CONTACC")).setValue(*centro);
    }
    d.fieldByName(QStringLiteral("VALOR")).setValue(Arredondar(valor + Numero(d, "VALOR")));
    d.post();
}

void Esvaziar(db::Dataset &d)
{
    // A pending edit or insert is dropped first, so the removal loop starts from a settled row.
    if (d.state() == db::DatasetState::Edit || d.state() == db::DatasetState::Insert)
        d.cancel();
    while (!d.isEmpty()) {
        d.first();
        d.remove();
    }
}

} // namespace

void DistribuirClassificacaoConformePedidos(TEdicaoDocFinanceiro &e, db::Dataset &itens, db::Dataset &centros,
                                            db::Dataset &categorias, double total)
{
    TAmpulheta ampulheta;
    Esvaziar(categorias);
    Esvaziar(centros);
    ParaCadaLinha(itens, [&](db::Dataset &item) {
        const QVariant pedido = Valor(item, "PEDIDO");
        if (pedido.isNull() || pedido.toInt() <= 0)
            return;
        const auto cats = LinhasDoPedido(QStringLiteral("select CONTAEV, VALOR from PEDIDOEV where NUMPED=:NUMPED"), pedido, false);
        double totalDoPedido = 0;
        for (const LinhaDoPedido &c : cats)
            totalDoPedido += c.Valor;
        const double qtde = Numero(item, "QTDE");
        const double valorDoItem = Arredondar(qtde * Numero(item, "VALOR")) + Arredondar(qtde * Numero(item, "IPI"));
        // An item of 2 x 250.00 without IPI, on an order whose categories are 600 and 400, weighs
        // 500 / 1000 = 0.5 and adds 300 and 200. With weight 0 the rows are still created, with
        // nothing added.
        const double peso = totalDoPedido > ToleranciaValor ? valorDoItem / totalDoPedido : 0;
        for (const LinhaDoPedido &c : cats)
            Somar(categorias, c.Categoria, nullptr, c.Valor * peso);
        const auto ccs = LinhasDoPedido(QStringLiteral("select CONTAEV, CONTACC, VALOR from PEDIDOCC where NUMPED=:NUMPED"), pedido, true);
        // A single centre takes every category's share, 300 and 200 above, whatever category and
        // value its own row has.
        if (ccs.size() == 1) {
            for (const LinhaDoPedido &c : cats)
                Somar(centros, c.Categoria, &ccs.front().Centro, c.Valor * peso);
        } else {
            // With several centres each row brings its own value, and the order's only category,
            // when there is just one, replaces the one in the row. No centre rows add nothing.
            for (const LinhaDoPedido &cc : ccs)
                Somar(centros, cats.size() == 1 ? cats.front().Categoria : cc.Categoria, &cc.Centro, cc.Valor * peso);
        }
    });
    AlternarAbaClassificacao(e);
    RatearValorProporcional(total, categorias);
    RatearValorProporcional(total, centros);
}

} // namespace sf
