#include "Repositorio/reports/ModelosRelatorio.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "Repositorio/reports/RelatorioFrp.h"
#include "support/ModuloConectado.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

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
    lista.push_back(lista[0]);
    lista[2].Nome = QStringLiteral("Bairro]; DROP TABLE CADASTRO; --");
    lista[2].NomeCompleto = QStringLiteral("CADASTRO.BAIRRO");
    for (const Caso &c : casos)
        EXPECT_EQ(AplicarOrdemNoSQL(QString::fromUtf8(c.sql), MontarClausulaDeOrdem(c.marcados, lista)),
                  QString::fromUtf8(c.esperado))
            << c.sql;
    EXPECT_EQ(DescricaoDaOrdem({}), QStringLiteral("Ordem natural"));
    EXPECT_EQ(DescricaoDaOrdem({"Nome", "Descendente por Cidade"}), QStringLiteral("Ordem: Nome, Descendente por Cidade"));
}

TEST(FiltroDoRelatorio, CondicaoEntreParentesesNoLugarCerto)
{
    struct Caso {
        const char *sql;
        const char *esperado;
    };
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
    for (const Caso &c : casos)
        EXPECT_EQ(AplicarCondicaoNoSQL(QString::fromUtf8(c.sql), QStringLiteral("A = :F1")), QString::fromUtf8(c.esperado))
            << c.sql;
    EXPECT_EQ(AplicarCondicaoNoSQL(QStringLiteral("SELECT 1"), {}), QStringLiteral("SELECT 1"));
    EXPECT_EQ(RemoverFiltroAuxiliar(QStringLiteral("SELECT *\nFROM T\n  AND X = 1 /*Filtro Auxiliar*/\nWHERE 1=1")),
              QStringLiteral("SELECT *\nFROM T\n\nWHERE 1=1"));
    EXPECT_EQ(TextoDoFiltro(TextoSemFiltro, false), QString());
    EXPECT_EQ(TextoDoFiltro(QStringLiteral("Nome: A"), true), QString());
    EXPECT_EQ(TextoDoFiltro(QStringLiteral("Nome: A"), false), QStringLiteral("Nome: A"));
}

TEST(FiltroDoRelatorio, ValoresDigitadosSaemDoTextoComoParametros)
{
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
    q.open();
    std::vector<TInfoCampoFiltro> lista{TInfoCampoFiltro(&q.fieldByName(QStringLiteral("Nome")))};
    q.close();
    AplicarFiltroNoDataset(q, QStringLiteral("Nome: O'Brien"), false, lista);
    EXPECT_FALSE(q.sqlText().contains(QStringLiteral("Brien"))) << q.sqlText().toStdString();
    EXPECT_FALSE(q.sqlText().contains(QStringLiteral("<> 'x'")));
    q.open();
    ASSERT_EQ(q.recordCount(), 1) << q.sqlText().toStdString();
    EXPECT_EQ(q.fieldByName(QStringLiteral("Nome")).asString(), QStringLiteral("O'Brien"));
}

// The operator's filter on the statements reports are written with, through the window: the
// rows that come back show where the condition landed.
TEST_F(FiltroNoBanco, FiltroDaJanelaNoLugarCertoDeCadaConsulta)
{
    Criar(QStringLiteral("CREATE TABLE T(Nome VARCHAR(20) COLLATE PTBR_CI_AI, Grupo CHAR(1));"
                         "INSERT INTO T VALUES ('Ana', 'A'), ('O''Brien', 'A'), ('Zé', 'B'), ('O''Brien', 'B');"));
    TRelatorioFrp janela(nullptr, false);
    {
        db::Dataset q(QStringLiteral("q"));
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(QStringLiteral("SELECT Nome, Grupo FROM T"));
        q.open();
        janela.CamposDoFiltro = {TInfoCampoFiltro(&q.fieldByName(QStringLiteral("Nome")))};
    }
    struct Caso {
        const char *sql;
        bool ignorar;
        int linhas;
    };
    const Caso casos[] = {
        {"SELECT Nome, Grupo FROM T /*WHERE*/ ORDER BY Nome", false, 2},
        {"SELECT Nome, Grupo FROM T /*where*/", false, 2},
        {"SELECT Nome, Grupo FROM T WHERE Grupo = 'A'", false, 1},
        {"SELECT Nome, Grupo FROM T", false, 2},
        {"SELECT Nome, Grupo FROM T ORDER BY Grupo", false, 2},
        // The sub-select keeps its own condition; the filter is the statement's.
        {"SELECT Nome, (SELECT COUNT(*) FROM T U WHERE U.Grupo = T.Grupo) AS N FROM T", false, 2},
        // Without parentheses the OR would let the whole group B through.
        {"SELECT Nome, Grupo FROM T WHERE Grupo = 'A' OR Grupo = 'B'", false, 2},
        {"SELECT Nome, 'o WHERE de um texto' AS X FROM T", false, 2},
        {"SELECT Nome, Grupo FROM T /*WHERE*/ ORDER BY Nome", true, 4},
    };
    janela.memFiltro->setPlainText(QStringLiteral("Nome: O'Brien"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sql);
        janela.cbxIgnorarFiltro->setChecked(c.ignorar);
        db::Dataset q(QStringLiteral("q"));
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(QString::fromUtf8(c.sql));
        janela.AplicarFiltro(q);
        EXPECT_FALSE(q.sqlText().contains(QStringLiteral("Brien"))) << q.sqlText().toStdString();
        if (c.ignorar)
            EXPECT_EQ(q.sqlText(), QString::fromUtf8(c.sql));
        q.open();
        EXPECT_EQ(q.recordCount(), c.linhas) << q.sqlText().toStdString();
    }
}

}
