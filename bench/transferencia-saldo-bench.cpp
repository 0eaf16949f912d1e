// The balance transfer of 2,000 accounts over 100 cost centres (`ctb::TransferirSaldos`): the
// balances by account and cost centre read, one zeroing line for each and the destination's line
// for each cost centre, then every account's remaining balance asked of the database's
// `SaldoContaContabil;1`, all in one transaction. The floor is one grouped sum raw: the same
// balances summed by the database and the same lines inserted from that sum in one transaction.
#include "Cb/PlanoDeContas.h"
#include "Cb/plano/TransferenciaDeSaldo.h"
#include "Repositorio/core/Conexao.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Mascaras.h"
#include "Repositorio/core/ModuloDados.h"
#include "bench/Piso.h"
#include "database/BancoNovo.h"
#include "database/Procedimentos.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/SqliteProvider.h"
#include "platform/db/Transaction.h"
#include "platform/ui/RecordingPresenter.h"

#include <QTemporaryDir>

#include <functional>

namespace {

// Builds one scratch SQLite company with accounts, cost centres and entries, then times two ways
// of moving the balances of the accounts starting with 3 to account 23010. Both measures share the
// company through banco(), and both date their entry with this constant. Limpar removes whatever
// was written after the fixture and has to run before each pass, since the lines of an earlier
// pass would already have zeroed the balances. The program's side also needs
// TModuloDaTransferencia, which points the global data module at this company while it lives; the
// raw side works straight on the connection.
constexpr const char *kData = "2025-12-31";

struct TBancoDaTransferencia {
    // Declared before the connection, so it is destroyed after it and the folder is removed once
    // the connection is gone.
    QTemporaryDir dir;
    QString conexao;
    db::Connection empresa{QStringLiteral("bench_transferencia")};
    int contas = TamanhoDaBancada(2000, 20);
    int centros = TamanhoDaBancada(100, 5);
    int ultimoDoFixture = 0;

