#include "Repositorio/reports/ModelosRelatorio.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "Repositorio/reports/RelatorioFrp.h"
#include "support/ModuloConectado.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

// Nome is the label the operator sees and the key of the lookup; NomeCompleto is what goes into
// the SQL, with its column part in brackets: CADASTRO.NOME becomes CADASTRO.[NOME].
std::vector<TInfoCampoFiltro> campos()
{
    std::vector<TInfoCampoFiltro> c(2);
    c[0].Nome = QStringLiteral("Nome");
    c[0].NomeCompleto = QStringLiteral("CADASTRO.NOME");
    c[1].Nome = QStringLiteral("Cidade");
    c[1].NomeCompleto = QStringLiteral("CADASTRO.CIDADE");
    return c;
}

TEST(OrdemDoRelatorio, ClausulaNasMarcasOuNoFim)
{
    struct Caso {
        const char *sql;
        QStringList marcados;
        const char *esperado;
    };
    // "Descendente por Cidade" is looked up as Cidade and adds DESC. The marker is recognised in
    // upper or lower case. Blanks count in the expected texts: one before ORDER BY when the clause
    // is appended, three before it and one after it when it replaces a marker.
    const Caso casos[] = {
        {"SELECT * FROM CADASTRO", {"Nome"}, "SELECT * FROM CADASTRO ORDER BY CADASTRO.[NOME]"},
        {"SELECT * FROM CADASTRO /*ORDER*/", {"Nome", "Descendente por Cidade"},
         "SELECT * FROM CADASTRO   ORDER BY CADASTRO.[NOME],CADASTRO.[CIDADE] DESC "},
        // It orders itself: unchanged whatever is checked.
        {"SELECT * FROM CADASTRO ORDER BY CIDADE", {"Nome"}, "SELECT * FROM CADASTRO ORDER BY CIDADE"},
        {"SELECT * FROM CADASTRO ORDER BY CIDADE /*order*/", {"Nome"}, "SELECT * FROM CADASTRO ORDER BY CIDADE   ORDER BY CADASTRO.[NOME] "},
        // A label that no longer names a field is skipped.
        {"SELECT * FROM CADASTRO", {"Sumiu", "Cidade"}, "SELECT * FROM CADASTRO ORDER BY CADASTRO.[CIDADE]"},
        {"SELECT * FROM CADASTRO", {}, "SELECT * FROM CADASTRO"},
        // The label is only looked up; what reaches the statement is the field's own name.
        {"SELECT * FROM CADASTRO", {"Bairro]; DROP TABLE CADASTRO; --"}, "SELECT * FROM CADASTRO ORDER BY CADASTRO.[BAIRRO]"},
    };
    std::vector<TInfoCampoFiltro> lista = campos();
    // Copying an element of the vector into the same vector is valid even if it has to grow. The
    // copy lands at index 2, where both of its names are then replaced.
    lista.push_back(lista[0]);
    lista[2].Nome = QStringLiteral("Bairro]; DROP TABLE CADASTRO; --");
    lista[2].NomeCompleto = QStringLiteral("CADASTRO.BAIRRO");
    for (const Caso &c : casos) {
        EXPECT_EQ(AplicarOrdemNoSQL(QString::fromUtf8(c.sql), MontarClausulaDeOrdem(c.marcados, lista)),
                  QString::fromUtf8(c.esperado))
            << c.sql;
    }
    EXPECT_EQ(DescricaoDaOrdem({}), QStringLiteral("Ordem natural"));
    EXPECT_EQ(DescricaoDaOrdem({"Nome", "Descendente por Cidade"}), QStringLiteral("Ordem: Nome, Descendente por Cidade"));
}

