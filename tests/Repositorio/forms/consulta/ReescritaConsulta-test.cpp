// The lookup window's rewriting of statements: limit, condition, column expression and order,
// each a table of statements.
#include "Repositorio/forms/consulta/ReescritaConsulta.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
    const char *nome;
    QString comando;
    int limite;
    QString esperado;
};

class Limite : public ::testing::TestWithParam<Caso> {};

TEST_P(Limite, TextoDeLimiteLogoDepoisDoPrimeiroSelect)
{
    const Caso &c = GetParam();
    EXPECT_EQ(AplicarLimite(c.comando, c.limite), c.esperado) << c.nome;
}

const QString comLimite = QStringLiteral("select TOP 0000100  Nome from Clientes");

INSTANTIATE_TEST_SUITE_P(
    Tabela, Limite,
    ::testing::Values(
        Caso{"insere", "select Nome from Clientes", 100, comLimite},
        Caso{"zero devolve o original", comLimite, 0, "select Nome from Clientes"},
        Caso{"segundo limite substitui o primeiro", AplicarLimite("select Nome from Clientes", 25), 40,
             "select TOP 0000040  Nome from Clientes"},
        Caso{"depois de distinct", "select distinct Nome from Clientes", 25,
             "select distinct TOP 0000025  Nome from Clientes"},
        Caso{"distinct removido", "select distinct TOP 0000025  Nome from Clientes", 0,
             "select distinct Nome from Clientes"},
        Caso{"top do proprio comando fica", "select top 0 * from Clientes", 100, "select top 0 * from Clientes"},
        Caso{"top do proprio comando nao e removido", "select top 0 * from Clientes", 0, "select top 0 * from Clientes"},
        Caso{"select em comentario e literal", "-- select antigo\nselect 'select' as s from T", 5,
             "-- select antigo\nselect TOP 0000005  'select' as s from T"},
        Caso{"sub-consulta no select", "select (select max(v) from U) m from T", 7,
             "select TOP 0000007  (select max(v) from U) m from T"},
        Caso{"acima do maximo", "select a from T", 5000000, "select TOP 0999999  a from T"},
        Caso{"sem select", "exec sp_helplogins", 10, "exec sp_helplogins"},
        Caso{"uniao limitada por inteiro", "select a from T union select a from U order by 1", 10,
             "SELECT TOP 0000010  * FROM (select a from T union select a from U\n) AS Consulta order by 1"}),
    [](const auto &info) { return "caso" + std::to_string(info.index); });

struct CasoCondicao {
    const char *nome;
    QString comando, condicao, esperado;
};

class Condicao : public ::testing::TestWithParam<CasoCondicao> {};

TEST_P(Condicao, CondicaoEntreParentesesNaClausulaDaConsultaPrincipal)
{
    const CasoCondicao &c = GetParam();
    EXPECT_EQ(InserirCondicao(c.comando, c.condicao), c.esperado) << c.nome;
}

const QString cond = QStringLiteral("[Nome] >= :PARAMETRO");

INSTANTIATE_TEST_SUITE_P(
    Tabela, Condicao,
    ::testing::Values(
        CasoCondicao{"condicao em branco com marcador", "select a from T /*WHERE*/", "  ", "select a from T /*WHERE*/"},
        CasoCondicao{"marcador", "select a from T /*where*/ order by a", cond,
                     "select a from T  WHERE ([Nome] >= :PARAMETRO)  order by a"},
        CasoCondicao{"marcador dentro de literal nao conta", "select '/*WHERE*/' as x from T", cond,
                     "select '/*WHERE*/' as x from T WHERE ([Nome] >= :PARAMETRO)"},
        CasoCondicao{"where proprio com or fica entre parenteses", "select a from T where b = 1 or c = 2 order by a", cond,
                     "select a from T where ([Nome] >= :PARAMETRO) AND (b = 1 or c = 2) order by a"},
        CasoCondicao{"sem where antes do order by", "select a from T order by a", cond,
                     "select a from T WHERE ([Nome] >= :PARAMETRO) order by a"},
        CasoCondicao{"where de sub-consulta", "select a, (select max(x) from U where U.k = T.k) m from T", cond,
                     "select a, (select max(x) from U where U.k = T.k) m from T WHERE ([Nome] >= :PARAMETRO)"},
        CasoCondicao{"where em literal", "select 'where' as w from T", cond,
                     "select 'where' as w from T WHERE ([Nome] >= :PARAMETRO)"},
        CasoCondicao{"where em comentario", "select a from T -- sem where", cond,
                     "select a from T WHERE ([Nome] >= :PARAMETRO) -- sem where"},
        CasoCondicao{"where em nome entre colchetes", "select [where] from T", cond,
                     "select [where] from T WHERE ([Nome] >= :PARAMETRO)"},
        CasoCondicao{"comentario de linha no fim do where", "select a from T where b = 1 -- fim\norder by a", cond,
                     "select a from T where ([Nome] >= :PARAMETRO) AND (b = 1) -- fim\norder by a"},
        CasoCondicao{"group by sem having", "select a, count(*) n from T group by a order by a", "count(*) > 1",
                     "select a, count(*) n from T group by a HAVING (count(*) > 1) order by a"},
        CasoCondicao{"group by com having", "select a from T where z = 0 group by a having count(*) > 1", "a >= :P",
                     "select a from T where z = 0 group by a having (a >= :P) AND (count(*) > 1)"},
        CasoCondicao{"coluna chamada GroupName nao agrupa", "select GroupName from T", cond,
                     "select GroupName from T WHERE ([Nome] >= :PARAMETRO)"},
        CasoCondicao{"group by so na sub-consulta",
                     "select a from T where a in (select k from U group by k)", cond,
                     "select a from T where ([Nome] >= :PARAMETRO) AND (a in (select k from U group by k))"},
        CasoCondicao{"uniao filtrada por inteiro", "select a from T where x = 1 union select a from U order by 1", "a > 0",
                     "SELECT * FROM (select a from T where x = 1 union select a from U\n) AS Consulta WHERE (a > 0) order by 1"},
        CasoCondicao{"depois do ir para o final", "select a from T order by [a] desc--ift", cond,
                     "select a from T WHERE ([Nome] >= :PARAMETRO) order by [a] desc--ift"},
        CasoCondicao{"ponto e virgula", "select a from T;", cond, "select a from T WHERE ([Nome] >= :PARAMETRO);"}),
    [](const auto &info) { return "caso" + std::to_string(info.index); });

