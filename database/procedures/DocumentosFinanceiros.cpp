#include "database/procedures/DocumentosFinanceiros.h"

#include "database/procedures/ConsultaComValores_p.h"
#include "database/procedures/MomentoDoArgumento_p.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"

#include <QDateTime>

#include <cmath>
#include <map>
#include <mutex>

namespace database {

namespace {

constexpr double kToleranciaDosDocumentos = 4e-7;

db::Result consultarDocumentos(db::ProcedureCall &chamada, const QString &sql, const QVariantMap &valores = {})
{
    return ConsultarComValores(chamada.session, chamada.session.current(), sql, valores, QStringLiteral("Documentos"));
}

// The component rows a composite product adds are not items of their own.
void verificaTotitens(db::ProcedureCall &c, const QString &tabela)
{
    const QVariantMap numint{{QStringLiteral("NUMINT"), c.input(QStringLiteral("NUMINT"))}};
    const db::Result m = consultarDocumentos(c, QStringLiteral("select TOTITENS from %1 where NUMINT = :NUMINT").arg(tabela), numint);
    const db::Result itens = consultarDocumentos(c, QStringLiteral("select QTDE, VALOR, IPI from %1IT where NUMINT = :NUMINT "
                                                         "and coalesce(Componente, 'N') <> 'S'").arg(tabela), numint);
    double soma = 0;
    for (const QVariantList &l : itens.rows) {
        const double q = l.value(0).toDouble();
        soma += ArredondarDocumento(q * l.value(1).toDouble()) + ArredondarDocumento(q * l.value(2).toDouble());
    }
    c.outputs.insert(QStringLiteral("TOTITENS"), m.rows.empty() ? QVariant() : m.rows.front().value(0));
    c.outputs.insert(QStringLiteral("VALORITENS"), soma);
}

// Every item of the payable comes from an open purchase-order item whose quantity and value
// cover it: the payment is released ('S'); otherwise it waits for an authoriser ('N').
void autorizarPgtoConformePedido(db::ProcedureCall &c)
{
    const QVariantMap numint{{QStringLiteral("NUMINT"), c.input(QStringLiteral("NUMINT"))}};
    const db::Result itens = consultarDocumentos(c, QStringLiteral(
        "select i.QTDE, i.VALOR, p.QTDE, p.Valor, o.SITPED from DOCPAGIT i\n"
        "left join Pedidoit p on p.ID_ITEM = i.Id_ItemPedidoIt left join PEDIDO o on o.NUMPED = p.NUMPED\n"
        "where i.NUMINT = :NUMINT and coalesce(i.Componente, 'N') <> 'S'"), numint);
    bool coberto = !itens.rows.empty();
    for (const QVariantList &l : itens.rows) {
        if (l.value(2).isNull() || l.value(4).toString().trimmed().toUpper() == u"C") {
            coberto = false;
            break;
        }
        const double quantidade = l.value(0).toDouble(), pedida = l.value(2).toDouble();
        coberto = coberto && quantidade <= pedida + kToleranciaDosDocumentos
                  && ArredondarDocumento(quantidade * l.value(1).toDouble()) <= ArredondarDocumento(quantidade * l.value(3).toDouble()) + kToleranciaDosDocumentos;
    }
    consultarDocumentos(c, QStringLiteral("update DOCPAG set PgtoAutorizadoPorPedido = :Autorizado where NUMINT = :NUMINT"),
              {{QStringLiteral("NUMINT"), numint.first()}, {QStringLiteral("Autorizado"), coberto ? QStringLiteral("S") : QStringLiteral("N")}});
}

struct Posicao {
    double Saldo = 0, Custo = 0;
};

// The entries that move stock raise the balance at their own cost; the outputs lower it at the
// average. A cancelled document moves nothing. Everything from the start of the given day is
// worked out again, so a document dated by its day alone is never left out.
//
// `produtos` is the condition on the product for the columns `NUMREF` of the tables read: one
// product (":Numref") or those of an entry; each product's history is worked out alone, so a set
// of them gives each the rows it alone gives, in a few statements instead of a few per product.
void calcularNoLocal(db::ProcedureCall &c, const QString &local, const QString &produtos, QVariantMap p, const QDateTime &desde)
{
    const auto em = [&](const QString &alias) { return QString(produtos).replace(QLatin1String("{NUMREF}"), alias + QStringLiteral("NUMREF")); };
    p.insert(QStringLiteral("Local"), local);
    p.insert(QStringLiteral("Data"), desde);
    // a date kept as its day alone sorts before that day's midnight with its time
    p.insert(QStringLiteral("Movimento"), desde.addMSecs(-1));
    std::map<qint64, Posicao> posicao;
    const db::Result antes = consultarDocumentos(c, QStringLiteral(
        "select c.NUMREF, c.Saldo, c.CustoMedio from CustoMedioLocal c where c.LOCAL = :Local and %1\n"
        "  and c.DATA = (select max(x.DATA) from CustoMedioLocal x where x.LOCAL = :Local and x.NUMREF = c.NUMREF and x.DATA < :Data)")
        .arg(em(QStringLiteral("c."))), p);
    for (const QVariantList &l : antes.rows)
        posicao[l.value(0).toLongLong()] = {l.value(1).toDouble(), l.value(2).toDouble()};
    consultarDocumentos(c, QStringLiteral("delete from CustoMedioLocal where LOCAL = :Local and %1 and DATA >= :Data").arg(em(QString())), p);
    const db::Result movimentos = consultarDocumentos(c, QStringLiteral(
        "select coalesce(d.DATENT, d.DATAEMI) as Data, i.QTDE, i.VALOR, i.IPI, 1 as Entrada, i.NUMREF from DOCPAGIT i inner join DOCPAG d on d.NUMINT = i.NUMINT\n"
        "where %1 and coalesce(i.LOCALIT, d.LOCAL) = :Local and d.TIPMOV = 'E' and coalesce(i.TIPMOVIT, 'E') <> 'N'\n"
        "  and coalesce(i.Componente, 'N') <> 'S' and coalesce(d.SITPGTO, '') <> 'C' and coalesce(d.DATENT, d.DATAEMI) > :Movimento\n"
        "union all\n"
        "select coalesce(d.DATSAI, d.DATAEMI), i.QTDE, 0, 0, 0, i.NUMREF from DOCRECIT i inner join DOCREC d on d.NUMINT = i.NUMINT\n"
        "where %1 and coalesce(i.LOCALIT, d.LOCAL) = :Local and d.TIPMOV = 'S'\n"
        "  and coalesce(i.Componente, 'N') <> 'S' and coalesce(d.SITPGTO, '') <> 'C' and coalesce(d.DATSAI, d.DATAEMI) > :Movimento\n"
        "order by 6, 1, 5 desc").arg(em(QStringLiteral("i."))), p);
    std::map<std::pair<qint64, QDateTime>, Posicao> porData;
    for (const QVariantList &l : movimentos.rows) {
        const qint64 produto = l.value(5).toLongLong();
        Posicao &pos = posicao[produto];
        const double q = l.value(1).toDouble();
        if (l.value(4).toInt() == 1) {
            const double unitario = l.value(2).toDouble() + l.value(3).toDouble();
            const double saldo = pos.Saldo + q;
            if (saldo > kToleranciaDosDocumentos)
                pos.Custo = pos.Saldo > kToleranciaDosDocumentos ? (pos.Saldo * pos.Custo + q * unitario) / saldo : unitario;
            pos.Saldo = saldo;
        } else {
            pos.Saldo -= q;
        }
        porData[{produto, MomentoDoArgumento(l.value(0))}] = pos;
    }
    // many rows a statement, so an entry of many products writes its costs in a few
    constexpr int PorComando = 50;
    auto it = porData.cbegin();
    while (it != porData.cend()) {
        QStringList linhas;
        QVariantMap v{{QStringLiteral("Local"), local}};
        for (int n = 0; n < PorComando && it != porData.cend(); ++n, ++it) {
            const QString k = QString::number(n);
            linhas << QStringLiteral("(:Local, :N%1, :D%1, :S%1, :C%1)").arg(k);
            v.insert(u'N' + k, it->first.first);
            v.insert(u'D' + k, it->first.second);
            v.insert(u'S' + k, it->second.Saldo);
            v.insert(u'C' + k, it->second.Custo);
        }
        consultarDocumentos(c, QStringLiteral("insert into CustoMedioLocal (LOCAL, NUMREF, DATA, Saldo, CustoMedio) values ") + linhas.join(u", "), v);
    }
}

QStringList locaisDaFilial(db::ProcedureCall &c)
{
    const db::Result locais = consultarDocumentos(c, QStringLiteral("select LOCAL from LOCAL where FILIAL = :Filial"),
                                        {{QStringLiteral("Filial"), c.input(QStringLiteral("Filial"))}});
    QStringList out;
    for (const QVariantList &l : locais.rows)
        out << l.value(0).toString();
    return out;
}

void calcularCustoMedio(db::ProcedureCall &c)
{
    const QVariant numref = c.input(QStringLiteral("Numref"));
    const QDateTime inicio = MomentoDoArgumento(c.input(QStringLiteral("DataInicial")));
    if (numref.isNull() || !inicio.isValid())
        return;
    for (const QString &local : locaisDaFilial(c))
        calcularNoLocal(c, local, QStringLiteral("{NUMREF} = :Numref"), {{QStringLiteral("Numref"), numref}},
                        QDateTime(inicio.date(), QTime(0, 0)));
}

// The editor's follow-up of an entry in one call: CalcularCustoMedio for every product of the
// entry `Numint` at the locals of `Filial` from `DataInicial`, then BuscarCustoMedioNoLocal at
// `Local` and `Data` into the `[Custo Médio]` of its items that move no stock.
void calcularCustoMedioDaEntrada(db::ProcedureCall &c)
{
    const QVariant numint = c.input(QStringLiteral("Numint"));
    const QDateTime inicio = MomentoDoArgumento(c.input(QStringLiteral("DataInicial")));
    if (numint.isNull() || !inicio.isValid())
        return;
    const QString produtos = QStringLiteral("{NUMREF} in (select e.NUMREF from DOCPAGIT e where e.NUMINT = :Numint and e.NUMREF is not null "
                                            "and coalesce(e.Componente, 'N') <> 'S')");
    for (const QString &local : locaisDaFilial(c))
        calcularNoLocal(c, local, produtos, {{QStringLiteral("Numint"), numint}}, QDateTime(inicio.date(), QTime(0, 0)));
    consultarDocumentos(c, QString::fromUtf8(
        "update DOCPAGIT set [Custo Médio] = coalesce((select c.CustoMedio from CustoMedioLocal c where c.LOCAL = :Local and c.NUMREF = DOCPAGIT.NUMREF\n"
        "    and c.DATA = (select max(x.DATA) from CustoMedioLocal x where x.LOCAL = :Local and x.NUMREF = DOCPAGIT.NUMREF and x.DATA <= :Data)), 0)\n"
        "where NUMINT = :Numint and NUMREF is not null and coalesce(Componente, 'N') <> 'S' and upper(ltrim(rtrim(TIPMOVIT))) = 'N'"),
        {{QStringLiteral("Numint"), numint}, {QStringLiteral("Local"), c.input(QStringLiteral("Local"))},
         {QStringLiteral("Data"), MomentoDoArgumento(c.input(QStringLiteral("Data")))}});
}

void buscarCustoMedioNoLocal(db::ProcedureCall &c)
{
    const db::Result r = consultarDocumentos(c, QStringLiteral(
        "select top 1 CustoMedio from CustoMedioLocal where LOCAL = :Local and NUMREF = :Numref and DATA <= :Data order by DATA desc"),
        {{QStringLiteral("Local"), c.input(QStringLiteral("Local"))}, {QStringLiteral("Numref"), c.input(QStringLiteral("Numref"))},
         {QStringLiteral("Data"), MomentoDoArgumento(c.input(QStringLiteral("Data")))}});
    c.outputs.insert(QStringLiteral("CustoMedio"), r.rows.empty() ? 0.0 : r.rows.front().value(0).toDouble());
}

// The stock of a product in a local at a moment: what the entries that move stock brought in less
// what the outputs took, cancelled documents aside.
void buscarEstoqueNoLocal(db::ProcedureCall &c)
{
    const QVariantMap p{{QStringLiteral("Local"), c.input(QStringLiteral("LOCAL"))},
                        {QStringLiteral("Numref"), qint64(c.input(QStringLiteral("NUMREF")).toDouble())},
                        {QStringLiteral("Data"), MomentoDoArgumento(c.input(QStringLiteral("DATA")))}};
    const db::Result r = consultarDocumentos(c, QStringLiteral(
        "select coalesce((select sum(i.QTDE) from DOCPAGIT i inner join DOCPAG d on d.NUMINT = i.NUMINT\n"
        "  where i.NUMREF = :Numref and coalesce(i.LOCALIT, d.LOCAL) = :Local and d.TIPMOV = 'E' and coalesce(i.TIPMOVIT, 'E') <> 'N'\n"
        "  and coalesce(i.Componente, 'N') <> 'S' and coalesce(d.SITPGTO, '') <> 'C' and coalesce(d.DATENT, d.DATAEMI) <= :Data), 0)\n"
        "- coalesce((select sum(i.QTDE) from DOCRECIT i inner join DOCREC d on d.NUMINT = i.NUMINT\n"
        "  where i.NUMREF = :Numref and coalesce(i.LOCALIT, d.LOCAL) = :Local and d.TIPMOV = 'S'\n"
        "  and coalesce(i.Componente, 'N') <> 'S' and coalesce(d.SITPGTO, '') <> 'C' and coalesce(d.DATSAI, d.DATAEMI) <= :Data), 0)"),
        p);
    c.outputs.insert(QStringLiteral("ESTOQUE"), r.rows.empty() ? 0.0 : r.rows.front().value(0).toDouble());
}

// The sale price of a product at a date for a whole quantity: the latest price in force whose
// minimum quantity the quantity reaches; null when the product has none.
void buscarPrecoVenda(db::ProcedureCall &c)
{
    const db::Result r = consultarDocumentos(c, QStringLiteral(
        "select top 1 PRECO from PRECOVENDA where NUMREF = :Numref and DATA <= :Data and coalesce(QTDEMIN, 0) <= :Qtde\n"
        "order by DATA desc, QTDEMIN desc"),
        {{QStringLiteral("Numref"), c.input(QStringLiteral("Numref"))},
         {QStringLiteral("Data"), MomentoDoArgumento(c.input(QStringLiteral("Data")))},
         {QStringLiteral("Qtde"), c.input(QStringLiteral("Qtde")).toDouble()}});
    c.outputs.insert(QStringLiteral("Preco"), r.rows.empty() ? QVariant() : r.rows.front().value(0));
}

}

double ArredondarDocumento(double valor)
{
    const double x = std::abs(valor) * 100;
    const double r = std::floor(x + 0.5001) / 100;
    return valor < 0 ? -r : r;
}

void RegistrarProcedimentosDosDocumentos()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        db::registerProcedure(QStringLiteral("VerificaTotitensDocpag"), [](db::ProcedureCall &c) { verificaTotitens(c, QStringLiteral("DOCPAG")); });
        db::registerProcedure(QStringLiteral("VerificaTotitensDocrec"), [](db::ProcedureCall &c) { verificaTotitens(c, QStringLiteral("DOCREC")); });
        db::registerProcedure(QStringLiteral("AutorizarPgtoConformePedido"), autorizarPgtoConformePedido);
        db::registerProcedure(QStringLiteral("CalcularCustoMedio"), calcularCustoMedio);
        db::registerProcedure(QStringLiteral("BuscarCustoMedioNoLocal"), buscarCustoMedioNoLocal);
        db::registerProcedure(QStringLiteral("CalcularCustoMedioDaEntrada"), calcularCustoMedioDaEntrada);
        db::registerProcedure(QStringLiteral("BuscarEstoqueNoLocal"), buscarEstoqueNoLocal);
        db::registerProcedure(QStringLiteral("BuscarPrecoVenda"), buscarPrecoVenda);
    });
}

}
