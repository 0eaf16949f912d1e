/*
 * Builds the interpreter's errors and keeps a UTF-8 copy of their full text: each change of
 * message or place ends in refresh(), so what() can hand out a pointer without building anything.
 */
#include "platform/pascal/Error.h"

namespace pascal {

Error::Error(Kind kind, QString message, QString className)
    : kind_(kind), message_(std::move(message)), className_(std::move(className))
{
    if (className_.isEmpty())
        className_ = kind_ == Kind::Abort ? QStringLiteral("EAbort") : QStringLiteral("Exception");
    refresh();
}

void Error::setMessage(const QString &m)
{
    message_ = m;
    refresh();
}

void Error::locate(const QString &unit, const QString &routine, int line, int column)
{
    unit_ = unit;
    routine_ = routine;
    line_ = line;
    column_ = column;
    refresh();
}

QString Error::text() const
{
    if (!located())
        return message_;
    QString onde;
    if (!unit_.isEmpty())
        onde = QStringLiteral("unit '%1', ").arg(unit_);
    return QStringLiteral("%1 (%2linha %3, coluna %4)").arg(message_, onde).arg(line_).arg(column_);
}

void Error::refresh()
{
    what_ = text().toUtf8();
}

} // namespace pascal
