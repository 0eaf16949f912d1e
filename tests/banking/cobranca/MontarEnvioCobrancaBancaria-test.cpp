// The remittance window over a company made by the program: the search's refusals, the list of
// open instalments of the batch, and "Gerar" writing the account's stored model as the bank's
// text file, byte for byte, with the marked rows bound and the unmarked ones released.
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "banking/cobranca/GeradorDeCobranca.h"
#include "banking/cobranca/MontarEnvioCobrancaBancaria.h"
#include "banking/cobranca/RemessaDeCobranca.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Report.h"
#include "platform/ui/DatasetGrid.h"
#include "support/ModuloConectado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Several cases carry more than one fault, so the message shows which check comes first: account,
// then generation date, then its order against the last file, then the portfolio's codes and the
// remittance's. The fourth case lacks the date and all codes, and only the date is named.
TEST(PesquisaDaRemessa, ConfereNaOrdemDaJanela)
{
    const QDateTime hoje(QDate(2026, 2, 3), QTime(10, 0));
    struct Caso {
        TDadosDaPesquisaDaRemessa dados;
        const char *mensagem;
    };
    // The values go by position: account, generation date, last file's date, portfolio code,
    // portfolio number, remittance code, and a flag that changes the window named in the message.
    // A blank " " counts as missing, a last date equal to the generation date passes, and an empty
    // message lets the search go on.
    const Caso casos[] = {
        {{"", hoje, {}, "1", "109", "01"}, "A conta corrente deve ser informada"},
        {{"abc", hoje, {}, "1", "109", "01"}, "A conta corrente deve ser informada"},
        {{"0", hoje, {}, "1", "109", "01"}, "A conta corrente deve ser informada"},
        {{"5", {}, {}, "", "", ""}, "A data de geração do arquivo deve ser informada"},
        {{"5", hoje, hoje.addSecs(60), "", "", ""}, "A data de geração deve ser maior ou igual que a data do último arquivo gerado"},
        // each names what is missing and the window where it is kept
        {{"5", hoje, hoje, " ", "109", "01"},
         "Os dados da carteira estão incompletos: informe o \"Código:\" da carteira "
         "(grave-o na conta, em \"Conta Corrente: Edição\", página \"Cobrança Bancária\")"},
        {{"5", hoje, {}, "1", "", "01"},
         "Os dados da carteira estão incompletos: informe o \"Número:\" da carteira "
         "(grave-o na conta, em \"Conta Corrente: Edição\", página \"Cobrança Bancária\")"},
        {{"5", hoje, {}, "", "", "01", true},
         "Os dados da carteira estão incompletos: informe o \"Código:\" e o \"Número:\" da carteira "
         "(grave-o na carteira, em \"Carteira de cobrança: Edição\")"},
        {{"5", hoje, {}, "1", "109", ""},
         "O código da remessa deve ser informado: informe o \"Código:\" da remessa "
         "(grave-o na conta, em \"Conta Corrente: Edição\", página \"Cobrança Bancária\")"},
        {{"5", hoje, hoje, "1", "109", "01"}, ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ConferirPesquisaDaRemessa(c.dados), QString::fromUtf8(c.mensagem)) << c.mensagem;
    // without "Usar horário" the whole day is one batch
    EXPECT_EQ(DataDeGeracaoDaRemessa(QDateTime(QDate(2026, 2, 3), QTime(15, 31, 12)), false), QDateTime(QDate(2026, 2, 3), QTime(0, 0)));
    // With the time in use the batch keeps hour and minute but drops the seconds: 15:31:12 becomes
    // 15:31.
    EXPECT_EQ(DataDeGeracaoDaRemessa(QDateTime(QDate(2026, 2, 3), QTime(15, 31, 12)), true), QDateTime(QDate(2026, 2, 3), QTime(15, 31)));
}

// A bank's layout as a company designs it: header, one detail line per receivable, trailer.
QByteArray ModeloDeTeste()
{
    report::Report r;
    report::Page &p = r.addPage();
    // Without margins the bands start at the page's origin.
    p.setMargins(QMarginsF(0, 0, 0, 0));
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPointSizeF(10);
    // Height of one text line; the bands sit at 0, 15.24 and 30.48, so each one comes out as a
    // line of its own.
    constexpr double kCh = 15.24;
    // Adds a band with a single memo of the same size and returns the band by reference, so that
    // the detail can still be tied to its dataset. Header and trailer are printed once and need
    // none.
    auto banda = [&](report::BandType t, const QString &nome, double topo, const QString &texto) -> report::Band & {
        report::Band &b = p.addBand(t, nome, QRectF(0, topo, 756, kCh));
        b.addMemo(QStringLiteral("m") + nome, QRectF(0, 0, 756, kCh), texto).setFont(mono);
        return b;
    };
    // For sequence 1 on 3 February 2026 this gives "0" + "001" + "030226", the line "0001030226".
    banda(report::BandType::ReportTitle, QStringLiteral("Cabecalho"), 0,
          QString::fromUtf8("0[PADLEFT(STR([Header.\"Sequencial de geração\"]), 3, '0')][FORMATDATETIME('ddmmyy', [Header.\"Data da gravação\"])]"));
    // A receivable of Bruno worth 10.29 with key 4 becomes "1", the name filled to 10 characters,
    // "00001029" in cents, "00004", and the two portfolio codes. ROUND takes the product to whole
    // cents before it is turned into text.
    banda(report::BandType::MasterData, QStringLiteral("Detalhe"), kCh,
          QString::fromUtf8("1[PADRIGHT(COPY([Registro.\"Nome do sacado\"], 1, 10), 10, ' ')][PADLEFT(STR(ROUND([Registro.\"Valor\"] * 100)), 8, '0')]"
                            "[PADLEFT(STR([Registro.\"Chave\"]), 5, '0')][Registro.\"CodigoCarteira\"][Registro.\"NumeroCarteira\"]"))
        .setDataset(QStringLiteral("frpRegistro"));
    // The count is padded here, while "Sequencial" already comes six wide with leading blanks: two
    // receivables give "90002     4", the 4 counting header, two details and trailer.
    banda(report::BandType::ReportSummary, QStringLiteral("Rodape"), 2 * kCh,
          QStringLiteral("9[PADLEFT(STR([Trailler.\"Total de registros\"]), 4, '0')][Trailler.\"Sequencial\"]"));
    return ModeloDoRelatorio(r);
}

// Starts each test from the same small company: account 5 ready to send, account 6 with codes
// only, and receivables that differ in payment, printing and batch. The helpers mark rows as a
// user would and read the outcome from the database.
class EnvioDeCobranca : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // Without a connection there is nothing to fill; each test then stops at its own
        // ASSERT_TRUE(ModuloDados).
        if (!ModuloDados)
            return;
        db::Params nada;
        // Customers go to the general database and the documents below to the company's, joined by
        // CLIENTE = NUMCAD.
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) values (1, 'Ana Souza', '111'), (2, 'Bruno', '222')"),
                                   nada);
        db::Params conta;
        // The model is binary and the folder changes with each run, so both go in as parameters
        // instead of SQL text.
        conta.add(db::Param(QStringLiteral("M"))).setValue(ModeloDeTeste());
        conta.add(db::Param(QStringLiteral("P"))).setValue(pasta.path());
        // Account 5's file name expression gives "CB" + "005" + "0" + ".REM" while no file has
        // been made. SeqGeracao is left out of the insert and so starts null.
        e().execute(QString::fromUtf8("insert into CONTA (CODCONTA, NOMEBANCO, CodigoCarteira, NumeroCarteira, CodigoRemessa, "
                                      "\"ExpressaoArqCobrança\", PastaIntercambioCobranca, ModeloCobrancaInt) "
                                      "values (5, 'Banco Cinco', '1', '109', '01', '''CB'' + Código + Sequencia + ''.REM''', :P, :M), "
                                      "(6, 'Banco Seis', '2', '110', '02', NULL, NULL, NULL)"),
                    conta);
        // the documents' own first instalments are settled: only the further ones are open
        e().execute(QStringLiteral("insert into DOCREC (NUMINT, CLIENTE, VALOR, SITIMP, SITPGTO) values (1, 1, 30, 'I', 'Q'), (2, 2, 10.29, NULL, 'Q'), "
                                   "(3, 2, 5, 'J', 'Q')"),
                    nada);
        // instalment 2 was already sent with account 6 in another batch; 4 belongs to account 6 unsent
        e().execute(QString::fromUtf8("insert into DOCRECVC (Id, NUMINT, DATAVENC, VALOR, SITPGTO, CTRLBOLPRG, \"Conta Para Cobrança\") values "
                                      "(1, 1, '2026-03-01', 10, 'P', NULL, NULL), (2, 1, '2026-04-01', 10, 'P', '2026-01-05 00:00:00', 6), "
                                      "(3, 1, '2026-05-01', 10, 'Q', NULL, NULL), (4, 2, '2026-03-10', 10.29, 'P', NULL, 6), "
                                      "(5, 3, '2026-03-15', 5, 'P', NULL, NULL)"),
                    nada);
    }
    db::Connection &e() { return ModuloDados->Empresa; }
    // First field of the first row. A query without rows and a null field both give a null result,
    // so an isNull check does not prove that the row exists.
    QVariant Valor(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&e());
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    // Keys in the order the window lists them. The walk leaves the dataset past its last row.
    QStringList Chaves(TMontarEnvioCobrancaBancaria &j)
    {
        QStringList r;
        db::Dataset &d = j.qryDocfinO();
        for (d.first(); !d.eof(); d.next())
            r << d.fieldByName(QStringLiteral("Chave")).asString();
        return r;
    }
    // The row is the position in the grid, counted from 0, not the receivable's key. Select adds
    // to what is already marked, and the Rows flag extends it from column 0 to the whole row.
    static void Marcar(TMontarEnvioCobrancaBancaria &j, int linha, bool marcar = true)
    {
        j.grdDocfinO->selectionModel()->select(j.grdDocfinO->model()->index(linha, 0),
                                               (marcar ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows);
    }
    // One "Id:account:batch" for each instalment, the batch as day, month, year, hour and minute:
    // "1:5:0302260000" is instalment 1 with account 5 in the batch of 3 February 2026 at midnight.
    // A null leaves its place empty, so "3::" is an instalment with neither.
    QString Vinculos()
    {
        db::Dataset d;
        d.setConnection(&e());
        d.setSql(QString::fromUtf8("select Id, \"Conta Para Cobrança\", CTRLBOLPRG from DOCRECVC order by Id"));
        d.open();
        QStringList r;
        for (; !d.eof(); d.next())
            r << d.field(0).asString() + u':' + d.field(1).asString() + u':'
                     + (d.field(2).isNull() ? QString() : d.field(2).value().toDateTime().toString(QStringLiteral("ddMMyyhhmm")));
        return r.join(u' ');
    }
    // The exchange folder of account 5. Each test gets a new fixture and so an empty folder, which
    // lets a test check that nothing else was written.
    QTemporaryDir pasta;
};

