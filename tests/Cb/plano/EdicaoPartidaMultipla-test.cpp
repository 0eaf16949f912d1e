// The editor of whole entries opened from the menu: lines typed by keys keep the footer's totals
// and are written stamped with the plan of the entry's date; an entry loaded by its number is not
// saved over another workstation's change; the maintenance deletes, by the base or by statement,
// each deletion logged.
#include "support/JanelaConectada.h"

#include "Cb/EdicaoContabilizacaoPorCC.h"
#include "Cb/PlanoDeContas.h"
#include "Cb/motor/Fechamento.h"
#include "Cb/plano/EdicaoPartidaMultipla.h"
#include "Cb/plano/RegistroPlano.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/erro/MostrarException.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "database/procedures/PlanoDeContas.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "mainwindow/servicos/PedeAutorizador.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetModel.h"

#include <QLocale>
#include <QPushButton>
#include <QTest>

namespace {

// Each test calls abrir() itself, after inserting whatever rows and settings it needs, so the
// window opens on data already in place. The accounts are the analytic 1101 and 3070 and the
// synthetic 11, under a plan in force from 2025-01-01.
class EdicaoPartidaMultipla : public JanelaConectada {
protected:
    void SetUp() override
    {
        database::RegistrarFuncoesDoPlanoDeContas();
        RegistrarPlanoDeContas();
        JanelaConectada::SetUp();
        executar(QStringLiteral("update PEMPRESA set MASCPCONTA='X.X.XX', UsarCentroDeCustoNaCtb='S', UsarFilialNaCtb='N', "
                                "UsarCadastroNaCtb='N', UsarSCPNaCtb='N'"));
        executar(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (1, '2025-01-01 00:00:00', null)"));
        executar(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_TIPCTA, A01_NATCTA) values "
                                "(1, '1101', 'Caixa', 'A', 'D'), (1, '3070', 'Despesas', 'A', 'D'), (1, '11', 'Disponível', 'S', 'D')"));
        executar(QStringLiteral("insert into LCBA9 (CONTACC, A09_DESCST, Inativo) values ('101', 'Obra A', 'N')"));
        RegistrarPlanoContabil();
    }
    void TearDown() override
    {
        LiberarMDConsultas();
        JanelaConectada::TearDown();
    }

    // An entry of `linhas` pairs of 10.00 written straight into the tables.
    int lancamento(const QString &data, int pares)
    {
        // The header goes in first because the lines need its number, which is read back as the
        // highest NUMLCT. That holds as long as nothing else inserts headers between the two
        // statements.
        executar(QStringLiteral("insert into LCBA2Hdr (Data, Tipo, Fechamento) values ('%1 00:00:00', 'Comum', 'N')").arg(data));
        const int numlct = valor(QStringLiteral("select max(NUMLCT) from LCBA2Hdr")).toInt();
        QStringList linhas;
        // Each pass adds a debit and a credit of 10, so the entry balances whatever the number of
        // pairs: 50 pairs make 100 lines, 800 make 1,600.
        for (int i = 0; i < pares; ++i)
            linhas << QStringLiteral("(%1, '3070', 'D', 10, 'Linha', 1)").arg(numlct) << QStringLiteral("(%1, '1101', 'C', 10, 'Linha', 1)").arg(numlct);
        // Keeps each statement to 400 rows at most. 1,600 lines take four inserts, starting at 0,
        // 400, 800 and 1200; mid returns what is left when fewer than 400 remain, and an empty
        // list runs no insert.
        for (qsizetype i = 0; i < linhas.size(); i += 400)
            executar(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, A02_HISTOR, NUMPLC) values ")
                     + linhas.mid(i, 400).join(u','));
        return numlct;
    }

    // The index is worked out from the current row at each call, so it has to be asked for again
    // after the dataset moves to another line.
    static QModelIndex celula(TGradeEdicao *g, const char *campo)
    {
        ui::DatasetModel *m = g->datasetModel();
        return m->index(m->currentRow(), m->columnOf(QString::fromLatin1(campo)));
    }
    // Types into a cell of the current line as the operator does: the cell made current, the
    // keys, then Tab.
    static void digitarNaCelula(TGradeEdicao *g, const char *campo, const QString &texto)
    {
        g->setFocus();
        g->setCurrentIndex(celula(g, campo));
        // The focused widget is looked up for each key, since a cell editor opened by the first
        // key takes the ones that follow. The cast keeps a single byte, so the text must be plain
        // characters such as digits, the separator or D and C.
        for (const QChar c : texto)
            QTest::keyClick(QApplication::focusWidget(), char(c.unicode()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
    }
    // The footer under the value column tells the state of the entry: "<Inválido>" with no lines
    // yet, the common total when both sides agree, or "DB a maior" with the difference when the
    // debits exceed the credits.
    static QString rodape(TEdicaoPartidaMultipla *j)
    {
        return j->grdLcba2->footerText(j->grdLcba2->datasetModel()->columnOf(QStringLiteral("A02_Valor")));
    }
    // Return after the number is what loads the entry. Callers check recordCount afterwards,
    // because nothing here reports a failed search.
    void buscar(TEdicaoPartidaMultipla *j, int numlct)
    {
        j->edtNumlct->setFocus();
        digitar(j->edtNumlct, QString::number(numlct));
        QTest::keyClick(j->edtNumlct, Qt::Key_Return);
        QApplication::processEvents();
    }
};

const QChar virgula = QLocale().decimalPoint().at(0);

}

