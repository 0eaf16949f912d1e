#pragma once
// "Documentos por cheque": every issued cheque with the payables, instalments or transfer it
// paid, each with its categories and cost centres, grouped by the cheque number.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/db/DataSource.h"

class TRelatorioDocumentosPorChequeVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TRelatorioDocumentosPorChequeVisualizacao(QWidget *dono = nullptr);
    db::Dataset Documentos{QStringLiteral("Documentos")};
    db::DataSource dtsDocumentos{&Documentos};
    db::Dataset Categoria{QStringLiteral("Categoria")};
    db::Dataset CCusto{QStringLiteral("CCusto")};
};

class TRelatorioDocumentosPorCheque : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TRelatorioDocumentosPorCheque(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    // without an order chosen, by account, cheque and document
    void AplicarOrdem() override;
};

// The main statement: payables, instalments and transfers paid by cheque entries that the
// cheque printing dated; its auxiliary filter line keeps the field list empty.
QStringList SqlDosDocumentosPorCheque();

void AbrirRelatorioDocumentosPorCheque(std::unique_ptr<TSolicitante> solicitante = {});
