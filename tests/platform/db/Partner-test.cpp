// Another company's databases attached read-only under one name: "pud..T" reads T from the
// first of its files that has it, nothing is written through it, plain names never reach it.
#include "platform/db/SqliteProvider.h"
#include "DbFixture.h"

#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace {

// Attaches a second server folder's database files to a session under the name pud and checks what
// can be read, what is refused and when attaching fails. SetUp builds the partner's two files with
// plain SQLite and opens the company's connection; the tests attach the files, then read through
// column or collect an error text through refusal. hashOf digests a file's bytes, so that
// comparing digests from before and after shows whether anything was written. The partner is
// attached per session call, so a test that needs it attaches it itself.
QByteArray hashOf(const QString &file)
{
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The partner: a server folder of its own with a company database (its sellers) and a
// general one (its registrations and classes).
class Partner : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // The partner gets a folder of its own below the test's, apart from the server the
        // connections use.
        partner = std::make_unique<db::sqlite::Server>(db::sqlite::Server::create(pasta.caminho(QStringLiteral("parceiro"))));
        partner->createDatabase(QStringLiteral("Loja"));
        partner->createDatabase(QStringLiteral("GeralLoja"));
        sqliteExec(partner->databaseFile(QStringLiteral("Loja")),
                   "CREATE TABLE VENDEDOR(numcad INTEGER PRIMARY KEY, ATIVO CHAR(1));"
                   "INSERT INTO VENDEDOR VALUES (7, 'S'), (8, 'N');");
        sqliteExec(partner->databaseFile(QStringLiteral("GeralLoja")),
                   "CREATE TABLE CADASTRO(NUMCAD INTEGER PRIMARY KEY, NOMECAD VARCHAR(60));"
                   "CREATE TABLE CLASSCAD(NUMCAD INTEGER, Classe VARCHAR(40));"
                   "INSERT INTO CADASTRO VALUES (7, 'Vendedora da loja'), (8, 'Vendedor antigo');"
                   "INSERT INTO CLASSCAD VALUES (7, 'Vendedor'), (8, 'Vendedor');");
        // The order counts, as a table is taken from the first file that has it. VENDEDOR is in
        // the first, CADASTRO and CLASSCAD only in the second, so a join of the three has to
        // search both.
        files = {partner->databaseFile(QStringLiteral("Loja")), partner->databaseFile(QStringLiteral("GeralLoja"))};
        empresa = connect(QStringLiteral("Empresa"));
        // An empty table under a name the partner does not have; it serves as the source of an
        // insert that would add no rows.
        empresa->executeNative(QStringLiteral("CREATE TABLE CADASTRO_LOCAL(NUMCAD INTEGER PRIMARY KEY)"));
    }

    static void sqliteExec(const QString &file, const char *sql)
    {
        // the partner's folder has no logins of ours: its own program writes its files
        sqlite3 *h = nullptr;
        // ASSERT leaves only this helper, which must return void for it to compile; the caller
        // goes on.
        ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &h), SQLITE_OK);
        char *error = nullptr;
        EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        // Freeing null does nothing, so the successful case needs no branch.
        sqlite3_free(error);
        sqlite3_close(h);
    }

    // Reads through a Dataset, the way a window would, and returns the first field of the rows as
    // text. An error is not caught here and fails the test.
    QStringList column(db::Connection &c, const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&c);
        d.setSql(sql);
        d.open();
        QStringList values;
        for (d.first(); !d.eof(); d.next())
            values << d.field(0).asString();
        return values;
    }

    // The refusal of a statement, empty when it ran.
    static QString refusal(db::Connection &c, const QString &sql)
    {
        // Rows are discarded: only whether the statement ran matters. An empty answer means
        // success, so a test for a refusal has to look for text.
        try {
            c.execute(sql);
        } catch (const db::Error &e) {
            return e.message();
        }
        return {};
    }

    // Members are destroyed in reverse order, so the connection goes before the partner whose
    // files it may have attached.
    std::unique_ptr<db::sqlite::Server> partner;
    QStringList files;
    std::unique_ptr<db::Connection> empresa;
};

TEST_F(Partner, ItsSellersRegistrationsAndClassesResolveThroughItsName)
{
    // Seller 8 has ATIVO 'N' and drops out of the query below, which leaves the name of seller 7
    // alone.
    empresa->session().attachPartner(QStringLiteral("pud"), files);
    EXPECT_EQ(empresa->session().partners(), QStringList{QStringLiteral("pud")});
    // the seller list of the registration window, as an operator reads it
    EXPECT_EQ(column(*empresa, QStringLiteral("select c.NomeCad from pud..Vendedor v join pud..Cadastro c on c.Numcad = v.numcad "
                                              "join pud..ClassCad k on k.Numcad = c.Numcad and k.Classe = 'Vendedor' "
                                              "where v.Ativo = 'S' order by c.NomeCad")),
              QStringList{QStringLiteral("Vendedora da loja")});
    // The owner may be written out as dbo or left empty, as in pud..CADASTRO; both reach the same
    // table.
    EXPECT_EQ(column(*empresa, QStringLiteral("select count(*) from pud.dbo.CADASTRO")), QStringList{QStringLiteral("2")});
    // plain names are this company's alone
    EXPECT_EQ(refusal(*empresa, QStringLiteral("select * from VENDEDOR")), QStringLiteral("Invalid object name 'VENDEDOR'."));
    EXPECT_EQ(refusal(*empresa, QStringLiteral("select count(*) from CLASSCAD")), QStringLiteral("Invalid object name 'CLASSCAD'."));
    EXPECT_EQ(refusal(*empresa, QStringLiteral("delete from CLASSCAD")), QStringLiteral("Invalid object name 'CLASSCAD'."));
    // this company's general database, reached after the partner was attached, answers its
    // own plain names
    auto geral = connect(QStringLiteral("TabelasQVR"));
    // Given one row where the partner's CADASTRO has two, so the two checks below tell which table
    // answered: the plain name gives 'Nosso', the pud name a count of 2.
    geral->executeNative(QStringLiteral("CREATE TABLE TabelasQVR.CADASTRO(NUMCAD INTEGER PRIMARY KEY, NOMECAD VARCHAR(60));"
                                        "INSERT INTO TabelasQVR.CADASTRO VALUES (1, 'Nosso')"));
    EXPECT_EQ(column(*empresa, QStringLiteral("select NOMECAD from CADASTRO")), QStringList{QStringLiteral("Nosso")});
    EXPECT_EQ(column(*empresa, QStringLiteral("select count(*) from pud..CADASTRO")), QStringList{QStringLiteral("2")});
}

