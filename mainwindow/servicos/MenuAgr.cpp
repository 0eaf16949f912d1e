/*
 * Lets the operator edit the company's own menu items, rows of the table MenuAgr, as a tree whose
 * roots are the top-level menus of the bar. Selecting a node reads its row into the side panel,
 * while captions, descriptions, new items, deletions and drops become writes that run inside
 * EmTransacao. Those writes share the one-row query qryMenuAgrPorId, so whatever is needed from a
 * row must be copied out before another step opens the next one. A write raises alterado_, and
 * hiding or closing the window then rebuilds the bar. When a write fails, the tree is loaded again
 * from the table, which deletes its nodes, so node pointers do not survive a failure.
 */
#include "mainwindow/servicos/MenuAgr.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/custom/LibAgr.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/forms/controles/MemoEdit.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/MenuAgregado.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "platform/ui/Presenter.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace {

// Returned by reference because callers also assign it. Being a QPointer, it turns null when the
// window is destroyed by its owner.
QPointer<TMenuAgr> &janelaDoMenuAgr()
{
    static QPointer<TMenuAgr> janela;
    return janela;
}

// Empty until DefinirAtualizacaoDoMenuAgregado fills it.
TAtualizacaoDoMenuAgregado &atualizacaoDoMenuAgr()
{
    static TAtualizacaoDoMenuAgregado atualizar;
    return atualizar;
}

// An installed function replaces AtualizarMenuAgregado; the two are not run together.
void reconstruirMenuAgr(QMenuBar *menu, const QString &sistema, const QString &descricao)
{
    if (atualizacaoDoMenuAgr())
        atualizacaoDoMenuAgr()(menu, sistema, descricao);
    else
        AtualizarMenuAgregado(menu, sistema, descricao);
}

// Without a main window the system of the last build stands in for the selected one.
QString sistemaSelecionadoMenuAgr()
{
    return JanelaPrincipal() ? JanelaPrincipal()->ObterSistemaSelecionado() : SistemaDaUltimaMontagem();
}

// Empty text becomes an invalid QVariant, so the column gets null and not an empty string. This
// matters for Modulo, where null marks a generic item.
QVariant valorOuNuloMenuAgr(const QString &texto) { return texto.isEmpty() ? QVariant() : QVariant(texto); }

// The tree of the editor: drags stay inside it and go through the window's rules; the
// caption typed in place is handed to the window, which writes the row before the node.
class TArvoreMenuAgr : public QTreeWidget {
public:
    TArvoreMenuAgr(TMenuAgr *janela, QWidget *pai) : QTreeWidget(pai), janela_(janela) {}

    // Gives the delegate, which is handed only model indexes, the node being edited.
    QTreeWidgetItem *noDoIndice(const QModelIndex &indice) const { return itemFromIndex(indice); }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // The keys are noted when the button goes down, before the view starts to track a drag.
        // The drop later uses these, not the keys held when the button is released.
        janela_->tvwMenuMouseDown(event->modifiers());
        QTreeWidget::mousePressEvent(event);
    }
    // Decides only whether the drag may enter; the node under the pointer is judged in
    // dragMoveEvent, which Qt does not deliver after a refused entry.
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        // Besides its own nodes, the tree takes screens from the customisation repository.
        if (event->source() == this) {
            event->acceptProposedAction();
        } else if (RepositorioArrastando(event)) {
            // A copy, so the repository keeps its node.
            event->setDropAction(Qt::CopyAction);
            // acceptProposedAction would put the proposed action back in place of the copy just
            // set, so plain accept is used.
            event->accept();
        } else {
            event->ignore();
        }
    }
    void dragMoveEvent(QDragMoveEvent *event) override
    {
        // Null over the blank part of the tree, which both tests below refuse. They are the tests
        // the drop runs too, so the cursor tells beforehand whether dropping here has an effect.
        QTreeWidgetItem *alvo = itemAt(event->position().toPoint());
        if (event->source() == this && janela_->AceitarSoltar(currentItem(), alvo, janela_->ModificadoresDoArraste())) {
            event->acceptProposedAction();
        } else if (event->source() != this && janela_->AceitarDoRepositorio(event->source(), alvo)) {
            event->setDropAction(Qt::CopyAction);
            event->accept();
        } else {
            event->ignore();
        }
    }
    // Does not call the base handler: the view would move rows on its own, while here the table is
    // written first and the window moves the nodes.
    void dropEvent(QDropEvent *event) override
    {
        QTreeWidgetItem *alvo = itemAt(event->position().toPoint());
        if (event->source() != this) {
            if (!janela_->AceitarDoRepositorio(event->source(), alvo)) {
                event->ignore();
                return;
            }
            event->setDropAction(Qt::CopyAction);
            event->accept();
            const QObject *fonte = event->source();
            // The drop writes to the database and EmTransacao rethrows its failures; an exception
            // must not travel through Qt's event delivery.
            ExecutarProtegido(janela_, QStringLiteral("TMenuAgr::tvwMenuDragDrop"),
                              [&] { janela_->SoltarDoRepositorio(fonte, alvo); });
            return;
        }
        // The press that started the drag made the dragged node current.
        QTreeWidgetItem *arrastado = currentItem();
        const Qt::KeyboardModifiers modificadores = janela_->ModificadoresDoArraste();
        if (event->source() != this || !janela_->AceitarSoltar(arrastado, alvo, modificadores)) {
            event->ignore();
            return;
        }
        // A copy, so the view does not take the dragged rows away itself: the window moves the node.
        event->setDropAction(Qt::CopyAction);
        event->accept();
        ExecutarProtegido(janela_, QStringLiteral("TMenuAgr::tvwMenuDragDrop"),
                          [&] { janela_->Soltar(arrastado, alvo, modificadores); });
    }

private:
    // The drag comes from the repository's tree, wherever it enters (the target decides later).
    static bool RepositorioArrastando(const QDragEnterEvent *event)
    {
        // A drag from another application has a null source, for which qobject_cast gives null, so
        // it is refused.
        return qobject_cast<const TArvoreDoRepositorio *>(event->source()) != nullptr;
    }

    TMenuAgr *janela_;
};

// The repository window whose tree a drag came from, or null.
TLibAgr *repositorioDoArraste(const QObject *fonte)
{
    auto *arvore = qobject_cast<const TArvoreDoRepositorio *>(fonte);
    // Climbs from the tree through its parents to the first TLibAgr. A source of another class
    // skips the loop and gives null.
    for (QWidget *w = arvore ? arvore->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto *repositorio = qobject_cast<TLibAgr *>(w))
            return repositorio;
    return nullptr;
}

