// The opening-balance window opened from the menu: its date, the fetch of the transfers it
// offers, finding an account by its displayed code, and a cost-centre balance typed without the
// account.
#include "support/JanelaConectada.h"

#include "Cb/PlanoDeContas.h"
#include "Cb/plano/EdicaoPlanoSaldo.h"
#include "Cb/plano/RegistroPlano.h"
#include "Repositorio/forms/erro/MostrarException.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "database/procedures/PlanoDeContas.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Field.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Each test seeds a small company database, opens the balance window through its menu item and
// works on it from a callback, because the window lives only while the menu action runs. The
// runner in abrirPeloMenu passes every modal window to that callback by type, so a detail window
// opened by a click inside the first callback is handled by the second. Checks on stored rows come
// after the menu call returns, or through saldo() while the window is still open. Messages reach
// the tests by two routes, the presenter's texts and the erros list.
class EdicaoPlanoSaldo : public JanelaConectada {
protected:
    void SetUp() override
    {
        database::RegistrarFuncoesDoPlanoDeContas();
        RegistrarPlanoDeContas();
        JanelaConectada::SetUp();
        // Only the cost-centre option is switched on here. The tests that open the SCP balances
        // set UsarSCPNaCtb themselves, before the window is created.
        executar(QStringLiteral("update PEMPRESA set UsarCentroDeCustoNaCtb = 'S'"));
        // Two plans, so the window has to choose one: the tests expect plan 2, the later, and a
        // balance date of 31/12/2024, the day before its 2025-01-01. The mask X.X.XX is what makes
        // 1101 read as 1.1.01.
        executar(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (1, '2024-01-01 00:00:00', 'X.X.XX'), "
                                "(2, '2025-01-01 00:00:00', 'X.X.XX')"));
        // Account 1 is of type S and the other two of type A, which lets the account list be
        // checked for leaving out the former. No opening balance is given, so any balance found
        // later was written by the window.
        executar(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_TIPCTA, A01_NATCTA) values "
                                "(2, '1', 'Ativo', 'S', 'D'), (2, '1101', 'Caixa', 'A', 'D'), (2, '2101', 'Fornecedores', 'A', 'C')"));
        executar(QStringLiteral("insert into LCBA9 (CONTACC, A09_DESCST) values ('01', 'Geral')"));
        executar(QStringLiteral("insert into LCBA2Hdr (NUMLCT, Data) values (1, '2024-12-31 00:00:00')"));
        // Entries dated on the balance date. 1101 has 100 debit less 30 credit, giving 70; 2101
        // has 30 debit less 100 credit, giving -70. The sign follows debit minus credit even
        // though 2101 has credit nature.
        executar(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, NUMPLC) values "
                                "(1, '1101', 'D', 100, 2), (1, '1101', 'C', 30, 2), (1, '2101', 'D', 30, 2), (1, '2101', 'C', 100, 2)"));
    }
    void TearDown() override
    {
        LiberarMDConsultas();
        JanelaConectada::TearDown();
    }
    // Runs the menu item; `acao` acts on the window while it is shown modally.
    void abrirPeloMenu(const std::function<void(TEdicaoPlanoSaldo &)> &acao,
                       const std::function<void(TEdicaoSaldoDetalhe &)> &noDetalhe = {})
    {
        RegistrarPlanoContabil();
        abrir();
        janela->SelecionarSistema(QStringLiteral("CD"));
        bool aberta = false;
        // Must be in place before the action is triggered, since the windows are handled during
        // trigger(). Every window is answered with Ok, whichever branch took it.
        ui::ScopedModalRunner executor{[&](QWidget *w) {
            if (auto *j = qobject_cast<TEdicaoPlanoSaldo *>(w)) {
                aberta = true;
                acao(*j);
            } else if (auto *d = qobject_cast<TEdicaoSaldoDetalhe *>(w); d && noDetalhe) {
                // Without a noDetalhe the window matches no branch and is simply closed with Ok.
                noDetalhe(*d);
            } else if (auto *e = qobject_cast<TMostrarException *>(w)) {
                // Error windows are only recorded here and fail nothing by themselves, so a test
                // that expects none has to check erros at its end.
                erros << e->edtErro->toPlainText();
            }
            return int(ui::ModalResult::Ok);
        }};
        QAction *acaoDoMenu = item(QStringLiteral("imSaldoInicialContabil"));
        // A failed ASSERT leaves only the function or lambda it stands in, so the calling test
        // still runs its remaining checks.
        ASSERT_NE(acaoDoMenu, nullptr);
        ASSERT_TRUE(acaoDoMenu->isEnabled());
        acaoDoMenu->trigger();
        // The item must either open the window or tell the user something; an action that silently
        // does nothing fails here.
        EXPECT_TRUE(aberta || !erros.isEmpty() || !presenter.texts().isEmpty());
    }
    QVariant saldo(const char *conta) const
    {
        // Reads the table and not the window's dataset, so an edit not yet saved is not seen. A
        // null balance converts to 0, which is why the tests expect nonzero amounts.
        return valor(QStringLiteral("select A01_SDOINI from LCBA1 where NUMPLC=2 and A01_CODCTA='%1'").arg(QString::fromLatin1(conta)));
    }
    QStringList erros;
};

}

