// The result statements' balances of a result account.
#include "database/procedures/SaldosDoDemonstrativo.h"

#include "database/procedures/ConsultaComValores_p.h"
#include "database/procedures/DataDoValor_p.h"
#include "platform/db/Procedures.h"

#include <QDateTime>
#include <mutex>

namespace database {

namespace {

QDate diaDoSaldoDoDemonstrativo(const QVariant &v)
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

// scp < 0: every entry and the plan's own opening balance; otherwise the partnership's.
QVariant resultadoDoAno(db::FunctionCall &c, const QVariant &conta, const QVariant &data, const QVariant &plano, qint64 scp,
                        const char *quem)
{
    const QDate dia = diaDoSaldoDoDemonstrativo(data);
    if (conta.isNull() || plano.isNull() || !dia.isValid())
        return {};
    QVariantMap valores = {{QStringLiteral("Conta"), conta.toString().trimmed()},
                           {QStringLiteral("Plano"), plano.toLongLong()},
                           {QStringLiteral("SCP"), scp}};
    const auto valor = [&](const QString &sql) {
        const db::Result r = ConsultarComValores(c.session, c.connection, sql, valores, QString::fromUtf8(quem));
        return r.rows.empty() ? QVariant() : r.rows.front().value(0);
    };
    const QDate dataDoSaldo = diaDoSaldoDoDemonstrativo(valor(QStringLiteral("select dbo.ObterDataSaldoContabil(:Plano)")));
    const QDate anoNovo(dia.year(), 1, 1);
    QDate desde = anoNovo;
    double abertura = 0;
    if (dataDoSaldo.isValid() && dataDoSaldo >= anoNovo) {
        desde = dataDoSaldo.addDays(1);
        if (dataDoSaldo < dia)
            abertura = (scp < 0 ? valor(QStringLiteral("select sum(A01_SDOINI) from LCBA1 where NUMPLC = :Plano and A01_CODCTA = :Conta"))
                                : valor(QStringLiteral("select sum(Saldo) from SaldoSCP where NUMPLC = :Plano and Conta = :Conta and SCP = :SCP")))
                           .toDouble();
    }
    valores.insert(QStringLiteral("Desde"), QDateTime(desde, QTime(0, 0)));
    valores.insert(QStringLiteral("Fim"), QDateTime(dia.addDays(1), QTime(0, 0)));
    const double movimento =
        valor(QStringLiteral("select sum(case when l.A02_D_C = 'D' then l.A02_VALOR when l.A02_D_C = 'C' then -l.A02_VALOR else 0 end)\n"
                             "from LCBA2 l inner join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT\n"
                             "where l.NUMPLC = :Plano and l.A02_CODCTA = :Conta and h.Data >= :Desde and h.Data < :Fim\n"
                             "  and coalesce(h.Fechamento, 'N') <> 'S' and (:SCP < 0 or h.SCP = :SCP)"))
            .toDouble();
    return abertura + movimento;
}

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

void RegistrarSaldosDoDemonstrativo()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        db::registerScalarFunction(QStringLiteral("FSaldoContaContabilDREECD"), 3, [](db::FunctionCall &c) {
            return resultadoDoAno(c, c.arguments.value(0), c.arguments.value(1), c.arguments.value(2), -1, "FSaldoContaContabilDREECD");
        });
        db::registerScalarFunction(QStringLiteral("FSaldoContaContabilDREECDSCP"), 4, [](db::FunctionCall &c) {
            const QVariant scp = c.arguments.value(1);
            if (scp.isNull())
                return QVariant();
            return resultadoDoAno(c, c.arguments.value(0), c.arguments.value(2), c.arguments.value(3), scp.toLongLong(),
                                  "FSaldoContaContabilDREECDSCP");
        });
    });
}

QString SaldosDoDemonstrativoPostgres()
{
    return QString::fromUtf8(kSaldosDoDemonstrativoPostgres);
}

}
