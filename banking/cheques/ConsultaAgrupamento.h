#pragma once
// The groupings under one cheque as they stand: the entries of one grouping in a small list
// ("Lançamentos que compõem o agrupamento número ..."), and the browse "Agrupamento" of every
// grouping with its totals and, below, the entries of the current one. Nothing is written.
#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "Repositorio/forms/janela/Janela.h"

class QLabel;
class QTreeWidget;

class TMostrarAgrupamento : public TJanela {
    Q_OBJECT
public:
    explicit TMostrarAgrupamento(QWidget *dono = nullptr);

    // Lists the entries of grouping `numero` (at most 100) and names it in the caption.
    void Mostrar(int numero);
    void LstDetalharColumnClick(int coluna);

    QTreeWidget *LstDetalhar = nullptr;
    QLabel *Painel0 = nullptr;
    QLabel *Painel1 = nullptr;

private:
    void Listar();
    int numero_ = 0;
};

// The most entries one grouping's window lists.
constexpr int LimiteDoMostrarAgrupamento = 100;

class TAgrupamentoConsulta : public TConsultaTabela {
    Q_OBJECT
public:
    explicit TAgrupamentoConsulta(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TAgrupamentoConsulta() override;

    db::Dataset &qryAgrupamento;
    db::Dataset qryDetalhe{QStringLiteral("qryDetalhe")};
    ui::DatasetGrid *grdDetalhe = nullptr;

private:
    db::DataSource dtsDetalhe;
};

void AbrirAgrupamentoConsulta(std::unique_ptr<TSolicitante> solicitante = {});
