#pragma once
// The desks' "Certificado digital" link: the branch's configured certificate opened with its
// password, and the line the desk's result box shows for it.
#include <QString>

namespace db {
class Connection;
}

namespace nfe {

struct EscolhaDoCertificado {
    QString Linha;
    QString Titular; // empty: the choice failed and the certificate edit stays as it was
};
// `arquivo` is the branch's CertificadoDigital; an empty one, or one that does not open with the
// branch's password, is the store's failure. `digitado` is the certificate edit's name: the
// branch's certificate of that name was found, of another one it was chosen in its place.
EscolhaDoCertificado EscolherCertificadoDaFilial(db::Connection &empresa, const QString &filial, const QString &arquivo,
                                                 const QString &digitado = {});

} // namespace nfe
