/*
 * Checks a bank number's check digit in two ways: called directly over a table of banks and
 * numbers, and by name from report expressions. The second way needs the rule registered first, so
 * RegistrarBanking and RegistrarFuncoesDeRelatorio run before any expression is evaluated. Each
 * expression then goes through the report's own function table and through a resolver with the
 * default one, and both must give the same digit.
 */
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/reports/DigitoDoBanco.h"
#include "Repositorio/reports/FuncFR3_QVR.h"
#include "Repositorio/reports/FuncoesRelatorio.h"
#include "banking/cobranca/DigitoDoBanco.h"
#include "banking/RegistroBanking.h"

#include "platform/report/Expression.h"
#include "platform/report/Report.h"

#include <gtest/gtest.h>

namespace {

TEST(DigitoDoBanco, RegraDoBancoPeloNumero)
{
    struct Caso {
        int banco;
        const char *numero, *digito;
    };
    // An empty digit stands for a bank without a rule here, which is not the same as "0", a result
    // of the rule.
    const Caso casos[] = {
        {237, "123", "6"},     // 3·2 + 2·3 + 1·4 = 16, 11 − 5
        {237, "45", "0"},      // 22: no remainder
        {237, "6", "P"},       // 12: 11 − 1 = 10
        {237, "", "0"},
        {237, "10000002", "4"},    // the weights start again at 2 after 7: 2·2 + 1·3 = 7, 11 − 7
        {237, "00000000006", "P"}, // leading zeros change nothing
        {1, "123", ""},
        {341, "123", ""},
        {0, "", ""},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(CalcularDigitoDoBanco(c.banco, QString::fromUtf8(c.numero)), QString::fromUtf8(c.digito))
            << c.banco << " " << c.numero;
    }
    // A number with anything but digits has no digit to print.
    for (const char *numero : {"12-3", " 123", "12a"}) {
        EXPECT_THROW(CalcularDigitoDoBanco(237, QString::fromUtf8(numero)), EErro) << numero;
    }
    // Bank 1 has no rule, so the answer is empty and the hyphen raises no error, unlike the same
    // number with bank 237.
    EXPECT_EQ(CalcularDigitoDoBanco(1, QStringLiteral("12-3")), QString());
}

// Once registered, the rule reaches the report functions of both libraries.
TEST(DigitoDoBanco, NasFuncoesDosRelatorios)
{
    RegistrarBanking();
    RegistrarFuncoesDeRelatorio();
    report::Report relatorio;
    TFuncFR3_QVR funcoes(relatorio.functions());
    struct R : report::MapResolver {
        const report::FunctionTable *t = nullptr;
        const report::FunctionTable &functions() const override { return *t; }
    } daBiblioteca;
    // functions() dereferences t, so the table has to be set before the first evaluate.
    daBiblioteca.t = &relatorio.functions();
    report::MapResolver global;
    for (report::Resolver *r : {static_cast<report::Resolver *>(&daBiblioteca), static_cast<report::Resolver *>(&global)}) {
        EXPECT_EQ(report::evaluate(QStringLiteral("CalcularDigitoDoBanco(237, '123')"), *r).toString(), QStringLiteral("6"));
        EXPECT_EQ(report::evaluate(QStringLiteral("CalcularDigitoDoBanco(237, '45')"), *r).toString(), QStringLiteral("0"));
        EXPECT_EQ(report::evaluate(QStringLiteral("CalcularDigitoDoBanco(237, '6')"), *r).toString(), QStringLiteral("P"));
        EXPECT_EQ(report::evaluate(QStringLiteral("CalcularDigitoDoBanco(1, '123')"), *r).toString(), QString());
    }
    // An empty calculation takes the place of the registered one once the expressions are checked.
    DefinirCalculoDoDigitoDoBanco({});
}

}
