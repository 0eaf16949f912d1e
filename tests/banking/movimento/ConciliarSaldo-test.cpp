// The reconciliation of an account on a company made by the program: the tolerance that lets
// it go, a grouping as one line, a mark changed by someone else refused, the entry date moved
// with the option on, and a failure at the last line reconciling nothing.
#include "banking/movimento/ConciliarSaldo.h"
#include "banking/cheques/ConsultaAgrupamento.h"
#include "platform/db/Dataset.h"
#include "support/ModuloConectado.h"

#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Fixture for the tests below: SetUp leaves one account, number 1, and each test adds its own
// entries. The helpers go straight to the EmpresaAdm connection, so a check reads what the
// database holds and not what a line or a window remembers.
class ConciliacaoBancaria : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // Sql dereferences ModuloDados, so nothing is inserted when the base set-up left it null.
        if (!ModuloDados)
            return;
        // Both balances start at 1000, the figure that the window's totals below build on.
        Sql(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, SALDO_N, SALDO_T) values (1, 'Banco Um', 1000, 1000)"));
    }
    static void Sql(const QString &sql) { ModuloDados->EmpresaAdm.execute(sql); }
    // Gives the first column of the first row. A query without rows yields an invalid QVariant,
    // which toInt reads as 0 and isNull reports as null.
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->EmpresaAdm);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    // Inserts an entry of March 2026 in account 1 and returns its number. The amount goes in
    // positive; dc carries the direction, E for money in and S for money out. Entries sharing a
    // numchq other than 0 form a grouping.
    static int Lancamento(int dia, const char *dc, double valor, const char *ticado = "N", int numchq = 0)
    {
        // The day is padded to two digits to make a valid date: 3 becomes 2026-03-03.
        Sql(QStringLiteral("insert into DIARIO (DATALAN, CODCONTA, CODDOC, D_C, VALOR, HISTORICO, TICADO, NUMCHQ) "
                           "values ('2026-03-%1', 1, 'DEP', '%2', %3, 'Movimento', '%4', %5)")
                .arg(dia, 2, 10, QChar(u'0'))
                .arg(QString::fromLatin1(dc))
                .arg(valor)
                .arg(QString::fromLatin1(ticado))
                .arg(numchq));
        // The highest number is taken as the new row's, which holds while numbers grow and nothing
        // else inserts in between.
        return Valor(QStringLiteral("select max(NUMLAN) from DIARIO")).toInt();
    }
    // The stored mark: N for an open entry, P for one ticked, S for one reconciled.
    static QString Ticado(int numlan) { return Valor(QStringLiteral("select TICADO from DIARIO where NUMLAN = %1").arg(numlan)).toString(); }
};

TEST(ToleranciaDaConciliacao, DiferencaAbaixoDoLimite)
{
    struct Caso {
        double aConciliar, conciliado;
        bool pode;
    };
    // The limit lies between 0.0000003, which passes, and 0.0000004, which does not. Each is tried
    // with either side larger, so a difference taken without its absolute value would fail.
    const Caso casos[] = {{100, 100, true}, {100.0000003, 100, true}, {100.0000004, 100, false}, {100, 100.0000003, true}, {100, 100.0000004, false}};
    for (const Caso &c : casos)
        EXPECT_EQ(banking::DiferencaPermiteConciliar(c.aConciliar, c.conciliado), c.pode) << c.aConciliar << " " << c.conciliado;
}

