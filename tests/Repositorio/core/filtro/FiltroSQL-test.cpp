// The search-text grammar of the filters, the conditions it gives and what they find.
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "ModuloConectado.h"

#include "platform/db/Dataset.h"
#include "platform/db/Dialect.h"

#include <gtest/gtest.h>

namespace {

using db::FieldType;

// Builds a column descriptor by hand, so that the grammar can be tested without a database or a
// dataset.
TInfoCampoFiltro Campo(const char *nome, const char *completo, FieldType tipo, int tamanho)
{
    TInfoCampoFiltro c;
    c.Nome = QString::fromUtf8(nome);
    c.NomeCompleto = QString::fromUtf8(completo);
    c.TipoDado = tipo;
    c.Tamanho = tamanho;
    return c;
}

// A text column of length 10 (size 11, as datasets report it), a wide text, a number, a
// date-time and a memo.
std::vector<TInfoCampoFiltro> Campos()
{
    return {Campo("Nome", "[Nome]", FieldType::String, 11), Campo("Obs", "[Obs]", FieldType::WideString, 20),
            Campo("Valor", "C.[Valor]", FieldType::Float, 8), Campo("Data", "[Data]", FieldType::DateTime, 8),
            Campo("Nota", "[Nota]", FieldType::Memo, 0)};
}

// Fixes the columns and the SQLite dialect for the grammar tests, so that the expected conditions
// depend on the search text alone.
QString Filtro(const char *texto)
{
    return MontarFiltroSQL(QString::fromUtf8(texto), Campos(), db::sqliteDialect());
}

struct Caso {
    const char *texto;
    const char *condicao;
};

TEST(MontarFiltroSQL, GramaticaDoTextoDeBusca)
{
    // Words join from left to right: a plain word with OR, a negated one with AND around all that
    // came before. So "a;b;-c;d" means ((a or b) and not c) or d, since AND binds tighter than the
    // last OR. The outer brackets wrap each line and then the whole filter, which is why a single
    // word already stands in several.
    const Caso casos[] = {
        // nothing to filter: empty text, unknown labels, labels in another case, no colon
        {"", ""},
        {"Desconhecido: x", ""},
        {"nome: x\nNOME: y", ""},
        {"Nome x", ""},
        {"Nome: ", ""},
        // the character after the colon is skipped whatever it is
        {"Nome:x", ""},
        {"Nome:xy", "((([Nome]='y')))"},
        {"Nome: x", "((([Nome]='x')))"},
        // patterns, negations and how words of a line combine
        {"Nome: ab%", "((([Nome] LIKE 'ab%')))"},
        {"Nome: -ab%", "((([Nome] NOT  LIKE 'ab%')))"},
        {"Nome: ab%;-abc", "(((([Nome] LIKE 'ab%')) AND ([Nome]<>'abc')))"},
        {"Nome: a;b;-c;d", "(((([Nome]='a') OR ([Nome]='b')) AND ([Nome]<>'c') OR ([Nome]='d')))"},
        {"Nome: +abc;", "((([Nome]='abc')))"},
        {"Nota: %x_", "((([Nota] LIKE '%x_')))"},
        // "%" is an ordinary character of a wide text
        {"Obs: 10%", "((([Obs]='10%')))"},
        // ranges and bounds, unquoted on numbers
        {"Valor: 1:5", "(((C.[Valor]>=1 AND C.[Valor]<=5)))"},
        {"Valor: -1:5", "(((C.[Valor]<1 OR C.[Valor]>5)))"},
        {"Valor: 2.5:", "(((C.[Valor]>=2.5)))"},
        {"Valor: -2.5:", "(((C.[Valor]<2.5)))"},
        {"Valor: :7", "(((C.[Valor]<=7)))"},
        {"Valor: -:7", "(((C.[Valor]>7)))"},
        {"Valor: 3", "(((C.[Valor]=3)))"},
        {"Nome: a:c", "((([Nome]>='a' AND [Nome]<='c')))"},
        // emptiness by type class; "0" on a text is emptiness, not the text 0
        {"Valor: 0", "(((C.[Valor]=0 OR C.[Valor] IS NULL)))"},
        {"Valor: -0", "(((C.[Valor]<>0 AND C.[Valor] IS NOT NULL)))"},
        {"Data: ''", "((([Data] IS NULL)))"},
        {"Data: -''", "((([Data] IS NOT NULL)))"},
        {"Nome: 0", "((([Nome]='           ' OR [Nome] IS NULL)))"},
        {"Nome: -\"\"", "((([Nome]<>'           ' AND [Nome] IS NOT NULL)))"},
        // dates are checked and written as the database reads them
        {"Data: :31/01/2020", "((([Data]<='2020-01-31 00:00:00')))"},
        {"Data: 01/01/2020:31/01/2020", "((([Data]>='2020-01-01 00:00:00' AND [Data]<='2020-01-31 00:00:00')))"},
        // a text longer than the column is cut to its length
        {"Nome: abcdefghijklmno", "((([Nome]='abcdefghij')))"},
        // the comment after " - " is ignored, colons and semicolons included
        {"Nome: a - Descrição: com; separadores", "((([Nome]='a')))"},
        // lines are joined by AND, whatever ends them
        {"Nome: a\r\nValor: 1\rDesconhecido: 2\nData: ''",
         "((([Nome]='a')) AND ((C.[Valor]=1)) AND (([Data] IS NULL)))"},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(Filtro(c.texto), QString::fromUtf8(c.condicao)) << c.texto;
    }
}

TEST(MontarFiltroSQL, TextoDigitadoNaoAlteraOComando)
{
    // The cut to the column's length counts the characters typed, before quotes are doubled: "x'
    // OR '1'='1" keeps its first ten on Nome and all of them on Obs. A semicolon still separates
    // words after a quote, so the DROP line becomes three comparisons, and the first minus of "--"
    // is read as a negation that leaves "-" as the value.
    const Caso casos[] = {
        {"Nome: D'Ávila", "((([Nome]='D''Ávila')))"},
        {"Nome: x' OR '1'='1", "((([Nome]='x'' OR ''1''=')))"},
        {"Obs: x' OR '1'='1", "((([Obs]='x'' OR ''1''=''1')))"},
        {"Nota: %' OR 1=1 --%", "((([Nota] LIKE '%'' OR 1=1 --%')))"},
        {"Obs: '; DROP TABLE CLIENTES; --",
         "(((([Obs]='''') OR ([Obs]='DROP TABLE CLIENTES')) AND ([Obs]<>'-')))"},
        {"Obs: a'/*", "((([Obs]='a''/*')))"},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(Filtro(c.texto), QString::fromUtf8(c.condicao)) << c.texto;
    }
}

TEST(MontarFiltroSQL, RecusaPalavrasVaziasNumerosInvalidosEDatasInvalidas)
{
    // Numbers take digits with one decimal point: a comma, an exponent, a hexadecimal prefix or a
    // sign inside a range is refused. Dates must exist in the calendar and carry no time. An empty
    // word is refused wherever it stands, except after a final semicolon, which the grammar above
    // accepts.
    const char *const recusados[] = {
        "Nome: a;;b", "Nome: ;a", "Nome: a; ;b", "Nome: -", "Nome: +", "Nome: a;+",
        "Valor: abc", "Valor: 1,5", "Valor: 1.2.3", "Valor: 1 OR 1=1", "Valor: 1) OR (1=1",
        "Valor: 1;2); DROP TABLE CLIENTES; --", "Valor: 1:-5", "Valor: 0x10", "Valor: :", "Valor: 1e3",
        "Data: 32/01/2020", "Data: ontem", "Data: 01/01/2020 10:30",
        // a bad word anywhere stops the whole filter
        "Nome: a\nValor: x",
    };
    for (const char *texto : recusados) {
        EXPECT_THROW(Filtro(texto), EErro) << texto;
    }
}

TEST(MontarFiltroSQL, UmaColunaDoDicionario)
{
    // The dictionary may already have been started by another test of the same process, so it is
    // started only when needed.
    if (!DicionarioIniciado())
        IniciarDicionario();
    // With true the text holds only search words, with no label, and the blanks around it are
    // dropped. With false, as in the next call, it holds labelled lines, and the "Data" line is
    // ignored because the only column known is the one named.
    EXPECT_EQ(MontarFiltroSQL(QStringLiteral("  natal;páscoa "), QStringLiteral("FERIADOS.DESCRICAO"), true),
              QStringLiteral("(((FERIADOS.DESCRICAO='natal') OR (FERIADOS.DESCRICAO='páscoa')))"));
    EXPECT_EQ(MontarFiltroSQL(QStringLiteral("Descrição: n%\nData: ''"), QStringLiteral("FERIADOS.DESCRICAO"), false),
              QStringLiteral("(((FERIADOS.DESCRICAO LIKE 'n%')))"));
    // A value as long as the column (60) is kept whole.
    const QString sessenta(60, u'a');
    // The text has 61 characters; the last one, the "b", is cut and the sixty before it stay.
    EXPECT_EQ(MontarFiltroSQL(sessenta + u'b', QStringLiteral("FERIADOS.DESCRICAO"), true),
              QStringLiteral("(((FERIADOS.DESCRICAO='%1')))").arg(sessenta));
    // EXPECT_THROW would not show the message, so the exception is caught here and its text
    // compared. FAIL covers the case in which nothing is thrown for a name without a table.
    try {
        MontarFiltroSQL(QStringLiteral("x"), QStringLiteral("DESCRICAO"), true);
        FAIL() << "sem tabela";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(),
                  QStringLiteral("Parâmentro NomeCompletoCampo na chamada a MontarFiltroSQL deve estar no format Tabela.Campo"));
    }
}