struct CasoColuna {
    QString comando;
    int posicao;
    QString campo, esperado;
};

class Coluna : public ::testing::TestWithParam<CasoColuna> {};

TEST_P(Coluna, ExpressaoDoItemDaListaSemApelido)
{
    const CasoColuna &c = GetParam();
    EXPECT_EQ(ObterExpressaoDaColuna(c.comando, c.posicao, c.campo), c.esperado) << c.comando.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, Coluna,
    ::testing::Values(
        CasoColuna{"select IsNull(a, b) as X, c from T", 2, "c", "c"},
        CasoColuna{"select IsNull(a, b) as X, c from T", 1, "X", "IsNull(a, b)"},
        CasoColuna{"select * from T", 3, "Nome", "Nome"},
        CasoColuna{"select T.*, U.x from T join U on U.k = T.k", 1, "Codigo", "Codigo"},
        CasoColuna{"select Total = sum(v), b from T group by b", 1, "Total", "sum(v)"},
        CasoColuna{"select C.Nome NomeCliente from C", 1, "NomeCliente", "C.Nome"},
        CasoColuna{"select C.Nome from C", 1, "Nome", "C.Nome"},
        CasoColuna{"select TOP 0000100  a, b from T", 1, "a", "a"},
        CasoColuna{"select distinct TOP 0000100  a, b from T", 1, "a", "a"},
        CasoColuna{"select top (10) percent a from T", 1, "a", "a"},
        CasoColuna{"select case when a = 1 then 'x' else 'y' end as Tipo from T", 1, "Tipo",
                   "case when a = 1 then 'x' else 'y' end"},
        CasoColuna{"select a as [Nome do Campo] from T", 1, "Nome do Campo", "a"},
        CasoColuna{"select (select max(v) from U where U.k = T.k) as Maior, T.Nome from T", 2, "Nome", "T.Nome"},
        CasoColuna{"select Classe, 'a,b' as Lista from T", 2, "Lista", "'a,b'"},
        CasoColuna{"select a from T union select b from U", 1, "a", "a"},
        CasoColuna{"select a from T", 5, "z", "z"}));

TEST(PosicaoNoResultado, PeloApelidoOuPeloNomeDaColuna)
{
    const QString sql = QStringLiteral("select a, IsNull(b, 0) as Valor, C.Nome, Total = sum(x) from C");
    EXPECT_EQ(PosicaoNoResultado(sql, QStringLiteral("nome")), 3);
    EXPECT_EQ(PosicaoNoResultado(sql, QStringLiteral("VALOR")), 2);
    EXPECT_EQ(PosicaoNoResultado(sql, QStringLiteral("Total")), 4);
    EXPECT_EQ(PosicaoNoResultado(sql, QStringLiteral("x")), 0);
    EXPECT_EQ(PosicaoNoResultado(QStringLiteral("select *, a from T"), QStringLiteral("a")), 0);
}

TEST(Ordem, SoAOrdemDaConsultaPrincipal)
{
    const QString sub = QStringLiteral("select a from T where k in (select top 1 k from U order by k) ");
    EXPECT_EQ(RemoverOrdem(sub + QStringLiteral("order by [a] desc--ift")), sub);
    EXPECT_EQ(CampoDaOrdem(sub + QStringLiteral("order by [a] desc--ift")), QStringLiteral("a"));
    EXPECT_EQ(RemoverOrdem(sub), sub);
    EXPECT_EQ(CampoDaOrdem(sub), QString());
    // A name that contains ORDER is no clause.
    EXPECT_EQ(RemoverOrdem(QStringLiteral("select Borderô from T")), QStringLiteral("select Borderô from T"));
    EXPECT_EQ(CampoDaOrdem(QStringLiteral("select a from T order by 2")), QStringLiteral("2"));
}

}
