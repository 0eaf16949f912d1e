#include "Repositorio/core/ValorPorExtenso.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/RotinasTexto.h"
#include "Repositorio/core/Texto.h"

#include <cmath>

namespace {

constexpr const char16_t *kEspeciais[] = {u"dez", u"onze", u"doze", u"treze", u"quatorze", u"quinze",
                                          u"dezesseis", u"dezessete", u"dezoito", u"dezenove"};
constexpr const char16_t *kUnidades[] = {u"", u"um", u"dois", u"tres", u"quatro", u"cinco",
                                         u"seis", u"sete", u"oito", u"nove"};
constexpr const char16_t *kDezenas[] = {u"", u"", u"vinte", u"trinta", u"quarenta", u"cinquenta",
                                        u"sessenta", u"setenta", u"oitenta", u"noventa"};
constexpr const char16_t *kCentenas[] = {u"", u"cento", u"duzentos", u"trezentos", u"quatrocentos", u"quinhentos",
                                         u"seiscentos", u"setecentos", u"oitocentos", u"novecentos"};

constexpr int kTamanhoMaximo = 256;
constexpr qint64 kMaiorInteiro = 999'999'999;

const QString &E() { static const QString e = QStringLiteral(" e "); return e; }

QString Especial(qint64 n)
{
    if (n == 0)
        return QStringLiteral("zero");
    if (n >= 10 && n <= 19)
        return QString::fromUtf16(kEspeciais[n - 10]);
    if (n == 100)
        return QStringLiteral("cem");
    return QString();
}

int CorrigirTamanho(int tamanho) { return tamanho >= 1 && tamanho <= kTamanhoMaximo ? tamanho : kTamanhoMaximo; }

// Line `linha` of the text broken to the width; a line past the last is blank.
QString Linha(const QString &texto, int tamanho, int linha)
{
    const int largura = std::min(tamanho, TQuebraDeLinhas::LarguraMaxima);
    const QByteArray bytes = TextoParaAnsi(texto);
    TQuebraDeLinhas quebra; // its own position: the printer's shared one is left alone
    QByteArray atual;
    for (int i = 1; i <= linha; ++i) {
        if (i > 1 && quebra.Posicao() == 0)
            return QString(largura, u' ');
        atual = quebra.ProximaLinha(bytes, largura);
    }
    return AnsiParaTexto(atual);
}

QString Dispor(const QString &texto, int tamanho, int linha)
{
    QString r;
    if (texto.contains(u'*'))
        r = QString(tamanho, u' ');
    else if (linha <= 0)
        r = texto.left(tamanho);
    else
        r = Linha(texto, tamanho, linha);
    qsizetype fim = r.size();
    while (fim > 0 && r[fim - 1] == u' ')
        r[--fim] = u'*';
    return r;
}

QString Extenso(double valor, int tamanho, int linha, bool moeda)
{
    tamanho = CorrigirTamanho(tamanho);
    const double arredondado = Arredondar(valor, false);
    if (!std::isfinite(arredondado) || arredondado > 1'000'000'000.0 || arredondado < 0)
        return QString(tamanho, u'*');
    const qint64 centavosTotais = std::llround(arredondado * 100.0);
    const qint64 i = centavosTotais / 100;
    const qint64 c = centavosTotais % 100;

    QString texto;
    if (i != 0) {
        texto += ExtensoInteiro(i);
        if (moeda) {
            if (i % 1'000'000 == 0)
                texto += QStringLiteral(" de");
            texto += i == 1 ? QStringLiteral(" real") : QStringLiteral(" reais");
        }
    }
    if (c != 0) {
        if (i != 0)
            texto += E();
        texto += ExtensoInteiro(c);
        if (moeda)
            texto += c == 1 ? QStringLiteral(" centavo") : QStringLiteral(" centavos");
    }
    return Dispor(texto, tamanho, linha);
}

}

void ExtensoCentena(int n, QString &destino)
{
    if (n <= 0 || n > 999)
        return;
    const QString especial = Especial(n);
    if (!especial.isEmpty()) {
        destino += especial;
        return;
    }
    const qsizetype antes = destino.size();
    const int h = n / 100;
    if (h >= 1)
        destino += QString::fromUtf16(kCentenas[h]);
    const int r = n % 100;
    if (r >= 10) {
        if (h >= 1)
            destino += E();
        if (r <= 19) {
            destino += QString::fromUtf16(kEspeciais[r - 10]);
            return;
        }
        destino += QString::fromUtf16(kDezenas[r / 10]);
    }
    const int u = r % 10;
    if (u != 0) {
        if (destino.size() > antes)
            destino += E();
        destino += QString::fromUtf16(kUnidades[u]);
    }
}

QString ExtensoInteiro(qint64 n)
{
    if (n < 0 || n > kMaiorInteiro)
        return QString(117, u'*');
    if (n < 1000) {
        const QString especial = Especial(n);
        if (!especial.isEmpty())
            return especial;
    }
    QString r;
    const qint64 m = n / 1'000'000;
    if (m != 0) {
        ExtensoCentena(int(m), r);
        r += m == 1 ? QStringLiteral(" milhão") : QStringLiteral(" milhões");
    }
    const qint64 t = (n % 1'000'000) / 1000;
    if (t != 0) {
        if (!r.isEmpty())
            r += E();
        ExtensoCentena(int(t), r);
        r += QStringLiteral(" mil");
    }
    const qint64 c = n % 1000;
    if (c != 0) {
        if (!r.isEmpty())
            r += E();
        ExtensoCentena(int(c), r);
    }
    return r;
}

QString ExtensoMoeda(double valor, int tamanho, int linha)
{
    return Extenso(valor, tamanho, linha, true);
}

QString ExtensoNumero(double valor, int tamanho, int linha)
{
    return Extenso(valor, tamanho, linha, false);
}
