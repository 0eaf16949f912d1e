/*
 * Splits a document's value among the ICMS and IPI columns of its header and returns the writes.
 * Three paths lead out of the main routine: service mode sends all to the others column, some
 * kinds without items follow the document's own CST, and the rest add the included expenses to the
 * items' totals. On that last path the ICMS-ST comes first, then the rate difference, the ICMS
 * columns, the one-cent adjustment and the IPI columns. Later steps read what earlier ones wrote,
 * so their order matters.
 */
#include "tributos/ICMSDocumento.h"

#include "tributos/ContextoFiscal.h"
#include "tributos/Tributos_p.h"

#include <algorithm>
#include <cmath>

namespace tributos {

using namespace detalhe;

double ICMSSTRIBDoDocumento(double icmsstinc, double fcp) { return Arredondar(icmsstinc) + Arredondar(fcp); }

namespace {

bool modoServico(const Contexto &ctx)
{
    return ((ctx.Tipo == 1 || ctx.Tipo == 2) && ctx.UsarServicoeMercadoria)
           || (ctx.Tipo == 4 && ctx.InformarCFOPNaContratacao) || ctx.Tipo == 43;
}

bool tipoDeCSTProprio(int tipo)
{
    return tipo == 0 || (tipo >= 22 && tipo <= 27) || tipo == 44;
}

QString colunaDaParcela(ParcelaICMS p, bool receber)
{
    switch (p) {
    case ParcelaICMS::Tributada: return QStringLiteral("BASECALC");
    case ParcelaICMS::Isenta: return QStringLiteral("LF_ISENCAO");
    case ParcelaICMS::Suspensa: return QStringLiteral("LF_SUSPENS");
    case ParcelaICMS::Substituida: return ColunaSubstituicao(receber);
    case ParcelaICMS::NaoIncidente: return QStringLiteral("LF_NAOINCI");
    case ParcelaICMS::Reduzida: return QStringLiteral("LF_BASEREDUZIDA");
    case ParcelaICMS::Diferida: return QStringLiteral("LF_DIFERIM");
    // A portion without a column of its own falls through to the others column, so the value is
    // never dropped.
    case ParcelaICMS::Outras:
    case ParcelaICMS::Nenhuma: break;
    }
    return QStringLiteral("LF_OUTRAS");
}

}

bool CalculaICMSDoDocumento(const Contexto &contexto, const Cabecalho &cab)
{
    return (contexto.CalculaICMS || modoServico(contexto)) && contexto.Tipo != 29 && !cab.CODFIS.trimmed().isEmpty()
           && cab.EmEdicao;
}

Escritas CalcularICMSDocumento(const Contexto &contexto, const Cabecalho &cab, const TotaisDoDocumento &t,
                               const ItensDoDocumento &itens, Consultas &c)
{
    const bool servico = modoServico(contexto);
    if (!CalculaICMSDoDocumento(contexto, cab))
        return {};
    // The states are loaded into a copy, so the caller's context stays as it was. This must
    // precede the application and state rate lookups, which use the copy.
    Contexto ctx = contexto;
    AplicarUFs(ctx, CarregarUFsDoDocumento(ctx.Tipo, ctx.Receber, cab, c));
    const bool rec = ctx.Receber;
    const QString colSubst = ColunaSubstituicao(rec);
    // Writes go to a working header: g.Atual() shows the values written so far, while cab keeps
    // those the document came in with.
    Gravacao<Cabecalho> g(cab);
    const auto gravar = [&](const char *coluna, const QVariant &v) { g.Gravar(QString::fromUtf8(coluna), v); };
    const double totitens = cab.TOTITENS.toDouble();

    if (servico) {
        // The other columns are zeroed explicitly, because a document that was computed
        // differently before would otherwise count its value twice.
        for (const char *coluna : {"BASECALC", "ALIQICMS", "ICM", "LF_ISENCAO", "LF_NAOINCI", "LF_BASEREDUZIDA"})
            gravar(coluna, 0.0);
        g.Gravar(colSubst, 0.0);
        for (const char *coluna : {"LF_DIFERIM", "LF_SUSPENS"})
            gravar(coluna, 0.0);
        gravar("LF_OUTRAS", totitens);
        gravar("CST_ICMS", QStringLiteral("90"));
        if (ctx.CalculaIPI) {
            gravar("OUTRASIPI", totitens);
            for (const char *coluna : {"IPI", "BASEIPI", "ISENTASIPI"})
                gravar(coluna, 0.0);
        }
        return std::move(g).Resultado();
    }

    // Without a CST there is no column to choose for these kinds, so nothing is written and the
    // header keeps its present values.
    if (tipoDeCSTProprio(ctx.Tipo) && cab.CST_ICMS.trimmed().isEmpty())
        return {};
    const QString APL = BuscarAplicacao(ctx, cab, nullptr, false, false, c).Codigo.trimmed().toUpper();
    const bool aouc = AouC(APL);
    const bool importacao = Importacao(ctx);

    if (!itens.Itens) {
        const DadosEstado estado = c.Estado(ctx.UFDestino).value_or(DadosEstado{});
        // A movement within one state takes the internal rate, one between states the interstate
        // rate. States that were not found give a rate of 0.
        gravar("ALIQICMS", ctx.UFOrigem.toUpper() == ctx.UFDestino.toUpper() ? estado.ICMSI : estado.ICMS);
        if (tipoDeCSTProprio(ctx.Tipo) || ctx.Tipo == 21) {
            const double V = cab.VALORLCTO;
            // All the columns are cleared first, since only the one picked by the CST is filled
            // below and a former CST may have used another.
            for (const char *coluna : {"BASECALC", "ICM", "LF_ISENCAO", "LF_NAOINCI", "LF_BASEREDUZIDA"})
                gravar(coluna, 0.0);
            g.Gravar(colSubst, 0.0);
            for (const char *coluna : {"LF_DIFERIM", "LF_SUSPENS", "LF_OUTRAS"})
                gravar(coluna, 0.0);
            if (const auto coluna = ColunaDoCSTDoDocumento_(cab.CST_ICMS)) {
                if (coluna->Parcela == ParcelaICMS::Tributada && ctx.Tipo == 21) {
                    const DadosLocal local = c.Local(cab.LOCAL).value_or(DadosLocal{});
                    double base = Arredondar(cab.VALORLCTO);
                    // The toll leaves the base when the local does not tax it: a value of 1000
                    // with a toll of 50 puts 50 in LF_NAOINCI and 950 in the base, before
                    // ICMSSTINC is added. The toll is read back after its write, so the
                    // subtraction uses the rounded amount.
                    if (local.PedTributDeICMSEmConhDeTransp == u"N") {
                        gravar("LF_NAOINCI", Arredondar(cab.PEDAGIO));
                        base = Arredondar(cab.VALORLCTO - g.Atual().LF_NAOINCI);
                    }
                    gravar("BASECALC", base + Arredondar(cab.ICMSSTINC));
                } else {
                    g.Gravar(colunaDaParcela(coluna->Parcela, rec), V);
                }
                if (!coluna->MantemAliquota)
                    gravar("ALIQICMS", 0.0);
            }
            if (ctx.CalculaIPI) {
                gravar("OUTRASIPI", V);
                for (const char *c2 : {"IPI", "BASEIPI", "ISENTASIPI"})
                    gravar(c2, 0.0);
            }
            return std::move(g).Resultado();
        }
    } else if (!itens.EmEdicao) {
        // The header shows the highest rate among the items that have both a base and a rate:
        // items at 12 and 18 give 18. With no such item it becomes 0. While the items are being
        // edited this is skipped and the header's rate stands.
        double maior = 0;
        for (const Item &i : *itens.Itens)
            if (Positivo(i.BASECALC) && Positivo(i.ALIQICMS))
                maior = std::max(maior, i.ALIQICMS);
        gravar("ALIQICMS", maior);
    }
    // Read from the working header, so it is the rate just written above or, when none was, the
    // one the document already had.
    const double ALIQ = g.Atual().ALIQICMS;

    // the included expenses
    const double P = ctx.Tipo == 21 ? 0 : cab.FRETE + cab.SEGURO + (ctx.Tipo == 42 ? 0 : cab.DESPESAS);
    // EB, ES and EO are the parts the expenses add to the ICMS base, the substitution column and
    // the others column. The IPI on the expenses joins the base only for the applications AouC
    // accepts or for an import, and not when the letter setting sends it to the others.
    double EB = 0, ES = 0, EO = 0;
    const bool ipiNasOutras = ctx.LetraIPINasEntradas == u"O" && (!rec || (ctx.Tipo == 19 && ctx.PersonalizacaoCliente16));
    if (ipiNasOutras) {
        EB = P;
        EO += cab.IPIDESPINC;
    } else if (aouc || importacao) {
        EB = P + cab.IPIDESPINC;
    } else {
        EB = P;
        EO += cab.IPIDESPINC;
    }

    // ICMS-ST of the document and of its expenses
    double Y = 0;
    const bool casoR = rec && ctx.Tipo != 20;
    const bool casoE = ctx.Tipo == 7 && ctx.CalcularICMSSTEntradasCM;
    if (ctx.CalculaICMSST && !ctx.PersonalizacaoCliente31) {
        const double Z = P;
        double X = 0;
        if ((casoR || casoE) && Positivo(t.TotalICMSST)) {
            if (casoE) {
                // The goods' own ICMS is rebuilt from the items of situation 60 alone, after
                // discount and base reduction, because the expenses' ICMS-ST must be net of the
                // own ICMS at the same average rate r.
                double somaProprio = 0, somaBases = 0, fem = 0, aliqST = 0;
                if (itens.Itens && !itens.EmEdicao)
                    for (const Item &i : *itens.Itens) {
                        if (i.CODICMS.trimmed() != u"60")
                            continue;
                        const QString a = BuscarAplicacao(ctx, cab, &i, true, false, c).Codigo.trimmed().toUpper();
                        const double v = i.VALOR, ipi = ctx.FornecedorSemIPI ? 0 : i.IPI;
                        double u = ipiNasOutras ? v : (AouC(a) || importacao) ? v + ipi : v;
                        u -= i.DescontoItem;
                        fem = i.FEM;
                        aliqST = ctx.ICMSPorEstados
                                     ? BuscarAliquotasICMSST(i.NUMREF, ctx.UFDestino, ctx.UFDestino, a, c).ICMSST
                                     : 0;
                        const double base = u - u * i.REDICMS / 100;
                        somaProprio += Arredondar(i.QTDE * (i.ALIQICMS * base / 100));
                        somaBases += Arredondar(i.QTDE * base);
                    }
                const double r = Positivo(somaBases) ? somaProprio / somaBases : 0;
                const double proprioDasDespesas = Arredondar(Z * r);
                // The expenses are raised by the ratio of the ST base to the goods with IPI. With
                // goods of 1000, an ST base of 1400 and no IPI, k is 1.4 and expenses of 100 give
                // X = 140. At an ST rate of 18, r of 0.12 and no FEM, Y is 25.20 - 12.00 = 13.20.
                const double k = Positivo(somaBases + t.TotalIPI) ? t.TotalBaseICMSST / (somaBases + t.TotalIPI) : 0;
                X = (cab.IPIDESPINC + Z) * k;
                Y = Arredondar(X * aliqST / 100) - proprioDasDespesas + Arredondar(X * fem / 100);
                if (Y < Tolerancia)
                    Y = 0;
            } else {
                // Here e is the items' ICMS-ST over its base, a rate that already reflects any own
                // ICMS deducted in them, so nothing is subtracted. With ICMS-ST of 90 on 1500, an
                // ICMS base of 1000 and no IPI, expenses of 100 give X = 150 and Y = 9.
                const double e = Positivo(t.TotalBaseICMSST) ? t.TotalICMSST / t.TotalBaseICMSST : 0;
                const double k = Positivo(t.TotalBaseICMS + t.TotalIPI)
                                     ? t.TotalBaseICMSST / (t.TotalBaseICMS + t.TotalIPI)
                                     : 0;
                X = (cab.IPIDESPINC + Z) * k;
                Y = Arredondar(X * e);
            }
            // The header receives the items' ICMS-ST plus the expenses' share. The share is also
            // stored apart for receivables, where the substitution column takes only that part
            // further down.
            gravar("BASESTRIB", t.TotalBaseICMSST + X);
            gravar("ICMSSTINC", Arredondar(t.TotalICMSST) + Y);
            gravar("FCP", Arredondar(t.TotalFCP));
            if (casoR) {
                gravar("BaseICMSSTDespInc", X);
                gravar("ICMSSTINCDespInc", Y);
            }
        } else if (casoR || casoE) {
            // The items bear no ICMS-ST any more, so the amounts of an earlier calculation are
            // cleared.
            gravar("BASESTRIB", 0.0);
            if (Positivo(g.Atual().ICMSSTINC))
                gravar("ICMSSTINC", 0.0);
            gravar("ICMSSTRIB", 0.0);
            if (casoR) {
                gravar("BaseICMSSTDespInc", 0.0);
                gravar("ICMSSTINCDespInc", 0.0);
            }
        } else {
            // In the remaining cases the header's ICMS-ST is not derived from the items, so its
            // values are kept and only a null base becomes 0.
            if (g.Atual().BASESTRIB.isNull())
                gravar("BASESTRIB", 0.0);
            if (rec) {
                gravar("BaseICMSSTDespInc", 0.0);
                gravar("ICMSSTINCDespInc", 0.0);
            }
        }
        // This comes after all the branches because it needs ICMSSTINC and FCP as they left them;
        // a cleared ICMSSTINC keeps the 0 written above.
        if (!ctx.PersonalizacaoCliente16 && Positivo(g.Atual().ICMSSTINC))
            gravar("ICMSSTRIB", ICMSSTRIBDoDocumento(g.Atual().ICMSSTINC, g.Atual().FCP));
    }

    // acquisitions for use or the fixed assets: the expenses are others, and their DIFAL rate
    if (aouc && (!rec || ctx.Tipo == 20)) {
        EO += EB;
        EB = 0;
    }
    if (!rec && Positivo(P) && itens.Itens && cab.CODFIS.startsWith(u'2') && !ctx.GradeDeItensAtiva) {
        // The expenses take the items' average rate difference, weighted by the value each item
        // has in the deferred, substituted, suspended and others columns. A value of 200 at 6 %
        // and 100 at 0 % give 12 / 300, a rate of 4.00.
        double ponderada = 0, somaN = 0;
        for (const Item &i : *itens.Itens) {
            const double n = Arredondar(i.QTDE * i.LF_DIFERIM) + Arredondar(i.QTDE * i.LF_SUBSTRB)
                             + Arredondar(i.QTDE * i.LF_SUSPENS) + Arredondar(i.QTDE * i.LF_OUTRAS);
            ponderada += Arredondar(n * i.AliquotaDifAliq / 100);
            somaN += n;
        }
        if (Positivo(ponderada) && Positivo(somaN)) {
            gravar("DiferençaAlíquotaICMS", QStringLiteral("S"));
            // the percentage keeps its two places: 6.5 % stays 6.50
            gravar("AliquotaDifAliq", Arredondar(ponderada / somaN * 100));
        } else {
            gravar("DiferençaAlíquotaICMS", QStringLiteral("N"));
            gravar("AliquotaDifAliq", 0.0);
        }
    }
    // This runs after the average and overrides it: the difference survives only when the CFOP
    // starts with 2, the application is one AouC accepts and there are expenses to bear it.
    if (!rec && !(cab.CODFIS.startsWith(u'2') && aouc && P >= Tolerancia)) {
        gravar("DiferençaAlíquotaICMS", QStringLiteral("N"));
        gravar("AliquotaDifAliq", 0.0);
    }

    // the ICMS columns
    if (ctx.Tipo == 42)
        EO += cab.DESPESAS;
    // When no item has an ICMS base the expenses cannot have one either, so they follow the goods
    // to the others column. This must happen before the tax on EB is computed.
    if (t.TotalBaseICMS < Tolerancia) {
        EO += EB;
        EB = 0;
    }
    // For receivables and the kind 7 case only the expenses' ICMS-ST is added to the items'
    // substitution total; otherwise the header's whole ICMSSTINC is.
    const double partST = casoR ? g.Atual().ICMSSTINCDespInc : casoE ? Y : g.Atual().ICMSSTINC;
    ES = partST;
    if (importacao) {
        // On an import the ICMS is part of its own base: expenses of 820 at 18 % become 820 / 0.82
        // = 1000, which bear 180. The guard avoids dividing by zero at a rate of 100.
        const double f = 1 - ALIQ / 100;
        if (Positivo(f))
            EB = EB / f;
    }
    const double IE = Arredondar(ALIQ * EB / 100);
    gravar("ICM", Arredondar(t.TotalICMS + IE));
    gravar("BASECALC", Arredondar(t.TotalBaseICMS + EB));
    gravar("LF_OUTRAS", Arredondar(t.TotalOutras + EO));
    gravar("LF_ISENCAO", Arredondar(t.TotalIsencao));
    gravar("LF_NAOINCI", Arredondar(t.TotalNaoIncidencia));
    gravar("LF_BASEREDUZIDA", Arredondar(t.TotalBaseReduzida));
    g.Gravar(colSubst, Arredondar(t.TotalSubstituicao + ES));
    gravar("LF_DIFERIM", Arredondar(t.TotalDiferimento));
    gravar("LF_SUSPENS", Arredondar(t.TotalSuspensao));
    gravar("ICMSDespInc", Arredondar(IE));
    gravar("BaseICMSDespInc", Arredondar(EB));
    gravar("OutrasICMSDespInc", Arredondar(EO));
    gravar("NaoIncDespInc", 0.0);
    gravar("SubstribDespInc", Arredondar(ES));
    if (ctx.Tipo == 37) {
        // Kind 37 keeps its base in a separate column. The copy must come before the zero, as it
        // reads the base just written.
        gravar("BaseICMSSemIsenção", g.Atual().BASECALC);
        gravar("BASECALC", 0.0);
    }

    // one cent between the columns and the document's value
    {
        const Cabecalho &h = g.Atual();
        double S = h.BASECALC + h.LF_OUTRAS + h.LF_ISENCAO + h.LF_NAOINCI + h.LF_BASEREDUZIDA + h.LF_SUBSTRB
                   + h.LF_DIFERIM + h.LF_SUSPENS;
        if (ctx.Tipo == 37)
            S += h.BaseICMSSemIsencao;
        const double T = ValorDespesasAcessorias(ctx, h) + ValorBaseDoDocumento(ctx, h)
                         + (ctx.SubstitutoTributario ? h.ICMSSTINC : 0) + h.IPI;
        // A gap of one cent goes to the first column with a value, in the order listed: a document
        // of 100.00 whose columns add up to 99.99 gets 0.01 more there. BASECALC comes last, since
        // ICM was computed from it. A larger gap is not rounding and is left alone.
        const double d = T - S;
        if (Positivo(std::fabs(d)) && !Positivo(std::fabs(d) - 0.01)) {
            for (const QString &coluna : {QStringLiteral("LF_BASEREDUZIDA"), QStringLiteral("LF_OUTRAS"), colSubst,
                                          QStringLiteral("LF_ISENCAO"), QStringLiteral("LF_NAOINCI"),
                                          QStringLiteral("LF_DIFERIM"), QStringLiteral("LF_SUSPENS"),
                                          QStringLiteral("BASECALC")}) {
                const double v = Valor(h, coluna).toDouble();
                if (Positivo(v)) {
                    g.Gravar(coluna, v + d);
                    break;
                }
            }
        }
    }

    // the IPI columns
    if (ctx.CalculaIPI) {
        double VI = cab.IPIDESPINC, BI = 0, II = 0, OI = 0;
        // The expenses follow the goods: into the IPI base when the items bear IPI, otherwise into
        // the others.
        if (Positivo(t.TotalIPI))
            BI = P;
        else
            OI = P;
        if (importacao) {
            // On an import the base is worked back from the IPI of the expenses: IPI of 10 at an
            // average of 0.10 gives a base of 100, and expenses of 130 leave 30 for the others.
            const double e = Positivo(t.TotalBaseIPI) ? t.TotalIPI / t.TotalBaseIPI : 0;
            BI = Positivo(e) ? cab.IPIDESPINC / e : 0;
            OI = P - BI;
        }
        // Remembered before kind 37 adds the goods to BI, so that the step that moves the expenses
        // out of the base takes back only their part.
        const double parteDeP = BI;
        if (ctx.Tipo == 37)
            BI += t.TotalICMSSemIsencao;
        OI += partST;
        if (ctx.Tipo == 42)
            II = cab.DESPESAS;
        gravar("BASEIPI", Arredondar(t.TotalBaseIPI + BI));
        gravar("IPI", Arredondar(t.TotalIPI + VI));
        gravar("ISENTASIPI", Arredondar(t.TotalIsentasIPI + II));
        gravar("OUTRASIPI", Arredondar(t.TotalOutrasIPI + OI));
        // IPI without an item base cannot stay in the taxed columns, so the expenses and their IPI
        // move to the others and the header IPI becomes 0.
        if (t.TotalBaseIPI < Tolerancia && (Positivo(t.TotalIPI) || Positivo(VI))) {
            BI -= parteDeP;
            OI += parteDeP + VI;
            VI = 0;
            gravar("IPI", 0.0);
            gravar("BASEIPI", Arredondar(BI));
            gravar("ISENTASIPI", Arredondar(t.TotalIsentasIPI + II));
            gravar("OUTRASIPI", Arredondar(t.TotalOutrasIPI + OI));
        }
        // For a customer that pays no IPI the items' IPI and its base leave the header, and the
        // taxed columns keep just the expenses' part.
        if (rec && ctx.ClienteSemIPI) {
            if (ctx.Tipo == 37) {
                BI -= t.TotalICMSSemIsencao;
                OI += t.TotalICMSSemIsencao;
            }
            gravar("IPI", Arredondar(VI));
            gravar("BASEIPI", Arredondar(BI));
            gravar("OUTRASIPI", Arredondar(t.TotalOutrasIPI + OI));
        }
        // The expense shares are written last, after the two corrections above have moved amounts
        // among BI, OI and VI.
        gravar("BaseIPIDespInc", Arredondar(BI));
        gravar("IPIDespIncFiscal", Arredondar(VI));
        gravar("IsentasIPIDespInc", Arredondar(II));
        gravar("OutrasIPIDespInc", Arredondar(OI));
    }
    return std::move(g).Resultado();
}

}
