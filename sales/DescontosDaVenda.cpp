/*
 * Reads discount limits and customer credit from the database, judges a discount against them and
 * words the refusals. LerDescontoMaximo fills the four optional limits, DescontoMaximo picks one,
 * and DescontoAlemDoLimite compares a discount with a limit the caller passes.
 * CalcularDescontoDoPedido does arithmetic only and takes the available credit as an argument,
 * which CreditoDisponivelDoCliente can supply. When an order is saved, ReservarCreditoDoCliente
 * has to come before that reading and in the same transaction. The functions keep no state between
 * calls.
 */
#include "sales/DescontosDaVenda.h"

#include "Repositorio/core/Numeros.h"
#include "platform/db/Dataset.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <QLocale>
#include <cmath>

namespace sales {

namespace {

// Keeps null apart from 0, since a limit not set lets the next one apply while a 0 does not.
std::optional<double> OpcionalDe(const db::Field &f)
{
    return f.isNull() ? std::nullopt : std::optional<double>(f.asFloat());
}

// Brazilian format with two decimals: 1234.5 becomes 1.234,50.
QString MoedaDoCredito(double v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

} // namespace

// The order of the list is the precedence. What counts is being set, not being above zero: with no
// product limit, 0 for the seller and 10 for the group, the result is 0.
std::optional<double> DescontoMaximoDaVenda::DescontoMaximo() const
{
    for (const std::optional<double> &v : {DescontoRef, DescontoVendedor, DescontoGrupo, PercDescontoMaximoVenda})
        if (v)
            return v;
    return std::nullopt;
}

// Reads the four limits in one row. The left join keeps a product without a group, whose group and
// seller limits then come back null.
DescontoMaximoDaVenda LerDescontoMaximo(db::Connection &conexao, const QVariant &produto, const QString &operador)
{
    db::Dataset q(QStringLiteral("qryDescontoMaximo"));
    q.setConnection(&conexao);
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(QStringLiteral(
        "select r.PercentualMaximoDeDesconto as DescontoRef, "
        "(select d.PercentualMaximoDeDesconto from DescontoPorVendedorEGrupo d inner join OPERADOR o on o.Cadastro = d.Vendedor "
        "where o.NOME = :OPERADOR and d.Grupo = r.TIPREF) as DescontoVendedor, "
        "t.PercentualMaximoDeDesconto as DescontoGrupo, "
        "(select max(p.[PercDescontoMáximoVenda]) from PARFN p) as PercDescontoMaximoVenda "
        "from REF r left join TIPREF t on t.TIPREF = r.TIPREF where r.NUMREF = :NUMREF"));
    q.paramByName(QStringLiteral("OPERADOR")).setValue(operador);
    q.paramByName(QStringLiteral("NUMREF")).setValue(produto);
    q.open();
    DescontoMaximoDaVenda r;
    // An unknown product gives no row at all, and the company's limit with it, so that one is read
    // separately. The max() returns a row even over an empty table, with a null that leaves the
    // limit unset.
    if (q.isEmpty()) {
        db::Dataset p(QStringLiteral("qryDescontoMaximoDaEmpresa"));
        p.setConnection(&conexao);
        p.setLockType(db::LockType::ReadOnly);
        p.setSql(QStringLiteral("select max(p.[PercDescontoMáximoVenda]) from PARFN p"));
        p.open();
        if (!p.isEmpty())
            r.PercDescontoMaximoVenda = OpcionalDe(p.field(0));
        return r;
    }
    // Read by position: the order of the select list above and these indexes must change together.
    r.DescontoRef = OpcionalDe(q.field(0));
    r.DescontoVendedor = OpcionalDe(q.field(1));
    r.DescontoGrupo = OpcionalDe(q.field(2));
    r.PercDescontoMaximoVenda = OpcionalDe(q.field(3));
    return r;
}

// Compares percentages without regard to sign: 12 off a base of 100 is 12%, beyond a limit of 10.
// A base that isn't positive returns false before the division.
bool DescontoAlemDoLimite(double desconto, double base, double limite)
{
    if (!ValorPositivo(std::fabs(limite)) || !ValorPositivo(base))
        return false;
    return std::fabs(desconto / base * 100) - std::fabs(limite) > ToleranciaValor;
}

QString PedidoDeAutorizacaoDoDesconto(bool incluso)
{
    return incluso ? QStringLiteral("O desconto incluso concedido é superior ao máximo permitido.\r\n"
                                    "Solicite a autenticação de um operador autorizado.")
                   : QStringLiteral("O desconto concedido é superior ao máximo permitido.\r\n"
                                    "Solicite a autenticação de um operador autorizado.");
}

// Up to 15 significant digits without trailing zeros, so 12.5 shows as 12,5 and 10 as 10. Both
// texts go in one arg() call, so a % sequence inside the product code isn't replaced in turn.
QString RecusaSemAutorizador(const QVariant &produto, double limite)
{
    return QStringLiteral("Percentual máximo de desconto permitido para o produto %1 é de %2%")
        .arg(produto.toString(), QString::number(limite, 'g', 15).replace(u'.', u','));
}

QString RecusaDoAutorizadorSemLiberacao(bool incluso)
{
    return incluso ? QStringLiteral("Operador não tem permissão para desconto superior. Os descontos serão zerados nos itens. "
                                    "Refaça os descontos dentro do limite estabelecido ou solicite a liberação de um autorizador.")
                   : QStringLiteral("Operador não tem permissão para desconto superior. Os descontos será zerado no item. "
                                    "Refaça o desconto dentro do limite estabelecido ou solicite a liberação de um autorizador.");
}

// Each item's discount is rounded before it is added, and the sums are then cut to two decimals.
// Three units at 1.50 give 4.50 in Itens; a 10% abatement on 2 units at 100 gives a credit of 20,
// lowered to 15 if only 15 is available, for a total of 19.50.
DescontoDoPedido CalcularDescontoDoPedido(const std::vector<ItemDoDescontoDoPedido> &itens, bool comConvenio,
                                          bool abaterCredito, double porcAbatimento, double creditoDisponivel)
{
    DescontoDoPedido r;
    double itensSoma = 0, credito = 0;
    for (const ItemDoDescontoDoPedido &i : itens) {
        itensSoma += Arredondar(i.QTDE * i.DescontoItem);
        if (!comConvenio && abaterCredito && i.AbateCredito)
            credito += porcAbatimento * i.QTDE * i.VALORVENDA / 100;
    }
    r.Itens = TruncarCasas(itensSoma, 2);
    if (comConvenio || !abaterCredito)
        return r;
    r.Credito = TruncarCasas(credito, 2);
    // a credit spent meanwhile leaves what remains; none is never negative
    const double disponivel = std::max(0.0, creditoDisponivel);
    if (disponivel < r.Credito)
        r.Credito = disponivel;
    return r;
}

// Credits of 500 with 200 taken by other orders leave 300. The order being saved is left out, so
// its own earlier debit doesn't count against it. The result may be negative;
// CalcularDescontoDoPedido treats that as none.
double CreditoDisponivelDoCliente(db::Connection &conexao, const QVariant &cliente, const QVariant &pedido)
{
    db::Dataset q(QStringLiteral("qryCreditoDisponivel"));
    q.setConnection(&conexao);
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(QStringLiteral("select coalesce((select sum(c.VALOR) from CREDCLI c where c.CLIENTE = :C1), 0) - "
                            "coalesce((select sum(d.VALOR) from DEBCLIPV d inner join PEDVENDA p on p.NUMPED = d.PedVenda "
                            "where p.CLIENTE = :C2 and p.NUMPED <> :NUMPED), 0)"));
    q.paramByName(QStringLiteral("C1")).setValue(cliente);
    q.paramByName(QStringLiteral("C2")).setValue(cliente);
    // A new order has no number yet. In SQL a comparison with null is never true, so a null here
    // would drop all the debits from the sum; 0 stands in for it.
    q.paramByName(QStringLiteral("NUMPED")).setValue(pedido.isNull() ? QVariant(0) : pedido);
    q.open();
    return q.isEmpty() ? 0.0 : q.field(0).asFloat();
}

void ReservarCreditoDoCliente(db::Connection &conexao, const QVariant &cliente)
{
    // a write, not a read lock: on a snapshot only a row another transaction changed after it
    // began makes the later one fail, where a row merely locked would let it read the stale credit
    db::Params p;
    p.add(db::Param(QStringLiteral("CLIENTE"))).setValue(cliente);
    // The column is set to itself: the row counts as written while its value stays the same.
    conexao.execute(QStringLiteral("update CLIENTE set PorcAbatCredito = PorcAbatCredito where CLIENTE = :CLIENTE"), p);
}

QString RecusaDoCreditoDisponivel(const QVariant &cliente, double disponivel)
{
    return QStringLiteral("O crédito disponível do cliente nº %1 é de R$ %2.").arg(cliente.toString(), MoedaDoCredito(disponivel));
}

}
