/*
 * Computes the import taxes, the IBS and CBS, and the spreading of the header's expenses over the
 * items, returning column writes and changing no argument. Item amounts are per unit, so header
 * totals multiply them by the quantity. For IBS and CBS, an item's base is found first, its taxes
 * are derived from that base, and the header is summed from the results; spreading the expenses
 * repeats this chain with larger bases. Here the writes of an item line up with its position in
 * the list received.
 */
#include "tributos/ImpostosDoDocumento.h"

#include "tributos/Tributos_p.h"

#include <cmath>

namespace tributos {

using namespace detalhe;

Escritas CalcularImpostosImportacaoDosItens(const std::vector<Item> &itens)
{
    double base = 0, imposto = 0, aduaneiras = 0, pis = 0, cofins = 0, iof = 0;
    for (const Item &i : itens) {
        // Each line is rounded before it is added, so the header equals the sum of the rounded
        // lines and not the rounding of an exact sum.
        base += Arredondar(i.BaseImpostoImportacao * i.QTDE);
        imposto += Arredondar(i.ImpostoImportacao * i.QTDE);
        aduaneiras += Arredondar(i.DespesasAduaneiras * i.QTDE);
        pis += Arredondar(i.PIS * i.QTDE);
        cofins += Arredondar(i.COFINS * i.QTDE);
        iof += Arredondar(i.IOFImportacao * i.QTDE);
    }
    return {{QStringLiteral("BaseImpostoImportação"), base}, {QStringLiteral("ImpostoImportação"), imposto},
            {QStringLiteral("DespesasAduaneiras"), aduaneiras}, {QStringLiteral("PISImportação"), pis},
            {QStringLiteral("COFINSImportação"), cofins},    {QStringLiteral("IOFImportação"), iof}};
}

double ValorBaseIBSCBSItem(const Contexto &ctx, const Item &i)
{
    // The base is the unit value less the discount and the taxes contained in it. The import tax
    // is added on payables only, and the destination state's ICMS and FCP, which may be absent,
    // are deducted on receivables only. A receivable of 100 with ICM 18, PIS 1 and COFINS 7 leaves
    // 74.
    double v = i.VALOR;
    if (!ctx.Receber)
        v += i.ImpostoImportacao;
    v -= i.DescontoItem + i.PIS + i.COFINS + i.ICM;
    if (ctx.Receber)
        v -= i.ICMSUFDest.value_or(0);
    v -= i.FCP;
    if (ctx.Receber)
        v -= i.ICMSFCPUFDest.value_or(0);
    return v - i.ISS;
}

Escritas CalcularIBSCBSItem(const Item &item, Consultas &c)
{
    const GrupoClassTrib grupo = GrupoDoClassTrib(item.cClassTrib);
    const double b = item.vBCIBSCBS;
    double cbs = AliquotaCBS, uf = AliquotaIBSUF, mun = AliquotaIBSMunicipio;
    if (grupo.AliquotaZero)
        cbs = uf = mun = 0;
    double pRedCBS = 0, pRedIBS = 0;
    // The reductions are looked up only for a class with a reduced rate. If the class is not found
    // they stay 0 and the full rates apply.
    if (grupo.AliquotaReduzida)
        if (const auto r = c.ClassTrib(item.cClassTrib)) {
            pRedCBS = r->pRedCBS;
            pRedIBS = r->pRedIBS;
        }
    // A reduction is a percentage of the rate, not points off it: a reduction of 60 leaves 40 % of
    // the rate. The state and municipal parts share the IBS reduction.
    cbs = (100 - pRedCBS) * 0.01 * cbs;
    uf = (100 - pRedIBS) * 0.01 * uf;
    mun = (100 - pRedIBS) * 0.01 * mun;
    const double cheioCBS = b * cbs * 0.01, cheioUF = b * uf * 0.01, cheioMun = b * mun * 0.01;
    // Deferral is all or nothing: a deferred class moves the whole tax to the vDif columns and
    // leaves the tax values at 0, while the rates remain filled.
    const double pDif = grupo.Diferido ? 100 : 0;
    const double difCBS = pDif * 0.01 * cheioCBS, difUF = pDif * 0.01 * cheioUF, difMun = pDif * 0.01 * cheioMun;
    return {{QStringLiteral("ValorCBS"), Truncar6(cheioCBS - difCBS)},
            {QStringLiteral("AliquotaCBS"), Truncar6(cbs)},
            {QStringLiteral("ReduçãoAliquotaCBS"), Truncar6(pRedCBS)},
            {QStringLiteral("vDifCBS"), Truncar6(difCBS)},
            {QStringLiteral("pDifCBS"), Truncar6(pDif)},
            {QStringLiteral("ValorIBS_UF"), Truncar6(cheioUF - difUF)},
            {QStringLiteral("AlíquotaIBS_UF"), Truncar6(uf)},
            {QStringLiteral("ReduçãoAliquotaIBS_UF"), Truncar6(pRedIBS)},
            {QStringLiteral("vDifIBS_UF"), Truncar6(difUF)},
            {QStringLiteral("pDifIBS_UF"), Truncar6(pDif)},
            {QStringLiteral("ValorIBS_Municipio"), Truncar6(cheioMun - difMun)},
            {QStringLiteral("AlíquotaIBS_Municipio"), Truncar6(mun)},
            {QStringLiteral("ReduçãoAliquotaIBS_Municipio"), Truncar6(pRedIBS)},
            {QStringLiteral("vDifIBS_Municipio"), Truncar6(difMun)},
            {QStringLiteral("pDifIBS_Municipio"), Truncar6(pDif)}};
}

Escritas CalcularBaseIBSCBSItem(const Contexto &ctx, const Item &item, Consultas &c)
{
    // An item without quantity or value gets no writes, so its present columns stay.
    if (item.QTDE < Tolerancia || item.VALOR < Tolerancia)
        return {};
    const double base = GrupoDoClassTrib(item.cClassTrib).SemBase ? 0 : ValorBaseIBSCBSItem(ctx, item);
    Gravacao<Item> g(item);
    g.Gravar(QStringLiteral("vBCIBSCBS"), Truncar6(base));
    // The taxes are computed from the working item, which already holds the new base; the item
    // passed in still has the old one.
    for (const Escrita &e : CalcularIBSCBSItem(g.Atual(), c))
        g.Gravar(e.Coluna, e.Valor);
    return std::move(g).Resultado();
}

Escritas TotalizarIBSCBS(const Contexto &ctx, const Cabecalho &cab, const std::vector<Item> &itens)
{
    if (!ctx.CalculaIBSCBS || !cab.EmEdicao)
        return {};
    double base = 0, cbs = 0, difCBS = 0, uf = 0, difUF = 0, mun = 0, difMun = 0;
    for (const Item &i : itens) {
        const double Q = i.QTDE;
        base += Arredondar(i.vBCIBSCBS * Q);
        cbs += Arredondar(i.ValorCBS * Q);
        difCBS += Arredondar(i.vDifCBS * Q);
        uf += Arredondar(i.ValorIBS_UF * Q);
        difUF += Arredondar(i.vDifIBS_UF * Q);
        mun += Arredondar(i.ValorIBS_Municipio * Q);
        difMun += Arredondar(i.vDifIBS_Municipio * Q);
    }
    return {{QStringLiteral("vBCIBSCBS"), Arredondar(base)},   {QStringLiteral("vCBS"), Arredondar(cbs)},
            {QStringLiteral("vDifCBS"), Arredondar(difCBS)},   {QStringLiteral("vIBSUF"), Arredondar(uf)},
            {QStringLiteral("vDifUF"), Arredondar(difUF)},     {QStringLiteral("vIBSMunicipio"), Arredondar(mun)},
            {QStringLiteral("vDifMunicipio"), Arredondar(difMun)}};
}

RateioIBSCBS RatearDespesasNaBaseIBSCBS(const Contexto &ctx, const Cabecalho &cab, const std::vector<Item> &itens,
                                       Consultas &c)
{
    RateioIBSCBS r;
    r.Itens.resize(itens.size());
    const double despesas = cab.FRETE + cab.DESPESAS + cab.SEGURO;
    r.DiferencaRateioIBSCBS = despesas;
    double soma = 0;
    // The divisor counts the quantities because the shares are per unit. With bases of 100 for 2
    // units and 50 for 4, the sum is 400 and expenses of 40 give 10 and 5 a unit, 20 for each
    // line.
    for (const Item &i : itens)
        soma += ValorBaseIBSCBSItem(ctx, i) * i.QTDE;
    std::vector<Item> novos = itens;
    for (std::size_t n = 0; n < itens.size(); ++n) {
        const Item &i = itens[n];
        // An item without a base takes no share and gets no writes. Its value still counts in the
        // divisor, so its part remains in the difference.
        if (!Positivo(i.vBCIBSCBS))
            continue;
        // The base is rebuilt from the item's values and not taken from vBCIBSCBS, so running this
        // again does not add the expenses twice.
        const double base = ValorBaseIBSCBSItem(ctx, i);
        const double parte = Positivo(soma) ? Truncar6(despesas * base / soma) : 0;
        Gravacao<Item> g(i);
        g.Gravar(QStringLiteral("vBCIBSCBS"), base + parte);
        for (const Escrita &e : CalcularIBSCBSItem(g.Atual(), c))
            g.Gravar(e.Coluna, e.Valor);
        novos[n] = g.Atual();
        r.Itens[n] = std::move(g).Resultado();
        r.DiferencaRateioIBSCBS -= Arredondar(i.QTDE * parte);
    }
    if (!novos.empty()) {
        Item &ultimo = novos.back();
        // What truncation and rounding left goes to the last item, if it has a quantity and a base
        // and the change is at most 0.01 a unit: 0.02 over 4 units adds 0.005. A larger remainder
        // stays only in the difference returned.
        if (Positivo(std::fabs(r.DiferencaRateioIBSCBS)) && Positivo(ultimo.QTDE) && Positivo(ultimo.vBCIBSCBS)) {
            const double o = Truncar6(r.DiferencaRateioIBSCBS / ultimo.QTDE);
            if (std::fabs(o) <= 0.01) {
                // the item's values stay as they were for so small a change
                ultimo.vBCIBSCBS += o;
                // This can be a second write of the same column for the item, so the list must be
                // applied in order for the adjusted base to prevail.
                r.Itens.back().push_back({QStringLiteral("vBCIBSCBS"), ultimo.vBCIBSCBS});
            }
        }
    }
    // the header sums the bases as adjusted, the remainder among them: added again it counts twice
    r.Cabecalho = TotalizarIBSCBS(ctx, cab, novos);
    return r;
}

std::vector<Escritas> RatearDespesasNosItens(const Contexto &ctx, const Cabecalho &cab, const std::vector<Item> &itens)
{
    const double E = cab.FRETE + cab.SEGURO + cab.DESPESAS + cab.DESPNAOINC;
    const double P = cab.IPIDESPINC, S = cab.ICMSSTINC, I = cab.ICMSDESPNI, T = cab.TOTITENS.toDouble();
    const bool ratearST = !ctx.CalcularICMSSTEntradasCM;
    // The ICMS-ST is shared among the items of situation 60 alone, so they need their own divisor:
    // 30 over items of 100 and 200 gives 10 and 20.
    double B60 = 0;
    for (const Item &i : itens)
        if (i.CODICMS.trimmed() == u"60")
            B60 += i.QTDE * i.VALOR + i.QTDE * i.IPI;
    // One entry per item, in the same order; an empty entry means the item has nothing to write.
    std::vector<Escritas> r(itens.size());
    for (std::size_t n = 0; n < itens.size(); ++n) {
        const Item &i = itens[n];
        const double V = i.QTDE * i.VALOR + i.QTDE * i.IPI;
        const bool comParte = std::fabs(T) > Tolerancia;
        const double parte = comParte ? V / T : 0;
        const double parte60 = comParte && B60 > Tolerancia ? V / B60 : 0;
        const double despesas = parte * E, ipi = parte * P, st = parte60 * S, icms = parte * I;
        if (ValoresIguais(despesas, i.DESPESAS) && ValoresIguais(ipi, i.IPIDESP) && ValoresIguais(st, i.ICMSSTINC)
            && ValoresIguais(icms, i.ICMSDESP) && i.DescontoItem == 0 && i.DESPNAOINC == 0)
            continue;
        if (std::fabs(i.QTDE) > Tolerancia) {
            // The shares are for the whole line and the columns are per unit, hence the division.
            // The item's discount is taken off its expenses, which may make them negative.
            r[n] = {{QStringLiteral("DESPESAS"), despesas / i.QTDE - i.DescontoItem},
                    {QStringLiteral("IPIDESP"), ipi / i.QTDE},
                    {QStringLiteral("ICMSDESP"), icms / i.QTDE}};
            if (ratearST)
                r[n].push_back({QStringLiteral("ICMSSTINC"), i.CODICMS.trimmed() == u"60" ? st / i.QTDE : 0.0});
        } else {
            // Without a quantity there is no unit to divide by, so the item's shares are zeroed.
            r[n] = {{QStringLiteral("DESPESAS"), 0.0}, {QStringLiteral("IPIDESP"), 0.0}, {QStringLiteral("ICMSDESP"), 0.0},
                    {QStringLiteral("ICMSSTINC"), 0.0}};
        }
    }
    return r;
}

}
