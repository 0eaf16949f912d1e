// The credit bureau's RELATO file on a real company: its bytes, and the record of the titles that
// keeps a pending title from going out twice and lets a remittance be produced again.
#include "Repositorio/core/Excecoes.h"
#include "banking/serasa/RemessaSerasa.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Produces remittances from a seeded company and compares them with bytes built independently by
// small record helpers. The fixture prepares ten titles and a set of valid options; the tests
// adjust the options, call the generator with an explicit current day, then read both the file and
// the table of sent titles. Several tests send more than once, so each call starts from what the
// previous one recorded. The last two tests work without stored titles: one builds the bytes
// directly, the other checks the options' validation.
const QDate kHoje(2026, 3, 31);

// Pads a record to 100 columns and ends it with CR LF, 102 bytes in all. Padding does not shorten
// a longer text, hence the length check.
QByteArray Registro(const QString &texto)
{
    EXPECT_LE(texto.size(), 100) << texto.toStdString();
    return texto.leftJustified(100, u' ').toLatin1() + "\r\n";
}

QString Brancos(int n) { return QString(n, u' '); }

// A customer record: "01", the 14-digit registration, "01", the date of the first purchase and the
// type, 27 columns before padding. The expected files use '1' for the customer who bought in 2024
// and '2' for those whose first purchase is in the period or unknown.
QByteArray Cliente(const char *cgc, const char *compra, char tipo)
{
    return Registro(QStringLiteral("01%1%2%3%4").arg(QString::fromLatin1(cgc), QStringLiteral("01"), QString::fromLatin1(compra)).arg(QChar::fromLatin1(tipo)));
}

// A title record fills 65 columns: 2 + 14 + 2 for the prefix, 10 for the number, 8 for the issue
// date, 13 for the amount in cents, then 8 each for due and payment dates. The default payment
// date is eight blanks, as for a pending title. An amount of 1234.50 is passed as "0000000123450".
QByteArray Titulo(const char *cgc, int numero, const char *emissao, const char *centavos, const char *vencimento, const char *pagamento = "        ")
{
    // The markers are filled from the lowest up, so the number must come between the two groups of
    // texts to land in %3.
    return Registro(QStringLiteral("01%1%2%3%4%5%6%7")
                        .arg(QString::fromLatin1(cgc), QStringLiteral("05"))
                        .arg(numero, 10, 10, QChar(u'0'))
                        .arg(QString::fromLatin1(emissao), QString::fromLatin1(centavos), QString::fromLatin1(vencimento), QString::fromLatin1(pagamento)));
}

