// The CIAP apuração's calculation on a real company database: the exits' totals by tax situation,
// CFOP and kind, the assets' balance and parcels, the branch's other credits, one parcel counted per
// asset and period (a table of the assets' conditions), the first apuração of a branch, and a
// failure before the totals are stored counting nothing.
#include "fiscal/apuracao/CalculoCIAP.h"

#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"

#include <gtest/gtest.h>
#include <map>

namespace calculo_ciap_teste {

using namespace fiscal;

TEST(IndiceDoCIAP, QuatroCasasEAposOIndiceOsCentavos)
{
    struct Caso {
        double tributadas, total, parcelas, indice, apropriar;
    };
    // The index is rounded to four places before it multiplies the parcels, and the product is
    // then rounded to cents: 2/3 becomes 0.6667, and 10 times that is 6.667, stored as 6.67. A
    // total that is zero, negative or as small as 0.0000004 gives index 0 instead of a division.
    const Caso casos[] = {
        {850, 1000, 123.45, 0.85, 104.93}, {1, 3, 100, 0.3333, 33.33}, {2, 3, 10, 0.6667, 6.67},
        {850, 0, 123.45, 0, 0},           {1, 0.0000004, 50, 0, 0},   {5, -1, 50, 0, 0},
    };
    for (const Caso &c : casos) {
        const double i = IndiceDeParticipacaoCIAP(c.tributadas, c.total);
        EXPECT_DOUBLE_EQ(i, c.indice) << c.tributadas << "/" << c.total;
        // The index passed on is the rounded one just computed, so both roundings are exercised in
        // the order they are applied.
        EXPECT_DOUBLE_EQ(ICMSAApropriarCIAP(c.parcelas, i), c.apropriar) << c.tributadas << "/" << c.total;
    }
}

class CalculoCIAPNoBanco : public ModuloConectado {
protected:
    // Seeds two branches on top of the connected company so that each total has rows that must
    // enter it and rows that must stay out. The tests' expected numbers are worked out from these
    // rows, so changing one value here moves several of them.
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A skipped or failed base setup may leave no company database, and the inserts below need
        // one.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Statements run in this order, the branches first, then the places that name them, then
        // documents and assets. Apuração 1 is February of branch 01, 2 is March of branch 01 and 3
        // is March of branch 02; the tests refer to them by these numbers.
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTADO) values ('01', 'Loja', 'MG'), ('02', 'Depósito', 'MG')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Loja', '01'), ('002', 'Depósito', '02')",
                 // the exits of March: 1,000 in all, 850 of them taxed or exported
                 "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, TOTITENS, SITPGTO, CODDOC, NUMDOC, "
                 "SERDOC, CODFIS) values "
                 "(51, 'Venda', 'S', 8, '001', '01', '2026-03-02 00:00:00', '2026-03-02 00:00:00', 600, 600, 'P', 'NF', 51, '1', '5102'), "
                 "(52, 'Venda', 'S', 8, '001', '01', '2026-03-03 00:00:00', '2026-03-03 00:00:00', 200, 200, 'P', 'NF', 52, '1', '5405'), "
                 "(53, 'Venda', 'S', 8, '001', '01', '2026-03-04 00:00:00', '2026-03-04 00:00:00', 150, 150, 'P', 'NF', 53, '1', '7101'), "
                 "(54, 'Venda', 'S', 8, '001', '01', '2026-03-05 00:00:00', '2026-03-05 00:00:00', 300, 300, 'P', 'NF', 54, '1', '5102'), "
                 "(55, 'Simples Faturamento', 'S', 8, '001', '01', '2026-03-06 00:00:00', '2026-03-06 00:00:00', 500, 500, 'P', 'NF', 55, '1', "
                 "'5922'), "
                 "(56, 'Venda', 'S', 8, '001', '01', '2026-03-07 00:00:00', '2026-03-07 00:00:00', 400, 400, 'P', 'NF', 56, '1', '5102'), "
                 "(57, 'Venda', 'S', 8, '001', '01', '2026-03-08 00:00:00', '2026-03-08 00:00:00', 50, 50, 'P', 'NF', 57, '1', '5501'), "
                 "(58, 'Venda', 'S', 8, '002', '02', '2026-03-09 00:00:00', '2026-03-09 00:00:00', 999, 999, 'P', 'NF', 58, '1', '5102'), "
                 "(59, 'Venda', 'S', 8, '001', '01', '2026-04-01 00:00:00', '2026-04-01 00:00:00', 777, 777, 'P', 'NF', 59, '1', '5102')",
                 // taxed (its base), under substitution, exported, suspended (out of the total), a simple billing,
                 // one without a tax situation, an export under substitution (only in the total), another branch's,
                 // another period's
                 "insert into DOCRECIT (NUMINT, ID_ITEM, QTDE, VALOR, ALIQICMS, BASECALC, ICM, CODFIS, CODICMS) values "
                 "(51, 1, 1, 600, 18, 500, 90, '5102', '00'), (52, 2, 2, 100, 0, 0, 0, '5405', '60'), (53, 3, 1, 150, 0, 0, 0, '7101', '41'), "
                 "(54, 4, 1, 300, 0, 0, 0, '5102', '50'), (55, 5, 1, 500, 18, 500, 90, '5922', '00'), (56, 6, 1, 400, 18, 400, 72, '5102', null), "
                 "(57, 7, 1, 50, 0, 0, 0, '5501', '60'), (58, 8, 1, 999, 18, 999, 179.82, '5102', '00'), (59, 9, 1, 777, 18, 777, 139.86, '5102', '00')",
                 // 40 in the CIAP since 2025; 41 entered in March 2026; 42 entered in 2024 and sold in March; 43 a
                 // component of 40 with its 48 parcels counted; 44 of the other branch
                 "insert into BENS (NUMBEM, LOCAL, Tipo_CIAP, DataEntradaCIAP, [DataSaídaCIAP], [MotivoSaídaCIAP], NR_PARC, ParcelasApuradas, "
                 "[DataÚltimaApuração], [BemConstruído]) values "
                 "(40, '001', 'B', '2025-01-10 00:00:00', null, null, 48, 15, '2026-02-01 00:00:00', null), "
                 "(41, '001', 'B', '2026-03-05 00:00:00', null, null, 48, 0, null, null), "
                 "(42, '001', 'B', '2024-06-01 00:00:00', '2026-03-20 00:00:00', 'AT', 48, 22, '2026-02-01 00:00:00', null), "
                 "(43, '001', 'C', '2022-03-01 00:00:00', null, null, 48, 48, '2026-02-01 00:00:00', 40), "
                 "(44, '002', 'B', '2025-01-10 00:00:00', null, null, 48, 10, '2026-02-01 00:00:00', null)",
                 "insert into DocEntradaCIAP (Bem, ItemSequencial, CodDocFiscal, Numdoc, NumEmitente, ICMS_OP, ICMS_ST, ICMS_FRT, ICMS_DIF) values "
                 "(40, 1, '55', 300, 7, 1800, 0, 120, 0), (41, 1, '55', 301, 7, 900, 0, 0, 96), (41, 2, '55', 301, 7, 450.5, 0, 0, 0), "
                 "(42, 1, '01', 17, 7, 2400, 0, 0, 0), (43, 1, '55', 9, 7, 960, 0, 0, 0), (44, 1, '55', 900, 7, 5000, 0, 0, 0)",
                 // asset 43's other credit twice, another period's and the other branch's of the same day
                 "insert into OutrosCreditosCIAP (Bem, [DataApuração], DataInicial, DataFinal, NumeroParcela, ValorParcela, VL_TRIB_OC, VL_TOTAL) "
                 "values (43, '2026-03-01 00:00:00', '2025-01-01 00:00:00', '2025-01-31 00:00:00', 14, 12.5, 850, 1000), "
                 "(43, '2026-03-01 00:00:00', '2025-01-01 00:00:00', '2025-01-31 00:00:00', 14, 12.5, 850, 1000), "
                 "(43, '2026-02-01 00:00:00', '2024-12-01 00:00:00', '2024-12-31 00:00:00', 13, 99, 1, 1), "
                 "(44, '2026-03-01 00:00:00', '2025-01-01 00:00:00', '2025-01-31 00:00:00', 14, 100, 850, 1000)",
                 "insert into [ApuraçãoCIAPEFD] ([NumApuração], Filial, DataInicial, DataFinal) values "
                 "(1, '01', '2026-02-01 00:00:00', '2026-02-28 00:00:00'), (2, '01', '2026-03-01 00:00:00', '2026-03-31 00:00:00'), "
                 "(3, '02', '2026-03-01 00:00:00', '2026-03-31 00:00:00')",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }

    // Changes the company's data between calculations, on the same connection the calculation
    // uses.
    static void Executar(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.execSQL();
    }

    // Takes the parcel counts of both branches together, so a comparison of the whole map also
    // catches an asset of the other branch being counted. Indexing the result with an asset that
    // has no row gives 0 and does not fail.
    static std::map<int, int> Parcelas()
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(QStringLiteral("select NUMBEM, ParcelasApuradas from BENS order by NUMBEM"));
        d.open();
        std::map<int, int> m;
        for (; !d.eof(); d.next())
            m[d.field(0).asInteger()] = d.field(1).asInteger();
        return m;
    }

    // Returns the dataset open on the stored row, and the caller owns it. A new query runs at each
    // call, so the values are those stored at that moment; a dataset kept from before a
    // calculation would not serve to check it.
    static std::unique_ptr<db::Dataset> Apuracao(int numero)
    {
        auto d = std::make_unique<db::Dataset>();
        d->setConnection(&ModuloDados->Empresa);
        d->setLockType(db::LockType::ReadOnly);
        d->setSql(QString::fromUtf8("select * from [ApuraçãoCIAPEFD] where [NumApuração] = :N"));
        d->paramByName(QStringLiteral("N")).setValue(numero);
        d->open();
        return d;
    }

    // A fixed moment passed into the calculation, so that the stored time of last update can be
    // compared exactly.
    const QDateTime momento{QDate(2026, 4, 2), QTime(9, 15)};
};

