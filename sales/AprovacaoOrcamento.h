#pragma once
// "Aprovação de orçamento": the quotes under analysis of a period; "Aprovar" fills a new sales
// order from the quote under the cursor in the order editor, and saving that order approves
// the quote in the same transaction.
#include "Repositorio/forms/janela/Janela.h"

#include <QDate>
#include <memory>

class QCheckBox;
class QDateEdit;
class QPlainTextEdit;
class QPushButton;
class TEdicaoPedVenda;

namespace db {
class Dataset;
class DataSource;
}
namespace ui {
class DatasetGrid;
}

namespace sales {
// The list's statement: quotes under analysis and released, issued in [:DATAINI, :DATAFIN];
// `condicao` over the aliases (empty: every one), `ordem` the alias to sort by (empty: the
// emission date), `fechados` only the closed ones (negotiation stage 9).
QString SqlDaAprovacaoDeOrcamentos(const QString &condicao, const QString &ordem, bool fechados);
// The quote approved inside the order's save: only a quote still under analysis, else
// "O orçamento <n> já foi aprovado." and the save is rolled back.
void AprovarOrcamentoNaTransacao(int orcamento);
// Fills a new order of `editor` from the quote row `orcamento` (a row of the list) through the
// editor's published members only; the server date is `hoje`.
void PreencherPedidoDoOrcamento(TEdicaoPedVenda &editor, db::Dataset &orcamento, const QDate &hoje);
// With the company's user fields on quotes, the quote's user fields into the order's fields of the
// same name (the order's user-field row made when it has none).
void CopiarCamposExtras(TEdicaoPedVenda &editor, int orcamento);
}

class TMontarAprovacaoOrcamento : public TJanela {
    Q_OBJECT
public:
    explicit TMontarAprovacaoOrcamento(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TMontarAprovacaoOrcamento() override;

    QDateEdit *edtDe = nullptr, *edtAte = nullptr;
    QPlainTextEdit *memFiltro = nullptr;
    QCheckBox *cbxMostrarFechados = nullptr;
    QPushButton *btnPesquisar = nullptr, *btnAplicar = nullptr, *btnFechar = nullptr;
    ui::DatasetGrid *grdOrcamentos = nullptr, *grdItens = nullptr, *grdVencimentos = nullptr;
    db::Dataset &qryOrcamento() const { return *orcamentos_; }
    db::Dataset &qryOrcamentoit() const { return *itens_; }

    void Pesquisar(const QString &ordem);
    // "Aprovar": the order editor, modal, on a new order filled from the quote; true when the
    // order was saved.
    bool btnAplicarClick();
    // Lets a test take the filled editor before it is shown; true stands for OK.
    std::function<bool(TEdicaoPedVenda &)> MostrarEditor;
    QString Ordem;

private:
    void ReabrirDetalhes();
    std::unique_ptr<db::Dataset> orcamentos_, itens_, vencimentos_;
    std::unique_ptr<db::DataSource> fonteOrcamentos_, fonteItens_, fonteVencimentos_;
};

namespace sales {
void RegistrarAprovacaoOrcamento();
}