// Each test gets a new instance, so changes to the options, the folder or the rows do not have to
// be undone.
class RemessaSerasa : public ModuloConectado {
protected:
    void SetUp() override
    {
        // The base comes first because it provides the connection tested on the next line. Without
        // one the seeding stops here and each test skips itself.
        ModuloConectado::SetUp();
        if (!ModuloDados)
            return;
        ASSERT_TRUE(pasta.isValid());
        g(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) values (1, 'Empresa A', '33000167000101'), (2, 'Pessoa B', '52998224725'), "
                         "(3, 'Empresa C', '11444777000161')"));
        e(QStringLiteral("update PEMPRESA set CGC = '11222333000181'"));
        e(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, ESTAB) values ('001', 'Matriz', '000181'), ('002', 'Filial', '000262')"));
        // With the default options seven titles qualify: 101 to 103, 201, 202, 301 and 302. Title
        // 102 has no situation and still counts as pending; 302 sits on the last day of the period
        // with the smallest amount.
        const char *titulos[] = {
            // A bought first long ago: a title paid in 2024
            "(100, 1, '001', 100, '2024-01-10', '2024-02-10', 80, 'Q', '2024-02-10')",
            "(101, 1, '001', 101, '2026-03-05', '2026-04-05', 1234.50, 'P', null)",
            "(102, 1, '001', 102, '2026-03-05', '2026-04-06', 10, null, null)",
            "(103, 1, '001', 103, '2026-03-20', '2026-04-20', 99.99, 'P', null)",
            "(201, 2, '001', 201, '2026-03-02', '2026-04-02', 50, 'P', null)",
            "(202, 2, '001', 202, '2026-03-15', '2026-04-15', 75.25, 'P', null)",
            "(301, 3, '001', 301, '2026-03-10', '2026-04-10', 1000, 'P', null)",
            "(302, 3, '001', 302, '2026-03-31', '2026-04-30', 0.01, 'P', null)",
            // another branch, and after the period
            "(401, 3, '002', 401, '2026-03-10', '2026-04-10', 5, 'P', null)",
            "(402, 3, '001', 402, '2026-04-01', '2026-04-10', 5, 'P', null)",
        };
        for (const char *t : titulos)
            e(QStringLiteral("insert into DOCREC (NUMINT, CLIENTE, FILIAL, NUMDOC, DATAEMI, DATAVENC, VALOR, SITPGTO, DATAPGTO) values ")
              + QString::fromLatin1(t));
        // A valid send of branch 001's pending titles for the whole of March, numbered 5.
        opcoes.Filial = QStringLiteral("001");
        opcoes.Situacao = QStringLiteral("P");
        opcoes.Periodicidade = QStringLiteral("M");
        opcoes.Inicial = QDate(2026, 3, 1);
        opcoes.Final = QDate(2026, 3, 31);
        opcoes.Sequencial = 5;
        opcoes.Arquivo = pasta.filePath(QStringLiteral("relato.txt"));
    }
    void e(const QString &sql)
    {
        db::Params nada;
        ModuloDados->Empresa.execute(sql, nada);
    }
    void g(const QString &sql)
    {
        db::Params nada;
        ModuloDados->Geral.execute(sql, nada);
    }
    // Each row of the table as "Tabela Chave pendente quitado arquivo", by key.
    QStringList Registrados()
    {
        // Ordering by key and then Id puts a title's pending row before the paid row added later,
        // which lets tests address rows by position.
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select Tabela, Chave, DataEnvioPendente, DataEnvioQuitado, Arquivo from DadosEnvioSerasa order by Chave, Id"));
        d.open();
        QStringList r;
        // A null date prints as "-", so a pending row and a paid row of the same title read
        // differently.
        const auto data = [](const QVariant &v) { return v.isNull() ? QStringLiteral("-") : v.toDateTime().date().toString(QStringLiteral("yyyyMMdd")); };
        for (; !d.eof(); d.next())
            r << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(d.field(0).asString(), d.field(1).asString(), data(d.field(2).value()), data(d.field(3).value()), d.field(4).asString());
        return r;
    }
    QByteArray Ler(const QString &caminho)
    {
        QFile f(caminho);
        // A file that does not open fails the test here and yields empty bytes.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
        return f.readAll();
    }

    QTemporaryDir pasta;
    TOpcoesDaRemessaSerasa opcoes;
};