TEST_F(ConciliacaoBancaria, AgrupamentoNumaLinhaEMarcaMudadaRecusada)
{
    const int a = Lancamento(3, "E", 100);
    const int g1 = Lancamento(4, "S", 30, "N", 9), g2 = Lancamento(20, "S", 20, "N", 9);  // the second after the date
    Lancamento(5, "S", 7, "S");   // reconciled already
    Lancamento(25, "E", 7);       // after the date
    auto linhas = banking::PesquisarConciliacao(1, QDate(2026, 3, 10));
    // Four of the five entries are dated or marked so as to test the filter: only entry a and the
    // part of grouping 9 dated the 4th make lines. The assertion is fatal because the checks below
    // index both.
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].Numlan, a);
    EXPECT_EQ(linhas[1].Agrupamento, 9);
    EXPECT_DOUBLE_EQ(linhas[1].Valor, 30);  // the sum of its entries up to the date
    // Valor stays positive and the sign comes from the direction: 30 going out counts as -30.
    EXPECT_DOUBLE_EQ(linhas[1].ValorComSinal(), -30);
    // The text speaks of others although only g1 falls within the date.
    EXPECT_EQ(linhas[1].Historico, QStringLiteral("Movimento e outros..."));
    // ticking the grouping marks all its entries
    banking::AtualizarTicado(linhas[1], QStringLiteral("P"), QDate(2026, 3, 10), false);
    EXPECT_EQ(Ticado(g1), QStringLiteral("P"));
    // g2 is dated the 20th and was left out of the line's 30, yet it takes the mark with the rest
    // of its grouping.
    EXPECT_EQ(Ticado(g2), QStringLiteral("P"));
    // someone else reconciled the single entry meanwhile
    Sql(QStringLiteral("update DIARIO set TICADO = 'P' where NUMLAN = %1").arg(a));
    try {
        // linhas[0] still carries the N read by the search while the row now says P. The
        // disagreement alone is refused, even though P is also the mark being asked for.
        banking::AtualizarTicado(linhas[0], QStringLiteral("P"), QDate(2026, 3, 10), false);
        ADD_FAILURE() << "a changed mark was overwritten";
    } catch (const std::exception &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Lançamento %1 foi alterado após a última pesquisa").arg(a));
    }
}

TEST_F(ConciliacaoBancaria, DataMovidaEFalhaNaUltimaLinhaNaoConcilia)
{
    Sql(QStringLiteral("update PARFN set ALTDATLAN = 'S'"));
    // Checked before any entry is made, since the dates expected at the end depend on this option
    // being read as on.
    ASSERT_TRUE(banking::AlterarDataNaConciliacao());
    const int a = Lancamento(3, "E", 100, "P"), b = Lancamento(4, "S", 30, "P");
    auto linhas = banking::PesquisarConciliacao(1, QDate(2026, 3, 10));
    ASSERT_EQ(linhas.size(), 2u);
    // The callback is handed a count of lines and throws at 1, in the middle of a run of two.
    EXPECT_ANY_THROW(banking::ConciliarLinhas(linhas, QDate(2026, 3, 10), true, [](int feitas) {
        if (feitas == 1)
            throw std::runtime_error("falha na última linha");
    }));
    // The first line is back at its tick with no reconciliation date, so the run is kept whole or
    // not at all.
    EXPECT_EQ(Ticado(a), QStringLiteral("P"));
    EXPECT_TRUE(Valor(QStringLiteral("select DATACONC from DIARIO where NUMLAN = %1").arg(a)).isNull());

    // The same lines serve again without a new search, so the failed run must leave them usable.
    // The result counts the lines reconciled.
    EXPECT_EQ(banking::ConciliarLinhas(linhas, QDate(2026, 3, 10), true), 2);
    EXPECT_EQ(Ticado(b), QStringLiteral("S"));
    // The entry's own date, the 3rd, is kept in DATAPGTO while DATALAN takes the reconciliation
    // date, the 10th.
    EXPECT_EQ(Valor(QStringLiteral("select DATAPGTO from DIARIO where NUMLAN = %1").arg(a)).toDateTime().date(), QDate(2026, 3, 3));
    EXPECT_EQ(Valor(QStringLiteral("select DATALAN from DIARIO where NUMLAN = %1").arg(a)).toDateTime().date(), QDate(2026, 3, 10));
    EXPECT_FALSE(Valor(QStringLiteral("select DATACONC from DIARIO where NUMLAN = %1").arg(a)).isNull());
}

