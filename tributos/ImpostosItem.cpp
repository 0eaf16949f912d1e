/*
 * Works out one item's taxes per unit and returns them as column writes, then adds the items up
 * into document totals. The item calculation settles application, rates and tax situation first.
 * It then places the unit base in one or more ICMS parcels, derives own ICMS, DIFAL, ST and FCP
 * from them, and finally corrects the books so that they add up to the line's accounting value.
 * The totals read the columns already stored on the items, so the item writes must be applied
 * before the totals are asked for. The remaining functions derive header amounts, and one of them
 * feeds header charges back into the item's DIFAL base.
 */
#include "tributos/ImpostosItem.h"

#include "tributos/ContextoFiscal.h"
#include "tributos/Tributos_p.h"

#include <cmath>

namespace tributos {

using namespace detalhe;

// Decides which document types count freight, insurance, ST and similar header charges in
// ValorDespesasAcessorias, and which have those charges deducted in ValorBaseDoDocumento. Adding a
// type here changes both.
bool detalhe::TipoDeMercadoria(int tipo)
{
    switch (tipo) {
    case 7: case 8: case 9: case 14: case 15: case 19: case 20: case 28: case 29: case 30: case 33: case 37:
    case 42: case 43: case 47:
        return true;
    default:
        return false;
    }
}

namespace {

// The working amounts of one item, per unit.
struct Parcelas {
    double Tributada = 0, Isenta = 0, Suspensa = 0, Substituida = 0, NaoIncidente = 0, Reduzida = 0, Diferida = 0,
           Outras = 0;
    // Returns a reference so the caller can add to the parcel in place. Nenhuma also lands on
    // Outras, so a caller that wants no parcel has to test for it first, as the CST chain below
    // does.
    double &De(ParcelaICMS p)
    {
        switch (p) {
        case ParcelaICMS::Tributada: return Tributada;
        case ParcelaICMS::Isenta: return Isenta;
        case ParcelaICMS::Suspensa: return Suspensa;
        case ParcelaICMS::Substituida: return Substituida;
        case ParcelaICMS::NaoIncidente: return NaoIncidente;
        case ParcelaICMS::Reduzida: return Reduzida;
        case ParcelaICMS::Diferida: return Diferida;
        case ParcelaICMS::Outras:
        case ParcelaICMS::Nenhuma: break;
        }
        return Outras;
    }
};

// The destination's internal rate, from the tax data or the state's register.
double aliquotaInternaDoDestino(const Contexto &ctx, const Item &it, const QString &apl, Consultas &c, double &aliqST)
{
    // Passing the destination as both states asks for its internal rate. Only this branch
    // overwrites aliqST; the register branch leaves the caller's value alone.
    if (ctx.ICMSPorEstados) {
        const AliquotasICMSST a = BuscarAliquotasICMSST(it.NUMREF, ctx.UFDestino, ctx.UFDestino, apl, c);
        aliqST = a.ICMSST;
        return a.ICMS;
    }
    return c.Estado(ctx.UFDestino).value_or(DadosEstado{}).ICMSI;
}

// The ST base of CSTs 10, 30 and 70 on a receivable.
double baseST(const Contexto &ctx, double pmpf, double parcela, double ipi, double desconto, double mvaf)
{
    // A positive PMPF replaces the whole calculation, so neither the margin nor the IPI is added
    // to it.
    if (Positivo(pmpf))
        return pmpf;
    // The parcel arrives with the discount already taken off, and the general formula puts it
    // back. With parcel 90, IPI 5, discount 10 and margin 0.4 the base is 105 × 1.4 = 147; this
    // customer's variant gives 95 × 1.4 = 133.
    if (ctx.PersonalizacaoCliente29)
        return (parcela + ipi) * (1 + mvaf);
    return (parcela + ipi + desconto) * (1 + mvaf);
}

}

Escritas CalcularImpostosItem(const Contexto &ctx, const Cabecalho &cab, const Item &item, Consultas &c)
{
    // The early return also protects the divisions by Q in the two book corrections further down.
    const double Q = item.QTDE;
    if (Q < Tolerancia)
        return {};
    Gravacao<Item> g(item);
    const bool rec = ctx.Receber;

    // The application's writes are recorded before any rate or CST is read. Later steps take those
    // from g.Atual() and not from item, otherwise they would work with the values held before the
    // lookup.
    const Aplicacao aplicacao = BuscarAplicacao(ctx, cab, &item, true, true, c);
    for (const Escrita &e : aplicacao.Escritas)
        g.Gravar(e.Coluna, e.Valor);
    const QString APL = aplicacao.Codigo.trimmed().toUpper();
    const bool importacao = Importacao(ctx);

    const double VU = ctx.Tipo == 37 ? item.ValorUnitarioSemIsencao : item.VALOR;
    // When the document computes IPI, a customer or supplier without IPI, depending on the side,
    // zeroes it. When it does not, the item's IPI still counts on payables and on type 20, unless
    // the supplier is without IPI.
    double IPIu = 0;
    if (ctx.CalculaIPI)
        IPIu = (rec && ctx.ClienteSemIPI) || (!rec && ctx.FornecedorSemIPI) ? 0 : item.IPI;
    else if ((!rec || ctx.Tipo == 20) && !ctx.FornecedorSemIPI)
        IPIu = item.IPI;

    Parcelas p;
    // The IPI either joins the base or goes to Outras, never both, so it reaches the ICMS books
    // once. The unit discount comes off the base afterwards, whichever way the IPI went.
    double B = VU;
    if (ctx.LetraIPINasEntradas == u"O" && (!rec || (ctx.PersonalizacaoCliente16 && ctx.Tipo == 19)))
        p.Outras += IPIu;
    else if (AouC(APL) || importacao)
        B = VU + IPIu;
    else
        p.Outras += IPIu;
    const double Du = item.DescontoItem;
    B -= Du;
    const double DescTot = Arredondar(Q * Du);

    const QString CFOPi = item.CODFIS.trimmed().isEmpty() ? cab.CODFIS : item.CODFIS;
    const QString APLcfop = c.CFOP(CFOPi).value_or(DadosCFOP{}).APLICACAO.trimmed().toUpper();

    // Exactly one of the three amounts receives the unit value, and the order of the tests decides
    // which. The value goes in before discount; the discount is taken off near the end.
    double BaseIPIu = 0, IsentasIPIu = 0, OutrasIPIu = 0;
    if (Positivo(IPIu))
        BaseIPIu = VU;
    else if (!rec && ctx.SemCreditoIPILocal == u"S")
        OutrasIPIu = VU;
    else if (rec && (ctx.ClienteSemIPI || (APLcfop != u"I" && APLcfop != u"R")))
        OutrasIPIu = VU;
    else if (ctx.PersonalizacaoCliente16)
        OutrasIPIu = VU;
    else
        IsentasIPIu = VU;

    // rates and the difference of rates
    double MVAf = -1, AliqST = 0, AliqInt = 0, FEM = 0, PMPF = 0;
    // A difference below Tolerancia, negatives included, is stored as 0 and forces the flag to N,
    // whatever the caller asked for.
    const auto gravarDifAliq = [&](double dif, bool marcar) {
        if (dif < Tolerancia) {
            dif = 0;
            marcar = false;
        }
        g.Gravar(QStringLiteral("AliquotaDifAliq"), dif);
        g.Gravar(QStringLiteral("DiferençaAlíquotaICMS"), marcar ? QStringLiteral("S") : QStringLiteral("N"));
    };
    if (rec) {
        // A header with reduced base forces CST 20, which the CST chain reads back from g. The
        // margin keeps its initial -1 and FEM and PMPF stay 0, so no ST or FCP arises from them.
        if (cab.BaseCalculoICMSReduzida == u"S") {
            g.Gravar(QStringLiteral("CODICMS"), QStringLiteral("20"));
        } else {
            MVAf = item.MVA * 0.01;
            FEM = item.FEM;
            PMPF = item.PMPF;
            if (ctx.ICMSPorEstados) {
                // Type 19 takes its rates from the origin state; the other receivables take them
                // from the destination.
                const QString U = ctx.Tipo == 19 ? ctx.UFOrigem : ctx.UFDestino;
                const AliquotasICMSST a = BuscarAliquotasICMSST(item.NUMREF, U, U, APL, c);
                AliqInt = a.ICMS;
                AliqST = a.ICMSST;
            } else if (ctx.UFOrigem == ctx.UFDestino) {
                AliqST = c.Produto(item.NUMREF).value_or(DadosProduto{}).ICMS;
            } else {
                AliqST = c.Estado(ctx.UFDestino).value_or(DadosEstado{}).ICMSI;
            }
        }
        if (ctx.Tipo == 15 || ctx.Tipo == 11) {
            if (ctx.UFOrigem.toUpper() != ctx.UFDestino.toUpper() && AouC(APL)) {
                AliqInt = aliquotaInternaDoDestino(ctx, item, APL, c, AliqST);
                gravarDifAliq(AliqInt - g.Atual().ALIQICMS, true);
            } else {
                gravarDifAliq(0, false);
            }
        }
        double dif = 0;
        if (TemDIFAL(ctx, cab, false, c)) {
            AliqInt = aliquotaInternaDoDestino(ctx, item, APL, c, AliqST);
            dif = AliqInt - g.Atual().ALIQICMS;
            if (dif < Tolerancia)
                dif = 0;
        }
        // Each receivable writes this column here, with 0 where DIFAL does not apply. The DIFAL
        // amounts below read it back from g.Atual(), so this write has to come first.
        g.Gravar(QStringLiteral("AliquotaDifAliq"), dif);
    } else {
        // A CFOP starting with 2 is an entry from another state, the case in which a payable can
        // owe the difference of rates.
        if (CFOPi.startsWith(u'2') && AouC(APL)) {
            if (ctx.ICMSPorEstados) {
                AliqInt = BuscarAliquotasICMSST(item.NUMREF, ctx.UFDestino, ctx.UFDestino, APL, c).ICMS;
            } else {
                AliqInt = c.Estado(ctx.UFDestino).value_or(DadosEstado{}).ICMSI;
                if (ctx.PersonalizacaoCliente12 && ctx.UFDestino == u"ES" && CFOPi.startsWith(u"235"))
                    AliqInt = 12;
            }
            gravarDifAliq(AliqInt - g.Atual().ALIQICMS, true);
        } else {
            gravarDifAliq(0, false);
        }
        MVAf = item.MVA * 0.01;
        FEM = item.FEM;
        PMPF = item.PMPF;
        if (ctx.ICMSPorEstados) {
            const AliquotasICMSST a = BuscarAliquotasICMSST(item.NUMREF, ctx.UFDestino, ctx.UFDestino, APL, c);
            AliqInt = a.ICMS;
            AliqST = a.ICMSST;
        }
    }

    // the base by CST
    const QString CST = g.Atual().CODICMS.trimmed();
    // Read only now, after the lookup and the forced CST 20 have been recorded.
    const double ALIQ = g.Atual().ALIQICMS, RED = g.Atual().REDICMS;
    // On a receivable where the company is not the substitute and the item has no FEM, CSTs 10 and
    // 30 put the whole base in Substituida and compute no ST.
    const bool stNoReceber = rec && !ctx.EmpresaSubstitutaTributaria && !Positivo(item.FEM);
    double BaseST = 0, ST = 0, Retida = 0, STRetido = 0;
    // Shared by CSTs 10 and 30, which differ only in the parcel that takes the base. A positive
    // FEM alone yields a BaseST, needed for the FCP, but ST itself requires the company to be the
    // substitute. With a base of 100, margin 0.4 and AliqST 18, BaseST is 140 and ST 25.2 before
    // own ICMS is deducted.
    const auto comST = [&](double &parcela) {
        if (stNoReceber) {
            p.Substituida += B;
            return;
        }
        parcela += B;
        if ((ctx.EmpresaSubstitutaTributaria || Positivo(FEM)) && rec && ctx.Tipo != 20) {
            BaseST = baseST(ctx, PMPF, parcela, IPIu, Du, MVAf);
            if (ctx.EmpresaSubstitutaTributaria)
                ST = BaseST * AliqST * 0.01;
        }
    };
    if (CST == u"10") {
        comST(p.Tributada);
    } else if (CST == u"30") {
        comST(p.Isenta);
    } else if (CST == u"20") {
        // REDICMS is the percentage taken out of the base, not the part kept: 100 at 30 puts 30 in
        // Reduzida and leaves 70. On a payable whose application passes AouC that 70 goes to
        // Outras and so bears no ICMS.
        const double R = B * RED * 0.01;
        p.Reduzida += R;
        if (!rec && AouC(APL))
            p.Outras += B - R;
        else
            p.Tributada += B - R;
    } else if (CST == u"60") {
        p.Substituida += B;
        if (rec) {
            if (ctx.STVendaInterestadual) {
                // The ST base is rebuilt by removing own ICMS and dividing by what the ST rate
                // leaves. With 100, own rate 12 and AliqST 18: 88 / 0.82 = 107.32, of which 18% is
                // 19.32, less 12 gives an ST of 7.32. The test on f avoids dividing by zero at a
                // rate of 100.
                const double proprio =
                    p.Substituida * c.Estado(ctx.UFDestino).value_or(DadosEstado{}).ICMS * 0.01;
                const double f = 1 - AliqST * 0.01;
                BaseST = Positivo(f) ? (p.Substituida - proprio) / f : 0;
                ST = BaseST * AliqST * 0.01 - proprio;
            }
        } else {
            const double R = B * RED * 0.01;
            // On a payable the withheld ST is only estimated here and kept in STRetido. Own ICMS
            // on Retida is deducted from it after the general ST step.
            Retida = B - R;
            if (!ctx.PersonalizacaoCliente38) {
                BaseST = Positivo(PMPF) ? PMPF : (Retida + IPIu) * (1 + MVAf);
                STRetido = BaseST * AliqST * 0.01;
            }
        }
    } else if (CST == u"70") {
        const double R = B * RED * 0.01;
        p.Reduzida += R;
        const double N = B - R;
        if (!rec || ctx.EmpresaSubstitutaTributaria)
            p.Tributada += N;
        else
            p.Substituida += N;
        if (!(!ctx.EmpresaSubstitutaTributaria && !Positivo(FEM)) && rec && ctx.Tipo != 20) {
            // The customer variant applies the margin to the reduced parcel, the general formula
            // to the full base. For a substitute company with base 100, reduction 40, margin 0.5
            // and no IPI or discount, that is 90 against 150.
            BaseST = Positivo(PMPF)                    ? PMPF
                     : ctx.PersonalizacaoCliente29 ? (p.Tributada + IPIu) * (1 + MVAf)
                                                   : (B + IPIu + Du) * (1 + MVAf);
            if (ctx.EmpresaSubstitutaTributaria)
                ST = BaseST * AliqST * 0.01;
        }
    } else if (const ParcelaICMS parcela = ParcelaDoCSTDoItem(CST); parcela != ParcelaICMS::Nenhuma) {
        // A CST that maps to Nenhuma skips this line, so its base enters no parcel.
        p.De(parcela) += B;
    }

    // On imports the ICMS is part of its own base, so the parcel is grossed up: 82 at 18% becomes
    // 82 / 0.82 = 100. This must precede ICMSItem, which is taken on the enlarged base.
    if (importacao && Positivo(1 - ALIQ * 0.01))
        p.Tributada = p.Tributada / (1 - ALIQ * 0.01);

    double ICMSItem = ALIQ * p.Tributada * 0.01, SemIsencao = 0;
    // Type 37 keeps the computed ICMS apart in SemIsencao and charges none on the item.
    if (ctx.Tipo == 37) {
        SemIsencao = ICMSItem;
        ICMSItem = 0;
    }

    if (rec) {
        const double partilha = PartilhaDIFALDoDestino(cab.DATAEMI.year());
        // NaoIncidente is left out of this sum on purpose of the rule itself: an item lying wholly
        // there has a base of 0 and gets no DIFAL.
        double baseDIFAL = p.Tributada + p.Substituida + p.Reduzida + p.Isenta + p.Suspensa + p.Diferida + p.Outras;
        if (Positivo(baseDIFAL) && TemDIFAL(ctx, cab, false, c)) {
            baseDIFAL = AcrescentarDespesasNaBaseDIFAL(ctx, cab, baseDIFAL);
            const double fcpDest = baseDIFAL * FEM * 0.01;
            // On a base of 1000 with a difference of 6 the DIFAL is 60; a share of 80 gives 48 to
            // the destination and 12 to the sender. The sender's part is the remainder, so the two
            // add up before truncation.
            const double difal = g.Atual().AliquotaDifAliq * baseDIFAL * 0.01;
            const double destino = difal * partilha * 0.01;
            g.Gravar(QStringLiteral("ICMSFCPUFDest"), Truncar6(fcpDest));
            g.Gravar(QStringLiteral("ICMSUFDest"), Truncar6(destino));
            g.Gravar(QStringLiteral("ICMSUFRemet"), Truncar6(difal - destino));
            g.Gravar(QStringLiteral("PercICMSInterPart"), partilha);
        } else {
            // Null and not 0 marks the item as having no DIFAL; the share percentage is written
            // all the same.
            g.Gravar(QStringLiteral("ICMSUFDest"), QVariant());
            g.Gravar(QStringLiteral("ICMSFCPUFDest"), QVariant());
            g.Gravar(QStringLiteral("ICMSUFRemet"), QVariant());
            g.Gravar(QStringLiteral("PercICMSInterPart"), partilha);
        }
    }

    double FCPST = BaseST * FEM * 0.01;
    const bool cstComST = CST == u"10" || CST == u"30" || CST == u"70" || CST == u"60";
    if (Positivo(ST) || Positivo(FCPST)) {
        // ST is only what exceeds own ICMS, and never negative: 25.2 less 12 leaves 13.2. The
        // Simples Nacional step clears ICMSItem later, so moving it above this line would raise
        // the ST.
        ST -= ICMSItem;
        if (ST < Tolerancia)
            ST = 0;
        if (cstComST)
            p.Substituida += ST + FCPST;
        OutrasIPIu += ST + FCPST;
    }
    if (CST == u"60" && !rec) {
        // The same deduction for the withheld ST, using the reduced base kept in Retida because a
        // CST 60 payable has nothing in Tributada.
        STRetido -= ALIQ * Retida * 0.01;
        if (STRetido < Tolerancia)
            STRetido = 0;
        ST = STRetido;
        FCPST = BaseST * FEM * 0.01;
        if (ctx.CalcularICMSSTEntradasCM) {
            p.Substituida += ST + FCPST;
            OutrasIPIu += ST + FCPST;
        }
    }
    // Truncated per unit before multiplying, as the stored columns are, so these match the line
    // amounts CalcularImpostosItens later adds up.
    const double FCPTot = Arredondar(Q * Truncar6(FCPST));
    const double STTot = Arredondar(Q * Truncar6(ST));

    // the Simples Nacional issuer takes no ICMS
    if (EmitenteOptanteSimplesNacional(ctx, cab, c)) {
        const QString limite = c.Local(cab.LOCAL).value_or(DadosLocal{}).LimiteSimplesEstourado;
        const QString contribuinte = c.Fornecedor(cab.FORNECEDOR).value_or(DadosFornecedor{}).ContribuinteICMS;
        // A blank limit flag counts as N and a blank contributor flag as S. The taxable parcel
        // moves to Outras instead of vanishing, which keeps the sum of the books unchanged.
        if ((rec && (limite.isEmpty() ? QStringLiteral("N") : limite) == u"N")
            || (!rec && (contribuinte.isEmpty() ? QStringLiteral("S") : contribuinte) != u"S")) {
            p.Outras += p.Tributada;
            p.Tributada = 0;
            ICMSItem = 0;
        }
    }

    // The two sides spell these columns differently, though both spellings reach the same member
    // of Item.
    const QString colICMS = ColunaICMSDoItem(rec), colSubst = ColunaSubstituicao(rec);
    g.Gravar(QStringLiteral("BASECALC"), Truncar6(p.Tributada));
    g.Gravar(colICMS, Truncar6(ICMSItem));
    g.Gravar(QStringLiteral("LF_ISENCAO"), Truncar6(p.Isenta));
    g.Gravar(QStringLiteral("LF_SUSPENS"), Truncar6(p.Suspensa));
    g.Gravar(colSubst, Truncar6(p.Substituida));
    g.Gravar(QStringLiteral("LF_NAOINCI"), Truncar6(p.NaoIncidente));
    g.Gravar(QStringLiteral("LF_BASEREDUZIDA"), Truncar6(p.Reduzida));
    g.Gravar(QStringLiteral("LF_DIFERIM"), Truncar6(p.Diferida));
    g.Gravar(QStringLiteral("LF_OUTRAS"), Truncar6(p.Outras));
    g.Gravar(QStringLiteral("BASESTRIB"), Truncar6(BaseST));
    g.Gravar(QStringLiteral("ICMSSTINC"), Truncar6(ST));
    g.Gravar(QStringLiteral("FCP"), Truncar6(FCPST));
    if (rec)
        g.Gravar(QStringLiteral("IcmsSemIsenção"), Truncar6(SemIsencao));

    // the ICMS books add up to the item's accounting value
    const Item &w = g.Atual();
    const double SemIsencaoTot = ctx.Tipo == 37 ? Arredondar(SemIsencao * Q) : 0;
    const double ValorTot = Arredondar(item.VALOR * Q) + Arredondar(item.IPI * Q);
    // Reduced and taxable base are rounded together as one amount, the other books one by one. The
    // correction below depends on this exact grouping.
    const double livros = Arredondar((w.LF_BASEREDUZIDA + w.BASECALC) * Q) + Arredondar(w.LF_ISENCAO * Q)
                          + Arredondar(w.LF_SUSPENS * Q) + Arredondar(w.LF_SUBSTRB * Q) + Arredondar(w.LF_NAOINCI * Q)
                          + Arredondar(w.LF_DIFERIM * Q) + Arredondar(w.LF_OUTRAS * Q) - SemIsencaoTot;
    double diff = ValorTot + STTot + FCPTot - DescTot - livros;
    // The import gross-up makes the books exceed the accounting value (100 against 82 above), so a
    // negative difference is expected there and must not be pushed back into a column.
    if (importacao && Positivo(w.BASECALC) && diff < Tolerancia)
        diff = 0;
    if (std::fabs(diff) > Tolerancia) {
        // The difference is spread per unit, because the columns hold unit amounts: 0.06 over a
        // quantity of 3 adds 0.02.
        const double d = Truncar6(diff / Q);
        const std::pair<double, QString> ordem[] = {
            {p.Tributada, QStringLiteral("BASECALC")},       {p.Isenta, QStringLiteral("LF_ISENCAO")},
            {p.Suspensa, QStringLiteral("LF_SUSPENS")},      {p.Substituida, colSubst},
            {p.NaoIncidente, QStringLiteral("LF_NAOINCI")},  {p.Reduzida, QStringLiteral("LF_BASEREDUZIDA")},
            {p.Diferida, QStringLiteral("LF_DIFERIM")},      {p.Outras, QStringLiteral("LF_OUTRAS")}};
        // The first positive parcel in this order takes the whole correction. The break matters,
        // since a second column would apply it twice.
        for (const auto &[parcela, coluna] : ordem)
            if (Positivo(parcela)) {
                g.Gravar(coluna, Valor(g.Atual(), coluna).toDouble() + d);
                break;
            }
    }

    // The zeros replace whatever the item held in the IPI books before, and the calculation ends
    // here.
    if (!ctx.CalculaIPI) {
        g.Gravar(QStringLiteral("BASEIPI"), 0.0);
        g.Gravar(QStringLiteral("ISENTASIPI"), 0.0);
        g.Gravar(QStringLiteral("OUTRASIPI"), 0.0);
        return std::move(g).Resultado();
    }
    g.Gravar(QStringLiteral("BASEIPI"), Truncar6(BaseIPIu));
    g.Gravar(QStringLiteral("ISENTASIPI"), Truncar6(IsentasIPIu));
    g.Gravar(QStringLiteral("OUTRASIPI"), Truncar6(OutrasIPIu));
    const bool semCreditoNaEntrada = (!rec || (ctx.Tipo == 19 && ctx.PersonalizacaoCliente16))
                                     && (ctx.SemCreditoIPILocal == u"S" || APL != u"I");
    const bool semCredito = (rec && EmitenteOptanteSimplesNacional(ctx, cab, c)) || semCreditoNaEntrada;
    if (semCredito && Positivo(BaseIPIu)) {
        // Without credit, base and tax both move to OUTRASIPI: base 100 and IPI 10 add 110.
        // BASEIPI is cleared second because this line still reads it.
        g.Gravar(QStringLiteral("OUTRASIPI"), g.Atual().OUTRASIPI + g.Atual().BASEIPI + IPIu);
        g.Gravar(QStringLiteral("BASEIPI"), 0.0);
    }
    // The discount comes off here only when no IPI base remains. With a positive base it is left
    // to the closing correction, which finds it as a negative difference.
    if ((Positivo(g.Atual().OUTRASIPI) || Positivo(g.Atual().ISENTASIPI)) && g.Atual().BASEIPI < Tolerancia) {
        if (Positivo(g.Atual().ISENTASIPI))
            g.Gravar(QStringLiteral("ISENTASIPI"), g.Atual().ISENTASIPI - Du);
        else
            g.Gravar(QStringLiteral("OUTRASIPI"), g.Atual().OUTRASIPI - Du);
    }
    const Item &v = g.Atual();
    double livrosIPI = Arredondar(v.BASEIPI * Q) + Arredondar(v.IPI * Q) + Arredondar(v.ISENTASIPI * Q)
                       + Arredondar(v.OUTRASIPI * Q);
    // In this case the IPI is already inside OUTRASIPI, so counting it separately would add it
    // twice.
    if (semCreditoNaEntrada)
        livrosIPI -= Arredondar(v.IPI * Q);
    livrosIPI -= SemIsencaoTot;
    const double diffIPI = ValorTot + STTot + FCPTot - DescTot - livrosIPI;
    if (std::fabs(diffIPI) > Tolerancia) {
        const double d = Truncar6(diffIPI / Q);
        for (const QString &coluna : {QStringLiteral("BASEIPI"), QStringLiteral("ISENTASIPI"), QStringLiteral("OUTRASIPI")})
            if (Positivo(Valor(g.Atual(), coluna).toDouble())) {
                g.Gravar(coluna, Valor(g.Atual(), coluna).toDouble() + d);
                break;
            }
    }
    return std::move(g).Resultado();
}

std::optional<TotaisDosItens> CalcularImpostosItens(const Contexto &ctx, const Cabecalho &cab,
                                                    const std::vector<Item> &itens, bool finalizar)
{
    if (!ctx.CalculaICMS)
        return std::nullopt;
    TotaisDosItens r;
    TotaisDoDocumento &t = r.Totais;
    // Starts at the header's discount and loses each item's rounded share. A discount of 10.00
    // over three items of 3.33 leaves 0.01.
    t.ResiduoDescontoGeral = cab.DESCINC;
    const bool comIPI = ctx.CalculaIPI || !ctx.Receber || ctx.Tipo == 20;
    for (const Item &i : itens)
        if (comIPI)
            t.TotalIPI += Arredondar(i.IPI * i.QTDE);
    for (const Item &i : itens) {
        const double Q = i.QTDE;
        // Each line is rounded before it is added, so a total equals the sum of the amounts shown
        // per item and not the rounding of a raw sum.
        const auto soma = [Q](double coluna) { return Arredondar(coluna * Q); };
        t.ResiduoDescontoGeral -= soma(i.DescontoItem);
        t.TotalItensComIPI += soma(i.VALOR) + soma(i.IPI);
        t.TotalICMS += soma(i.ICM);
        t.TotalBaseICMS += soma(i.BASECALC);
        if (ctx.Receber)
            t.TotalICMSSemIsencao += soma(i.IcmsSemIsencao);
        t.TotalIsencao += soma(i.LF_ISENCAO);
        t.TotalSuspensao += soma(i.LF_SUSPENS);
        t.TotalSubstituicao += soma(i.LF_SUBSTRB);
        t.TotalNaoIncidencia += soma(i.LF_NAOINCI);
        t.TotalBaseReduzida += soma(i.LF_BASEREDUZIDA);
        t.TotalDiferimento += soma(i.LF_DIFERIM);
        t.TotalOutras += soma(i.LF_OUTRAS);
        t.TotalBaseICMSST += soma(i.BASESTRIB);
        t.TotalICMSST += soma(i.ICMSSTINC);
        t.TotalFCP += soma(i.FCP);
        if (ctx.CalculaIPI) {
            t.TotalBaseIPI += soma(i.BASEIPI);
            t.TotalIsentasIPI += soma(i.ISENTASIPI);
            t.TotalOutrasIPI += soma(i.OUTRASIPI);
        }
    }
    // Finishing corrects a residue of either sign, while the warning appears only for a positive
    // one. Only the last item is offered the residue.
    if (finalizar) {
        if (!itens.empty())
            r.UltimoItem = AjustarResiduoDoDesconto(ctx, itens.back(), t);
    } else if (Positivo(t.ResiduoDescontoGeral)) {
        r.Aviso = QString::fromUtf8(AvisoDescontoNaoDistribuido);
    }
    return r;
}

Escritas AjustarResiduoDoDesconto(const Contexto &ctx, const Item &item, TotaisDoDocumento &t)
{
    // Without a quantity there is nothing to divide by, and the residue stays where it is.
    if (!Positivo(std::fabs(t.ResiduoDescontoGeral)) || !Positivo(item.QTDE))
        return {};
    const double p = Truncar6(t.ResiduoDescontoGeral / item.QTDE);
    // Pairs each book column with its total so that both are lowered together. The order decides
    // which book absorbs the residue.
    const std::pair<QString, double TotaisDoDocumento::*> ordem[] = {
        {QStringLiteral("BASECALC"), &TotaisDoDocumento::TotalBaseICMS},
        {QStringLiteral("LF_ISENCAO"), &TotaisDoDocumento::TotalIsencao},
        {QStringLiteral("LF_NAOINCI"), &TotaisDoDocumento::TotalNaoIncidencia},
        {QStringLiteral("LF_BASEREDUZIDA"), &TotaisDoDocumento::TotalBaseReduzida},
        {ColunaSubstituicao(ctx.Receber), &TotaisDoDocumento::TotalSubstituicao},
        {QStringLiteral("LF_DIFERIM"), &TotaisDoDocumento::TotalDiferimento},
        {QStringLiteral("LF_SUSPENS"), &TotaisDoDocumento::TotalSuspensao},
        {QStringLiteral("LF_OUTRAS"), &TotaisDoDocumento::TotalOutras}};
    for (const auto &[coluna, total] : ordem) {
        const double v = Valor(item, coluna).toDouble();
        if (Positivo(v)) {
            // The total drops by the full residue, the column by the truncated unit share: a
            // residue of 0.01 over 3 units takes 0.01 from the total and 0.003333 from the column.
            t.*total -= t.ResiduoDescontoGeral;
            return {{coluna, v - p}};
        }
    }
    return {};
}

// Items whose DIFAL columns are null count as 0. The sender's part is not included.
double TotalDIFALDosItens(const std::vector<Item> &itens)
{
    double total = 0;
    for (const Item &i : itens)
        total += Arredondar(i.QTDE * (i.ICMSUFDest.value_or(0) + i.ICMSFCPUFDest.value_or(0)));
    return total;
}

Escritas LimparDIFALDoItem()
{
    return {{QStringLiteral("ICMSUFDest"), QVariant()},
            {QStringLiteral("ICMSFCPUFDest"), QVariant()},
            {QStringLiteral("ICMSUFRemet"), QVariant()},
            {QStringLiteral("PercICMSInterPart"), QVariant()}};
}

Escritas DocfinBASECALCChange(const Contexto &ctx, const Cabecalho &cab, bool icmsSemItensVisivel)
{
    if (!icmsSemItensVisivel && ctx.Tipo != 21)
        return {};
    // The header rate is a percentage: a base of 1000 at 18 gives 180.
    Escritas e{{QStringLiteral("ICM"), Arredondar(cab.ALIQICMS * cab.BASECALC * 0.01)}};
    if (ctx.Tipo == 37)
        e.push_back({QStringLiteral("ICMSSemIsenção"), Arredondar(cab.ALIQICMS * cab.BaseICMSSemIsencao * 0.01)});
    return e;
}

double ValorDespesasAcessorias(const Contexto &ctx, const Cabecalho &cab)
{
    // Withheld ISS counts for all types. A type that is neither goods nor 1 or 4 has no other
    // charge.
    double v = cab.ValorISSRetido;
    if (TipoDeMercadoria(ctx.Tipo)) {
        v += cab.FRETE - cab.DESCINC + cab.SEGURO + cab.ICMSSTINC + cab.FCP + cab.IPIDESPINC;
        if (ctx.Tipo != 42)
            v += cab.DESPESAS;
    } else if (ctx.Tipo == 1 || ctx.Tipo == 4) {
        v -= cab.DESCINC;
        if (ctx.Tipo == 1)
            v += cab.SEGURO;
    }
    return Arredondar(v);
}

double ValorBaseDoDocumento(const Contexto &ctx, const Cabecalho &cab)
{
    // A usable item total wins. Otherwise the value is worked back from the entry's total by
    // removing the accessory charges, which only goods types have deducted.
    if (!cab.TOTITENS.isNull() && cab.TOTITENS.toDouble() >= Tolerancia) {
        double v = cab.TOTITENS.toDouble();
        if (ctx.PersonalizacaoCliente20)
            v -= Arredondar(cab.DescontoNaoIncluso);
        return v;
    }
    double v = cab.VALORLCTO;
    if (TipoDeMercadoria(ctx.Tipo)) {
        v -= ValorDespesasAcessorias(ctx, cab);
        if (v < -Tolerancia)
            v = 0;
    }
    return v;
}

double AcrescentarDespesasNaBaseDIFAL(const Contexto &ctx, const Cabecalho &cab, double base)
{
    // Takes IPI and ST back out of the charges, so that neither enters the DIFAL base through this
    // route.
    const double A = ValorDespesasAcessorias(ctx, cab) - cab.IPIDESPINC - cab.ICMSSTINC;
    if (A <= Tolerancia)
        return base;
    const double totitens = cab.TOTITENS.toDouble();
    const double D = cab.DESCINC <= Tolerancia ? totitens : totitens - cab.DESCINC;
    // The base gets its proportional share of the charges: 50 of charges, a base of 100 and net
    // items of 1000 give 100 + 5. A null or zero item total fails this test and leaves the base
    // unchanged.
    if (D > Tolerancia)
        return base + Truncar6(A * base / D);
    return base;
}

}
