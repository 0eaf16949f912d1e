/*
 * Derives a tyre's situation, its "Recapagem" entries and its accumulated running from its
 * register row in PNEU, its events in PneuHis and the vehicle readings in RegMarcV. The rules are
 * held twice: as C++ functions that query through consultar, and as SQL text that creates
 * functions of the same names on PostgreSQL, so a change to one must be made in the other to keep
 * the answers alike. Both accumulated-value functions rely on acumuladoDoPneu, which adds what the
 * vehicle's meter gained to the tyre's last event. Nothing here writes to the tables, and a null
 * key answers null.
 */
#include "database/procedures/Pneus.h"

#include "database/procedures/MomentoDoArgumento_p.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"

#include <mutex>

namespace database {

namespace {

// The functions below reach the database through here; without a connection it throws instead of
// answering null, which would read as "no such tyre".
db::Result consultar(db::FunctionCall &f, const QString &sql, const QVariantMap &valores)
{
    if (!f.connection)
        throw db::Error(QStringLiteral("Pneus: sem conexão com o banco de dados"));
    // QVariantMap tells keys apart by case, so the lookup walks the map to match a name in any
    // case; a name it lacks is bound as null.
    const db::ParamLookup parametros = [&](const QString &nome) {
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            if (it.key().compare(nome, Qt::CaseInsensitive) == 0)
                return it.value();
        return QVariant();
    };
    return f.session.execute(*f.connection, sql, parametros, 0);
}

// No row and a row holding null come out the same, so a caller that must tell them apart looks at
// the rows itself, as proximoAcumulado does.
QVariant primeiro(const db::Result &r)
{
    return r.rows.empty() ? QVariant() : r.rows.front().value(0);
}

// One query brings both candidates, the stored situation and the operation of the latest history
// row.
QVariant situacao(db::FunctionCall &f)
{
    const QVariant id = f.arguments.value(0);
    if (id.isNull())
        return {};
    const db::Result r = consultar(f,
        QString::fromUtf8("select p.Situação, (select top 1 h.Operação from PneuHis h where h.ID_Pneu = p.ID_Pneu "
                          "order by h.Data desc, h.ID_PneuHis desc) from PNEU p where p.ID_Pneu = :I"),
        {{QStringLiteral("I"), id}});
    // No PNEU row means no such tyre, which must stay null and not fall through to "Estoque".
    if (r.rows.empty())
        return {};
    // The order sets the precedence: column 0 is the stored situation, column 1 the last
    // operation. Blank text counts as missing, so a stored "  " with a last operation "Recapagem"
    // answers "Recapagem".
    for (int i : {0, 1})
        if (const QString s = r.rows.front().value(i).toString().trimmed(); !s.isEmpty())
            return s;
    return QStringLiteral("Estoque");
}

// Events may share a date, so the higher key breaks the tie; acumuladoDoPneu orders the same way
// and so starts from the same row.
QVariant ultimo(db::FunctionCall &f)
{
    const QVariant id = f.arguments.value(0);
    if (id.isNull())
        return {};
    return primeiro(consultar(f, QStringLiteral("select top 1 ID_PneuHis from PneuHis where ID_Pneu = :I order by Data desc, ID_PneuHis desc"),
                              {{QStringLiteral("I"), id}}));
}

QVariant ultimaRecapagem(db::FunctionCall &f)
{
    const QVariant id = f.arguments.value(0);
    if (id.isNull())
        return {};
    return primeiro(consultar(f,
        QString::fromUtf8("select top 1 ID_PneuHis from PneuHis where ID_Pneu = :I and Operação = 'Recapagem' order by Data desc, ID_PneuHis desc"),
        {{QStringLiteral("I"), id}}));
}

// Counts from the oldest entry, so the order is ascending here, the reverse of the "last" lookups.
QVariant dataDaRecapagem(db::FunctionCall &f)
{
    const QVariant id = f.arguments.value(0);
    const int n = f.arguments.value(1).toInt();
    if (id.isNull() || n < 1)
        return {};
    const db::Result r = consultar(f,
        QString::fromUtf8("select Data from PneuHis where ID_Pneu = :I and Operação = 'Recapagem' order by Data, ID_PneuHis"),
        {{QStringLiteral("I"), id}});
    // `n` is 1-based: with two entries, 2 reads index 1 and 3 answers null.
    return n <= int(r.rows.size()) ? r.rows[size_t(n - 1)].value(0) : QVariant();
}

// The running of a tyre through the day after `depois` (all for invalid).
double acumuladoDoPneu(db::FunctionCall &f, const QVariant &idPneu, const QVariant &registro, const QDateTime &depois)
{
    // Takes the last event's accumulated value and adds the meter's gain since then. With
    // Acumulado 50000 and Medidor 120000 on the event and 123500 as the vehicle's latest reading,
    // the result is 50000 + 3500 = 53500. `registro` is the value from PNEU, used only when no
    // event qualifies.
    QVariantMap v{{QStringLiteral("I"), idPneu}};
    QString ate;
    if (depois.isValid()) {
        // The limit is exclusive: depoisDoDia passes the following midnight, so events at any hour
        // of the day asked still count.
        ate = QStringLiteral(" and h.Data < :Depois");
        v.insert(QStringLiteral("Depois"), depois);
    }
    const db::Result r = consultar(f,
        QString::fromUtf8("select top 1 h.Acumulado, h.Veículo, h.Medidor, h.Data from PneuHis h where h.ID_Pneu = :I%1 "
                          "order by h.Data desc, h.ID_PneuHis desc").arg(ate),
        v);
    if (r.rows.empty())
        return registro.toDouble();
    const QVariantList &l = r.rows.front();
    double acumulado = l.value(0).toDouble();
    // An event without a vehicle leaves the tyre off the road, so its own accumulated value is the
    // answer.
    if (!l.value(1).isNull()) {
        QVariantMap m{{QStringLiteral("V"), l.value(1)}};
        QString ateV;
        // The readings need the same limit as the events; otherwise a past date would include what
        // the vehicle ran afterwards.
        if (depois.isValid()) {
            ateV = QStringLiteral(" and r.Data < :Depois");
            m.insert(QStringLiteral("Depois"), depois);
        }
        const QVariant atual = primeiro(consultar(f,
            QString::fromUtf8("select top 1 r.Acumulado from RegMarcV r where r.Veículo = :V%1 order by r.Data desc, r.Id_RegMarcV desc").arg(ateV),
            m));
        // the vehicle's meter only adds what it ran since the event; a meter behind it adds nothing
        if (!atual.isNull() && atual.toDouble() > l.value(2).toDouble())
            acumulado += atual.toDouble() - l.value(2).toDouble();
    }
    return acumulado;
}

// Turns 10 May 15:30 into 11 May 00:00. An invalid moment stays invalid, which acumuladoDoPneu
// takes as no limit.
QDateTime depoisDoDia(const QVariant &data)
{
    const QDateTime d = MomentoDoArgumento(data);
    return d.isValid() ? QDateTime(d.date().addDays(1), QTime(0, 0)) : QDateTime();
}

QVariant acumuladoNaData(db::FunctionCall &f)
{
    const QVariant codigo = f.arguments.value(0);
    if (codigo.isNull())
        return {};
    // The code isn't assumed unique: the row with the highest ID_Pneu is taken.
    const db::Result p = consultar(f, QString::fromUtf8("select top 1 ID_Pneu, Acumulado from PNEU where Código = :C order by ID_Pneu desc"),
                                   {{QStringLiteral("C"), codigo.toString().trimmed()}});
    // An unknown code answers 0, unlike a null code, which answers null.
    if (p.rows.empty())
        return 0.0;
    return acumuladoDoPneu(f, p.rows.front().value(0), p.rows.front().value(1), depoisDoDia(f.arguments.value(1)));
}

QVariant proximoAcumulado(db::FunctionCall &f)
{
    const QVariant id = f.arguments.value(0);
    if (id.isNull())
        return {};
    // The left join keeps the history row even when its tyre has no PNEU row; the register value
    // is then null.
    const db::Result h = consultar(f,
        QString::fromUtf8("select h.ID_Pneu, h.Data, p.Acumulado from PneuHis h left join PNEU p on p.ID_Pneu = h.ID_Pneu where h.ID_PneuHis = :I"),
        {{QStringLiteral("I"), id}});
    if (h.rows.empty())
        return {};
    const QVariantList &l = h.rows.front();
    // The next event is the nearest later one in (Data, ID_PneuHis) order. The second half of the
    // condition finds a row of the same date with a higher key, which comparing dates alone would
    // skip.
    const db::Result seguinte = consultar(f,
        QStringLiteral("select top 1 Acumulado from PneuHis where ID_Pneu = :P and (Data > :D or (Data = :D and ID_PneuHis > :I)) "
                       "order by Data, ID_PneuHis"),
        {{QStringLiteral("P"), l.value(0)}, {QStringLiteral("D"), l.value(1)}, {QStringLiteral("I"), id}});
    // a next row without a value answers none; only the last row measures the running so far
    if (!seguinte.rows.empty()) {
        const QVariant v = seguinte.rows.front().value(0);
        return v.isNull() ? QVariant() : QVariant(v.toDouble());
    }
    // The empty date lifts the limit, so the running is counted up to the vehicle's latest
    // reading.
    return acumuladoDoPneu(f, l.value(0), l.value(2), {});
}

// The explicit NULLS LAST and NULLS FIRST make a missing date sort lowest, as SQL Server does;
// PostgreSQL's default is the opposite. The order of the statements matters too: PostgreSQL
// normally checks a LANGUAGE sql body when it is created, so the two ObterAcumuladoPneuNaData
// overloads must follow the (text, timestamp) form they call, and public.tsql_date_arg must
// already exist. The overloads only convert a text date or a numeric code. CREATE OR REPLACE lets
// the script run again over functions with the same signatures.
const char kPneusPostgres[] = R"sql(
-- the tyres; see procedures/Pneus.h
CREATE OR REPLACE FUNCTION public."ObterStatusPneu"(id numeric)
RETURNS text LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN (
    SELECT coalesce(nullif(btrim(p."Situação"), ''),
                    nullif(btrim((SELECT h."Operação" FROM "PneuHis" h WHERE h."ID_Pneu" = p."ID_Pneu"
                                  ORDER BY h."Data" DESC NULLS LAST, h."ID_PneuHis" DESC LIMIT 1)), ''),
                    'Estoque')
    FROM "PNEU" p WHERE p."ID_Pneu" = id);
END $$;
CREATE OR REPLACE FUNCTION public."ObterUltPneuHis"(id numeric)
RETURNS integer LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN (SELECT h."ID_PneuHis" FROM "PneuHis" h WHERE h."ID_Pneu" = id
            ORDER BY h."Data" DESC NULLS LAST, h."ID_PneuHis" DESC LIMIT 1);
END $$;
CREATE OR REPLACE FUNCTION public."ObterUltRecapPneuHis"(id numeric)
RETURNS integer LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN (SELECT h."ID_PneuHis" FROM "PneuHis" h WHERE h."ID_Pneu" = id AND h."Operação" = 'Recapagem'
            ORDER BY h."Data" DESC NULLS LAST, h."ID_PneuHis" DESC LIMIT 1);
END $$;
CREATE OR REPLACE FUNCTION public."ObterDataRecapagem"(id numeric, n numeric)
RETURNS timestamp LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF n IS NULL OR n < 1 THEN
        RETURN NULL;
    END IF;
    RETURN (SELECT h."Data" FROM "PneuHis" h WHERE h."ID_Pneu" = id AND h."Operação" = 'Recapagem'
            ORDER BY h."Data" NULLS FIRST, h."ID_PneuHis" OFFSET (n - 1)::integer LIMIT 1);
END $$;
CREATE OR REPLACE FUNCTION public.tessela_acumulado_do_pneu(id numeric, registro double precision, depois timestamp)
RETURNS double precision LANGUAGE plpgsql STABLE AS $$
DECLARE
    h record;
    atual double precision;
    acumulado double precision;
BEGIN
    SELECT x."Acumulado"::double precision AS acumulado, x."Veículo" AS veiculo, x."Medidor"::double precision AS medidor INTO h
    FROM "PneuHis" x WHERE x."ID_Pneu" = id AND (depois IS NULL OR x."Data" < depois)
    ORDER BY x."Data" DESC NULLS LAST, x."ID_PneuHis" DESC LIMIT 1;
    IF NOT FOUND THEN
        RETURN coalesce(registro, 0);
    END IF;
    acumulado := coalesce(h.acumulado, 0);
    IF h.veiculo IS NOT NULL THEN
        SELECT r."Acumulado"::double precision INTO atual FROM "RegMarcV" r
        WHERE r."Veículo" = h.veiculo AND (depois IS NULL OR r."Data" < depois)
        ORDER BY r."Data" DESC NULLS LAST, r."Id_RegMarcV" DESC LIMIT 1;
        IF atual IS NOT NULL AND atual > coalesce(h.medidor, 0) THEN
            acumulado := acumulado + atual - coalesce(h.medidor, 0);
        END IF;
    END IF;
    RETURN acumulado;
END $$;
CREATE OR REPLACE FUNCTION public."ObterAcumuladoPneuNaData"(codigo text, data timestamp)
RETURNS double precision LANGUAGE plpgsql STABLE AS $$
DECLARE
    p record;
BEGIN
    IF codigo IS NULL THEN
        RETURN NULL;
    END IF;
    SELECT x."ID_Pneu" AS id, x."Acumulado"::double precision AS acumulado INTO p FROM "PNEU" x
    WHERE x."Código" = btrim(codigo) ORDER BY x."ID_Pneu" DESC LIMIT 1;
    IF NOT FOUND THEN
        RETURN 0;
    END IF;
    RETURN public.tessela_acumulado_do_pneu(p.id, p.acumulado,
                                            CASE WHEN data IS NULL THEN NULL ELSE date_trunc('day', data) + INTERVAL '1 day' END);
END $$;
CREATE OR REPLACE FUNCTION public."ObterAcumuladoPneuNaData"(codigo text, data text)
RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT public."ObterAcumuladoPneuNaData"(codigo, public.tsql_date_arg(data COLLATE "C")) $$;
CREATE OR REPLACE FUNCTION public."ObterAcumuladoPneuNaData"(codigo numeric, data timestamp)
RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT public."ObterAcumuladoPneuNaData"(codigo::text, data) $$;
CREATE OR REPLACE FUNCTION public."ObterProximoAcumuladoPneuHis"(id numeric)
RETURNS double precision LANGUAGE plpgsql STABLE AS $$
DECLARE
    h record;
    seguinte double precision;
BEGIN
    SELECT x."ID_Pneu" AS pneu, x."Data" AS data, p."Acumulado"::double precision AS registro INTO h
    FROM "PneuHis" x LEFT JOIN "PNEU" p ON p."ID_Pneu" = x."ID_Pneu" WHERE x."ID_PneuHis" = id;
    IF NOT FOUND THEN
        RETURN NULL;
    END IF;
    SELECT y."Acumulado"::double precision INTO seguinte FROM "PneuHis" y
    WHERE y."ID_Pneu" = h.pneu AND (y."Data" > h.data OR (y."Data" = h.data AND y."ID_PneuHis" > id))
    ORDER BY y."Data", y."ID_PneuHis" LIMIT 1;
    IF FOUND THEN
        RETURN seguinte;
    END IF;
    RETURN public.tessela_acumulado_do_pneu(h.pneu, h.registro, NULL);
END $$;
)sql";

}

// The SQL quotes accented column names such as "Operação", so the bytes must be decoded as UTF-8
// to match the catalogue.
QString FuncoesDosPneusPostgres()
{
    return QString::fromUtf8(kPneusPostgres);
}

// The number beside each name is its argument count and must agree with the positions the handler
// reads. The flag makes further calls do nothing.
void RegistrarFuncoesDosPneus()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        db::registerScalarFunction(QStringLiteral("ObterStatusPneu"), 1, situacao);
        db::registerScalarFunction(QStringLiteral("ObterUltPneuHis"), 1, ultimo);
        db::registerScalarFunction(QStringLiteral("ObterUltRecapPneuHis"), 1, ultimaRecapagem);
        db::registerScalarFunction(QStringLiteral("ObterDataRecapagem"), 2, dataDaRecapagem);
        db::registerScalarFunction(QStringLiteral("ObterAcumuladoPneuNaData"), 2, acumuladoNaData);
        db::registerScalarFunction(QStringLiteral("ObterProximoAcumuladoPneuHis"), 1, proximoAcumulado);
    });
}

}
