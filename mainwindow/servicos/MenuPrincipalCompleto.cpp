/*
 * Shows the menus of all the systems in one tree and runs the item that is double-clicked.
 * MontarArvore reads the selected system's branch from the live menu bar and the others from the
 * menu table, and stores the item's name in Qt::UserRole of the nodes below each top menu. The
 * double click depends on that name alone: it looks it up in the table and passes it to
 * ExecutarItemDoMenu. The window is found through the main window by its component name, so
 * opening it again brings the existing one forward.
 */
#include "mainwindow/servicos/MenuPrincipalCompleto.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "mainwindow/servicos/JanelaDeArvore_p.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/MenuPrincipalCustomizacao.h"
#include "platform/ui/Components.h"
#include "platform/ui/MdiHost.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The constructor and janelaDoCompleto must use the same name, or an open window would not be
// found and a second one would be made.
const QString kNomeDoCompleto = QStringLiteral("MenuPrincipalCompleto");

TMenuPrincipalCompleto *janelaDoCompleto()
{
    QMainWindow *principal = ui::mainWindow();
    return principal ? qobject_cast<TMenuPrincipalCompleto *>(ui::findComponent(principal, kNomeDoCompleto)) : nullptr;
}

bool itemForaDoMenuCompleto(const QString &nome)
{
    // An item left out takes its whole submenu with it, as both fill functions skip it before
    // going down.
    return nome.isEmpty() || nome.compare(QLatin1String("Sair"), Qt::CaseInsensitive) == 0
           || nome.compare(QLatin1String("ConectarBancoDeDados"), Qt::CaseInsensitive) == 0
           || nome.contains(QLatin1String("_MenuAgr_"));
}

// The items of the bar that is built: what the operator has now, hidden items included.
void adicionarDaBarraAoCompleto(QTreeWidgetItem *no, QMenu *menu)
{
    for (QAction *acao : menu->actions()) {
        const QString nome = acao->objectName();
        if (acao->isSeparator() || itemForaDoMenuCompleto(nome))
            continue;
        auto *filho = new QTreeWidgetItem(no, {RetirarAtalhoDaLegenda(acao->text())});
        // tvMenuDblClick reads this name back; a node without it does not react.
        filho->setData(0, Qt::UserRole, nome);
        if (QMenu *sub = acao->menu())
            adicionarDaBarraAoCompleto(filho, sub);
    }
}

// The items of a menu that is not built, from the menu table.
void adicionarDaTabelaAoCompleto(QTreeWidgetItem *no, const QString &pai)
{
    // The recursion ends at an item with no children in the table.
    for (const TItemDeMenu *item : FilhosDoItem(pai)) {
        const QString nome = QString::fromUtf8(item->Nome);
        if (EhSeparador(*item) || itemForaDoMenuCompleto(nome))
            continue;
        auto *filho = new QTreeWidgetItem(no, {RetirarAtalhoDaLegenda(QString::fromUtf8(item->Legenda))});
        filho->setData(0, Qt::UserRole, nome);
        adicionarDaTabelaAoCompleto(filho, nome);
    }
}

QString sistemaDoMenuCompleto()
{
    const QString codigo = JanelaPrincipal() ? JanelaPrincipal()->ObterSistemaSelecionado() : QString();
    // An unknown or empty code, or no main window, falls back to "SF". MontarArvore relies on
    // getting a known code, as it uses the system found by it without a null test.
    return SistemaPorCodigo(codigo) ? codigo : QStringLiteral("SF");
}

} // namespace

void AbrirMenuPrincipalCompleto()
{
    if (TMenuPrincipalCompleto *janela = janelaDoCompleto()) {
        // The existing tree is kept as it is; only a new window builds one, when it is shown.
        ui::bringToFront(janela);
        return;
    }
    MostrarForm(new TMenuPrincipalCompleto(ui::mainWindow()));
}

void AtualizarMenuPrincipalCompleto()
{
    // Does nothing while the window is not open; a later opening builds a fresh tree anyway.
    if (TMenuPrincipalCompleto *janela = janelaDoCompleto()) {
        janela->MontarArvore();
        ui::bringToFront(janela);
    }
}

TMenuPrincipalCompleto::TMenuPrincipalCompleto(QWidget *dono) : TJanela(dono, false)
{
    tvMenu = MontarJanelaDeArvore(*this, kNomeDoCompleto, QStringLiteral("Menu principal completo"));
    connect(tvMenu, &QTreeWidget::itemDoubleClicked, this,
            Protegido(this, QStringLiteral("TMenuPrincipalCompleto::tvMenuDblClick"),
                      [this](QTreeWidgetItem *no) { tvMenuDblClick(no); }));
}

void TMenuPrincipalCompleto::FormShow()
{
    TJanela::FormShow();
    MontarArvore();
}

