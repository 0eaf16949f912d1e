// The balances of an account in a given plan, as the balance transfer reads them.
#include "database/procedures/SaldosContabeis.h"

#include "database/procedures/ConsultaComValores_p.h"
#include "database/procedures/DataDoValor_p.h"
#include "platform/db/Procedures.h"

#include <QDateTime>
#include <algorithm>
#include <mutex>

namespace database {

namespace {

// Reduces a date value to its day, dropping the hour; null or unreadable input gives an invalid
// date, which the caller must test.
QDate diaDe(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const std::optional<QDateTime> d = DataDoValor(v);
    return d && d->isValid() ? d->date() : QDate();
}

// scp < 0: every line and the plan's own opening balances; otherwise the partnership's.
QVariant saldoNoPlano(db::Session &sessao, db::Connection *conexao, const QVariant &conta, const QVariant &plano, const QVariant &data,
                      qint64 scp, const char *quem)
{
    const QDate dia = diaDe(data);
    // A missing account, plan or day gives null, which stays distinct from a balance of 0.
    if (conta.isNull() || plano.isNull() || !dia.isValid())
        return {};
    const QString codigo = conta.toString().trimmed();
    // `Fim` is the midnight after the requested day and is compared with "<": for the 31st the
    // limit is 00:00 of the 1st, so an entry at any hour of the 31st counts.
    QVariantMap valores = {{QStringLiteral("Conta"), codigo},
                           {QStringLiteral("Plano"), plano.toLongLong()},
                           {QStringLiteral("SCP"), scp},
                           {QStringLiteral("Fim"), QDateTime(dia.addDays(1), QTime(0, 0))}};
    // A code of digits also bounds the lines' codes as a range, which the index on plan and
    // account answers; the prefix test stays the rule. Any other code is read by the prefix alone.
    const bool digitos = !codigo.isEmpty() && std::all_of(codigo.begin(), codigo.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    QString faixa;
    if (digitos) {
        // The upper bound is the next prefix: trailing nines are dropped and the last digit left
        // is raised. "1129" becomes "113", so the range runs from "1129" up to but not including
        // "113" and holds every code that begins with "1129". "999" has nothing left to raise and
        // keeps only the lower bound. `{c}` stands for the code column, which differs between the
        // two tables.
        QString acima = codigo;
        int i = int(acima.size()) - 1;
        while (i >= 0 && acima[i] == u'9')
            acima.truncate(i--);
        if (i >= 0) {
            acima[i] = QChar(acima[i].unicode() + 1);
            valores.insert(QStringLiteral("Acima"), acima);
            faixa = QStringLiteral(" and {c} >= :Conta and {c} < :Acima");
        } else
            faixa = QStringLiteral(" and {c} >= :Conta");
    }
    // the code's length is ours, written as a literal (a bound integer reaches the server as a
    // bigint, which its substring does not take)
    const auto valor = [&](QString sql) {
        // A plain text replacement, so no parameter in these statements may have a name beginning
        // with "N". `valores` is captured by reference, which is how the later statement sees
        // `Desde`. A sum over no rows is null and becomes 0 here.
        sql.replace(QStringLiteral(":N"), QString::number(codigo.size()));
        const db::Result r = ConsultarComValores(sessao, conexao, sql, valores, QString::fromUtf8(quem));
        return r.rows.empty() ? 0.0 : r.rows.front().value(0).toDouble();
    };
    // The prefix test adds up every account under the code. In the plan's own balances the rows
    // typed 'S' are left out, and a row with no type counts as 'A'. SaldoSCP is read without the
    // range.
    const double abertura =
        scp < 0 ? valor(QStringLiteral("select sum(A01_SDOINI) from LCBA1 where NUMPLC = :Plano and substring(A01_CODCTA, 1, :N) = :Conta%1 "
                                       "and coalesce(A01_TIPCTA, 'A') <> 'S'")
                            .arg(QString(faixa).replace(QStringLiteral("{c}"), QStringLiteral("A01_CODCTA"))))
                : valor(QStringLiteral("select sum(Saldo) from SaldoSCP where NUMPLC = :Plano and substring(Conta, 1, :N) = :Conta and SCP = :SCP"));
    // the plan's opening-balance day read once, not for every line the statement walks
    const db::Result desde = ConsultarComValores(sessao, conexao, QStringLiteral("select dateadd(day, 1, dbo.ObterDataSaldoContabil(:Plano))"),
                                                 {{QStringLiteral("Plano"), plano.toLongLong()}}, QString::fromUtf8(quem));
    // The day after the opening balance is the first one counted, since the opening figure already
    // stands for what came before. A plan without that day starts at 1900-01-01, the same start
    // the PostgreSQL function reaches from 1899-12-31 plus one day.
    const QDate inicio = desde.rows.empty() ? QDate() : diaDe(desde.rows.front().value(0));
    valores.insert(QStringLiteral("Desde"), QDateTime(inicio.isValid() ? inicio : QDate(1900, 1, 1), QTime(0, 0)));
    // Debits add and credits subtract: an opening of 1000 with debits of 500 and credits of 200
    // gives 1300. A negative `SCP` lets every entry through; otherwise an entry whose header has
    // no SCP is left out.
    const double movimento = valor(QStringLiteral(
        "select sum(case when l.A02_D_C = 'D' then l.A02_VALOR when l.A02_D_C = 'C' then -l.A02_VALOR else 0 end)\n"
        "from LCBA2 l inner join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT\n"
        "where l.NUMPLC = :Plano and substring(l.A02_CODCTA, 1, :N) = :Conta%1 and h.Data < :Fim\n"
        "  and h.Data >= :Desde\n"
        "  and (:SCP < 0 or h.SCP = :SCP)").arg(QString(faixa).replace(QStringLiteral("{c}"), QStringLiteral("l.A02_CODCTA"))));
    return abertura + movimento;
}

}

void RegistrarSaldosContabeis()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        // Passes -1 to ask for the whole plan; the output is null when an input is missing.
        db::registerProcedure(QStringLiteral("SaldoContaContabil"), [](db::ProcedureCall &c) {
            c.outputs.insert(QStringLiteral("Saldo"), saldoNoPlano(c.session, c.session.current(), c.input(QStringLiteral("Conta")),
                                                                   c.input(QStringLiteral("NUMPLC")), c.input(QStringLiteral("Data")), -1,
                                                                   "SaldoContaContabil"));
        });
        db::registerScalarFunction(QStringLiteral("FSaldoContaContabilPorSCP"), 4, [](db::FunctionCall &c) {
            // Tested before the conversion, because a null would become 0 and be looked up as
            // partnership 0.
            const QVariant scp = c.arguments.value(1);
            if (scp.isNull())
                return QVariant();
            // The function takes account, partnership, date and plan, an order unlike that of
            // saldoNoPlano, hence the indices 0, 3, 2 and 1.
            return saldoNoPlano(c.session, c.connection, c.arguments.value(0), c.arguments.value(3), c.arguments.value(2), scp.toLongLong(),
                                "FSaldoContaContabilPorSCP");
        });
    });
}

