/*
 * Drives the dialogs without a user: a ScopedModalRunner takes the place of the modal loop, and
 * its function shows the window, acts on it and returns the answer runModal hands to the caller.
 * Responder wraps this for dialogs that the test creates, while IrPara and the memo fixture
 * install runners of their own. Keys need an active window, so Exibir comes before any action. The
 * memo tests also use a database table, to tell the value in the field from the one saved.
 */
#include "Repositorio/forms/dialogos/Confirmacao.h"
#include "Repositorio/forms/controles/EdicaoCampoMemo.h"
#include "Repositorio/forms/edicao/IrPara.h"
#include "Repositorio/forms/controles/MemoEdit.h"
#include "Repositorio/forms/dialogos/SelecaoListaDialog.h"
#include "Repositorio/forms/janela/SplashForm.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Modal.h"
#include "support/ModuloConectado.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <functional>

namespace {

// Shows the window as the modal run would, and makes it the active one so keys reach it.
void Exibir(QWidget *w)
{
    w->show();
    w->activateWindow();
    // A failed ASSERT leaves only this function; the caller goes on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

// The answer of a dialog driven by `acao`, as exec would return it.
int Responder(QDialog &dialogo, const std::function<void(QDialog &)> &acao)
{
    // The replacement lasts as long as this object, so it has to be alive when runModal is called
    // below.
    ui::ScopedModalRunner corredor([&](QWidget *w) {
        auto *d = qobject_cast<QDialog *>(w);
        EXPECT_EQ(d, &dialogo);
        // Cleared first, so that a result from before the run is not read as an answer.
        d->setResult(0);
        Exibir(d);
        acao(*d);
        // A dialog still open gives -1, which keeps "not answered" apart from every real result.
        return d->isVisible() ? -1 : d->result();
    });
    return ui::runModal(&dialogo);
}

// Sends the key to the control with the focus, or to the window when none has it, so the key
// travels up through the parents as a typed one would.
void Tecla(QWidget &janela, Qt::Key tecla)
{
    QWidget *foco = janela.focusWidget() ? janela.focusWidget() : &janela;
    QTest::keyClick(foco, tecla);
}

TEST(ConfirmacaoTest, TheWindowGrowsWithTheWrappedTextAndKeepsTheButtonsBelowIt)
{
    TConfirmacao dialogo;
    EXPECT_EQ(dialogo.objectName(), QStringLiteral("Confirmacao"));
    EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Atenção"));
    dialogo.DefinirMensagem(QStringLiteral("Substituir ?"));
    // The heights with one line of text are the base for the comparisons with the long message.
    const int alturaDeUmaLinha = dialogo.lblMensagem->height();
    const int alturaDaJanela = dialogo.height();
    // Everything outside the label takes 58 pixels: a label 16 high gives a window 74 high.
    EXPECT_EQ(alturaDaJanela, alturaDeUmaLinha + 58);

    QString longo;
    // Eighteen times 19 characters make 342, far more than one line of the 345-pixel label can
    // hold.
    for (int i = 0; i < 18; ++i)
        longo += QStringLiteral("Já existe previsão ");
    dialogo.DefinirMensagem(longo);
    const int alturaDoTexto = dialogo.lblMensagem->height();
    ASSERT_GE(alturaDoTexto, 3 * alturaDeUmaLinha) << "three or more wrapped lines";
    EXPECT_EQ(dialogo.lblMensagem->width(), 345);
    // The window grows by exactly what the label grew; the width stays fixed.
    EXPECT_EQ(dialogo.height() - alturaDaJanela, alturaDoTexto - alturaDeUmaLinha);
    for (QPushButton *b : {dialogo.btnSim, dialogo.Button2, dialogo.Button3, dialogo.Button4}) {
        EXPECT_GT(b->y(), dialogo.lblMensagem->geometry().bottom()) << b->objectName().toStdString();
        EXPECT_LE(b->geometry().bottom(), dialogo.height());
        // No button is the default, so Enter answers Yes only because btnSim has the focus.
        EXPECT_FALSE(b->isDefault());
    }
}

TEST(ConfirmacaoTest, EachWayOfAnsweringGivesItsResult)
{
    struct Caso {
        const char *como;
        std::function<void(TConfirmacao &)> acao;
        ui::ModalResult resultado;
    };
    // Closing the window counts as Cancel, the same as the button.
    const Caso casos[] = {
        {"Enter on the active control", [](TConfirmacao &d) { Tecla(d, Qt::Key_Return); }, ui::ModalResult::Yes},
        {"Sim para todos", [](TConfirmacao &d) { d.Button2->click(); }, ui::ModalResult::YesToAll},
        {"Não", [](TConfirmacao &d) { d.Button3->click(); }, ui::ModalResult::No},
        {"Cancelar", [](TConfirmacao &d) { d.Button4->click(); }, ui::ModalResult::Cancel},
        {"closing the window", [](TConfirmacao &d) { d.close(); }, ui::ModalResult::Cancel},
    };
    for (const Caso &caso : casos) {
        TConfirmacao dialogo;
        dialogo.DefinirMensagem(QStringLiteral("Já existe previsão para este lançamento padrão no mês 3/2024. Substituir ?"));
        const int r = Responder(dialogo, [&](QDialog &d) {
            // Checked inside the run, once the window is shown and before the action can move the
            // focus.
            EXPECT_EQ(d.focusWidget(), dialogo.btnSim) << "the active control when shown";
            caso.acao(dialogo);
        });
        EXPECT_EQ(r, int(caso.resultado)) << caso.como;
    }
}

TEST(ConfirmacaoTest, EscapeDoesNothing)
{
    TConfirmacao dialogo;
    // A plain QDialog would be rejected by Escape; this one has to ignore the key, which Responder
    // reports as -1.
    const int r = Responder(dialogo, [](QDialog &d) { Tecla(d, Qt::Key_Escape); });
    EXPECT_EQ(r, -1) << "still open after Escape";
    dialogo.hide();
}

TEST(SelecaoListaDialogTest, TheCallerReadsTheChosenRowOnOk)
{
    struct Caso {
        const char *como;
        std::function<void(TSelecaoListaDialog &)> acao;
        ui::ModalResult resultado;
        // The row current after the answer. For the two cancelled cases it is row 0, the one set
        // before the run.
        int linha;
    };
    const Caso casos[] = {
        {"double-click",
         [](TSelecaoListaDialog &d) {
             // An item view receives its mouse events in the viewport, and visualItemRect gives
             // coordinates of the viewport as well.
             QWidget *area = d.lstLista->viewport();
             const QPoint centro = d.lstLista->visualItemRect(d.lstLista->item(2)).center();
             // A real double-click begins with a single one, which makes row 2 current.
             QTest::mouseClick(area, Qt::LeftButton, {}, centro);
             QTest::mouseDClick(area, Qt::LeftButton, {}, centro);
         },
         ui::ModalResult::Ok, 2},
        {"Enter answers the default button",
         [](TSelecaoListaDialog &d) {
             d.lstLista->setCurrentRow(1);
             Tecla(d, Qt::Key_Return);
         },
         ui::ModalResult::Ok, 1},
        {"Escape", [](TSelecaoListaDialog &d) { Tecla(d, Qt::Key_Escape); }, ui::ModalResult::Cancel, 0},
        {"Cancelar", [](TSelecaoListaDialog &d) { d.btnCancelar->click(); }, ui::ModalResult::Cancel, 0},
    };
    // Declared outside the loop, so the owner outlives each dialog created on it.
    QWidget dono;
    for (const Caso &caso : casos) {
        TSelecaoListaDialog dialogo(&dono);
        EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Selecionar"));
        dialogo.lstLista->addItems({QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Cidade")});
        // Starting on row 0 lets the expected rows 2 and 1 prove that the action moved the
        // selection.
        dialogo.lstLista->setCurrentRow(0);
        const int r = Responder(dialogo, [&](QDialog &) { caso.acao(dialogo); });
        EXPECT_EQ(r, int(caso.resultado)) << caso.como;
        EXPECT_EQ(dialogo.lstLista->currentRow(), caso.linha) << caso.como;
    }
}

TEST(IrParaTest, TheTypedPageComesBackOnOkAndTheBoxStaysWithItsCaller)
{
    struct Caso {
        const char *como;
        const char *digitado;
        Qt::Key tecla;
        ui::ModalResult resultado;
        int pagina;
    };
    const Caso casos[] = {
        {"Enter", "4", Qt::Key_Return, ui::ModalResult::Ok, 4},
        {"OK clicked while the text is still being typed", "3", Qt::Key_unknown, ui::ModalResult::Ok, 3},
        {"Escape", "4", Qt::Key_Escape, ui::ModalResult::Cancel, 4},
    };
    QWidget preview;
    for (const Caso &caso : casos) {
        // The pointer turns null if the box is deleted, which is how the check after the run knows
        // that closing did not free it.
        QPointer<TIrPara> ir = new TIrPara(&preview);
        // Only the first six characters are compared, so a suffix on the name is accepted.
        EXPECT_EQ(ir->objectName().left(6), QStringLiteral("IrPara"));
        EXPECT_EQ(ir->windowTitle(), QStringLiteral("Ir Para"));
        EXPECT_EQ(ir->edtPagina->minimum(), 1);
        // The typed 3 and 4 fit in the range 1 to 5 and differ from the starting 2.
        ir->edtPagina->setMaximum(5);
        ir->edtPagina->setValue(2);
        int r = 0;
        {
            ui::ScopedModalRunner corredor([&](QWidget *w) {
                Exibir(w);
                ir->edtPagina->setFocus();
                // With everything selected the typed digit replaces the 2; beside it, a 4 would
                // make 24 or 42, above the maximum.
                ir->edtPagina->selectAll();
                QTest::keyClicks(ir->edtPagina, QString::fromLatin1(caso.digitado));
                // Qt::Key_unknown marks the case that clicks OK. click() does not move the focus,
                // so the number has to be taken while the editor is still active.
                if (caso.tecla == Qt::Key_unknown)
                    ir->Button1->click();
                else
                    QTest::keyClick(ir->edtPagina, caso.tecla);
                EXPECT_FALSE(w->isVisible()) << caso.como;
                return ui::modalResult(w);
            });
            r = ui::runModal(ir);
        }
        EXPECT_EQ(r, int(caso.resultado)) << caso.como;
        ASSERT_TRUE(ir) << "the caller frees it";
        // The page matters only on OK; after Escape the value is not compared.
        if (caso.resultado == ui::ModalResult::Ok) {
            EXPECT_EQ(ir->edtPagina->value(), caso.pagina) << caso.como;
        }
        delete ir;
    }
}

TEST(MemoEditTest, OkNeedsMoreThanBlanks)
{
    // Spaces, line breaks and tabs count as nothing; one visible character among blanks is enough.
    const std::pair<const char *, bool> casos[] = {
        {"", false}, {"   ", false}, {" \n\t ", false}, {"Menu", true}, {"  x  ", true},
    };
    for (const auto &[texto, habilitado] : casos) {
        TMemoEdit dialogo;
        EXPECT_FALSE(dialogo.btnOk->isEnabled()) << "disabled until something is typed";
        // The "a" enables the button first, so the blank cases prove that it is disabled again and
        // not merely left as it started.
        dialogo.edt->setPlainText(QStringLiteral("a"));
        dialogo.edt->setPlainText(QString::fromLatin1(texto));
        EXPECT_EQ(dialogo.btnOk->isEnabled(), habilitado) << '"' << texto << '"';
    }

    TMemoEdit dialogo;
    dialogo.setWindowTitle(QStringLiteral("Título do campo"));
    const int r = Responder(dialogo, [&](QDialog &) {
        dialogo.edt->setFocus();
        QTest::keyClicks(dialogo.edt, QStringLiteral("Clientes ativos"));
        dialogo.btnOk->click();
    });
    EXPECT_EQ(r, int(ui::ModalResult::Ok));
    EXPECT_EQ(dialogo.edt->toPlainText(), QStringLiteral("Clientes ativos"));
}

TEST(SplashFormTest, TheWindowTakesThePicturesOutline)
{
    TSplashForm splash(QStringLiteral("Tessela Duzad"), QStringLiteral("1.0"));
    // The picture, its size and the mask are read only after the splash is shown.
    splash.Exibir();
    ASSERT_NE(splash.JvImage1, nullptr);
    EXPECT_FALSE(splash.JvImage1->pixmap().isNull());
    EXPECT_EQ(splash.JvImage1->size(), QSize(568, 261));
    const QRegion contorno = splash.mask();
    // The middle of the 568 by 261 picture, which must lie inside the outline.
    EXPECT_TRUE(contorno.contains(QPoint(284, 130)));
    EXPECT_FALSE(contorno.contains(QPoint(0, 0))) << "the corners are cut";
    EXPECT_TRUE(splash.lblProduto->geometry().intersects(splash.JvImage1->geometry()));
}

// A one-row table and a dataset open on it, with EditarCampoMemo run on its Texto field. The
// dialog lives only during the call, so what it showed is copied into members for the tests to
// compare.
class EdicaoCampoMemoTest : public ModuloConectado {
protected:
    void SetUp() override
    {
        // The base comes first: the table and the dataset below use the module's connection.
        ModuloConectado::SetUp();
        Criar(QStringLiteral("create table Anotacao (id integer primary key, Texto text)"));
        Criar(QStringLiteral("insert into Anotacao values (1, 'Primeira linha')"));
        dados.setConnection(&ModuloDados->Empresa);
        dados.setLockType(db::LockType::BatchOptimistic);
        dados.setSql(QStringList{QStringLiteral("select id, Texto from Anotacao")});
        dados.open();
        // Different from the field name, so the caption test can tell which of the two was used.
        dados.fieldByName(QStringLiteral("Texto")).setDisplayLabel(QStringLiteral("Observações"));
    }
    void TearDown() override
    {
        // The reverse order of SetUp: the dataset closes before the module whose connection it
        // uses.
        dados.close();
        ModuloConectado::TearDown();
    }

    // Runs EditarCampoMemo with `acao` on the dialog; its caption and the memo as shown.
    void Editar(const QString &texto, const std::function<void(TEdicaoCampoMemo &)> &acao)
    {
        ui::ScopedModalRunner corredor([&](QWidget *w) {
            auto *d = qobject_cast<TEdicaoCampoMemo *>(w);
            EXPECT_NE(d, nullptr);
            // EXPECT_NE does not stop the function, so a window of another type is answered with
            // Cancel before the pointer is used.
            if (!d)
                return int(ui::ModalResult::Cancel);
            Exibir(d);
            legenda = d->windowTitle();
            mostrado = d->edtMemo->toPlainText();
            // Read before the action, which may enable the button.
            okAntes = d->btnOk->isEnabled();
            acao(*d);
            return d->result();
        });
        // With an empty texto the dialog shows the field's own text; any other text is shown in
        // its place.
        EditarCampoMemo(&dados.fieldByName(QStringLiteral("Texto")), texto);
    }

    QString ValorGravado()
    {
        // A second dataset reads the table itself, so a change still held in dados does not appear
        // here.
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(QStringList{QStringLiteral("select Texto from Anotacao where id=1")});
        q.open();
        return q.fieldByName(QStringLiteral("Texto")).asString();
    }

    db::Dataset dados{QStringLiteral("qryAnotacao")};
    QString legenda, mostrado;
    // Starts true, so that a false seen by a test must come from the dialog.
    bool okAntes = true;
};

TEST_F(EdicaoCampoMemoTest, OkWritesTheChangedTextIntoTheFieldWithoutPosting)
{
    Editar(QString(), [](TEdicaoCampoMemo &d) {
        d.edtMemo->setFocus();
        // The cursor goes to the end so that the typed text follows the existing line.
        d.edtMemo->moveCursor(QTextCursor::End);
        // Enter in the memo adds a line break and does not answer the dialog.
        QTest::keyClick(d.edtMemo, Qt::Key_Return);
        QTest::keyClicks(d.edtMemo, QStringLiteral("Segunda"));
        EXPECT_TRUE(d.Modificado);
        EXPECT_TRUE(d.btnOk->isEnabled());
        d.btnOk->click();
    });
    EXPECT_EQ(legenda, QStringLiteral("Observações")) << "the field's display label";
    EXPECT_EQ(mostrado, QStringLiteral("Primeira linha"));
    EXPECT_FALSE(okAntes) << "OK waits for a change";
    // Writing to the field puts the dataset in edit, and nothing posts it.
    EXPECT_EQ(dados.state(), db::DatasetState::Edit);
    EXPECT_EQ(dados.fieldByName(QStringLiteral("Texto")).asString(), QStringLiteral("Primeira linha\nSegunda"));
    EXPECT_EQ(ValorGravado(), QStringLiteral("Primeira linha")) << "the owner of the dataset saves it";
}

TEST_F(EdicaoCampoMemoTest, OkWithoutAChangeLeavesTheFieldAndTheDatasetAlone)
{
    Editar(QStringLiteral("Texto do chamador"), [](TEdicaoCampoMemo &d) {
        EXPECT_FALSE(d.Modificado);
        // OK is disabled; a caller that clicks it all the same changes nothing.
        d.btnOk->setEnabled(true);
        // The click is judged by Modificado and not by the button's state. The caller's text
        // differs from the field's, yet it is not written, since nobody edited it.
        d.btnOk->click();
    });
    EXPECT_EQ(mostrado, QStringLiteral("Texto do chamador")) << "a text of the caller takes the field's place";
    EXPECT_EQ(dados.state(), db::DatasetState::Browse);
    EXPECT_EQ(dados.fieldByName(QStringLiteral("Texto")).asString(), QStringLiteral("Primeira linha"));
}

TEST_F(EdicaoCampoMemoTest, ThePlacementIsKeptForTheNextTime)
{
    QPoint guardada;
    Editar(QString(), [&](TEdicaoCampoMemo &d) {
        EXPECT_EQ(d.Memoria.path(), QStringLiteral("EdicaoCampoMemo\\"));
        d.setGeometry(QRect(QPoint(40, 50), QSize(320, 240)));
        guardada = d.pos();
        // The placement is kept on Cancel too, not only on OK.
        d.btnCancelar->click();
    });
    EXPECT_EQ(dados.state(), db::DatasetState::Browse);
    // A new dialog, made without EditarCampoMemo, finds the 320 by 240 size left by the first.
    TEdicaoCampoMemo outro;
    outro.show();
    EXPECT_TRUE(outro.Posicionamento.restored());
    EXPECT_EQ(outro.size(), QSize(320, 240));
}

}