TEST_F(CalculoCIAPNoBanco, TotaisDoPeriodoGravadosEUmaParcelaPorBem)
{
    // The same period is calculated twice and must give the same totals both times, although the
    // first pass has already raised the assets' parcel counts and dated them.
    for (int vez = 1; vez <= 2; ++vez) {
        const TTotaisCIAP t = CalcularApuracaoCIAP(ModuloDados->Empresa, 2, momento);
        // the balance adds the four ICMS values of 40, 42 and 43; the parcels are each asset's own, in cents
        // (41: 1,446.50 / 48 = 30.14), an exit not counted twice; 44's other credit is the other branch's
        EXPECT_DOUBLE_EQ(t.SALDO_IN_ICMS, 5280) << vez;
        // The sum is 1,920 / 48 = 40 for asset 40, 30.14 for 41, 2,400 / 48 = 50 for 42 and 960 /
        // 48 = 20 for 43. Asset 41 has a parcel although it entered during March and so is not in
        // the balance.
        EXPECT_DOUBLE_EQ(t.SOM_PARC, 140.14) << vez;
        // The taxed exit enters by its base, 500 and not its value of 600; the substitution one
        // adds 2 x 100 and the export 150.
        EXPECT_DOUBLE_EQ(t.VL_TRIB_EXP, 850) << vez;
        // The total goes by value, not by base: 600 + 200 + 150, plus the 50 of exit 57, which is
        // not among the taxed or exported ones.
        EXPECT_DOUBLE_EQ(t.VL_TOTAL, 1000) << vez;
        // The parcel of 12.50 times 850 / 1,000 is 10.625, rounded to 10.63. The two identical
        // rows count once, and the row of 99 belongs to February's apuração.
        EXPECT_DOUBLE_EQ(t.SOM_ICMS_OC, 10.63) << vez;
        auto a = Apuracao(2);
        EXPECT_DOUBLE_EQ(a->fieldByName(QStringLiteral("SALDO_IN_ICMS")).asFloat(), 5280);
        EXPECT_DOUBLE_EQ(a->fieldByName(QStringLiteral("SOM_PARC")).asFloat(), 140.14);
        EXPECT_DOUBLE_EQ(a->fieldByName(QStringLiteral("VL_TRIB_EXP")).asFloat(), 850);
        EXPECT_DOUBLE_EQ(a->fieldByName(QStringLiteral("VL_TOTAL")).asFloat(), 1000);
        EXPECT_DOUBLE_EQ(a->fieldByName(QStringLiteral("SOM_ICMS_OC")).asFloat(), 10.63);
        EXPECT_EQ(a->fieldByName(QString::fromUtf8("ÚltimaAtualização")).asDateTime(), momento);
        // a second calculation of the period counts nothing more
        const std::map<int, int> esperado = {{40, 16}, {41, 1}, {42, 23}, {43, 48}, {44, 10}};
        // Asset 43 stays at 48, its full number of parcels, though its value is in the sum; 42
        // still gains one because it left during the period, and 44 waits for its own branch.
        EXPECT_EQ(Parcelas(), esperado) << vez;
    }
    // the other branch's apuração of the same period is its own
    const TTotaisCIAP outra = CalcularApuracaoCIAP(ModuloDados->Empresa, 3, momento);
    EXPECT_DOUBLE_EQ(outra.SALDO_IN_ICMS, 5000);
    // Asset 44 alone: 5,000 / 48 = 104.1666, rounded to 104.17.
    EXPECT_DOUBLE_EQ(outra.SOM_PARC, 104.17);
    EXPECT_DOUBLE_EQ(outra.VL_TOTAL, 999);
    // The other credit of 100 times 850 / 1,000. The ratio comes from the credit's own row, not
    // from this branch's exits.
    EXPECT_DOUBLE_EQ(outra.SOM_ICMS_OC, 85);
    EXPECT_EQ(Parcelas()[44], 11);
    // Calculating branch 02 must leave the row already stored for branch 01 as it was.
    EXPECT_DOUBLE_EQ(Apuracao(2)->fieldByName(QStringLiteral("SOM_PARC")).asFloat(), 140.14);
}

