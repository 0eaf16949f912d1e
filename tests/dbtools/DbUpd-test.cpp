#include "dbtools/DbUpd.h"

#include <gtest/gtest.h>

namespace {
struct CasoCabecalho {
    const char *cabecalho;
    std::optional<qint64> cliente;
    bool aplicavel;
};

class ComandoAplicavelTest : public ::testing::TestWithParam<CasoCabecalho> {};

TEST_P(ComandoAplicavelTest, DecidePeloCabecalho)
{
    const CasoCabecalho c = GetParam();
    TDbUpd atualizacao;
    atualizacao.NumeroDoCliente = c.cliente;
    atualizacao.ModulosDaInstalacao = TodosOsModulos();
    EXPECT_EQ(atualizacao.ComandoAplicavel(QString::fromUtf8(c.cabecalho)), c.aplicavel) << c.cabecalho;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ComandoAplicavelTest,
    ::testing::Values(
        CasoCabecalho{"/* uso geral */", std::nullopt, true},
        CasoCabecalho{"/* USO GERAL, opcional para 12 */", std::nullopt, true},
        CasoCabecalho{"/* OPCIONAL PARA 12, 34 */", 34, true},
        CasoCabecalho{"/* OPCIONAL PARA 12, 34 */", 35, false},
        CasoCabecalho{"/* OPCIONAL PARA 12, 34 */", std::nullopt, false},
        // the module codes are read in pairs from the first character
        CasoCabecalho{"/*SF*/", std::nullopt, true},
        CasoCabecalho{"/* SF */", std::nullopt, false},
        // an odd line's last character is not read
        CasoCabecalho{"/*XXS", std::nullopt, false},
        CasoCabecalho{"/*sf*/", std::nullopt, false}));

TEST(ComandoAplicavel, NumeroInvalidoNoCabecalhoInterrompe)
{
    TDbUpd atualizacao;
    atualizacao.NumeroDoCliente = 7;
    EXPECT_THROW(atualizacao.ComandoAplicavel(QStringLiteral("/* OPCIONAL PARA 12, X */")), std::exception);
}
}
