/*
 * Converts the typed sheet to text lines and back, keeps them in one draft file per place and day,
 * and forms the captions and colours of the typing grid. A line is a comma-separated list of
 * name=value items: MontarLinhaDigitada writes it and ObterValor reads one item from it, so names,
 * number format and date format must agree on both sides. The lookups search the loaded lines by
 * these values and answer 0 when none matches.
 */
#include "fleet/combustivel/DigitacaoComboio.h"

#include "Repositorio/core/Excecoes.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// Decimal comma and no thousands separator, so 1234.5 is written as "1234,5". The locale is built
// once, on first use.
const QLocale &brasil()
{
    static const QLocale l = [] {
        QLocale b(QLocale::Portuguese, QLocale::Brazil);
        b.setNumberOptions(QLocale::OmitGroupSeparator);
        return b;
    }();
    return l;
}

// Null and blank give an empty text, which keeps "not typed" apart from a typed 0. The shortest
// form writes just the digits needed to read the same number back.
QString numero(const QVariant &v)
{
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return {};
    return brasil().toString(v.toDouble(), 'f', QLocale::FloatingPointShortest);
}

QString data(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Compares the written form, so the stored day must be in dd/MM/yyyy. An invalid date is written
// as empty and matches only an empty value.
bool mesmaData(const QString &texto, const QDate &d)
{
    return texto.trimmed() == data(d);
}

}

// An item with a space, a control character, a quote or a comma is put in quotes, with its inner
// quotes doubled. The item a"b,c becomes "a""b,c", which ItensDoTextoComVirgulas turns back into
// a"b,c.
QString TextoComVirgulas(const QStringList &itens)
{
    QStringList saida;
    for (const QString &item : itens) {
        bool aspas = false;
        for (QChar ch : item)
            if (ch.unicode() <= u' ' || ch == u'"' || ch == u',') {
                aspas = true;
                break;
            }
        if (aspas)
            saida << u'"' + QString(item).replace(u'"', QStringLiteral("\"\"")) + u'"';
        else
            saida << item;
    }
    return saida.join(u',');
}

// Only commas separate items, and spaces are kept. Inside quotes a doubled quote stands for one
// and a comma is plain text; whatever follows the closing quote, up to the next comma, is added to
// the item. A final comma gives one more empty item, so "a," yields two.
QStringList ItensDoTextoComVirgulas(const QString &texto)
{
    QStringList itens;
    int i = 0;
    const int n = int(texto.size());
    while (i < n) {
        QString item;
        if (texto[i] == u'"') {
            ++i;
            while (i < n) {
                if (texto[i] == u'"') {
                    if (i + 1 < n && texto[i + 1] == u'"') {
                        item += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += texto[i++];
            }
            while (i < n && texto[i] != u',')
                item += texto[i++];
        } else {
            while (i < n && texto[i] != u',')
                item += texto[i++];
        }
        itens << item;
        if (i < n && texto[i] == u',') {
            ++i;
            if (i == n)
                itens << QString();
        }
    }
    return itens;
}

// The first item with the name wins, whatever its case. A missing item and an empty value both
// give an empty text.
QString ObterValor(const QString &linha, const QString &nome)
{
    const QString prefixo = nome + u'=';
    for (const QString &item : ItensDoTextoComVirgulas(linha))
        if (item.startsWith(prefixo, Qt::CaseInsensitive))
            return item.mid(prefixo.size());
    return {};
}

QString MontarLinhaDigitada(const TLinhaDigitada &l)
{
    return TextoComVirgulas({QStringLiteral("Equipamento=") + l.Equipamento, QStringLiteral("Local=") + l.Local,
                             QStringLiteral("Data=") + data(l.Data), QString::fromUtf8("Marcação=") + numero(l.Marcacao),
                             QStringLiteral("Compartimento=") + l.Compartimento, QStringLiteral("Produto=") + QString::number(l.Produto),
                             QString::fromUtf8("Reposição=") + numero(l.Reposicao),
                             QString::fromUtf8("ModoDeLubrificação=") + l.ModoDeLubrificacao});
}

QStringList MontarLinhas(const QList<TLinhaDigitada> &linhas)
{
    QStringList saida;
    for (const TLinhaDigitada &l : linhas)
        if (!l.Reposicao.isNull() && !l.Reposicao.toString().trimmed().isEmpty())
            saida << MontarLinhaDigitada(l);
    return saida;
}

// The Brazilian form is tried first, and the plain form with a decimal point only when that one is
// refused. "1,5" gives 1.5 on the first try. Unreadable text gives 0, which only `ok` tells apart
// from a real zero.
double NumeroDigitado(const QString &texto, bool *ok)
{
    bool lido = false;
    double v = brasil().toDouble(texto.trimmed(), &lido);
    if (!lido)
        v = QLocale::c().toDouble(texto.trimmed(), &lido);
    if (ok)
        *ok = lido;
    return lido ? v : 0;
}

// The code becomes part of a file name, so just one to three unaccented letters or digits pass:
// "01" is accepted, "A/1" and an empty code raise.
void VerificarLocalDoRascunho(const QString &local)
{
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z0-9]{1,3}$"));
    if (!valido.match(local).hasMatch())
        throw EErro(QString::fromUtf8("O local \"%1\" não é um código de local válido").arg(local));
}

// The day is not checked here: an invalid one would leave its part of the name empty, so callers
// test it first.
QString ObterArquivoRascunho(const QString &pasta, const QString &local, const QDate &data)
{
    VerificarLocalDoRascunho(local);
    return QDir(pasta).filePath(QStringLiteral("_AbComb_") + local + u'_' + data.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".lst"));
}

