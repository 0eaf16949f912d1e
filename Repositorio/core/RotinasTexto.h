#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

class QComboBox;
namespace db {
class Dataset;
class Field;
}

// Every occurrence of `procurado` replaced by `substituto`, case-sensitive. The inserted text
// is not searched again; an empty `procurado` leaves the text as it is.
QString SubstituirTexto(const QString &texto, const QString &procurado, const QString &substituto);

// For the display of hierarchical codes whose empty levels are blanks ("1.01.   "): the points
// of the empty levels become blanks. The length is kept.
QString AjustarEspacosAposPonto(const QString &texto);

// Accented letters replaced by their plain letters (Á -> A, ü -> u, ç -> c); other characters
// stay. The byte forms work in place on Windows-1252 text, up to the first zero byte.
void RemoverAcentos(char *texto);
void RemoverAcentos(QByteArray &texto);
QString RemoverAcentos(const QString &texto);

// The line splitter of the FTO text printer. Each call gives the next line of `texto` (8-bit,
// read up to its first zero byte), exactly `largura` wide (at most 199), starting where the
// previous line ended. A line whose width ends at a word's end keeps that word; otherwise it
// ends after its last blank, comma or semicolon when it holds a blank, or the word is cut at
// the width. A line followed by more text is justified: the blanks at its end go into the gaps
// between its words one by one, the rightmost gap first. The last line is padded with blanks
// and puts the position back to 0.
class TQuebraDeLinhas {
public:
    static constexpr int LarguraMaxima = 199;

    QByteArray ProximaLinha(const QByteArray &texto, int largura);
    // Where the next line begins; 0 when the text has been used up.
    int Posicao() const { return posicao_; }
    void Reiniciar() { posicao_ = 0; }

private:
    int posicao_ = 0;
};

// The service as the printer shares it: one position kept between calls.
QByteArray ObterLinhaDoTexto(const QByteArray &texto, int largura);
int ObterPosicaoDoTexto();
// Reads out the remaining lines so that the position is 0 again.
void EsvaziarLinhasDoTexto(const QByteArray &texto, int largura);

// Report model kinds by file extension: 5 ".frf", 1 ".qr2", 2 ".rpt", 4 ".fto"; otherwise
// 3 when `texto` holds "SELECT" (any case), else 0.
int TipoArquivoRelatorio(const QString &arquivo, const QString &texto);

// The combo's items become `lista`, and item `indice` is selected (-1 for none).
void PreencherComboBox(QComboBox &combo, const QStringList &lista, int indice);

// Moves or inserts `texto` at the top of a most-recent list of at most `maximo` entries;
// returns the new count.
int AdicionarAoHistorico(const QString &texto, QStringList &lista, int maximo);

// The current row as Name=Value lines, and back. Empty values are never written back, so a
// snapshot cannot clear a field; the dataset must be in edit or insert state.
void SalvarValoresCampos(const db::Dataset &dataset, QStringList &lista);
void RestaurarValoresCampos(db::Dataset &dataset, const QStringList &lista);

// The first field whose display label is exactly `rotulo`; nullptr when none.
db::Field *ObterCampoPorRotulo(const db::Dataset &dataset, const QString &rotulo);
