#include "Repositorio/core/Texto.h"

#include <array>

QString RemoverSufixoNumerico(const QString &nome)
{
    // The first of "_1" .. "_98" found anywhere cuts the name: every instance of a window
    // then shares the settings of the first.
    if (!nome.contains(u'_'))
        return nome;
    for (int n = 1; n <= 98; ++n) {
        const qsizetype i = nome.indexOf(u'_' + QString::number(n));
        if (i >= 0)
            return nome.left(i);
    }
    return nome;
}

namespace {
// 0x80..0x9F of Windows-1252; the unassigned bytes keep their own number.
constexpr std::array<char16_t, 32> kAlto = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

int byteDe(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (kAlto[i] == c)
            return 0x80 + i;
    return -1;
}

bool ehBranco(QChar c) { return c.unicode() >= 1 && c.unicode() <= 32; }
}

QByteArray TextoParaAnsi(const QString &texto, bool *ok)
{
    if (ok)
        *ok = true;
    QByteArray r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        const int b = byteDe(c.unicode());
        if (b < 0 && ok)
            *ok = false;
        r.append(char(b < 0 ? '?' : b));
    }
    return r;
}

QString AnsiParaTexto(const QByteArray &bytes)
{
    // written in place: the data dictionary passes here line by line at every start
    QString r(bytes.size(), Qt::Uninitialized);
    QChar *d = r.data();
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        *d++ = b >= 0x80 && b < 0xA0 ? QChar(kAlto[b - 0x80]) : QChar(b);
    }
    return r;
}

void LerCommaText(QStringView texto, QStringList &valores)
{
    valores.clear();
    // a zero character ends the text, as it ends the classic list's; beyond it nothing moved
    if (const qsizetype zero = texto.indexOf(QChar(0)); zero >= 0)
        texto = texto.first(zero);
    const QChar *c = texto.data();
    const qsizetype n = texto.size();
    qsizetype p = 0;
    while (p < n && ehBranco(c[p]))
        ++p;
    while (p < n) {
        if (c[p] == u'"') {
            ++p;
            // the runs between quotes are taken whole; a doubled quote stands for one. A value
            // of nothing between its quotes is a null text, as appending nothing leaves it.
            QString valor;
            while (p < n) {
                qsizetype aspa = texto.indexOf(u'"', p);
                if (aspa < 0)
                    aspa = n;
                if (aspa > p) {
                    if (valor.isNull())
                        valor = QString(c + p, aspa - p);
                    else
                        valor += texto.sliced(p, aspa - p);
                }
                p = aspa;
                if (p >= n)
                    break;
                if (p + 1 < n && c[p + 1] == u'"') {
                    valor += u'"';
                    p += 2;
                    continue;
                }
                ++p;
                break;
            }
            valores.append(std::move(valor));
        } else {
            const qsizetype inicio = p;
            while (p < n && c[p].unicode() > 32 && c[p] != u',')
                ++p;
            // nothing before the comma is an empty text, not a null one
            valores.append(p > inicio ? QString(c + inicio, p - inicio) : QString(QLatin1String("")));
        }
        while (p < n && ehBranco(c[p]))
            ++p;
        if (p < n && c[p] == u',') {
            if (p + 1 == n)
                valores.append(QString());
            do
                ++p;
            while (p < n && ehBranco(c[p]));
        }
    }
}

QStringList LerCommaText(const QString &texto)
{
    QStringList lista;
    LerCommaText(QStringView(texto), lista);
    return lista;
}

QString MontarCommaText(const QStringList &valores)
{
    if (valores.size() == 1 && valores.first().isEmpty())
        return QStringLiteral("\"\"");
    QStringList partes;
    for (const QString &v : valores) {
        bool citar = false;
        for (QChar c : v)
            if (c.unicode() <= 32 || c == u'"' || c == u',') {
                citar = true;
                break;
            }
        partes << (citar ? u'"' + QString(v).replace(u'"', QStringLiteral("\"\"")) + u'"' : v);
    }
    return partes.join(u',');
}

QString ObterValorDeParametro(const QString &nome, const QString &texto)
{
    for (const QString &par : LerCommaText(texto)) {
        const qsizetype igual = par.indexOf(u'=');
        if (igual >= 0 && par.left(igual).compare(nome, Qt::CaseInsensitive) == 0)
            return par.mid(igual + 1);
    }
    return {};
}
