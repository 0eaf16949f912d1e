/*
 * Fills a company database and a general one with one fixed portfolio of documents, so that
 * reports can be checked against amounts known beforehand. Payables and receivables come from a
 * table of Documento rows written by a single loop; later statements hang cost-centre splits,
 * items, instalments, faturas, bank movements and journal entries on them. The pieces are tied by
 * literal numbers alone: 501 in the table is the forecast that 601's cost-centre row points to.
 * Renumbering a document or changing its amount therefore means following that number through the
 * whole function. Steps that update or total rows come after the inserts they depend on.
 */
#include "Sf/support/CarteiraDosRelatorios.h"

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"

#include <QDateTime>
#include <initializer_list>
#include <tuple>
#include <utility>
#include <vector>

namespace testsupport {

namespace {

// An invalid date becomes a null QVariant, which is written as NULL. The hour places a payment
// inside its day: Dia(D(31), 17) is 17:00 on the 31st, which a period ending at midnight of the
// 31st would lose.
QVariant Dia(const QDate &d, int hora = 0) { return d.isValid() ? QVariant(QDateTime(d, QTime(hora, 0))) : QVariant(); }

// Runs one statement with its values bound by name. Each name is listed once even where the SQL
// repeats it, as :VAL and :N do in the document insert, so one setValue has to serve every
// occurrence.
void Executar(db::Connection &c, const QString &sql, std::initializer_list<std::pair<QString, QVariant>> valores = {})
{
    db::Dataset q;
    q.setConnection(&c);
    q.setSql(sql);
    for (const auto &[nome, valor] : valores)
        q.paramByName(nome).setValue(valor);
    // Runs last, once every value in the list has been set; a null QVariant in the list stands for
    // a NULL column.
    q.execSQL();
}

// One row of DOCPAG or DOCREC, filled by position in the table below. The trailing fields are all
// QVariant, so two values swapped there still compile and only end up in the wrong columns; an
// empty {} leaves the column NULL.
struct Documento {
    // Goes into the SQL text as the table name, since a table cannot be a bound parameter, and
    // also decides whether pessoa is a customer or a supplier.
    const char *tabela;
    int numint;
    const char *tipo;
    // A number from CADASTRO, 7 or 8. Zero stands for nobody and is written as NULL, as for
    // document 203.
    int pessoa;
    QVariant vencimento;
    const char *situacao;
    // What is still open, which for a forecast is less than what was planned: 501 has 40 here and
    // 100 in VALPREV.
    double valor;
    // In column order: VALORPAGO, DATAPGTO, FATURA, NUMDESC, DATAALT and DATASIT. NUMDESC holds
    // the number of the discounted document, so 1002, 1003 and 1004 all point to 1001. In these
    // rows a cancellation is dated by DATAALT and a write-off by DATASIT.
    QVariant pago, pagamento, fatura, numdesc, alteracao, situacaoEm;
};

} // namespace

// The numbers are fixed, so it expects tables that do not hold these rows yet. CADASTRO and
// DOCUMENT are written through geral, everything else through empresa.
void MontarCarteiraDosRelatorios(db::Connection &empresa, db::Connection &geral)
{
    // The month defaults to March, so D(2) is March 2nd and D(1, 4) is April 1st. Rows further
    // down spell out 2026 as text and share a period with these dates only while DiaDaCarteira
    // gives that year.
    const auto D = [](int d, int m = 3) { return DiaDaCarteira(d, m); };
    // Read once, so that 801, 802 and 806 are placed around the same day. Their due dates move
    // with the clock, unlike the rest of the table.
    const QDate hoje = QDate::currentDate();
    // No number repeats, even between payables and receivables. The insert loop relies on that: it
    // singles out 203, 501 and 502 by number without looking at the table.
    const std::vector<Documento> docs{
        // payables: pending, settled at some hour, written off, cancelled, of 0, 'S', renegotiated
        {"DOCPAG", 101, "Comum", 7, Dia(D(2)), "P", 100, {}, {}, {}, {}, {}, {}},
        {"DOCPAG", 102, "Comum", 7, Dia(D(3)), "Q", 70, 70.0, Dia(D(3), 15), {}, {}, {}, {}},
        {"DOCPAG", 103, "Comum", 7, Dia(D(4)), "B", 40, {}, {}, {}, {}, {}, Dia(D(4))},
        {"DOCPAG", 104, "Comum", 7, Dia(D(6)), "C", 30, {}, {}, {}, {}, Dia(D(6)), {}},
        {"DOCPAG", 105, "Comum", 7, Dia(D(5)), "P", 0, {}, {}, {}, {}, {}, {}},
        {"DOCPAG", 106, "Comum", 7, Dia(D(5)), "S", 25, {}, {}, {}, {}, {}, {}},
        {"DOCPAG", 107, "Comum", 7, Dia(D(5)), "R", 45, {}, {}, {}, {}, {}, {}},
        // split in a pending instalment and one paid on an evening
        {"DOCPAG", 108, "Comum", 7, Dia(D(20)), "P", 98, {}, {}, {}, {}, {}, {}},
        // forecasts: one realised in part by 601, one written off (nothing left of it)
        {"DOCPAG", 501, "Previsão", 7, Dia(D(10)), "P", 40, {}, {}, {}, {}, {}, {}},
        {"DOCPAG", 502, "Previsão", 7, Dia(D(20)), "P", 0, {}, {}, {}, {}, {}, {}},
        {"DOCPAG", 601, "Comum", 7, Dia(D(12)), "Q", 60, 60.0, Dia(D(12)), {}, {}, {}, {}},
        // around the position date of 31/03: paid on it, paid at midnight after it
        {"DOCPAG", 5002, "Comum", 7, Dia(D(31)), "Q", 200, 200.0, Dia(D(31), 17), {}, {}, {}, {}},
        {"DOCPAG", 5003, "Comum", 7, Dia(D(31)), "Q", 300, 300.0, Dia(D(1, 4)), {}, {}, {}, {}},
        // overdue: due yesterday, due today
        {"DOCPAG", 801, "Comum", 7, Dia(hoje.addDays(-1)), "P", 50, {}, {}, {}, {}, {}, {}},
        {"DOCPAG", 802, "Comum", 7, Dia(hoje), "P", 20, {}, {}, {}, {}, {}, {}},
        // receivables: pending, settled, cancelled without customer, place or cost centre, a
        // cancelled sale over three cost centres, renegotiated
        {"DOCREC", 201, "Comum", 8, Dia(D(2)), "P", 200, {}, {}, {}, {}, {}, {}},
        {"DOCREC", 202, "Comum", 8, Dia(D(6)), "Q", 250, 250.0, Dia(D(6)), {}, {}, {}, {}},
        {"DOCREC", 203, "Comum", 0, Dia(D(5)), "C", 10, {}, {}, {}, {}, Dia(D(5), 9), {}},
        {"DOCREC", 204, "Venda", 8, Dia(D(6)), "C", 20, {}, {}, {}, {}, Dia(D(6), 15), {}},
        {"DOCREC", 205, "Comum", 8, Dia(D(7)), "R", 35, {}, {}, {}, {}, {}, {}},
        {"DOCREC", 504, "Previsão", 8, Dia(D(15)), "P", 70, {}, {}, {}, {}, {}, {}},
        {"DOCREC", 701, "Comum", 8, Dia(D(15)), "P", 30, {}, {}, {}, {}, {}, {}},
        // faturas: 711 an origin of 1 (with an instalment), 712 in 1's register but carrying 2,
        // 713 produced by 1
        {"DOCREC", 711, "Comum", 8, Dia(D(5)), "T", 100, {}, {}, 1, {}, {}, {}},
        {"DOCREC", 712, "Comum", 8, Dia(D(5)), "T", 55, {}, {}, 2, {}, {}, {}},
        {"DOCREC", 713, "Comum", 8, Dia(D(25)), "P", 100, {}, {}, 1, {}, {}, {}},
        {"DOCREC", 806, "Comum", 8, Dia(hoje.addDays(-2)), "P", 12, {}, {}, {}, {}, {}, {}},
        // a payable fatura: 721 its origin, 723 the document it produced
        {"DOCPAG", 721, "Comum", 7, Dia(D(5)), "T", 60, {}, {}, 3, {}, {}, {}},
        {"DOCPAG", 723, "Comum", 7, Dia(D(26)), "P", 60, {}, {}, 3, {}, {}, {}},
        // discounted: 1001 reversed twice, 1006 discounted on the period's last evening, 1008
        // written off after its discount, 1005 received and never discounted
        {"DOCREC", 1001, "Comum", 8, Dia(D(28)), "S", 100, {}, {}, {}, {}, {}, {}},
        {"DOCREC", 1002, "Desconto", 8, Dia(D(10)), "Q", 95, 95.0, Dia(D(10)), {}, 1001, {}, {}},
        {"DOCPAG", 1003, "Desconto", 8, Dia(D(28)), "Q", 100, 100.0, Dia(D(28)), {}, 1001, {}, {}},
        {"DOCPAG", 1004, "Desconto", 8, Dia(D(29)), "Q", 100, 101.0, Dia(D(29)), {}, 1001, {}, {}},
        {"DOCREC", 1005, "Comum", 8, Dia(D(20)), "Q", 80, 80.0, Dia(D(20)), {}, {}, {}, {}},
        {"DOCREC", 1006, "Comum", 8, Dia(D(30)), "Q", 200, 200.0, Dia(D(30)), {}, {}, {}, {}},
        {"DOCREC", 1007, "Desconto", 8, Dia(D(31)), "Q", 190, 190.0, Dia(D(31), 23), {}, 1006, {}, {}},
        {"DOCREC", 1008, "Comum", 8, Dia(D(25)), "B", 50, {}, {}, {}, {}, {}, Dia(D(25))},
        {"DOCREC", 1009, "Desconto", 8, Dia(D(15)), "Q", 45, 45.0, Dia(D(15)), {}, 1008, {}, {}},
    };
    geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, TELEFONE) values (7, 'Fornecedor Sete', '1133334444')"));
    geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (8, 'Cliente Oito')"));
    // The account given here is what the provisions at the end are set against: entry 5 uses 2.1.1
    // as well, entry 4 uses 2.1.9.
    Executar(empresa, QStringLiteral("insert into FORNEC (FORNECEDOR, CODCTA) values (7, '2.1.1')"));
    Executar(empresa, QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('L1', 'Loja', '01')"));
    Executar(empresa, QString::fromUtf8("insert into EVENTO (CONTAEV, DESCEVENTO) values ('101', 'Vendas'), ('102', 'Serviços'), ('201', 'Compras'), ('202', 'Aluguel')"));
    for (const Documento &d : docs) {
        const bool rec = QLatin1String(d.tabela) == u"DOCREC";
        // VALOR and VALORLCTO share one value and NUMDOC repeats NUMINT. VALPREV equals VALOR
        // except for the two forecasts: 501 planned 100 and has 40 left after the 60 realised by
        // 601, and 502 planned 80 with 0 left. Every document is issued on March 1st, including
        // those due around today.
        Executar(empresa,
                 QStringLiteral("insert into %1 (NUMINT, Tipo, %2, DATAEMI, DATAVENC, VALOR, VALORLCTO, VALPREV, SITPGTO, VALORPAGO, DATAPGTO, "
                                "FATURA, NUMDESC, DATAALT, DATASIT, LOCAL, CODDOC, NUMDOC, CODCONTA) values (:N, :T, :P, :E, :V, :VAL, :VAL, :PREV, "
                                ":S, :VP, :DP, :F, :ND, :DA, :DS, :L, 'NF', :N, 1)")
                     .arg(QLatin1String(d.tabela), rec ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR")),
                 {{QStringLiteral("N"), d.numint},
                  {QStringLiteral("T"), QString::fromUtf8(d.tipo)},
                  {QStringLiteral("P"), d.pessoa ? QVariant(d.pessoa) : QVariant()},
                  {QStringLiteral("E"), Dia(D(1))},
                  {QStringLiteral("V"), d.vencimento},
                  {QStringLiteral("VAL"), d.valor},
                  {QStringLiteral("PREV"), d.numint == 501 ? 100.0 : d.numint == 502 ? 80.0 : d.valor},
                  {QStringLiteral("S"), QString::fromLatin1(d.situacao)},
                  {QStringLiteral("VP"), d.pago},
                  {QStringLiteral("DP"), d.pagamento},
                  {QStringLiteral("F"), d.fatura},
                  {QStringLiteral("ND"), d.numdesc},
                  {QStringLiteral("DA"), d.alteracao},
                  {QStringLiteral("DS"), d.situacaoEm},
                  {QStringLiteral("L"), d.numint == 203 ? QVariant() : QVariant(QStringLiteral("L1"))}});
    }
    // cost-centre rows: the forecasts' planned and still available, what documents realised of
    // them, the cancelled sale's three, a category realised without forecast
    for (const auto &[tabela, numdoc, cc, ev, prev, valor, numprev] :
         {std::tuple{"DOCPAGCC", 501, "01", "201", 100.0, 40.0, 0}, std::tuple{"DOCPAGCC", 502, "01", "201", 80.0, 0.0, 0},
          std::tuple{"DOCRECCC", 504, "02", "101", 70.0, 70.0, 0}, std::tuple{"DOCPAGCC", 601, "01", "201", 0.0, 60.0, 501},
          std::tuple{"DOCRECCC", 701, "02", "101", 0.0, 30.0, 504}, std::tuple{"DOCPAGCC", 801, "01", "201", 0.0, 50.0, 0},
          std::tuple{"DOCRECCC", 806, "02", "101", 0.0, 12.0, 0}, std::tuple{"DOCRECCC", 204, "01", "101", 0.0, 5.0, 0},
          std::tuple{"DOCRECCC", 204, "02", "101", 0.0, 5.0, 0}, std::tuple{"DOCRECCC", 204, "03", "101", 0.0, 10.0, 0},
          std::tuple{"DOCRECCC", 201, "01", "102", 0.0, 200.0, 0}, std::tuple{"DOCPAGCC", 102, "02", "201", 0.0, 70.0, 0},
          std::tuple{"DOCPAGCC", 101, "01", "201", 0.0, 60.0, 0}, std::tuple{"DOCPAGCC", 101, "01", "202", 0.0, 40.0, 0},
          std::tuple{"DOCRECCC", 202, "01", "101", 0.0, 250.0, 0}, std::tuple{"DOCPAGCC", 723, "02", "202", 0.0, 60.0, 0}})
        Executar(empresa, QStringLiteral("insert into %1 (NUMDOC, CONTACC, CONTAEV, VALPREV, VALOR, NUMPREV) values (:D, :C, :E, :P, :V, :NP)").arg(QLatin1String(tabela)),
                 {{QStringLiteral("D"), numdoc}, {QStringLiteral("C"), QString::fromLatin1(cc)}, {QStringLiteral("E"), QString::fromLatin1(ev)},
                  {QStringLiteral("P"), prev}, {QStringLiteral("V"), valor}, {QStringLiteral("NP"), numprev ? QVariant(numprev) : QVariant()}});
    // consumption: exits of December and March on centres 01 and 02, none in between, and an
    // exit of another kind
    Executar(empresa, QString::fromUtf8("insert into TIPREF (TIPREF, DESCTIPO) values ('A', 'Matéria')"));
    Executar(empresa, QStringLiteral("insert into REF (Numref, Ident, TipRef) values (1, 'Parafuso', 'A'), (2, 'Porca', 'A')"));
    // The first date is December 10th of the year before, at 23:00. VALOR is left out here because
    // it is totalled from the items once they exist.
    for (const auto &[numint, tipo, emissao] : {std::tuple{3001, "Saída", Dia(D(10, 12).addYears(-1), 23)}, std::tuple{3002, "Saída", Dia(D(10))},
                                                 std::tuple{3003, "Comum", Dia(D(11))}})
        Executar(empresa,
                 QStringLiteral("insert into DOCREC (NUMINT, Tipo, CLIENTE, DATAEMI, DATAVENC, DATAPGTO, SITPGTO) values (:N, :T, 8, :E, :E, :E, 'Q')"),
                 {{QStringLiteral("N"), numint}, {QStringLiteral("T"), QString::fromUtf8(tipo)}, {QStringLiteral("E"), emissao}});
    // The centre belongs to the item, not to the document, so 3002 is split: 3 x 10 = 30 on centre
    // 01 and 4 x 5 = 20 on centre 02.
    for (const auto &[numint, produto, qtde, valor, centro] :
         {std::tuple{3001, 1, 10.0, 2.0, "01"}, std::tuple{3002, 1, 3.0, 10.0, "01"}, std::tuple{3002, 2, 4.0, 5.0, "02"}, std::tuple{3003, 2, 7.0, 7.0, "02"}})
        Executar(empresa, QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, CentroCustoIT) values (:N, :R, :Q, :V, :C)"),
                 {{QStringLiteral("N"), numint}, {QStringLiteral("R"), produto}, {QStringLiteral("Q"), qtde}, {QStringLiteral("V"), valor},
                  {QStringLiteral("C"), QString::fromLatin1(centro)}});
    // Must follow the items, as a sum over no rows would leave VALOR null. It gives 20 for 3001,
    // 30 + 20 = 50 for 3002 and 49 for 3003.
    Executar(empresa, QStringLiteral("update DOCREC set VALOR = (select sum(i.QTDE * i.VALOR) from DOCRECIT i where i.NUMINT = DOCREC.NUMINT) "
                                     "where NUMINT in (3001, 3002, 3003)"));
    // A statement of its own because, in standard SQL, an update reads the values from before it
    // ran; merged with the previous one it would copy the old VALOR.
    Executar(empresa, QStringLiteral("update DOCREC set VALORLCTO = VALOR, VALORPAGO = VALOR where NUMINT in (3001, 3002, 3003)"));
    // the exits move stock out of the store at its average cost (the movement by cost centre)
    Executar(empresa, QStringLiteral("update DOCREC set TIPMOV = 'S', DATSAI = DATAEMI, LOCAL = 'L1' where NUMINT in (3001, 3002)"));
    // Dated November 1st of the year before, ahead of both exits, so each finds a cost already in
    // force. At cost 3001 is worth 10 x 4 = 40 and 3002 is worth 3 x 4 + 4 x 3 = 24, unlike their
    // sale values of 20 and 50, so a report using the wrong one shows.
    Executar(empresa, QStringLiteral("insert into CustoMedioLocal (LOCAL, NUMREF, DATA, Saldo, CustoMedio) values ('L1', 1, :D, 100, 4), ('L1', 2, :D, 100, 3)"),
             {{QStringLiteral("D"), Dia(D(1, 11).addYears(-1))}});
    // a purchase order over two categories, its first line delivered beyond what was ordered
    // (12 of 10), its second in part (2 of 5), by one payable
    for (const char *sql : {
             "insert into PEDIDO (NUMPED, FORNECEDOR, DATAEMI, DATAVENC, SITPED, VALOR, PAGAR, LOCAL, PEDFOR) values "
             "(1, 7, '2026-03-01 00:00:00', '2026-03-15 00:00:00', 'A', 1000, 1000, '01', 'F1')",
             "insert into PEDIDOCC (NUMPED, CONTACC, VALOR, CONTAEV) values (1, '01', 1000, null)",
             "insert into PEDIDOEV (NUMPED, CONTAEV, VALOR) values (1, '201', 700), (1, '202', 300)",
             "insert into Pedidoit (ID_ITEM, NUMPED, NUMREF, QTDE, Valor, IPI) values (11, 1, 1, 10, 50, 0), (12, 1, 2, 5, 90, 10)",
             "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, CODDOC, NUMDOC, DATAEMI, DATAVENC, VALOR, VALORLCTO, SITPGTO, CODCONTA) values "
             "(960, 'Comum', 7, 'NF', 960, '2026-03-01 00:00:00', '2026-03-16 00:00:00', 800, 800, 'P', 1)",
             "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, PEDIDO, Id_ItemPedidoIt) values (960, 1, 12, 50, 1, 11), (960, 2, 2, 100, 1, 12)",
         })
        empresa.execute(QString::fromUtf8(sql));
    // process P-1: a payable over two categories and a receipt
    Executar(empresa, QStringLiteral("update DOCPAG set Processo = 'P-1' where NUMINT = 101"));
    // With 101's 100, split 60 and 40 over two categories, the process holds 250 of revenue
    // against 100 of expense, a balance of 150.
    Executar(empresa, QStringLiteral("update DOCREC set Processo = 'P-1' where NUMINT = 202"));
    // 108's instalments; 711's grouped one
    Executar(empresa, QStringLiteral("insert into DOCPAGVC (NUMINT, DATAVENC, VALOR, SITPGTO) values (108, :V, 50, 'P')"), {{QStringLiteral("V"), Dia(D(8))}});
    // With the pending 50 this adds up to 108's 98. It is the only instalment of 108 with 'Q',
    // which the bank movement below uses to find it.
    Executar(empresa, QStringLiteral("insert into DOCPAGVC (NUMINT, DATAVENC, VALOR, SITPGTO, DATAPGTO, VALORPAGO) values (108, :V, 48, 'Q', :P, 48)"),
             {{QStringLiteral("V"), Dia(D(9))}, {QStringLiteral("P"), Dia(D(9), 23)}});
    // Covers 40 of 711's 100 and falls due a day after the document itself.
    Executar(empresa, QStringLiteral("insert into DOCRECVC (NUMINT, DATAVENC, VALOR, SITPGTO) values (711, :V, 40, 'T')"), {{QStringLiteral("V"), Dia(D(6))}});
    Executar(empresa, QStringLiteral("insert into FATURARC (FATURA, VALOR, CLIENTE, DATAEMI) values (1, 100, 8, :E)"), {{QStringLiteral("E"), Dia(D(5))}});
    Executar(empresa, QStringLiteral("insert into FATURARC (FATURA, VALOR, CLIENTE, DATAEMI) values (2, 55, 8, :E)"), {{QStringLiteral("E"), Dia(D(5))}});
    // Same amount as 721, its origin, and 723, the document it produced.
    Executar(empresa, QStringLiteral("insert into FATURAPG (FATURA, VALOR, FORNECEDOR, DATAEMI, FATURAFOR) values (3, 60, 7, :E, 'FF-3')"),
             {{QStringLiteral("E"), Dia(D(5))}});
    Executar(empresa, QStringLiteral("insert into DOCPAGOF (NUMINT, FATURA) values (721, 3)"));
    // 713 also carries FATURA 1 but gets no row here; this register is what tells an origin from a
    // produced document.
    Executar(empresa, QStringLiteral("insert into DOCRECOF (NUMINT, FATURA) values (711, 1)"));
    // Contradicts 712's own FATURA of 2 on purpose of the case: a query trusting the register
    // alone would add its 55 to fatura 1 and reach 155 instead of 100.
    Executar(empresa, QStringLiteral("insert into DOCRECOF (NUMINT, FATURA) values (712, 1)"));
    // the bank movements of payments: a boleto, a cheque, an instalment's boleto on an evening,
    // and one at midnight after the period
    geral.execute(QString::fromUtf8("insert into DOCUMENT (CODDOC, DESCDOC, TIPO, FormaPagamento) values ('BOL', 'Boleto', 'Pagamento Escritural', '1'), "
                                    "('CHQ', 'Cheque', 'Cheque', '1')"));
    // Date and amount repeat those of the payment each movement settles, so both places change
    // together. The last value tells whether the movement belongs to an instalment or to the
    // document itself.
    for (const auto &[numlan, coddoc, data, valor, numint, parcela] :
         {std::tuple{1, "BOL", Dia(D(3), 15), 70.0, 102, false}, std::tuple{2, "CHQ", Dia(D(12)), 60.0, 601, false},
          std::tuple{3, "BOL", Dia(D(1, 4)), 300.0, 5003, false}, std::tuple{4, "BOL", Dia(D(9), 23), 48.0, 108, true}}) {
        Executar(empresa, QStringLiteral("insert into DIARIO (NUMLAN, DATALAN, CODDOC, D_C, VALOR, NUMDOC) values (:N, :D, :C, 'D', :V, :N)"),
                 {{QStringLiteral("N"), numlan}, {QStringLiteral("D"), data}, {QStringLiteral("C"), QString::fromLatin1(coddoc)}, {QStringLiteral("V"), valor}});
        // The filter on 'Q' keeps the movement off 108's pending instalment; without it both would
        // point to movement 4, and 98 would look paid through a movement of 48.
        Executar(empresa,
                 parcela ? QStringLiteral("update DOCPAGVC set NUMLANBCO = :N where NUMINT = :I and SITPGTO = 'Q'")
                         : QStringLiteral("update DOCPAG set NUMLANBCO = :N where NUMINT = :I"),
                 {{QStringLiteral("N"), numlan}, {QStringLiteral("I"), numint}});
    }
    // the journal by account group: revenue 1,000.00 and expense 750.00 on centre 01, an
    // administrative expense on 02, an entry of April 1st outside the period; the supplier's
    // account
    for (const char *sql : {
             "insert into LCBA1Hdr (NUMPLC, Data) values (1, '2019-01-01 00:00:00')",
             "insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_NATCTA, A01_TIPCTA) values (1, '3.1', 'Vendas', 'C', 'A'), "
             "(1, '4.1', 'Custos', 'D', 'A'), (1, '4.2', 'Administrativas', 'D', 'A'), (1, '2.1.1', 'Fornecedores', 'C', 'A')",
             "insert into LCBA9 (CONTACC, A09_DESCST, SALDO) values ('01', 'Loja', 1000), ('02', 'Fábrica', 0), ('03', 'Depósito', 0)",
             "insert into LCBA2Hdr (NUMLCT, Data, Tipo) values (1, '2026-03-10 00:00:00', 'Comum'), (2, '2026-04-01 00:00:00', 'Comum'), "
             "(3, '2026-03-31 20:00:00', 'Comum')",
             "insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, CONTACC, NUMPLC) values (1, '3.1', 'C', 1000, '01', 1), "
             "(1, '4.1', 'D', 750, '01', 1), (1, '4.2', 'D', 100, '02', 1), (2, '3.1', 'C', 500, '01', 1), (3, '4.2', 'D', 40, '02', 1)",
             // the supplier's provisions: 102's on his account, 101's on another one
             "insert into LCBA2Hdr (NUMLCT, Data, Tipo, ChaveDocpag) values (4, '2026-03-01 00:00:00', 'Provisão', 101), "
             "(5, '2026-03-01 00:00:00', 'Provisão', 102)",
             "insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, NUMCAD, Tipo, A02_HISTOR) values "
             "(4, '2.1.9', 'C', 100, 7, 'Cadastro', ''), (5, '2.1.1', 'C', 70, 7, 'Cadastro', '')",
         })
        empresa.execute(QString::fromUtf8(sql));
}

} // namespace testsupport
