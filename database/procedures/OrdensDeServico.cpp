/*
 * Answers when a machine or one of its parts was last serviced, and deletes service orders with
 * the records that depend on them. Registration gives the engine a table function, two scalar
 * functions and a procedure, all of which send their SQL through consultar with named values. The
 * two oil change functions also exist here as PostgreSQL source, handed out as text for a caller
 * to install. Both forms must give the same answers, so a change to one query belongs in the other
 * as well.
 */
#include "database/procedures/OrdensDeServico.h"

#include "database/procedures/MomentoDoArgumento_p.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"
#include "platform/db/TableFunctions.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace database {

namespace {

// Runs a statement whose :NAME markers are filled from the map. Names are looked up in upper case,
// so the keys must be written in upper case; a marker without a key gets a null value. A missing
// connection raises an error here, which spares the callers their own check.
db::Result consultar(db::Session &sessao, db::Connection *conexao, const QString &sql, const QVariantMap &valores)
{
    if (!conexao)
        throw db::Error(QStringLiteral("Ordens de serviço: sem conexão com o banco de dados"));
    return sessao.execute(*conexao, sql, [&](const QString &nome) { return valores.value(nome.toUpper()); }, 0);
}

// Always returns a single row: the interval asked for, the machine's present accumulated mark, the
// hours already run in the sequence at the last service, and the mark of that service. What isn't
// found is 0.
void ultimaIntervencao(db::TableFunctionCall &chamada)
{
    const QString equipamento = chamada.argument(QStringLiteral("Equipamento")).toString().trimmed();
    const qint64 horas = chamada.argument(QStringLiteral("Horas")).toLongLong();
    const QVariantMap valores{{QStringLiteral("E"), equipamento},
                              {QStringLiteral("I"), chamada.argument(QStringLiteral("Intervenção")).toString().trimmed()},
                              {QStringLiteral("S"), chamada.argument(QStringLiteral("Serviço")).toString().trimmed()},
                              {QStringLiteral("C"), chamada.argument(QStringLiteral("Compartimento")).toString().trimmed()},
                              {QStringLiteral("H"), horas}};
    // The null date asks for the mark without a limit in time. An unknown machine gives no row and
    // counts as 0, like a null mark.
    const db::Result agora = consultar(chamada.session, chamada.connection,
                                       QStringLiteral("select dbo.ObterAcumuladoVeiculoNaData(e.Veículo, null) from EQUIPSM e where e.PREFIXO = :E"),
                                       valores);
    const qint64 acumulado = agora.rows.empty() || agora.rows.front().value(0).isNull()
                                 ? 0
                                 : qint64(std::trunc(agora.rows.front().value(0).toDouble()));
    // the machine's own orders first: a service's items across the fleet grow with it
    const db::Result ordens = consultar(chamada.session, chamada.connection,
                                        QStringLiteral("select o.NUMOS from OSINTERNASM o where o.EQUIPAMENTO = :E"), valores);
    QStringList numeros;
    // Passing through a number leaves nothing but digits in the list, which is joined into the SQL
    // text below rather than bound.
    for (const QVariantList &l : ordens.rows)
        numeros << QString::number(l.value(0).toLongLong());
    db::Result feito;
    // A machine without orders skips the query, because an empty "in ()" is not valid there.
    if (!numeros.isEmpty())
        feito = consultar(chamada.session, chamada.connection,
            QStringLiteral("select top 1 i.MARCREAL, i.ACUMINT from ITOSINTERNASM i where i.NUMOS in (%1) and i.CODSERVICO = :S "
                           "and coalesce(i.COMPARTIMENTO, '') = :C and coalesce(i.TIPOITEMOS, '') = :I and i.STATUS = 'R' "
                           "and i.MARCREAL is not null and coalesce(i.HORAS, 0) >= :H order by i.MARCREAL desc, i.ID_ITOSINTERNA desc")
                .arg(numeros.join(u',')),
            valores);
    qint64 realizacao = 0, adiante = 0;
    if (!feito.rows.empty()) {
        const QVariantList &l = feito.rows.front();
        const double marc = l.value(0).toDouble();
        realizacao = qint64(std::trunc(marc));
        // The distance from ACUMINT to the mark, kept from 0 to one below the interval: mark
        // 10250.6 with ACUMINT 10000 gives 250 for an interval of 500, and 199 for one of 200. The
        // test of horas is needed because std::clamp has no defined result when its upper bound is
        // below the lower.
        if (!l.value(1).isNull() && horas > 0)
            adiante = std::clamp<qint64>(qint64(std::trunc(marc - l.value(1).toDouble())), 0, horas - 1);
    }
    // The order of the values is that of the columns declared at registration.
    chamada.rows.push_back({horas, acumulado, adiante, realizacao});
}

// The mark of the last oil change done on a machine's compartment, up to a given day. The last is
// chosen by date, not by the highest mark; 0 when there is none.
QVariant acumuladoDaUltimaTroca(db::FunctionCall &f)
{
    const QVariant equipamento = f.arguments.value(0), compartimento = f.arguments.value(1);
    if (equipamento.isNull() || compartimento.isNull())
        return 0.0;
    const QDateTime data = MomentoDoArgumento(f.arguments.value(2));
    QVariantMap valores{{QStringLiteral("E"), equipamento}, {QStringLiteral("C"), compartimento}};
    QString ate;
    // A null or unreadable date sets no limit. Otherwise the whole day counts: 10 May at 14:00
    // becomes "before 11 May 00:00", so a change made that evening is included.
    if (data.isValid()) {
        ate = QStringLiteral(" and i.DATAREAL < :DEPOIS");
        valores.insert(QStringLiteral("DEPOIS"), QDateTime(data.date().addDays(1), QTime(0, 0)));
    }
    const db::Result r = consultar(f.session, f.connection,
        QStringLiteral("select top 1 i.MARCREAL from ITOSINTERNASM i inner join OSINTERNASM o on o.NUMOS = i.NUMOS "
                       "inner join TABSER t on t.CODIGO = i.CODSERVICO where o.EQUIPAMENTO = :E and i.COMPARTIMENTO = :C "
                       "and t.eTrocaDeOleo = 'S' and i.STATUS = 'R' and i.MARCREAL is not null%1 "
                       "order by i.DATAREAL desc, i.ID_ITOSINTERNA desc").arg(ate),
        valores);
    return r.rows.empty() ? 0.0 : r.rows.front().value(0).toDouble();
}

// Works in two steps, since the mark comes from the part's own readings and not from the order:
// first the day of the last oil change and the part's CODIGO, then the last reading up to the end
// of that day.
QVariant acumuladoDoSubconjuntoNaUltimaTroca(db::FunctionCall &f)
{
    const QVariant subconjunto = f.arguments.value(0);
    if (subconjunto.isNull())
        return 0.0;
    const QDateTime data = MomentoDoArgumento(f.arguments.value(1));
    QVariantMap valores{{QStringLiteral("S"), subconjunto}};
    QString ate;
    if (data.isValid()) {
        ate = QStringLiteral(" and i.DATAREAL < :DEPOIS");
        valores.insert(QStringLiteral("DEPOIS"), QDateTime(data.date().addDays(1), QTime(0, 0)));
    }
    const db::Result troca = consultar(f.session, f.connection,
        QStringLiteral("select top 1 i.DATAREAL, s.CODIGO from ITOSINTERNASM i inner join TABSER t on t.CODIGO = i.CODSERVICO "
                       "inner join SUBCONJSM s on s.ID_SUBCONJ = i.SUBCONJUNTO where i.SUBCONJUNTO = :S and t.eTrocaDeOleo = 'S' "
                       "and i.STATUS = 'R' and i.DATAREAL is not null%1 order by i.DATAREAL desc, i.ID_ITOSINTERNA desc").arg(ate),
        valores);
    if (troca.rows.empty())
        return 0.0;
    // Reads the value through the same conversion as the arguments, so a date returned as text
    // works too. The query has already left out null dates.
    const QDateTime quando = MomentoDoArgumento(troca.rows.front().value(0));
    // The reading need not be from the day of the change: for a change on 10 May with readings on
    // 9 and 11 May, that of the 9th is used. Without an earlier reading the answer is 0.
    const db::Result marca = consultar(f.session, f.connection,
        QStringLiteral("select top 1 r.Acumulado from RegMarcSub r where r.Subconjunto = :C and r.Tipo = 'S' and r.Data < :DEPOIS "
                       "order by r.Data desc, r.Id_RegMarcSub desc"),
        {{QStringLiteral("C"), troca.rows.front().value(1)}, {QStringLiteral("DEPOIS"), QDateTime(quando.date().addDays(1), QTime(0, 0))}});
    return marca.rows.empty() ? 0.0 : marca.rows.front().value(0).toDouble();
}

// ExcluirOSdoMT(NUMOS, SoTabelasVinculadas): an order with what hangs from it, in the caller's
// transaction. Refused while something another order or a waiting service took from it
// stands: a copy of one of its items in another order, a predictive service made of one of them
// and taken by a later order. The predictive services it took wait again.
void excluirOrdemDeServico(db::ProcedureCall &chamada)
{
    const QVariant numos = chamada.input(QStringLiteral("NUMOS"));
    // Just "S", in either case and with blanks around it, keeps the order's own row; null or other
    // text deletes it too.
    const bool soVinculadas = chamada.input(QStringLiteral("SoTabelasVinculadas")).toString().trimmed().toUpper() == u"S";
    // Text that is not a number converts to 0 and is refused here as well.
    if (numos.isNull() || numos.toLongLong() < 1)
        throw db::Error(QStringLiteral("ExcluirOSdoMT: a OS não foi informada"));
    db::Connection *c = chamada.session.current();
    const QVariantMap n{{QStringLiteral("N"), numos.toLongLong()}};
    // Both counts start from the items of this order: copies of them in other orders, and pending
    // services made from them that already carry an order number. The check must precede the
    // deletions, which remove the items it searches by.
    const db::Result usos = consultar(chamada.session, c, QStringLiteral(
        "select (select count(*) from ITOSINTERNASM i where i.NUMOS <> :N and i.IdItOSdeOrigem in "
        "(select ID_ITOSINTERNA from ITOSINTERNASM where NUMOS = :N)), "
        "(select count(*) from SvPend p where p.NUMOS is not null and p.IdItOSdeOrigem in "
        "(select ID_ITOSINTERNA from ITOSINTERNASM where NUMOS = :N))"), n);
    if (!usos.rows.empty() && usos.rows.front().value(0).toLongLong() + usos.rows.front().value(1).toLongLong() > 0)
        throw db::Error(QString::fromUtf8("A OS %1 não pode ser excluída porque seus itens foram copiados ou incluídos em outra OS").arg(numos.toLongLong()));
    // The order matters: the first three steps find their rows through the items of the order, so
    // the items go last. A pending service made from these items and still free is deleted, while
    // one this order had taken from elsewhere gets its NUMOS back to null and waits again.
    const char *const passos[] = {
        "delete from ITOSINTERNACP where ID_ITOSINTERNA in (select ID_ITOSINTERNA from ITOSINTERNASM where NUMOS = :N)",
        "delete from SubconjHis where ID_ITOSINTERNA in (select ID_ITOSINTERNA from ITOSINTERNASM where NUMOS = :N)",
        "delete from SvPend where NUMOS is null and IdItOSdeOrigem in (select ID_ITOSINTERNA from ITOSINTERNASM where NUMOS = :N)",
        "update SvPend set NUMOS = null where NUMOS = :N",
        "delete from ITOSINTERNASM where NUMOS = :N",
    };
    for (const char *sql : passos)
        consultar(chamada.session, c, QString::fromUtf8(sql), n);
    // The order's own row goes after everything that refers to its number.
    if (!soVinculadas)
        consultar(chamada.session, c, QStringLiteral("delete from OSINTERNASM where NUMOS = :N"), n);
}

// Each function has a timestamp form with the query and a text form that converts the date and
// calls it. The timestamp form must come first, as PostgreSQL checks the body of a SQL function
// when creating it. NULLS LAST is needed because PostgreSQL puts nulls first in a descending sort,
// which would let an undated item win. The outer coalesce turns a missing row into 0.
const char kOrdensDeServicoPostgres[] = R"sql(
-- the service orders' oil changes; see procedures/OrdensDeServico.h
CREATE OR REPLACE FUNCTION public."ObterAcumuladoUltimaTroca"(equipamento text, compartimento text, data timestamp)
RETURNS double precision LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN coalesce((SELECT i."MARCREAL"::double precision FROM "ITOSINTERNASM" i JOIN "OSINTERNASM" o ON o."NUMOS" = i."NUMOS"
        JOIN "TABSER" t ON t."CODIGO" = i."CODSERVICO"
        WHERE o."EQUIPAMENTO" = equipamento AND i."COMPARTIMENTO" = compartimento AND t."eTrocaDeOleo" = 'S'
          AND i."STATUS" = 'R' AND i."MARCREAL" IS NOT NULL
          AND (data IS NULL OR i."DATAREAL" < date_trunc('day', data) + INTERVAL '1 day')
        ORDER BY i."DATAREAL" DESC NULLS LAST, i."ID_ITOSINTERNA" DESC LIMIT 1), 0);
END $$;
CREATE OR REPLACE FUNCTION public."ObterAcumuladoUltimaTroca"(equipamento text, compartimento text, data text)
RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT public."ObterAcumuladoUltimaTroca"(equipamento, compartimento, public.tsql_date_arg(data COLLATE "C")) $$;
CREATE OR REPLACE FUNCTION public."ObterAcumuladoSubconjuntoUltimaTroca"(subconjunto numeric, data timestamp)
RETURNS double precision LANGUAGE plpgsql STABLE AS $$
DECLARE
    quando timestamp;
    codigo text;
BEGIN
    SELECT i."DATAREAL", s."CODIGO" INTO quando, codigo FROM "ITOSINTERNASM" i JOIN "TABSER" t ON t."CODIGO" = i."CODSERVICO"
      JOIN "SUBCONJSM" s ON s."ID_SUBCONJ" = i."SUBCONJUNTO"
     WHERE i."SUBCONJUNTO" = subconjunto AND t."eTrocaDeOleo" = 'S' AND i."STATUS" = 'R' AND i."DATAREAL" IS NOT NULL
       AND (data IS NULL OR i."DATAREAL" < date_trunc('day', data) + INTERVAL '1 day')
     ORDER BY i."DATAREAL" DESC, i."ID_ITOSINTERNA" DESC LIMIT 1;
    IF NOT FOUND THEN
        RETURN 0;
    END IF;
    RETURN coalesce((SELECT r."Acumulado"::double precision FROM "RegMarcSub" r
        WHERE r."Subconjunto" = codigo AND r."Tipo" = 'S' AND r."Data" < date_trunc('day', quando) + INTERVAL '1 day'
        ORDER BY r."Data" DESC NULLS LAST, r."Id_RegMarcSub" DESC LIMIT 1), 0);
END $$;
CREATE OR REPLACE FUNCTION public."ObterAcumuladoSubconjuntoUltimaTroca"(subconjunto numeric, data text)
RETURNS double precision LANGUAGE sql STABLE AS $$ SELECT public."ObterAcumuladoSubconjuntoUltimaTroca"(subconjunto, public.tsql_date_arg(data COLLATE "C")) $$;
)sql";

}