namespace {

// The partnership branch of saldoNoPlano written for PostgreSQL; the prefix rule, the first day,
// the exclusive end and the signs must change in both together. The overload with a text date
// converts it and calls the first function, so it has to be created after it.
const char kSaldosPostgres[] = R"sql(
-- an account's balance for a partnership in a given plan: its opening balance and the lines of its
-- entries after the plan's opening-balance date through the day
CREATE OR REPLACE FUNCTION public."FSaldoContaContabilPorSCP"(conta text, scp numeric, data timestamp, plano numeric)
RETURNS double precision LANGUAGE plpgsql STABLE AS $$
DECLARE
    codigo text := btrim(conta);
    n integer := length(btrim(conta));
    abertura double precision;
    movimento double precision;
    desde timestamp;
BEGIN
    IF conta IS NULL OR scp IS NULL OR data IS NULL OR plano IS NULL THEN
        RETURN NULL;
    END IF;
    desde := coalesce(public."ObterDataSaldoContabil"(plano), TIMESTAMP '1899-12-31') + INTERVAL '1 day';
    EXECUTE 'SELECT sum("Saldo") FROM "SaldoSCP" WHERE "NUMPLC" = $1 AND left("Conta", $2) = $3 AND "SCP" = $4'
        INTO abertura USING plano, n, codigo, scp;
    EXECUTE 'SELECT sum(CASE l."A02_D_C" WHEN ''D'' THEN l."A02_VALOR" WHEN ''C'' THEN -l."A02_VALOR" ELSE 0 END) '
            'FROM "LCBA2" l JOIN "LCBA2Hdr" h ON h."NUMLCT" = l."A02_NUMLCT" '
            'WHERE l."NUMPLC" = $1 AND left(l."A02_CODCTA", $2) = $3 AND h."SCP" = $4 AND h."Data" >= $5 AND h."Data" < $6'
        INTO movimento USING plano, n, codigo, scp, desde, date_trunc('day', data) + INTERVAL '1 day';
    RETURN coalesce(abertura, 0) + coalesce(movimento, 0);
END $$;
CREATE OR REPLACE FUNCTION public."FSaldoContaContabilPorSCP"(conta text, scp numeric, data text, plano numeric)
RETURNS double precision LANGUAGE sql STABLE AS $$
    SELECT public."FSaldoContaContabilPorSCP"(conta, scp, public.tsql_date_arg(data), plano)
$$;
)sql";

}

// Only hands over the script and runs nothing. CREATE OR REPLACE allows it to be applied again,
// but public.tsql_date_arg should exist beforehand, as PostgreSQL by default checks the body of an
// SQL function when creating it.
QString SaldosContabeisPostgres()
{
    return QString::fromUtf8(kSaldosPostgres);
}

}
