/*
 * Drives a panel with two lists whose items move across by buttons or double click and are
 * reordered by dropping. The fixture shows a real TDuplaLista, fills it through encher, and the
 * tests act through mouse events or direct calls, then compare texts, selected rows and enabled
 * buttons. The helpers read the lists from top to bottom, so the order of items is checked along
 * with their presence. The dialog test builds its own panel, because there the buttons must close
 * the window around it.
 */
#include "Repositorio/forms/evolucao/DuplaLista.h"
#include "platform/ui/Modal.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

QStringList itens(const QListWidget *lista)
{
    QStringList t;
    for (int i = 0; i < lista->count(); ++i)
        t << lista->item(i)->text();
    return t;
}

// Returns row numbers in ascending order, whatever order the items were selected in.
QList<int> selecionados(const QListWidget *lista)
{
    QList<int> s;
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->isSelected())
            s << i;
    return s;
}

// Consecutive letters from A, so a row number can be read off the text: row 2 is C. Stays within
// the alphabet up to 26.
QStringList letras(int n)
{
    QStringList t;
    for (int i = 0; i < n; ++i)
        t << QString(QChar(u'A' + i));
    return t;
}

// Expected enabled states, given by position: one to the right, all to the right, one to the left,
// all to the left.
struct Botoes {
    bool direita, todosDireita, esquerda, todosEsquerda;
};

void esperarBotoes(const TDuplaLista &q, Botoes b)
{
    EXPECT_EQ(q.btnDireita->isEnabled(), b.direita);
    EXPECT_EQ(q.btnTodosDireita->isEnabled(), b.todosDireita);
    EXPECT_EQ(q.btnEsquerda->isEnabled(), b.esquerda);
    EXPECT_EQ(q.btnTodosEsquerda->isEnabled(), b.todosEsquerda);
}

class DuplaListaTest : public ::testing::Test {
protected:
    // Mouse events and item rectangles need a window that is laid out, so the tests wait until it
    // is on screen.
    void SetUp() override
    {
        quadro.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&quadro));
    }
    // The left side is filled first and unconditionally. The right side then skips a text the left
    // already holds, so the two lists given here should not share texts.
    void encher(const QStringList &esquerda, const QStringList &direita)
    {
        for (const QString &t : esquerda)
            quadro.AdicionarAEsquerda(t, true);
        for (const QString &t : direita)
            quadro.AdicionarADireita(t, false);
    }
    TDuplaLista quadro;
};

TEST_F(DuplaListaTest, MovingTheOnlyItemLeavesTheLeftListEmptyAndItsButtonsOff)
{
    encher({QStringLiteral("Cliente")}, {QStringLiteral("Fornecedor")});
    // The buttons for all items depend on their list having items, those for single items on a
    // selection. Nothing is selected yet, so just the two "all" buttons are on.
    esperarBotoes(quadro, {false, true, false, true});
    quadro.lbxEsquerda->item(0)->setSelected(true);
    esperarBotoes(quadro, {true, true, false, true});
    QTest::mouseClick(quadro.btnDireita, Qt::LeftButton);
    EXPECT_TRUE(itens(quadro.lbxEsquerda).isEmpty());
    EXPECT_EQ(itens(quadro.lbxDireita), (QStringList{QStringLiteral("Fornecedor"), QStringLiteral("Cliente")}));
    EXPECT_TRUE(selecionados(quadro.lbxDireita).isEmpty()) << "moved items arrive unselected";
    esperarBotoes(quadro, {false, false, false, true});
}

TEST_F(DuplaListaTest, SelectedItemsMoveInReverseOrderAndTheSelectionStaysInPlace)
{
    encher(letras(10), {});
    quadro.lbxEsquerda->item(2)->setSelected(true);
    quadro.lbxEsquerda->item(5)->setSelected(true);
    // Rows 2 and 5 are C and F. They are taken from the bottom up, so the right list receives F,
    // then C. Eight items remain, and the selection settles on row 2, where D has moved up.
    quadro.btnDireitaClick();
    EXPECT_EQ(itens(quadro.lbxEsquerda).size(), 8);
    EXPECT_EQ(itens(quadro.lbxDireita), (QStringList{QStringLiteral("F"), QStringLiteral("C")}));
    EXPECT_EQ(selecionados(quadro.lbxEsquerda), QList<int>{2});
    EXPECT_EQ(quadro.lbxEsquerda->item(2)->text(), QStringLiteral("D"));

    // And back: "<" from the right list puts them at the end of the chosen ones.
    quadro.lbxEsquerda->clearSelection();
    quadro.lbxDireita->selectAll();
    QTest::mouseClick(quadro.btnEsquerda, Qt::LeftButton);
    // The right list holds F, C and is again taken from the bottom, so C and F land in rows 8 and
    // 9, behind the eight that stayed. Two moves restore the order.
    EXPECT_EQ(itens(quadro.lbxEsquerda).mid(8), (QStringList{QStringLiteral("C"), QStringLiteral("F")}));
    EXPECT_TRUE(itens(quadro.lbxDireita).isEmpty());
}

