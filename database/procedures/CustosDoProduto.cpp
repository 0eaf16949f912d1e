/*
 * Gives the database three unit costs for a product: the gross cost within one document, and the
 * net and original costs of its latest entry up to a moment. Each rule exists twice, as C++
 * functions that query through the session and as a PostgreSQL script, and a change to one must be
 * made in the other for both to agree. The net and original costs share custoNaData and differ
 * only in what they take from the entry found. Results are rounded to six decimals, and a missing
 * answer is null for the gross cost but 0 for the other two.
 */
#include "database/procedures/CustosDoProduto.h"

#include "database/procedures/Estoque.h"
#include "database/procedures/MomentoDoArgumento_p.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"

#include <cmath>
#include <mutex>

namespace database {

namespace {

// Null amounts count as 0, so an empty tax column doesn't spoil a sum.
double numero(const QVariant &v) { return v.isNull() ? 0.0 : v.toDouble(); }

// Six decimals, as the cost table keeps them, so both engines give the same figure.
double seisCasas(double v) { return std::round(v * 1e6) / 1e6; }

// Runs a query with named values, matching names without regard to case. A missing connection
// raises an error here, but the callers test their arguments first, so a null argument gets its
// plain answer even without a connection.
db::Result consultar(db::FunctionCall &f, const QString &sql, const QVariantMap &valores)
{
    if (!f.connection)
        throw db::Error(QStringLiteral("Custos do produto: sem conexão com o banco de dados"));
    const db::ParamLookup parametros = [&](const QString &nome) {
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            if (it.key().compare(nome, Qt::CaseInsensitive) == 0)
                return it.value();
        // A name absent from the map becomes null, and a comparison with null matches no row; a
        // misspelt parameter would therefore show up as a cost of 0 or null, not as an error.
        return QVariant();
    };
    return f.session.execute(*f.connection, sql, parametros, 0);
}

// The product's last entry at or before the moment: its unit value, quantity, tax amounts and
// the tax base that values it.
const char kUltimaEntradaAte[] =
    "select top 1 m.Valor, m.Qtde, m.ICMS, m.IPI, m.Despesas, m.ICMSSTINC, m.ICMSDESP, m.IPIDESP, m.PIS, m.COFINS,\n"
    "  case when coalesce(r.BaseFiscal, 'U') in ('U', '') then m.[Base Fiscal] else r.BaseFiscal end\n"
    "from MovEstoque m inner join REF r on r.Numref = m.Produto\n"
    "where m.Produto = :Numref and m.tipmov = 'E' and m.Qtde > 0 and m.Data < :Depois\n"
    "order by m.Data desc, m.Ordem desc";

enum class Custo { Liquido, Original };

// Finds the latest entry and returns either its unit value or its cost net of credits. A null
// product, an invalid moment or no entry gives 0.
QVariant custoNaData(db::FunctionCall &f, Custo qual)
{
    const QVariant produto = f.arguments.value(0);
    const QDateTime ate = MomentoDoArgumento(f.arguments.value(1));
    if (produto.isNull() || !ate.isValid())
        return 0.0;
    // The query compares with "<", so one millisecond is added to include the moment itself: asked
    // for 10:00:00.000, the limit is 10:00:00.001 and an entry at exactly 10:00 counts.
    const db::Result r = consultar(f, QString::fromUtf8(kUltimaEntradaAte),
                                   {{QStringLiteral("Numref"), qint64(produto.toDouble())}, {QStringLiteral("Depois"), ate.addMSecs(1)}});
    if (r.rows.empty())
        return 0.0;
    // Columns are read by position: 0 is the unit value, 1 the quantity, 2 to 9 the amounts and 10
    // the tax base. Reordering the select list of kUltimaEntradaAte means changing these indexes
    // too.
    const QVariantList &l = r.rows.front();
    const double valor = numero(l.value(0)), qtde = numero(l.value(1));
    if (qual == Custo::Original)
        return seisCasas(valor);
    // The value goes in for the whole line, beside the line's tax amounts, and the result is
    // brought back to one unit. For 8 units at 12.50 the call receives 100; a result of 90 would
    // give 11.25.
    const double total = ValorDoCustoMedio(l.value(10).toString(), valor * qtde, numero(l.value(2)), numero(l.value(3)), numero(l.value(4)),
                                           numero(l.value(5)), numero(l.value(6)), numero(l.value(7)), numero(l.value(8)), numero(l.value(9)));
    // The query accepts only entries with a quantity above zero, so this division has a positive
    // divisor.
    return seisCasas(total / qtde);
}

// Divides the summed cost of the product's lines in the document by their summed quantity. Lines
// of 10 at 5.00 with IPI 5 and 30 at 6.00 with expenses 15 give (55 + 195) / 40 = 6.25. Lines
// whose Componente is 'S' are left out, and a null there counts as 'N'.
QVariant custoBruto(db::FunctionCall &f)
{
    const QVariant produto = f.arguments.value(0), numint = f.arguments.value(1);
    if (produto.isNull() || numint.isNull())
        return {};
    const db::Result r = consultar(f, QStringLiteral(
        "select sum(coalesce(QTDE, 0)), sum(coalesce(VALOR, 0) * coalesce(QTDE, 0) + coalesce(IPI, 0) + coalesce(DESPESAS, 0)\n"
        "  + coalesce(ICMSSTINC, 0) + coalesce(IPIDESP, 0))\n"
        "from DOCPAGIT where NUMINT = :Numint and NUMREF = :Numref and coalesce(Componente, 'N') <> 'S'"),
        {{QStringLiteral("Numref"), qint64(produto.toDouble())}, {QStringLiteral("Numint"), qint64(numint.toDouble())}});
    if (r.rows.empty())
        return {};
    // A sum without grouping returns one row even when no line matches, with null in it. That null
    // becomes 0 here, and the test below turns it into a null cost.
    const double qtde = numero(r.rows.front().value(0));
    if (qtde <= 0)
        return {};
    return seisCasas(numero(r.rows.front().value(1)) / qtde);
}

// PostgreSQL: the same rules over the same view and tables.
const char kCustosPostgres[] = R"sql(
-- a product's costs from its entries; see procedures/CustosDoProduto.h
CREATE OR REPLACE FUNCTION public."CalcularCustoBruto"(produto numeric, numint numeric)
RETURNS double precision LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN (SELECT CASE WHEN sum(coalesce(i."QTDE", 0)) > 0
                        THEN round((sum(coalesce(i."VALOR", 0) * coalesce(i."QTDE", 0) + coalesce(i."IPI", 0) + coalesce(i."DESPESAS", 0)
                                        + coalesce(i."ICMSSTINC", 0) + coalesce(i."IPIDESP", 0)) / sum(coalesce(i."QTDE", 0)))::numeric, 6)::double precision
                   END
            FROM "DOCPAGIT" i
            WHERE i."NUMINT" = $2 AND i."NUMREF" = $1 AND coalesce(i."Componente", 'N') <> 'S');
END $$;
CREATE OR REPLACE FUNCTION public.tessela_custo_na_data(produto numeric, ate timestamp, original boolean)
RETURNS double precision LANGUAGE plpgsql STABLE AS $$
DECLARE
    m record;
BEGIN
    IF produto IS NULL OR ate IS NULL THEN
        RETURN 0;
    END IF;
    SELECT e."Valor" AS valor, e."Qtde" AS qtde, e."ICMS" AS icms, e."IPI" AS ipi, e."Despesas" AS despesas,
           e."ICMSSTINC" AS icmsstinc, e."ICMSDESP" AS icmsdesp, e."IPIDESP" AS ipidesp, e."PIS" AS pis, e."COFINS" AS cofins,
           CASE WHEN coalesce(r."BaseFiscal", 'U') IN ('U', '') THEN e."Base Fiscal" ELSE r."BaseFiscal" END AS base
      INTO m
      FROM "MovEstoque" e JOIN "REF" r ON r."Numref" = e."Produto"
     WHERE e."Produto" = produto AND e."tipmov" = 'E' AND e."Qtde" > 0 AND e."Data" <= ate
     ORDER BY e."Data" DESC, e."Ordem" DESC
     LIMIT 1;
    IF NOT FOUND THEN
        RETURN 0;
    END IF;
    IF original THEN
        RETURN round(coalesce(m.valor, 0)::numeric, 6)::double precision;
    END IF;
    RETURN round((public."CalcularValorDoCustoMedio"(m.base, NULL, (coalesce(m.valor, 0) * m.qtde)::double precision, m.icms, m.ipi,
                  m.despesas, m.icmsstinc, m.icmsdesp, m.ipidesp, m.pis, m.cofins) / m.qtde)::numeric, 6)::double precision;
END $$;
CREATE OR REPLACE FUNCTION public."CalcularCustoLiquido"(produto numeric, data timestamp)
RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT public.tessela_custo_na_data(produto, data, false) $$;
CREATE OR REPLACE FUNCTION public."CalcularCustoLiquido"(produto numeric, data text)
RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT public.tessela_custo_na_data(produto, public.tsql_date_arg(data COLLATE "C"), false) $$;
CREATE OR REPLACE FUNCTION public."CalcularCustoOriginal"(produto numeric, data timestamp)
RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT public.tessela_custo_na_data(produto, data, true) $$;
CREATE OR REPLACE FUNCTION public."CalcularCustoOriginal"(produto numeric, data text)
RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT public.tessela_custo_na_data(produto, public.tsql_date_arg(data COLLATE "C"), true) $$;
)sql";

}

// The script calls CalcularValorDoCustoMedio and tsql_date_arg without creating them. The text
// overloads are LANGUAGE sql, whose bodies PostgreSQL checks on creation by default, so
// tsql_date_arg has to exist before this runs; for the same reason tessela_custo_na_data comes
// ahead of its wrappers.
QString CustosDoProdutoPostgres() { return QString::fromUtf8(kCustosPostgres); }

void RegistrarFuncoesDosCustosDoProduto()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        // All three take two arguments; the lambdas only fix which cost custoNaData returns.
        db::registerScalarFunction(QStringLiteral("CalcularCustoBruto"), 2, custoBruto);
        db::registerScalarFunction(QStringLiteral("CalcularCustoLiquido"), 2, [](db::FunctionCall &f) { return custoNaData(f, Custo::Liquido); });
        db::registerScalarFunction(QStringLiteral("CalcularCustoOriginal"), 2, [](db::FunctionCall &f) { return custoNaData(f, Custo::Original); });
    });
}

}