// Replaces the view's own commit of an inline edit: the text is not put into the model here but
// sent to tvwMenuEdited, which changes the node after the row is stored. A failed write therefore
// leaves the old caption.
class TEdicaoDaLegendaMenuAgr : public QStyledItemDelegate {
public:
    TEdicaoDaLegendaMenuAgr(TMenuAgr *janela, TArvoreMenuAgr *arvore)
        : QStyledItemDelegate(arvore), janela_(janela), arvore_(arvore)
    {
    }
    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &indice) const override
    {
        auto *edicao = qobject_cast<QLineEdit *>(editor);
        QTreeWidgetItem *no = arvore_->noDoIndice(indice);
        // An unchanged caption stops here, so leaving the editor without typing opens no
        // transaction and does not mark the menu as altered.
        if (!edicao || !no || no->text(0) == edicao->text())
            return;
        // Written once the editor is gone: a failure loads the tree again, which the view must
        // not meet in the middle of closing its editor.
        const int chave = TMenuAgr::ObterChaveDoNo(no);
        const QString texto = edicao->text();
        QPointer<TMenuAgr> janela = janela_;
        QMetaObject::invokeMethod(
            janela_,
            [janela, chave, texto] {
                if (!janela)
                    return;
                ExecutarProtegido(janela, QStringLiteral("TMenuAgr::tvwMenuEdited"),
                                  [&] { janela->tvwMenuEdited(janela->ObterNoDaChave(chave), texto); });
            },
            Qt::QueuedConnection);
    }

private:
    TMenuAgr *janela_;
    TArvoreMenuAgr *arvore_;
};

// The requester name is one line: Enter confirms (when OK may) and breaks no line.
class TEnterDoNomeMenuAgr : public QObject {
public:
    TEnterDoNomeMenuAgr(QPushButton *ok, QObject *pai) : QObject(pai), ok_(ok) {}

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(event)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                if (ok_->isEnabled())
                    ok_->click();
                // The key is swallowed even when OK is disabled; otherwise Enter on an invalid
                // name would still break the line.
                return true;
            }
        }
        return QObject::eventFilter(objeto, event);
    }

private:
    QPushButton *ok_;
};

// Keeps the focus of the description memo for the window.
class TFocoDaDescricaoMenuAgr : public QObject {
public:
    explicit TFocoDaDescricaoMenuAgr(TMenuAgr *janela) : QObject(janela), janela_(janela) {}

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            ExecutarProtegido(janela_, QStringLiteral("TMenuAgr::edtEnter"), [this] { janela_->edtEnter(); });
        else if (event->type() == QEvent::FocusOut)
            ExecutarProtegido(janela_, QStringLiteral("TMenuAgr::edtExit"), [this] { janela_->edtExit(); });
        // The event goes on to the memo, which needs it for its own cursor and focus handling.
        return QObject::eventFilter(objeto, event);
    }

private:
    TMenuAgr *janela_;
};

// Shown in the description memo while a top-level menu or nothing is selected, since there is no
// row to read a Hint from.
const QString TextoDaRaizMenuAgr = QStringLiteral("Item superior do menu principal");

}

// Builds the controls and connects them but reads no rows; the tree is filled by FormShow. The
// slots are wrapped in Protegido because many of them reach the database and may raise.
TMenuAgr::TMenuAgr(QWidget *dono) : TJanela(dono, false), qryMenuAgrPorId(QStringLiteral("qryMenuAgrPorId"))
{
    setObjectName(QStringLiteral("MenuAgr"));
    setWindowTitle(QStringLiteral("Customização: Menu"));
    resize(517, 304);
    setMinimumSize(517, 304);

    auto *arvore = new TArvoreMenuAgr(this, this);
    tvwMenu = arvore;
    tvwMenu->setObjectName(QStringLiteral("tvwMenu"));
    tvwMenu->setHeaderHidden(true);
    tvwMenu->setRootIsDecorated(true);
    // Editing starts with the edit key or a click on the selected node. Double click is left out
    // because it is connected to ipmMostrarClick below.
    tvwMenu->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    // setItemDelegate takes no ownership; the delegate is freed because its constructor makes the
    // tree its parent.
    tvwMenu->setItemDelegate(new TEdicaoDaLegendaMenuAgr(this, arvore));
    tvwMenu->setDragEnabled(true);
    tvwMenu->setAcceptDrops(true);
    tvwMenu->viewport()->setAcceptDrops(true);
    tvwMenu->setDragDropMode(QAbstractItemView::DragDrop);
    tvwMenu->setDefaultDropAction(Qt::MoveAction);
    tvwMenu->setContextMenuPolicy(Qt::CustomContextMenu);

    pnlDireito = new QWidget(this);
    pnlDireito->setObjectName(QStringLiteral("pnlDireito"));
    pnlDireito->setMinimumWidth(130);
    lblHint = new QLabel(QStringLiteral("Descrição"), pnlDireito);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    edtHint = new QPlainTextEdit(pnlDireito);
    edtHint->setObjectName(QStringLiteral("edtHint"));
    lblHint->setBuddy(edtHint);
    cbxAparecerSempre = new QCheckBox(QStringLiteral("Item genérico"), pnlDireito);
    cbxAparecerSempre->setObjectName(QStringLiteral("cbxAparecerSempre"));
    cbxAparecerSempre->setToolTip(QStringLiteral("Indica se este item deve aparecer nos menus de todos os módulos"));
    auto *painel = new QVBoxLayout(pnlDireito);
    painel->setContentsMargins(4, 4, 4, 4);
    painel->addWidget(lblHint);
    painel->addWidget(edtHint, 1);
    painel->addWidget(cbxAparecerSempre);

    splDireito = new QSplitter(Qt::Horizontal, this);
    splDireito->setObjectName(QStringLiteral("splDireito"));
    splDireito->setChildrenCollapsible(false);
    splDireito->addWidget(tvwMenu);
    splDireito->addWidget(pnlDireito);
    // Extra width goes to the tree while the panel keeps its own. The initial split is 387 for the
    // tree and 130 for the panel.
    splDireito->setStretchFactor(0, 1);
    splDireito->setStretchFactor(1, 0);
    splDireito->setSizes({517 - 130, 130});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splDireito);

    ppmMenu = new QMenu(this);
    ppmMenu->setObjectName(QStringLiteral("ppmMenu"));
    // QMenu does not show the tooltips of its actions unless told to; without this the one set on
    // ipmMostrar below would not appear.
    ppmMenu->setToolTipsVisible(true);
    ipmMostrar = ppmMenu->addAction(QStringLiteral("Mostrar"));
    ipmMostrar->setObjectName(QStringLiteral("ipmMostrar"));
    ipmMostrar->setToolTip(QStringLiteral("Mostrar programa na tela de biblioteca"));
    ipmMostrar->setStatusTip(ipmMostrar->toolTip());
    ppmMenu->setDefaultAction(ipmMostrar);
    ipmDefinirNome = ppmMenu->addAction(QStringLiteral("Definir nome do solicitante"));
    ipmDefinirNome->setObjectName(QStringLiteral("ipmDefinirNome"));
    ipmSubitem = ppmMenu->addAction(QStringLiteral("Incluir subitem"));
    ipmSubitem->setObjectName(QStringLiteral("ipmSubitem"));
    ipmExcluir = ppmMenu->addAction(QStringLiteral("Excluir"));
    ipmExcluir->setObjectName(QStringLiteral("ipmExcluir"));

    // Reused for single-row reads and for the writes; AbrirRegistro sets :id. All columns are
    // selected because edits set several of them and GravarDadosDoNo reads four back.
    qryMenuAgrPorId.setSql(QStringLiteral("select * from MenuAgr where idMenuAgr=:id"));
    qryMenuAgrPorId.setLockType(db::LockType::Optimistic);

    Memoria.addInteger(
        QStringLiteral("pnlDireito.Width"), [this] { return pnlDireito->width(); },
        [this](int largura) {
            // Before the first layout the splitter may have no width yet, so the window's is used.
            // With a total of 517, a stored 90 is raised to the minimum 130 and leaves 387 for the
            // tree; a stored 600 still leaves the tree 1.
            const int total = splDireito->width() > 0 ? splDireito->width() : width();
            largura = std::max(largura, pnlDireito->minimumWidth());
            splDireito->setSizes({std::max(total - largura, 1), largura});
        });

    connect(tvwMenu, &QTreeWidget::currentItemChanged, this,
            Protegido(this, QStringLiteral("TMenuAgr::tvwMenuChange"), [this] { tvwMenuChange(); }));
    // Has an effect only on nodes linked to a routine, as ipmMostrarClick returns for the others.
    connect(tvwMenu, &QTreeWidget::itemDoubleClicked, this,
            Protegido(this, QStringLiteral("TMenuAgr::tvwMenuDblClick"), [this] { ipmMostrarClick(); }));
    connect(tvwMenu, &QWidget::customContextMenuRequested, this,
            Protegido(this, QStringLiteral("TMenuAgr::ppmMenuPopup"), [this](const QPoint &ponto) {
                // The right button selects the node it is on.
                if (QTreeWidgetItem *no = tvwMenu->itemAt(ponto))
                    tvwMenu->setCurrentItem(no);
                // A click on blank space keeps the current node and shows its menu; with no
                // current node there is nothing to act on.
                if (!tvwMenu->currentItem())
                    return;
                // Must precede popup, since it decides which entries are visible for the node.
                ppmMenuPopup();
                ppmMenu->popup(tvwMenu->viewport()->mapToGlobal(ponto));
            }));
    connect(edtHint, &QPlainTextEdit::textChanged, this,
            Protegido(this, QStringLiteral("TMenuAgr::edtChange"), [this] { edtChange(); }));
    edtHint->installEventFilter(new TFocoDaDescricaoMenuAgr(this));
    // The signal clicked comes only from the operator. With toggled, the setChecked in
    // MostrarDetalhes would write to the row each time a node is selected.
    connect(cbxAparecerSempre, &QCheckBox::clicked, this,
            Protegido(this, QStringLiteral("TMenuAgr::cbxAparecerSempreClick"), [this] { cbxAparecerSempreClick(); }));
    connect(ipmMostrar, &QAction::triggered, this,
            Protegido(this, QStringLiteral("TMenuAgr::ipmMostrarClick"), [this] { ipmMostrarClick(); }));
    connect(ipmDefinirNome, &QAction::triggered, this,
            Protegido(this, QStringLiteral("TMenuAgr::ipmDefinirNomeClick"), [this] { ipmDefinirNomeClick(); }));
    connect(ipmSubitem, &QAction::triggered, this,
            Protegido(this, QStringLiteral("TMenuAgr::ipmSubitemClick"), [this] { ipmSubitemClick(); }));
    connect(ipmExcluir, &QAction::triggered, this,
            Protegido(this, QStringLiteral("TMenuAgr::ipmExcluirClick"), [this] { ipmExcluirClick(); }));

    // Nothing is selected yet, so the panel starts disabled.
    HabilitarDetalhes();
}