// Runs the conditions against real rows, where null values, the collation and date times decide
// what is found. The open dataset clientes supplies the column descriptors, and Encontrados puts
// the condition made from them into a second query.
class FiltroNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        Criar(QStringLiteral("CREATE TABLE CLIENTES (Codigo INTEGER PRIMARY KEY, Nome VARCHAR(10) COLLATE PTBR_CI_AI, "
                             "Obs NVARCHAR(20) COLLATE PTBR_CI_AI, Valor FLOAT, Data DATETIME)"));
        // Each row is there for an edge: 3 has a quote in the name and a null value, 4 an empty
        // name and the value 0, 6 a null name. Row 2 is dated 31 January at 10:00, so a range
        // ending on 31/01/2020, which means midnight, leaves it out.
        Criar(QStringLiteral("INSERT INTO CLIENTES VALUES "
                             "(1, 'José', 'vip', 10.5, '2020-01-15 00:00:00'),"
                             "(2, 'JOAO', NULL, 3, '2020-01-31 10:00:00'),"
                             "(3, 'D''Ávila', '10%', NULL, NULL),"
                             "(4, '', 'x', 0, '2020-02-01 00:00:00'),"
                             "(5, 'Maria', 'vip', 7, '2019-12-31 00:00:00'),"
                             "(6, NULL, NULL, 12, NULL)"));
        clientes.setConnection(&ModuloDados->Empresa);
        clientes.setSql(QStringLiteral("select C.Codigo, C.Nome, C.Obs, C.Valor, C.Data from CLIENTES C"));
        clientes.open();
        // The added full stop makes the labels differ from the field names, so the cases show that
        // a search line is matched by label. Codigo keeps its default label, which is its field
        // name.
        for (const char *rotulo : {"Nome", "Obs", "Valor", "Data"})
            clientes.fieldByName(QString::fromLatin1(rotulo)).setDisplayLabel(QString::fromLatin1(rotulo) + u'.');
    }

    // Returns the codes of the rows that the filter finds, in order. The filter must give a
    // condition: an empty one would leave "where" with nothing after it and break the statement.
    // The alias C has to stay the same as in the query of clientes, because the conditions name
    // it.
    QList<int> Encontrados(const QString &filtro)
    {
        const QString condicao = MontarFiltroSQL(filtro, clientes);
        db::Dataset d(QStringLiteral("qryFiltrada"));
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select Codigo from CLIENTES C where ") + condicao + QStringLiteral(" order by Codigo"));
        d.open();
        QList<int> r;
        for (d.first(); !d.eof(); d.next())
            r << d.field(0).asInteger();
        return r;
    }

    db::Dataset clientes{QStringLiteral("qryClientes")};
};

