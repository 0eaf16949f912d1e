#include "DbFixture.h"

#include "platform/db/Dataset.h"
#include "platform/db/Dialect.h"
#include "platform/db/Error.h"
#include "platform/db/Param.h"

#include <QElapsedTimer>

#include <algorithm>

namespace {

QString ch(char16_t c) { return QString(QChar(c)); }

// Texts an operator may type or paste that mean something to T-SQL, to the translator or to
// SQLite outside a literal.
QStringList hostileTexts()
{
    const QString nul = ch(0);
    QStringList texts = {
        QStringLiteral("O'Brien"), QStringLiteral("''"), QStringLiteral("'"), QStringLiteral("]"), QStringLiteral("["),
        QStringLiteral("[Nome]"), QStringLiteral("\"Nome\""), QStringLiteral("-- resto"), QStringLiteral("a /* b */ c"),
        QStringLiteral("/* aberto"), QStringLiteral("*/"), QStringLiteral(";"), QStringLiteral("1; DELETE FROM CLIENTE; SELECT 1"),
        QStringLiteral("x\nGO\ny"), QStringLiteral("GO"), QStringLiteral(":Nome"), QStringLiteral("?1"), QStringLiteral("?"),
        QStringLiteral("@@identity"), QStringLiteral("@x"), QStringLiteral("%"), QStringLiteral("_"), QStringLiteral("[a-z]%"),
        QStringLiteral("1; DELETE FROM CLIENTE; SELECT 1 ") + ch(1),
        QStringLiteral("'; CREATE TABLE Invasor (x int); UPDATE CLIENTE SET Nome = 'x' --") + ch(1),
        QStringLiteral("a") + ch(1) + QStringLiteral("0"), ch(1) + QStringLiteral("0") + ch(2), ch(2), ch(1) + ch(1) + ch(2),
        QStringLiteral("Ana") + nul + QStringLiteral("Bruno"), nul, QStringLiteral("x") + nul + QStringLiteral("'; DROP TABLE CLIENTE --"),
        QStringLiteral("\t\r\n"), ch(0x1b) + QStringLiteral("[2J"), ch(0x7f), ch(0x85), ch(0x2028),
        QString(QChar(0xD800)), QString(QChar(0xDFFF)) + QStringLiteral("a"), QStringLiteral("😀"), QStringLiteral("José Conceição"),
        QString(100000, u'a'), QString(5000, u'\''), QStringLiteral("(").repeated(3000), QStringLiteral("a;-").repeated(2000),
    };
    for (char16_t c = 1; c < 0x20; ++c)
        texts << QStringLiteral("a") + ch(c) + QStringLiteral("b");
    return texts;
}

// The statements a typed text is pasted into, each with the place of the text.
const char *const kStatements[] = {
    "select Codigo, Nome from CLIENTE where Nome like %1 order by Codigo",
    "select Codigo from CLIENTE where Nome = %1 or Codigo = 0 order by Codigo",
    "select %1 as Valor, Codigo from CLIENTE where Codigo = 1",
    "select Codigo, %1 from CLIENTE where Codigo = 2",
    "select Codigo from CLIENTE where charindex(%1, Nome) > 0 and Codigo > 0 order by Codigo",
    "select Codigo from CLIENTE where Nome in (%1, 'Ana') order by Codigo",
    "select Codigo from CLIENTE where isnull(Nome, '') + '|' = %1 + '|' order by Codigo",
};

class HostileText : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        empresa = connect(QStringLiteral("Empresa"));
        empresa->execute(QStringLiteral("create table CLIENTE (Codigo int primary key, Nome varchar(200) null)"));
        const QStringList nomes = {QStringLiteral("Ana"), QStringLiteral("Ana") + ch(0) + QStringLiteral("Bruno"), QStringLiteral("O'Brien"),
                                   QStringLiteral("a") + ch(1) + QStringLiteral("0")};
        for (int i = 0; i < nomes.size(); ++i) {
            db::Params p;
            p.add(db::Param(QStringLiteral("c"))).setValue(i + 1);
            p.add(db::Param(QStringLiteral("n"))).setValue(nomes[i]);
            empresa->execute(QStringLiteral("insert into CLIENTE (Codigo, Nome) values (:c, :n)"), p);
        }
    }

    struct Outcome {
        std::vector<QVariantList> rows;
        QString error;
        bool operator==(const Outcome &o) const { return rows == o.rows && error == o.error; }
    };

    Outcome rows(const QString &sql, const std::optional<QString> &bound = std::nullopt)
    {
        Outcome out;
        try {
            db::Dataset q;
            q.setConnection(empresa.get());
            q.setSql(sql);
            if (bound)
                q.paramByName(QStringLiteral("p")).setValue(*bound);
            q.open();
            for (q.first(); !q.eof(); q.next()) {
                QVariantList r;
                for (int i = 0; i < q.fieldCount(); ++i)
                    r << q.field(i).value();
                out.rows.push_back(r);
            }
        } catch (const db::Error &e) {
            out.error = e.message();
        }
        return out;
    }

    // What shows a second statement ran: the rows and the objects of the database.
    QString state()
    {
        const Outcome o = rows(QStringLiteral("select count(*), min(Nome), max(Nome) from CLIENTE"));
        const Outcome objects = rows(QStringLiteral("select count(*) from sysobjects"));
        QStringList parts;
        for (const auto &r : o.rows)
            for (const QVariant &v : r)
                parts << v.toString();
        for (const auto &r : objects.rows)
            parts << r[0].toString();
        return parts.join(u'|') + o.error + objects.error;
    }

    std::unique_ptr<db::Connection> empresa;
};

