#pragma once
#include "Repositorio/forms/consulta/ConsultaTabela.h"

class QTabWidget;
class QPlainTextEdit;

// "Consulta de fornecedores": every supplier in the lookup grid, and below it the current row's
// main data, financial position, payment data with contacts and product groups, and
// qualification.
class TConsultaFornecedor : public TConsultaTabela {
    Q_OBJECT
public:
    explicit TConsultaFornecedor(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TConsultaFornecedor() override;

    // Tries the groups first (a database without grupfor hides their grid), then makes the
    // grid query the lookup's dataset and runs the base's initialisation.
    void Inicializar() override;
    // The tab change: opens what the tab shows.
    void pgcComplementoChange();

    // The grid's rows are tblBase's; the detail queries follow it by the parameter Fornecedor.
    db::Dataset Principal{QStringLiteral("Principal")};
    db::Dataset PosicaoFinanceira{QStringLiteral("PosicaoFinanceira")};
    db::Dataset Contatos{QStringLiteral("Contatos")};
    db::Dataset qryGrupo{QStringLiteral("qryGrupo")};
    db::DataSource dtsPrincipal, dtsPosicaoFinanceira, dtsContatos, dtsGrupo;

    QTabWidget *pgcComplemento;
    QWidget *tbsPrincipal, *tbsPosicaoFinanceira, *tbsDadosComplementares, *tbsQualificacao;
    ui::DatasetGrid *grdContatos, *grdGrupo;
    QPlainTextEdit *memQualifObservacao;

private:
    void montarPrincipal();
    void montarPosicaoFinanceira();
    void montarDadosComplementares();
    void montarQualificacao();
};

void AbrirConsultaFornecedor(std::unique_ptr<TSolicitante> solicitante = {});