QString PastaDosRascunhos()
{
    const QString temp = qEnvironmentVariable("TEMP");
    return temp.isEmpty() ? QDir::tempPath() : temp;
}

// QSaveFile writes to a temporary file and replaces the old one only at commit, so a failed write
// raises and leaves the previous draft whole.
void SalvarRascunho(const QString &arquivo, const QStringList &linhas)
{
    // the Windows ANSI page, so a € or a curly quote keeps its own byte
    QStringEncoder ansi("windows-1252");
    QByteArray bytes;
    for (const QString &l : linhas)
        bytes += QByteArray(ansi.encode(l)) + "\r\n";
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw EErro(QString::fromUtf8("Não foi possível gravar a digitação em \"%1\"").arg(arquivo));
}

// A file that is missing or cannot be opened counts as no draft and gives an empty list. Each
// saved line ends in a line break, so the split leaves an empty last piece, which is removed.
QStringList CarregarRascunho(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return {};
    QStringDecoder ansi("windows-1252");
    QStringList linhas = QString(ansi.decode(f.readAll())).split(QStringLiteral("\r\n"));
    for (QString &l : linhas)
        if (l.endsWith(u'\n') || l.endsWith(u'\r'))
            l.chop(1);
    linhas.removeAll(QString());
    return linhas;
}

// The first line of the equipment, place and day answers, whatever its compartment, since each
// line carries the equipment's reading.
double ObterMarcacaoDigitada(const QStringList &linhas, const QString &prefixo, const QString &local, const QDate &d)
{
    for (const QString &l : linhas)
        if (ObterValor(l, QStringLiteral("Equipamento")) == prefixo && ObterValor(l, QStringLiteral("Local")) == local
            && mesmaData(ObterValor(l, QStringLiteral("Data")), d))
            return NumeroDigitado(ObterValor(l, QString::fromUtf8("Marcação")));
    return 0;
}

// Compartment and product complete the key because one equipment has a line for each compartment
// typed.
double ObterReposicaoDigitada(const QStringList &linhas, const QString &prefixo, const QString &local, const QDate &d,
                              const QString &compartimento, int produto)
{
    for (const QString &l : linhas)
        if (ObterValor(l, QStringLiteral("Equipamento")) == prefixo && ObterValor(l, QStringLiteral("Local")) == local
            && mesmaData(ObterValor(l, QStringLiteral("Data")), d) && ObterValor(l, QStringLiteral("Compartimento")) == compartimento
            && ObterValor(l, QStringLiteral("Produto")).toInt() == produto)
            return NumeroDigitado(ObterValor(l, QString::fromUtf8("Reposição")));
    return 0;
}

QString ObterTextoUnidade(const QString &unidadeMedidor)
{
    const QString u = unidadeMedidor.trimmed().toUpper();
    if (u == u"K")
        return QStringLiteral("km");
    if (u == u"H")
        return QStringLiteral("h");
    if (u == u"D")
        return QStringLiteral("dias");
    return {};
}

// CAM01, Caminhão, 1234.5 and unit K give "CAM01 - Caminhão - 1234,5 km"; without a reading the
// number is replaced by "<?>".
QString TextoDoEquipamento(const QString &prefixo, const QString &descricao, const QVariant &marcacao, const QString &unidadeMedidor)
{
    const QString leitura = numero(marcacao);
    return prefixo.trimmed() + QStringLiteral(" - ") + descricao.trimmed() + QStringLiteral(" - ")
        + (leitura.isEmpty() ? QStringLiteral("<?>") : leitura) + u' ' + ObterTextoUnidade(unidadeMedidor);
}

QString TituloDaMarcacao(const QString &unidadeMedidor, const QString &prefixo)
{
    return QString::fromUtf8("Marcação em ") + ObterTextoUnidade(unidadeMedidor) + QStringLiteral(" de ") + prefixo.trimmed();
}

// An invalid colour means that the cell keeps its normal background. The equipment's column asks
// only for a reading, the others only for a quantity.
QColor CorDaCelulaDaDigitacao(bool colunaDoEquipamento, bool temMarcacao, bool temReposicao, bool selecionada)
{
    if (selecionada || !(colunaDoEquipamento ? temMarcacao : temReposicao))
        return {};
    return QColor(QRgb(kCorDigitado));
}
