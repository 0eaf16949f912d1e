#pragma once
// "Impressão de pedidos": the sales orders waiting to be printed (or, as a reprint, those
// printed), one document each, and afterwards the offer to record them as printed. The sales
// order editor prints one new order through it directly.
#include "sales/ImpressaoDeDocumentos.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

class TImpressaoPedVendaVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TImpressaoPedVendaVisualizacao(QWidget *dono = nullptr);
    db::Dataset Pedidos{QStringLiteral("Pedidos")};
    db::Dataset *Itens = nullptr, *Vencimentos = nullptr, *Vendedores = nullptr, *Categorias = nullptr, *CentrosDeCustos = nullptr,
                *Especificacao = nullptr, *Entrega = nullptr;
};

class TImpressaoPedVenda : public TImpressaoDeDocumentos {
    Q_OBJECT
public:
    explicit TImpressaoPedVenda(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    bool ImpressaoDireta = false;

    // One order printed without the window: only while it waits to be printed; the printer
    // dialog only with PersonalizacaoCliente16.
    void ImprimirPedido(int numero);

    void PrepararTelaDeVisualizacao() override;
    void PassarParametros() override;

protected:
    TVisualizacaoDeRelatorio *CriarTelaDosDocumentos() override;
    db::Dataset &Documentos() override;

private:
    int pedidoDireto_ = 0;
};

namespace sales {
// The orders marked printed, in one transaction: only those still "I".
void RegistrarImpressaoDosPedidos(const QList<int> &pedidos);
void RegistrarImpressaoPedVenda();
}
