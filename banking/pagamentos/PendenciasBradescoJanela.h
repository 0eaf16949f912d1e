#pragma once
// "Pagamento escritural: Pendências" of Bradesco: the payments sent and not confirmed, whose
// movement type the operator changes before they are sent again.
#include "banking/pagamentos/PendenciasPagamentoBradesco.h"
#include "platform/db/Dataset.h"

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

class TPgtoEscrituralBRPendencias : public QWidget {
    Q_OBJECT
public:
    explicit TPgtoEscrituralBRPendencias(QWidget *dono, const QString &nome = QStringLiteral("PgtoEscrituralBRPendencias"));
    ~TPgtoEscrituralBRPendencias() override;

    // The rows sent up to the typed date, under the filter, by the stored sort column then the
    // send date; unapplied changes are dropped after a question.
    void Pesquisar();
    // A click on a column's title: the search ordered by its field.
    void PesquisarPelaColuna(int coluna);
    // "Mais filtros...": the filter dialog over the search's fields; the text is kept for the
    // next search.
    void EditarFiltros();
    // The filter's condition over the search's fields, empty for no filter.
    QString CondicaoDoFiltro();
    // The changed rows written, all or none.
    void Aplicar();
    // Every row takes the current row's type.
    void AlterarTodas();
    void DefinirTipoDaLinha(int linha, const QString &tipo);

    QLineEdit *edtAte = nullptr;
    QPlainTextEdit *memFiltro = nullptr;
    QTreeWidget *grdDocumentos = nullptr;
    QPushButton *btnAplicar = nullptr;
    QPushButton *lblAlterarTodas = nullptr;  // "Alterar todas as linhas para o tipo selecionado"
    std::vector<TPendenciaDePagamento> Pendencias;
    QString Filtro;  // the filter dialog's text
    QString Ordem;   // the field of the last sort column, empty for the send date alone
    // The search's fields, with no row, for the filter dialog and its condition.
    db::Dataset Campos{QStringLiteral("Campos")};

protected:
    void closeEvent(QCloseEvent *evento) override;
    // The account searched: 0 for every Bradesco-enabled account.
    virtual int ContaDaPesquisa() const { return 0; }
    // The field each column shows, by which its title orders, and a row's texts in that order.
    virtual QStringList CamposDasColunas() const;
    virtual QStringList TextosDaLinha(const TPendenciaDePagamento &d) const;
    void PintarTitulos();

private:
    void Preencher();
    bool Pesquisar_();
    void AbrirCampos();
    QString nome_;
};

void AbrirPgtoEscrituralBRPendencias();