void TMenuPrincipalCompleto::MontarArvore()
{
    TAmpulheta ampulheta;
    tvMenu->setUpdatesEnabled(false);
    QTreeWidgetItem *selecionado = nullptr;
    // Turns updates back on and selects the node on every way out, an exception included. It holds
    // a reference to `selecionado`, so it sees the node assigned further down, and it is declared
    // after that variable so that it is destroyed first.
    struct Terminar {
        QTreeWidget *arvore;
        QTreeWidgetItem *&selecionado;
        ~Terminar()
        {
            arvore->setUpdatesEnabled(true);
            if (selecionado) {
                arvore->setCurrentItem(selecionado);
                arvore->scrollToItem(selecionado);
            }
        }
    } terminar{tvMenu, selecionado};
    tvMenu->clear();

    // One entry per main menu, by its label; the selected system's items are those of the bar.
    struct TEntrada {
        QString rotulo;
        QString menu;
    };
    const QString codigo = sistemaDoMenuCompleto();
    std::vector<TEntrada> entradas;
    const TSistema *atual = SistemaPorCodigo(codigo);
    // The fixed menu name "Menu" marks the selected system's entry; the loop below tells it by
    // that name, not by the label.
    entradas.push_back({QString::fromUtf8(atual->Descricao) + QStringLiteral(" <Selecionado>"), QStringLiteral("Menu")});
    for (const TSistema &s : SistemasDoMenu())
        if (QLatin1String(s.Codigo) != codigo)
            entradas.push_back({QString::fromUtf8(s.Descricao), QString::fromUtf8(s.Menu)});
    // The selected entry is sorted among the others by its label, ignoring case, rather than put
    // first; the menu name decides between equal labels.
    std::sort(entradas.begin(), entradas.end(), [](const TEntrada &a, const TEntrada &b) {
        return QString(a.rotulo + u'=' + a.menu).compare(b.rotulo + u'=' + b.menu, Qt::CaseInsensitive) < 0;
    });

    QMainWindow *principal = ui::mainWindow();
    QMenuBar *barra = principal ? principal->menuBar() : nullptr;
    for (const TEntrada &e : entradas) {
        auto *raiz = new QTreeWidgetItem(tvMenu, {e.rotulo});
        if (e.menu == QLatin1String("Menu")) {
            // Set before the test of the bar, so the root is selected even when it stays empty.
            selecionado = raiz;
            if (!barra)
                continue;
            for (QAction *topo : barra->actions())
                if (QMenu *m = topo->menu()) {
                    // Top menus get no name in Qt::UserRole, so a double click on them, as on the
                    // roots, runs nothing.
                    auto *no = new QTreeWidgetItem(raiz, {RetirarAtalhoDaLegenda(topo->text())});
                    adicionarDaBarraAoCompleto(no, m);
                }
            continue;
        }
        // The finance system's movement and report menus are the shared ones.
        const auto &compartilhados = FilhosDoItem(QStringLiteral("Menu"));
        const auto &topos = FilhosDoItem(e.menu);
        for (int i = 0; i < int(topos.size()); ++i) {
            const TItemDeMenu *topo = topos[std::size_t(i)];
            // A top item with no children of its own borrows the shared one whose name is its own
            // less the last two characters: a childless "RelatoriosXX" would take "Relatorios".
            // Caption and children then both come from the shared item. Only the local pointer
            // changes, not the table.
            if (FilhosDoItem(QString::fromUtf8(topo->Nome)).empty())
                for (const TItemDeMenu *c : compartilhados)
                    if (QString::fromUtf8(c->Nome).compare(QString::fromUtf8(topo->Nome).chopped(2), Qt::CaseInsensitive) == 0)
                        topo = c;
            auto *no = new QTreeWidgetItem(raiz, {RetirarAtalhoDaLegenda(QString::fromUtf8(topo->Legenda))});
            adicionarDaTabelaAoCompleto(no, QString::fromUtf8(topo->Nome));
        }
    }
}

void TMenuPrincipalCompleto::tvMenuDblClick(QTreeWidgetItem *no)
{
    const QString nome = no ? no->data(0, Qt::UserRole).toString() : QString();
    if (nome.isEmpty())
        return;
    // A submenu has no command.
    const TItemDeMenu *item = LocalizarItemDoMenu(nome);
    // Names not in the table, items with children and items whose form is Nenhuma have nothing to
    // run.
    if (!item || !FilhosDoItem(nome).empty() || item->Forma == TFormaDoManipulador::Nenhuma)
        return;
    QMainWindow *principal = ui::mainWindow();
    // An item of another system need not have an action on the current bar, so the item is run by
    // its name and the action only goes along with it.
    QAction *acao = principal ? LocalizarAcaoDoMenu(principal->menuBar(), nome) : nullptr;
    ExecutarItemDoMenu(QString::fromUtf8(item->Nome), acao);
}
