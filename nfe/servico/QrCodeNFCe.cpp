/*
 * Makes the address of the NFC-e's QR code, places it in the invoice's XML and draws it as a PNG.
 * Offline, the address carries the signed digest, so signing comes first, then the address, then
 * the group. Failures leave as EErro.
 */
#include "nfe/servico/QrCodeNFCe.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/report/LibZint.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <memory>

namespace nfe {

QString UrlDoQrCodeNFCe(const QString &pagina, const DadosDoQrCode &d)
{
    if (d.CSC.trimmed().isEmpty() || d.IdToken.trimmed().isEmpty())
        throw EErro(QStringLiteral("O CSC e o seu identificador (TokenCSC) da filial devem estar informados para o QR Code da NFC-e."));
    bool ok = false;
    const qlonglong token = d.IdToken.trimmed().toLongLong(&ok);
    if (!ok)
        throw EErro(QStringLiteral("O identificador do CSC (TokenCSC) da filial não é um número."));
    QString p = d.Chave + QStringLiteral("|2|") + d.Ambiente + u'|';
    // Offline only. The hex is of the base64 text's characters, not of the decoded bytes: a letter
    // "a" in it becomes 61.
    if (d.TipoEmissao == u"9")
        p += d.DiaEmissao + u'|' + d.ValorTotal + u'|' + QString::fromLatin1(d.DigestValue.toHex()) + u'|';
    // Going through a number drops the leading zeros: "000001" is written as 1.
    p += QString::number(token);
    // The CSC enters the hash alone; the address carries p without it.
    const QByteArray hash = QCryptographicHash::hash((p + d.CSC.trimmed()).toUtf8(), QCryptographicHash::Sha1).toHex().toUpper();
    return pagina + QStringLiteral("?p=") + p + u'|' + QString::fromLatin1(hash);
}

QByteArray ComInfNFeSupl(const QByteArray &nfe, const QString &qrCode, const QString &urlChave)
{
    const QByteArray grupo = "<infNFeSupl><qrCode><![CDATA[" + qrCode.toUtf8() + "]]></qrCode><urlChave>" + urlChave.toHtmlEscaped().toUtf8() +
                             "</urlChave></infNFeSupl>";
    const qsizetype fim = nfe.indexOf("</infNFe>");
    if (fim < 0)
        throw EErro(QStringLiteral("O XML da NFC-e não tem o grupo infNFe."));
    QByteArray r = nfe;
    // The closing tag has 9 characters, so the group lands just outside infNFe and the signed
    // digest still holds.
    r.insert(fim + 9, grupo);
    return r;
}

QByteArray ImagemDoQrCode(const QString &conteudo, int escala)
{
    std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> s(ZBarcode_Create(), ZBarcode_Delete);
    s->symbology = BARCODE_QRCODE;
    s->scale = float(escala) / 2.0f; // libzint's scale is half a module per unit in bitmaps
    const QByteArray dados = conteudo.toUtf8();
    // Results below ZINT_ERROR are warnings and the drawing goes on.
    if (ZBarcode_Encode_and_Buffer(s.get(), reinterpret_cast<const unsigned char *>(dados.constData()), int(dados.size()), 0) >= ZINT_ERROR)
        throw EErro(QStringLiteral("O QR Code da NFC-e não pôde ser desenhado: %1").arg(QString::fromLatin1(s->errtxt)));
    QImage imagem(s->bitmap_width, s->bitmap_height, QImage::Format_RGB888);
    // Copied row by row because QImage pads its rows to 4 bytes: 5 pixels take 15 bytes in the
    // bitmap and 16 in the image.
    for (int y = 0; y < s->bitmap_height; ++y)
        memcpy(imagem.scanLine(y), s->bitmap + size_t(y) * s->bitmap_width * 3, size_t(s->bitmap_width) * 3);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    imagem.save(&b, "PNG");
    return png;
}

} // namespace nfe
