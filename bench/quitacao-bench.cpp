// The automatic settlement of 1,000 pending payables, each in its own transaction with its bank
// entry (`QuitarAutomaticamente`); the floor writes the same rows raw: the status and settlement
// columns, the bank entry and its link, a transaction per row.
#include "Quitacao/Quitacao.h"
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"

#include <vector>

namespace {

// Settles the same batch of payables through the service and through plain statements, over one
// connection that banco() opens on first use. The constructor sets the company's options and
// account 91 once; Preparar then replaces the batch before each turn, with the clock paused,
// because the turn before has already settled its rows. quitar hands all the keys over in one
// request, and escrever walks them itself with three updates or inserts per key.
struct TBancoDaQuitacao {
    db::Connection conexao{QStringLiteral("bench_quitacao")};
    TBancoDaQuitacao()
    {
        conexao.setConnectionString(bench_documento::servidorDoDocumento().conexao);
        conexao.open();
        conexao.execute(QStringLiteral("update PEMPRESA set LANCARBCO = 'S', CtbIntegradaFin = 'N'"));
        // Deleted first so that an account 91 already in the database does not end up there twice.
        conexao.execute(QStringLiteral("delete from CONTA where CODCONTA = 91"));
        conexao.execute(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, DIASLIB, DIAUTIL) values (91, 'Banco do bench', 0, 'N')"));
    }
    // `quantos` pending payables, the earlier ones and their entries gone.
    std::vector<TChaveQuitacao> Preparar(int quantos)
    {
        // The first two tables are emptied whole, but DOCPAG loses only the rows carrying the
        // bench's history text, so other payables stay.
        conexao.execute(QStringLiteral("delete from QuitacaoAnterior"));
        conexao.execute(QStringLiteral("delete from DIARIO"));
        conexao.execute(QStringLiteral("delete from DOCPAG where HISTORICO = 'bench da quitação'"));
        // One transaction for the whole batch, committed before the keys are read back.
        db::TransactionGuard t(conexao);
        // Values run from 10 to 106 and start over: i = 96 gives 106, i = 97 gives 10. The same
        // number fills VALOR and VALORLCTO.
        for (int i = 0; i < quantos; ++i)
            conexao.execute(QStringLiteral("insert into DOCPAG (Tipo, LOCAL, FILIAL, HISTORICO, VALOR, VALORLCTO, DATAVENC, SITPGTO, CODCONTA) "
                                           "values ('Comum', '001', '001', 'bench da quitação', %1, %1, '2026-12-18', 'P', '91')")
                                .arg(10 + i % 97));
        t.commit();
        db::Dataset d;
        d.setConnection(&conexao);
        // The insert names no NUMINT, so the keys have to be queried; the history text picks out
        // this batch.
        d.setSql(QStringLiteral("select NUMINT from DOCPAG where HISTORICO = 'bench da quitação' order by NUMINT"));
        d.open();
        std::vector<TChaveQuitacao> chaves;
        for (d.first(); !d.eof(); d.next())
            chaves.push_back({QStringLiteral("DOCPAG"), d.field(0).value().toInt()});
        return chaves;
    }
};

TBancoDaQuitacao &banco()
{
    // Built at the first call, so registering the benchmarks opens no connection.
    static TBancoDaQuitacao b;
    return b;
}

void quitar(benchmark::State &estado)
{
    for (auto _ : estado) {
        estado.PauseTiming();
        TPedidoDeQuitacaoAutomatica run;
        run.Linhas = banco().Preparar(TamanhoDaBancada(1000, 5));
        // Date, account and document code are the ones escrever writes, so both sides store the
        // same settlement.
        run.DataUnica = QDate(2026, 12, 18);
        run.Conta = 91;
        run.CodigoDocumentoBancario = QStringLiteral("CH");
        estado.ResumeTiming();
        const TResultadoAutomatico r = QuitarAutomaticamente(banco().conexao, run);
        // Anything short of the full batch is an error, and the message carries the count reached
        // along with the service's own text.
        if (r.Quitados != int(run.Linhas.size()))
            estado.SkipWithError(("quitados " + std::to_string(r.Quitados) + ": " + r.Erro.toStdString()).c_str());
    }
}

void escrever(benchmark::State &estado)
{
    db::Connection &c = banco().conexao;
    for (auto _ : estado) {
        estado.PauseTiming();
        const auto chaves = banco().Preparar(TamanhoDaBancada(1000, 5));
        estado.ResumeTiming();
        for (const TChaveQuitacao &k : chaves) {
            db::TransactionGuard t(c);
            db::Params p;
            // One parameter set serves the three statements, since each finds its payable by :K.
            p.add(db::Param(QStringLiteral("K"))).setValue(k.Chave);
            c.execute(QStringLiteral("update DOCPAG set SITPGTO = 'Q', DATAPGTO = '2026-12-18', VALORPAGO = VALOR where NUMINT = :K"), p);
            c.execute(QStringLiteral("insert into DIARIO (DATALAN, CODCONTA, CODDOC, D_C, VALOR) select '2026-12-18', '91', 'CH', 'S', VALOR "
                                     "from DOCPAG where NUMINT = :K"),
                      p);
            // Relies on the entry inserted just above having the highest NUMLAN, so it must follow
            // that insert within the same transaction.
            c.execute(QStringLiteral("update DOCPAG set NUMLANBCO = (select max(NUMLAN) from DIARIO) where NUMINT = :K"), p);
            t.commit();
        }
    }
}

}

void RegistrarBenchmarksDaQuitacao()
{
    RegistrarComPiso("Quitacao/AutomaticaDeMilParcelas", quitar, escrever);
}
