// Sending 2,000 electronic payments of two accounts to Bradesco: the rows read, the records
// built, the marks checked in one transaction and the files written and renamed, beside the
// same bytes written and the same rows marked raw in one transaction.
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "banking/pagamentos/PagamentoEscrituralBradesco.h"
#include "banking/pagamentos/PagamentoEscrituralModelo.h"
#include "platform/report/Report.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace remessabench {

using namespace bench_documento;

// The PG file names removed in preparar and written in gravar contain 0703 for this 7 March, so a
// change of date has to reach them too.
const QDate kEnvio(2099, 3, 7);

int quantos() { return TamanhoDaBancada(2000, 20); }

// The folder is made at the first call and removed with its contents when the process ends. The
// accounts store paths inside it, so it has to outlive every benchmark.
QTemporaryDir &pasta()
{
    static QTemporaryDir p;
    return p;
}

void executar(db::Connection &c, const QString &sql)
{
    db::Params nada;
    c.execute(sql, nada);
}

// Gives the first field of the first row, or an invalid QVariant when there is no row, which
// toInt() turns into 0.
QVariant valor(db::Connection &c, const QString &sql)
{
    db::Dataset d;
    d.setConnection(&c);
    d.setSql(sql);
    d.open();
    return d.isEmpty() ? QVariant() : d.field(0).value();
}

// Two accounts, half the payments each, made again whenever another figure has removed any of
// them; each run makes them wait again. Dated far ahead, so no closing date of another figure
// refuses them.
void preparar()
{
    db::Connection &c = ModuloDados->Empresa;
    // Each fixed row is inserted only when its count is 0, so preparar can run before every
    // iteration without creating duplicates.
    if (valor(ModuloDados->Geral, QStringLiteral("select count(*) from DOCUMENT where CODDOC = 'PEB'")).toInt() == 0)
        executar(ModuloDados->Geral, QStringLiteral("insert into DOCUMENT (CODDOC, DESCDOC, TIPO) values ('PEB', 'Pagamento escritural', 'Pagamento escritural')"));
    if (valor(ModuloDados->Geral, QStringLiteral("select count(*) from CADASTRO where NUMCAD = 7001")).toInt() == 0)
        executar(ModuloDados->Geral, QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) values (7001, 'Fornecedor', '52998224725')"));
    if (valor(c, QStringLiteral("select count(*) from FORNEC where FORNECEDOR = 7001")).toInt() == 0)
        executar(c, QStringLiteral("insert into FORNEC (FORNECEDOR, CODBANCO, NUMAGENCIA, CONTABANCO) values (7001, '341', '1234', '5678')"));
    for (int conta : {801, 802}) {
        // Each account exchanges files in its own folder, and gravar opens its files there without
        // creating it, so the folder must exist first.
        QDir().mkpath(pasta().filePath(QString::number(conta)));
        if (valor(c, QStringLiteral("select count(*) from CONTA where CODCONTA = %1").arg(conta)).toInt() == 0)
            executar(c, QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, IdPgtoEscritural, CNPJPgtoEscritural, NUMSEQBR, DataInicial, "
                                       "PastaIntercambio) values (%1, 'Bradesco', 'ID', '11222333000181', 0, '2026-01-01', '%2')")
                            .arg(conta)
                            .arg(pasta().filePath(QString::number(conta))));
    }
    // With 2,000 payments the range is 100001 to 102000. The same numbers identify the rows of
    // DIARIO and of DOCPAG.
    const QString faixa = QStringLiteral("between 100001 and %1").arg(100000 + quantos());
    // Both tables must hold the full set, and each payment must still point to its own entry
    // through NUMLANBCO. If a single row is missing or unlinked, both ranges are deleted and
    // rebuilt together, so no half of a pair is left over.
    if (valor(c, QStringLiteral("select count(*) from DOCPAG where NUMLANBCO = NUMINT and NUMINT ") + faixa).toInt() != quantos()
        || valor(c, QStringLiteral("select count(*) from DIARIO where CODDOC = 'PEB' and NUMLAN ") + faixa).toInt() != quantos()) {
        c.beginTransaction();
        executar(c, QStringLiteral("delete from DOCPAG where NUMINT ") + faixa);
        executar(c, QStringLiteral("delete from DIARIO where NUMLAN ") + faixa);
        for (int i = 1; i <= quantos(); ++i) {
            // Odd i goes to account 801 and even i to 802: payment 100001 is in 801 and 100002 in
            // 802. An even total gives both accounts the same number, on which the floors rely
            // when they halve the bytes.
            executar(c, QStringLiteral("insert into DIARIO (NUMLAN, DATALAN, CODCONTA, CODDOC, D_C, VALOR) values (%1, '2099-03-06', %2, 'PEB', 'D', 10)")
                            .arg(100000 + i)
                            .arg(i % 2 ? 801 : 802));
            // One argument fills both places of %1, so NUMLANBCO equals NUMINT and the payment is
            // tied to the entry inserted just above.
            executar(c, QStringLiteral("insert into DOCPAG (NUMINT, FORNECEDOR, VALOR, VALORPAGO, NUMLANBCO, PgtoEscTipMov) values (%1, 7001, 10, 10, %1, '0')")
                            .arg(100000 + i));
        }
        c.commit();
    }
    // This runs even when no row was rebuilt, because the previous iteration left the payments
    // marked as sent and a second sending would not find them waiting.
    executar(c, QStringLiteral("update DOCPAG set CTRLPAGESC = null, DataConfirmacaoPgtoEsc = null, PgtoEscTipMov = '0' where NUMINT ") + faixa);
    executar(c, QStringLiteral("delete from gerunibp where CODCONTA in (801, 802)"));
    executar(c, QStringLiteral("update CONTA set NUMSEQBR = 0, IdPgtoEscritural = 'ID', DataInicial = '2026-01-01' where CODCONTA in (801, 802)"));
    // The file of the previous iteration is removed, so each run writes to a free name.
    for (const char *conta : {"801", "802"})
        QFile::remove(pasta().filePath(QString::fromLatin1(conta) + QStringLiteral("/PG070301.REM")));
}

