/*
 * Builds the stock value statement, turns its rows into the report's lines and writes those lines
 * as text. ConsultaDoValor selects products with their stock, last entry and last exit;
 * CalcularValor walks the rows in order, values each one and inserts product and grand totals;
 * TextoDoValor formats the outcome. What the rows cannot answer is asked of stored procedures
 * through the functions in TPerguntasDoValor, which keeps the calculation itself free of the
 * database. LerValor runs the whole chain, and CalcularValorLido starts from rows already read.
 * The valuation's index has one meaning throughout: in the list shown, in the statement and in the
 * calculation.
 */
#include "PD/valor/ValorDoEstoque.h"
#include "PD/CamposDaLinha.h"

#include "platform/db/Procedures.h"
#include "platform/db/Session.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <map>

namespace pd {

namespace {

// Tolerance around zero for results of floating-point sums: -0.0000001 counts as zero, -0.001 as
// negative.
constexpr double kQuaseZero = 4e-7;

// the company's own places: neither held by others nor answered for by another branch
const char kLocaisProprios[] = "coalesce(l.Terceiro, 'N') = 'N' and l.FilialResponsavel is null";

// The conditions of an entry item and of an exit item that move stock, as the stock view has them.
const char kEntradaQueMove[] =
    "%1.NUMREF is not null and coalesce(%1.Componente, 'N') <> 'S' and coalesce(%2.SITPGTO, 'P') not in ('C', 'D')\n"
    "    and %2.Tipo in ('Entrada', 'Simples Faturamento', 'Nota de Serviço')";
// Unlike an entry, an exit is left out only for SITPGTO 'C', not for 'D'. In both conditions a
// null SITPGTO is read as 'P' and passes, and a null Componente counts as not 'S'.
const char kSaidaQueMove[] =
    "%1.NUMREF is not null and coalesce(%1.Componente, 'N') <> 'S' and coalesce(%2.SITPGTO, 'P') <> 'C' and %2.TIPMOV = 'S'";

// Both helpers put the item's alias and the document's alias into the condition, so one text
// serves queries that join the same tables twice under different names. The text is decoded as
// UTF-8 because the entry condition holds an accented word that must match the stored one.
QString entrada(const char *i, const char *d) { return QString::fromUtf8(kEntradaQueMove).arg(QLatin1String(i), QLatin1String(d)); }
QString saida(const char *i, const char *d) { return QString::fromUtf8(kSaidaQueMove).arg(QLatin1String(i), QLatin1String(d)); }

// The latest row of each product (of each product and branch when `chaves` name the branch too)
// by its date, then by its item: the rows numbered once in that order, where asking of each row
// whether a later one exists read the product's rows again for every row. A row without a date
// comes after the dated ones, so a product has one latest row. Columns are "expression as name";
// the numbered rows are grouped by their keys (one row each already) so that SQLite keeps them
// once, indexed for the join, where it read the numbering again for every row.
QString ultimoPorProduto(const QStringList &chaves, const QStringList &valores, const QString &data, const QString &de, const QString &onde)
{
    // Splits "expression as name" at the word as: "coalesce(d.DATSAI, d.DATAEMI) as datsai" gives
    // the expression for the partition and datsai for the outer select. The expression must not
    // contain " as " itself, as a cast would, or it would be cut in the wrong place.
    const auto nome = [](const QString &c) { return c.section(QStringLiteral(" as "), -1); };
    QStringList particao, grupo, fora;
    for (const QString &c : chaves) {
        particao << c.section(QStringLiteral(" as "), 0, 0);
        grupo << QStringLiteral("u.") + nome(c);
    }
    // The outer select returns the keys first and then the values. Each value passes through max
    // only because the query is grouped; with a single row left per key, max returns that row's
    // own value.
    fora = grupo;
    for (const QString &c : valores)
        fora << QStringLiteral("max(u.%1) as %1").arg(nome(c));
    // Position 1 goes to the latest date, and the highest ID_ITEM decides between equal dates. Of
    // items 10 and 12 dated the same day and item 99 without a date, item 12 is chosen. The case
    // expression puts null dates last explicitly, since database engines differ in where they sort
    // nulls. All pieces go in with one arg call, so a percent sign inside one of them is not taken
    // for a placeholder.
    return QStringLiteral("select %1 from (select %2, row_number() over (partition by %3 order by case when %4 is null then 1 else 0 end,\n"
                          "    %4 desc, i.ID_ITEM desc) as Posicao from %5\n"
                          "  where %6) u where u.Posicao = 1 group by %7")
        .arg(fora.join(QStringLiteral(", ")), (chaves + valores).join(QStringLiteral(", ")), particao.join(QStringLiteral(", ")), data, de, onde,
             grupo.join(QStringLiteral(", ")));
}

// The last exit of each product (by branch: of each product and branch), the latest exit date
// and then the latest item; one row each, so the join does not multiply the stock rows.
QString ultimaSaida(bool porFilial)
{
    // Without the branch the product alone is the key, and the place is not needed. With it, the
    // branch comes from the place of the item, or from the document's place when the item has
    // none.
    if (!porFilial)
        return ultimoPorProduto({QStringLiteral("i.NUMREF as NUMREF")}, {QStringLiteral("i.VALOR as valor"), QStringLiteral("coalesce(d.DATSAI, d.DATAEMI) as datsai")},
                                QStringLiteral("coalesce(d.DATSAI, d.DATAEMI)"),
                                QStringLiteral("DOCRECIT i inner join DOCREC d on d.NUMINT = i.NUMINT"), saida("i", "d"));
    return ultimoPorProduto({QStringLiteral("i.NUMREF as NUMREF"), QStringLiteral("l.FILIAL as FILIAL")},
                            {QStringLiteral("i.VALOR as valor"), QStringLiteral("coalesce(d.DATSAI, d.DATAEMI) as datsai")},
                            QStringLiteral("coalesce(d.DATSAI, d.DATAEMI)"),
                            QStringLiteral("DOCRECIT i inner join DOCREC d on d.NUMINT = i.NUMINT\n"
                                           "    inner join LOCAL l on l.LOCAL = coalesce(i.LOCALIT, d.LOCAL)"),
                            saida("i", "d"));
}

// The last entry of each product and branch, with the value the item adds to the average cost.
QString ultimaEntradaPorFilial()
{
    // Keeps an entry only if no later one exists for the same product and branch: a later date, or
    // the same date with a higher ID_ITEM. The same movement condition is applied to both sides,
    // under aliases i, d and o, q; if the inner side lacked it, an entry that moves no stock could
    // hide the one that does.
    return QString::fromUtf8(
               "select i.NUMREF, l.FILIAL, i.VALOR as valor, coalesce(d.DATENT, d.DATAEMI) as datent,\n"
               "    dbo.CalcularValorDoCustoMedio((select max(p.BaseFiscal) from PEMPRESA p), i.CODICMS, i.VALOR, i.ICMS, i.IPI, i.DESPESAS,\n"
               "      i.ICMSSTINC, i.ICMSDESP, i.IPIDESP, i.PIS, i.COFINS) as custofilial\n"
               "  from DOCPAGIT i inner join DOCPAG d on d.NUMINT = i.NUMINT inner join LOCAL l on l.LOCAL = coalesce(i.LOCALIT, d.LOCAL)\n"
               "  where %1 and not exists (select 1 from DOCPAGIT o inner join DOCPAG q on q.NUMINT = o.NUMINT\n"
               "    inner join LOCAL k on k.LOCAL = coalesce(o.LOCALIT, q.LOCAL)\n"
               "    where o.NUMREF = i.NUMREF and k.FILIAL = l.FILIAL and %2 and (coalesce(q.DATENT, q.DATAEMI) > coalesce(d.DATENT, d.DATAEMI)\n"
               "      or (coalesce(q.DATENT, q.DATAEMI) = coalesce(d.DATENT, d.DATAEMI) and o.ID_ITEM > i.ID_ITEM)))")
        .arg(entrada("i", "d"), entrada("o", "q"));
}

}

QString UltimaSaidaPorProduto() { return ultimaSaida(false); }

// The product-wide counterpart used by place: the latest entry in any branch, dated by DATENT or,
// when that is null, by DATAEMI.
QString UltimaEntradaPorProduto()
{
    return ultimoPorProduto({QStringLiteral("i.NUMREF as NUMREF")},
                            {QStringLiteral("i.VALOR as valor"), QStringLiteral("i.QTDE as Qtde"), QStringLiteral("coalesce(d.DATENT, d.DATAEMI) as datent")},
                            QStringLiteral("coalesce(d.DATENT, d.DATAEMI)"),
                            QStringLiteral("DOCPAGIT i inner join DOCPAG d on d.NUMINT = i.NUMINT"), entrada("i", "d"));
}

// The position in this list is the Totalizar value that ConsultaDoValor and CalcularValor test, so
// entries cannot be reordered or inserted without changing both. Positions 0 to 5 are common to
// the variants; 6 is the net cost by place but the branch's last cost by branch, and 7 exists only
// by place.
QStringList TotalizacoesDoValor(TVarianteDoValor variante)
{
    QStringList itens{QString::fromUtf8("Último custo"), QString::fromUtf8("Custo médio"), QStringLiteral("Custo corrigido"),
                      QStringLiteral("Custo na tabela"), QString::fromUtf8("Preço na tabela"), QString::fromUtf8("Última venda")};
    if (variante == TVarianteDoValor::PorLocal)
        itens << QString::fromUtf8("Custo Líquido") << QStringLiteral("Custo Original");
    else
        itens << QString::fromUtf8("Último Custo na Filial");
    return itens;
}

// Built once and shared. The order's index selects the entry, and each has one clause per variant,
// to which ConsultaDoValor appends the columns that break ties.
const std::vector<TOrdemDoValor> &OrdensDoValor()
{
    static const std::vector<TOrdemDoValor> ordens = {
        {"Numérica", "order by numref", "order by numref, Filial"},
        {"Código", "order by codref", "order by codref, Filial"},
        {"Fabricante", "order by fornecedor", "order by fornecedor, Filial"},
        {"Grupo e Identificação", "order by tipref,ident", "order by tipref,ident, Filial"},
        {"Identificação", "order by ident", "order by ident, Filial"},
    };
    return ordens;
}

// Wraps the whole selection as t, so the condition and the order work on output names such as
// numref and Local, whichever table they came from. Both variants begin from the products with
// outer joins, so a product without stock rows still yields one row, with the place (branch) and
// quantity null. The column names given here are the keys by which the calculation later reads
// each row.
QString ConsultaDoValor(TVarianteDoValor variante, int totalizar, const QString &condicao, int ordem)
{
    const bool filial = variante == TVarianteDoValor::PorFilial;
    QStringList linhas{QStringLiteral("select t.* from (")};
    const QString produto = QString::fromUtf8(
        "  select r.Numref as numref, r.Codref as codref, r.Ident as ident, r.TipRef as tipref, r.Unidade as unidade, r.[Aplicação] as [Aplicação],\n"
        "    ue.datent as datent, us.datsai as datsai, r.Valorserv as valorserv, r.Fornecedor as fornecedor, r.VALTABEXT as valtabext,\n"
        "    r.UNIAUX as uniaux, r.FATUNIAUX as fatuniaux, case when r.FATUNIAUX > 0 then 'S' else 'N' end as UsarUnidadeAuxiliar,\n"
        "    ue.valor as [Último Custo], us.valor as [Última Venda], e.COR as cor, c.[Descrição] as DescCor, e.ESTINST as estinst,");
    linhas << produto;
    if (!filial) {
        QString extras = QStringLiteral("    e.LOCAL as Local, l.DESCLOC as descloc");
        // the net and original costs only when they value the run
        if (totalizar == 6)
            extras += QString::fromUtf8(",\n    dbo.CalcularCustoLiquido(r.Numref, :Data) as [Custo Líquido]");
        // Like the net cost above, this calls a function for each product with the :Data
        // parameter, so the statement has that parameter only for valuations 6 and 7 by place.
        if (totalizar == 7)
            extras += QStringLiteral(",\n    dbo.CalcularCustoOriginal(r.Numref, :Data) as [Custo Original]");
        linhas << extras
               << QStringLiteral("  from REF r")
               << QStringLiteral("  left outer join ESTOQUE e on e.NUMREF = r.Numref")
               << QStringLiteral("  left outer join (%1) ue on ue.NUMREF = r.Numref").arg(UltimaEntradaPorProduto())
               << QStringLiteral("  left outer join (%1) us on us.NUMREF = r.Numref").arg(ultimaSaida(false))
               << QString::fromUtf8("  left outer join COR c on c.[Código] = e.COR")
               << QStringLiteral("  left outer join LOCAL l on l.LOCAL = e.LOCAL");
    } else {
        // a branch's stock by colour: its own places' rows summed before anything is asked
        linhas << QStringLiteral("    e.FILIAL as Filial, f.DESCFIL as descfil, ue.custofilial as [Último Custo na Filial]")
               << QStringLiteral("  from REF r")
               << QStringLiteral("  left outer join (select s.NUMREF, l.FILIAL, coalesce(s.COR, '') as COR, sum(s.ESTINST) as ESTINST from ESTOQUE s\n"
                                 "    inner join LOCAL l on l.LOCAL = s.LOCAL where %1 group by s.NUMREF, l.FILIAL, coalesce(s.COR, '')) e on e.NUMREF = r.Numref")
                      .arg(QLatin1String(kLocaisProprios))
               << QStringLiteral("  left outer join (%1) ue on ue.NUMREF = r.Numref and ue.FILIAL = e.FILIAL").arg(ultimaEntradaPorFilial())
               << QStringLiteral("  left outer join (%1) us on us.NUMREF = r.Numref and us.FILIAL = e.FILIAL").arg(ultimaSaida(true))
               << QString::fromUtf8("  left outer join COR c on c.[Código] = e.COR")
               << QStringLiteral("  left outer join FILIAL f on f.FILIAL = e.FILIAL");
    }
    // This test stays inside t, apart from the user's condition, so no filter can widen the report
    // beyond these products.
    linhas << QStringLiteral("  where r.Tipo = 'G'") << QStringLiteral(") t");
    // A blank condition adds no where clause, which would otherwise stand without an expression.
    if (!condicao.trimmed().isEmpty())
        linhas << QStringLiteral("where ") + condicao;
    // The clamp keeps an index outside the list from failing: -1 uses the first order, and 9 uses
    // the last, at position 4.
    const TOrdemDoValor &o = OrdensDoValor().at(std::clamp(ordem, 0, int(OrdensDoValor().size()) - 1));
    // the product, place (branch) and colour break ties, so both engines print the rows alike
    linhas << QString::fromUtf8(filial ? o.PorFilial : o.PorLocal)
                  + (filial ? QStringLiteral(", numref, cor") : QStringLiteral(", numref, Local, cor"));
    return linhas.join(u'\n');
}

// Without the filter every quantity passes. With it, the quantity must exceed the minimum, not
// merely equal it: for a minimum of 5, 5 is left out and 5.5 printed. Negative stock passes only
// when asked for, and then regardless of the minimum.
bool QuantidadeImpressa(const TOpcoesDoValor &o, double q)
{
    return !o.FiltrarQuantidade || q > o.QuantidadeMinima || (o.MostrarNegativo && q < -kQuaseZero);
}

// Judges the total value, not the quantity. When filtering, a product whose items were all left
// out has a total of 0 and gets no total line; without the filter the line always appears.
bool TotalDoProdutoImpresso(const TOpcoesDoValor &o, double total)
{
    return !o.FiltrarQuantidade || total > 0 || (o.MostrarNegativo && std::abs(total) > kQuaseZero);
}

// Produces the titles, then for each product its items and its total, then the grand total. A
// product is a run of consecutive rows with the same numref, so the result depends on the order of
// the rows: a numref that returns after another one opens a new run with its own total.
std::vector<TLinhaDoValor> CalcularValor(TVarianteDoValor variante, const TOpcoesDoValor &opcoes, const std::vector<QVariantMap> &linhas,
                                         const TPerguntasDoValor &perguntas)
{
    const bool filial = variante == TVarianteDoValor::PorFilial;
    std::vector<TLinhaDoValor> out;
    out.push_back({TLinhaDoValor::Tipo::Titulos, {}});
    double totalGeral = 0, totalDoProduto = 0;
    bool primeiro = true, temProduto = false;
    QVariant produtoAtual;
    QVariantMap linhaDoProduto;
    // Closes the current run. It is called both when the product changes and after the last row;
    // temProduto makes the very first call do nothing, as there is no product yet.
    const auto fecharProduto = [&] {
        if (temProduto && TotalDoProdutoImpresso(opcoes, totalDoProduto)) {
            TLinhaDoValor l{TLinhaDoValor::Tipo::TotalDoProduto, linhaDoProduto};
            l.Total = totalDoProduto;
            out.push_back(std::move(l));
        }
    };
    // Gives the unit value by the chosen valuation. Costs that depend on a procedure are asked
    // through perguntas, and a function left unset counts as 0, so a caller only needs to supply
    // those its options use.
    const auto unitario = [&](const QVariantMap &m) -> double {
        switch (opcoes.Totalizar) {
        case 0: return NumeroDaLinha(m, "Último Custo");
        case 1: return perguntas.CustoMedio ? perguntas.CustoMedio(m) : 0;
        case 2: return perguntas.CustoCorrigido ? perguntas.CustoCorrigido(m) : 0;
        case 3: return NumeroDaLinha(m, "valtabext");
        case 4: return NumeroDaLinha(m, "valorserv");
        case 5: return NumeroDaLinha(m, "Última Venda");
        case 6: return NumeroDaLinha(m, filial ? "Último Custo na Filial" : "Custo Líquido");
        case 7: return filial ? 0 : NumeroDaLinha(m, "Custo Original");
        }
        return 0;
    };
    for (const QVariantMap &m : linhas) {
        const QVariant produto = CampoDaLinha(m, QStringLiteral("numref"));
        if (!temProduto || produto != produtoAtual) {
            fecharProduto();
            temProduto = true;
            produtoAtual = produto;
            // The run's first row identifies the product in its total line, even if that row
            // itself is filtered out.
            linhaDoProduto = m;
            totalDoProduto = 0;
            primeiro = true;
        }
        // The final stock is already in the row; at another date the quantity has to be asked for,
        // row by row.
        const double q = opcoes.EstoqueFinal ? NumeroDaLinha(m, "estinst") : (perguntas.Quantidade ? perguntas.Quantidade(m) : 0);
        // A row left out adds nothing to the totals and does not clear primeiro, so the product's
        // columns appear on its first printed line. With quantities 0 and 5, a minimum of 0 and a
        // unit cost of 2, the first row is dropped, the second shows the product and its total is
        // 10. The unit value is asked only after this test, which spares a procedure call for
        // dropped rows.
        if (!QuantidadeImpressa(opcoes, q))
            continue;
        TLinhaDoValor l{TLinhaDoValor::Tipo::Item, m, primeiro};
        l.Quantidade = q;
        l.Unitario = unitario(m);
        l.Total = l.Unitario * q;
        totalDoProduto += l.Total;
        totalGeral += l.Total;
        primeiro = false;
        out.push_back(std::move(l));
    }
    // The last product has no following row to close it, so it is closed here, before the grand
    // total. The grand total adds every printed item, including those of a product whose own total
    // line is suppressed.
    fecharProduto();
    TLinhaDoValor g{TLinhaDoValor::Tipo::TotalGeral, {}};
    g.Total = totalGeral;
    out.push_back(std::move(g));
    return out;
}

QString FormatarValor(double v, int decimais)
{
    const double escala = std::pow(10.0, decimais);
    // Avoids a negative zero. With 2 decimals, -0.004 becomes -0.4 when scaled and rounds to zero,
    // so it prints as 0,00 and not -0,00; -0.006 rounds to -1 and keeps its sign.
    if (std::abs(std::round(v * escala)) < 0.5)
        v = 0;
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', decimais);
}

// Writes one text line per computed line. Titles and items have the same eleven columns, so a
// column added to one must be added to the other.
QStringList TextoDoValor(TVarianteDoValor variante, const TOpcoesDoValor &opcoes, const std::vector<TLinhaDoValor> &valor)
{
    const bool filial = variante == TVarianteDoValor::PorFilial;
    QStringList out;
    const auto data = [](const QVariantMap &m, const char *c) {
        // A null or invalid date prints as blank, as for a product that never had an entry or
        // exit.
        const QDateTime d = CampoDaLinha(m, QString::fromLatin1(c)).toDateTime();
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    };
    for (const TLinhaDoValor &l : valor) {
        const QVariantMap &m = l.Valores;
        switch (l.tipo) {
        case TLinhaDoValor::Tipo::Titulos:
            out << QString::fromUtf8("Número | Código | Identificação | Grupo | UN | Últ.Ent. | Últ.Saí. | %1 | Qtde | Valor | Total")
                       .arg(filial ? QStringLiteral("Filial") : QStringLiteral("Local"));
            break;
        case TLinhaDoValor::Tipo::Item: {
            const double fator = NumeroDaLinha(m, "fatuniaux");
            // All three conditions are needed: the option, the product's own mark and a positive
            // factor. The last also protects the division further down.
            const bool aux = opcoes.UnidadeAuxiliar && TextoDaLinha(m, "UsarUnidadeAuxiliar") == u"S" && fator > 0;
            QStringList c;
            if (l.MostrarProduto)
                c << TextoDaLinha(m, "numref") << TextoDaLinha(m, "codref") << TextoDaLinha(m, "ident") << TextoDaLinha(m, "tipref")
                  << (aux ? TextoDaLinha(m, "uniaux") : TextoDaLinha(m, "unidade")) << data(m, "datent") << data(m, "datsai");
            else
                c << QString() << QString() << QString() << QString() << QString() << QString() << QString();
            const QString cor = TextoDaLinha(m, "cor");
            const QString lugar = TextoDaLinha(m, filial ? "Filial" : "Local");
            // The quantity is multiplied by the factor and the unit value divided by it, so the
            // total needs no conversion: 10 units at 4 with a factor of 0.5 print as 5 at 8, and
            // the total is 40 either way. Auxiliary quantities and those by branch have 2
            // decimals; by place they have 4.
            c << (cor.isEmpty() ? lugar : lugar + u' ' + cor)
              << (aux ? FormatarValor(l.Quantidade * fator, 2) : FormatarValor(l.Quantidade, filial ? 2 : 4))
              << FormatarValor(aux ? l.Unitario / fator : l.Unitario, 4) << FormatarValor(l.Total, 2);
            out << c.join(QStringLiteral(" | "));
            break;
        }
        case TLinhaDoValor::Tipo::TotalDoProduto:
            out << QStringLiteral("Total do Produto %1: %2").arg(TextoDaLinha(m, "numref"), FormatarValor(l.Total, 2));
            break;
        case TLinhaDoValor::Tipo::TotalGeral:
            out << QStringLiteral("Total Geral: ") + FormatarValor(l.Total, 2);
            break;
        }
    }
    return out;
}

namespace {

// Calls a procedure and returns one of its outputs as a number. A null output counts as 0, so a
// product without an answer is valued at zero instead of stopping the report.
double chamarProcedimento(db::Connection &c, const char *nome, const QVariantMap &entradas, const char *saida)
{
    QVariantMap in = entradas, out;
    std::vector<db::Rowset> rowsets;
    c.session().call(c, QString::fromLatin1(nome), in, out, rowsets);
    const QVariant v = CampoDaLinha(out, QString::fromLatin1(saida));
    return v.isNull() ? 0.0 : v.toDouble();
}

}

// Without the final stock the chosen date stands. With it, the moment is one day after the last
// movement or the current one, whichever is later, so movements dated ahead are included: a last
// movement on the 10th gives the 11th for a run on the 5th, but a run on the 20th uses the 20th.
// Without a valid last movement, agora is used.
QDateTime DataDoValor(db::Connection &empresa, const TOpcoesDoValor &opcoes, const QDateTime &agora)
{
    if (!opcoes.EstoqueFinal)
        return opcoes.Data;
    QVariantMap in, out;
    std::vector<db::Rowset> rowsets;
    empresa.session().call(empresa, QStringLiteral("BuscarDataUltimoMovimento"), in, out, rowsets);
    const QDateTime ultima = CampoDaLinha(out, QStringLiteral("DATA")).toDateTime();
    const QDateTime depois = ultima.isValid() ? ultima.addDays(1) : QDateTime();
    return depois.isValid() && depois >= agora ? depois : agora;
}

// Supplies the three questions with procedure calls and leaves the rest to CalcularValor. The
// functions refer to this call's arguments and locals, so they must not outlive it; they are used
// only during the final call below.
std::vector<TLinhaDoValor> CalcularValorLido(db::Connection &empresa, TVarianteDoValor variante, const TOpcoesDoValor &opcoes,
                                             const std::vector<QVariantMap> &linhas, const QDateTime &agora)
{
    const bool filial = variante == TVarianteDoValor::PorFilial;
    const QDateTime data = DataDoValor(empresa, opcoes, agora);
    const QString lugar = filial ? QStringLiteral("FILIAL") : QStringLiteral("LOCAL");
    const QString colunaDoLugar = filial ? QStringLiteral("Filial") : QStringLiteral("Local");
    TPerguntasDoValor p;
    // Asks for the stock of one product, colour and place (branch). When the hour counts, the
    // exact moment goes to one pair of procedures; otherwise midnight of the day goes to the
    // other, so the name and the DATA value must change together.
    p.Quantidade = [&, filial](const QVariantMap &m) {
        const QVariantMap in{{lugar, CampoDaLinha(m, colunaDoLugar)}, {QStringLiteral("COR"), CampoDaLinha(m, QStringLiteral("cor")).toString()},
                             {QStringLiteral("NUMREF"), CampoDaLinha(m, QStringLiteral("numref"))},
                             {QStringLiteral("DATA"), opcoes.ConsiderarHora ? data : QDateTime(data.date(), QTime(0, 0))}};
        const char *nome = opcoes.ConsiderarHora ? (filial ? "BuscarEstoqueInicialNaFilialCor" : "BuscarEstoqueInicialNoLocalCor")
                                                 : (filial ? "BuscarEstoqueNaFilialCor" : "BuscarEstoqueNoLocalCor");
        return chamarProcedimento(empresa, nome, in, "ESTOQUE");
    };
    // the average cost does not depend on the colour: asked once per product and place (branch)
    auto custos = std::make_shared<std::map<std::pair<QString, qint64>, double>>();
    p.CustoMedio = [&, filial, custos](const QVariantMap &m) {
        const std::pair<QString, qint64> chave{CampoDaLinha(m, colunaDoLugar).toString(), CampoDaLinha(m, QStringLiteral("numref")).toLongLong()};
        // A cost of 0 is remembered like any other, so a product without an average cost is not
        // asked for again in each colour.
        if (auto it = custos->find(chave); it != custos->end())
            return it->second;
        // For the final stock the cost is taken at agora and not at data, which may lie after the
        // present when movements are dated ahead.
        const QDate dia = opcoes.EstoqueFinal ? agora.date() : data.date();
        QVariantMap in{{lugar, CampoDaLinha(m, colunaDoLugar)}, {QStringLiteral("NUMREF"), CampoDaLinha(m, QStringLiteral("numref"))}};
        double v = 0;
        if (opcoes.ConsiderarHora) {
            in.insert(QStringLiteral("DATA"), opcoes.EstoqueFinal ? agora : data);
            v = chamarProcedimento(empresa, filial ? "BuscarCustoMedioInicialNaFilial" : "BuscarCustoMedioInicialNoLocal", in, "CUSTOMEDIO");
        } else if (filial) {
            in.insert(QStringLiteral("DATA"), QDateTime(dia, QTime(0, 0)));
            v = chamarProcedimento(empresa, "BuscarCustoMedioNaFilial", in, "CUSTOMEDIO");
        } else {
            // the place's procedure takes a moment: the end of the day
            in.insert(QStringLiteral("DATA"), QDateTime(dia, QTime(23, 59, 59, 999)));
            v = chamarProcedimento(empresa, "BuscarCustoMedioNoLocal", in, "CUSTOMEDIO");
        }
        custos->emplace(chave, v);
        return v;
    };
    // Corrects the last cost from the date of the last entry to the day of the run, using the
    // index in opcoes.Moeda. For the final stock that day is today's. Nothing is remembered here,
    // so each printed row makes its own call.
    p.CustoCorrigido = [&](const QVariantMap &m) {
        const QVariantMap in{{QStringLiteral("INDICE"), opcoes.Moeda}, {QStringLiteral("VALORORIGINAL"), CampoDaLinha(m, QString::fromUtf8("Último Custo"))},
                             {QStringLiteral("DATADOVALORORIGINAL"), CampoDaLinha(m, QStringLiteral("datent"))},
                             {QStringLiteral("DATAATUAL"), QDateTime((opcoes.EstoqueFinal ? agora : data).date(), QTime(0, 0))}};
        return chamarProcedimento(empresa, "AtualizarValor", in, "VALORATUAL");
    };
    return CalcularValor(variante, opcoes, linhas, p);
}

// Runs the report without a window: statement, rows and calculation. The same agora is used for
// the statement's date and again in CalcularValorLido, so both derive their moment from one
// instant.
std::vector<TLinhaDoValor> LerValor(db::Connection &empresa, TVarianteDoValor variante, const TOpcoesDoValor &opcoes,
                                    const QString &condicao, int ordem, const QDateTime &agora)
{
    const QDateTime data = DataDoValor(empresa, opcoes, agora);
    // Answers only the parameter Data, in upper or lower case; any other name gets a null value.
    const db::ParamLookup parametros = [&](const QString &nome) {
        return nome.compare(u"Data", Qt::CaseInsensitive) == 0 ? QVariant(data) : QVariant();
    };
    const db::Result r = empresa.session().execute(empresa, ConsultaDoValor(variante, opcoes.Totalizar, condicao, ordem), parametros, 0);
    std::vector<QVariantMap> linhas;
    linhas.reserve(r.rows.size());
    for (const QVariantList &l : r.rows) {
        QVariantMap m;
        // Each row becomes a map keyed by column name, the form CalcularValor reads. The loop
        // stops at the shorter of columns and values, so a short row only lacks its last fields.
        for (size_t i = 0; i < r.columns.size() && qsizetype(i) < l.size(); ++i)
            m.insert(r.columns.at(i).name, l.at(qsizetype(i)));
        linhas.push_back(std::move(m));
    }
    return CalcularValorLido(empresa, variante, opcoes, linhas, agora);
}

}
