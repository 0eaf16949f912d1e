// Enter typed in a cell that a window also answers by moving the current cell: the editor is
// committed and closed by the move, and the commit the delegate queued for it finds it gone.
#include "platform/ui/EditorLetGo.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

QStringList avisos;

void guardarAviso(QtMsgType, const QMessageLogContext &, const QString &texto) { avisos << texto; }

// Enter reaching the grid moves to the next column, as the windows' key handlers do.
struct MoverNoEnter : QObject {
    QTableWidget *grade;
    explicit MoverNoEnter(QTableWidget *g) : grade(g) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Return) {
            grade->setCurrentCell(grade->currentRow(), grade->currentColumn() + 1);
            return true;
        }
        return false;
    }
};

} // namespace

TEST(EditorLetGo, AnEditorClosedByTheMoveTakesNoLateCommit)
{
    struct Caso {
        const char *grade;
        std::function<QTableWidget *()> criar;
        int avisos;
    };
    const Caso casos[] = {
        // the fixture shows the fault on the plain view
        {"QTableWidget", [] { return new QTableWidget(1, 2); }, 2},
        {"ViewLettingEditorsGo", [] { return new ui::ViewLettingEditorsGo<QTableWidget>(1, 2); }, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.grade);
        std::unique_ptr<QTableWidget> grade(c.criar());
        grade->setItem(0, 0, new QTableWidgetItem(QStringLiteral("1")));
        grade->setItem(0, 1, new QTableWidgetItem);
        MoverNoEnter mover(grade.get());
        grade->installEventFilter(&mover);
        grade->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grade.get()));
        grade->setCurrentCell(0, 0);
        grade->editItem(grade->item(0, 0));
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("12,5"));
        avisos.clear();
        const QtMessageHandler antes = qInstallMessageHandler(guardarAviso);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qInstallMessageHandler(antes);
        EXPECT_EQ(avisos.filter(QStringLiteral("does not belong to this view")).size(), c.avisos) << avisos.join(u'\n').toStdString();
        EXPECT_EQ(grade->item(0, 0)->text(), QStringLiteral("12,5"));
        EXPECT_EQ(grade->currentColumn(), 1);
    }
}
