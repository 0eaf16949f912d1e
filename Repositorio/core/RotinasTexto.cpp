/*
 * Text helpers for reports and forms: replacement, accent removal, line splitting for printing,
 * recent lists, and the saving and restoring of a dataset row as text lines. Most functions work
 * only on their arguments. The line splitter is the exception: the three free functions for
 * printed text share one splitter, whose position is carried from call to call. A text therefore
 * has to be read to its end, or drained, before another one starts, or the new text would begin in
 * the middle.
 */
#include "Repositorio/core/RotinasTexto.h"

#include "platform/db/Dataset.h"

#include <QComboBox>
#include <algorithm>
#include <array>
#include <cstring>

QString SubstituirTexto(const QString &texto, const QString &procurado, const QString &substituto)
{
    // An empty search text is found at every position without moving forward, so the loop below
    // would never end.
    if (procurado.isEmpty())
        return texto;
    QString r;
    r.reserve(texto.size());
    qsizetype de = 0;
    // The search resumes after the match in the source, not in the result: "aa" replaced by "a" in
    // "aaaa" gives "aa", not "a".
    for (qsizetype i; (i = texto.indexOf(procurado, de)) >= 0; de = i + procurado.size())
    {
        r += QStringView(texto).mid(de, i - de);
        r += substituto;
    }
    r += QStringView(texto).mid(de);
    return r;
}

QString AjustarEspacosAposPonto(const QString &texto)
{
    QString r = texto;
    bool brancoVisto = false;
    for (qsizetype i = 0; i < r.size(); ++i) {
        // The first blank marks the start of the empty levels. "1.01.   " keeps its first point,
        // loses the one just before the blank, and becomes "1.01" plus four blanks. Any point met
        // after a blank is blanked too.
        if (r[i] == u' ') {
            brancoVisto = true;
            if (i > 0 && r[i - 1] == u'.')
                r[i - 1] = u' ';
        } else if (r[i] == u'.' && brancoVisto) {
            r[i] = u' ';
        }
    }
    return r;
}

namespace {

// The plain letter of each accented letter of Windows-1252 (0 where a byte has none).
constexpr std::array<unsigned char, 256> tabelaDeAcentos()
{
    std::array<unsigned char, 256> t{};
    auto par = [&t](const char *acentuadas, char simples) {
        for (const char *p = acentuadas; *p; ++p)
            t[static_cast<unsigned char>(*p)] = static_cast<unsigned char>(simples);
    };
    par("\xC0\xC1\xC2\xC3\xC4\xC5", 'A');
    par("\xE0\xE1\xE2\xE3\xE4\xE5", 'a');
    par("\xC7", 'C');
    par("\xE7", 'c');
    par("\xC8\xC9\xCA\xCB", 'E');
    par("\xE8\xE9\xEA\xEB", 'e');
    par("\xCC\xCD\xCE\xCF", 'I');
    par("\xEC\xED\xEE\xEF", 'i');
    par("\xD1", 'N');
    par("\xF1", 'n');
    par("\xD2\xD3\xD4\xD5\xD6", 'O');
    par("\xF2\xF3\xF4\xF5\xF6", 'o');
    par("\xD9\xDA\xDB\xDC", 'U');
    par("\xF9\xFA\xFB\xFC", 'u');
    par("\xDD\x9F", 'Y');
    par("\xFD\xFF", 'y');
    par("\x8A", 'S');
    par("\x9A", 's');
    par("\x8E", 'Z');
    par("\x9E", 'z');
    return t;
}

// Built at compile time and indexed by the byte as unsigned char; a signed char above 0x7F would
// give a negative index.
constexpr std::array<unsigned char, 256> kAcentos = tabelaDeAcentos();

// The same pairs by character, for texts that are already Unicode.
char16_t semAcento(char16_t c)
{
    // These five letters have Unicode values above 0xFF, unlike their Windows-1252 bytes. From
    // 0xC0 to 0xFF both codes agree, so the byte table serves there.
    switch (c) {
    case u'Š': return u'S';
    case u'š': return u's';
    case u'Ž': return u'Z';
    case u'ž': return u'z';
    case u'Ÿ': return u'Y';
    default:
        if (c >= 0xC0 && c <= 0xFF && kAcentos[c])
            return kAcentos[c];
        return c;
    }
}

}

void RemoverAcentos(char *texto)
{
    if (!texto)
        return;
    for (char *p = texto; *p; ++p)
        if (const unsigned char simples = kAcentos[static_cast<unsigned char>(*p)])
            *p = static_cast<char>(simples);
}

void RemoverAcentos(QByteArray &texto)
{
    // data() detaches, so shared copies keep their accents.
    RemoverAcentos(texto.data());
}

