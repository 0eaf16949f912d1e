/*
 * Turns parameter texts into typed values and back. Matrices are first cut by
 * SepararLinhasDeParametros into comma-text rows, which ColunasDaLinha splits into name, type and
 * value; both the script declaration and the typed lookup are built on these two steps.
 * ObterValorDoParametro sits on top and combines plain name=value lines, a nested matrix and loose
 * string arguments into one search. The functions hold no state, and malformed rows, numbers or
 * dates end in an exception.
 */
#include "Repositorio/core/ParametrosDaRotina.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ObjetoAgregado.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/Texto.h"

#include <QDateTime>
#include <QLocale>

// The value of a name=value line, when its name is `nome` (ignoring case).
bool ValorDaLinha(const QString &linha, const QString &nome, QString &valor)
{
    // Only the first "=" separates, so a value may hold more of them: "Filtro=A=1" gives "A=1".
    // The name is compared untrimmed, and `valor` stays untouched when the line does not match.
    const qsizetype igual = linha.indexOf(u'=');
    if (igual < 0 || linha.left(igual).compare(nome, Qt::CaseInsensitive) != 0)
        return false;
    valor = linha.mid(igual + 1);
    return true;
}

namespace {

// The system's own reading, the Brazilian one, whatever the workstation's regional settings.
double TextoParaReal(const QString &texto)
{
    bool ok = false;
    // In this locale the comma is the decimal sign and the point groups thousands, so "1.234,5"
    // reads as 1234.5. An empty text fails the conversion and raises.
    const double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(texto.trimmed(), &ok);
    if (!ok)
        throw EErro(QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(texto));
    return v;
}

// Each format must match the whole text, so "1/2/2024 8:30" fails the first and is taken by the
// second. A text with a date only falls to the last one and gets midnight as its time. Single d, M
// and H accept one or two digits.
QDateTime TextoParaDataHora(const QString &texto)
{
    const QString t = texto.trimmed();
    for (const char *formato : {"d/M/yyyy H:m:s", "d/M/yyyy H:m", "d/M/yyyy"}) {
        const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(formato));
        if (d.isValid())
            return d;
    }
    throw EErro(QStringLiteral("'%1' não é uma data e hora válida").arg(texto));
}

// Formats by the type the variant holds, which LerMatrizComParametros chose from the type column.
// A date at exactly midnight is written without its time, so "1/2/2024" comes out as "01/02/2024".
QString ValorComoTexto(const QVariant &v)
{
    if (v.typeId() == QMetaType::Double)
        return QLocale().toString(v.toDouble(), 'g', 15);
    if (v.typeId() == QMetaType::QDateTime) {
        const QDateTime d = v.toDateTime();
        return d.time() == QTime(0, 0) ? d.toString(QStringLiteral("dd/MM/yyyy"))
                                        : d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    return v.toString();
}

}

QString ValorDaDefinicao(const QStringList &definicao, const QString &nome)
{
    QString texto;
    for (const QString &linha : definicao)
        if (ValorDaLinha(linha, nome, texto))
            return texto;
    return {};
}

// A fraction, a blank or a number beyond the range of int also fails the conversion and gives 0,
// so callers cannot tell these from a stored 0.
int InteiroDaDefinicao(const QStringList &definicao, const QString &nome)
{
    bool ok = false;
    const int v = ValorDaDefinicao(definicao, nome).trimmed().toInt(&ok);
    return ok ? v : 0;
}

namespace {

// The name, type and value of row `i` of a parameter list; a row without three columns raises.
// The error names the caller's method.
QStringList ColunasDaLinha(const QStringList &linhas, qsizetype i, const QString &lista,
                           std::source_location onde = std::source_location::current())
{
    // Checking the size here lets callers index columns 0 to 2 without a test of their own.
    QStringList colunas = LerCommaText(linhas[i]);
    if (colunas.size() != 3)
        LevantarErro(QStringLiteral("Lista de parâmetros está com formato irregular no item ") + QString::number(i) +
                         QStringLiteral(": ") + lista,
                     onde);
    return colunas;
}

}

// "A~Numérico~1,5|B~Data~01/01/2024" becomes "A=double,B=datetime". The type names are compared
// exactly, accents and case included; any other type is declared as String. The value column is
// not read, but it must be there.
QString MontarDeclaracaoDosParametros(const QString &definicao)
{
    const QStringList linhas = SepararLinhasDeParametros(definicao);
    QStringList declaracoes;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QStringList colunas = ColunasDaLinha(linhas, i, definicao);
        const QString &tipo = colunas[1];
        declaracoes << colunas[0] + (tipo == u"Numérico" ? QStringLiteral("=double")
                                     : tipo == u"Data"   ? QStringLiteral("=datetime")
                                                         : QStringLiteral("=String"));
    }
    return declaracoes.join(u',');
}

