#include "Repositorio/core/TextoSQL.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/db/Dataset.h"
#include "Utf16.h"

#include <gtest/gtest.h>

namespace {

using Par = std::pair<const char16_t *, const char16_t *>;

TEST(QuotarIdentificador, SoNomesEntramNoComando)
{
    for (const char16_t *nome : {u"Cliente", u"AlíquotaICMS_2", u"_tmp", u"ção", u"a1", u"Acesso livre a Contas",
                                 u"DOMINIO\\ana"})
        EXPECT_EQ(QuotarIdentificador(q(nome)), u'[' + q(nome) + u']');
    for (const char16_t *nome : {u"", u"1abc", u" a", u"a ", u"a\tb", u"a]", u"x];drop table y--", u"a.b", u"a'b", u"a--",
                                 u"[a]", u"a\"b", u"a²", u"a\nb", u"a;"}) {
        try {
            QuotarIdentificador(q(nome));
            ADD_FAILURE() << "aceitou " << q(nome).toStdString();
        } catch (const EErro &e) {
            EXPECT_TRUE(e.Mensagem().contains(q(nome))) << e.Mensagem().toStdString();
        }
    }
}

TEST(LiteraisSQL, AspasDobradasENumerosConferidos)
{
    EXPECT_EQ(TextoParaLiteralSQL(QStringLiteral("O'Brien")), QStringLiteral("'O''Brien'"));
    EXPECT_EQ(TextoParaLiteralSQL(QStringLiteral("'; delete from t --")), QStringLiteral("'''; delete from t --'"));
    EXPECT_EQ(TextoParaLiteralSQL(QString()), QStringLiteral("''"));

    const Par aceitos[] = {{u"1234,56", u"1234.56"}, {u" -5 ", u"-5"}, {u"", u"0"}, {u"   ", u"0"},
                           {u"0.5", u"0.5"},          {u",5", u".5"},   {u"7", u"7"}};
    for (const auto &[texto, literal] : aceitos) {
        EXPECT_EQ(NumeroParaLiteralSQL(q(texto)), q(literal)) << q(texto).toStdString();
    }
    for (const char16_t *texto : {u"1.234,56", u"1e5", u"1;drop table x", u"--1", u"12a", u"-", u".", u"1 2",
                                  u"0x10", u"+1", u"1-1"})
        EXPECT_THROW(NumeroParaLiteralSQL(q(texto)), EErro) << q(texto).toStdString();
}

TEST(ObterCampoOrdenacao, PrimeiraColunaDepoisDoOrderBy)
{
    const Par casos[] = {
        {u"select * from t order by a,b", u"A,B"}, // a comma does not end the column
        {u"select * from t ORDER BY [Centro de Custo]", u"CENTRO"},
        {u"select * from t order\r\nby\t(campo) desc", u"CAMPO"},
        {u"select * from t order by = x", u"X"},
        {u"select a from t", u""},
        {u"select a from t order", u""},
        {u"select * from t order by ", u""},
    };
    for (const auto &[sql, campo] : casos) {
        EXPECT_EQ(ObterCampoOrdenacao(q(sql)), q(campo)) << q(sql).toStdString();
    }
}

TEST(RemoverOrderBy, CortaAntesDoPrimeiroOrder)
{
    const Par casos[] = {
        {u"select a from t order by a", u"select a from t "},
        {u"select a from t\nOrder By a desc", u"select a from t\n"},
        {u"select a from t", u"select a from t"},
        // a name holding ORDER, a literal, a bracketed name or a sub-query's order stay
        {u"select Borderô, OrdemServico from t order by 1", u"select Borderô, OrdemServico from t "},
        {u"select a from t where b = 'order by' order by a", u"select a from t where b = 'order by' "},
        {u"select [order by] from t", u"select [order by] from t"},
        {u"select * from (select top 5 a from t order by a) x order by a", u"select * from (select top 5 a from t order by a) x "},
        {u"select a from t -- order by a", u"select a from t -- order by a"},
    };
    for (const auto &[sql, esperado] : casos) {
        EXPECT_EQ(RemoverOrderBy(q(sql)), q(esperado)) << q(sql).toStdString();
    }
}

TEST(CitarIdentificadorSQL, ColchetesNaUltimaParte)
{
    const Par casos[] = {
        {u"Tabela", u"[Tabela]"},
        {u"dbo.Tabela", u"dbo.[Tabela]"},
        {u"a.b.c", u"a.b.[c]"},
        {u"T.Centro de Custo", u"T.[Centro de Custo]"},
        {u"[Já citado]", u"[Já citado]"},
        {u"t.\"x y\"", u"t.\"x y\""},
        {u"a]b", u"[a]]b]"}, // a bracket inside cannot close the name early
    };
    for (const auto &[nome, esperado] : casos) {
        EXPECT_EQ(CitarIdentificadorSQL(q(nome)), q(esperado));
    }
}

class FormatarValorSQLTest : public ::testing::Test {
protected:
    FormatarValorSQLTest()
    {
        ds.addField(QStringLiteral("Valor"), db::FieldType::Currency);
        ds.addField(QStringLiteral("Qtd"), db::FieldType::Integer);
        ds.addField(QStringLiteral("Nome"), db::FieldType::String, 3);
        ds.addField(QStringLiteral("NomeLargo"), db::FieldType::WideString, 3);
        ds.addField(QStringLiteral("Obs"), db::FieldType::Memo);
        ds.addField(QStringLiteral("Emissao"), db::FieldType::Date);
        ds.addField(QStringLiteral("Quando"), db::FieldType::DateTime);
        ds.addField(QStringLiteral("Grande"), db::FieldType::LargeInt);
        ds.addField(QStringLiteral("Hora"), db::FieldType::Time);
    }
    db::Dataset ds{QStringLiteral("qry")};
};

TEST_F(FormatarValorSQLTest, LiteralPeloTipoDoCampo)
{
    struct Caso {
        const char16_t *campo, *texto, *literal;
    };
    const Caso casos[] = {
        {u"Valor", u"1234,56", u"1234.56"},
        {u"valor", u" 10 ", u"10"},
        {u"Qtd", u"", u"0"},
        {u"Nome", u"abcd", u"'abc'"},
        {u"Nome", u"O'Brien", u"'O''B'"}, // cut to the size, then the quote doubled
        {u"Nome", u"ab  ", u"'ab'"},
        {u"NomeLargo", u"abcd", u"'abcd'"}, // wide strings are not cut
        {u"Obs", u"it's  ", u"'it''s'"},
        {u"Emissao", u"", u"NULL"},
        // typed day/month/year, written as the database stores dates
        {u"Emissao", u"31/12/2024", u"'2024-12-31 00:00:00'"},
        {u"Quando", u"05/01/2024 10:30", u"'2024-01-05 00:00:00'"},
        {u"Emissao", u"não é data", u"NULL"},
        // a time field is its time of day, typed as the program writes times
        {u"Hora", u"14:30", u"'14:30:00'"},
        {u"Hora", u"14:30:15", u"'14:30:15'"},
        {u"Grande", u"12", u"'12'"},
        {u"Ausente", u"x'y", u"x'y"}, // a field the dataset lacks: the text unchanged
    };
    for (const auto &c : casos) {
        EXPECT_EQ(FormatarValorSQL(ds, q(c.campo), q(c.texto)), q(c.literal)) << q(c.campo).toStdString() << " "
                                                                               << q(c.texto).toStdString();
    }
}

TEST_F(FormatarValorSQLTest, NumeroQueNaoEhNumeroNuncaEntraNoComando)
{
    for (const char16_t *texto : {u"1; delete from DOC", u"1 or 1=1", u"abc"}) {
        try {
            FormatarValorSQL(ds, QStringLiteral("Valor"), q(texto));
            ADD_FAILURE() << "aceitou " << q(texto).toStdString();
        } catch (const EErro &e) {
            EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("Valor")));
        }
    }
}

}
