// The EFD-Contribuições file of a company for a month of 20,000 purchases of five items each
// with PIS and COFINS credit: the run's table of documents, block C's notes and items, blocks A,
// D and F without data, block 0 and block 9, written whole. The floor fills the same table of
// documents and makes one joined read of the notes with their items, writing each note's and
// each item's values as a line through the same SPED writer.
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "fiscal/Sped.h"
#include "fiscal/contribuicoes/ExportacaoContribuicoes.h"
#include "fiscal/contribuicoes/TabelasContribuicoes.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Everything of the figure is under its own branch, place, supplier, products and a month no
// other figure uses.
constexpr int kItensPorNota = 5;

// Unlike a flag kept in memory, the test for "already seeded" is the number of DOCPAG rows of
// branch BC1 in the database itself. An equal count returns early; any other count wipes the
// branch's rows and builds them again.
void PrepararCompras(int notas)
{
    db::Connection c(QStringLiteral("bench_contribuicoes"));
    c.setConnectionString(bench_documento::servidorDoDocumento().conexao);
    c.open();
    {
        // The inner block ends the life of this dataset before the deletes run on the same
        // connection.
        db::Dataset q;
        q.setConnection(&c);
        q.setSql(QStringLiteral("select count(*) from DOCPAG where FILIAL = 'BC1'"));
        q.open();
        if (q.field(0).asInteger() == notas)
            return;
    }
    // Items go first: they are found through the FILIAL of their documents, so once the documents
    // were gone this subquery would match nothing and the items would stay behind.
    c.executeNative(QStringLiteral("delete from DOCPAGIT where NUMINT in (select NUMINT from DOCPAG where FILIAL = 'BC1')"));
    c.executeNative(QStringLiteral("delete from DOCPAG where FILIAL = 'BC1'"));
    c.executeNative(QStringLiteral("delete from LOCAL where LOCAL = 'BC1'"));
    c.executeNative(QStringLiteral("delete from FILIAL where FILIAL = 'BC1'"));
    c.executeNative(QString::fromUtf8("insert into FILIAL (FILIAL, DESCFIL, ESTAB, INCEST, ESTADO) values ('BC1', 'Filial das Contribuições', "
                                      "'000404', '404', 'MG')"));
    c.executeNative(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('BC1', 'Local das Contribuições', 'BC1')"));
    // The document type and the products below are not deleted above, so a second seeding meets
    // them again; "or ignore" lets it pass over them. The branch and the place are deleted, so
    // plain inserts do for them.
    c.executeNative(QString::fromUtf8("insert or ignore into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('NBC', 'Nota das Contribuições da bancada', '01')"));
    for (int p = 1; p <= kItensPorNota; ++p)
        c.executeNative(QString::fromUtf8("insert or ignore into REF (Numref, Ident, Unidade, CodICMS, Origem, CST_PIS, CST_COFINS) "
                                          "values (%1, 'Produto das Contribuições da bancada %2', 'UN', '00', '0', '50', '50')")
                            .arg(990500 + p)
                            .arg(p));
    // The new documents are numbered from the highest NUMINT on, to keep clear of rows already
    // there. On an empty table coalesce gives 0 and the first document gets 1.
    db::Dataset q;
    q.setConnection(&c);
    q.setSql(QStringLiteral("select coalesce(max(NUMINT), 0) from DOCPAG"));
    q.open();
    const qint64 documento = q.field(0).asLargeInt();
    // The recursive n counts 1 to notas inside the database, so one statement inserts every
    // document. The day is 1 + i % 28, padded to two digits: i = 3 gives '04', i = 27 gives '28',
    // i = 28 gives '01', so no date leaves August. The taxes follow from the base of 500: 18% is
    // 90, 1.65% is 8.25 and 7.6% is 38.
    c.executeNative(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                                   "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, TOTITENS, SITPGTO, "
                                   "CODDOC, NUMDOC, SERDOC, CODFIS, BASECALC, ALIQICMS, ICM, \"Base PIS\", PIS, COFINS) "
                                   "select %2 + i, 'Entrada', 'E', 990501, 'BC1', 'BC1', '2031-08-' || substr('0' || (1 + i % 28), -2) || ' 00:00:00', "
                                   "'2031-08-' || substr('0' || (1 + i % 28), -2) || ' 00:00:00', 500, 500, 'P', 'NBC', i, '1', '1102', 500, 18, 90, "
                                   "500, 8.25, 38 from n")
                        .arg(notas)
                        .arg(documento));
    // Each turn adds one product to all documents of the branch, so this must come after their
    // insert; 20,000 documents end with 100,000 items. On the item's base of 50 the taxes are 9,
    // 0.83 (0.825 rounded) and 3.8.
    for (int p = 1; p <= kItensPorNota; ++p)
        c.executeNative(QString::fromUtf8("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI, ALIQICMS, BASECALC, ICMS, CODFIS, CODICMS, CST_PIS, "
                                          "CST_COFINS, BasePIS, \"AlíquotaPIS\", PIS, BaseCOFINS, \"AlíquotaCOFINS\", COFINS) "
                                          "select NUMINT, %1, 2, 50, 0, 18, 50, 9, '1102', '00', '50', '50', 50, 1.65, 0.83, 50, 7.6, 3.8 "
                                          "from DOCPAG where FILIAL = 'BC1'")
                            .arg(990500 + p));
}

