// Qt's own texts in the operator's language: every window and dialog reachable from the menu of
// an administrator, walked headless, lists no text that is one of Qt's English defaults.
#include "Repositorio/core/Dicionario.h"
#include "support/BancoCopiado.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/coreui/RegistroDoDialogo.h"
#include "Repositorio/forms/Formularios.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "database/BancoNovo.h"
#include "database/Procedimentos.h"
#include "database/procedures/Numeracao.h"
#include "dbtools/DbUpd.h"
#include "dbtools/StatusDoBanco.h"
#include "fleet/RegistroFleet.h"
#include "mainwindow/MenuPrincipalSF.h"
#include "mainwindow/servicos/Menu.h"
#include "masterdata/RegistroMasterdata.h"
#include "platform/db/SqliteProvider.h"
#include "platform/ui/Application.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Presenter.h"
#include "platform/ui/RecordingPresenter.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Texts Qt shows by itself when no translation is installed.
const QSet<QString> &TextosIngleses()
{
    // Built once, on the first call, and shared by every check after it. A match is of the whole
    // cleaned text with its case: "Save" is caught, "Save report" is not.
    static const QSet<QString> textos = [] {
        QSet<QString> t;
        for (const char *s : {"Cancel", "Yes", "No", "Apply", "Close", "Undo", "Redo", "Cut", "Copy", "Paste", "Delete",
                              "Select All", "Save", "Open", "Discard", "Help", "Reset", "Restore Defaults", "Abort",
                              "Retry", "Ignore", "Yes to All", "No to All", "Save All", "Don't Save",
                              "Close without Saving", "Show Details...", "Hide Details...", "Look in:", "File name:",
                              "Files of type:", "Print", "Print Preview", "Page Setup", "Options >>", "Options <<",
                              "Properties", "Back", "Forward", "Parent Directory", "Create New Folder", "List View",
                              "Detail View", "Choose", "Printer", "Name:", "Copies", "Print range", "Pages from",
                              "Insert Unicode control character", "Find", "Quit", "Exit", "&Yes", "&No"})
            t.insert(QString::fromLatin1(s));
        return t;
    }();
    return textos;
}

QString Limpo(QString texto)
{
    // Brings a control's text to the form of the list: "Cu&t\tCtrl+X" loses its ampersand, the tab
    // is then found at 3, and the first three characters give "Cut".
    texto.remove(u'&');
    const qsizetype tab = texto.indexOf(u'\t');  // the shortcut shown after a tab
    return (tab >= 0 ? texto.left(tab) : texto).trimmed();
}

void Conferir(const QString &onde, const QString &texto, QStringList &ingleses)
{
    // The comparison uses the cleaned text, but the line reported keeps the text as shown, with
    // its ampersand and shortcut, so that it can be searched for.
    if (TextosIngleses().contains(Limpo(texto)))
        ingleses << onde + QStringLiteral(": \"") + texto + u'"';
}

void ConferirAcoes(const QString &onde, const QList<QAction *> &acoes, QStringList &ingleses)
{
    for (QAction *a : acoes) {
        Conferir(onde, a->text(), ingleses);
        // A leaf has no menu and ends the recursion. An action that opens a submenu has its own
        // text checked and then those below it, under the same place name.
        if (QMenu *m = a->menu())
            ConferirAcoes(onde, m->actions(), ingleses);
    }
}

// The texts of a window, its controls and the edit menus its text boxes would offer.
void ConferirJanela(QWidget *janela, QStringList &ingleses)
{
    const QString nome = janela->objectName().isEmpty() ? QString::fromLatin1(janela->metaObject()->className())
                                                        : janela->objectName();
    Conferir(nome, janela->windowTitle(), ingleses);
    // The search goes down the whole tree and takes hidden controls too, so pages not on show are
    // checked. It does not return the window itself: only the title of that one is read.
    for (QWidget *w : janela->findChildren<QWidget *>()) {
        const QString onde = nome + u'.' + w->objectName();
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            Conferir(onde, b->text(), ingleses);
        else if (auto *l = qobject_cast<QLabel *>(w))
            Conferir(onde, l->text(), ingleses);
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            Conferir(onde, g->title(), ingleses);
        // Tab captions belong to the tab widget and are not labels among its children, so they are
        // read by index.
        if (auto *t = qobject_cast<QTabWidget *>(w))
            for (int i = 0; i < t->count(); ++i)
                Conferir(onde, t->tabText(i), ingleses);
        // A QMenu is a widget as well, so a menu owned by the window comes through here with its
        // entries.
        ConferirAcoes(onde, w->actions(), ingleses);
        // Qt builds an edit menu only when asked and leaves it to the caller to delete; the
        // pointer frees it at the end of each turn.
        std::unique_ptr<QMenu> menu;
        if (auto *e = qobject_cast<QLineEdit *>(w))
            menu.reset(e->createStandardContextMenu());
        else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
            menu.reset(p->createStandardContextMenu());
        if (menu)
            ConferirAcoes(onde + QStringLiteral(" (menu de edição)"), menu->actions(), ingleses);
    }
}