TEST_F(EdicaoPartidaMultipla, LinhasDigitadasMantemORodapeEGravamComOPlano)
{
    abrir();
    janela->SelecionarSistema(QStringLiteral("CD"));
    auto *j = peloMenu<TEdicaoPartidaMultipla>("imPartidaMultipla");
    ASSERT_NE(j, nullptr) << mostrado().toStdString();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Partida múltipla: Edição"));
    EXPECT_EQ(j->objectName(), QStringLiteral("EdicaoPartidaMultipla"));
    // The same window class also serves the maintenance item of the menu, where this button is
    // expected to be visible.
    EXPECT_FALSE(j->btnExcluir->isVisibleTo(j));
    EXPECT_TRUE(j->btnContaPorCC->isVisibleTo(j));
    EXPECT_EQ(rodape(j), QStringLiteral("<Inválido>"));
    // Saving is offered only for a balanced entry, so this button is checked again after each
    // change that tips or restores the balance.
    EXPECT_FALSE(j->btnAplicar->isEnabled());

    j->edtData->setFocus();
    digitar(j->edtData, QStringLiteral("10/03/2025"));
    // Tab leaves the field so that the date is entered before the first line. 10/03/2025 lies
    // after the start of plan 1, the plan the saved lines are expected to carry.
    QTest::keyClick(j->edtData, Qt::Key_Tab);
    TGradeEdicao *g = j->grdLcba2;
    g->setFocus();
    QTest::keyClick(g, Qt::Key_Insert);
    // The test stops here if the Insert key opened no line, since the cells below would then be
    // typed into nothing.
    ASSERT_EQ(j->qryLcba2.state(), db::DatasetState::Insert);
    // A line left without a side counts as a debit.
    digitarNaCelula(g, "A02_Codcta", QStringLiteral("3070"));
    digitarNaCelula(g, "CONTACC", QStringLiteral("101"));
    const size_t ditas = presenter.shown.size();
    digitarNaCelula(g, "A02_Valor", QStringLiteral("10") + virgula + QStringLiteral("005"));
    ASSERT_EQ(presenter.shown.size(), ditas + 1);
    EXPECT_TRUE(presenter.texts().last().contains(QStringLiteral("Você só pode usar duas casas decimais"))) << mostrado().toStdString();
    // The refused 10,005 is still in the cell; Escape gives it up so that the amount can be typed
    // afresh.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    digitarNaCelula(g, "A02_Valor", QStringLiteral("150") + virgula + QStringLiteral("25"));
    // The only line counts as a debit of 150,25 against no credit, so the whole amount is the
    // difference.
    EXPECT_EQ(rodape(j), QStringLiteral("DB a maior: R$ 150,25"));
    EXPECT_EQ(j->qryLcba2.fieldByName(QStringLiteral("Descta")).asString(), QStringLiteral("Despesas"));
    EXPECT_FALSE(j->btnAplicar->isEnabled());

    QTest::keyClick(g, Qt::Key_Insert);
    digitarNaCelula(g, "A02_D_c", QStringLiteral("C"));
    EXPECT_EQ(j->qryLcba2.fieldByName(QStringLiteral("A02_D_c")).asString(), QStringLiteral("C"));
    digitarNaCelula(g, "A02_Codcta", QStringLiteral("1101"));
    digitarNaCelula(g, "A02_Valor", QStringLiteral("150") + virgula + QStringLiteral("25"));
    // The credit now matches the debit at 150,25, so the footer drops the "DB a maior" prefix and
    // shows the common total.
    EXPECT_EQ(rodape(j), QStringLiteral("150,25"));
    EXPECT_TRUE(j->btnAplicar->isEnabled());
    // Turned to a debit, the line's value moves between the totals.
    digitarNaCelula(g, "A02_D_c", QStringLiteral("D"));
    EXPECT_EQ(j->qryLcba2.fieldByName(QStringLiteral("A02_D_c")).asString(), QStringLiteral("D"));
    // With both lines on the debit side the debits are 150,25 + 150,25 = 300,50 and the credits 0.
    EXPECT_EQ(rodape(j), QStringLiteral("DB a maior: R$ 300,50"));
    EXPECT_FALSE(j->btnAplicar->isEnabled());
    digitarNaCelula(g, "A02_D_c", QStringLiteral("C"));
    // Turning the line back to a credit must restore the balance; a click on a disabled button
    // would do nothing and the checks below would fail for another reason.
    ASSERT_TRUE(j->btnAplicar->isEnabled());

    QTest::mouseClick(j->btnAplicar, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(valor(QStringLiteral("select count(*) from LCBA2Hdr")).toInt(), 1) << mostrado().toStdString();
    const int numlct = valor(QStringLiteral("select NUMLCT from LCBA2Hdr")).toInt();
    EXPECT_EQ(valor(QStringLiteral("select Tipo from LCBA2Hdr")).toString(), QStringLiteral("Comum"));
    // Nobody typed a plan number, so NUMPLC=1 on both lines shows that the save stamped it.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from LCBA2 where A02_NUMLCT=%1 and NUMPLC=1 and A02_VALOR=150.25").arg(numlct)).toInt(), 2);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from LCBA2 where A02_D_C='D' and A02_CODCTA='3070' and CONTACC='101'")).toInt(), 1);
    EXPECT_EQ(rodape(j), QStringLiteral("150,25"));
}

TEST_F(EdicaoPartidaMultipla, EntradaLidaNaoGravaSobreAOutraEstacao)
{
    // One pair makes a debit of 10 and a credit of 10, the figures the final sum is compared with.
    const int numlct = lancamento(QStringLiteral("2025-03-10"), 1);
    abrir();
    janela->SelecionarSistema(QStringLiteral("CD"));
    auto *j = peloMenu<TEdicaoPartidaMultipla>("imPartidaMultipla");
    ASSERT_NE(j, nullptr) << mostrado().toStdString();
    buscar(j, numlct);
    ASSERT_EQ(j->qryLcba2.recordCount(), 2) << mostrado().toStdString();
    EXPECT_EQ(rodape(j), QStringLiteral("10,00"));

    // Another workstation changes the credit line meanwhile.
    executar(QStringLiteral("update LCBA2 set A02_VALOR=11 where A02_NUMLCT=%1 and A02_D_C='C'").arg(numlct));
    TGradeEdicao *g = j->grdLcba2;
    // Both lines are raised to 12, the credit reached by last() and the debit by first(), because
    // an entry changed on one side only would be out of balance and could not be applied.
    j->qryLcba2.last();
    digitarNaCelula(g, "A02_Valor", QStringLiteral("12"));
    j->qryLcba2.first();
    digitarNaCelula(g, "A02_Valor", QStringLiteral("12"));
    EXPECT_EQ(rodape(j), QStringLiteral("12,00"));
    const size_t ditas = presenter.shown.size();
    QTest::mouseClick(j->btnAplicar, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_GT(presenter.shown.size(), ditas);
    EXPECT_TRUE(mostrado().contains(QStringLiteral("foi alterado por outra estação"))) << mostrado().toStdString();
    // 21 is the untouched debit of 10 plus the other workstation's 11. A save of the credit alone
    // would give 22, of the debit alone 23 and of both 24, so the sum proves that neither line was
    // written, not even the one without a conflict.
    EXPECT_EQ(valor(QStringLiteral("select sum(A02_VALOR) from LCBA2 where A02_NUMLCT=%1").arg(numlct)).toDouble(), 21.0);
}

// Two entries are deleted from the same window, one on each side of the closing date and one on
// each side of the size that brings the warning, so each expectation depends on the entry and not
// on the order.
TEST_F(EdicaoPartidaMultipla, ManutencaoExcluiPelaBaseOuPorInstrucaoERegistra)
{
    const int pequeno = lancamento(QStringLiteral("2025-03-10"), 50);  // 100 lines
    const int grande = lancamento(QStringLiteral("2025-04-10"), 800);  // 1,600 lines
    // The closing date of 31/03 puts the small entry of 10/03 inside the closed period and the
    // large one of 10/04 outside it.
    executar(QStringLiteral("update PARFN set DatFecContabil='2025-03-31'"));
    // Plays the authoriser: the request gets a name and Ok. Other modal windows get Ok too, so
    // this runner alone does not tell whether an authorisation was asked for.
    ui::ScopedModalRunner autoriza([](QWidget *w) {
        if (auto *p = dynamic_cast<TPedeAutorizadorCtb *>(w))
            p->NomeAutorizador = QStringLiteral("Gerente");
        return int(ui::ModalResult::Ok);
    });
    abrir();
    janela->SelecionarSistema(QStringLiteral("CD"));
    auto *j = peloMenu<TEdicaoPartidaMultipla>("actLctoContabilEdicao");
    ASSERT_NE(j, nullptr) << mostrado().toStdString();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Lançamentos Contábeis: Manutenção"));
    EXPECT_EQ(j->objectName(), QStringLiteral("ManutencaoLctoContabil"));
    ASSERT_TRUE(j->btnExcluir->isVisibleTo(j));

    const auto exclusoes = [&] {
        return valor(QStringLiteral("select count(*) from RegMov where Tipo='Exclusão de lançamento contábil'")).toInt();
    };
    // Expected for each entry: its lines, whether loading it warns about its size, and how many
    // records its deletion adds to the closing register. Only the small entry, dated in the closed
    // period, adds one.
    const struct {
        int numlct, linhas;
        bool aviso;
        std::size_t registrosDoFechamento;
    } casos[] = {{grande, 1600, true, 0}, {pequeno, 100, false, 1}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.numlct);
        const size_t ditas = presenter.shown.size();
        buscar(j, c.numlct);
        ASSERT_EQ(j->qryLcba2.recordCount(), c.linhas);
        // The message count is compared first, so last() is not called on an empty list when
        // nothing was shown. A warning left from the previous pass does not count either, because
        // the list has to have grown.
        EXPECT_EQ(presenter.shown.size() > ditas && presenter.texts().last().startsWith(
                                                        QStringLiteral("Lançamento contém %1 partidas.").arg(c.linhas)),
                  c.aviso)
            << mostrado().toStdString();
        // Both counts are taken just before the deletion because the logs keep growing; only the
        // difference made by this click is checked.
        const std::size_t antes = ctb::LerRegistroDoFechamento().size();
        const int excluidas = exclusoes();
        // The answer to the confirmation is set again in each pass, ahead of the click that asks
        // for it.
        presenter.answers = {ui::ModalResult::Yes};
        QTest::mouseClick(j->btnExcluir, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(valor(QStringLiteral("select count(*) from LCBA2Hdr where NUMLCT=%1").arg(c.numlct)).toInt(), 0) << mostrado().toStdString();
        EXPECT_EQ(valor(QStringLiteral("select count(*) from LCBA2 where A02_NUMLCT=%1").arg(c.numlct)).toInt(), 0);
        EXPECT_EQ(exclusoes(), excluidas + 1);
        EXPECT_EQ(ctb::LerRegistroDoFechamento().size() - antes, c.registrosDoFechamento);
        // After a deletion the window stands on a new entry, from which the next pass can search
        // another number.
        EXPECT_EQ(j->TabelaEdicao.state(), db::DatasetState::Insert);
    }
    // The log line carries the number, the date as day/month/year and the count of lines: 800
    // pairs give Linhas=1600.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from RegMov where Complemento='NUMLCT=%1;Data=10/04/2025;Linhas=1600'").arg(grande)).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from RegMov where Complemento='NUMLCT=%1;Data=10/03/2025;Linhas=100'").arg(pequeno)).toInt(), 1);
}

// "Incluir conta com rateio por Centro de Custo": the dialog splits the typed line by a template
// into the grid, the footer counting each line it appends.
TEST_F(EdicaoPartidaMultipla, ContaComRateioEntraNasLinhasENosTotais)
{
    // Centre 102 joins the fixture's 101 so that the template can split 60 and 40 between two
    // centres.
    executar(QStringLiteral("insert into LCBA9 (CONTACC, A09_DESCST, Inativo) values ('102', 'Obra B', 'N')"));
    executar(QStringLiteral("insert into Rateio (Código, Descrição) values ('R1', 'Obras')"));
    executar(QStringLiteral("insert into RatPorcentuais (Código, [Centro de Custos], Porcentual) values ('R1', '101', 60), ('R1', '102', 40)"));
    abrir();
    janela->SelecionarSistema(QStringLiteral("CD"));
    auto *j = peloMenu<TEdicaoPartidaMultipla>("imPartidaMultipla");
    ASSERT_NE(j, nullptr) << mostrado().toStdString();
    j->edtData->setFocus();
    digitar(j->edtData, QStringLiteral("10/03/2025"));
    QTest::keyClick(j->edtData, Qt::Key_Tab);
    bool viu = false;
    ui::ScopedModalRunner executor{[&](QWidget *w) {
        auto *d = qobject_cast<TEdicaoContabilizacaoPorCC *>(w);
        if (!d)
            return int(ui::ModalResult::Cancel);
        // Proves that the dialog was reached. Without it, a button that opened nothing would only
        // show up later as a wrong total.
        viu = true;
        d->show();
        digitar(d->edtConta, QStringLiteral("3070"));
        digitar(d->edtValor, QStringLiteral("100"));
        digitar(d->edtRateio, QStringLiteral("R1"));
        QTest::mouseClick(d->btnRatear, Qt::LeftButton);
        QTest::mouseClick(d->btnOk, Qt::LeftButton);
        // The answer follows the dialog's own result: if btnOk did not accept it, the caller gets
        // Cancel and no lines are expected.
        return d->result() == QDialog::Accepted ? int(ui::ModalResult::Ok) : int(ui::ModalResult::Cancel);
    }};
    QTest::mouseClick(j->btnContaPorCC, Qt::LeftButton);
    ASSERT_TRUE(viu);
    // The typed 100 is split into debits of 60 and 40 with no credit against them, so the
    // difference is the full 100,00.
    EXPECT_EQ(rodape(j), QStringLiteral("DB a maior: R$ 100,00")) << mostrado().toStdString();
    // the two split lines and the new empty one the dialog leaves for the next line
    EXPECT_EQ(j->qryLcba2.state(), db::DatasetState::Insert);
    // Escape drops the empty line still being inserted, leaving just the two split lines to count
    // and read.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(j->qryLcba2.recordCount(), 2);
    QStringList linhas;
    for (j->qryLcba2.first(); !j->qryLcba2.eof(); j->qryLcba2.next())
        linhas << j->qryLcba2.fieldByName(QStringLiteral("CONTACC")).asString() + u' '
                      + QString::number(j->qryLcba2.fieldByName(QStringLiteral("A02_Valor")).asFloat());
    // Sorting makes the comparison independent of the order in which the dialog appended the
    // lines.
    linhas.sort();
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("101 60"), QStringLiteral("102 40")}));
    EXPECT_EQ(rodape(j), QStringLiteral("DB a maior: R$ 100,00"));
}

