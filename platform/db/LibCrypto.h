#pragma once
// libcrypto, loaded on its first call: its headers only, no link, so a start without a
// connection loads none of it, and a connected start loads it on the password check's thread.
// After this header the functions named below go through the loaded library.
#ifndef OPENSSL_SUPPRESS_DEPRECATED
#define OPENSSL_SUPPRESS_DEPRECATED
#endif
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#define TESSELA_LIBCRYPTO_FUNCOES(X) \
    X(CRYPTO_memcmp) \
    X(EVP_CIPHER_CTX_ctrl) \
    X(EVP_CIPHER_CTX_free) \
    X(EVP_CIPHER_CTX_new) \
    X(EVP_DecryptFinal_ex) \
    X(EVP_DecryptInit_ex) \
    X(EVP_DecryptUpdate) \
    X(EVP_EncryptFinal_ex) \
    X(EVP_EncryptInit_ex) \
    X(EVP_EncryptUpdate) \
    X(EVP_aes_256_gcm) \
    X(RAND_bytes) \
    X(SHA256) \
    X(SHA256_Final) \
    X(SHA256_Init) \
    X(SHA256_Update)

namespace db {

struct LibCrypto {
#define TESSELA_LIBCRYPTO_MEMBRO(f) decltype(&::f) f = nullptr;
    TESSELA_LIBCRYPTO_FUNCOES(TESSELA_LIBCRYPTO_MEMBRO)
#undef TESSELA_LIBCRYPTO_MEMBRO
};

// The library, loaded on the first call (from any thread); throws db::Error when it is missing
// or lacks one of the functions.
const LibCrypto &libcrypto();

}

#ifndef TESSELA_LIBCRYPTO_CARREGADOR
#define CRYPTO_memcmp (::db::libcrypto().CRYPTO_memcmp)
#define EVP_CIPHER_CTX_ctrl (::db::libcrypto().EVP_CIPHER_CTX_ctrl)
#define EVP_CIPHER_CTX_free (::db::libcrypto().EVP_CIPHER_CTX_free)
#define EVP_CIPHER_CTX_new (::db::libcrypto().EVP_CIPHER_CTX_new)
#define EVP_DecryptFinal_ex (::db::libcrypto().EVP_DecryptFinal_ex)
#define EVP_DecryptInit_ex (::db::libcrypto().EVP_DecryptInit_ex)
#define EVP_DecryptUpdate (::db::libcrypto().EVP_DecryptUpdate)
#define EVP_EncryptFinal_ex (::db::libcrypto().EVP_EncryptFinal_ex)
#define EVP_EncryptInit_ex (::db::libcrypto().EVP_EncryptInit_ex)
#define EVP_EncryptUpdate (::db::libcrypto().EVP_EncryptUpdate)
#define EVP_aes_256_gcm (::db::libcrypto().EVP_aes_256_gcm)
#define RAND_bytes (::db::libcrypto().RAND_bytes)
#define SHA256 (::db::libcrypto().SHA256)
#define SHA256_Final (::db::libcrypto().SHA256_Final)
#define SHA256_Init (::db::libcrypto().SHA256_Init)
#define SHA256_Update (::db::libcrypto().SHA256_Update)
// Wiping needs no library, and runs in destructors, which must not throw.
#define OPENSSL_cleanse(p, n) ::explicit_bzero((p), (n))
#include <string.h>
#endif
