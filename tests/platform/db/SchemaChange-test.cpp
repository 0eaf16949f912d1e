// A table's definition changed at run time: "ALTER TABLE ... ALTER COLUMN", "ADD CONSTRAINT
// ... FOREIGN KEY" (with or without "WITH NOCHECK") and "DROP CONSTRAINT" edit only the
// declared type, the nullability and the foreign keys, inside the caller's transaction; rows,
// indexes, views and the table's sequence stay.
#include "DbFixture.h"

#include "platform/db/Catalog.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"

namespace {

// Gives each test a table with rows, an index, a view and an identity sequence, plus helpers that
// read the result either through the translated T-SQL or straight from the engine.
class SchemaChange : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        empresa = connect(QStringLiteral("Empresa"));
        // The identity column makes the engine keep a sequence. The three rows below take the
        // numbers 1 to 3, so the next insert must get 4.
        run(QStringLiteral("create table Obra (idObra integer identity, Nome nvarchar(30) not null, [Descrição] nvarchar(20) null)"));
        // Cor and Valor arrive by ALTER TABLE, so the changes under test start from a table whose
        // columns were not all in its CREATE statement.
        run(QStringLiteral("alter table Obra add Cor nvarchar(10) null"));
        run(QStringLiteral("alter table Obra add Valor dec(15,2) null"));
        run(QStringLiteral("create index ObraIdx1 on Obra (Cor)"));
        run(QStringLiteral("create view vObra as select Nome, Cor, Valor from Obra"));
        // '12.5' and '7' are texts that read as numbers, which lets the column turn into a decimal
        // and back; 10.5 has a fraction for a change to int to cut off.
        run(QStringLiteral("insert Obra (Nome, [Descrição], Cor, Valor) values ('Casa', '12.5', 'azul', 10.5)"));
        // 'roxo' has no row in Cor, so this is the orphan that a checked foreign key trips over.
        run(QStringLiteral("insert Obra (Nome, [Descrição], Cor, Valor) values ('Muro', '7', 'roxo', 3)"));
        // The nulls of this row are what makes a change of Cor or Valor to not null fail.
        run(QStringLiteral("insert Obra (Nome, [Descrição], Cor) values ('Ponte', null, null)"));
        run(QStringLiteral("create table Cor (Codigo nvarchar(10) not null primary key, Nome nvarchar(30) null)"));
        run(QStringLiteral("insert Cor (Codigo, Nome) values ('azul', 'Azul'), ('verde', 'Verde')"));
    }

    // Statements go through the session as T-SQL, the way a caller sends them; stored() below
    // passes native SQL instead, so it sees the engine's own record of the table.
    void run(const QString &tsql) { empresa->session().execute(*empresa, tsql, {}, 30); }
    std::vector<QVariantList> rows(const QString &tsql) { return empresa->session().execute(*empresa, tsql, {}, 30).rows; }
    // First cell of the first row as text. No row and a null cell give different marks, so a test
    // can't take one for the other.
    QString value(const QString &tsql)
    {
        const auto r = rows(tsql);
        return r.empty() ? QStringLiteral("<none>") : r.front().value(0).isNull() ? QStringLiteral("<null>") : r.front().value(0).toString();
    }
    // What the engine keeps of a table: its text, its rows with their types, its indexes,
    // the views over it and its sequence.
    QString stored(const QString &sql)
    {
        QStringList out;
        for (const QVariantList &r : empresa->session().queryNative(*empresa, sql, {}).rows) {
            QStringList cells;
            for (const QVariant &v : r)
                cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            out << cells.join(u'|');
        }
        return out.join(u'\n');
    }
    // The table's own text is kept out of contents(), so a test can ask for a new definition and
    // unchanged contents at once.
    QString definition() { return stored(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'Obra'")); }
    // The typeof columns matter: 7 kept as text and 7 kept as an integer print alike, and only the
    // type shows that a value was converted. The views and indexes come with their SQL text, and
    // the sequence with its last number.
    QString contents()
    {
        return stored(QStringLiteral("SELECT rowid, idObra, Nome, \"Descrição\", typeof(\"Descrição\"), Cor, Valor, typeof(Valor) FROM Obra ORDER BY rowid"))
               + u'\n' + stored(QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE type <> 'table' ORDER BY name"))
               + u'\n' + stored(QStringLiteral("SELECT name, seq FROM sqlite_sequence"));
    }
    // Reads the type through the catalogue rather than from the stored text, and adds NOT NULL
    // only when the column refuses nulls. The name has to match exactly, accents and case
    // included.
    QString declared(const QString &column)
    {
        for (const db::ColumnInfo &c : empresa->catalog().columns(QStringLiteral("Obra")))
            if (c.name == column)
                return c.declaredType + (c.nullable ? QString() : QStringLiteral(" NOT NULL"));
        return QStringLiteral("<none>");
    }
    // Runs a statement that must be refused and returns its error. If it goes through, the test is
    // marked failed but carries on with a blank error, so the caller's own comparisons usually
    // fail as well.
    db::Error failure(const QString &tsql)
    {
        try {
            run(tsql);
        } catch (const db::Error &e) {
            return e;
        }
        ADD_FAILURE() << "not refused: " << tsql.toStdString();
        return db::Error(QString());
    }

    std::unique_ptr<db::Connection> empresa;
};

// First the change is made and rolled back, then made again and committed. The contents are
// compared with the same snapshot both times, since widening a column must not touch a row, index,
// view or sequence.
TEST_F(SchemaChange, WideningAColumnKeepsRowsIndexViewAndSequenceAndIsUndoneWithTheTransaction)
{
    const QString before = contents();
    const QString text = definition();
    empresa->beginTransaction();
    run(QStringLiteral("ALTER TABLE [Obra] ALTER COLUMN [Cor] NVARCHAR(40) NULL"));
    EXPECT_EQ(declared(QStringLiteral("Cor")), QStringLiteral("NVARCHAR(40)"));
    // The length is asked for by a second path, because the catalogue and INFORMATION_SCHEMA must
    // agree during the transaction and both return to 10 after the rollback.
    EXPECT_EQ(value(QStringLiteral("select CHARACTER_MAXIMUM_LENGTH from INFORMATION_SCHEMA.COLUMNS where TABLE_NAME = 'Obra' and COLUMN_NAME = 'Cor'")),
              QStringLiteral("40"));
    empresa->rollback();
    EXPECT_EQ(definition(), text);
    EXPECT_EQ(declared(QStringLiteral("Cor")), QStringLiteral("NVARCHAR(10)"));
    EXPECT_EQ(value(QStringLiteral("select CHARACTER_MAXIMUM_LENGTH from INFORMATION_SCHEMA.COLUMNS where TABLE_NAME = 'Obra' and COLUMN_NAME = 'Cor'")),
              QStringLiteral("10"));
    EXPECT_EQ(contents(), before);

    // committed, with the names as other statements write them
    empresa->beginTransaction();
    // Database and owner prefixes, a lower-case table and an upper-case column must all lead to
    // the same Obra and Cor; the declared name keeps its own case.
    run(QStringLiteral("alter table Empresa.dbo.obra alter column COR nvarchar(40)"));
    empresa->commit();
    EXPECT_EQ(declared(QStringLiteral("Cor")), QStringLiteral("NVARCHAR(40)"));
    EXPECT_EQ(contents(), before);
    // Finding 'azul' by 'AZUL' through the view shows that the column kept its case-insensitive
    // collation when its type was rewritten.
    EXPECT_EQ(value(QStringLiteral("select count(*) from vObra where Cor = 'AZUL'")), QStringLiteral("1"));
    // SQLite answers with the single row "ok" when, among other things, the index entries agree
    // with the table's rows.
    EXPECT_EQ(stored(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    // the index and the sequence still serve new rows
    run(QStringLiteral("insert Obra (Nome, Cor) values ('Torre', 'verde-musgo-escuro-com-brilho')"));
    // The text has 29 characters, too many for the old 10 and within the new 40. Number 4 shows
    // the sequence went on from the three rows of the set-up.
    EXPECT_EQ(value(QStringLiteral("select idObra from Obra where Cor = 'verde-musgo-escuro-com-brilho'")), QStringLiteral("4"));
    // Checks that the catalogue still lists the index by its name and over its one column.
    bool indexed = false;
    for (const db::IndexInfo &i : empresa->catalog().indexes(QStringLiteral("Obra")))
        indexed = indexed || (i.name == u"ObraIdx1" && i.columns == QStringList{QStringLiteral("Cor")});
    EXPECT_TRUE(indexed);
}

// A new type has to convert what is already stored, not just relabel the column, so each step
// checks the values together with their storage types.
TEST_F(SchemaChange, ATypeChangeMakesTheStoredValuesOfTheNewType)
{
    struct Case {
        const char *statement;
        const char *column;
        // Null when the statement is expected to be refused; values is then null as well and
        // neither is read.
        const char *declared;
        const char *values;  // the column's values and their types, by row
    };
    // The cases build on each other in this order. As a decimal, '12.5' becomes a real and '7' an
    // integer; back as nvarchar they are texts again. Valor as int cuts 10.5 to 10. The change to
    // not null is refused because of the third row's null, and Nome loses its NOT NULL.
    const Case cases[] = {
        {"alter table Obra alter column Descricao dec(15,2)", "Descrição", "DEC(15,2)", "12.5 real|7 integer|<null> null"},
        {"alter table Obra alter column [Descrição] nvarchar(max)", "Descrição", "NVARCHAR(MAX)", "12.5 text|7 text|<null> null"},
        {"alter table Obra alter column Valor int", "Valor", "INT", "10 integer|3 integer|<null> null"},
        {"alter table Obra alter column Valor nvarchar(5) not null", "Valor", nullptr, nullptr},
        {"alter table Obra alter column Nome nvarchar(60) null", "Nome", "NVARCHAR(60)", "Casa text|Muro text|Ponte text"},
    };
    // an index over the column follows its new affinity and collation
    run(QStringLiteral("create index ObraIdx2 on Obra ([Descrição], Valor)"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.statement);
        const QString column = QString::fromUtf8(c.column);
        if (!c.declared) {
            // The error for a null in a column that would no longer accept it; the loop goes on
            // with Valor still an int.
            EXPECT_EQ(failure(QString::fromUtf8(c.statement)).number(), 515);
            continue;
        }
        run(QString::fromUtf8(c.statement));
        EXPECT_EQ(declared(column), QString::fromUtf8(c.declared));
        // Joining a null to a text gives null in SQL, so the third row comes back as the bare
        // mark; the last replace adds its type to match the table of cases.
        EXPECT_EQ(stored(QStringLiteral("SELECT \"%1\" || ' ' || typeof(\"%1\") FROM Obra ORDER BY rowid").arg(column))
                      .replace(u'\n', u'|').replace(QStringLiteral("<null>"), QStringLiteral("<null> null")),
                  QString::fromUtf8(c.values));
        EXPECT_EQ(stored(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    }
    // a type's value goes on being read as its type says
    EXPECT_EQ(value(QStringLiteral("select sum(Valor) from Obra")), QStringLiteral("13"));
}

// The same query text is run after each change, so a translation kept from an earlier run must not
// be used once the column's type is another.
TEST_F(SchemaChange, TheNextStatementReadsTheNewTypeAlsoAfterAChangeUndone)
{
    // CONVERT to text writes a decimal with its column's scale: the translation follows the type
    const QString shown = QStringLiteral("select convert(varchar(20), Valor) from Obra where Nome = 'Casa'");
    EXPECT_EQ(value(shown), QStringLiteral("10.50"));
    empresa->beginTransaction();
    run(QStringLiteral("alter table Obra alter column Valor dec(15,3)"));
    EXPECT_EQ(value(shown), QStringLiteral("10.500"));
    empresa->rollback();
    EXPECT_EQ(value(shown), QStringLiteral("10.50"));
    // the schema comes back to the version number the undone change had, with another type
    run(QStringLiteral("alter table Obra alter column Valor dec(15,4)"));
    // A translation found again by the schema's version number alone would still be the one for
    // three decimals and write 10.500 here.
    EXPECT_EQ(value(shown), QStringLiteral("10.5000"));
}

TEST_F(SchemaChange, ATypeChangeFiresNoTriggerAndNeedsTheRightToAlterTheTable)
{
    run(QStringLiteral("create table Registro (Texto nvarchar(50) null)"));
    // Made natively. It writes a row to Registro for every row of Obra that is updated, which
    // makes any update of the table visible.
    empresa->executeNative(QStringLiteral("CREATE TRIGGER ObraAlterada AFTER UPDATE ON Obra BEGIN INSERT INTO Registro VALUES (new.Nome); END"));
    // The texts '12.5' and '7' have to become numbers, so rows are rewritten, yet the trigger must
    // stay silent.
    run(QStringLiteral("alter table Obra alter column Descricao dec(15,2)"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from Registro")), QStringLiteral("0"));
    // Shows the trigger is still there and still works. The name is set to the value it had, and
    // an update trigger fires for that too.
    run(QStringLiteral("update Obra set Nome = 'Casa' where idObra = 1"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from Registro")), QStringLiteral("1"));

    // an operator who may not alter the table changes nothing
    server->addLogin(QStringLiteral("rui"), QStringLiteral("s3nha"));
    // The user exists in the database but is given no further rights here, so what stops the
    // statements is the right to alter.
    server->addUser(QStringLiteral("Empresa"), QStringLiteral("rui"), QStringLiteral("rui"));
    db::Connection rui(QStringLiteral("rui"));
    rui.setConnectionString(cs(QStringLiteral("Empresa"), QStringLiteral("rui")));
    rui.open();
    const QString text = definition();
    for (const char *statement : {"alter table Obra alter column Cor nvarchar(40)",
                                  "alter table Obra with nocheck add constraint FK_Cor foreign key (Cor) references Cor (Codigo)",
                                  "alter table Cor drop constraint PK_Cor"}) {
        SCOPED_TRACE(statement);
        // Written out instead of using failure(), which would run the statement on the fixture's
        // own connection and not on this user's.
        try {
            rui.session().execute(rui, QString::fromUtf8(statement), {}, 30);
            ADD_FAILURE() << "not refused";
        } catch (const db::Error &e) {
            EXPECT_EQ(e.category(), db::ErrorCategory::Permission) << e.message().toStdString();
            // The same number is expected for a table that does not exist; the category is what
            // tells the two apart, Permission here and MissingObject there.
            EXPECT_EQ(e.number(), 4902);
        }
    }
    EXPECT_EQ(definition(), text);
}

// The change edits the text of the table, so the test compares the whole text: the clauses the
// statement does not mention must come out as they went in.
TEST_F(SchemaChange, AColumnKeepsItsDefaultChecksAndKeysAndOtherDatabasesChangeToo)
{
    // Created natively so that the starting text is known to the letter, with a default, column
    // checks, a collation, a key with its delete action and a check of the table.
    empresa->executeNative(QStringLiteral(
        "CREATE TABLE Item (id INTEGER PRIMARY KEY, Sit CHAR(1) COLLATE PTBR_CI_AI NOT NULL DEFAULT 'N' CHECK (Sit IN ('N', 'S')), "
        "Cor NVARCHAR(10) COLLATE PTBR_CI_AI DEFAULT NULL REFERENCES Cor (Codigo) ON DELETE SET NULL, CONSTRAINT CK_Item CHECK (id > 0))"));
    struct Case {
        const char *statement;
        const char *text;  // the table's text after it
    };
    // Each text is the starting point of the next case. NOT NULL leaves its old place and goes to
    // the end of the column, and the collation stays unless the statement names one; the
    // case-sensitive one is written as BINARY. Dropping the check also takes the comma before it.
    const Case cases[] = {
        {"alter table Item alter column Sit nvarchar(3) not null",
         "CREATE TABLE Item (id INTEGER PRIMARY KEY, Sit NVARCHAR(3) COLLATE PTBR_CI_AI DEFAULT 'N' CHECK (Sit IN ('N', 'S')) NOT NULL, "
         "Cor NVARCHAR(10) COLLATE PTBR_CI_AI DEFAULT NULL REFERENCES Cor (Codigo) ON DELETE SET NULL, CONSTRAINT CK_Item CHECK (id > 0))"},
        {"alter table Item alter column Cor nvarchar(20) collate Latin1_General_CS_AS",
         "CREATE TABLE Item (id INTEGER PRIMARY KEY, Sit NVARCHAR(3) COLLATE PTBR_CI_AI DEFAULT 'N' CHECK (Sit IN ('N', 'S')) NOT NULL, "
         "Cor NVARCHAR(20) COLLATE BINARY DEFAULT NULL REFERENCES Cor (Codigo) ON DELETE SET NULL, CONSTRAINT CK_Item CHECK (id > 0))"},
        {"alter table Item drop constraint CK_Item",
         "CREATE TABLE Item (id INTEGER PRIMARY KEY, Sit NVARCHAR(3) COLLATE PTBR_CI_AI DEFAULT 'N' CHECK (Sit IN ('N', 'S')) NOT NULL, "
         "Cor NVARCHAR(20) COLLATE BINARY DEFAULT NULL REFERENCES Cor (Codigo) ON DELETE SET NULL)"},
    };
    // "azul" sorts before "Bege" as the server compares texts, after it byte by byte: the index
    // over the column is rebuilt when its collation changes
    run(QStringLiteral("insert Cor (Codigo) values ('Bege')"));
    // Created before the collation changes. Under BINARY, 'Bege' comes before 'azul' since
    // capitals have the lower codes, so entries left in the old order would fail the integrity
    // check and could hide a row from a search.
    run(QStringLiteral("create index ItemIdx1 on Item (Cor)"));
    run(QStringLiteral("insert Item (id, Cor) values (1, 'azul')"));
    run(QStringLiteral("insert Item (id, Cor) values (5, 'Bege')"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.statement);
        run(QString::fromUtf8(c.statement));
        EXPECT_EQ(stored(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'Item'")), QString::fromUtf8(c.text));
        EXPECT_EQ(stored(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    }
    EXPECT_EQ(value(QStringLiteral("select id from Item where Cor = 'Bege'")), QStringLiteral("5"));
    // Neither insert gave Sit, so 'N' comes from the default that outlived the change of type.
    EXPECT_EQ(value(QStringLiteral("select Sit from Item")), QStringLiteral("N"));
    // The column's check and, on the next line, its foreign key are tried with values they forbid:
    // surviving in the text is not enough, they must still be enforced.
    EXPECT_EQ(failure(QStringLiteral("insert Item (id, Sit) values (2, 'X')")).category(), db::ErrorCategory::Check);
    EXPECT_EQ(failure(QStringLiteral("insert Item (id, Cor) values (3, 'preto')")).category(), db::ErrorCategory::ForeignKey);
    run(QStringLiteral("insert Item (id, Sit) values (-4, 'S')"));  // the table's check is gone

    // a table of the attached database, made and changed in one batch
    run(QStringLiteral("create table TabelasQVR..Feriado (Dia int not null, Nome nvarchar(10) null); "
                       "insert TabelasQVR..Feriado (Dia, Nome) values (1, 'Ano novo'); "
                       "alter table TabelasQVR..Feriado alter column Nome nvarchar(40) not null"));
    const auto columns = empresa->catalog().columns(QStringLiteral("Feriado"), QStringLiteral("TabelasQVR"));
    // Stops here if the count is wrong, as the second column is indexed below.
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[1].declaredType, QStringLiteral("NVARCHAR(40)"));
    EXPECT_FALSE(columns[1].nullable);
    EXPECT_EQ(value(QStringLiteral("select Nome from TabelasQVR..Feriado")), QStringLiteral("Ano novo"));
}

// Each refused change is tried on its own and inside a transaction. Only the statement itself may
// be undone: the caller's transaction must stay open and usable.
TEST_F(SchemaChange, AChangeTheStoredValuesCannotTakeFailsAndChangesNothing)
{
    struct Case {
        const char *statement;
        int number;
        db::ErrorCategory category;
    };
    // 'azul' has four characters, one too many for nvarchar(3), and 10.5 is beyond the 9.99 that
    // dec(3,2) can hold. Text that is no number or date gives a number that depends on the target
    // type. The identity column can't change type, and a view is reported like a table that is
    // missing.
    const Case cases[] = {
        {"alter table Obra alter column Cor nvarchar(3)", 8152, db::ErrorCategory::Other},
        {"alter table Obra alter column Cor dec(15,2)", 8114, db::ErrorCategory::Other},
        {"alter table Obra alter column Cor int", 245, db::ErrorCategory::Other},
        {"alter table Obra alter column Cor datetime", 241, db::ErrorCategory::Other},
        {"alter table Obra alter column Valor dec(3,2)", 8115, db::ErrorCategory::Other},
        {"alter table Obra alter column Cor nvarchar(10) not null", 515, db::ErrorCategory::NotNull},
        {"alter table Obra alter column idObra nvarchar(10)", 5074, db::ErrorCategory::Constraint},
        {"alter table Obra alter column Altura int", 4924, db::ErrorCategory::MissingObject},
        {"alter table Tijolo alter column Cor int", 4902, db::ErrorCategory::MissingObject},
        {"alter table vObra alter column Cor nvarchar(20)", 4902, db::ErrorCategory::MissingObject},
    };
    // Taken once for all the cases, so damage done by any of them would show in the comparisons
    // that follow it.
    const QString before = contents(), text = definition();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.statement);
        for (bool inTransaction : {false, true}) {
            if (inTransaction)
                empresa->beginTransaction();
            const db::Error e = failure(QString::fromUtf8(c.statement));
            EXPECT_EQ(e.number(), c.number) << e.message().toStdString();
            EXPECT_EQ(e.category(), c.category);
            if (inTransaction) {
                // the transaction goes on: what it did before and after stays
                run(QStringLiteral("update Obra set Nome = 'Casa' where idObra = 1"));
                // The update writes the name the row already has, so contents() stays equal, while
                // a transaction closed by the failure would make this commit fail or have nothing
                // to end.
                empresa->commit();
            }
            EXPECT_EQ(definition(), text);
            EXPECT_EQ(contents(), before);
            EXPECT_EQ(declared(QStringLiteral("Cor")), QStringLiteral("NVARCHAR(10)"));
        }
    }
    EXPECT_EQ(failure(QStringLiteral("alter table Obra alter column Cor nvarchar(3)")).message(),
              QStringLiteral("String or binary data would be truncated."));
}

// Follows one key through its life: refused when checked, undone with a rollback, added without a
// check, enforced, carried through a change of type, and dropped.
TEST_F(SchemaChange, AForeignKeyIsFoundByNameKeptOverOldOrphansWithNocheckEnforcedAndDropped)
{
    // The gap before ADD takes either nothing or "WITH NOCHECK " with its trailing space, so both
    // forms share the rest of the statement.
    const QString add = QStringLiteral("ALTER TABLE [Obra] %1ADD CONSTRAINT [RlctoDeCpAgr_Obra_Cor] FOREIGN KEY (Cor) REFERENCES [Cor](Codigo)");
    // object_id gives null for a name that belongs to no object, which value() shows as <null>.
    const QString found = QStringLiteral("select object_id('RlctoDeCpAgr_Obra_Cor')");
    const QString text = definition();

    // "roxo" has no colour: checked, the key is refused
    const db::Error refused = failure(add.arg(QString()));
    EXPECT_EQ(refused.number(), 547);
    EXPECT_EQ(refused.category(), db::ErrorCategory::ForeignKey);
    EXPECT_TRUE(refused.message().contains(u"RlctoDeCpAgr_Obra_Cor")) << refused.message().toStdString();
    EXPECT_EQ(definition(), text);
    EXPECT_EQ(value(found), QStringLiteral("<null>"));

    // unchecked, inside a transaction undone: nothing stays
    empresa->beginTransaction();
    run(add.arg(QStringLiteral("WITH NOCHECK ")));
    EXPECT_NE(value(found), QStringLiteral("<null>"));
    // The key's entry in the catalogue has to vanish together with the table's text.
    empresa->rollback();
    EXPECT_EQ(value(found), QStringLiteral("<null>"));
    EXPECT_EQ(definition(), text);

    run(add.arg(QStringLiteral("WITH NOCHECK ")));
    EXPECT_NE(value(found), QStringLiteral("<null>"));
    // The number from object_id must lead to a row of sysobjects of type F, and the next query
    // must find that row again through its parent table.
    EXPECT_EQ(value(QStringLiteral("select xtype from sysobjects where id = object_id('RlctoDeCpAgr_Obra_Cor')")), QStringLiteral("F"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from sysobjects where parent_obj = object_id('Obra') and xtype = 'F'")), QStringLiteral("1"));
    const auto keys = empresa->catalog().foreignKeys(QStringLiteral("Obra"));
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys.front().name, QStringLiteral("RlctoDeCpAgr_Obra_Cor"));
    EXPECT_EQ(keys.front().referencedTable, QStringLiteral("Cor"));
    EXPECT_EQ(keys.front().referencedColumns, QStringList{QStringLiteral("Codigo")});
    // The orphan is still stored: adding the key without a check neither removes nor alters it.
    EXPECT_EQ(value(QStringLiteral("select count(*) from Obra where Cor = 'roxo'")), QStringLiteral("1"));

    // enforced on new writes, as the schema's keys are
    EXPECT_EQ(failure(QStringLiteral("insert Obra (Nome, Cor) values ('Torre', 'preto')")).category(), db::ErrorCategory::ForeignKey);
    EXPECT_EQ(failure(QStringLiteral("update Obra set Cor = 'preto' where Nome = 'Casa'")).category(), db::ErrorCategory::ForeignKey);
    run(QStringLiteral("insert Obra (Nome, Cor) values ('Torre', 'verde')"));
    // The key holds from the other side too: 'verde' is now used by the row just inserted, so its
    // colour can't be deleted.
    EXPECT_EQ(failure(QStringLiteral("delete from Cor where Codigo = 'verde'")).category(), db::ErrorCategory::ForeignKey);
    // the old orphan may still change in what the key does not hold
    run(QStringLiteral("update Obra set Nome = 'Muro alto' where Cor = 'roxo'"));
    // a widening of the column keeps the key
    run(QStringLiteral("alter table Obra alter column Cor nvarchar(12)"));
    ASSERT_EQ(empresa->catalog().foreignKeys(QStringLiteral("Obra")).size(), 1u);

    // one name for one object; the key must reach a key of a table of the same database
    struct Case {
        const char *statement;
        int number;
    };
    // Tables and constraints share one set of names, so a key can't be called Cor. The numbers
    // then tell apart a missing table, a missing column on either side, and a target column that
    // is no key. Codigo can't change type while it is a key, and an unknown constraint can't be
    // dropped.
    const Case cases[] = {
        {"alter table Obra with nocheck add constraint [RlctoDeCpAgr_Obra_Cor] foreign key (Cor) references Cor (Codigo)", 2714},
        {"alter table Obra with nocheck add constraint Cor foreign key (Cor) references Cor (Codigo)", 2714},
        {"alter table Obra with nocheck add constraint FK2 foreign key (Cor) references Tinta (Codigo)", 1767},
        {"alter table Obra with nocheck add constraint FK2 foreign key (Tinta) references Cor (Codigo)", 1769},
        {"alter table Obra with nocheck add constraint FK2 foreign key (Cor) references Cor (Tom)", 1770},
        {"alter table Obra with nocheck add constraint FK2 foreign key (Cor) references Cor (Nome)", 1776},
        {"alter table Obra alter column Codigo int", 4924},
        {"alter table Cor alter column Codigo nvarchar(20)", 5074},
        {"alter table Obra drop constraint FK2", 3728},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.statement);
        EXPECT_EQ(failure(QString::fromUtf8(c.statement)).number(), c.number);
    }

    // dropped as the field's routine drops it
    const QString drop = QStringLiteral("if exists (select * from sysobjects where id = object_id('RlctoDeCpAgr_Obra_Cor')) "
                                        "ALTER TABLE [Obra] DROP CONSTRAINT [RlctoDeCpAgr_Obra_Cor]");
    run(drop);
    EXPECT_EQ(value(found), QStringLiteral("<null>"));
    EXPECT_TRUE(empresa->catalog().foreignKeys(QStringLiteral("Obra")).empty());
    run(drop);  // nothing left to drop
    // 'preto' was refused while the key stood, so its acceptance shows that enforcement went away
    // and not just the entry in the catalogue.
    run(QStringLiteral("insert Obra (Nome, Cor) values ('Poço', 'preto')"));
    EXPECT_EQ(stored(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));

    // a name is only a name, whatever it holds
    const QString hostile = QStringLiteral("FK\"); drop table Cor; --]");
    // Inside brackets a closing bracket is written twice, so of the three at the end two stand for
    // one character of the name and the third closes it.
    run(QStringLiteral("alter table Obra with nocheck add constraint [%1]]] foreign key (Cor) references Cor (Codigo)").arg(QStringLiteral("FK\"); drop table Cor; --")));
    ASSERT_EQ(empresa->catalog().foreignKeys(QStringLiteral("Obra")).size(), 1u);
    EXPECT_EQ(empresa->catalog().foreignKeys(QStringLiteral("Obra")).front().name, hostile);
    run(QStringLiteral("alter table Obra drop constraint [FK\"); drop table Cor; --]]]"));
    EXPECT_TRUE(empresa->catalog().foreignKeys(QStringLiteral("Obra")).empty());
    // Both rows are there, so the words "drop table Cor" inside the name were never run as a
    // statement.
    EXPECT_EQ(value(QStringLiteral("select count(*) from Cor")), QStringLiteral("2"));
}

// A number column under a key kept over an orphan: a change that leaves its values as they are
// writes no row, so the orphan does not stop it.
TEST_F(SchemaChange, ANumberKeyKeptOverAnOrphanChangesItsType)
{
    run(QStringLiteral("create table Etapa (Id int not null primary key)"));
    run(QStringLiteral("create table Tarefa (Id int not null primary key, Etapa int null)"));
    run(QStringLiteral("insert Etapa (Id) values (1)"));
    run(QStringLiteral("insert Tarefa (Id, Etapa) values (10, 1)"));
    // Task 11 points at stage 99, which does not exist, and is the orphan that the changes below
    // must leave alone.
    run(QStringLiteral("insert Tarefa (Id, Etapa) values (11, 99)"));
    run(QStringLiteral("alter table Tarefa with nocheck add constraint FK_Tarefa_Etapa foreign key (Etapa) references Etapa (Id)"));
    run(QStringLiteral("alter table Tarefa alter column Etapa int"));
    // SQLite stores int and bigint values the same way, so 99 needs no rewriting and the key is
    // not tested again for that row.
    run(QStringLiteral("alter table Tarefa alter column Etapa bigint null"));
    EXPECT_EQ(value(QStringLiteral("select Etapa from Tarefa where Id = 11")), QStringLiteral("99"));
    ASSERT_EQ(empresa->catalog().foreignKeys(QStringLiteral("Tarefa")).size(), 1u);
    // The key is still in force after both type changes: a new row pointing at a missing stage is
    // refused.
    EXPECT_EQ(failure(QStringLiteral("insert Tarefa (Id, Etapa) values (12, 98)")).category(), db::ErrorCategory::ForeignKey);
}

// The same four columns are described by the catalogue, INFORMATION_SCHEMA, syscolumns and
// sys.columns, and the descriptions have to agree with each other.
TEST_F(SchemaChange, TheCatalogueReportsLongTextsLongBinariesAndDecimals)
{
    run(QStringLiteral("alter table Obra add Memoria nvarchar(max) null"));
    run(QStringLiteral("alter table Obra add Foto varbinary(max) null"));
    run(QStringLiteral("alter table Obra add Taxa decimal(12,4) null"));
    struct Case {
        const char *column;
        db::ColumnType type;
        // A size of 0 means the size is not compared; precision and scale are compared for every
        // column, so the long types have to report 0 for both.
        int size, precision, scale;
        const char *schema;  // DATA_TYPE, CHARACTER_MAXIMUM_LENGTH, NUMERIC_PRECISION, NUMERIC_SCALE
        const char *syscolumns;  // xtype, length, prec, scale
        const char *sysColumns;  // system_type_id, max_length, precision, scale
    };
    // The catalogue gives a (max) column its largest size, 2^30 - 1 for nvarchar, counted in
    // characters of two bytes, and 2^31 - 1 for varbinary, counted in bytes. The server's views
    // give -1 for both. Decimals have no length and report null there.
    const Case cases[] = {
        {"Memoria", db::ColumnType::LongVarWChar, 1073741823, 0, 0, "nvarchar|-1|<null>|<null>", "231|-1|<null>|<null>", "231|-1|<null>|<null>"},
        {"Foto", db::ColumnType::LongVarBinary, 2147483647, 0, 0, "varbinary|-1|<null>|<null>", "165|-1|<null>|<null>", "165|-1|<null>|<null>"},
        {"Valor", db::ColumnType::Numeric, 0, 15, 2, "decimal|<null>|15|2", "106|<null>|15|2", "106|<null>|15|2"},
        {"Taxa", db::ColumnType::Numeric, 0, 12, 4, "decimal|<null>|12|4", "106|<null>|12|4", "106|<null>|12|4"},
    };
    auto line = [&](const QString &tsql) {
        const auto r = rows(tsql);
        if (r.empty())
            return QStringLiteral("<none>");
        QStringList cells;
        for (const QVariant &v : r.front())
            cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        return cells.join(u'|');
    };
    const auto columns = empresa->catalog().columns(QStringLiteral("Obra"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.column);
        const QString name = QString::fromUtf8(c.column);
        const auto it = std::find_if(columns.begin(), columns.end(), [&](const db::ColumnInfo &i) { return i.name == name; });
        // Has to stop the test, since the iterator is dereferenced on the lines below.
        ASSERT_NE(it, columns.end());
        EXPECT_EQ(it->type, c.type);
        if (c.size) {
            EXPECT_EQ(it->definedSize, c.size);
        }
        EXPECT_EQ(it->precision, c.precision);
        EXPECT_EQ(it->scale, c.scale);
        EXPECT_EQ(line(QStringLiteral("select DATA_TYPE, CHARACTER_MAXIMUM_LENGTH, NUMERIC_PRECISION, NUMERIC_SCALE from INFORMATION_SCHEMA.COLUMNS "
                                      "where TABLE_NAME = 'Obra' and COLUMN_NAME = '%1'").arg(name)),
                  QString::fromUtf8(c.schema));
        EXPECT_EQ(line(QStringLiteral("select xtype, length, prec, scale from syscolumns where id = object_id('Obra') and name = '%1'").arg(name)),
                  QString::fromUtf8(c.syscolumns));
        EXPECT_EQ(line(QStringLiteral("select system_type_id, max_length, precision, scale from sys.columns where object_id = object_id('Obra') "
                                      "and name = '%1'").arg(name)),
                  QString::fromUtf8(c.sysColumns));
    }
}

// A form that can't be carried out in full must be refused as a whole, with a message naming the
// construct, and never be applied in part.
TEST_F(SchemaChange, WhatTheTranslatorCannotHonourIsRefusedByName)
{
    // Among them are clauses added to a column change, constraints of other kinds, a foreign key
    // without a name, switching constraints on or off, and a temporary table.
    const char *const statements[] = {
        "alter table Obra alter column Cor nvarchar(40) default 'azul'",
        "alter table Obra alter column Cor add rowguidcol",
        "alter table Obra add constraint PK_Obra primary key (Nome)",
        "alter table Obra add constraint UQ_Obra unique (Nome)",
        "alter table Obra add foreign key (Cor) references Cor (Codigo)",
        "alter table Obra nocheck constraint all",
        "alter table Obra with check check constraint all",
        "alter table Obra drop constraint if exists FK2",
        "alter table #Obra alter column Cor int",
    };
    const QString text = definition();
    for (const char *s : statements) {
        SCOPED_TRACE(s);
        const db::Error e = failure(QString::fromUtf8(s));
        EXPECT_EQ(e.category(), db::ErrorCategory::Syntax);
        // Three openings are accepted, because a statement may be turned down as an unsupported
        // ALTER TABLE, as an unsupported FOREIGN clause, or already as a syntax error.
        EXPECT_TRUE(e.message().startsWith(u"Construção de T-SQL não suportada pelo SQLite: ALTER TABLE")
                    || e.message().startsWith(u"Construção de T-SQL não suportada pelo SQLite: FOREIGN")
                    || e.message().startsWith(u"Erro de sintaxe"))
            << e.message().toStdString();
    }
    // One comparison after the loop is enough: had any of the statements altered Obra, its text
    // would differ from the one taken before them.
    EXPECT_EQ(definition(), text);
}

}