TMenuAgr::~TMenuAgr()
{
    // Cleared here because the QPointer would become null only later, in the base destructor, and
    // until then JanelaMenuAgr would return a partly destroyed window. The test spares a pointer
    // that already holds another window.
    if (janelaDoMenuAgr() == this)
        janelaDoMenuAgr() = nullptr;
}

// ---- node data

void TMenuAgr::GravarDadosDoNo(QTreeWidgetItem *no, const db::Dataset &dados)
{
    // Callers may pass what ObterNoDaChave returned, which is null when the row has no node.
    if (!no)
        return;
    auto valor = [&](const char *campo) { return dados.fieldByName(QString::fromLatin1(campo)).asString(); };
    // Keeps the columns the window needs without a query, as pairs such as idMenuAgr=12 and
    // Modulo=BO in one text that ObterValorDoNo searches by name. It has to be called again after
    // each write that changes one of them, or the node's rules work on old values.
    no->setData(0, Qt::UserRole,
                MontarCommaText({QStringLiteral("idMenuAgr=") + valor("idMenuAgr"), QStringLiteral("Modulo=") + valor("Modulo"),
                                 QStringLiteral("Grupo=") + valor("Grupo"), QStringLiteral("fkPrgAgr=") + valor("fkPrgAgr")}));
}

QString TMenuAgr::ObterValorDoNo(const QTreeWidgetItem *no, const QString &chave)
{
    // Roots stand for menus of the bar and have no row, so each value asked of them is empty.
    if (!no || EhRaiz(no))
        return {};
    return ObterValorDeParametro(chave, no->data(0, Qt::UserRole).toString());
}

// Gives 0 for null and for a root. Callers rely on this: 0 means no row, and as a parent it is
// stored as a null MenuDe.
int TMenuAgr::ObterChaveDoNo(const QTreeWidgetItem *no) { return ObterValorDoNo(no, QStringLiteral("idMenuAgr")).toInt(); }

QString TMenuAgr::ObterGrupoDoNo(const QTreeWidgetItem *no)
{
    if (!no)
        return {};
    // Climbs to the root, whose caption is the value stored in Grupo for its whole subtree.
    while (no->parent())
        no = no->parent();
    return no->text(0);
}

bool TMenuAgr::EhRaiz(const QTreeWidgetItem *no) { return no && !no->parent(); }

// Walks the whole tree. Roots answer with key 0 and cannot match, because keys of 0 or less are
// turned away first.
QTreeWidgetItem *TMenuAgr::ObterNoDaChave(int idMenuAgr) const
{
    if (idMenuAgr <= 0)
        return nullptr;
    for (QTreeWidgetItemIterator it(tvwMenu); *it; ++it)
        if (ObterChaveDoNo(*it) == idMenuAgr)
            return *it;
    return nullptr;
}

// ---- loading

