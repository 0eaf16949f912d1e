// A fatura of 500 origins whose pending rows fall on 24 due dates: the generation writes the
// fatura, marks the origins and writes 24 billing documents with their apportioned lines, in
// one transaction; the floor writes the same rows raw in one transaction.
#include "Sf/faturas/Faturas.h"
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"

namespace {

// The origins take the numbers from here up, 8400000 to 8400499 at full size, and the cleaning
// goes by that range.
constexpr int kPrimeiro = 8400000;
// Numerically inside the origins' range, but held in FORNECEDOR and not in NUMINT, so the two do
// not clash.
constexpr int kFornecedor = 8400001;
// The first of the 24 due dates, the last being December 10, 2034. A month before it is December
// 10, 2032, the issue date `inserir` writes out as text.
const QDate kInicio(2033, 1, 10);

// The figure's own origins (its own numbers and supplier); what a run billed goes by the
// fatura's number it wrote.
struct Origens {
    // Clears what an interrupted run may have left, as the numbers are fixed and would be inserted
    // twice, then makes each origin with one category line and one apportioned line of 10.
    explicit Origens(int quantos) : quantos(quantos), c(QStringLiteral("bench_fatura"))
    {
        c.setConnectionString(bench_documento::servidorDoDocumento().conexao);
        c.open();
        limpar();
        db::TransactionGuard t(c);
        db::Dataset doc, ev, cc;
        doc.setConnection(&c);
        doc.setSql(QStringLiteral("insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, CODDOC, DATAEMI, DATAVENC, VALOR, VALORLCTO, SITPGTO) "
                                  "values (:N, 'Comum', :F, 'FAT', :E, :D, 10, 10, 'P')"));
        ev.setConnection(&c);
        ev.setSql(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (:N, '3.1', 10)"));
        cc.setConnection(&c);
        cc.setSql(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTACC, CONTAEV, VALOR) values (:N, 'ADM', '3.1', 10)"));
        for (int i = 0; i < quantos; ++i) {
            doc.paramByName(QStringLiteral("N")).setValue(kPrimeiro + i);
            doc.paramByName(QStringLiteral("F")).setValue(kFornecedor);
            doc.paramByName(QStringLiteral("E")).setValue(kInicio.addMonths(-1));
            // Due dates repeat every 24 origins: of 500, the first 20 dates get 21 origins and the
            // last four get 20.
            doc.paramByName(QStringLiteral("D")).setValue(kInicio.addMonths(i % 24));
            doc.execSQL();
            for (db::Dataset *d : {&ev, &cc}) {
                d->paramByName(QStringLiteral("N")).setValue(kPrimeiro + i);
                d->execSQL();
            }
            numeros << kPrimeiro + i;
        }
        t.commit();
    }
    // The body runs before the members are destroyed, so the connection is still there for the
    // deletes.
    ~Origens() { limpar(); }
    // The billing documents of the faturas of this supplier, then its origins.
    void desfazer()
    {
        // Both texts are subselects run anew by each statement that holds them, so FATURAPG's rows
        // must outlive the statements that look through them.
        const QString faturas = QStringLiteral("(select FATURA from FATURAPG where FORNECEDOR = %1)").arg(kFornecedor);
        // The origins carry the same supplier and, once billed, the fatura too; only "not between"
        // keeps them from being deleted as billing documents.
        const QString cobrancas = QStringLiteral("(select NUMINT from DOCPAG where FORNECEDOR = %1 and FATURA in %2 and NUMINT not between %3 and %4)")
                                      .arg(kFornecedor)
                                      .arg(faturas)
                                      .arg(kPrimeiro)
                                      .arg(kPrimeiro + quantos - 1);
        // The lines go first, being found through the billing documents that the next statement
        // deletes.
        for (const char *t : {"DOCPAGEV", "DOCPAGCC"})
            c.execute(QStringLiteral("delete from %1 where NUMDOC in %2").arg(QLatin1String(t), cobrancas));
        c.execute(QStringLiteral("delete from DOCPAG where NUMINT in ") + cobrancas);
        c.execute(QStringLiteral("delete from DOCPAGOF where FATURA in ") + faturas);
        // Puts the origins back as the constructor left them, pending and with no fatura, so that
        // the next iteration can bill them again.
        c.execute(QStringLiteral("update DOCPAG set FATURA = null, SITPGTO = 'P' where NUMINT between %1 and %2").arg(kPrimeiro).arg(kPrimeiro + quantos - 1));
        // Last, since the subselects above find the faturas here.
        c.execute(QStringLiteral("delete from FATURAPG where FORNECEDOR = %1").arg(kFornecedor));
    }
    void limpar()
    {
        // Comes before the origins' own deletes, while what was billed can still be found by
        // supplier and fatura.
        desfazer();
        for (const char *t : {"DOCPAGEV", "DOCPAGCC"})
            c.execute(QStringLiteral("delete from %1 where NUMDOC between %2 and %3").arg(QLatin1String(t)).arg(kPrimeiro).arg(kPrimeiro + quantos - 1));
        c.execute(QStringLiteral("delete from DOCPAG where NUMINT between %1 and %2").arg(kPrimeiro).arg(kPrimeiro + quantos - 1));
    }
    int quantos;
    db::Connection c;
    QList<int> numeros;
};

// Times the path from the pending rows to the written fatura: the numbers are prepared, the rows
// read, the billing documents proposed by due date, and the request filled from that proposal and
// generated.
void gerar(benchmark::State &estado)
{
    Origens origens(TamanhoDaBancada(500, 30));
    for (auto _ : estado) {
        // Each iteration needs unbilled origins, but undoing the one before is no part of the
        // figure.
        estado.PauseTiming();
        origens.desfazer();
        estado.ResumeTiming();
        sf::faturas::PrepararNumeros(origens.c, origens.numeros);
        std::vector<sf::faturas::TPendente> cabecalhos, parcelas;
        sf::faturas::LerPendentes(origens.c, false, cabecalhos, parcelas);
        const auto proposta = sf::faturas::MontarCobrancasPorVencimento(false, cabecalhos, parcelas, {QStringLiteral("COB"), QStringLiteral("N"), {}});
        sf::faturas::TPedidoDeFatura p;
        p.Numeros = origens.numeros;
        // Header and instalment rows of the same document add up under its number.
        for (const auto *lista : {&cabecalhos, &parcelas})
            for (const auto &x : *lista)
                p.Pendentes[x.Numint] += x.Valor;
        p.Cabecalho.Parte = kFornecedor;
        p.Cabecalho.DataEmi = kInicio.addMonths(-1);
        p.Cobrancas = proposta.Linhas;
        p.Total = proposta.Total;
        sf::faturas::TAcompanhamento a;
        const auto r = sf::faturas::GerarFatura(origens.c, p, a);
        // One document per due date. Both 500 and 30 origins reach all 24 dates; fewer than 24
        // origins would not.
        if (r.Documentos.size() != 24)
            estado.SkipWithError("the fatura has not 24 billing documents");
    }
}

// The floor writes the fatura, the marks on the origins and the 24 documents with their lines,
// with fixed values and nothing read beforehand.
void inserir(benchmark::State &estado)
{
    Origens origens(TamanhoDaBancada(500, 30));
    for (auto _ : estado) {
        estado.PauseTiming();
        origens.desfazer();
        estado.ResumeTiming();
        db::TransactionGuard t(origens.c);
        // The next number is the highest plus one. The aggregate gives a row even for an empty
        // table, so the first fatura is 1. Its value is 10 for each origin, 5,000 for 500.
        origens.c.execute(QStringLiteral("insert into FATURAPG (FATURA, FORNECEDOR, DATAEMI, VALOR) select coalesce(max(FATURA), 0) + 1, %1, '2032-12-10', %2 from FATURAPG")
                              .arg(kFornecedor)
                              .arg(origens.quantos * 10));
        // Must follow the insert above, whose number it takes as the supplier's highest.
        origens.c.execute(QStringLiteral("update DOCPAG set SITPGTO = 'T', FATURA = (select max(FATURA) from FATURAPG where FORNECEDOR = %1) "
                                         "where NUMINT between %2 and %3")
                              .arg(kFornecedor)
                              .arg(kPrimeiro)
                              .arg(kPrimeiro + origens.quantos - 1));
        db::Dataset doc, ultimo;
        doc.setConnection(&origens.c);
        doc.setSql(QStringLiteral("insert into DOCPAG (FORNECEDOR, CODDOC, DATAEMI, DATAVENC, VALOR, VALORLCTO, SITPGTO, FATURA) "
                                  "values (:F, 'COB', '2032-12-10', :D, :V, :V, 'P', (select max(FATURA) from FATURAPG where FORNECEDOR = :F2))"));
        ultimo.setConnection(&origens.c);
        ultimo.setLockType(db::LockType::ReadOnly);
        // Gives the number the database assigned to the billing document just inserted, which the
        // two lines then need.
        ultimo.setSql(QStringLiteral("select scope_identity()"));
        // With 500 origins, 500 / 24 + 1 is 21, so each document is written with 210.
        const int porData = origens.quantos / 24 + 1;
        for (int i = 0; i < 24; ++i) {
            doc.paramByName(QStringLiteral("F")).setValue(kFornecedor);
            doc.paramByName(QStringLiteral("F2")).setValue(kFornecedor);
            doc.paramByName(QStringLiteral("D")).setValue(kInicio.addMonths(i));
            doc.paramByName(QStringLiteral("V")).setValue(porData * 10.0);
            doc.execSQL();
            // Closed and opened again to ask for the new number; it has to be read before the
            // lines are inserted, since those are inserts too.
            ultimo.close();
            ultimo.open();
            const int n = ultimo.field(0).asInteger();
            origens.c.execute(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (%1, '3.1', %2)").arg(n).arg(porData * 10.0));
            origens.c.execute(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTACC, CONTAEV, VALOR) values (%1, 'ADM', '3.1', %2)").arg(n).arg(porData * 10.0));
        }
        t.commit();
    }
}

} // namespace

void RegistrarBenchmarksDaFatura()
{
    RegistrarComPiso("Sf/FaturaDe500OrigensEm24Cobrancas", gerar, inserir);
}
