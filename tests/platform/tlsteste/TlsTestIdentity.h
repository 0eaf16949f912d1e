#pragma once
#include <QString>

struct evp_pkey_st;
struct ssl_ctx_st;
struct x509_st;

namespace tlstest {

// A key and a self-signed certificate for 127.0.0.1 made at run time (no key ever lies in the
// tree), the server context that presents them, and the certificate written as a PEM file for
// the client to trust.
class Identity {
public:
    explicit Identity(const QString &pemFile);
    ~Identity();
    Identity(const Identity &) = delete;
    Identity &operator=(const Identity &) = delete;

    ssl_ctx_st *context() const { return ctx_; }

private:
    void release();

    evp_pkey_st *key_ = nullptr;
    x509_st *cert_ = nullptr;
    ssl_ctx_st *ctx_ = nullptr;
};

}