TEST_F(RemessaSerasa, PendentesEmArquivoByteAByteUmaVezSo)
{
    if (!ModuloDados)
        GTEST_SKIP();
    // With nothing sent yet the numbering starts at 0.
    EXPECT_EQ(ProximoSequencialSerasa(ModuloDados->Empresa), 0);
    // the period begins with its first title, as a re-send's does
    opcoes.Inicial = QDate(2026, 3, 2);
    const TRemessaSerasa r = GerarRemessaSerasa(ModuloDados->Empresa, opcoes, kHoje);
    ASSERT_TRUE(r.Gerado);
    EXPECT_EQ(r.Clientes, 3);
    EXPECT_EQ(r.Titulos, 7);
    // A header, three customers, seven titles and a trailer: 12 records, 1224 bytes. Customer
    // 33000167000101 takes its first purchase from title 100, which is paid and outside the period
    // and therefore has no record of its own. The trailer repeats the two counts, 3 and 7.
    const QByteArray esperado =
        Registro(QStringLiteral("00RELATO COMP NEGOCIOS1122233300018120260302") + QStringLiteral("20260331M") + Brancos(15) + QStringLiteral("000"))
        // the CPF with three leading zeros, ranked by the digits it is written with
        + Cliente("00052998224725", "20260302", '2') + Titulo("00052998224725", 201, "20260302", "0000000005000", "20260402")
        + Titulo("00052998224725", 202, "20260315", "0000000007525", "20260415")
        + Cliente("11444777000161", "20260310", '2') + Titulo("11444777000161", 301, "20260310", "0000000100000", "20260410")
        + Titulo("11444777000161", 302, "20260331", "0000000000001", "20260430")
        + Cliente("33000167000101", "20240110", '1') + Titulo("33000167000101", 101, "20260305", "0000000123450", "20260405")
        + Titulo("33000167000101", 102, "20260305", "0000000001000", "20260406")
        + Titulo("33000167000101", 103, "20260320", "0000000009999", "20260420")
        + Registro(QStringLiteral("9900000000003") + Brancos(44) + QStringLiteral("00000000007"));
    EXPECT_EQ(Ler(opcoes.Arquivo), esperado);
    // No temporary file may stay beside the finished one.
    EXPECT_TRUE(QFileInfo(opcoes.Arquivo).dir().entryList({QStringLiteral("*.tmp")}, QDir::Files).isEmpty());
    const QStringList registrados = Registrados();
    ASSERT_EQ(registrados.size(), 7);
    // The pending date is the day passed as today and the paid date stays null.
    EXPECT_EQ(registrados.front(), QStringLiteral("DOCREC 101 20260331 - 5"));
    EXPECT_EQ(ProximoSequencialSerasa(ModuloDados->Empresa), 6);

    // The same period again: every title went out already.
    opcoes.Arquivo = pasta.filePath(QStringLiteral("outra.txt"));
    // Nothing to send is a normal result, not an exception: no file appears and the table stays as
    // it was.
    EXPECT_FALSE(GerarRemessaSerasa(ModuloDados->Empresa, opcoes, kHoje).Gerado);
    EXPECT_FALSE(QFile::exists(opcoes.Arquivo));
    EXPECT_EQ(Registrados(), registrados);

    // Produced again from the day it was sent: the same bytes, the titles' date moved to the day
    // of the re-send.
    opcoes.Reenvio = true;
    // A re-send picks titles by the day recorded for them, here the day of the first send.
    opcoes.DataReenvio = kHoje;
    opcoes.Arquivo = pasta.filePath(QStringLiteral("reenvio.txt"));
    opcoes.Sequencial = 6;
    const TRemessaSerasa de_novo = GerarRemessaSerasa(ModuloDados->Empresa, opcoes, QDate(2026, 4, 1));
    ASSERT_TRUE(de_novo.Gerado);
    // The result carries the same bytes that are written to disk.
    EXPECT_EQ(de_novo.Bytes, esperado);
    EXPECT_EQ(Ler(opcoes.Arquivo), esperado);
    EXPECT_EQ(Registrados().front(), QStringLiteral("DOCREC 101 20260401 - 6"));
    // The existing rows were updated with the new day and number; none were added.
    EXPECT_EQ(Registrados().size(), 7);
    // Nothing went out that day any more.
    opcoes.Arquivo = pasta.filePath(QStringLiteral("nada.txt"));
    // The re-send moved all seven titles to 1 April, so a search for 31 March finds none.
    EXPECT_FALSE(GerarRemessaSerasa(ModuloDados->Empresa, opcoes, QDate(2026, 4, 1)).Gerado);
}

