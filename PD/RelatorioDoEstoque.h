#pragma once
// What the stock reports share: the data form that hands its computed lines to one layout, and
// the options window's blocks (options kept per user, the filter bound as parameters, the
// period, the order, a code picked from a list).
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/db/Dataset.h"
#include "platform/report/Page.h"
#include "platform/settings/FormStorage.h"

#include <QStringList>
#include <QVariantMap>

#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;

namespace pd {

// The company's product-group mask, with which a group prints (empty without a company).
QString MascaraDoGrupo();

// The rows of a dataset, opened when it is not, each a map of its fields.
std::vector<QVariantMap> LinhasLidas(db::Dataset &consulta);

// The data form of a stock report: its main statement on the company connection, read only,
// as the framework's frpCampos; the lines computed once per run printed under the title, one
// text line a band, so preview, print and export give the same lines.
class TVisualizacaoDoEstoque : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    // The operator's filter and its values, set by the options window for forms that read again.
    QString Filtro;
    QVariantMap ValoresDoFiltro;

protected:
    TVisualizacaoDoEstoque(QWidget *dono, const QString &nome, const QString &titulo);
    // The main statement and the page its lines print on, `linhas` naming their dataset; the
    // width, when none is given, the paper's (A4) by its orientation.
    void Ligar(db::Dataset &principal, const QString &sql, const QString &linhas,
               report::Orientation orientacao = report::Orientation::Landscape, const QString &fonteDoTitulo = QStringLiteral("Arial"),
               double altura = 16, double largura = 0);
    // The page alone, for a form whose lines come from no main statement.
    void MontarPagina(const QString &linhas, report::Orientation orientacao = report::Orientation::Landscape,
                      const QString &fonteDoTitulo = QStringLiteral("Arial"), double altura = 16, double largura = 0);
    // The lines of the run, asked once, when the pages are first prepared.
    virtual QStringList TextoDasLinhas() = 0;
    bool PrepararPaginas(report::PageSink &destino) override;

private:
    QString titulo_, linhas_;
};

// The options window of a stock report. The options are kept per user under
// "Software\QVR\Geral\<window name>"; the framework's field order is hidden, each report giving
// its own order.
class TRelatorioDoEstoque : public TRelatorioFrp {
    Q_OBJECT
public:
    settings::FormStorage MemoriaLocal;

    void RestaurarMemorias() override;
    void GravarMemorias() override;
    void AplicarOrdem() override {}

protected:
    // `campos`: the statement whose columns the filter offers (it returns no rows), or none.
    TRelatorioDoEstoque(QWidget *dono, const QString &nome, const QString &titulo, const char *campos,
                        std::unique_ptr<TSolicitante> solicitante);
    // After the options are built: the framework's set-up, the filter fields' names in the
    // statement, the stored options.
    void Concluir(const QStringList &nomesDoFiltro, bool esconderOrdem = true);

    // The operator's filter as a condition whose values are parameters; empty when there is
    // none or it is ignored.
    TCondicaoParametrizada CondicaoDoFiltro();
    // The main query takes the statement and the condition's values; a data form given here
    // keeps the condition and every parameter of the query, to read the rows again.
    void TrocarConsultaPrincipal(const QString &sql, const TCondicaoParametrizada &condicao, TVisualizacaoDoEstoque *tela = nullptr);

    // A widget on the next free row of the options page.
    void NaPagina(QWidget *w, Qt::Alignment alinhamento = {});
    // A group box of two dates in one row, kept as "<name>.Date", starting at the server's
    // current month (to its last day or to today) until a stored period is restored.
    enum class TInicioDoPeriodo { Nenhum, MesInteiro, MesAteHoje };
    struct TPeriodo {
        QGroupBox *Grupo;
        QDateEdit *Inicio;
        QDateEdit *Fim;
    };
    TPeriodo Periodo(QWidget *dono, const QString &titulo, const QString &nomeDoGrupo, const QString &inicio, const QString &fim,
                     const QString &rotuloDe = QStringLiteral("De:"), const QString &rotuloAte = QString::fromUtf8("Até:"),
                     TInicioDoPeriodo inicioDoPeriodo = TInicioDoPeriodo::MesInteiro);
    // The box "Ordem" of radio buttons rgpOrdem0, rgpOrdem1, ..., the first ticked, kept as
    // "rgpOrdem.ItemIndex".
    QButtonGroup *GrupoDeOrdem(const QStringList &itens, int colunas);
    // A code typed or picked by its description from `sql` (description, code), the list's
    // first row empty.
    struct TCodigoDaLista {
        QLineEdit *Codigo;
        QComboBox *Lista;
    };
    TCodigoDaLista CodigoDaLista(QWidget *dono, const QString &nomeDoCodigo, const QString &nomeDaLista, int tamanho, const QString &sql);
    // Kept as "<name>.Checked", "<name>.ItemIndex" and "<name>.Text".
    void LembrarMarcas(std::initializer_list<QCheckBox *> marcas);
    void LembrarMarca(QCheckBox *marca) { LembrarMarcas({marca}); }
    void LembrarIndice(QComboBox *lista);
    void LembrarTexto(QLineEdit *campo);
    // The server's date (today where there is no company).
    static QDate Hoje();

private:
    int linha_ = 4;
};

}