// Two workstations calculating their branches' apurações at once: the second runs whole while the
// first is inside its transaction with its rows gathered, and each ends as it does alone.
TEST_F(CalculoCIAPNoBanco, DuasFiliaisCalculadasAoMesmoTempo)
{
    // A connection of its own, under another name, to the same database: its transaction is
    // separate from the first one's, as on a second workstation.
    db::Connection outra(QStringLiteral("OutraDoCIAP"));
    outra.setConnectionString(ModuloDados->Empresa.connectionString());
    outra.open();
    TTotaisCIAP segunda;
    bool rodou = false;
    // The second calculation runs inside the first one's step callback, on the same thread. If it
    // had to wait for a lock the first holds, neither could go on, so this also shows that the two
    // do not block each other.
    const TTotaisCIAP primeira = CalcularApuracaoCIAP(ModuloDados->Empresa, 2, momento, [&](int passo) {
        // Step 3 is the point where the first is interrupted; the flag keeps the second
        // calculation to a single run.
        if (passo != 3 || rodou)
            return;
        rodou = true;
        segunda = CalcularApuracaoCIAP(outra, 3, momento);
    });
    // Without this the checks on the second's totals would compare values that were never
    // calculated.
    ASSERT_TRUE(rodou);
    EXPECT_DOUBLE_EQ(primeira.SALDO_IN_ICMS, 5280);
    EXPECT_DOUBLE_EQ(primeira.SOM_PARC, 140.14);
    EXPECT_DOUBLE_EQ(primeira.VL_TOTAL, 1000);
    EXPECT_DOUBLE_EQ(primeira.SOM_ICMS_OC, 10.63);
    EXPECT_DOUBLE_EQ(segunda.SALDO_IN_ICMS, 5000);
    EXPECT_DOUBLE_EQ(segunda.SOM_PARC, 104.17);
    EXPECT_DOUBLE_EQ(segunda.VL_TOTAL, 999);
    EXPECT_DOUBLE_EQ(segunda.SOM_ICMS_OC, 85);
    // Both branches advance: 44 goes from 10 to 11 along with the assets of branch 01, so neither
    // transaction overwrote the other's counts.
    const std::map<int, int> esperado = {{40, 16}, {41, 1}, {42, 23}, {43, 48}, {44, 11}};
    EXPECT_EQ(Parcelas(), esperado);
    EXPECT_DOUBLE_EQ(Apuracao(3)->fieldByName(QStringLiteral("SOM_PARC")).asFloat(), 104.17);
}

