// The EFD ICMS/IPI file of a branch for a month of 20,000 purchases of five items each: the
// run's work tables, block C with its notes, items and analytical records, block E, block 0
// and block 9, written whole. The floor fills the same work tables and makes one joined read
// of the notes with their items, writing each note's and each item's values as a line through
// the same SPED writer.
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "fiscal/Sped.h"
#include "fiscal/efd/ExportacaoEFD.h"
#include "fiscal/efd/TabelasEFD.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Everything of the figure is under its own branch, place, supplier and products.
constexpr int kItensPorNota = 5;

// Leaves branch BE1 with exactly `notas` purchases. Rows already there are kept when the branch's
// note count equals `notas`; otherwise what is the branch's own is deleted and made again. `gerar`
// and `ler` both call it with `Notas()`, so whichever runs second on the same database finds the
// rows made.
void PrepararCompras(int notas)
{
    db::Connection c(QStringLiteral("bench_efd"));
    c.setConnectionString(bench_documento::servidorDoDocumento().conexao);
    c.open();
    {
        db::Dataset q;
        q.setConnection(&c);
        q.setSql(QStringLiteral("select count(*) from DOCPAG where FILIAL = 'BE1'"));
        q.open();
        if (q.field(0).asInteger() == notas)
            return;
    }
    // Items go before the notes: they are found only through DOCPAG's FILIAL, so with the notes
    // gone nothing would tell which items are this branch's.
    c.executeNative(QStringLiteral("delete from DOCPAGIT where NUMINT in (select NUMINT from DOCPAG where FILIAL = 'BE1')"));
    c.executeNative(QStringLiteral("delete from DOCPAG where FILIAL = 'BE1'"));
    c.executeNative(QStringLiteral("delete from LOCAL where LOCAL = 'BE1'"));
    c.executeNative(QStringLiteral("delete from FILIAL where FILIAL = 'BE1'"));
    c.executeNative(QString::fromUtf8("delete from \"ApuraçãoICMSEFD\" where Filial = 'BE1'"));
    c.executeNative(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, ESTAB, INCEST, ESTADO, PerfilEFD, AtividadeEFD) "
                                   "values ('BE1', 'Filial do EFD', '000303', '303', 'MG', 'A', '1')"));
    c.executeNative(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('BE1', 'Local do EFD', 'BE1')"));
    // The document type and the products are not deleted above, so "or ignore" lets a second
    // preparation pass over the rows an earlier one left.
    c.executeNative(QStringLiteral("insert or ignore into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('NBE', 'Nota do EFD da bancada', '01')"));
    // Products 990101 to 990105; the items below reach them through the same 990100 + p.
    for (int p = 1; p <= kItensPorNota; ++p)
        c.executeNative(QString::fromUtf8("insert or ignore into REF (Numref, Ident, Unidade, CodICMS, Origem, CST_PISEntrada, CST_COFINSEntrada) "
                                          "values (%1, 'Produto do EFD da bancada %2', 'UN', '00', '0', '50', '50')")
                            .arg(990100 + p)
                            .arg(p));
    // The period is the month `Opcoes` asks for, and the notes' days fall inside it.
    c.executeNative(QString::fromUtf8("insert into \"ApuraçãoICMSEFD\" (\"NumApuração\", Filial, DataInicial, DataFinal, SaldoCredorAnterior) "
                                      "values (990301, 'BE1', '2026-03-01 00:00:00', '2026-03-31 00:00:00', 0)"));
    db::Dataset q;
    q.setConnection(&c);
    // Notes are numbered after the highest NUMINT of the whole table, not of the branch, so they
    // meet no other note's number; an empty table gives 0 and the first note is 1.
    q.setSql(QStringLiteral("select coalesce(max(NUMINT), 0) from DOCPAG"));
    q.open();
    const qint64 documento = q.field(0).asLargeInt();
    // One statement makes all the notes, i running from 1 to `notas`. The day is 1 + i % 28, so it
    // stays between 1 and 28: i = 27 gives '028', cut to '28', and i = 28 gives '01'. The space in
    // "% 28" matters, since arg() would take "%2" followed by a digit as a place marker.
    c.executeNative(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                                   "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, TOTITENS, SITPGTO, "
                                   "CODDOC, NUMDOC, SERDOC, CODFIS, BASECALC, ALIQICMS, ICM) "
                                   "select %2 + i, 'Entrada', 'E', 990401, 'BE1', 'BE1', '2026-03-' || substr('0' || (1 + i % 28), -2) || ' 00:00:00', "
                                   "'2026-03-' || substr('0' || (1 + i % 28), -2) || ' 00:00:00', 500, 500, 'P', 'NBE', i, '1', '1102', 500, 18, 90 from n")
                        .arg(notas)
                        .arg(documento));
    // Each pass gives one product to all the notes at once, so 20,000 notes get 100,000 items in
    // five statements. The taxes follow the base of 50: 18% is 9, 1.65% is 0.825, written 0.83,
    // and 7.6% is 3.8.
    for (int p = 1; p <= kItensPorNota; ++p)
        c.executeNative(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI, ALIQICMS, BASECALC, ICMS, CODFIS, CODICMS, CST_PIS, "
                                       "CST_COFINS, BasePIS, \"AlíquotaPIS\", PIS, BaseCOFINS, \"AlíquotaCOFINS\", COFINS) "
                                       "select NUMINT, %1, 2, 50, 0, 18, 50, 9, '1102', '00', '50', '50', 50, 1.65, 0.83, 50, 7.6, 3.8 "
                                       "from DOCPAG where FILIAL = 'BE1'")
                            .arg(990100 + p));
}

