#pragma once
// "Controle de quantidade produzida": the dated entries of what was produced (in kilograms) of
// the sales-order items, entered, changed and concluded in three windows of one shape. Grid
// edits stay in the window until "Aplicar" writes them in one transaction, which reads each
// item's entries again and refuses a total above the ordered quantity.
#include "Repositorio/forms/janela/Janela.h"

#include <QDateTime>
#include <QVariant>
#include <memory>
#include <vector>

class QButtonGroup;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TGradeEdicao;

namespace db {
class Connection;
class Dataset;
class DataSource;
class Field;
}

namespace sales {

enum class TipoCQP { Inclusao, Alteracao, Conclusao };

// The window's statement: its items (parameters DATAINI and DATAFIN bound the item's due date,
// the end excluded; NUMREF the product, except in the conclusion), then the filter slot
// ("WHERE " + condicao, empty for none) and the order slot over the grid's column names.
// `estornar` lists the concluded items (conclusion only).
QString SqlDoCQP(TipoCQP tipo, bool estornar, const QString &condicao, const QString &ordem);
// The order slot: the column through the identifier quoting, then "Prazo"; "Prazo" (any case)
// or empty gives "ORDER BY [Prazo]" alone.
QString OrdemDoCQP(const QString &coluna);

// One change the apply writes: a new entry (entrada 0), an entry changed or deleted, or (the
// conclusion) the item's flag.
struct MudancaCQP {
    enum Acao { Incluir, Alterar, Excluir, Concluir, Estornar } acao = Incluir;
    int item = 0;
    qint64 entrada = 0;
    QDateTime data;
    double quantidade = 0;
};
// Writes the changes in one transaction on `conexao`: each item is locked, its entries read
// again after the changes, and a produced total above the ordered quantity (in kilograms)
// refuses the whole apply with "Quantidade produzida não pode exceder a quantidade pedida".
void GravarQuantidadesProduzidas(db::Connection &conexao, const std::vector<MudancaCQP> &mudancas);

// The running total of pending quantity down the rows: an item counts once for each run of
// adjacent rows of it.
std::vector<double> AcumuladoDoCQP(const std::vector<std::pair<int, double>> &itensEPendentes);

}

class TMontarCQP : public TJanela {
    Q_OBJECT
public:
    ~TMontarCQP() override;

    sales::TipoCQP Tipo() const { return tipo_; }
    QDateEdit *edtDe = nullptr, *edtAte = nullptr;
    QLineEdit *edtProduto = nullptr;
    QRadioButton *rdbConcluir = nullptr, *rdbEstornar = nullptr;
    QPlainTextEdit *memFiltro = nullptr;
    QPushButton *btnMaisFiltros = nullptr, *btnPesquisar = nullptr, *btnAplicar = nullptr, *btnListar = nullptr,
                *btnFechar = nullptr;
    TGradeEdicao *grdItens = nullptr;
    db::Dataset &qryItens() const { return *itens_; }
    QString Ordem;

    void Pesquisar(const QString &ordem);
    void btnMaisFiltrosClick();
    // Writes the grid's edits; true when they were committed.
    bool btnAplicarClick();
    void btnListarClick();
    // What the apply would write, from the grid's rows.
    std::vector<sales::MudancaCQP> Mudancas();
    void RecalcularAcumulado();

protected:
    TMontarCQP(QWidget *dono, sales::TipoCQP tipo, std::unique_ptr<TSolicitante> solicitante);
    void FormCloseQuery(bool &podeFechar) override;
    void FormClose(TAcaoFechamento &acao) override;

private:
    void PrepararCampos();
    void ValidarPronto(db::Field &f);
    void DepoisDeGravarLinha();
    void LerOpcoesDaJanela();
    void GravarOpcoesDaJanela();
    sales::TipoCQP tipo_;
    std::unique_ptr<db::Dataset> itens_;
    std::unique_ptr<db::DataSource> fonte_;
    QButtonGroup *grupoConcluir_ = nullptr;
    // the "Pronto" of the current row before its last accepted change, and the produced total
    // that change gave its item
    double prontoAnterior_ = 0;
    QVariant itemAlterado_;
    double fabricadoAlterado_ = 0;
    bool propagando_ = false;
};

class TMontarCQPInclusao : public TMontarCQP {
    Q_OBJECT
public:
    explicit TMontarCQPInclusao(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {})
        : TMontarCQP(dono, sales::TipoCQP::Inclusao, std::move(solicitante)) {}
};

class TMontarCQPAlteracao : public TMontarCQP {
    Q_OBJECT
public:
    explicit TMontarCQPAlteracao(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {})
        : TMontarCQP(dono, sales::TipoCQP::Alteracao, std::move(solicitante)) {}
};

class TMontarCQPConclusao : public TMontarCQP {
    Q_OBJECT
public:
    explicit TMontarCQPConclusao(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {})
        : TMontarCQP(dono, sales::TipoCQP::Conclusao, std::move(solicitante)) {}
};

namespace sales {
void AbrirMontarCQPInclusao();
void AbrirMontarCQPAlteracao();
void AbrirMontarCQPConclusao();
void RegistrarQuantidadeProduzida();
}