void TMenuAgr::CarregarArvore(QMenuBar *menu, const QString &sistema, const QString &descricao)
{
    // A bar last built for another system, or another bar, is rebuilt first, so the roots are
    // taken from menus that match the request.
    if (sistema != SistemaDaUltimaMontagem() || menu != MenuDaUltimaMontagem())
        reconstruirMenuAgr(menu, sistema, descricao);
    setWindowTitle(QStringLiteral("Menu agregado ao módulo ") + descricao + QStringLiteral(": Edição"));
    {
        // clear() and the insertions change the current node; with carregando_ set, tvwMenuChange
        // ignores this instead of querying rows in the middle of the load.
        TValorTemporario carregando(carregando_, true, false);
        // clear() deletes the node this points to. The key in chaveDaDescricao_ stays, so a
        // description still being typed can be written when the memo loses the focus.
        noDaDescricao_ = nullptr;
        tvwMenu->setUpdatesEnabled(false);
        // Painting is turned on again by a destructor so that a query that raises in
        // AdicionarNivel does not leave the tree frozen.
        struct Reativar {
            QTreeWidget *arvore;
            ~Reativar() { arvore->setUpdatesEnabled(true); }
        } reativar{tvwMenu};
        tvwMenu->clear();
        if (menu) {
            for (QAction *item : menu->actions()) {
                // Only an action with a submenu can hold items, so the others get no root.
                if (item->isSeparator() || !item->menu())
                    continue;
                // The caption without its mnemonic mark doubles as the group name: it is what
                // AdicionarNivel searches for and what ObterGrupoDoNo returns for new and moved
                // items.
                auto *raiz = new QTreeWidgetItem(tvwMenu, {RetirarAtalhoDaLegenda(item->text())});
                // Roots accept drops but are neither editable nor draggable, as no row backs them.
                raiz->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled);
                AdicionarNivel(raiz, raiz->text(0), 0);
            }
        }
    }
    // While the window is not yet visible the expansion is left to FormShow.
    if (isVisible())
        ExpandirEMostrarPrimeiro();
    // EmTransacao also loads through here after a failure and puts its saved value of the flag
    // back afterwards.
    alterado_ = false;
    // Selection changes were ignored during the load, so the panel is brought up to date by hand.
    MostrarDetalhes();
}

// Creates a bare node; the caller sets caption and data. A position of -1 or beyond the last child
// appends: with 3 children, 3 inserts at the end and 5 is appended.
QTreeWidgetItem *TMenuAgr::NovoNo(QTreeWidgetItem *pai, int posicao)
{
    auto *no = new QTreeWidgetItem();
    no->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled |
                 Qt::ItemIsDropEnabled);
    if (posicao < 0 || posicao > pai->childCount())
        pai->addChild(no);
    else
        pai->insertChild(posicao, no);
    return no;
}

// Adds the items of one level, then descends into each of them. An idPai of 0 asks for the items
// directly under the root.
void TMenuAgr::AdicionarNivel(QTreeWidgetItem *pai, const QString &grupo, int idPai)
{
    std::unique_ptr<db::Dataset> itens = AbrirItensDoGrupo(grupo, idPai);
    std::vector<std::pair<QTreeWidgetItem *, int>> filhos;
    for (itens->first(); !itens->eof(); itens->next()) {
        QTreeWidgetItem *no = NovoNo(pai, -1);
        no->setText(0, itens->fieldByName(QStringLiteral("Legenda")).asString());
        GravarDadosDoNo(no, *itens);
        filhos.emplace_back(no, itens->fieldByName(QStringLiteral("idMenuAgr")).asInteger());
    }
    // Released before the recursion, so that one dataset at most is open whatever the depth of the
    // menu. This is why the children are collected in a list first.
    itens.reset();
    for (const auto &[no, id] : filhos)
        AdicionarNivel(no, grupo, id);
}

void TMenuAgr::ExpandirEMostrarPrimeiro()
{
    tvwMenu->expandAll();
    if (QTreeWidgetItem *primeiro = tvwMenu->topLevelItem(0))
        tvwMenu->scrollToItem(primeiro);
}

// ---- showing, hiding, closing

void TMenuAgr::FormShow()
{
    TJanela::FormShow();
    // These are the values of the last build, so CarregarArvore leaves the bar alone and only
    // reads the rows again.
    CarregarArvore(MenuDaUltimaMontagem(), SistemaDaUltimaMontagem(), DescricaoDaUltimaMontagem());
    if (tvwMenu->topLevelItemCount() > 0)
        ExpandirEMostrarPrimeiro();
}

void TMenuAgr::AtualizarMenuSeAlterado()
{
    // The flag goes down only after the rebuild returns: if that raises, the next hide or close
    // tries again, and if it succeeds, a second call does nothing.
    if (alterado_)
        reconstruirMenuAgr(MenuDaUltimaMontagem(), SistemaDaUltimaMontagem(), DescricaoDaUltimaMontagem());
    alterado_ = false;
}

void TMenuAgr::FormHide() { AtualizarMenuSeAlterado(); }

void TMenuAgr::hideEvent(QHideEvent *event)
{
    TJanela::hideEvent(event);
    // A spontaneous hide comes from the window system, as when the window is minimised, and does
    // not end the editing.
    if (event->spontaneous())
        return;
    ExecutarProtegido(this, QStringLiteral("TMenuAgr::FormHide"), [this] { FormHide(); });
}

void TMenuAgr::FormClose(TAcaoFechamento &acao)
{
    TAmpulheta ampulheta;
    TJanela::FormClose(acao);
    // Rebuilt here under the hourglass; a hide that follows the close finds the flag already down.
    AtualizarMenuSeAlterado();
}

// ---- writing

void TMenuAgr::AbrirRegistro(int idMenuAgr)
{
    // Closes whatever row was open, so fields read through the query before this call no longer
    // belong to the caller's row. It needs ModuloDados to exist.
    qryMenuAgrPorId.close();
    qryMenuAgrPorId.setConnection(&ModuloDados->Empresa);
    // A key of 0 or less is bound as null, and a comparison with null matches no row. The query
    // then opens empty, which is how IncluirItem gets a dataset to append to.
    qryMenuAgrPorId.paramByName(QStringLiteral("id")).setValue(idMenuAgr > 0 ? QVariant(idMenuAgr) : QVariant());
    qryMenuAgrPorId.open();
}