TEST_F(RemessaSerasa, QuitadosMovemSoASuaData)
{
    if (!ModuloDados)
        GTEST_SKIP();
    // The pending send must come first, so that title 101 already has a row when it is sent as
    // paid.
    ASSERT_TRUE(GerarRemessaSerasa(ModuloDados->Empresa, opcoes, kHoje).Gerado);
    // Paid on 3 April, after the period ends. The title is still selected because its issue date,
    // 5 March, lies within it.
    e(QStringLiteral("update DOCREC set SITPGTO = 'Q', DATAPGTO = '2026-04-03' where NUMINT = 101"));
    opcoes.Situacao = QStringLiteral("Q");
    opcoes.Arquivo = pasta.filePath(QStringLiteral("quitados.txt"));
    const TRemessaSerasa r = GerarRemessaSerasa(ModuloDados->Empresa, opcoes, QDate(2026, 4, 4));
    ASSERT_TRUE(r.Gerado);
    // Title 100 is paid too, but was issued in 2024.
    EXPECT_EQ(r.Titulos, 1);
    EXPECT_TRUE(r.Bytes.contains(Titulo("33000167000101", 101, "20260305", "0000000123450", "20260405", "20260403")));
    // Sent as paid again later: its paid row moves, the pending row keeps its day.
    opcoes.Arquivo = pasta.filePath(QStringLiteral("quitados2.txt"));
    opcoes.Sequencial = 7;
    // Unlike a pending title, a paid one may be sent again without the re-send option.
    ASSERT_TRUE(GerarRemessaSerasa(ModuloDados->Empresa, opcoes, QDate(2026, 4, 9)).Gerado);
    const QStringList registrados = Registrados();
    // Seven pending rows plus one paid row for title 101, even after two paid sends.
    ASSERT_EQ(registrados.size(), 8);
    EXPECT_EQ(registrados[0], QStringLiteral("DOCREC 101 20260331 - 5"));
    EXPECT_EQ(registrados[1], QStringLiteral("DOCREC 101 - 20260409 7"));
    // The re-send of that day carries the title once.
    opcoes.Reenvio = true;
    opcoes.DataReenvio = QDate(2026, 4, 9);
    opcoes.Arquivo = pasta.filePath(QStringLiteral("quitados3.txt"));
    // Title 101 has two rows in the table, yet it must be counted once.
    EXPECT_EQ(GerarRemessaSerasa(ModuloDados->Empresa, opcoes, QDate(2026, 4, 9)).Titulos, 1);
}

TEST_F(RemessaSerasa, ArquivoQueNaoPodeSerGravadoOuTituloQueNaoCabeNaoRegistramNada)
{
    if (!ModuloDados)
        GTEST_SKIP();
    // The folder "falta" does not exist, so writing fails, and a failed write must leave no title
    // marked as sent.
    opcoes.Arquivo = pasta.filePath(QStringLiteral("falta/relato.txt"));
    EXPECT_THROW(GerarRemessaSerasa(ModuloDados->Empresa, opcoes, kHoje), EErro);
    EXPECT_TRUE(Registrados().isEmpty());

    // In cents this is 10000000000000, 14 digits for a field of 13. The largest amount that fits
    // is 99999999999.99.
    e(QStringLiteral("update DOCREC set VALOR = 100000000000 where NUMINT = 202"));
    opcoes.Arquivo = pasta.filePath(QStringLiteral("relato.txt"));
    try {
        GerarRemessaSerasa(ModuloDados->Empresa, opcoes, kHoje);
        ADD_FAILURE() << "an amount of 14 digits went out";
    } catch (const EErro &erro) {
        // The message names the table, the key and the field, so the user can find the title.
        EXPECT_EQ(erro.Mensagem(), QString::fromUtf8("Título DOCREC 202: Valor 100000000000.00 não cabe no campo Valor do arquivo"));
    }
    // One title that does not fit stops the whole remittance: the other six are not recorded
    // either.
    EXPECT_TRUE(Registrados().isEmpty());
    EXPECT_FALSE(QFile::exists(opcoes.Arquivo));
}

