#include "Repositorio/core/Embaralhar.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Texto.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr int kTamanhoChave = 57;
constexpr int kUltimaPosicaoEmbaralhar = 50;

QByteArray &chaveEmVigor()
{
    static QByteArray chave = ChaveDoSistemaPadrao();
    return chave;
}

// `n` bytes, none of them zero: the key's first 51 bytes over and over, a block at a time so
// that the loop has no position to wrap (the dictionary's file goes through here at every start).
void embaralhar(char *p, qsizetype n)
{
    constexpr qsizetype kCiclo = kUltimaPosicaoEmbaralhar + 1;
    const char *chave = chaveEmVigor().constData();
    for (qsizetype j = 0; j < n; j += kCiclo) {
        char *bloco = p + j;
        const qsizetype fim = std::min(kCiclo, n - j);
        for (qsizetype i = 0; i < fim; ++i) {
            // A byte equal to its key byte stays, so the result never holds a zero byte.
            const char c = bloco[i];
            bloco[i] = c == chave[i] ? c : char(c ^ chave[i]);
        }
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