TEST_F(Partner, NothingIsWrittenThroughIt)
{
    empresa->session().attachPartner(QStringLiteral("pud"), files);
    // Taken after attaching, so the comparison covers the refused statements and the dataset's
    // update.
    const QByteArray before = hashOf(files[0]) + hashOf(files[1]);
    // One statement per kind of write, from insert to drop. The last reads an empty local table,
    // so it must be refused for its target and not for the rows it would add.
    for (const char *sql : {"insert into pud..Vendedor (numcad, ATIVO) values (9, 'S')",
                            "update pud..Cadastro set NOMECAD = 'x'",
                            "delete from pud..ClassCad",
                            "create table pud..Nova (A int)",
                            "drop table pud..Vendedor",
                            "insert into pud..Vendedor (numcad, ATIVO) select NUMCAD, 'S' from CADASTRO_LOCAL"}) {
        SCOPED_TRACE(sql);
        // The second call to refusal runs only when the check fails, to show the message received.
        EXPECT_TRUE(refusal(*empresa, QString::fromLatin1(sql)).contains(u"somente para leitura")) << refusal(*empresa, QString::fromLatin1(sql)).toStdString();
    }
    // a dataset's applied update is refused alike
    db::Dataset d;
    d.setConnection(empresa.get());
    d.setSql(QStringLiteral("select * from pud..Vendedor where numcad = 7"));
    d.open();
    d.edit();
    d.fieldByName(QStringLiteral("ATIVO")).setValue(QStringLiteral("N"));
    // The edit itself is allowed on the row read; it is post that meets the refusal. The row is
    // still being edited afterwards, hence the cancel.
    EXPECT_THROW(d.post(), db::Error);
    d.cancel();
    d.close();
    EXPECT_EQ(hashOf(files[0]) + hashOf(files[1]), before);
}

TEST_F(Partner, AnOperatorReadsItWithoutRightsOfItsOwnThere)
{
    auto sa = std::make_unique<db::Connection>(QStringLiteral("sa"));
    sa->setConnectionString(cs(QStringLiteral("Empresa"), QStringLiteral("sa"), QStringLiteral("adm!n")));
    sa->open();
    // Attached through the administrator's session and read through the operator's, which never
    // calls attachPartner itself.
    sa->session().attachPartner(QStringLiteral("pud"), files);
    // the operator's connection stands on the same handle
    EXPECT_EQ(column(*empresa, QStringLiteral("select numcad from pud..VENDEDOR order by 1")),
              (QStringList{QStringLiteral("7"), QStringLiteral("8")}));
}

TEST_F(Partner, WithoutItAStatementNamingItFailsWithAClearMessage)
{
    const QString without = refusal(*empresa, QStringLiteral("select * from pud..Vendedor"));
    EXPECT_TRUE(without.contains(u"desconhecido") && without.contains(u"pud")) << without.toStdString();
    empresa->session().attachPartner(QStringLiteral("pud"), files);
    // An empty refusal means the very statement that failed above now runs, so the earlier failure
    // was not kept.
    EXPECT_EQ(refusal(*empresa, QStringLiteral("select * from pud..Vendedor")), QString());
    // taken away again: the translation kept for it is not used
    empresa->session().attachPartner(QStringLiteral("pud"), {});
    EXPECT_TRUE(empresa->session().partners().isEmpty());
    EXPECT_TRUE(refusal(*empresa, QStringLiteral("select * from pud..Vendedor")).contains(u"desconhecido"));
}

TEST_F(Partner, OnlyUsableFilesAndFreeNamesAreAttached)
{
    // Opened for writing and closed at once, which leaves a file of zero bytes. SQLite accepts
    // such a file as an empty database, so the refusal expected below has to come from
    // attachPartner.
    QFile empty(pasta.caminho(QStringLiteral("vazio.db")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    db::Session &s = empresa->session();
    EXPECT_THROW(s.attachPartner(QStringLiteral("pud"), {pasta.caminho(QStringLiteral("nenhum.db"))}), db::Error);
    EXPECT_THROW(s.attachPartner(QStringLiteral("pud"), {empty.fileName()}), db::Error);
    EXPECT_FALSE(QFile(empty.fileName()).size() > 0);  // never made into a database
    // The files are good in this call and the next, so the name alone is at fault: one is the
    // general database's own, the other is not a plain identifier.
    EXPECT_THROW(s.attachPartner(QStringLiteral("TabelasQVR"), files), db::Error);
    EXPECT_THROW(s.attachPartner(QStringLiteral("pud; drop"), files), db::Error);
    // None of the four refusals may leave a partner half attached.
    EXPECT_TRUE(s.partners().isEmpty());
    // Name and files are both usable now, so the open transaction is the only reason left to
    // refuse.
    empresa->beginTransaction();
    EXPECT_THROW(s.attachPartner(QStringLiteral("pud"), files), db::Error);
    empresa->rollback();
}

}