TEST_F(EdicaoPlanoSaldo, DataEBuscaDasTransferencias)
{
    abrirPeloMenu([this](TEdicaoPlanoSaldo &j) {
        EXPECT_EQ(j.windowTitle(), QStringLiteral("Saldo do Plano de Contas: Edição"));
        EXPECT_EQ(j.Plano(), 2);
        EXPECT_EQ(j.lblData->text(), QStringLiteral("A  data dos saldos é 31/12/2024"));
        // isVisibleTo asks whether the button would show if the window did, so the answer does not
        // depend on the window really being on screen.
        EXPECT_FALSE(j.btnSCP->isVisibleTo(&j));
        EXPECT_TRUE(j.btnCentrosDeCustos->isVisibleTo(&j));
        ASSERT_TRUE(j.btnBuscarTransferencias->isVisibleTo(&j));
        EXPECT_EQ(j.btnBuscarTransferencias->text(), QStringLiteral("Buscar transferências de 31/12/2024"));
        QTest::mouseClick(j.btnBuscarTransferencias, Qt::LeftButton);
        EXPECT_EQ(saldo("1101").toDouble(), 70.0);
        EXPECT_EQ(saldo("2101").toDouble(), -70.0);
        // 1.1.01 typed as the operator reads it finds the account stored as 1101
        j.edtConta->setText(QStringLiteral("2.1.01"));
        QTest::keyClick(j.edtConta, Qt::Key_Return);
        EXPECT_EQ(j.qryContas.fieldByName(QStringLiteral("A01_CODCTA")).asString().trimmed(), QStringLiteral("2101"));
        j.edtConta->setText(QStringLiteral("9.9.99"));
        QTest::mouseClick(j.lblLocalizar, Qt::LeftButton);
        EXPECT_TRUE(presenter.texts().contains(QStringLiteral("Conta não encontrada"))) << presenter.texts().join(u'\n').toStdString();
        // a balance typed in the grid is the account's as the row is left
        ASSERT_TRUE(j.qryContas.locate(QStringLiteral("A01_CODCTA"), QStringLiteral("1101")));
        j.qryContas.edit();
        j.qryContas.fieldByName(QStringLiteral("A01_SDOINI")).setValue(12.5);
        j.qryContas.next();
        EXPECT_EQ(saldo("1101").toDouble(), 12.5);
    });
    EXPECT_EQ(erros.join(u'\n'), QString());
}

TEST_F(EdicaoPlanoSaldo, SemDataDoSaldoNaoAbre)
{
    executar(QStringLiteral("update LCBA1Hdr set Data = null"));
    // Both dates are emptied so that neither can supply the balance date.
    executar(QStringLiteral("update PEMPRESA set DataSaldoContabil = null"));
    abrirPeloMenu([](TEdicaoPlanoSaldo &) { ADD_FAILURE() << "the window opened"; });
    // The message is accepted from either route, presenter or error window.
    EXPECT_TRUE((presenter.texts() + erros).join(u'\n').contains(QStringLiteral("A data de fechamento dos saldos contábeis não está definida")))
        << (presenter.texts() + erros).join(u'\n').toStdString();
}

TEST_F(EdicaoPlanoSaldo, SaldoPorCentroDeCustoTomaContaEPlano)
{
    abrirPeloMenu(
        [](TEdicaoPlanoSaldo &j) {
            // The detail window opens for the account under the cursor, as its title shows.
            ASSERT_TRUE(j.qryContas.locate(QStringLiteral("A01_CODCTA"), QStringLiteral("1101")));
            QTest::mouseClick(j.btnCentrosDeCustos, Qt::LeftButton);
        },
        [](TEdicaoSaldoDetalhe &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Saldo dos Centros de Custos da conta 1.1.01 - Caixa"));
            EXPECT_TRUE(d.qrySaldos.isEmpty());
            d.qrySaldos.append();
            d.qrySaldos.fieldByName(QStringLiteral("Centro de custo")).setValue(QStringLiteral("01"));
            d.qrySaldos.fieldByName(QStringLiteral("Saldo")).setValue(100.0);
            QTest::mouseClick(d.btnFechar, Qt::LeftButton);
        });
    // Conta and NUMPLC were never typed in the detail window, so finding the row proves they were
    // filled in from the account and plan it was opened for.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from SaldoContaCC where Conta='1101' and NUMPLC=2 and [Centro de custo]='01' "
                                   "and Saldo=100"))
                  .toInt(),
              1);
}