class Traducao : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db::sqlite::registerProvider();
        database::RegistrarProcedimentos();
        database::RegistrarProcedimentosDeNumeracao();
        RegistrarFormularios();
        RegistrarRelatorios();
        RegistrarDialogoConexao();
        RegistrarAtualizacaoDoBanco();
        RegistrarStatusDoBanco();
    }
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running. Without the translation the
        // checks would only list Qt's English defaults, hiding the real cause.
        ASSERT_TRUE(ui::installTranslations()) << "qtbase_pt_BR.qm is missing: install the translations package";
    }
    testsupport::PastaTemporaria tmp;
};

TEST_F(Traducao, CaixasDeMensagemEDialogosDoQtFalamPortugues)
{
    // A question of the program as the operator sees it, answered by clicking its "Não".
    ui::MessageBoxPresenter real;
    // The presenter is a local object, so the earlier one has to be put back before this test
    // returns.
    ui::Presenter *antes = ui::setPresenter(&real);
    QStringList botoes;
    // Armed before the question because ui::question returns only once it is answered: the timer
    // fires while the box is waiting, reads the captions first and then clicks.
    QTimer::singleShot(0, [&] {
        auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!caixa)
            return;
        for (QAbstractButton *b : caixa->buttons())
            botoes << Limpo(b->text());
        // Found by its standard role and not by its caption, so the click does not depend on the
        // translation being tested.
        caixa->button(QMessageBox::No)->click();
    });
    const ui::ModalResult r = ui::question(QStringLiteral("Confirmação"), QStringLiteral("Continuar?"),
                                           {{ui::ModalResult::Yes, {}}, {ui::ModalResult::No, {}}}, ui::ModalResult::No);
    ui::setPresenter(antes);
    EXPECT_EQ(r, ui::ModalResult::No);
    // The order of the buttons in a box follows the platform's style; sorting leaves only the
    // captions to compare.
    botoes.sort();
    EXPECT_EQ(botoes, (QStringList{QStringLiteral("Não"), QStringLiteral("Sim")}));

    // The file and print dialogs and the edit menus are Qt's own.
    QStringList ingleses;
    QFileDialog arquivo(nullptr, QStringLiteral("Salvar"));
    // A native dialog has no Qt widgets to look into.
    arquivo.setOption(QFileDialog::DontUseNativeDialog);
    arquivo.setAcceptMode(QFileDialog::AcceptSave);
    ConferirJanela(&arquivo, ingleses);
    QLineEdit texto;
    ConferirJanela(&texto, ingleses);
    // ConferirJanela makes edit menus only for the children of what it is given, and here the box
    // is the window itself, so its menu is made apart.
    std::unique_ptr<QMenu> menu(texto.createStandardContextMenu());
    ConferirAcoes(QStringLiteral("QLineEdit"), menu->actions(), ingleses);
    // Comparing the joined text with an empty one makes a failure print each place and text left
    // in English.
    EXPECT_EQ(ingleses.join(u'\n').toStdString(), "");
}

