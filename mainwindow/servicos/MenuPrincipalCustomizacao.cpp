/*
 * Builds a check-box tree from the main window's menu bar and keeps the ticked names as a comma
 * text in one Opções row. Opening the window or applying the list reads that row through Carregar,
 * which fills removidos_; the tree is then built from the bar and that list. A click runs
 * tvMenuToggleCheckbox, which records the node, spreads the tick down and up the tree, changes the
 * real menu through AlterarVisibilidadeDoItem and finally writes the row. The flag ocupado_ keeps
 * the check states set by code from being taken for clicks. AplicarItensRemovidos and
 * RestaurarItensRemovidos do the hiding and showing without the window.
 */
#include "mainwindow/servicos/MenuPrincipalCustomizacao.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "mainwindow/servicos/JanelaDeArvore_p.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Components.h"
#include "platform/ui/MdiHost.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

namespace {

// Both the object name given to the window and the key janelaDaCustomizacao searches by; if the
// two differed, a second window could open beside the first.
const QString kNomeDaCustomizacao = QStringLiteral("MenuPrincipalBaseCustomizacao");

TMenuPrincipalBaseCustomizacao *janelaDaCustomizacao()
{
    QMainWindow *principal = ui::mainWindow();
    return principal ? qobject_cast<TMenuPrincipalBaseCustomizacao *>(ui::findComponent(principal, kNomeDaCustomizacao))
                     : nullptr;
}

QMenuBar *barraDaCustomizacao()
{
    QMainWindow *principal = ui::mainWindow();
    return principal ? principal->menuBar() : nullptr;
}

// The name is the one AdicionarSubitens stored under Qt::UserRole. Roots are created without it
// and give an empty string, which RegistrarNo relies on.
QString nomeDoNoDaCustomizacao(const QTreeWidgetItem *no)
{
    return no->data(0, Qt::UserRole).toString();
}

// A partially checked node counts as ticked here, so callers that need the mixed state must read
// checkState themselves.
bool noMarcadoNaCustomizacao(const QTreeWidgetItem *no)
{
    return no->checkState(0) != Qt::Unchecked;
}

// The stored list, read-only.
QStringList lerItensRemovidosDaCustomizacao()
{
    // Without the data module the list is empty, and so it is when the row does not exist;
    // AplicarItensRemovidos then shows again whatever the layer still hides.
    if (!ModuloDados)
        return {};
    db::Dataset opcoes;
    opcoes.setConnection(&ModuloDados->Empresa);
    opcoes.setSql(QStringLiteral("select \"Opções\" from \"Opções\" where Identificador=:id"));
    opcoes.paramByName(QStringLiteral("id")).setValue(ObterIdentificadorDosItensRemovidos());
    opcoes.open();
    const QStringList lista =
        opcoes.isEmpty() ? QStringList() : LerCommaText(opcoes.fieldByName(QStringLiteral("Opções")).asString());
    opcoes.close();
    return lista;
}

} // namespace

QString ObterIdentificadorDosItensRemovidos()
{
    QMainWindow *principal = ui::mainWindow();
    // The row's key follows the main window's object name. With no main window or an unnamed one
    // it becomes "MenuPrincipalSF_ItensDeMenuRemovidos". Reading and writing both call this
    // function, so they meet at the same row.
    const QString nome = principal && !principal->objectName().isEmpty() ? principal->objectName()
                                                                         : QStringLiteral("MenuPrincipalSF");
    return nome + QStringLiteral("_ItensDeMenuRemovidos");
}

void AlterarVisibilidadeDoItem(const QString &nome, bool visivel)
{
    const QString item = nome.trimmed();
    if (item.isEmpty())
        return;
    QMenuBar *barra = barraDaCustomizacao();
    // A name may be known to the bar, to the item lookup or to both. One of them is enough to go
    // on, and only a name unknown to both is ignored.
    QAction *acao = LocalizarAcaoDoMenu(barra, item);
    if (!acao && !LocalizarItemDoMenu(item))
        return;
    // The hidden layer is updated even when the bar has no action of that name, and before the
    // action itself is touched.
    RemoverItemDoMenu(item, !visivel);
    if (!acao)
        return;
    // Hiding needs no further condition. Showing does: it goes through ReexibirItemDoMenu with the
    // selected system and the maintenance setting instead of calling setVisible(true).
    if (!visivel) {
        acao->setVisible(false);
        return;
    }
    // Without the main window's object the item is shown as for no selected system and with
    // integrated maintenance.
    TJanelaPrincipal *janela = JanelaPrincipal();
    ReexibirItemDoMenu(barra, item, janela ? janela->ObterSistemaSelecionado() : QString(),
                       janela ? janela->ManutencaoIntegrada() : true);
}