void TMenuAgr::EmTransacao(const std::function<void()> &alteracao)
{
    // Raised before anything is touched, so the tree needs no reload in this case.
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    // Saved because alteracao may raise the flag before failing and the reload lowers it.
    const bool alteradoAntes = alterado_;
    try {
        // The guard leaves its scope before the handler below starts, so the tree is loaded again
        // outside the abandoned transaction.
        db::TransactionGuard transacao(ModuloDados->Empresa);
        alteracao();
        transacao.commit();
    } catch (...) {
        // The table is as it was: the tree, the node data and the flag follow it.
        try {
            // A half-made edit is cancelled before the query is closed. Errors in this cleanup are
            // swallowed so that the original one reaches the caller.
            if (qryMenuAgrPorId.state() == db::DatasetState::Edit || qryMenuAgrPorId.state() == db::DatasetState::Insert)
                qryMenuAgrPorId.cancel();
            qryMenuAgrPorId.close();
        } catch (...) {
        }
        // The reload deletes the nodes, so the selection is remembered by key, or by caption for a
        // root, whose key is 0.
        const int selecionado = ObterChaveDoNo(tvwMenu->currentItem());
        const QString raiz = EhRaiz(tvwMenu->currentItem()) ? tvwMenu->currentItem()->text(0) : QString();
        try {
            CarregarArvore(MenuDaUltimaMontagem(), SistemaDaUltimaMontagem(), DescricaoDaUltimaMontagem());
            ExpandirEMostrarPrimeiro();
            QTreeWidgetItem *no = ObterNoDaChave(selecionado);
            for (int i = 0; !no && !raiz.isEmpty() && i < tvwMenu->topLevelItemCount(); ++i)
                if (tvwMenu->topLevelItem(i)->text(0) == raiz)
                    no = tvwMenu->topLevelItem(i);
            if (no)
                tvwMenu->setCurrentItem(no);
        } catch (...) {
        }
        // Has to come after CarregarArvore, which lowers the flag; changes committed earlier must
        // still rebuild the bar.
        alterado_ = alteradoAntes;
        // Rethrowing skips the caller's lines after EmTransacao. Those lines use node pointers
        // that the reload has just deleted.
        throw;
    }
}

// ---- selection and side panel

void TMenuAgr::tvwMenuChange()
{
    if (carregando_)
        return;
    MostrarDetalhes();
}

// Reads the row afresh each time instead of keeping Hint in the node. A row that is gone gives an
// empty description.
void TMenuAgr::MostrarDetalhes()
{
    QTreeWidgetItem *no = tvwMenu->currentItem();
    QString descricao = TextoDaRaizMenuAgr;
    bool generico = false;
    if (no && !EhRaiz(no) && ModuloDados) {
        AbrirRegistro(ObterChaveDoNo(no));
        db::CloseOnExit fechar(qryMenuAgrPorId);
        if (!qryMenuAgrPorId.isEmpty()) {
            descricao = qryMenuAgrPorId.fieldByName(QStringLiteral("Hint")).asString();
            // A null Modulo is what makes an item generic, shown in the menus of all systems.
            generico = qryMenuAgrPorId.fieldByName(QStringLiteral("Modulo")).isNull();
        } else {
            descricao.clear();
        }
    }
    {
        // What the program shows is not typed by the operator.
        const QSignalBlocker bloqueio(edtHint);
        edtHint->setPlainText(descricao);
    }
    cbxAparecerSempre->setChecked(generico);
    HabilitarDetalhes();
}

void TMenuAgr::HabilitarDetalhes()
{
    QTreeWidgetItem *no = tvwMenu->currentItem();
    const bool item = no && !EhRaiz(no);
    lblHint->setEnabled(item);
    edtHint->setEnabled(item);
    // Only items directly under a root may change the flag; deeper ones take their system from
    // above through PropagarGrupoEModulo, so that a subtree does not mix systems.
    cbxAparecerSempre->setEnabled(item && EhRaiz(no->parent()));
}

// ---- description

void TMenuAgr::edtEnter()
{
    // Records which row the memo is about to edit and its starting text, because the selection may
    // have moved on by the time the focus leaves. On a root the key is 0, which makes edtExit do
    // nothing.
    noDaDescricao_ = tvwMenu->currentItem();
    chaveDaDescricao_ = ObterChaveDoNo(noDaDescricao_);
    descricaoNaEntrada_ = edtHint->toPlainText();
    descricaoAtual_ = descricaoNaEntrada_;
}

void TMenuAgr::edtChange()
{
    // Text counts as typed only while the node noted at entry is still current, so another node's
    // description is not taken for an edit of this one.
    if (noDaDescricao_ && tvwMenu->currentItem() == noDaDescricao_)
        descricaoAtual_ = edtHint->toPlainText();
    HabilitarDetalhes();
}

void TMenuAgr::edtExit()
{
    // Key 0 means a root or an edit already written; equal texts mean nothing was changed.
    if (chaveDaDescricao_ == 0 || descricaoAtual_ == descricaoNaEntrada_)
        return;
    // The row is the one selected when the memo got the focus, wherever the selection is now.
    const int chave = std::exchange(chaveDaDescricao_, 0);
    // The key was taken and cleared above, before the transaction starts, so a second loss of
    // focus while it runs, as when a message opens, does not write again.
    const QString texto = descricaoAtual_;
    noDaDescricao_ = nullptr;
    EmTransacao([&] {
        AbrirRegistro(chave);
        db::CloseOnExit fechar(qryMenuAgrPorId);
        if (qryMenuAgrPorId.isEmpty())
            return;
        qryMenuAgrPorId.edit();
        qryMenuAgrPorId.fieldByName(QStringLiteral("Hint")).setValue(valorOuNuloMenuAgr(texto));
        qryMenuAgrPorId.post();
        alterado_ = true;
        GravarDadosDoNo(ObterNoDaChave(chave), qryMenuAgrPorId);
    });
}

// ---- generic flag

void TMenuAgr::cbxAparecerSempreClick()
{
    QTreeWidgetItem *no = tvwMenu->currentItem();
    if (!no || EhRaiz(no))
        return;
    // The box has already changed when the click arrives: checked now means generic, stored as
    // null. Unchecking it with "BO" selected stores "BO".
    const QVariant novo = cbxAparecerSempre->isChecked() ? QVariant() : valorOuNuloMenuAgr(sistemaSelecionadoMenuAgr());
    EmTransacao([&] {
        AbrirRegistro(ObterChaveDoNo(no));
        db::CloseOnExit fechar(qryMenuAgrPorId);
        if (qryMenuAgrPorId.isEmpty())
            return;
        db::Field &modulo = qryMenuAgrPorId.fieldByName(QStringLiteral("Modulo"));
        // Nothing is written when the value stays the same: both null, or both filled with equal
        // text.
        if (modulo.isNull() == novo.isNull() && (novo.isNull() || modulo.asString() == novo.toString()))
            return;
        // Copied now because PropagarGrupoEModulo reopens the shared query for each child.
        const QString grupo = qryMenuAgrPorId.fieldByName(QStringLiteral("Grupo")).asString();
        qryMenuAgrPorId.edit();
        modulo.setValue(novo);
        qryMenuAgrPorId.post();
        alterado_ = true;
        GravarDadosDoNo(no, qryMenuAgrPorId);
        PropagarGrupoEModulo(no, grupo, novo);
    });
    HabilitarDetalhes();
}