TEST_F(EdicaoPlanoSaldo, SaldoPorSCPTomaContaEPlano)
{
    executar(QStringLiteral("update PEMPRESA set UsarSCPNaCtb = 'S'"));
    executar(QStringLiteral("insert into SCP (SCP, Nome) values (3, 'Consórcio Norte')"));
    abrirPeloMenu(
        [](TEdicaoPlanoSaldo &j) {
            ASSERT_TRUE(j.btnSCP->isVisibleTo(&j));
            ASSERT_TRUE(j.qryContas.locate(QStringLiteral("A01_CODCTA"), QStringLiteral("2101")));
            QTest::mouseClick(j.btnSCP, Qt::LeftButton);
        },
        [](TEdicaoSaldoDetalhe &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Saldo dos da conta contábeis por SCP 2.1.01 - Fornecedores"));
            EXPECT_TRUE(d.qrySaldos.isEmpty());
            d.qrySaldos.append();
            d.qrySaldos.fieldByName(QStringLiteral("SCP")).setValue(3);
            d.qrySaldos.fieldByName(QStringLiteral("Saldo")).setValue(100.0);
            // The name appears as soon as the key is set, before the row is posted.
            EXPECT_EQ(d.qrySaldos.fieldByName(QStringLiteral("Descricao")).asString(), QStringLiteral("Consórcio Norte"));
            d.qrySaldos.post();
            // one balance per account, plan and partnership
            d.qrySaldos.append();
            d.qrySaldos.fieldByName(QStringLiteral("SCP")).setValue(3);
            d.qrySaldos.fieldByName(QStringLiteral("Saldo")).setValue(5.0);
            EXPECT_ANY_THROW(d.qrySaldos.post());
            // Drops the refused row, leaving the posted one as the only row for edit() to reopen.
            d.qrySaldos.cancel();
            d.qrySaldos.edit();
            d.qrySaldos.fieldByName(QStringLiteral("Saldo")).setValue(100.0);
            // "Fechar" writes the row still being typed
            QTest::mouseClick(d.btnFechar, Qt::LeftButton);
        });
    EXPECT_EQ(valor(QStringLiteral("select count(*) from SaldoSCP where Conta='2101' and NUMPLC=2 and SCP=3 and Saldo=100")).toInt(), 1);
}

// The account to find is also picked by its description from the working plan's accounts; a
// balance's partnership is typed in its cell or picked by its name from the partnerships.
TEST_F(EdicaoPlanoSaldo, ContaEParceriaPelasSuasListas)
{
    executar(QStringLiteral("update PEMPRESA set UsarSCPNaCtb = 'S'"));
    executar(QStringLiteral("insert into SCP (SCP, Nome) values (3, 'Consórcio Norte'), (4, 'Consórcio Sul')"));
    abrirPeloMenu(
        [](TEdicaoPlanoSaldo &j) {
            ASSERT_NE(j.cbxConta, nullptr);
            const int i = j.cbxConta->findData(QStringLiteral("2101"));
            ASSERT_GE(i, 0);
            EXPECT_EQ(j.cbxConta->findData(QStringLiteral("1")), -1) << "only analytic accounts";
            j.cbxConta->setCurrentIndex(i);
            // Qt emits activated only for a user's choice, not for setCurrentIndex, so the signal
            // is raised by hand to run the search.
            emit j.cbxConta->activated(i);
            EXPECT_EQ(j.qryContas.fieldByName(QStringLiteral("A01_CODCTA")).asString().trimmed(), QStringLiteral("2101"));
            QTest::mouseClick(j.btnSCP, Qt::LeftButton);
        },
        [](TEdicaoSaldoDetalhe &d) {
            ASSERT_NE(d.cbxChave, nullptr);
            EXPECT_EQ(d.cbxChave->objectName(), QStringLiteral("cbxSCP"));
            EXPECT_EQ(d.edtChave->objectName(), QStringLiteral("edtSCP"));
            EXPECT_EQ(d.cbxChave->MenuInsert, QStringLiteral("imcSCPEdicao"));
            // The row must exist before the pick, which fills the key of the current row.
            d.qrySaldos.append();
            // The second of the two seeded partnerships is picked, so a list that merely kept its
            // first entry would not pass.
            const int i = d.cbxChave->findData(4);
            ASSERT_GE(i, 0);
            d.cbxChave->setCurrentIndex(i);
            emit d.cbxChave->activated(i);
            d.qrySaldos.fieldByName(QStringLiteral("Saldo")).setValue(20.0);
            QTest::mouseClick(d.btnFechar, Qt::LeftButton);
        });
    EXPECT_EQ(erros.join(u'\n'), QString());
    EXPECT_EQ(valor(QStringLiteral("select count(*) from SaldoSCP where Conta='2101' and NUMPLC=2 and SCP=4 and Saldo=20")).toInt(), 1);
}
