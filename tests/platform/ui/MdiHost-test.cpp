/*
 * Checks the window helpers around a main window: MDI children and their frames, placement inside
 * the area or the screen, owned components, the screen cursor, the Caps Lock probe and the
 * connection string dialog. Several helpers keep state for the whole process, such as the main
 * window, the override cursor, the probe and the prompt, so each test that sets one puts it back
 * before it ends. Forms closed with WA_DeleteOnClose are freed only when the deferred deletes are
 * sent, which the tests do by hand before they look at the result.
 */
#include "platform/ui/CapsLock.h"
#include "platform/ui/ConnectionDialog.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Ownership.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

// Gives each test a shown main window registered with its MDI area. The registration is undone in
// TearDown, while the window still exists; otherwise the helpers would keep pointers to a
// destroyed one.
class MdiHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // setCentralWidget takes ownership of the area, so it goes with the main window and isn't
        // deleted here.
        area = new QMdiArea;
        principal.setCentralWidget(area);
        ui::setMainWindow(&principal, area);
        principal.show();
    }
    void TearDown() override { ui::setMainWindow(nullptr, nullptr); }

    QMainWindow principal;
    QMdiArea *area = nullptr;
};

TEST_F(MdiHostTest, StylesOfTheMainWindowAChildAndAPlainWindow)
{
    QPointer<QWidget> filha = new QWidget;
    QWidget solta;
    ui::showAsMdiChild(filha);
    EXPECT_EQ(ui::formStyle(&principal), ui::FormStyle::MdiForm);
    EXPECT_EQ(ui::formStyle(filha), ui::FormStyle::MdiChild);
    EXPECT_EQ(ui::formStyle(&solta), ui::FormStyle::Normal);
    EXPECT_EQ(area->subWindowList().size(), 1);
    // The main window counts as an MDI form only while an area is registered with it; without one
    // it is a normal window.
    ui::setMainWindow(&principal, nullptr);
    EXPECT_EQ(ui::formStyle(&principal), ui::FormStyle::Normal);
}

TEST_F(MdiHostTest, TheFrameFollowsItsForm)
{
    // A form that hides keeps its frame, hidden; a form that is freed takes its frame along.
    QPointer<QWidget> mantida = new QWidget;
    QPointer<QMdiSubWindow> moldura = ui::showAsMdiChild(mantida);
    ASSERT_TRUE(moldura);
    // Without WA_DeleteOnClose, close only hides the form. The frame must hide with it, or an
    // empty frame would stay in the area, and bringToFront must show it again.
    mantida->close();
    EXPECT_TRUE(mantida);
    EXPECT_FALSE(moldura->isVisible());
    ui::bringToFront(mantida);
    EXPECT_TRUE(moldura->isVisible());

    QPointer<QWidget> liberada = new QWidget;
    // The attribute is on the form, but the close below goes to the frame: it has to reach the
    // form and free both.
    liberada->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QMdiSubWindow> outra = ui::showAsMdiChild(liberada);
    outra->close();
    // Sent twice because freeing one of the pair may only then post the deletion of the other.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(liberada);
    EXPECT_FALSE(outra);
    EXPECT_TRUE(moldura);
}

TEST_F(MdiHostTest, TheModalWindowOnTopIsTheActiveForm)
{
    QWidget dialogo;
    // Modality has to be set before the window is shown for it to take effect.
    dialogo.setWindowModality(Qt::ApplicationModal);
    dialogo.show();
    EXPECT_EQ(ui::activeForm(), &dialogo);
    dialogo.close();
    EXPECT_NE(ui::activeForm(), &dialogo);
}

