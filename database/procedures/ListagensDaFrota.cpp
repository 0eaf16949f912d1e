/*
 * Provides the date, mask, vehicle movement and corrective statistics functions that the fleet's
 * listings query. The two scalar functions exist twice, in C++ and in PL/pgSQL, and must be
 * changed together. The two table functions fetch rows through a shared query helper and finish
 * the work in memory, picking the latest row per vehicle or keeping running totals. The statistics
 * read a temporary table named after the calling connection, which has to be filled on that
 * connection beforehand.
 */
#include "database/procedures/ListagensDaFrota.h"

#include "database/procedures/MomentoDoArgumento_p.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"
#include "platform/db/TableFunctions.h"

#include <QHash>
#include <cmath>
#include <mutex>

namespace database {

namespace {

// Parameter names are looked up in capitals, so the keys of valores must be capitals; a name
// without a key binds null. A missing connection throws before anything is run.
db::Result consultarListagem(db::Session &sessao, db::Connection *conexao, const QString &sql, const QVariantMap &valores)
{
    if (!conexao)
        throw db::Error(QStringLiteral("Listagens da frota: sem conexão com o banco de dados"));
    return sessao.execute(*conexao, sql, [&](const QString &nome) { return valores.value(nome.toUpper()); }, 0);
}

// 17/03/2024 15:20 gives 01/03/2024 00:00; an argument without a valid moment gives null.
QVariant primeiroDiaDoMes(db::FunctionCall &f)
{
    const QDateTime d = MomentoDoArgumento(f.arguments.value(0));
    if (!d.isValid())
        return {};
    return QDateTime(QDate(d.date().year(), d.date().month(), 1), QTime(0, 0));
}

}

// The suffix is the connection object's address in base 36 (an address of 1000 would give "rs"),
// so two live connections get different names. Whoever fills the table must ask for the name with
// the same object that later reads it.
QString TabelaDeEstatisticasOSC(const db::Connection *conexao)
{
    return QStringLiteral("#TempEstatisticasOSC%1").arg(quintptr(conexao), 0, 36);
}

// With mask "XX.XX", code "12345" takes "12.34" from the mask and then its leftover "5", giving
// "12.345".
QString FormatarComMascara(const QString &codigo, const QString &mascara, QChar marcador)
{
    QString saida;
    qsizetype i = 0;
    for (const QChar c : mascara) {
        // Checked before the mask's character is added, so a short code gets no trailing
        // separator: "12" under "XX.XX" stays "12".
        if (i >= codigo.size())
            break;
        saida += c == marcador ? codigo[i++] : c;
    }
    return saida + codigo.mid(i);
}

namespace {

// A null code gives null and a null mask leaves the code as it is. Only the first character of the
// placeholder counts, and an empty one means X.
QVariant formatarMascara(db::FunctionCall &f)
{
    const QVariant codigo = f.arguments.value(0);
    if (codigo.isNull())
        return {};
    const QString marcador = f.arguments.value(2).toString();
    return FormatarComMascara(codigo.toString(), f.arguments.value(1).toString(), marcador.isEmpty() ? QChar(u'X') : marcador[0]);
}

void ultimaMovimentacao(db::TableFunctionCall &chamada)
{
    // No valid date means today.
    QDateTime data = MomentoDoArgumento(chamada.argument(QStringLiteral("Data")));
    if (!data.isValid())
        data = QDateTime(QDate::currentDate(), QTime(0, 0));
    const QDate dia = data.date();
    // a day's limit read by the day of each row: a date written without its time is that day's
    const QVariantMap depois{{QStringLiteral("D"), QDateTime(dia.addDays(2), QTime(0, 0))}};
    // newest first per vehicle: the first row met of each is its latest
    const db::Result movimentos = consultarListagem(
        chamada.session, chamada.connection,
        QString::fromUtf8("select r.Veículo, r.Data, r.Medidor, r.Operação, r.Tabela, r.Id_Tabela from RegMarcV r "
                          "where r.Data is not null and r.Data < :D order by r.Veículo, r.Data desc, r.Id_RegMarcV desc"),
        depois);
    // The hash holds pointers into movimentos.rows, so that result must stay alive and unchanged
    // until the output is built. As a hash has no order, ordem keeps the vehicles in the query's
    // sequence.
    QHash<qint64, const QVariantList *> ultimo;
    QList<qint64> ordem;
    for (const QVariantList &l : movimentos.rows) {
        // A null vehicle would otherwise convert to 0 and be listed as vehicle 0.
        if (l.value(0).isNull())
            continue;
        const qint64 v = l.value(0).toLongLong();
        // The query reaches one day beyond the limit: for 10/05 it fetches everything before
        // 12/05, and rows of 11/05 are dropped here, before one could be taken as the latest.
        if (MomentoDoArgumento(l.value(1)).date() > dia)
            continue;
        if (!ultimo.contains(v)) {
            ultimo.insert(v, &l);
            ordem << v;
        }
    }
    if (ordem.isEmpty())
        return;
    const db::Result veiculos = consultarListagem(
        chamada.session, chamada.connection,
        QString::fromUtf8("select v.Veículo, v.MODELO, e.PREFIXO, v.Descrição, l.FILIAL from Veículo v "
                          "left join EQUIPSM e on e.Veículo = v.Veículo left join LOCAL l on l.LOCAL = v.Local"),
        {});
    // The joins can repeat a vehicle, for instance with two EQUIPSM rows; the first one met is
    // kept, so each vehicle yields one line.
    QHash<qint64, const QVariantList *> cadastro;
    for (const QVariantList &l : veiculos.rows)
        if (!cadastro.contains(l.value(0).toLongLong()))
            cadastro.insert(l.value(0).toLongLong(), &l);
    for (const qint64 v : ordem) {
        const QVariantList &m = *ultimo.value(v);
        // A vehicle with movements but no Veículo row is still listed, with its descriptive
        // columns null.
        const QVariantList *c = cadastro.value(v, nullptr);
        const QDateTime quando = MomentoDoArgumento(m.value(1));
        // Dias counts from the movement's day to the limit: 07/05 to 10/05 gives 3. It can't be
        // negative, since later days were dropped above.
        chamada.rows.push_back({quando, m.value(2), m.value(3), m.value(4), m.value(5), v, c ? c->value(1) : QVariant(),
                                c ? c->value(2) : QVariant(), c ? c->value(3) : QVariant(), qint64(quando.date().daysTo(dia)),
                                c ? c->value(4) : QVariant()});
    }
}

// The corrective statistics accumulated month by month over the work rows the calling
// connection built: each connection reads only its own temporary table.
void estatisticaOSC(db::TableFunctionCall &chamada)
{
    // Rows are grouped by Data as stored, so one line per month relies on the work rows of a month
    // sharing the same Data. A row whose Aberta is neither S nor N adds to neither sum.
    const db::Result linhas = consultarListagem(chamada.session, chamada.connection,
                                                QStringLiteral("select Data, sum(case when Aberta = 'S' then 1 else 0 end), "
                                                               "sum(case when Aberta = 'N' then 1 else 0 end) from %1 "
                                                               "where Data is not null group by Data order by Data")
                                                    .arg(TabelaDeEstatisticasOSC(chamada.connection)),
                                                {});
    // The totals run on across the lines, which is why the query must be ordered by Data. With 4
    // opened and 1 closed, then 2 opened and 3 closed, the lines are 4, 1, 3, 25.00 and 6, 4, 2,
    // 66.67.
    qint64 abertas = 0, fechadas = 0;
    for (const QVariantList &l : linhas.rows) {
        abertas += l.value(1).toLongLong();
        fechadas += l.value(2).toLongLong();
        // none opened yet: over 1, never over 0
        const double percentual = std::round(double(fechadas) / double(abertas == 0 ? 1 : abertas) * 100 * 100) / 100;
        chamada.rows.push_back({MomentoDoArgumento(l.value(0)), abertas, fechadas, abertas - fechadas, percentual});
    }
}

// The timestamp overload comes first because the text one calls it, after converting through
// tsql_date_arg; by default PostgreSQL checks an SQL function's body when creating it, so that
// helper must already exist. In formatmask, i counts from 1, not from 0 as in the C++ version, and
// coalesce turns a null mask into an empty loop.
const char kListagensDaFrotaPostgres[] = R"sql(
-- the fleet's listings; see procedures/ListagensDaFrota.h
CREATE OR REPLACE FUNCTION public."FPrimeiroDiaDoMês"(data timestamp)
RETURNS timestamp LANGUAGE sql IMMUTABLE AS $$ SELECT date_trunc('month', data) $$;
CREATE OR REPLACE FUNCTION public."FPrimeiroDiaDoMês"(data text)
RETURNS timestamp LANGUAGE sql STABLE AS $$ SELECT public."FPrimeiroDiaDoMês"(public.tsql_date_arg(data COLLATE "C")) $$;
CREATE OR REPLACE FUNCTION public.formatmask(codigo text, mascara text, marcador text)
RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    saida text := '';
    i integer := 1;
    c text;
    m text := coalesce(nullif(left(marcador, 1), ''), 'X');
BEGIN
    IF codigo IS NULL THEN
        RETURN NULL;
    END IF;
    FOR k IN 1 .. coalesce(length(mascara), 0) LOOP
        EXIT WHEN i > length(codigo);
        c := substr(mascara, k, 1);
        IF c = m THEN
            saida := saida || substr(codigo, i, 1);
            i := i + 1;
        ELSE
            saida := saida || c;
        END IF;
    END LOOP;
    RETURN saida || substr(codigo, i);
END $$;
)sql";

}