// The model a new account starts from runs as it stands over a batch: a header line, a detail
// line per receivable and a trailer, each beginning with its record kind.
TEST_F(EnvioDeCobranca, ModeloPadraoDaUmaLinhaPorTipoDeRegistro)
{
    ASSERT_TRUE(ModuloDados);
    // Here the batch is bound by SQL and the writer called directly, without the window: the value
    // in CTRLBOLPRG has to equal the one passed to EscreverArquivoDeCobranca, since the batch is
    // found by it.
    const QDateTime lote(QDate(2026, 2, 3), QTime(0, 0));
    db::Params p;
    p.add(db::Param(QStringLiteral("D"))).setValue(lote);
    e().execute(QString::fromUtf8("update DOCRECVC set CTRLBOLPRG = :D, \"Conta Para Cobrança\" = 5, CodigoCarteira = '1', NumeroCarteira = '109', "
                                  "CodigoRemessa = '01' where Id in (1, 5)"),
                p);
    const QString caminho = QDir(pasta.path()).filePath(QStringLiteral("padrao.rem"));
    // The standard model is passed in place of the one stored in account 5.
    EscreverArquivoDeCobranca(e(), 5, lote, ModeloPadraoDeCobranca(), caminho);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Four lines each ended by a line feed split into five pieces, the last one empty. The CR
    // stays at the end of each piece.
    const QList<QByteArray> linhas = f.readAll().split('\n');
    ASSERT_EQ(linhas.size(), 5) << linhas.join('|').toStdString();
    EXPECT_TRUE(linhas[4].isEmpty());
    QByteArray tipos;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(linhas[i].endsWith('\r')) << i;
        tipos += linhas[i].left(1);
    }
    // Header 0, two details 1 and trailer 9, in that order.
    EXPECT_EQ(tipos, QByteArray("0119"));
    // the detail: portfolio, key, due date and value in cents where the standard puts them
    EXPECT_TRUE(linhas[1].startsWith("11109000000000")) << linhas[1].toStdString();
    // The trailer counts the two receivables and adds their values: 10 + 5 = 15.00, written as
    // 1500 cents.
    EXPECT_TRUE(linhas[3].startsWith("90000020000000001500")) << linhas[3].toStdString();
}

