// The TAF file of a company for a month of 20,000 purchases of five items each: the run's work
// tables, the register records, every note with its items and their tax lines, written whole.
// The floor fills the same work tables and makes one joined read of the notes with their items,
// writing a note's line of 70 fields and each item's line of 43 with its three tax lines of 29
// through the same writer.
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "Reinf/taf/ExportacaoTaf.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Everything of the figure is under its own branch, place, supplier, people, products and a
// month no other figure uses.
constexpr int kItensPorNota = 5;

// The need for a fill is judged by the notes found in the database, not by a flag in memory: when
// branch BT1 already has the wanted number nothing is touched, otherwise its rows are deleted and
// built again.
void PrepararCompras(int notas)
{
    db::Connection c(QStringLiteral("bench_taf"));
    c.setConnectionString(bench_documento::servidorDoDocumento().conexao);
    c.open();
    {
        db::Dataset q;
        q.setConnection(&c);
        q.setSql(QStringLiteral("select count(*) from DOCPAG where FILIAL = 'BT1'"));
        q.open();
        if (q.field(0).asInteger() == notas)
            return;
    }
    // The items carry no branch and are found through their notes, so they must go before the
    // notes do.
    c.executeNative(QStringLiteral("delete from DOCPAGIT where NUMINT in (select NUMINT from DOCPAG where FILIAL = 'BT1')"));
    c.executeNative(QStringLiteral("delete from DOCPAG where FILIAL = 'BT1'"));
    c.executeNative(QStringLiteral("delete from LOCAL where LOCAL = 'BT1'"));
    c.executeNative(QStringLiteral("delete from FILIAL where FILIAL = 'BT1'"));
    c.executeNative(QString::fromUtf8("insert into FILIAL (FILIAL, DESCFIL, Filialtaf, ESTAB, ESTADO, AtividadeEFD) values ('BT1', 'Filial do TAF', "
                                      "'TAF1', '000505', 'MG', '1')"));
    c.executeNative(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('BT1', 'Local do TAF', 'BT1')"));
    // Rows inserted with "or ignore" are not deleted above; a second fill keeps the ones already
    // there.
    c.executeNative(QString::fromUtf8("insert or ignore into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('NBT', 'Nota do TAF da bancada', '01')"));
    c.executeNative(QString::fromUtf8("insert or ignore into CADASTRO (NUMCAD, NOMECAD, CGCCPF, TELEFONE) values "
                                      "(990701, 'Fornecedor do TAF da bancada', '99888777000166', '3130001000'), "
                                      "(990711, 'Contador do TAF da bancada', '11122233344', '3133334444'), "
                                      "(990712, 'Escritório do TAF da bancada', '22333444000155', '3132221111'), "
                                      "(990713, 'Contato do TAF da bancada', '55566677788', '3130002000')"));
    for (int p = 1; p <= kItensPorNota; ++p)
        c.executeNative(QString::fromUtf8("insert or ignore into REF (Numref, Ident, Unidade, CodICMS, Codipi, Origem, CST_PIS, CST_COFINS) "
                                          "values (%1, 'Produto do TAF da bancada %2', 'UN', '00', '73181500', '0', '50', '50')")
                            .arg(990700 + p)
                            .arg(p));
    db::Dataset q;
    q.setConnection(&c);
    // New notes are numbered after the highest NUMINT of any branch, so they cannot collide with
    // other documents. The coalesce gives 0 on an empty table, and the first note is then 1.
    q.setSql(QStringLiteral("select coalesce(max(NUMINT), 0) from DOCPAG"));
    q.open();
    const qint64 documento = q.field(0).asLargeInt();
    // One recursive statement makes all the notes, with i running from 1 to the count. The day is
    // 1 + i % 28, so it exists in any month: i = 27 gives 28 and i = 28 gives 01. The substr keeps
    // the last two characters, turning '05' into '05' and '028' into '28'. The total of 500 is
    // five items of 2 at 50, and 90 is 18% of 500.
    c.executeNative(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                                   "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, TOTITENS, SITPGTO, "
                                   "CODDOC, NUMDOC, SERDOC, CODFIS, BASECALC, ALIQICMS, ICM) "
                                   "select %2 + i, 'Entrada', 'E', 990701, 'BT1', 'BT1', '2033-05-' || substr('0' || (1 + i % 28), -2) || ' 00:00:00', "
                                   "'2033-05-' || substr('0' || (1 + i % 28), -2) || ' 00:00:00', 500, 500, 'P', 'NBT', i, '1', '1102', 500, 18, 90 "
                                   "from n")
                        .arg(notas)
                        .arg(documento));
    // Each pass adds one product to every note, so the items go in product by product and not note
    // by note. The taxes follow from the base of 50: 18% is 9, 1.65% is 0.825, kept as 0.83, and
    // 7.6% is 3.8.
    for (int p = 1; p <= kItensPorNota; ++p)
        c.executeNative(QString::fromUtf8("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, IPI, ALIQICMS, BASECALC, ICMS, CODFIS, CODICMS, CST_PIS, "
                                          "CST_COFINS, BasePIS, \"AlíquotaPIS\", PIS, BaseCOFINS, \"AlíquotaCOFINS\", COFINS) "
                                          "select NUMINT, %1, 2, 50, 0, 18, 50, 9, '1102', '00', '50', '50', 50, 1.65, 0.83, 50, 7.6, 3.8 "
                                          "from DOCPAG where FILIAL = 'BT1'")
                            .arg(990700 + p));
}