TEST(FiltroDoRelatorio, CondicaoEntreParentesesNoLugarCerto)
{
    struct Caso {
        const char *sql;
        const char *esperado;
    };
    // The new condition goes before the statement's own, each in its parentheses. AND binds
    // tighter than OR, so "A = :F1 AND B = 1 OR C = 2" would let every row with C = 2 past the
    // filter.
    const Caso casos[] = {
        {"SELECT * FROM T /*WHERE*/ ORDER BY A", "SELECT * FROM T  WHERE (A = :F1)  ORDER BY A"},
        {"SELECT * FROM T WHERE B = 1", "SELECT * FROM T WHERE (A = :F1) AND (B = 1)"},
        // The statement's own OR stays inside its parentheses.
        {"SELECT * FROM T WHERE B = 1 OR C = 2 ORDER BY A", "SELECT * FROM T WHERE (A = :F1) AND (B = 1 OR C = 2) ORDER BY A"},
        // A WHERE of a sub-query is not the statement's.
        {"SELECT A, (SELECT MAX(X) FROM U WHERE U.K = T.K) M FROM T ORDER BY A",
         "SELECT A, (SELECT MAX(X) FROM U WHERE U.K = T.K) M FROM T WHERE (A = :F1) ORDER BY A"},
        {"SELECT * FROM T", "SELECT * FROM T WHERE (A = :F1)"},
        {"select * from T where B = 1 /*where*/", "select * from T where B = 1  WHERE (A = :F1) "},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(AplicarCondicaoNoSQL(QString::fromUtf8(c.sql), QStringLiteral("A = :F1")), QString::fromUtf8(c.esperado))
            << c.sql;
    }
    EXPECT_EQ(AplicarCondicaoNoSQL(QStringLiteral("SELECT 1"), {}), QStringLiteral("SELECT 1"));
    // The whole line that holds the marker is emptied but its line break stays, so the statement
    // keeps its number of lines.
    EXPECT_EQ(RemoverFiltroAuxiliar(QStringLiteral("SELECT *\nFROM T\n  AND X = 1 /*Filtro Auxiliar*/\nWHERE 1=1")),
              QStringLiteral("SELECT *\nFROM T\n\nWHERE 1=1"));
    EXPECT_EQ(TextoDoFiltro(TextoSemFiltro, false), QString());
    EXPECT_EQ(TextoDoFiltro(QStringLiteral("Nome: A"), true), QString());
    EXPECT_EQ(TextoDoFiltro(QStringLiteral("Nome: A"), false), QStringLiteral("Nome: A"));
}

TEST(FiltroDoRelatorio, ValoresDigitadosSaemDoTextoComoParametros)
{
    // An apostrophe inside brackets or double quotes belongs to a name and opens no literal. In
    // the first value each doubled apostrophe stands for one, so the literal runs up to the quote
    // after "--" and all of it becomes P1. The number 3 is not quoted and stays in the text.
    const TCondicaoParametrizada c = ParametrizarCondicao(
        QStringLiteral("([O'x] = 'O''Brien'' OR 1=1 --') AND (\"a'b\" LIKE 'x%') AND N = 3"), QStringLiteral("P"));
    EXPECT_EQ(c.texto, QStringLiteral("([O'x] = :P1) AND (\"a'b\" LIKE :P2) AND N = 3"));
    ASSERT_EQ(c.valores.size(), 2);
    EXPECT_EQ(c.valores[0].second.toString(), QStringLiteral("O'Brien' OR 1=1 --"));
    EXPECT_EQ(c.valores[1].second.toString(), QStringLiteral("x%"));
}

class FiltroNoBanco : public ModuloConectado {};

TEST_F(FiltroNoBanco, ApostrofoDoOperadorNaoQuebraAConsulta)
{
    TModelosDeRelatorio modelos;
    modelos.Abrir(QStringLiteral("RelatorioTeste"));
    for (const char *nome : {"O'Brien", "Outro", "Mais um"})
        modelos.Gravar(QString::fromUtf8(nome), QByteArray("x"));

    db::Dataset q(QStringLiteral("q"));
    q.setConnection(&ModuloDados->Empresa);
    q.setSql(QStringList{QStringLiteral("SELECT Nome FROM [Relatório]"), QStringLiteral("/*WHERE*/"),
                         QStringLiteral("  WHERE Nome <> 'x' /*FILTRO AUXILIAR*/"), QStringLiteral("ORDER BY Nome")});
    // The query is opened once just to describe its Nome field for the filter, then closed before
    // its SQL is changed.
    q.open();
    std::vector<TInfoCampoFiltro> lista{TInfoCampoFiltro(&q.fieldByName(QStringLiteral("Nome")))};
    q.close();
    AplicarFiltroNoDataset(q, QStringLiteral("Nome: O'Brien"), false, lista);
    EXPECT_FALSE(q.sqlText().contains(QStringLiteral("Brien"))) << q.sqlText().toStdString();
    // The marker line becomes the WHERE, so the auxiliary line has to go, or the statement would
    // have two.
    EXPECT_FALSE(q.sqlText().contains(QStringLiteral("<> 'x'")));
    q.open();
    ASSERT_EQ(q.recordCount(), 1) << q.sqlText().toStdString();
    EXPECT_EQ(q.fieldByName(QStringLiteral("Nome")).asString(), QStringLiteral("O'Brien"));
}


}
