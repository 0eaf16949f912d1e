// The result statements' balances of a result account.
#include "database/procedures/SaldosDoDemonstrativo.h"

#include "database/procedures/ConsultaComValores_p.h"
#include "database/procedures/DataDoValor_p.h"
#include "platform/db/Procedures.h"
#include "platform/db/TableFunctions.h"

#include <QHash>
#include <QStringList>

#include <QDateTime>
#include <mutex>

namespace database {

namespace {

// Reduces a value to its calendar day and drops any time: 2024-03-31 18:45 becomes 2024-03-31.
// Null or a value that cannot be read gives the invalid QDate, which callers must test before
// doing arithmetic with it.
QDate diaDoSaldoDoDemonstrativo(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    // Other types, text among them, go through DataDoValor. A missing result and an invalid one
    // both end as the invalid QDate, so callers have a single case to check.
    const std::optional<QDateTime> d = DataDoValor(v);
    return d && d->isValid() ? d->date() : QDate();
}

// scp < 0: every entry and the plan's own opening balance; otherwise the partnership's.
QVariant resultadoDoAno(db::FunctionCall &c, const QVariant &conta, const QVariant &data, const QVariant &plano, qint64 scp,
                        const char *quem)
{
    // A null account, null plan or unreadable day answers null rather than zero, so a statement
    // can tell "no answer" from a balance of 0.
    const QDate dia = diaDoSaldoDoDemonstrativo(data);
    if (conta.isNull() || plano.isNull() || !dia.isValid())
        return {};
    // The account code is trimmed before it is compared. SCP is bound even when negative, because
    // the movement query tests its sign itself.
    QVariantMap valores = {{QStringLiteral("Conta"), conta.toString().trimmed()},
                           {QStringLiteral("Plano"), plano.toLongLong()},
                           {QStringLiteral("SCP"), scp}};
    const auto valor = [&](const QString &sql) {
        const db::Result r = ConsultarComValores(c.session, c.connection, sql, valores, QString::fromUtf8(quem));
        return r.rows.empty() ? QVariant() : r.rows.front().value(0);
    };
    // The date decides where the reading starts, so it has to be known before any balance or line
    // is summed.
    const QDate dataDoSaldo = diaDoSaldoDoDemonstrativo(valor(QStringLiteral("select dbo.ObterDataSaldoContabil(:Plano)")));
    const QDate anoNovo(dia.year(), 1, 1);
    QDate desde = anoNovo;
    double abertura = 0;
    // With an opening-balance date of 2024-06-30 and the day 2024-09-30, lines count from
    // 2024-07-01 and the opening balance is added. With 2023-12-31 the date is before 1 January,
    // so lines count from 2024-01-01 and the opening balance stays out.
    if (dataDoSaldo.isValid() && dataDoSaldo >= anoNovo) {
        desde = dataDoSaldo.addDays(1);
        // When the opening date is the day itself or later, no opening balance is taken. Desde is
        // then at or past Fim, the range of dates is empty and the result is 0.
        if (dataDoSaldo < dia)
            abertura = (scp < 0 ? valor(QStringLiteral("select sum(A01_SDOINI) from LCBA1 where NUMPLC = :Plano and A01_CODCTA = :Conta"))
                                : valor(QStringLiteral("select sum(Saldo) from SaldoSCP where NUMPLC = :Plano and Conta = :Conta and SCP = :SCP")))
                           .toDouble();
    }
    valores.insert(QStringLiteral("Desde"), QDateTime(desde, QTime(0, 0)));
    // The end is midnight of the next day and is compared with "<", so an entry at 18:00 on the
    // last day still counts.
    valores.insert(QStringLiteral("Fim"), QDateTime(dia.addDays(1), QTime(0, 0)));
    // Debits add and credits subtract, while any other A02_D_C counts as zero. With no matching
    // line the sum is null and becomes 0. A negative SCP switches the partnership condition off; a
    // null Fechamento is read as 'N', so such entries count.
    const double movimento =
        valor(QStringLiteral("select sum(case when l.A02_D_C = 'D' then l.A02_VALOR when l.A02_D_C = 'C' then -l.A02_VALOR else 0 end)\n"
                             "from LCBA2 l inner join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT\n"
                             "where l.NUMPLC = :Plano and l.A02_CODCTA = :Conta and h.Data >= :Desde and h.Data < :Fim\n"
                             "  and coalesce(h.Fechamento, 'N') <> 'S' and (:SCP < 0 or h.SCP = :SCP)"))
            .toDouble();
    return abertura + movimento;
}

// The results of the year up to the day of the result accounts that the listed cost centres
// moved, code by code: their lines (and, for a plan opened during the year, their opening
// balances by cost centre) only.
QHash<QString, double> resultadosPorCentros(db::TableFunctionCall &t, const QDate &dia, const QStringList &centros, bool resultado)
{
    QHash<QString, double> saldos;
    // An empty list must leave here: the queries below would otherwise contain "in ()", which is
    // not valid SQL.
    if (!dia.isValid() || centros.isEmpty())
        return saldos;
    QVariantMap valores;
    QStringList marcas;
    // Builds one named value for each centre. The list 01, 02 gives the marks ":C0, :C1" with C0 =
    // 01 and C1 = 02, so the SQL text holds marks only and the codes travel as bound values.
    for (int i = 0; i < centros.size(); ++i) {
        marcas << QStringLiteral(":C%1").arg(i);
        valores.insert(QStringLiteral("C%1").arg(i), centros[i]);
    }
    // Shares valores by reference, so each query sees what was inserted before it ran. The plan
    // must therefore be in the map before the opening date is asked for, and Desde and Fim before
    // the lines are read.
    const auto ler = [&](const QString &sql) {
        return ConsultarComValores(t.session, t.connection, sql, valores, QStringLiteral("ListaSaldoContabilPorListaDeCC"));
    };
    valores.insert(QStringLiteral("Dia"), QDateTime(dia, QTime(0, 0)));
    // The plan is not an argument here, as it is in resultadoDoAno, but is looked up from the day.
    // Two days can thus be read in two different plans. A day without a plan gives no accounts.
    const db::Result p = ler(QStringLiteral("select dbo.ObterNUMPLC(:Dia)"));
    if (p.rows.empty() || p.rows.front().value(0).isNull())
        return saldos;
    valores.insert(QStringLiteral("Plano"), p.rows.front().value(0).toLongLong());
    const db::Result d = ler(QStringLiteral("select dbo.ObterDataSaldoContabil(:Plano)"));
    const QDate dataDoSaldo = d.rows.empty() ? QDate() : diaDoSaldoDoDemonstrativo(d.rows.front().value(0));
    const QDate anoNovo(dia.year(), 1, 1);
    QDate desde = anoNovo;
    // The two-argument arg() fills %1 with the text "%1" and %2 with the optional condition, so a
    // %1 is left in the join. Each query below then puts its own account column there. The join
    // also limits the result to accounts of type 'A' in the plan.
    const QString contas = QStringLiteral(" inner join LCBA1 c on c.NUMPLC = :Plano and c.A01_CODCTA = %1 and c.A01_TIPCTA = 'A'%2")
                               .arg(QStringLiteral("%1"), resultado ? QStringLiteral(" and c.NaturezaSPED = '04'") : QString());
    const QString lista = marcas.join(QStringLiteral(", "));
    // The same rule as in resultadoDoAno: an opening date inside the year moves the start to the
    // day after it, and its balances count only when it falls before the day asked for.
    if (dataDoSaldo.isValid() && dataDoSaldo >= anoNovo) {
        desde = dataDoSaldo.addDays(1);
        // The join and the marks are replaced in one arg() call, so text put in for %1 is not
        // searched again for %2. The temporary result lives until the loop ends only because the
        // range expression binds to rows of the returned object; keep that in mind when splitting
        // this expression.
        if (dataDoSaldo < dia)
            for (const QVariantList &r : ler(QStringLiteral("select s.Conta, sum(s.Saldo) from SaldoContaCC s%1 where s.NUMPLC = :Plano "
                                                            "and s.[Centro de custo] in (%2) group by s.Conta")
                                                 .arg(contas.arg(QStringLiteral("s.Conta")), lista))
                                          .rows)
                saldos[r.value(0).toString().trimmed()] += r.value(1).toDouble();
    }
    valores.insert(QStringLiteral("Desde"), QDateTime(desde, QTime(0, 0)));
    valores.insert(QStringLiteral("Fim"), QDateTime(dia.addDays(1), QTime(0, 0)));
    // Movement is grouped by account and added to what the opening balances left in the map. An
    // account with an opening balance of 100.00 and credits of 30.00 ends at 70.00, and one found
    // in only one of the two queries still gets its entry.
    for (const QVariantList &r :
         ler(QStringLiteral("select l.A02_CODCTA, sum(case when l.A02_D_C = 'D' then l.A02_VALOR when l.A02_D_C = 'C' then -l.A02_VALOR else 0 end)\n"
                            "from LCBA2 l inner join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT%1\n"
                            "where l.NUMPLC = :Plano and h.Data >= :Desde and h.Data < :Fim and coalesce(h.Fechamento, 'N') <> 'S'\n"
                            "  and l.CONTACC in (%2) group by l.A02_CODCTA")
                 .arg(contas.arg(QStringLiteral("l.A02_CODCTA")), lista))
             .rows)
        saldos[r.value(0).toString().trimmed()] += r.value(1).toDouble();
    return saldos;
}

// The same calculation as resultadoDoAno, step by step, so a change to the dates, the signs or the
// closing rule has to be made in both. Tables are named without a schema and follow the session's
// search_path, while the functions are called in public. Each public function has one overload for
// a timestamp and one for a date given as text, which tsql_date_arg converts first.
const char kSaldosDoDemonstrativoPostgres[] = R"sql(
-- the result of a result account's year up to the day, before the year is closed
CREATE OR REPLACE FUNCTION public."ResultadoDoAnoNoDemonstrativo"(conta text, scp numeric, data timestamp, plano numeric)
RETURNS double precision LANGUAGE plpgsql STABLE AS $$
DECLARE
    codigo text := btrim(conta);
    dia timestamp := date_trunc('day', data);
    ano_novo timestamp := date_trunc('year', data);
    data_saldo timestamp;
    desde timestamp;
    abertura double precision := 0;
    movimento double precision;
BEGIN
    IF conta IS NULL OR data IS NULL OR plano IS NULL THEN
        RETURN NULL;
    END IF;
    data_saldo := date_trunc('day', public."ObterDataSaldoContabil"(plano));
    desde := ano_novo;
    IF data_saldo IS NOT NULL AND data_saldo >= ano_novo THEN
        desde := data_saldo + INTERVAL '1 day';
        IF data_saldo < dia THEN
            IF scp < 0 THEN
                EXECUTE 'SELECT sum("A01_SDOINI") FROM "LCBA1" WHERE "NUMPLC" = $1 AND "A01_CODCTA" = $2' INTO abertura USING plano, codigo;
            ELSE
                EXECUTE 'SELECT sum("Saldo") FROM "SaldoSCP" WHERE "NUMPLC" = $1 AND "Conta" = $2 AND "SCP" = $3'
                    INTO abertura USING plano, codigo, scp;
            END IF;
        END IF;
    END IF;
    EXECUTE 'SELECT sum(CASE l."A02_D_C" WHEN ''D'' THEN l."A02_VALOR" WHEN ''C'' THEN -l."A02_VALOR" ELSE 0 END) '
            'FROM "LCBA2" l JOIN "LCBA2Hdr" h ON h."NUMLCT" = l."A02_NUMLCT" '
            'WHERE l."NUMPLC" = $1 AND l."A02_CODCTA" = $2 AND h."Data" >= $3 AND h."Data" < $4 '
            'AND coalesce(h."Fechamento", ''N'') <> ''S'' AND ($5 < 0 OR h."SCP" = $5)'
        INTO movimento USING plano, codigo, desde, dia + INTERVAL '1 day', scp;
    RETURN coalesce(abertura, 0) + coalesce(movimento, 0);
END $$;
CREATE OR REPLACE FUNCTION public."FSaldoContaContabilDREECD"(conta text, data timestamp, plano numeric)
RETURNS double precision LANGUAGE sql STABLE AS $$
    SELECT public."ResultadoDoAnoNoDemonstrativo"(conta, -1, data, plano)
$$;
CREATE OR REPLACE FUNCTION public."FSaldoContaContabilDREECD"(conta text, data text, plano numeric)
RETURNS double precision LANGUAGE sql STABLE AS $$
    SELECT public."ResultadoDoAnoNoDemonstrativo"(conta, -1, public.tsql_date_arg(data COLLATE "C"), plano)
$$;
CREATE OR REPLACE FUNCTION public."FSaldoContaContabilDREECDSCP"(conta text, scp numeric, data timestamp, plano numeric)
RETURNS double precision LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN scp IS NULL THEN NULL ELSE public."ResultadoDoAnoNoDemonstrativo"(conta, scp, data, plano) END
$$;
CREATE OR REPLACE FUNCTION public."FSaldoContaContabilDREECDSCP"(conta text, scp numeric, data text, plano numeric)
RETURNS double precision LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN scp IS NULL THEN NULL ELSE public."ResultadoDoAnoNoDemonstrativo"(conta, scp, public.tsql_date_arg(data COLLATE "C"), plano) END
$$;
)sql";

}

