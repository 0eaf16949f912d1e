/*
 * Works out the PIS and COFINS columns of items and document headers as lists of column writes,
 * leaving the rows passed in untouched. For an item, the CST comes first, then the base that CST
 * allows, then the rates and values that follow from the base. Accessory charges are spread over
 * the bases last, because the spread skips items without a base and needs totals already summed
 * from them. Routines that chain steps keep a working copy of the row, so each step reads what the
 * previous one wrote.
 */
#include "tributos/PISCOFINS.h"

#include "tributos/ContextoFiscal.h"
#include "tributos/ImpostosItem.h"
#include "tributos/Tributos_p.h"

#include <cmath>

namespace tributos {

using namespace detalhe;

namespace {

struct ColunasDaContribuicao {
    QString Base, Aliquota, Valor, CST;
};
// The names must match the table spelling, accents included, because writes are applied by column
// name and an unknown one raises.
ColunasDaContribuicao colunasDoItem(bool pis)
{
    if (pis)
        return {QStringLiteral("BasePIS"), QStringLiteral("AlíquotaPIS"), QStringLiteral("PIS"), QStringLiteral("CST_PIS")};
    return {QStringLiteral("BaseCOFINS"), QStringLiteral("AlíquotaCOFINS"), QStringLiteral("COFINS"),
            QStringLiteral("CST_COFINS")};
}

bool tipoSemItens(int tipo) { return tipo == 0 || tipo == 21 || tipo == 34 || tipo == 44; }

}

// Receivables choose by document type, then by the customer's withholding flag; payables take the
// product's entry codes. A lookup that finds no record falls back to a default-constructed one,
// and its codes are still written.
CSTPISCOFINSDoItem DefinirCSTPISCOFINSDoItem(const Contexto &ctx, const Cabecalho &cab, const Item &item,
                                             bool temPISCOFINS, bool itemDeMercadoria, Consultas &c)
{
    CSTPISCOFINSDoItem r;
    const auto gravar = [&](const QString &pis, const QString &cofins) {
        r.Escritas.push_back({QStringLiteral("CST_PIS"), pis});
        r.Escritas.push_back({QStringLiteral("CST_COFINS"), cofins});
    };
    const QString semPISCOFINS = QString::fromLatin1(CSTSemPISCOFINS);
    if (ctx.Receber) {
        // A blank CFOP on the item, spaces included, falls back to the header's.
        const QString cfop = item.CODFIS.trimmed().isEmpty() ? cab.CODFIS : item.CODFIS;
        if (ctx.Tipo == 11 || ctx.Tipo == 15 || ctx.Tipo == 28) {
            const CSTExcecoes e = c.Excecoes(item.NUMREF, cfop, QStringLiteral("S")).value_or(CSTExcecoes{});
            gravar(e.CSTPIS, e.CSTCOFINS);
            return r;
        }
        const DadosCliente cliente = c.Cliente(cab.CLIENTE).value_or(DadosCliente{});
        if (cliente.RetemPISCOFINS.toUpper() == u"N") {
            if (ctx.Tipo == 19)
                gravar(semPISCOFINS, semPISCOFINS);
            else
                gravar(cliente.CSTPISCOFINS, cliente.CSTPISCOFINS);
        } else if (ctx.Tipo == 19) {
            // Type 19 is on the receivable side yet uses the product's entry codes, as payables
            // do.
            const DadosProduto p = c.Produto(item.NUMREF).value_or(DadosProduto{});
            gravar(p.CST_PISEntrada, p.CST_COFINSEntrada);
        } else {
            const CSTExcecoes e = c.Excecoes(item.NUMREF, cfop, QStringLiteral("N")).value_or(CSTExcecoes{});
            gravar(e.CSTPIS, e.CSTCOFINS);
        }
        return r;
    }
    if (!temPISCOFINS) {
        gravar(semPISCOFINS, semPISCOFINS);
        return r;
    }
    if (itemDeMercadoria) {
        // Looked up only for merchandise; other items leave the application blank and keep IPI out
        // of the bases.
        r.AplicacaoItem = BuscarAplicacao(ctx, cab, &item, true, true, c).Codigo;
        r.IPINaBasePISCOFINS = r.AplicacaoItem == u"R";
    }
    const DadosProduto p = c.Produto(item.NUMREF).value_or(DadosProduto{});
    gravar(p.CST_PISEntrada, p.CST_COFINSEntrada);
    r.Escritas.push_back({QStringLiteral("NAT_BC_CRED"), p.NAT_BC_CRED});
    return r;
}

Escritas AliquotasPISCOFINSDoItem(const Contexto &ctx, const Cabecalho &cab, const Item &item, Consultas &c)
{
    const DadosProduto p = c.Produto(item.NUMREF).value_or(DadosProduto{});
    const bool naoCumulativo = cab.PISCOFINSCumulativo == u"N";
    // Any flag other than "N", blank included, counts as cumulative, and on payables that gives a
    // zero rate. With a base of 200 and a rate of 1.5, the value is 3.
    const double aliqPIS = naoCumulativo ? p.PIS : ctx.Receber ? p.AliquotaPISCumulativa : 0;
    const double aliqCOFINS = naoCumulativo ? p.COFINS : ctx.Receber ? p.AliquotaCOFINSCumulativa : 0;
    return {{QStringLiteral("AlíquotaPIS"), aliqPIS},
            {QStringLiteral("PIS"), item.BasePIS * aliqPIS * 0.01},
            {QStringLiteral("AlíquotaCOFINS"), aliqCOFINS},
            {QStringLiteral("COFINS"), item.BaseCOFINS * aliqCOFINS * 0.01}};
}

// For a receivable of type 0 with VALOR 100, discount 10, IPI 5 in the base and ICM 18, the base
// is 100 - 10 + 5 - 18 = 77.
Escritas BasePISCOFINSDoCST(const Contexto &ctx, const Cabecalho &cab, const Item &item, bool pis, bool ipiNaBase,
                            Consultas &c)
{
    const ColunasDaContribuicao col = colunasDoItem(pis);
    const QString cst = Valor(item, col.CST).toString();
    if (!CSTPISCOFINSTributado(cst))
        return {{col.Valor, 0.0}, {col.Base, 0.0}, {col.Aliquota, 0.0}};
    double base = item.VALOR;
    if (ctx.Tipo != 1 && ctx.Tipo != 4)
        base -= item.DescontoItem;
    if (ipiNaBase)
        base += item.IPI;
    if (ctx.Receber && ctx.Tipo != 20 && Positivo(item.ICM))
        base -= item.ICM;
    Gravacao<Item> g(item);
    g.Gravar(col.Base, base);
    // The rates are computed from the row that already holds the new base. Both contributions come
    // back, so the other one's rate and value are rewritten too, from its current base.
    for (const Escrita &e : AliquotasPISCOFINSDoItem(ctx, cab, g.Atual(), c))
        g.Gravar(e.Coluna, e.Valor);
    return std::move(g).Resultado();
}

TotaisPISCOFINS CalcularBasePISCOFINSDosItens(const std::vector<Item> &itens)
{
    TotaisPISCOFINS t;
    for (const Item &i : itens) {
        const auto somar = [&](double coluna, double &total) {
            // Columns are per unit, so each line is multiplied by its quantity and rounded before
            // it is added; the totals are sums of rounded lines.
            if (Positivo(coluna))
                total += Arredondar(coluna * i.QTDE);
        };
        somar(i.BasePIS, t.TotalBasePISItens);
        somar(i.BaseCOFINS, t.TotalBaseCOFINSItens);
        somar(i.PIS, t.TotalPISItens);
        somar(i.COFINS, t.TotalCOFINSItens);
    }
    return t;
}

RateioPISCOFINS RatearDespesasNaBasePISCOFINS(const Contexto &ctx, const Cabecalho &cab, const std::vector<Item> &itens,
                                             bool pis, const QString &aplicacaoItem, const TotaisPISCOFINS &totais,
                                             Consultas &c)
{
    RateioPISCOFINS r;
    r.Totais = totais;
    r.Itens.resize(itens.size());
    if (!ctx.Receber && Importacao(ctx))
        return r;
    double despesas = ValorDespesasAcessorias(ctx, cab);
    // References into the result: only the chosen contribution's totals are rebuilt, and the
    // other's pass through as received.
    double &totalBase = pis ? r.Totais.TotalBasePISItens : r.Totais.TotalBaseCOFINSItens;
    double &totalValor = pis ? r.Totais.TotalPISItens : r.Totais.TotalCOFINSItens;
    if (totalBase < Tolerancia)
        return r;
    if (ctx.PersonalizacaoCliente16 && (!ctx.Receber || ctx.Tipo == 19) && aplicacaoItem == u"I")
        despesas -= cab.IPIDESPINC;
    // Negative when the ST exceeds the charges, in which case the spread lowers the bases.
    const double diff = despesas - cab.ICMSSTINC;
    r.DiferencaRateioPISCOFINS = diff;
    const double totalItens = cab.TOTITENS.toDouble();
    // Cleared only after the check above has read the incoming total.
    totalBase = 0;
    totalValor = 0;
    const ColunasDaContribuicao col = colunasDoItem(pis);
    std::vector<Item> novos = itens;
    for (std::size_t n = 0; n < itens.size(); ++n) {
        const Item &i = itens[n];
        // An item without a base gets no share; its portion stays in the remainder.
        if (!Positivo(Valor(i, col.Base).toDouble()))
            continue;
        // Starts again from VALOR rather than the stored base, so repeating the spread does not
        // stack charges.
        double v = i.VALOR;
        if (!ctx.Receber && aplicacaoItem == u"R")
            v += i.IPI;
        // The share is per unit: charges of 30, VALOR 100 and TOTITENS 300 give 10, so the base
        // becomes 110 before ICMS is taken off.
        const double parte = Positivo(totalItens) ? Truncar6(diff * v / totalItens) : 0;
        double w = v + parte;
        if (ctx.Receber) {
            if (Positivo(i.ICM))
                w -= i.ICM;
        } else if (Positivo(i.ICM)) {
            // Payables without an ICMS value deduct an estimate from the rate: VALOR 200 at 12
            // takes off 24.
            w -= i.ICM;
        } else if (Positivo(i.ALIQICMS) && Positivo(i.VALOR * i.ALIQICMS * 0.01)) {
            w -= i.VALOR * i.ALIQICMS * 0.01;
        }
        Gravacao<Item> g(i);
        g.Gravar(col.Base, w);
        for (const Escrita &e : AliquotasPISCOFINSDoItem(ctx, cab, g.Atual(), c))
            g.Gravar(e.Coluna, e.Valor);
        // Keeps the updated row for the remainder step, which must add to the new base and not the
        // original one.
        novos[n] = g.Atual();
        r.Itens[n] = std::move(g).Resultado();
        r.DiferencaRateioPISCOFINS -= Arredondar(parte * i.QTDE);
        totalBase += Arredondar(w * i.QTDE);
        totalValor += Arredondar(i.QTDE * Valor(novos[n], col.Valor).toDouble());
    }
    // the remainder on the last item, when it is a cent a unit or less
    if (!novos.empty()) {
        const Item &ultimo = novos.back();
        const double base = Valor(ultimo, col.Base).toDouble();
        if (Positivo(std::fabs(r.DiferencaRateioPISCOFINS)) && Positivo(ultimo.QTDE) && Positivo(base)) {
            // A remainder of 0.02 over 4 units is 0.005 each and is placed; over a single unit it
            // is 0.02, above the limit, and stays unplaced.
            const double o = Truncar6(r.DiferencaRateioPISCOFINS / ultimo.QTDE);
            if (std::fabs(o) <= 0.01) {
                Gravacao<Item> g(ultimo);
                g.Gravar(col.Base, base + o);
                for (const Escrita &e : AliquotasPISCOFINSDoItem(ctx, cab, g.Atual(), c))
                    g.Gravar(e.Coluna, e.Valor);
                Escritas &escritas = r.Itens.back();
                // Appended after the item's earlier writes, so the adjusted base prevails when
                // they are applied in order.
                for (const Escrita &e : std::move(g).Resultado())
                    escritas.push_back(e);
                totalBase += r.DiferencaRateioPISCOFINS;
            }
        }
    }
    return r;
}

Escritas DocfinBasePISCOFINSChange(const Cabecalho &cab, bool pis)
{
    if (pis)
        return {{QStringLiteral("PIS"), cab.AliquotaPIS * cab.BasePIS * 0.01}};
    return {{QStringLiteral("COFINS"), cab.AliquotaCOFINS * cab.BaseCOFINS * 0.01}};
}

Escritas DocfinCST_PISCOFINSChange(const Contexto &ctx, const Cabecalho &cab, bool pis)
{
    // Other types get no writes, leaving their header columns as they are.
    if (!tipoSemItens(ctx.Tipo))
        return {};
    Gravacao<Cabecalho> g(cab);
    const QString base = pis ? QStringLiteral("Base PIS") : QStringLiteral("BaseCOFINS");
    const QString aliquota = pis ? QStringLiteral("AlíquotaPIS") : QStringLiteral("AlíquotaCOFINS");
    if (CSTPISCOFINSTributado(pis ? cab.CST_PIS : cab.CST_COFINS)) {
        g.Gravar(base, cab.VALORLCTO);
        const AliquotasPISCOFINS padrao = AliquotasPadraoPISCOFINS(cab.PISCOFINSCumulativo == u"N", ctx.Receber);
        // A rate already on the header is kept; the default fills in only when it is practically
        // zero.
        if (Valor(cab, aliquota).toDouble() < Tolerancia)
            g.Gravar(aliquota, pis ? padrao.PIS : padrao.COFINS);
    } else {
        g.Gravar(base, 0.0);
        g.Gravar(aliquota, 0.0);
    }
    // Runs on the updated row, so an untaxed CST also brings the value to zero, while VALORLCTO
    // 1000 at a rate of 3 gives 30.
    for (const Escrita &e : DocfinBasePISCOFINSChange(g.Atual(), pis))
        g.Gravar(e.Coluna, e.Valor);
    return std::move(g).Resultado();
}

}
