#pragma once
// A QR code's picture read back by an independent decoder (zbar), so a test sees the text the
// picture holds rather than comparing it with the same encoder's output.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <cstring>
#include <zbar.h>

namespace testnfse {

// The texts of every QR code in the PNG; empty when it is no picture or holds none.
inline QStringList TextosDoQrCode(const QByteArray &png)
{
    using namespace zbar; // the C interface, which the header puts in this namespace under C++
    QImage imagem;
    if (!imagem.loadFromData(png, "PNG"))
        return {};
    // a quiet margin, in case the picture was drawn without one
    QImage cinza(imagem.width() + 40, imagem.height() + 40, QImage::Format_Grayscale8);
    cinza.fill(255);
    {
        const QImage g = imagem.convertToFormat(QImage::Format_Grayscale8);
        for (int y = 0; y < g.height(); ++y)
            memcpy(cinza.scanLine(y + 20) + 20, g.constScanLine(y), size_t(g.width()));
    }
    QByteArray y800;
    y800.reserve(cinza.width() * cinza.height());
    for (int y = 0; y < cinza.height(); ++y)
        y800.append(reinterpret_cast<const char *>(cinza.constScanLine(y)), cinza.width());
    zbar_image_scanner_t *leitor = zbar_image_scanner_create();
    zbar_image_scanner_set_config(leitor, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(leitor, ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
    zbar_image_t *quadro = zbar_image_create();
    zbar_image_set_format(quadro, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(quadro, unsigned(cinza.width()), unsigned(cinza.height()));
    zbar_image_set_data(quadro, y800.constData(), unsigned(y800.size()), nullptr);
    QStringList textos;
    if (zbar_scan_image(leitor, quadro) > 0)
        for (const zbar_symbol_t *s = zbar_image_first_symbol(quadro); s; s = zbar_symbol_next(s))
            textos << QString::fromUtf8(zbar_symbol_get_data(s), int(zbar_symbol_get_data_length(s)));
    zbar_image_destroy(quadro);
    zbar_image_scanner_destroy(leitor);
    return textos;
}

} // namespace testnfse