// Seeding and the checks in both loops take the count from here, so they agree on how many items
// to expect.
int Notas()
{
    return TamanhoDaBancada(20000, 40);
}

// The period covers the whole of August 2031, where the seeded dates lie, and Matriz is the seeded
// branch; changing either here means changing PrepararCompras too.
fiscal::contribuicoes::TOpcoesContribuicoes Opcoes(const QString &arquivo)
{
    fiscal::contribuicoes::TOpcoesContribuicoes o;
    o.Matriz = QStringLiteral("BC1");
    o.DataIni = QDate(2031, 8, 1);
    o.DataFim = QDate(2031, 8, 31);
    o.Incidencia = QStringLiteral("1");
    o.Arquivo = arquivo;
    return o;
}

void gerar(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    PrepararCompras(Notas());
    // Removes its folder when destroyed, so it has to outlive the loop that writes and reads the
    // file in it.
    QTemporaryDir pasta;
    const auto o = Opcoes(pasta.filePath(QStringLiteral("PISCOFINS.TXT")));
    for (auto _ : estado) {
        const auto r = fiscal::contribuicoes::ExecutarExportacaoContribuicoes(ModuloDados->Empresa, o);
        QFile f(o.Arquivo);
        // The order of the tests matters: the file is opened only after a successful outcome, and
        // its size is asked only once it is open. The size is a lower bound of 60 bytes an item,
        // which for 100,000 items is 6,000,000 bytes.
        if (r.desfecho != fiscal::contribuicoes::TDesfechoContribuicoes::Gerado || !f.open(QIODevice::ReadOnly)
            || f.size() < qint64(Notas()) * kItensPorNota * 60)
            estado.SkipWithError("the file does not hold every item");
    }
}

void ler(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    PrepararCompras(Notas());
    const auto o = Opcoes(QString());
    for (auto _ : estado) {
        // Made inside the loop so that filling the table of documents, which the query below joins
        // by the name from Documentos(), is part of the floor's time.
        fiscal::contribuicoes::TGeracaoContribuicoes g(ModuloDados->Empresa, o);
        fiscal::TEscritorSped w(fiscal::contribuicoes::BlocosDoArquivo(), fiscal::contribuicoes::RegistrosDo9900());
        // The order by NUMINT keeps the items of a note together, which the change of note below
        // relies on. The left join keeps an item whose product has no REF row.
        auto d = g.Consulta(QString::fromUtf8(
                                "select d.NUMINT, d.FORNECEDOR, d.NUMDOC, d.SERDOC, d.DATAEMI, d.DATENT, d.VALORLCTO, d.BASECALC, d.ICM, d.[Base PIS], "
                                "d.PIS, d.COFINS, e.NUMREF, e.COMPLEMENTO, e.QTDE, r.UNIDADE, e.VALOR, e.DescontoItem, r.ORIGEM, e.CODICMS, "
                                "e.CODFIS, e.BASECALC as BASEITEM, e.ALIQICMS, e.ICMS, e.CST_PIS, e.BasePIS, e.[AlíquotaPIS], e.PIS, e.CST_COFINS, "
                                "e.BaseCOFINS, e.[AlíquotaCOFINS], e.COFINS from %1 f inner join DOCPAG d on d.NUMINT = f.NUMINT "
                                "inner join DOCPAGIT e on e.NUMINT = d.NUMINT left join REF r on r.NUMREF = e.NUMREF "
                                "where f.TABELA = 'DOCPAG' and f.FILIAL = 'BC1' order by d.NUMINT, e.ID_ITEM")
                                .arg(g.Documentos()));
        int n = 0;
        qint64 nota = -1;
        // a note's line when its first item comes, then each item's line
        for (; !d->eof(); d->next(), ++n) {
            QStringList campos;
            // Column 0 is NUMINT, 1 to 11 are the note's values and 12, NUMREF, begins the item's.
            // A note column added to the select has to move this limit as well.
            const int notaAte = 12;
            if (d->field(0).asLargeInt() != nota) {
                nota = d->field(0).asLargeInt();
                for (int k = 1; k < notaAte; ++k)
                    campos << fiscal::sped::Valor(d->field(k).value());
                w.Registro(QStringLiteral("C100"), campos);
                // Emptied so that the first item's line does not repeat the note's values.
                campos.clear();
            }
            for (int k = notaAte; k < d->fieldCount(); ++k)
                campos << fiscal::sped::Valor(d->field(k).value());
            w.Registro(QStringLiteral("C170"), campos);
        }
        // Comes after the last C170, because block 9 closes a SPED file with the totals of the
        // records written before it.
        w.Bloco9();
        benchmark::DoNotOptimize(w.Conteudo());
        if (n < Notas() * kItensPorNota)
            estado.SkipWithError("the floor did not read every item");
    }
}

}

void RegistrarBenchmarksDasContribuicoes()
{
    RegistrarComPiso("Fiscal/ContribuicoesDe20MilNotas", gerar, ler);
}
