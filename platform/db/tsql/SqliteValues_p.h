/*
 * Moves text between QString and SQLite, as UTF-8 in both directions.
 */
#pragma once
// What the run-time helpers read from and hand back to the engine.
#include <QString>
#include <sqlite3.h>

namespace db::tsql {

inline QString text(sqlite3_value *v)
{
    // Fetched before the byte count, because sqlite3_value_text may convert the value and the
    // count must describe the converted text.
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

inline void resultText(sqlite3_context *ctx, const QString &s)
{
    const QByteArray b = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which die with b.
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

inline void resultError(sqlite3_context *ctx, const QString &s)
{
    const QByteArray b = s.toUtf8();
    sqlite3_result_error(ctx, b.constData(), int(b.size()));
}

}
