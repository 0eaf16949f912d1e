// Sales by product over 100,000 invoiced items, prepared as the report runs it (the options
// window's period, its data form's statements opened); the floor is the same aggregate run raw.
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "sales/RelatoriosDeVendas.h"

#include <QDateEdit>
#include <algorithm>

namespace {

// Used for the inserts, for dealing items to products and for the expected count in both bodies,
// which keeps the three in step.
constexpr int kProdutosDaBancada = 200;

// Ten items per document, the products in turn; made again at every figure's start, since
// another figure run in between may have left them otherwise.
void PrepararVendas(int itens)
{
    db::Connection c(QStringLiteral("bench_vendas"));
    c.setConnectionString(bench_documento::servidorDoDocumento().conexao);
    c.open();
    // 100,000 items make 10,000 documents and 100 items make 10. The minimum of one leaves a
    // document to hold the items when there are fewer than ten.
    const int documentos = std::max(1, itens / 10);
    // Items go first, since they are found through their document's HISTORICO. The products are
    // recognised by the start of IDENT, the same text the counts below look for.
    c.executeNative(QStringLiteral("delete from DOCRECIT where NUMINT in (select NUMINT from DOCREC where HISTORICO = 'bench de vendas')"));
    c.executeNative(QStringLiteral("delete from DOCREC where HISTORICO = 'bench de vendas'"));
    c.executeNative(QStringLiteral("delete from REF where IDENT like 'Produto da bancada %'"));
    c.executeNative(QStringLiteral("delete from LOCAL where LOCAL = 'BV1'"));
    c.executeNative(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC) values ('BV1', 'Loja da bancada')"));
    // numbers after every other figure's rows
    const auto maior = [&c](const QString &sql) {
        // Reads a single number. The callers' SQL wraps max in coalesce, so an empty table gives 0
        // and numbering starts at 1.
        db::Dataset q;
        q.setConnection(&c);
        q.setSql(sql);
        q.open();
        return q.field(0).asLargeInt();
    };
    // past the numbers items still name too: an item another figure left on a product it took
    // away would join the products numbered next
    const qint64 produto = std::max(maior(QStringLiteral("select coalesce(max(NUMREF), 0) from REF")),
                                    maior(QStringLiteral("select coalesce(max(NUMREF), 0) from DOCRECIT")));
    // Taken after this figure's old documents are deleted; the new ones run from documento + 1.
    const qint64 documento = maior(QStringLiteral("select coalesce(max(NUMINT), 0) from DOCREC"));
    // items another figure left behind its own documents would join the sales numbered next
    c.executeNative(QStringLiteral("delete from DOCRECIT where NUMINT > %1").arg(documento));
    // The CTE counts from 1, so the products take the numbers produto + 1 to produto + 200.
    c.executeNative(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                                   "insert into REF (NUMREF, IDENT, CODREF) select %2 + i, 'Produto da bancada ' || i, 'PB' || i from n")
                        .arg(kProdutosDaBancada)
                        .arg(produto));
    // All documents carry 10 March as both dates, well inside the period from 1 to 31 March, so
    // none depends on how a limit is treated.
    c.executeNative(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                                   "insert into DOCREC (NUMINT, TIPO, DATAEMI, DATSAI, LOCAL, CLIENTE, VALORLCTO, HISTORICO) "
                                   "select %2 + i, 'Venda', '2026-03-10 00:00:00', '2026-03-10 00:00:00', 'BV1', 1, 100, 'bench de vendas' from n")
                        .arg(documentos)
                        .arg(documento));
    // The counter starts at 0 so the integer division works out: items 0 to 9 go to documento + 1
    // and item 10 to documento + 2. Items 0 and 200 share a product, which gives each product 500
    // of the 100,000 items. Quantities cycle from 1 to 5 and values from 10 to 16.
    c.executeNative(QStringLiteral("with recursive n(i) as (select 0 union all select i + 1 from n where i < %1) "
                                   "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, COMPONENTE) "
                                   "select %2 + 1 + i / 10, %3 + 1 + i % %4, 1 + i % 5, 10 + i % 7, 'N' from n")
                        .arg(itens - 1)
                        .arg(documento)
                        .arg(produto)
                        .arg(kProdutosDaBancada));
}

