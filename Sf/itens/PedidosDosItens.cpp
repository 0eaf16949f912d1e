/*
 * Picks the balance of an order line that counts for an item and judges it. One function maps
 * document kind, side and order type to a balance, a message and a switch number; the check and
 * the proposed balance both go through it, so they agree. Nothing here reads the database or shows
 * a message.
 */
#include "Sf/itens/PedidosDosItens.h"

#include "Repositorio/core/Numeros.h"

#include <QLocale>

#include <algorithm>

namespace sf {

namespace {

double ValorDoSaldo(SaldoDoPedido s, const SaldosDaLinha &l)
{
    switch (s) {
    case SaldoDoPedido::AFaturar: return l.AFaturar;
    case SaldoDoPedido::AEntregar: return l.AEntregar;
    case SaldoDoPedido::DaOS: return l.DaOS;
    case SaldoDoPedido::MenorDosDois: return std::min(l.AEntregar, l.AFaturar);
    }
    return 0;
}

} // namespace

RegraDoSaldo RegraDoSaldoDoPedido(int tipo, bool receber, const QString &tipoDoPedido)
{
    // Kinds are tested before the order type, so kind 30 against an OS order still looks at the
    // balance to invoice.
    if (tipo == 30 || tipo == 43)
        return {SaldoDoPedido::AFaturar, "Pedido não tem mais saldo a faturar para este produto", 12};
    if (tipo == 28 || tipo == 29)
        return {SaldoDoPedido::AEntregar, "Pedido não tem mais saldo a entregar para este produto", 12};
    if (!receber && tipoDoPedido.trimmed().toUpper() == u"OS")
        return {SaldoDoPedido::DaOS, "OS não tem mais saldo", 17};
    // With 5 to deliver and 3 to invoice, 3 counts.
    return {SaldoDoPedido::MenorDosDois, "Pedido não tem mais saldo para este produto", 12};
}

Achado VerificarSaldoDoPedido(int tipo, bool receber, const QString &tipoDoPedido, const SaldosDaLinha &saldos,
                              double valorBruto, bool (*personalizacao)(int))
{
    const RegraDoSaldo r = RegraDoSaldoDoPedido(tipo, receber, tipoDoPedido);
    // a sales order's balance only warns
    const bool recusa = !receber && personalizacao && personalizacao(r.Personalizacao);
    const double saldo = ValorDoSaldo(r.Saldo, saldos);
    if (ValorNegativo(saldo) || ValorNulo(saldo))
        return {QString::fromUtf8(r.Mensagem), recusa};
    // Only a service order is compared with the item's value: 500 left against 800 typed gives a
    // finding that quotes 500,00.
    if (r.Saldo == SaldoDoPedido::DaOS && valorBruto > saldo + ToleranciaValor)
        return {QStringLiteral("Saldo da OS é de %1 que é menor que o valor informado nesta nota.")
                    .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(saldo, 'f', 2)),
                recusa};
    return {};
}

double SaldoParaOItem(int tipo, bool receber, const QString &tipoDoPedido, const SaldosDaLinha &saldos)
{
    return std::max(0.0, ValorDoSaldo(RegraDoSaldoDoPedido(tipo, receber, tipoDoPedido).Saldo, saldos));
}

} // namespace sf
