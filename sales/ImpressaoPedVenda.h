#pragma once
// "Impressão de pedidos": the sales orders waiting to be printed (or, as a reprint, those
// printed), one document each, and afterwards the offer to record them as printed. The sales
// order editor prints one new order through it directly.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <QList>

class QCheckBox;

class TImpressaoPedVendaVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TImpressaoPedVendaVisualizacao(QWidget *dono = nullptr);
    db::Dataset Pedidos{QStringLiteral("Pedidos")};
    db::Dataset *Itens = nullptr, *Vencimentos = nullptr, *Vendedores = nullptr;
};

class TImpressaoPedVenda : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TImpressaoPedVenda(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QCheckBox *cbxReimpressao = nullptr;
    bool ImpressaoDireta = false;
    // The orders of the run, collected when it is not a reprint.
    QList<int> NumerosImpressos;

    // One order printed without the window: only while it waits to be printed; the printer
    // dialog only with PersonalizacaoCliente16.
    void ImprimirPedido(int numero);

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
    void PassarParametros() override;
    void AntesDeImprimir() override;
    // Only after a job that printed: "Foram impressos <n> pedidos. ..." and, on Yes, the orders
    // still waiting become "J" in one transaction.
    void AposImprimir(bool ok) override;

private:
    int pedidoDireto_ = 0;
};

namespace sales {
// The orders marked printed, in one transaction: only those still "I".
void RegistrarImpressaoDosPedidos(const QList<int> &pedidos);
void RegistrarImpressaoPedVenda();
}
