/*
 * Turns a table of field descriptions into the bytes of a fixed-width record, and reads such a
 * record back into named values. MontarRegistroFixo makes the blank record and passes it through
 * EscreverCampos once per table, where Conteudo picks the bytes of each field by its type.
 * LerCampos walks the same kind of table the other way. Nothing is shared between calls, and a bad
 * field or value stops the whole record with an EErro. The modulo 11 digit stands apart from both
 * paths.
 */
#include "banking/LeiauteFixo.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Texto.h"

#include <QDate>
#include <cmath>

namespace {

bool Constante(const TCampoFixo &c) { return c.Conteudo[0] == '\''; }

QString Nome(const TCampoFixo &c) { return QString::fromUtf8(c.Conteudo); }

// Never returns: the throw is what lets callers compute Largura minus the size afterwards without
// it going negative.
QByteArray NaoCabe(const QString &valor, const TCampoFixo &c)
{
    throw EErro(QString::fromUtf8("Valor %1 não cabe no campo %2 do arquivo").arg(valor, Nome(c)));
}

QByteArray Digitos(const QVariant &v, const TCampoFixo &c)
{
    if (v.isNull())
        return QByteArray(c.Largura, '0');
    QString texto;
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        if (d < 0)
            throw EErro(QString::fromUtf8("Valor negativo não pode ser enviado"));
        // Going through an integer keeps a decimal point or exponent out of the text, so 12.9 is
        // written as 12.
        texto = QString::number(static_cast<qint64>(std::trunc(d)));
    } else {
        texto = v.toString().trimmed();
    }
    if (texto.startsWith(u'-'))
        throw EErro(QString::fromUtf8("Valor negativo não pode ser enviado"));
    if (texto.isEmpty())
        return QByteArray(c.Largura, '0');
    // isDigit also accepts digits of other scripts, which toLatin1 could not represent, hence the
    // extra limit to ASCII.
    for (QChar ch : texto)
        if (!ch.isDigit() || ch.unicode() > 127)
            throw EErro(QString::fromUtf8("Valor %1 não é número no campo %2 do arquivo").arg(texto, Nome(c)));
    if (texto.size() > c.Largura)
        NaoCabe(texto, c);
    return QByteArray(c.Largura - texto.size(), '0') + texto.toLatin1();
}

QByteArray Valor(const QVariant &v, const TCampoFixo &c)
{
    const double valor = v.isNull() ? 0.0 : v.toDouble();
    // Rounding matters because 0.29 * 100.0 is slightly under 29 in binary, and truncation would
    // lose a cent. With width 10, 1234.5 becomes 123450 and then "0000123450".
    const qint64 centavos = std::llround(valor * 100.0);
    if (centavos < 0)
        throw EErro(QString::fromUtf8("Valor negativo não pode ser enviado"));
    const QByteArray texto = QByteArray::number(centavos);
    if (texto.size() > c.Largura)
        NaoCabe(QString::number(valor, 'f', 2), c);
    return QByteArray(c.Largura - texto.size(), '0') + texto;
}

QByteArray Conteudo(const TCampoFixo &c, const TValoresDoRegistro &valores)
{
    if (Constante(c)) {
        // "'237'" loses its first quote by the pointer step and its last by chop, leaving 237.
        QByteArray k(c.Conteudo + 1);
        k.chop(1);
        return k;
    }
    const auto it = valores.constFind(Nome(c));
    // An absent name is an error, while a name present with a null value goes on to the blank or
    // zeros of its type.
    if (it == valores.cend())
        throw EErro(QString::fromUtf8("Valor do campo %1 do arquivo não foi definido").arg(Nome(c)));
    const QVariant &v = *it;
    switch (c.Tipo) {
    case 'N':
        return Digitos(v, c);
    case 'V':
        return Valor(v, c);
    case 'D': {
        const QDate d = v.toDate();
        return v.isNull() || !d.isValid() ? QByteArray(c.Largura, '0') : d.toString(QStringLiteral("yyyyMMdd")).toLatin1();
    }
    case 'R': {
        const QByteArray t = TextoParaAnsi(v.toString());
        return t.size() >= c.Largura ? t.left(c.Largura) : QByteArray(c.Largura - t.size(), '0') + t;
    }
    default:
        return TextoParaAnsi(v.toString()).left(c.Largura);
    }
}

}

