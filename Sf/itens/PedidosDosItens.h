#pragma once
// The balance rules of an item's order, by kind and order type: which balance of the order line
// counts, the message when it is spent, and the installation switch that turns the warning into
// a refusal. The validation of the typed number reads the line and applies them.
#include <QString>

namespace sf {

enum class SaldoDoPedido { AFaturar, AEntregar, DaOS, MenorDosDois };

struct RegraDoSaldo {
    SaldoDoPedido Saldo;
    const char *Mensagem; // when the balance is spent
    int Personalizacao;   // the switch that makes it a refusal
};
// `tipoDoPedido` is the purchase order's `Tipo` ("OS" for a service order); sales orders have none.
RegraDoSaldo RegraDoSaldoDoPedido(int tipo, bool receber, const QString &tipoDoPedido);

struct SaldosDaLinha {
    double AEntregar = 0, AFaturar = 0, DaOS = 0;
};
struct Achado {
    QString Mensagem; // empty: the balance serves
    bool Recusa = false;
};
// The finding of an order line for the item: the balance spent, or for a service order one below
// the item's gross service value. A sales order's finding is only a warning.
Achado VerificarSaldoDoPedido(int tipo, bool receber, const QString &tipoDoPedido, const SaldosDaLinha &saldos,
                              double valorBrutoDoItem, bool (*personalizacao)(int));
// The balance an empty item takes from the line, never below 0.
double SaldoParaOItem(int tipo, bool receber, const QString &tipoDoPedido, const SaldosDaLinha &saldos);

} // namespace sf
