/*
 * Checks the text routines that work on SQL statements, connection strings and edit masks, mostly
 * through tables of input and expected result. No database is opened: the routines take strings or
 * lists of lines, and two of them change the list they are given. A failing row prints its input,
 * so it can be found in its table.
 */
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/RotinasSQL.h"

#include <gtest/gtest.h>

namespace {

// Reads up to the terminating zero, so the tables can hold accented text as plain UTF-16 literals.
QString u(const char16_t *s) { return QString::fromUtf16(s); }

// Without a loaded dictionary the table keeps the spelling of the statement.
class SemDicionario : public ::testing::Test {
protected:
    // The dictionary is global, so it is dropped before each test instead of being assumed absent.
    void SetUp() override { FinalizarDicionario(); }
};

using ExtrairTabelaDoSQLTest = SemDicionario;

TEST_F(ExtrairTabelaDoSQLTest, Casos)
{
    // A lower-case dbo. is removed while DBO. and a database prefix stay. Brackets and parentheses
    // are stripped, a comma ends the name, and line breaks separate words as blanks do. The FROM
    // inside DATAFROM is not taken for the keyword, and a statement without one gives empty text.
    const std::pair<const char16_t *, const char16_t *> casos[] = {
        {u"select * from dbo.Veículo", u"Veículo"},
        {u"SELECT A, B FROM DOCPAG D WHERE X = 1", u"DOCPAG"},
        {u"select *\r\nfrom\r\nPEMPRESA", u"PEMPRESA"},
        {u"select *\nfrom\nPEMPRESA", u"PEMPRESA"},
        {u"select * from [Minha Tabela] T", u"Minha Tabela"},
        {u"select * from DBO.Tabela", u"DBO.Tabela"},
        {u"select * from TABELASQVR..CIDADE", u"TABELASQVR..CIDADE"},
        {u"select * from (X)", u"X"},
        {u"select * from A,B", u"A"},
        {u"select DATAFROM from T", u"T"},
        {u"select 1", u""},
        {u"", u""}};
    for (const auto &[sql, tabela] : casos) {
        EXPECT_EQ(ExtrairTabelaDoSQL(u(sql)), u(tabela)) << u(sql).toStdString();
    }
}

TEST(ObterCampoOrigemSQL, Casos)
{
    struct Caso {
        const char16_t *sql, *campo, *origem;
    };
    // A DD comment after the column overrides the column itself, and an alias leads back to the
    // expression before it. A source found in the statement comes back in upper case without
    // brackets or quotes, while a field that is not found is returned just as it was asked for.
    const Caso casos[] = {
        // the alias prefix stays, so the lookup goes to table D
        {u"select D.VALOR from DOCPAG D", u"VALOR", u"D.VALOR"},
        {u"select D.VALOR/*DD=DOCPAG.VALOR*/ from DOCPAG D", u"VALOR", u"DOCPAG.VALOR"},
        {u"select D.[VALOR]/*DD=[DOCPAG].[VALOR]*/ from DOCPAG D", u"Valor", u"DOCPAG.VALOR"},
        {u"select * from DOCPAG", u"Valor", u"Valor"},
        {u"select D.VALOR as Total from DOCPAG D", u"Total", u"D.VALOR"},
        {u"select D.VALOR AS [Total Geral] from DOCPAG D", u"Total Geral", u"D.VALOR"},
        {u"select D.VALOR AS \"Total\" from DOCPAG D", u"Total", u"D.VALOR"},
        {u"select \"Valor\" from DOCPAG", u"Valor", u"VALOR"},
        {u"select [Valor] from DOCPAG", u"Valor", u"VALOR"},
        {u"select X.Valor from BANCO..DOCPAG X", u"Valor", u"X.VALOR"},
        {u"select BANCO..DOCPAG.Valor from BANCO..DOCPAG", u"Valor", u"DOCPAG.VALOR"},
        {u"select VALOR, Pago from DOCPAG", u"Falta", u"Falta"},
        // a name that begins another is not taken for it
        {u"select CODIGO, X.COD from T X", u"COD", u"X.COD"},
        {u"select A.X as CODIGO, B.Y as C from T", u"C", u"B.Y"},
        {u"select Situação from Veículo", u"SITUAÇÃO", u"SITUAÇÃO"}};
    for (const Caso &c : casos) {
        EXPECT_EQ(ObterCampoOrigemSQL(u(c.sql), u(c.campo)), u(c.origem)) << u(c.sql).toStdString();
    }
}

TEST(ObterNomeBanco, DaStringDeConexao)
{
    // The name is the Initial Catalog value, ended by a semicolon or by the end of the string.
    // Without that entry the result is empty.
    EXPECT_EQ(ObterNomeBanco(QStringLiteral("Provider=SQLite;Data Source=/srv;Initial Catalog=Geral1;User ID=a")),
              QStringLiteral("Geral1"));
    EXPECT_EQ(ObterNomeBanco(QStringLiteral("Provider=SQLite;Initial Catalog=Emp")), QStringLiteral("Emp"));
    EXPECT_EQ(ObterNomeBanco(QStringLiteral("Provider=SQLite;Data Source=/srv")), QString());
}

TEST(SubstituirTabelasQVR, Casos)
{
    struct Caso {
        const char16_t *geral;
        std::vector<const char16_t *> antes, depois;
    };
    // The prefix is found in any case. When the general database has the same name, the line keeps
    // its own spelling; another name is put in brackets; an empty name removes the prefix along
    // with its dots. One line may hold several prefixes, and empty lines stay in place.
    const Caso casos[] = {
        {u"TABELASQVR", {u"select * from TABELASQVR..CIDADE"}, {u"select * from TABELASQVR..CIDADE"}},
        {u"tabelasqvr", {u"select * from TabelasQVR..CIDADE"}, {u"select * from TabelasQVR..CIDADE"}},
        {u"Geral 1",
         {u"select * from tabelasqvr..CIDADE C", u"", u"join TABELASQVR..UF U on TABELASQVR..UF.X = C.X"},
         {u"select * from [Geral 1]..CIDADE C", u"", u"join [Geral 1]..UF U on [Geral 1]..UF.X = C.X"}},
        {u"", {u"select * from TABELASQVR..CIDADE"}, {u"select * from CIDADE"}},
        // a name that holds the prefix itself is written once, not forever
        {u"TABELASQVR..", {u"x TABELASQVR..A"}, {u"x [TABELASQVR..]..A"}}};
    for (const Caso &c : casos) {
        QStringList linhas, esperado;
        for (const char16_t *l : c.antes)
            linhas << u(l);
        for (const char16_t *l : c.depois)
            esperado << u(l);
        // The list is rewritten in place, so the comparison also covers the number and order of
        // its lines.
        SubstituirTabelasQVR(linhas, u(c.geral));
        EXPECT_EQ(linhas, esperado) << u(c.geral).toStdString();
    }
}

TEST(ConverterMascara, Casos)
{
    struct Caso {
        const char16_t *mascara;
        bool texto;
        const char16_t *resultado;
    };
    // The text after the semicolon is laid over the mask position by position. In NNLNN with "  /
    // ", each N over a blank becomes 9 and the L takes the slash, giving 99/99. In NNLNNN with "
    // ." only three positions are covered, so the last three N stay. X becomes a even without a
    // literal part. The flag adds ;0;_ except when the mask itself is empty.
    const Caso casos[] = {
        {u"NNLNN;  /  ", true, u"99/99;0;_"},
        {u"NNLNN;  /  ", false, u"99/99"},
        {u"XXX-NNN", true, u"aaa-NNN;0;_"},
        {u"NNLNNN;  .", true, u"99.NNN;0;_"}, // only the positions the literal part covers
        {u"!99/99/9999;1;_", false, u"!99/99/9999"},
        {u"", true, u""},
        {u";abc", true, u""}};
    for (const Caso &c : casos) {
        EXPECT_EQ(ConverterMascara(u(c.mascara), c.texto), u(c.resultado)) << u(c.mascara).toStdString();
    }
}

TEST(EhDataSetTipoTabela, Casos)
{
    struct Caso {
        const char16_t *tabela, *sql;
        bool tipoTabela;
    };
    // A table name settles it even with no SQL. Otherwise a star must be followed by FROM, in any
    // case and across a line break. A parenthesis right after FROM, as in a subquery, makes the
    // answer false.
    const Caso casos[] = {
        {u"DOCPAG", u"", true},
        {u"", u"select * from dbo.Veículo", true},
        {u"", u"select * from\r\nVeículo", true},
        {u"", u"SELECT * FROM(select A from T) X", false},
        {u"", u"select A, B from T", false},
        {u"", u"select T.* from T", true}, // "* FROM" is all the rule looks for
        {u"", u"select T.*, X.A from T join X", false}};
    for (const Caso &c : casos) {
        EXPECT_EQ(EhDataSetTipoTabela(u(c.tabela), u(c.sql)), c.tipoTabela) << u(c.sql).toStdString();
    }
}

TEST(RemoverLinhasCNS, EsvaziaSemTirarLinhas)
{
    QStringList linhas{QStringLiteral("select * from T"), QStringLiteral("where A = :CNS_STRING"),
                       QStringLiteral("and B = :cns_integer"), QStringLiteral("order by A")};
    // The line with :CNS_STRING becomes empty but keeps its place, so the lines after it keep
    // their indexes. The line with :cns_integer is left as it was.
    RemoverLinhasCNS(linhas);
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("select * from T"), QString(), QStringLiteral("and B = :cns_integer"),
                                   QStringLiteral("order by A")}));
}

}
