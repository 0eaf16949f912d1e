/*
 * Builds and computes a stock control listing per product: movements in date order with a running
 * balance, day sub-totals, period totals and totals by code. LerControle checks the options, binds
 * the parameters and runs the statement of ConsultaDoControle once without the filter and, if
 * there is one, once more with it. CalcularControle takes both row sets: the unfiltered rows give
 * the totals, the filtered ones give the printed lines. It relies on the statement's order by
 * product and date, because it closes a day or a product when the value changes. The opening stock
 * comes through a callback, so the calculation itself touches no database.
 */
#include "PD/controle/ControleDeProducao.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"

#include <QLocale>

#include <cmath>
#include <map>

namespace pd {

namespace {

// Compared with d.Tipo in both kinds of fiscal member: one excludes it and the other demands it,
// so a document cannot enter through both.
const char *const kSemTributo = "Simples remessa não tributada";

// One member of the fiscal union: the document's items of a product, summed per document, its
// CFOP and product. `fiscal`: the documents with an active fiscal row of the branch and period
// (never an untaxed shipment, which has its own member); else the untaxed shipments by their
// place's branch.
QString membroFiscal(bool entrada, bool fiscal)
{
    // The item table's name is this one plus "IT", so the one string selects both tables.
    const QString doc = entrada ? QStringLiteral("DOCPAG") : QStringLiteral("DOCREC");
    // A document without its entry or exit date is dated by DATAEMI.
    const QString data = entrada ? QStringLiteral("coalesce(d.DATENT, d.DATAEMI)") : QStringLiteral("coalesce(d.DATSAI, d.DATAEMI)");
    // a sale's component rows are valued by their share of the compound item
    const QString valor = entrada ? QStringLiteral("sum(coalesce(i.VALOR, 0) * coalesce(i.QTDE, 0))")
                                  : QStringLiteral("sum(case when i.Componente = 'S' then coalesce(i.Valorcomp, 0) "
                                                   "else coalesce(i.VALOR, 0) * coalesce(i.QTDE, 0) end)");
    // The item's own CODFIS comes before the document's. Untaxed shipments get an empty one here
    // and the fixed code '1' below, which puts their values on the first line of the totals by
    // code.
    const QString codfis = fiscal ? QStringLiteral("coalesce(i.CODFIS, d.CODFIS)") : QStringLiteral("''");
    const QString filial = fiscal ? QStringLiteral("coalesce(d.FILIAL, l.FILIAL)") : QStringLiteral("l.FILIAL");
    const QString codigo = fiscal ? QStringLiteral("c.CODENTSAI") : QStringLiteral("'1'");
    QStringList s;
    // The members are joined with "union all", which matches columns by position: a column added,
    // removed or moved here changes for all four at once, and types must stay compatible between
    // the fiscal and the untaxed form.
    s << QStringLiteral("  select d.CODDOC as [Espécie], d.SERDOC as [Série], d.NUMDOC as [Número], %1 as Data, %2 as Codfis, %3 as Filial,")
             .arg(data, codfis, filial)
      << QStringLiteral("    '%1' as E_S, sum(coalesce(i.QTDE, 0)) as Qtde, %2 as Valor, sum(coalesce(i.IPI, 0) * coalesce(i.QTDE, 0)) as IPI,")
             .arg(entrada ? QStringLiteral("Ent") : QStringLiteral("Saí"), valor)
      << QStringLiteral("    i.NUMREF as Produto, r.Ident as IDENT, r.Unidade as Unidade, r.Uniaux as Uniaux, r.fatuniaux as FATUNIAUX,")
      << QStringLiteral("    r.Codipi as [Código], %1 as CODENTSAI, r.TipRef as [Grupo de produto]").arg(codigo)
      << QStringLiteral("  from %1 d inner join %1IT i on i.NUMINT = d.NUMINT inner join REF r on r.Numref = i.NUMREF").arg(doc)
      << QStringLiteral("    left outer join LOCAL l on l.LOCAL = d.LOCAL");
    // The join to CODFIS supplies the code 1, 2 or 3 that CalcularControle totals by. The fiscal
    // row is tested with exists and not joined, so a document with several matching rows is not
    // summed more than once.
    if (fiscal) {
        // a CFOP the fiscal table does not know leaves the document out
        s << QStringLiteral("    inner join TabelasQVR..CODFIS c on c.CODFIS = coalesce(i.CODFIS, d.CODFIS)")
          << QStringLiteral("  where coalesce(d.Tipo, '') <> '%1' and exists (select 1 from DocFinRegFis f where f.Tabela = '%2' and f.NUMINT = d.NUMINT")
                 .arg(QString::fromUtf8(kSemTributo), doc)
          << QStringLiteral("    and f.MOVIMENTO = '%1' and f.[Situação] = 'Ativo' and coalesce(f.Tipo, '') <> 'Simples Faturamento'")
                 .arg(entrada ? QStringLiteral("Entrada") : QStringLiteral("Saída"))
          << QStringLiteral("    and f.FILIAL = :FILIAL and f.DATMOV >= :DATAINI and f.DATMOV < :DEPOISDOFIM)");
    } else {
        // The period is tested on the document's own date here, while the fiscal members test
        // f.DATMOV. Requiring l.FILIAL also cancels the outer join: a document whose place is not
        // in LOCAL drops out.
        s << QStringLiteral("  where d.Tipo = '%1' and coalesce(d.SITPGTO, '') <> 'C' and l.FILIAL = :FILIAL").arg(QString::fromUtf8(kSemTributo))
          << QStringLiteral("    and %1 >= :DATAINI and %1 < :DEPOISDOFIM").arg(data);
    }
    // The plain expressions of the select have to be repeated here, while the constants '' and '1'
    // must not be, since the server refuses to group by a constant. NUMINT is grouped though not
    // selected, which keeps apart two documents of equal kind, series and number.
    s << QStringLiteral("  group by d.NUMINT, d.CODDOC, d.SERDOC, d.NUMDOC, %1, %2, i.NUMREF, r.Ident, r.Unidade, r.Uniaux, r.fatuniaux, r.Codipi, r.TipRef%3")
             .arg(data, fiscal ? codfis + QStringLiteral(", ") + filial : filial, fiscal ? QStringLiteral(", c.CODENTSAI") : QString());
    return s.join(u'\n');
}

// Every stock movement of the branch: quantities cut to 3 places, values to 2, an entry's value
// with its expenses.
const char *const kTodaMovimentacao =
    "  select m.Documento as [Espécie], m.[Série] as [Série], m.[Número] as [Número], m.Data as Data, m.CODFIS as Codfis, m.Filial as Filial,\n"
    "    case when m.Movimento = 'Entrada' then 'Ent' else 'Saí' end as E_S, round(m.Qtde, 3, 1) as Qtde,\n"
    "    case when m.Movimento = 'Entrada' then round(coalesce(m.Valor, 0) * m.Qtde + coalesce(m.Despesas, 0) * m.Qtde, 2, 1)\n"
    "      else round(coalesce(m.Valor, 0) * m.Qtde, 2, 1) end as Valor,\n"
    "    round(coalesce(m.IPI, 0) * m.Qtde, 2, 1) as IPI, m.Produto as Produto, m.[Descrição] as IDENT, r.Unidade as Unidade,\n"
    "    r.Uniaux as Uniaux, case when coalesce(r.fatuniaux, 0) = 0 then 1 else r.fatuniaux end as FATUNIAUX, r.Codipi as [Código],\n"
    "    coalesce(c.CODENTSAI, '1') as CODENTSAI, m.Grupo as [Grupo de produto], r.TipRef as Tipref\n"
    "  from MovEstoque m inner join REF r on r.Numref = m.Produto\n"
    "    left outer join TabelasQVR..CODFIS c on c.CODFIS = m.CODFIS\n"
    "  where m.Filial = :FILIAL and m.Data >= :DATAINI and m.Data < :DEPOISDOFIM";

// QVariantMap looks keys up by exact case, so the search walks the map to accept "CODFIS" for
// "Codfis". A missing column gives a null QVariant, which the helpers below turn into 0 or an
// empty text.
QVariant coluna(const QVariantMap &m, const char *nome)
{
    const QString n = QString::fromUtf8(nome);
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        if (it.key().compare(n, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

double numero(const QVariantMap &m, const char *nome)
{
    const QVariant v = coluna(m, nome);
    return v.isNull() ? 0.0 : v.toDouble();
}

// The trimming matters to the comparisons as well: a padded "Ent " still equals "Ent".
QString texto(const QVariantMap &m, const char *nome) { return coluna(m, nome).toString().trimmed(); }

// Drops the time of day, so that all movements of a day share one key. A date that arrives as text
// is cut to 19 characters, which removes fractions of a second; if that does not parse, the first
// 10 are read as a date alone, so "2024-03-05T10:20" still gives 05/03/2024.
QDate diaDe(const QVariantMap &m)
{
    const QVariant v = coluna(m, "Data");
    if (v.metaType().id() == QMetaType::QString) {
        const QString s = v.toString();
        QDateTime d = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return d.isValid() ? d.date() : QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
    }
    return v.toDate();
}

const QLocale &brasil()
{
    static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l;
}

// Adding and taking away doubles can leave a residue such as -1e-12, which would print as
// "-0,000"; anything under 5e-10 in size is printed as zero. 1234.5 comes out as "1.234,500".
QString quantidade(double v) { return brasil().toString(std::abs(v) < 5e-10 ? 0.0 : v, 'f', 3); }
QString dinheiro(double v) { return brasil().toString(std::abs(v) < 5e-10 ? 0.0 : v, 'f', 2); }

struct TSomas {
    double Qtde = 0, Valor = 0, IPI = 0;
};

// Totals of one product over the unfiltered rows, in the statement's own unit; the conversion to
// the auxiliary unit is left to the printing.
struct TSomasDoProduto {
    std::map<QDate, std::pair<TSomas, TSomas>> PorDia;  // entries, exits
    TSomas Entradas, Saidas;
    double Codigos[2][3] = {{0, 0, 0}, {0, 0, 0}};  // entries, exits by code 1, 2, 3
};

}

// The condition is put outside the union, against the alias t, so it can use the column names of
// the result whichever member a row came from. "union all" keeps equal rows; a plain union would
// merge them and lose movements.
QString ConsultaDoControle(TVarianteDoControle variante, const QString &condicao)
{
    QString corpo;
    if (variante == TVarianteDoControle::TodaMovimentacao)
        corpo = QString::fromUtf8(kTodaMovimentacao);
    else
        corpo = QStringList{membroFiscal(true, true), membroFiscal(true, false), membroFiscal(false, true), membroFiscal(false, false)}.join(
            QStringLiteral("\n  union all\n"));
    QString sql = QStringLiteral("select t.* from (\n") + corpo + QStringLiteral("\n) t");
    if (!condicao.trimmed().isEmpty())
        sql += QStringLiteral("\nwhere ") + condicao;
    // the fiscal table lives in the general database, under the name this company gives it
    QStringList linhas = (sql + QStringLiteral("\norder by t.Produto, t.Data, t.E_S, t.[Espécie], t.[Número]")).split(u'\n');
    // Runs on the finished text, split into lines, so it reaches the table name wherever a member
    // uses it. Without a data module the name stays as written.
    if (ModuloDados)
        ModuloDados->SubstituirTabelasQVR(linhas);
    return linhas.join(u'\n');
}

QStringList CamposDoControle(TVarianteDoControle variante)
{
    QStringList c{QString::fromUtf8("Espécie"), QString::fromUtf8("Série"), QString::fromUtf8("Número"), QStringLiteral("Data"), QStringLiteral("Codfis"),
                  QStringLiteral("Filial"), QStringLiteral("E_S"), QStringLiteral("Qtde"), QStringLiteral("Valor"), QStringLiteral("IPI"),
                  QStringLiteral("Produto"), QStringLiteral("IDENT"), QStringLiteral("Unidade"), QString::fromUtf8("Código"),
                  QStringLiteral("CODENTSAI"), QStringLiteral("Grupo de produto")};
    // The auxiliary unit applies to this variant alone, so its columns are offered here alone.
    if (variante == TVarianteDoControle::TodaMovimentacao)
        c << QStringLiteral("Uniaux") << QStringLiteral("FATUNIAUX") << QStringLiteral("Tipref");
    return c;
}

// Joins the number from two tables: the first 8 characters of CGC and the 6 of ESTAB, so
// "12345678" and "000195" give "12.345.678/0001-95". The cross join needs a row in PEMPRESA;
// without one the result is empty.
QString ConsultaDaFirmaDoControle()
{
    return QString::fromUtf8(
        "select f.DESCFIL as Firma,\n"
        "  substring(coalesce(p.CGC, ''), 1, 2) + '.' + substring(coalesce(p.CGC, ''), 3, 3) + '.' + substring(coalesce(p.CGC, ''), 6, 3) + '/'\n"
        "    + substring(coalesce(f.ESTAB, ''), 1, 4) + '-' + substring(coalesce(f.ESTAB, ''), 5, 2) as CNPJ,\n"
        "  f.INCEST as [Inscrição]\n"
        "from FILIAL f cross join (select top 1 CGC from PEMPRESA) p where f.FILIAL = :FILIAL");
}

// Works in two passes: `todas` is summed per product, day and code, then `linhas` is printed with
// those sums. A filter therefore shortens the printed lines but leaves the sub-totals and totals
// those of the whole period.
QStringList CalcularControle(TVarianteDoControle variante, const TOpcoesDoControle &opcoes, const std::vector<QVariantMap> &linhas,
                             const std::vector<QVariantMap> &todas, const TEstoqueAntesDoPeriodo &estoqueInicial)
{
    const bool geral = variante == TVarianteDoControle::TodaMovimentacao;
    const bool auxiliar = geral && opcoes.UnidadeAuxiliar;
    // "Toda movimentação" keeps exits negative: it prints amounts as their absolute values
    const auto valor = [geral](double v) { return dinheiro(geral ? std::abs(v) : v); };
    const auto qtde = [geral](double v) { return quantidade(geral ? std::abs(v) : v); };

    std::map<int, TSomasDoProduto> somas;
    for (const QVariantMap &m : todas) {
        TSomasDoProduto &s = somas[coluna(m, "Produto").toInt()];
        const bool entrada = texto(m, "E_S") == QLatin1String("Ent");
        const TSomas t{numero(m, "Qtde"), numero(m, "Valor"), numero(m, "IPI")};
        auto &dia = s.PorDia[diaDe(m)];
        // Each movement goes into two sums, its day's and its product's, on the side its E_S
        // selects.
        for (TSomas *alvo : {entrada ? &dia.first : &dia.second, entrada ? &s.Entradas : &s.Saidas}) {
            alvo->Qtde += t.Qtde;
            alvo->Valor += t.Valor;
            alvo->IPI += t.IPI;
        }
        // an untaxed shipment and a movement without a CFOP come as code 1
        const int codigo = texto(m, "CODENTSAI").toInt();
        // The code is used as an index, so anything outside 1 to 3, including text that reads as
        // 0, has to stop here. Its value still counts in the day and period totals.
        if (codigo >= 1 && codigo <= 3)
            s.Codigos[entrada ? 0 : 1][codigo - 1] += t.Valor;
    }

    QStringList out;
    int produtoAtual = 0;
    bool temProduto = false;
    QDate diaAtual;
    double saldo = 0, fator = 1;
    // Prints a day's two sub-totals with the balance reached so far. Quantities are multiplied by
    // the factor and values are not. The balance goes through quantidade and not qtde, so a
    // negative stock keeps its sign.
    const auto somaDoDia = [&](const QDate &dia, const TSomasDoProduto &s) {
        const auto it = s.PorDia.find(dia);
        const std::pair<TSomas, TSomas> d = it == s.PorDia.end() ? std::pair<TSomas, TSomas>() : it->second;
        out << QStringList{QStringLiteral("Sub-total..............: Ent"), qtde(d.first.Qtde * fator), valor(d.first.Valor), valor(d.first.IPI)}.join(QStringLiteral(" | "));
        out << QStringList{QStringLiteral("Sub-total..............: Saí"), qtde(d.second.Qtde * fator), valor(d.second.Valor), valor(d.second.IPI),
                           QStringLiteral("Estoque: ") + quantidade(saldo * fator)}
                   .join(QStringLiteral(" | "));
    };
    // Prints the period totals and the table by code. It reads the current balance and factor, so
    // it has to be called before they are set for the next product.
    const auto rodapeDoProduto = [&](int produto) {
        const TSomasDoProduto &s = somas[produto];
        out << QStringList{QStringLiteral("Total do período ..............: Ent"), qtde(s.Entradas.Qtde * fator), valor(s.Entradas.Valor), valor(s.Entradas.IPI)}
                   .join(QStringLiteral(" | "));
        out << QStringList{QStringLiteral("Total do período ..............: Saí"), qtde(s.Saidas.Qtde * fator), valor(s.Saidas.Valor), valor(s.Saidas.IPI),
                           QStringLiteral("Estoque final: ") + quantidade(saldo * fator)}
                   .join(QStringLiteral(" | "));
        out << QString::fromUtf8("Total por código | De entradas | De saídas");
        const char *const rotulos[] = {"1- No próprio estabelecimento:", "2- De outro estabelecimento...:", "3- Diversas ............................:"};
        for (int k = 0; k < 3; ++k)
            out << QStringList{QString::fromUtf8(rotulos[k]), valor(s.Codigos[0][k]), valor(s.Codigos[1][k])}.join(QStringLiteral(" | "));
    };
    for (const QVariantMap &m : linhas) {
        const int produto = coluna(m, "Produto").toInt();
        const QDate dia = diaDe(m);
        // A change of product closes the previous one first, its last day and then its totals, and
        // only then resets the state. temProduto marks the first row, since 0 could be a product
        // number too.
        if (!temProduto || produto != produtoAtual) {
            if (temProduto) {
                somaDoDia(diaAtual, somas[produtoAtual]);
                rodapeDoProduto(produtoAtual);
            }
            temProduto = true;
            produtoAtual = produto;
            // A null day keeps the check further down from printing a sub-total before the new
            // product's first line.
            diaAtual = QDate();
            saldo = estoqueInicial(produto);
            // A factor that is zero, negative or missing would wipe out or turn round the
            // quantities, so 1 is used instead.
            const double f = numero(m, "FATUNIAUX");
            fator = auxiliar && f > 0 ? f : 1;
            const QString unidade = auxiliar && !texto(m, "Uniaux").isEmpty() ? texto(m, "Uniaux") : texto(m, "Unidade");
            // The multi-argument arg replaces all marks in one pass, so a "%4" inside a product's
            // description is printed as it is.
            out << QString::fromUtf8("Produto : %1 - %2 | Unidade : %3 | Classificação fiscal : %4 | Estoque inicial: %5")
                       .arg(texto(m, "Produto"), texto(m, "IDENT"), unidade, texto(m, "Código"), quantidade(saldo * fator));
        }
        if (diaAtual.isValid() && dia != diaAtual)
            somaDoDia(diaAtual, somas[produtoAtual]);
        diaAtual = dia;
        // The balance is kept in the main unit and multiplied only when printed. From 10, an exit
        // of 3 comes as -3 in "Toda movimentação" and as 3 with "Saí" in the other variant; both
        // lead to 7, shown as 84,000 with a factor of 12.
        const double q = numero(m, "Qtde");
        // by fiscal documents quantities are positive and E/S tells the way; movements are signed
        saldo += geral ? q : (texto(m, "E_S") == QLatin1String("Ent") ? q : -q);
        const QString data = dia.toString(QStringLiteral("dd/MM/yyyy"));
        // The same date fills two neighbouring columns on purpose of the line's layout: dropping
        // one would shift the columns after it.
        out << QStringList{texto(m, "Espécie"), texto(m, "Série"), texto(m, "Número"), data, data, texto(m, "Codfis"), texto(m, "E_S"),
                           texto(m, "CODENTSAI"), qtde(q * fator), valor(numero(m, "Valor")), valor(numero(m, "IPI")), quantidade(saldo * fator)}
                   .join(QStringLiteral(" | "));
    }
    // The last product has no following row to close it. With no rows at all, the result is an
    // empty list.
    if (temProduto) {
        somaDoDia(diaAtual, somas[produtoAtual]);
        rodapeDoProduto(produtoAtual);
    }
    return out;
}

QStringList LerControle(db::Connection &empresa, TVarianteDoControle variante, const TOpcoesDoControle &opcoes, const QString &filtro,
                        const QVariantMap &valoresDoFiltro)
{
    const QString filial = opcoes.Filial.trimmed();
    if (variante == TVarianteDoControle::TodaMovimentacao && filial.isEmpty())
        throw EErro(QStringLiteral("Filial deve ser preenchida"));
    // The fixed parameters are inserted after the filter's values, so under the same name they
    // replace them.
    QVariantMap valores = valoresDoFiltro;
    valores.insert(QStringLiteral("DATAINI"), QDateTime(opcoes.Inicio, QTime(0, 0)));
    // the last day whole
    valores.insert(QStringLiteral("DEPOISDOFIM"), QDateTime(opcoes.Fim.addDays(1), QTime(0, 0)));
    valores.insert(QStringLiteral("FILIAL"), filial);
    // Names are matched without regard to case; a parameter without a value is bound as null.
    const db::ParamLookup p = [&](const QString &nome) {
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            if (it.key().compare(nome, Qt::CaseInsensitive) == 0)
                return it.value();
        return QVariant();
    };
    // Turns each row into a map by column name, stopping at the shorter of columns and values.
    const auto ler = [&](const QString &sql) {
        const db::Result r = empresa.session().execute(empresa, sql, p, 0);
        std::vector<QVariantMap> linhas;
        linhas.reserve(r.rows.size());
        for (const QVariantList &l : r.rows) {
            QVariantMap m;
            for (size_t i = 0; i < r.columns.size() && qsizetype(i) < l.size(); ++i)
                m.insert(r.columns.at(i).name, l.at(qsizetype(i)));
            linhas.push_back(std::move(m));
        }
        return linhas;
    };
    const std::vector<QVariantMap> todas = ler(ConsultaDoControle(variante, {}));
    // Without a filter the same rows serve both purposes and the second query is spared.
    const std::vector<QVariantMap> linhas = filtro.trimmed().isEmpty() ? todas : ler(ConsultaDoControle(variante, filtro));
    const QDateTime inicio(opcoes.Inicio, QTime(0, 0));
    // Called once for each product heading, with the start of the period as its date. If the
    // procedure returns no ESTOQUE, the opening stock is 0.
    return CalcularControle(variante, opcoes, linhas, todas, [&](int produto) {
        QVariantMap in{{QStringLiteral("FILIAL"), filial}, {QStringLiteral("NUMREF"), produto}, {QStringLiteral("DATA"), inicio}}, out;
        std::vector<db::Rowset> rowsets;
        empresa.session().call(empresa, QStringLiteral("BuscarEstoqueInicialNaFilial"), in, out, rowsets);
        return out.value(QStringLiteral("ESTOQUE")).toDouble();
    });
}

}
