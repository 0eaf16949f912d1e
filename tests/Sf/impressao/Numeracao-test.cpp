// The numbers of printed documents: handed out in memory, written once, never twice.
#include "Sf/impressao/NumeracaoDeNotas.h"

#include "Repositorio/core/Conexao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <memory>

namespace numeracao_teste {

// Plays the numbering of printed documents against a real database: a counter is read, unnumbered
// rows are loaded into a batch dataset, numbers are given in memory, and one registration then
// writes them all or throws. The counters object carries the next number from the numbering step
// to the registration, and with the company sequence the value read at the start goes along, so
// that a counter moved meanwhile is noticed. The fixture supplies a second connection with its own
// login to act as another workstation. The first test needs no database and checks only the table
// of modes.
TEST(ModosDeNumeracao, QuemNumeraEOndeVaiACondicao)
{
    // One row per mode, in the order the loop compares them. A linha of -1 does not mean the mode
    // has no condition text: 13 and 15 have -1 here and still yield one below.
    struct Caso {
        int modo;
        bool numera, receber;
        char entrada;
        int linha;
        bool mercadorias;
    } casos[] = {
        {0, true, true, 'S', -1, false}, {1, true, false, 'N', 14, false}, {2, false, true, 'N', -1, false},
        {5, true, true, 'O', 43, true},  {6, true, false, 'O', 43, true},  {7, false, true, 'N', 43, false},
        {8, false, false, 'N', 43, false}, {9, true, true, 'N', 114, false}, {12, false, true, 'N', 43, false},
        {13, true, true, 'N', -1, false}, {15, true, false, 'N', -1, false}, {16, true, true, 'N', 49, true},
    };
    // The mode is streamed into each expectation because every row fails at the same source line;
    // without it a failure would not tell which mode is wrong.
    for (const Caso &c : casos) {
        const sf::ModoDeNumeracao &m = sf::ModoDeNumeracaoDe(c.modo);
        EXPECT_EQ(m.Numera, c.numera) << c.modo;
        EXPECT_EQ(m.Receber, c.receber) << c.modo;
        EXPECT_EQ(m.RegistroDeEntrada, c.entrada) << c.modo;
        EXPECT_EQ(m.LinhaDaCondicao, c.linha) << c.modo;
        // The mode holds a letter and the table a bool, so any letter other than 'S' counts as no
        // goods sequence.
        EXPECT_EQ(m.SequenciaDeMercadorias == 'S', c.mercadorias) << c.modo;
    }
    // The table in the condition follows the mode's side: 15 is payable and names DOCPAG, 13 is
    // receivable and names DOCREC. Null and 0 both count as unnumbered.
    EXPECT_EQ(sf::CondicaoDeNaoNumerados(sf::ModoDeNumeracaoDe(15)), QStringLiteral("AND ( DOCPAG.NUMDOC IS NULL OR DOCPAG.NUMDOC = 0 )"));
    EXPECT_EQ(sf::CondicaoDeNaoNumerados(sf::ModoDeNumeracaoDe(13)), QStringLiteral("AND ( DOCREC.NUMDOC IS NULL OR DOCREC.NUMDOC = 0 )"));
    // An unknown mode has to throw; falling back to some default entry would number documents
    // under the wrong rules.
    EXPECT_THROW(sf::ModoDeNumeracaoDe(17), EErro);
}

// Fixture with two connections to one company database: ModuloDados->Empresa is the first
// workstation and outra the second. The static helpers work on the first one, except Impressao,
// which takes its connection as an argument.
class Numeracao : public ModuloConectado {
protected:
    // The order matters: the base creates ModuloDados, the login must exist and have access before
    // the second connection opens with it, and the counter is set last.
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A fatal assertion in the base only returns from the base's own SetUp, so this one would
        // go on and use a null ModuloDados.
        if (HasFatalFailure() || !ModuloDados)
            return;
        // The process id keeps two test processes running at once on one server from creating and
        // dropping the same role.
        login = QStringLiteral("estacao_%1").arg(QCoreApplication::applicationPid());
        // The connection string gets the password CriarLogin returns, not the one passed to it.
        const QString senha = ModuloDados->CriarLogin(login, QStringLiteral("0utr@Estacao"));
        ModuloDados->ConcederAcessoBanco(login);
        // Only the user and password are replaced in the copy, so both connections reach the same
        // database.
        QString conexao = ModuloDados->Empresa.connectionString();
        DefinirValorConexao(conexao, QStringLiteral("User ID"), login);
        DefinirValorConexao(conexao, QStringLiteral("Password"), senha);
        outra = std::make_unique<db::Connection>(QStringLiteral("OutraEstacao"));
        outra->setConnectionString(conexao);
        outra->open();
        // Without a row in PARFN the update below would change nothing and there would be no
        // counter to read.
        if (Valor(QStringLiteral("select count(*) from PARFN")).toInt() == 0)
            Executar(QStringLiteral("insert into PARFN default values"));
        // The expected numbers of the company sequence rest on this start: three documents take
        // 100 to 102 and leave 103.
        Executar(QStringLiteral("update PARFN set NumeroNotaFiscal = 100, GravarNumeracaoNFPorEstacao = 'N'"));
    }
    // The second connection closes before the base tears down, and the role is dropped last, when
    // no connection of the fixture uses it. Whether a server is in use is noted first, so the
    // answer does not depend on what the base leaves in bancoPostgres.
    void TearDown() override
    {
        outra.reset();
        const bool noServidor = !bancoPostgres.isEmpty();
        ModuloConectado::TearDown();
        // The login is still empty when SetUp returned early, and then there is no role to drop.
        if (noServidor && !login.isEmpty()) {
            db::Connection c(QStringLiteral("limpeza"));
            c.setConnectionString(ServidorPostgres(QStringLiteral("postgres")));
            c.open();
            // IF EXISTS covers a SetUp that failed after choosing the name but before the role was
            // created.
            c.executeNative(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(login));
        }
    }
    static void Executar(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    // Gives the first field of the first row. No row gives an invalid QVariant, which toInt()
    // turns into 0, so a missing row and a stored 0 look alike to the callers.
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d(QStringLiteral("valor"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.eof() ? QVariant() : d.field(0).value();
    }
    // Documents of one print, as the print reads them: the unnumbered ones of a range.
    static std::unique_ptr<db::Dataset> Impressao(db::Connection &c, const QString &tabela, int de, int ate)
    {
        auto d = std::make_unique<db::Dataset>(QStringLiteral("Documentos"));
        d->setConnection(&c);
        // Batch mode holds the edits in the dataset, so numbers given during the print do not
        // reach the table until RegistrarNumeracao.
        d->setLockType(db::LockType::BatchOptimistic);
        // The order by NUMINT decides who gets which number: documents 1, 2 and 3 take 100, 101
        // and 102 in that order.
        d->setSql(QStringLiteral("select NUMINT, CODDOC, SERDOC, NUMDOC, RegistroDeEntrada, IRRF, CSLLRetida, COFINSRetida, "
                                 "PISRetido from %1 where NUMINT between %2 and %3 AND ( %1.NUMDOC IS NULL OR %1.NUMDOC = 0 ) "
                                 "order by NUMINT")
                      .arg(tabela).arg(de).arg(ate));
        d->open();
        return d;
    }
    // The counters are passed by reference and end one past the last number given; the caller
    // hands that value on as ProximoNumero.
    static void Numerar(db::Dataset &d, sf::TContadoresDeNumeracao &c, bool entrada = false)
    {
        for (d.first(); !d.eof(); d.next())
            sf::NumerarDocumento(d, entrada, c);
    }
    // Gives the whole column as one text in NUMINT order, with "-" for null, so one comparison
    // covers both the rows written and those left alone.
    static QString Numeros(const QString &tabela)
    {
        QStringList n;
        db::Dataset d(QStringLiteral("numeros"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(QStringLiteral("select NUMDOC from %1 order by NUMINT").arg(tabela));
        d.open();
        for (; !d.eof(); d.next())
            n << (d.field(0).isNull() ? QStringLiteral("-") : d.field(0).asString());
        return n.join(u',');
    }
    // NUMINT is left to the table; the tests count on a fresh database handing out 1, 2, 3 and so
    // on. The shared CODDOC and SERDOC put all the documents in the same series.
    static void Documentos(const QString &tabela, int quantos)
    {
        for (int i = 0; i < quantos; ++i)
            Executar(QStringLiteral("insert into %1 (Tipo, CODDOC, SERDOC, VALOR) values ('Venda', 'NF', '1', 10)").arg(tabela));
    }

    QString login;
    std::unique_ptr<db::Connection> outra;
};

// Two workstations print 3 and 4 other documents from the same counter at once and both answer
// Yes: the first registers, the second is told its numbers were taken and writes nothing, and
// its next print starts from the counter as it stands then.
TEST_F(Numeracao, DuasEstacoesAMesmaSequencia)
{
    Documentos(QStringLiteral("DOCREC"), 7);
    sf::TRegistroDaNumeracao r;
    r.SequenciaDaEmpresa = true;

    sf::TContadoresDeNumeracao a, b;
    int lidoA = 0, lidoB = 0;
    // Both workstations read 100 before either registers, so both hand out numbers from 100: A
    // gives 100 to 102 and B 100 to 103.
    a.ProximoNumeroNota = sf::ProximoNumeroDaEmpresa(ModuloDados->Empresa, &lidoA);
    b.ProximoNumeroNota = sf::ProximoNumeroDaEmpresa(*outra, &lidoB);
    auto impressaoA = Impressao(ModuloDados->Empresa, QStringLiteral("DOCREC"), 1, 3);
    auto impressaoB = Impressao(*outra, QStringLiteral("DOCREC"), 4, 7);
    Numerar(*impressaoA, a);
    Numerar(*impressaoB, b);
    EXPECT_EQ(Numeros(QStringLiteral("DOCREC")), QStringLiteral("-,-,-,-,-,-,-")) << "numbers stay in memory while printing";

    // The same record serves both workstations, so the number read and the next number must be
    // refilled from the one about to register.
    r.NumeroLidoDaEmpresa = lidoA;
    r.ProximoNumero = a.ProximoNumeroNota;
    EXPECT_EQ(sf::RegistrarNumeracao(ModuloDados->Empresa, *impressaoA, r, a), 3);
    r.NumeroLidoDaEmpresa = lidoB;
    r.ProximoNumero = b.ProximoNumeroNota;
    // B read 100 but the counter now stands at 103, so all four of its documents are refused.
    EXPECT_THROW(sf::RegistrarNumeracao(*outra, *impressaoB, r, b), sf::ENumeracaoTomada);
    EXPECT_EQ(Numeros(QStringLiteral("DOCREC")), QStringLiteral("100,101,102,-,-,-,-"));
    EXPECT_EQ(Valor(QStringLiteral("select NumeroNotaFiscal from PARFN")).toInt(), 103);
    // A refusal must also end its transaction, or this connection could not go on to the next
    // print cleanly.
    EXPECT_FALSE(outra->inTransaction());

    sf::TContadoresDeNumeracao denovo;
    denovo.ProximoNumeroNota = sf::ProximoNumeroDaEmpresa(*outra, &lidoB);
    EXPECT_EQ(denovo.ProximoNumeroNota, 103);
    // The rows are read again because the old dataset still holds the refused numbers 100 to 103
    // in memory.
    auto reimpressao = Impressao(*outra, QStringLiteral("DOCREC"), 4, 7);
    Numerar(*reimpressao, denovo);
    r.NumeroLidoDaEmpresa = lidoB;
    r.ProximoNumero = denovo.ProximoNumeroNota;
    EXPECT_EQ(sf::RegistrarNumeracao(*outra, *reimpressao, r, denovo), 4);
    EXPECT_EQ(Numeros(QStringLiteral("DOCREC")), QStringLiteral("100,101,102,103,104,105,106"));
    EXPECT_EQ(Valor(QStringLiteral("select NumeroNotaFiscal from PARFN")).toInt(), 107);
}

// With one sequence per workstation the counter is not shared, but a document another
// workstation numbered meanwhile, or a number it already gave, is still refused whole.
TEST_F(Numeracao, PorEstacaoRecusaDocumentoOuNumeroTomado)
{
    Documentos(QStringLiteral("DOCREC"), 4);
    // Left at its defaults: without the company sequence there is no counter to compare, so
    // neither the number read nor the next number is filled in.
    sf::TRegistroDaNumeracao r;
    sf::TContadoresDeNumeracao a;
    a.ProximoNumeroNota = 50;
    auto impressao = Impressao(ModuloDados->Empresa, QStringLiteral("DOCREC"), 1, 2);
    Numerar(*impressao, a);
    // Changes the table after the print loaded the row as unnumbered; the dataset still holds 51
    // for document 2.
    Executar(QStringLiteral("update DOCREC set NUMDOC = 7 where NUMINT = 2"));
    EXPECT_THROW(sf::RegistrarNumeracao(ModuloDados->Empresa, *impressao, r, a), sf::ENumeracaoTomada);
    // Document 1 was free to take 50 and stays unnumbered too, because one taken document refuses
    // the whole print.
    EXPECT_EQ(Numeros(QStringLiteral("DOCREC")), QStringLiteral("-,7,-,-"));

    // Here document 3 itself is free, but the 60 it is about to get already belongs to document 4
    // of the same series.
    Executar(QStringLiteral("update DOCREC set NUMDOC = 60 where NUMINT = 4"));
    sf::TContadoresDeNumeracao b;
    b.ProximoNumeroNota = 60;
    auto outraImpressao = Impressao(ModuloDados->Empresa, QStringLiteral("DOCREC"), 3, 3);
    Numerar(*outraImpressao, b);
    EXPECT_THROW(sf::RegistrarNumeracao(ModuloDados->Empresa, *outraImpressao, r, b), sf::ENumeracaoTomada);
    EXPECT_EQ(Numeros(QStringLiteral("DOCREC")), QStringLiteral("-,7,-,60"));
}

// A failure after the third document is written leaves every document and the counter as
// they were.
TEST_F(Numeracao, FalhaNoQuartoNaoGravaNenhum)
{
    if (!bancoPostgres.isEmpty())
        GTEST_SKIP() << "the failing trigger is SQLite's";
    Documentos(QStringLiteral("DOCREC"), 5);
    // In SQLite, RAISE(ABORT) undoes only the failing statement and leaves the transaction open.
    // Documents 1 to 3 therefore go back to null only if the registration rolls back by itself.
    ModuloDados->Empresa.executeNative(QStringLiteral(
        "CREATE TRIGGER falha_na_numeracao BEFORE UPDATE OF NUMDOC ON DOCREC WHEN NEW.NUMINT = 4 "
        "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    sf::TRegistroDaNumeracao r;
    r.SequenciaDaEmpresa = true;
    sf::TContadoresDeNumeracao c;
    c.ProximoNumeroNota = sf::ProximoNumeroDaEmpresa(ModuloDados->Empresa, &r.NumeroLidoDaEmpresa);
    auto impressao = Impressao(ModuloDados->Empresa, QStringLiteral("DOCREC"), 1, 5);
    Numerar(*impressao, c);
    r.ProximoNumero = c.ProximoNumeroNota;
    EXPECT_ANY_THROW(sf::RegistrarNumeracao(ModuloDados->Empresa, *impressao, r, c));
    EXPECT_EQ(Numeros(QStringLiteral("DOCREC")), QStringLiteral("-,-,-,-,-"));
    // The next number had reached 105 in memory, yet the stored counter must stay at the 100 that
    // was read.
    EXPECT_EQ(Valor(QStringLiteral("select NumeroNotaFiscal from PARFN")).toInt(), 100);
    EXPECT_FALSE(ModuloDados->Empresa.inTransaction());
}

// A row already numbered keeps its number and uses none; the withholdings are marked only on
// the documents that have them, the entry register follows its own counter, and an entry
// invoice is marked as issued.
TEST_F(Numeracao, MarcasDoModoERegistroDeEntrada)
{
    Documentos(QStringLiteral("DOCREC"), 3);
    // Document 1 has only IRRF, document 3 only PIS and document 2 neither, so each mark is seen
    // both present and absent.
    Executar(QStringLiteral("update DOCREC set IRRF = 12.5 where NUMINT = 1"));
    Executar(QStringLiteral("update DOCREC set PISRetido = 0.65 where NUMINT = 3"));
    sf::TRegistroDaNumeracao r;
    r.RegistroDeEntrada = true;
    r.Retencoes = true;
    sf::TContadoresDeNumeracao c;
    c.ProximoNumeroNota = 10;
    c.ProximoRegistroEntrada = 500;
    auto impressao = Impressao(ModuloDados->Empresa, QStringLiteral("DOCREC"), 1, 3);
    // the second already has a number when the routine reaches it
    impressao->first();
    impressao->next();
    impressao->edit();
    impressao->fieldByName(QStringLiteral("NUMDOC")).setValue(42);
    impressao->post();
    // Puts the same 42 in the table, so dataset and database agree; a number found only in the
    // table would make the registration refuse the print.
    Executar(QStringLiteral("update DOCREC set NUMDOC = 42 where NUMINT = 2"));
    // Document 2 takes no invoice number but does take an entry register: the numbers run 10, 42,
    // 11 and the registers 500, 501, 502.
    Numerar(*impressao, c, true);
    EXPECT_EQ(c.ProximoNumeroNota, 12);
    EXPECT_EQ(c.ProximoRegistroEntrada, 503);
    EXPECT_EQ(sf::RegistrarNumeracao(ModuloDados->Empresa, *impressao, r, c), 3);
    EXPECT_EQ(Numeros(QStringLiteral("DOCREC")), QStringLiteral("10,42,11"));
    EXPECT_EQ(Valor(QStringLiteral("select RegistroDeEntrada from DOCREC where NUMINT = 3")).toString(), QStringLiteral("502"));
    // Each flag is given a "-" for null, since a null operand would make the whole concatenation
    // null.
    EXPECT_EQ(Valor(QStringLiteral("select coalesce(IRRFRecolhido, '-') + coalesce(TFRecolhido, '-') from DOCREC where NUMINT = 1")).toString(),
              QStringLiteral("S-"));
    EXPECT_EQ(Valor(QStringLiteral("select coalesce(IRRFRecolhido, '-') + coalesce(TFRecolhido, '-') from DOCREC where NUMINT = 2")).toString(),
              QStringLiteral("--"));
    // PIS alone is enough to set TFRecolhido, with no CSLL or COFINS on the document.
    EXPECT_EQ(Valor(QStringLiteral("select coalesce(IRRFRecolhido, '-') + coalesce(TFRecolhido, '-') from DOCREC where NUMINT = 3")).toString(),
              QStringLiteral("-S"));

    Documentos(QStringLiteral("DOCPAG"), 2);
    sf::TRegistroDaNumeracao entrada;
    // Points the registration at DOCPAG; the dataset it receives must be read from that same
    // table.
    entrada.Receber = false;
    entrada.EmissaoNotaFiscal = true;
    sf::TContadoresDeNumeracao e;
    e.ProximoNumeroNota = 1;
    auto entradas = Impressao(ModuloDados->Empresa, QStringLiteral("DOCPAG"), 1, 2);
    Numerar(*entradas, e);
    EXPECT_EQ(sf::RegistrarNumeracao(ModuloDados->Empresa, *entradas, entrada, e), 2);
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from DOCPAG where \"EmissãoNotaFiscal\" = 'P' and NUMDOC > 0")).toInt(), 2);
}

}
