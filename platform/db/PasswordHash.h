#pragma once
#include <QByteArray>
#include <QString>

namespace db {

// A salted PBKDF2-HMAC-SHA256 digest of a secret kept by the program itself (the logins'
// passwords live in the server). Salt and hash travel as base64 text.
struct PasswordHash {
    QString salt;
    QString hash;
    int iterations = 0;
};

// The count the program writes, and the most it derives with: a stored count above it comes
// from a damaged or forged file and would hang the check for minutes.
inline constexpr int kPasswordIterations = 120000;
inline constexpr int kMaxPasswordIterations = 10 * kPasswordIterations;
bool acceptableIterations(qint64 iterations);

PasswordHash hashPassword(const QString &password);

// The raw pieces, shared with the server's own login store. derivePassword refuses a count
// that acceptableIterations() refuses.
QByteArray derivePassword(const QString &password, const QByteArray &salt, int iterations);
QByteArray randomSalt();
// Constant-time comparison of the derived digest; a hash with no salt matches nothing but
// costs the same work, so a missing record cannot be told from a wrong password by time.
// A record with an unacceptable count raises instead of deriving with it.
bool verifyPassword(const QString &password, const PasswordHash &stored);

}
