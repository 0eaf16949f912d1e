// The service orders' codes, their places and numbering per year, place and kind; the classes
// of a measured value and their colours.
#include "fleet/os/FrotaDaOS.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

namespace {

using CodigosDaOS = FrotaDaOS;

// Checks how an order's code is put together, numbered and shown, and how a measured value gets
// its class and colour. The plain functions are driven by tables of input and expected result,
// without a database. The numbering tests use the fleet of the fixture: GerarCodigoOS takes the
// next number from ContadorOS inside the caller's transaction, so what is committed or rolled back
// decides the number that follows. Within a test the calls build on each other and their order
// matters. Dia supplies a date in the wanted year, the part of it that goes into the code.
QDateTime Dia(int ano) { return QDateTime(QDate(ano, 6, 1), QTime(0, 0)); }

TEST(CodigoDaOS, LugarLarguraEGrupos)
{
    const struct {
        const char *local, *esperado;
    } lugares[] = {{"", "XXX"}, {"7", "007"}, {"12", "012"}, {"A", "XXA"}, {"AB", "XAB"}, {"0", "XX0"}, {"OF1", "OF1"}};
    for (const auto &l : lugares)
        EXPECT_EQ(LocalDoCodigoOS(QString::fromLatin1(l.local)), QString::fromLatin1(l.esperado)) << l.local;

    // The number has four digits in 2023 and five in 2024, so the code grows from 12 to 13
    // characters.
    EXPECT_EQ(MontarCodigoOS(2023, QStringLiteral("OF1"), 42, QStringLiteral("P")), QStringLiteral("2023OF10042P"));
    EXPECT_EQ(MontarCodigoOS(2024, QStringLiteral("OF1"), 42, QStringLiteral("P")), QStringLiteral("2024OF100042P"));
    EXPECT_EQ(MontarCodigoOS(2023, QStringLiteral("OF1"), 9999, QStringLiteral("C")), QStringLiteral("2023OF19999C"));
    // One past the largest number that fits is refused, not widened or cut: 9999 is the last for
    // 2023, 99999 for 2024.
    EXPECT_THROW(MontarCodigoOS(2023, QStringLiteral("OF1"), 10000, QStringLiteral("P")), EErro);
    EXPECT_THROW(MontarCodigoOS(2024, QStringLiteral("OF1"), 100000, QStringLiteral("P")), EErro);

    // The number group is shown with the width it has in the code, four digits or five.
    EXPECT_EQ(FormatarCodigoOS(QStringLiteral("2023OF10042P")), QStringLiteral("2023-OF1-0042-P"));
    EXPECT_EQ(FormatarCodigoOS(QStringLiteral("2024OF100042P")), QStringLiteral("2024-OF1-00042-P"));
    EXPECT_EQ(FormatarCodigoOS(QStringLiteral("OS-17")), QStringLiteral("OS-17")) << "a typed code stays as it is";

    const struct {
        const char *codigo, *texto;
    } codigos[] = {{"A", "Automática"}, {"M", "Manual"}, {"", "Manual"}};
    // An empty kind reads as "Manual", so orders without one still get a description.
    for (const auto &c : codigos)
        EXPECT_EQ(DescricaoDoTipoOS(QString::fromLatin1(c.codigo)), QString::fromUtf8(c.texto));
    EXPECT_EQ(DescricaoDoTipoSV(QStringLiteral("C")), QStringLiteral("Corretiva"));
    EXPECT_EQ(DescricaoDoTipoSV(QStringLiteral("P")), QStringLiteral("Preventiva"));
    EXPECT_EQ(DescricaoDoTipoSV(QString()), QStringLiteral("Preventiva"));
    EXPECT_EQ(DescricaoDoStatusDoItem(QStringLiteral("R")), QStringLiteral("Realizado"));
    EXPECT_EQ(DescricaoDoStatusDoItem(QStringLiteral("P")), QStringLiteral("Pendente"));
    EXPECT_EQ(DescricaoDoTipoDoItem(QStringLiteral("P")), QStringLiteral("Plano"));
    EXPECT_EQ(DescricaoDoTipoDoItem(QStringLiteral("C")), QStringLiteral("Corretivo"));
}

// Numbers run per year, place and kind: the preventive place is the workshop of the vehicle's
// branch (none gives XXX), the corrective one the vehicle's own place; a place given is padded
// too; the old codes are continued; past the limit the code is refused.
TEST_F(CodigosDaOS, NumeracaoPorAnoLocalETipo)
{
    // E1 stands at PAT in branch 01, whose workshop is OF1; E2 at X2 in branch 02, which has no
    // workshop.
    Maquina(QStringLiteral("E1"), 1, {100});
    Maquina(QStringLiteral("E2"), 2, {100}, QStringLiteral("X2"));
    EXPECT_EQ(ObterLocalDaOS(ModuloDados->Empresa, QStringLiteral("E1"), QStringLiteral("P")), QStringLiteral("OF1"));
    EXPECT_EQ(ObterLocalDaOS(ModuloDados->Empresa, QStringLiteral("E1"), QStringLiteral("C")), QStringLiteral("PAT"));
    // The lookup itself returns an empty place; XXX appears when the code is made, as in the E2
    // case below.
    EXPECT_EQ(ObterLocalDaOS(ModuloDados->Empresa, QStringLiteral("E2"), QStringLiteral("P")), QString());
    Sql(QStringLiteral("insert into OSINTERNASM (CODOS, TIPOSV, EQUIPAMENTO) values ('2023OF10041P', 'P', 'E1')"));

    const struct {
        const char *equipamento;
        int ano;
        const char *tipo, *local, *esperado;
    } casos[] = {
        {"E1", 2024, "P", "", "2024OF100001P"}, {"E1", 2024, "P", "", "2024OF100002P"}, {"E1", 2025, "P", "", "2025OF100001P"},
        {"E1", 2024, "C", "", "2024PAT00001C"}, {"E1", 2024, "P", "", "2024OF100003P"}, {"E2", 2024, "P", "", "2024XXX00001P"},
        {"E1", 2024, "P", "12", "202401200001P"}, {"E1", 2024, "P", "A", "2024XXA00001P"}, {"E1", 2023, "P", "", "2023OF10042P"},
    };
    // The cases run in order on the same counters: the 2025 and the corrective order between them
    // do not disturb 2024 OF1 P, which goes 1, 2, 3. The last case finds 2023OF10041P already
    // among the orders and continues with 0042.
    for (const auto &c : casos) {
        db::TransactionGuard t(ModuloDados->Empresa);
        EXPECT_EQ(GerarCodigoOS(ModuloDados->Empresa, QString::fromLatin1(c.equipamento), Dia(c.ano), QString::fromLatin1(c.tipo),
                                QString::fromLatin1(c.local)),
                  QString::fromLatin1(c.esperado));
        // Without the commit the guard would roll the number back, and the second case would get
        // 00001 again.
        t.commit();
    }
    // a code typed by hand on the next number is stepped over
    Sql(QStringLiteral("insert into OSINTERNASM (CODOS, TIPOSV, EQUIPAMENTO) values ('2025OF100002P', 'P', 'E1')"));
    // The counter stands at 1 for 2025, but number 2 is already on an order, so 3 is given.
    EXPECT_EQ(GerarCodigoOS(ModuloDados->Empresa, QStringLiteral("E1"), Dia(2025), QStringLiteral("P")), QStringLiteral("2025OF100003P"));

    // the number rolled back with its transaction is given again
    {
        // This guard is left without a commit, so its destructor rolls back the counter along with
        // the number 2 it gave.
        db::TransactionGuard t(ModuloDados->Empresa);
        EXPECT_EQ(GerarCodigoOS(ModuloDados->Empresa, QStringLiteral("E1"), Dia(2024), QStringLiteral("C")), QStringLiteral("2024PAT00002C"));
    }
    EXPECT_EQ(GerarCodigoOS(ModuloDados->Empresa, QStringLiteral("E1"), Dia(2024), QStringLiteral("C")), QStringLiteral("2024PAT00002C"));

    // Moves the counter to the last four-digit number; the next would be 10000, which a 2023 code
    // cannot hold.
    Sql(QStringLiteral("update ContadorOS set Ultimo = 9999 where Ano = 2023"));
    EXPECT_THROW(GerarCodigoOS(ModuloDados->Empresa, QStringLiteral("E1"), Dia(2023), QStringLiteral("P")), EErro);
    Sql(QStringLiteral("update ContadorOS set Ultimo = 99999 where Ano = 2025 and TipoSV = 'P'"));
    EXPECT_THROW(GerarCodigoOS(ModuloDados->Empresa, QStringLiteral("E1"), Dia(2025), QStringLiteral("P")), EErro);
}

// Two workstations numbering orders of one year, place and kind: the second cannot take a
// number while the first holds its own uncommitted (PostgreSQL: it waits on the counter row;
// SQLite lets one writer at a time), and after the first commits it takes the next.
TEST_F(CodigosDaOS, DuasEstacoesCodigosDistintos)
{
    Maquina(QStringLiteral("E1"), 1, {100});
    // The reference is to the connection the fixture owns, open until TearDown.
    db::Connection &segunda = OutraEstacao();
    QString primeiro, segundo;
    {
        // Stays open over the second workstation's attempt; the counter row is held until the
        // commit.
        db::TransactionGuard t(ModuloDados->Empresa);
        primeiro = GerarCodigoOS(ModuloDados->Empresa, QStringLiteral("E1"), Dia(2026), QStringLiteral("P"));
        if (NoPostgres()) {
            // Two seconds turn the wait for the row into an error soon enough for the test; 30 are
            // set again before the attempt that must succeed.
            segunda.setCommandTimeout(2);
            db::TransactionGuard t2(segunda);
            EXPECT_ANY_THROW(GerarCodigoOS(segunda, QStringLiteral("E1"), Dia(2026), QStringLiteral("P")))
                << "the counter row is held by the first workstation";
        }
        // The order is stored in the transaction that took its number, so both are kept or dropped
        // together.
        Sql(QStringLiteral("insert into OSINTERNASM (CODOS, TIPOSV, EQUIPAMENTO) values ('%1', 'P', 'E1')").arg(primeiro));
        t.commit();
    }
    {
        segunda.setCommandTimeout(30);
        db::TransactionGuard t(segunda);
        segundo = GerarCodigoOS(segunda, QStringLiteral("E1"), Dia(2026), QStringLiteral("P"));
        t.commit();
    }
    EXPECT_EQ(primeiro, QStringLiteral("2026OF100001P"));
    // 00002 and not 00003: the attempt that timed out used up no number.
    EXPECT_EQ(segundo, QStringLiteral("2026OF100002P"));
    // and the codes themselves are unique
    EXPECT_ANY_THROW(Sql(QStringLiteral("insert into OSINTERNASM (CODOS, TIPOSV, EQUIPAMENTO) values ('%1', 'P', 'E1')").arg(primeiro)));
}

TEST(ClassesDaMedicao, LimitesEFaixas)
{
    const TFaixaDeMedicao todos{true, 10, 20, 30, 40};
    const struct {
        double valor;
        int classe;
    } casos[] = {{5, 1}, {10, 2}, {15, 2}, {20, 3}, {30, 3}, {35, 4}, {40, 4}, {41, 5}};
    for (const auto &c : casos)
        EXPECT_EQ(ClassificarMedicao(c.valor, todos), c.classe) << c.valor;
    // Missing bounds are skipped: with the upper limit 40 alone, 35 is class 4 and 41 class 5.
    const TFaixaDeMedicao soSuperior{true, std::nullopt, std::nullopt, std::nullopt, 40};
    EXPECT_EQ(ClassificarMedicao(35, soSuperior), 4);
    EXPECT_EQ(ClassificarMedicao(41, soSuperior), 5);
    const TFaixaDeMedicao semLimites{true, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    // Class 0 is a band without bounds, while -1 below is no band at all.
    EXPECT_EQ(ClassificarMedicao(1000, semLimites), 0);
    EXPECT_EQ(ClassificarMedicao(1000, TFaixaDeMedicao{}), -1);

    constexpr int padrao = 0xABCDEF;
    // Indexed by class and symmetrical around the normal one: 3 is green, 2 and 4 yellow, 1 and 5
    // red, 0 the caller's default.
    const int cores[] = {padrao, 255, 65535, 32768, 65535, 255};
    for (int classe = 0; classe <= 5; ++classe)
        EXPECT_EQ(ObterCorDaClassificacao(classe, padrao), cores[classe]) << classe;
    EXPECT_EQ(ObterCorDaClassificacao(-1, padrao), 0);
    EXPECT_EQ(ObterCorDaClassificacao(0, padrao), padrao) << "no bound set keeps the default colour";

    const struct {
        const char *nome;
        int cor;
    } nomes[] = {{"VERDE", 32768}, {"vermelho", 255}, {"Amarelo", 65535}, {"AZUL", 16711680}, {"verde-amarelo", 32896},
                 {"VERMELHO-AMARELO", 128}, {"roxo", padrao}};
    for (const auto &n : nomes)
        EXPECT_EQ(ObterCorPorNome(QString::fromLatin1(n.nome), padrao), n.cor) << n.nome;
    // The lowest byte is red and the third is blue: 16711680 is 255 * 65536, hence pure blue.
    EXPECT_EQ(CorDaTela(255), QColor(255, 0, 0));
    EXPECT_EQ(CorDaTela(16711680), QColor(0, 0, 255));
}

// The class read from the model's band of a compartment and service.
TEST_F(CodigosDaOS, ClasseDaFaixaDoModelo)
{
    Sql(QString::fromUtf8("insert into FaixaMedSv (Modelo, Compartimento, Serviço, LIMITE_INF, FX_NORMAL_INF, FX_NORMAL_SUP, LIMITE_SUP) "
                          "values ('CAT', 'MOT', 'LB01', 10, 20, 30, 40)"));
    // 35 lies above the normal maximum 30 and within the limit 40, hence class 4. LB02 has no row
    // in FaixaMedSv and gives -1.
    EXPECT_EQ(ClassificarMedicao(ModuloDados->Empresa, 35, QStringLiteral("CAT"), QStringLiteral("MOT"), QStringLiteral("LB01")), 4);
    EXPECT_EQ(ClassificarMedicao(ModuloDados->Empresa, 35, QStringLiteral("CAT"), QStringLiteral("MOT"), QStringLiteral("LB02")), -1);
}

}