void enviar(benchmark::State &estado)
{
    TConexaoDoDocumento conexao;
    for (auto _ : estado) {
        estado.PauseTiming();
        preparar();
        estado.ResumeTiming();
        // One call covers both accounts, unlike the sending by layout, which is called once per
        // account.
        const TEnvioDePagamentos r = EnviarPagamentosBradesco(ModuloDados->Empresa, kEnvio);
        // Two files are expected, one per account. SkipWithError does not leave the loop by
        // itself, hence the break.
        if (r.Registros != quantos() || r.Arquivos.size() != 2) {
            estado.SkipWithError("pagamentos não enviados");
            break;
        }
    }
}

// The floor: the same bytes written into two files and the same rows marked in one transaction.
void gravar(benchmark::State &estado)
{
    TConexaoDoDocumento conexao;
    // For 2,000 payments this is 502 * 2000 / 2 = 502,000 bytes, one file's half of the payments.
    // It is built before the loop, so filling the buffer is not timed.
    const QByteArray registro(502 * quantos() / 2, '1');
    for (auto _ : estado) {
        estado.PauseTiming();
        preparar();
        estado.ResumeTiming();
        db::Connection &c = ModuloDados->Empresa;
        c.beginTransaction();
        for (int i = 1; i <= quantos(); ++i) {
            // The parameters are built again for every row, so the floor pays for binding as well
            // as for the update.
            db::Params p;
            p.add(db::Param(QStringLiteral("DATA"))).setValue(QDateTime(kEnvio, QTime(0, 0)));
            p.add(db::Param(QStringLiteral("ID"))).setValue(100000 + i);
            c.execute(QStringLiteral("update DOCPAG set CTRLPAGESC = :DATA where NUMINT = :ID"), p);
        }
        for (const char *conta : {"801", "802"}) {
            // The QFile closes at the end of each pass, so both files are flushed before the
            // commit below.
            QFile f(pasta().filePath(QString::fromLatin1(conta) + QStringLiteral("/PG070301.REM")));
            if (f.open(QIODevice::WriteOnly))
                f.write(registro);
        }
        c.commit();
    }
}

// A 240-character layout the account keeps: header, one segment a payment, trailer.
QByteArray modelo240()
{
    report::Report r;
    report::Page &p = r.addPage();
    p.setMargins(QMarginsF(0, 0, 0, 0));
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPointSizeF(10);
    // Adds a band with one memo that fills it, in the fixed-width font. It returns the band itself
    // so that the caller can go on to set its dataset. The three bands are stacked by their tops:
    // 0, 15.24 and 30.48.
    const auto banda = [&](report::BandType t, const QString &nome, double topo, const QString &texto) -> report::Band & {
        report::Band &b = p.addBand(t, nome, QRectF(0, topo, 756, 15.24));
        b.addMemo(QStringLiteral("m") + nome, QRectF(0, 0, 756, 15.24), texto).setFont(mono);
        return b;
    };
    // The widths add up to the record: 1 + 6 + 233 = 240 characters.
    banda(report::BandType::ReportTitle, QStringLiteral("Cabecalho"), 0,
          QString::fromUtf8("0[PADLEFT(STR([Header.\"Sequencial do arquivo\"]), 6, '0')][REPLICATE(' ', 233)]"));
    // The fixed parts take 1 + 5 + 10 + 30 + 14 + 15 + 162 = 237 characters, leaving three for
    // Segmento and Origem together. The amount is written in hundredths without a separator: 10
    // becomes 1000 and is padded to 000000000001000. COPY cuts long texts before the padding, so a
    // long name cannot push the later columns.
    banda(report::BandType::MasterData, QStringLiteral("Detalhe"), 15.24,
          QString::fromUtf8("3[PADLEFT(STR([LINE#]), 5, '0')][Registro.\"Segmento\"][Registro.\"Origem\"][PADLEFT(STR([Registro.\"IdLcto\"]), 10, '0')]"
                            "[PADRIGHT(COPY([Registro.\"Nome do favorecido\"], 1, 30), 30)][PADLEFT(COPY([Registro.\"CNPJ ou CPF do favorecido\"], 1, 14), 14, '0')]"
                            "[PADLEFT(STR(ROUND([Registro.\"Valor do pagamento\"] * 100)), 15, '0')][REPLICATE(' ', 162)]"))
        .setDataset(QStringLiteral("frpRegistro"));
    // The trailer counts itself and the header besides the details: 1,000 payments give 1002,
    // written as 001002. Its width is again 1 + 6 + 233 = 240.
    banda(report::BandType::ReportSummary, QStringLiteral("Rodape"), 30.48, QStringLiteral("9[PADLEFT(STR(COUNT(Detalhe) + 2), 6, '0')][REPLICATE(' ', 233)]"));
    return ModeloDoRelatorio(r);
}

