#include "database/procedures/DocumentosFinanceiros.h"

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

constexpr double Tolerancia = 4e-7;

db::Result consultar(db::ProcedureCall &chamada, const QString &sql, const QVariantMap &valores = {})
{
    db::Connection *conexao = chamada.session.current();
    if (!conexao)
        throw db::Error(QStringLiteral("Documentos: sem conexão com o banco de dados"));
    const db::ParamLookup parametros = [&](const QString &nome) {
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            if (it.key().compare(nome, Qt::CaseInsensitive) == 0)
                return it.value();
        return QVariant();
    };
    return chamada.session.execute(*conexao, sql, parametros, 0);
}

QDateTime momento(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    const QString texto = v.toString().trimmed();
    QDateTime d = QDateTime::fromString(texto.left(19), Qt::ISODate);
    if (!d.isValid())
        d = QDateTime(QDate::fromString(texto.left(10), Qt::ISODate), QTime(0, 0));
    return d;
}

// The component rows a composite product adds are not items of their own.
void verificaTotitens(db::ProcedureCall &c, const QString &tabela)
{
    const QVariantMap numint{{QStringLiteral("NUMINT"), c.input(QStringLiteral("NUMINT"))}};
    const db::Result m = consultar(c, QStringLiteral("select TOTITENS from %1 where NUMINT = :NUMINT").arg(tabela), numint);
    const db::Result itens = consultar(c, QStringLiteral("select QTDE, VALOR, IPI from %1IT where NUMINT = :NUMINT "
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
    const db::Result itens = consultar(c, QStringLiteral(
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
        coberto = coberto && quantidade <= pedida + Tolerancia
                  && ArredondarDocumento(quantidade * l.value(1).toDouble()) <= ArredondarDocumento(quantidade * l.value(3).toDouble()) + Tolerancia;
    }
    consultar(c, QStringLiteral("update DOCPAG set PgtoAutorizadoPorPedido = :Autorizado where NUMINT = :NUMINT"),
              {{QStringLiteral("NUMINT"), numint.first()}, {QStringLiteral("Autorizado"), coberto ? QStringLiteral("S") : QStringLiteral("N")}});
}

struct Posicao {
    double Saldo = 0, Custo = 0;
};

// The entries that move stock raise the balance at their own cost; the outputs lower it at the
// average. A cancelled document moves nothing. Everything from the start of the given day is
// worked out again, so a document dated by its day alone is never left out.
void calcularNoLocal(db::ProcedureCall &c, const QString &local, const QVariant &numref, const QDateTime &desde)
{
    // a date kept as its day alone sorts before that day's midnight with its time
    const QVariantMap p{{QStringLiteral("Local"), local}, {QStringLiteral("Numref"), numref}, {QStringLiteral("Data"), desde},
                        {QStringLiteral("Movimento"), desde.addMSecs(-1)}};
    Posicao pos;
    const db::Result antes = consultar(c, QStringLiteral(
        "select top 1 Saldo, CustoMedio from CustoMedioLocal where LOCAL = :Local and NUMREF = :Numref and DATA < :Data order by DATA desc"), p);
    if (!antes.rows.empty())
        pos = {antes.rows.front().value(0).toDouble(), antes.rows.front().value(1).toDouble()};
    consultar(c, QStringLiteral("delete from CustoMedioLocal where LOCAL = :Local and NUMREF = :Numref and DATA >= :Data"), p);
    const db::Result movimentos = consultar(c, QStringLiteral(
        "select coalesce(d.DATENT, d.DATAEMI) as Data, i.QTDE, i.VALOR, i.IPI, 1 as Entrada from DOCPAGIT i inner join DOCPAG d on d.NUMINT = i.NUMINT\n"
        "where i.NUMREF = :Numref and coalesce(i.LOCALIT, d.LOCAL) = :Local and d.TIPMOV = 'E' and coalesce(i.TIPMOVIT, 'E') <> 'N'\n"
        "  and coalesce(i.Componente, 'N') <> 'S' and coalesce(d.SITPGTO, '') <> 'C' and coalesce(d.DATENT, d.DATAEMI) > :Movimento\n"
        "union all\n"
        "select coalesce(d.DATSAI, d.DATAEMI), i.QTDE, 0, 0, 0 from DOCRECIT i inner join DOCREC d on d.NUMINT = i.NUMINT\n"
        "where i.NUMREF = :Numref and coalesce(i.LOCALIT, d.LOCAL) = :Local and d.TIPMOV = 'S'\n"
        "  and coalesce(i.Componente, 'N') <> 'S' and coalesce(d.SITPGTO, '') <> 'C' and coalesce(d.DATSAI, d.DATAEMI) > :Movimento\n"
        "order by 1, 5 desc"), p);
    std::map<QDateTime, Posicao> porData;
    for (const QVariantList &l : movimentos.rows) {
        const double q = l.value(1).toDouble();
        if (l.value(4).toInt() == 1) {
            const double unitario = l.value(2).toDouble() + l.value(3).toDouble();
            const double saldo = pos.Saldo + q;
            if (saldo > Tolerancia)
                pos.Custo = pos.Saldo > Tolerancia ? (pos.Saldo * pos.Custo + q * unitario) / saldo : unitario;
            pos.Saldo = saldo;
        } else {
            pos.Saldo -= q;
        }
        porData[momento(l.value(0))] = pos;
    }
    for (const auto &[data, posicao] : porData)
        consultar(c, QStringLiteral("insert into CustoMedioLocal (LOCAL, NUMREF, DATA, Saldo, CustoMedio) values (:Local, :Numref, :Data, :Saldo, :Custo)"),
                  {{QStringLiteral("Local"), local}, {QStringLiteral("Numref"), numref}, {QStringLiteral("Data"), data},
                   {QStringLiteral("Saldo"), posicao.Saldo}, {QStringLiteral("Custo"), posicao.Custo}});
}

void calcularCustoMedio(db::ProcedureCall &c)
{
    const QVariant numref = c.input(QStringLiteral("Numref"));
    const QDateTime inicio = momento(c.input(QStringLiteral("DataInicial")));
    if (numref.isNull() || !inicio.isValid())
        return;
    const db::Result locais = consultar(c, QStringLiteral("select LOCAL from LOCAL where FILIAL = :Filial"),
                                        {{QStringLiteral("Filial"), c.input(QStringLiteral("Filial"))}});
    for (const QVariantList &l : locais.rows)
        calcularNoLocal(c, l.value(0).toString(), numref, QDateTime(inicio.date(), QTime(0, 0)));
}

void buscarCustoMedioNoLocal(db::ProcedureCall &c)
{
    const db::Result r = consultar(c, QStringLiteral(
        "select top 1 CustoMedio from CustoMedioLocal where LOCAL = :Local and NUMREF = :Numref and DATA <= :Data order by DATA desc"),
        {{QStringLiteral("Local"), c.input(QStringLiteral("Local"))}, {QStringLiteral("Numref"), c.input(QStringLiteral("Numref"))},
         {QStringLiteral("Data"), momento(c.input(QStringLiteral("Data")))}});
    c.outputs.insert(QStringLiteral("CustoMedio"), r.rows.empty() ? 0.0 : r.rows.front().value(0).toDouble());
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
    });
}

}