void TMenuAgr::PropagarGrupoEModulo(QTreeWidgetItem *no, const QString &grupo, const QVariant &modulo)
{
    // Writes the same group and system into the rows of all nodes below `no`, not into its own. It
    // follows the tree, not MenuDe, and has to run inside EmTransacao so that a failure half way
    // undoes the whole subtree.
    for (int i = 0; i < no->childCount(); ++i) {
        QTreeWidgetItem *filho = no->child(i);
        AbrirRegistro(ObterChaveDoNo(filho));
        db::CloseOnExit fechar(qryMenuAgrPorId);
        if (!qryMenuAgrPorId.isEmpty()) {
            qryMenuAgrPorId.edit();
            qryMenuAgrPorId.fieldByName(QStringLiteral("Grupo")).setValue(grupo);
            qryMenuAgrPorId.fieldByName(QStringLiteral("Modulo")).setValue(modulo);
            qryMenuAgrPorId.post();
            GravarDadosDoNo(filho, qryMenuAgrPorId);
        }
        PropagarGrupoEModulo(filho, grupo, modulo);
    }
}

// ---- captions

void TMenuAgr::tvwMenuEdited(QTreeWidgetItem *no, const QString &texto)
{
    if (!no || EhRaiz(no))
        return;
    EmTransacao([&] {
        AbrirRegistro(ObterChaveDoNo(no));
        db::CloseOnExit fechar(qryMenuAgrPorId);
        if (qryMenuAgrPorId.isEmpty())
            return;
        qryMenuAgrPorId.edit();
        qryMenuAgrPorId.fieldByName(QStringLiteral("Legenda")).setValue(texto);
        qryMenuAgrPorId.post();
        alterado_ = true;
        GravarDadosDoNo(no, qryMenuAgrPorId);
    });
    // Reached only when the transaction did not raise, so the tree does not show a caption the
    // table refused.
    no->setText(0, texto);
}

// ---- adding

void TMenuAgr::IncluirItem(QTreeWidgetItem *pai, const QString &legenda, int idPrgAgr)
{
    if (!pai)
        return;
    // Zero under a root, which is stored below as a null MenuDe.
    const int idPai = ObterChaveDoNo(pai);
    // A sub-item belongs to the system of the item it hangs under, so a subtree keeps one.
    const QVariant modulo = EhRaiz(pai) ? valorOuNuloMenuAgr(sistemaSelecionadoMenuAgr())
                                        : valorOuNuloMenuAgr(ObterValorDoNo(pai, QStringLiteral("Modulo")));
    QTreeWidgetItem *no = nullptr;
    EmTransacao([&] {
        // Opens the query with no row, ready for append.
        AbrirRegistro(0);
        db::CloseOnExit fechar(qryMenuAgrPorId);
        qryMenuAgrPorId.append();
        qryMenuAgrPorId.fieldByName(QStringLiteral("Legenda")).setValue(legenda);
        qryMenuAgrPorId.fieldByName(QStringLiteral("Modulo")).setValue(modulo);
        qryMenuAgrPorId.fieldByName(QStringLiteral("Grupo")).setValue(ObterGrupoDoNo(pai));
        qryMenuAgrPorId.fieldByName(QStringLiteral("MenuDe")).setValue(idPai > 0 ? QVariant(idPai) : QVariant());
        // Places the item after its siblings in steps of 10: with three children numbered 10, 20
        // and 30 it gets 40.
        qryMenuAgrPorId.fieldByName(QStringLiteral("Ordem")).setValue(pai->childCount() * 10 + 10);
        // Without a routine the link stays unset and the item can only group others.
        if (idPrgAgr > 0)
            qryMenuAgrPorId.fieldByName(QStringLiteral("fkPrgAgr")).setValue(idPrgAgr);
        qryMenuAgrPorId.post();
        alterado_ = true;
        // Keeps tvwMenuChange from reopening the shared query before GravarDadosDoNo has read the
        // new row. If the commit then fails, the reload discards this node.
        TValorTemporario carregando(carregando_, true, false);
        no = NovoNo(pai, -1);
        no->setText(0, legenda);
        GravarDadosDoNo(no, qryMenuAgrPorId);
    });
    pai->setExpanded(true);
    tvwMenu->setCurrentItem(no);
    tvwMenu->scrollToItem(no);
    // Opens the caption for typing at once; what is typed is stored by the delegate as a separate
    // change.
    tvwMenu->editItem(no, 0);
}

void TMenuAgr::ipmSubitemClick() { IncluirItem(tvwMenu->currentItem(), QStringLiteral("<Informar legenda>"), 0); }

// ---- popup and its items

void TMenuAgr::ppmMenuPopup()
{
    // An item linked to a routine takes no children. A root therefore offers only the subitem, a
    // grouping item the subitem and deletion, and a routine's item its display, its requester name
    // and deletion.
    QTreeWidgetItem *no = tvwMenu->currentItem();
    const bool raiz = !no || EhRaiz(no);
    const bool rotina = !raiz && ObterValorDoNo(no, QStringLiteral("fkPrgAgr")).toInt() > 0;
    ipmMostrar->setVisible(rotina);
    ipmDefinirNome->setVisible(rotina);
    ipmSubitem->setVisible(!rotina);
    ipmExcluir->setVisible(!raiz);
}

void TMenuAgr::ipmMostrarClick()
{
    TAmpulheta ampulheta;
    const int rotina = ObterValorDoNo(tvwMenu->currentItem(), QStringLiteral("fkPrgAgr")).toInt();
    if (rotina <= 0)
        return;
    if (!AbrirRepositorioDeCustomizacao(rotina))
        ui::information(QGuiApplication::applicationDisplayName(),
                        QStringLiteral("O repositório de customização não está disponível nesta versão."));
}

// Accepts unaccented letters, digits and underscores, at least one: "Etiqueta_2" passes, "Etiqueta
// 2" and an empty text do not. The $ also matches before a final line break, so
// ipmDefinirNomeClick removes breaks before its last check.
bool NomeDoSolicitanteValido(const QString &nome)
{
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z0-9_]+$"));
    return valido.match(nome).hasMatch();
}