TEST_F(RemessaSerasa, FiltroSobreAsColunasDaSelecao)
{
    if (!ModuloDados)
        GTEST_SKIP();
    // The customer has titles 201 and 202 in the period; the second condition leaves 201. The
    // filter mixes a column of the registered party with one of the title.
    opcoes.Condicao = QStringLiteral("CGCCPF = '52998224725' and NUMDOC <> 202");
    const TRemessaSerasa r = GerarRemessaSerasa(ModuloDados->Empresa, opcoes, kHoje);
    ASSERT_TRUE(r.Gerado);
    EXPECT_EQ(r.Clientes, 1);
    EXPECT_EQ(r.Titulos, 1);
    EXPECT_EQ(Registrados(), QStringList{QStringLiteral("DOCREC 201 20260331 - 5")});
}

// Builds the bytes straight from a title in memory, so there is no connection to check for. The
// first purchase is deliberately left unset.
TEST_F(RemessaSerasa, SemPrimeiraCompraOClienteEhNovo)
{
    TTituloSerasa t;
    t.Tabela = QStringLiteral("DOCREC");
    t.CgcCpf = QStringLiteral("52998224725");
    t.NumDoc = 9;
    t.Emissao = t.Vencimento = QDate(2026, 3, 2);
    t.Valor = 1;
    const QByteArray bytes = MontarArquivoSerasa(QStringLiteral("11222333000181"), kHoje, kHoje, QStringLiteral("D"), {t}, kHoje);
    // Skips the header's 102 bytes and takes the next record. The first purchase becomes eight
    // blanks and the type '2', and the 11-digit CPF is filled to 14.
    EXPECT_EQ(bytes.mid(102, 102), Registro(QStringLiteral("0100052998224725") + QStringLiteral("01") + Brancos(8) + QStringLiteral("2")));
}

// Needs no database, so it is a plain test that runs even where the others skip.
TEST(RemessaSerasaValidacao, PrimeiraFalhaNaOrdem)
{
    TOpcoesDaRemessaSerasa base;
    base.Filial = QStringLiteral("001");
    base.Situacao = QStringLiteral("P");
    base.Periodicidade = QStringLiteral("M");
    base.Inicial = base.Final = QDate(2026, 3, 1);
    base.Arquivo = QStringLiteral("relato.txt");
    EXPECT_NO_THROW(ValidarRemessaSerasa(base));  // equal dates are a period
    // One change that spoils valid options, and the message expected for it.
    struct Caso {
        std::function<void(TOpcoesDaRemessaSerasa &)> mudar;
        const char *mensagem;
    };
    // The second case breaks both the branch and the situation: the branch's message must win,
    // which fixes the order of the checks. "0" and letters count as no branch, and a file name of
    // blanks counts as empty.
    const Caso casos[] = {
        {[](auto &o) { o.Filial = QStringLiteral("0"); }, "A filial deve ser informada"},
        {[](auto &o) { o.Filial = QStringLiteral("ABC"); o.Situacao.clear(); }, "A filial deve ser informada"},
        {[](auto &o) { o.Situacao.clear(); }, "A situação deve ser informada"},
        {[](auto &o) { o.Periodicidade.clear(); }, "A periodicidade deve ser informada"},
        {[](auto &o) { o.Arquivo = QStringLiteral("  "); }, "O nome do arquivo deve ser informado"},
        {[](auto &o) { o.Reenvio = true; }, "A data de reenvio deve ser informada"},
        {[](auto &o) { o.Inicial = {}; }, "A data de inicial deve ser informada"},
        {[](auto &o) { o.Final = {}; }, "A data final deve ser informada"},
        {[](auto &o) { o.Final = o.Inicial.addDays(-1); }, "A data final deve ser maior ou igual que a data inicial"},
    };
    for (const Caso &c : casos) {
        // Each case starts from a new copy, so an earlier change cannot cause a later message.
        TOpcoesDaRemessaSerasa o = base;
        c.mudar(o);
        try {
            ValidarRemessaSerasa(o);
            ADD_FAILURE() << c.mensagem;
        } catch (const EErro &e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(c.mensagem));
        }
    }
}

}