void relatorio(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    const int itens = TamanhoDaBancada(100000, 100);
    PrepararVendas(itens);
    const sales::MembroDeVendas *m = sales::MembroDeVendasPorClasse(QStringLiteral("TRelatorioVendasPorProduto"));
    // Tested before the loop, because the loop dereferences the member in each iteration.
    if (!m) {
        estado.SkipWithError("the member is missing");
        return;
    }
    for (auto _ : estado) {
        // A new report for each iteration, so the cost of building its window is part of the
        // figure.
        TRelatorioDeVendas r(nullptr, *m);
        r.edtDataInicial->setDate(QDate(2026, 3, 1));
        r.edtDataFinal->setDate(QDate(2026, 3, 31));
        // From here the order matters: the view holds the datasets, the filter and the ordering
        // complete their statements, the parameters are then given values, and the datasets are
        // opened last.
        r.TelaDeVisualizacao = r.CriarTelaDeVisualizacao();
        r.PrepararTelaDeVisualizacao();
        r.AplicarFiltroNaQueryPrincipal();
        r.AplicarOrdem();
        r.PassarParametros();
        r.AbrirDataSets();
        // The cast is not checked at run time. It relies on CriarTelaDeVisualizacao of a
        // TRelatorioDeVendas having created a view of this class.
        auto *tela = static_cast<TRelatorioDeVendasVisualizacao *>(r.TelaDeVisualizacao);
        int produtos = 0;
        // Counts by name prefix, because sales that other figures left in the same month may bring
        // in products of their own.
        for (tela->Principal.first(); !tela->Principal.eof(); tela->Principal.next())
            if (tela->Principal.fieldByName(QStringLiteral("IDENT")).asString().startsWith(QStringLiteral("Produto da bancada")))
                ++produtos;
        // With 100 items only the first 100 products are sold, so the expected number is the
        // smaller of the two: 100 there, 200 at the larger size.
        if (produtos != std::min(itens, kProdutosDaBancada))
            {
            // Static so that the text outlives this block, since SkipWithError receives only a
            // pointer.
            static std::string mensagem;
            mensagem = QStringLiteral("the report summed %1 products of %2").arg(produtos).arg(std::min(itens, kProdutosDaBancada)).toStdString();
            estado.SkipWithError(mensagem.c_str());
        }
        // Closes the view created in this iteration, also when the count was wrong.
        r.EncerrarTelaDeVisualizacao();
    }
}

void agregar(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    const int itens = TamanhoDaBancada(100000, 100);
    PrepararVendas(itens);
    const sales::MembroDeVendas *m = sales::MembroDeVendasPorClasse(QStringLiteral("TRelatorioVendasPorProduto"));
    if (!m) {
        estado.SkipWithError("the member is missing");
        return;
    }
    // the member's own two statements, their marks filled as the report fills them for a
    // period by exit date, each opened and read through once
    const QList<std::pair<QString, QString>> marcas{{QStringLiteral("PERIODO"), sales::CondicaoDoPeriodo(QStringLiteral("DOCREC.DATSAI"))},
                                                    {QStringLiteral("LOCAL"), QString()},
                                                    {QStringLiteral("ABC"), QString()},
                                                    {QStringLiteral("ORDER"), QString()}};
    for (auto _ : estado) {
        int produtos = 0;
        // One count runs over both statements, so the check holds only if the products appear in
        // just one of them.
        for (const QString &sql : {m->sql, m->sqlSegunda}) {
            db::Dataset q;
            q.setConnection(&ModuloDados->Empresa);
            q.setLockType(db::LockType::ReadOnly);
            // PERIODO receives the condition on the exit date. The other three marks become empty
            // text, so no filter by place, no ABC part and no ordering is added.
            q.setSql(sales::PreencherMarcas(sql, marcas));
            // A default QTime next to a valid date means midnight to QDateTime, so both limits are
            // the start of their day.
            q.paramByName(QStringLiteral("DATAINI")).setValue(QDateTime(QDate(2026, 3, 1), QTime()));
            q.paramByName(QStringLiteral("DATAFIM")).setValue(QDateTime(QDate(2026, 3, 31), QTime()));
            q.open();
            // Null when the statement has no such column; its rows are then read through without
            // being counted. When it exists, the pointer follows the cursor, so one lookup serves
            // all rows.
            const db::Field *ident = q.findField(QStringLiteral("IDENT"));
            for (; !q.eof(); q.next())
                if (ident && ident->asString().startsWith(QStringLiteral("Produto da bancada")))
                    ++produtos;
        }
        // The same expectation as in the report's body, so both are shown to have summed the same
        // set of products.
        if (produtos != std::min(itens, kProdutosDaBancada))
            {
            static std::string mensagem;
            mensagem = QStringLiteral("the floor summed %1 products of %2").arg(produtos).arg(std::min(itens, kProdutosDaBancada)).toStdString();
            estado.SkipWithError(mensagem.c_str());
        }
    }
}

}

void RegistrarBenchmarksDoRelatorioDeVendas()
{
    // Each body prepares the sales again for itself, so the two do not depend on the order they
    // run in.
    RegistrarComPiso("Vendas/VendasPorProdutoDeCemMilItens", relatorio, agregar);
}