void TMenuAgr::ipmDefinirNomeClick()
{
    TAmpulheta ampulheta;
    const int chave = ObterChaveDoNo(tvwMenu->currentItem());
    AbrirRegistro(chave);
    db::CloseOnExit fechar(qryMenuAgrPorId);
    // The row may have been deleted elsewhere since the tree was loaded.
    if (qryMenuAgrPorId.isEmpty())
        LevantarErro(QStringLiteral("Item de menu com o número %1 não foi encontrado").arg(chave));

    TMemoEdit dialogo(this);
    dialogo.setWindowTitle(QStringLiteral("Nome do solicitante"));
    dialogo.resize(415, 106);
    dialogo.edt->setTabChangesFocus(true);
    dialogo.edt->installEventFilter(new TEnterDoNomeMenuAgr(dialogo.btnOk, &dialogo));
    // After the dialog's own rule: the name becomes part of a component name.
    connect(dialogo.edt, &QPlainTextEdit::textChanged, &dialogo,
            [&dialogo] { dialogo.btnOk->setEnabled(NomeDoSolicitanteValido(dialogo.edt->toPlainText())); });
    dialogo.edt->setPlainText(qryMenuAgrPorId.fieldByName(QStringLiteral("Nome")).asString());
    // Set once by hand too, so the button is right even if filling the memo signalled no change.
    dialogo.btnOk->setEnabled(NomeDoSolicitanteValido(dialogo.edt->toPlainText()));
    if (ui::runModal(&dialogo) != int(ui::ModalResult::Ok))
        return;
    QString nome = dialogo.edt->toPlainText();
    // Enter is filtered out, but pasted text can still bring line breaks in.
    nome.remove(u'\r').remove(u'\n');
    if (!NomeDoSolicitanteValido(nome)) {
        ui::warning(QGuiApplication::applicationDisplayName(),
                    QStringLiteral("O nome do solicitante deve ter apenas letras, dígitos e sublinhados."));
        return;
    }
    EmTransacao([&] {
        // Opened again inside the transaction, since the row may have gone while the dialog was
        // up. Nome is not among the values a node keeps, so the tree needs no update afterwards.
        AbrirRegistro(chave);
        if (qryMenuAgrPorId.isEmpty())
            return;
        qryMenuAgrPorId.edit();
        qryMenuAgrPorId.fieldByName(QStringLiteral("Nome")).setValue(nome);
        qryMenuAgrPorId.post();
        alterado_ = true;
    });
}

// ---- deleting

void TMenuAgr::ExcluirItem(int idMenuAgr)
{
    // Deletes the whole subtree as the table has it, children before their parent, so that no
    // remaining row points to a deleted one. The keys are collected first because each recursive
    // call uses the shared query. Runs inside EmTransacao.
    std::vector<int> filhos;
    {
        db::Dataset abaixo(QStringLiteral("qrySubitens"));
        abaixo.setConnection(&ModuloDados->Empresa);
        abaixo.setLockType(db::LockType::ReadOnly);
        abaixo.setSql(QStringLiteral("select idMenuAgr from MenuAgr where MenuDe=:MenuDe"));
        abaixo.paramByName(QStringLiteral("MenuDe")).setValue(idMenuAgr);
        abaixo.open();
        for (abaixo.first(); !abaixo.eof(); abaixo.next())
            filhos.push_back(abaixo.field(0).asInteger());
    }
    for (int filho : filhos)
        ExcluirItem(filho);
    AbrirRegistro(idMenuAgr);
    db::CloseOnExit fechar(qryMenuAgrPorId);
    if (!qryMenuAgrPorId.isEmpty())
        qryMenuAgrPorId.remove();
}

void TMenuAgr::ipmExcluirClick()
{
    QTreeWidgetItem *no = tvwMenu->currentItem();
    if (!no || EhRaiz(no))
        return;
    // Only an item with subitems asks for confirmation, with No as the default answer; a single
    // item goes without a question.
    if (no->childCount() > 0
        && ui::question(QStringLiteral("Atenção"),
                        QStringLiteral("Todos os subitens também serão excluidos, você confirma a exclusão?"),
                        {ui::ButtonSpec{ui::ModalResult::Yes, {}}, ui::ButtonSpec{ui::ModalResult::No, {}}},
                        ui::ModalResult::No)
               != ui::ModalResult::Yes)
        return;
    const int chave = ObterChaveDoNo(no);
    EmTransacao([&] {
        ExcluirItem(chave);
        alterado_ = true;
    });
    // The memo no longer belongs to a node that goes.
    for (QTreeWidgetItem *acima = noDaDescricao_; acima; acima = acima->parent())
        if (acima == no)
            noDaDescricao_ = nullptr;
    // Done only after the commit. Deleting the node takes it and its children out of the tree and
    // moves the selection, which refreshes the panel.
    delete no;
}

// ---- dragging

void TMenuAgr::tvwMenuMouseDown(Qt::KeyboardModifiers modificadores)
{
    // Only one key is kept, and Ctrl wins when both are held.
    if (modificadores & Qt::ControlModifier)
        modificadores_ = Qt::ControlModifier;
    else if (modificadores & Qt::ShiftModifier)
        modificadores_ = Qt::ShiftModifier;
    else
        modificadores_ = {};
}

// Tells whether a drop would change anything and keep the tree valid. Without a key the node
// becomes the last child of the target; Ctrl puts it right after the target and Shift right
// before. A root as target takes it as a child in each case.
bool TMenuAgr::AceitarSoltar(QTreeWidgetItem *arrastado, QTreeWidgetItem *alvo, Qt::KeyboardModifiers modificadores) const
{
    if (!arrastado || !alvo || EhRaiz(arrastado))
        return false;
    // A drop on the node itself or on its present parent is refused, whatever the key. Soltar
    // counts on this when it numbers a new child.
    if (alvo == arrastado || alvo == arrastado->parent())
        return false;
    QTreeWidgetItem *pai = arrastado->parent();
    const int posicao = pai->indexOfChild(arrastado);
    const bool ctrl = modificadores.testFlag(Qt::ControlModifier);
    const bool shift = !ctrl && modificadores.testFlag(Qt::ShiftModifier);
    if (!EhRaiz(alvo)) {
        // These two cases would leave the order as it is: with three siblings, dragging the second
        // with Ctrl onto the first, or with Shift onto the third. For a last child, child(posicao
        // + 1) is null and matches no target.
        if (ctrl && posicao > 0 && alvo == pai->child(posicao - 1))
            return false;
        if (shift && alvo == pai->child(posicao + 1))
            return false;
        // An item that runs a routine cannot hold children, though it may still get a new sibling.
        if (!ctrl && !shift && ObterValorDoNo(alvo, QStringLiteral("fkPrgAgr")).toInt() > 0)
            return false;
    }
    // A target below the dragged node would hang the subtree under itself and cut it off from its
    // root.
    for (QTreeWidgetItem *acima = alvo->parent(); acima; acima = acima->parent())
        if (acima == arrastado)
            return false;
    return true;
}

bool TMenuAgr::AceitarDoRepositorio(const QObject *fonte, QTreeWidgetItem *alvo) const
{
    TLibAgr *repositorio = repositorioDoArraste(fonte);
    if (!repositorio || !alvo)
        return false;
    QTreeWidgetItem *no = repositorio->tvLibAgr->currentItem();
    if (!no)
        return false;
    QString tipo;
    const int id = repositorio->ObterId(no, tipo);
    // Only a PrgAgr node whose language is VCL can become an item. The target must be a root,
    // which answers 0 here, or an item without a routine.
    return tipo == u"PrgAgr" && id > 0 && repositorio->ObterLinguagemDoNo(no) == u"VCL"
           && ObterValorDoNo(alvo, QStringLiteral("fkPrgAgr")).toInt() <= 0;
}

