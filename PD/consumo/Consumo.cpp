/*
 * Builds the SQL for a set of consumption reports and turns the rows into text lines whose cells
 * are joined by " | ". For each report one function returns the SQL with named markers, and a
 * reading function binds the period, runs it through LerLinhas and adds titles and totals; the
 * report with variations puts a calculation step between reading and text. Where a filter is
 * accepted, it is applied outside the derived table t, so it must name the columns t exposes, and
 * its values arrive in valoresDoFiltro. Periods are half-open, ending at a midnight that is itself
 * excluded. Reports broken into groups rely on the order by of their own query. Nothing is kept
 * between calls.
 */
#include "PD/consumo/Consumo.h"
#include "PD/CamposDaLinha.h"

#include "PD/ficha/FichaDeEstoque.h"
#include "PD/valor/ValorDoEstoque.h"
#include "platform/db/Session.h"

#include <algorithm>

#include <map>

namespace pd {

namespace {

// Months are compared and keyed by their first day, so any two dates of one month give the same
// value. An invalid date stays invalid.
QDate inicioDoMes(const QDate &d) { return QDate(d.year(), d.month(), 1); }

}

// Percentage change from one month to the next: 200 then 250 gives 25, and 100 then 0 gives -100.
double VariacaoDoConsumo(double anterior, double seguinte)
{
    // A month that starts from zero has no defined percentage, so 0 then 50 reports 0 instead of
    // dividing by zero.
    return anterior == 0 ? 0.0 : (seguinte / anterior - 1) * 100;
}

QString MesDoConsumo(const QDate &data)
{
    // The names are fixed here, so the titles do not change with the system locale.
    static const char *const meses[] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
    // An invalid QDate reports month 0; the clamp keeps the index inside the table, so such a date
    // reads as "Jan/0".
    return QStringLiteral("%1/%2").arg(QLatin1String(meses[std::clamp(data.month(), 1, 12) - 1])).arg(data.year());
}

// The left join keeps products that had no consumption in the period, with Consumo and Valor null.
// The coalesce on SITPGTO matters because a null would fail a plain <> test and its document would
// be left out of the sums.
QString ConsultaDoConsumoPorProduto(bool porLocal, const QString &filtro)
{
    QString sql = QString::fromUtf8(
        "select t.* from (\n"
        "  select r.Numref as NUMREF, r.Codref as CODREF, r.Ident as IDENT, substring(r.DESCRICAO, 1, 250) as [Descrição],\n"
        "    r.Fornecedor as FORNECEDOR, r.TipRef as TIPREF, r.Unidade as UNIDADE, c.Consumo as Consumo, c.Valor as Valor\n"
        "  from REF r left outer join (\n"
        "    select i.NUMREF as NUMREF, sum(i.QTDE) as Consumo, sum(i.VALOR * i.QTDE) as Valor from DOCRECIT i inner join DOCREC d on d.NUMINT = i.NUMINT\n"
        "    where d.Tipo = 'Saída' and coalesce(d.SITPGTO, '') <> 'C' and d.DATSAI >= :DATAINI and d.DATSAI < :DATAFIM%1\n"
        "    group by i.NUMREF) c on c.NUMREF = r.Numref\n"
        ") t")
        .arg(porLocal ? QStringLiteral(" and d.LOCAL = :LOCAL") : QString());
    // The filter is joined on after arg() has run, so a percent sign in it, as in a like pattern,
    // is not mistaken for a place marker.
    if (!filtro.trimmed().isEmpty())
        sql += QStringLiteral("\nwhere ") + filtro;
    return sql + QStringLiteral("\norder by NUMREF");
}

// The title line is always present, even when there are no rows.
QStringList TextoDoConsumoPorProduto(const std::vector<QVariantMap> &linhas)
{
    QStringList out{QString::fromUtf8("Número | Código | Descrição | Fabricante | Grupo | Unidade | Consumo | Valor")};
    for (const QVariantMap &m : linhas) {
        // Null is kept apart from zero: a product without matching items shows blank cells, while
        // one whose quantities add up to zero shows a formatted zero.
        const QVariant consumo = CampoDaLinha(m, "Consumo"), valor = CampoDaLinha(m, "Valor");
        out << QStringList{TextoDaLinha(m, "NUMREF"), TextoDaLinha(m, "CODREF"), TextoDaLinha(m, "IDENT"), TextoDaLinha(m, "FORNECEDOR"),
                           TextoDaLinha(m, "TIPREF"), TextoDaLinha(m, "UNIDADE"),
                           consumo.isNull() ? QString() : FormatarSaldo(consumo.toDouble()),
                           valor.isNull() ? QString() : FormatarValor(valor.toDouble(), 2)}
                   .join(QStringLiteral(" | "));
    }
    return out;
}

QStringList LerConsumoPorProduto(db::Connection &empresa, const QDate &inicio, const QDate &fim, const QString &local, const QString &filtro,
                                 const QVariantMap &valoresDoFiltro)
{
    // The filter's values go in first and insert() replaces equal keys, so a filter cannot use
    // DATAINI, DATAFIM or LOCAL as names for values of its own.
    QVariantMap valores = valoresDoFiltro;
    valores.insert(QStringLiteral("DATAINI"), QDateTime(inicio, QTime(0, 0)));
    // The SQL tests DATSAI < :DATAFIM, so the bound is midnight of the following day. With fim on
    // the 30th, a document of the 30th at 15:00 is counted and one of the 31st at 00:00 is not.
    valores.insert(QStringLiteral("DATAFIM"), QDateTime(fim.addDays(1), QTime(0, 0)));
    valores.insert(QStringLiteral("LOCAL"), local);
    // An empty local means every location: the SQL is then built without the LOCAL condition.
    return TextoDoConsumoPorProduto(LerLinhas(empresa, ConsultaDoConsumoPorProduto(!local.isEmpty(), filtro), valores));
}

// Only products with consumption appear here, since the items drive the inner joins. An item's own
// LOCALIT decides its location, and the document's LOCAL is used when that is null. The order by
// is part of the contract with LerConsumoPorProdutoPorLocal, which starts a new branch or product
// whenever the code changes.
QString ConsultaDoConsumoPorProdutoPorLocal(const QString &filtro)
{
    QString sql = QString::fromUtf8(
        "select t.* from (\n"
        "  select r.Numref as NUMREF, r.Codref as CODREF, r.Ident as IDENT, r.Unidade as UNIDADE, r.TipRef as TIPREF, r.Fornecedor as FORNECEDOR,\n"
        "    l.FILIAL as FILIAL, f.DESCFIL as DESCFIL, l.DESCLOC as Descloc, l.LOCAL as Local,\n"
        "    sum(i.QTDE) as Consumo, avg(i.VALOR) as [Unitário], sum(i.VALOR * i.QTDE) as Valor\n"
        "  from DOCRECIT i inner join DOCREC d on d.NUMINT = i.NUMINT inner join REF r on r.Numref = i.NUMREF\n"
        "    inner join LOCAL l on l.LOCAL = coalesce(i.LOCALIT, d.LOCAL) left outer join FILIAL f on f.FILIAL = l.FILIAL\n"
        "  where d.Tipo = 'Saída' and coalesce(d.SITPGTO, '') <> 'C' and d.DATSAI >= :DATAINI and d.DATSAI < :DATAFIM\n"
        "  group by r.Numref, r.Codref, r.Ident, r.Unidade, r.TipRef, r.Fornecedor, l.FILIAL, f.DESCFIL, l.DESCLOC, l.LOCAL\n"
        ") t");
    if (!filtro.trimmed().isEmpty())
        sql += QStringLiteral("\nwhere ") + filtro;
    return sql + QStringLiteral("\norder by FILIAL, NUMREF, Local");
}

// Walks the sorted rows once, printing a heading when the branch changes and a total when a
// product or branch ends. With no rows the result is an empty list, without titles.
QStringList LerConsumoPorProdutoPorLocal(db::Connection &empresa, const QDate &inicio, const QDate &fim, const QString &filtro,
                                         const QVariantMap &valoresDoFiltro)
{
    QVariantMap valores = valoresDoFiltro;
    valores.insert(QStringLiteral("DATAINI"), QDateTime(inicio, QTime(0, 0)));
    valores.insert(QStringLiteral("DATAFIM"), QDateTime(fim.addDays(1), QTime(0, 0)));
    QStringList out;
    QString filial, produto, nomeDoProduto;
    // Tells "no branch opened yet" apart from a branch whose code is empty, which a comparison
    // with filial alone could not do.
    bool primeira = true;
    double valorDaFilial = 0, consumoDoProduto = 0, valorDoProduto = 0, unitarios = 0;
    int linhasDoProduto = 0;
    // Does nothing when no row has been added since the last close, so it can run from
    // fecharFilial and again at the product test without printing a total twice.
    const auto fecharProduto = [&] {
        // The unit value is the plain mean of the location averages, not weighted by quantity:
        // locations at 10 and 12 give 11 however much each consumed. The four texts go into a
        // single arg() call, so a percent sign in a product name is not replaced by a later
        // argument.
        if (linhasDoProduto > 0)
            out << QStringLiteral("Total do produto %1 | %2 | %3 | %4")
                       .arg(nomeDoProduto, FormatarSaldo(consumoDoProduto), FormatarValor(unitarios / linhasDoProduto, 4), FormatarValor(valorDoProduto, 2));
        consumoDoProduto = valorDoProduto = unitarios = 0;
        linhasDoProduto = 0;
    };
    // The last product must be closed first, so that its total comes above the total of the branch
    // it belongs to.
    const auto fecharFilial = [&] {
        fecharProduto();
        if (!primeira)
            out << QStringLiteral("Total da filial %1 | %2").arg(filial, FormatarValor(valorDaFilial, 2));
        valorDaFilial = 0;
    };
    for (const QVariantMap &m : LerLinhas(empresa, ConsultaDoConsumoPorProdutoPorLocal(filtro), valores)) {
        const QString f = TextoDaLinha(m, "FILIAL"), p = TextoDaLinha(m, "NUMREF");
        if (primeira || f != filial) {
            // Must run before filial takes the new code, because the total line still prints the
            // old one.
            fecharFilial();
            filial = f;
            // Makes the product test below rebuild the name even when the new branch begins with
            // the product that ended the previous one.
            produto.clear();
            primeira = false;
            out << QStringLiteral("Filial %1 - %2").arg(f, TextoDaLinha(m, "DESCFIL"));
            out << QString::fromUtf8("Local | Consumo | Valor unitário médio | Valor | Unidade | Descrição | Fabricante | Grupo");
        }
        if (p != produto) {
            fecharProduto();
            produto = p;
            nomeDoProduto = p + QStringLiteral(" - ") + TextoDaLinha(m, "IDENT");
        }
        const double consumo = CampoDaLinha(m, "Consumo").toDouble(), valor = CampoDaLinha(m, "Valor").toDouble(),
                     unitario = CampoDaLinha(m, "Unitário").toDouble();
        consumoDoProduto += consumo;
        valorDoProduto += valor;
        // The branch total is added up row by row and not from the product totals, so
        // fecharProduto can reset its sums freely.
        valorDaFilial += valor;
        unitarios += unitario;
        ++linhasDoProduto;
        out << QStringList{QStringLiteral("Local %1 - %2").arg(TextoDaLinha(m, "Local"), TextoDaLinha(m, "Descloc")), FormatarSaldo(consumo),
                           FormatarValor(unitario, 4), FormatarValor(valor, 2), TextoDaLinha(m, "UNIDADE"), nomeDoProduto,
                           TextoDaLinha(m, "FORNECEDOR"), TextoDaLinha(m, "TIPREF")}
                   .join(QStringLiteral(" | "));
    }
    // The loop closes a branch only on meeting the next one, so the last product and branch are
    // closed here.
    fecharFilial();
    return out;
}

// One row per product and location registered in Estloc, whether or not anything was consumed
// there. Consumption is grouped by the document's LOCAL; unlike the query by product and location,
// this one does not look at LOCALIT.
QString ConsultaDoConsumoResumido(const QString &filtro)
{
    QString sql = QString::fromUtf8(
        "select t.* from (\n"
        "  select r.Numref as NUMREF, r.Codref as CODREF, r.Ident as IDENT, r.Unidade as UNIDADE, r.TipRef as TIPREF, r.Fornecedor as FORNECEDOR,\n"
        "    e.LOCAL as LOCAL, e.Estmin as ESTMIN, e.RESSUP as RESSUP, e.ESTMAX as ESTMAX, c.Consumo as Consumo\n"
        "  from Estloc e inner join REF r on r.Numref = e.NUMREF left outer join (\n"
        "    select d.LOCAL as LOCAL, i.NUMREF as NUMREF, sum(i.QTDE) as Consumo from DOCRECIT i inner join DOCREC d on d.NUMINT = i.NUMINT\n"
        "    where d.Tipo = 'Saída' and coalesce(d.SITPGTO, '') <> 'C' and d.DATSAI >= :DATAINI and d.DATSAI < :DATAFIM\n"
        "    group by d.LOCAL, i.NUMREF) c on c.LOCAL = e.LOCAL and c.NUMREF = e.NUMREF\n"
        ") t");
    if (!filtro.trimmed().isEmpty())
        sql += QStringLiteral("\nwhere ") + filtro;
    return sql + QStringLiteral("\norder by NUMREF, LOCAL");
}

QStringList LerConsumoResumido(db::Connection &empresa, const QDate &inicio, const QDate &fim, const QString &filtro,
                               const QVariantMap &valoresDoFiltro)
{
    QVariantMap valores = valoresDoFiltro;
    valores.insert(QStringLiteral("DATAINI"), QDateTime(inicio, QTime(0, 0)));
    valores.insert(QStringLiteral("DATAFIM"), QDateTime(fim.addDays(1), QTime(0, 0)));
    QStringList out{QString::fromUtf8("Número | Código | Descrição | Unidade | Local | Estoque Mínimo | Ressuprimento | Estoque Máximo | Consumo")};
    for (const QVariantMap &m : LerLinhas(empresa, ConsultaDoConsumoResumido(filtro), valores)) {
        // A limit or consumption that is null prints as a blank cell, so it can be told from a
        // real zero.
        const auto numero = [&](const char *c) {
            const QVariant v = CampoDaLinha(m, c);
            return v.isNull() ? QString() : FormatarSaldo(v.toDouble());
        };
        out << QStringList{TextoDaLinha(m, "NUMREF"), TextoDaLinha(m, "CODREF"), TextoDaLinha(m, "IDENT"), TextoDaLinha(m, "UNIDADE"),
                           TextoDaLinha(m, "LOCAL"), numero("ESTMIN"), numero("RESSUP"), numero("ESTMAX"), numero("Consumo")}
                   .join(QStringLiteral(" | "));
    }
    return out;
}

// Turns five months into five columns of one row per product. Six bounds, M1 to M6, delimit them:
// month k runs from Mk up to but not including Mk+1, so a date on a boundary falls in exactly one
// column.
QString ConsultaDoConsumoComVariacao(const QString &filtro)
{
    QStringList meses;
    // For k = 2 this sums VALOR dated from :M2 up to :M3 into ValorDoMes2. Rows of other months
    // give null, which sum() skips, and the coalesce covers a month with no rows at all.
    for (int k = 1; k <= 5; ++k)
        meses << QStringLiteral("    coalesce(sum(case when c.DATAEMI >= :M%1 and c.DATAEMI < :M%2 then c.VALOR end), 0) as ValorDoMes%1").arg(k).arg(k + 1);
    QString sql = QStringLiteral(
                      "select t.* from (\n"
                      "  select r.Numref as NUMREF, r.Ident as IDENT, r.TipRef as TIPREF, g.DESCTIPO as DESCTIPO,\n%1\n"
                      "  from REF r inner join DOCCONSUMOGCLS c on c.NUMREF = r.Numref left outer join TIPREF g on g.TIPREF = r.TipRef\n"
                      "  where c.DATAEMI >= :M1 and c.DATAEMI < :M6\n"
                      "  group by r.Numref, r.Ident, r.TipRef, g.DESCTIPO\n"
                      ") t")
                      .arg(meses.join(QStringLiteral(",\n")));
    if (!filtro.trimmed().isEmpty())
        sql += QStringLiteral("\nwhere ") + filtro;
    // TIPREF has to come first: CalcularConsumoComVariacao opens a group at each change of it, and
    // unsorted rows would split one group into several.
    return sql + QStringLiteral("\norder by TIPREF, NUMREF");
}

// Produces the report in print order: for each group a heading, the titles, its products and its
// total, then one grand total. inicio must be the date used to bind the query, since the month
// titles are worked out from it. Without rows only the grand total, all zeros, is returned.
std::vector<TLinhaDaVariacao> CalcularConsumoComVariacao(const std::vector<QVariantMap> &linhas, const QDate &inicio)
{
    std::vector<TLinhaDaVariacao> out;
    TLinhaDaVariacao geral{TLinhaDaVariacao::Tipo::TotalGeral, QStringLiteral("Total geral")};
    TLinhaDaVariacao grupo{TLinhaDaVariacao::Tipo::TotalDoGrupo};
    bool temGrupo = false;
    QString grupoAtual;
    // Five months give four variations. For a group they come from its summed months, not from
    // averaging its products: 100 to 150 and 300 to 300 add up to 400 to 450, which is 12.5.
    const auto variacoes = [](TLinhaDaVariacao &l) {
        for (int k = 0; k < 4; ++k)
            l.Variacoes[size_t(k)] = VariacaoDoConsumo(l.Meses[size_t(k)], l.Meses[size_t(k + 1)]);
    };
    const auto fecharGrupo = [&] {
        if (temGrupo) {
            variacoes(grupo);
            out.push_back(grupo);
        }
    };
    QString titulos = QStringLiteral("Produto");
    for (int k = 0; k < 5; ++k)
        titulos += QStringLiteral(" | ") + MesDoConsumo(inicioDoMes(inicio).addMonths(k)) + (k < 4 ? QString::fromUtf8(" | Variação") : QString());
    titulos += QStringLiteral(" | Total");
    for (const QVariantMap &m : linhas) {
        TLinhaDaVariacao l{TLinhaDaVariacao::Tipo::Produto, TextoDaLinha(m, "NUMREF") + QStringLiteral(" - ") + TextoDaLinha(m, "IDENT")};
        for (int k = 0; k < 5; ++k) {
            // The column is numbered from 1 and the array from 0. The temporary byte array behind
            // the pointer lives until the whole call has returned.
            const QVariant v = CampoDaLinha(m, QStringLiteral("ValorDoMes%1").arg(k + 1).toLatin1().constData());
            l.Meses[size_t(k)] = v.isNull() ? 0.0 : v.toDouble();
            l.Total += l.Meses[size_t(k)];
        }
        // only what was consumed
        if (!(l.Total > 0))
            continue;
        variacoes(l);
        const QString g = TextoDaLinha(m, "TIPREF");
        // Reached only by products with a positive total, so a group in which nothing was consumed
        // gets neither a heading nor a total.
        if (!temGrupo || g != grupoAtual) {
            // The previous group must be pushed before grupo is overwritten below, which is also
            // what sets its sums back to zero.
            fecharGrupo();
            temGrupo = true;
            grupoAtual = g;
            const QString cabecalho = g + QStringLiteral(" - ") + TextoDaLinha(m, "DESCTIPO");
            grupo = TLinhaDaVariacao{TLinhaDaVariacao::Tipo::TotalDoGrupo, cabecalho};
            out.push_back({TLinhaDaVariacao::Tipo::Grupo, cabecalho});
            out.push_back({TLinhaDaVariacao::Tipo::Titulos, titulos});
        }
        for (int k = 0; k < 5; ++k) {
            grupo.Meses[size_t(k)] += l.Meses[size_t(k)];
            geral.Meses[size_t(k)] += l.Meses[size_t(k)];
        }
        grupo.Total += l.Total;
        geral.Total += l.Total;
        out.push_back(l);
    }
    // The last group has no following row to close it; when no group was opened this adds nothing.
    fecharGrupo();
    out.push_back(geral);
    return out;
}

// Headings and titles are already complete text and pass through unchanged. Products and group
// totals get eleven cells: label, five months, four variations and total. The grand total gets
// seven, so its cells do not line up by position with the titles.
QStringList TextoDoConsumoComVariacao(const std::vector<TLinhaDaVariacao> &linhas)
{
    QStringList out;
    for (const TLinhaDaVariacao &l : linhas) {
        if (l.tipo == TLinhaDaVariacao::Tipo::Grupo || l.tipo == TLinhaDaVariacao::Tipo::Titulos) {
            out << l.Texto;
            continue;
        }
        QStringList c{l.Texto};
        for (int k = 0; k < 5; ++k) {
            c << FormatarValor(l.Meses[size_t(k)], 2);
            // the report's footer has no variations
            if (k < 4 && l.tipo != TLinhaDaVariacao::Tipo::TotalGeral)
                c << FormatarValor(l.Variacoes[size_t(k)], 2);
        }
        c << FormatarValor(l.Total, 2);
        out << c.join(QStringLiteral(" | "));
    }
    return out;
}

std::vector<TLinhaDaVariacao> LerConsumoComVariacao(db::Connection &empresa, const QDate &inicio, const QString &filtro,
                                                    const QVariantMap &valoresDoFiltro)
{
    QVariantMap valores = valoresDoFiltro;
    // The day in inicio is ignored. Starting anywhere in March, M1 is 1 March and M6 is 1 August,
    // the excluded end of the fifth month.
    for (int k = 1; k <= 6; ++k)
        valores.insert(QStringLiteral("M%1").arg(k), QDateTime(inicioDoMes(inicio).addMonths(k - 1), QTime(0, 0)));
    return CalcularConsumoComVariacao(LerLinhas(empresa, ConsultaDoConsumoComVariacao(filtro), valores), inicio);
}

// Same layout as the five-month query, but with as many columns as asked for. meses must be at
// least 1, because with no columns the select list would end in a comma. The caller has to bind M1
// to M(meses + 1).
QString ConsultaDoConsumoPorRequisitante(int meses, const QString &filtro)
{
    QStringList colunas;
    for (int k = 1; k <= meses; ++k)
        colunas << QStringLiteral("    coalesce(sum(case when d.DATAEMI >= :M%1 and d.DATAEMI < :M%2 then d.TOTITENS end), 0) as ValorDoMes%1").arg(k).arg(k + 1);
    // The first arg() puts in the column list, whose own markers are already filled, and the
    // second sets the closing bound, :M6 when meses is 5.
    QString sql = QStringLiteral(
                      "select t.* from (\n"
                      "  select c.NUMCAD as NUMCAD, c.NOMECAD as NOMECAD,\n%1\n"
                      "  from CADASTRO c inner join DOCCONSUMOG d on d.NUMCAD = c.NUMCAD\n"
                      "  where d.DATAEMI >= :M1 and d.DATAEMI < :M%2\n"
                      "  group by c.NUMCAD, c.NOMECAD\n"
                      ") t")
                      .arg(colunas.join(QStringLiteral(",\n")))
                      .arg(meses + 1);
    if (!filtro.trimmed().isEmpty())
        sql += QStringLiteral("\nwhere ") + filtro;
    return sql + QStringLiteral("\norder by NOMECAD, NUMCAD");
}

QStringList LerConsumoPorRequisitante(db::Connection &empresa, const QDate &inicio, int meses, const QString &filtro, const QVariantMap &valoresDoFiltro)
{
    QVariantMap valores = valoresDoFiltro;
    // One bound more than there are months, because the last month also needs an excluded end.
    for (int k = 1; k <= meses + 1; ++k)
        valores.insert(QStringLiteral("M%1").arg(k), QDateTime(inicioDoMes(inicio).addMonths(k - 1), QTime(0, 0)));
    // Variations are shown only in the five-month form; for other lengths the rows hold just the
    // months and the total. The titles and the rows test the same flag so that their columns
    // agree.
    const bool variacao = meses == 5;
    QStringList titulos{QStringLiteral("Requisitante")};
    for (int k = 0; k < meses; ++k) {
        titulos << MesDoConsumo(inicioDoMes(inicio).addMonths(k));
        if (variacao && k < meses - 1)
            titulos << QString::fromUtf8("Variação");
    }
    titulos << QStringLiteral("Total");
    QStringList out{titulos.join(QStringLiteral(" | "))};
    std::vector<double> geral(size_t(meses), 0.0);
    double totalGeral = 0;
    for (const QVariantMap &m : LerLinhas(empresa, ConsultaDoConsumoPorRequisitante(meses, filtro), valores)) {
        std::vector<double> v(size_t(meses), 0.0);
        double total = 0;
        for (int k = 0; k < meses; ++k) {
            const QVariant x = CampoDaLinha(m, QStringLiteral("ValorDoMes%1").arg(k + 1).toLatin1().constData());
            v[size_t(k)] = x.isNull() ? 0.0 : x.toDouble();
            total += v[size_t(k)];
        }
        // only who consumed
        if (!(total > 0))
            continue;
        QStringList c{TextoDaLinha(m, "NOMECAD")};
        for (int k = 0; k < meses; ++k) {
            c << FormatarValor(v[size_t(k)], 2);
            if (variacao && k < meses - 1)
                c << FormatarValor(VariacaoDoConsumo(v[size_t(k)], v[size_t(k + 1)]), 2);
            // Added after requesters without a positive total were skipped, so the grand total
            // matches the lines printed.
            geral[size_t(k)] += v[size_t(k)];
        }
        c << FormatarValor(total, 2);
        totalGeral += total;
        out << c.join(QStringLiteral(" | "));
    }
    // The totals line carries no variations, so in the five-month form it has fewer cells than the
    // lines above it. It is printed even when there are no rows.
    QStringList g{QStringLiteral("Total geral")};
    for (double x : geral)
        g << FormatarValor(x, 2);
    g << FormatarValor(totalGeral, 2);
    out << g.join(QStringLiteral(" | "));
    return out;
}

// Returns one row per item and leaves the grouping by month to LerConsumoPorCategoria. Both the
// unit value and IPI are multiplied by the quantity: 10 with IPI 1 and quantity 2 gives 22. The
// period is tested on DATAEMI, not on DATSAI as in the queries by product, and the inner joins
// drop items lacking a matching BENS, LCBA9, EVENTO or REF row.
QString ConsultaDoConsumoPorCategoria()
{
    return QString::fromUtf8(
        "select i.CategoriaIT as Categoria, e.DESCEVENTO as DESCEVENTO, d.DATAEMI as DATA,\n"
        "  coalesce(i.VALOR, 0) * coalesce(i.QTDE, 0) + coalesce(i.IPI, 0) * coalesce(i.QTDE, 0) as Valor\n"
        "from DOCRECIT i inner join DOCREC d on d.NUMINT = i.NUMINT\n"
        "  inner join BENS b on b.NUMBEM = i.BEM inner join LCBA9 cc on cc.CONTACC = b.CONTACC\n"
        "  inner join EVENTO e on e.CONTAEV = i.CategoriaIT inner join REF r on r.Numref = i.NUMREF\n"
        "where d.Tipo = 'Saída' and coalesce(d.SITPGTO, '') <> 'C' and d.DATAEMI >= :DataIni and d.DATAEMI < :DepoisDoFim\n"
        "order by i.CategoriaIT, d.DATAEMI, i.ID_ITEM");
}

QStringList LerConsumoPorCategoria(db::Connection &empresa, const QDate &inicio, const QDate &fim)
{
    // the last day whole
    const QVariantMap valores{{QStringLiteral("DataIni"), QDateTime(inicio, QTime(0, 0))},
                              {QStringLiteral("DepoisDoFim"), QDateTime(fim.addDays(1), QTime(0, 0))}};
    // Cells and month totals are gathered in ordered maps, and these, not the query's order, fix
    // the order of lines and columns. A month enters porMes only when a row falls in it, so an
    // empty month within the period gets no column.
    std::map<QString, QString> descricoes;
    std::map<QString, std::map<QDate, double>> celulas;
    std::map<QDate, double> porMes;
    double total = 0;
    for (const QVariantMap &m : LerLinhas(empresa, ConsultaDoConsumoPorCategoria(), valores)) {
        const QString categoria = TextoDaLinha(m, "Categoria");
        // Using the first day as the key gathers all the days of a month into one column and still
        // sorts by calendar across years, which the title text would not.
        const QDate mes = inicioDoMes(CampoDaLinha(m, "DATA").toDateTime().date());
        const QVariant v = CampoDaLinha(m, "Valor");
        const double valor = v.isNull() ? 0.0 : v.toDouble();
        // The last row read sets the description of its category.
        descricoes[categoria] = TextoDaLinha(m, "DESCEVENTO");
        celulas[categoria][mes] += valor;
        porMes[mes] += valor;
        total += valor;
    }
    // the months in calendar order, the categories ascending
    QStringList titulos{QString::fromUtf8("Categoria \\ Mês")};
    for (const auto &[mes, soma] : porMes)
        titulos << MesDoConsumo(mes);
    titulos << QStringLiteral("Total");
    QStringList out{titulos.join(QStringLiteral(" | "))};
    for (const auto &[categoria, meses] : celulas) {
        QStringList c{categoria + QStringLiteral(" - ") + descricoes[categoria]};
        double linha = 0;
        for (const auto &[mes, soma] : porMes) {
            // A category may have no items in a month that another category has; the cell is then
            // zero, so each line keeps one cell per title.
            const auto it = meses.find(mes);
            const double v = it == meses.end() ? 0.0 : it->second;
            c << FormatarValor(v, 2);
            linha += v;
        }
        c << FormatarValor(linha, 2);
        out << c.join(QStringLiteral(" | "));
    }
    // The month totals and the overall total were added up from the same rows as the cells. With
    // no rows, only the title line and a zero total remain.
    QStringList t{QStringLiteral("Totais")};
    for (const auto &[mes, soma] : porMes)
        t << FormatarValor(soma, 2);
    t << FormatarValor(total, 2);
    out << t.join(QStringLiteral(" | "));
    return out;
}

}