TEST_F(HostileText, EveryTextWrittenAsALiteralMeansTheSameBoundValue)
{
    const QString before = state();
    const db::Dialect &dialect = empresa->dialect();
    int runs = 0;
    for (const QString &text : hostileTexts()) {
        const std::string shown = text.left(30).toStdString();
        for (const char *statement : kStatements) {
            const QString sql = QString::fromUtf8(statement);
            QElapsedTimer clock;
            clock.start();
            const Outcome literal = rows(sql.arg(dialect.stringLiteral(text)));
            const Outcome bound = rows(sql.arg(QStringLiteral(":p")), text);
            ++runs;
            EXPECT_LT(clock.elapsed(), 5000) << statement << " with " << shown;
            EXPECT_TRUE(literal.error.isEmpty()) << statement << " with " << shown << ": " << literal.error.toStdString();
            EXPECT_EQ(literal.rows, bound.rows) << statement << " with " << shown;
            EXPECT_EQ(literal.error, bound.error) << statement << " with " << shown;
        }
        // a text saved through a literal reads back as typed
        empresa->execute(QStringLiteral("update CLIENTE set Nome = %1 where Codigo = 4").arg(dialect.stringLiteral(text.left(200))));
        const Outcome back = rows(QStringLiteral("select Nome from CLIENTE where Codigo = 4"));
        ASSERT_EQ(back.rows.size(), 1u) << shown;
        EXPECT_EQ(back.rows[0][0].toString(), QString::fromUtf8(text.left(200).toUtf8())) << shown;
        empresa->execute(QStringLiteral("update CLIENTE set Nome = %1 where Codigo = 4").arg(dialect.stringLiteral(QStringLiteral("a") + ch(1) + QStringLiteral("0"))));
        EXPECT_EQ(state(), before) << "after " << shown;
    }
    EXPECT_GT(runs, 500);
}

