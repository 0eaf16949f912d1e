/*
 * Answers the fleet's SQL functions by querying the meter, maintenance and plan tables, and
 * carries out the deletion of a vehicle model. RegistrarFuncoesDaFrota() binds each SQL name to a
 * handler; a handler reads its arguments by position, turns a date into a bound, runs its
 * statement through consultarFrota() and makes its answer from the first row. The handlers keep no
 * state between calls, so each answer comes from the tables as they stand. The PL/pgSQL text
 * repeats the rules of the scalar functions for PostgreSQL, so a change to a handler's ordering,
 * tolerance or default has to be made in both places.
 */
#include "database/procedures/Frota.h"

#include "database/procedures/Combustivel.h"
#include "database/procedures/ListagensDaFrota.h"
#include "database/procedures/MomentoDoArgumento_p.h"
#include "database/procedures/OrdensDeServico.h"
#include "database/procedures/Pneus.h"
#include "database/procedures/Serie.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"

#include <cmath>
#include <mutex>

namespace database {

namespace {

// Meter values are equal within this.
constexpr double kToleranciaDoMedidor = 0.0000004;

// Runs one statement with its named values on the given connection. Every query here passes
// through it, so the connection test and the parameter lookup are in one place.
db::Result consultarFrota(db::Session &sessao, db::Connection *conexao, const QString &sql, const QVariantMap &valores)
{
    // Tested before the pointer is dereferenced below, so a call without a connection ends in a
    // readable error.
    if (!conexao)
        throw db::Error(QStringLiteral("Medidores da frota: sem conexão com o banco de dados"));
    // Names are matched whatever their case, so :v and :V find the same value. The scan is linear,
    // which is enough for the one or two values each statement binds.
    const db::ParamLookup parametros = [&](const QString &nome) {
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            if (it.key().compare(nome, Qt::CaseInsensitive) == 0)
                return it.value();
        // A name that is not in the map gives an invalid QVariant and raises nothing here, so a
        // new placeholder in a statement needs its entry in the map.
        return QVariant();
    };
    return sessao.execute(*conexao, sql, parametros, 0);
}

// For the scalar functions, which use the connection their call carries; excluirModelo() passes
// the session's current one to the other overload.
db::Result consultarFrota(db::FunctionCall &f, const QString &sql, const QVariantMap &valores)
{
    return consultarFrota(f.session, f.connection, sql, valores);
}

// The moment after the date's day: a date's readings run through its end. Invalid for none.
QDateTime depoisDoDia(const QVariant &data)
{
    const QDateTime d = MomentoDoArgumento(data);
    // The bound is exclusive and goes with "<": for the 10th at 15:30 it is the 11th at 00:00, so
    // a reading at 23:59 on the 10th counts and one at midnight on the 11th does not.
    return d.isValid() ? QDateTime(d.date().addDays(1), QTime(0, 0)) : QDateTime();
}

// Gives the SQL condition for the bound, or nothing without a date. The text and the map must come
// from the same `depois`, because :Depois has to be bound exactly when the condition is there.
// `coluna` goes into the SQL as it is and is read as Latin-1, so it must be a fixed name without
// accents.
QString ateODia(const QDateTime &depois, const char *coluna = "r.Data")
{
    return depois.isValid() ? QStringLiteral(" and %1 < :Depois").arg(QLatin1String(coluna)) : QString();
}

// The other half of ateODia(): binds :V in every case and :Depois under the same validity test.
QVariantMap valoresDoDia(const QVariant &veiculo, const QDateTime &depois)
{
    QVariantMap v{{QStringLiteral("V"), veiculo}};
    if (depois.isValid())
        v.insert(QStringLiteral("Depois"), depois);
    return v;
}

// `existe` tells a vehicle with no readings from one whose reading is really zero; the numbers
// mean something only when it is true.
struct Leitura {
    bool existe = false;
    double medidor = 0, acumulado = 0;
};

// The latest reading through the day (or of all, without a date).
Leitura leituraNaData(db::FunctionCall &f, const QVariant &veiculo, const QDateTime &depois)
{
    // Readings can share the same moment, so the highest id settles which is the latest. The
    // reading and its accumulated value come from one row, which acumuladoDaLeitura() needs to
    // measure an advance.
    const db::Result r = consultarFrota(f,
        QStringLiteral("select top 1 r.Medidor, r.Acumulado from RegMarcV r where r.Veículo = :V%1 "
                       "order by r.Data desc, r.Id_RegMarcV desc").arg(ateODia(depois)),
        valoresDoDia(veiculo, depois));
    if (r.rows.empty())
        return {};
    const QVariantList &l = r.rows.front();
    // A null column becomes 0 here, while the row still counts as existing.
    return {true, l.value(0).toDouble(), l.value(1).toDouble()};
}

// Finds the meter in use by looking only at installation rows, however many ordinary readings came
// after them. No installation and a null capacity both give -1, so callers test for a value above
// zero before using it.
double capacidadeNaData(db::FunctionCall &f, const QVariant &veiculo, const QDateTime &depois)
{
    // Id_Tabela is a key of TROCAMARCADOR only in rows whose Tabela says so; without that test an
    // id belonging to another table could match an exchange by coincidence.
    const db::Result r = consultarFrota(f,
        QStringLiteral("select top 1 t.CapacidadeMedidor from RegMarcV r inner join TROCAMARCADOR t on t.Id_TrocaMarcador = r.Id_Tabela "
                       "where r.Veículo = :V and upper(r.Tabela) = 'TROCAMARCADOR'%1 order by r.Data desc, r.Id_RegMarcV desc")
            .arg(ateODia(depois)),
        valoresDoDia(veiculo, depois));
    if (r.rows.empty() || r.rows.front().value(0).isNull())
        return -1;
    return r.rows.front().value(0).toDouble();
}

// A null vehicle gives null without a query. A null date leaves the bound out, so the latest
// reading of all answers.
QVariant acumuladoNaData(db::FunctionCall &f)
{
    const QVariant veiculo = f.arguments.value(0);
    if (veiculo.isNull())
        return {};
    const Leitura l = leituraNaData(f, veiculo, depoisDoDia(f.arguments.value(1)));
    // Null means no reading through that day; an accumulated value of 0 is returned as 0.
    return l.existe ? QVariant(l.acumulado) : QVariant();
}

// Takes its value from the same row that acumuladoNaData() would choose for these arguments, so
// the two answers can be used as a pair.
QVariant medidorNaData(db::FunctionCall &f)
{
    const QVariant veiculo = f.arguments.value(0);
    if (veiculo.isNull())
        return {};
    const Leitura l = leituraNaData(f, veiculo, depoisDoDia(f.arguments.value(1)));
    return l.existe ? QVariant(l.medidor) : QVariant();
}

// Null comes only from a null vehicle. A vehicle without a known capacity gives -1, which must not
// be used as a quantity.
QVariant capacidadeDoMedidorNaData(db::FunctionCall &f)
{
    const QVariant veiculo = f.arguments.value(0);
    if (veiculo.isNull())
        return {};
    return capacidadeNaData(f, veiculo, depoisDoDia(f.arguments.value(1)));
}

// Turns a new meter reading into an accumulated value. With a previous reading of 99900, 250000
// accumulated and a capacity of 100000, a reading of 50 advances -99850, plus 100000 makes 150,
// and the result is 250150.
QVariant acumuladoDaLeitura(db::FunctionCall &f)
{
    const QVariant veiculo = f.arguments.value(0), marcacao = f.arguments.value(1);
    if (veiculo.isNull() || marcacao.isNull())
        return {};
    const QDateTime depois = depoisDoDia(f.arguments.value(2));
    const Leitura anterior = leituraNaData(f, veiculo, depois);
    const double m = marcacao.toDouble();
    // With no earlier reading there is nothing to advance from, so the accumulated value starts at
    // the reading itself.
    if (!anterior.existe)
        return m;
    double avanco = m - anterior.medidor;
    // The tolerance keeps a repeated reading that differs only by rounding from being taken for a
    // rollover, which would add a whole capacity to the accumulated value.
    if (avanco < -kToleranciaDoMedidor) {
        const double capacidade = capacidadeNaData(f, veiculo, depois);
        // One turn of the meter is added, and only when its capacity is known. Otherwise the
        // advance stays negative: going from 500 to 480 with 1500 accumulated gives 1480.
        if (capacidade > 0)
            avanco += capacidade;
    }
    return anterior.acumulado + avanco;
}

// Goes the other way from acumuladoDaLeitura(), from an accumulated value to what the meter
// showed. For a meter installed at reading 0 with 250000 accumulated and a capacity of 100000, the
// value 375000 is 125000 further on, and one full turn taken off leaves 25000.
QVariant leituraDoAcumulado(db::FunctionCall &f)
{
    const QVariant veiculo = f.arguments.value(0), acumulado = f.arguments.value(1);
    if (veiculo.isNull() || acumulado.isNull())
        return {};
    const double a = acumulado.toDouble();
    // The order is by accumulated value first, because the question is about a value and not a
    // day; the date and the id decide between meters installed at the same value. The left join
    // keeps an installation whose exchange row is absent, with a null capacity. :A carries the
    // tolerance so that an installation at exactly this value is not lost to rounding.
    const db::Result r = consultarFrota(f,
        QStringLiteral("select top 1 r.Medidor, r.Acumulado, t.CapacidadeMedidor from RegMarcV r "
                       "left join TROCAMARCADOR t on t.Id_TrocaMarcador = r.Id_Tabela "
                       "where r.Veículo = :V and upper(r.Tabela) = 'TROCAMARCADOR' and r.Acumulado <= :A "
                       "order by r.Acumulado desc, r.Data desc, r.Id_RegMarcV desc"),
        {{QStringLiteral("V"), veiculo}, {QStringLiteral("A"), a + kToleranciaDoMedidor}});
    // No meter was installed at or below this value, so the meter and the accumulated value are
    // taken to run together.
    if (r.rows.empty())
        return a;
    const QVariantList &l = r.rows.front();
    double leitura = l.value(0).toDouble() + a - l.value(1).toDouble();
    const double capacidade = l.value(2).isNull() ? 0 : l.value(2).toDouble();
    // The floor takes off all the full turns at once: 250000 on a capacity of 100000 leaves 50000.
    // A null capacity was read as 0 and skips this step.
    if (capacidade > 0 && leitura > capacidade)
        leitura -= capacidade * std::floor(leitura / capacidade);
    return leitura;
}

// Takes the first text that is not blank, from the most specific source to the most general:
// history, the subassembly's own field, then whether it is on an equipment.
QVariant situacaoDoSubconjunto(db::FunctionCall &f)
{
    const QVariant id = f.arguments.value(0);
    if (id.isNull())
        return {};
    // The history is a subquery inside the subassembly's row, so an unknown id gives no row and a
    // null answer, while a known one without history still gives a row and goes on to the next
    // source.
    const db::Result r = consultarFrota(f,
        QStringLiteral("select (select top 1 h.Operação from SubconjHis h where h.ID_SUBCONJ = s.ID_SUBCONJ "
                       "and coalesce(h.Operação, '') <> '' order by h.Data desc, h.ID_SUBCONJHis desc), "
                       "s.Situação, s.EQUIPAMENTO from SUBCONJSM s where s.ID_SUBCONJ = :I"),
        {{QStringLiteral("I"), id}});
    if (r.rows.empty())
        return {};
    const QVariantList &l = r.rows.front();
    if (!l.value(0).toString().trimmed().isEmpty())
        return l.value(0).toString().trimmed();
    if (!l.value(1).toString().trimmed().isEmpty())
        return l.value(1).toString().trimmed();
    // A blank EQUIPAMENTO counts as none, as a null one does.
    return l.value(2).toString().trimmed().isEmpty() ? QStringLiteral("Estoque") : QStringLiteral("Montado");
}

// Unlike the vehicle functions, a subassembly without marks gives 0 and not null; only a null code
// gives null.
QVariant acumuladoDoSubconjunto(db::FunctionCall &f)
{
    const QVariant codigo = f.arguments.value(0);
    if (codigo.isNull())
        return {};
    const QDateTime depois = depoisDoDia(f.arguments.value(1));
    // Built here and not by valoresDoDia(), since the key is :C. :Depois is still bound under the
    // same test that ateODia() makes.
    QVariantMap valores{{QStringLiteral("C"), codigo}};
    if (depois.isValid())
        valores.insert(QStringLiteral("Depois"), depois);
    const db::Result r = consultarFrota(f,
        QStringLiteral("select top 1 r.Acumulado from RegMarcSub r where r.Subconjunto = :C and r.Tipo = 'S'%1 "
                       "order by r.Data desc, r.Id_RegMarcSub desc").arg(ateODia(depois)),
        valores);
    return r.rows.empty() ? 0.0 : r.rows.front().value(0).toDouble();
}

// As the server writes it: up to four decimals, the comma, no trailing zeros.
QString numeroDaMedicao(double v)
{
    // Four fixed decimals guarantee a point, and the trimming of zeros stops there: 1200 becomes
    // "1200.0000", then "1200." and "1200", while 12.5 ends as "12,5". Without the decimals the
    // loop would eat the zeros of 1200.
    QString s = QString::number(v, 'f', 4);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return s.replace(u'.', u',');
}

// Gives ready text, not a number: 1200.5 measured on a dated item reads "1200,5 em " and the day.
// An item with neither date gives the number alone.
QVariant ultimaMedicao(db::FunctionCall &f)
{
    const QVariant veiculo = f.arguments.value(0), compartimento = f.arguments.value(1);
    // Does not use depoisDoDia(), because here the given day itself is left out.
    const QDateTime data = MomentoDoArgumento(f.arguments.value(2));
    if (veiculo.isNull() || compartimento.isNull())
        return {};
    QVariantMap valores{{QStringLiteral("V"), veiculo}, {QStringLiteral("C"), compartimento}};
    QString antes;
    if (data.isValid()) {
        antes = QStringLiteral(" and coalesce(i.DATAREAL, i.DATAPREV) < :Dia");
        // Midnight at the start of the day is the bound: for the 10th at 15:30, items of the 9th
        // count and those of the 10th do not.
        valores.insert(QStringLiteral("Dia"), QDateTime(data.date(), QTime(0, 0)));
    }
    // An item is placed by its actual date, or by the planned one while that is null, and the same
    // expression filters, sorts and is shown. The vehicle is reached through the order's
    // equipment, so an order whose equipment has no EQUIPSM row is not found. With a day given,
    // items without either date drop out, since a comparison with null is not true.
    const db::Result r = consultarFrota(f,
        QStringLiteral("select top 1 i.MEDICAO, coalesce(i.DATAREAL, i.DATAPREV) from ITOSINTERNASM i "
                       "inner join OSINTERNASM o on o.NUMOS = i.NUMOS inner join EQUIPSM e on e.PREFIXO = o.EQUIPAMENTO "
                       "where e.Veículo = :V and i.COMPARTIMENTO = :C and i.MEDICAO is not null%1 "
                       "order by coalesce(i.DATAREAL, i.DATAPREV) desc, i.ID_ITOSINTERNA desc").arg(antes),
        valores);
    if (r.rows.empty())
        return {};
    const QVariantList &l = r.rows.front();
    QString texto = numeroDaMedicao(l.value(0).toDouble());
    const QDateTime quando = MomentoDoArgumento(l.value(1));
    if (quando.isValid())
        texto += QStringLiteral(" em ") + quando.toString(QStringLiteral("dd/MM/yyyy"));
    return texto;
}

QVariant planoDoVeiculo(db::FunctionCall &f)
{
    const QVariant veiculo = f.arguments.value(0);
    if (veiculo.isNull())
        return qint64(0);
    // An empty qualifier in a plan accepts any machine, and a filled one must match or the plan is
    // out. The sort counts the filled ones: a plan matching on year and environment scores 2 and
    // comes before one matching on year alone. The left join keeps a vehicle without an EQUIPSM
    // row, which then fits only plans with empty environment and complement.
    const db::Result r = consultarFrota(f,
        QStringLiteral("select top 1 p.NUMERO from Veículo v left join EQUIPSM e on e.Veículo = v.Veículo "
                       "inner join PLANOINTERVMOD p on p.MODELO = v.MODELO "
                       "where v.Veículo = :V "
                       "and (coalesce(p.Ano, '') = '' or p.Ano = coalesce(cast(v.AnoModelo as varchar(10)), '')) "
                       "and (coalesce(p.Ambiente, '') = '' or p.Ambiente = coalesce(e.Ambiente, '')) "
                       "and (coalesce(p.Complemento, '') = '' or p.Complemento = coalesce(e.Complemento, '')) "
                       "order by case when coalesce(p.Ano, '') = '' then 0 else 1 end "
                       "+ case when coalesce(p.Ambiente, '') = '' then 0 else 1 end "
                       "+ case when coalesce(p.Complemento, '') = '' then 0 else 1 end desc, p.NUMERO"),
        {{QStringLiteral("V"), veiculo}});
    // Both exits give a qint64, so a caller sees the same type whether or not a plan was found.
    return r.rows.empty() ? qint64(0) : r.rows.front().value(0).toLongLong();
}

// Checks first and deletes afterwards: a blank model or one still in use raises an error before
// any row is touched.
void excluirModelo(db::ProcedureCall &chamada)
{
    const QString modelo = chamada.input(QStringLiteral("Modelo")).toString().trimmed();
    // Only "S", in either case and with or without spaces around it, keeps the model's own row;
    // any other value, blank included, removes it too.
    const bool soVinculadas = chamada.input(QStringLiteral("SoTabelasVinculadas")).toString().trimmed().toUpper() == u"S";
    if (modelo.isEmpty())
        throw db::Error(QStringLiteral("ExcluirModeloSM: o modelo não foi informado"));
    db::Connection *c = chamada.session.current();
    const QVariantMap m{{QStringLiteral("M"), modelo}};
    // This check also applies when only the linked tables are to be cleared, so a model in use
    // keeps its plans and compartments.
    const db::Result uso = consultarFrota(chamada.session, c, QStringLiteral("select count(*) from Veículo where MODELO = :M"), m);
    if (!uso.rows.empty() && uso.rows.front().value(0).toLongLong() > 0)
        throw db::Error(QStringLiteral("O modelo %1 não pode ser excluído porque há veículos ou equipamentos deste modelo").arg(modelo));
    // The order matters: the dependent rows are found by reading their parents, so children go
    // first. If ITPLANOINTERVSM were emptied earlier, its ITPLANOINTERVAG and ITPLANOINTERVCP rows
    // could no longer be traced to the model; COMPARTMODCPEX, COMPARTMODCP and COMPARTMOD form the
    // same kind of chain. An ITPLANOINTERVAG row goes when either of its two items belongs to the
    // model. A new dependent table belongs before the one its subquery reads.
    const char *const passos[] = {
        "delete from ITPLANOINTERVAG where ID_Item in (select ID_Item from ITPLANOINTERVSM where MODELO = :M) "
        "or ID_ItemAgregado in (select ID_Item from ITPLANOINTERVSM where MODELO = :M)",
        "delete from ITPLANOINTERVCP where ID_Item in (select ID_Item from ITPLANOINTERVSM where MODELO = :M)",
        "delete from ITPLANOINTERVSM where MODELO = :M",
        "delete from PLANOINTERVMOD where MODELO = :M",
        "delete from COMPARTMODCPEX where Id_COMPARTMODCP in (select c.ID from COMPARTMODCP c "
        "inner join COMPARTMOD m on m.Id_COMPARTMOD = c.Id_COMPARTMOD where m.Modelo = :M)",
        "delete from COMPARTMODCP where Id_COMPARTMOD in (select Id_COMPARTMOD from COMPARTMOD where Modelo = :M)",
        "delete from COMPARTMOD where Modelo = :M",
        "delete from DimPneuModEq where Modelo = :M",
        "delete from FaixaMedSv where Modelo = :M",
    };
    for (const char *sql : passos)
        consultarFrota(chamada.session, c, QString::fromUtf8(sql), m);
    // The model's own row goes last, once nothing handled above refers to it.
    if (!soVinculadas)
        consultarFrota(chamada.session, c, QStringLiteral("delete from MODELOSM where CODIGO = :M"), m);
}

// PostgreSQL: the same rules over the same tables.
const char kFrotaPostgres[] = R"sql(
-- the fleet's meters and maintenance; see procedures/Frota.h
CREATE OR REPLACE FUNCTION public.tessela_leitura_na_data(veiculo numeric, dia timestamp)
RETURNS TABLE (medidor double precision, acumulado double precision) LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN QUERY
    SELECT r."Medidor"::double precision, r."Acumulado"::double precision FROM "RegMarcV" r
    WHERE r."Veículo" = veiculo AND (dia IS NULL OR r."Data" < date_trunc('day', dia) + INTERVAL '1 day')
    ORDER BY r."Data" DESC NULLS LAST, r."Id_RegMarcV" DESC LIMIT 1;
END $$;
CREATE OR REPLACE FUNCTION public.tessela_capacidade_na_data(veiculo numeric, dia timestamp)
RETURNS double precision LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN coalesce((SELECT t."CapacidadeMedidor"::double precision FROM "RegMarcV" r
                     JOIN "TROCAMARCADOR" t ON t."Id_TrocaMarcador" = r."Id_Tabela"
                     WHERE r."Veículo" = veiculo AND upper(r."Tabela") = 'TROCAMARCADOR'
                       AND (dia IS NULL OR r."Data" < date_trunc('day', dia) + INTERVAL '1 day')
                     ORDER BY r."Data" DESC NULLS LAST, r."Id_RegMarcV" DESC LIMIT 1), -1);
END $$;
CREATE OR REPLACE FUNCTION public."ObterAcumuladoVeiculoNaData"(veiculo numeric, data timestamp)
RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT l.acumulado FROM public.tessela_leitura_na_data(veiculo, data) l $$;
CREATE OR REPLACE FUNCTION public."ObterAcumuladoVeiculoNaData"(veiculo numeric, data text)
RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT public."ObterAcumuladoVeiculoNaData"(veiculo, public.tsql_date_arg(data COLLATE "C")) $$;
CREATE OR REPLACE FUNCTION public."ObterMedidorVeiculoNaData"(veiculo numeric, data timestamp)
RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT l.medidor FROM public.tessela_leitura_na_data(veiculo, data) l $$;
CREATE OR REPLACE FUNCTION public."ObterMedidorVeiculoNaData"(veiculo numeric, data text)
RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT public."ObterMedidorVeiculoNaData"(veiculo, public.tsql_date_arg(data COLLATE "C")) $$;
CREATE OR REPLACE FUNCTION public."ObterCapacidadeMedidorVeiculoNaData"(veiculo numeric, data timestamp)
RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT CASE WHEN veiculo IS NOT NULL THEN public.tessela_capacidade_na_data(veiculo, data) END $$;
CREATE OR REPLACE FUNCTION public."ObterCapacidadeMedidorVeiculoNaData"(veiculo numeric, data text)
RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT public."ObterCapacidadeMedidorVeiculoNaData"(veiculo, public.tsql_date_arg(data COLLATE "C")) $$;
CREATE OR REPLACE FUNCTION public."ObterAcumuladoVeiculo"(veiculo numeric, marcacao double precision, data timestamp)
RETURNS double precision LANGUAGE plpgsql STABLE AS $$
DECLARE
    m double precision;
    a double precision;
    c double precision;
    avanco double precision;
BEGIN
    IF veiculo IS NULL OR marcacao IS NULL THEN
        RETURN NULL;
    END IF;
    SELECT l.medidor, l.acumulado INTO m, a FROM public.tessela_leitura_na_data(veiculo, data) l;
    IF NOT FOUND THEN
        RETURN marcacao;
    END IF;
    avanco := marcacao - coalesce(m, 0);
    IF avanco < -0.0000004 THEN
        c := public.tessela_capacidade_na_data(veiculo, data);
        IF c > 0 THEN
            avanco := avanco + c;
        END IF;
    END IF;
    RETURN coalesce(a, 0) + avanco;
END $$;
CREATE OR REPLACE FUNCTION public."ObterAcumuladoVeiculo"(veiculo numeric, marcacao double precision, data text)
RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT public."ObterAcumuladoVeiculo"(veiculo, marcacao, public.tsql_date_arg(data COLLATE "C")) $$;
CREATE OR REPLACE FUNCTION public."ObterMedidorVeiculo"(veiculo numeric, acumulado double precision)
RETURNS double precision LANGUAGE plpgsql STABLE AS $$
DECLARE
    m double precision;
    a double precision;
    c double precision;
    leitura double precision;
BEGIN
    IF veiculo IS NULL OR acumulado IS NULL THEN
        RETURN NULL;
    END IF;
    SELECT r."Medidor"::double precision, r."Acumulado"::double precision, t."CapacidadeMedidor"::double precision INTO m, a, c
      FROM "RegMarcV" r LEFT JOIN "TROCAMARCADOR" t ON t."Id_TrocaMarcador" = r."Id_Tabela"
     WHERE r."Veículo" = veiculo AND upper(r."Tabela") = 'TROCAMARCADOR' AND r."Acumulado" <= acumulado + 0.0000004
     ORDER BY r."Acumulado" DESC, r."Data" DESC NULLS LAST, r."Id_RegMarcV" DESC LIMIT 1;
    IF NOT FOUND THEN
        RETURN acumulado;
    END IF;
    leitura := coalesce(m, 0) + acumulado - coalesce(a, 0);
    IF c > 0 AND leitura > c THEN
        leitura := leitura - c * floor(leitura / c);
    END IF;
    RETURN leitura;
END $$;
CREATE OR REPLACE FUNCTION public."ObterStatusSubconj"(id numeric)
RETURNS text LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN (
    SELECT coalesce(nullif(btrim((SELECT h."Operação" FROM "SubconjHis" h WHERE h."ID_SUBCONJ" = s."ID_SUBCONJ"
                                   AND coalesce(h."Operação", '') <> '' ORDER BY h."Data" DESC NULLS LAST, h."ID_SUBCONJHis" DESC LIMIT 1)), ''),
                    nullif(btrim(s."Situação"), ''),
                    CASE WHEN coalesce(btrim(s."EQUIPAMENTO"), '') = '' THEN 'Estoque' ELSE 'Montado' END)
    FROM "SUBCONJSM" s WHERE s."ID_SUBCONJ" = id);
END $$;
CREATE OR REPLACE FUNCTION public."ObterAcumuladoSubconjuntoNaData"(codigo text, data timestamp)
RETURNS double precision LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN (
    SELECT CASE WHEN codigo IS NOT NULL THEN coalesce((SELECT r."Acumulado"::double precision FROM "RegMarcSub" r
        WHERE r."Subconjunto" = codigo AND r."Tipo" = 'S' AND (data IS NULL OR r."Data" < date_trunc('day', data) + INTERVAL '1 day')
        ORDER BY r."Data" DESC NULLS LAST, r."Id_RegMarcSub" DESC LIMIT 1), 0) END);
END $$;
CREATE OR REPLACE FUNCTION public."ObterAcumuladoSubconjuntoNaData"(codigo text, data text)
RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT public."ObterAcumuladoSubconjuntoNaData"(codigo, public.tsql_date_arg(data COLLATE "C")) $$;
CREATE OR REPLACE FUNCTION public."BuscaUltimaMedicao"(veiculo numeric, compartimento text, data timestamp)
RETURNS text LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN (
    SELECT replace(rtrim(rtrim(to_char(i."MEDICAO", 'FM999999999999990.0000'), '0'), '.'), '.', ',')
           || coalesce(' em ' || to_char(coalesce(i."DATAREAL", i."DATAPREV"), 'DD/MM/YYYY'), '')
    FROM "ITOSINTERNASM" i JOIN "OSINTERNASM" o ON o."NUMOS" = i."NUMOS" JOIN "EQUIPSM" e ON e."PREFIXO" = o."EQUIPAMENTO"
    WHERE e."Veículo" = veiculo AND i."COMPARTIMENTO" = compartimento AND i."MEDICAO" IS NOT NULL
      AND (data IS NULL OR coalesce(i."DATAREAL", i."DATAPREV") < date_trunc('day', data))
    ORDER BY coalesce(i."DATAREAL", i."DATAPREV") DESC NULLS LAST, i."ID_ITOSINTERNA" DESC LIMIT 1);
END $$;
CREATE OR REPLACE FUNCTION public."BuscaUltimaMedicao"(veiculo numeric, compartimento text, data text)
RETURNS text LANGUAGE sql STABLE AS $$ SELECT public."BuscaUltimaMedicao"(veiculo, compartimento, public.tsql_date_arg(data COLLATE "C")) $$;
CREATE OR REPLACE FUNCTION public."FBuscarPlanoIntervencao"(veiculo numeric)
RETURNS integer LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN (
    SELECT coalesce((SELECT p."NUMERO" FROM "Veículo" v LEFT JOIN "EQUIPSM" e ON e."Veículo" = v."Veículo"
        JOIN "PLANOINTERVMOD" p ON p."MODELO" = v."MODELO"
        WHERE v."Veículo" = veiculo
          AND (coalesce(p."Ano", '') = '' OR p."Ano" = coalesce(v."AnoModelo"::text, ''))
          AND (coalesce(p."Ambiente", '') = '' OR p."Ambiente" = coalesce(e."Ambiente", ''))
          AND (coalesce(p."Complemento", '') = '' OR p."Complemento" = coalesce(e."Complemento", ''))
        ORDER BY (CASE WHEN coalesce(p."Ano", '') = '' THEN 0 ELSE 1 END
                  + CASE WHEN coalesce(p."Ambiente", '') = '' THEN 0 ELSE 1 END
                  + CASE WHEN coalesce(p."Complemento", '') = '' THEN 0 ELSE 1 END) DESC, p."NUMERO"
        LIMIT 1), 0));
END $$;
)sql";

}