QString FuncoesDasListagensDaFrotaPostgres()
{
    return QString::fromUtf8(kListagensDaFrotaPostgres);
}

// Repeated calls register nothing further, thanks to the once flag.
void RegistrarFuncoesDasListagensDaFrota()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        db::registerScalarFunction(QString::fromUtf8("FPrimeiroDiaDoMês"), 1, primeiroDiaDoMes);
        db::registerScalarFunction(QStringLiteral("formatmask"), 3, formatarMascara);
        db::registerTableFunction({QStringLiteral("ObterUltimaMovimentacaoVeiculo"),
                                   {QStringLiteral("Data")},
                                   {QStringLiteral("Data"), QStringLiteral("Medidor"), QStringLiteral("Operacao"), QStringLiteral("Tabela"),
                                    QStringLiteral("Id_Tabela"), QStringLiteral("Veiculo"), QStringLiteral("Modelo"), QStringLiteral("Prefixo"),
                                    QStringLiteral("Descricao"), QStringLiteral("Dias"), QStringLiteral("Filial")},
                                   {QStringLiteral("DATETIME"), QStringLiteral("NUMERIC(15,4)"), QStringLiteral("VARCHAR(30)"),
                                    QStringLiteral("VARCHAR(30)"), QStringLiteral("INT"), QStringLiteral("INT"), QStringLiteral("VARCHAR(10)"),
                                    QStringLiteral("VARCHAR(10)"), QStringLiteral("VARCHAR(60)"), QStringLiteral("INT"),
                                    QStringLiteral("VARCHAR(3)")},
                                   ultimaMovimentacao});
        // It takes no argument: the calling connection alone decides which work table is read.
        db::registerTableFunction({QStringLiteral("EstatisticaOSC"),
                                   {},
                                   {QStringLiteral("Data"), QStringLiteral("Abertas"), QStringLiteral("Fechadas"), QStringLiteral("Pendentes"),
                                    QStringLiteral("Percentual")},
                                   {QStringLiteral("DATETIME"), QStringLiteral("INT"), QStringLiteral("INT"), QStringLiteral("INT"),
                                    QStringLiteral("DECIMAL(18,2)")},
                                   estatisticaOSC});
    });
}

}
