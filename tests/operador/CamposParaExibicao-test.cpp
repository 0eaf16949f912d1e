// The administrator chooses the fields of a customised screen's panel: the screen opened from the
// repository in debug mode, a right click on its base panel, "Definir campos para
// exibição", a field unchecked with the keyboard, OK; the panel's rows are those left.
#include "operador/Operador.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace operador;

// Each test opens the screen with `AbrirTela`, queues its answer in `respostas`, and only then
// calls `MenuDaCustomizacao`, whose entry opens the dialog to be answered.
class CamposParaExibicao : public SuiteDoAdministrador {
protected:
    // A right click at `ponto` of `controle`, and the entry `item` of the menu it opens.
    static void MenuDaCustomizacao(QWidget *controle, const QString &item, QPoint ponto)
    {
        Ativar(controle);
        bool clicado = false;
        QString ha;
        // A menu run with its own event loop holds the right click until it closes, so the entry
        // is picked from a timer, which still fires inside that loop.
        QTimer vigia;
        vigia.setInterval(15);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu || !menu->isVisible())
                return;
            // Stopped before the entry is clicked: what the entry opens may run an event loop too,
            // and another tick would look for a menu again.
            vigia.stop();
            QAction *escolhida = nullptr;
            for (QAction *a : menu->actions()) {
                // The visible entries are gathered for the failure message, including disabled
                // ones, which can't be chosen below.
                if (a->isVisible() && !a->isSeparator())
                    ha += a->text() + QStringLiteral("; ");
                if (a->isVisible() && a->isEnabled() && a->text() == item)
                    escolhida = a;
            }
            // Closing the menu releases a right click still held by it; `ha`, left filled, ends
            // the wait below and names what was there.
            if (!escolhida) {
                menu->close();
                return;
            }
            // From here a filled `ha` can only mean that the entry wasn't found.
            ha.clear();
            QTest::mouseMove(menu, menu->actionGeometry(escolhida).center());
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(escolhida).center());
            // Set after the click returns, thus after whatever the entry ran synchronously,
            // dialogs included.
            clicado = true;
        });
        vigia.start();
        QWindow *janela = controle->window()->windowHandle();
        ASSERT_NE(janela, nullptr);
        // Sent to the window, not to the widget: Qt derives the context menu event from window
        // input, while a click sent straight to a widget delivers mouse events alone. The point is
        // therefore mapped to window coordinates.
        QTest::mouseClick(janela, Qt::RightButton, Qt::NoModifier, controle->mapTo(controle->window(), ponto));
        Esperar([&] { return clicado || !ha.isEmpty(); }, 5000);
        vigia.stop();
        // A failure here returns from this helper only; the calling test goes on to its own
        // checks.
        ASSERT_TRUE(clicado) << "\"" << item.toStdString() << "\" não está no menu: " << ha.toStdString();
        QCoreApplication::processEvents();
    }

    // A user table of two fields and a generic edit screen over it, opened from the
    // repository's "Editar" in debug mode.
    QWidget *AbrirTela()
    {
        // The table is created first, then declared in TabAgr and CampoAgr, and the screen's row
        // in PrgAgr names it by "Entidade=Frente". The key has no row in CampoAgr, only Nome and
        // Cor.
        Executar(QStringLiteral("create table Frente (idFrente integer identity primary key, Nome varchar(40) null, Cor varchar(20) null)"));
        Executar(QStringLiteral("insert into TabAgr (NUMERO, NOME, TITULO, CHAVE) values (1, 'Frente', 'Frentes', 'idFrente')"));
        Executar(QStringLiteral("insert into CampoAgr (Tabela, Nome, Titulo, Tipo, Tamanho, Decimais, Ordem) values "
                                "('Frente', 'Nome', 'Nome', 'C', 40, 0, 1), ('Frente', 'Cor', 'Cor', 'C', 20, 0, 2)"));
        Executar(QStringLiteral("insert into PrgAgr (Nome, Titulo, Linguagem, Tipo, Parametros, Status, Fonte, Ordem) "
                                "values ('EdicaoDeCores', 'Cores', 'VCL', 'Edição', 'Entidade=Frente', 'Ativo', null, 900)"));
        QWidget *repositorio = Abrir(*principal, QStringLiteral("Banco de Dados"),
                                     {QStringLiteral("Customização"), QStringLiteral("Repositório")},
                                     QStringLiteral("Customização: Repositorio"));
        auto *arvore = repositorio ? repositorio->findChild<QTreeWidget *>(QStringLiteral("tvLibAgr")) : nullptr;
        if (!arvore)
            return nullptr;
        // Only the direct children of the first root are searched, and a missing routine gives
        // null, which the tests assert against.
        QTreeWidgetItem *raiz = arvore->topLevelItem(0), *rotina = nullptr;
        for (int i = 0; raiz && i < raiz->childCount() && !rotina; ++i)
            if (raiz->child(i)->text(0) == u"EdicaoDeCores")
                rotina = raiz->child(i);
        if (!rotina)
            return nullptr;
        // Scrolled first, because `visualItemRect` is in viewport coordinates and an item out of
        // view would be clicked outside it.
        arvore->scrollToItem(rotina);
        MenuDeContexto(arvore->viewport(), {QStringLiteral("Editar")}, arvore->visualItemRect(rotina).center());
        QWidget *tela = nullptr;
        Esperar([&] {
            // All widgets are searched, not just top-level ones, so a screen embedded in another
            // window is found too; the name need only begin with the routine's.
            for (QWidget *w : QApplication::allWidgets())
                if (w->objectName().startsWith(QLatin1String("EdicaoDeCores")) && w->isVisible())
                    tela = w;
            return tela != nullptr;
        });
        return tela;
    }
};

