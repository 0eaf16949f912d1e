#pragma once
// A holder's certificate for the tests, made at run time with OpenSSL (no key lies in the tree):
// an RSA key, a self-signed certificate in the holder's name and both in a PKCS#12 file.
#include <QByteArray>
#include <QString>

namespace testsupport {

struct CertificadoDeTeste {
    QByteArray Pkcs12;
    QString Senha;
    QString Titular;
    QByteArray CertificadoBase64; // DER, base64 in one line
};

// One per program run for a name (a key takes a moment to make).
const CertificadoDeTeste &CertificadoDoTitular(const QString &titular = QStringLiteral("EMPRESA DE TESTE LTDA:12345678000191"));

}
