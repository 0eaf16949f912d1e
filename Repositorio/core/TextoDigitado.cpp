/*
 * Finds, reports or strips control characters in typed text. One test, EhControle, decides for
 * both the search and the stripping, so what SemCaracteresDeControle returns passes
 * VerificarTextoPesquisado under the same line-break setting.
 */
#include "Repositorio/core/TextoDigitado.h"

#include "Repositorio/core/Excecoes.h"

namespace {

bool EhControle(QChar c, bool quebrasPermitidas)
{
    const char16_t u = c.unicode();
    if (quebrasPermitidas && (u == u'\r' || u == u'\n'))
        return false;
    // A tab counts as a control character even when line breaks are allowed.
    return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

}

qsizetype PosicaoDoCaractereDeControle(const QString &texto, bool quebrasPermitidas)
{
    for (qsizetype i = 0; i < texto.size(); ++i)
        if (EhControle(texto[i], quebrasPermitidas))
            return i;
    return -1;
}

QString CodigoDoCaractere(QChar c)
{
    // Padded to four hexadecimal digits: a tab gives "U+0009".
    return QStringLiteral("U+%1").arg(uint(c.unicode()), 4, 16, QChar(u'0')).toUpper();
}

QString MensagemDeCaractereDeControle(QChar c)
{
    return QStringLiteral("O texto digitado contém um caractere de controle (%1) que não pode ser pesquisado.")
        .arg(CodigoDoCaractere(c));
}

void VerificarTextoPesquisado(const QString &texto, bool quebrasPermitidas)
{
    const qsizetype i = PosicaoDoCaractereDeControle(texto, quebrasPermitidas);
    if (i >= 0)
        throw EErro(MensagemDeCaractereDeControle(texto[i]));
}

QString SemCaracteresDeControle(const QString &texto, bool quebrasPermitidas)
{
    // Characters are dropped, not replaced by a blank: "a", tab, "b" becomes "ab".
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto)
        if (!EhControle(c, quebrasPermitidas))
            r += c;
    return r;
}