    TBancoDaTransferencia()
    {
        db::sqlite::registerProvider();
        database::RegistrarProcedimentos();
        // A value already in the environment is kept. The default has to be in place before
        // IniciarDicionario is called.
        if (qEnvironmentVariableIsEmpty("TESSELA_DICIONARIO"))
            qputenv("TESSELA_DICIONARIO", TESSELA_BENCH_DICIONARIO);
        if (!DicionarioIniciado())
            IniciarDicionario();
        const QString pasta = dir.filePath(QStringLiteral("servidor"));
        database::CriarBancoNovo(pasta, QStringLiteral("Empresa"), QStringLiteral("Geral"), QStringLiteral("admin"), QStringLiteral("s3nha"),
                                 QStringLiteral("Bench"));
        conexao = QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=Empresa;User ID=admin;Password=s3nha").arg(pasta);
        empresa.setConnectionString(conexao);
        empresa.open();
        empresa.execute(QStringLiteral("update PEMPRESA set UsarCentroDeCustoNaCtb = 'S', MASCPCONTA = 'X.XXXX'"));
        empresa.execute(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (1, '2020-01-01', 'X.XXXX')"));
        // The chart and all the entries go in under one transaction: at full size, 2,000 headers
        // and 2,000 x 101 = 202,000 lines.
        db::TransactionGuard t(empresa);
        empresa.execute(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_NATCTA, A01_TIPCTA) values "
                                       "(1, '3', 'Resultado', 'C', 'S'), (1, '2', 'Passivo', 'C', 'S'), (1, '21000', 'Fornecedores', 'C', 'A'), "
                                       "(1, '23010', 'Lucros', 'C', 'A')"));
        // one entry an account: a debit on every cost centre, the supplier's credit without one
        for (int a = 0; a < contas; ++a) {
            // Five digits, as the mask X.XXXX asks: a = 7 gives 30007. Four digits after the 3 are
            // enough for 10,000 accounts.
            const QString conta = QStringLiteral("3%1").arg(a, 4, 10, QLatin1Char('0'));
            empresa.execute(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_NATCTA, A01_TIPCTA) values (1, '%1', 'Conta %1', 'D', 'A')")
                                .arg(conta));
            empresa.execute(QStringLiteral("insert into LCBA2Hdr (Data, Tipo) values ('2025-06-01', 'Comum')"));
            // Read on the same connection, so it sees the header just inserted though it is not
            // yet committed.
            const int numlct = Numero(QStringLiteral("select max(NUMLCT) from LCBA2Hdr"));
            double total = 0;
            for (int c = 0; c < centros; ++c) {
                // Values run from 10.25 to 100.25, so no account has a zero balance on any centre:
                // a = 1 and c = 2 give 10 + 13 + 0.25 = 23.25. Quarters are exact in binary, so
                // the total gathers no rounding error.
                const double valor = 10 + (a * 7 + c * 3) % 91 + 0.25;
                total += valor;
                empresa.execute(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, NUMPLC, CONTACC, Tipo) "
                                               "values (%1, '%2', 'D', %3, 1, '%4', 'Comum')")
                                    .arg(numlct)
                                    .arg(conta)
                                    .arg(valor, 0, 'f', 2)
                                    .arg(Centro(c)));
            }
            // One credit for the sum of the debits balances the entry.
            empresa.execute(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, NUMPLC, Tipo) "
                                           "values (%1, '21000', 'C', %2, 1, 'Comum')")
                                .arg(numlct)
                                .arg(total, 0, 'f', 2));
        }
        t.commit();
        // The boundary Limpar uses: headers up to this number belong to the fixture, and later
        // ones to a run.
        ultimoDoFixture = Numero(QStringLiteral("select max(NUMLCT) from LCBA2Hdr"));
    }
    static QString Centro(int c) { return QStringLiteral("C%1").arg(c, 3, 10, QLatin1Char('0')); }
    int Numero(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&empresa);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? 0 : d.field(0).asInteger();
    }
    // what a run wrote goes before the next
    void Limpar()
    {
        db::Params p;
        p.add(db::Param(QStringLiteral("N"))).setValue(ultimoDoFixture);
        // Lines and headers are both deleted by number, with the lines first so that none is left
        // without its header.
        empresa.execute(QStringLiteral("delete from LCBA2 where A02_NUMLCT > :N"), p);
        empresa.execute(QStringLiteral("delete from LCBA2Hdr where NUMLCT > :N"), p);
    }
};

TBancoDaTransferencia &banco()
{
    // Built on the first call, which the measures make before their timed loop, and kept until the
    // program ends.
    static TBancoDaTransferencia b;
    return b;
}

// The data module on the figure's own server for one figure; a module another figure keeps comes
// back after.
struct TModuloDaTransferencia {
    ui::RecordingPresenter mensagens;
    // The three members initialised here save the global state before the constructor body changes
    // it; the destructor puts it back.
    TModuloDados *anterior = ModuloDados;
    std::function<QStringList()> argumentos = GanchosConexao().argumentos;
    TPlanoDeContasEmVigor *plano = ::PlanoDeContas();

    explicit TModuloDaTransferencia(const QString &conexao)
    {
        if (!DicionarioIniciado())
            IniciarDicionario();
        // The earlier module is set aside, not deleted; anterior still points to it.
        ModuloDados = nullptr;
        // Must be set before IniciarModuloDados. The lambda holds its own copy of the connection
        // string, so it does not depend on the parameter's life.
        GanchosConexao().argumentos = [conexao] { return QStringList{conexao}; };
        IniciarModuloDados(false, QString());
        RegistrarPlanoDeContas();
    }
    ~TModuloDaTransferencia()
    {
        // Deletes the module made for this figure, and only then do the earlier module, hook and
        // chart of accounts return.
        delete ModuloDados;
        ModuloDados = anterior;
        GanchosConexao().argumentos = argumentos;
        DefinirPlanoDeContas(plano);
    }
};

