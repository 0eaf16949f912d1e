// The unit cost, price and BDI functions on a real company database (SQLite, and PostgreSQL in
// the _postgres run).
#include "works/support/BancoDaObra.h"

#include <gtest/gtest.h>

namespace {

// Checks the database functions behind unit cost, price, BDI and input quantities by calling them
// in SQL on small rows with known results. The fixture stores one input of each type and one work
// with no BDI and no rates. Each test then adds its own rows through Linha and Item. The work's
// BDI must stay empty for the rates to count, so the test of the constant BDI and the test of the
// rates set up the work differently.
class CustosDaObra : public BancoDaObra {
protected:
    void SetUp() override
    {
        BancoDaObra::SetUp();
        if (!ModuloDados)
            return;
        Insumo(1, "Material");
        Insumo(2, "Mão de obra");
        Insumo(3, "Equipamento");
        Insumo(4, "Diversos");
        Executar("insert into Obra ([Número], Nome, Tipo) values (1, 'Escola', 'Orçamento')");
    }
};

TEST_F(CustosDaObra, CadaTipoDeInsumoTemASuaFormula)
{
    struct Caso {
        const char *nome;
        int material;
        double qtde, producao;
        QVariant valor, fator, improdutivo;
        double custo;
    };
    // Labour and equipment are divided by the production; materials and sundries are not. Labour
    // gives 2 × 10 ÷ 4 = 5. Equipment at factor 0.5 gives 2 × (0.5 × 10 + 0.5 × 4) = 14, and an
    // empty idle cost counts as 0, leaving 10. An empty value costs 0 and does not make the whole
    // result null.
    const Caso casos[] = {
        {"material", 1, 2, 4, 5.0, {}, {}, 10},
        {"diversos", 4, 3, 4, 2.0, {}, {}, 6},
        {"mão de obra sobre a produção", 2, 2, 4, 10.0, {}, {}, 5},
        {"mão de obra com produção 0 conta 1", 2, 2, 0, 10.0, {}, {}, 20},
        {"equipamento todo produtivo ignora o improdutivo", 3, 2, 2, 10.0, 1.0, 99.0, 10},
        {"equipamento todo improdutivo", 3, 2, 2, 10.0, 0.0, 3.0, 3},
        {"equipamento meio a meio", 3, 2, 1, 10.0, 0.5, 4.0, 14},
        {"equipamento sem custo improdutivo", 3, 2, 1, 10.0, 0.5, {}, 10},
        {"valor vazio custa 0", 1, 2, 1, {}, {}, {}, 0},
    };
    for (const Caso &c : casos) {
        // Every case gets a new row under the same code; the cost is asked for by the row's
        // identifier, so earlier cases do not add to it.
        const int linha = Linha(1, "1", 1, {}, c.producao);
        Item(linha, c.material, c.qtde, c.valor, c.fator, c.improdutivo);
        EXPECT_NEAR(Custo(linha), c.custo, 1e-9) << c.nome;
    }
    EXPECT_EQ(Custo(Linha(1, "2", 1)), 0) << "uma linha sem itens custa 0";
}

// Quantities, values and productions stored whole still divide in decimals: 2 × 10 hours over a
// production of 8 cost 2,50, and the budget needs 40 × 2 ÷ 8 = 10 of the labour, 3 × 2 ÷ 4 = 1,5
// of the equipment.
TEST_F(CustosDaObra, DivisaoPelaProducaoEmDecimais)
{
    const int linha = Linha(1, "1", 40, {}, 8);
    Item(linha, 2, 2, 10.0);
    EXPECT_NEAR(Custo(linha), 2.5, 1e-9);
    const int outra = Linha(1, "2", 3, {}, 4);
    Item(outra, 3, 2, 1.0);
    EXPECT_NEAR(Valor(QStringLiteral("select dbo.ObterQtdeInsumoObra(2, 1)")).toDouble(), 10, 1e-9);
    EXPECT_NEAR(Valor(QStringLiteral("select dbo.ObterQtdeInsumoObra(3, 1)")).toDouble(), 1.5, 1e-9);
}

TEST_F(CustosDaObra, PrecoPeloBDIDaLinhaOuDaObra)
{
    const int comum = Linha(1, "1", 10), propria = Linha(1, "2", 10);
    Item(comum, 1, 1, 100.0);
    Item(propria, 1, 1, 100.0);
    // The highest Identificador is propria, the last row made, so it alone has a BDI of its own.
    Executar("update [ServiçosObra] set BDI = 1.1 where Identificador = (select max(Identificador) from [ServiçosObra])");
    Executar("update Obra set BDI = 1.25 where [Número] = 1");
    EXPECT_NEAR(Valor(QStringLiteral("select dbo.ObterPrecoUnitarioServico(%1)").arg(comum)).toDouble(), 125, 1e-9);
    EXPECT_NEAR(Valor(QStringLiteral("select dbo.ObterPrecoUnitarioServico(%1)").arg(propria)).toDouble(), 110, 1e-9);
    // The BDI passed in replaces the work's 1.25 and gives 200, but a row with its own BDI ignores
    // it and stays at 110.
    EXPECT_NEAR(Valor(QStringLiteral("select dbo.ObterPrecoUnitarioServicoInformandoBDI(%1, 2)").arg(comum)).toDouble(), 200, 1e-9);
    EXPECT_NEAR(Valor(QStringLiteral("select dbo.ObterPrecoUnitarioServicoInformandoBDI(%1, 2)").arg(propria)).toDouble(), 110, 1e-9);
    EXPECT_NEAR(Valor("select dbo.ObterBDI(1)").toDouble(), 1.25, 1e-9) << "o BDI constante vence as taxas";
}

TEST_F(CustosDaObra, BDIPelasTaxasEOCustoIndireto)
{
    struct Caso {
        const char *nome, *taxas;
        double indireto;
        QVariant bdi;
    };
    // The factor is (direct + indirect) ÷ direct ÷ (1 - rates ÷ 100). The first case gives 1200 ÷
    // 1000 ÷ 0.8 = 1.5, and twelve rates adding up to 20 give 1 ÷ 0.8 = 1.25. A rate of 3 % gives
    // 1.030927..., kept as 1.0309. From 100 % upwards the divisor is zero or negative, and the
    // result is null.
    const Caso casos[] = {
        {"CD 1.000, indireto 200, S 20", "Pis = 5, Cofins = 5, Lucro = 10", 200, 1.5},
        {"sem taxas nem indireto", "Pis = 0", 0, 1.0},
        {"doze taxas somadas", "Pis=1,Cofins=1,Iss=1,Cpmf=1,Irpj=1,Cssl=1,Over=1,[Over especifico]=1,[Despesa Financeira]=1,"
                               "[Despesa Administrativa]=1,Imprevisto=1,Lucro=9", 0, 1.25},
        {"arredondado a quatro casas", "Lucro = 3", 0, 1.0309},
        {"100,5 % não dá fator", "Lucro = 100.5", 0, QVariant()},
        {"100 % não dá fator", "Lucro = 50, Pis = 50", 0, QVariant()},
    };
    // A quantity of 10 at 100 each makes the direct cost of 1000 that the cases rely on.
    Item(Linha(1, "1", 10), 1, 1, 100.0);
    for (const Caso &c : casos) {
        // Each case sets only the rates it names, so those of the case before are cleared first.
        Executar("update Obra set Pis = null, Cofins = null, Iss = null, Cpmf = null, Irpj = null, Cssl = null, Over = null, "
                 "[Over especifico] = null, [Despesa Financeira] = null, [Despesa Administrativa] = null, Imprevisto = null, Lucro = null");
        ModuloDados->Empresa.execute(
            QStringLiteral("update Obra set %1, [Custo Indireto] = %2 where [Número] = 1").arg(QString::fromUtf8(c.taxas)).arg(c.indireto));
        const QVariant bdi = Valor("select dbo.ObterBDI(1)");
        if (c.bdi.isNull())
            EXPECT_TRUE(bdi.isNull()) << c.nome << ": " << bdi.toString().toStdString();
        else
            EXPECT_NEAR(bdi.toDouble(), c.bdi.toDouble(), 1e-9) << c.nome;
    }
    // The rates of the last case still add up to 100 %, yet the result is 1 and not null: having
    // no direct cost decides first.
    Executar("delete from [ItensServiçoObra]");
    EXPECT_NEAR(Valor("select dbo.ObterBDI(1)").toDouble(), 1.0, 1e-9) << "sem custo direto o fator é 1";
}

}
