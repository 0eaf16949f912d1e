// The SQLite dialect: literals, quoting and the engine's own expressions.
#include "platform/db/Dialect.h"

#include "platform/db/Sqlite_p.h"

namespace db {

namespace {

// Supplies SQLite's spelling of literals, quoted names and row id expressions through one
// stateless object that sqliteDialect shares among its callers. Dates become quoted text, a bare
// date being written as the start of its day.
class SqliteDialect final : public Dialect {
public:
    QString name() const override { return QStringLiteral("SQLite"); }
    QString dateLiteral(const QDate &d) const override { return sqlite::quoteLiteral(isoDateTime(d.startOfDay())); }
    QString dateTimeLiteral(const QDateTime &dt) const override { return sqlite::quoteLiteral(isoDateTime(dt)); }
    QString numberLiteral(double v, int decimals) const override
    {
        // A negative count asks for 17 significant digits, enough to read back the same double;
        // with 2 decimals, 2.5 becomes 2.50.
        return decimals < 0 ? QString::number(v, 'g', 17) : QString::number(v, 'f', decimals);
    }
    QString stringLiteral(const QString &s) const override { return sqlite::quoteLiteral(s); }
    QString quoteIdentifier(const QString &n) const override { return sqlite::quoteIdentifier(n); }
    bool datesAsText() const override { return true; }
    QString rowIdExpression() const override { return QStringLiteral("rowid"); }
    QString lastIdentityExpression() const override { return QStringLiteral("last_insert_rowid()"); }
};

}

const Dialect &sqliteDialect()
{
    static const SqliteDialect d;
    return d;
}

}