void TMenuAgr::SoltarDoRepositorio(const QObject *fonte, QTreeWidgetItem *alvo)
{
    if (!AceitarDoRepositorio(fonte, alvo))
        return;
    TLibAgr *repositorio = repositorioDoArraste(fonte);
    QString tipo;
    const int id = repositorio->ObterId(repositorio->tvLibAgr->currentItem(), tipo);
    // The title is copied out of the repository's dataset before IncluirItem starts its own work.
    const db::Field &campo = repositorio->AbrirPrgAgrPorId(id).fieldByName(QStringLiteral("Titulo"));
    QString titulo = campo.isNull() ? QString() : campo.asString();
    if (titulo.isEmpty())
        titulo = QStringLiteral("<Título indefinido>");
    // The caption gets an ellipsis: a title "Etiquetas" becomes "Etiquetas...".
    IncluirItem(alvo, titulo + QStringLiteral("..."), id);
}

void TMenuAgr::Soltar(QTreeWidgetItem *arrastado, QTreeWidgetItem *alvo, Qt::KeyboardModifiers modificadores)
{
    if (!AceitarSoltar(arrastado, alvo, modificadores))
        return;
    const bool ctrl = modificadores.testFlag(Qt::ControlModifier);
    const bool shift = !ctrl && modificadores.testFlag(Qt::ShiftModifier);
    const bool naRaiz = EhRaiz(alvo);
    // Roots have no siblings in the table, so a drop on one ignores Ctrl and Shift.
    const bool comoFilho = naRaiz || (!ctrl && !shift);
    QTreeWidgetItem *novoPai = comoFilho ? alvo : alvo->parent();
    const int chave = ObterChaveDoNo(arrastado);
    // Read before the nodes move, to compare with the group stored in the dragged row.
    const QString grupoDoAlvo = ObterGrupoDoNo(alvo);

    EmTransacao([&] {
        AbrirRegistro(chave);
        db::CloseOnExit fechar(qryMenuAgrPorId);
        if (qryMenuAgrPorId.isEmpty())
            return;
        // The item keeps its system when it moves. The value is copied because RenumerarNivel and
        // PropagarGrupoEModulo reopen the query later.
        const QVariant modulo = qryMenuAgrPorId.fieldByName(QStringLiteral("Modulo")).value();
        const bool outroGrupo = qryMenuAgrPorId.fieldByName(QStringLiteral("Grupo")).asString() != grupoDoAlvo;
        qryMenuAgrPorId.edit();
        if (outroGrupo)
            qryMenuAgrPorId.fieldByName(QStringLiteral("Grupo")).setValue(grupoDoAlvo);
        // A child goes last in its new level; a sibling is numbered with its level below.
        qryMenuAgrPorId.fieldByName(QStringLiteral("Ordem")).setValue(comoFilho ? novoPai->childCount() * 10 + 10 : 0);
        const int idNovoPai = ObterChaveDoNo(novoPai);
        qryMenuAgrPorId.fieldByName(QStringLiteral("MenuDe")).setValue(idNovoPai > 0 ? QVariant(idNovoPai) : QVariant());
        qryMenuAgrPorId.post();
        alterado_ = true;

        TValorTemporario carregando(carregando_, true, false);
        GravarDadosDoNo(arrastado, qryMenuAgrPorId);
        // Taking a node out of the tree loses its expanded state, so it is noted and set again
        // after the insertion.
        const bool expandido = arrastado->isExpanded();
        arrastado->parent()->removeChild(arrastado);
        // The target's index is taken after the removal, which shifts it when both were on the
        // same level. Dragging the first of three with Ctrl onto the third finds the target at 1
        // and inserts at 2, the end.
        if (comoFilho)
            novoPai->addChild(arrastado);
        else
            novoPai->insertChild(novoPai->indexOfChild(alvo) + (ctrl ? 1 : 0), arrastado);
        arrastado->setExpanded(expandido);
        novoPai->setExpanded(true);
        // Must follow the insertion, because the numbers come from the order of the nodes.
        if (!naRaiz)
            RenumerarNivel(alvo->parent());
        // The moved row already has its new group; this carries it to the rows below.
        if (outroGrupo)
            PropagarGrupoEModulo(arrastado, grupoDoAlvo, modulo);
    });
    // Selection changes were ignored during the move, so selecting the node now brings the panel
    // back to it.
    tvwMenu->setCurrentItem(arrastado);
}

void TMenuAgr::RenumerarNivel(QTreeWidgetItem *pai)
{
    // Stores the visible order as 10, 20, 30 and so on, starting again at 10 for the level. A node
    // whose row is gone is skipped and its number stays unused.
    for (int i = 0; i < pai->childCount(); ++i) {
        QTreeWidgetItem *no = pai->child(i);
        AbrirRegistro(ObterChaveDoNo(no));
        db::CloseOnExit fechar(qryMenuAgrPorId);
        if (qryMenuAgrPorId.isEmpty())
            continue;
        qryMenuAgrPorId.edit();
        qryMenuAgrPorId.fieldByName(QStringLiteral("Ordem")).setValue((i + 1) * 10);
        qryMenuAgrPorId.post();
        GravarDadosDoNo(no, qryMenuAgrPorId);
    }
}

// ---- the single window

void ExecutarMenuAgr(int idMenuAgr)
{
    QMainWindow *principal = ui::mainWindow();
    if (!principal || !JanelaPrincipal())
        LevantarErro();
    const QString sistema = JanelaPrincipal()->ObterSistemaSelecionado();
    const TSistema *s = SistemaPorCodigo(sistema);
    const QString descricao = s ? QString::fromUtf8(s->Descricao) : QString();
    QPointer<TMenuAgr> &janela = janelaDoMenuAgr();
    if (!janela) {
        // The bar is rebuilt before the window exists, so that the values of the last build, which
        // FormShow loads from, belong to the selected system.
        reconstruirMenuAgr(principal->menuBar(), sistema, descricao);
        janela = new TMenuAgr(principal);
    }
    if (janela->isVisible())
        ui::bringToFront(janela);
    else
        MostrarForm(janela);
    // The QPointer shows whether the window was destroyed while being shown. A key of 0 or less
    // just opens the window without selecting an item.
    if (!janela || idMenuAgr <= 0)
        return;
    if (QTreeWidgetItem *no = janela->ObterNoDaChave(idMenuAgr)) {
        janela->tvwMenu->setCurrentItem(no);
        janela->tvwMenu->scrollToItem(no);
    }
}

// Deletes the window directly, without going through FormClose and its rebuild of the bar.
void FecharMenuAgr()
{
    if (QPointer<TMenuAgr> &janela = janelaDoMenuAgr())
        delete janela.data();
    janelaDoMenuAgr() = nullptr;
}

// Null while the window does not exist.
TMenuAgr *JanelaMenuAgr() { return janelaDoMenuAgr(); }

// An empty function brings AtualizarMenuAgregado back into use.
void DefinirAtualizacaoDoMenuAgregado(TAtualizacaoDoMenuAgregado atualizar) { atualizacaoDoMenuAgr() = std::move(atualizar); }
