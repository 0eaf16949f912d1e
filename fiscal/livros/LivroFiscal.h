#pragma once
// The frame every fiscal book stands on: the options (period, branch, first sheet, the filter),
// kept for the operator; a data form whose main query reads the fiscal rows on the operator's
// company connection and whose book is computed from it, lines, sheets and totals, before the
// layout runs.
#include "fiscal/livros/TabelasDosLivros.h"

#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/report/ReportDataset.h"
#include "platform/settings/FormStorage.h"

#include <QHash>
#include <QString>

#include <memory>
#include <span>
#include <vector>

class QDateEdit;
class QSpinBox;
class TEdicao;
class TDBEdicaoPesquisa;

namespace report {
class Band;
class Memo;
class Page;
}

namespace fiscal {

// A book's computed lines as a band walks them; fields by name without regard to case.
class TLinhasDoLivro : public report::ReportDataset {
public:
    TLinhasDoLivro(const QString &nome, std::vector<TLinhaDoLivro> linhas);
    void first() override { atual_ = 0; }
    void next() override { ++atual_; }
    bool prior() override { return atual_ > 0 ? (--atual_, true) : false; }
    bool eof() const override { return atual_ >= linhas_.size(); }
    bool isEmpty() const override { return linhas_.empty(); }
    bool fieldValue(const QString &campo, QVariant &valor) const override;
    QStringList fieldNames() const override;

private:
    std::vector<TLinhaDoLivro> linhas_;
    size_t atual_ = 0;
    mutable QStringList colunasDosLugares_;
    mutable QHash<QString, int> lugares_;
};

class TLivroFiscalVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    // `principal`: the main query's statement, read on the company connection and published as
    // "frpCampos"; `Empresa` gives the header (`Firma`, `CNPJ`, `Inscrição`, `UsaIPI`, `CIDADE`,
    // `ESTADO`, `ENDERECO`) of the branch :FILIAL.
    TLivroFiscalVisualizacao(QWidget *dono, const QString &nome, const QString &titulo, const QStringList &principal);
    db::Dataset Principal{QStringLiteral("Principal")};
    db::Dataset Empresa{QStringLiteral("Empresa")};

    // The main query's rows as they came, read once per run.
    const std::vector<TLinhaDoLivro> &LinhasDaConsulta();
    // Computes the book from the rows (once per run) and publishes it; the layout prints it.
    virtual void Calcular() = 0;

protected:
    bool PrepararPaginas(report::PageSink &destino) override;
    bool calculado_ = false;

private:
    std::vector<TLinhaDoLivro> linhas_;
    bool lidas_ = false;
};

// The options window of a book.
class TLivroFiscal : public TRelatorioFrp {
    Q_OBJECT
public:
    TLivroFiscal(QWidget *dono, const QString &nome, const QString &titulo, const QString &campos, std::unique_ptr<TSolicitante> solicitante,
                 bool comPeriodo = true);
    ~TLivroFiscal() override;

    settings::FormStorage MemoriaLocal;
    QDateEdit *edtDataInicial = nullptr, *edtDataFinal = nullptr;
    TEdicao *edtFilial = nullptr;
    TDBEdicaoPesquisa *cbxFilial = nullptr;
    QSpinBox *edtPagIni = nullptr;
    db::Dataset qryFilial{QStringLiteral("qryFilial")};

    void RestaurarMemorias() override;
    void GravarMemorias() override;
    void PassarParametros() override;
    void PrepararTelaDeVisualizacao() override;
    // Every "/*WHERE*/" of the main query (case aside) takes " AND (" condition ") ", or the
    // book's own joining word, so each member of a union is filtered; the operator's values go
    // as parameters.
    void AplicarFiltroNaQueryPrincipal() override;
    QString DescricaoDasOpcoes() override;

protected:
    // The word that joins the operator's filter at the marker: "AND" after a statement's own
    // conditions, "WHERE" after a derived table.
    QString LigacaoDoFiltro = QStringLiteral("AND");
    // The next free row of the options page's grid.
    int ProximaLinha() const { return linha_; }
    void AvancarLinha(int n) { linha_ += n; }
    // The filter fields name the fiscal rows' columns (alias "f") by their labels.
    void NomearCamposDoFiltro(const QStringList &colunas);
    // A spin box under its caption, kept with the options.
    QSpinBox *CaixaDeNumero(const QString &nome, const QString &rotulo, int minimo, int maximo, int padrao);

private:
    int linha_ = 4;
};

// Layout helpers of the books: a memo in a band, with the books' font.
report::Memo &Texto(report::Band &banda, const QString &nome, const QRectF &caixa, const QString &texto, double tamanho = 7, bool negrito = false,
                    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignTop);
report::Memo &Valor(report::Band &banda, const QString &nome, const QRectF &caixa, const QString &texto, double tamanho = 7, bool negrito = false);
// The book's framed head: its name, firm, state registration, CNPJ, sheet and period.
report::Band &CabecalhoDoLivro(report::Page &pagina, const QString &livro, double largura, double altura, bool comLivro = false);
// A column of a register: the line's field, the head's caption, where it stands and how its
// value prints (0 text, 1 money, 2 aliquot, 3 date).
struct TColunaDoLivro {
    const char *nome;
    const char *cabecalho;
    double x, largura;
    int formato;
};
// A column of the table by its field's name (the first column when none is so named).
const TColunaDoLivro &ColunaDoLivro(std::span<const TColunaDoLivro> colunas, const char *nome);
// The captions of the columns in the head at `y`, numbers aligned right.
void CabecalhosDasColunas(report::Band &cabecalho, std::span<const TColunaDoLivro> colunas, double y, double altura);
// A memo "Det" + field a column in the lines' band; "Contábil" is left to the book's accounting.
void ColunasDasLinhas(report::Band &linhas, std::span<const TColunaDoLivro> colunas);
// One sheet a group (the lines' "Folha"), each on a page of its own, and under it, 10 points
// lower, the band of the book's lines over "Livro".
report::Band &FolhasDoLivro(report::Page &pagina, double topo, double largura, const QString &banda = QStringLiteral("bndLinhas"),
                            double altura = 11);
// The entries' legend of the fiscal value codes (a), in the head from `x` on.
void LegendaDosValoresFiscais(report::Band &cabecalho, double x);

}