// Every leaf of the menu bar, in each system: the windows it opens (shown or modal) and the
// questions it asks.
TEST_F(Traducao, TodaJanelaAlcancavelPeloMenuNaoTemTextoPadraoEmIngles)
{
    const QString pasta = tmp.caminho(QStringLiteral("servidor"));
    testsupport::CriarBancoNovo(pasta, QStringLiteral("Empresa"), QStringLiteral("TabelasQVR"), QStringLiteral("admin"),
                             QStringLiteral("s3nha"), QStringLiteral("Exemplo"));
    // Has to be in place before the main window is built. The user and password are those the
    // database was just created with, and the path is captured by copy.
    GanchosConexao().argumentos = [pasta] {
        return QStringList{QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=Empresa;User ID=admin;Password=s3nha")
                               .arg(pasta)};
    };
    if (DicionarioIniciado())
        FinalizarDicionario();
    RegistrarJanelaPrincipal();
    RegistrarMasterdata();
    RegistrarFleet();
    ui::RecordingPresenter presenter;
    QStringList ingleses;
    QSet<QString> vistos;
    int janelas = 0;
    // Modal windows arrive here while the item that opened them is still running; each is checked
    // and answered as cancelled, so the walk goes on.
    ui::ScopedModalRunner corredor([&](QWidget *w) {
        ++janelas;
        ConferirJanela(w, ingleses);
        return int(ui::ModalResult::Cancel);
    });
    auto janela = std::make_unique<TMenuPrincipalSF>();
    // Without the data module there is nothing to walk; the texts the presenter recorded are
    // printed as the reason.
    ASSERT_NE(ModuloDados, nullptr) << presenter.texts().join(u'\n').toStdString();
    janela->show();
    ConferirJanela(janela.get(), ingleses);
    // Items that end the session or the program, or start nothing but the desktop's tools.
    const QSet<QString> fora{QStringLiteral("Sair"), QStringLiteral("ConectarBancoDeDados")};
    // A std::function because the lambda calls itself. A disabled or hidden submenu is skipped
    // with all it holds, and a leaf without an object name is left out, since the walk knows items
    // by name.
    std::function<void(const QList<QAction *> &, QList<QPointer<QAction>> &)> folhas =
        [&](const QList<QAction *> &acoes, QList<QPointer<QAction>> &saida) {
            for (QAction *a : acoes) {
                if (a->isSeparator() || !a->isVisible() || !a->isEnabled())
                    continue;
                if (QMenu *m = a->menu())
                    folhas(m->actions(), saida);
                else if (!a->objectName().isEmpty())
                    saida << a;
            }
        };
    for (const TSistema &s : SistemasDoMenu()) {
        SCOPED_TRACE(s.Codigo);
        janela->SelecionarSistema(QLatin1String(s.Codigo));
        QList<QPointer<QAction>> itens;
        folhas(janela->menuBar()->actions(), itens);
        for (const QPointer<QAction> &item : itens) {
            // The pointer is null when an earlier item's action destroyed this one. An item
            // present in several systems is opened only under the first that offers it.
            if (!item || fora.contains(item->objectName()) || vistos.contains(item->objectName()))
                continue;
            vistos.insert(item->objectName());
            SCOPED_TRACE(item->objectName().toStdString());
            item->trigger();
            // Lets an opening that was queued happen before the windows are looked for.
            QApplication::processEvents();
            for (QMdiSubWindow *sub : janela->AreaMdi->subWindowList()) {
                ++janelas;
                if (QWidget *w = sub->widget())
                    ConferirJanela(w, ingleses);
            }
            // Visible top-level widgets other than the main window, menus and tooltips. QTipLabel
            // is private to Qt, so it is recognised by its class name.
            auto propria = [&](QWidget *w) {
                return w != janela.get() && w->isVisible() && !qobject_cast<QMenu *>(w) && !w->inherits("QTipLabel");
            };
            for (QWidget *w : QApplication::topLevelWidgets())
                if (propria(w)) {
                    ++janelas;
                    ConferirJanela(w, ingleses);
                }
            // Nothing of it stays open for the next item.
            for (QMdiSubWindow *sub : janela->AreaMdi->subWindowList())
                delete sub;
            // The list is a snapshot, and destroying one window may take others it owns with it;
            // deferring the deletion keeps every pointer valid until the loop ends.
            for (QWidget *w : QApplication::topLevelWidgets())
                if (propria(w) && (qobject_cast<QDialog *>(w) || w->inherits("TJanela")))
                    w->deleteLater();
            // processEvents may leave deferred deletions pending. Sending them now keeps this
            // item's windows from being counted again under the next.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // An empty list of English texts would also come from a walk that opened nothing, so at least
    // 11 items and 4 windows are required.
    EXPECT_GT(vistos.size(), 10);
    EXPECT_GT(janelas, 3);
    // Windows met more than once repeat the same lines.
    ingleses.removeDuplicates();
    EXPECT_EQ(ingleses.join(u'\n').toStdString(), "");
    // The window goes while the presenter and the modal runner still exist; the hook is then
    // cleared so that it no longer points to this test's folder.
    janela.reset();
    GanchosConexao().argumentos = nullptr;
}

}