TEST_F(CalculoCIAPNoBanco, FalhaEmQualquerPassoNaoContaNada)
{
    // Failures are forced at several points of the calculation, early and late, since work already
    // done by then has to be undone in each case.
    for (int falha : {3, 5, 8, 9}) {
        // The exception thrown in the callback must reach the caller; a calculation that swallowed
        // it would look finished to the user.
        EXPECT_ANY_THROW(CalcularApuracaoCIAP(ModuloDados->Empresa, 2, momento, [falha](int passo) {
            if (passo == falha)
                throw std::runtime_error("falha");
        })) << falha;
        // These are the counts as seeded. They must hold after each failure, which also gives the
        // next round the same starting point.
        const std::map<int, int> antes = {{40, 15}, {41, 0}, {42, 22}, {43, 48}, {44, 10}};
        EXPECT_EQ(Parcelas(), antes) << falha;
        auto a = Apuracao(2);
        // Neither the time nor the totals may be stored: a dated row with no counted parcels, or
        // the reverse, would leave the apuração and the assets disagreeing.
        EXPECT_TRUE(a->fieldByName(QString::fromUtf8("ÚltimaAtualização")).isNull()) << falha;
        EXPECT_TRUE(a->fieldByName(QStringLiteral("SOM_PARC")).isNull()) << falha;
    }
    // and the next calculation runs whole
    EXPECT_DOUBLE_EQ(CalcularApuracaoCIAP(ModuloDados->Empresa, 2, momento).SOM_PARC, 140.14);
    // From 15 to 16, a single step: the four failed attempts left no parcel behind.
    EXPECT_EQ(Parcelas()[40], 16);
}

