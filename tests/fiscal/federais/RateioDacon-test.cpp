// A document's item sums spread over its cost-centre lines and the fixed PIS and COFINS on them.
#include "fiscal/federais/RateioDacon.h"

#include "Repositorio/core/Excecoes.h"

#include <gtest/gtest.h>

using namespace fiscal::federais;

// Checks the spreading of a sum in whole cents over weighted lines, then the tax on a resulting
// part. The table runs the cases that can be divided, a second loop those whose weights add up to
// zero and must throw, and the closing lines fix the rounding.
TEST(RateioDacon, PartesDosCentrosDeCusto)
{
    const struct {
        const char *Caso;
        std::int64_t Soma;
        // In the table the parts add up to Soma exactly. For thirds, 10000 / 3 gives 3333 twice,
        // and the last line gets 10000 − 6666 = 3334.
        std::vector<std::int64_t> Linhas, Partes;
    } casos[] = {
        {"DACON 10 of 600.00 at 70 / 30", 60000, {70000, 30000}, {42000, 18000}},
        {"DACON 20 of 400.00 at 70 / 30", 40000, {70000, 30000}, {28000, 12000}},
        {"lines that do not add up to the document: their own sum divides", 100000, {35000, 15000}, {70000, 30000}},
        {"thirds: the last line takes the remainder", 10000, {1, 1, 1}, {3333, 3333, 3334}},
        {"one line", 12345, {500}, {12345}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.Caso);
        EXPECT_EQ(RatearPorCentroDeCusto(c.Soma, c.Linhas, 1), c.Partes);
    }
    // No lines, zero lines and lines that cancel out all leave a divisor of zero.
    for (const std::vector<std::int64_t> &nada : {std::vector<std::int64_t>{}, std::vector<std::int64_t>{0, 0}, std::vector<std::int64_t>{500, -500}}) {
        try {
            RatearPorCentroDeCusto(100, nada, 77);
            ADD_FAILURE() << "spread over nothing";
        } catch (const EErro &e) {
            // The third argument has to turn up in the message, so that the error can be traced to
            // its document.
            EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("77")));
        }
    }
    EXPECT_EQ(TributoDaParte(42000, kPISDacon), 693);     // 420.00 × 1.65 %
    EXPECT_EQ(TributoDaParte(42000, kCOFINSDacon), 3192); // 420.00 × 7.6 %
    EXPECT_EQ(TributoDaParte(10030, kPISDacon), 165);     // 165.495 rounds to 165
    EXPECT_EQ(TributoDaParte(10031, kPISDacon), 166);     // 165.5115
}
