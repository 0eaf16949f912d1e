// The collection settings of an account's files and of its portfolios' files: each column the
// portfolio sets takes the place of the account's, every other stays the account's.
#include "banking/cobranca/CarteiraDeCobranca.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"

#include <gtest/gtest.h>

namespace {

// A separator belongs to the piece before it and disappears when that piece is null. A null
// description takes its colon along, leaving just X, while the number 109 keeps its blank even
// with nothing after it. Trailing blanks of the pieces themselves are cut, so 09 with a blank does
// not give two.
TEST(LegendaDaCarteira, PedacosNulosSaemComOSeparador)
{
    struct Caso {
        QVariant descricao, codigo, numero, remessa, identificacao;
        const char *legenda;
    };
    const Caso casos[] = {
        {QStringLiteral("Simples  "), QStringLiteral("1"), QStringLiteral("09 "), QStringLiteral("01"), QStringLiteral("4567 "),
         "Simples: 1 09 01 4567"},
        {QStringLiteral("Caução"), QVariant(), QStringLiteral("109"), QVariant(), QVariant(), "Caução: 109 "},
        {QVariant(), QVariant(), QVariant(), QVariant(), QStringLiteral("X"), "X"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(LegendaDaCarteira(c.descricao, c.codigo, c.numero, c.remessa, c.identificacao), QString::fromUtf8(c.legenda));
}

// Runs the portfolio tests on the connected module, under a suite name of their own.
class CarteiraDeCobranca : public ModuloConectado {};

TEST_F(CarteiraDeCobranca, ACarteiraTomaOLugarDaContaNoQueDefine)
{
    ASSERT_TRUE(ModuloDados);
    db::Connection &c = ModuloDados->Empresa;
    db::Params p;
    // The doubled quotes are SQL escapes: the stored expression is 'C' + Sequencia, with single
    // quotes around the C.
    c.execute(QString::fromUtf8("insert into CONTA (CODCONTA, NOMEBANCO, EspecieTitulo, Identificacao, Instrucao1, Instrucao2, "
                                "AgenciaCobradora, CodigoMoeda, TaxaJuros, ExpressaoArqCobrança, PastaIntercambioCobranca, "
                                "MascaraRetCobrança, FormatoRetCobrançaInt, ErrosRetCobrançaInt) values (5, 'Banco Cinco', "
                                "'DM', 'CONTA', '01', '02', '12345', '09', 0.033, '''C'' + Sequencia', 'pasta-conta', '*.RET', "
                                "'formato da conta', 'erros da conta')"),
              p);
    // Portfolio 3 of account 5 sets four of the columns checked below: EspecieTitulo,
    // Identificacao, TaxaJuros and PastaIntercambioCobranca. The others stay null here and must
    // fall back to the account.
    c.execute(QString::fromUtf8("insert into CartCob (idCartCob, idCONTA, Descricao, EspecieTitulo, Identificacao, TaxaJuros, "
                                "PastaIntercambioCobranca) values (3, 5, 'Caução', 'DS', 'CARTEIRA', 0.05, 'pasta-carteira')"),
              p);
    c.execute(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (6, 'Outro')"), p);

    struct Caso {
        const char *coluna;
        QVariant daConta, daCarteira;
    };
    // Where the two expected values differ, the portfolio has set the column. ModeloCobrancaInt is
    // set on neither side and stays empty in both.
    const Caso casos[] = {
        {"EspecieTitulo", QStringLiteral("DM"), QStringLiteral("DS")},
        {"Identificacao", QStringLiteral("CONTA"), QStringLiteral("CARTEIRA")},
        {"Instrucao1", QStringLiteral("01"), QStringLiteral("01")},
        {"Instrucao2", QStringLiteral("02"), QStringLiteral("02")},
        {"AgenciaCobradora", QStringLiteral("12345"), QStringLiteral("12345")},
        {"CodigoMoeda", QStringLiteral("09"), QStringLiteral("09")},
        {"TaxaJuros", 0.033, 0.05},
        {"ExpressaoArqCobrança", QStringLiteral("'C' + Sequencia"), QStringLiteral("'C' + Sequencia")},
        {"PastaIntercambioCobranca", QStringLiteral("pasta-conta"), QStringLiteral("pasta-carteira")},
        {"MascaraRetCobrança", QStringLiteral("*.RET"), QStringLiteral("*.RET")},
        {"FormatoRetCobrançaInt", QStringLiteral("formato da conta"), QStringLiteral("formato da conta")},
        {"ErrosRetCobrançaInt", QStringLiteral("erros da conta"), QStringLiteral("erros da conta")},
        {"ModeloCobrancaInt", QVariant(), QVariant()},
    };
    const TConfiguracaoDeCobranca conta = ConfiguracaoDeCobranca(c, 5);
    // The optional third argument is the portfolio; without it the account's own values are
    // returned.
    const TConfiguracaoDeCobranca carteira = ConfiguracaoDeCobranca(c, 5, 3);
    // The configuration carries one value for every column in the list, including those that are
    // null.
    EXPECT_EQ(conta.Valores.size(), ColunasDaCarteira().size());
    for (const Caso &k : casos) {
        const QString coluna = QString::fromUtf8(k.coluna);
        for (const auto &[config, esperado] : {std::pair{&conta, k.daConta}, std::pair{&carteira, k.daCarteira}}) {
            const QVariant v = config->Valor(coluna);
            // The type of the expected value picks the comparison: the interest rate is a double
            // and gets a tolerance, the rest is compared as text.
            if (esperado.typeId() == QMetaType::Double)
                EXPECT_NEAR(v.toDouble(), esperado.toDouble(), 1e-9) << k.coluna;
            else
                EXPECT_EQ(v.toString(), esperado.toString()) << k.coluna << (config == &conta ? " da conta" : " da carteira");
        }
    }
    // Portfolio 3 exists but belongs to account 5. Asking for it through account 6 must throw and
    // not quietly return account 6's settings.
    EXPECT_THROW(ConfiguracaoDeCobranca(c, 6, 3), std::exception) << "another account's portfolio";
    // No account 99 was inserted, and a missing account is an error rather than an empty
    // configuration.
    EXPECT_THROW(ConfiguracaoDeCobranca(c, 99), std::exception);
}

}