TEST_F(CamposParaExibicao, UmCampoTiradoDoPainelDaTela)
{
    QWidget *tela = AbrirTela();
    ASSERT_NE(tela, nullptr) << "the screen does not open";
    EXPECT_TRUE(tela->windowTitle().contains(QStringLiteral("(Em modo depuração)"))) << tela->windowTitle().toStdString();
    auto *base = tela->findChild<QWidget *>(QStringLiteral("sbPainelBase"));
    ASSERT_NE(base, nullptr);

    // In the chooser the first field shown is selected and unchecked with Space, then OK.
    QStringList antes;
    respostas.Quando(
        [&](QWidget *dialogo) {
            auto *disponiveis = dialogo->findChild<QTreeWidget *>(QStringLiteral("tvwEditaveis"));
            ASSERT_NE(disponiveis, nullptr);
            // The fields are the second level of the tree; both loops stop at the first checked
            // one.
            QTreeWidgetItem *marcado = nullptr;
            for (int i = 0; i < disponiveis->topLevelItemCount() && !marcado; ++i)
                for (int j = 0; j < disponiveis->topLevelItem(i)->childCount() && !marcado; ++j)
                    if (disponiveis->topLevelItem(i)->child(j)->checkState(0) == Qt::Checked)
                        marcado = disponiveis->topLevelItem(i)->child(j);
            ASSERT_NE(marcado, nullptr) << "the screen's fields are checked";
            antes << marcado->text(0);
            // The click makes the item current, so that Space acts on it; the check after it would
            // also catch a click that had toggled the box itself.
            QTest::mouseClick(disponiveis->viewport(), Qt::LeftButton, Qt::NoModifier, disponiveis->visualItemRect(marcado).center());
            Tecla(Qt::Key_Space);
            EXPECT_EQ(marcado->checkState(0), Qt::Unchecked);
            Clicar(dialogo, QStringLiteral("OK"));
        },
        QStringLiteral("Campos para exibição em [sbPainelBase]"));
    // Near the bottom right corner, a 400 by 300 panel being clicked at (392, 292); a child
    // control under the point would get the click in the panel's place.
    MenuDaCustomizacao(base, QStringLiteral("Definir campos para exibição"), QPoint(base->width() - 8, base->height() - 8));
    respostas.Concluir();
    // Empty if the chooser never opened or had no checked field, in which case `first()` below
    // would be invalid.
    ASSERT_EQ(antes.size(), 1);
    const int linhas = Valor(QStringLiteral("select count(*) from FormAgr where Nome='Campo editado' and Painel='sbPainelBase'")).toInt();
    // Without this, the zero expected below would also be met by a panel for which nothing was
    // saved.
    EXPECT_GT(linhas, 0) << "the fields left are the panel's rows";
    // Takes the first word after the first " - ": a text "Cores - Cor (20)" would give "Cor". A
    // text without the separator gives an empty name, and the pattern then matches any row holding
    // "Campo=".
    const QString campo = antes.first().section(QStringLiteral(" - "), 1).section(u' ', 0, 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from FormAgr where Nome='Campo editado' and Parametros like '%Campo=%1%'").arg(campo)).toInt(), 0)
        << campo.toStdString();
}

// The same screen's base panel redesigned: "Redesenhar painel", the first field's edit dragged
// down on the design surface, OK; the panel's redesign row holds the new place and the screen
// shows it.
TEST_F(CamposParaExibicao, UmCampoMovidoNoDesenhoDoPainel)
{
    QWidget *tela = AbrirTela();
    ASSERT_NE(tela, nullptr) << "the screen does not open";
    auto *base = tela->findChild<QWidget *>(QStringLiteral("sbPainelBase"));
    ASSERT_NE(base, nullptr);
    QString movido;
    QPoint antes;
    respostas.Quando(
        [&](QWidget *dialogo) {
            auto *superficie = dialogo->findChild<QWidget *>(QStringLiteral("pnlDesenho"));
            ASSERT_NE(superficie, nullptr);
            QWidget *copia = nullptr;
            // Only direct children count, so an edit nested inside another copied control isn't
            // taken; the drag needs one placed on the surface itself.
            for (QWidget *w : superficie->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
                if (!copia && qobject_cast<QLineEdit *>(w))
                    copia = w;
            ASSERT_NE(copia, nullptr) << "an edit among the copies";
            movido = copia->objectName();
            antes = copia->pos();
            // `geometry()` is in the parent's coordinates, the surface's here, which is where the
            // mouse events are sent.
            const QPoint meio = copia->geometry().center();
            QTest::mousePress(superficie, Qt::LeftButton, Qt::NoModifier, meio);
            // The moves are measured from the press, not from each other, so the whole drag is
            // (10, 40).
            QTest::mouseMove(superficie, meio + QPoint(5, 20));
            QTest::mouseMove(superficie, meio + QPoint(10, 40));
            QTest::mouseRelease(superficie, Qt::LeftButton, Qt::NoModifier, meio + QPoint(10, 40));
            Clicar(dialogo, QStringLiteral("OK"));
        },
        QStringLiteral("Painel: Desenhar"));
    MenuDaCustomizacao(base, QStringLiteral("Redesenhar painel"), QPoint(base->width() - 8, base->height() - 8));
    respostas.Concluir();
    // An empty name means the handler didn't reach the drag, and the search below would have
    // nothing to look for.
    ASSERT_FALSE(movido.isEmpty());
    const QString texto = Valor(QStringLiteral("select Fonte from FormAgr where Nome='Redesenho de painel' and Painel='sbPainelBase'")).toString();
    const QStringList linhas = texto.split(u',');
    // The saved text is split at commas and the control's entry is its name in brackets. Searching
    // from there on leaves out the "Top" of controls listed earlier; a copy that began at y = 12
    // must give "Top=52".
    const qsizetype em = linhas.indexOf(u'[' + movido + u']');
    ASSERT_GE(em, 0) << texto.toStdString();
    EXPECT_TRUE(linhas.mid(em).contains(QStringLiteral("Top=%1").arg(antes.y() + 40))) << texto.toStdString();
    // The copy carries the object name of the control it stands for, so the same name finds the
    // real one on the panel.
    auto *real = base->findChild<QWidget *>(movido);
    ASSERT_NE(real, nullptr);
    EXPECT_EQ(real->y(), antes.y() + 40) << "the screen shows the new place";
}