// The first row with the name wins and the rows after it are not looked at. `valor` is left as it
// was when false is returned, and a number or date that cannot be read raises.
bool LerMatrizComParametros(const QString &matriz, const QString &nome, QVariant &valor)
{
    const QStringList linhas = SepararLinhasDeParametros(matriz);
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QStringList colunas = ColunasDaLinha(linhas, i, matriz);
        if (colunas[0].compare(nome, Qt::CaseInsensitive) != 0)
            continue;
        if (colunas[1] == u"Numérico")
            valor = TextoParaReal(colunas[2]);
        else if (colunas[1] == u"Data")
            valor = TextoParaDataHora(colunas[2]);
        else
            valor = colunas[2];
        return true;
    }
    return false;
}

// Only the first letter counts, and it must be upper case; an empty text or another letter gives
// Unknown.
db::FieldType ObterTipoDeCampoPorLetra(const QString &letra, int tamanho, int decimais)
{
    if (letra.isEmpty())
        return db::FieldType::Unknown;
    switch (letra.at(0).unicode()) {
    case 'B': return db::FieldType::Blob;
    case 'C': return db::FieldType::String;
    case 'D': return db::FieldType::DateTime;
    // Nine digits fit a 32-bit integer while ten may not, so N with size 9 and no decimals is
    // Integer, and with size 10 it is Float.
    case 'N': return decimais != 0 || tamanho > 9 ? db::FieldType::Float : db::FieldType::Integer;
    case 'I':
    case 'S': return db::FieldType::Integer;
    case 'T': return db::FieldType::Memo;
    default: return db::FieldType::Unknown;
    }
}

QString ObterNomeBase(const QString &nome)
{
    const qsizetype sublinhado = nome.indexOf(u'_');
    return sublinhado < 0 ? nome : nome.left(sublinhado);
}

// The merge itself is done by the overload that takes two TListaDeParametros; this one wraps the
// plain lines and hands the result back through Linhas().
void CopiarMatrizDeParametros(const QStringList &origem, QStringList &destino)
{
    TListaDeParametros lista(destino);
    CopiarMatrizDeParametros(TListaDeParametros(origem), lista);
    destino = lista.Linhas();
}

void SepararNomeValor(const QString &texto, QString &nome, QString &valor)
{
    const QStringList itens = LerCommaText(texto);
    if (itens.isEmpty())
        throw EErro(QStringLiteral("Índice da lista fora dos limites (0)"));
    const QString &item = itens.first();
    const qsizetype igual = item.indexOf(u'=');
    // An item without "=" is all name and has an empty value.
    nome = igual < 0 ? item : item.left(igual);
    valor = igual < 0 ? QString() : item.mid(igual + 1);
}

QStringList SepararLinhasDeParametros(const QString &matriz)
{
    QStringList linhas;
    // Splitting an empty text would still give one empty row, which the readers would take for a
    // malformed parameter instead of an empty list.
    if (matriz.isEmpty())
        return linhas;
    for (const QString &linha : matriz.split(u'|'))
        linhas << MontarCommaText(linha.split(u'~'));
    return linhas;
}

// The sources are tried in order and the first hit ends the search, even when its value is empty:
// a plain line "X=" hides an X in the matrix or in the arguments.
QString ObterValorDoParametro(const QString &nome, const QVariantList &argumentos, int quantidade, int primeiro,
                              const QStringList *lista)
{
    if (lista) {
        QString valor;
        for (const QString &linha : *lista)
            if (ValorDaLinha(linha, nome, valor))
                return valor;
        for (const QString &linha : *lista)
            if (ValorDaLinha(linha, QStringLiteral("Parâmetros"), valor)) {
                // The matrix value goes through its type and back to text, so a date such as
                // "1/1/2024" is returned as "01/01/2024", and an unreadable value raises here.
                QVariant achado;
                if (LerMatrizComParametros(valor, nome, achado))
                    return ValorComoTexto(achado);
                // Only the first "Parâmetros" line is searched; if it lacks the name, the
                // arguments are next.
                break;
            }
    }
    // The count may not exceed what the caller handed over.
    const int ate = std::min<int>(quantidade, int(argumentos.size()));
    // A negative start is raised to 0 to keep the index inside the list.
    for (int i = std::max(primeiro, 0); i < ate; ++i) {
        const QVariant &a = argumentos[i];
        // Empty strings must be skipped, since SepararNomeValor raises when a text holds no item.
        if (a.typeId() != QMetaType::QString || a.toString().isEmpty())
            continue;
        QString n, v;
        SepararNomeValor(a.toString(), n, v);
        if (n.compare(nome, Qt::CaseInsensitive) == 0)
            return v;
    }
    return {};
}

// Not an exact inverse of ObterTipoDeCampoPorLetra: a field read from "S" comes back as "I", and
// the "N" given for Float reads as Integer again if the size is at most 9 and there are no
// decimals.
QString ObterLetraDoTipoDeCampo(db::FieldType tipo)
{
    switch (tipo) {
    case db::FieldType::String: return QStringLiteral("C");
    case db::FieldType::Integer: return QStringLiteral("I");
    case db::FieldType::Float: return QStringLiteral("N");
    case db::FieldType::DateTime: return QStringLiteral("D");
    case db::FieldType::Blob: return QStringLiteral("B");
    case db::FieldType::Memo: return QStringLiteral("T");
    default: return {};
    }
}
