/*
 * Answers how much of a product is in stock and what it costs on average, for all places, a branch
 * or a single place, as procedures and functions callable by name. Each registered entry reads its
 * arguments, turns the date into a time limit and runs one query, with a condition on the place
 * chosen by Onde. Balances are summed from MovEstoque on each call, while costs are taken from the
 * latest CustoMedioLocal rows, so they are only as current as the last run of the calculation that
 * writes them. Missing or unreadable arguments give zero or no rows rather than an error. Parsed
 * dates are remembered per thread.
 */
#include "database/procedures/Estoque.h"

#include "database/procedures/ConsultaComValores_p.h"
#include "database/procedures/MomentoDoArgumento_p.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"
#include "platform/db/TableFunctions.h"

#include <mutex>

namespace database {

namespace {

// the company's own places of a branch: neither held by others nor answered for by another branch
const char kLocaisDaFilial[] = "select LOCAL from LOCAL where FILIAL = :Lugar and coalesce(Terceiro, 'N') = 'N' and FilialResponsavel is null";

// Each query in these procedures passes through here with its values by name. Callers may send a
// value the statement does not mention, such as Lugar when the condition covers all places.
db::Result consultarEstoque(db::Session &sessao, db::Connection *conexao, const QString &sql, const QVariantMap &valores)
{
    return ConsultarComValores(sessao, conexao, sql, valores, QStringLiteral("Estoque"));
}

// "before the day": the start of the given date, whatever time came with it
QDateTime inicioDoDia(const QVariant &data)
{
    // The time is dropped, so 5 March 14:30 becomes 5 March 00:00. A value that is no date gives
    // an invalid QDateTime, which the callers test.
    const auto ler = [](const QVariant &v) {
        const QDateTime d = MomentoDoArgumento(v);
        return d.isValid() ? QDateTime(d.date(), QTime(0, 0)) : QDateTime();
    };
    // a statement's rows ask with the same date text
    if (data.typeId() != QMetaType::QString)
        return ler(data);
    // The result depends on the text alone, so the text can serve as the key. Being per thread,
    // the store needs no lock.
    thread_local LidosDoTexto<QDateTime> lidos;
    return lidos(data.toString(), [&](const QString &) { return ler(data); });
}

// The last moment before the day, which the movements' moments are compared with.
QDateTime antesDoDia(const QDateTime &dia)
{
    // Remembers only the last day asked, since consecutive calls tend to repeat it. For 5 March
    // 00:00 the answer is 4 March 23:59:59.999; a movement stored as the bare text 2024-03-05
    // sorts after that and stays out, though it would sort before 2024-03-05 00:00:00.
    thread_local std::pair<QDateTime, QDateTime> ultimo;
    if (ultimo.first != dia || !ultimo.second.isValid())
        ultimo = {dia, dia.addMSecs(-1)};
    return ultimo.second;
}

enum class Onde { Todos, Filial, Local };

QString condicaoDoLugar(Onde onde, const QString &coluna)
{
    switch (onde) {
    case Onde::Todos: return QStringLiteral("1 = 1");
    case Onde::Filial: return coluna + QStringLiteral(" in (") + QLatin1String(kLocaisDaFilial) + u')';
    case Onde::Local: return coluna + QStringLiteral(" = :Lugar");
    }
    return {};
}

// Stock at the start of the given day, as the plain sum of Qtde, which counts on exits being
// stored as negative quantities. With +10 on 4 March and -3 on 5 March, asking for 5 March at any
// hour gives 10.
double estoqueInicial(db::Session &s, db::Connection *c, Onde onde, const QVariant &lugar, const QVariant &produto, const QVariant &data)
{
    const QDateTime dia = inicioDoDia(data);
    if ((onde != Onde::Todos && lugar.isNull()) || produto.isNull() || !dia.isValid())
        return 0;
    // The product goes through a double so that a number arriving as 15.0 is still bound as the
    // whole 15.
    const db::Result r = consultarEstoque(s, c, QStringLiteral(
        "select coalesce(sum(Qtde), 0) from MovEstoque where Produto = :Numref and %1 and Data <= :Antes").arg(condicaoDoLugar(onde, QStringLiteral("Local"))),
        {{QStringLiteral("Lugar"), lugar.toString()}, {QStringLiteral("Numref"), qint64(produto.toDouble())},
         // a date kept as its day alone sorts before that day's midnight with its time
         {QStringLiteral("Antes"), antesDoDia(dia)}});
    return r.rows.empty() ? 0.0 : r.rows.front().value(0).toDouble();
}

// Each place's last position before the day; a branch weighs its places by their positive
// balances, and with none left has no cost.
double custoMedioInicial(db::Session &s, db::Connection *c, Onde onde, const QVariant &lugar, const QVariant &produto, const QVariant &data)
{
    const QDateTime dia = inicioDoDia(data);
    if (lugar.isNull() || produto.isNull() || !dia.isValid())
        return 0;
    // The inner select is tied to the place of the outer row, so each place contributes its own
    // latest position even when those dates differ. The limit is strict: a position dated at the
    // very start of the day is left out.
    const QString ultima = QStringLiteral(
        "from CustoMedioLocal c where c.NUMREF = :Numref and %1\n"
        "  and c.DATA = (select max(x.DATA) from CustoMedioLocal x where x.LOCAL = c.LOCAL and x.NUMREF = c.NUMREF and x.DATA < :Dia)")
        .arg(condicaoDoLugar(onde, QStringLiteral("c.LOCAL")));
    // For a single place, max() makes sure a row comes back even when there is no position, and
    // coalesce turns it into zero. For a branch, 10 units at 2.00, 30 at 4.00 and -5 at 9.00 give
    // (20 + 120) / 40 = 3.50, the negative balance being ignored. The outer case also prevents a
    // division by zero, both when no balance is positive and when no place has a position.
    const QString sql = onde == Onde::Local
        ? QStringLiteral("select coalesce(max(c.CustoMedio), 0) ") + ultima
        : QStringLiteral("select case when sum(case when c.Saldo > 0 then c.Saldo else 0 end) > 0\n"
                         "  then sum(case when c.Saldo > 0 then c.Saldo * c.CustoMedio else 0 end) / sum(case when c.Saldo > 0 then c.Saldo else 0 end)\n"
                         "  else 0 end ") + ultima;
    const db::Result r = consultarEstoque(s, c, sql,
        {{QStringLiteral("Lugar"), lugar.toString()}, {QStringLiteral("Numref"), qint64(produto.toDouble())}, {QStringLiteral("Dia"), dia}});
    return r.rows.empty() ? 0.0 : r.rows.front().value(0).toDouble();
}

// "At the date": through the end of the given day, whatever time came with it.
QDateTime fimDoDia(const QVariant &data)
{
    // The result is the start of the next day and must be compared with "<": 5 March 14:30 gives 6
    // March 00:00, so the whole of 5 March counts.
    const QDateTime d = MomentoDoArgumento(data);
    return d.isValid() ? QDateTime(d.date().addDays(1), QTime(0, 0)) : QDateTime();
}

// The colour of a movement is its item's; an item without one moves the stock kept without colour.
const char kCorDoMovimento[] =
    "coalesce(case when m.TabItem = 'P' then (select p.COR from DOCPAGIT p where p.ID_ITEM = m.Ordem)\n"
    "  else (select r.COR from DOCRECIT r where r.ID_ITEM = m.Ordem) end, '') = :Cor";

// The stock before `limite` (exclusive) at a place or a branch's own places, of one colour when
// `cor` is given (a null colour is the stock kept without one).
double estoqueAntesDe(db::Session &s, db::Connection *c, Onde onde, const QVariant &lugar, const QVariant &produto, const QDateTime &limite,
                      bool porCor, const QVariant &cor)
{
    // As in estoqueInicial, a missing argument gives zero. The limit is used exactly as received,
    // so the choice between a moment and a whole day belongs to the caller.
    if ((onde != Onde::Todos && lugar.isNull()) || produto.isNull() || !limite.isValid())
        return 0;
    // The colour condition refers to the movement as m, so the alias must stay as it is. Without
    // porCor nothing is added and all colours are summed together, which differs from asking for a
    // null colour.
    const db::Result r = consultarEstoque(s, c, QStringLiteral(
        "select coalesce(sum(m.Qtde), 0) from MovEstoque m where m.Produto = :Numref and %1 and m.Data < :Limite%2")
        .arg(condicaoDoLugar(onde, QStringLiteral("m.Local")), porCor ? QStringLiteral(" and ") + QLatin1String(kCorDoMovimento) : QString()),
        {{QStringLiteral("Lugar"), lugar.toString()}, {QStringLiteral("Numref"), qint64(produto.toDouble())},
         {QStringLiteral("Limite"), limite}, {QStringLiteral("Cor"), cor.toString().trimmed()}});
    return r.rows.empty() ? 0.0 : r.rows.front().value(0).toDouble();
}

// The stock procedures "at the date" (through the end of that day) and "initial" with a moment
// (before it); by colour or not.
db::Procedure procedimentoNaData(Onde onde, const char *lugar, bool inicial, bool porCor)
{
    // The closure outlives this call and keeps only the pointer to the input's name, so that name
    // must be a string literal. For 5 March 14:30 the initial form counts what came before 14:30,
    // and the other form everything before 6 March 00:00.
    return [onde, lugar, inicial, porCor](db::ProcedureCall &c) {
        const QVariant data = c.input(QStringLiteral("DATA"));
        const QDateTime limite = inicial ? MomentoDoArgumento(data) : fimDoDia(data);
        c.outputs.insert(QStringLiteral("ESTOQUE"),
                         estoqueAntesDe(c.session, c.session.current(), onde, c.input(QString::fromLatin1(lugar)), c.input(QStringLiteral("NUMREF")),
                                        limite, porCor, porCor ? c.input(QStringLiteral("COR")) : QVariant()));
    };
}

// The most recent entry or exit date of any document.
void buscarDataUltimoMovimento(db::ProcedureCall &c)
{
    // max() ignores nulls, so documents without the date do not matter; with no date in either
    // table the output is null. Cancelled documents are not filtered out.
    const db::Result r = consultarEstoque(c.session, c.session.current(), QStringLiteral(
        "select max(t.Data) from (select max(DATENT) as Data from DOCPAG union all select max(DATSAI) from DOCREC) t"), {});
    const QDateTime d = r.rows.empty() ? QDateTime() : MomentoDoArgumento(r.rows.front().value(0));
    c.outputs.insert(QStringLiteral("DATA"), d.isValid() ? QVariant(d) : QVariant());
}

// Serves both stock and cost at the start of a day, and the output's name follows the choice. A
// null name means there is no place to read, as for the stock of all places. The pointer is kept
// by the closure, so it must be a literal here too.
db::Procedure procedimento(Onde onde, const char *lugar, bool custo)
{
    return [onde, lugar, custo](db::ProcedureCall &c) {
        const QVariant l = lugar ? c.input(QString::fromLatin1(lugar)) : QVariant();
        const QVariant produto = c.input(QStringLiteral("NUMREF")), data = c.input(QStringLiteral("DATA"));
        if (custo)
            c.outputs.insert(QStringLiteral("CUSTOMEDIO"), custoMedioInicial(c.session, c.session.current(), onde, l, produto, data));
        else
            c.outputs.insert(QStringLiteral("ESTOQUE"), estoqueInicial(c.session, c.session.current(), onde, l, produto, data));
    };
}

double numero(const QVariant &v) { return v.isNull() ? 0.0 : v.toDouble(); }

// The products a branch (every place when none is given) holds at the end of the base day and
// that had no exit in the period, whole days, with their last exit and that stock.
void produtoSemVenda(db::TableFunctionCall &f)
{
    // Both limits that close a range are the start of the following day. A period from 1 to 31
    // March covers 1 March 00:00 up to, but not including, 1 April 00:00.
    const QDateTime inicio = inicioDoDia(f.argument(QStringLiteral("DataIni")));
    const QDateTime depoisDoFim = fimDoDia(f.argument(QStringLiteral("DataFim")));
    const QDateTime depoisDaBase = fimDoDia(f.argument(QStringLiteral("DataBase")));
    if (!inicio.isValid() || !depoisDoFim.isValid() || !depoisDaBase.isValid())
        return;
    const QString filial = f.argument(QStringLiteral("Filial")).toString().trimmed();
    // The same condition is built twice because it applies to two aliases: m for the stock and s
    // for the exits. With a branch given, a sale made only from another branch's places does not
    // take the product off this list.
    const QString lugar = filial.isEmpty() ? QStringLiteral("1 = 1") : condicaoDoLugar(Onde::Filial, QStringLiteral("m.Local"));
    const QString lugarDaSaida = filial.isEmpty() ? QStringLiteral("1 = 1") : condicaoDoLugar(Onde::Filial, QStringLiteral("s.Local"));
    // Stock and last exit are both cut at the base day, while the period only decides which
    // products are excluded. The last test keeps any balance other than zero, so negative stock is
    // listed as well.
    const db::Result r = consultarEstoque(f.session, f.connection, QStringLiteral(
        "select r.Numref, r.Ident, r.Unidade,\n"
        "  (select max(s.Data) from MovEstoque s where s.Produto = r.Numref and s.tipmov = 'S' and s.Data < :DepoisDaBase and %2) as Movimento,\n"
        "  sum(m.Qtde) as Estoque\n"
        "from MovEstoque m inner join REF r on r.Numref = m.Produto\n"
        "where m.Data < :DepoisDaBase and %1\n"
        "  and not exists (select 1 from MovEstoque s where s.Produto = m.Produto and s.tipmov = 'S' and s.Data >= :Inicio\n"
        "                  and s.Data < :DepoisDoFim and %2)\n"
        "group by r.Numref, r.Ident, r.Unidade\n"
        "having sum(m.Qtde) <> 0").arg(lugar, lugarDaSaida),
        {{QStringLiteral("Lugar"), filial}, {QStringLiteral("Inicio"), inicio}, {QStringLiteral("DepoisDoFim"), depoisDoFim},
         {QStringLiteral("DepoisDaBase"), depoisDaBase}});
    // The values must follow the order of the columns declared where ProdutoSemVenda is
    // registered. A product that had no exit up to the base day gets a null date.
    for (const QVariantList &l : r.rows) {
        const QDateTime movimento = MomentoDoArgumento(l.value(3));
        f.rows.push_back({l.value(0), l.value(1), l.value(2), movimento.isValid() ? QVariant(movimento) : QVariant(), l.value(4)});
    }
}

}

double ValorDoCustoMedio(const QString &baseFiscal, double valor, double icms, double ipi, double despesas, double icmsStInc,
                         double icmsDesp, double ipiDesp, double pis, double cofins)
{
    const QString base = baseFiscal.trimmed().toUpper();
    double v = valor + ipi + despesas + icmsStInc + ipiDesp;
    if (base == u"R" || base == u"I")
        v -= icms + icmsDesp + pis + cofins;
    if (base == u"I")
        v -= ipi + ipiDesp;
    return v;
}

void RegistrarProcedimentosDoEstoque()
{
    static std::once_flag feito;
    // The flags passed to the two factories decide what each name does: the last one of
    // procedimento asks for cost instead of stock, and those of procedimentoNaData are the initial
    // form and the split by colour.
    std::call_once(feito, [] {
        db::registerProcedure(QStringLiteral("BuscarEstoqueInicial"), procedimento(Onde::Todos, nullptr, false));
        db::registerProcedure(QStringLiteral("BuscarEstoqueInicialNaFilial"), procedimento(Onde::Filial, "FILIAL", false));
        db::registerProcedure(QStringLiteral("BuscarEstoqueInicialNoLocal"), procedimento(Onde::Local, "LOCAL", false));
        db::registerProcedure(QStringLiteral("BuscarCustoMedioInicialNaFilial"), procedimento(Onde::Filial, "FILIAL", true));
        db::registerProcedure(QStringLiteral("BuscarCustoMedioInicialNoLocal"), procedimento(Onde::Local, "LOCAL", true));
        db::registerProcedure(QStringLiteral("BuscarEstoqueNaFilial"), procedimentoNaData(Onde::Filial, "FILIAL", false, false));
        db::registerProcedure(QStringLiteral("BuscarEstoqueNoLocalCor"), procedimentoNaData(Onde::Local, "LOCAL", false, true));
        // Unlike BuscarEstoqueInicialNoLocal, which goes back to the start of the day, the initial
        // forms by colour respect the time: asked for 14:30, they include that day's earlier
        // movements.
        db::registerProcedure(QStringLiteral("BuscarEstoqueInicialNoLocalCor"), procedimentoNaData(Onde::Local, "LOCAL", true, true));
        db::registerProcedure(QStringLiteral("BuscarEstoqueNaFilialCor"), procedimentoNaData(Onde::Filial, "FILIAL", false, true));
        db::registerProcedure(QStringLiteral("BuscarEstoqueInicialNaFilialCor"), procedimentoNaData(Onde::Filial, "FILIAL", true, true));
        // at the date: the cost before the next day
        db::registerProcedure(QStringLiteral("BuscarCustoMedioNaFilial"), [](db::ProcedureCall &c) {
            // custoMedioInicial looks strictly before the day it receives, so passing 6 March
            // yields the cost at the end of 5 March. An unreadable date is handed on as null and
            // gives zero.
            const QDateTime depois = fimDoDia(c.input(QStringLiteral("DATA")));
            c.outputs.insert(QStringLiteral("CUSTOMEDIO"), custoMedioInicial(c.session, c.session.current(), Onde::Filial, c.input(QStringLiteral("FILIAL")),
                                                                           c.input(QStringLiteral("NUMREF")), depois.isValid() ? QVariant(depois) : QVariant()));
        });
        db::registerProcedure(QStringLiteral("BuscarDataUltimoMovimento"), buscarDataUltimoMovimento);
        // the three last arguments of the branch's forms are unused
        db::registerScalarFunction(QStringLiteral("FBuscarEstoqueInicialNaFilial"), 6, [](db::FunctionCall &f) {
            return QVariant(estoqueInicial(f.session, f.connection, Onde::Filial, f.arguments.value(0), f.arguments.value(1), f.arguments.value(2)));
        });
        // The arguments are taken by position: place, product and date. One that is null gives
        // zero.
        db::registerScalarFunction(QStringLiteral("FBuscarEstoqueInicialNoLocal"), 3, [](db::FunctionCall &f) {
            return QVariant(estoqueInicial(f.session, f.connection, Onde::Local, f.arguments.value(0), f.arguments.value(1), f.arguments.value(2)));
        });
        db::registerScalarFunction(QStringLiteral("FBuscarCustoMedioInicialNaFilial"), 6, [](db::FunctionCall &f) {
            return QVariant(custoMedioInicial(f.session, f.connection, Onde::Filial, f.arguments.value(0), f.arguments.value(1), f.arguments.value(2)));
        });
        // After the name come the parameters, the columns and the column types. The last two lists
        // pair up by position, so a new column needs an entry in both and a value in the rows of
        // produtoSemVenda.
        db::registerTableFunction({QStringLiteral("ProdutoSemVenda"),
                                   {QStringLiteral("DataIni"), QStringLiteral("DataFim"), QStringLiteral("DataBase"), QStringLiteral("Filial")},
                                   {QStringLiteral("Produto"), QString::fromUtf8("Identificação"), QStringLiteral("Unidade"),
                                    QStringLiteral("Movimento"), QStringLiteral("Estoque")},
                                   {QStringLiteral("INT"), QStringLiteral("VARCHAR(200)"), QStringLiteral("VARCHAR(6)"), QStringLiteral("DATETIME"),
                                    QStringLiteral("NUMERIC(15,4)")},
                                   produtoSemVenda});
        // asked for every movement a statement reads through the view
        db::registerScalarFunction(QStringLiteral("MomentoDoMovimento"), 1, [](db::FunctionCall &f) {
            const QVariant &a = f.arguments.value(0);
            if (a.isNull())
                return QVariant();
            thread_local LidosDoTexto<QVariant> lidos;
            // The text has a fixed width from year to millisecond, so comparing two of them as
            // text compares the moments: 5 March 2024 14:30 becomes 2024-03-05 14:30:00.000. A
            // value that cannot be read gives null.
            return lidos(a.toString(), [&a](const QString &) {
                const QDateTime d = MomentoDoArgumento(a);
                return d.isValid() ? QVariant(d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))) : QVariant();
            });
        });
        // The second argument is accepted but not read: the amounts start at index 2 and follow
        // the parameter order of ValorDoCustoMedio. Each null amount counts as zero, so one
        // missing tax does not void the result.
        db::registerScalarFunction(QStringLiteral("CalcularValorDoCustoMedio"), 11, [](db::FunctionCall &f) {
            const QVariantList &a = f.arguments;
            return QVariant(ValorDoCustoMedio(a.value(0).toString(), numero(a.value(2)), numero(a.value(3)), numero(a.value(4)), numero(a.value(5)),
                                              numero(a.value(6)), numero(a.value(7)), numero(a.value(8)), numero(a.value(9)), numero(a.value(10))));
        });
    });
}

}
