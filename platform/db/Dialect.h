#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db {

// How a backend writes values in statement text and stores dates: the one place where
// dialects differ for code that builds literals.
class Dialect {
public:
    virtual ~Dialect() = default;
    virtual QString name() const = 0;
    virtual QString dateLiteral(const QDate &d) const = 0;
    virtual QString dateTimeLiteral(const QDateTime &dt) const = 0;
    virtual QString numberLiteral(double v, int decimals = -1) const = 0;
    virtual QString stringLiteral(const QString &s) const = 0;
    virtual QString quoteIdentifier(const QString &name) const = 0;
    // Dates and date-times cross the C API as text in this form.
    virtual bool datesAsText() const = 0;
    // The expression naming a base-table row's own key, and the identity the last insert of
    // the session made.
    virtual QString rowIdExpression() const = 0;
    virtual QString lastIdentityExpression() const = 0;
};

const Dialect &sqliteDialect();

// 'YYYY-MM-DD HH:MM:SS[.zzz]': the form dates are stored in; the fraction only when not zero.
QString isoDateTime(const QDateTime &dt);
QString isoDate(const QDate &d);
// Reads ISO text ("YYYY-MM-DD", with " " or "T" and a time, optional fraction).
QDateTime parseIsoDateTime(const QString &text);

}
