// Opening the product lookup over 20,000 products, each with stock at two places, and walking
// its grid to the end; the floor reads the same products by one statement and walks them.
#include "PD/consulta/ConsultaProduto.h"
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Transaction.h"

#include <QSpinBox>

namespace {

void PrepararProdutos(int quantos)
{
    // Remembers the size last prepared, not just that it was done, so another size rebuilds the
    // products. The starting -1 matches no real count.
    static int feitos = -1;
    if (feitos == quantos)
        return;
    db::Connection c(QStringLiteral("bench_produtos"));
    c.setConnectionString(bench_documento::servidorDoDocumento().conexao);
    c.open();
    db::TransactionGuard t(c);
    // Stock goes before the products it refers to. The range leaves room for 50,000 products; a
    // larger count would leave rows behind that the next preparation does not clear.
    c.execute(QStringLiteral("delete from ESTOQUE where NUMREF between 900000 and 949999"));
    c.execute(QStringLiteral("delete from REF where NUMREF between 900000 and 949999"));
    // The places are outside the deleted range and survive a rebuild, so they are inserted only
    // when absent.
    c.execute(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC) select 'B1', 'Bancada 1' where not exists (select 1 from LOCAL where LOCAL = 'B1')"));
    c.execute(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC) select 'B2', 'Bancada 2' where not exists (select 1 from LOCAL where LOCAL = 'B2')"));
    for (int i = 0; i < quantos; ++i) {
        const int numero = 900000 + i;
        c.execute(QStringLiteral("insert into REF (NUMREF, CODREF, IDENT, UNIDADE, Tipo, TIPREF) values (%1, 'P%1', 'Produto %1', 'UN', 'G', '01')")
                      .arg(numero));
        // The stock at B1 cycles from 0 to 49, so one product in fifty has none there, while B2
        // always holds 1.
        c.execute(QStringLiteral("insert into ESTOQUE (LOCAL, NUMREF, ESTINST) values ('B1', %1, %2), ('B2', %1, 1)").arg(numero).arg(i % 50));
    }
    t.commit();
    // Recorded after the commit, so a failed preparation is not taken for a finished one.
    feitos = quantos;
}

void abrirAConsulta(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    const int quantos = TamanhoDaBancada(20000, 5);
    PrepararProdutos(quantos);
    for (auto _ : estado) {
        // The window is built and destroyed inside the timed loop, so opening it counts as well as
        // the walk.
        TConsultaProduto janela(nullptr);
        // The walk below has to reach at least all the prepared products, so the limit must not
        // cut the list short.
        janela.edtLimite->setValue(0);
        // the rows read, as a walk of the program reads them: the grid told once at the end
        janela.tblBase.disableControls();
        int linhas = 0;
        for (janela.tblBase.first(); !janela.tblBase.eof(); janela.tblBase.next())
            ++linhas;
        janela.tblBase.enableControls();
        // The comparison is "fewer than" because REF may hold products besides the prepared ones.
        if (linhas < quantos)
            estado.SkipWithError("the lookup did not walk its products");
    }
}

void lerOsProdutos(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    // The size must be the same as in abrirAConsulta; otherwise each benchmark would rebuild the
    // products of the other and they would compare different lists.
    PrepararProdutos(TamanhoDaBancada(20000, 5));
    for (auto _ : estado) {
        db::Dataset lista;
        lista.setConnection(&ModuloDados->Empresa);
        lista.setLockType(db::LockType::ReadOnly);
        lista.setSql(QStringLiteral("select * from REF order by 1"));
        lista.open();
        int linhas = 0;
        for (lista.first(); !lista.eof(); lista.next())
            ++linhas;
        // Keeps the count in use, so the compiler cannot drop it as a result nobody reads.
        benchmark::DoNotOptimize(linhas);
    }
}

}

void RegistrarBenchmarksDaConsultaDeProdutos()
{
    RegistrarComPiso("PD/ConsultaDeProdutosAndandoVinteMil", abrirAConsulta, lerOsProdutos);
}
