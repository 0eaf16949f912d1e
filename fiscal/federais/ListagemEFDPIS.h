#pragma once
// "Listagem do EFD PIS COFINS": the period's documents that carry PIS and COFINS, in the blocks
// of the EFD-Contribuições file that report them (A, C, D and F), by branch, CST, block and
// kind, optionally with their items; read from the documents, no file run needed.
#include "Repositorio/reports/RelatorioFrp3.h"
#include "Repositorio/reports/VisualizacaoDeRelatorioFrp3.h"
#include "platform/db/DataSource.h"

#include <QStringList>

class QCheckBox;
class QDateEdit;

namespace fiscal::federais {

// The documents' statement: eleven parts under one selection, the filter at "/*where*/",
// parameters DataIni and DataFim (whole days).
QString SqlDaListagemEFDPIS();
// The items of a row: parameters Numint and Tabela ("DOCREC" or "DOCPAG", any case).
QString SqlDosItensDaListagemEFDPIS();

class TListagemEFDPISVisualizacao : public TVisualizacaoDeRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TListagemEFDPISVisualizacao(QWidget *dono = nullptr);
    db::Dataset Lancamentos{QStringLiteral("Lancamentos")};
    db::DataSource dtsLancamentos{&Lancamentos};
    db::Dataset Itens{QStringLiteral("Itens")};
};

class TListagemEFDPIS : public TRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TListagemEFDPIS(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QDateEdit *edtDataIni, *edtDataFim;
    QCheckBox *cbxProdutos;

    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override { return {}; }
    void AplicarOrdem() override {}
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PassarParametros() override;
    void PrepararTelaDeVisualizacao() override;
};

void AbrirListagemEFDPIS(std::unique_ptr<TSolicitante> solicitante = {});

}
