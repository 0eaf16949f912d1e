// The overdue check of a customer with 500 overdue receivables, up to two years late, as the
// editors run it when the customer is chosen: the rows read and each row's delay counted in the
// database's business days; the floor opens the same rows once.
#include "Sf/consultas/ConsultaClientesEmAtraso.h"
#include "Repositorio/core/ModuloDados.h"
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Transaction.h"

namespace {

constexpr int kCliente = 9901;

// The rows live only while a figure runs: the server is shared with the other figures, whose
// sums of receivables they would change.
struct Atrasados {
    explicit Atrasados(int quantos) : c(QStringLiteral("bench_atraso"))
    {
        c.setConnectionString(bench_documento::servidorDoDocumento().conexao);
        c.open();
        c.execute(QStringLiteral("delete from DOCREC where CLIENTE = %1").arg(kCliente));
        const QDate hoje = QDate::currentDate();
        db::TransactionGuard t(c);
        for (int i = 0; i < quantos; ++i)
            c.execute(QStringLiteral("insert into DOCREC (Tipo, CLIENTE, LOCAL, DATAEMI, DATAVENC, VALORLCTO, VALOR, SITPGTO) "
                                     "values ('Comum', %1, '001', '%2', '%2', 10, 10, 'P')")
                          .arg(kCliente)
                          .arg(hoje.addDays(-(1 + i * 730 / quantos)).toString(Qt::ISODate)));
        t.commit();
    }
    ~Atrasados() { c.execute(QStringLiteral("delete from DOCREC where CLIENTE = %1").arg(kCliente)); }
    db::Connection c;
};

// A tolerance the number of documents stays within, so the delay decides: every check counts it.
struct Tolerancia {
    Tolerancia() { definir(QStringLiteral("30"), QStringLiteral("1000")); }
    ~Tolerancia() { definir(QStringLiteral("NULL"), QStringLiteral("NULL")); }
    static void definir(const QString &dias, const QString &documentos)
    {
        ModuloDados->EmpresaAdm.execute(QStringLiteral("update PARFN set DiasMaiorAtraso = %1, NumeroDocsAtraso = %2").arg(dias, documentos));
        ModuloDados->ReabrirParametrosEmpresa();
    }
};

void verificar(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    const Atrasados linhas(TamanhoDaBancada(500, 5));
    const Tolerancia tolerancia;
    {
        TConsultaClientesEmAtraso janela;
        if (!janela.Executar(kCliente, false) || janela.qryAtrasos.recordCount() < TamanhoDaBancada(500, 5))
            estado.SkipWithError("the overdue rows were not all read");
    }
    // as the editors run it when a customer is chosen: the window comes after, for a person
    for (auto _ : estado)
        if (!TConsultaClientesEmAtraso::Verificar(kCliente))
            estado.SkipWithError("the customer was not found past the tolerance");
}

void lerAsLinhas(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    const Atrasados linhas(TamanhoDaBancada(500, 5));
    for (auto _ : estado) {
        db::Dataset lista;
        lista.setConnection(&ModuloDados->Empresa);
        lista.setLockType(db::LockType::ReadOnly);
        lista.setSql(QStringLiteral("select NUMINT, DATAEMI, DATAVENC, VALOR from DOCREC where CLIENTE = %1 and SITPGTO = 'P' order by DATAVENC")
                         .arg(kCliente));
        lista.open();
        int linhas = 0;
        for (lista.first(); !lista.eof(); lista.next())
            ++linhas;
        benchmark::DoNotOptimize(linhas);
    }
}

}

void RegistrarBenchmarksDoAtraso()
{
    RegistrarComPiso("Sf/AtrasoDeQuinhentosDocumentos", verificar, lerAsLinhas);
}
