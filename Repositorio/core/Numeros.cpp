#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/Excecoes.h"

#include <QLocale>
#include <algorithm>

namespace {

double ArredondarPor(double valor, double fator)
{
    const double v = valor * fator;
    double f = std::floor(v);
    if (v - f > 0.4999)
        f += 1;
    // Dividing gives the double nearest to the decimal result; f * 0.01 leaves noise (0.5700000000000001).
    return f / fator;
}

double Potencia10(int casas) { return std::pow(10.0, casas); }

}

double Arredondar(double valor, bool truncar)
{
    if (truncar)
        return TruncarCasas(valor, 2);
    return ArredondarPor(valor, 100.0);
}

double ArredondarCasas(double valor, int casas)
{
    if (casas < 0)
        return valor;
    return ArredondarPor(valor, Potencia10(casas));
}

double TruncarCasas(double valor, int casas)
{
    if (casas < 0)
        return valor;
    const double p = Potencia10(casas);
    double y = valor * p;
    // Nearest multiple of 0.0001 (ties to even): 2.3 * 100 is 229.99999999999997.
    y = std::nearbyint(y * 10000.0) / 10000.0;
    return std::trunc(y) / p;
}

void FormatarInteiroCampo(qint64 numero, int tamanho, std::span<char> destino)
{
    const qsizetype n = tamanho < 0 ? -qsizetype(tamanho) : qsizetype(tamanho);
    if (qsizetype(destino.size()) < n)
        throw EErro(QStringLiteral("Campo de %1 posições não cabe no destino de %2 posições")
                        .arg(n)
                        .arg(destino.size()));
    if (n == 0)
        return;
    quint64 resto = numero < 0 ? 0 - quint64(numero) : quint64(numero);
    for (qsizetype i = n - 1; i >= 0; --i) {
        destino[i] = char('0' + resto % 10);
        resto /= 10;
    }
    const auto asteriscos = [&] { std::fill_n(destino.begin(), n, '*'); };
    if (resto != 0) {
        asteriscos();
        return;
    }
    if (tamanho > 0)
        for (qsizetype i = 0; i < n - 1 && destino[i] == '0'; ++i)
            destino[i] = ' ';
    if (numero < 0) {
        if (destino[0] != ' ') {
            asteriscos();
            return;
        }
        qsizetype i = 0;
        while (i + 1 < n && destino[i + 1] == ' ')
            ++i;
        destino[i] = '-';
    }
}

QString FormatarNumeroFixo(qint64 numero, int tamanho, bool zeros)
{
    if (tamanho <= 0)
        return QString();
    if (numero == 0)
        return QString(tamanho, zeros ? u'0' : u' ');
    QByteArray campo(tamanho, ' ');
    FormatarInteiroCampo(numero, zeros ? -tamanho : tamanho, std::span<char>(campo.data(), campo.size()));
    return QString::fromLatin1(campo);
}

QString FormatarDecimalFixo(double valor, int tamanho, int decimais)
{
    decimais = std::clamp(decimais, 0, 18);
    // QString::number is independent of the locale: the point is always the separator.
    QString texto = std::isfinite(valor) ? QString::number(valor, 'f', decimais) : QString();
    // A negative amount that rounds to zero is written as zero.
    if (texto.startsWith(u'-') && std::all_of(texto.cbegin() + 1, texto.cend(), [](QChar c) { return c == u'0' || c == u'.'; }))
        texto.remove(0, 1);
    if (texto.isEmpty() || texto.size() > tamanho)
        throw EErro(QStringLiteral("O valor %1 não cabe em um campo de %2 posições com %3 decimais")
                        .arg(texto.isEmpty() ? QString::number(valor) : texto)
                        .arg(tamanho)
                        .arg(decimais));
    return texto.rightJustified(tamanho, u' ');
}

void CopiarCampoFixo(std::span<char> destino, QByteArrayView texto, int tamanho)
{
    const qsizetype nulo = texto.indexOf('\0');
    const qsizetype comprimento = nulo < 0 ? texto.size() : nulo;
    const qsizetype n = std::min<qsizetype>(comprimento, std::max(tamanho, 0));
    if (qsizetype(destino.size()) < n)
        throw EErro(QStringLiteral("Campo de %1 posições não cabe no destino de %2 posições")
                        .arg(n)
                        .arg(destino.size()));
    std::copy_n(texto.data(), n, destino.begin());
}

double TextoParaNumero(const QString &texto)
{
    const QLocale local;
    QString t = texto;
    const QString milhar = local.groupSeparator();
    if (!milhar.isEmpty())
        t.remove(milhar);
    bool ok = false;
    const double valor = local.toDouble(t.trimmed(), &ok);
    return ok && std::isfinite(valor) ? valor : 0.0;
}

QString FormatarValorAbsoluto(double valor)
{
    return QLocale().toString(std::fabs(valor), 'f', 2);
}

QString SufixoSaldoContabil(double valor, const QString &natureza)
{
    const QChar primeiro = natureza.isEmpty() ? QChar() : natureza.front();
    if (ValorPositivo(valor))
        return primeiro == u'C' ? QStringLiteral("DB*") : QStringLiteral("DB");
    if (ValorNegativo(valor))
        return primeiro == u'D' ? QStringLiteral("CR*") : QStringLiteral("CR");
    return QString();
}

QString FormatarSaldoContabil(double valor, const QString &natureza)
{
    return FormatarValorAbsoluto(valor) + u' ' + SufixoSaldoContabil(valor, natureza);
}
