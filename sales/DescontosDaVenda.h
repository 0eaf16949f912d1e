#pragma once
// The discount limits of a sale item and the customer's credit an order's discount absorbs:
// shared by the quote and the order editors, each applying the limit its own way.
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace sales {

// The maximum discount (%) of a product for an operator: the product's, the operator's own as a
// seller on the product's group, the group's and the company's, the first one set.
struct DescontoMaximoDaVenda {
    std::optional<double> DescontoRef, DescontoVendedor, DescontoGrupo, PercDescontoMaximoVenda;
    std::optional<double> DescontoMaximo() const;
};
DescontoMaximoDaVenda LerDescontoMaximo(db::Connection &conexao, const QVariant &produto, const QString &operador);

// The order's test: a discount beyond its base's limit, a limit of 0 (or none) being no limit.
bool DescontoAlemDoLimite(double desconto, double base, double limite);

// The order's messages for a discount beyond the limit.
QString PedidoDeAutorizacaoDoDesconto(bool incluso);
QString RecusaSemAutorizador(const QVariant &produto, double limite);
QString RecusaDoAutorizadorSemLiberacao(bool incluso);

// An order item as its discount reads it.
struct ItemDoDescontoDoPedido {
    double QTDE = 0, DescontoItem = 0, VALORVENDA = 0;
    bool AbateCredito = false; // its group takes off the customer's credit
};
struct DescontoDoPedido {
    double Itens = 0, Credito = 0;
    double Total() const { return Itens + Credito; }
};
// The items' inclusive discounts, and with the abatement on (`porcAbatimento` of the customer,
// `creditoDisponivel` read) the credit the groups that take it off abate, up to what is available.
// An agreement's order takes no credit.
DescontoDoPedido CalcularDescontoDoPedido(const std::vector<ItemDoDescontoDoPedido> &itens, bool comConvenio,
                                          bool abaterCredito, double porcAbatimento, double creditoDisponivel);

// The customer's credits less what his other orders already took of them.
double CreditoDisponivelDoCliente(db::Connection &conexao, const QVariant &cliente, const QVariant &pedido);
// Holds the customer's row for the rest of the transaction, so two saves spending one credit go
// one after the other: the later one waits, and then reads what the first took or is undone.
void ReservarCreditoDoCliente(db::Connection &conexao, const QVariant &cliente);
QString RecusaDoCreditoDisponivel(const QVariant &cliente, double disponivel);

}