void EscreverCampos(QByteArray &registro, std::span<const TCampoFixo> campos, const TValoresDoRegistro &valores)
{
    for (const TCampoFixo &c : campos) {
        // Inicio counts from 1, so a field at 1 with width 240 just fits a record of 240 bytes.
        if (c.Inicio < 1 || c.Inicio - 1 + c.Largura > registro.size())
            throw EErro(QString::fromUtf8("Campo %1 está fora do registro").arg(Nome(c)));
        const QByteArray t = Conteudo(c, valores);
        // A text shorter than its field leaves the rest as it was: blank in a new record.
        registro.replace(c.Inicio - 1, t.size(), t);
    }
}

QByteArray MontarRegistroFixo(int tamanho, std::initializer_list<std::span<const TCampoFixo>> tabelas,
                              const TValoresDoRegistro &valores)
{
    // Tables are applied in order, so where two of them cover the same position the later one
    // wins.
    QByteArray r(tamanho, ' ');
    for (const auto &t : tabelas)
        EscreverCampos(r, t, valores);
    return r + "\r\n";
}

TValoresDoRegistro LerCampos(QByteArrayView registro, std::span<const TCampoFixo> campos)
{
    TValoresDoRegistro valores;
    for (const TCampoFixo &c : campos) {
        // Must come before sliced, which requires a range inside the view.
        if (c.Inicio < 1 || c.Inicio - 1 + c.Largura > registro.size())
            throw EErro(QString::fromUtf8("registro curto para o campo %1").arg(Nome(c)));
        const QByteArray bruto = registro.sliced(c.Inicio - 1, c.Largura).toByteArray();
        const QByteArray t = bruto.trimmed();
        bool ok = true;
        QVariant v;
        switch (c.Tipo) {
        case 'N':
            if (!t.isEmpty()) {
                const qint64 n = t.toLongLong(&ok);
                // toLongLong accepts a leading sign, but a field holds digits only, so "+12" is
                // refused here. The text is not empty at this point, so front is valid.
                ok = ok && t.front() != '-' && t.front() != '+';
                v = n;
            }
            break;
        case 'V':
            if (!t.isEmpty()) {
                const qint64 n = t.toLongLong(&ok);
                ok = ok && t.front() != '-' && t.front() != '+';
                v = static_cast<double>(n) / 100.0;
            }
            break;
        case 'D':
            if (!t.isEmpty() && t != QByteArray(c.Largura, '0')) {
                // Parses the untrimmed bytes, so a date with blanks in part of its field is
                // reported as invalid.
                const QDate d = QDate::fromString(QString::fromLatin1(bruto), QStringLiteral("yyyyMMdd"));
                ok = d.isValid();
                v = d;
            }
            break;
        default:
            v = AnsiParaTexto(bruto);
        }
        if (!ok)
            throw EErro(QString::fromUtf8(c.Tipo == 'D' ? "data inválida no campo %1: '%2'" : "número inválido no campo %1: '%2'")
                            .arg(Nome(c), AnsiParaTexto(bruto)));
        // A constant is stored too, under its content with the quotes, and is not compared with
        // what was read. When two fields have the same content, the later one replaces the
        // earlier.
        valores.insert(Nome(c), v);
    }
    return valores;
}

QChar CalcularDigitoModulo11(QStringView digitos)
{
    int soma = 0, peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        const QChar ch = digitos[i];
        // A character that is not a digit adds nothing but still uses up a weight, so separators
        // change the result.
        soma += (ch.isDigit() ? ch.digitValue() : 0) * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    if (r == 0)
        return u'0';
    if (r == 1)
        return u'P';
    // Here r is 2 to 10, so the result is a single digit from 9 to 1. For "19", 9*2 + 1*3 = 21,
    // the remainder is 10 and the digit is 1.
    return QChar(u'0' + (11 - r));
}
