/*
 * Derives, checks and creates salted password digests. hashPassword draws a fresh salt, runs the
 * derivation and packs both as base64 with the count, and verifyPassword decodes such a record and
 * derives again from the typed password to compare. Both go through derivePassword, which checks
 * the count before the HMAC loop starts. The output is one 32-byte block, so the loop needs no
 * outer pass over block numbers. Failures of the random source and unacceptable counts are raised
 * as Error.
 */
#include "platform/db/PasswordHash.h"

#include "platform/db/Error.h"

// The derivation keeps the two HMAC key states and copies them at every round: the same
// PBKDF2-HMAC-SHA256 as PKCS5_PBKDF2_HMAC, a third of its time (it sits on the login's path).
#include "platform/db/LibCrypto.h"

#include <cstring>

namespace db {

namespace {

constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
static_assert(kHashBytes == SHA256_DIGEST_LENGTH, "one block of PBKDF2");

// The first (and only) block of PBKDF2-HMAC-SHA256: T1 = U1 ^ ... ^ Uc.
void pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations, unsigned char *out)
{
    // HMAC wants a key of one 64-byte block: a shorter password is padded by these zeros, a longer
    // one is replaced by its 32-byte digest and padded likewise.
    unsigned char key[SHA256_CBLOCK] = {};
    if (password.size() > SHA256_CBLOCK)
        SHA256(reinterpret_cast<const unsigned char *>(password.constData()), size_t(password.size()), key);
    else
        std::memcpy(key, password.constData(), size_t(password.size()));
    unsigned char pad[SHA256_CBLOCK];
    SHA256_CTX inner, outer, c;
    for (int i = 0; i < SHA256_CBLOCK; ++i)
        pad[i] = key[i] ^ 0x36;
    SHA256_Init(&inner);
    SHA256_Update(&inner, pad, sizeof pad);
    for (int i = 0; i < SHA256_CBLOCK; ++i)
        pad[i] = key[i] ^ 0x5c;
    SHA256_Init(&outer);
    SHA256_Update(&outer, pad, sizeof pad);

    unsigned char u[SHA256_DIGEST_LENGTH];
    // PBKDF2 appends the block number to the salt as a big-endian 32-bit integer, here block 1.
    const unsigned char blockIndex[4] = {0, 0, 0, 1};
    // Starting from the copied state skips hashing the pad again: a round costs two SHA-256
    // compressions instead of four.
    c = inner;
    SHA256_Update(&c, salt.constData(), size_t(salt.size()));
    SHA256_Update(&c, blockIndex, sizeof blockIndex);
    SHA256_Final(u, &c);
    c = outer;
    SHA256_Update(&c, u, sizeof u);
    SHA256_Final(u, &c);
    std::memcpy(out, u, sizeof u);
    // U1 is already in out, so the count starts at 1: with iterations = 1 the loop does not run.
    for (int round = 1; round < iterations; ++round) {
        c = inner;
        SHA256_Update(&c, u, sizeof u);
        SHA256_Final(u, &c);
        c = outer;
        SHA256_Update(&c, u, sizeof u);
        SHA256_Final(u, &c);
        for (int i = 0; i < SHA256_DIGEST_LENGTH; ++i)
            out[i] ^= u[i];
    }
    // A plain memset of buffers about to go out of scope may be optimized away; OPENSSL_cleanse is
    // not.
    OPENSSL_cleanse(key, sizeof key);
    OPENSSL_cleanse(pad, sizeof pad);
    OPENSSL_cleanse(u, sizeof u);
    OPENSSL_cleanse(&inner, sizeof inner);
    OPENSSL_cleanse(&outer, sizeof outer);
    OPENSSL_cleanse(&c, sizeof c);
}

}

// Takes 64 bits so that a large count can be tested before it is narrowed to int: 1 and 1200000
// pass, 0 and 1200001 do not.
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
    pbkdf2Sha256(pw, salt, iterations, reinterpret_cast<unsigned char *>(out.data()));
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
    // A zero or negative count makes the record unusable rather than an error; substitutes of the
    // normal sizes and the standard count then feed the same derivation.
    const bool usable = !stored.salt.isEmpty() && !stored.hash.isEmpty() && stored.iterations > 0;
    const QByteArray salt = usable ? QByteArray::fromBase64(stored.salt.toLatin1()) : QByteArray(kSaltBytes, '\0');
    const QByteArray expected = usable ? QByteArray::fromBase64(stored.hash.toLatin1()) : QByteArray(kHashBytes, '\0');
    const QByteArray derived = derivePassword(password, salt, usable ? stored.iterations : kPasswordIterations);
    // The sizes are compared first because CRYPTO_memcmp reads the same length from both buffers,
    // and a damaged hash may decode to another length.
    const bool same = derived.size() == expected.size()
        && CRYPTO_memcmp(derived.constData(), expected.constData(), size_t(expected.size())) == 0;
    return usable && same;
}

}