QString FuncoesDasOrdensDeServicoPostgres() { return QString::fromUtf8(kOrdensDeServicoPostgres); }

void RegistrarFuncoesDasOrdensDeServico()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        // The parameter names must stay those ultimaIntervencao asks for; the second list names
        // the returned columns and the third gives their types, position by position.
        db::registerTableFunction({QStringLiteral("ObterUltimaIntervencao"),
                                   {QStringLiteral("Equipamento"), QString::fromUtf8("Intervenção"), QStringLiteral("Horas"),
                                    QString::fromUtf8("Serviço"), QStringLiteral("Compartimento")},
                                   {QStringLiteral("Horas"), QStringLiteral("Acumulado"), QStringLiteral("HorasAcumNaSeq"),
                                    QStringLiteral("AcumUltRealizacao")},
                                   {QStringLiteral("INT"), QStringLiteral("INT"), QStringLiteral("INT"), QStringLiteral("INT")},
                                   ultimaIntervencao});
        // The number is the count of arguments, which the functions read by position.
        db::registerScalarFunction(QStringLiteral("ObterAcumuladoUltimaTroca"), 3, acumuladoDaUltimaTroca);
        db::registerScalarFunction(QStringLiteral("ObterAcumuladoSubconjuntoUltimaTroca"), 2, acumuladoDoSubconjuntoNaUltimaTroca);
        db::registerProcedure(QStringLiteral("ExcluirOSdoMT"), excluirOrdemDeServico);
    });
}

}
