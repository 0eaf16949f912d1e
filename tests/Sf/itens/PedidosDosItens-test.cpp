// The balance rules of an item's order as a table: the balance that counts by kind and order
// type, the message, and whether the installation switch makes it a refusal.
#include "Sf/itens/PedidosDosItens.h"

#include <gtest/gtest.h>

using namespace sf;

namespace pedidosdositens_teste {

// Plays the installation's switches with only number 12 on; Dezessete does the same for 17, the
// one that turns a service order's message into a refusal.
bool Doze(int p) { return p == 12; }
bool Dezessete(int p) { return p == 17; }

TEST(PedidosDosItens, SaldoDoPedidoPorTipo)
{
    const SaldosDaLinha vazio{0, 0, 0};
    struct Caso {
        const char *nome;
        int tipo;
        bool receber;
        const char *tipoDoPedido;
        // In order: left to deliver, left to invoice, and the service order's balance in money,
        // which is compared with valorBruto.
        SaldosDaLinha saldos;
        double valorBruto;
        // May be null, which counts as no switch on: the message then comes without a refusal.
        bool (*personalizacao)(int);
        const char *mensagem; // empty: serves
        bool recusa;
    };
    // Kind 7 with {3, 0, 0} has 3 to deliver but 0 to invoice; the smaller is 0, so the order is
    // spent. For a service order, 1234.5 against a note of 1500 gives the message, while a note of
    // exactly 1234.5 passes. The order type matches as "os" or "OS". The sales order only warns
    // even with switch 12 on.
    const Caso casos[] = {
        {"simple invoicing spent, switch 12 on: refused", 30, false, "", {5, 0, 0}, 0, Doze,
         "Pedido não tem mais saldo a faturar para este produto", true},
        {"simple invoicing spent, switch off: warning", 43, false, "", {5, 0, 0}, 0, nullptr,
         "Pedido não tem mais saldo a faturar para este produto", false},
        {"simple remittance reads what is left to deliver", 28, false, "", {0, 5, 0}, 0, Doze,
         "Pedido não tem mais saldo a entregar para este produto", true},
        {"an entry takes the smaller balance", 7, false, "", {3, 0, 0}, 0, Doze,
         "Pedido não tem mais saldo para este produto", true},
        {"an entry with both balances serves", 7, false, "", {3, 2, 0}, 0, Doze, "", false},
        {"a service order spent", 4, false, "os", {0, 0, 0}, 0, Dezessete, "OS não tem mais saldo", true},
        {"a service order below the note's value", 4, false, "OS", {0, 0, 1234.5}, 1500, Dezessete,
         "Saldo da OS é de 1.234,50 que é menor que o valor informado nesta nota.", true},
        {"the same under switch 12 only warns", 4, false, "OS", {0, 0, 1234.5}, 1500, Doze,
         "Saldo da OS é de 1.234,50 que é menor que o valor informado nesta nota.", false},
        {"a service order covering the note", 4, false, "OS", {0, 0, 1234.5}, 1234.5, Dezessete, "", false},
        {"a sales order spent only warns", 14, true, "", vazio, 0, Doze, "Pedido não tem mais saldo para este produto", false},
        {"a negative balance is spent", 7, false, "", {-1, 4, 0}, 0, nullptr, "Pedido não tem mais saldo para este produto", false},
    };
    for (const Caso &c : casos) {
        const Achado a = VerificarSaldoDoPedido(c.tipo, c.receber, QString::fromLatin1(c.tipoDoPedido), c.saldos, c.valorBruto,
                                                c.personalizacao);
        // Text and refusal are checked apart because a warning has a message too, with Recusa
        // false.
        EXPECT_EQ(a.Mensagem, QString::fromUtf8(c.mensagem)) << c.nome;
        EXPECT_EQ(a.Recusa, c.recusa) << c.nome;
    }
    // an empty item takes the balance, never below 0
    EXPECT_DOUBLE_EQ(SaldoParaOItem(7, false, QString(), {-1, 4, 0}), 0);
    // Kind 30 takes the 4 left to invoice although only 1 is left to deliver; kind 7 below takes
    // the smaller of 6 and 4.
    EXPECT_DOUBLE_EQ(SaldoParaOItem(30, false, QString(), {1, 4, 0}), 4);
    EXPECT_DOUBLE_EQ(SaldoParaOItem(7, false, QString(), {6, 4, 0}), 4);
}

} // namespace pedidosdositens_teste