// An entry moved out of the closed period still asks for an authoriser, at its former date; a
// cancelled authorisation writes nothing.
TEST_F(EdicaoPartidaMultipla, MudarParaForaDoPeriodoFechadoPedeAutorizador)
{
    const int numlct = lancamento(QStringLiteral("2025-03-10"), 1);
    // The entry's date, 10/03, is inside the period closed on 31/03, while the new date typed
    // below, 10/04, is outside it.
    executar(QStringLiteral("update PARFN set DatFecContabil='2025-03-31 00:00:00'"));
    abrir();
    janela->SelecionarSistema(QStringLiteral("CD"));
    auto *j = peloMenu<TEdicaoPartidaMultipla>("imPartidaMultipla");
    ASSERT_NE(j, nullptr) << mostrado().toStdString();
    buscar(j, numlct);
    ASSERT_EQ(j->qryLcba2.recordCount(), 2);
    j->edtData->setFocus();
    digitar(j->edtData, QStringLiteral("10/04/2025"));
    QTest::keyClick(j->edtData, Qt::Key_Tab);
    int pedidos = 0;
    QString autorizador;
    // The name is captured by reference and read at each request: empty on the first save, which
    // cancels, and filled in before the second, which authorises. The counter shows one request
    // for each attempt.
    ui::ScopedModalRunner executor{[&](QWidget *w) {
        auto *p = dynamic_cast<TPedeAutorizadorCtb *>(w);
        if (!p)
            return int(ui::ModalResult::Cancel);
        ++pedidos;
        p->NomeAutorizador = autorizador;
        return autorizador.isEmpty() ? int(ui::ModalResult::Cancel) : int(ui::ModalResult::Ok);
    }};
    QTest::mouseClick(j->btnAplicar, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(pedidos, 1);
    // The table still holds the former date after the cancelled request, while the window keeps
    // the typed one, so the second click needs no retyping.
    EXPECT_EQ(valor(QStringLiteral("select Data from LCBA2Hdr where NUMLCT=%1").arg(numlct)).toDate(), QDate(2025, 3, 10));
    autorizador = QStringLiteral("Gerente");
    QTest::mouseClick(j->btnAplicar, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(pedidos, 2);
    EXPECT_EQ(valor(QStringLiteral("select Data from LCBA2Hdr where NUMLCT=%1").arg(numlct)).toDate(), QDate(2025, 4, 10))
        << mostrado().toStdString();
}

// The grid's cells edit through the window's lookups: an account picked by its reduced code
// writes its code, and a code the working plan's analytic accounts lack is refused in the cell.
TEST_F(EdicaoPartidaMultipla, CelulasPelasPesquisasDoPlano)
{
    // Gives account 1101 the reduced code 77 before the window opens, so that its lookups can find
    // the account by it.
    executar(QStringLiteral("update LCBA1 set A01_CODRED=77 where A01_CODCTA='1101'"));
    abrir();
    janela->SelecionarSistema(QStringLiteral("CD"));
    auto *j = peloMenu<TEdicaoPartidaMultipla>("imPartidaMultipla");
    ASSERT_NE(j, nullptr) << mostrado().toStdString();
    j->edtData->setFocus();
    digitar(j->edtData, QStringLiteral("10/03/2025"));
    QTest::keyClick(j->edtData, Qt::Key_Tab);
    TGradeEdicao *g = j->grdLcba2;
    g->setFocus();
    QTest::keyClick(g, Qt::Key_Insert);
    digitarNaCelula(g, "A01_CodRed", QStringLiteral("77"));
    // The stored code is compared trimmed, so padding in the field does not matter.
    EXPECT_EQ(j->qryLcba2.fieldByName(QStringLiteral("A02_Codcta")).asString().trimmed(), QStringLiteral("1101")) << mostrado().toStdString();
    EXPECT_EQ(j->qryLcba2.fieldByName(QStringLiteral("Descta")).asString(), QStringLiteral("Caixa"));
    const size_t ditas = presenter.shown.size();
    // 11 exists in the plan but is synthetic, so the lookup of analytic accounts does not hold it
    // and the cell must complain.
    digitarNaCelula(g, "A02_Codcta", QStringLiteral("11"));
    EXPECT_GT(presenter.shown.size(), ditas) << mostrado().toStdString();
}