void AbrirMenuPrincipalBaseCustomizacao(QMenuBar *menu, const QString &sistema, const QString &descricao)
{
    // One window at a time: a second request raises the open one and keeps its state instead of
    // reading the list again.
    if (TMenuPrincipalBaseCustomizacao *janela = janelaDaCustomizacao()) {
        ui::bringToFront(janela);
        return;
    }
    auto *janela = new TMenuPrincipalBaseCustomizacao(ui::mainWindow());
    // Carregar reads the database and may throw before the window is shown. Deleting it here keeps
    // a hidden, half-loaded window from being found by janelaDaCustomizacao at the next request.
    try {
        janela->Carregar(menu, sistema, descricao);
    } catch (...) {
        delete janela;
        throw;
    }
    MostrarForm(janela);
}

void AplicarItensRemovidos(QMenuBar *menu, const QString &sistema, const QString &descricao)
{
    // The open window keeps the list; the layer hid its items when the bar was rebuilt.
    if (TMenuPrincipalBaseCustomizacao *janela = janelaDaCustomizacao()) {
        janela->Carregar(menu, sistema, descricao);
        return;
    }
    // With A and B hidden and a stored list of "b,C", A is shown again, while b and C are hidden;
    // B counts as still listed because case is ignored.
    const QStringList lista = lerItensRemovidosDaCustomizacao();
    // Another administrator may have changed the list since it was last read.
    for (const QString &nome : ItensRemovidosDoMenu())
        if (!lista.contains(nome, Qt::CaseInsensitive))
            AlterarVisibilidadeDoItem(nome, true);
    for (const QString &nome : lista)
        AlterarVisibilidadeDoItem(nome, false);
}

void RestaurarItensRemovidos()
{
    // The layer knows what it hid: nothing is read at disconnection.
    for (const QString &nome : ItensRemovidosDoMenu())
        AlterarVisibilidadeDoItem(nome, true);
    // Runs after the loop, which needs the layer's names to know what to show.
    RestaurarItensRemovidosDoMenu();
    // Deleting null does nothing, so no open window is needed.
    delete janelaDaCustomizacao();
}

TMenuPrincipalBaseCustomizacao::TMenuPrincipalBaseCustomizacao(QWidget *dono)
    : TJanela(dono, false), qryOpcoes(std::make_unique<db::Dataset>(QStringLiteral("qryOpcoes")))
{
    tvMenu = MontarJanelaDeArvore(*this, kNomeDaCustomizacao, QStringLiteral("Menu principal"));
    if (ModuloDados)
        qryOpcoes->setConnection(&ModuloDados->Empresa);
    qryOpcoes->setSql(QStringLiteral("select * from \"Opções\" where Identificador=:id"));
    // itemChanged is emitted for changes made by code as well as for clicks, which is why the
    // handler tests ocupado_ first.
    connect(tvMenu, &QTreeWidget::itemChanged, this,
            Protegido(this, QStringLiteral("TMenuPrincipalBaseCustomizacao::tvMenuToggleCheckbox"),
                      [this](QTreeWidgetItem *no) { tvMenuToggleCheckbox(no); }));
}

TMenuPrincipalBaseCustomizacao::~TMenuPrincipalBaseCustomizacao() = default;

void TMenuPrincipalBaseCustomizacao::Carregar(QMenuBar *menu, const QString &sistema, const QString &descricao)
{
    menu_ = menu;
    sistema_ = sistema;
    descricao_ = descricao;
    // The query is closed so that the parameter and the rows are taken afresh; it stays open
    // afterwards because GravarItensRemovidos edits or appends on this same dataset.
    qryOpcoes->close();
    qryOpcoes->paramByName(QStringLiteral("id")).setValue(ObterIdentificadorDosItensRemovidos());
    qryOpcoes->open();
    removidos_ = qryOpcoes->isEmpty() ? QStringList()
                                      : LerCommaText(qryOpcoes->fieldByName(QStringLiteral("Opções")).asString());
    // Empty entries name no item and are dropped, and repeated ones are reduced to one.
    removidos_.removeAll(QString());
    removidos_.removeDuplicates();
    setWindowTitle(QStringLiteral("Menu principal do módulo ") + descricao + QStringLiteral(": Itens removidos"));
    // Before the first show the tree is left alone, as FormShow builds it. On a visible window the
    // reload must rebuild it here.
    if (isVisible())
        MontarArvore();
}

void TMenuPrincipalBaseCustomizacao::FormShow()
{
    TJanela::FormShow();
    MontarArvore();
}

