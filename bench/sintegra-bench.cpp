// The Sintegra file of a branch over 10,000 sales of one item each: the work table, the record
// datasets and the standard layout writing every line; the floor makes the same work table and
// reads the same record statements raw, every value as text.
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "fiscal/sintegra/ArquivoFiscalGerar.h"
#include "fiscal/sintegra/ConsultasDoSintegra.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

// Makes sure branch BS1 has exactly `linhas` sales. A matching count leaves the data as it is, so
// the second of the two figures reuses what the first inserted; any other count rebuilds the
// branch from nothing.
void PrepararVendas(int linhas)
{
    db::Connection c(QStringLiteral("bench_sintegra"));
    c.setConnectionString(bench_documento::servidorDoDocumento().conexao);
    c.open();
    {
        db::Dataset q;
        q.setConnection(&c);
        q.setSql(QStringLiteral("select count(*) from DOCREC where FILIAL = 'BS1'"));
        q.open();
        if (q.field(0).asInteger() == linhas)
            return;
    }
    // Items go before their documents, because the subquery finds them through DOCREC and would
    // match nothing once those rows were gone.
    c.executeNative(QStringLiteral("delete from DOCRECIT where NUMINT in (select NUMINT from DOCREC where FILIAL = 'BS1')"));
    c.executeNative(QStringLiteral("delete from DOCREC where FILIAL = 'BS1'"));
    c.executeNative(QStringLiteral("delete from LOCAL where LOCAL = 'BS1'"));
    c.executeNative(QStringLiteral("delete from FILIAL where FILIAL = 'BS1'"));
    c.executeNative(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, ESTAB, INCEST, ESTADO) values ('BS1', 'Filial do Sintegra', '000202', '202', 'MG')"));
    c.executeNative(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('BS1', 'Local do Sintegra', 'BS1')"));
    // The document type and the product are not deleted above, so a rebuild finds them present and
    // "or ignore" keeps the existing rows.
    c.executeNative(QStringLiteral("insert or ignore into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('NBS', 'Nota da bancada', '55')"));
    c.executeNative(QStringLiteral("insert or ignore into REF (Numref, Ident, Unidade, CodICMS) values (990001, 'Produto do Sintegra da bancada', 'UN', '00')"));
    db::Dataset q;
    q.setConnection(&c);
    q.setSql(QStringLiteral("select coalesce(max(NUMINT), 0) from DOCREC"));
    q.open();
    // New documents are numbered after the highest one present. With a maximum of 500, 10,000
    // sales take 501 to 10500; in an empty table coalesce gives 0 and they start at 1.
    const qint64 documento = q.field(0).asLargeInt();
    // The recursive query yields i from 1 to `linhas`. The day is 1 + i % 28, so i = 27 gives 28
    // and i = 28 gives 01, padded to two digits by substr. Every date thus falls inside the March
    // period set in Opcoes, and the values run from 100 to 149.
    c.executeNative(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                                   "insert into DOCREC (NUMINT, Tipo, TIPMOV, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, SITPGTO, CODDOC, NUMDOC, SERDOC, CODFIS) "
                                   "select %2 + i, 'Venda', 'S', 'BS1', 'BS1', '2026-03-' || substr('0' || (1 + i % 28), -2) || ' 00:00:00', "
                                   "'2026-03-' || substr('0' || (1 + i % 28), -2) || ' 00:00:00', 100 + i % 50, 'P', 'NBS', i, '1', '5102' from n")
                        .arg(linhas)
                        .arg(documento));
    // Each sale gets one item carrying the document's whole value, so the items add up to their
    // documents.
    c.executeNative(QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, IPI, ALIQICMS, BASECALC, CODFIS, CODICMS) "
                                   "select NUMINT, 990001, 1, VALORLCTO, 0, 18, VALORLCTO, '5102', '00' from DOCREC where FILIAL = 'BS1'"));
}

// The preparation, the file size check and the floor's row check all take the count from here, so
// they agree whatever size is in force.
int Linhas()
{
    return TamanhoDaBancada(10000, 50);
}

// Both figures use these options, so they cover the same branch and period; only the file path
// differs, and the floor passes an empty one because it writes no file.
fiscal::TOpcoesDoSintegra Opcoes(const QString &arquivo)
{
    fiscal::TOpcoesDoSintegra o;
    o.Filial = QStringLiteral("BS1");
    o.DataInicial = QDate(2026, 3, 1);
    o.DataFinal = QDate(2026, 3, 31);
    o.Natureza = fiscal::NaturezasDasOperacoes()[2];
    o.Finalidade = fiscal::FinalidadesDoArquivo()[0];
    o.Arquivo = arquivo;
    return o;
}

void gerar(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    PrepararVendas(Linhas());
    QTemporaryDir pasta;
    const fiscal::TOpcoesDoSintegra o = Opcoes(pasta.filePath(QStringLiteral("SINTEGRA.TXT")));
    for (auto _ : estado) {
        fiscal::TArquivoFiscalGerar g;
        g.GerarArquivo(o);
        // The size test is a lower bound of three 128-byte records per sale: 10,000 sales need at
        // least 3,840,000 bytes. It asks only for the size and does not read the contents.
        QFile f(o.Arquivo);
        // records 10, 11, 50, 51, 54 per sale, 75 and 90
        if (!f.open(QIODevice::ReadOnly) || f.size() < qint64(Linhas()) * 3 * 128)
            estado.SkipWithError("the file does not hold every sale");
    }
}

void ler(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    PrepararVendas(Linhas());
    const fiscal::TOpcoesDoSintegra o = Opcoes(QString());
    for (auto _ : estado) {
        fiscal::TArquivoFiscalGerar g;
        // The work table is made before the datasets are opened and dropped after they are read,
        // so each iteration pays for the whole cycle.
        g.CriarTabelaDeTrabalho(o.DataInicial, o.DataFinal);
        g.AbrirConjuntos(o);
        int n = 0;
        for (const char *nome : {"Reg_10_11_90", "Reg_50", "Reg_51", "Reg_54", "Reg_75"}) {
            db::Dataset &d = *g.Conjunto(QString::fromUtf8(nome));
            // `n` counts rows across all five datasets. DoNotOptimize keeps the compiler from
            // discarding the text conversions, whose results are not otherwise used.
            for (d.first(); !d.eof(); d.next(), ++n)
                for (int k = 0; k < d.fieldCount(); ++k)
                    benchmark::DoNotOptimize(d.field(k).asString());
        }
        g.ApagarTabelaDeTrabalho();
        // Records 50, 51 and 54 come once per sale, so 10,000 sales must give at least 30,000
        // rows.
        if (n < Linhas() * 3)
            estado.SkipWithError("the floor did not read every row");
    }
}

}

void RegistrarBenchmarksDoSintegra()
{
    RegistrarComPiso("Fiscal/SintegraDe10MilVendas", gerar, ler);
}
