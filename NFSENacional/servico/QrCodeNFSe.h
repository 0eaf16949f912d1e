#pragma once
// The QR code of an issued national NFS-e: the address of its page on the public consultation,
// drawn in memory.
#include <QByteArray>
#include <QString>

namespace nfsenacional {

// The portal's scheme and host: `[NFSe] ConsultaPublica` of tessela.instalacao.ini (https only),
// else the national portal's.
QString PortalDaConsultaPublica();
inline constexpr const char *kPortalNacional = "https://www.nfse.gov.br";

// "<portal>/ConsultaPublica/?tpc=<environment>&chave=<access key>".
QString UrlDaConsultaPublica(const QString &ambiente, const QString &chave, const QString &portal = PortalDaConsultaPublica());

// The PNG of that address (5 pixels a module). Empty, with the reason in `erro`, when the key is
// not the 50 digits of an NFS-e or the picture cannot be drawn: no stale picture stands in.
QByteArray ImagemDoQrCodeNFSe(const QString &ambiente, const QString &chave, QString *erro = nullptr);

} // namespace nfsenacional
