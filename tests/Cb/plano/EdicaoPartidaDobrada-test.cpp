// The double-entry window opened from the menu: an entry typed by keys is written by the engine
// and shown read only with its number; a refused one stays editable and writes nothing.
#include "support/JanelaConectada.h"

#include "Cb/PlanoDeContas.h"
#include "Cb/plano/EdicaoPartidaDobrada.h"
#include "Cb/plano/RegistroPlano.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/forms/erro/MostrarException.h"
#include "database/procedures/PlanoDeContas.h"
#include "mainwindow/servicos/MDConsultas.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QLocale>
#include <QTest>

namespace {

// Gives the test a company with plan 1 and three accounts. 1101 and 3070 are analytic ('A') and 11
// is synthetic ('S'), so both an accepted and a refused code are at hand.
class EdicaoPartidaDobrada : public JanelaConectada {
protected:
    void SetUp() override
    {
        database::RegistrarFuncoesDoPlanoDeContas();
        RegistrarPlanoDeContas();
        JanelaConectada::SetUp();
        // These switches decide the panels checked later: with cost centres at 'S' and branches
        // and SCP at 'N', pnlCentroDeCusto is expected to show and the other two to stay hidden.
        executar(QStringLiteral("update PEMPRESA set MASCPCONTA='X.X.XX', UsarCentroDeCustoNaCtb='S', UsarFilialNaCtb='N', "
                                "UsarCadastroNaCtb='N', UsarSCPNaCtb='N'"));
        // Plan 1 starts on 2025-01-01, so the entry dated 2025-03-10 falls under it and its lines
        // are expected with NUMPLC=1.
        executar(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (1, '2025-01-01 00:00:00', null)"));
        executar(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_TIPCTA, A01_NATCTA) values "
                                "(1, '1101', 'Caixa', 'A', 'D'), (1, '3070', 'Despesas', 'A', 'D'), (1, '11', 'Disponível', 'S', 'D')"));
        executar(QStringLiteral("insert into LCBA9 (CONTACC, A09_DESCST) values ('101', 'Obra A')"));
        executar(QStringLiteral("insert into LCBA3 (NUMHIS, A03_DESHST) values (5, 'Pagamento')"));
    }
    void TearDown() override
    {
        LiberarMDConsultas();
        JanelaConectada::TearDown();
    }
};

}

