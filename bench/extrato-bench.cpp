// A bank statement of 5,000 entries, each with the document it settled, prepared as the
// statement prints it (`ExtratoBancarioComHistoricos`: the means of settlement and the document's
// categories from the database's functions); the floor reads the same entries and the same
// settled documents, their form of payment and categories raw, with the running balance added up
// as it goes.
#include "banking/movimento/RelatoriosBancarios.h"
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"

namespace {

// Made again whenever another figure left the account's rows otherwise.
void Preparar(int quantos)
{
    db::Connection c(QStringLiteral("bench_extrato"));
    c.setConnectionString(bench_documento::servidorDoDocumento().conexao);
    c.open();
    {
        db::Dataset q;
        q.setConnection(&c);
        // Five counts tell whether the rows can be used again: the account's entries, the
        // documents tied to them, the supplier, the account with its balance of 1,000, and the
        // categories of documents paid by 'Boleto'.
        q.setSql(QStringLiteral("select (select count(*) from DIARIO where CODCONTA = 95), (select count(*) from DOCPAG d join DIARIO l on "
                                "l.NUMLAN = d.NUMLANBCO where d.HISTORICO = 'bench do extrato' and l.CODCONTA = 95), "
                                "(select count(*) from CADASTRO where NUMCAD = 95), (select count(*) from CONTA where CODCONTA = 95 and SALDO_T = 1000), "
                                "(select count(*) from DOCPAGEV e join DOCPAG d on d.NUMINT = e.NUMDOC where d.HISTORICO = 'bench do extrato' "
                                "and d.FormaDePagamento = 'Boleto')"));
        q.open();
        // The first, second and fifth must equal `quantos` and the other two 1; one difference has
        // the whole set made again.
        if (q.field(0).asInteger() == quantos && q.field(1).asInteger() == quantos && q.field(2).asInteger() == 1 && q.field(3).asInteger() == 1
            && q.field(4).asInteger() == quantos)
            return;
    }
    // Categories first, then documents, then entries: the categories are found through the
    // documents' HISTORICO, which the next delete takes away.
    c.execute(QStringLiteral("delete from DOCPAGEV where NUMDOC in (select NUMINT from DOCPAG where HISTORICO = 'bench do extrato')"));
    c.execute(QStringLiteral("delete from DOCPAG where HISTORICO = 'bench do extrato'"));
    c.execute(QStringLiteral("delete from DIARIO where CODCONTA = 95"));
    c.execute(QStringLiteral("delete from CONTA where CODCONTA = 95"));
    // The 1,000 is also what the count above looks for and what the floor starts its balance from,
    // so the three change together.
    c.execute(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, SALDO_N, SALDO_T) values (95, 'Banco do extrato', 1000, 1000)"));
    c.execute(QStringLiteral("delete from CADASTRO where NUMCAD = 95"));
    c.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (95, 'Fornecedor do extrato')"));
    // All the inserts go in a single commit; at full size that is 5,000 entries with a document
    // and a category each, 15,000 rows.
    db::TransactionGuard t(c);
    for (int i = 0; i < quantos; ++i) {
        // i % 300 spreads the entries from January 1 to October 27, 2026, inside the year the
        // statement is asked for.
        const QString dia = QDate(2026, 1, 1).addDays(i % 300).toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
        // One entry in three is 'E' and the others 'S', with values from 10 to 106. The first
        // arg() fills %1 and %2 in one go, and the next two take %3 and %4.
        c.execute(QStringLiteral("insert into DIARIO (DATALAN, CODCONTA, CODDOC, D_C, VALOR, HISTORICO, TICADO) values ('%1', 95, 'CHQ', '%2', %3, "
                                 "'Pagamento %4', 'S')")
                      .arg(dia, i % 3 ? QStringLiteral("S") : QStringLiteral("E"))
                      .arg(10 + i % 97)
                      .arg(i));
        // The document is tied to the entry just inserted by taking the highest NUMLAN, so no
        // other entry may come between the two statements.
        c.execute(QStringLiteral("insert into DOCPAG (Tipo, LOCAL, CODDOC, NUMDOC, FORNECEDOR, HISTORICO, VALORLCTO, DATAEMI, SITPGTO, NUMLANBCO, "
                                 "FormaDePagamento) values ('Comum', '001', 'NF', %1, 95, 'bench do extrato', 10, '2026-01-01', 'Q', "
                                 "(select max(NUMLAN) from DIARIO), 'Boleto')")
                      .arg(i));
        // In the same way the highest NUMINT is the document of the line before.
        c.execute(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values ((select max(NUMINT) from DOCPAG), '3.01', 10)"));
    }
    t.commit();
}

// The measured side, not to be confused with `Preparar`, which makes the rows and differs from it
// only in the capital letter.
void preparar(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    const int quantos = TamanhoDaBancada(5000, 5);
    Preparar(quantos);
    for (auto _ : estado) {
        const TSecaoDeExtrato s = ExtratoBancarioComHistoricos(95, QDate(2026, 1, 1), QDate(2026, 12, 31), true);
        // The count is compared first, so the last line is read only from a list of the expected
        // size. That line stands for the rest: it must carry the supplier's name, the category
        // with its value as "10,00", and the form of payment.
        if (int(s.Linhas.size()) != quantos || !s.Linhas.back().Historico.contains(QStringLiteral("Fornecedor do extrato"))
            || !s.Linhas.back().Historico.contains(QStringLiteral("Categorias: 3.01 = 10,00")) || s.Linhas.back().Forma != u"Boleto")
            estado.SkipWithError("the statement did not list its entries with their documents");
    }
}

// The floor: one read of the entries and, for each, one read of its document, joined into a plain
// text without the database's functions.
void ler(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    const int quantos = TamanhoDaBancada(5000, 5);
    Preparar(quantos);
    for (auto _ : estado) {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setLockType(db::LockType::ReadOnly);
        // The prepared entries are all 'S' in TICADO and all within the year, so no dates are
        // needed here to get the same rows. The order by day and then NUMLAN is what makes the
        // running balance meaningful.
        q.setSql(QStringLiteral("select NUMLAN, DATALAN, D_C, VALOR, HISTORICO from DIARIO where CODCONTA = 95 and TICADO = 'S' order by DATALAN, NUMLAN"));
        q.open();
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        // The left joins bring the document even without a supplier or category; a document with
        // several categories would give a row for each.
        d.setSql(QStringLiteral("select d.CODDOC, d.NUMDOC, d.NUMINT, c.NOMECAD, c.NUMCAD, d.HISTORICO, d.FormaDePagamento, e.CONTAEV, e.VALOR "
                                "from DOCPAG d left join CADASTRO c on c.NUMCAD = d.FORNECEDOR left join DOCPAGEV e on e.NUMDOC = d.NUMINT "
                                "where d.NUMLANBCO = :N"));
        double saldo = 1000;
        QStringList historicos;
        for (; !q.eof(); q.next()) {
            // 'E' adds and anything else subtracts. On the first day entry 0 adds 10 and entry 300
            // adds 19, taking the balance from 1,000 to 1,010 and then 1,029.
            saldo += (q.field(2).asString() == u"E" ? 1 : -1) * q.field(3).asFloat();
            // The same dataset serves all the entries, so it is closed before its parameter
            // changes and opened to run again.
            d.close();
            d.paramByName(QStringLiteral("N")).setValue(q.field(0).asInteger());
            d.open();
            QString h = q.field(4).asString().trimmed();
            // An entry with no document would keep just its own history, and still be counted.
            for (; !d.eof(); d.next())
                h += u' ' + d.field(0).asString() + u' ' + d.field(1).asString() + u' ' + d.field(2).asString() + QStringLiteral(" a ")
                     + d.field(3).asString() + u' ' + d.field(4).asString() + u' ' + d.field(5).asString() + u' ' + d.field(6).asString()
                     + QStringLiteral(". Categorias: ") + d.field(7).asString() + QStringLiteral(" = ") + d.field(8).asString();
            historicos << h;
        }
        if (historicos.size() != quantos)
            estado.SkipWithError("the floor did not read the entries");
        benchmark::DoNotOptimize(saldo);
    }
}

}

void RegistrarBenchmarksDoExtratoBancario()
{
    RegistrarComPiso("Banco/ExtratoDeCincoMilLancamentos", preparar, ler);
}
