/*
 * Builds the public consultation address of an NFS-e and has it drawn as a QR code.
 * ImagemDoQrCodeNFSe checks the key and the environment first, then takes the portal from the
 * installation's setting or the national default; each refusal and each std::exception caught from
 * the drawing becomes an empty array with a reason.
 */
#include "NFSENacional/servico/QrCodeNFSe.h"

#include "Repositorio/core/Excecoes.h"
#include "nfe/servico/QrCodeNFCe.h"
#include "nfe/servico/WebServicesNFe.h"

#include <QUrlQuery>

namespace nfsenacional {

QString PortalDaConsultaPublica()
{
    try {
        QString portal = nfe::EnderecoDaInstalacao(QStringLiteral("NFSe"), QStringLiteral("ConsultaPublica"));
        while (portal.endsWith(u'/'))
            portal.chop(1);
        return portal;
    } catch (const EErro &) {
        return QString::fromLatin1(kPortalNacional);
    }
}

QString UrlDaConsultaPublica(const QString &ambiente, const QString &chave, const QString &portal)
{
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("tpc"), ambiente);
    q.addQueryItem(QStringLiteral("chave"), chave);
    return portal + QStringLiteral("/ConsultaPublica/?") + q.toString(QUrl::FullyEncoded);
}

QByteArray ImagemDoQrCodeNFSe(const QString &ambiente, const QString &chave, QString *erro)
{
    auto falha = [&](const QString &motivo) {
        if (erro)
            *erro = motivo;
        return QByteArray();
    };
    bool digitos = chave.size() == 50;
    for (QChar c : chave)
        digitos = digitos && c.isDigit();
    if (!digitos)
        return falha(QStringLiteral("O QR Code não foi gerado: a chave de acesso da NFSe deve ter 50 dígitos"));
    // Compared as text with no trimming: " 1" is refused.
    if (ambiente != u"1" && ambiente != u"2")
        return falha(QStringLiteral("O QR Code não foi gerado: o ambiente da NFSe deve ser 1 ou 2"));
    try {
        // The portal is looked up here, through the default argument, at each drawing.
        const QByteArray png = nfe::ImagemDoQrCode(UrlDaConsultaPublica(ambiente, chave));
        if (png.isEmpty())
            return falha(QStringLiteral("O QR Code não foi gerado"));
        return png;
    } catch (const std::exception &e) {
        return falha(QStringLiteral("O QR Code não foi gerado: %1").arg(MensagemDaExcecao(e)));
    }
}

} // namespace nfsenacional
