#include "Repositorio/core/Embaralhar.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Texto.h"

#include <limits>

namespace {
constexpr int kTamanhoChave = 57;
constexpr int kUltimaPosicaoEmbaralhar = 50;

QByteArray &chaveEmVigor()
{
    static QByteArray chave = ChaveDoSistemaPadrao();
    return chave;
}

void embaralhar(char *p, qsizetype n)
{
    const QByteArray &chave = chaveEmVigor();
    int i = 0;
    for (qsizetype j = 0; j < n && p[j] != 0; ++j) {
        if (i > kUltimaPosicaoEmbaralhar)
            i = 0;
        const char k = chave[i];
        // A byte equal to its key byte stays, so the result never holds a zero byte.
        if (p[j] != k)
            p[j] = char(p[j] ^ k);
        ++i;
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

void EmbaralharTexto(QByteArray &buffer) { embaralhar(buffer.data(), buffer.size()); }

void EmbaralharTexto(char *buffer)
{
    if (buffer)
        embaralhar(buffer, std::numeric_limits<qsizetype>::max());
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
