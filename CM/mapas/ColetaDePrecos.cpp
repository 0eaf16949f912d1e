/*
 * Reads a supplier's bids on a map, sums them up as common conditions, and writes changes back to
 * MapcotSI and to the instalments in MapcotSIVC. Itens feeds the methods that work on the whole
 * supplier, and their writes go bid by bid under one transaction. A change to a bid's value or
 * delivery is stored first and AjustarVencimentos runs after it, because that method reads PAGAR
 * and ENTREGA back from the table. Instalments are replaced as a whole through GravarParcelas. The
 * free functions hold the arithmetic and touch no database.
 */
#include "CM/mapas/ColetaDePrecos.h"

#include "CM/pedidos/ContasDoPedido.h"
#include "CM/mapas/SqlDoMapa_p.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "Sf/parcelas/CalculaVencimentos.h"
#include "platform/db/Error.h"
#include "platform/db/Transaction.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace cm {

namespace {

using namespace sqlmapa;

double numeroDe(const QVariant &v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

// The date comes from the server so that workstations with different clocks agree; the local date
// serves only when there is no data module.
QDate hojeNoServidor()
{
    return ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
}

// The transaction of one step, or the caller's when one is open.
class TransacaoDaColeta {
public:
    explicit TransacaoDaColeta(db::Connection &c)
    {
        // When the caller already has a transaction open, guarda_ stays empty and commit() does
        // nothing, so the writes stand or fall with the caller's own commit.
        if (!c.inTransaction())
            guarda_ = std::make_unique<db::TransactionGuard>(c);
    }
    void commit()
    {
        if (guarda_)
            guarda_->commit();
    }

private:
    std::unique_ptr<db::TransactionGuard> guarda_;
};

}

// The sums start from unit value, IPI and quantity, not from the stored Valor of each bid. No bids
// gives zeros and empty texts.
CondicoesDaColeta MontarCondicoes(const std::vector<ItemDaColeta> &itens)
{
    CondicoesDaColeta c;
    if (itens.empty())
        return c;
    c.Vendedor = itens.front().Vendedor;
    c.Operacao = itens.front().Operacao;
    c.Indice = itens.front().Indice;
    for (const ItemDaColeta &i : itens) {
        c.Valor += ValorDoItemNaColeta(i.ValorUni, i.IPI, i.Disponivel, i.Qtde);
        c.Frete += i.Frete;
        c.Outros += i.Outros;
        c.Desconto += i.Desconto;
        // The first bid sets the text and one that differs clears it for good: sellers A, A, B
        // give an empty text, and a later A does not bring it back.
        if (i.Vendedor != c.Vendedor)
            c.Vendedor.clear();
        if (i.Operacao != c.Operacao)
            c.Operacao.clear();
        if (i.Indice != c.Indice)
            c.Indice.clear();
    }
    for (double *v : {&c.Valor, &c.Frete, &c.Outros, &c.Desconto})
        if (std::abs(*v) <= Tolerancia)
            *v = 0;
    return c;
}

// IPI here is an amount per unit, not a rate: unit value 10 and IPI 0.50 over a covered quantity
// of 4 give 42. Nulls enter as 0.
double ValorDoItemNaColeta(const QVariant &valorUni, const QVariant &ipi, const QVariant &disponivel, double qtde)
{
    return (numeroDe(valorUni) + numeroDe(ipi)) * QtdeCoberta(numeroDe(disponivel), qtde);
}

// Value after minus value before, each with the available quantity capped at the quantity asked.
// Asked 10, unit value 5, no IPI, available going from 8 to 12: 50 - 40 = 10, since the 2 beyond
// the request add nothing.
double VariacaoDoValorDoFornecedor(double disponivelAntes, double disponivelDepois, double valorUniAntes, double valorUniDepois,
                                   double ipiAntes, double ipiDepois, double qtde)
{
    return (valorUniDepois + ipiDepois) * std::min(disponivelDepois, qtde) - (valorUniAntes + ipiAntes) * std::min(disponivelAntes, qtde);
}

// 5 typed over a base of 200 gives 10. The result is not rounded.
double PercentualDoValor(double digitado, double base)
{
    return digitado * base * 0.01;
}

// The result runs parallel to valores, one entry per bid. The shares are proportional only if
// total is the sum of those values, as it is not added up again here.
std::vector<RateioDaColeta> RatearCondicoes(const std::vector<double> &valores, double total, double frete, double outros,
                                            double desconto)
{
    std::vector<RateioDaColeta> r(valores.size());
    if (total <= Tolerancia)
        return r;
    // The remainder must go to a bid that has a value, so bids worth nothing at the end of the
    // list are passed over.
    int ultimo = -1;
    for (size_t k = 0; k < valores.size(); ++k)
        if (std::abs(valores[k]) > Tolerancia)
            ultimo = int(k);
    const auto espalhar = [&](double montanteTotal, double RateioDaColeta::*campo) {
        double distribuido = 0;
        for (size_t k = 0; k < valores.size(); ++k) {
            // Freight 10 over three bids of 100: the first two get 3.33 each and the last gets 10
            // - 6.66 = 3.34. Rounding all three on their own would add up to 9.99.
            double parte = int(k) == ultimo ? Arredondar(montanteTotal - distribuido) : Arredondar(montanteTotal * valores[k] / total);
            if (std::abs(parte) < Tolerancia)
                parte = 0;
            r[k].*campo = parte;
            distribuido += parte;
        }
    };
    espalhar(frete, &RateioDaColeta::Frete);
    espalhar(outros, &RateioDaColeta::Outros);
    espalhar(desconto, &RateioDaColeta::Desconto);
    return r;
}

// Only a reference is kept, so the connection must outlive this object.
TColetaDePrecos::TColetaDePrecos(db::Connection &empresa) : c_(empresa) {}

std::vector<ItemDaColeta> TColetaDePrecos::Itens(int mapa, int fornecedor)
{
    // The inner join with REF leaves out items without a product. NUMMAPSI as the last sort key
    // fixes the order of equal descriptions, and with it which bid takes the rounding remainder in
    // Ratear.
    const auto d = ler(c_, QString::fromUtf8(
        "select s.NUMMAPSI, s.NUMMAPIT, i.NUMREF, r.Codref as CODREF, r.Ident as IDENT, i.COMPLEMENT as ITEMCOMPLEMENT,\n"
        "  r.Unidade as UNIDADE, i.QTDE, s.[Qtde disponível] as DISPONIVEL, s.VALORUNI, s.IPI, s.PRAZO, s.ENTREGA, s.COMPLEMENT,\n"
        "  s.VALOR, s.FRETE, s.OUTROS, s.DESCONTO, s.PAGAR, s.VENDEDOR, s.OPERACAO, s.INDEBASE\n"
        "from MapcotIt i\n"
        "join MapcotSI s on s.NUMMAPIT = i.NUMMAPIT\n"
        "join REF r on r.Numref = i.NUMREF\n"
        "where i.NUMMAP = :NUMMAP and s.FORNECEDOR = :FORNECEDOR\n"
        "order by r.Ident, i.COMPLEMENT, s.NUMMAPSI"),
                       {{QStringLiteral("NUMMAP"), mapa}, {QStringLiteral("FORNECEDOR"), fornecedor}});
    std::vector<ItemDaColeta> itens;
    const auto texto = [&](const char *c) { return valor(*d, QString::fromLatin1(c)).toString().trimmed(); };
    for (; !d->eof(); d->next()) {
        ItemDaColeta i;
        i.Proposta = valor(*d, QStringLiteral("NUMMAPSI")).toLongLong();
        i.Item = valor(*d, QStringLiteral("NUMMAPIT")).toLongLong();
        i.Produto = valor(*d, QStringLiteral("NUMREF"));
        i.Codigo = texto("CODREF");
        i.Descricao = texto("IDENT");
        i.Complemento = texto("ITEMCOMPLEMENT");
        i.Unidade = texto("UNIDADE");
        i.Observacoes = texto("COMPLEMENT");
        i.Qtde = numero(*d, QStringLiteral("QTDE"));
        // These cells stay as variants so that a cell never filled in can be told from a typed 0.
        i.Disponivel = valor(*d, QStringLiteral("DISPONIVEL"));
        i.ValorUni = valor(*d, QStringLiteral("VALORUNI"));
        i.IPI = valor(*d, QStringLiteral("IPI"));
        i.Prazo = valor(*d, QStringLiteral("PRAZO"));
        i.Entrega = valor(*d, QStringLiteral("ENTREGA"));
        i.Valor = numero(*d, QStringLiteral("VALOR"));
        i.Frete = numero(*d, QStringLiteral("FRETE"));
        i.Outros = numero(*d, QStringLiteral("OUTROS"));
        i.Desconto = numero(*d, QStringLiteral("DESCONTO"));
        i.Pagar = numero(*d, QStringLiteral("PAGAR"));
        i.Vendedor = texto("VENDEDOR");
        i.Operacao = texto("OPERACAO");
        i.Indice = texto("INDEBASE");
        itens.push_back(std::move(i));
    }
    return itens;
}

// The keys of colunas must be column names of MapcotSI, since each one ends up in the update.
// Throws when the bid does not exist.
void TColetaDePrecos::AlterarItem(qint64 proposta, const QVariantMap &colunas, const QString &operacao)
{
    const auto d = ler(c_, QString::fromUtf8("select s.*, s.[Qtde disponível] as DISPONIVEL, i.QTDE as QTDEITEM, i.NUMREF as PRODUTO\n"
                                             "from MapcotSI s join MapcotIt i on i.NUMMAPIT = s.NUMMAPIT where s.NUMMAPSI = :S"),
                       {{QStringLiteral("S"), proposta}});
    if (d->isEmpty())
        throw db::Error(QStringLiteral("Proposta %1 não encontrada").arg(proposta));
    const QString disp = QString::fromUtf8("Qtde disponível");
    QVariantMap novos = colunas;
    // Gives the new value where there is one and the stored value otherwise. It looks in novos,
    // not in colunas, so each step below sees what the steps before it worked out; the IPI
    // therefore has to be settled before the value.
    const auto atual = [&](const QString &c) {
        return novos.contains(c) ? novos.value(c) : valor(*d, c == disp ? QStringLiteral("DISPONIVEL") : c);
    };
    TransacaoDaColeta t(c_);
    // The product's rate is used only when a unit value is typed and the bid has no IPI; an IPI
    // already there stays, even when the price changes. A rate of 10 on a unit value of 3 stores
    // 0.30, and a rate of 0 leaves the IPI null.
    if (colunas.contains(QStringLiteral("VALORUNI")) && atual(QStringLiteral("IPI")).isNull() && !valor(*d, QStringLiteral("PRODUTO")).isNull()) {
        const auto r = ler(c_, QStringLiteral("select ipi from REF where Numref = :P"), {{QStringLiteral("P"), valor(*d, QStringLiteral("PRODUTO"))}});
        const double ipi = Truncar((r->isEmpty() ? 0 : numero(*r, QStringLiteral("ipi"))) * numeroDe(atual(QStringLiteral("VALORUNI"))) / 100, 6);
        if (ipi > Tolerancia)
            novos.insert(QStringLiteral("IPI"), ipi);
    }
    // A typed term counts in days from today and replaces an ENTREGA given in the same call.
    // Clearing the term leaves the delivery date alone.
    if (colunas.contains(QStringLiteral("PRAZO")) && !atual(QStringLiteral("PRAZO")).isNull())
        novos.insert(QStringLiteral("ENTREGA"), hojeNoServidor().addDays(atual(QStringLiteral("PRAZO")).toInt()).startOfDay());
    // unlike a single bid's line, a value of nothing is kept as 0
    const double valorDoItem = ValorDoItemNaColeta(atual(QStringLiteral("VALORUNI")), atual(QStringLiteral("IPI")), atual(disp),
                                                   numero(*d, QStringLiteral("QTDEITEM")));
    novos.insert(QStringLiteral("VALOR"), valorDoItem);
    // Value 42, freight 3 and discount 5 give 40 to pay.
    novos.insert(QStringLiteral("PAGAR"), valorDoItem + numeroDe(atual(QStringLiteral("FRETE"))) + numeroDe(atual(QStringLiteral("OUTROS")))
                                              - numeroDe(atual(QStringLiteral("DESCONTO"))));
    QStringList atribuicoes;
    QVariantMap parametros{{QStringLiteral("S"), proposta}};
    int n = 0;
    for (auto it = novos.cbegin(); it != novos.cend(); ++it) {
        const QString p = QStringLiteral("V%1").arg(n++);
        // The column name is taken from the dataset's own field and quoted, because one of them
        // contains a space. The values travel as parameters V0, V1 and so on, clear of S, which
        // holds the bid.
        atribuicoes << u'"' + d->fieldByName(it.key()).fieldName() + QStringLiteral("\" = :") + p;
        parametros.insert(p, it.value());
    }
    executar(c_, QStringLiteral("update MapcotSI set %1 where NUMMAPSI = :S").arg(atribuicoes.join(QStringLiteral(", "))), parametros);
    // Has to follow the update: it reads the new PAGAR and ENTREGA from the table.
    AjustarVencimentos(proposta, operacao);
    t.commit();
}

// Replaces the whole set, so an empty list just deletes what was there. It opens no transaction
// and relies on the caller's to keep the delete and the inserts together.
void TColetaDePrecos::GravarParcelas(qint64 proposta, const std::vector<ParcelaDaProposta> &parcelas)
{
    executar(c_, QStringLiteral("delete from MapcotSIVC where NUMMAPSI = :S"), {{QStringLiteral("S"), proposta}});
    for (const ParcelaDaProposta &p : parcelas)
        executar(c_, QStringLiteral("insert into MapcotSIVC (NUMMAPSI, Data, Valor) values (:S, :D, :V)"),
                 {{QStringLiteral("S"), proposta}, {QStringLiteral("D"), p.Data.startOfDay()}, {QStringLiteral("V"), p.Valor}});
}

void TColetaDePrecos::AjustarVencimentos(qint64 proposta, const QString &operacao)
{
    const auto s = ler(c_, QStringLiteral("select PAGAR, ENTREGA from MapcotSI where NUMMAPSI = :S"), {{QStringLiteral("S"), proposta}});
    if (s->isEmpty())
        return;
    const double pagar = numero(*s, QStringLiteral("PAGAR"));
    const QVariant entrega = valor(*s, QStringLiteral("ENTREGA"));
    const auto vc = ler(c_, QStringLiteral("select Data, Valor from MapcotSIVC where NUMMAPSI = :S order by Data, id"), {{QStringLiteral("S"), proposta}});
    std::vector<ParcelaDaProposta> parcelas;
    for (; !vc->eof(); vc->next())
        parcelas.push_back({valor(*vc, QStringLiteral("Data")).toDateTime().date(), numero(*vc, QStringLiteral("Valor"))});
    if (!parcelas.empty()) {
        std::vector<double> valores;
        for (const ParcelaDaProposta &p : parcelas)
            valores.push_back(p.Valor);
        // Existing instalments keep their dates and only their values change. When the rescaling
        // reports failure the list is emptied, and the write below then removes the stored ones.
        if (!ReescalarParcelasDaProposta(valores, pagar))
            parcelas.clear();
        for (size_t k = 0; k < parcelas.size(); ++k)
            parcelas[k].Valor = valores[k];
        GravarParcelas(proposta, parcelas);
        // The condition is not looked at when instalments existed; to have them computed from it,
        // the old ones must be deleted first, as AlterarCondicao does with redatar.
        return;
    }
    // Without an amount, a delivery date or a condition there is nothing to compute from, and the
    // bid stays without instalments.
    if (pagar < Tolerancia || entrega.isNull() || operacao.trimmed().isEmpty())
        return;
    const QDate base = entrega.toDateTime().date();
    TCalculaVencimentos calculo(nullptr);
    calculo.DefinirDados(operacao.trimmed(), base, pagar, false, 0);
    calculo.CalcularParcelas();
    for (const itmVcto &v : calculo.Parcelas)
        parcelas.push_back({v.Vencimento, v.Valor});
    // A condition that yields no instalment becomes a single one, the full amount on the delivery
    // date.
    if (parcelas.empty())
        parcelas.push_back({base, pagar});
    GravarParcelas(proposta, parcelas);
}

void TColetaDePrecos::Ratear(int mapa, int fornecedor, const CondicoesDaColeta &condicoes)
{
    const std::vector<ItemDaColeta> itens = Itens(mapa, fornecedor);
    std::vector<double> valores;
    for (const ItemDaColeta &i : itens)
        valores.push_back(i.Valor);
    const std::vector<RateioDaColeta> partes = RatearCondicoes(valores, condicoes.Valor, condicoes.Frete, condicoes.Outros, condicoes.Desconto);
    TransacaoDaColeta t(c_);
    // A share of nothing is stored as null instead of 0.
    const auto ouNulo = [](double v) { return std::abs(v) < Tolerancia ? QVariant() : QVariant(v); };
    for (size_t k = 0; k < itens.size(); ++k) {
        const RateioDaColeta &p = partes[k];
        executar(c_, QStringLiteral("update MapcotSI set FRETE = :F, OUTROS = :O, DESCONTO = :D, PAGAR = :P where NUMMAPSI = :S"),
                 {{QStringLiteral("F"), ouNulo(p.Frete)}, {QStringLiteral("O"), ouNulo(p.Outros)}, {QStringLiteral("D"), ouNulo(p.Desconto)},
                  {QStringLiteral("P"), itens[k].Valor + p.Frete + p.Outros - p.Desconto}, {QStringLiteral("S"), itens[k].Proposta}});
        // The condition passed here matters only for bids that have no instalments yet. Ratear
        // does not store it; that is left to Aplicar.
        AjustarVencimentos(itens[k].Proposta, condicoes.Operacao);
    }
    t.commit();
}

void TColetaDePrecos::AlterarCondicao(int mapa, int fornecedor, const QString &operacao, bool redatar)
{
    // Must come before any delete: with redatar, a blank condition would drop the instalments and
    // have nothing to compute new ones from.
    if (operacao.trimmed().isEmpty())
        return;
    TransacaoDaColeta t(c_);
    for (const ItemDaColeta &i : Itens(mapa, fornecedor)) {
        // With the old rows gone, AjustarVencimentos takes its computing branch instead of
        // rescaling.
        if (redatar)
            executar(c_, QStringLiteral("delete from MapcotSIVC where NUMMAPSI = :S"), {{QStringLiteral("S"), i.Proposta}});
        AjustarVencimentos(i.Proposta, operacao);
    }
    t.commit();
}

void TColetaDePrecos::AplicarVencimentos(int mapa, int fornecedor, qint64 proposta, TCalculaVencimentos &calculo, const QDate &base,
                                         bool todos)
{
    TransacaoDaColeta t(c_);
    for (const ItemDaColeta &i : Itens(mapa, fornecedor)) {
        if (!todos && i.Proposta != proposta)
            continue;
        // Only the total and the base date are set for each bid; the calculator's other inputs
        // stay as received. After the call it holds the schedule of the last bid handled.
        calculo.ValorTotal = i.Pagar;
        calculo.DataBase = base;
        calculo.CalcularParcelas();
        std::vector<ParcelaDaProposta> parcelas;
        for (const itmVcto &v : calculo.Parcelas)
            parcelas.push_back({v.Vencimento, v.Valor});
        // The single instalment falls on the bid's own delivery date, not on base. Without that
        // date the list stays empty and the bid's stored instalments are removed.
        if (parcelas.empty() && !i.Entrega.isNull())
            parcelas.push_back({i.Entrega.toDateTime().date(), i.Pagar});
        GravarParcelas(i.Proposta, parcelas);
    }
    t.commit();
}

void TColetaDePrecos::Aplicar(int mapa, int fornecedor, const CondicoesDaColeta &condicoes)
{
    // A blank text is written as null to every bid. MontarCondicoes leaves a text blank when the
    // bids disagree, so applying it unfilled clears that column in all of them.
    const auto ouNulo = [](const QString &t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed()); };
    db::TransactionGuard t(c_);
    for (const ItemDaColeta &i : Itens(mapa, fornecedor))
        executar(c_, QStringLiteral("update MapcotSI set VENDEDOR = :V, OPERACAO = :O, INDEBASE = :I where NUMMAPSI = :S"),
                 {{QStringLiteral("V"), ouNulo(condicoes.Vendedor)}, {QStringLiteral("O"), ouNulo(condicoes.Operacao)},
                  {QStringLiteral("I"), ouNulo(condicoes.Indice)}, {QStringLiteral("S"), i.Proposta}});
    t.commit();
}

}
