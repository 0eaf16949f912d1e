// ProximoDiaUtil and DiaUtilAnterior: the business day at or after (before) a date, skipping
// Saturdays, Sundays and the holidays of FERIADOS.
#include "database/Procedimentos.h"
#include "database/procedures/Logins.h"
#include "database/procedures/SistemaServidor.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"
#include "platform/db/tsql/Functions.h"

#include <QDateTime>
#include <mutex>
#include <sqlite3.h>

namespace database {

namespace {

// Far more than any calendar of holidays needs; a runaway table stops here.
constexpr int kMaximoDeDias = 366 * 2;

QDate dataDe(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString texto = v.toString().trimmed();
    QDate d = QDate::fromString(texto.left(10), Qt::ISODate);
    if (!d.isValid())
        d = QDate::fromString(texto.left(10), QStringLiteral("dd/MM/yyyy"));
    return d;
}

// The SQLite name of the database holding FERIADOS: the caller's when it has the table,
// otherwise whichever attached database has it.
QString tabelaDeFeriados(sqlite3 *h, db::Session &sessao, const QString &banco)
{
    QString schema;
    if (db::Connection *c = sessao.current())
        schema = sessao.schemaOf(banco, *c).value_or(QString());
    else if (banco.isEmpty() || db::tsql::fold(banco) == db::tsql::fold(sessao.mainDatabase()))
        schema = QStringLiteral("main");
    if (!schema.isEmpty()) {
        const QString sql = QStringLiteral("SELECT 1 FROM \"%1\".sqlite_master WHERE type='table' AND name='FERIADOS' COLLATE NOCASE")
                                .arg(QString(schema).replace(QLatin1Char('"'), QStringLiteral("\"\"")));
        sqlite3_stmt *st = nullptr;
        bool tem = false;
        if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK)
            tem = sqlite3_step(st) == SQLITE_ROW;
        sqlite3_finalize(st);
        if (tem)
            return QLatin1Char('"') + QString(schema).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                   QStringLiteral("\".FERIADOS");
    }
    return QStringLiteral("FERIADOS");
}

class Feriados {
public:
    Feriados(sqlite3 *h, const QString &tabela) : h_(h)
    {
        // Dates are kept as ISO text; a fixed holiday matches on month and day in any year.
        const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE substr(DATA, 1, 10) = ?1 "
                                           "OR (upper(Fixo) = 'S' AND substr(DATA, 6, 5) = ?2) LIMIT 1")
                                .arg(tabela);
        if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st_, nullptr) != SQLITE_OK)
            throw db::Error(QString::fromUtf8(sqlite3_errmsg(h)));
    }
    ~Feriados() { sqlite3_finalize(st_); }
    Feriados(const Feriados &) = delete;
    Feriados &operator=(const Feriados &) = delete;

    bool contem(const QDate &dia)
    {
        const QByteArray data = dia.toString(Qt::ISODate).toLatin1();
        const QByteArray mesDia = dia.toString(QStringLiteral("MM-dd")).toLatin1();
        sqlite3_reset(st_);
        sqlite3_bind_text(st_, 1, data.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st_, 2, mesDia.constData(), -1, SQLITE_TRANSIENT);
        const int rc = sqlite3_step(st_);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            throw db::Error(QString::fromUtf8(sqlite3_errmsg(h_)));
        return rc == SQLITE_ROW;
    }

private:
    sqlite3 *h_;
    sqlite3_stmt *st_ = nullptr;
};

void diaUtil(db::ProcedureCall &chamada, int passo)
{
    const QVariant entrada = chamada.input(QStringLiteral("Data"));
    if (entrada.isNull() || (entrada.typeId() == QMetaType::QString && entrada.toString().trimmed().isEmpty())) {
        chamada.outputs.insert(QStringLiteral("DataUtil"), QVariant(QMetaType::fromType<QDateTime>()));
        return;
    }
    QDate dia = dataDe(entrada);
    if (!dia.isValid())
        throw db::Error(QStringLiteral("Data inválida: '%1'").arg(entrada.toString()));

    sqlite3 *h = chamada.session.handle();
    if (!h)
        throw db::Error(QStringLiteral("Dias úteis só são calculados num banco de dados SQLite"));
    Feriados feriados(h, tabelaDeFeriados(h, chamada.session, chamada.database));
    for (int i = 0; dia.dayOfWeek() >= 6 || feriados.contem(dia); ++i) {
        if (i == kMaximoDeDias)
            throw db::Error(QStringLiteral("Não há dia útil perto de %1").arg(dataDe(entrada).toString(QStringLiteral("dd/MM/yyyy"))));
        dia = dia.addDays(passo);
    }
    chamada.outputs.insert(QStringLiteral("DataUtil"), QDateTime(dia, QTime(0, 0)));
}

}

void RegistrarProcedimentos()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        db::registerProcedure(QStringLiteral("ProximoDiaUtil"), [](db::ProcedureCall &c) { diaUtil(c, +1); });
        db::registerProcedure(QStringLiteral("DiaUtilAnterior"), [](db::ProcedureCall &c) { diaUtil(c, -1); });
        RegistrarProcedimentosDeLogin();
        RegistrarProcedimentosDoServidor();
    });
}

}
