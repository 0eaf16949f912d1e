#pragma once
// "Baixa de pedidos de venda": the open sales orders with how much of each was delivered,
// filtered and sorted; the selected ones closed ('A' to 'B') together in one transaction, each
// only while it is still open.
#include "Repositorio/forms/consulta/BaixaDePedidos.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace sales {
// The list's statement: the open orders with their served quantities; the filter's condition
// (empty: every one) and the column to order by (empty: none), the column through the
// identifier quoting.
QString SqlDaBaixaDePedidosDeVenda(const QString &condicao, const QString &ordem);
// Closes these orders in one transaction: all or none. `antesDeCada` runs before each order's
// statement (an error there undoes the others). Returns how many were closed; an order closed
// or cancelled meanwhile is left as it is.
int BaixarPedidosDeVenda(const QList<int> &pedidos, const std::function<void(int)> &antesDeCada = {});
}

class TMontarBaixaPedidoVenda : public TJanelaBaixaDePedidos {
    Q_OBJECT
public:
    explicit TMontarBaixaPedidoVenda(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
};

namespace sales {
void RegistrarBaixaPedidoVenda();
}
