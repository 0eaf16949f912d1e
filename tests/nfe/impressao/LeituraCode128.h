#pragma once
// Reading a Code 128 symbol back from a drawn page, so a print's bar code is checked as a
// reader would see it, not as the model says it.
#include "platform/report/PagePainter.h"
#include "platform/report/Prepared.h"
#include "platform/report/Units.h"

#include <QImage>
#include <QString>
#include <vector>

namespace {


// The widths of Code 128's symbols (bar, space, ...), by value; the stop has seven.
const char *const kCode128[] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213", "221312", "231212", "112232",
    "122132", "122231", "113222", "123122", "123221", "223211", "221132", "221231", "213212", "223112", "312131", "311222", "321122",
    "321221", "312212", "322112", "322211", "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311",
    "211313", "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331", "231131", "213113",
    "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111", "111224", "111422",
    "121124", "121421", "141122", "141221", "112214", "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111",
    "241112", "134111", "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141", "214121",
    "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141", "114131", "311141", "411131", "211412",
    "211214", "211232", "2331112"};

// Reads a row of pixels as Code 128: the start code and the digits of subset C, checked by
// the symbol's own check value; empty when it is no such symbol.
struct LidoDoCodigo {
    int inicio = -1;
    QString digitos;
};
LidoDoCodigo LerCode128(const QImage &imagem, int y, int x0, int x1)
{
    std::vector<int> corridas;
    bool escuro = false;
    int inicio = -1;
    for (int x = x0; x <= x1; ++x) {
        const bool e = x < x1 && qGray(imagem.pixel(x, y)) < 128;
        if (inicio < 0) {
            if (e) {
                inicio = x;
                escuro = true;
            }
            continue;
        }
        if (e != escuro) {
            corridas.push_back(x - inicio);
            inicio = x;
            escuro = e;
        }
    }
    LidoDoCodigo r;
    if (corridas.size() < 13 || (corridas.size() - 7) % 6 != 0)
        return r;
    int soma = 0;
    for (int w : corridas)
        soma += w;
    const double modulo = double(soma) / double(((corridas.size() - 7) / 6) * 11 + 13);
    std::vector<int> valores;
    for (size_t i = 0; i + 7 <= corridas.size(); i += 6) {
        const bool parada = i + 7 == corridas.size();
        QString padrao;
        for (size_t k = 0; k < (parada ? 7u : 6u); ++k)
            padrao += QString::number(qRound(corridas[i + k] / modulo));
        int v = -1;
        for (int s = 0; s < 107; ++s)
            if (padrao == QLatin1String(kCode128[s]))
                v = s;
        if (v < 0)
            return {};
        valores.push_back(v);
        if (parada)
            break;
    }
    if (valores.size() < 3 || valores.back() != 106)
        return {};
    int verificacao = valores[0];
    for (size_t i = 1; i + 2 < valores.size(); ++i)
        verificacao += valores[i] * int(i);
    if (verificacao % 103 != valores[valores.size() - 2])
        return {};
    r.inicio = valores[0];
    for (size_t i = 1; i + 2 < valores.size(); ++i)
        r.digitos += QString::number(valores[i]).rightJustified(2, u'0');
    return r;
}

// The first bar code of the page, drawn at 600 dpi and read across its middle.
inline LidoDoCodigo LerCodigoDaPagina(const report::PreparedPage &pagina)
{
    const report::PreparedItem *codigo = nullptr;
    for (const report::PreparedItem &i : pagina.items)
        if (!codigo && i.kind == report::PreparedItem::Kind::BarCode)
            codigo = &i;
    if (!codigo)
        return {};
    constexpr double dpi = 600;
    const QImage imagem = report::renderPage(pagina, dpi);
    const double escala = dpi / report::kUnitsPerInch;
    const int y = int(codigo->rect.center().y() * escala);
    return LerCode128(imagem, y, int(codigo->rect.left() * escala) - 2, int(codigo->rect.right() * escala) + 2);
}

}