// Decoded as UTF-8 because table and column names such as "Veículo" have accents. The order inside
// the text counts: PostgreSQL by default checks a SQL-language body when it is created, so the
// tessela_ helpers come before the functions that call them, and each timestamp version before its
// text version. For the same reason public.tsql_date_arg must already exist when this text is run.
QString FuncoesDaFrotaPostgres()
{
    return QString::fromUtf8(kFrotaPostgres) + EstaContidoNaSeriePostgres() + FuncoesDasOrdensDeServicoPostgres() + FuncoesDasListagensDaFrotaPostgres() + FuncoesDosPneusPostgres();
}

// May be called more than once and from several threads: call_once lets one registration through
// and makes the others wait for it. If a registration throws, the flag stays unset and the next
// call tries again.
void RegistrarFuncoesDaFrota()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        // The number is how many arguments the handler reads by position, so adding one to a
        // handler means changing it here and in the PostgreSQL signature.
        db::registerScalarFunction(QStringLiteral("ObterAcumuladoVeiculoNaData"), 2, acumuladoNaData);
        db::registerScalarFunction(QStringLiteral("ObterMedidorVeiculoNaData"), 2, medidorNaData);
        db::registerScalarFunction(QStringLiteral("ObterCapacidadeMedidorVeiculoNaData"), 2, capacidadeDoMedidorNaData);
        db::registerScalarFunction(QStringLiteral("ObterAcumuladoVeiculo"), 3, acumuladoDaLeitura);
        db::registerScalarFunction(QStringLiteral("ObterMedidorVeiculo"), 2, leituraDoAcumulado);
        db::registerScalarFunction(QStringLiteral("ObterStatusSubconj"), 1, situacaoDoSubconjunto);
        db::registerScalarFunction(QStringLiteral("ObterAcumuladoSubconjuntoNaData"), 2, acumuladoDoSubconjunto);
        db::registerScalarFunction(QStringLiteral("BuscaUltimaMedicao"), 3, ultimaMedicao);
        db::registerScalarFunction(QStringLiteral("FBuscarPlanoIntervencao"), 1, planoDoVeiculo);
        // Registered as a procedure, whose inputs are read by name and not by position.
        db::registerProcedure(QStringLiteral("ExcluirModeloSM"), excluirModelo);
        // Inside the same once-only block, so a single call also installs the series, service
        // order, listing, tyre and fuel functions.
        RegistrarFuncaoEstaContidoNaSerie();
        RegistrarFuncoesDasOrdensDeServico();
        RegistrarFuncoesDasListagensDaFrota();
        RegistrarFuncoesDosPneus();
        RegistrarFuncoesDoCombustivel();
    });
}

}
