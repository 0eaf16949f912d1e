// Walking 1,000 payables in the open documents' consultation on its first page, which shows
// each row's header; the floor opens a list of the same documents and walks it.
#include "Sf/consultas/DocFinanceiroConsulta.h"
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Transaction.h"

#include <QSpinBox>

namespace {

// Seeds DOCPAG with quantos rows and remembers the count, so a later call with the same count in
// this process returns at once, while another count replaces the seeded rows. The delete goes by
// the HISTORICO text, so other payables stay and a list may hold more rows than were asked for.
void Preparar(int quantos)
{
    static int feitos = -1;
    if (feitos == quantos)
        return;
    db::Connection c(QStringLiteral("bench_consulta"));
    c.setConnectionString(bench_documento::servidorDoDocumento().conexao);
    c.open();
    c.execute(QStringLiteral("delete from DOCPAG where HISTORICO = 'bench da consulta'"));
    db::TransactionGuard t(c);
    // VALORLCTO runs from 10 to 106 and starts over: i = 96 gives 106, i = 97 gives 10 again.
    for (int i = 0; i < quantos; ++i)
        c.execute(QStringLiteral("insert into DOCPAG (Tipo, LOCAL, HISTORICO, VALORLCTO, DATAEMI, SITPGTO) "
                                 "values ('Comum', '001', 'bench da consulta', %1, '2026-12-18', 'P')")
                      .arg(10 + i % 97));
    t.commit();
    // Set only after the commit, so a seeding that throws midway is run again by the next call.
    feitos = quantos;
}

void andar(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    Preparar(TamanhoDaBancada(1000, 5));
    TDocFinanceiroConsulta janela(nullptr, false, false);
    janela.edtLimite->setValue(0);
    for (auto _ : estado) {
        int linhas = 0;
        for (janela.tblBase.first(); !janela.tblBase.eof(); janela.tblBase.next())
            ++linhas;
        // A lower bound, since payables from elsewhere may be in the list too.
        if (linhas < TamanhoDaBancada(1000, 5))
            estado.SkipWithError("the list did not walk its documents");
    }
}

void abrirALista(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    Preparar(TamanhoDaBancada(1000, 5));
    for (auto _ : estado) {
        // Made anew on each pass, so opening the statement is timed with the walk; in andar the
        // window is built once, before the loop.
        db::Dataset lista;
        lista.setConnection(&ModuloDados->Empresa);
        lista.setLockType(db::LockType::ReadOnly);
        lista.setSql(QStringLiteral("select d.NUMINT, d.CODDOC, d.NUMDOC, d.SERDOC, d.FORNECEDOR as Cadastro, d.HISTORICO, d.VALORLCTO, "
                                    "d.DATAEMI, d.LOCAL, l.DESCLOC from DOCPAG d left join LOCAL l on l.LOCAL = d.LOCAL"));
        lista.open();
        int linhas = 0;
        for (lista.first(); !lista.eof(); lista.next())
            ++linhas;
        benchmark::DoNotOptimize(linhas);
    }
}

}

void RegistrarBenchmarksDaConsulta()
{
    RegistrarComPiso("Sf/ConsultaAndandoMilDocumentos", andar, abrirALista);
}
