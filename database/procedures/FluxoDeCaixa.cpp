/*
 * Supplies two functions to the cash flow: a list that splits the difference between VALORLCTO and
 * VALOR of receivables over their categories and cost centres, and the value of a currency on a
 * day. The list reads documents and their lines in two sorted queries and joins them in memory.
 * The currency value has a C++ body here and a PostgreSQL body given as text, and the two must be
 * kept in step.
 */
#include "database/procedures/FluxoDeCaixa.h"

#include "database/procedures/ConsultaComValores_p.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Procedures.h"
#include "platform/db/TableFunctions.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <cmath>
#include <mutex>

namespace database {

namespace {

double Centavos(double v) { return std::round(v * 100.0) / 100.0; }

// The columns are read by position, so a new one must not shift the others; number 9 is the
// difference. The 0.005 limit leaves out differences that would round to nothing. A null Tipo
// counts as 'Comum', and a null or empty SITPGTO is shown as 'P'. The order by NUMINT is needed by
// the join in listaDiferenca.
const char kDocumentos[] =
    "select d.NUMINT, d.CLIENTE, d.Obra, case when coalesce(d.SITPGTO, '') = '' then 'P' else d.SITPGTO end, d.Tipo,\n"
    "  d.DATAEMI, d.DATACOMP, d.DATAVENC, d.DATAPGTO, coalesce(d.VALORLCTO, 0) - coalesce(d.VALOR, 0),\n"
    "  d.CODCONTA, d.HISTORICO, d.CODDOC, d.NUMDOC, d.SERDOC, d.LOCAL, d.FILIAL\n"
    "from DOCREC d\n"
    "where coalesce(d.VALORLCTO, 0) - coalesce(d.VALOR, 0) > 0.005 and coalesce(d.Tipo, 'Comum') <> 'Previsão'\n"
    "  and coalesce(d.SITPGTO, 'P') not in ('C', 'T', 'A', 'R')\n"
    "order by d.NUMINT";

// NUMDOC is matched here with the document's NUMINT, not with its NUMDOC. The order by id decides
// which line is last and so takes the rounding rest.
const char kLinhas[] = "select NUMDOC, CONTAEV, CONTACC, VALOR from DOCRECCC order by NUMDOC, id";

// Walks documents and lines side by side, both sorted by the same number, so each list is passed
// through in one direction without a query per document.
void listaDiferenca(db::TableFunctionCall &f)
{
    const QString quem = QStringLiteral("ListaDiferençaValorBrutoEImpostos");
    const db::Result docs = ConsultarComValores(f.session, f.connection, QString::fromUtf8(kDocumentos), {}, quem);
    if (docs.rows.empty())
        return;
    const db::Result linhas = ConsultarComValores(f.session, f.connection, QString::fromLatin1(kLinhas), {}, quem);
    size_t k = 0;
    for (const QVariantList &d : docs.rows) {
        const qint64 numint = d.value(0).toLongLong();
        // Skips lines of documents that the first query left out, and those of the document
        // before; k never goes back, which is right only while both queries keep their order.
        while (k < linhas.rows.size() && linhas.rows[k].value(0).toLongLong() < numint)
            ++k;
        // Points into linhas.rows, which must not change while these pointers are in use.
        std::vector<const QVariantList *> dele;
        double soma = 0;
        for (size_t j = k; j < linhas.rows.size() && linhas.rows[j].value(0).toLongLong() == numint; ++j) {
            dele.push_back(&linhas.rows[j]);
            soma += linhas.rows[j].value(3).toDouble();
        }
        const double diferenca = Centavos(d.value(9).toDouble());
        // the shares in cents, the rest on the last line
        std::vector<std::tuple<QVariant, QVariant, double>> partes;
        // With no lines, or with lines that add up to zero, there is no proportion to split by and
        // the division would fail; the whole difference goes to one part without category or cost
        // centre.
        if (dele.empty() || std::fabs(soma) < 0.0000004)
            partes.emplace_back(QVariant(), QVariant(), diferenca);
        else {
            double dado = 0;
            for (size_t i = 0; i < dele.size(); ++i) {
                // Each share is rounded on its own, so the sum may miss the total by some cents;
                // the last line takes what is left. A difference of 100.00 over three equal lines
                // gives 33.33, 33.33 and 33.34.
                double parte = Centavos(diferenca * dele[i]->value(3).toDouble() / soma);
                if (i + 1 == dele.size())
                    parte = Centavos(diferenca - dado);
                dado += parte;
                partes.emplace_back(dele[i]->value(1), dele[i]->value(2), parte);
            }
        }
        // Every part is listed twice with the same value, once under '+' and once under '-'; the
        // direction is told by Fluxo alone. The values follow the column order of the registration
        // below, and the part fills both VALOR and VALORPAGO.
        for (const char *fluxo : {"+", "-"})
            for (const auto &[categoria, centro, valor] : partes)
                f.rows.push_back({QString::fromLatin1(fluxo), d.value(1), d.value(2), categoria, centro, d.value(3), d.value(4), d.value(5),
                                  d.value(6), d.value(7), d.value(8), valor, valor, d.value(10), d.value(0), d.value(11), d.value(12),
                                  d.value(13), d.value(14), d.value(15), d.value(16)});
    }
}

// The rates live in the general database the company names.
QString tabelaDasCotacoes(db::FunctionCall &f)
{
    const db::Result r = ConsultarComValores(f.session, f.connection, QStringLiteral("select top 1 Geral from PEMPRESA"), {},
                                             QStringLiteral("BuscarValorMoeda"));
    // Geral holds a connection string, of which only the database name is used; without a row or a
    // name the quotations are read from LCBA5 in the current database.
    const QString geral = r.rows.empty() ? QString() : db::ConnectionString(r.rows.front().value(0).toString()).initialCatalog().trimmed();
    if (geral.isEmpty())
        return QStringLiteral("LCBA5");
    // Doubles a closing bracket so the name stays one identifier: a]b gives [a]]b]..LCBA5, where
    // the two dots leave the schema to its default.
    return u'[' + QString(geral).replace(u']', QStringLiteral("]]")) + QStringLiteral("]..LCBA5");
}

// Takes a date, a moment (its time is dropped) or a text beginning with yyyy-MM-dd or yyyyMMdd;
// null or any other text ends as an invalid date, which the caller must test.
QDate diaDoArgumento(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString texto = v.toString().trimmed();
    QDate d = QDate::fromString(texto.left(10), Qt::ISODate);
    if (!d.isValid())
        d = QDate::fromString(texto.left(8), QStringLiteral("yyyyMMdd"));
    return d;
}

// The value of one unit of the currency (or index) on its last quotation day up to the date,
// as the cash flow converts; no such value fails the statement, naming the date and currency.
QVariant buscarValorMoeda(db::FunctionCall &f)
{
    const QString moeda = f.arguments.value(0).toString().trimmed();
    // No currency means the amount is already in the local one, so the factor is 1; this is
    // decided before the date is read and holds even when the date is null.
    if (f.arguments.value(0).isNull() || moeda.isEmpty())
        return 1.0;
    const QDate dia = diaDoArgumento(f.arguments.value(1));
    if (!dia.isValid())
        return {};
    // The limit is the last second of the day, so a quotation with a time on that same day counts.
    // Values of zero are passed over: with 5.10 on the 1st and 0 on the 2nd, the 3rd gives 5.10.
    const db::Result r = ConsultarComValores(
        f.session, f.connection,
        QStringLiteral("select top 1 A05_VALDIA from %1 where A05_CODMOE = :MOEDA and A05_DATMOE <= :DATA and A05_VALDIA > 0 "
                       "order by A05_DATMOE desc")
            .arg(tabelaDasCotacoes(f)),
        {{QStringLiteral("MOEDA"), moeda}, {QStringLiteral("DATA"), QDateTime(dia, QTime(23, 59, 59))}}, QStringLiteral("BuscarValorMoeda"));
    // An error is raised instead of a null or 1, either of which would let a cash flow total come
    // out wrong without notice.
    if (r.rows.empty())
        throw db::Error(QString::fromUtf8("Valor não encontrado em ") + dia.toString(QStringLiteral("dd/MM/yyyy"))
                        + QStringLiteral(" para a moeda ") + moeda);
    return r.rows.front().value(0).toDouble();
}

}

// Keeps the tests in the same order as buscarValorMoeda: empty currency, null date, then the
// search. The form with a text date calls the timestamp form and public.tsql_date_arg; PostgreSQL
// normally checks an SQL function's body when it is created, so both must exist by then.
QString FuncoesDoFluxoDeCaixaPostgres()
{
    // the general database's tables are on the session's path
    return QString::fromUtf8(R"sql(
-- the cash flow's currency value; see procedures/FluxoDeCaixa.h
CREATE OR REPLACE FUNCTION public."BuscarValorMoeda"(moeda text, data timestamp) RETURNS double precision
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v double precision;
BEGIN
    IF moeda IS NULL OR btrim(moeda) = '' THEN
        RETURN 1;
    END IF;
    IF data IS NULL THEN
        RETURN NULL;
    END IF;
    SELECT l."A05_VALDIA"::double precision INTO v FROM "LCBA5" l
    WHERE l."A05_CODMOE" = btrim(moeda) AND l."A05_DATMOE" < date_trunc('day', data) + INTERVAL '1 day' AND l."A05_VALDIA" > 0
    ORDER BY l."A05_DATMOE" DESC LIMIT 1;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Valor não encontrado em % para a moeda %', to_char(data, 'DD/MM/YYYY'), btrim(moeda);
    END IF;
    RETURN v;
END $$;
CREATE OR REPLACE FUNCTION public."BuscarValorMoeda"(moeda text, data text) RETURNS double precision
LANGUAGE sql STABLE AS $$ SELECT public."BuscarValorMoeda"(moeda, public.tsql_date_arg(data COLLATE "C")) $$;
)sql");
}

void RegistrarFuncoesDoFluxoDeCaixa()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        // Names and types are two lists matched by position, and listaDiferenca fills its rows in
        // the same order; a column added to one must be added to all three.
        db::registerTableFunction(
            {QString::fromUtf8("ListaDiferençaValorBrutoEImpostos"),
             {},
             {QStringLiteral("Fluxo"), QStringLiteral("NUMCAD"), QStringLiteral("Obra"), QStringLiteral("CONTAEV"), QStringLiteral("CONTACC"),
              QStringLiteral("SITPGTO"), QStringLiteral("TIPO"), QStringLiteral("DATAEMI"), QStringLiteral("DATACOMP"), QStringLiteral("DATAVENC"),
              QStringLiteral("DATAPGTO"), QStringLiteral("VALOR"), QStringLiteral("VALORPAGO"), QStringLiteral("CODCONTA"), QStringLiteral("NUMINT"),
              QStringLiteral("HISTORICO"), QStringLiteral("CODDOC"), QStringLiteral("NUMDOC"), QStringLiteral("SERDOC"), QStringLiteral("Local"),
              QStringLiteral("Filial")},
             {QStringLiteral("CHAR(1)"), QStringLiteral("INT"), QStringLiteral("INT"), QStringLiteral("VARCHAR(20)"), QStringLiteral("VARCHAR(20)"),
              QStringLiteral("CHAR(1)"), QStringLiteral("VARCHAR(30)"), QStringLiteral("DATETIME"), QStringLiteral("DATETIME"),
              QStringLiteral("DATETIME"), QStringLiteral("DATETIME"), QStringLiteral("NUMERIC(15,2)"), QStringLiteral("NUMERIC(15,2)"),
              QStringLiteral("VARCHAR(10)"), QStringLiteral("INT"), QStringLiteral("VARCHAR(100)"), QStringLiteral("VARCHAR(3)"),
              QStringLiteral("NUMERIC(15,0)"), QStringLiteral("VARCHAR(3)"), QStringLiteral("VARCHAR(3)"), QStringLiteral("VARCHAR(3)")},
             listaDiferenca});
        db::registerScalarFunction(QStringLiteral("BuscarValorMoeda"), 2, buscarValorMoeda);
    });
}

}
