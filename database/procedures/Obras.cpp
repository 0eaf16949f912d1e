/*
 * Computes unit costs, prices, budget balances and schedule dates of works through SQL queries,
 * and offers them as scalar functions that SQL text calls by name. Registration wraps the helpers
 * in lambdas that answer null for a null row, works or input; the helpers then query on the
 * connection of the calling statement. Prices build up in layers: the item expression is summed
 * into a row's unit cost, unit costs times quantities give the direct cost behind the BDI, and the
 * BDI multiplies the unit cost. No result is kept between calls, so every call reads the tables
 * again.
 */
#include <QDateTime>
#include "database/procedures/Obras.h"

#include "platform/db/Procedures.h"
#include "platform/db/Session.h"

#include <QVariant>
#include <cmath>
#include <mutex>

namespace database {

const char *ExpressaoDoCustoDoItem()
{
    // An item without a matching REF row has a null TipoInsumo and falls to the ELSE branch,
    // priced as material. Equipment with Qtde 2, FatorProdutivo 0.75, Valor 100, CustoImprodutivo
    // 40 and Produção 10 costs (150 + 20) / 10 = 17. custoUnitario looks for the exact text
    // "coalesce(i.Qtde, 0)" in here, so a change of its spelling must be made there too.
    return "CASE WHEN r.TipoInsumo = 'Mão de obra' "
           "THEN coalesce(i.Qtde, 0) * coalesce(i.Valor, 0) / coalesce(nullif(s.\"Produção\", 0), 1) "
           "WHEN r.TipoInsumo = 'Equipamento' THEN (coalesce(i.Qtde, 0) * coalesce(i.FatorProdutivo, 1) * coalesce(i.Valor, 0) "
           "+ coalesce(i.Qtde, 0) * (1 - coalesce(i.FatorProdutivo, 1)) * coalesce(i.CustoImprodutivo, 0)) "
           "/ coalesce(nullif(s.\"Produção\", 0), 1) "
           "ELSE coalesce(i.Qtde, 0) * coalesce(i.Valor, 0) END";
}

double ArredondarObra(double valor, int casas)
{
    // The sign is taken off first so that negatives mirror positives. The extra 0.0001 also
    // absorbs binary error: 1.005 to two places scales to 100.49999..., which a plain 0.5 would
    // leave at 1.00, while 0.5001 brings it to 1.01.
    const double escala = std::pow(10.0, casas);
    const double r = std::floor(std::fabs(valor) * escala + 0.5001) / escala;
    return valor < 0 ? -r : r;
}

namespace {

db::Rowset consultar(db::FunctionCall &c, const QString &sql, const QVariantList &valores)
{
    // Without a connection the callers see an empty rowset and answer as they do for a row not
    // found: 0 for sums, null for the others.
    if (!c.connection)
        return {};
    return c.session.queryNative(*c.connection, sql, valores);
}

double custoUnitario(db::FunctionCall &c, qint64 servico)
{
    // The aggregate gives one row even when the service is unknown or has no items, and coalesce
    // makes that 0. The replacement matters when everything stored is whole: Qtde 3, Valor 5 and
    // Produção 2 would give 15 / 2 = 7 in integers instead of 7.5.
    const db::Rowset r = consultar(
        c,
        QStringLiteral(
            "SELECT coalesce(sum(%1), 0) "
            "FROM \"ServiçosObra\" s JOIN \"ItensServiçoObra\" i ON i.\"Id_ServiçosObra\" = s.Identificador "
            "LEFT JOIN REF r ON r.NUMREF = i.Material WHERE s.Identificador = ?")
            // the embedded engine divides stored whole numbers as integers: the quantity made a real first
            .arg(QString::fromUtf8(ExpressaoDoCustoDoItem()).replace(QStringLiteral("coalesce(i.Qtde, 0)"), QStringLiteral("(1.0 * coalesce(i.Qtde, 0))"))),
        {servico});
    if (r.rows.empty() || r.rows.front().isEmpty())
        return 0;
    return ArredondarObra(r.rows.front().front().toDouble(), 6);
}

QVariant bdi(db::FunctionCall &c, qint64 obra)
{
    const db::Rowset o = consultar(c,
                                   QStringLiteral("SELECT BDI, coalesce(\"Custo Indireto\", 0), "
                                                  "coalesce(Pis, 0) + coalesce(Cofins, 0) + coalesce(Iss, 0) + coalesce(Cpmf, 0) "
                                                  "+ coalesce(Irpj, 0) + coalesce(Cssl, 0) + coalesce(\"Despesa Financeira\", 0) "
                                                  "+ coalesce(\"Despesa Administrativa\", 0) + coalesce(\"Over especifico\", 0) "
                                                  "+ coalesce(Imprevisto, 0) + coalesce(Over, 0) + coalesce(Lucro, 0) "
                                                  "FROM Obra WHERE \"Número\" = ?"),
                                   {obra});
    if (o.rows.empty())
        return {};
    const QVariantList &linha = o.rows.front();
    // A BDI kept by the works wins and is returned as stored, neither rounded nor checked against
    // the rates.
    if (!linha.value(0).isNull())
        return linha.value(0).toDouble();
    // Rows that hang from an item of another row are auxiliary services and stay out of this sum;
    // the rows at the top of the spreadsheet alone make the direct cost. Each one costs a further
    // query in custoUnitario.
    const db::Rowset linhas = consultar(
        c, QStringLiteral("SELECT Identificador, coalesce(Qtde, 0) FROM \"ServiçosObra\" WHERE Obra = ? AND \"Id_ItensServiçoObra\" IS NULL"),
        {obra});
    double cd = 0;
    for (const QVariantList &l : linhas.rows)
        cd += l.value(1).toDouble() * custoUnitario(c, l.value(0).toLongLong());
    // This also keeps the division by cd below from meeting zero. It comes before the check of the
    // rates, so works without direct cost get 1 whatever their rates are.
    if (std::fabs(cd) < 0.0000004)
        return 1.0;
    const double soma = linha.value(2).toDouble();
    // rates of 100 % or more leave no price to reach: no factor
    if (soma >= 100)
        return {};
    // The result is a multiplier, not a percentage: direct cost 1000, indirect cost 100 and rates
    // of 20 give 1100 / 0.8 / 1000 = 1.375.
    return ArredondarObra((cd + linha.value(1).toDouble()) / (1 - soma * 0.01) / cd, 4);
}

QVariant precoInformandoBDI(db::FunctionCall &c, qint64 servico, const QVariant &fator)
{
    const db::Rowset r = consultar(c, QStringLiteral("SELECT BDI FROM \"ServiçosObra\" WHERE Identificador = ?"), {servico});
    if (r.rows.empty())
        return {};
    const QVariant proprio = r.rows.front().value(0);
    // The row's own factor goes before the one given, so a null factor, such as bdi returns for
    // rates of 100 or more, leaves the price null only for rows without their own.
    const QVariant usado = proprio.isNull() ? fator : proprio;
    if (usado.isNull())
        return {};
    return ArredondarObra(custoUnitario(c, servico) * usado.toDouble(), 6);
}

// Climbs from a row to the item it details, then to the row owning that item, until a row hangs
// from nothing. A row already at the top returns itself.
QVariant servicoPrincipal(db::FunctionCall &c, qint64 servico)
{
    qint64 atual = servico;
    // The bound ends a chain that loops back on itself: after 41 rows read without reaching a top
    // the answer is null. A top 40 levels above the start is still found.
    for (int nivel = 0; nivel <= 40; ++nivel) {
        const db::Rowset r = consultar(c,
                                       QStringLiteral("SELECT i.\"Id_ServiçosObra\" FROM \"ServiçosObra\" s "
                                                      "LEFT JOIN \"ItensServiçoObra\" i ON i.Identificador = s.\"Id_ItensServiçoObra\" "
                                                      "WHERE s.Identificador = ?"),
                                       {atual});
        if (r.rows.empty())
            return {};
        const QVariant acima = r.rows.front().value(0);
        // The LEFT JOIN gives null both for a row with no parent item and for one whose parent
        // item no longer exists; either counts as a top.
        if (acima.isNull())
            return atual;
        atual = acima.toLongLong();
    }
    return {};
}


// The budget of an input in a works: its quantity over the spreadsheet (auxiliary levels
// multiplied out); 0 without one.
double qtdeOrcadaDoInsumo(db::FunctionCall &c, const QVariant &insumo, const QVariant &obra)
{
    // The markers are bound by position, works first and input second, the reverse of the order of
    // this function's parameters.
    const db::Rowset r = consultar(c, QStringLiteral("SELECT coalesce(sum(Qtde), 0) FROM ListaDeInsumos WHERE Obra = ? AND Material = ?"),
                                   {obra.toLongLong(), insumo.toLongLong()});
    return r.rows.empty() ? 0 : r.rows.front().value(0).toDouble();
}

// Runs a query of one aggregate over an input in a works. The SQL passed in must have the marker
// of the works before that of the input, since the values are bound in that order.
double somaDoInsumo(db::FunctionCall &c, const QString &sql, const QVariant &insumo, const QVariant &obra)
{
    const db::Rowset r = consultar(c, sql, {obra.toLongLong(), insumo.toLongLong()});
    return r.rows.empty() ? 0 : r.rows.front().value(0).toDouble();
}

// Takes a date, a date and time, or text starting with yyyy-MM-dd or dd/MM/yyyy; a time after the
// tenth character is ignored. Null or unreadable input gives an invalid date, which the callers
// test for.
QDate dataDoArgumento(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDateTime || v.metaType().id() == QMetaType::QDate)
        return v.toDateTime().date();
    const QString t = v.toString().trimmed();
    QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    if (!d.isValid())
        d = QDate::fromString(t.left(10), QStringLiteral("dd/MM/yyyy"));
    return d;
}

// The first (or last) day of a schedule row's period: its month of the works, the day typed or
// the month's first (last), within the month.
QVariant dataDoCronograma(db::FunctionCall &c, const QVariant &id, bool final)
{
    const db::Rowset r = consultar(c,
                                   QStringLiteral("SELECT o.DataInicio, g.\"Mês\", g.Inicio, g.Final FROM \"CronogramaServiçoObra\" g "
                                                  "JOIN \"ServiçosObra\" s ON s.Identificador = g.\"Id_ServiçosObra\" "
                                                  "JOIN Obra o ON o.\"Número\" = s.Obra WHERE g.Identificador = ?"),
                                   {id.toLongLong()});
    if (r.rows.empty())
        return {};
    const QDate inicio = dataDoArgumento(r.rows.front().value(0));
    if (!inicio.isValid())
        return {};
    // The month is an offset from the start of the works, 0 being the starting month and null
    // counting as 0. addMonths shortens the day when needed, 31 January plus 1 landing on the last
    // of February, so just its year and month are used below.
    const QDate mes = inicio.addMonths(r.rows.front().value(1).toInt());
    const int dia = r.rows.front().value(final ? 3 : 2).toInt();
    // A null or zero day means none was typed. For February 2024 a typed last day of 31 becomes
    // 29, as does an empty one, and an empty first day becomes 1.
    const int d = dia > 0 ? std::min(dia, mes.daysInMonth()) : (final ? mes.daysInMonth() : 1);
    return QDateTime(QDate(mes.year(), mes.month(), d), QTime(0, 0));
}

}

