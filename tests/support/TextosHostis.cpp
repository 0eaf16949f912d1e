/*
 * Reads TextosHostis.txt into a list of awkward test strings and renders such strings readably.
 * TextosHostis goes line by line and passes each text through resolver, which turns escapes into
 * characters; two directives make a repeated text or one text per control character. Each entry
 * keeps its source line and number, so a failure can be traced to it. A file that can't be opened
 * or a bad escape throws.
 */
#include "support/TextosHostis.h"

#include <QFile>
#include <stdexcept>

namespace testsupport {

namespace {

int digito(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

QString resolver(const QString &linha, int numero)
{
    auto erro = [&](const char *porque) {
        return std::runtime_error("TextosHostis.txt, linha " + std::to_string(numero) + ": " + porque);
    };
    QString r;
    for (qsizetype i = 0; i < linha.size(); ++i) {
        if (linha[i] != u'\\') {
            r += linha[i];
            continue;
        }
        if (++i >= linha.size())
            throw erro("barra no fim da linha");
        const QChar c = linha[i];
        // Reads exactly n digits and leaves i on the last one, as the for loop then steps past it.
        // In \x41B it gives 4 * 16 + 1 = 65, an "A", and the B follows as plain text.
        auto hex = [&](int n) {
            uint v = 0;
            for (int k = 0; k < n; ++k) {
                const int d = i + 1 < linha.size() ? digito(linha[i + 1]) : -1;
                if (d < 0)
                    throw erro("escape hexadecimal incompleto");
                v = v * 16 + uint(d);
                ++i;
            }
            return v;
        };
        switch (c.unicode()) {
        case u'\\': r += u'\\'; break;
        case u'0': r += QChar(u'\0'); break;
        case u't': r += u'\t'; break;
        case u'r': r += u'\r'; break;
        case u'n': r += u'\n'; break;
        case u'x': r += QChar(char16_t(hex(2))); break;
        case u'u': r += QChar(char16_t(hex(4))); break;
        case u'U': {
            if (i + 1 >= linha.size() || linha[i + 1] != u'{')
                throw erro("\\U sem {");
            // For \U{1F600}, i is on the U, so the digits start at i + 2 and number fim - i - 2 =
            // 5. A code point above U+FFFF, like this one, adds two UTF-16 units to r.
            const qsizetype fim = linha.indexOf(u'}', i);
            if (fim < 0)
                throw erro("\\U sem }");
            bool ok = false;
            const uint cp = linha.mid(i + 2, fim - i - 2).toUInt(&ok, 16);
            if (!ok || cp > 0x10FFFF)
                throw erro("ponto de código inválido");
            const char32_t u32[] = {char32_t(cp)};
            r += QString::fromUcs4(u32, 1);
            i = fim;
            break;
        }
        default:
            throw erro("escape desconhecido");
        }
    }
    return r;
}

}

std::vector<TextoHostil> TextosHostis()
{
    const QString arquivo = qEnvironmentVariable("TESSELA_SOURCE_DIR", QStringLiteral(TESSELA_SOURCE_DIR_PADRAO))
                            + QStringLiteral("/tests/support/TextosHostis.txt");
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("não foi possível ler " + arquivo.toStdString());
    const QStringList linhas = QString::fromUtf8(f.readAll()).split(u'\n');
    std::vector<TextoHostil> out;
    for (int n = 0; n < linhas.size(); ++n) {
        QString l = linhas[n];
        if (l.endsWith(u'\r'))
            l.chop(1);
        // A text that must begin with # can be written with \x23, since escapes are resolved after
        // this test.
        if (l.isEmpty() || l.startsWith(u'#'))
            continue;
        if (l.startsWith(QLatin1String("@repetir "))) {
            // In "@repetir 3 ab" the count starts at 9 and the space is at 10, so the result is
            // "ababab".
            const qsizetype espaco = l.indexOf(u' ', 9);
            const int vezes = l.mid(9, espaco - 9).toInt();
            out.push_back({resolver(l.mid(espaco + 1), n + 1).repeated(vezes), l, n + 1});
        } else if (l.startsWith(QLatin1String("@controles "))) {
            const QString modelo = resolver(l.mid(11), n + 1);
            // Covers 00 to 1F and then 7F to 9F, 32 + 33 = 65 texts; at 20 the counter jumps over
            // printable ASCII.
            for (char16_t c = 0; c <= 0x9F; ++c) {
                if (c == 0x20)
                    c = 0x7F;
                QString t = modelo;
                t.replace(QStringLiteral("{}"), QString(QChar(c)));
                out.push_back({t, l + QStringLiteral(" [U+%1]").arg(uint(c), 4, 16, QChar(u'0')), n + 1});
            }
        } else {
            out.push_back({resolver(l, n + 1), l, n + 1});
        }
    }
    return out;
}

QString Legivel(const QString &texto, int limite)
{
    QString r;
    for (QChar c : texto) {
        // Checked before each character, and an escape adds six at once, so r can pass limite a
        // little. The mark gives the length of the whole text in UTF-16 units.
        if (r.size() >= limite) {
            r += QStringLiteral("…(%1)").arg(texto.size());
            break;
        }
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || c.isSurrogate() || u == 0x202E || u == 0x200F || u == 0x200E)
            r += QStringLiteral("\\u%1").arg(uint(u), 4, 16, QChar(u'0'));
        else
            r += c;
    }
    return r;
}

}