QString RemoverAcentos(const QString &texto)
{
    QString r = texto;
    for (QChar &c : r)
        c = QChar(semAcento(c.unicode()));
    return r;
}

QByteArray TQuebraDeLinhas::ProximaLinha(const QByteArray &texto, int largura)
{
    // A width of zero or less gives an empty array and leaves the position alone, so a caller
    // looping until the position is 0 must rule it out first.
    largura = std::min(largura, LarguraMaxima);
    if (largura <= 0)
        return {};
    // The text ends at its first zero byte, as the printer's buffers do.
    const qsizetype fim = std::min<qsizetype>(texto.size(), qstrnlen(texto.constData(), texto.size()));
    const char *s = texto.constData();
    auto ehBranco = [](char c) { return c == ' '; };
    auto ehSeparador = [](char c) { return c == ' ' || c == ',' || c == ';'; };

    // The position may come from a longer text, so it is held to the end of this one; the result
    // is then a blank line that resets the position.
    const qsizetype inicio = std::min<qsizetype>(posicao_, fim);
    const qsizetype depois = inicio + largura; // the first character after the line
    QByteArray linha(s + inicio, std::min<qsizetype>(largura, fim - inicio));
    bool ultima = linha.size() < largura;
    linha.append(largura - linha.size(), ' ');
    // A full line is also the last one when only blanks follow it; otherwise trailing blanks would
    // print as an extra empty line.
    if (!ultima) {
        ultima = true;
        for (qsizetype i = depois; i < fim && ultima; ++i)
            ultima = ehBranco(s[i]);
    }
    if (ultima) {
        posicao_ = 0;
        return linha;
    }

    // Here a non-blank character is known to exist at or after `depois`, so this read is inside
    // the text. Each branch below also leaves the position above 0, because 0 means the text is
    // used up.
    if (ehBranco(s[depois])) {
        // The line ends at a word's end: the next one starts at the next word.
        qsizetype proxima = depois;
        while (proxima < fim && ehBranco(s[proxima]))
            ++proxima;
        posicao_ = int(proxima);
    } else if (linha.contains(' ')) {
        // A word cut by the width goes to the next line, from after the last separator.
        qsizetype corte = largura;
        // The blank found above stops this loop at 1 or more, so the position always advances.
        // With "ab cd efgh" and width 7, the line "ab cd e" is cut at 6 and the next one starts at
        // "efgh".
        while (!ehSeparador(linha[corte - 1]))
            --corte;
        linha.replace(corte, largura - corte, QByteArray(largura - corte, ' '));
        posicao_ = int(inicio + corte);
    } else {
        posicao_ = int(depois); // a word longer than the line is cut
    }

    // Justified: each blank at the end goes into a gap between words, the rightmost gap
    // first, then leftwards, and again from the rightmost.
    qsizetype usado = linha.size();
    while (usado > 0 && ehBranco(linha[usado - 1]))
        --usado;
    qsizetype primeiro = 0;
    // Leading blanks are an indent, not a gap, and do not grow.
    while (primeiro < usado && ehBranco(linha[primeiro]))
        ++primeiro;
    std::vector<qsizetype> lacunas; // where each gap between words starts
    for (qsizetype i = primeiro + 1; i < usado; ++i)
        if (ehBranco(linha[i]) && !ehBranco(linha[i - 1]))
            lacunas.push_back(i);
    const qsizetype falta = largura - usado;
    // A single word has no gap to widen and keeps its blanks at the end.
    if (lacunas.empty() || falta == 0)
        return linha;
    const qsizetype n = qsizetype(lacunas.size());
    QByteArray justificada;
    justificada.reserve(largura);
    qsizetype de = 0;
    // With 5 blanks to place in 3 gaps, each gets 5 / 3 = 1 and the 2 rightmost get one more: 1,
    // 2, 2. The original blanks of a gap are copied with the word after it, so the total is
    // exactly `largura`.
    for (qsizetype g = 0; g < n; ++g) {
        justificada += linha.mid(de, lacunas[g] - de);
        // Gap g gets one blank for every round that reaches it from the right.
        justificada.append(falta / n + (n - 1 - g < falta % n ? 1 : 0), ' ');
        de = lacunas[g];
    }
    justificada += linha.mid(de, usado - de);
    return justificada;
}

namespace {
TQuebraDeLinhas &quebraCompartilhada()
{
    static TQuebraDeLinhas q;
    return q;
}
}

QByteArray ObterLinhaDoTexto(const QByteArray &texto, int largura)
{
    return quebraCompartilhada().ProximaLinha(texto, largura);
}

int ObterPosicaoDoTexto()
{
    return quebraCompartilhada().Posicao();
}

