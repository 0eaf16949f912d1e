// A product's price by characteristic is the "Preço" row whose columns named like the call's
// inputs hold those values; without one the plain price stands.
#include "database/procedures/PrecosDoOrcamento.h"

#include "database/procedures/ConsultaComValores_p.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"
#include "platform/db/TableFunctions.h"

#include <QDateTime>
#include <mutex>

namespace database {

namespace {

// The label passed on is common to the queries below, whichever price or balance they read.
db::Result consultarPreco(db::Session &sessao, db::Connection *conexao, const QString &sql, const QVariantMap &valores)
{
    return ConsultarComValores(sessao, conexao, sql, valores, QString::fromUtf8("Preços"));
}

// A missing row and a null value both come out as null, which the callers take as "no price" or
// "no limit".
QVariant primeiroValor(const db::Result &r)
{
    return r.rows.empty() || r.rows.front().isEmpty() ? QVariant() : r.rows.front().value(0);
}

// The "Preço" price of the product whose characteristic columns equal the inputs of those names;
// null when no input names such a column or no row matches.
QVariant precoPorCaracteristica(db::ProcedureCall &c)
{
    db::Connection *conexao = c.session.current();
    // The impossible condition returns no rows, only the column list, so a characteristic column
    // added to the table is picked up without a change here.
    const db::Result colunas = consultarPreco(c.session, conexao, QStringLiteral("select * from [Preço] where 1=0"), {});
    QStringList condicoes;
    QVariantMap valores{{QStringLiteral("Produto"), c.input(QStringLiteral("Numref"))}};
    int n = 0;
    for (const db::ResultColumn &coluna : colunas.columns) {
        const QString nome = coluna.name;
        // These three are the key, the product (already bound from Numref) and the answer itself,
        // so they can't be characteristics.
        if (nome.compare(u"ID", Qt::CaseInsensitive) == 0 || nome.compare(u"Produto", Qt::CaseInsensitive) == 0 ||
            nome.compare(u"Preco", Qt::CaseInsensitive) == 0)
            continue;
        // An invalid value means the call has no input of that name, and the column is left out of
        // the search. A null input is still valid and must match a null column.
        const QVariant valor = c.input(nome);
        if (!valor.isValid())
            continue;
        // the name comes from the catalogue, the value is bound
        const QString parametro = QStringLiteral("C%1").arg(++n);
        QString nomeCitado = nome;
        // Doubling the closing bracket keeps a name that contains one inside its quotes.
        nomeCitado.replace(u']', QStringLiteral("]]"));
        // Equality with null never holds in SQL, hence the separate form. If the table had columns
        // Cor and Tamanho and the inputs were "Azul" and null, the conditions would be [Cor] = :C1
        // and [Tamanho] is null.
        condicoes << (valor.isNull() ? QStringLiteral("[%1] is null").arg(nomeCitado)
                                     : QStringLiteral("[%1] = :%2").arg(nomeCitado, parametro));
        valores.insert(parametro, valor);
    }
    // Without this exit the query below would end in a bare "and"; null sends the caller to its
    // plain price.
    if (condicoes.isEmpty())
        return {};
    // When several rows match, the lowest ID wins, so the answer doesn't depend on row order.
    return primeiroValor(consultarPreco(c.session, conexao,
                                        QStringLiteral("select top 1 Preco from [Preço] where Produto = :Produto and %1 order by ID")
                                            .arg(condicoes.join(QStringLiteral(" and "))),
                                        valores));
}

// Text is cut to 19 characters, the length of an ISO date and time to the second, which drops
// fractions and offsets. Missing or unreadable text falls back to today at midnight.
QDateTime momentoDoPreco(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    const QDateTime d = QDateTime::fromString(v.toString().trimmed().left(19), Qt::ISODate);
    return d.isValid() ? d : QDateTime(QDate::currentDate(), QTime(0, 0));
}

void precoDeVendaComCaracteristica(db::ProcedureCall &c)
{
    QVariant preco = precoPorCaracteristica(c);
    // A matching characteristic row whose Preco is null also lands here. The date ranks before the
    // minimum: among rows of one date with minimums 0, 10 and 50, a quantity of 20 takes the row
    // of 10, but a newer row with minimum 0 beats them all.
    if (preco.isNull()) {
        // the plain sale price: the latest in force that the whole quantity reaches
        preco = primeiroValor(consultarPreco(
            c.session, c.session.current(),
            QStringLiteral("select top 1 PRECO from PRECOVENDA where NUMREF = :Numref and DATA <= :Data and "
                           "coalesce(QTDEMIN, 0) <= :Qtde order by DATA desc, QTDEMIN desc"),
            {{QStringLiteral("Numref"), c.input(QStringLiteral("Numref"))},
             {QStringLiteral("Data"), momentoDoPreco(c.input(QStringLiteral("Data")))},
             {QStringLiteral("Qtde"), c.input(QStringLiteral("Qtde")).toDouble()}}));
    }
    c.outputs.insert(QStringLiteral("Preco"), preco);
}

// Serves both BuscarCustoUnitario and the purchase price below; an unknown product gives null.
QVariant custoUnitario(db::Session &sessao, db::Connection *conexao, const QVariant &numref)
{
    return primeiroValor(
        consultarPreco(sessao, conexao, QStringLiteral("select VALTABEXT from REF where NUMREF = :Numref"), {{QStringLiteral("Numref"), numref}}));
}

// The fallback is the product's single cost in REF, so unlike the sale price it depends on neither
// date nor quantity.
void precoDeCompraComCaracteristica(db::ProcedureCall &c)
{
    QVariant preco = precoPorCaracteristica(c);
    if (preco.isNull())
        preco = custoUnitario(c.session, c.session.current(), c.input(QStringLiteral("Numref")));
    c.outputs.insert(QStringLiteral("Preco"), preco);
}

// What a person may still buy on credit: the customer's limit less what is open of its
// receivables; null without a limit.
QVariant saldoLimiteCredito(db::FunctionCall &f)
{
    if (f.arguments.isEmpty() || f.arguments.front().isNull() || !f.connection)
        return {};
    const QVariant pessoa = f.arguments.front();
    const QVariant limite = primeiroValor(consultarPreco(f.session, f.connection,
                                                         QStringLiteral("select LIMCREDIT from CLIENTE where CLIENTE = :P"),
                                                         {{QStringLiteral("P"), pessoa}}));
    // No customer row or an empty LIMCREDIT means no limit is set, which differs from a limit of
    // 0.
    if (limite.isNull())
        return {};
    // Each sum has its own coalesce because a sum over no rows is null and would turn the whole
    // total null.
    const QVariant aberto = primeiroValor(consultarPreco(
        f.session, f.connection,
        QStringLiteral("select coalesce((select sum(VALOR) from DOCREC where CLIENTE = :P and SITPGTO = 'P'), 0) + "
                       "coalesce((select sum(v.VALOR) from DOCRECVC v inner join DOCREC d on d.NUMINT = v.NUMINT "
                       "where d.CLIENTE = :P2 and v.SITPGTO = 'P'), 0)"),
        {{QStringLiteral("P"), pessoa}, {QStringLiteral("P2"), pessoa}}));
    // The balance may be negative: a limit of 1000 with 700 open in DOCREC and 500 in DOCRECVC
    // gives -200.
    return limite.toDouble() - aberto.toDouble();
}

// dbo.ValoresPendentesCliente(@CLIENTE): the customer's receivables still open whose due date
// has passed, the document's own instalment and those of DOCRECVC, oldest first.
void valoresPendentesCliente(db::TableFunctionCall &chamada)
{
    const QVariant cliente = chamada.argument(QStringLiteral("CLIENTE"));
    if (cliente.isNull())
        return;
    // Midnight today with a strict comparison leaves out what falls due today.
    const QDateTime hoje(QDate::currentDate(), QTime(0, 0));
    // "union all" keeps rows that happen to be equal, so no debt is merged away. An instalment
    // without its own code, number or series takes its document's.
    const db::Result r = consultarPreco(
        chamada.session, chamada.connection,
        QStringLiteral("select NUMINT, CODDOC, NUMDOC, SERDOC, VALOR, DATAVENC from ("
                       "select d.NUMINT as NUMINT, d.CODDOC as CODDOC, d.NUMDOC as NUMDOC, d.SERDOC as SERDOC, "
                       "d.VALOR as VALOR, d.DATAVENC as DATAVENC from DOCREC d "
                       "where d.CLIENTE = :C1 and d.SITPGTO = 'P' and d.DATAVENC < :H1 "
                       "union all select v.NUMINT as NUMINT, coalesce(v.CODDOC, d.CODDOC) as CODDOC, "
                       "coalesce(v.NUMDOC, d.NUMDOC) as NUMDOC, coalesce(v.SERDOC, d.SERDOC) as SERDOC, "
                       "v.VALOR as VALOR, v.DATAVENC as DATAVENC from DOCRECVC v inner join DOCREC d on d.NUMINT = v.NUMINT "
                       "where d.CLIENTE = :C2 and v.SITPGTO = 'P' and v.DATAVENC < :H2) p order by DATAVENC, NUMINT"),
        {{QStringLiteral("C1"), cliente}, {QStringLiteral("C2"), cliente}, {QStringLiteral("H1"), hoje}, {QStringLiteral("H2"), hoje}});
    // Rows are passed on as they are, so the select's column order must match the columns declared
    // at registration.
    for (const QVariantList &linha : r.rows)
        chamada.rows.push_back(linha);
}

} // namespace

// Repeated calls do nothing after the first, as the flag lets the block run once per process.
void RegistrarPrecosDoOrcamento()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        db::registerProcedure(QStringLiteral("BuscarPrecoVendaComCaracteristica"), precoDeVendaComCaracteristica);
        // the wholesale price of a characteristic is kept in the same table
        db::registerProcedure(QStringLiteral("BuscarPrecoVendaComCaracteristicaAtacado"), precoDeVendaComCaracteristica);
        db::registerProcedure(QStringLiteral("BuscarPrecoCompraComCaracteristica"), precoDeCompraComCaracteristica);
        // The only handler written in place: it puts custoUnitario's result in the output Custo,
        // not in Preco as the price procedures do.
        db::registerProcedure(QStringLiteral("BuscarCustoUnitario"), [](db::ProcedureCall &c) {
            c.outputs.insert(QStringLiteral("Custo"), custoUnitario(c.session, c.session.current(), c.input(QStringLiteral("Numref"))));
        });
        db::registerScalarFunction(QStringLiteral("CalcularSaldoLimiteCredito"), 1, saldoLimiteCredito);
        // The lists are the name, the parameters, the columns and the column types; the last two
        // pair up by position, so a new column needs an entry in both and in the select.
        db::registerTableFunction({QStringLiteral("ValoresPendentesCliente"),
                                   {QStringLiteral("CLIENTE")},
                                   {QStringLiteral("NUMINT"), QStringLiteral("CODDOC"), QStringLiteral("NUMDOC"), QStringLiteral("SERDOC"),
                                    QStringLiteral("VALOR"), QStringLiteral("DATAVENC")},
                                   {QStringLiteral("INT"), QStringLiteral("VARCHAR(3)"), QStringLiteral("NUMERIC(15,0)"),
                                    QStringLiteral("VARCHAR(3)"), QStringLiteral("NUMERIC(15,2)"), QStringLiteral("DATETIME")},
                                   valoresPendentesCliente});
    });
}

}