TEST_F(CalculoCIAPNoBanco, PrimeiraApuracaoDaFilial)
{
    // February is the earliest apuração of branch 01, so it is the first; March is not, because
    // February comes before it.
    EXPECT_TRUE(PrimeiraApuracaoCIAP(ModuloDados->Empresa, QStringLiteral("01"), QDate(2026, 2, 1), QDate(2026, 2, 28)));
    EXPECT_FALSE(PrimeiraApuracaoCIAP(ModuloDados->Empresa, QStringLiteral("01"), QDate(2026, 3, 1), QDate(2026, 3, 31)));
    // The branch is part of the question: February's apuração belongs to branch 01 and does not
    // make March a later one for branch 02.
    EXPECT_TRUE(PrimeiraApuracaoCIAP(ModuloDados->Empresa, QStringLiteral("02"), QDate(2026, 3, 1), QDate(2026, 3, 31)));
    // Branch 03 has no apuração at all, and the answer is false: the period asked about must
    // itself have one to be the first.
    EXPECT_FALSE(PrimeiraApuracaoCIAP(ModuloDados->Empresa, QStringLiteral("03"), QDate(2026, 3, 1), QDate(2026, 3, 31)));
}

// Which assets of the branch count March's parcel: asset 60 of place 001 with an entry document, changed per case.
TEST_F(CalculoCIAPNoBanco, QuaisBensContamAParcela)
{
    // The change is the SET part of an update on asset 60, filial is the value given to
    // ApurarCIAPBemComponente, and conta tells whether the parcel must be counted.
    struct Caso {
        const char *nome, *mudanca, *filial;
        bool conta;
    };
    // Each row changes one condition of an asset that would otherwise count. The limits include
    // the whole last day: an entry or an exit on 31 March at 17:00 still counts, an entry on 1
    // April does not. A component counts under "C" and not under "B", while an ordinary asset
    // counts under both.
    const Caso casos[] = {
        {"um bem em curso", "", "B", true},
        {"sem apuração anterior", "[DataÚltimaApuração] = null, ParcelasApuradas = null", "B", true},
        {"já contado no período", "[DataÚltimaApuração] = '2026-03-01 10:00:00'", "B", false},
        {"todas as parcelas contadas", "ParcelasApuradas = 48", "B", false},
        {"sem parcelas", "NR_PARC = 0", "B", false},
        {"entrou depois do período", "DataEntradaCIAP = '2026-04-01 00:00:00'", "B", false},
        {"entrou no último dia", "DataEntradaCIAP = '2026-03-31 17:00:00'", "B", true},
        {"saiu antes do período", "[DataSaídaCIAP] = '2026-02-28 00:00:00'", "B", false},
        {"saiu no último dia", "[DataSaídaCIAP] = '2026-03-31 17:00:00'", "B", true},
        {"componente, apurado no bem", "Tipo_CIAP = 'C'", "B", false},
        {"componente, apurado no componente", "Tipo_CIAP = 'C'", "C", true},
        {"bem, apurado no componente", "", "C", true},
        {"bem construído", "eBemConstruido = 'S', [DataConclusão] = '2025-06-01 00:00:00'", "B", false},
        {"de outra filial", "LOCAL = '002'", "B", false},
    };
    for (const Caso &c : casos) {
        // Assets 60 and 61 are removed and 60 is inserted again for each case, so that one case's
        // change does not reach the next.
        Executar(QStringLiteral("delete from BENS where NUMBEM in (60, 61)"));
        Executar(QStringLiteral("delete from DocEntradaCIAP where Bem in (60, 61)"));
        Executar(QString::fromUtf8("insert into BENS (NUMBEM, LOCAL, Tipo_CIAP, DataEntradaCIAP, NR_PARC, ParcelasApuradas, [DataÚltimaApuração]) "
                                   "values (60, '001', 'B', '2025-05-02 00:00:00', 48, 10, '2026-02-01 00:00:00')"));
        Executar(QStringLiteral("insert into DocEntradaCIAP (Bem, ItemSequencial, ICMS_OP) values (60, 1, 480)"));
        // The first and the "C" cases for an ordinary asset have an empty change, and an update
        // with nothing to set would be invalid SQL.
        if (*c.mudanca)
            Executar(QString::fromUtf8("update BENS set %1 where NUMBEM = 60").arg(QString::fromUtf8(c.mudanca)));
        Executar(QStringLiteral("update FILIAL set ApurarCIAPBemComponente = '%1'").arg(QString::fromUtf8(c.filial)));
        // Read after the change and not before it, since some cases set the count themselves: with
        // 48 parcels counted, the expected result is 48 again.
        const int antes = Parcelas()[60];
        // The same apuração is calculated once per case, so the time left by the previous case is
        // cleared first.
        Executar(QString::fromUtf8("update [ApuraçãoCIAPEFD] set [ÚltimaAtualização] = null"));
        CalcularApuracaoCIAP(ModuloDados->Empresa, 2, momento);
        EXPECT_EQ(Parcelas()[60], antes + (c.conta ? 1 : 0)) << c.nome;
    }
    // a concluded built asset counts through a component still in the CIAP with its entry document
    Executar(QStringLiteral("delete from DocEntradaCIAP where Bem = 60"));
    // The whole row is put back because the last case of the table left asset 60 at place 002, in
    // the other branch, where it would not count whatever its components.
    Executar(QString::fromUtf8("update BENS set eBemConstruido = 'S', [DataConclusão] = '2025-06-01 00:00:00', Tipo_CIAP = 'B', "
                               "[DataSaídaCIAP] = null, DataEntradaCIAP = '2025-05-02 00:00:00', [DataÚltimaApuração] = '2026-02-01 00:00:00', "
                               "ParcelasApuradas = 10, NR_PARC = 48, LOCAL = '001' where NUMBEM = 60"));
    Executar(QStringLiteral("update FILIAL set ApurarCIAPBemComponente = null"));
    // Component 61 points to the built asset 60 and starts without an entry document, so the first
    // calculation below shows that the component alone is not enough.
    Executar(QString::fromUtf8("insert into BENS (NUMBEM, LOCAL, Tipo_CIAP, DataEntradaCIAP, NR_PARC, ParcelasApuradas, [BemConstruído]) "
                               "values (61, '001', 'C', '2025-05-02 00:00:00', 48, 0, 60)"));
    CalcularApuracaoCIAP(ModuloDados->Empresa, 2, momento);
    // Still 10: neither the built asset nor its component has an entry document at this point.
    EXPECT_EQ(Parcelas()[60], 10);
    Executar(QStringLiteral("insert into DocEntradaCIAP (Bem, ItemSequencial, ICMS_OP) values (61, 1, 480)"));
    // Puts the last apuração back to February, so that March cannot be taken as already counted
    // when the calculation is repeated.
    Executar(QString::fromUtf8("update BENS set [DataÚltimaApuração] = '2026-02-01 00:00:00' where NUMBEM = 60"));
    CalcularApuracaoCIAP(ModuloDados->Empresa, 2, momento);
    // With the component's document in place the parcel is counted, and it goes to the built
    // asset: 60 rises from 10 to 11 while 61 keeps 0.
    EXPECT_EQ(Parcelas()[60], 11);
    EXPECT_EQ(Parcelas()[61], 0);
}

}