// "Carnê", where the installation shows it: the marked receivables go out as the account's
// booklet, a line of pieces per customer, and the sequence steps as for any file.
TEST_F(EnvioDeCobranca, CarneNoLugarDoModeloDaConta)
{
    ASSERT_TRUE(ModuloDados);
    report::Report r;
    report::Page &p = r.addPage();
    p.setMargins(QMarginsF(0, 0, 0, 0));
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPointSizeF(10);
    // The customer is the master band and its lines of pieces the detail, so the file alternates a
    // "10" line with the "12" lines of that customer.
    report::Band &cliente = p.addBand(report::BandType::MasterData, QStringLiteral("Cliente"), QRectF(0, 0, 756, 15.24));
    cliente.addMemo(QStringLiteral("mCliente"), QRectF(0, 0, 756, 15.24), QStringLiteral("10[Registro10.\"Nomedosacado\"]")).setFont(mono);
    cliente.setDataset(QStringLiteral("frpRegistro10"));
    report::Band &linhas = p.addBand(report::BandType::DetailData, QStringLiteral("Linhas"), QRectF(0, 15.24, 756, 15.24));
    linhas.addMemo(QStringLiteral("mLinhas"), QRectF(0, 0, 756, 15.24), QStringLiteral("[Registro12.\"LINHA\"]")).setFont(mono);
    linhas.setDataset(QStringLiteral("frpRegistro12"));
    db::Params m;
    m.add(db::Param(QStringLiteral("M"))).setValue(ModeloDoRelatorio(r));
    e().execute(QString::fromUtf8("update CONTA set \"ModeloCobrançaCarne\" = :M, Identificacao = '987654' where CODCONTA = 5"), m);

    // The setting is on only while the window is built. The box still shows after it is turned off
    // again, so the window reads it at construction and a later change would not reach this one.
    DefinirPersonalizacaoCliente(9, true);
    TMontarEnvioCobrancaBancaria j;
    DefinirPersonalizacaoCliente(9, false);
    // The window itself is never shown, so isVisible would be false; isVisibleTo asks whether the
    // box would show along with its window.
    ASSERT_TRUE(j.cbxCarne->isVisibleTo(&j));
    j.edtConta->setText(QStringLiteral("5"));
    EXPECT_TRUE(j.cbxCarne->isEnabled());
    j.edtDataGeracao->setDateTime(QDateTime(QDate(2026, 2, 3), QTime(15, 30)));
    j.Pesquisar();
    ASSERT_EQ(Chaves(j), (QStringList{u"1"_qs, u"4"_qs}));
    // Receivables 1 and 4 belong to different customers, Ana Souza and Bruno, so each customer
    // gets a line of pieces with a single piece.
    Marcar(j, 0);
    Marcar(j, 1);
    j.cbxCarne->setChecked(true);
    j.btnAplicarClick();
    QFile f(QDir(pasta.path()).filePath(QStringLiteral("CB0050.REM")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << presenter.texts().join(u'\n').toStdString();
    const QList<QByteArray> linhasDoArquivo = f.readAll().split('\n');
    // Two customers with a "10" and a "12" line each, and the empty piece after the last line
    // feed.
    ASSERT_EQ(linhasDoArquivo.size(), 5);
    EXPECT_EQ(linhasDoArquivo[0], "10Ana Souza\r");
    // The record kind, one piece of 41 characters, and the CR that the split leaves.
    EXPECT_EQ(linhasDoArquivo[1].size(), 2 + 41 + 1);
    // After the kind "12" come key "00001" and due date "010326", 1 March 2026.
    EXPECT_TRUE(linhasDoArquivo[1].startsWith("1200001010326")) << linhasDoArquivo[1].toStdString();
    EXPECT_EQ(linhasDoArquivo[2], "10Bruno\r");
    // The piece ends with the value in cents over 13 digits: 10.29 is 1029.
    EXPECT_TRUE(linhasDoArquivo[3].endsWith("0000000001029\r")) << linhasDoArquivo[3].toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select SeqGeracao from CONTA where CODCONTA = 5")).toInt(), 1);
}

// A receivable without further instalments is its document's own row: listed beside the
// instalments, bound in DOCREC (its account in CODCONTA), written with its origin, released by
// the window keeping its account and by the pending window losing it.
TEST_F(EnvioDeCobranca, LinhaDoProprioDocumento)
{
    ASSERT_TRUE(ModuloDados);
    db::Params nada;
    // Document 4 has no rows in DOCRECVC and is unpaid, so it is itself the receivable. It starts
    // with account 6, to show that sending moves it to account 5.
    e().execute(QStringLiteral("insert into DOCREC (NUMINT, CLIENTE, VALOR, DATAVENC, SITIMP, CODCONTA) values (4, 1, 7.5, '2026-03-20', 'I', '6')"), nada);
    report::Report r;
    report::Page &p = r.addPage();
    p.setMargins(QMarginsF(0, 0, 0, 0));
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPointSizeF(10);
    report::Band &b = p.addBand(report::BandType::MasterData, QStringLiteral("Detalhe"), QRectF(0, 0, 756, 15.24));
    // "Origem" goes into the line because keys repeat between the two tables: here instalment 4
    // and document 4 are sent together, told apart as "VC" and "RC".
    b.addMemo(QStringLiteral("mDetalhe"), QRectF(0, 0, 756, 15.24),
              QStringLiteral("1[Registro.\"Origem\"][PADLEFT(STR([Registro.\"Chave\"]), 5, '0')][PADLEFT(STR(ROUND([Registro.\"Valor\"] * 100)), 8, '0')]"
                             "[Registro.\"NumeroCarteira\"]"))
        .setFont(mono);
    b.setDataset(QStringLiteral("frpRegistro"));
    db::Params m;
    m.add(db::Param(QStringLiteral("M"))).setValue(ModeloDoRelatorio(r));
    e().execute(QStringLiteral("update CONTA set ModeloCobrancaInt = :M where CODCONTA = 5"), m);

    TMontarEnvioCobrancaBancaria j;
    j.edtConta->setText(QStringLiteral("5"));
    j.edtDataGeracao->setDateTime(QDateTime(QDate(2026, 2, 3), QTime(15, 30)));
    j.Pesquisar();
    QStringList tabelas;
    // The key alone would show 4 twice, so the table's name is put before it.
    for (j.qryDocfinO().first(); !j.qryDocfinO().eof(); j.qryDocfinO().next())
        tabelas << j.qryDocfinO().fieldByName(QStringLiteral("Tabela")).asString() + u':' + j.qryDocfinO().fieldByName(QStringLiteral("Chave")).asString();
    ASSERT_EQ(tabelas, (QStringList{u"DOCRECVC:1"_qs, u"DOCRECVC:4"_qs, u"DOCREC:4"_qs}));
    // Rows 1 and 2 both have key 4, the instalment and the document; a binding made by key without
    // the table would mix them up.
    Marcar(j, 1);
    Marcar(j, 2);
    j.btnAplicarClick();
    QFile f(QDir(pasta.path()).filePath(QStringLiteral("CB0050.REM")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << presenter.texts().join(u'\n').toStdString();
    // The document comes first in the file though it is last in the list. Its line reads "1",
    // "RC", key "00004", "00000750" for 7.50 and portfolio "109".
    EXPECT_EQ(f.readAll().toStdString(), std::string("1RC0000400000750109\r\n1VC0000400001029109\r\n"));
    // The account was 6 before sending; the three codes were null and now hold those of account 5.
    EXPECT_EQ(Valor(QStringLiteral("select CODCONTA + '/' + CodigoCarteira + '/' + NumeroCarteira + '/' + CodigoRemessa from DOCREC where NUMINT = 4")).toString(),
              QStringLiteral("5/1/109/01"));
    EXPECT_FALSE(Valor(QStringLiteral("select CTRLBOLPRG from DOCREC where NUMINT = 4")).isNull());
    // Document 1 is listed through its instalments, so its own row must stay out of the batch.
    EXPECT_TRUE(Valor(QStringLiteral("select CTRLBOLPRG from DOCREC where NUMINT = 1")).isNull());

    // unmarked in the same batch: the batch and codes go, the document's account stays
    ASSERT_EQ(j.grdDocfinO->selectedRows(), (QList<int>{1, 2}));
    // Only the document is unmarked; instalment 4 stays marked in row 1.
    Marcar(j, 2, false);
    j.btnAplicarClick();
    EXPECT_TRUE(Valor(QStringLiteral("select CTRLBOLPRG from DOCREC where NUMINT = 4")).isNull());
    EXPECT_TRUE(Valor(QStringLiteral("select NumeroCarteira from DOCREC where NUMINT = 4")).isNull());
    EXPECT_EQ(Valor(QStringLiteral("select CODCONTA from DOCREC where NUMINT = 4")).toString().trimmed(), QStringLiteral("5"));

    // sent again and released by the pending window: the account goes too
    Marcar(j, 2);
    j.btnAplicarClick();
    // The batch is read back from the row, so that the release gets exactly the value stored
    // there.
    const QVariant lote = Valor(QStringLiteral("select CTRLBOLPRG from DOCREC where NUMINT = 4"));
    ASSERT_FALSE(lote.isNull());
    // The table name at the end directs the release to DOCREC; instalment 4, with the same key, is
    // another receivable.
    LiberarPendenciasDeCobranca(e(), {TDocumentoDaRemessa{4, true, lote, 5, QStringLiteral("P"), QStringLiteral("DOCREC")}});
    EXPECT_TRUE(Valor(QStringLiteral("select CTRLBOLPRG from DOCREC where NUMINT = 4")).isNull());
    EXPECT_TRUE(Valor(QStringLiteral("select CODCONTA from DOCREC where NUMINT = 4")).isNull());
    EXPECT_EQ(Valor(QStringLiteral("select NumeroCarteira from DOCREC where NUMINT = 4")).toString(), QStringLiteral("109")) << "the codes stay";
}

// A CNAB 400 layout in the stored model's terms, the detail carrying the bank number's check
// digit: the account's batch (its own instalment and another account's receivable taken over) is
// written byte for byte, records of 400 characters ended by CR LF, in the Windows code page,
// without a page break.
// A CNAB 400 test layout in our model format: header, a detail with the check digit of the
// "nosso número", and the trailer, each line 400 characters.
QByteArray ModeloCnab400()
{
    report::Report r;
    report::Page &p = r.addPage();
    p.setMargins(QMarginsF(0, 0, 0, 0));
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPointSizeF(10);
    constexpr double kCh = 15.24;
    auto banda = [&](report::BandType t, const QString &nome, double topo, const QString &texto) -> report::Band & {
        report::Band &b = p.addBand(t, nome, QRectF(0, topo, 756, kCh));
        b.addMemo(QStringLiteral("m") + nome, QRectF(0, 0, 756, kCh), texto).setFont(mono);
        return b;
    };
    // The widths add up to one record: 11 + 15 + 6 + 362 + 6 = 400. A change to one field has to
    // be made up for in the blanks.
    banda(report::BandType::ReportTitle, QStringLiteral("Header"), 0,
          QString::fromUtf8("01REMESSA01[PADRIGHT('COBRANÇA', 15)][FORMATDATETIME('ddmmyy', [Header.\"Data da gravação\"])]"
                            "[REPLICATE(' ', 362)]000001"));
    // Again 400: kind 1, key 11, check digit 1, value 13, due date 6, name 40, origin 2 and 326
    // blanks. COPY cuts a longer name at 40 and PADRIGHT fills a shorter one, so the fields after
    // it keep their columns.
    banda(report::BandType::MasterData, QStringLiteral("Detalhe"), kCh,
          QStringLiteral("1[PADLEFT(STR([Registro.\"Chave\"]), 11, '0')][DigitoNossoNumero.\"Digito\"]"
                         "[PADLEFT(STR(ROUND([Registro.\"Valor\"] * 100)), 13, '0')][FORMATDATETIME('ddmmyy', [Registro.\"Vencimento\"])]"
                         "[PADRIGHT(COPY([Registro.\"Nome do sacado\"], 1, 40), 40)][Registro.\"Origem\"][REPLICATE(' ', 326)]"))
        .setDataset(QStringLiteral("frpRegistro"));
    // 1 + 393 blanks + the six characters of "Sequencial" = 400.
    banda(report::BandType::ReportSummary, QStringLiteral("Trailer"), 2 * kCh, QStringLiteral("9[REPLICATE(' ', 393)][Trailler.\"Sequencial\"]"));
    return ModeloDoRelatorio(r);
}

TEST_F(EnvioDeCobranca, ArquivoCnab400ByteAByte)
{
    ASSERT_TRUE(ModuloDados);
    db::Params m;
    m.add(db::Param(QStringLiteral("M"))).setValue(ModeloCnab400());
    // Replaces the short model from SetUp for account 5 alone; its folder and file name expression
    // stay.
    e().execute(QStringLiteral("update CONTA set ModeloCobrancaInt = :M where CODCONTA = 5"), m);

    TMontarEnvioCobrancaBancaria j;
    j.edtConta->setText(QStringLiteral("5"));
    j.edtDataGeracao->setDateTime(QDateTime(QDate(2026, 2, 3), QTime(15, 30)));
    j.Pesquisar();
    ASSERT_EQ(Chaves(j), (QStringList{u"1"_qs, u"4"_qs}));
    Marcar(j, 0);
    Marcar(j, 1);
    j.btnAplicarClick();
    QFile f(QDir(pasta.path()).filePath(QStringLiteral("CB0050.REM")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << presenter.texts().join(u'\n').toStdString();
    // The header's string is cut after \xC7, the Ç of the Windows code page, because the A that
    // follows is also a hexadecimal digit and would be read into the escape. "COBRANÇA" has 8
    // characters, hence 7 blanks up to 15. The check digits agree with modulo 11 over the keys:
    // 1·2 = 2 gives 11 − 2 = 9, and 4·2 = 8 gives 11 − 8 = 3.
    const QByteArray esperado = QByteArray("01REMESSA01COBRAN\xC7") + "A" + QByteArray(7, ' ') + "030226" + QByteArray(362, ' ') + "000001\r\n"
                                + "100000000001" + "9" + "0000000001000" + "010326" + QByteArray("Ana Souza").leftJustified(40, ' ') + "VC"
                                + QByteArray(326, ' ') + "\r\n"
                                + "100000000004" + "3" + "0000000001029" + "100326" + QByteArray("Bruno").leftJustified(40, ' ') + "VC"
                                + QByteArray(326, ' ') + "\r\n"
                                + "9" + QByteArray(393, ' ') + "     4\r\n";
    const QByteArray gravado = f.readAll();
    EXPECT_EQ(gravado, esperado) << gravado.toStdString();
    // Splitting at the line feed takes it away but leaves the CR, so a record measures 401; the
    // empty piece after the last one is skipped.
    for (const QByteArray &linha : gravado.split('\n'))
        if (!linha.isEmpty())
            EXPECT_EQ(linha.size(), 401) << "400 characters and the CR";
}

TEST_F(EnvioDeCobranca, GerarGravaOModeloDaContaEVinculaOsMarcados)
{
    ASSERT_TRUE(ModuloDados);
    TMontarEnvioCobrancaBancaria j;
    j.edtConta->setText(QStringLiteral("5"));
    // Typing the account alone fills in its codes; this account has no portfolio to take them
    // from.
    EXPECT_EQ(j.edtCodigoCarteira->text(), QStringLiteral("1"));
    EXPECT_EQ(j.edtNumeroCarteira->text(), QStringLiteral("109"));
    EXPECT_EQ(j.edtCodigoRemessa->text(), QStringLiteral("01"));
    j.edtDataGeracao->setDateTime(QDateTime(QDate(2026, 2, 3), QTime(15, 30)));

    // Not printed (the default): the settled one, the one bound to another batch and the
    // printed one stay out; another account's unsent receivable is listed.
    j.Pesquisar();
    EXPECT_EQ(Chaves(j), (QStringList{u"1"_qs, u"4"_qs}));
    // A search that finds rows is not enough: with none marked and none bound to this batch there
    // is nothing to apply.
    EXPECT_FALSE(j.btnAplicar->isEnabled());
    j.rbtImpressosTodos->setChecked(true);
    j.Pesquisar();
    // Instalment 5 joins the list because its document is marked as printed ('J'). Instalments 2
    // and 3 stay out under either choice.
    ASSERT_EQ(Chaves(j), (QStringList{u"1"_qs, u"4"_qs, u"5"_qs}));
    Marcar(j, 0);
    Marcar(j, 1);
    // Marked 10 + 10.29 = 20,29, unmarked 5,00, and the difference 20,29 − 5,00 = 15,29.
    EXPECT_EQ(j.edtMarcado->text(), QStringLiteral("20,29"));
    EXPECT_EQ(j.edtNaoMarcado->text(), QStringLiteral("5,00"));
    EXPECT_EQ(j.edtDiferenca->text(), QStringLiteral("15,29"));
    ASSERT_TRUE(j.btnAplicar->isEnabled());
    // the portfolio number typed over the account's goes with the rows and into the file
    j.edtNumeroCarteira->setText(QStringLiteral("112"));
    j.btnAplicarClick();

    // The name uses the sequence as it was before this file, 0; the step to 1 is checked further
    // down.
    const QString caminho = QDir(pasta.path()).filePath(QStringLiteral("CB0050.REM"));
    EXPECT_EQ(j.UltimoArquivo, caminho);
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QStringLiteral("Arquivo '") + caminho + QStringLiteral("' foi gerado com sucesso")))
        << presenter.texts().join(u'\n').toStdString();
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The number 112 ends both details in place of 109, and the trailer gives 2 receivables and
    // record 4.
    EXPECT_EQ(f.readAll().toStdString(), QByteArray("0001030226\r\n"
                                                    "1Ana Souza 00001000000011112\r\n"
                                                    "1Bruno     00001029000041112\r\n"
                                                    "90002     4\r\n")
                                             .toStdString());
    // The finished file is the only one in the folder: no working file is left beside it.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{u"CB0050.REM"_qs});
    // the instalment of account 6 is now account 5's; the day is the batch
    EXPECT_EQ(Vinculos(), QStringLiteral("1:5:0302260000 2:6:0501260000 3:: 4:5:0302260000 5::"));
    // The sequence started null and counts from 0, so the first file leaves 1.
    EXPECT_EQ(Valor(QStringLiteral("select SeqGeracao from CONTA where CODCONTA = 5")).toInt(), 1);
    // All three codes are written to the row, with the number as typed in the window; the
    // account's own record is not what is read here.
    EXPECT_EQ(Valor(QStringLiteral("select CodigoCarteira + '/' + NumeroCarteira + '/' + CodigoRemessa from DOCRECVC where Id = 4")).toString(),
              QStringLiteral("1/112/01"));

    // The list shows the batch's rows marked; the same batch unmarked releases them, writes no
    // file and leaves the sequence where it was.
    ASSERT_EQ(j.grdDocfinO->selectedRows(), (QList<int>{0, 1}));
    // Both rows of the batch are released, so no receivable is left to write.
    Marcar(j, 0, false);
    Marcar(j, 1, false);
    // The success message of the first run is still in the list; without this the check for no
    // messages would see it.
    presenter.shown.clear();
    j.btnAplicarClick();
    // Instalment 4 ends without an account: it does not go back to account 6, which it had before
    // the first file.
    EXPECT_EQ(Vinculos(), QStringLiteral("1:: 2:6:0501260000 3:: 4:: 5::"));
    EXPECT_TRUE(Valor(QStringLiteral("select NumeroCarteira from DOCRECVC where Id = 4")).isNull());
    EXPECT_EQ(Valor(QStringLiteral("select SeqGeracao from CONTA where CODCONTA = 5")).toInt(), 1);
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();

    // The last file's date now holds back an earlier generation.
    j.edtConta->setText(QString());
    j.edtConta->setText(QStringLiteral("5"));
    // One day before the file generated on 3 February. Releasing that file's rows did not take its
    // date back.
    j.edtDataGeracao->setDateTime(QDateTime(QDate(2026, 2, 2), QTime(0, 0)));
    presenter.shown.clear();
    j.Pesquisar();
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(
        QString::fromUtf8("A data de geração deve ser maior ou igual que a data do último arquivo gerado")))
        << presenter.texts().join(u'\n').toStdString();
}

// Two portfolios of one account for the same batch value: each file holds only the rows sent
// with its own codes, and each portfolio's sequence steps, not the account's.
// A portfolio with a CNAB 400 layout of its own writes its file, byte for byte, as the small file
// kept beside the tests: the portfolio's codes and sequence in place of the account's.
TEST_F(EnvioDeCobranca, CarteiraCnab400IgualAoArquivoGuardado)
{
    ASSERT_TRUE(ModuloDados);
    db::Params m;
    m.add(db::Param(QStringLiteral("M"))).setValue(ModeloCnab400());
    // The portfolio has a model and a file name of its own but no folder, so its file goes to the
    // account's folder.
    e().execute(QString::fromUtf8("insert into CartCob (idCartCob, idCONTA, Descricao, CodigoCarteira, NumeroCarteira, CodigoRemessa, "
                                  "\"ExpressaoArqCobrança\", ModeloCobrancaInt) values (1, 5, 'Registrada', '1', '201', '01', '''CR'' + Sequencia + ''.REM''', :M)"),
                m);
    TMontarEnvioCobrancaBancaria j;
    j.edtConta->setText(QStringLiteral("5"));
    // The portfolios are listed as soon as the account is typed, which has to come before one is
    // chosen.
    ASSERT_EQ(j.edtCarteira->count(), 1);
    j.edtCarteira->setCurrentIndex(0);
    j.edtDataGeracao->setDateTime(QDateTime(QDate(2026, 2, 3), QTime(15, 30)));
    j.Pesquisar();
    ASSERT_EQ(Chaves(j), (QStringList{u"1"_qs, u"4"_qs}));
    Marcar(j, 0);
    Marcar(j, 1);
    j.btnAplicarClick();
    QFile f(QDir(pasta.path()).filePath(QStringLiteral("CR0.REM")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << QDir(pasta.path()).entryList().join(u' ').toStdString() << presenter.texts().join(u'\n').toStdString();
    // The stored file is found through an environment variable with the source folder. If it is
    // not set, the path starts at "/tests" and the next check stops with the path it tried.
    QFile guardado(qEnvironmentVariable("TESSELA_SOURCE_DIR") + QStringLiteral("/tests/banking/dados/CR0.REM"));
    ASSERT_TRUE(guardado.open(QIODevice::ReadOnly)) << guardado.fileName().toStdString();
    const QByteArray gravado = f.readAll();
    EXPECT_EQ(gravado, guardado.readAll()) << gravado.toStdString();
    // No form feed between pages may reach the bank's file.
    EXPECT_FALSE(gravado.contains('\f'));
    // CR0.REM was named with sequence 0, and the portfolio's own counter then steps to 1.
    EXPECT_EQ(Valor(QStringLiteral("select SeqGeracao from CartCob where idCartCob = 1")).toInt(), 1);
}

// The codes come from the portfolio as saved; one it lacks is named, with the portfolio's window.
TEST_F(EnvioDeCobranca, CodigosDaCarteiraGravadaEOQueFaltaNomeado)
{
    ASSERT_TRUE(ModuloDados);
    db::Params nada;
    // The account has number 109, but the portfolio's is null: the gap is reported and not filled
    // from the account.
    e().execute(QString::fromUtf8("insert into CartCob (idCartCob, idCONTA, Descricao, CodigoCarteira, NumeroCarteira, CodigoRemessa) "
                                  "values (1, 5, 'Simples', '3', NULL, '07')"),
                nada);
    TMontarEnvioCobrancaBancaria j;
    j.edtConta->setText(QStringLiteral("5"));
    ASSERT_EQ(j.edtCarteira->count(), 1);
    EXPECT_EQ(j.edtCodigoCarteira->text(), QStringLiteral("3"));
    EXPECT_EQ(j.edtCodigoRemessa->text(), QStringLiteral("07"));
    // No generation date is set here. The dates are checked before the codes, so the message about
    // the codes also shows that the window's initial date was accepted.
    j.Pesquisar();
    EXPECT_EQ(presenter.texts().join(u'\n'), QString::fromUtf8("Os dados da carteira estão incompletos: informe o \"Número:\" da carteira "
                                                                "(grave-o na carteira, em \"Carteira de cobrança: Edição\")"));
    EXPECT_FALSE(j.qryDocfinO().isActive()) << "nothing searched";
}

TEST_F(EnvioDeCobranca, CadaCarteiraGravaSoAsSuasLinhas)
{
    ASSERT_TRUE(ModuloDados);
    db::Params nada;
    // Neither portfolio has a model, so both files are written with the account's; the letters S
    // and V in the names tell them apart.
    e().execute(QString::fromUtf8("insert into CartCob (idCartCob, idCONTA, Descricao, CodigoCarteira, NumeroCarteira, CodigoRemessa, "
                                  "\"ExpressaoArqCobrança\") values (1, 5, 'Simples', '1', '201', '01', '''S'' + Sequencia + ''.REM'''), "
                                  "(2, 5, 'Vinculada', '2', '202', '01', '''V'' + Sequencia + ''.REM''')"),
                nada);
    TMontarEnvioCobrancaBancaria j;
    j.edtConta->setText(QStringLiteral("5"));
    // isHidden looks at the panel's own state, so it tells something even though the window is
    // never shown.
    EXPECT_TRUE(j.pnlCodigos->isHidden());
    ASSERT_EQ(j.edtCarteira->count(), 2);
    const QDateTime lote(QDate(2026, 2, 3), QTime(15, 30));
    // portfolio "Simples" sends instalment 1, then "Vinculada" instalment 4 in the same batch,
    // marking again the row the first one bound so that it stays bound
    for (int k = 0; k < 2; ++k) {
        // Choosing the portfolio changes the codes in the window, so it comes before the search
        // and the generation that use them.
        j.edtCarteira->setCurrentIndex(k);
        EXPECT_EQ(j.edtNumeroCarteira->text(), k == 0 ? QStringLiteral("201") : QStringLiteral("202"));
        j.edtDataGeracao->setDateTime(lote);
        j.Pesquisar();
        db::Dataset &d = j.qryDocfinO();
        // The search may come back with rows already marked; clearing them leaves only the one
        // chosen below.
        j.grdDocfinO->clearSelection();
        int linha = 0;
        // The dataset and the grid's row number advance together, because Marcar wants the
        // position and the test knows only the key: 1 in the first pass, 4 in the second.
        for (d.first(); !d.eof(); d.next(), ++linha)
            if (d.fieldByName(QStringLiteral("Chave")).asInteger() == (k == 0 ? 1 : 4))
                Marcar(j, linha);
        j.btnAplicarClick();
    }
    // Both names carry 0: the second portfolio has its own sequence and does not go on from the
    // first one's.
    QFile s(QDir(pasta.path()).filePath(QStringLiteral("S0.REM"))), v(QDir(pasta.path()).filePath(QStringLiteral("V0.REM")));
    ASSERT_TRUE(s.open(QIODevice::ReadOnly)) << QDir(pasta.path()).entryList().join(u' ').toStdString() << presenter.texts().join(u'\n').toStdString();
    ASSERT_TRUE(v.open(QIODevice::ReadOnly)) << QDir(pasta.path()).entryList().join(u' ').toStdString() << presenter.texts().join(u'\n').toStdString();
    // One receivable each, so the trailer gives 1 and record 3: header, detail and trailer. Each
    // detail ends with its own portfolio's code and number, "1201" here and "2202" in the other
    // file.
    EXPECT_EQ(s.readAll().toStdString(), QByteArray("0001030226\r\n1Ana Souza 00001000000011201\r\n90001     3\r\n").toStdString());
    EXPECT_EQ(v.readAll().toStdString(), QByteArray("0001030226\r\n1Bruno     00001029000042202\r\n90001     3\r\n").toStdString());
    EXPECT_EQ(Valor(QStringLiteral("select SeqGeracao from CartCob where idCartCob = 1")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select SeqGeracao from CartCob where idCartCob = 2")).toInt(), 1);
    // Sending through a portfolio leaves the account's counter untouched, still null as inserted.
    EXPECT_TRUE(Valor(QStringLiteral("select SeqGeracao from CONTA where CODCONTA = 5")).isNull());
}

TEST_F(EnvioDeCobranca, ModeloQueFalhaNaoDeixaVinculoNemArquivo)
{
    ASSERT_TRUE(ModuloDados);
    db::Params nada;
    e().execute(QStringLiteral("update CONTA set ModeloCobrancaInt = NULL, PastaIntercambioCobranca = NULL where CODCONTA = 5"), nada);
    db::Params p;
    // Bytes that cannot be read as a model, so the failure comes while the file is being
    // generated, after a valid search.
    p.add(db::Param(QStringLiteral("M"))).setValue(QByteArray("<isto nao e um modelo"));
    p.add(db::Param(QStringLiteral("P"))).setValue(pasta.path());
    e().execute(QStringLiteral("update CONTA set ModeloCobrancaInt = :M, PastaIntercambioCobranca = :P where CODCONTA = 5"), p);
    TMontarEnvioCobrancaBancaria j;
    j.edtConta->setText(QStringLiteral("5"));
    j.edtDataGeracao->setDateTime(QDateTime(QDate(2026, 2, 3), QTime(15, 30)));
    j.Pesquisar();
    ASSERT_EQ(Chaves(j).size(), 2);
    Marcar(j, 0);
    // The error reaches the caller; the checks that follow need the window and the database as
    // they are after it.
    EXPECT_ANY_THROW(j.btnAplicarClick());
    // The bindings are the ones from SetUp: instalment 1 has none, and 4 keeps account 6.
    EXPECT_EQ(Vinculos(), QStringLiteral("1:: 2:6:0501260000 3:: 4:6: 5::"));
    // A file that was not written uses up no sequence number, so the next attempt gets the same
    // name.
    EXPECT_TRUE(Valor(QStringLiteral("select SeqGeracao from CONTA where CODCONTA = 5")).isNull());
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
    // The window must not point to a file that does not exist.
    EXPECT_TRUE(j.UltimoArquivo.isEmpty());
}

}
