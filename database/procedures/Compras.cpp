/*
 * Runs purchasing's stored routines in C++ on the caller's own database connection. A procedure
 * takes its inputs by name and leaves its results in `c.outputs`, while a scalar function takes
 * its argument by position and returns one value. Both send their SQL through `consultarCompras`,
 * which throws when there is no connection. One routine writes, the quotation authorisation; the
 * others read. The routines answer to their names once the registration at the end has run, and
 * the requisition statement is plain text that its caller executes.
 */
#include "database/procedures/Compras.h"

#include "database/procedures/ConsultaComValores_p.h"
#include "database/procedures/DocumentosFinanceiros.h"
#include "database/procedures/Estoque.h"
#include "database/procedures/RegistrosFiscais.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"

#include <QDateTime>

#include <mutex>

namespace database {

namespace {

db::Result consultarCompras(db::Session &sessao, db::Connection *conexao, const QString &sql, const QVariantMap &valores)
{
    return ConsultarComValores(sessao, conexao, sql, valores, QStringLiteral("Compras"));
}

// A procedure works on the session's current connection. The scalar functions use the overload
// above instead, because their call carries its own connection.
db::Result consultarCompras(db::ProcedureCall &c, const QString &sql, const QVariantMap &valores)
{
    return consultarCompras(c.session, c.session.current(), sql, valores);
}

// A number as the engine hands it, without the general conversion for the kinds it hands.
double numeroLido(const QVariant &v)
{
    // A null cell gives 0 here, so an order line without IPI still counts its quantity times its
    // unit value.
    switch (v.typeId()) {
    case QMetaType::Double:
        return qvariant_cast<double>(v);
    case QMetaType::LongLong:
        return double(qvariant_cast<qlonglong>(v));
    case QMetaType::Int:
        return qvariant_cast<int>(v);
    default:
        return v.toDouble();
    }
}

// Each line rounded as the editor rounds it; `Arredondar` other than 0 rounds the sum of the
// unrounded lines instead.
void verificaTotitensPedido(db::ProcedureCall &c)
{
    const QVariantMap numped{{QStringLiteral("NUMPED"), c.input(QStringLiteral("NUMPED"))}};
    // An empty or non-numeric `Arredondar` converts to 0 and so rounds line by line.
    const bool porLinha = c.input(QStringLiteral("Arredondar")).toInt() == 0;
    const db::Result m = consultarCompras(c, QStringLiteral("select TOTITENS from PEDIDO where NUMPED = :NUMPED"), numped);
    const db::Result itens = consultarCompras(c, QStringLiteral("select QTDE, Valor, IPI from Pedidoit where NUMPED = :NUMPED"), numped);
    double soma = 0;
    for (const QVariantList &l : itens.rows) {
        // The cells below are read with `operator[]`, which must not go past the end of the row.
        if (l.size() < 3)
            continue;
        // IPI is an amount per unit, added before the multiplication: 3 units at 10 with an IPI of
        // 2 give 36.
        const double q = numeroLido(l[0]), bruto = q * (numeroLido(l[1]) + numeroLido(l[2]));
        soma += porLinha ? ArredondarDocumento(bruto) : bruto;
    }
    if (!porLinha)
        soma = ArredondarDocumento(soma);
    // Both figures go back side by side and the comparison is left to the caller. A null
    // `Totitens` means an unknown order or a header without a total, which keeps it apart from a
    // stored total of 0.
    c.outputs.insert(QStringLiteral("Totitens"), m.rows.empty() ? QVariant() : m.rows.front().value(0));
    c.outputs.insert(QStringLiteral("ValorItens"), soma);
}

// The active agreement of the product for the operation (one without operation serves any),
// else the unit value of the product's newest order line (of the colour, when one is given),
// else 0.
void buscarPrecoCompra(db::ProcedureCall &c)
{
    // Trimming turns a null operation or colour into an empty text, which the SQL reads as "not
    // given": without an operation just the agreements that name none qualify, and without a
    // colour any order line of the product does.
    const QVariantMap v{{QStringLiteral("Numref"), c.input(QStringLiteral("Numref"))},
                        {QStringLiteral("OPER"), c.input(QStringLiteral("Operacao")).toString().trimmed()},
                        {QStringLiteral("Cor"), c.input(QStringLiteral("Cor")).toString().trimmed()}};
    // An agreement for the very operation comes before a general one, and the highest ID decides
    // within each group. With ID 5 for operation X and ID 9 for none, X gets the price of 5 and
    // another operation that of 9. Agreements without a value are filtered out so that they cannot
    // hide a priced one; a value of 0 is a price and ends the search.
    const db::Result acordo = consultarCompras(c, QStringLiteral(
        "select top 1 VALOR from REFFOR where NUMREF = :Numref and coalesce(SITUACAO, 'A') = 'A' and VALOR is not null\n"
        "  and (coalesce(OPERACAO, '') = '' or OPERACAO = :OPER)\n"
        "order by case when OPERACAO = :OPER then 0 else 1 end, ID desc"), v);
    if (!acordo.rows.empty()) {
        c.outputs.insert(QStringLiteral("Preco"), acordo.rows.front().value(0).toDouble());
        return;
    }
    // Colour counts in this fallback alone, the agreements being looked up without it. Lines of
    // cancelled orders ('C') are passed over, an order without a situation counts as active, and
    // the item ID settles orders issued at the same moment.
    const db::Result ultimo = consultarCompras(c, QStringLiteral(
        "select top 1 i.Valor from Pedidoit i join PEDIDO p on p.NUMPED = i.NUMPED\n"
        "where i.NUMREF = :Numref and (:Cor = '' or coalesce(i.COR, '') = :Cor) and coalesce(p.SITPED, 'A') <> 'C'\n"
        "order by p.DATAEMI desc, i.ID_ITEM desc"), v);
    c.outputs.insert(QStringLiteral("Preco"), ultimo.rows.empty() ? 0.0 : ultimo.rows.front().value(0).toDouble());
}

// The order's value to pay less what entry documents that are not cancelled received of it.
QVariant calculaSaldoDePedidosOS(db::FunctionCall &f)
{
    const QVariant numero = f.arguments.value(0);
    if (numero.isNull())
        return {};
    const QVariantMap v{{QStringLiteral("NUMPED"), numero}};
    // Received value is quantity times unit value plus unit IPI, so an order of 1000 with 4 units
    // received at 100 plus 10 leaves 560. A document without a payment situation counts as 'P' and
    // therefore as received. The result turns negative when more came in than was to be paid.
    const db::Result r = consultarCompras(f.session, f.connection, QStringLiteral(
        "select coalesce(p.PAGAR, 0) - coalesce((select sum(e.QTDE * (coalesce(e.VALOR, 0) + coalesce(e.IPI, 0))) from DOCPAGIT e\n"
        "  join DOCPAG d on d.NUMINT = e.NUMINT where e.PEDIDO = p.NUMPED and coalesce(d.SITPGTO, 'P') <> 'C'), 0)\n"
        "from PEDIDO p where p.NUMPED = :NUMPED"), v);
    // An unknown order gives null, so that it is not taken for one with nothing left open.
    if (r.rows.empty())
        return {};
    return ArredondarDocumento(r.rows.front().value(0).toDouble());
}

// The item's purchase authorisation as passed. An authorisation ('P', 'L') keeps its moment, and
// a justification names the connected operator as the emergency authoriser; 'N' clears both.
void autorizarMapaCotacao(db::ProcedureCall &c)
{
    // The situation is checked before anything is written; a blank one is refused like any other
    // unknown letter.
    const QString situacao = c.input(QStringLiteral("SITAUT")).toString().trimmed().toUpper();
    if (situacao != u"N" && situacao != u"P" && situacao != u"L")
        throw db::Error(QStringLiteral("Situação de autorização de compra inválida: '%1'").arg(situacao));
    const QString justificativa = c.input(QStringLiteral("Justificativa")).toString().trimmed();
    // A blank justification is passed as null, which the `coalesce` and the `case` in the SQL
    // below read as "leave what is stored". A longer one is cut to 200 characters.
    const QVariantMap v{{QStringLiteral("NUMMAPIT"), c.input(QStringLiteral("NUMMAPIT"))},
                        {QStringLiteral("SITAUT"), situacao},
                        {QStringLiteral("JUST"), justificativa.isEmpty() ? QVariant() : QVariant(justificativa.left(200))},
                        {QStringLiteral("LOGIN"), c.login},
                        {QStringLiteral("AGORA"), QDateTime::currentDateTime()}};
    // Even 'N' keeps the stored justification unless a new one is given. On an authorisation
    // without justification the earlier emergency authoriser stays. `min` makes the subquery yield
    // one number even when several operators share the name, and null when none has it.
    const QString sql = situacao == u"N"
        ? QStringLiteral("update MapcotIt set SITAUT = :SITAUT, AutorizadoEm = null, AutorizadorEmergencial = null,\n"
                         "  Justificativa = coalesce(:JUST, Justificativa) where NUMMAPIT = :NUMMAPIT")
        : QStringLiteral("update MapcotIt set SITAUT = :SITAUT, AutorizadoEm = :AGORA, Justificativa = coalesce(:JUST, Justificativa),\n"
                         "  AutorizadorEmergencial = case when :JUST is null then AutorizadorEmergencial\n"
                         "    else (select min(o.NUMERO) from OPERADOR o where o.NOME = :LOGIN) end\n"
                         "where NUMMAPIT = :NUMMAPIT");
    const db::Result r = consultarCompras(c, sql, v);
    // An update that meets no row is no error to the database, so an unknown item has to be
    // reported here.
    if (r.rowsAffected == 0)
        throw db::Error(QStringLiteral("Item de mapa de cotação %1 não encontrado").arg(c.input(QStringLiteral("NUMMAPIT")).toString()));
}

// The general database the company names, where the indexes' daily values live.
QString tabelaDeValoresDosIndices(db::ProcedureCall &c)
{
    // `Geral` holds a connection string, of which just the catalogue name is used. Without one the
    // table is looked for in the current database.
    const db::Result r = consultarCompras(c, QStringLiteral("select top 1 Geral from PEMPRESA"), {});
    const QString geral = r.rows.empty() ? QString() : db::ConnectionString(r.rows.front().value(0).toString()).initialCatalog().trimmed();
    if (geral.isEmpty())
        return QStringLiteral("LCBA5");
    // A table name cannot be a parameter, so it goes into the SQL text bracketed, with each
    // closing bracket doubled: a catalogue `A]B` becomes `[A]]B]..LCBA5`.
    return u'[' + QString(geral).replace(u']', QStringLiteral("]]")) + QStringLiteral("]..LCBA5");
}

// The value moved by the ratio of the index's values on the two dates, each the last value
// known on or before its date; without both values the value stays as it was.
void atualizarValor(db::ProcedureCall &c)
{
    const QVariant original = c.input(QStringLiteral("ValorOriginal"));
    const QString indice = c.input(QStringLiteral("Indice")).toString().trimmed();
    // The output is set to the unchanged value first, so that the returns below and a missing
    // index value leave a valid answer.
    c.outputs.insert(QStringLiteral("ValorAtual"), original.isNull() ? QVariant() : QVariant(original.toDouble()));
    if (indice.isEmpty() || original.isNull())
        return;
    const QString tabela = tabelaDeValoresDosIndices(c);
    const auto valorEm = [&](const QVariant &data) -> double {
        if (data.isNull())
            return 0;
        // Days stored with a value of 0 are skipped in favour of an earlier one.
        const db::Result r = consultarCompras(c, QStringLiteral("select top 1 A05_VALDIA from %1 where A05_CODMOE = :INDICE and A05_DATMOE <= :DATA\n"
                                                                "  and A05_VALDIA > 0 order by A05_DATMOE desc").arg(tabela),
                                              {{QStringLiteral("INDICE"), indice}, {QStringLiteral("DATA"), data}});
        return r.rows.empty() ? 0 : r.rows.front().value(0).toDouble();
    };
    const double antes = valorEm(c.input(QStringLiteral("DataDoValorOriginal")));
    const double agora = valorEm(c.input(QStringLiteral("DataAtual")));
    // The lower bound keeps the division away from 0, which stands for "no value found". With 1000
    // and an index going from 2 to 2.5 the result is 1250, left unrounded.
    if (antes > 0.0000004 && agora > 0.0000004)
        c.outputs.insert(QStringLiteral("ValorAtual"), original.toDouble() * agora / antes);
}

// 'S' for a service order that exists and has not been finished (no end date, the purchasing's,
// nor exit date, the maintenance's), 'N' otherwise.
QVariant verificaSeOSEstaAberta(db::FunctionCall &f)
{
    const QVariant numero = f.arguments.value(0);
    if (numero.isNull())
        return QStringLiteral("N");
    // Counting rows gives an unknown order and a finished one the same 0, hence 'N' for both.
    const db::Result r = consultarCompras(f.session, f.connection,
                                          QStringLiteral("select count(*) from OSINTERNASM where NUMOS = :NUMOS and DATAFIM is null and Saída is null"),
                                          {{QStringLiteral("NUMOS"), numero}});
    return !r.rows.empty() && r.rows.front().value(0).toInt() > 0 ? QStringLiteral("S") : QStringLiteral("N");
}


}

// For 10 requested and 4 served, 6 are pending; a stock of 8 then allows 6, a stock of 2 allows 2.
// `QTDEAtendida` stays null when nothing was served, while the pending quantity takes that as 0.
// Served quantities are summed per item in the subquery before the join, so that several
// deliveries do not repeat the item's row. The stock row is that of the requisition's own place.
QString ConsultaDasQuantidadesDaRequisicao()
{
    return QString::fromUtf8(
        "select i.*, a.QTDEAtendida, coalesce(i.Qtde, 0) - coalesce(a.QTDEAtendida, 0) as QTDEFaltaAtender,\n"
        "  case when e.ESTINST is null then null\n"
        "       when e.ESTINST >= coalesce(i.Qtde, 0) - coalesce(a.QTDEAtendida, 0) then coalesce(i.Qtde, 0) - coalesce(a.QTDEAtendida, 0)\n"
        "       else e.ESTINST end as QTDEAtender\n"
        "from \"RequisiçãoIt\" i\n"
        "join \"Requisição\" r on r.\"Número\" = i.\"Número\"\n"
        "left join (select d.\"RequisiçãoIt\" as Item, sum(d.QTDE) as QTDEAtendida from DOCRECIT d\n"
        "           where d.\"RequisiçãoIt\" is not null group by d.\"RequisiçãoIt\") a on a.Item = i.\"Id_RequisiçãoIt\"\n"
        "left join ESTOQUE e on e.LOCAL = r.Local and e.NUMREF = i.Produto\n"
        "where i.\"Número\" = :Numero\n"
        "order by i.\"Id_RequisiçãoIt\"");
}

void RegistrarProcedimentosDasCompras()
{
    static std::once_flag feito;
    // Repeated calls register nothing twice. The fiscal records and the stock procedures are
    // registered along with these, so whoever calls this has them too.
    std::call_once(feito, [] {
        db::registerProcedure(QStringLiteral("VerificaTotitensPedido"), verificaTotitensPedido);
        db::registerProcedure(QStringLiteral("BuscarPrecoCompra"), buscarPrecoCompra);
        db::registerScalarFunction(QStringLiteral("CalculaSaldoDePedidosOS"), 1, calculaSaldoDePedidosOS);
        db::registerProcedure(QStringLiteral("AutorizarMapaCotacao"), autorizarMapaCotacao);
        db::registerProcedure(QStringLiteral("AtualizarValor"), atualizarValor);
        db::registerScalarFunction(QStringLiteral("VerificaSeOSEstaAberta"), 1, verificaSeOSEstaAberta);
        RegistrarRegistrosFiscais();
        RegistrarProcedimentosDoEstoque();
    });
}

}
