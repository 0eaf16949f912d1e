#pragma once
// "Montar previsão financeira": one side's forecasts due in a range, one line per forecast,
// typed in, changed and deleted in the grid itself. Each posted line writes its forecast, with
// its one cost-centre and one category row, in a transaction of its own; a line that fails
// stays as typed. A forecast of several classification rows is refused here, naming it.
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

class TDBEdicaoPesquisa;

#include <QDate>
#include <QDialog>
#include <QString>
#include <QVariantMap>

#include <map>
#include <memory>
#include <vector>

class QComboBox;
class QKeyEvent;
class QDateEdit;
class QPlainTextEdit;
class QPushButton;
class TGradeEdicao;

namespace db {
class Connection;
}

namespace sf::montagem {

// A line's values by column of the list (CONTACC, VALOR, DATAVENC, NUMCAD, ...).
using TValores = QVariantMap;

// The columns of a line that are written, how each compares, and what of the forecast it
// writes.
struct TColunaDaLinha {
    enum Tipo { Texto, Numero, Data };
    const char *Campo;
    Tipo Tipo;
};
const std::vector<TColunaDaLinha> &ColunasDaLinha();
bool Iguais(const TColunaDaLinha &coluna, const QVariant &a, const QVariant &b);

// The grid's columns, in order: field and title.
struct TColunaDaGrade {
    const char *Campo, *Titulo;
};
const std::vector<TColunaDaGrade> &ColunasDaGrade();

// The list: the side's forecasts due from :DATAINI to :DATAFIM, each joined to its cost-centre
// and category rows, with the filter's condition (none: every line) and the order line.
QString ComandoDaMontagem(bool receber, const QString &condicao = {}, const QString &ordem = {});
// The order line of a column: the six orders of the list; empty when the column is none of
// the list's (`colunas`, the list's fields).
QString OrdemDaMontagem(const QString &coluna, const QStringList &colunas);

// The line of forecast `numero` as the database holds it now (empty when none).
TValores LinhaGravada(db::Connection &c, bool receber, int numero);

// A line written: `chave` 0 makes a new forecast (its issue date `hoje` when the line has
// none), else the forecast is changed in the columns the line changed from `lida` (what the
// list read of it), refused when another workstation changed one of them meanwhile, when the
// forecast is gone or has several cost-centre or category rows. One transaction; returns the
// forecast's number.
int GravarLinha(db::Connection &c, bool receber, int chave, const TValores &linha, const TValores &lida, const QDate &hoje);
// The forecast of a line deleted: its category row, cost-centre row and header, refused as a
// change is, and when a document realised it.
void ExcluirLinha(db::Connection &c, bool receber, int chave, const TValores &lida);

} // namespace sf::montagem

// "Dados da previsão": every field of the editor's current line, bound to it; what is typed
// stays in the line and is written when the line is posted.
class TPedeDadosPrevisaoFinanceira : public QDialog {
    Q_OBJECT
public:
    TPedeDadosPrevisaoFinanceira(QWidget *dono, db::DataSource &linha, bool receber);

    // The lookups beside the operation's, the account's and the document's codes.
    db::Dataset qryOperacoes{QStringLiteral("qryOperacao")}, qryContas{QStringLiteral("qryConta")},
        qryDocumentos{QStringLiteral("qryDocumento")};
    TDBEdicaoPesquisa *cbxOperacao = nullptr, *cbxConta = nullptr, *cbxDocumento = nullptr;

protected:
    void done(int resultado) override;
    void keyPressEvent(QKeyEvent *e) override;
};

class TMontarPrevisaoFinanceira : public TJanela {
    Q_OBJECT
public:
    explicit TMontarPrevisaoFinanceira(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TMontarPrevisaoFinanceira() override;

    QComboBox *cbxOrigem = nullptr;
    QDateEdit *edtDe = nullptr, *edtAte = nullptr;
    QPlainTextEdit *memFiltro = nullptr;
    QPushButton *btnFiltros = nullptr, *btnPesquisar = nullptr, *btnListar = nullptr, *btnEditar = nullptr, *btnFechar = nullptr;
    TGradeEdicao *grdPrevisoes = nullptr;
    db::Dataset qryDocfin{QStringLiteral("qryDocfin")};
    db::DataSource dtsDocfin{&qryDocfin};
    // The code cells' lookups: cost centres, categories, places.
    db::Dataset qryCentros{QStringLiteral("qryLcba9")}, qryCategorias{QStringLiteral("qryEvento")}, qryLocais{QStringLiteral("qryLocal")};
    TDBEdicaoPesquisa *edtCentroCusto = nullptr, *edtCategoria = nullptr, *edtLocal = nullptr;
    // The side of the last search.
    bool Receber = false;

    // The list with that order column (a column of the list; else none).
    void Pesquisar(const QString &ordem);
    // "Pesquisar": with the stored order, once pending changes may be dropped.
    void btnPesquisarClick();
    void btnFiltrosClick();
    void btnListarClick();
    // "Editar previsão em tela cheia <F3>", F3 or a double click in the grid.
    void btnEditarClick();
    QString Ordem() const { return ordem_; }
    // The memo and "Ordem" kept in table Opções under the window's name, line breaks as "__qdl__":
    // read before the first search, written when the window closes.
    void LerOpcoesDaJanela();
    void GravarOpcoesDaJanela();

protected:
    void FormShow() override;
    void FormCloseQuery(bool &podeFechar) override;
    void FormClose(TAcaoFechamento &acao) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool PodeAbandonar();
    int ChaveDaLinha() const;
    sf::montagem::TValores ValoresDaLinha() const;
    void AntesDeGravar();
    void AntesDeExcluir();
    void AntesDeEditar();
    void Descrever(const char *campo, const char *descricao, const std::map<QString, QString> &descricoes);
    void LerDescricoes();

    db::Dataset lida_{QStringLiteral("qryDocfinLida")};
    QString ordem_;
    bool pesquisou_ = false;
    bool lendo_ = false;
    // What the list read of each forecast, or last wrote to it: a change is checked against it.
    std::map<int, sf::montagem::TValores> lidas_;
    std::map<QString, QString> centros_, categorias_, locais_;
};

void AbrirMontarPrevisaoFinanceira(std::unique_ptr<TSolicitante> solicitante = {});
