#pragma once
// What the financial reports' data forms share: the local table of text columns the computed
// reports fill row by row, and the statement, titled page and columns of the others.
#include "platform/db/Dataset.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"

#include <QString>
#include <functional>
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

// ----- computed reports: the statements' fields, typed, beside the printed rows
// A stored model names the fields of the statements a report is computed from and sums their
// amounts; the text rows hold neither.
struct TCampoDoConjunto {
    QString Nome;
    db::FieldType Tipo = db::FieldType::String;
    int Tamanho = 0;
};
// The local dataset of these fields, emptied and open, published under its own name.
void PublicarConjunto(report::Report &relatorio, db::Dataset &conjunto, const std::vector<TCampoDoConjunto> &campos);
// One row, the values in field order.
void AcrescentarValores(db::Dataset &conjunto, const QVariantList &valores);
// The statement's fields and rows, in `ordem` (statement row numbers from 0; every row in
// the order read when empty), into the local dataset, published under its own name; `extras`
// after the statement's fields, their values (and any others) given by `completar` for the
// statement row number.
void PublicarCopia(report::Report &relatorio, db::Dataset &consulta, db::Dataset &conjunto, const std::vector<int> &ordem = {},
                   const std::vector<TCampoDoConjunto> &extras = {}, const std::function<void(int, QVariantList &)> &completar = {});
// A detail of a published local dataset, held in memory: a band over it walks the rows whose
// `Chave` equals the master's current value of the field of that name, as a statement with the
// master's parameter would give them.
class TDetalheEmMemoria : public report::ReportDataset {
public:
    TDetalheEmMemoria(const QString &nome, db::Dataset &mestre, const QString &chave, const QStringList &campos);
    // one row: the key's value, then the fields' values in order
    void Acrescentar(const QVariant &chave, const QVariantList &valores);
    void first() override;
    void next() override { ++atual_; }
    bool prior() override { return atual_ > 0 ? (--atual_, true) : false; }
    bool eof() const override { return atual_ >= linhas_.size(); }
    bool isEmpty() const override { return linhas_.empty(); }
    bool fieldValue(const QString &campo, QVariant &valor) const override;
    QStringList fieldNames() const override { return campos_; }

private:
    db::Dataset &mestre_;
    QString chave_;
    QStringList campos_;
    std::vector<std::pair<QVariant, QVariantList>> todas_;
    std::vector<size_t> linhas_; // of the master's current row
    size_t atual_ = 0;
};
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
