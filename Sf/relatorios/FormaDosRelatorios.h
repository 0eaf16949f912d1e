#pragma once
// What the financial reports' data forms share: the local table of text columns the computed
// reports fill row by row, and the statement, titled page and columns of the others.
#include "platform/db/Dataset.h"
#include "platform/report/Report.h"

#include <QString>
#include <initializer_list>
#include <utility>
#include <vector>

class TVisualizacaoDeRelatorio;

namespace report {
class Band;
class Page;
}

namespace sf {

// An amount as the computed reports print it: two decimals, a rounding's -0,00 as 0,00.
QString Valor(double v);
// A layout expression's amount: "[FORMATFLOAT('#,##0.00', expression)]".
QString Moeda(const QString &expressao);

// ----- computed reports: rows of text in a local dataset

struct TColunaDeTexto {
    QString Titulo; // the field's name and the column's title
    double Largura = 0;
    bool Direita = false;
};

// The local dataset's text fields (`tamanho` characters), published as "frpCampos" and under its
// own name, and a fresh page; the caller adds what goes above the columns.
report::Page &PaginaDaTabela(report::Report &relatorio, db::Dataset &linhas, const QStringList &campos, int tamanho,
                             report::Orientation orientacao = report::Orientation::Portrait);
// The titles repeated on every page over a line per row; each memo `folga` narrower than its
// column.
void ColunasDaTabela(report::Page &pagina, const QString &dataset, const std::vector<TColunaDeTexto> &colunas, const QString &titulos,
                     const QString &linha, double folga = 3);

// One row: the values in field order (as many as there are fields), or by field number.
void AcrescentarLinha(db::Dataset &linhas, const QStringList &valores);
void AcrescentarLinha(db::Dataset &linhas, std::initializer_list<std::pair<int, QString>> valores);

// ----- reports on a statement

// The statement on the company connection, read only and without time limit.
void PrepararConsulta(db::Dataset &consulta, const QString &sql);
// The same as the form's main dataset: "frpCampos", opened and closed by the framework.
void ConsultaPrincipal(TVisualizacaoDeRelatorio &forma, db::Dataset &consulta, const QString &sql);
// The page with its title and, under it, the options' description.
report::Page &PaginaComOpcoes(report::Report &relatorio, report::Orientation orientacao, const QString &titulo, double largura,
                              double alturaDaBanda, double alturaDasOpcoes);

struct TColunaDaBanda {
    QString Nome, Titulo; // the memos are "cab", "det" and "tot" + Nome
    QString Expressao;
    double Largura;
    bool Direita = false;
    QString Soma;  // the summary's expression; none, no total
    double X = -1; // where the column starts; -1 after the one before
};
struct TBandasDasColunas {
    report::Band &Titulos;
    double AlturaDosTitulos; // the titles' top inside their band
    report::Band &Dados;
    report::Band *Totais = nullptr;
};
// The title, the value and the total of each column side by side, 2 units apart; where each
// column starts, in order.
std::vector<double> Colunas(const TBandasDasColunas &bandas, const std::vector<TColunaDaBanda> &colunas, double inicio = 0);

} // namespace sf
