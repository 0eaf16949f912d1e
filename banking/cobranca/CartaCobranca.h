#pragma once
// "Emissão de carta de cobrança": letters to the customers whose receivables are overdue up to a
// date. The companies' own models lay the letter out; this window gives them the overdue items
// ("frpCampos") and, under each, its customer ("frpClientes").
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/db/DataSource.h"

#include <QDate>

class QDateEdit;

// The overdue items: open receivable rows due before `DataBase` (the day after the one chosen),
// with the customer, the linked ISS payable and the item's own charge; ends with the filter's
// marker.
QString SqlDaCartaCobranca();

class TCartaCobrancaVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TCartaCobrancaVisualizacao(QWidget *dono = nullptr);
    db::Dataset Documentos{QStringLiteral("Documentos")};
    db::DataSource dtsDocumentos{&Documentos};
    db::Dataset Clientes{QStringLiteral("Clientes")};
};

class TCartaCobranca : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TCartaCobranca(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TCartaCobranca() override;
    QDateEdit *edtVencidosAte = nullptr;

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PassarParametros() override;
    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override { return {}; }
};

void AbrirCartaCobranca();
