/*
 * Rebuilds the sub-apuração rows of a document's fiscal observations and derives header columns
 * from an access key. Both observation routines copy the rows they do not own, then add new ones
 * only if the branch's state has codes and the product has both effective rates. They return a new
 * list and leave the one received unchanged. The adjustment code comes from the state's table,
 * while the observation number comes from the branch's own record.
 */
#include "tributos/SubApuracao.h"

#include "Repositorio/core/Excecoes.h"
#include "tributos/Tributos_p.h"

#include <algorithm>

namespace tributos {

using namespace detalhe;

namespace {

// The adjustment's free text holds 50 characters.
QString complementoDoAjuste(const char *prefixo, const QString &ident)
{
    // The limit covers prefix and ident together, so the ident is what gets cut: the debit prefix
    // takes 36 characters and leaves 14.
    return (QString::fromUtf8(prefixo) + ident.trimmed()).left(50);
}

}

std::vector<ObservacaoFiscal> GerarObservacoesSubApuracao(const Contexto &ctx, const Cabecalho &cab,
                                                          const std::vector<Item> &itens, const TotaisDoDocumento &t,
                                                          const std::vector<ObservacaoFiscal> &observacoes,
                                                          Consultas &c)
{
    const bool interna = ctx.UFOrigem == ctx.UFDestino;
    const DadosLocal local = c.Local(cab.LOCAL).value_or(DadosLocal{});
    const int debito = local.ObservacaoFiscalDebitoSubApuracao, credito = local.ObservacaoFiscalCreditoSubApuracao,
              estorno = local.ObservacaoFiscalEstornoCreditoSubApuracao;
    // Without a debit code in the branch the feature is off, and the list goes back whole, with no
    // row removed.
    if (debito < 1)
        return observacoes;
    std::vector<ObservacaoFiscal> r;
    for (const ObservacaoFiscal &o : observacoes)
        if (o.Observacao != debito && o.Observacao != credito && o.Observacao != estorno)
            r.push_back(o);
    // The old rows are already gone at this point, so a state without codes, or the exception
    // below, ends with none of the branch's adjustment rows.
    const SubApuracaoDoEstado *codigos = SubApuracaoDe(local.estado);
    if (!codigos)
        return r;
    if (ctx.PersonalizacaoCliente37) {
        const DadosCliente cliente = c.Cliente(cab.CLIENTE).value_or(DadosCliente{});
        const QString uf = ctx.Tipo == 19 ? ctx.UFOrigem : ctx.UFDestino;
        // Eleven characters is the length of a CPF, the number of a natural person, as opposed to
        // a company's fourteen. The state tested is the origin for kind 19 and the destination
        // otherwise.
        if (cliente.CGCCPF.trimmed().size() == 11 && uf.toUpper() == u"MG")
            return r;
    }
    double restoBase = cab.BaseICMSDespInc, restoICMS = cab.ICMSDespInc;
    std::optional<std::size_t> ultima;
    // Keeps one row per adjustment code and product: a repeated product adds to the amounts of its
    // row, which keeps the rate and text of the first item. `ultima` is an index because push_back
    // may move the rows and would invalidate a pointer.
    const auto somar = [&](const char *codAjuste, int observacao, const char *prefixo, qint64 numref,
                           const QString &ident, double aliquota, double base, double icms) {
        const QString cod = QString::fromLatin1(codAjuste);
        const auto it = std::find_if(r.begin(), r.end(), [&](const ObservacaoFiscal &o) {
            return o.CodAjuste == cod && o.ItemNumref == numref;
        });
        if (it != r.end()) {
            it->BaseICMS += base;
            it->ValorICMS += icms;
            ultima = std::size_t(it - r.begin());
            return;
        }
        ObservacaoFiscal o;
        o.Observacao = observacao;
        o.CodAjuste = cod;
        o.ComplementoAjuste = complementoDoAjuste(prefixo, ident);
        o.ItemNumref = numref;
        o.BaseICMS = base;
        o.AliquotaICMS = aliquota;
        o.ValorICMS = icms;
        r.push_back(o);
        ultima = r.size() - 1;
    };
    for (const Item &i : itens) {
        const DadosProduto p = c.Produto(i.NUMREF).value_or(DadosProduto{});
        // Both rates are required even though the operation uses just one of them.
        const bool elegivel = Positivo(p.AliquotaEfetivaICMSOpInterna) && Positivo(p.AliquotaEfetivaICMSOpInterestadual);
        const double aliquota = interna ? p.AliquotaEfetivaICMSOpInterna : p.AliquotaEfetivaICMSOpInterestadual;
        double base = Arredondar(i.BASECALC * i.QTDE);
        double icms = ctx.Tipo == 19 ? Arredondar(i.BASECALC * i.QTDE * aliquota * 0.01) : Arredondar(i.ICM * i.QTDE);
        // Each item takes expenses in proportion to its base: 10 over three items of 100 gives
        // 3.33 each and leaves 0.01. A zero total gives no share and avoids the division.
        const double parteBase = Positivo(t.TotalBaseICMS) ? Arredondar(cab.BaseICMSDespInc * base / t.TotalBaseICMS) : 0;
        const double parteICMS = Positivo(t.TotalICMS) ? Arredondar(cab.ICMSDespInc * icms / t.TotalICMS) : 0;
        // The share is deducted before the item is tested, so skipped items use up their part and
        // it does not pile up on the last row.
        restoBase -= parteBase;
        restoICMS -= parteICMS;
        base += parteBase;
        icms += parteICMS;
        const QString cfop = i.CODFIS.isNull() || i.CODFIS.isEmpty() ? cab.CODFIS : i.CODFIS;
        bool aplica;
        if (ctx.PersonalizacaoCliente37)
            aplica = cfop != u"6151" && cfop != u"5151";
        else
            aplica = std::any_of(codigos->CFOPs.begin(), codigos->CFOPs.end(),
                                 [&](const char *x) { return cfop == QLatin1StringView(x); });
        if (!aplica || !elegivel || !Positivo(icms))
            continue;
        if (ctx.Tipo == 19) {
            somar(codigos->CodigoCredito, credito, PrefixoCreditoSubApuracao, i.NUMREF, p.ident, aliquota, base, icms);
            // Kind 19 writes two rows: a credit at the effective rate and a reversal for the rest
            // of the item's rate. A base of 1000 at 18 with an effective rate of 3 gives a credit
            // of 30 and a reversal of 150, before expenses.
            const double dif = i.ALIQICMS - aliquota;
            // Computed afresh because `base` already includes the share of the expenses, which the
            // reversal leaves out.
            const double base2 = Arredondar(i.BASECALC * i.QTDE);
            const double icms2 = Arredondar(i.BASECALC * i.QTDE * dif * 0.01);
            somar(codigos->CodigoEstorno, estorno, PrefixoEstornoSubApuracao, i.NUMREF, p.ident, dif, base2, icms2);
        } else {
            somar(codigos->CodigoDebito, debito, PrefixoDebitoSubApuracao, i.NUMREF, p.ident, i.ALIQICMS, base, icms);
        }
    }
    // what the shares of the expenses left over goes to the last row written
    if (ultima && r[*ultima].Observacao >= 1) {
        // Rounding can also overshoot: 20 over three equal items gives 6.67 each and a remainder
        // of -0.01, so the sign is ignored in the test and kept in the sum.
        if (Positivo(std::fabs(restoBase)))
            r[*ultima].BaseICMS += restoBase;
        if (Positivo(std::fabs(restoICMS)))
            r[*ultima].ValorICMS += restoICMS;
    }
    return r;
}

// The debit rows are removed before any condition is checked, so a header that no longer qualifies
// ends without them. Rows of other codes pass through as they are.
std::vector<ObservacaoFiscal> ObservacoesDaNotaComplementar(const Cabecalho &cab, qint64 produto,
                                                            const std::vector<ObservacaoFiscal> &observacoes, Consultas &c)
{
    const DadosLocal local = c.Local(cab.LOCAL).value_or(DadosLocal{});
    const int debito = local.ObservacaoFiscalDebitoSubApuracao;
    std::vector<ObservacaoFiscal> r;
    // every row of the debit code goes, whatever the code is
    for (const ObservacaoFiscal &o : observacoes)
        if (o.Observacao != debito)
            r.push_back(o);
    const QString cfop = cab.CODFIS.trimmed();
    const bool complementar = std::any_of(std::begin(CFOPsDaNotaComplementar), std::end(CFOPsDaNotaComplementar),
                                          [&](const char *x) { return cfop == QLatin1StringView(x); });
    const SubApuracaoDoEstado *codigos = SubApuracaoDe(local.estado);
    if (!complementar || produto <= 0 || !codigos)
        return r;
    const DadosProduto p = c.Produto(produto).value_or(DadosProduto{});
    if (!Positivo(p.AliquotaEfetivaICMSOpInterna) || !Positivo(p.AliquotaEfetivaICMSOpInterestadual))
        return r;
    const double icms = Arredondar(cab.ICM);
    if (!Positivo(icms))
        return r;
    ObservacaoFiscal o;
    o.Observacao = debito;
    o.CodAjuste = QString::fromLatin1(codigos->CodigoDebito);
    o.ComplementoAjuste = complementoDoAjuste(PrefixoDebitoSubApuracao, p.ident);
    o.ItemNumref = produto;
    o.BaseICMS = Arredondar(cab.BASECALC);
    o.AliquotaICMS = cab.ALIQICMS;
    o.ValorICMS = icms;
    r.push_back(o);
    return r;
}

// Values already in the header win over those in the key. An empty key can still be written, to
// clear the old one, but gives no number or series.
Escritas DadosDaChaveNFe(const Cabecalho &cab, const QString &chave)
{
    Escritas e;
    if (chave != cab.ChaveNFe)
        e.push_back({QStringLiteral("ChaveNFe"), chave});
    if (chave.isEmpty())
        return e;
    if (cab.NUMDOC <= 0) {
        // Positions count from zero, so 25 is the 26th character. Leading zeros vanish in the
        // conversion, 000012345 becoming 12345, and a key too short to reach this part fails it
        // and raises.
        const QString trecho = chave.mid(25, 9);
        bool ok = false;
        const qint64 numero = trecho.toLongLong(&ok);
        if (!ok)
            throw EErro(QStringLiteral("'%1' não é um número de documento válido na chave informada").arg(trecho));
        e.push_back({QStringLiteral("NUMDOC"), numero});
    }
    // The series stays text, so 001 keeps its zeros.
    if (cab.SERDOC.isEmpty())
        e.push_back({QStringLiteral("SERDOC"), chave.mid(22, 3)});
    return e;
}

}
