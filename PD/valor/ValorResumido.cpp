/*
 * Builds one SQL statement giving stock and unit value per product and place, then folds its rows
 * in memory into three pages of totals: by manufacturer, by product group and by place or branch.
 * LerResumido runs the whole path: Consulta writes the text, the session executes it, and
 * CalcularResumido hands the rows to the calcular template. The resulting flat list of typed lines
 * is then turned into text by TextoDoResumido or into table rows by PaginasDoResumido. The value
 * choice is an index shared by the item list, the joins, the column names and the enum, so those
 * orders must stay aligned.
 */
#include "PD/valor/ValorResumido.h"
#include "PD/CamposDaLinha.h"

#include "PD/valor/ValorDoEstoque.h"
#include "platform/db/Session.h"

#include <algorithm>
#include <array>
#include <map>

namespace pd {


// The position of an item here is the number kept in Totalizar: 0 picks CustoMedio, 1
// ValorDeCusto, 2 ValorDeVenda, 3 UltimaEntrada and 4 UltimaSaida. Reordering the items means
// reordering kValores, the usa() tests and the column table in calcular as well.
QStringList TotalizacoesDoResumido()
{
    return {QString::fromUtf8("Custo médio"), QStringLiteral("Custo na tabela"), QString::fromUtf8("Preço na tabela"),
            QString::fromUtf8("Última entrada"), QString::fromUtf8("Última saída")};
}

namespace {

// Declared ahead because ConsultaDoResumido calls it before its body; the unnamed namespace below
// reopens this same one.
QString Consulta(TVarianteDoResumido variante, bool estoqueAtual, const QString &filtro, int totalizar, bool soOQueSeTotaliza);

}

// Hands out the statement with the whole column set of the derived table. A negative totalizar
// keeps every value column and its join; 0 to 4 keeps the columns but fills in CustoMedio,
// UltimaEntrada and UltimaSaida only for the one chosen.
QString ConsultaDoResumido(TVarianteDoResumido variante, bool estoqueAtual, const QString &filtro, int totalizar)
{
    return Consulta(variante, estoqueAtual, filtro, totalizar, false);
}

namespace {

// With `soOQueSeTotaliza` the rows hand over only the columns the pages read (the place's, the
// group's, the manufacturer's, the stock and the value totalled): the others, read for every
// product, were about a tenth of the statement.
QString Consulta(TVarianteDoResumido variante, bool estoqueAtual, const QString &filtro, int totalizar, bool soOQueSeTotaliza)
{
    const bool filial = variante == TVarianteDoResumido::PorFilial;
    // the value totalled is read from its own join alone (by branch, the average cost); the
    // others stand as columns without a value
    if (totalizar >= 0)
        totalizar = filial ? 0 : std::clamp(totalizar, 0, 4);
    // True for every index when no single value was asked for. Indexes 1 and 2 are never tested,
    // since those values are plain columns of REF and cost no join.
    const auto usa = [totalizar](int t) { return totalizar < 0 || totalizar == t; };
    // A product with a stock row but no movement before the day has no mv match, and coalesce
    // makes its stock 0 rather than null.
    const QString q = estoqueAtual ? QStringLiteral("coalesce(g.ESTINST, 0)") : QStringLiteral("coalesce(mv.Q, 0)");
    // Indexed by totalizar, which is already clamped to 0..4 where this is read.
    static const char *const kValores[] = {"CustoMedio", "ValorDeCusto", "ValorDeVenda", "UltimaEntrada", "UltimaSaida"};
    // The narrow list needs one chosen value, so a negative totalizar falls back to t.* even when
    // the caller asked for the narrow form. A column that calcular starts to read must be added
    // here too, or it arrives as null and counts as 0 or empty text.
    const QString colunas = soOQueSeTotaliza && totalizar >= 0
                                ? QStringLiteral("t.%1, t.%2, t.TIPREF, t.DESCTIPO, t.FORNECEDOR, t.NOMECAD, t.Q, t.FATUNIAUX, t.%3")
                                      .arg(filial ? QStringLiteral("FILIAL") : QStringLiteral("LOCAL"),
                                           filial ? QStringLiteral("DESCFIL") : QStringLiteral("DESCLOC"),
                                           QLatin1String(kValores[totalizar]))
                                : QStringLiteral("t.*");
    // ESTOQUE drives the rows, so a product without a stock row in a place is not listed there,
    // whatever its movements. The average cost belongs to the branch and is joined to all its
    // places: balances of 10 at 2.00, 30 at 4.00 and -5 at 9.00 give (20 + 120) / 40 = 3.50, the
    // negative one weighing nothing. With no positive balance the cost is 0. A join left out
    // becomes a blank line in the text.
    QStringList linhas{
        QStringLiteral("select %1 from (").arg(colunas),
        QStringLiteral("  select l.FILIAL as FILIAL, f.DESCFIL as DESCFIL, g.LOCAL as LOCAL, l.DESCLOC as DESCLOC, r.TIPREF as TIPREF, tp.DESCTIPO as DESCTIPO,"),
        QStringLiteral("    r.FORNECEDOR as FORNECEDOR, c.NOMECAD as NOMECAD, g.NUMREF as NUMREF, r.FATUNIAUX as FATUNIAUX,"),
        QStringLiteral("    %1 as Q,").arg(q),
        usa(0) ? QStringLiteral("    coalesce(cm.CustoMedio, 0) as CustoMedio,") : QStringLiteral("    0 as CustoMedio,"),
        QStringLiteral("    r.VALTABEXT as ValorDeCusto, r.Valorserv as ValorDeVenda, %1 as UltimaEntrada, %2 as UltimaSaida")
            .arg(usa(3) ? QStringLiteral("ue.valor") : QStringLiteral("null"), usa(4) ? QStringLiteral("us.valor") : QStringLiteral("null")),
        // a place's colour rows of one product make one row, asked once
        QStringLiteral("  from (select LOCAL, NUMREF, sum(ESTINST) as ESTINST from ESTOQUE group by LOCAL, NUMREF) g"),
        QStringLiteral("  inner join LOCAL l on l.LOCAL = g.LOCAL"),
        QStringLiteral("  left outer join FILIAL f on f.FILIAL = l.FILIAL"),
        QStringLiteral("  inner join REF r on r.Numref = g.NUMREF"),
        // a product whose group is missing prints under an empty group
        QStringLiteral("  left outer join TIPREF tp on tp.TIPREF = r.TIPREF"),
        QStringLiteral("  left outer join CADASTRO c on c.NUMCAD = r.FORNECEDOR"),
        usa(3) ? QStringLiteral("  left outer join (%1) ue on ue.NUMREF = g.NUMREF").arg(UltimaEntradaPorProduto()) : QString(),
        usa(4) ? QStringLiteral("  left outer join (%1) us on us.NUMREF = g.NUMREF").arg(UltimaSaidaPorProduto()) : QString(),
        // The movements before the day summed once by place and product, and each branch's
        // average cost from its own places' last positions before the day, weighed by their
        // positive balances: one statement for every row rather than two per row. The
        // movements' place is grouped and matched as the place's code compares, without case
        // or accents, as the stock rows' own.
        estoqueAtual ? QString()
                     : QStringLiteral("  left outer join (select m.Local collate Latin1_General_CI_AI as Local, m.Produto as Produto, sum(m.Qtde) as Q from MovEstoque m\n"
                                      "    where m.Data < :DATA group by m.Local collate Latin1_General_CI_AI, m.Produto) mv\n"
                                      "    on g.LOCAL = mv.Local and mv.Produto = g.NUMREF"),
        !usa(0) ? QString() : QStringLiteral("  left outer join (select p.FILIAL as FILIAL, c.NUMREF as NUMREF,\n"
                       "      case when sum(case when c.Saldo > 0 then c.Saldo else 0 end) > 0\n"
                       "        then sum(case when c.Saldo > 0 then c.Saldo * c.CustoMedio else 0 end) / sum(case when c.Saldo > 0 then c.Saldo else 0 end)\n"
                       "        else 0 end as CustoMedio\n"
                       "    from CustoMedioLocal c\n"
                       "    inner join LOCAL p on p.LOCAL = c.LOCAL and coalesce(p.Terceiro, 'N') = 'N' and p.FilialResponsavel is null\n"
                       "    where c.DATA = (select max(x.DATA) from CustoMedioLocal x where x.LOCAL = c.LOCAL and x.NUMREF = c.NUMREF and x.DATA < :DATA)\n"
                       "    group by p.FILIAL, c.NUMREF) cm on cm.FILIAL = l.FILIAL and cm.NUMREF = g.NUMREF"),
        // a branch counts its own places, as its stock procedures do
        filial ? QStringLiteral("  where coalesce(l.Terceiro, 'N') = 'N' and l.FilialResponsavel is null") : QString(),
        QStringLiteral(") t"),
    };
    // The filter stands outside the derived table, so it must use that table's output names, such
    // as LOCAL or TIPREF. A filter of blanks alone adds no where clause, which would otherwise be
    // left without a condition.
    if (!filtro.trimmed().isEmpty())
        linhas << QStringLiteral("where ") + filtro;
    // The narrow list leaves out NUMREF and, by branch, LOCAL, so the sort keys have to be named
    // through t.
    const QString t = colunas == u"t.*" ? QString() : QStringLiteral("t.");
    // The pages do not depend on this order, since calcular regroups the rows in sorted maps.
    linhas << (filial ? QStringLiteral("order by %1FILIAL, %1LOCAL, %1NUMREF").arg(t) : QStringLiteral("order by %1LOCAL, %1NUMREF").arg(t));
    return linhas.join(u'\n');
}

}

namespace {

// The columns the pages read, found once by name (the engines spell names their own way) and
// then read by their place in every row.
enum Coluna {
    // These enumerators index kNomesDasColunas and the lookup arrays of both CalcularResumido
    // overloads; a new column goes before kColunas, which serves as the count, and at the same
    // position in the name table.
    cFILIAL, cDESCFIL, cLOCAL, cDESCLOC, cTIPREF, cDESCTIPO, cFORNECEDOR, cNOMECAD, cQ, cFATUNIAUX,
    cCustoMedio, cValorDeCusto, cValorDeVenda, cUltimaEntrada, cUltimaSaida, kColunas
};
const char *const kNomesDasColunas[kColunas] = {"FILIAL", "DESCFIL", "LOCAL", "DESCLOC", "TIPREF", "DESCTIPO", "FORNECEDOR", "NOMECAD", "Q",
                                                "FATUNIAUX", "CustoMedio", "ValorDeCusto", "ValorDeVenda", "UltimaEntrada", "UltimaSaida"};

// Shared by both row sources: valor(i, c) returns column c of row i, and a null QVariant where the
// column is absent. Rows may come in any order, since everything is summed into maps before the
// first line is written.
template <class Valor>
std::vector<TLinhaDoResumido> calcular(TVarianteDoResumido variante, const TOpcoesDoResumido &opcoes, size_t quantas, Valor valor)
{
    const bool filial = variante == TVarianteDoResumido::PorFilial;
    const auto texto = [&](size_t i, Coluna c) { return valor(i, c).toString().trimmed(); };
    // A null quantity, factor or price counts as 0, so the row still appears under its place and
    // item without adding value.
    const auto numero = [&](size_t i, Coluna c) {
        const QVariant v = valor(i, c);
        return v.isNull() ? 0.0 : v.toDouble();
    };
    struct Soma {
        double estoque = 0, valor = 0;
    };
    // by place (branch), then by manufacturer or group: ordered maps give the pages their order
    std::map<QString, QString> lugares;
    // The numeric code leads the key, so manufacturer 9 comes before 10. The caption is part of
    // the key too: one code with two different names makes two items.
    std::map<QString, std::map<std::pair<qint64, QString>, Soma>> porCadastro;  // manufacturer, its caption
    // Group codes are compared as text, so "10" comes before "9".
    std::map<QString, std::map<std::pair<QString, QString>, Soma>> porGrupo;
    std::map<QString, Soma> geral;
    // By branch the average cost is used whatever the option says, matching the single value
    // column that Consulta selects for a branch.
    const int totalizar = filial ? 0 : opcoes.Totalizar;
    static const Coluna colunas[] = {cCustoMedio, cValorDeCusto, cValorDeVenda, cUltimaEntrada, cUltimaSaida};
    // Clamped as in Consulta, so the column read is the one selected; a negative choice reads the
    // average cost.
    const Coluna colunaDoValor = colunas[std::clamp(totalizar, 0, 4)];
    for (size_t i = 0; i < quantas; ++i) {
        // The trimmed code is the key on all three pages, so codes that differ only in padding
        // fall together.
        const QString lugar = texto(i, filial ? cFILIAL : cLOCAL);
        lugares[lugar] = filial ? texto(i, cDESCFIL) : texto(i, cDESCLOC);
        const double q = numero(i, cQ), fator = numero(i, cFATUNIAUX);
        // Only the displayed stock is converted; a factor that is null, zero or negative leaves
        // the quantity as it is.
        const double estoque = opcoes.UnidadeAuxiliar && fator > 0 ? q * fator : q;
        // Uses the unconverted q because the unit value is per base unit: with q = 10, factor 0.5
        // and a cost of 4.00, the row adds 5 to the stock and 40.00 to the value.
        const double valorDaLinha = q * numero(i, colunaDoValor);
        // by place a product without a manufacturer goes under 0 and its own caption; by branch
        // under an empty code and name
        const QVariant fornecedor = valor(i, cFORNECEDOR);
        // Null both when the product has no manufacturer and when its code has no CADASTRO row, so
        // by place code 77 without a row reads "77 - Sem fabricante cadastrado".
        const QVariant nomeDoCadastro = valor(i, cNOMECAD);
        const QString nome = nomeDoCadastro.isNull() ? (filial ? QString() : QStringLiteral("Sem fabricante cadastrado")) : nomeDoCadastro.toString().trimmed();
        const QString codigo = fornecedor.isNull() ? (filial ? QString() : QStringLiteral("0")) : QString::number(fornecedor.toLongLong());
        // The same two amounts go into all three maps, which is what makes the pages agree. The
        // first use of a key creates a zeroed Soma, and std::map keeps element addresses valid
        // while others are inserted, so the pointers hold. The -1 used by branch keeps products
        // without a manufacturer apart from a real code 0.
        for (Soma *s : {&porCadastro[lugar][{fornecedor.isNull() ? (filial ? -1 : 0) : fornecedor.toLongLong(), codigo + QStringLiteral(" - ") + nome}],
                        &porGrupo[lugar][{texto(i, cTIPREF), texto(i, cDESCTIPO)}], &geral[lugar]}) {
            s->estoque += estoque;
            s->valor += valorDaLinha;
        }
    }
    std::vector<TLinhaDoResumido> out;
    const QString nomeDoLugar = filial ? QStringLiteral("Filial") : QStringLiteral("Local");
    // by branch the head names the branch by its code alone and no footer totals it
    const auto cabecalho = [&](const QString &lugar) {
        out.push_back({TLinhaDoResumido::Tipo::Lugar, filial ? QStringLiteral("%1 : %2").arg(nomeDoLugar, lugar)
                                                             : QStringLiteral("%1 : %2 - %3").arg(nomeDoLugar, lugar, lugares[lugar])});
    };
    // The page loops call this for each place in both variants; the test here is what keeps Total
    // lines out of the branch report.
    const auto rodape = [&](const Soma &total) {
        if (!filial)
            out.push_back({TLinhaDoResumido::Tipo::Total, QString(), total.estoque, total.valor});
    };
    // The three page lines are written even when there are no rows, so PaginasDoResumido still
    // gets its three pages.
    out.push_back({TLinhaDoResumido::Tipo::Pagina, QStringLiteral("Valor de Estoque por Cadastro")});
    for (const auto &[lugar, itens] : porCadastro) {
        cabecalho(lugar);
        out.push_back({TLinhaDoResumido::Tipo::Titulos, QStringLiteral("Fornecedor")});
        // Restarted for each place, so a footer covers only the items under its own heading.
        Soma total;
        for (const auto &[chave, s] : itens) {
            out.push_back({TLinhaDoResumido::Tipo::Item, chave.second, s.estoque, s.valor});
            total.estoque += s.estoque;
            total.valor += s.valor;
        }
        rodape(total);
    }
    out.push_back({TLinhaDoResumido::Tipo::Pagina, QStringLiteral("Valor de Estoque por Grupo de Produtos")});
    for (const auto &[lugar, itens] : porGrupo) {
        cabecalho(lugar);
        out.push_back({TLinhaDoResumido::Tipo::Titulos, QStringLiteral("Grupo")});
        Soma total;
        for (const auto &[chave, s] : itens) {
            // Both parts go in one arg call, so a percent sign with a digit inside a group's name
            // is not taken for a placeholder.
            out.push_back({TLinhaDoResumido::Tipo::Item, QStringLiteral("%1 - %2").arg(chave.first, chave.second), s.estoque, s.valor});
            total.estoque += s.estoque;
            total.valor += s.valor;
        }
        rodape(total);
    }
    // This page has neither place headings nor a footer: each place or branch is itself an item,
    // and the branch's name is shown here.
    out.push_back({TLinhaDoResumido::Tipo::Pagina, QStringLiteral("Valor de Estoque Geral por %1").arg(nomeDoLugar)});
    out.push_back({TLinhaDoResumido::Tipo::Titulos, nomeDoLugar});
    for (const auto &[lugar, s] : geral)
        out.push_back({TLinhaDoResumido::Tipo::Item, QStringLiteral("%1 - %2").arg(lugar, lugares[lugar]), s.estoque, s.valor});
    return out;
}

}

// For rows held as maps. A column missing from the first row is treated as missing from all of
// them.
std::vector<TLinhaDoResumido> CalcularResumido(TVarianteDoResumido variante, const TOpcoesDoResumido &opcoes,
                                               const std::vector<QVariantMap> &linhas)
{
    // the rows of one statement share their columns' names: each found once, in the first row
    std::array<QString, kColunas> chaves;
    if (!linhas.empty())
        for (int c = 0; c < kColunas; ++c)
            for (auto it = linhas.front().cbegin(); it != linhas.front().cend(); ++it)
                if (it.key().compare(QLatin1String(kNomesDasColunas[c]), Qt::CaseInsensitive) == 0) {
                    chaves[size_t(c)] = it.key();
                    break;
                }
    return calcular(variante, opcoes, linhas.size(), [&](size_t i, Coluna c) {
        // A null key marks a column that was not found, and calcular reads the resulting null as 0
        // or empty text.
        const QString &chave = chaves[size_t(c)];
        return chave.isNull() ? QVariant() : linhas[i].value(chave);
    });
}

// For rows straight from the database: the names are resolved to positions once, which spares a
// name lookup for every cell.
std::vector<TLinhaDoResumido> CalcularResumido(TVarianteDoResumido variante, const TOpcoesDoResumido &opcoes, const db::Result &resultado)
{
    std::array<int, kColunas> posicoes;
    // -1 marks a column the statement did not return, as happens to the value columns left out of
    // the narrow list.
    posicoes.fill(-1);
    for (int c = 0; c < kColunas; ++c)
        for (size_t k = 0; k < resultado.columns.size(); ++k)
            if (resultado.columns[k].name.compare(QLatin1String(kNomesDasColunas[c]), Qt::CaseInsensitive) == 0) {
                posicoes[size_t(c)] = int(k);
                break;
            }
    // Has to outlive each call, because the lambda below returns a reference to it.
    static const QVariant nulo;
    // The explicit reference return type avoids copying a QVariant per cell; with a deduced type
    // the lambda would return by value.
    return calcular(variante, opcoes, resultado.rows.size(), [&](size_t i, Coluna c) -> const QVariant & {
        const int k = posicoes[size_t(c)];
        const QVariantList &linha = resultado.rows[i];
        // The size test also covers a row shorter than the column list.
        return k >= 0 && k < linha.size() ? linha.at(k) : nulo;
    });
}

// Gives one text line per report line, the fields parted by " | ", stock with four decimals and
// value with two. An item of stock 5 and value 40 ends in "5,0000 | 40,00".
QStringList TextoDoResumido(const std::vector<TLinhaDoResumido> &resumido)
{
    QStringList out;
    for (const TLinhaDoResumido &l : resumido) {
        switch (l.tipo) {
        case TLinhaDoResumido::Tipo::Pagina:
        case TLinhaDoResumido::Tipo::Lugar: out << l.Texto; break;
        case TLinhaDoResumido::Tipo::Titulos: out << l.Texto + QStringLiteral(" | Estoque | Valor"); break;
        case TLinhaDoResumido::Tipo::Item:
            out << QStringLiteral("%1 | %2 | %3").arg(l.Texto, FormatarValor(l.Estoque, 4), FormatarValor(l.Valor, 2));
            break;
        case TLinhaDoResumido::Tipo::Total:
            out << QStringLiteral("Total | %1 | %2").arg(FormatarValor(l.Estoque, 4), FormatarValor(l.Valor, 2));
            break;
        }
    }
    return out;
}

// The order is that of the cells PaginasDoResumido pushes, where the two totals are written by
// position as 4 and 5; change them together.
QStringList CamposDaPaginaDoResumido()
{
    return {QStringLiteral("Lugar"), QStringLiteral("Item"), QStringLiteral("Estoque"), QStringLiteral("Valor"), QStringLiteral("TotalEstoque"),
            QStringLiteral("TotalValor")};
}

// Expects the order calcular produces: a Pagina line before anything else, since the other cases
// use paginas.back(), and a Lugar line before the items its Total covers.
std::vector<TPaginaDoResumido> PaginasDoResumido(const std::vector<TLinhaDoResumido> &resumido)
{
    std::vector<TPaginaDoResumido> paginas;
    QString lugar;
    size_t inicioDoLugar = 0;
    for (const TLinhaDoResumido &l : resumido) {
        switch (l.tipo) {
        case TLinhaDoResumido::Tipo::Pagina:
            paginas.push_back({l.Texto, {}});
            // Without this, the items of the general page, which has no Lugar lines, would carry
            // the last place of the page before.
            lugar.clear();
            break;
        case TLinhaDoResumido::Tipo::Lugar:
            lugar = l.Texto;
            // Remembers where the place's rows begin in the current page, so that its Total fills
            // in those rows and not the ones of earlier places.
            inicioDoLugar = paginas.back().Linhas.size();
            break;
        case TLinhaDoResumido::Tipo::Titulos: break;
        case TLinhaDoResumido::Tipo::Item:
            // The last two cells start empty and are filled when the Total line arrives; by branch
            // and on the general page none does.
            paginas.back().Linhas.push_back({lugar, l.Texto, FormatarValor(l.Estoque, 4), FormatarValor(l.Valor, 2), QString(), QString()});
            break;
        case TLinhaDoResumido::Tipo::Total:
            // the footer's sums on every row of its place: the band reads its group's last row
            for (size_t i = inicioDoLugar; i < paginas.back().Linhas.size(); ++i) {
                paginas.back().Linhas[i][4] = FormatarValor(l.Estoque, 4);
                paginas.back().Linhas[i][5] = FormatarValor(l.Valor, 2);
            }
            break;
        }
    }
    return paginas;
}

// The same variante and opcoes must go to both the statement and the calculation, since they
// decide which value column is selected and which is read. For a Data of 10 March, DATA is 11
// March at 00:00, and the strict comparison takes in every movement of the 10th.
std::vector<TLinhaDoResumido> LerResumido(db::Connection &empresa, TVarianteDoResumido variante, const TOpcoesDoResumido &opcoes,
                                          const QString &filtro, const QVariantMap &valoresDoFiltro)
{
    // the stock and cost before the next day: at the end of the chosen day
    const QDateTime data(opcoes.Data.addDays(1), QTime(0, 0));
    // DATA is answered first, so an entry of that name in valoresDoFiltro has no effect. With the
    // current stock it still matters, because the average cost is taken before that moment.
    const db::ParamLookup parametros = [&](const QString &nome) {
        if (nome.compare(u"DATA", Qt::CaseInsensitive) == 0)
            return QVariant(data);
        for (auto it = valoresDoFiltro.cbegin(); it != valoresDoFiltro.cend(); ++it)
            if (it.key().compare(nome, Qt::CaseInsensitive) == 0)
                return it.value();
        // A name found nowhere is bound as null.
        return QVariant();
    };
    const db::Result r = empresa.session().execute(empresa, Consulta(variante, opcoes.EstoqueAtual, filtro, opcoes.Totalizar, true), parametros, 0);
    return CalcularResumido(variante, opcoes, r);
}

}