TEST_F(ConciliacaoBancaria, JanelaMarcaEConcilia)
{
    const int a = Lancamento(3, "E", 100), b = Lancamento(4, "S", 30);
    TConciliarSaldo janela;
    janela.edtConta->setText(QStringLiteral("1"));
    // QLineEdit emits textEdited only for the user's typing, not for setText, so the signal is
    // sent by hand to trigger the bank's lookup.
    emit janela.edtConta->textEdited(QStringLiteral("1"));
    EXPECT_EQ(janela.edtNomebanco->text(), QStringLiteral("Banco Um"));
    janela.edtData->setDate(QDate(2026, 3, 10));
    janela.btnPesquisarClick();
    ASSERT_EQ(janela.lstLancamentos->topLevelItemCount(), 2);
    EXPECT_EQ(janela.Painel1->text(), QStringLiteral("2 lançamentos foram encontrados"));
    // Nothing is ticked yet, so this is the account's balance alone.
    EXPECT_DOUBLE_EQ(janela.Conciliado(), 1000);
    // each tick is stored at once
    janela.lstLancamentos->topLevelItem(0)->setCheckState(0, Qt::Checked);
    janela.lstLancamentos->topLevelItem(1)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(Ticado(a), QStringLiteral("P"));
    // 1000 + 100 - 30 = 1070.
    EXPECT_DOUBLE_EQ(janela.Conciliado(), 1070);
    // One cent short is far beyond the tolerance, so the button stays disabled.
    janela.edtAConciliar->setValue(1069.99);
    EXPECT_FALSE(janela.btnConciliar->isEnabled());
    janela.edtAConciliar->setValue(1070);
    // The handler is called directly below, which would run even with the button disabled; hence
    // the check first.
    ASSERT_TRUE(janela.btnConciliar->isEnabled());
    janela.btnConciliarClick();
    EXPECT_EQ(janela.Painel1->text(), QStringLiteral("2 lançamentos foram conciliados"));
    EXPECT_EQ(Ticado(a), QStringLiteral("S"));
    EXPECT_EQ(Ticado(b), QStringLiteral("S"));
    // unticking after a search: the mark comes off
    const int c = Lancamento(5, "E", 5, "P");
    janela.btnPesquisarClick();
    ASSERT_EQ(janela.lstLancamentos->topLevelItemCount(), 1);
    // The two reconciled entries stay in the balance and the new one, stored as P, counts from the
    // search on: 1070 + 5.
    EXPECT_DOUBLE_EQ(janela.Conciliado(), 1075);
    janela.lstLancamentos->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(Ticado(c), QStringLiteral("N"));
    EXPECT_DOUBLE_EQ(janela.Conciliado(), 1070);
}

// A double click on a grouped line opens the list of the entries it stands for; a single
// entry's line opens nothing.
TEST_F(ConciliacaoBancaria, AgrupamentoDetalhadoPeloDuploClique)
{
    Lancamento(3, "S", 30, "N", 9);
    Lancamento(4, "S", 20, "N", 9);
    Lancamento(5, "E", 100);
    TConciliarSaldo janela;
    janela.edtConta->setText(QStringLiteral("1"));
    emit janela.edtConta->textEdited(QStringLiteral("1"));
    janela.edtData->setDate(QDate(2026, 3, 10));
    janela.btnPesquisarClick();
    ASSERT_EQ(janela.lstLancamentos->topLevelItemCount(), 2);
    // Both lines get the double click, so the test does not depend on their order; the single
    // window found afterwards shows that the lone entry opened none.
    for (int i = 0; i < 2; ++i)
        emit janela.lstLancamentos->itemDoubleClicked(janela.lstLancamentos->topLevelItem(i), 0);
    // The list is found as a child of the window that opened it.
    const QList<TMostrarAgrupamento *> abertas = janela.findChildren<TMostrarAgrupamento *>();
    ASSERT_EQ(abertas.size(), 1);
    EXPECT_EQ(abertas.front()->windowTitle(), QString::fromUtf8("Lançamentos que compõem o agrupamento número 9"));
    EXPECT_EQ(abertas.front()->LstDetalhar->topLevelItemCount(), 2);
}

} // namespace
