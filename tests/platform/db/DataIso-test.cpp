// Date texts as the engine stores them, read back; the common forms take a road of their own.
#include "platform/db/Dialect.h"

#include <gtest/gtest.h>

// Accepted texts may have a space or a T between date and time, spaces around them and a final Z,
// which shifts nothing: 10:20:30Z reads as 10:20:30. Parts of one digit, other separators and
// values out of range, such as 24:00:00, are refused.
TEST(DataIso, FormasLidas)
{
    // A fraction counts as decimals of a second: .5 is 500 milliseconds, and .1239 is cut to 123.
    const struct {
        const char *texto;
        QDateTime esperado; // invalid: not a date
    } casos[] = {
        {"2024-01-31", QDateTime(QDate(2024, 1, 31), QTime(0, 0))},
        {"2024-01-31 10:20", QDateTime(QDate(2024, 1, 31), QTime(10, 20))},
        {"2024-01-31 10:20:30", QDateTime(QDate(2024, 1, 31), QTime(10, 20, 30))},
        {"2024-01-31 10:20:30.045", QDateTime(QDate(2024, 1, 31), QTime(10, 20, 30, 45))},
        {"2024-01-31T10:20:30", QDateTime(QDate(2024, 1, 31), QTime(10, 20, 30))},
        {"2024-01-31 10:20:30Z", QDateTime(QDate(2024, 1, 31), QTime(10, 20, 30))},
        {"2024-01-31 10:20:30.5", QDateTime(QDate(2024, 1, 31), QTime(10, 20, 30, 500))},
        {"2024-01-31 10:20:30.1239", QDateTime(QDate(2024, 1, 31), QTime(10, 20, 30, 123))}, // milliseconds kept
        {" 2024-01-31 10:20:30 ", QDateTime(QDate(2024, 1, 31), QTime(10, 20, 30))},
        {"2024-02-30", QDateTime()},
        {"2024-01-31 24:00:00", QDateTime()},
        {"2024-01-31 10:60", QDateTime()},
        {"2024-1-31 10:20", QDateTime()},
        {"2024-01-31 1a:20:30", QDateTime()},
        {"2024-01-31x10:20:30", QDateTime()},
        {"31/01/2024", QDateTime()},
        {"", QDateTime()},
    };
    for (const auto &c : casos) {
        const QDateTime lido = db::parseIsoDateTime(QString::fromLatin1(c.texto));
        EXPECT_EQ(lido.isValid(), c.esperado.isValid()) << c.texto;
        // The values are compared only for a real date; for a refused text the check of validity
        // above says it all.
        if (c.esperado.isValid()) {
            EXPECT_EQ(lido, c.esperado) << c.texto;
        }
    }
}