// A bound text reaches the file as the same bytes as the literal of it, short or long: the
// short ones are converted on their own path, so the edges of that path are here.
TEST_F(HostileText, EveryBoundTextIsStoredAsItsLiteral)
{
    const QString emoji = QStringLiteral("😀");
    QStringList texts = hostileTexts();
    texts << QString(255, u'a') + QStringLiteral("é") << QString(256, u'a') << QString(257, u'a')
          << QString(256, u'ç') << QString(256, QChar(0x20AC)) << QString(255, u'a') + emoji << QString(254, u'a') + emoji
          << emoji.repeated(128) << emoji.repeated(129) << QString(255, u'a') + QChar(0xD800) << QStringLiteral("a") + QChar(0xDC00)
          << QString(QChar(0xD800)) + QStringLiteral("b") << QStringLiteral("é") + QChar(0xDBFF) + QChar(0xDFFF)
          << QString(QChar(0x7ff)) + QChar(0x800) + QChar(0xffff) + QChar(0x80) + QChar(0x7f);
    const db::Dialect &dialect = empresa->dialect();
    for (int i = 0; i < texts.size(); ++i) {
        const QString &text = texts[i];
        const std::string shown = QString::number(i).toStdString() + ": " + text.left(30).toStdString();
        db::Params p;
        p.add(db::Param(QStringLiteral("c"))).setValue(1000 + i);
        p.add(db::Param(QStringLiteral("n"))).setValue(text);
        empresa->execute(QStringLiteral("insert into CLIENTE (Codigo, Nome) values (:c, :n)"), p);
        empresa->execute(QStringLiteral("insert into CLIENTE (Codigo, Nome) values (%1, %2)").arg(5000 + i).arg(dialect.stringLiteral(text)));
        const Outcome same = rows(QStringLiteral("select count(*) from CLIENTE a, CLIENTE b where a.Codigo = %1 and b.Codigo = %2 "
                                                 "and a.Nome = b.Nome and len(a.Nome) = len(b.Nome)")
                                      .arg(1000 + i)
                                      .arg(5000 + i));
        ASSERT_EQ(same.rows.size(), 1u) << shown << same.error.toStdString();
        EXPECT_EQ(same.rows[0][0].toInt(), 1) << shown;
        const Outcome back = rows(QStringLiteral("select Nome from CLIENTE where Codigo = %1").arg(1000 + i));
        ASSERT_EQ(back.rows.size(), 1u) << shown;
        EXPECT_EQ(back.rows[0][0].toString(), QString::fromUtf8(text.toUtf8())) << shown;
        // and the bound text finds its row again
        const Outcome found = rows(QStringLiteral("select Codigo from CLIENTE where Nome = :p and Codigo >= 1000 order by Codigo"), text);
        ASSERT_FALSE(found.rows.empty()) << shown << found.error.toStdString();
        EXPECT_TRUE(std::any_of(found.rows.begin(), found.rows.end(), [&](const QVariantList &r) { return r[0].toInt() == 1000 + i; }))
            << shown;
    }
}

TEST_F(HostileText, UnknownNamesAreErrorsOnEveryHandle)
{
    for (const char *sql : {"select [Nome inexistente] from CLIENTE", "select \"Nome inexistente\" from CLIENTE",
                            "select Codigo from CLIENTE where [Nome inexistente] = 'Nome inexistente'"}) {
        const Outcome o = rows(QString::fromUtf8(sql));
        EXPECT_TRUE(o.rows.empty()) << sql;
        EXPECT_TRUE(o.error.contains(QLatin1String("Nome inexistente"))) << sql << ": " << o.error.toStdString();
    }
    EXPECT_THROW(empresa->executeNative(QStringLiteral("insert into CLIENTE (Codigo, Nome) values (9, \"Nome inexistente\")")), db::Error);
}

TEST_F(HostileText, BareTrueAndFalseAreNamesAndTheEnginesOwnFunctionsAreNotTheServers)
{
    // SQLite would read these as constants or run its own functions, which can hold the handle
    for (const char *sql : {"select Codigo from CLIENTE where [true]", "select Codigo from CLIENTE where false = 1",
                            "select randomblob(1000000000)", "select printf('%.*c', 2000000000, 'x')",
                            "select zeroblob(1000000000)", "select Codigo from CLIENTE where sqlite_version() <> ''"}) {
        const Outcome o = rows(QString::fromUtf8(sql));
        EXPECT_TRUE(o.rows.empty()) << sql;
        EXPECT_FALSE(o.error.isEmpty()) << sql;
    }
    // functions the server has under the same name still run
    const Outcome o = rows(QStringLiteral("select upper(Nome), abs(-Codigo), coalesce(null, 1) from CLIENTE where Codigo = 1"));
    EXPECT_TRUE(o.error.isEmpty()) << o.error.toStdString();
    EXPECT_EQ(o.rows.size(), 1u);
}

}
