/*
 * Works out the reorder point in three steps: ConsultaDoRessuprimento writes the statement,
 * LerRessuprimento runs it and turns the result into typed rows, and TextoDoRessuprimento makes
 * one text line of each. By place the database does the arithmetic; by branch two more statements
 * bring stock and consumption, which are joined to the rows in memory. Headings are rows too,
 * marked by tipo, so their position is settled while reading.
 */
#include "PD/ressuprimento/Ressuprimento.h"
#include "PD/CamposDaLinha.h"

#include "PD/ficha/FichaDeEstoque.h"
#include "platform/db/Session.h"

#include <map>

namespace pd {

namespace {

// The consumption of the period per place and product: the exit items that move stock, their
// place the item's or else the document's, the last day whole.
const char kConsumoPorLocal[] =
    "select m.Local as LOCAL, m.Produto as NUMREF, sum(-m.Qtde) as Consumo from MovEstoque m\n"
    "where m.TabItem = 'R' and m.tipmov = 'S' and m.Data >= :DATAINI and m.Data < :DATAFIM\n"
    "group by m.Local, m.Produto";

}

// Counts month changes and ignores the days: January to March gives 2. Within one month it gives 1
// and not 0, since the result is a divisor.
int MesesDoPeriodo(const QDate &inicio, const QDate &fim)
{
    const int n = (fim.year() - inicio.year()) * 12 + fim.month() - inicio.month();
    return n == 0 ? 1 : n;
}

// Days from the first date to the last: day 1 to day 31 gives 30. The same day gives 1, again to
// keep the division valid.
int DiasDoPeriodo(const QDate &inicio, const QDate &fim)
{
    const qint64 n = inicio.daysTo(fim);
    return n == 0 ? 1 : int(n);
}

QString ConsultaDoRessuprimento(TVarianteDoRessuprimento variante, const TOpcoesDoRessuprimento &opcoes, const QString &filtro)
{
    QString sql;
    if (variante == TVarianteDoRessuprimento::PorLocal) {
        // The derived table t lets the outer select and where use the computed Estoque by name.
        // With RESSUP 10, ESTMAX 25 and Estoque 4, Defasagem is 6 and Sugestão 21. The comparison
        // is strict, so stock equal to RESSUP is left out, as is a null on either side.
        sql = QStringLiteral(
            "select t.*, t.RESSUP - t.Estoque as Defasagem, t.ESTMAX - t.Estoque as [Sugestão] from (\n"
            "  select e.NUMREF as NUMREF, e.LOCAL as LOCAL, r.Ident as IDENT, r.Codref as CODREF, r.Fornecedor as FORNECEDOR, c.NOMECAD as Nomecad,\n"
            "    r.Unidade as UNIDADE, e.RESSUP as RESSUP, e.ESTMAX as ESTMAX, r.CodICMS as CODICMS,\n"
            "    dbo.FBuscarEstoqueInicialNoLocal(e.LOCAL, e.NUMREF, :Data) as Estoque\n"
            "  from Estloc e inner join REF r on r.Numref = e.NUMREF left outer join CADASTRO c on c.NUMCAD = r.Fornecedor\n"
            ") t\n"
            "where t.Estoque < t.RESSUP");
        // The parentheses keep a filter containing "or" from overriding the condition on RESSUP.
        if (!filtro.trimmed().isEmpty())
            sql += QStringLiteral(" and (%1)").arg(filtro);
        return sql + QStringLiteral("\norder by NUMREF, LOCAL");
    }
    // the places with limits; without limits, also every place and product with consumption
    const QString lugares = opcoes.SemLimites
        ? QStringLiteral("select LOCAL, NUMREF from Estloc union select c.LOCAL, c.NUMREF from (%1) c").arg(QLatin1String(kConsumoPorLocal))
        : QStringLiteral("select LOCAL, NUMREF from Estloc");
    // %1 is the list of places and products; its union removes duplicates, so a pair with both
    // limits and consumption comes once. Estloc is joined from the left because a pair known only
    // by its consumption has no limits; its three limit columns are then null.
    sql = QStringLiteral(
              "select t.* from (\n"
              "  select l.FILIAL as FILIAL, f.DESCFIL as DESCFIL, g.LOCAL as LOCAL, g.NUMREF as NUMREF, r.Ident as IDENT, r.TipRef as TIPREF,\n"
              "    r.CodICMS as CODICMS, r.FATUNIAUX as FATUNIAUX, e.Estmin as [Mínimo], e.RESSUP as Ressuprimento, e.ESTMAX as [Máximo]\n"
              "  from (%1) g inner join REF r on r.Numref = g.NUMREF inner join LOCAL l on l.LOCAL = g.LOCAL\n"
              "  left outer join FILIAL f on f.FILIAL = l.FILIAL left outer join Estloc e on e.LOCAL = g.LOCAL and e.NUMREF = g.NUMREF\n"
              ") t")
              .arg(lugares);
    if (!filtro.trimmed().isEmpty())
        sql += QStringLiteral("\nwhere ") + filtro;
    // FILIAL must stay first in both orders: LerRessuprimento starts new headings whenever the
    // branch changes.
    return sql + (opcoes.OrdemAlfabetica ? QStringLiteral("\norder by FILIAL, IDENT, LOCAL") : QStringLiteral("\norder by FILIAL, NUMREF, LOCAL"));
}

std::vector<TLinhaDoRessuprimento> LerRessuprimento(db::Connection &empresa, TVarianteDoRessuprimento variante,
                                                    const TOpcoesDoRessuprimento &opcoes, const QString &filtro,
                                                    const QVariantMap &valoresDoFiltro)
{
    // A copy, so the caller's map stays as it was. insert replaces an equal key: a filter must not
    // name its own values Data, DATAINI or DATAFIM.
    QVariantMap valores = valoresDoFiltro;
    valores.insert(QStringLiteral("Data"), opcoes.Agora);
    valores.insert(QStringLiteral("DATAINI"), QDateTime(opcoes.Inicio, QTime(0, 0)));
    // the last day whole
    valores.insert(QStringLiteral("DATAFIM"), QDateTime(opcoes.Fim.addDays(1), QTime(0, 0)));
    const db::Result r = ExecutarComValores(empresa, ConsultaDoRessuprimento(variante, opcoes, filtro), valores);
    std::vector<QVariantMap> linhas = LinhasDoResultado(r);
    std::vector<TLinhaDoRessuprimento> out;
    if (variante == TVarianteDoRessuprimento::PorLocal) {
        // By place the titles come once, even when no product follows.
        out.push_back({TLinhaDoRessuprimento::Tipo::Titulos, {}});
        for (QVariantMap &m : linhas) {
            TLinhaDoRessuprimento l{TLinhaDoRessuprimento::Tipo::Item, m};
            l.Estoque = NumeroDaLinha(m, "Estoque");
            out.push_back(std::move(l));
        }
        return out;
    }
    // the stock of each product in each branch, and the places of the branch keeping it, from
    // the stock rows grouped by place first
    std::map<std::pair<QString, qint64>, double> estoque;
    // Holds each place once per branch and product, as the statement groups by place. Having stock
    // rows is enough to be listed, even if they sum to zero.
    std::map<std::pair<QString, qint64>, QStringList> lugaresComEstoque;
    const db::Result s = ExecutarComValores(empresa, QStringLiteral(
        "select l.FILIAL, s.LOCAL, s.NUMREF, sum(coalesce(s.ESTINST, 0)) from ESTOQUE s inner join LOCAL l on l.LOCAL = s.LOCAL\n"
        "group by l.FILIAL, s.LOCAL, s.NUMREF"), {});
    for (const QVariantList &l : s.rows) {
        const std::pair<QString, qint64> chave{l.value(0).toString().trimmed(), l.value(2).toLongLong()};
        estoque[chave] += l.value(3).toDouble();
        lugaresComEstoque[chave] << l.value(1).toString().trimmed();
    }
    std::map<std::pair<QString, qint64>, double> consumoDoLugar;
    for (const QVariantList &l : ExecutarComValores(empresa, QString::fromLatin1(kConsumoPorLocal), valores).rows)
        consumoDoLugar[{l.value(0).toString().trimmed(), l.value(1).toLongLong()}] = l.value(2).toDouble();
    const int meses = MesesDoPeriodo(opcoes.Inicio, opcoes.Fim), dias = DiasDoPeriodo(opcoes.Inicio, opcoes.Fim);
    QString filialAtual;
    bool primeira = true;
    for (QVariantMap &m : linhas) {
        const QString filial = TextoDaLinha(m, "FILIAL");
        const qint64 produto = CampoDaLinha(m, "NUMREF").toLongLong();
        TLinhaDoRessuprimento l{TLinhaDoRessuprimento::Tipo::Item, m};
        // The stock is that of the whole branch, so two places of one branch show the same figure.
        // A missing key gives 0.
        l.Estoque = estoque[{filial, produto}];
        // Here equality counts as reached, unlike by place: 10 in stock with a reorder point of 10
        // stays in. Skipping before the headings are written keeps a branch with no remaining rows
        // from getting any.
        if (opcoes.SoAtingidos && !(l.Estoque <= NumeroDaLinha(m, "Ressuprimento")))
            continue;
        // each place of the branch keeping the product counts its own consumption once; without
        // limits, the row's own place
        const QStringList lugares = opcoes.SemLimites ? QStringList{TextoDaLinha(m, "LOCAL")} : lugaresComEstoque[{filial, produto}];
        // With 30 consumed in place A and 12 in B, both keeping the product, each row of the
        // branch shows 42; with SemLimites the row of A shows 30. Over January to March, 42 gives
        // a ConsumoMedio of 21.
        for (const QString &lugar : lugares)
            l.Consumo += consumoDoLugar[{lugar, produto}];
        l.ConsumoMedio = l.Consumo / meses;
        l.ConsumoMedioDiario = l.Consumo / dias;
        // primeira is needed because filialAtual starts empty and would match a first branch with
        // an empty code.
        if (primeira || filial != filialAtual) {
            out.push_back({TLinhaDoRessuprimento::Tipo::Filial, m});
            out.push_back({TLinhaDoRessuprimento::Tipo::Titulos, m});
            filialAtual = filial;
            primeira = false;
        }
        out.push_back(std::move(l));
    }
    return out;
}

QStringList TextoDoRessuprimento(TVarianteDoRessuprimento variante, const std::vector<TLinhaDoRessuprimento> &linhas)
{
    QStringList out;
    const bool local = variante == TVarianteDoRessuprimento::PorLocal;
    for (const TLinhaDoRessuprimento &l : linhas) {
        const QVariantMap &m = l.Valores;
        switch (l.tipo) {
        case TLinhaDoRessuprimento::Tipo::Filial:
            out << QString::fromUtf8("Posição da Filial: %1 - %2").arg(TextoDaLinha(m, "FILIAL"), TextoDaLinha(m, "DESCFIL"));
            break;
        case TLinhaDoRessuprimento::Tipo::Titulos:
            // The values of an item below follow the order of these titles, so change them
            // together. By branch, number and description share the first column.
            out << (local ? QString::fromUtf8("Número | Código | Descrição | Unidade | Estoque | Ressuprimento | Defasagem | Sugestão")
                          : QString::fromUtf8("Descrição | Local | Estoque | Mínimo | Máximo | Ressuprimento | Consumo"));
            break;
        case TLinhaDoRessuprimento::Tipo::Item:
            if (local)
                out << QStringList{TextoDaLinha(m, "NUMREF"), TextoDaLinha(m, "CODREF"), TextoDaLinha(m, "IDENT"),
                                   TextoDaLinha(m, "UNIDADE"), FormatarSaldo(l.Estoque), FormatarSaldo(NumeroDaLinha(m, "RESSUP")),
                                   FormatarSaldo(NumeroDaLinha(m, "Defasagem")), FormatarSaldo(NumeroDaLinha(m, "Sugestão"))}
                           .join(QStringLiteral(" | "));
            else
                out << QStringList{TextoDaLinha(m, "NUMREF") + QStringLiteral(" - ") + TextoDaLinha(m, "IDENT"),
                                   TextoDaLinha(m, "LOCAL"), FormatarSaldo(l.Estoque), FormatarSaldo(NumeroDaLinha(m, "Mínimo")),
                                   FormatarSaldo(NumeroDaLinha(m, "Máximo")), FormatarSaldo(NumeroDaLinha(m, "Ressuprimento")),
                                   FormatarSaldo(l.Consumo)}
                           .join(QStringLiteral(" | "));
            break;
        }
    }
    return out;
}

}