void pelaTransferencia(benchmark::State &estado)
{
    TBancoDaTransferencia &b = banco();
    TModuloDaTransferencia modulo(b.conexao);
    ctb::TParametrosDaTransferencia p;
    // Takes in accounts 30000 and up but not the destination 23010, which starts with 2.
    p.Filtro = QStringLiteral("3%");
    p.Destino = QStringLiteral("23010");
    p.Data = QDate::fromString(QString::fromLatin1(kData), Qt::ISODate);
    p.Historico = QStringLiteral("Encerramento");
    p.Fechamento = true;
    for (auto _ : estado) {
        // The clean-up stays out of the measured time.
        estado.PauseTiming();
        b.Limpar();
        estado.ResumeTiming();
        const ctb::TResultadoDaTransferencia r = ctb::TransferirSaldos(p, {});
        if (r.Lancamentos.empty()) {
            estado.SkipWithError("a transferência não gravou lançamento");
            return;
        }
    }
    // The last pass is cleared too, so the next user of the shared company finds only the fixture.
    b.Limpar();
}

void cru(benchmark::State &estado)
{
    TBancoDaTransferencia &b = banco();
    // Debits count as positive and credits as negative, so a balance above zero is a debit
    // balance.
    const QString saldo = QStringLiteral("sum(case when l.A02_D_C = 'C' then -l.A02_VALOR else l.A02_VALOR end)");
    for (auto _ : estado) {
        estado.PauseTiming();
        b.Limpar();
        estado.ResumeTiming();
        db::TransactionGuard t(b.empresa);
        b.empresa.execute(QStringLiteral("insert into LCBA2Hdr (Data, DataDeInclusao, Fechamento, Tipo) values ('%1', '%1', 'S', 'Comum')")
                              .arg(QString::fromLatin1(kData)));
        const int numlct = b.Numero(QStringLiteral("select max(NUMLCT) from LCBA2Hdr"));
        // The entry inserted just above is dated 2025-12-31 and so falls inside this date limit;
        // the second insert has to exclude it by number.
        const QString grupo = QStringLiteral("from LCBA2 l inner join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT where l.NUMPLC = 1 "
                                             "and l.CONTACC is not null and l.A02_CODCTA like '3%' and h.Data < '2026-01-01' ");
        // Each account and centre gets a line on the opposite side of its balance: a debit balance
        // of 23.25 becomes a credit of 23.25.
        b.empresa.execute(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, A02_HISTOR, NUMPLC, CONTACC, Tipo) "
                                         "select %1, l.A02_CODCTA, case when %2 > 0 then 'C' else 'D' end, abs(%2), 'Encerramento', 1, "
                                         "l.CONTACC, 'Comum' %3 group by l.A02_CODCTA, l.CONTACC")
                              .arg(numlct)
                              .arg(saldo, grupo));
        // The destination takes the same side as the balance, summed by centre. Without the <>
        // test the zeroing lines just written would enter the sum and bring it to 0. With accounts
        // 30000 and 30001 alone, centre C000 would give 10.25 + 17.25 = 27.50 to debit.
        b.empresa.execute(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, A02_HISTOR, NUMPLC, CONTACC, Tipo) "
                                         "select %1, '23010', case when %2 > 0 then 'D' else 'C' end, abs(%2), 'Encerramento', 1, "
                                         "l.CONTACC, 'Comum' %3 and l.A02_NUMLCT <> %1 group by l.CONTACC")
                              .arg(numlct)
                              .arg(saldo, grupo));
        t.commit();
    }
    b.Limpar();
}

}

void RegistrarBenchmarksDaTransferenciaDeSaldo()
{
    RegistrarComPiso("Contabilizacao/TransferenciaDe2000ContasPor100Centros", pelaTransferencia, cru);
}
