/*
 * Works out the document amounts that depend on the items taken together and returns them as
 * column writes or plain numbers, leaving the header and the items untouched. The ST routine picks
 * a case from the kind of document, lets one of two helpers price the accessory expenses, and adds
 * their share to the item totals. The FCP routine reads ICMSSTINC from the header, so the ST
 * columns must already be applied there for their new value to count.
 */
#include "tributos/SaidaDaGrade.h"

#include "tributos/ContextoFiscal.h"
#include "tributos/Tributos_p.h"

#include <cmath>

namespace tributos {

using namespace detalhe;

namespace {

// The ST base and ST of the accessory expenses of an entry of goods, from its CST-60 items:
// the own ICMS those items already bore on the expenses' share is taken off.
struct STDasDespesas {
    double Base = 0, ST = 0;
};

// The CST-60 items give an average own rate, proprio / s, which is charged on z. With s 1000,
// proprio 120, TotalBaseICMSST 1400, z 100 and no IPI, e is 12, k is 1.4 and Base is 140; an ST
// rate of 18 and a FEM of 2 then give 25.20 - 12 + 2.80 = 16.00. Null items leave the rates at
// zero, so ST is 0.
STDasDespesas STDaEntrada(const Contexto &ctx, const Cabecalho &cab, const TotaisDoDocumento &t,
                          const std::vector<Item> *itens, double z, Consultas &c)
{
    double s = 0, proprio = 0, aliquotaST = 0, fem = 0;
    if (itens)
        for (const Item &i : *itens) {
            if (i.CODICMS.trimmed() != u"60")
                continue;
            const QString a = BuscarAplicacao(ctx, cab, &i, true, false, c).Codigo;
            const double v = i.VALOR;
            const double ipi = ctx.FornecedorSemIPI ? 0 : i.IPI;
            double u = v;
            if (ctx.LetraIPINasEntradas != u"O" && (AouC(a) || Importacao(ctx)))
                u = v + ipi;
            u -= i.DescontoItem;
            fem = i.FEM;
            if (ctx.ICMSPorEstados)
                aliquotaST = BuscarAliquotasICMSST(i.NUMREF, ctx.UFDestino, ctx.UFDestino, a, c).ICMSST;
            const double base = u - u * i.REDICMS * 0.01;
            proprio += Arredondar(i.QTDE * (i.ALIQICMS * base * 0.01));
            s += Arredondar(i.QTDE * base);
        }
    const double r = Positivo(s) ? proprio / s : 0;
    const double e = Arredondar(z * r);
    const double k = Positivo(s + t.TotalIPI) ? t.TotalBaseICMSST / (s + t.TotalIPI) : 0;
    STDasDespesas d;
    d.Base = (cab.IPIDESPINC + z) * k;
    d.ST = Arredondar(d.Base * aliquotaST * 0.01) - e + Arredondar(d.Base * fem * 0.01);
    // The own ICMS taken off can exceed the ST of the expenses; a negative result becomes zero
    // instead of lowering the document's ST.
    if (d.ST < Tolerancia)
        d.ST = 0;
    return d;
}

// Here the items are not read: the average ST rate and the ratio of ST base to ICMS base plus IPI
// come from the totals. With bases of 1000 and 1400, ST of 252, no IPI and z 100, Base is 140 and
// ST is 25.20.
STDasDespesas STDaVenda(const Cabecalho &cab, const TotaisDoDocumento &t, double z)
{
    const double e = Positivo(t.TotalBaseICMSST) ? t.TotalICMSST / t.TotalBaseICMSST : 0;
    const double k = Positivo(t.TotalBaseICMS + t.TotalIPI) ? t.TotalBaseICMSST / (t.TotalBaseICMS + t.TotalIPI) : 0;
    STDasDespesas d;
    d.Base = (cab.IPIDESPINC + z) * k;
    d.ST = Arredondar(d.Base * e);
    return d;
}

} // namespace

Escritas ICMSSTDaSaidaDaGrade(const Contexto &ctx, const Cabecalho &cab, const TotaisDoDocumento &t,
                              const std::vector<Item> *itens, Consultas &c)
{
    Escritas r;
    if (!ctx.CalculaICMSST)
        return r;
    const bool casoR = ctx.Receber && ctx.Tipo != 20;
    const bool casoE = !ctx.Receber && ctx.Tipo == 7 && ctx.CalcularICMSSTEntradasCM;
    if (!casoR && !casoE) {
        // Only a null base is filled with zero, so a value already there stays. In this branch
        // Receber can only mean kind 20.
        if (cab.BASESTRIB.isNull())
            r.push_back({QStringLiteral("BASESTRIB"), 0.0});
        if (ctx.Receber) {
            r.push_back({QStringLiteral("BaseICMSSTDespInc"), 0.0});
            r.push_back({QStringLiteral("ICMSSTINCDespInc"), 0.0});
        }
        return r;
    }
    if (!Positivo(t.TotalICMSST)) {
        r.push_back({QStringLiteral("BASESTRIB"), 0.0});
        if (Positivo(cab.ICMSSTINC))
            r.push_back({QStringLiteral("ICMSSTINC"), 0.0});
        r.push_back({QStringLiteral("ICMSSTRIB"), 0.0});
        if (casoR) {
            r.push_back({QStringLiteral("BaseICMSSTDespInc"), 0.0});
            r.push_back({QStringLiteral("ICMSSTINCDespInc"), 0.0});
        }
        return r;
    }
    // Kind 42 leaves DESPESAS out and kind 21 drops all three charges, yet IPIDESPINC still enters
    // the base in both helpers.
    double z = cab.FRETE + cab.SEGURO + (ctx.Tipo == 42 ? 0 : cab.DESPESAS);
    if (ctx.Tipo == 21)
        z = 0;
    const STDasDespesas d = casoE ? STDaEntrada(ctx, cab, t, itens, z, c) : STDaVenda(cab, t, z);
    r.push_back({QStringLiteral("BASESTRIB"), t.TotalBaseICMSST + d.Base});
    r.push_back({QStringLiteral("ICMSSTINC"), Arredondar(t.TotalICMSST) + d.ST});
    if (casoR) {
        r.push_back({QStringLiteral("BaseICMSSTDespInc"), d.Base});
        r.push_back({QStringLiteral("ICMSSTINCDespInc"), d.ST});
    }
    return r;
}

Escritas FCPDaSaidaDaGrade(const Contexto &ctx, const Cabecalho &cab, const TotaisDoDocumento &t)
{
    Escritas r;
    if (!ctx.CalculaICMSST)
        return r;
    const double fcp = Arredondar(t.TotalFCP);
    r.push_back({QStringLiteral("FCP"), fcp});
    if (!ctx.PersonalizacaoCliente16 && Positivo(cab.ICMSSTINC))
        r.push_back({QStringLiteral("ICMSSTRIB"), Arredondar(cab.ICMSSTINC) + Arredondar(fcp)});
    return r;
}

double TotalDosServicos(const std::vector<Item> &itens, const std::vector<bool> &servico)
{
    double total = 0;
    // The flags pair with the items by position; an item beyond the end of `servico` counts as not
    // a service.
    for (std::size_t n = 0; n < itens.size(); ++n)
        if (n < servico.size() && servico[n])
            total += Arredondar(itens[n].QTDE * itens[n].VALOR);
    return total;
}

double TotalDoIRRF(const std::vector<Item> &itens)
{
    double total = 0;
    for (const Item &i : itens)
        total += Arredondar(i.QTDE * i.IRRF);
    return total;
}

double DescontoDosItens(const std::vector<Item> &itens)
{
    double d = 0;
    for (const Item &i : itens)
        d += Arredondar(i.QTDE * i.DescontoItem);
    return d;
}

Escritas DescontoGeralDosItens(const Cabecalho &cab, const std::vector<Item> &itens)
{
    const double d = DescontoDosItens(itens);
    if (Positivo(std::fabs(cab.DESCINC - d)))
        return {{QStringLiteral("DESCINC"), d}};
    return {};
}

Escritas TotalDosItens(const std::vector<Item> &itens)
{
    double t = 0;
    // Value and IPI are rounded apart: 10.004 and 0.004 for one unit give 10.00, where rounding
    // their sum would give 10.01.
    for (const Item &i : itens)
        t += Arredondar(i.VALOR * i.QTDE) + Arredondar(i.IPI * i.QTDE);
    return {{QStringLiteral("TOTITENS"), Arredondar(t)}};
}

// A discount of 10 over three single units of 100 gives 3.333333 each; the lines count as 3.33, so
// 0.01 is left and the last item ends at 3.343333.
std::vector<double> RatearDescontoNosItens(const Contexto &ctx, const Cabecalho &cab, const TotaisDoDocumento &t,
                                           const std::vector<Item> &itens, const std::vector<QString> &aplicacoes,
                                           double desconto)
{
    std::vector<double> r;
    r.reserve(itens.size());
    double resto = desconto;
    for (std::size_t n = 0; n < itens.size(); ++n) {
        const Item &i = itens[n];
        const QString a = n < aplicacoes.size() ? aplicacoes[n] : QString();
        double b = cab.TOTITENS.toDouble();
        const double v = ctx.Tipo == 37 ? i.ValorUnitarioSemIsencao : i.VALOR;
        double ipi = 0;
        if (ctx.CalculaIPI)
            ipi = (ctx.Receber && ctx.ClienteSemIPI) || (!ctx.Receber && ctx.FornecedorSemIPI) ? 0 : i.IPI;
        else if ((!ctx.Receber || ctx.Tipo == 20) && !ctx.FornecedorSemIPI)
            ipi = i.IPI;
        double u = v;
        // The item's value and the divisor must agree on IPI: when u leaves it out, TotalIPI also
        // comes off b. The choice depends on the item's application, so b restarts from TOTITENS
        // on each pass.
        if (ctx.LetraIPINasEntradas == u"O" && (!ctx.Receber || (ctx.PersonalizacaoCliente16 && ctx.Tipo == 19)))
            b -= t.TotalIPI;
        else if (AouC(a) || Importacao(ctx))
            u = v + ipi;
        else
            b -= t.TotalIPI;
        const double x = Positivo(b) ? Truncar6(desconto * u / b) : 0;
        r.push_back(x);
        resto -= Arredondar(i.QTDE * x);
    }
    // The remainder may be negative, hence the absolute value, and it is divided by the quantity
    // because the result is per unit.
    if (Positivo(std::fabs(resto)) && !r.empty() && Positivo(itens.back().QTDE))
        r.back() += Truncar6(resto / itens.back().QTDE);
    return r;
}

}
