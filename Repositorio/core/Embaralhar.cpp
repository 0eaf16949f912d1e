#include "Repositorio/core/Embaralhar.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Texto.h"

#include <array>
#include <cstring>

namespace {
constexpr int kTamanhoChave = 57;
constexpr int kUltimaPosicaoEmbaralhar = 50;

QByteArray &chaveEmVigor()
{
    static QByteArray chave = ChaveDoSistemaPadrao();
    return chave;
}

// `n` bytes, none of them zero, each with the key byte of its place in a cycle of 51. The
// dictionary's file goes through here at every start, so whole turns of the cycle over 8-byte
// words (408 bytes) go eight bytes at a time, and the rest byte by byte.
void embaralhar(char *p, qsizetype n)
{
    constexpr qsizetype kCiclo = kUltimaPosicaoEmbaralhar + 1;
    constexpr qsizetype kVolta = kCiclo * 8;
    const char *chave = chaveEmVigor().constData();
    std::array<char, kVolta> estendida;
    for (qsizetype i = 0; i < kVolta; ++i)
        estendida[std::size_t(i)] = chave[i % kCiclo];
    constexpr quint64 k7F = 0x7F7F7F7F7F7F7F7FULL;
    qsizetype j = 0;
    for (; j + kVolta <= n; j += kVolta) {
        for (qsizetype w = 0; w < kVolta; w += 8) {
            quint64 c, k;
            std::memcpy(&c, p + j + w, 8);
            std::memcpy(&k, estendida.data() + w, 8);
            const quint64 x = c ^ k;
            // the high bit of each byte of x that is zero: a byte equal to its key byte stays
            const quint64 iguais = ~(((x & k7F) + k7F) | x | k7F);
            const quint64 r = x | (k & ((iguais >> 7) * 0xFF));
            std::memcpy(p + j + w, &r, 8);
        }
    }
    for (; j < n; ++j) {
        // A byte equal to its key byte stays, so the result never holds a zero byte.
        const char c = p[j], k = estendida[std::size_t(j % kVolta)];
        p[j] = c == k ? c : char(c ^ k);
    }
}

QByteArray ateOZero(const QByteArray &b)
{
    const qsizetype zero = b.indexOf('\0');
    return zero < 0 ? b : b.left(zero);
}
}

QByteArray ChaveDoSistemaPadrao()
{
    // 56 printable ASCII characters and one byte above 127 (0xE7) at position 23.
    static const QByteArray chave = QByteArrayLiteral(
        "Tq7#vLm2@Xe9!Rz4$Kp8&Wd\xE7" "5*Hn3%Bj6^Gy1~Fc0+Ua=Sw-Ot?Ni;Mb:");
    return chave;
}

QByteArray ChaveDoSistema() { return chaveEmVigor(); }

void DefinirChaveDoSistema(const QByteArray &chave)
{
    if (chave.size() != kTamanhoChave || chave.contains('\0'))
        throw EErro(QStringLiteral("A chave do sistema deve ter 57 caracteres"));
    chaveEmVigor() = chave;
}

// Up to the first zero byte, as the zero-terminated form.
void EmbaralharTexto(QByteArray &buffer)
{
    const void *zero = std::memchr(buffer.constData(), 0, size_t(buffer.size()));
    embaralhar(buffer.data(), zero ? static_cast<const char *>(zero) - buffer.constData() : buffer.size());
}

void EmbaralharTexto(char *buffer)
{
    if (buffer)
        embaralhar(buffer, qsizetype(std::strlen(buffer)));
}

QString TextoParaCodigos(const QString &texto)
{
    const QByteArray bytes = TextoParaAnsi(texto);
    QStringList codigos;
    codigos.reserve(bytes.size());
    for (char c : bytes)
        codigos << QString::number(static_cast<unsigned char>(c));
    return codigos.join(u',');
}

QString CodigosParaTexto(const QString &codigos)
{
    if (codigos.isEmpty())
        return {};
    QByteArray bytes;
    for (const QString &item : codigos.split(u',')) {
        bool ok = false;
        const qlonglong v = item.trimmed().toLongLong(&ok);
        if (!ok)
            throw EErro(u'\'' + item + QStringLiteral("' não é um valor inteiro válido"));
        bytes.append(char(v & 0xFF));
    }
    return AnsiParaTexto(bytes);
}

// Vigenère over bytes with the repeating key: c = (p + k) mod 256.
QString CriptografarTexto(const QString &texto, bool codificar)
{
    QByteArray b = TextoParaAnsi(codificar ? TextoParaCodigos(texto) : texto);
    const QByteArray &chave = chaveEmVigor();
    for (qsizetype i = 0; i < b.size(); ++i)
        b[i] = char((static_cast<unsigned char>(b[i]) + static_cast<unsigned char>(chave[i % kTamanhoChave])) & 0xFF);
    // The whole result is kept: an enciphered byte may be zero and cutting there would lose the rest.
    return AnsiParaTexto(b);
}

QString DescriptografarTexto(const QString &texto, bool decodificar)
{
    QByteArray b = TextoParaAnsi(texto);
    const QByteArray &chave = chaveEmVigor();
    for (qsizetype i = 0; i < b.size(); ++i)
        b[i] = char((static_cast<unsigned char>(b[i]) - static_cast<unsigned char>(chave[i % kTamanhoChave])) & 0xFF);
    const QString claro = AnsiParaTexto(ateOZero(b));
    return decodificar ? CodigosParaTexto(claro) : claro;
}
