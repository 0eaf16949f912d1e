// The change log and the database check, on a server folder of their own (the check walks every
// payable of its database, and the log's triggers are installed on tables of its own):
// - 10,000 rows of a logged table changed by one statement, each change written to RegTab by its
//   trigger; the floor is the same statement on an identical table without a log;
// - the check of 20,000 payables that need no correction, each in its own transaction; the floor
//   reads each of them and its instalment, category and cost-centre sums, as the check must.
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "database/BancoNovo.h"
#include "database/Procedimentos.h"
#include "database/RegistroDeAlteracoes.h"
#include "dbtools/ConferenciaDoBanco.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/SqliteProvider.h"
#include "platform/db/Transaction.h"
#include "platform/ui/RecordingPresenter.h"

#include <QCoreApplication>
#include <QSysInfo>
#include <QTemporaryDir>

#include <functional>

namespace {

struct TServidorDoRegistro {
    QTemporaryDir dir;
    QString conexao;
    int linhas = -1, documentos = -1;
    qint64 ultimoDoRegistro = 0;

    TServidorDoRegistro()
    {
        db::sqlite::registerProvider();
        database::RegistrarProcedimentos();
        if (qEnvironmentVariableIsEmpty("TESSELA_DICIONARIO"))
            qputenv("TESSELA_DICIONARIO", TESSELA_BENCH_DICIONARIO);
        if (!DicionarioIniciado())
            IniciarDicionario();
        const QString pasta = dir.filePath(QStringLiteral("servidor"));
        database::CriarBancoNovo(pasta, QStringLiteral("Empresa"), QStringLiteral("Geral"), QStringLiteral("admin"), QStringLiteral("s3nha"),
                                 QStringLiteral("Bench"));
        conexao = QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=Empresa;User ID=admin;Password=s3nha").arg(pasta);
    }
};

TServidorDoRegistro &servidor()
{
    static TServidorDoRegistro s;
    return s;
}

// The data module on the figure's server for one figure; another figure's comes back after.
struct TConexaoDoRegistro : bench_documento::TConexaoDoDocumento {
    TConexaoDoRegistro() : TConexaoDoDocumento(servidor().conexao) {}
};

void PrepararTabelas(int linhas)
{
    if (servidor().linhas == linhas)
        return;
    db::Connection &c = ModuloDados->EmpresaAdm;
    for (const char *t : {"BenchRegistrado", "BenchSemRegistro"}) {
        c.execute(QStringLiteral("create table %1 (Codigo int not null primary key, Nome varchar(40), Valor int)").arg(QLatin1String(t)));
        db::TransactionGuard g(c);
        for (int i = 1; i <= linhas; ++i)
            c.execute(QStringLiteral("insert into %1 (Codigo, Nome, Valor) values (%2, 'Linha %2', 0)").arg(QLatin1String(t)).arg(i));
        g.commit();
    }
    database::InstalarRegistroDeAlteracoes(c, {QStringLiteral("BenchRegistrado")});
    // the log holds one earlier change of every row, as a table's log does once it is in use
    c.execute(QStringLiteral("update BenchRegistrado set Valor = Valor + 1"));
    db::Dataset ultimo;
    ultimo.setConnection(&c);
    ultimo.setSql(QStringLiteral("select max(ID) from RegTab"));
    ultimo.open();
    servidor().ultimoDoRegistro = ultimo.field(0).value().toLongLong();
    servidor().linhas = linhas;
}

void atualizar(benchmark::State &estado, const char *tabela)
{
    TConexaoDoRegistro conexao;
    PrepararTabelas(TamanhoDaBancada(10000, 10));
    const QString esvaziar = QStringLiteral("delete from RegTab where ID > %1").arg(servidor().ultimoDoRegistro);
    for (auto _ : estado) {
        // every turn meets the log as the preparation left it: grown by the turns before, the
        // figure's time would follow the number of turns the library chose to run
        estado.PauseTiming();
        ModuloDados->Empresa.execute(esvaziar);
        estado.ResumeTiming();
        ModuloDados->Empresa.execute(QStringLiteral("update %1 set Valor = Valor + 1").arg(QLatin1String(tabela)));
    }
}

// Complete payables: a total that matches, one instalment, a category and a cost centre each.
void PrepararDocumentos(int documentos)
{
    if (servidor().documentos == documentos)
        return;
    db::Connection &c = ModuloDados->EmpresaAdm;
    c.execute(QStringLiteral("insert into LOCAL (LOCAL, FILIAL) select '01', '01' where not exists (select 1 from LOCAL where LOCAL = '01')"));
    db::TransactionGuard g(c);
    for (int i = 1; i <= documentos; ++i) {
        c.execute(QStringLiteral("insert into DOCPAG (NUMINT, LOCAL, FILIAL, OPERACAO, FORNECEDOR, DATAEMI, DATAVENC, SITPGTO, VALOR, VALORLCTO) "
                                 "values (%1, '01', '01', '001', 1, '2026-01-10', '2026-02-10', 'P', 60, 100)").arg(i));
        c.execute(QStringLiteral("insert into DOCPAGVC (NUMINT, DATAVENC, VALOR, SITPGTO) values (%1, '2026-03-10', 40, 'P')").arg(i));
        c.execute(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (%1, '1', 100)").arg(i));
        c.execute(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTACC, VALOR) values (%1, '1', 100)").arg(i));
    }
    g.commit();
    servidor().documentos = documentos;
}

void conferir(benchmark::State &estado)
{
    TConexaoDoRegistro conexao;
    PrepararDocumentos(TamanhoDaBancada(20000, 20));
    dbtools::TOpcoesDaConferencia o{};
    o[dbtools::ocAnalisarPagar] = true;
    for (auto _ : estado) {
        const auto r = dbtools::ConferirBancoDeDados(ModuloDados->Empresa, ModuloDados->EmpresaAdm, UsuarioConexao, o, true, {},
                                                     QSysInfo::machineHostName(), QCoreApplication::applicationPid());
        if (!r.Ocorrencias.empty())
            estado.SkipWithError(qPrintable(r.Ocorrencias.front().Descricao));
        benchmark::DoNotOptimize(r.Registros);
    }
}

void lerDocumentos(benchmark::State &estado)
{
    TConexaoDoRegistro conexao;
    PrepararDocumentos(TamanhoDaBancada(20000, 20));
    db::Connection &c = ModuloDados->Empresa;
    for (auto _ : estado) {
        db::Dataset numeros;
        numeros.setConnection(&c);
        numeros.setSql(QStringLiteral("select NUMINT from DOCPAG order by NUMINT"));
        numeros.open();
        std::vector<qint64> n;
        for (; !numeros.eof(); numeros.next())
            n.push_back(numeros.field(0).value().toLongLong());
        double soma = 0;
        for (const qint64 numero : n) {
            db::Dataset d;
            d.setConnection(&c);
            d.setSql(QStringLiteral("select * from DOCPAG where NUMINT = :N"));
            d.paramByName(QStringLiteral("N")).setValue(numero);
            d.open();
            soma += d.fieldByName(QStringLiteral("VALORLCTO")).value().toDouble();
            for (const auto &[tabela, chave] : {std::pair{"DOCPAGVC", "NUMINT"}, {"DOCPAGEV", "NUMDOC"}, {"DOCPAGCC", "NUMDOC"}}) {
                db::Dataset a;
                a.setConnection(&c);
                a.setSql(QStringLiteral("select sum( VALOR ) as SomVal,count(*) as NReg from %1 where %2 = :N").arg(QLatin1String(tabela), QLatin1String(chave)));
                a.paramByName(QStringLiteral("N")).setValue(numero);
                a.open();
                soma += a.field(0).value().toDouble();
            }
        }
        benchmark::DoNotOptimize(soma);
    }
}

}

void RegistrarBenchmarksDoRegistro()
{
    RegistrarComPiso("Registro/Atualizar10000LinhasRegistradas", [](benchmark::State &e) { atualizar(e, "BenchRegistrado"); },
                     [](benchmark::State &e) { atualizar(e, "BenchSemRegistro"); });
    RegistrarComPiso("Conferencia/20000ContasAPagar", conferir, lerDocumentos);
}
