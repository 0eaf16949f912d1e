#pragma once
// "Relação de pedidos" (and, from the registrations' menu, "Listagem de pedidos"): the sales
// orders with their items, instalments, categories, cost centres and sellers, optionally only
// those of one situation.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

class QComboBox;

namespace sales {
// The situations "Imprimir pedidos" offers, the first the default, and the condition each adds
// to the main query (none for "Todos").
const QStringList &SituacoesDaRelacaoDePedidos();
QString CondicaoDaSituacaoDoPedido(const QString &situacao);
// The condition appended to a statement: after " WHERE " when it has none, else after " AND ".
QString AcrescentarCondicao(const QString &sql, const QString &condicao);
}

class TRelacaoPedVendaVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TRelacaoPedVendaVisualizacao(QWidget *dono = nullptr);
    db::Dataset Pedidos{QStringLiteral("Pedidos")};
};

class TRelacaoPedVenda : public TRelatorioFrp {
    Q_OBJECT
public:
    TRelacaoPedVenda(QWidget *dono, bool listagem, std::unique_ptr<TSolicitante> solicitante = {});
    QComboBox *cbxImprimirPedidos = nullptr;

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override;
    QString DescricaoDasOpcoes() override;
};

namespace sales {
void RegistrarRelacaoPedVendaNoMenu();
}
