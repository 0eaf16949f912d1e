#pragma once
#include "Repositorio/forms/consulta/ConsultaTabela.h"

class QPlainTextEdit;
class QTabWidget;
class TDBEdicao;

// "Consulta de clientes": every customer in the lookup grid, and below it the current row's
// main data, financial position, complementary data and last sales order, each tab loading its
// queries only while it is shown.
class TConsultaCliente : public TConsultaTabela {
    Q_OBJECT
public:
    explicit TConsultaCliente(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TConsultaCliente() override;

    // The grid query becomes the lookup's dataset before the base's initialisation.
    void Inicializar() override;
    // The tab change: opens what the tab shows and closes the rest.
    void pgcComplementoChange();

    // The grid's rows are tblBase's; their detail queries follow it by the parameter Cliente,
    // the last order's items follow the order by NUMPED.
    db::Dataset Principal{QStringLiteral("Principal")};
    db::Dataset PosicaoFinanceira{QStringLiteral("PosicaoFinanceira")};
    db::Dataset Contatos{QStringLiteral("Contatos")};
    db::Dataset qryPedvenda{QStringLiteral("qryPedvenda")};
    db::Dataset qryPedvendait{QStringLiteral("qryPedvendait")};
    db::Dataset qryCorprod{QStringLiteral("qryCorprod")};
    db::Dataset qryCaracteristicas{QStringLiteral("qryCaracteristicas")};
    db::DataSource dtsPrincipal, dtsPosicaoFinanceira, dtsContatos, dtsPedvenda, dtsPedvendait;

    QTabWidget *pgcComplemento;
    QWidget *tbsPrincipal, *tbsPosicaoFinanceira, *tbsDadosComplementares, *tbsUltimoPedido;
    ui::DatasetGrid *grdContatos, *grdItens;
    TDBEdicao *edtNumped, *edtDataemi, *edtValorlcto, *edtEntrega;
    QPlainTextEdit *memHistoricoPedido, *memAnotacoes;

private:
    void montarPrincipal();
    void montarPosicaoFinanceira();
    void montarDadosComplementares();
    void montarUltimoPedido();
};

void AbrirConsultaCliente(std::unique_ptr<TSolicitante> solicitante = {});