void EsvaziarLinhasDoTexto(const QByteArray &texto, int largura)
{
    // With such a width ProximaLinha never moves the position and the loop below would not end, so
    // the position is reset directly.
    if (largura <= 0) {
        quebraCompartilhada().Reiniciar();
        return;
    }
    while (ObterPosicaoDoTexto() != 0)
        ObterLinhaDoTexto(texto, largura);
}

int TipoArquivoRelatorio(const QString &arquivo, const QString &texto)
{
    const qsizetype ponto = arquivo.lastIndexOf(u'.');
    const qsizetype barra = std::max(arquivo.lastIndexOf(u'\\'), arquivo.lastIndexOf(u'/'));
    // A point counts only after the last slash of either kind: in "C:\a.frf\modelo" the point is
    // at 4 and the slash at 8, so there is no extension and `texto` decides.
    const QString extensao = ponto > barra ? arquivo.mid(ponto).toLower() : QString();
    if (extensao == u".frf")
        return 5;
    if (extensao == u".qr2")
        return 1;
    if (extensao == u".rpt")
        return 2;
    if (extensao == u".fto")
        return 4;
    return texto.toUpper().contains(QStringLiteral("SELECT")) ? 3 : 0;
}

void PreencherComboBox(QComboBox &combo, const QStringList &lista, int indice)
{
    combo.clear();
    combo.addItems(lista);
    // Filling an empty combo can select its first item by itself, so "no selection" has to be set
    // explicitly; an index out of range ends up there too.
    combo.setCurrentIndex(indice >= 0 && indice < combo.count() ? indice : -1);
}

int AdicionarAoHistorico(const QString &texto, QStringList &lista, int maximo)
{
    // The match ignores case and the new spelling wins: "b" added to a, B, c with a maximum of 2
    // leaves b, a. A maximum of zero or less empties the list.
    for (qsizetype i = 0; i < lista.size(); ++i)
        if (lista[i].compare(texto, Qt::CaseInsensitive) == 0) {
            lista.removeAt(i);
            break;
        }
    lista.insert(0, texto);
    while (lista.size() > std::max(maximo, 0))
        lista.removeLast();
    return int(lista.size());
}

namespace {
qsizetype linhaDoNome(const QStringList &lista, const QString &nome)
{
    for (qsizetype i = 0; i < lista.size(); ++i) {
        const qsizetype igual = lista[i].indexOf(u'=');
        // The name is everything before the first "=", compared without regard to case and without
        // trimming; lines with no "=" never match.
        if (igual >= 0 && QStringView(lista[i]).left(igual).compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}
}

void SalvarValoresCampos(const db::Dataset &dataset, QStringList &lista)
{
    for (int i = 0; i < dataset.fieldCount(); ++i) {
        const db::Field &f = dataset.field(i);
        const QString linha = f.fieldName() + u'=' + f.asString();
        // An existing line is replaced in place and lines of other names stay, so one list can
        // take repeated snapshots.
        const qsizetype existente = linhaDoNome(lista, f.fieldName());
        if (existente >= 0)
            lista[existente] = linha;
        else
            lista.append(linha);
    }
}

void RestaurarValoresCampos(db::Dataset &dataset, const QStringList &lista)
{
    for (int i = 0; i < dataset.fieldCount(); ++i) {
        db::Field &f = dataset.field(i);
        const qsizetype linha = linhaDoNome(lista, f.fieldName());
        if (linha < 0)
            continue;
        // Cut at the first "=", so a value may itself hold that sign; blanks around the value are
        // dropped.
        const QString valor = lista[linha].mid(lista[linha].indexOf(u'=') + 1).trimmed();
        if (valor.isEmpty() || valor == f.asString())
            continue;
        const bool somenteLeitura = f.readOnly();
        // The read-only mark is lifted for the write and put back on both ways out, also when the
        // field rejects the value. Fields already restored by then keep their new values.
        f.setReadOnly(false);
        try {
            // Strings go in as they were saved; other types are read back from their text.
            if (f.isStringType() || f.dataType() == db::FieldType::Memo || f.dataType() == db::FieldType::WideMemo)
                f.setAsString(valor);
            else
                f.setText(valor);
        } catch (...) {
            f.setReadOnly(somenteLeitura);
            throw;
        }
        f.setReadOnly(somenteLeitura);
    }
}

db::Field *ObterCampoPorRotulo(const db::Dataset &dataset, const QString &rotulo)
{
    // The comparison is case-sensitive, and the pointer refers to the dataset's own field, so it
    // must not be deleted or kept longer than the dataset.
    for (int i = 0; i < dataset.fieldCount(); ++i)
        if (dataset.field(i).displayLabel() == rotulo)
            return &dataset.field(i);
    return nullptr;
}
