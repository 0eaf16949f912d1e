// Rewriting a statement's lines by whole names: the receivable form's statements turned
// into the payable side's, and marked lines replaced.
#include "platform/db/Dataset.h"
#include "platform/db/SqlTokens.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: the statement, the name looked for, its replacement, how case is compared,
// and both the text and the count expected, so a right text with a wrong count still fails.
struct Caso {
    const char *sql;
    const char *de;
    const char *para;
    Qt::CaseSensitivity cs;
    const char *esperado;
    int trocas;
};

TEST(SqlTokens, ReplacesWholeNamesOnly)
{
    // A longer name that merely starts with the one sought does not match: DOCRECIT gives 0 for
    // DOCREC. In the third case `docrec` and `dbo.DocRec` both match whatever their case, take the
    // replacement as spelled and count 2, while DOCRECIT stays. An empty name matches nothing and
    // gives 0.
    const Caso casos[] = {
        {"select * from DOCREC where NUMINT=:CHAVE", "DOCREC", "DOCPAG", Qt::CaseInsensitive,
         "select * from DOCPAG where NUMINT=:CHAVE", 1},
        {"select * from DOCRECIT where DOCRECIT.NUMINT=:NUMINT", "DOCREC", "DOCPAG", Qt::CaseInsensitive,
         "select * from DOCRECIT where DOCRECIT.NUMINT=:NUMINT", 0},
        {"update docrec set X=1 from dbo.DocRec d join DOCRECIT i on i.NUMINT=d.NUMINT", "DOCREC", "DOCPAG",
         Qt::CaseInsensitive, "update DOCPAG set X=1 from dbo.DOCPAG d join DOCRECIT i on i.NUMINT=d.NUMINT", 2},
        {"select * from docrec", "DOCREC", "DOCPAG", Qt::CaseSensitive, "select * from docrec", 0},
        // strings, quoted names, comments and parameters stay
        {"select 'DOCREC' as T, \"DOCREC\" , [DOCREC] from DOCREC /* DOCREC */ -- DOCREC\nwhere a=:DOCREC",
         "DOCREC", "DOCPAG", Qt::CaseInsensitive,
         "select 'DOCREC' as T, \"DOCREC\" , [DOCREC] from DOCPAG /* DOCREC */ -- DOCREC\nwhere a=:DOCREC", 1},
        {"where T='it''s DOCREC' and DOCREC.X=1", "DOCREC", "DOCPAG", Qt::CaseInsensitive,
         "where T='it''s DOCREC' and DOCPAG.X=1", 1},
        // a comment or a string spanning lines
        {"select /* DOCREC\nDOCREC */ DOCREC\nfrom X", "DOCREC", "DOCPAG", Qt::CaseInsensitive,
         "select /* DOCREC\nDOCREC */ DOCPAG\nfrom X", 1},
        {"lcba2hdr where ChaveDocrec=:NUMINT", "ChaveDocrec", "ChaveDocpag", Qt::CaseInsensitive,
         "lcba2hdr where ChaveDocpag=:NUMINT", 1},
        // accented names are whole names too
        {"select Descrição, DescriçãoX from T", "Descrição", "Nome", Qt::CaseInsensitive,
         "select Nome, DescriçãoX from T", 1},
        {"select 1 from T", "", "X", Qt::CaseInsensitive, "select 1 from T", 0},
    };
    for (const Caso &c : casos) {
        QStringList linhas = QString::fromUtf8(c.sql).split(u'\n');
        // The list is changed in place; the result is the number of names replaced, not of lines
        // touched.
        const int trocas = db::replaceSqlName(linhas, QString::fromUtf8(c.de), QString::fromUtf8(c.para), c.cs);
        EXPECT_EQ(linhas.join(u'\n'), QString::fromUtf8(c.esperado)) << c.sql;
        EXPECT_EQ(trocas, c.trocas) << c.sql;
    }
}

TEST(SqlTokens, DatasetStatementAndMarkedLines)
{
    db::Dataset d(QStringLiteral("qryDocrecba"));
    d.setSql(QStringList{QStringLiteral("select * from docrecba"), QStringLiteral("where numint=:NUMINT /*chave*/"),
                         QStringLiteral("/*order*/")});
    // No case argument here: DOCRECBA still finds `docrecba`, so the default ignores case.
    EXPECT_EQ(db::replaceSqlName(d, QStringLiteral("DOCRECBA"), QStringLiteral("docpagba")), 1);
    EXPECT_EQ(d.sql().value(0), QStringLiteral("select * from docpagba"));
    EXPECT_EQ(d.params().count(), 1) << "the parameter is still there";

    EXPECT_EQ(db::replaceMarkedSqlLine(d, QStringLiteral("/*CHAVE*/"), QStringLiteral("where numint=:NUMINT and X=1")), 1);
    // An absent marker gives -1 and leaves the statement alone, which the comparison of all three
    // lines below confirms.
    EXPECT_EQ(db::replaceMarkedSqlLine(d, QStringLiteral("/*ausente*/"), QStringLiteral("x")), -1);
    EXPECT_EQ(d.sql(), (QStringList{QStringLiteral("select * from docpagba"), QStringLiteral("where numint=:NUMINT and X=1"),
                                    QStringLiteral("/*order*/")}));
}

}
