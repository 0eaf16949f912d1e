// The balance query on a company made by the program: active accounts by bank name, the
// inactive ones only when asked, totals of the selection or of all, sorting by amount, the
// date's change emptying the list, and the operator's restriction refusing another account.
#include "banking/movimento/ConsultaSaldo.h"
#include "platform/db/Dataset.h"
#include "support/ModuloConectado.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Fixture with three accounts, of which two are active: 9 is marked N, 10 has a null Inativa,
// which must count as active, and 5 is marked S.
class ConsultaDeSaldos : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (!ModuloDados)
            return;
        Sql(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, NUMAGENCIA, CONTA, SALDO_N, SALDO_T, Inativa) values "
                           "(9, 'Banco B', '001', '9-1', 10.50, 10.50, 'N'), (10, 'Banco A', '002', '10-1', 10.20, 0, NULL), "
                           "(5, 'Banco C', '003', '5-1', 100, 100, 'S')"));
        // The only entry: 4.50 into account 9 on 3 March, already reconciled, so it moves both
        // balances from that day on.
        Sql(QStringLiteral("insert into DIARIO (DATALAN, CODCONTA, CODDOC, D_C, VALOR, HISTORICO, TICADO) values "
                           "('2026-03-03', 9, 'DEP', 'E', 4.5, 'Depósito', 'S')"));
    }
    static void Sql(const QString &sql) { ModuloDados->EmpresaAdm.execute(sql); }
    // Reads one column from top to bottom in the order displayed. The list's notices are rows too,
    // so an empty result shows up here as one text.
    static QStringList Coluna(QTreeWidget *l, int c)
    {
        QStringList r;
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            r << l->topLevelItem(i)->text(c);
        return r;
    }
};

TEST_F(ConsultaDeSaldos, ContasAtivasTotaisEOrdem)
{
    TConsultaSaldo janela;
    EXPECT_EQ(Coluna(janela.lstSaldos, 0), QStringList{QString::fromUtf8("Não foi realizado nenhuma cálculo")});
    janela.edtData->setText(QStringLiteral("01/03/2026"));
    janela.btnCalcularClick();
    EXPECT_EQ(Coluna(janela.lstSaldos, 0), (QStringList{QStringLiteral("Banco A"), QStringLiteral("Banco B")}));
    EXPECT_EQ(janela.Painel1->text(), QStringLiteral("2 contas foram encontradas"));
    // 10,20 + 10,50 before the deposit's date.
    EXPECT_EQ(janela.Painel2->text(), QStringLiteral("20,70"));
    // Account 10 has a SALDO_T of 0, so only the 10,50 of account 9 is left.
    EXPECT_EQ(janela.Painel3->text(), QStringLiteral("10,50"));
    janela.lstSaldos->sortItems(4, Qt::AscendingOrder);
    EXPECT_EQ(Coluna(janela.lstSaldos, 4), (QStringList{QStringLiteral("10,20"), QStringLiteral("10,50")}));
    // a later date takes in the deposit; the selection is totalled alone
    janela.edtData->setText(QStringLiteral("03/03/2026"));
    janela.btnCalcularClick();
    // Sorting by name again puts Banco B in row 1, the row selected next.
    janela.lstSaldos->sortItems(0, Qt::AscendingOrder);
    janela.lstSaldos->topLevelItem(1)->setSelected(true);
    // Account 9 alone: 10,50 + 4,50. Its two balances agree because the deposit is reconciled.
    EXPECT_EQ(janela.Painel2->text(), QStringLiteral("15,00"));
    EXPECT_EQ(janela.Painel3->text(), QStringLiteral("15,00"));
    janela.lstSaldos->clearSelection();
    // With no selection the total returns to all the rows: 10,20 + 15,00.
    EXPECT_EQ(janela.Painel2->text(), QStringLiteral("25,20"));
    // a change of the date empties the list
    emit janela.edtData->textEdited(janela.edtData->text());
    // The signal alone clears the list, even with the text unchanged, and the notice differs from
    // the one shown before any calculation.
    EXPECT_EQ(Coluna(janela.lstSaldos, 0), QStringList{QString::fromUtf8("Não há saldos a exibir")});
    EXPECT_FALSE(janela.btnImprimir->isEnabled());
}

TEST_F(ConsultaDeSaldos, ContaInativaSoQuandoPedida)
{
    TConsultaSaldo janela;
    janela.edtCodConta->setText(QStringLiteral("5"));
    emit janela.edtCodConta->textEdited(QStringLiteral("5"));
    // The code finds the name of an inactive account too; it is the calculation that leaves the
    // account out until the box is ticked.
    EXPECT_EQ(janela.edtNomeConta->text(), QStringLiteral("Banco C"));
    janela.btnCalcularClick();
    EXPECT_EQ(janela.Painel1->text(), QStringLiteral("Nenhuma conta foi encontrada"));
    janela.chkInativas->setChecked(true);
    // Calculated again, as the count checked next comes from a run made with the box ticked.
    janela.btnCalcularClick();
    EXPECT_EQ(janela.Painel1->text(), QStringLiteral("Apenas uma conta foi encontrada"));
    // Column 3 holds the account's code, which shows that the one row is the account asked for.
    EXPECT_EQ(Coluna(janela.lstSaldos, 3), QStringList{QStringLiteral("5")});
}

} // namespace