TEST_F(FiltroNoBanco, DescritoresVemDosCamposDoDataset)
{
    const TInfoCampoFiltro nome(&clientes.fieldByName(QStringLiteral("Nome")));
    EXPECT_EQ(nome.Nome, QStringLiteral("Nome."));
    // The alias of the query goes into the full name, so the condition stays clear when several
    // tables are joined. A query with "*" has no alias to take, and below the name is the field's
    // alone.
    EXPECT_EQ(nome.NomeCompleto, QStringLiteral("C.[NOME]"));
    EXPECT_EQ(nome.TipoDado, FieldType::String);
    EXPECT_EQ(nome.Tamanho, 11);

    db::Dataset todas(QStringLiteral("qryTodas"));
    todas.setConnection(&ModuloDados->Empresa);
    todas.setSql(QStringLiteral("SELECT * FROM CLIENTES"));
    todas.open();
    EXPECT_EQ(TInfoCampoFiltro(&todas.fieldByName(QStringLiteral("Valor"))).NomeCompleto, QStringLiteral("[Valor]"));
    EXPECT_EQ(MontarFiltroSQL(QStringLiteral("Valor: 3"), todas), QStringLiteral("((([Valor]=3)))"));
}

TEST_F(FiltroNoBanco, CondicoesEncontramAsLinhasSemDistinguirCaixaNemAcentos)
{
    // Null never satisfies a negated pattern or a range in SQL, so "-jo%" leaves out row 6 and
    // "-3:10.5" leaves out row 3, finding only 0 and 12. "Nome.: 0" finds the empty name of row 4
    // and the null one of row 6, and "Valor.: 0" takes null together with zero.
    const struct {
        const char *filtro;
        QList<int> codigos;
    } casos[] = {
        {"Nome.: jose", {1}},
        {"Nome.: JO%", {1, 2}},
        {"Nome.: -jo%", {3, 4, 5}},
        {"Nome.: d'avila", {3}},
        {"Nome.: maria;joão", {2, 5}},
        {"Nome.: 0", {4, 6}},
        {"Nome.: -0", {1, 2, 3, 5}},
        {"Nome.: a:k", {1, 2, 3}},
        {"Obs.: 10%", {3}},
        {"Obs.: VIP;-''", {1, 5}},
        {"Valor.: 3:10.5", {1, 2, 5}},
        {"Valor.: -3:10.5", {4, 6}},
        {"Valor.: 0", {3, 4}},
        {"Data.: 01/01/2020:31/01/2020", {1}},
        {"Data.: :31/12/2019", {5}},
        {"Data.: ''", {3, 6}},
        {"Nome.: jo%\nValor.: 3", {2}},
        // ((jo% OR maria) AND NOT joão) OR d%
        {"Nome.: jo%;maria;-joão;d%", {1, 3, 5}},
        // hostile texts find nothing and break nothing
        {"Nome.: x' OR '1'='1", {}},
        {"Obs.: '; DROP TABLE CLIENTES; --", {}},
        {"Obs.: %' OR 1=1 --%", {}},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(Encontrados(QString::fromUtf8(c.filtro)), c.codigos) << c.filtro;
    }
    // Asked directly and not through Encontrados, which needs a condition to put after "where".
    EXPECT_EQ(MontarFiltroSQL(QString(), clientes), QString());
    EXPECT_EQ(Encontrados(QStringLiteral("Codigo: 1")), QList<int>{1}) << "the table is still there";
}

}
