#pragma once
#include <QColor>
#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

// One row of the tank truck's typing: what went into one compartment of one equipment, with the
// equipment's reading. A typed line is its comma text of the eight named items below.
struct TLinhaDigitada {
    QString Equipamento, Local;
    QDate Data;
    QVariant Marcacao;  // null while no reading was typed
    QString Compartimento;
    int Produto = 0;
    QVariant Reposicao; // null while nothing was typed
    QString ModoDeLubrificacao;
};

// The comma text of a string list: items apart by commas, one with a blank, a comma or a
// double quote quoted with its quotes doubled.
QString TextoComVirgulas(const QStringList &itens);
QStringList ItensDoTextoComVirgulas(const QString &texto);
// name=value of a typed line; empty when the line lacks it.
QString ObterValor(const QString &linha, const QString &nome);

// The eight items in their order: dates in the short Brazilian form, numbers in the Brazilian
// form without thousands separators, an empty reading as nothing after "Marcação=".
QString MontarLinhaDigitada(const TLinhaDigitada &linha);
// Only rows with a quantity are typed lines.
QStringList MontarLinhas(const QList<TLinhaDigitada> &linhas);
// Text that is empty or not a number counts as 0.
double NumeroDigitado(const QString &texto, bool *ok = nullptr);

// A place code names the file: letters and digits, at most three; anything else is refused.
void VerificarLocalDoRascunho(const QString &local);
// "_AbComb_" + place + "_" + yyyymmdd + ".lst" in the folder.
QString ObterArquivoRascunho(const QString &pasta, const QString &local, const QDate &data);
// The folder named by TEMP, else the system's temporary folder.
QString PastaDosRascunhos();
// One line each, CRLF, in the Windows Latin code page; written whole under a temporary name
// and then renamed over the old file, so a failure never leaves half a typing.
void SalvarRascunho(const QString &arquivo, const QStringList &linhas);
// Empty when there is no file.
QStringList CarregarRascunho(const QString &arquivo);

// The reading and the quantity a typing file gives a grid row: the first line of its prefix,
// place and date, and for the quantity also of its compartment and product; 0 when none.
double ObterMarcacaoDigitada(const QStringList &linhas, const QString &prefixo, const QString &local, const QDate &data);
double ObterReposicaoDigitada(const QStringList &linhas, const QString &prefixo, const QString &local, const QDate &data,
                              const QString &compartimento, int produto);

// The unit of a meter: 'K' "km", 'H' "h", 'D' "dias", anything else nothing.
QString ObterTextoUnidade(const QString &unidadeMedidor);
// What the "Equipamento" cell shows: prefix, description, the reading ("<?>" while none) and
// its unit.
QString TextoDoEquipamento(const QString &prefixo, const QString &descricao, const QVariant &marcacao, const QString &unidadeMedidor);
// The reading inspector's caption: "Marcação em " + unit + " de " + prefix.
QString TituloDaMarcacao(const QString &unidadeMedidor, const QString &prefixo);

// A cell of the typing grid turns sky blue once what it asks for is typed: the "Equipamento"
// column by its equipment's reading, every other column by its row's quantity. A selected cell
// keeps the selection's colour (an invalid colour: the grid's own).
inline constexpr unsigned kCorDigitado = 0xA6CAF0;
QColor CorDaCelulaDaDigitacao(bool colunaDoEquipamento, bool temMarcacao, bool temReposicao, bool selecionada);
