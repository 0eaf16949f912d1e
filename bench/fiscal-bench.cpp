// The entries book over 50,000 fiscal rows: the rows built through FDocfinRegFisNova for the
// book's statement, the book computed and laid out on its sheets as the preview prepares it;
// the floor reads the same documents and items raw by one statement.
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "fiscal/livros/RegistroDeEntradas.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "Repositorio/forms/controles/Edicao.h"

#include <QDateEdit>

namespace {

// One entry a row, each with one item; made again whenever another figure left them otherwise.
void PrepararEntradas(int linhas)
{
    db::Connection c(QStringLiteral("bench_fiscal"));
    c.setConnectionString(bench_documento::servidorDoDocumento().conexao);
    c.open();
    {
        // The inner scope ends this query before the deletes run on the same connection. Rows are
        // kept on their count alone, so a change to the values inserted below shows only once the
        // count differs or the 'BF1' rows are gone.
        db::Dataset q;
        q.setConnection(&c);
        q.setSql(QStringLiteral("select count(*) from DOCPAG where FILIAL = 'BF1'"));
        q.open();
        if (q.field(0).asInteger() == linhas)
            return;
    }
    // Items go first because they are found through DOCPAG: with the documents already deleted the
    // subquery would give nothing and the items would stay.
    c.executeNative(QStringLiteral("delete from DOCPAGIT where NUMINT in (select NUMINT from DOCPAG where FILIAL = 'BF1')"));
    c.executeNative(QStringLiteral("delete from DOCPAG where FILIAL = 'BF1'"));
    c.executeNative(QStringLiteral("delete from LOCAL where LOCAL = 'BF1'"));
    c.executeNative(QStringLiteral("delete from FILIAL where FILIAL = 'BF1'"));
    c.executeNative(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, ESTAB, INCEST) values ('BF1', 'Filial da bancada', '000101', '101')"));
    c.executeNative(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('BF1', 'Local da bancada', 'BF1')"));
    db::Dataset q;
    q.setConnection(&c);
    // New documents are numbered after the highest one in the table; coalesce turns the null max
    // of an empty table into 0, so numbering then starts at 1.
    q.setSql(QStringLiteral("select coalesce(max(NUMINT), 0) from DOCPAG"));
    q.open();
    const qint64 documento = q.field(0).asLargeInt();
    // n counts from 1 to linhas and gives each document its number, dates and value. The day is 1
    // + i % 28, padded to two digits: i = 4 gives '05', i = 27 gives '28' and i = 28 gives '01'.
    // Values run from 100 to 149.
    c.executeNative(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                                   "insert into DOCPAG (NUMINT, Tipo, TIPMOV, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, SITPGTO, CODDOC, NUMDOC, SERDOC, CODFIS) "
                                   "select %2 + i, 'Entrada', 'E', 'BF1', 'BF1', '2026-03-' || substr('0' || (1 + i % 28), -2) || ' 00:00:00', "
                                   "'2026-03-' || substr('0' || (1 + i % 28), -2) || ' 00:00:00', 100 + i % 50, 'P', 'NF', i, '1', '1102' from n")
                        .arg(linhas)
                        .arg(documento));
    // One item per document, so the join in ler gives as many rows as there are documents. The tax
    // base copies the document's value: 120 at 12 gives 14.4 in ler's ICM column.
    c.executeNative(QStringLiteral("insert into DOCPAGIT (NUMINT, QTDE, VALOR, IPI, ALIQICMS, BASECALC, BASEIPI, CODFIS) "
                                   "select NUMINT, 1, VALORLCTO, 0, 12, VALORLCTO, 0, '1102' from DOCPAG where FILIAL = 'BF1'"));
}

int Linhas()
{
    return TamanhoDaBancada(50000, 100);
}

void livro(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    PrepararEntradas(Linhas());
    for (auto _ : estado) {
        fiscal::TRegistroDeEntradas r(nullptr);
        // March 1 to 31 takes in every seeded date, since the days stop at 28; the row count
        // checked below relies on it.
        r.edtDataInicial->setDate(QDate(2026, 3, 1));
        r.edtDataFinal->setDate(QDate(2026, 3, 31));
        r.edtFilial->setText(QStringLiteral("BF1"));
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(r.Visualizar());
        // The return matters: past this point tela is dereferenced, and a null one must not get
        // there.
        if (!tela || !tela->Preparar()) {
            estado.SkipWithError("the book was not prepared");
            return;
        }
        // The static_cast makes no check at run time, so it holds only while this form's
        // Visualizar gives that type.
        auto *entradas = static_cast<fiscal::TRegistroDeEntradasVisualizacao *>(tela.get());
        if (int(entradas->Livro.Linhas.size()) != Linhas())
            estado.SkipWithError("the book did not print every row");
    }
}

void ler(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    PrepararEntradas(Linhas());
    for (auto _ : estado) {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setLockType(db::LockType::ReadOnly);
        q.setSql(QStringLiteral("select d.DATENT, d.CODDOC, d.SERDOC, d.NUMDOC, d.DATAEMI, d.FORNECEDOR, d.VALORLCTO, i.CODFIS, i.ALIQICMS, i.BASECALC,\n"
                                "  i.BASECALC * i.ALIQICMS / 100.0 as ICM\n"
                                "from DOCPAG d join DOCPAGIT i on i.NUMINT = d.NUMINT\n"
                                "where d.FILIAL = :FILIAL and d.DATENT >= :DATAINI and d.DATENT < :DATAFIM order by d.DATENT, d.NUMINT"));
        q.paramByName(QStringLiteral("FILIAL")).setValue(QStringLiteral("BF1"));
        q.paramByName(QStringLiteral("DATAINI")).setValue(QDateTime(QDate(2026, 3, 1), QTime()));
        // The upper bound is exclusive, so the first of April here stands for the same period as
        // the 31st of March in livro.
        q.paramByName(QStringLiteral("DATAFIM")).setValue(QDateTime(QDate(2026, 4, 1), QTime()));
        q.open();
        int n = 0;
        for (; !q.eof(); q.next()) {
            // Each field is turned into text and handed to DoNotOptimize, so the compiler cannot
            // drop the reads whose results nobody uses.
            for (int k = 0; k < q.fieldCount(); ++k)
                benchmark::DoNotOptimize(q.field(k).asString());
            ++n;
        }
        if (n != Linhas())
            estado.SkipWithError("the floor did not read every row");
    }
}

}

void RegistrarBenchmarksDosLivrosFiscais()
{
    RegistrarComPiso("Fiscal/RegistroDeEntradasDe50MilLinhas", livro, ler);
}