// The preparation and both checks take the number from here, so the rows made and the rows
// expected cannot drift apart.
int Notas()
{
    return TamanhoDaBancada(20000, 40);
}

fiscal::efd::TOpcoesEFD Opcoes(const QString &arquivo)
{
    fiscal::efd::TOpcoesEFD o;
    o.Filial = QStringLiteral("BE1");
    o.DataIni = QDate(2026, 3, 1);
    o.DataFim = QDate(2026, 3, 31);
    o.Arquivo = arquivo;
    return o;
}

// Measures the whole export, from the options to the file on disk. The preparation stays outside
// the loop and is not timed.
void gerar(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    PrepararCompras(Notas());
    QTemporaryDir pasta;
    // Each iteration writes the same path, and the temporary folder takes the file with it when
    // the function ends.
    const fiscal::efd::TOpcoesEFD o = Opcoes(pasta.filePath(QStringLiteral("EFD.TXT")));
    for (auto _ : estado) {
        // the supplier is not in the registrations: its occurrence is answered Yes
        const fiscal::efd::TResultadoEFD r = fiscal::efd::ExecutarExportacaoEFD(ModuloDados->Empresa, o, nullptr, [](const QStringList &) { return true; });
        QFile f(o.Arquivo);
        // A lower limit of 60 bytes an item, not a count: 20,000 notes of five items need
        // 6,000,000 bytes. The size is asked only after the file opens, and a refused run fails
        // before either.
        if (r.desfecho == fiscal::efd::TDesfechoEFD::Recusado || !f.open(QIODevice::ReadOnly)
            || f.size() < qint64(Notas()) * kItensPorNota * 60)
            estado.SkipWithError("the file does not hold every item");
    }
}

// The floor for `gerar`: the work tables, one joined read and the lines, with the text kept in the
// writer.
void ler(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    PrepararCompras(Notas());
    // No file name, as the floor writes nothing to disk.
    const fiscal::efd::TOpcoesEFD o = Opcoes(QString());
    for (auto _ : estado) {
        fiscal::efd::TGeracaoEFD g(ModuloDados->Empresa, o);
        g.Preparar();
        fiscal::TEscritorSped w(fiscal::efd::BlocosDoArquivo(), fiscal::efd::RegistrosDo9900());
        // One row per item, with the note's columns repeated. The order by NUMINT keeps a note's
        // rows together, which the test for a new note below relies on; the left join keeps an
        // item whose product is not in REF.
        auto d = g.Consulta(QString::fromUtf8(
            "select d.NUMINT, d.FORNECEDOR, d.NUMDOC, d.SERDOC, d.DATAEMI, d.DATENT, d.VALORLCTO, d.BASECALC, d.ICM, e.NUMREF, e.COMPLEMENT, e.QTDE, "
            "r.UNIDADE, e.VALOR, e.DescontoItem, r.ORIGEM, e.CODICMS, e.CODFIS, e.BASECALC as BASEITEM, e.ALIQICMS, e.ICMS, e.CST_PIS, e.BasePIS, "
            "e.[AlíquotaPIS], e.PIS, e.CST_COFINS, e.BaseCOFINS, e.[AlíquotaCOFINS], e.COFINS from DOCPAG d inner join DOCPAGIT e on e.NUMINT = d.NUMINT "
            "left join REF r on r.NUMREF = e.NUMREF where d.FILIAL = 'BE1' order by d.NUMINT, e.ID_ITEM"));
        int n = 0;
        // The prepared numbers start at 1 or above, so -1 makes the first row open a note.
        qint64 nota = -1;
        // a note's line when its first item comes, then each item's line
        for (; !d->eof(); d->next(), ++n) {
            QStringList campos;
            // Columns 0 to 8 of the select are the note's and those from 9, NUMREF, the item's. A
            // column added to or taken from the note's part must move this limit too.
            const int notaAte = 9;
            if (d->field(0).asLargeInt() != nota) {
                nota = d->field(0).asLargeInt();
                // Starts at 1 because NUMINT, column 0, only tells one note from the next.
                for (int k = 1; k < notaAte; ++k)
                    campos << fiscal::sped::Valor(d->field(k).value());
                w.Registro(QStringLiteral("C100"), campos);
                // Without this the first item's line would begin with the note's values.
                campos.clear();
            }
            for (int k = notaAte; k < d->fieldCount(); ++k)
                campos << fiscal::sped::Valor(d->field(k).value());
            w.Registro(QStringLiteral("C170"), campos);
        }
        w.Bloco9();
        // Keeps the compiler from dropping the text, which nothing else reads.
        benchmark::DoNotOptimize(w.Conteudo());
        g.ApagarTabelaDeTrabalho();
        if (n < Notas() * kItensPorNota)
            estado.SkipWithError("the floor did not read every item");
    }
}

}

void RegistrarBenchmarksDoEFD()
{
    RegistrarComPiso("Fiscal/EFDDe20MilNotas", gerar, ler);
}