// A window placed or sized past the area's edges opens inside it; one whose least size is
// larger than the area keeps that size from the area's corner, and the area scrolls to it.
TEST_F(MdiHostTest, AChildOpensInsideTheArea)
{
    principal.resize(800, 600);
    QApplication::processEvents();
    // Measured after the resize has been handled, since the cases are placed by its edges.
    const QRect vista = area->viewport()->rect();
    struct Caso {
        QSize tamanho, minimo;
        QPoint onde;
        QRect esperado;
    };
    // The first window is larger than the area and must shrink. The second starts 100 from the
    // right edge and 50 from the bottom, so its 300x200 is moved left and up until it just fits:
    // in a viewport 780 wide, x goes from 680 to 480. The third is inside already and must not
    // move.
    const Caso casos[] = {
        {{900, 620}, {}, {300, 100}, vista},
        {{300, 200}, {}, {vista.width() - 100, vista.height() - 50},
         {vista.width() - 300, vista.height() - 200, 300, 200}},
        {{300, 200}, {}, {40, 30}, {40, 30, 300, 200}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.onde.x());
        auto *form = new QWidget;
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->resize(c.tamanho);
        QMdiSubWindow *moldura = ui::showAsMdiChild(form);
        ASSERT_TRUE(moldura);
        // Showing the form has already fitted its frame, so it is pushed out again to test
        // fitInMdiArea by itself.
        moldura->setGeometry(QRect(c.onde, moldura->size()));
        ui::fitInMdiArea(moldura);
        EXPECT_TRUE(vista.contains(moldura->geometry())) << moldura->geometry().x() << "," << moldura->geometry().y() << " "
                                                         << moldura->width() << "x" << moldura->height();
        // For the window that had to shrink, being inside is enough; the others must match their
        // rectangle exactly.
        if (c.esperado != vista)
            EXPECT_EQ(moldura->geometry(), c.esperado);
        form->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Shown as it was sized, past the right edge and the bottom: inside at once.
    auto *larga = new QWidget;
    larga->setAttribute(Qt::WA_DeleteOnClose);
    larga->resize(vista.width() + 200, vista.height() + 100);
    QMdiSubWindow *moldura = ui::showAsMdiChild(larga);
    EXPECT_TRUE(vista.contains(moldura->geometry()));
    // Too large to shrink: its least size, from the corner.
    auto *grande = new QWidget;
    grande->setAttribute(Qt::WA_DeleteOnClose);
    grande->setMinimumSize(vista.width() + 50, 100);
    QMdiSubWindow *outra = ui::showAsMdiChild(grande);
    EXPECT_EQ(outra->x(), 0);
    // At least the form's minimum width, since the frame may add its borders.
    EXPECT_GE(outra->width(), vista.width() + 50);
}

// A window run modally is brought inside its screen each time it shows, wherever its owner
// or its stored size put it; its least size still wins.
TEST(KeepOnScreenTest, AModalWindowShowsInsideTheScreen)
{
    const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
    struct Caso {
        QRect pedido;
        QSize minimo;
    };
    // In order: past the right and bottom edges, twice as tall as the screen, wholly outside the
    // top left corner, and inside already. Only the last must keep the geometry it asked for.
    const Caso casos[] = {
        {{tela.right() - 100, tela.bottom() - 50, 511, 274}, {}},
        {{tela.left() + 10, tela.top() + 10, 400, tela.height() * 2}, {}},
        {{tela.left() - 300, tela.top() - 200, 300, 200}, {}},
        {{tela.left() + 5, tela.top() + 5, 200, 100}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pedido.y());
        QDialog d;
        auto *layout = new QVBoxLayout(&d);
        layout->addWidget(new QLineEdit(&d));
        d.setGeometry(c.pedido);
        // Called once, before the first show, and it must still work at the second one below.
        ui::keepOnScreen(&d);
        d.show();
        QApplication::processEvents();
        // The frame geometry counts the title bar and borders too, so they also have to be on the
        // screen.
        EXPECT_TRUE(tela.contains(d.frameGeometry())) << d.x() << "," << d.y() << " " << d.width() << "x" << d.height();
        if (tela.contains(c.pedido))
            EXPECT_EQ(d.geometry(), c.pedido);
        d.hide();
        // Moved off again, it comes back at the next showing.
        d.move(tela.right() + 50, tela.top());
        d.show();
        QApplication::processEvents();
        EXPECT_TRUE(tela.contains(d.frameGeometry()));
    }
}

TEST(OwnershipTest, OwnedComponentsInOrderAndForgottenWhenFreed)
{
    // b is on the heap because it is deleted halfway. The others leave scope in reverse order, so
    // the owned ones go before dono.
    QObject dono, a, c;
    auto *b = new QObject;
    ui::setOwner(&a, &dono);
    ui::setOwner(b, &dono);
    ui::setOwner(&c, &dono);
    EXPECT_EQ(ui::ownedComponents(&dono), (QList<QObject *>{&a, b, &c}));
    delete b;
    EXPECT_EQ(ui::ownedComponents(&dono), (QList<QObject *>{&a, &c}));
    // A null owner releases the component: it leaves the list but lives on.
    ui::setOwner(&a, nullptr);
    EXPECT_EQ(ui::owner(&a), nullptr);
    EXPECT_EQ(ui::ownedComponents(&dono), (QList<QObject *>{&c}));
}

TEST(CursorTest, CodesMapToTheOverrideCursor)
{
    ui::setScreenCursor(ui::cursor::HourGlass);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    ui::setScreenCursor(ui::cursor::Arrow);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
    EXPECT_EQ(ui::screenCursor(), ui::cursor::Arrow);
    // Qt stacks override cursors. If Arrow had been put on top of HourGlass, removing one would
    // bring the wait cursor back; Default must leave none.
    ui::setScreenCursor(ui::cursor::Default);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(CapsLockTest, TheProbeCanBeReplaced)
{
    // The setter returns the previous probe, which is put back at the end. The state is optional
    // so that a probe can also answer that it doesn't know.
    ui::CapsLockProbe antes = ui::setCapsLockProbe([] { return std::optional<bool>(true); });
    EXPECT_EQ(ui::capsLockState(), std::optional<bool>(true));
    ui::setCapsLockProbe(antes);
}

// One case: the string the dialog starts from, what is entered in its three fields, and the exact
// string it must give back, order of keys included.
struct CasoConexao {
    const char *inicial;
    const char *pasta;
    const char *banco;
    bool integrada;
    const char *esperada;
};

class ConnectionDialogTest : public ::testing::TestWithParam<CasoConexao> {};

TEST_P(ConnectionDialogTest, EditsTheKnownKeysKeepsTheOthersAndNeverAPassword)
{
    const CasoConexao c = GetParam();
    ui::ConnectionDialog d(QString::fromUtf8(c.inicial));
    // The fields are found by object name, so renaming one in the dialog gives a null pointer
    // here.
    d.findChild<QLineEdit *>("serverFolder")->setText(c.pasta);
    d.findChild<QLineEdit *>("database")->setText(c.banco);
    d.findChild<QCheckBox *>("integratedSecurity")->setChecked(c.integrada);
    EXPECT_EQ(d.connectionString().toStdString(), c.esperada);
}

// A known key is replaced where it stands ("/a" becomes "/b") or appended if new. An unchecked box
// or an empty database leaves its key out, User ID and Persist Security Info pass through, and the
// password is dropped. An empty start gets Provider=SQLite.
INSTANTIATE_TEST_SUITE_P(
    Casos, ConnectionDialogTest,
    ::testing::Values(
        CasoConexao{"Provider=SQLite;Integrated Security=SSPI;Persist Security Info=False", "/srv/qvr", "Empresa", false,
                    "Provider=SQLite;Persist Security Info=False;Data Source=/srv/qvr;Initial Catalog=Empresa"},
        CasoConexao{"Provider=SQLite;Data Source=/a;User ID=ana;Password=segredo", "/b", "", true,
                    "Provider=SQLite;Data Source=/b;User ID=ana;Integrated Security=SSPI"},
        CasoConexao{"", "/c", "X", false, "Provider=SQLite;Data Source=/c;Initial Catalog=X"}));

TEST(ConnectionPromptTest, CancelGivesBackTheStartStringWithoutItsPassword)
{
    // Answers Cancel in place of running the dialog, so no window waits for input, until it leaves
    // scope.
    ui::ScopedModalRunner cancelar([](QWidget *) { return int(ui::ModalResult::Cancel); });
    EXPECT_EQ(ui::promptConnectionString(nullptr, "Provider=SQLite;Password=x;Data Source=/a"),
              QString("Provider=SQLite;Data Source=/a"));
    // A replaced prompt is held to the same rule: its answer loses the password too, here under
    // the key PWD.
    ui::ConnectionPrompt antes = ui::setConnectionPrompt([](QWidget *, const QString &) {
        return QString("Provider=SQLite;PWD=y;Initial Catalog=Z");
    });
    EXPECT_EQ(ui::promptConnectionString(nullptr, "Provider=SQLite"), QString("Provider=SQLite;Initial Catalog=Z"));
    ui::setConnectionPrompt(antes);
}

}