// One window goes through a refusal, a save, a new entry and a second refusal. The message and row
// counts are cumulative, so a step added or moved changes the numbers expected after it.
TEST_F(EdicaoPartidaDobrada, DigitadaPeloMenuEGravadaPeloMotor)
{
    RegistrarPlanoContabil();
    abrir();
    janela->SelecionarSistema(QStringLiteral("CD"));
    QStringList erros;
    bool centros = false;
    // While it lives, this runner answers the modal windows: error texts are collected, the
    // cost-centre dialog is filled in, and the rest get Ok.
    ui::ScopedModalRunner executor{[&](QWidget *w) {
        if (auto *e = qobject_cast<TMostrarException *>(w))
            erros << e->edtErro->toPlainText();
        // the cost centres in their dialog, typed by code and shown by name
        if (auto *d = qobject_cast<TEdicaoPartidaDobradaCC *>(w)) {
            centros = true;
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Centros de Custo do lançamento"));
            d->show();
            d->activateWindow();
            // Typed keys and focus need an active window, so the typing waits for the activation.
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            digitar(d->edtContaccD, QStringLiteral("101"));
            d->edtRateioD->setFocus();
            EXPECT_EQ(d->cbxContaccD->currentText(), QStringLiteral("Obra A"));
            QTest::mouseClick(d->Button1, Qt::LeftButton);
            return ui::modalResult(d);
        }
        return int(ui::ModalResult::Ok);
    }};
    // What the window showed, in a dialog or a message.
    const auto mostrados = [&] { return erros + presenter.texts(); };
    auto *j = peloMenu<TEdicaoPartidaDobrada>("imPardidaDobrada");
    ASSERT_NE(j, nullptr) << mostrado().toStdString();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Partida dobrada: Inclusão"));
    EXPECT_FALSE(j->pnlCentroDeCusto->isHidden());
    EXPECT_TRUE(j->pnlFilial->isHidden());
    EXPECT_TRUE(j->pnlSCP->isHidden());

    j->edtData->setDate(QDate(2025, 3, 10));
    digitar(j->edtCodctaD, QStringLiteral("3070"));
    digitar(j->edtCodctaC, QStringLiteral("1101"));
    // each code shows its account in the lookup of the working plan's analytic accounts
    EXPECT_EQ(j->cbxCodctaD->currentText(), QStringLiteral("Despesas"));
    EXPECT_EQ(j->cbxCodctaD->findText(QStringLiteral("Disponível")), -1);
    // The label's signal is emitted by hand in place of a click on the link. The dialog runs
    // within this call, so centros can be checked on the next line.
    emit j->lblCentroDeCusto->linkActivated(QStringLiteral("#"));
    EXPECT_TRUE(centros);
    // the standard history picked is the history's text
    const int padrao = j->cbxHistorico->findText(QStringLiteral("Pagamento"));
    ASSERT_GE(padrao, 0);
    j->cbxHistorico->setCurrentIndex(padrao);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the test emits it itself.
    emit j->cbxHistorico->activated(padrao);
    EXPECT_EQ(j->edtHistorico->toPlainText(), QStringLiteral("Pagamento"));
    // Typed with the workstation's decimal separator.
    const QChar virgula = QLocale().decimalPoint().at(0);
    digitar(j->edtValor, QStringLiteral("10") + virgula + QStringLiteral("005"));
    QTest::mouseClick(j->btnAplicar, Qt::LeftButton);
    // 10,005 has three decimals and its refusal is the first message. The same count of 1 after
    // the next click shows that 150,25 raised none.
    ASSERT_EQ(mostrados().size(), 1);
    EXPECT_TRUE(mostrados()[0].contains(QStringLiteral("Você só pode usar duas casas decimais"))) << mostrados()[0].toStdString();
    EXPECT_FALSE(j->edtValor->isReadOnly());
    EXPECT_EQ(valor(QStringLiteral("select count(*) from LCBA2Hdr")).toInt(), 0);

    digitar(j->edtValor, QStringLiteral("150") + virgula + QStringLiteral("25"));
    QTest::mouseClick(j->btnAplicar, Qt::LeftButton);
    ASSERT_EQ(mostrados().size(), 1) << mostrados().last().toStdString();
    // toInt gives 0 for an empty text, so a value above 0 proves that the window shows the new
    // number.
    const int numlct = j->edtNumlct->text().toInt();
    EXPECT_GT(numlct, 0);
    EXPECT_TRUE(j->edtValor->isReadOnly());
    EXPECT_FALSE(j->btnAplicar->isEnabled());
    EXPECT_FALSE(j->cbxCodctaD->isEnabled());
    EXPECT_EQ(valor(QStringLiteral("select Tipo from LCBA2Hdr where NUMLCT=%1").arg(numlct)).toString(), QStringLiteral("Comum"));
    // Amount and history are fixed here and the caller adds side, account and cost centre, so a
    // result of 1 means exactly one line matches on all of them.
    const auto linhas = [&](const char *condicao) {
        return valor(QStringLiteral("select count(*) from LCBA2 where A02_NUMLCT=%1 and A02_VALOR=150.25 and A02_HISTOR='Pagamento' and %2")
                         .arg(numlct)
                         .arg(QString::fromLatin1(condicao)))
            .toInt();
    };
    EXPECT_EQ(valor(QStringLiteral("select count(*) from LCBA2 where A02_NUMLCT=%1").arg(numlct)).toInt(), 2);
    EXPECT_EQ(linhas("A02_D_C='D' and A02_CODCTA='3070' and CONTACC='101' and NUMPLC=1"), 1);
    // The cost centre chosen for the debit alone leaves the credit without one.
    EXPECT_EQ(linhas("A02_D_C='C' and A02_CODCTA='1101' and CONTACC is null and NUMPLC=1"), 1);

    QTest::mouseClick(j->btnIncluir, Qt::LeftButton);
    EXPECT_TRUE(j->edtNumlct->text().isEmpty());
    EXPECT_FALSE(j->edtValor->isReadOnly());
    EXPECT_TRUE(j->btnAplicar->isEnabled());
    // The centre 101 chosen for the saved entry must not carry over into the new one.
    EXPECT_TRUE(j->CentrosDeCusto->edtContaccD->text().isEmpty());

    // A synthetic account is not in the lookup, and the engine's check refuses it.
    digitar(j->edtCodctaD, QStringLiteral("3070"));
    digitar(j->edtCodctaC, QStringLiteral("11"));
    digitar(j->edtValor, QStringLiteral("1"));
    EXPECT_TRUE(j->cbxCodctaC->currentText().isEmpty());
    QTest::mouseClick(j->btnAplicar, Qt::LeftButton);
    ASSERT_EQ(mostrados().size(), 2);
    // The single header is the entry saved earlier; the refused one added none.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from LCBA2Hdr")).toInt(), 1);
}
