// The IRPJ and CSLL on presumed profit: the lines and the additional in cents, and the period's
// revenue and withholdings read from a real database.
#include "fiscal/federais/ApuracaoIRPJCSLL.h"

#include "platform/db/Connection.h"
#include "support/ModuloConectado.h"

using namespace fiscal::federais;

// Checks the arithmetic of both taxes from given revenues, with no database involved; the named
// cases sit on both sides of the 60,000.00 limit and exactly on it.
TEST(ApuracaoPresumida, LinhasAdicionalERetencoes)
{
    using T = TTributoPresumido;
    // Money is in whole cents. In the second row, services of 281,250.00 at 32 % give a base of
    // 90,000.00; 15 % of it is 13,500.00, the additional is 10 % of the 30,000.00 above 60,000.00,
    // and 13,500.00 + 3,000.00 - 150.00 withheld leaves 16,350.00 to pay.
    const struct {
        const char *Caso;
        T Tributo;
        std::int64_t Saidas, Servicos, Retencoes;
        std::int64_t Base, Debitos, Adicional, ARecolher;
    } casos[] = {
        {"base of 50,000.00: no additional", T::IRPJ, 62500000, 0, 0, 5000000, 750000, 0, 750000},
        {"base of 90,000.00: 3,000.00", T::IRPJ, 0, 28125000, 15000, 9000000, 1350000, 300000, 1635000},
        {"exactly 60,000.00 of base", T::IRPJ, 50000000, 6250000, 0, 6000000, 900000, 0, 900000},
        {"CSLL at 12 and 32 %, 9 %", T::CSLL, 10000000, 1000000, 10000, 1520000, 136800, 0, 126800},
        {"CSLL has no additional", T::CSLL, 0, 50000000, 0, 16000000, 1440000, 0, 1440000},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.Caso);
        // The braced pair is positional, sales before services: swapped, the 8 or 12 % of sales
        // would fall on services.
        const TApuracaoPresumida a = ApurarPresumido(c.Tributo, {c.Saidas, c.Servicos}, c.Retencoes);
        ASSERT_EQ(a.Linhas.size(), 2u);
        EXPECT_EQ(a.Base, c.Base);
        EXPECT_EQ(a.Debitos, c.Debitos);
        EXPECT_EQ(a.Adicional, c.Adicional);
        EXPECT_EQ(a.ARecolher, c.ARecolher);
    }
}

namespace {

// GoogleTest refuses TEST and TEST_F under one suite name, so the database test needs a fixture
// name of its own.
class ApuracaoPresumidaNoBanco : public ModuloConectado {};

}

TEST_F(ApuracaoPresumidaNoBanco, ReceitaERetencoesDoPeriodo)
{
    for (const char *sql : {
             "insert into LOCAL (LOCAL, DESCLOC) values ('001', 'Sede')",
             // a sale, a cancelled sale, a sale with services, an exit, a service note issued in the period
             // and settled after it, one issued before and settled in it
             "insert into DOCREC (NUMINT, Tipo, LOCAL, DATAEMI, DATAPGTO, SITPGTO, TOTITENS, IRRF, \"CSLLRetidaNaQuitação\") values "
             "(1, 'Venda', '001', '2026-03-05 00:00:00', null, 'A', 1000, null, null), "
             "(2, 'Venda', '001', '2026-03-06 00:00:00', null, 'C', 5000, null, null), "
             "(3, 'Venda e serviço', '001', '2026-03-31 18:00:00', null, 'A', 500, null, null), "
             "(4, 'Saída', '001', '2026-03-07 00:00:00', null, 'A', 7000, null, null), "
             "(5, 'Nota de serviço', '001', '2026-03-10 00:00:00', '2026-04-10 00:00:00', 'P', 2000, 30, 20), "
             "(6, 'Nota de serviço', '001', '2026-02-10 00:00:00', '2026-03-10 00:00:00', 'P', 3000, 45, 30)",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    // The last day counts whole: sale 3, at 18:00 on the 31st, adds its 500.00 to the 1,000.00 of
    // sale 1.
    const TApuracaoPresumida irpj = ApurarPresumido(ModuloDados->Empresa, TTributoPresumido::IRPJ, QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_EQ(irpj.Linhas[0].Saidas, 150000) << "the cancelled sale and the exit left out";
    EXPECT_EQ(irpj.Linhas[1].Saidas, 200000);
    EXPECT_EQ(irpj.Retencoes, 3000) << "the IRRF of the notes issued in the period";
    const TApuracaoPresumida csll = ApurarPresumido(ModuloDados->Empresa, TTributoPresumido::CSLL, QDate(2026, 3, 1), QDate(2026, 3, 31));
    // The same 30.00 as for IRPJ, but from another note: IRRF goes by issue and takes note 5, CSLL
    // goes by settlement and takes note 6. With the dates exchanged the results would be 45.00 and
    // 20.00.
    EXPECT_EQ(csll.Retencoes, 3000) << "the CSLL of the notes settled in the period";
    EXPECT_EQ(csll.Debitos, 1620 + 5760) << "12 % of 1,500.00 and 32 % of 2,000.00, at 9 %";
}
