/*
 * Turns values into field text and gathers the lines of a SPED file in memory until they are
 * written out. Registro is the one way in: it checks, escapes, stores a line under its block and
 * counts it, and the opening, closing and block 9 methods all go through it. The closing records
 * take their figures from those stores, so a block is closed after its last line and Bloco9 runs
 * after all other blocks. Gravar then takes the bytes from Conteudo, which encodes what Linhas
 * puts in order.
 */
#include "fiscal/Sped.h"

#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/Texto.h"
#include "platform/db/Error.h"
#include "platform/os/AtomicFile.h"

#include <QDateTime>

#include <cmath>
#include <cstdlib>

namespace fiscal {

namespace sped {

QString Texto(const QString &texto)
{
    QString t = texto;
    // One character for one, so the length stays: a CR LF pair becomes two blanks.
    for (QChar &c : t) {
        if (c == u'|')
            c = u'/';
        else if (c == u'\r' || c == u'\n' || c == u'\t')
            c = u' ';
    }
    return t;
}

QString Data(const QDate &data)
{
    return data.isValid() ? data.toString(QStringLiteral("ddMMyyyy")) : QString();
}

QString Centavos(qint64 centavos)
{
    const bool negativo = centavos < 0;
    // the magnitude as unsigned, so the most negative value keeps its digits
    const quint64 m = negativo ? quint64(0) - quint64(centavos) : quint64(centavos);
    QString t = QString::number(m / 100);
    // Cents that end in zero give one digit, the others two with a leading zero: 1250 gives "12,5"
    // and 1205 gives "12,05".
    if (const quint64 c = m % 100; c != 0)
        t += c % 10 == 0 ? QStringLiteral(",%1").arg(c / 10) : QStringLiteral(",%1").arg(c, 2, 10, QChar(u'0'));
    return negativo ? u'-' + t : t;
}

QString Numero(double valor, int casas)
{
    // An infinity or a NaN has no digits to write, so it goes out as zero.
    if (!std::isfinite(valor))
        return QStringLiteral("0");
    QString t = QString::number(ArredondarCasas(valor, casas), 'f', casas);
    // Only zeros after a decimal point may go: with `casas` 0 the text "100" has no point and
    // keeps its zeros.
    if (t.contains(u'.')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    // A small negative rounds to a signed zero: -0.001 with 2 places is "-0.00", cut to "-0"
    // above.
    if (t == u"-0")
        t = QStringLiteral("0");
    return t.replace(u'.', u',');
}

qint64 EmCentavos(double valor)
{
    // The product can fall just under the whole number (1.15 * 100.0 is 114.99999999999999), so it
    // is rounded, not truncated.
    return qint64(std::llround(ArredondarCasas(valor, 2) * 100.0));
}

QString Valor(const QVariant &valor, int casas)
{
    if (!valor.isValid() || valor.isNull())
        return {};
    // `casas` reaches only the floating types; whole numbers are written with no decimals, and a
    // date with time loses its time.
    switch (valor.typeId()) {
    case QMetaType::QDate:
        return Data(valor.toDate());
    case QMetaType::QDateTime:
        return Data(valor.toDateTime().date());
    case QMetaType::Double:
    case QMetaType::Float:
        return Numero(valor.toDouble(), casas);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(valor.toLongLong());
    default:
        return valor.toString();
    }
}

}

TEscritorSped::TEscritorSped(QStringList blocos, QStringList registrosDo9900)
    : blocos_(std::move(blocos)), registrosDo9900_(std::move(registrosDo9900))
{
}

void TEscritorSped::Registro(const QString &registro, const QStringList &campos)
{
    // Checked before anything is stored, so a line that raises leaves the lines and counters as
    // they were. The record's name counts as a field, hence the + 1.
    if (contagem_) {
        const int esperados = contagem_(registro);
        if (esperados > 0 && esperados != campos.size() + 1)
            throw db::Error(QString::fromUtf8("O registro %1 teria %2 campos em vez de %3").arg(registro).arg(campos.size() + 1).arg(esperados));
    }
    // Runs on the fields as given, since after Texto no bar is left to find.
    if (aoTrocarBarra_)
        for (const QString &c : campos)
            if (c.contains(u'|'))
                aoTrocarBarra_(registro, c);
    QString linha;
    if (barrasNasPontas_) {
        linha = u'|' + registro + u'|';
        for (const QString &c : campos)
            linha += sped::Texto(c) + u'|';
    } else {
        linha = registro;
        for (const QString &c : campos)
            linha += u'|' + sped::Texto(c);
    }
    linhas_[registro.left(1)].append(linha);
    ++contadores_[registro];
}

void TEscritorSped::CorrigirCampo(const QString &registro, int campo, const QString &valor)
{
    const auto it = linhas_.find(registro.left(1));
    if (it == linhas_.end() || campo < 1)
        return;
    const QString inicio = u'|' + registro + u'|';
    for (QString &linha : it->second) {
        if (!linha.startsWith(inicio))
            continue;
        // fields hold no "|" of their own: every one was escaped when written
        QStringList partes = linha.split(u'|');
        // The split of "|C100|a|b|" gives "", "C100", "a", "b", "", so field 1 is at index 2. The
        // empty piece after the last bar is no field, and a `campo` beyond the last field changes
        // nothing.
        if (campo + 1 < partes.size() - 1) {
            partes[campo + 1] = sped::Texto(valor);
            linha = partes.join(u'|');
        }
    }
}

void TEscritorSped::AbrirBloco(const QString &bloco, bool comDados)
{
    Registro(bloco + QStringLiteral("001"), {comDados ? QStringLiteral("0") : QStringLiteral("1")});
}

void TEscritorSped::FecharBloco(const QString &bloco)
{
    // The count is taken before Registro adds this line, hence the + 1: a block with 4 lines so
    // far closes with 5.
    Registro(bloco + QStringLiteral("990"), {QString::number(LinhasDoBloco(bloco) + 1)});
}

int TEscritorSped::LinhasDoBloco(const QString &bloco) const
{
    const auto it = linhas_.find(bloco);
    return it == linhas_.end() ? 0 : int(it->second.size());
}

int TEscritorSped::TotalDeLinhas() const
{
    int n = 0;
    for (const auto &[bloco, linhas] : linhas_)
        n += int(linhas.size());
    return n;
}

void TEscritorSped::Bloco9(const std::function<bool(const QString &)> &considerar)
{
    Registro(QStringLiteral("9001"), {QStringLiteral("0")});
    int linhas9900 = 0;
    for (const QString &r : registrosDo9900_) {
        // A record type never written has no counter and reads as 0, so it gets no 9900.
        const int n = contadores_.value(r);
        if (n < 1 || (considerar && !considerar(r)))
            continue;
        Registro(QStringLiteral("9900"), {r, QString::number(n)});
        ++linhas9900;
    }
    // the 9900 of 9900 counts itself and the two that follow it
    Registro(QStringLiteral("9900"), {QStringLiteral("9900"), QString::number(linhas9900 + 3)});
    Registro(QStringLiteral("9900"), {QStringLiteral("9990"), QStringLiteral("1")});
    Registro(QStringLiteral("9900"), {QStringLiteral("9999"), QStringLiteral("1")});
    // The two added are this line and the 9999. With two types listed above, block 9 holds 1 + 2 +
    // 3 = 6 lines here and the field is 8.
    Registro(QStringLiteral("9990"), {QString::number(LinhasDoBloco(QStringLiteral("9")) + 2)});
    Registro(QStringLiteral("9999"), {QString::number(TotalDeLinhas() + 1)});
}

QStringList TEscritorSped::Linhas() const
{
    QStringList todas;
    // The order comes from blocos_, not from the map's keys; a listed block with no lines is
    // passed over, and a block missing from the list does not come out.
    for (const QString &b : blocos_)
        if (const auto it = linhas_.find(b); it != linhas_.end())
            todas += it->second;
    return todas;
}

QByteArray TEscritorSped::Conteudo() const
{
    QByteArray bytes;
    for (const QString &l : Linhas())
        bytes += TextoParaAnsi(l) + "\r\n";
    return bytes;
}

void TEscritorSped::Gravar(const QString &caminho) const
{
    const QByteArray bytes = Conteudo();
    os::AtomicFile arquivo(caminho);
    // The steps stop at the first that fails, and a short write counts as a failure, so commit is
    // reached only with every byte written.
    if (!arquivo.open() || arquivo.write(bytes) != bytes.size() || !arquivo.commit())
        throw db::Error(QString::fromUtf8("Não foi possível gravar o arquivo '%1': %2").arg(caminho.trimmed(), arquivo.failure()));
}

}