// The fill and the checks of both measures take their count from here, so they agree on how many
// items to expect.
int Notas()
{
    return TamanhoDaBancada(20000, 40);
}

// The codes and the month must match what PrepararCompras inserts: branch BT1, people 990711 to
// 990713 and notes dated in May 2033.
reinf::taf::OpcoesTaf Opcoes(const QString &arquivo)
{
    reinf::taf::OpcoesTaf o;
    o.Matriz = QStringLiteral("BT1");
    o.Contador = QStringLiteral("990711");
    o.Contabilidade = QStringLiteral("990712");
    o.Contato = QStringLiteral("990713");
    o.DataIni = QDate(2033, 5, 1);
    o.DataFim = QDate(2033, 5, 31);
    o.Produtos = true;
    o.Arquivo = arquivo;
    return o;
}

void gerar(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    PrepararCompras(Notas());
    QTemporaryDir pasta;
    const auto o = Opcoes(pasta.filePath(QStringLiteral("TAF.TXT")));
    for (auto _ : estado) {
        const auto r = reinf::taf::ExecutarExportacaoTaf(ModuloDados->EmpresaAdm, o, [](const QString &) { return true; });
        QFile f(o.Arquivo);
        // The outcome is tested first, then the file is opened and its size compared with a floor
        // of 150 bytes an item: 20,000 notes of five items need 15,000,000 bytes. The size shows
        // that the file is long enough, not that its content is right. The cast comes first so
        // that the product is worked out in 64 bits.
        if (r.desfecho != reinf::taf::DesfechoTaf::Gerado || !f.open(QIODevice::ReadOnly) || f.size() < qint64(Notas()) * kItensPorNota * 150)
            estado.SkipWithError("the file does not hold every item");
    }
}

void ler(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    PrepararCompras(Notas());
    const auto o = Opcoes(QString());
    for (auto _ : estado) {
        reinf::taf::GeracaoTaf g(ModuloDados->EmpresaAdm, o);
        // Must come before the query, which takes its notes from the work table named by
        // TabelaEFD().
        g.CriarTabelasDeTrabalho();
        reinf::taf::EscritorTaf w;
        db::Dataset d;
        d.setConnection(&ModuloDados->EmpresaAdm);
        d.setLockType(db::LockType::ReadOnly);
        // The loop below reads by position, so the column order matters: 0 is the note's key, 1 to
        // 8 its data, 9 to 14 the item, and 15 to 26 three groups of four for ICMS, PIS and
        // COFINS. The left join keeps an item whose product has no row in REF, and the order by
        // keeps the items of a note together.
        d.setSql(QString::fromUtf8("select d.NUMINT, d.FORNECEDOR, d.SERDOC, d.NUMDOC, d.DATAEMI, d.DATENT, d.VALORLCTO, d.TOTITENS, d.BASECALC, "
                                   "e.ID_ITEM, e.NUMREF, e.QTDE, r.UNIDADE, e.VALOR, e.CODFIS, e.CODICMS, e.BASECALC as BASEITEM, e.ALIQICMS, e.ICMS, e.CST_PIS, "
                                   "e.BasePIS, e.[AlíquotaPIS], e.PIS, e.CST_COFINS, e.BaseCOFINS, e.[AlíquotaCOFINS], e.COFINS "
                                   "from %1 f inner join DOCPAG d on d.NUMINT = f.NUMINT inner join DOCPAGIT e on e.NUMINT = d.NUMINT "
                                   "left join REF r on r.NUMREF = e.NUMREF where f.Tabela = 'DOCPAG' and f.Filial = 'BT1' order by d.NUMINT, e.ID_ITEM")
                     .arg(g.TabelaEFD()));
        d.open();
        int n = 0;
        // No note has this number, so the first row always opens one.
        qint64 nota = -1;
        const auto texto = [&d](int k) { return reinf::taf::TextoTaf(d.field(k).isNull() ? QVariant() : d.field(k).value()); };
        // Counts joined rows, which are items and not notes; the check after the loop relies on
        // that.
        for (; !d.eof(); d.next(), ++n) {
            // The note's data repeats on each of its item rows, so its line is written only when
            // the key changes. A note of five items gives 1 + 5 + 15 = 21 lines.
            if (d.field(0).asLargeInt() != nota) {
                nota = d.field(0).asLargeInt();
                // Only positions 1 to 8 are filled; the others stay empty but still count as
                // fields of the line.
                QStringList campos(70);
                for (int k = 1; k < 9; ++k)
                    campos[k] = texto(k);
                w.Campos(QStringLiteral("T013"), campos);
            }
            QStringList item(43);
            for (int k = 9; k < 15; ++k)
                item[k - 9] = texto(k);
            w.Campos(QStringLiteral("T015"), item);
            for (int imposto = 0; imposto < 3; ++imposto) {
                QStringList linha(29);
                // The third tax, imposto = 2, starts at column 15 + 8 = 23 and takes 23 to 26.
                for (int k = 0; k < 4; ++k)
                    linha[k] = texto(15 + imposto * 4 + k);
                w.Campos(QStringLiteral("T015AE"), linha);
            }
        }
        benchmark::DoNotOptimize(w.Conteudo());
        if (n < Notas() * kItensPorNota)
            estado.SkipWithError("the floor did not read every item");
    }
}

}

void RegistrarBenchmarksDoTaf()
{
    RegistrarComPiso("Fiscal/TafDe20MilNotas", gerar, ler);
}