void prepararModelo()
{
    // This has to come first, because it creates the accounts that the update below gives their
    // layout.
    preparar();
    for (const char *conta : {"801", "802"})
        QFile::remove(pasta().filePath(QString::fromLatin1(conta) + QStringLiteral("/PM") + QString::fromLatin1(conta) + QStringLiteral(".REM")));
    db::Params m;
    // The layout travels as a bound parameter, since it is a byte array and not text to be quoted
    // in the statement.
    m.add(db::Param(QStringLiteral("M"))).setValue(modelo240());
    // The doubled quotes leave the expression 'PM' + Código + '.REM' in the column, which for
    // account 801 gives PM801.REM, the name removed above and written by gravarModelo.
    ModuloDados->Empresa.execute(QString::fromUtf8("update CONTA set ModeloPagamentoInt = :M, ExpressaoArqPagamento = '''PM'' + Código + ''.REM''' "
                                                   "where CODCONTA in (801, 802)"),
                                 m);
}

// The same payments by the accounts' own layout: rows read, the model run, the marks checked in
// one transaction per account, the files named after the commit.
void enviarPorModelo(benchmark::State &estado)
{
    TConexaoDoDocumento conexao;
    for (auto _ : estado) {
        estado.PauseTiming();
        prepararModelo();
        estado.ResumeTiming();
        int registros = 0;
        // Each account is a separate call with its own transaction, so the records are summed
        // before they are compared: 1,000 + 1,000.
        for (int conta : {801, 802})
            registros += GerarArquivosPgtoEscritural(ModuloDados->Empresa, conta, kEnvio, {0}).Registros;
        if (registros != quantos()) {
            estado.SkipWithError("pagamentos não enviados");
            break;
        }
    }
}

// Its floor: the same bytes, 240 characters and CR LF a record, and the same rows marked raw.
void gravarModelo(benchmark::State &estado)
{
    TConexaoDoDocumento conexao;
    // Each record is 240 characters and two for the line end, and the 2 stands for header and
    // trailer: 242 * (1000 + 2) = 242,484 bytes per file.
    const QByteArray bytes(242 * (quantos() / 2 + 2), '1');
    for (auto _ : estado) {
        estado.PauseTiming();
        prepararModelo();
        estado.ResumeTiming();
        db::Connection &c = ModuloDados->Empresa;
        c.beginTransaction();
        for (int i = 1; i <= quantos(); ++i) {
            db::Params p;
            p.add(db::Param(QStringLiteral("DATA"))).setValue(QDateTime(kEnvio, QTime(0, 0)));
            p.add(db::Param(QStringLiteral("ID"))).setValue(100000 + i);
            c.execute(QStringLiteral("update DOCPAG set CTRLPAGESC = :DATA where NUMINT = :ID"), p);
        }
        for (const char *conta : {"801", "802"}) {
            QFile f(pasta().filePath(QString::fromLatin1(conta) + QStringLiteral("/PM") + QString::fromLatin1(conta) + QStringLiteral(".REM")));
            if (f.open(QIODevice::WriteOnly))
                f.write(bytes);
        }
        c.commit();
    }
}

} // namespace remessabench

void RegistrarBenchmarksDaRemessaDePagamentos()
{
    RegistrarComPiso("PagamentoEscritural/DoisMilPagamentos", remessabench::enviar, remessabench::gravar);
    // The two pairs can share the same payments and accounts because each iteration resets them
    // before its timed part.
    RegistrarComPiso("PagamentoEscritural/DoisMilPagamentosPeloModeloDaConta", remessabench::enviarPorModelo, remessabench::gravarModelo);
}
