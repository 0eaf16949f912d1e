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

PasswordHash hashPassword(const QString &password);

// The raw pieces, shared with the server's own login store.
QByteArray derivePassword(const QString &password, const QByteArray &salt, int iterations);
QByteArray randomSalt();
// Constant-time comparison of the derived digest; a hash with no salt matches nothing but
// costs the same work, so a missing record cannot be told from a wrong password by time.
bool verifyPassword(const QString &password, const PasswordHash &stored);

}
