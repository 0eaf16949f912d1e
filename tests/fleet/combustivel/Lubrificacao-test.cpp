// The checks of an internal lubrication note: quantities against the compartment, and the
// reading against the meter, on a real company database (SQLite, and PostgreSQL in the _postgres run).
#include "fleet/Veiculo.h"
#include "fleet/combustivel/RegrasDaLubrificacao.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/db/Connection.h"
#include "support/ModuloConectado.h"

#include <gtest/gtest.h>

namespace {

// Checks the rules of an internal lubrication note in two ways. The quantity and reading-in-days
// rules are plain functions tested with no database; the capacity, top-up percentage and meter
// reading are tested on seeded rows. The rules refuse by throwing, so Falha runs a call and turns
// the exception into its message, an empty string meaning that it passed. The fixture releases the
// vehicle module before the base class tears down, and the test that needs the module creates it
// first.
QString Falha(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EErro &e) {
        return e.Mensagem();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

// PorcMaxRepo 10 and capacity 20: one limit of 18 separates a top-up from an exchange.
TEST(QuantidadeLubrificada, UmLimiteSeparaReposicaoDeTroca)
{
    const QString capacidade = QString::fromUtf8("O máximo para troca é 20,00");
    const QString reposicao = QString::fromUtf8("O máximo para reposição é 18,00");
    const QString troca = QString::fromUtf8("O mínimo para troca é 18,00");
    struct Caso {
        double porc;
        QVariant qtde;
        const char *modo;
        QString falha; // empty: passes
    } casos[] = {
        {10, 17.99, "R", {}},       {10, 18.0, "R", reposicao}, {10, 18.0, "", reposicao}, {10, 18.0, "T", {}},
        {10, 20.0, "T", {}},        {10, 17.99, "T", troca},    {10, 20.01, "T", capacidade}, {10, 20.01, "R", capacidade},
        {0, 19.99, "R", {}},        {0, 20.0, "R", QString::fromUtf8("O máximo para reposição é 20,00")},
        {0, 20.0, "T", {}},         {0, 19.99, "T", QString::fromUtf8("O mínimo para troca é 20,00")},
        {10, QVariant(), "T", {}},  {10, 0.5, "T", {}},         {10, 0.0, "R", {}},
        {10, -0.6, "R", QString::fromUtf8("não pode ser negativa")}, {10, -0.3, "R", QString::fromUtf8("não pode ser negativa")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1%% %2 %3").arg(c.porc).arg(c.qtde.toString(), QString::fromLatin1(c.modo)).toStdString());
        // The mode picks which side of the limit is allowed, and the capacity holds for both. At
        // 10% of 20 the limit is 18: 17.99 passes as R and fails as T, 18 does the reverse, an
        // empty mode is treated like R, and 20.01 gets the capacity message in either mode. At 0%
        // the limit is the capacity itself, so 20 passes as an exchange and not as a top-up.
        const QString f = Falha([&] { VerificarQuantidadeLubrificada(c.qtde, 20, c.porc, QString::fromLatin1(c.modo)); });
        if (c.falha.isEmpty())
            EXPECT_TRUE(f.isEmpty()) << f.toStdString();
        else
            EXPECT_TRUE(f.endsWith(c.falha) || f.contains(c.falha)) << f.toStdString();
    }
    // The limit keeps its cents: 1234.5 - 123.45 = 1111.05, written with a dot for thousands and a
    // comma for decimals.
    EXPECT_DOUBLE_EQ(LimiteDeReposicao(1234.5, 10), 1111.05);
    EXPECT_EQ(NumeroDaMensagem(1111.05), QString::fromUtf8("1.111,05"));
}

TEST(QuantidadeLubrificada, LeituraEmDiasDesdeAAquisicao)
{
    // 2024 is a leap year: 31 days of January and 29 of February give 60. Without an acquisition
    // date the reading is 0.
    EXPECT_EQ(LeituraEmDias(QDate(2024, 3, 1), QDate(2024, 1, 1)), 60);
    EXPECT_EQ(LeituraEmDias(QDate(2024, 3, 1), QDate()), 0);
}

class LubrificacaoNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (!ModuloDados)
            GTEST_SKIP() << "sem servidor PostgreSQL";
        // The max() subqueries link a row to the one inserted just before, so the order of the
        // statements matters. Vehicle 2 starts at 100 h on 10 January. PARFROTA is emptied first
        // so that the percentage of 10 comes from a single row.
        for (const char *sql : {
                 "insert into Veículo (Veículo, Descrição, UnidadeMedidor) values (2, 'Carregadeira', 'H')",
                 "insert into EQUIPSM (Veículo, PREFIXO) values (2, 'CR-02')",
                 "insert into TROCAMARCADOR (CapacidadeMedidor) values (99999.99)",
                 "insert into RegMarcV (Veículo, Data, Medidor, Acumulado, Operação, Tabela, Id_Tabela) "
                 "select 2, '2024-01-10', 100, 100, 'Marcação inicial', 'TROCAMARCADOR', max(Id_TrocaMarcador) from TROCAMARCADOR",
                 "insert into COMPARTMOD (Modelo, Compartimento) values ('M1', 'MOT')",
                 // two products in one compartment: the first row returned is not the one asked
                 "insert into COMPARTMODCP (Id_COMPARTMOD, NUMREF, Qtde) select max(Id_COMPARTMOD), 7, 5 from COMPARTMOD",
                 "insert into COMPARTMODCP (Id_COMPARTMOD, NUMREF, Qtde) select max(Id_COMPARTMOD), 8, 20 from COMPARTMOD",
                 "delete from PARFROTA", "insert into PARFROTA (PorcMaxRepo) values (10)"})
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        LiberarModuloVeiculo();
        ModuloConectado::TearDown();
    }
};

TEST_F(LubrificacaoNoBanco, CapacidadeEhADoProdutoNoCompartimento)
{
    db::Connection &c = ModuloDados->Empresa;
    db::Dataset d;
    d.setConnection(&c);
    d.setSql(QStringLiteral("select max(Id_COMPARTMOD) from COMPARTMOD"));
    d.open();
    const int comp = d.field(0).asInteger();
    EXPECT_DOUBLE_EQ(CapacidadeDoProdutoNoCompartimento(c, comp, 8).toDouble(), 20);
    EXPECT_DOUBLE_EQ(CapacidadeDoProdutoNoCompartimento(c, comp, 7).toDouble(), 5);
    // Product 9 has no row there: the answer is null, not a capacity of zero.
    EXPECT_TRUE(CapacidadeDoProdutoNoCompartimento(c, comp, 9).isNull());
    EXPECT_DOUBLE_EQ(PorcentagemMaximaDeReposicao(c), 10);
}

// An hour meter: the same reading on another date runs the 24-hours check again.
TEST_F(LubrificacaoNoBanco, HorimetroConfereDeNovoQuandoADataMuda)
{
    CriarModuloVeiculo();
    const QDateTime dia11(QDate(2024, 1, 11), QTime(10, 0));
    // 100 h on the 10th; 160 on the 11th is 60 h over two days at most 48
    EXPECT_TRUE(Falha([&] { VerificarLeituraDaLubrificacao(*Veiculo, 2, 160.0, dia11, 160.0, false); }).isEmpty());
    // The fifth argument is the reading held before, and the last says whether the date changed.
    // 160 against 160 is skipped until the date changes; 160 against 140 is checked for the new
    // reading alone; 140 passes because 40 h fit in 48.
    EXPECT_FALSE(Falha([&] { VerificarLeituraDaLubrificacao(*Veiculo, 2, 160.0, dia11, 160.0, true); }).isEmpty());
    EXPECT_FALSE(Falha([&] { VerificarLeituraDaLubrificacao(*Veiculo, 2, 160.0, dia11, 140.0, false); }).isEmpty());
    EXPECT_TRUE(Falha([&] { VerificarLeituraDaLubrificacao(*Veiculo, 2, 140.0, dia11, 120.0, false); }).isEmpty());
    EXPECT_EQ(Falha([&] { VerificarLeituraDaLubrificacao(*Veiculo, 2, QVariant(), dia11, 120.0, false); }),
              QString::fromUtf8("Marcação não foi informada"));
}

}
