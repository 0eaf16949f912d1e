// The closing of a cash desk of 1,000 conferred entries (`FecharCaixa`): the payable with its
// classification lines, the settlement and transfer entries, each entry marked closed, the desk
// moved and the closing's row, in one transaction; the floor writes the same rows raw in one
// transaction.
#include "Caixas/FechamentoCaixa.h"
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"

#include <algorithm>

namespace {

// Holds the desk's fixed rows and a connection of its own, apart from the data module's. The
// constructor makes what stays for the whole process, the bank accounts and the place; `Preparar`
// remakes the desk and its entries before each run of either figure. Desk 901, accounts 92 and 93
// and the history text 'bench do caixa' are how the rows are found again, so they must stay the
// same here and in both figures.
struct TBancoDoCaixa {
    db::Connection conexao{QStringLiteral("bench_caixa")};
    TBancoDoCaixa()
    {
        conexao.setConnectionString(bench_documento::servidorDoDocumento().conexao);
        conexao.open();
        // Deleted first, so that a database kept from an earlier process does not end up with the
        // accounts twice. Account 92 belongs to desk 901; 93 is the account the desk transfers to,
        // named in its ContaTrf.
        conexao.execute(QStringLiteral("delete from CONTA where CODCONTA in (92, 93)"));
        conexao.execute(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, Caixa) values (92, 'Caixa do bench', 901)"));
        conexao.execute(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (93, 'Banco do bench')"));
        // the payable's place, which the editor asks for
        db::Dataset local;
        local.setConnection(&conexao);
        local.setSql(QStringLiteral("select LOCAL from LOCAL where LOCAL = '01'"));
        local.open();
        // Added only when absent and never deleted, since place '01' is not this figure's own.
        if (local.isEmpty())
            conexao.execute(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('01', 'Loja', '01')"));
    }
    // a desk of `quantos` open entries, the earlier closings gone; returns the last entry's day
    QDate Preparar(int quantos)
    {
        // The clearing and the new entries go in one transaction, committed before the caller goes
        // on: `fechar` reads them through another connection, which would not see uncommitted
        // rows.
        db::TransactionGuard t(conexao);
        conexao.execute(QStringLiteral("delete from CaixaFechamento where idCaixa = 901"));
        conexao.execute(QStringLiteral("delete from CaixaDocs where idCaixa = 901"));
        // The lines of the payables are found through DOCPAG by the history text, so DOCPAG itself
        // has to be deleted after these three tables; the other way round the subqueries would
        // find nothing and the lines would stay.
        conexao.execute(QStringLiteral("delete from DOCPAGCC where NUMDOC in (select NUMINT from DOCPAG where HISTORICO = 'bench do caixa')"));
        conexao.execute(QStringLiteral("delete from DOCPAGEV where NUMDOC in (select NUMINT from DOCPAG where HISTORICO = 'bench do caixa')"));
        conexao.execute(QStringLiteral("delete from DOCPAGVC where NUMINT in (select NUMINT from DOCPAG where HISTORICO = 'bench do caixa')"));
        conexao.execute(QStringLiteral("delete from DOCPAG where HISTORICO = 'bench do caixa'"));
        conexao.execute(QStringLiteral("delete from DIARIO where CODCONTA in (92, 93)"));
        conexao.execute(QStringLiteral("delete from Caixa where idCaixa = 901"));
        // The desk starts with a zero balance. Its responsible person, 941, is the one `fechar`
        // registers in CADASTRO.
        conexao.execute(QStringLiteral("insert into Caixa (idCaixa, Nome, \"Responsável\", Saldo, ContaTrf) values (901, 'Bench', 941, 0, 93)"));
        // the letters as QChar: a bare char16_t takes arg's number overload
        for (int i = 0; i < quantos; ++i)
            conexao.execute(QStringLiteral("insert into CaixaDocs (idCaixa, Data, Valor, Tipo, \"Situação\", Categoria, \"Centro de custo\", Conferido) "
                                           "values (901, '2026-12-%1 00:00:00', %2, '%3', '%4', '4.%5', '0%6', 'S')")
                                .arg(1 + i % 28, 2, 10, QChar(u'0'))
                                .arg(10 + i % 97)
                                .arg(QChar(i % 10 == 0 ? u'C' : u'D'))
                                .arg(QChar(i % 10 == 5 ? u'T' : u'Q'))
                                .arg(i % 10)
                                .arg(i % 3));
        // Of every ten entries, the first is 'C' with situation 'Q', the sixth 'D' with 'T', and
        // the other eight 'D' with 'Q'. A thousand entries give 100, 100 and 800, with values from
        // 10 to 106.
        t.commit();
        // Entry i falls on day 1 + i % 28, so the last day used is the 28th, or the number of
        // entries when there are fewer: 5 entries end on the 5th.
        return QDate(2026, 12, std::min(quantos, 28));
    }
};

TBancoDoCaixa &banco()
{
    // Made on the first call and shared by both figures. Each makes that call outside its timed
    // part, so connecting is not measured.
    static TBancoDoCaixa b;
    return b;
}

void fechar(benchmark::State &estado)
{
    // the payable is saved by the document editor, on the data module's company connection
    bench_documento::TConexaoDoDocumento modulo;
    // the desk's responsible person is the payable's supplier
    ModuloDados->Geral.execute(QStringLiteral("delete from CADASTRO where NUMCAD = 941"));
    // Deleted and inserted again, so the figure can run more than once on the same database.
    ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (941, 'Caixa do bench')"));
    // the settlement makes its bank entry, as the floor's; no accounting lines, which the floor has not;
    // the other figures on this server get their parameters back after
    db::Dataset antes;
    antes.setConnection(&ModuloDados->EmpresaAdm);
    antes.setSql(QStringLiteral("select LANCARBCO, CtbIntegradaFin from PEMPRESA"));
    antes.open();
    db::Params parametros;
    // Read before the update below overwrites them; the order follows the select, field 0 being
    // LANCARBCO and field 1 CtbIntegradaFin.
    parametros.add(db::Param(QStringLiteral("L"))).setValue(antes.field(0).value());
    parametros.add(db::Param(QStringLiteral("I"))).setValue(antes.field(1).value());
    antes.close();
    ModuloDados->EmpresaAdm.execute(QStringLiteral("update PEMPRESA set LANCARBCO = 'S', CtbIntegradaFin = 'N'"));
    ModuloDados->ReabrirParametrosEmpresa();
    for (auto _ : estado) {
        estado.PauseTiming();
        // The closing is dated on the last entry's day, so no entry falls after it.
        const QDate lote = banco().Preparar(TamanhoDaBancada(1000, 5));
        estado.ResumeTiming();
        caixas::TPropostaFatura p;
        // Must be the text `Preparar` looks for, or the payable and its lines would outlive the
        // run and pile up in the tables the next one writes to.
        p.Historico = QStringLiteral("bench do caixa");
        p.Local = QStringLiteral("01");
        p.Documento = QStringLiteral("DIN");
        const caixas::TResultadoFechamento r = caixas::FecharCaixa(ModuloDados->Empresa, 901, lote, p);
        // The closing has to hand back the number of the payable it made; without one there is
        // nothing to compare with the floor.
        if (r.Pgto <= 0)
            estado.SkipWithError("no payable");
    }
    ModuloDados->EmpresaAdm.execute(QStringLiteral("update PEMPRESA set LANCARBCO = :L, CtbIntegradaFin = :I"), parametros);
}

void escrever(benchmark::State &estado)
{
    // Everything here goes through the bench's own connection; the data module is not used.
    db::Connection &c = banco().conexao;
    for (auto _ : estado) {
        estado.PauseTiming();
        banco().Preparar(TamanhoDaBancada(1000, 5));
        estado.ResumeTiming();
        db::TransactionGuard t(c);
        // One payable for the sum of the 'D' entries in situation 'Q', which are 800 of a
        // thousand. It comes first because the next statements take its number as the highest
        // NUMINT.
        c.execute(QStringLiteral("insert into DOCPAG (Tipo, LOCAL, HISTORICO, VALOR, SITPGTO) select 'Comum', '01', 'bench do caixa', sum(Valor), 'Q' "
                                 "from CaixaDocs where idCaixa = 901 and Tipo = 'D' and \"Situação\" = 'Q'"));
        // One line for each pair of category and cost centre. The 'D' and 'Q' entries have eight
        // categories, as 4.0 and 4.5 go to the other kinds, and three centres, so a thousand
        // entries give 24 lines here and 8 in DOCPAGEV.
        c.execute(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTAEV, CONTACC, VALOR) select (select max(NUMINT) from DOCPAG), Categoria, "
                                 "\"Centro de custo\", sum(Valor) from CaixaDocs where idCaixa = 901 and Tipo = 'D' and \"Situação\" = 'Q' "
                                 "group by Categoria, \"Centro de custo\""));
        c.execute(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) select (select max(NUMINT) from DOCPAG), Categoria, sum(Valor) "
                                 "from CaixaDocs where idCaixa = 901 and Tipo = 'D' and \"Situação\" = 'Q' group by Categoria"));
        // Two entries on the desk's account and one on the transfer account, with a fixed amount:
        // only the number of rows matters to the floor.
        for (int conta : {92, 92, 93})
            c.execute(QStringLiteral("insert into DIARIO (DATALAN, CODCONTA, D_C, VALOR) values ('2026-12-28', %1, 'S', 1)").arg(conta));
        db::Dataset numint;
        numint.setConnection(&c);
        numint.setSql(QStringLiteral("select max(NUMINT) from DOCPAG"));
        numint.open();
        const QVariant pgto = numint.field(0).value();
        db::Params p;
        p.add(db::Param(QStringLiteral("P"))).setValue(pgto);
        // Has to run before the next update. Both pick the entries whose Pgto is still null, and
        // the next one fills it on all of them, after which this would match none.
        c.execute(QStringLiteral("update CaixaDocs set Lcto = 1 where idCaixa = 901 and Pgto is null and Tipo = 'D' and \"Situação\" = 'T'"));
        c.execute(QStringLiteral("update CaixaDocs set Conferido = 'S', Pgto = :P where idCaixa = 901 and Pgto is null"), p);
        c.execute(QStringLiteral("insert into CaixaFechamento (idCaixa, Pgto) values (901, (select max(NUMINT) from DOCPAG))"));
        c.execute(QStringLiteral("update Caixa set Data = '2026-12-28', Saldo = 0 where idCaixa = 901"));
        // Inside the timed part, so the cost of the commit is in the floor.
        t.commit();
    }
}

}

void RegistrarBenchmarksDoCaixa()
{
    RegistrarComPiso("Caixas/FechamentoDeMilLancamentos", fechar, escrever);
}