void TMenuPrincipalBaseCustomizacao::MontarArvore()
{
    // Held for the whole build, together with the signal blocker below, so that filling the tree
    // writes nothing to the database.
    TValorTemporario ocupado(ocupado_, true, false);
    {
        const QSignalBlocker semEventos(tvMenu);
        tvMenu->setUpdatesEnabled(false);
        tvMenu->clear();
        // menu_ is a QPointer and turns null when the bar is destroyed; the tree is then simply
        // left empty.
        if (menu_)
            for (QAction *topo : menu_->actions()) {
                // Top-level entries without a submenu have nothing to remove below them, and the
                // "Ajuda" menu is not offered for removal.
                if (!topo->menu() || topo->objectName().compare(QLatin1String("Ajuda"), Qt::CaseInsensitive) == 0)
                    continue;
                auto *raiz = new QTreeWidgetItem(tvMenu, {RetirarAtalhoDaLegenda(topo->text())});
                AdicionarSubitens(raiz, topo, false);
            }
        tvMenu->setUpdatesEnabled(true);
    }
    if (tvMenu->topLevelItemCount() > 0)
        tvMenu->scrollToItem(tvMenu->topLevelItem(0));
}

// Adds a node per removable action of the submenu, depth first. marcadoAcima carries the tick of
// the node above, so everything under a removed submenu is shown ticked even where its own name is
// not listed.
void TMenuPrincipalBaseCustomizacao::AdicionarSubitens(QTreeWidgetItem *no, QAction *item, bool marcadoAcima)
{
    QMenu *submenu = item->menu();
    if (!submenu)
        return;
    int filhos = 0;
    bool algumMarcado = false;
    for (QAction *acao : submenu->actions()) {
        const QString nome = acao->objectName();
        // "Sair" and "ConectarBancoDeDados" get no node and so cannot be ticked away. An action
        // without a name could not be stored in the list.
        if (acao->isSeparator() || nome.isEmpty() || nome.compare(QLatin1String("Sair"), Qt::CaseInsensitive) == 0
            || nome.compare(QLatin1String("ConectarBancoDeDados"), Qt::CaseInsensitive) == 0)
            continue;
        // A listed item gets its node although it is hidden in the menu; without it the
        // administrator would have no box to untick to bring it back.
        const bool removido = removidos_.contains(nome, Qt::CaseInsensitive);
        if (!removido) {
            // Hidden by the system's rules, refused by the operator's rights, or a user's own item.
            const bool recusado = !acao->menu() && !acao->isEnabled() && JanelaPrincipal()
                                  && !JanelaPrincipal()->ItemLiberado(nome);
            if (!acao->isVisible() || recusado || nome.contains(QLatin1String("_MenuAgr_")))
                continue;
        }
        auto *filho = new QTreeWidgetItem(no, {RetirarAtalhoDaLegenda(acao->text())});
        filho->setData(0, Qt::UserRole, nome);
        filho->setFlags(filho->flags() | Qt::ItemIsUserCheckable);
        const bool tique = removido || marcadoAcima;
        filho->setCheckState(0, tique ? Qt::Checked : Qt::Unchecked);
        ++filhos;
        AdicionarSubitens(filho, acao, tique);
        // Read after the recursion, because the child's own state may have been changed to partial
        // by its children.
        algumMarcado = algumMarcado || noMarcadoNaCustomizacao(filho);
    }
    // Roots carry no check box.
    if (filhos > 0 && algumMarcado && no->parent()) {
        // A submenu that is not listed itself still shows what lies below: with children ticked
        // and unticked it turns partial, with all of them ticked it turns ticked.
        no->setCheckState(0, EstadoDosFilhos(no) == 2 ? Qt::PartiallyChecked : Qt::Checked);
    }
}

QTreeWidgetItem *TMenuPrincipalBaseCustomizacao::ObterNo(const QString &nome) const
{
    // The iterator visits every node, closed branches included. Roots hold no name, so a real item
    // name does not match them.
    for (QTreeWidgetItemIterator i(tvMenu); *i; ++i)
        if (nomeDoNoDaCustomizacao(*i).compare(nome, Qt::CaseInsensitive) == 0)
            return *i;
    return nullptr;
}

