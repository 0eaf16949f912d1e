// The functions the reports over the operations log call in their statements: a pair of a
// log text by name, and the budget of a works input, which no work keeps yet.
#include "database/BancoDeTeste.h"

#include "database/Procedimentos.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <gtest/gtest.h>

namespace {

struct CasoDeExtracao {
    const char *nome;
    const char *texto; // null: a null text
    const char *esperado; // null: null
};

const CasoDeExtracao kCasos[] = {
    {"Obra", "Obra=12,Autorizador=Maria,Insumo=7", "12"},
    {"insumo", "Obra=12,Autorizador=Maria,Insumo=7", "7"},
    {"Autorizador", "Obra=12\r\nAutorizador=Maria Souza\r\nInsumo=7", "Maria Souza"},
    {"Nome", "Obra=3,Nome=\"Ponte, trecho 2\",Início=01/02/2026", "Ponte, trecho 2"},
    {"Nome", "Nome=\"Dito \"\"Zé\"\"\"", "Dito \"Zé\""},
    {"Início", "Obra=3,Nome=Ponte,Início=01/02/2026", "01/02/2026"},
    {"Número", "Obra=3,Pedido=10", nullptr},
    {"Obra", "Obra=,Pedido=10", ""},
    {"Obra", "Obra=1,Obra=2", "1"},
    {"Obra", "ObraNova=5,Obra=6", "6"},
    {"Obra", nullptr, nullptr},
    {"Obra", "", nullptr},
};

class ExtrairValorTest : public ::testing::TestWithParam<CasoDeExtracao> {
protected:
    static void SetUpTestSuite()
    {
        database::RegistrarProcedimentos();
        banco_ = new testdb::BancoDeTeste;
    }
    static void TearDownTestSuite() { delete banco_; }
    static testdb::BancoDeTeste *banco_;
};
testdb::BancoDeTeste *ExtrairValorTest::banco_ = nullptr;

TEST_P(ExtrairValorTest, ThePairOfTheNameOrNull)
{
    const CasoDeExtracao &c = GetParam();
    db::Dataset q;
    q.setConnection(&banco_->empresa());
    q.setSql(QStringLiteral("select dbo.ExtrairValor(:Nome, :Texto) as Valor"));
    q.paramByName(QStringLiteral("Nome")).setValue(QString::fromUtf8(c.nome));
    q.paramByName(QStringLiteral("Texto")).setValue(c.texto ? QVariant(QString::fromUtf8(c.texto)) : QVariant());
    q.open();
    if (!c.esperado)
        EXPECT_TRUE(q.field(0).isNull()) << q.field(0).asString().toStdString();
    else
        EXPECT_EQ(q.field(0).asString(), QString::fromUtf8(c.esperado));
}

INSTANTIATE_TEST_SUITE_P(Textos, ExtrairValorTest, ::testing::ValuesIn(kCasos));

// The reports over the log read the budget of an input: one the works did not budget counts 0,
// and no input or works gives nothing.
TEST_F(ExtrairValorTest, TheBudgetOfAnInputTheWorksDidNotBudgetIsZero)
{
    db::Dataset q;
    q.setConnection(&banco_->empresa());
    q.setSql(QStringLiteral("select dbo.ObterQtdeInsumoObra(7, 12) as Q, dbo.ObterValorOrçadoInsumoObra(7, 12) as V, "
                            "dbo.ObterSaldoInsumoObra(7, 12) as S, dbo.ObterQtdeInsumoObra(null, 12) as N"));
    q.open();
    EXPECT_EQ(q.field(0).value().toDouble(), 0);
    EXPECT_FALSE(q.field(0).isNull());
    EXPECT_EQ(q.field(1).value().toDouble(), 0);
    EXPECT_EQ(q.field(2).value().toDouble(), 0);
    EXPECT_TRUE(q.field(3).isNull());
}

}
