/*
 * Builds the average cost report as data: a query gives the rows, the database is asked for the
 * stock and cost of each, and the outcome is a flat list of typed lines. LerCusto runs the chain:
 * ConsultaDoCusto writes the SQL, CalcularCustoLido wraps the stored procedures in a question
 * function, and CalcularCusto walks the rows with it, adding titles and totals. TextoDoCusto turns
 * the finished list into text. The walk closes a total as soon as its key changes, so rows must
 * arrive sorted by branch, or by place and then group.
 */
#include "PD/custo/CustoMedio.h"
#include "PD/CamposDaLinha.h"

#include "PD/valor/ValorDoEstoque.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"

#include <algorithm>

namespace pd {


// The position in the list is the order number that ConsultaDoCusto and the report form use, so
// moving an entry changes what a stored or checked number means. The lists are static, which keeps
// the returned reference valid after the call.
const std::vector<std::pair<const char *, const char *>> &OrdensDoCusto(TVarianteDoCusto variante)
{
    // Each of these starts with the branch, since CalcularCusto would otherwise open the same
    // branch several times, each with its own total.
    static const std::vector<std::pair<const char *, const char *>> filial = {
        {"Numérica", "order by filial,número"}, {"Código", "order by filial,código"}, {"Identificação", "order by filial,ident"}};
    // The report by place has no subtotals, so these orders are free to mix places.
    static const std::vector<std::pair<const char *, const char *>> local = {
        {"Numérica", "order by numref"}, {"Código", "order by codref"}, {"Fabricante", "order by fornecedor"},
        {"Grupo e Identificação", "order by tipref,ident"}};
    // Place and group come first in each order, so that the rows of one subtotal stay together.
    static const std::vector<std::pair<const char *, const char *>> grupo = {
        {"Numérica", "order by local,tipref,numref"}, {"Código", "order by local,tipref,codref"},
        {"Fabricante", "order by local,tipref,fornecedor"}, {"Identificação", "order by local,tipref,ident"}};
    switch (variante) {
    case TVarianteDoCusto::PorFilial: return filial;
    case TVarianteDoCusto::PorLocal: return local;
    case TVarianteDoCusto::PorGrupo: return grupo;
    }
    return local;
}

// The grouped select sits inside a derived table t, so the filter and the order can use its column
// names instead of repeating aggregates and source tables. The summed stock it returns is not what
// CalcularCusto values; that quantity comes from the question function.
QString ConsultaDoCusto(TVarianteDoCusto variante, const QString &filtro, int ordem)
{
    QString sql;
    if (variante == TVarianteDoCusto::PorFilial)
        // one row per branch and product with stock rows in the branch's own places; the names
        // as the order lines spell them
        sql = QString::fromUtf8(
            "select t.* from (\n"
            "  select l.FILIAL as filial, f.DESCFIL as descfil, r.Numref as [número], r.Codref as [código], r.Ident as ident, r.TipRef as Grupo,\n"
            "    r.Unidade as unidade, sum(coalesce(e.ESTINST, 0)) as Qtde, r.UNIAUX as uniaux, r.FATUNIAUX as fatuniaux,\n"
            "    case when r.FATUNIAUX > 0 then 'S' else 'N' end as UsarUnidadeAuxiliar\n"
            "  from REF r inner join ESTOQUE e on e.NUMREF = r.Numref inner join LOCAL l on l.LOCAL = e.LOCAL\n"
            "    inner join FILIAL f on f.FILIAL = l.FILIAL\n"
            "  where coalesce(l.Terceiro, 'N') = 'N' and l.FilialResponsavel is null\n"
            "  group by l.FILIAL, f.DESCFIL, r.Numref, r.Codref, r.Ident, r.TipRef, r.Unidade, r.UNIAUX, r.FATUNIAUX\n"
            ") t");
    else
        // a place's colour rows of one product make one row, asked once
        sql = QString::fromUtf8(
            "select t.* from (\n"
            "  select e.LOCAL as local, r.TipRef as tipref, r.Numref as numref, r.Codref as codref, r.Ident as ident, r.Unidade as unidade,\n"
            "    sum(e.ESTINST) as estinst, r.UNIAUX as uniaux, r.FATUNIAUX as fatuniaux, r.Fornecedor as fornecedor,\n"
            "    case when r.FATUNIAUX > 0 then 'S' else 'N' end as UsarUnidadeAuxiliar\n"
            "  from REF r inner join ESTOQUE e on e.NUMREF = r.Numref\n"
            "  group by e.LOCAL, r.TipRef, r.Numref, r.Codref, r.Ident, r.Unidade, r.UNIAUX, r.FATUNIAUX, r.Fornecedor\n"
            ") t");
    // The filter is appended as it stands, outside the derived table, so it must name the columns
    // through t, as in t.numref. A blank filter adds no where clause, which would otherwise be
    // left without a condition.
    if (!filtro.trimmed().isEmpty())
        sql += QStringLiteral("\nwhere ") + filtro;
    const auto &ordens = OrdensDoCusto(variante);
    // An order out of range falls to the nearest valid one: with the four orders by group, -1
    // becomes 0 and 9 becomes 3.
    const auto &o = ordens.at(size_t(std::clamp(ordem, 0, int(ordens.size()) - 1)));
    // ties broken by the product and place, so both engines print the rows alike
    const QString desempate = variante == TVarianteDoCusto::PorFilial ? QString::fromUtf8(", número") : QStringLiteral(", numref, local");
    return sql + u'\n' + QString::fromUtf8(o.second) + desempate;
}

// The comparisons are strict: with a minimum of 10 a stock of 10 is dropped and 10.01 stays, and a
// minimum of 0 drops rows without stock. By place SoPositivo is ignored; by branch and by group
// the two minimums are.
bool LinhaDoCustoImpressa(TVarianteDoCusto variante, const TOpcoesDoCusto &o, double quantidade, double custo)
{
    if (variante == TVarianteDoCusto::PorLocal)
        return (!o.FiltrarQuantidade || quantidade > o.QuantidadeMinima) && (!o.FiltrarCusto || custo > o.CustoMinimo);
    return !o.SoPositivo || quantidade > 0;
}

// Makes one pass over the rows, keeping running sums for the group, the place and the whole
// report. With no rows the result is just the grand total of zero, preceded by the titles except
// by branch.
std::vector<TLinhaDoCusto> CalcularCusto(TVarianteDoCusto variante, const TOpcoesDoCusto &opcoes, const std::vector<QVariantMap> &linhas,
                                         const TPerguntaDoCusto &perguntar)
{
    std::vector<TLinhaDoCusto> out;
    const bool filial = variante == TVarianteDoCusto::PorFilial, grupo = variante == TVarianteDoCusto::PorGrupo;
    // By branch the titles follow each branch heading instead, so they are added in the loop.
    if (!filial)
        out.push_back({TLinhaDoCusto::Tipo::Titulos, {}});
    double geral = 0, doLugar = 0, doGrupo = 0;
    bool lugarAberto = false, grupoAberto = false;
    QString lugarAtual, grupoAtual;
    QVariant produtoAtual;
    bool temProduto = false, primeiroDoProduto = true, primeiroDoLugar = true, primeiroDoGrupo = true;
    QVariantMap linhaDoLugar, linhaDoGrupo;
    // A group whose rows were all dropped was never marked open, so it gets no total line.
    // Clearing the flag also makes a second call harmless.
    const auto fecharGrupo = [&] {
        if (grupo && grupoAberto) {
            TLinhaDoCusto t{TLinhaDoCusto::Tipo::TotalDoGrupo, linhaDoGrupo};
            t.Total = doGrupo;
            out.push_back(std::move(t));
        }
        grupoAberto = false;
    };
    // The group closes first because its total belongs above the total of the place that contains
    // it.
    const auto fecharLugar = [&] {
        fecharGrupo();
        if ((filial || grupo) && lugarAberto) {
            TLinhaDoCusto t{TLinhaDoCusto::Tipo::TotalDoLugar, linhaDoLugar};
            t.Total = doLugar;
            out.push_back(std::move(t));
        }
        lugarAberto = false;
    };
    const char *colunaDoLugar = filial ? "Filial" : "Local";
    const char *colunaDoProduto = filial ? "Número" : "numref";
    // Marks the first row, whose place could be an empty text and so equal the initial lugarAtual;
    // without it that place would not be set up.
    bool inicio = true;
    for (const QVariantMap &m : linhas) {
        const QString lugar = TextoDaLinha(m, colunaDoLugar), g = TextoDaLinha(m, "tipref");
        const QVariant produto = CampoDaLinha(m, QString::fromUtf8(colunaDoProduto));
        const bool novoLugar = (filial || grupo) && (inicio || lugar != lugarAtual);
        // A new place also starts a new group: group A in place 1 followed by group A in place 2
        // gives two separate totals.
        const bool novoGrupo = grupo && (novoLugar || g != grupoAtual);
        if (novoLugar) {
            // The old place must be closed before its sum and its row are replaced below, as the
            // total line is built from both.
            fecharLugar();
            lugarAtual = lugar;
            doLugar = 0;
            primeiroDoLugar = true;
            linhaDoLugar = m;
        }
        if (novoGrupo) {
            fecharGrupo();
            grupoAtual = g;
            doGrupo = 0;
            primeiroDoGrupo = true;
            linhaDoGrupo = m;
        }
        // The same product in the next branch counts as new, so its number and name are printed
        // again there.
        if (!temProduto || produto != produtoAtual || novoLugar) {
            temProduto = true;
            produtoAtual = produto;
            primeiroDoProduto = true;
        }
        inicio = false;
        // The question is put even for rows that are then dropped, because the filter needs the
        // answer. Without a question function both values are zero.
        const auto [q, c] = perguntar ? perguntar(m) : std::pair<double, double>{0, 0};
        // Leaving here keeps the first-row flags set, so if a product's first row is dropped, its
        // next printed row still shows the product. Nothing is added to the sums.
        if (!LinhaDoCustoImpressa(variante, opcoes, q, c))
            continue;
        // The branch heading waits for the first row that prints, so a branch with all its rows
        // dropped leaves no trace.
        if (filial && !lugarAberto) {
            out.push_back({TLinhaDoCusto::Tipo::Filial, m});
            out.push_back({TLinhaDoCusto::Tipo::Titulos, m});
        }
        lugarAberto = true;
        grupoAberto = true;
        TLinhaDoCusto l{TLinhaDoCusto::Tipo::Item, m, primeiroDoProduto, primeiroDoLugar, primeiroDoGrupo};
        l.Quantidade = q;
        l.Custo = c;
        // The product is kept unrounded in the sums. Three rows worth 0.333 print as 0.33 each,
        // while their total of 0.999 prints as 1.00.
        l.Total = q * c;
        geral += l.Total;
        doLugar += l.Total;
        doGrupo += l.Total;
        primeiroDoProduto = primeiroDoLugar = primeiroDoGrupo = false;
        out.push_back(std::move(l));
    }
    // The last group and place have no following row to close them, so it is done here, before the
    // grand total.
    fecharLugar();
    TLinhaDoCusto g{TLinhaDoCusto::Tipo::TotalGeral, {}};
    g.Total = geral;
    out.push_back(std::move(g));
    return out;
}

// Each item must yield as many cells as its title line: seven by branch, eight by place and nine
// by group.
QStringList TextoDoCusto(TVarianteDoCusto variante, const TOpcoesDoCusto &opcoes, const std::vector<TLinhaDoCusto> &custo)
{
    QStringList out;
    const bool filial = variante == TVarianteDoCusto::PorFilial, grupo = variante == TVarianteDoCusto::PorGrupo;
    for (const TLinhaDoCusto &l : custo) {
        const QVariantMap &m = l.Valores;
        switch (l.tipo) {
        case TLinhaDoCusto::Tipo::Titulos:
            out << (filial ? QString::fromUtf8("Número | Código | Identificação | Unidade | Quantidade | Preço Unitário | Valor Total")
                    : grupo ? QString::fromUtf8("Local | Grupo | Número | Código | Identificação | Unidade | Quantidade | Custo Médio | Valor Total")
                            : QString::fromUtf8("Número | Código | Identificação | Unidade | Local | Quantidade | Custo Médio | Valor Total"));
            break;
        case TLinhaDoCusto::Tipo::Filial:
            out << QStringLiteral("Filial: %1 %2").arg(TextoDaLinha(m, "Filial"), TextoDaLinha(m, "descfil"));
            break;
        case TLinhaDoCusto::Tipo::Item: {
            const double fator = NumeroDaLinha(m, "fatuniaux");
            // The factor is tested as well as the mark, because the cost is divided by it below.
            const bool aux = opcoes.UnidadeAuxiliar && TextoDaLinha(m, "UsarUnidadeAuxiliar") == u"S" && fator > 0;
            const QString unidade = aux ? TextoDaLinha(m, "uniaux") : TextoDaLinha(m, "unidade");
            QStringList produto{TextoDaLinha(m, filial ? "Número" : "numref"), TextoDaLinha(m, filial ? "Código" : "codref"), TextoDaLinha(m, "ident")};
            // Repeated products are blanked, not removed, to keep the columns in step. By group
            // the product is printed on each row.
            if (!l.MostrarProduto && !grupo)
                produto = QStringList{QString(), QString(), QString()};
            QStringList c;
            if (grupo)
                c << (l.MostrarLocal ? TextoDaLinha(m, "Local") : QString()) << (l.MostrarGrupo ? TextoDaLinha(m, "tipref") : QString());
            c << produto << (l.MostrarProduto || grupo ? unidade : QString());
            if (!filial && !grupo)
                c << TextoDaLinha(m, "Local");
            const bool valor = !(filial && opcoes.SoPositivo && l.Quantidade <= 0);
            // Quantity and cost are converted in opposite directions, so the value stands: 10
            // units at 4.00 with a factor of 0.5 print as 5.00 at 8.00, still worth 40.00.
            c << FormatarValor(aux ? l.Quantidade * fator : l.Quantidade, 2) << FormatarValor(aux ? l.Custo / fator : l.Custo, 2)
              << (valor ? FormatarValor(l.Total, 2) : QString());
            out << c.join(QStringLiteral(" | "));
            break;
        }
        case TLinhaDoCusto::Tipo::TotalDoGrupo: out << QStringLiteral("Total do Grupo: ") + FormatarValor(l.Total, 2); break;
        case TLinhaDoCusto::Tipo::TotalDoLugar:
            out << (filial ? QStringLiteral("Total da Filial: ") : QStringLiteral("Total do Local: ")) + FormatarValor(l.Total, 2);
            break;
        case TLinhaDoCusto::Tipo::TotalGeral: out << QStringLiteral("Total Geral: ") + FormatarValor(l.Total, 2); break;
        }
    }
    return out;
}

// Two procedures are called for each row, one for the stock and one for the cost, so 500 rows mean
// 1000 calls. A narrower filter is what shortens the report.
std::vector<TLinhaDoCusto> CalcularCustoLido(db::Connection &empresa, TVarianteDoCusto variante, const TOpcoesDoCusto &opcoes,
                                             const std::vector<QVariantMap> &linhas)
{
    const bool filial = variante == TVarianteDoCusto::PorFilial;
    const auto chamar = [&](const char *nome, const QVariantMap &in, const char *saida) {
        QVariantMap entradas = in, out;
        std::vector<db::Rowset> rowsets;
        empresa.session().call(empresa, QString::fromLatin1(nome), entradas, out, rowsets);
        const QVariant v = CampoDaLinha(out, QString::fromLatin1(saida));
        // A null or absent output counts as zero, so the row can still be filtered and summed.
        return v.isNull() ? 0.0 : v.toDouble();
    };
    return CalcularCusto(variante, opcoes, linhas, [&](const QVariantMap &m) {
        if (filial) {
            // By branch the date goes in at midnight, unlike the moment passed by place below.
            const QVariantMap in{{QStringLiteral("FILIAL"), CampoDaLinha(m, QStringLiteral("Filial"))},
                                 {QStringLiteral("NUMREF"), CampoDaLinha(m, QString::fromUtf8("Número"))},
                                 {QStringLiteral("DATA"), QDateTime(opcoes.Data, QTime(0, 0))}};
            return std::pair<double, double>{chamar("BuscarEstoqueNaFilial", in, "ESTOQUE"), chamar("BuscarCustoMedioNaFilial", in, "CUSTOMEDIO")};
        }
        // the place's procedures take a moment: the end of the day
        const QVariantMap in{{QStringLiteral("LOCAL"), CampoDaLinha(m, QStringLiteral("Local"))},
                             {QStringLiteral("NUMREF"), CampoDaLinha(m, QStringLiteral("numref"))},
                             {QStringLiteral("DATA"), QDateTime(opcoes.Data, QTime(23, 59, 59, 999))}};
        return std::pair<double, double>{chamar("BuscarEstoqueNoLocal", in, "ESTOQUE"), chamar("BuscarCustoMedioNoLocal", in, "CUSTOMEDIO")};
    });
}

std::vector<TLinhaDoCusto> LerCusto(db::Connection &empresa, TVarianteDoCusto variante, const TOpcoesDoCusto &opcoes, const QString &filtro,
                                    int ordem)
{
    const db::Result r = empresa.session().execute(empresa, ConsultaDoCusto(variante, filtro, ordem), {}, 0);
    std::vector<QVariantMap> linhas = LinhasDoResultado(r);
    return CalcularCustoLido(empresa, variante, opcoes, linhas);
}

}