void TMenuPrincipalBaseCustomizacao::tvMenuToggleCheckbox(QTreeWidgetItem *no)
{
    // Leaves out changes made by code while ocupado_ is set, and the roots, which have no parent.
    if (ocupado_ || !no || !no->parent())
        return;
    TAmpulheta ampulheta;
    TValorTemporario ocupado(ocupado_, true, false);
    tvMenu->setUpdatesEnabled(false);
    {
        // The destructor turns painting on again even when a step below throws; otherwise the tree
        // would stay frozen.
        struct Reativar {
            QTreeWidget *arvore;
            ~Reativar() { arvore->setUpdatesEnabled(true); }
        } reativar{tvMenu};
        // The clicked node comes first because its state is what goes down. The ancestors come
        // last, since their state is computed from children already settled.
        RegistrarNo(no);
        PropagarParaBaixo(no);
        PropagarParaCima(no);
        tvMenu->setCurrentItem(no);
    }
    // One write covers all the names changed by the click, after the whole tree has been settled.
    GravarItensRemovidos();
}

void TMenuPrincipalBaseCustomizacao::GravarItensRemovidos()
{
    // The row is written at every toggle; the first toggle creates it.
    if (qryOpcoes->isEmpty())
        qryOpcoes->append();
    else
        qryOpcoes->edit();
    try {
        qryOpcoes->fieldByName(QStringLiteral("Identificador")).setValue(ObterIdentificadorDosItensRemovidos());
        qryOpcoes->fieldByName(QStringLiteral("Opções")).setValue(MontarCommaText(removidos_));
        qryOpcoes->post();
    } catch (...) {
        // Leaves the edit or append begun above, so the next toggle starts from a clean dataset
        // state, and passes the error on to the caller.
        qryOpcoes->cancel();
        throw;
    }
}

void TMenuPrincipalBaseCustomizacao::RegistrarNo(QTreeWidgetItem *no)
{
    const QString nome = nomeDoNoDaCustomizacao(no);
    const bool tique = noMarcadoNaCustomizacao(no);
    // Turns a partial state into a full tick, so that what is shown agrees with the name being
    // listed.
    no->setCheckState(0, tique ? Qt::Checked : Qt::Unchecked);
    if (nome.isEmpty())
        return;
    // Once in the list: a second entry would keep an unticked item hidden.
    const qsizetype posicao = removidos_.indexOf(nome);
    if (tique && posicao < 0)
        removidos_.append(nome);
    else if (!tique && posicao >= 0)
        removidos_.removeAt(posicao);
    AlterarVisibilidadeDoItem(nome, !tique);
}

void TMenuPrincipalBaseCustomizacao::PropagarParaBaixo(QTreeWidgetItem *no)
{
    // A leaf ends the recursion and is recorded here. When the clicked node is itself a leaf this
    // is its second recording, which finds the list already right and changes nothing in it.
    if (no->childCount() == 0) {
        RegistrarNo(no);
        return;
    }
    const Qt::CheckState estado = noMarcadoNaCustomizacao(no) ? Qt::Checked : Qt::Unchecked;
    for (int i = 0; i < no->childCount(); ++i) {
        QTreeWidgetItem *filho = no->child(i);
        filho->setCheckState(0, estado);
        PropagarParaBaixo(filho);
    }
}

// Returns 0 when every child is ticked, 1 when none is and 2 when they are mixed. Children ticked,
// unticked give 2 at the second one. A node without children gives 0.
int TMenuPrincipalBaseCustomizacao::EstadoDosFilhos(QTreeWidgetItem *no) const
{
    bool algumMarcado = false;
    bool algumDesmarcado = false;
    for (int i = 0; i < no->childCount(); ++i) {
        QTreeWidgetItem *filho = no->child(i);
        // A greyed child makes its parent mixed too.
        if (filho->checkState(0) == Qt::PartiallyChecked)
            return 2;
        if (filho->checkState(0) == Qt::Checked) {
            algumMarcado = true;
        } else {
            algumDesmarcado = true;
            // An unticked child may still have a mixed branch below it, and that makes this node
            // mixed as well.
            if (EstadoDosFilhos(filho) == 2)
                return 2;
        }
        if (algumMarcado && algumDesmarcado)
            return 2;
    }
    return algumDesmarcado ? 1 : 0;
}

void TMenuPrincipalBaseCustomizacao::PropagarParaCima(QTreeWidgetItem *no)
{
    // The roots are the top-level menus, which cannot be removed.
    for (QTreeWidgetItem *pai = no->parent(); pai && pai->parent(); pai = pai->parent()) {
        // Climbs from the nearest parent, so each level reads states already updated below it.
        // With the last unticked child of a submenu now ticked, the submenu becomes ticked and its
        // own name is recorded too.
        switch (EstadoDosFilhos(pai)) {
        case 0:
            pai->setCheckState(0, Qt::Checked);
            RegistrarNo(pai);
            break;
        case 1:
            pai->setCheckState(0, Qt::Unchecked);
            RegistrarNo(pai);
            break;
        default:
            pai->setCheckState(0, Qt::PartiallyChecked);
            break;
        }
    }
}