QString BarraDoCronograma(const QDate &inicio, const QDate &final)
{
    if (!inicio.isValid() || !final.isValid())
        return {};
    QString barra(31, u' ');
    // one character a day of the start's month, marked from the first day to the last
    for (int d = 1; d <= 31; ++d) {
        // The places past the end of a short month stay blank, so the bar keeps its 31 characters.
        if (d > inicio.daysInMonth())
            break;
        const QDate dia(inicio.year(), inicio.month(), d);
        // A period running into later months is marked to the end of the first: 10 February to 5
        // March 2024 marks days 10 to 29. An end before the start marks nothing.
        if (dia >= inicio && dia <= final)
            barra[d - 1] = u'#';
    }
    return barra;
}

namespace {
}

void RegistrarFuncoesDasObras()
{
    // The flag lets the registration run once per process, however many callers or threads ask for
    // it.
    static std::once_flag feito;
    std::call_once(feito, [] {
        db::registerScalarFunction(QStringLiteral("ObterCustoUnitarioServico"), 1, [](db::FunctionCall &c) -> QVariant {
            const QVariant s = c.arguments.value(0);
            return s.isNull() ? QVariant() : QVariant(custoUnitario(c, s.toLongLong()));
        });
        db::registerScalarFunction(QStringLiteral("ObterBDI"), 1, [](db::FunctionCall &c) -> QVariant {
            const QVariant o = c.arguments.value(0);
            return o.isNull() ? QVariant() : bdi(c, o.toLongLong());
        });
        db::registerScalarFunction(QStringLiteral("ObterPrecoUnitarioServicoInformandoBDI"), 2, [](db::FunctionCall &c) -> QVariant {
            const QVariant s = c.arguments.value(0);
            return s.isNull() ? QVariant() : precoInformandoBDI(c, s.toLongLong(), c.arguments.value(1));
        });
        db::registerScalarFunction(QStringLiteral("ObterPrecoUnitarioServico"), 1, [](db::FunctionCall &c) -> QVariant {
            const QVariant s = c.arguments.value(0);
            if (s.isNull())
                return {};
            const db::Rowset r = consultar(c, QStringLiteral("SELECT Obra FROM \"ServiçosObra\" WHERE Identificador = ?"), {s.toLongLong()});
            if (r.rows.empty())
                return {};
            // The factor of the works is computed even when the row has its own BDI, which
            // precoInformandoBDI then prefers.
            return precoInformandoBDI(c, s.toLongLong(), bdi(c, r.rows.front().value(0).toLongLong()));
        });
        db::registerScalarFunction(QStringLiteral("ObterServicoPrincipal"), 1, [](db::FunctionCall &c) -> QVariant {
            const QVariant s = c.arguments.value(0);
            return s.isNull() ? QVariant() : servicoPrincipal(c, s.toLongLong());
        });
        // the budget a purchase for a works is checked against: an input the works did not
        // budget has 0 to buy
        db::registerScalarFunction(QStringLiteral("ObterQtdeInsumoObra"), 2, [](db::FunctionCall &c) -> QVariant {
            const QVariant i = c.arguments.value(0), o = c.arguments.value(1);
            return i.isNull() || o.isNull() ? QVariant() : QVariant(qtdeOrcadaDoInsumo(c, i, o));
        });
        db::registerScalarFunction(QString::fromUtf8("ObterValorOrçadoInsumoObra"), 2, [](db::FunctionCall &c) -> QVariant {
            const QVariant i = c.arguments.value(0), o = c.arguments.value(1);
            if (i.isNull() || o.isNull())
                return {};
            // An input can appear in several services at different values; the largest one is the
            // answer.
            return somaDoInsumo(c,
                                QStringLiteral("SELECT coalesce(max(i.Valor), 0) FROM \"ItensServiçoObra\" i "
                                               "JOIN \"ServiçosObra\" s ON s.Identificador = i.\"Id_ServiçosObra\" WHERE s.Obra = ? AND i.Material = ?"),
                                i, o);
        });
        db::registerScalarFunction(QStringLiteral("ObterSaldoInsumoObra"), 2, [](db::FunctionCall &c) -> QVariant {
            const QVariant i = c.arguments.value(0), o = c.arguments.value(1);
            if (i.isNull() || o.isNull())
                return {};
            // The works typed on the item goes before that of its document, so one payable can be
            // split among several works. The balance turns negative when more was bought than
            // budgeted: 100 budgeted less 110 bought gives -10.
            return qtdeOrcadaDoInsumo(c, i, o)
                   - somaDoInsumo(c,
                                  QStringLiteral("SELECT coalesce(sum(t.QTDE), 0) FROM DOCPAGIT t JOIN DOCPAG d ON d.NUMINT = t.NUMINT "
                                                 "WHERE coalesce(t.Obra, d.Obra) = ? AND t.NUMREF = ?"),
                                  i, o);
        });
        db::registerScalarFunction(QStringLiteral("ObterSaldoPedidoInsumoObra"), 2, [](db::FunctionCall &c) -> QVariant {
            const QVariant i = c.arguments.value(0), o = c.arguments.value(1);
            if (i.isNull() || o.isNull())
                return {};
            // Same balance against the orders: the item's works goes before the order's, and no
            // state of the order is looked at.
            return qtdeOrcadaDoInsumo(c, i, o)
                   - somaDoInsumo(c,
                                  QStringLiteral("SELECT coalesce(sum(t.QTDE), 0) FROM Pedidoit t JOIN PEDIDO p ON p.NUMPED = t.NUMPED "
                                                 "WHERE coalesce(t.Obra, p.Obra) = ? AND t.NUMREF = ?"),
                                  i, o);
        });
        db::registerScalarFunction(QStringLiteral("ObterDataInicialCronogramaObra"), 1, [](db::FunctionCall &c) -> QVariant {
            const QVariant g = c.arguments.value(0);
            return g.isNull() ? QVariant() : dataDoCronograma(c, g, false);
        });
        db::registerScalarFunction(QStringLiteral("ObterDataFinalCronogramaObra"), 1, [](db::FunctionCall &c) -> QVariant {
            const QVariant g = c.arguments.value(0);
            return g.isNull() ? QVariant() : dataDoCronograma(c, g, true);
        });
        db::registerScalarFunction(QStringLiteral("ObterBarra"), 2, [](db::FunctionCall &c) -> QVariant {
            // A missing or unreadable date gives an empty bar, handed to SQL as null; a bar of
            // blanks alone is still returned as text.
            const QString b = BarraDoCronograma(dataDoArgumento(c.arguments.value(0)), dataDoArgumento(c.arguments.value(1)));
            return b.isEmpty() ? QVariant() : QVariant(b);
        });
    });
}

}