TEST_F(DuplaListaTest, AllItemsMoveInTheirOrderWithTheirObjects)
{
    encher({QStringLiteral("A"), QStringLiteral("B")}, {QStringLiteral("X")});
    // Attaches a value to B to prove that the data travels with the item and not just its text. B
    // is at row 2 of either list after each move, behind X and A.
    quadro.lbxEsquerda->item(1)->setData(TDuplaLista::PapelObjeto, 42);
    QTest::mouseClick(quadro.btnTodosDireita, Qt::LeftButton);
    EXPECT_TRUE(itens(quadro.lbxEsquerda).isEmpty());
    EXPECT_EQ(itens(quadro.lbxDireita), (QStringList{QStringLiteral("X"), QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(quadro.lbxDireita->item(2)->data(TDuplaLista::PapelObjeto).toInt(), 42);
    esperarBotoes(quadro, {false, false, false, true});

    QTest::mouseClick(quadro.btnTodosEsquerda, Qt::LeftButton);
    EXPECT_EQ(quadro.TextosDaEsquerda(), (QStringList{QStringLiteral("X"), QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(quadro.lbxEsquerda->item(2)->data(TDuplaLista::PapelObjeto).toInt(), 42);
}

TEST_F(DuplaListaTest, ADoubleClickMovesTheSelectionToTheOtherList)
{
    encher({QStringLiteral("A"), QStringLiteral("B")}, {QStringLiteral("X")});
    QListWidget *direita = quadro.lbxDireita;
    const QPoint ponto = direita->visualItemRect(direita->item(0)).center();
    // The first click selects X, which the double click then moves. Item rectangles are in
    // viewport coordinates, so the events go to the viewport and not to the list.
    QTest::mouseClick(direita->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(direita->viewport(), Qt::LeftButton, {}, ponto);
    EXPECT_EQ(quadro.TextosDaEsquerda(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("X")}));
    EXPECT_TRUE(itens(direita).isEmpty());
}

struct CasoAdicionar {
    bool sempre;
    QStringList direita;
};

class DuplaListaAdicionarTest : public DuplaListaTest, public ::testing::WithParamInterface<CasoAdicionar> {};

// The left list already holds "Cliente". Without sempre the same text is refused on the right,
// while "cliente" differs in case and goes in; with sempre both are there.
TEST_P(DuplaListaAdicionarTest, ATextTheOtherListHoldsIsAddedOnlyWhenAlways)
{
    quadro.AdicionarAEsquerda(QStringLiteral("Cliente"), true);
    quadro.AdicionarADireita(QStringLiteral("Cliente"), GetParam().sempre);
    quadro.AdicionarADireita(QStringLiteral("cliente"), false);
    EXPECT_EQ(itens(quadro.lbxDireita), GetParam().direita) << "case counts";
    EXPECT_TRUE(TDuplaLista::ContemTexto(quadro.lbxEsquerda, QStringLiteral("Cliente")));
    EXPECT_FALSE(TDuplaLista::ContemTexto(quadro.lbxEsquerda, QStringLiteral("Clientes")));
}

INSTANTIATE_TEST_SUITE_P(Casos, DuplaListaAdicionarTest,
                         ::testing::Values(CasoAdicionar{false, {QStringLiteral("cliente")}},
                                           CasoAdicionar{true, {QStringLiteral("Cliente"), QStringLiteral("cliente")}}));

TEST_F(DuplaListaTest, SelecionarItemKeepsThePositionInsideTheList)
{
    encher(letras(3), {});
    // Positions outside the three rows are pulled to the nearest end: -1 selects row 0 and 7
    // selects row 2.
    for (const auto &[pedida, selecionada] : {std::pair{-1, 0}, std::pair{1, 1}, std::pair{7, 2}}) {
        quadro.lbxEsquerda->clearSelection();
        quadro.SelecionarItem(quadro.lbxEsquerda, pedida);
        EXPECT_EQ(selecionados(quadro.lbxEsquerda), QList<int>{selecionada}) << pedida;
    }
    // An empty list has no row to fall back on, so nothing is selected and the query for the
    // selected row gives -1.
    quadro.SelecionarItem(quadro.lbxDireita, 0);
    EXPECT_TRUE(selecionados(quadro.lbxDireita).isEmpty());
    EXPECT_EQ(TDuplaLista::ObterSelecionado(quadro.lbxDireita), -1);
}

TEST_F(DuplaListaTest, ADropReordersItsOwnListOnlyAndNeverCrossesToTheOther)
{
    encher(letras(4), {QStringLiteral("X"), QStringLiteral("Y")});
    QListWidget *esquerda = quadro.lbxEsquerda;
    // The current row is the item being dragged. Dropped on C at row 2, A is taken out and put
    // back at row 2, which leaves B, C, A, D.
    esquerda->setCurrentRow(0);
    const QPoint sobreC = esquerda->visualItemRect(esquerda->item(2)).center();
    EXPECT_TRUE(quadro.ListaDragDrop(esquerda, esquerda, sobreC));
    EXPECT_EQ(itens(esquerda), (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("D")}));

    // From the other list, or off the items: nothing.
    quadro.lbxDireita->setCurrentRow(0);
    EXPECT_FALSE(quadro.ListaDragDrop(esquerda, quadro.lbxDireita, sobreC));
    // A point just above the lower edge lies below the four items, so there is no target row. It
    // relies on the list being taller than its contents.
    EXPECT_FALSE(quadro.ListaDragDrop(esquerda, esquerda, QPoint(5, esquerda->viewport()->height() - 2)));
    EXPECT_EQ(itens(esquerda), (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("D")}));
    EXPECT_EQ(itens(quadro.lbxDireita), (QStringList{QStringLiteral("X"), QStringLiteral("Y")}));
}

TEST_F(DuplaListaTest, ARightClickAddsTheItemUnderItToTheSelection)
{
    encher(letras(3), {});
    QListWidget *esquerda = quadro.lbxEsquerda;
    esquerda->item(2)->setSelected(true);
    // Row 2 is already selected and must stay so: the right click extends the selection to 0 and
    // 2, where a plain selection would replace it.
    QTest::mouseClick(esquerda->viewport(), Qt::RightButton, {}, esquerda->visualItemRect(esquerda->item(0)).center());
    EXPECT_EQ(selecionados(esquerda), (QList<int>{0, 2}));
    QTest::mouseClick(esquerda->viewport(), Qt::RightButton, {}, QPoint(5, esquerda->viewport()->height() - 2));
    EXPECT_EQ(selecionados(esquerda), (QList<int>{0, 2})) << "below the last item nothing changes";
}

TEST(DuplaListaDialogoTest, OkAndCancelarCloseTheOwningDialog)
{
    for (const auto &[botao, esperado] : {std::pair{"btnOk", int(ui::ModalResult::Ok)},
                                          std::pair{"btnCancelar", int(ui::ModalResult::Cancel)}}) {
        QDialog dialogo;
        auto *layout = new QVBoxLayout(&dialogo);
        auto *quadro = new TDuplaLista(&dialogo);
        layout->addWidget(quadro);
        quadro->AdicionarAEsquerda(QStringLiteral("Classe A"), true);
        int resultado = -1;
        // runModal blocks until the dialog closes, so the click is queued beforehand and delivered
        // by the dialog's event loop. The references it captures are still alive then; the name is
        // copied into the lambda.
        QMetaObject::invokeMethod(
            quadro, [&, nome = QString::fromLatin1(botao)] { quadro->findChild<QPushButton *>(nome)->click(); },
            Qt::QueuedConnection);
        resultado = ui::runModal(&dialogo);
        EXPECT_EQ(resultado, esperado) << botao;
        EXPECT_EQ(quadro->TextosDaEsquerda(), QStringList{QStringLiteral("Classe A")});
    }
}

TEST_F(DuplaListaTest, TheListsShareTheWidthOfThePanel)
{
    quadro.resize(500, 300);
    // Of the 32 pixels taken off, 16 are the two gaps of 8 beside the buttons checked below, which
    // leaves 16 for the outer edges. The division is whole, so an odd remainder is dropped.
    const int largura = (quadro.Painel->width() - quadro.btnDireita->width() - 32) / 2;
    EXPECT_EQ(quadro.lbxEsquerda->width(), largura);
    EXPECT_EQ(quadro.lbxDireita->width(), largura);
    // QRect::right() is the last pixel inside the rectangle, hence the extra 1 before the gap;
    // bottom() works the same way.
    EXPECT_EQ(quadro.btnDireita->x(), quadro.lbxEsquerda->geometry().right() + 1 + 8);
    EXPECT_EQ(quadro.lbxDireita->x(), quadro.btnDireita->geometry().right() + 1 + 8);
    EXPECT_EQ(quadro.lblDireita->x(), quadro.lbxDireita->x());
    EXPECT_EQ(quadro.lbxEsquerda->geometry().bottom() + 1, quadro.Painel->height() - 8);
}

}