// Makes the three functions known to the program's database layer. The once flag lets later calls
// return without registering again, including calls from several threads.
void RegistrarSaldosDoDemonstrativo()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        // The arguments come as account, day, plan. The -1 selects every entry and the plan's own
        // opening balance.
        db::registerScalarFunction(QStringLiteral("FSaldoContaContabilDREECD"), 3, [](db::FunctionCall &c) {
            return resultadoDoAno(c, c.arguments.value(0), c.arguments.value(1), c.arguments.value(2), -1, "FSaldoContaContabilDREECD");
        });
        // Here the partnership is the second argument, so day and plan move to positions 2 and 3.
        db::registerScalarFunction(QStringLiteral("FSaldoContaContabilDREECDSCP"), 4, [](db::FunctionCall &c) {
            const QVariant scp = c.arguments.value(1);
            // A null partnership must be caught before toLongLong(), which would turn it into 0
            // and read the balance of partnership 0.
            if (scp.isNull())
                return QVariant();
            return resultadoDoAno(c, c.arguments.value(0), c.arguments.value(2), c.arguments.value(3), scp.toLongLong(),
                                  "FSaldoContaContabilDREECDSCP");
        });
        // the result accounts (kind 'R'; any other kind, every analytic account) that the listed
        // cost centres ("01,02") moved, with the current and the previous result of their year
        db::registerTableFunction({QStringLiteral("ListaSaldoContabilPorListaDeCC"),
                                   {QStringLiteral("Data"), QStringLiteral("DataAnterior"), QStringLiteral("Centros"), QStringLiteral("Tipo")},
                                   {QStringLiteral("Conta"), QStringLiteral("Saldo"), QStringLiteral("SaldoAnterior")},
                                   {QStringLiteral("VARCHAR(30)"), QStringLiteral("NUMERIC(14,2)"), QStringLiteral("NUMERIC(14,2)")},
                                   [](db::TableFunctionCall &t) {
                                       // Blank pieces are dropped and the others trimmed: " 01,
                                       // ,02" gives 01 and 02. A null or empty argument gives an
                                       // empty list, hence no rows.
                                       QStringList centros;
                                       for (const QString &c : t.arguments.value(2).toString().split(u',', Qt::SkipEmptyParts))
                                           if (!c.trimmed().isEmpty())
                                               centros << c.trimmed();
                                       const bool resultado = t.arguments.value(3).toString().trimmed().compare(QStringLiteral("R"), Qt::CaseInsensitive) == 0;
                                       // Both periods use the same centres and kind, but each
                                       // finds its own plan and year from its own date. An
                                       // unreadable date only empties its own side.
                                       const QHash<QString, double> atual =
                                           resultadosPorCentros(t, diaDoSaldoDoDemonstrativo(t.arguments.value(0)), centros, resultado);
                                       const QHash<QString, double> anterior =
                                           resultadosPorCentros(t, diaDoSaldoDoDemonstrativo(t.arguments.value(1)), centros, resultado);
                                       // Joins the accounts of both periods without repeating one.
                                       // If the current period has 3.1 and 3.2 and the previous
                                       // one 3.2 and 3.3, the rows are 3.1, 3.2 and 3.3, and
                                       // value() gives 0 for the side where the account is
                                       // missing.
                                       QStringList contas = atual.keys();
                                       for (auto it = anterior.cbegin(); it != anterior.cend(); ++it)
                                           if (!atual.contains(it.key()))
                                               contas << it.key();
                                       // QHash keeps no order, so the sort is what makes the rows
                                       // come out the same way on each run. It compares the codes
                                       // as text: 3.10 comes before 3.2.
                                       contas.sort();
                                       for (const QString &c : contas)
                                           t.rows.push_back({c, atual.value(c), anterior.value(c)});
                                   }});
    });
}

QString SaldosDoDemonstrativoPostgres()
{
    return QString::fromUtf8(kSaldosDoDemonstrativoPostgres);
}

}
