#include "platform/db/PasswordHash.h"

#include "platform/db/Error.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace db {

namespace {

constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

}

bool acceptableIterations(qint64 iterations)
{
    return iterations >= 1 && iterations <= kMaxPasswordIterations;
}

QByteArray derivePassword(const QString &password, const QByteArray &salt, int iterations)
{
    if (!acceptableIterations(iterations))
        throw Error(QStringLiteral("Número de iterações da senha inválido: %1 (o máximo é %2).")
                        .arg(iterations)
                        .arg(kMaxPasswordIterations));
    const QByteArray pw = password.toUtf8();
    QByteArray out(kHashBytes, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(pw.constData(), int(pw.size()), reinterpret_cast<const unsigned char *>(salt.constData()),
                          int(salt.size()), iterations, EVP_sha256(), kHashBytes,
                          reinterpret_cast<unsigned char *>(out.data()))
        != 1)
        throw Error(QStringLiteral("Falha ao calcular o hash da senha."));
    return out;
}

QByteArray randomSalt()
{
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), kSaltBytes) != 1)
        throw Error(QStringLiteral("Falha ao gerar o sal da senha."));
    return salt;
}

PasswordHash hashPassword(const QString &password)
{
    const QByteArray salt = randomSalt();
    PasswordHash h;
    h.salt = QString::fromLatin1(salt.toBase64());
    h.hash = QString::fromLatin1(derivePassword(password, salt, kPasswordIterations).toBase64());
    h.iterations = kPasswordIterations;
    return h;
}

bool verifyPassword(const QString &password, const PasswordHash &stored)
{
    if (stored.iterations > kMaxPasswordIterations)
        throw Error(QStringLiteral("A senha guardada está danificada: %1 iterações, acima do máximo de %2.")
                        .arg(stored.iterations)
                        .arg(kMaxPasswordIterations));
    const bool usable = !stored.salt.isEmpty() && !stored.hash.isEmpty() && stored.iterations > 0;
    const QByteArray salt = usable ? QByteArray::fromBase64(stored.salt.toLatin1()) : QByteArray(kSaltBytes, '\0');
    const QByteArray expected = usable ? QByteArray::fromBase64(stored.hash.toLatin1()) : QByteArray(kHashBytes, '\0');
    const QByteArray derived = derivePassword(password, salt, usable ? stored.iterations : kPasswordIterations);
    const bool same = derived.size() == expected.size()
        && CRYPTO_memcmp(derived.constData(), expected.constData(), size_t(expected.size())) == 0;
    return usable && same;
}

}
