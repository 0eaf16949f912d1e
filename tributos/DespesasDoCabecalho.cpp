/*
 * Works out what follows when the header's expenses, its ICMS rate or an item's IPI situation are
 * typed. The functions keep no state: they read the context, header and items, look rates up
 * through the queries, and hand back an amount or a list of column writes, leaving the header and
 * item passed in unchanged. The amount from DespesasComIPI is what IPIDasDespesas taxes.
 */
#include "tributos/DespesasDoCabecalho.h"

#include "tributos/Autonomo.h"
#include "tributos/ContextoFiscal.h"
#include "tributos/ImpostosItem.h"
#include "tributos/Tabelas.h"
#include "tributos/Tributos_p.h"

namespace tributos {

using namespace detalhe;

double DespesasComIPI(const Contexto &ctx, const Cabecalho &cab)
{
    return cab.FRETE + cab.SEGURO + (ctx.Tipo == 42 ? 0.0 : cab.DESPESAS);
}

double IPIDasDespesas(const Contexto &ctx, const Cabecalho &cab, const std::vector<Item> &itens, double totalIPI,
                      Consultas &c)
{
    const double P = DespesasComIPI(ctx, cab);
    const double totitens = cab.TOTITENS.toDouble();
    if (ctx.ClienteSemIPI) {
        // The IPI looked up here is per unit, so each line is multiplied by its quantity and
        // rounded before it enters the sum.
        double soma = 0;
        for (const Item &i : itens) {
            const double valor = ctx.Tipo == 37 ? i.ValorUnitarioSemIsencao : i.VALOR;
            soma += Arredondar(i.QTDE * BuscarAliquotaIPI(c, i.NUMREF, valor));
        }
        return Positivo(totitens) ? Arredondar(P * soma / totitens) : 0;
    }
    // The goods total contains the IPI, so it is taken out to get the average rate: with 1100 in
    // goods, 100 of it IPI, expenses of 50 bear 50 * 100 / 1000 = 5.
    const double g = totitens - totalIPI;
    return Positivo(g) ? Arredondar(P * totalIPI / g) : 0;
}

Escritas DocfinALIQICMSValidate(const Contexto &ctx, const Cabecalho &cab, bool icmsSemItensVisivel,
                                bool informarCFOPNaContratacao, Consultas &c)
{
    if (!icmsSemItensVisivel && ctx.Tipo != 21)
        return {};
    Gravacao<Cabecalho> g(cab);
    g.Gravar(QStringLiteral("ICM"), Arredondar(cab.ALIQICMS * cab.BASECALC / 100));
    if (ctx.Receber)
        return std::move(g).Resultado();
    // Both difference columns are reset before the tests below, so an early return leaves no stale
    // difference in the header.
    g.Gravar(QStringLiteral("AliquotaDifAliq"), 0.0);
    g.Gravar(QStringLiteral("DiferençaAlíquotaICMS"), QStringLiteral("N"));
    if ((ctx.Tipo == 4 && informarCFOPNaContratacao) || !cab.CODFIS.trimmed().startsWith(u'2'))
        return std::move(g).Resultado();
    const QString aplicacao = BuscarAplicacao(ctx, cab, nullptr, false, false, c).Codigo.trimmed().toUpper();
    if (!AouC(aplicacao))
        return std::move(g).Resultado();
    const DadosEstado estado = c.Estado(ctx.UFDestino).value_or(DadosEstado{});
    const double diferenca = estado.ICMSI - cab.ALIQICMS;
    // a document rate not below the internal one leaves no difference
    if (Positivo(diferenca)) {
        g.Gravar(QStringLiteral("DiferençaAlíquotaICMS"), QStringLiteral("S"));
        g.Gravar(QStringLiteral("AliquotaDifAliq"), diferenca);
    }
    return std::move(g).Resultado();
}

Escritas IPIDoCSTDoItem(const Contexto &ctx, const Item &item, Consultas &c)
{
    const double v = ctx.Tipo == 37 ? item.ValorUnitarioSemIsencao : item.VALOR;
    const bool contribuinte = !ctx.ClienteSemIPI && !(ctx.PersonalizacaoCliente16 && ctx.Tipo == 19);
    // The unit value lands in the one column the situation picks and the others get 0, which
    // clears what a former situation left.
    const ColunaDoCSTIPI coluna = ColunaDoCSTIPI_(item.CST_IPI, contribuinte);
    return {{QStringLiteral("BASEIPI"), coluna.Coluna == ColunaIPI::Base ? v : 0.0},
            {QStringLiteral("ISENTASIPI"), coluna.Coluna == ColunaIPI::Isentas ? v : 0.0},
            {QStringLiteral("OUTRASIPI"), coluna.Coluna == ColunaIPI::Outras ? v : 0.0},
            {QStringLiteral("IPI"), coluna.CalculaIPI ? BuscarAliquotaIPI(c, item.NUMREF, v) : 0.0}};
}

double ValorPercentualDosProdutos(const Contexto &ctx, const Cabecalho &cab, double percentual)
{
    return Arredondar(ValorBaseDoDocumento(ctx, cab) * percentual / 100);
}

}
