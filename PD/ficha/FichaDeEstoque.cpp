/*
 * Builds the stock movement card by branch or by place, from SQL text to printed lines. LerFicha
 * runs the statement made by ConsultaDaFicha, turns the rows into maps and passes them to
 * CalcularFichaLida, which puts a place's rows in day order and supplies the opening values.
 * CalcularFicha then walks the rows once, carrying the balance and cost from line to line, and
 * TextoDaFicha renders its result. The walk finds a new group by comparing each row with the one
 * before, so rows of one product and place must arrive together.
 */
#include "PD/ficha/FichaDeEstoque.h"

#include "platform/db/Procedures.h"
#include "platform/db/Session.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace pd {

namespace {

// Movements are rounded to 4 decimals, so a real change is at least 0.0001; a smaller balance is
// taken as floating point residue, as 0.1 + 0.2 - 0.3 leaves about 5.6e-17.
constexpr double kZero = 4e-7;

// the company's own places: neither held by others nor answered for by another branch
const char kProprios[] = "coalesce(l.Terceiro, 'N') = 'N' and l.FilialResponsavel is null";

// The name serves both as the join column in ConsultaDaFicha and as the row column CalcularFicha
// groups by, so the two must stay the same.
QString lugarDe(TVarianteDaFicha v) { return v == TVarianteDaFicha::PorFilial ? QStringLiteral("Filial") : QStringLiteral("Local"); }

QVariant coluna(const QVariantMap &m, const QString &nome)
{
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        if (it.key().compare(nome, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

}

// Whatever column leads, Produto and the place come before Data, which keeps each group's rows
// together for CalcularFicha; two products sharing a Código are still kept apart by Produto. The
// lines by place leave Inclusão out because that variant's select has no such column.
const std::vector<TOrdemDaFicha> &OrdensDaFicha()
{
    static const std::vector<TOrdemDaFicha> ordens = {
        {"Produto", "Número", "order by Produto,Filial,Data,Inclusão,Ordem", "order by Produto,Local,Data,Ordem"},
        {"Código", "Código", "order by Código,Produto,Filial,Data,Inclusão,Ordem", "order by Código,Produto,Local,Data,Ordem"},
        {"Descrição", "Descrição", "order by Descrição,Produto,Filial,Data,Inclusão,Ordem", "order by Descrição,Produto,Local,Data,Ordem"},
        {"Grupo", "Grupo", "order by Grupo,Produto,Filial,Data,Inclusão,Ordem", "order by Grupo,Produto,Local,Data,Ordem"},
        {"Fabricante", "Fabricante", "order by Fabricante,Produto,Filial,Data,Inclusão,Ordem", "order by Fabricante,Produto,Local,Data,Ordem"},
    };
    return ordens;
}

// The groups come first and the movements are left joined to them, so a product without movements
// in the period still yields one row, with null movement columns. The groups use "union" and not
// "union all": a product with both a stock row and movements, or held in several places of one
// branch, must be one group, or its movements would be repeated.
QString ConsultaDaFicha(TVarianteDaFicha variante, const QString &condicao, int ordem)
{
    const bool filial = variante == TVarianteDaFicha::PorFilial;
    // the products each branch (place) holds or moved: a stock row, or a movement of any time
    const QString grupos = filial
        ? QStringLiteral("select s.NUMREF as Produto, l.FILIAL as Filial from ESTOQUE s inner join LOCAL l on l.LOCAL = s.LOCAL where %1\n"
                         "    union select m.Produto, l.FILIAL from MovEstoque m inner join LOCAL l on l.LOCAL = m.Local where %1")
              .arg(QLatin1String(kProprios))
        : QStringLiteral("select s.NUMREF as Produto, s.LOCAL as Local from ESTOQUE s\n"
                         "    union select m.Produto, m.Local from MovEstoque m");
    // The period is tested inside the joined select. In the outer "where" it would discard the
    // null rows of groups without movements, and their opening balances would vanish from the
    // card.
    const QString movimentos = filial
        ? QStringLiteral("select m.* from MovEstoque m inner join LOCAL l on l.LOCAL = m.Local where %1 "
                         "and m.Data >= :DATAINI and m.Data < :DATAFIN").arg(QLatin1String(kProprios))
        : QStringLiteral("select m.* from MovEstoque m where m.Data >= :DATAINI and m.Data < :DATAFIN");
    // By branch, the ICMS column already includes ICMSDESP, which is also returned on its own. By
    // place, Ordem is worked out from the sign, 1 for entries (a quantity of 0 included) and 2 for
    // exits, and CalcularFichaLida sorts by it.
    const QString colunas = filial
        ? QString::fromUtf8("g.Produto, m.Complemento, r.Codref as [Código], r.Ident as [Descrição], r.Unidade, g.Filial, f.DESCFIL as Descfil,\n"
                            "    m.Data, m.Documento, m.[Número], m.[Série], m.TabItem, m.IdDoc, m.Cadastro, m.Movimento, m.Qtde, m.Valor,\n"
                            "    m.[Custo médio], m.IPI, coalesce(m.ICMS, 0) + coalesce(m.ICMSDESP, 0) as ICMS, m.COFINS, m.PIS, m.Despesas,\n"
                            "    m.IPIDESP, m.ICMSSTINC, m.ICMSDESP, m.[Inclusão], m.Ordem, r.TipRef as Grupo, r.Fornecedor as Fabricante")
        : QString::fromUtf8("g.Produto, m.Complemento, r.Codref as [Código], r.Ident as [Descrição], r.Unidade, g.Local, l.DESCLOC as DescLoc,\n"
                            "    m.Data, m.Documento, m.[Número], m.[Série], m.TabItem, m.IdDoc, m.Cadastro, c.NOMECAD as Nomecad, m.Movimento,\n"
                            "    m.Qtde, m.Valor, m.[Custo médio], case when m.Qtde >= 0 then 1 else 2 end as Ordem,\n"
                            "    r.TipRef as Grupo, r.Fornecedor as Fabricante");
    const QString juncoes = filial
        ? QStringLiteral("inner join FILIAL f on f.FILIAL = g.Filial")
        : QStringLiteral("left outer join CADASTRO c on c.NUMCAD = m.Cadastro\n  inner join LOCAL l on l.LOCAL = g.Local");
    // The condition is appended by concatenation, so a "%" of a "like" pattern is not read as an
    // arg() marker. It may name r, m and g; an ordinary comparison on a column of m also drops the
    // groups without movements, since null doesn't satisfy it. The wrapping select lets the order
    // line use the output names without prefixes.
    const QStringList linhas = {
        QStringLiteral("select t.* from ("),
        QStringLiteral("  select %1").arg(colunas),
        QStringLiteral("  from (%1) g").arg(grupos),
        QStringLiteral("  left outer join (%1) m on m.Produto = g.Produto and m.%2 = g.%2").arg(movimentos, lugarDe(variante)),
        QStringLiteral("  %1").arg(juncoes),
        QStringLiteral("  inner join REF r on r.Numref = g.Produto"),
        condicao.trimmed().isEmpty() ? QString() : QStringLiteral("  where ") + condicao,
        QStringLiteral(") t"),
    };
    // An index outside the list falls to the nearest end: -1, a combo box with nothing selected,
    // gives the first order, and 9 gives the fifth.
    const TOrdemDaFicha &o = OrdensDaFicha().at(std::clamp(ordem, 0, int(OrdensDaFicha().size()) - 1));
    return linhas.join(u'\n') + u'\n' + QString::fromUtf8(filial ? o.OrdemPorFilial : o.OrdemPorLocal);
}

double ArredondarQuantidade(double q)
{
    // Rounding the magnitude and restoring the sign treats entries and exits alike. 2.00005
    // becomes 20000.5, plus 0.5001 is 20001.0001, and the floor gives 2.0001; -2.00005 gives
    // -2.0001. The extra 0.0001 still raises a half that binary storage left slightly short.
    const double x = std::abs(q) * 10000;
    const double r = std::floor(x + 0.5001) / 10000;
    return q < 0 ? -r : r;
}

// One pass with the state of the current group. A group whose rows were split would be opened
// twice, each time starting again from its opening balance.
std::vector<TLinhaDaFicha> CalcularFicha(TVarianteDaFicha variante, const std::vector<QVariantMap> &linhas,
                                         const TValorInicial &estoqueInicial, const TValorInicial &custoInicial)
{
    const bool filial = variante == TVarianteDaFicha::PorFilial;
    const QString nomeDoLugar = lugarDe(variante);
    std::vector<TLinhaDaFicha> ficha;
    int produtoAtual = 0, produtoImpresso = 0;
    QString lugarAtual;
    bool temGrupo = false, grupoVisivel = false, titulos = false;
    double saldo = 0, custo = 0;
    for (const QVariantMap &l : linhas) {
        const int produto = coluna(l, QStringLiteral("Produto")).toInt();
        const QString lugar = coluna(l, nomeDoLugar).toString();
        const bool semMovimento = coluna(l, QStringLiteral("Movimento")).isNull();
        // temGrupo makes the first row open a group even when its product is 0 and its place is
        // empty, the values the variables start with.
        if (!temGrupo || produto != produtoAtual || lugar != lugarAtual) {
            temGrupo = true;
            saldo = estoqueInicial(lugar, produto);
            custo = filial && custoInicial ? custoInicial(lugar, produto) : 0;
            produtoAtual = produto;
            lugarAtual = lugar;
            titulos = false;
            // Testing the first row is enough, because a group without movements has just that one
            // row. An opening other than 0 keeps the group, which then prints its headers alone.
            grupoVisivel = !(semMovimento && saldo == 0);
            if (grupoVisivel) {
                // The product header waits for the first visible group, so a product whose groups
                // are all hidden leaves no header behind.
                if (produtoImpresso != produto) {
                    ficha.push_back({TLinhaDaFicha::Tipo::Produto, l, saldo, custo});
                    produtoImpresso = produto;
                }
                ficha.push_back({TLinhaDaFicha::Tipo::Lugar, l, saldo, custo});
            }
        }
        if (!grupoVisivel || semMovimento)
            continue;
        // The column titles are put out with the first movement, so a group that has only an
        // opening balance gets none.
        if (!titulos) {
            ficha.push_back({TLinhaDaFicha::Tipo::Titulos, l, saldo, custo});
            titulos = true;
        }
        // With an opening of 10 and movements of 2.5 and -12.5, the lines carry 12.5 and then 0.
        // Each quantity is rounded before it is added, so the balance agrees with 4-decimal
        // quantities.
        saldo += ArredondarQuantidade(coluna(l, QStringLiteral("Qtde")).toDouble());
        // An exact 0 matters later: TextoDaFicha compares the balance with 0 to choose the cost it
        // prints.
        if (std::abs(saldo) < kZero)
            saldo = 0;
        // The average cost is not computed here: the one stored with the movement replaces the
        // previous one, and a null reads as 0. By place it stays 0.
        if (filial)
            custo = coluna(l, QString::fromUtf8("Custo médio")).toDouble();
        ficha.push_back({TLinhaDaFicha::Tipo::Movimento, l, saldo, custo});
    }
    return ficha;
}

QString FormatarSaldo(double v)
{
    // Fifteen significant digits hide binary noise, so 0.1 + 0.2 prints "0,3". There is no
    // thousands separator, and 0.0001, the smallest rounded quantity, still prints without an
    // exponent.
    return QString::number(v, 'g', 15).replace(u'.', u',');
}

QString FormatarCusto(double v)
{
    // 1234.5 prints "1.234,5000" whatever the machine's own locale.
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 4);
}

QStringList TextoDaFicha(TVarianteDaFicha variante, const std::vector<TLinhaDaFicha> &ficha)
{
    const bool filial = variante == TVarianteDaFicha::PorFilial;
    QStringList out;
    const auto texto = [](const QVariantMap &m, const char *c) { return coluna(m, QString::fromUtf8(c)).toString().trimmed(); };
    for (const TLinhaDaFicha &l : ficha) {
        const QVariantMap &m = l.Valores;
        switch (l.tipo) {
        case TLinhaDaFicha::Tipo::Produto:
            // The values go into a single arg() call, which replaces all markers at once; chained
            // calls would expand a "%1" found inside a description.
            out << QStringLiteral("Produto: %1  Código: %2  %3  Unidade: %4")
                       .arg(texto(m, "Produto"), texto(m, "Código"), texto(m, "Descrição"), texto(m, "Unidade"));
            break;
        case TLinhaDaFicha::Tipo::Lugar:
            out << (filial ? QStringLiteral("Filial: %1 %2  Estoque anterior: %3  Custo médio anterior: %4")
                                 .arg(texto(m, "Filial"), texto(m, "Descfil"), FormatarSaldo(l.Saldo), FormatarCusto(l.CustoMedio))
                           : QStringLiteral("Local: %1 %2  Estoque anterior: %3").arg(texto(m, "Local"), texto(m, "DescLoc"), FormatarSaldo(l.Saldo)));
            break;
        case TLinhaDaFicha::Tipo::Titulos:
            out << (filial ? QStringLiteral("Data | Documento | Cadastro | Movimento | Qtde | Valor | IPI | ICMS | Despesas | PIS | COFINS | Estoque | Custo Médio")
                           : QStringLiteral("Data | Documento | Cadastro | Movimento | Qtde | Custo Médio | Estoque"));
            break;
        case TLinhaDaFicha::Tipo::Movimento: {
            const QString data = coluna(m, QStringLiteral("Data")).toDateTime().toString(QStringLiteral("dd/MM/yyyy"));
            const QString documento = filial ? QStringLiteral("%1 %2 %3 - %4%5").arg(texto(m, "Documento"), texto(m, "Número"), texto(m, "Série"),
                                                                                    texto(m, "TabItem"), texto(m, "IdDoc"))
                                             : QStringLiteral("%1 %2 %3 %4 %5").arg(texto(m, "Documento"), texto(m, "Número"), texto(m, "Série"),
                                                                                   texto(m, "TabItem"), texto(m, "IdDoc"));
            QStringList c{data, documento, texto(m, "Cadastro"), texto(m, "Movimento"), FormatarSaldo(coluna(m, QStringLiteral("Qtde")).toDouble())};
            if (filial) {
                // These names follow the order of the titles line above; a column moved in one
                // must move in the other. Nulls print as "0,0000".
                for (const char *v : {"Valor", "IPI", "ICMS", "Despesas", "PIS", "COFINS"})
                    c << FormatarCusto(coluna(m, QString::fromUtf8(v)).toDouble());
                // With no stock left the cost prints as 0, although the line keeps the movement's
                // cost in CustoMedio.
                c << FormatarSaldo(l.Saldo) << (l.Saldo != 0 ? FormatarCusto(l.CustoMedio) : FormatarCusto(0));
            } else {
                // By place the cost is taken from the row, not from the running value, and comes
                // before the balance, as in that variant's titles.
                c << FormatarCusto(coluna(m, QString::fromUtf8("Custo médio")).toDouble()) << FormatarSaldo(l.Saldo);
            }
            out << c.join(QStringLiteral(" | "));
            break;
        }
        }
    }
    return out;
}

std::vector<TLinhaDaFicha> LerFicha(db::Connection &empresa, TVarianteDaFicha variante, const QDate &inicio, const QDate &fim,
                                    const QString &condicao, int ordem)
{
    // The end is the midnight after the last day, matched with "<": a period of 1 to 31 January
    // takes everything before 1 February 00:00, whatever the hour.
    const QDateTime dataIni(inicio, QTime(0, 0)), dataFin(fim.addDays(1), QTime(0, 0));
    const db::ParamLookup periodo = [&](const QString &nome) {
        if (nome.compare(u"DATAINI", Qt::CaseInsensitive) == 0)
            return QVariant(dataIni);
        if (nome.compare(u"DATAFIN", Qt::CaseInsensitive) == 0)
            return QVariant(dataFin);
        return QVariant();
    };
    const db::Result r = empresa.session().execute(empresa, ConsultaDaFicha(variante, condicao, ordem), periodo, 0);
    std::vector<QVariantMap> linhas;
    linhas.reserve(r.rows.size());
    for (const QVariantList &l : r.rows) {
        QVariantMap m;
        // The second bound guards against a row shorter than the column list; the columns left out
        // then read as null through coluna().
        for (size_t i = 0; i < r.columns.size() && qsizetype(i) < l.size(); ++i)
            m.insert(r.columns.at(i).name, l.at(qsizetype(i)));
        linhas.push_back(std::move(m));
    }
    return CalcularFichaLida(empresa, variante, std::move(linhas), inicio);
}

std::vector<TLinhaDaFicha> CalcularFichaLida(db::Connection &empresa, TVarianteDaFicha variante, std::vector<QVariantMap> linhas,
                                             const QDate &inicio)
{
    const QDateTime dataIni(inicio, QTime(0, 0));
    const bool filial = variante == TVarianteDaFicha::PorFilial;
    if (!filial) {
        // a place's movements by day, its entries before its exits, whatever their hours
        auto inicio = linhas.begin();
        // Each run of rows with the same product and place is sorted by itself, so the order of
        // the groups chosen by the operator is kept.
        while (inicio != linhas.end()) {
            auto fimDoGrupo = std::find_if(inicio, linhas.end(), [&](const QVariantMap &m) {
                return coluna(m, QStringLiteral("Produto")) != coluna(*inicio, QStringLiteral("Produto"))
                       || coluna(m, QStringLiteral("Local")) != coluna(*inicio, QStringLiteral("Local"));
            });
            // toDate() drops the hour. With an opening of 0, an exit of 5 at 10:00 and an entry of
            // 8 at 15:00 give 8 and then 3, not -5 and 3. The stable sort leaves rows equal in day
            // and Ordem as the statement returned them.
            std::stable_sort(inicio, fimDoGrupo, [](const QVariantMap &a, const QVariantMap &b) {
                const QDate da = coluna(a, QStringLiteral("Data")).toDate(), db = coluna(b, QStringLiteral("Data")).toDate();
                if (da != db)
                    return da < db;
                return coluna(a, QStringLiteral("Ordem")).toInt() < coluna(b, QStringLiteral("Ordem")).toInt();
            });
            inicio = fimDoGrupo;
        }
    }
    // nome and saida are captured by value because they are parameters gone once this lambda
    // returns. The rest is held by reference, so the functions made here must not outlive this
    // call. An output missing from the result reads as 0.
    const auto procedimento = [&](const char *nome, const char *saida) {
        return [&, nome, saida](const QString &lugar, int produto) {
            QVariantMap in{{filial ? QStringLiteral("FILIAL") : QStringLiteral("LOCAL"), lugar},
                           {QStringLiteral("NUMREF"), produto}, {QStringLiteral("DATA"), dataIni}}, out;
            std::vector<db::Rowset> rowsets;
            empresa.session().call(empresa, QString::fromLatin1(nome), in, out, rowsets);
            return out.value(QString::fromLatin1(saida)).toDouble();
        };
    };
    return CalcularFicha(variante, linhas,
                         procedimento(filial ? "BuscarEstoqueInicialNaFilial" : "BuscarEstoqueInicialNoLocal", "ESTOQUE"),
                         filial ? TValorInicial(procedimento("BuscarCustoMedioInicialNaFilial", "CUSTOMEDIO")) : TValorInicial());
}

}
