/*
 * Runs the window where an administrator browses the repository as a tree of folders (rows of
 * LibAgr) and routines (rows of PrgAgr) and creates, renames, moves, schedules, duplicates and
 * deletes them. A node carries its key, description, icon number and stored caption in item roles;
 * the handlers decode the key of the current node to learn which row they act on, store the change
 * and bring the node in line. carregando_ is raised while the code alters nodes, so that the
 * itemChanged handler does not take its own work for typing. A window is constructed empty and
 * Iniciar then loads it; ppmMenuPopup has to run before the menu's actions, as it decides what is
 * offered and reads the state they start from. Opening screens and the aggregated menu is left to
 * functions registered at the end of the file.
 */
#include "Repositorio/custom/LibAgr.h"
#include "Repositorio/custom/PosicaoGuardada.h"
#include "Repositorio/reports/EdicaoRelger.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/custom/EdicaoDeCodigo.h"
#include "Repositorio/custom/EdicaoListaValores.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/custom/ListaDeParametros.h"
#include "Repositorio/custom/ModeloDeParametros.h"
#include "Repositorio/custom/PastasDoRepositorio.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Ownership.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QCloseEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QToolTip>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

#include <functional>

namespace {

// The text made by ChaveDePasta or ChaveDeRotina, which IdDaChave splits again into a type and an
// id. The root has none: ObterId knows it by its missing parent.
constexpr int RoleChave = Qt::UserRole;
// Set on routines, not on folders. Type and language are read back out of it without a query, so
// whoever changes a routine's parameters must write it again.
constexpr int RoleDescricao = Qt::UserRole + 1;
// The icon's number beside the icon itself, so that the same picture can be applied again without
// asking the database for type and status.
constexpr int RoleIcone = Qt::UserRole + 2;
// The caption stored, to tell a typed one apart and to put it back after a refusal.
constexpr int RoleLegenda = Qt::UserRole + 3;

// Raises while there is no data module instead of going through a null pointer. The connection
// belongs to the module; callers borrow it.
db::Connection &Empresa()
{
    if (!ModuloDados)
        LevantarErro();
    return ModuloDados->Empresa;
}

// Reads the routine afresh and hands over an open dataset standing on its row. A routine deleted
// meanwhile raises here, so callers read the fields without testing for an empty result.
std::unique_ptr<db::Dataset> LerRotina(int idPrgAgr)
{
    auto q = std::make_unique<db::Dataset>(QStringLiteral("qryPrgAgrPorId"));
    q->setLockType(db::LockType::ReadOnly);
    q->setConnection(&Empresa());
    q->setSql(QStringLiteral("select * from PrgAgr where idPrgAgr=:id"));
    q->paramByName(QStringLiteral("id")).setValue(idPrgAgr);
    q->open();
    if (q->isEmpty())
        LevantarErro();
    return q;
}

// A missing column, a null and an empty text give the same empty string; a caller that must tell
// null from a value reads the field itself, as ppmMenuPopup does for Timer.
QString Texto(const db::Dataset &q, const char *coluna)
{
    const db::Field *f = q.findField(QString::fromLatin1(coluna));
    return f && !f->isNull() ? f->asString() : QString();
}

QIcon IconeDoTema(int indice)
{
    // The positions of the window's image list; the pictures are the desktop theme's.
    switch (indice) {
    case IconeDaRaiz:
        return QIcon::fromTheme(QStringLiteral("folder-root"), QIcon::fromTheme(QStringLiteral("folder")));
    case IconeDaPasta:
        return QIcon::fromTheme(QStringLiteral("folder"));
    case 39:
        return QIcon::fromTheme(QStringLiteral("process-stop"));
    case 14:
        return QIcon::fromTheme(QStringLiteral("text-x-script"));
    case -1:
        return {};
    default:
        return QIcon::fromTheme(QStringLiteral("text-x-generic"));
    }
}

// Looked up in the theme once each: a tree of thousands of nodes asks them again and again.
QIcon IconeDoIndice(int indice)
{
    static QHash<int, QIcon> icones;
    auto it = icones.find(indice);
    // A miss is stored under its number, -1 with its empty icon included, so the theme is asked
    // once for each number.
    if (it == icones.end())
        it = icones.insert(indice, IconeDoTema(indice));
    return *it;
}

// Made on the first call, so registering works whatever the order in which the program starts its
// units. It is empty until DefinirExecutarTelaDoRepositorio fills it; callers test it first.
std::function<void(QObject *, int)> &ExecutorDeTelas()
{
    static std::function<void(QObject *, int)> executar;
    return executar;
}

// The same arrangement for the aggregated menu: its functions may each be empty and are tested one
// by one where they are used.
TMenuAgregadoDoRepositorio &MenuAgregado()
{
    static TMenuAgregadoDoRepositorio menu;
    return menu;
}

}

// --- TArvoreDoRepositorio ---

TArvoreDoRepositorio::TArvoreDoRepositorio(TLibAgr *janela)
    : TArvoreArrastavel(janela, QStringLiteral("tvLibAgr"), Qt::MoveAction), janela_(janela)
{
}

// The keys held at the click choose what the drop will mean: Ctrl puts the item after the target,
// Shift before it, neither puts it inside. Ctrl wins when both are held, so at most one flag is
// left set. PodeSoltar and Soltar read these flags later, not the keyboard.
void TArvoreDoRepositorio::AntesDoClique(QMouseEvent *evento)
{
    const Qt::KeyboardModifiers m = evento->modifiers();
    janela_->InserirDepois = m.testFlag(Qt::ControlModifier);
    janela_->InserirAntes = !janela_->InserirDepois && m.testFlag(Qt::ShiftModifier);
}

bool TArvoreDoRepositorio::PodeSoltarAqui(QTreeWidgetItem *arrastado, QTreeWidgetItem *alvo)
{
    return janela_->PodeSoltar(arrastado, alvo);
}

// The tree never moves the node itself: the window does, after the row is stored.
void TArvoreDoRepositorio::SoltarAqui(QTreeWidgetItem *arrastado, QTreeWidgetItem *alvo)
{
    // A failed move ends as a message here, because Qt does not support exceptions passing through
    // its event delivery.
    try {
        janela_->Soltar(arrastado, alvo);
    } catch (const EErro &e) {
        MensagemErro(e.Mensagem());
    } catch (const std::exception &e) {
        MensagemErro(QString::fromUtf8(e.what()));
    }
}

// --- TLibAgr ---

TLibAgr::TLibAgr(QWidget *dono) : QWidget(dono, Qt::Window)
{
    ui::setOwner(this, dono);
    setObjectName(QStringLiteral("LibAgr"));
    new TPosicaoGuardada(this);
    setWindowTitle(QStringLiteral("Customização: Repositorio"));
    setMinimumSize(533, 319);
    // Closing destroys the window, so a pointer to it must not be kept across a close;
    // RepositorioAberto looks for it anew each time.
    setAttribute(Qt::WA_DeleteOnClose);

    motor_ = new TLibCamposAgregados(this);

    tvLibAgr = new TArvoreDoRepositorio(this);
    // In a scroll area the mouse and tooltip events arrive at the viewport, so the filter that
    // answers tooltips goes there and not on the tree.
    tvLibAgr->viewport()->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tvLibAgr);

    // The one top-level node. It is filled before itemChanged is connected, so these writes reach
    // no handler, and its flags leave out editing and dragging.
    raiz_ = new QTreeWidgetItem(tvLibAgr, QStringList{QStringLiteral("/")});
    raiz_->setData(0, RoleIcone, IconeDaRaiz);
    raiz_->setIcon(0, IconeDoIndice(IconeDaRaiz));
    raiz_->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled);

    ppmMenu = new QMenu(this);
    ppmMenu->setObjectName(QStringLiteral("ppmMenu"));
    // A null method means that the caller connects the action itself, with a lambda that passes
    // arguments or tests something first.
    auto acao = [this](const char *nome, const QString &legenda, void (TLibAgr::*metodo)()) {
        QAction *a = ppmMenu->addAction(legenda);
        a->setObjectName(QString::fromLatin1(nome));
        if (metodo)
            connect(a, &QAction::triggered, this, metodo);
        return a;
    };
    ipmEditar = acao("ipmEditar", QStringLiteral("Editar"), &TLibAgr::ipmEditarClick);
    ppmMenu->setDefaultAction(ipmEditar);
    ipmEditarParametros = acao("ipmEditarParametros", QStringLiteral("Editar parâmetros"), &TLibAgr::ipmEditarParametrosClick);
    ipmEditarFonte = acao("ipmEditarFonte", QStringLiteral("Editar fonte"), nullptr);
    connect(ipmEditarFonte, &QAction::triggered, this, [this] {
        VerificarAdministradorDoRepositorio();
        ExecutarEdicaoDeCodigoPascal(this, RotinaSelecionada(), false);
    });
    ipmEditarDefinicao = acao("ipmEditarDefinicao", QStringLiteral("Editar definição"), &TLibAgr::ipmEditarDefinicaoClick);
    ipmMenu = acao("ipmMenu", QStringLiteral("Abrir menu agregado"), nullptr);
    // With sub-items the entry only opens them.
    connect(ipmMenu, &QAction::triggered, this, [this] {
        if (!ipmMenu->menu())
            ipmMenuClick(0);
    });
    // Made without a place in the menu: ppmMenuPopup attaches it to ipmMenu when there are items
    // to list and detaches it otherwise.
    ipmMenuItens = new QMenu(ppmMenu);
    ipmMenuItens->setObjectName(QStringLiteral("ipmMenuItens"));
    ipmChamarDoMenuPrincipal = acao("ipmChamarDoMenuPrincipal", QStringLiteral("Usar como padrão"), nullptr);
    ipmChamarDoMenuPrincipal->setCheckable(true);
    connect(ipmChamarDoMenuPrincipal, &QAction::triggered, this, [this] {
        VerificarAdministradorDoRepositorio();
        TAmpulheta ampulheta;
        const int id = RotinaSelecionada();
        auto rotina = LerRotina(id);
        // The base screen's name comes from the parameters as stored now, not from what the popup
        // read when it opened.
        const QString base = ObterValorDeParametro(QStringLiteral("NomeTelaBase"), Texto(*rotina, "Parametros"));
        if (Texto(*rotina, "Linguagem") != u"VCL" || base.isEmpty())
            return;
        // The entry toggles. With routine 12 selected and 7 stored for the base screen, 12 is
        // written; with 12 already stored, 0 is written and the base screen has no chosen routine.
        // The mark is set again from the stored value at the next popup.
        GravarIdPrgAgrChamadoDoMenuPrincipal(base, ObterIdPrgAgrChamadoDoMenuPrincipal(base) == id ? 0 : id);
    });

    ipmExecutarAutomaticamente = new QMenu(QStringLiteral("Executar automaticamente"), ppmMenu);
    ipmExecutarAutomaticamente->menuAction()->setObjectName(QStringLiteral("ipmExecutarAutomaticamente"));
    ppmMenu->addMenu(ipmExecutarAutomaticamente);
    // The marks are not tied to one another by an action group: ppmMenuPopup sets each from the
    // routine's Timer.
    auto agendamento = [this](const char *nome, const QString &legenda, int minutos) {
        QAction *a = ipmExecutarAutomaticamente->addAction(legenda);
        a->setObjectName(QString::fromLatin1(nome));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, minutos] { ExecutarAutomaticamente(minutos); });
        return a;
    };
    ipmExecutarAutomaticamenteIniciar = agendamento("ipmExecutarAutomaticamenteIniciar", QStringLiteral("Ao iniciar"), 0);
    ipmExecutarAutomaticamente5minutos = agendamento("ipmExecutarAutomaticamente5minutos", QStringLiteral("A cada 5 minutos"), 5);
    ipmExecutarAutomaticamente15minutos =
        agendamento("ipmExecutarAutomaticamente15minutos", QStringLiteral("A cada 15 minutos"), 15);
    ipmExecutarAutomaticamente60minutos = agendamento("ipmExecutarAutomaticamente60minutos", QStringLiteral("A cada hora"), 60);

    ipmNovaPasta = acao("ipmNovaPasta", QStringLiteral("Nova pasta"), &TLibAgr::ipmNovaPastaClick);
    auto submenu = [this](const char *nome, const QString &legenda,
                          std::initializer_list<std::pair<const char *, const char *>> itens) {
        auto *m = new QMenu(legenda, ppmMenu);
        m->menuAction()->setObjectName(QString::fromLatin1(nome));
        ppmMenu->addMenu(m);
        for (const auto &[nomeDoItem, legendaDoItem] : itens) {
            QAction *a = m->addAction(QString::fromUtf8(legendaDoItem));
            a->setObjectName(QString::fromLatin1(nomeDoItem));
            // The caption without its shortcut mark is the type handed to NovoPrgAgr, which
            // compares it with fixed texts. Changing or translating one of these captions
            // therefore changes what gets created.
            connect(a, &QAction::triggered, this, [this, a] { NovoPrgAgr(RetirarAtalhoDaLegenda(a->text())); });
        }
        return m;
    };
    ipmNovaTela = submenu("ipmNovaTela", QStringLiteral("Nova tela"),
                          {{"ipmNovaTelaEdicao", "&Edição"},
                           {"ipmNovaTelaConsulta", "&Consulta"},
                           {"ipmNovaTelaListagem", "&Listagem"},
                           {"ipmNovaTelaRelatorio", "&Relatório"},
                           {"ipmNovaTelaBase", "&Base"}});
    ipmNovaRotina = submenu("ipmNovaRotina", QStringLiteral("Nova rotina"),
                            {{"ipmNovaRotinaSQL", "&SQL"}, {"ipmNovaRotinaPascal", "&Pascal"}});
    ipmDuplicar = acao("ipmDuplicar", QStringLiteral("Duplicar"), &TLibAgr::ipmDuplicarClick);
    ipmInativar = acao("ipmInativar", QStringLiteral("Desativar"), &TLibAgr::ipmInativarClick);
    ipmExcluir = acao("ipmExcluir", QStringLiteral("Excluir"), &TLibAgr::ipmExcluirClick);

    auto *localizar = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
    connect(localizar, &QShortcut::activated, this, &TLibAgr::AbrirLocalizar);

    // The node under the pointer becomes current first, since the popup and the actions work on
    // the current node. A click on empty space keeps the node that was current.
    connect(tvLibAgr, &QWidget::customContextMenuRequested, this, [this](const QPoint &ponto) {
        if (QTreeWidgetItem *no = tvLibAgr->itemAt(ponto))
            tvLibAgr->setCurrentItem(no);
        if (!tvLibAgr->currentItem())
            return;
        ppmMenuPopup();
        ppmMenu->popup(tvLibAgr->viewport()->mapToGlobal(ponto));
    });
    // The popup's rules are worked out without showing the menu, so a double click edits exactly
    // when the menu would offer Editar.
    connect(tvLibAgr, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *no) {
        tvLibAgr->setCurrentItem(no);
        ppmMenuPopup();
        if (ipmEditar->isVisible())
            ipmEditar->trigger();
    });
    // Emitted for a change of any role, icon and key included, not just for a caption typed;
    // AoEditarLegenda sorts them out.
    connect(tvLibAgr, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *no, int) { AoEditarLegenda(no); });
    connect(tvLibAgr, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *no) {
        // A node looks the same selected or not.
        if (no)
            DefinirIconeDoNo(no, ObterIconeDoNo(no));
    });
}

TLibAgr::~TLibAgr() = default;

namespace {

// Next node in the order the tree is read when fully expanded: the first child, else the next
// sibling, else the next sibling of the nearest ancestor that has one. With folder A holding x and
// y and folder B after it, y is followed by B. Null after the last node.
QTreeWidgetItem *ProximoNaArvore(QTreeWidgetItem *no)
{
    if (no->childCount() > 0)
        return no->child(0);
    for (QTreeWidgetItem *p = no; p; p = p->parent()) {
        QTreeWidgetItem *pai = p->parent();
        // A top-level node has no parent to count its siblings, so the tree widget is asked
        // instead.
        if (pai) {
            const int i = pai->indexOfChild(p);
            if (i + 1 < pai->childCount())
                return pai->child(i + 1);
        } else if (QTreeWidget *arvore = p->treeWidget()) {
            const int i = arvore->indexOfTopLevelItem(p);
            if (i + 1 < arvore->topLevelItemCount())
                return arvore->topLevelItem(i + 1);
        }
    }
    return nullptr;
}

// The inverse walk: a first child goes up to its parent; any other goes to the previous sibling
// and down its last children to the deepest. With A holding x and y and B after it, B is preceded
// by y. Null at a top-level node, which ends an upward search.
QTreeWidgetItem *AnteriorNaArvore(QTreeWidgetItem *no)
{
    QTreeWidgetItem *pai = no->parent();
    if (!pai)
        return nullptr;
    const int i = pai->indexOfChild(no);
    if (i == 0)
        return pai;
    QTreeWidgetItem *p = pai->child(i - 1);
    while (p->childCount() > 0)
        p = p->child(p->childCount() - 1);
    return p;
}

}

// Searches from the node after (or before) the current one and stops at the end of the tree
// without going round, so repeating the call moves from match to match. A match becomes the
// current node. Beeps and returns false when nothing is found; an empty text returns false
// silently.
bool TLibAgr::ProcurarProximo(const QString &texto, bool paraBaixo, bool diferenciarMaiusculas, bool palavraInteira)
{
    if (texto.isEmpty())
        return false;
    // Escaped, so what is typed is searched literally: "a.b" does not find "axb". As a whole word,
    // "Nota" does not find "Notas".
    const QString padrao = palavraInteira ? QStringLiteral("\\b") + QRegularExpression::escape(texto) + QStringLiteral("\\b")
                                          : QRegularExpression::escape(texto);
    const QRegularExpression procura(padrao, diferenciarMaiusculas ? QRegularExpression::NoPatternOption
                                                                   : QRegularExpression::CaseInsensitiveOption);
    QTreeWidgetItem *no = tvLibAgr->currentItem() ? tvLibAgr->currentItem() : raiz_;
    for (no = paraBaixo ? ProximoNaArvore(no) : AnteriorNaArvore(no); no;
         no = paraBaixo ? ProximoNaArvore(no) : AnteriorNaArvore(no)) {
        bool achou = procura.match(no->text(0)).hasMatch();
        QString tipo;
        // The source is read only when the caption does not match, with one statement for each
        // routine passed. That keeps the sources out of the nodes, at the price of a slow search
        // when the text is rare.
        if (!achou && no != raiz_) {
            const int id = ObterId(no, tipo);
            if (tipo == u"PrgAgr") {
                db::Dataset fonte(QStringLiteral("qryFonte"));
                fonte.setLockType(db::LockType::ReadOnly);
                fonte.setConnection(&Empresa());
                fonte.setSql(QStringLiteral("select Fonte from PrgAgr where idPrgAgr=:id"));
                fonte.paramByName(QStringLiteral("id")).setValue(id);
                fonte.open();
                achou = !fonte.isEmpty() && procura.match(fonte.field(0).asString()).hasMatch();
            }
        }
        if (achou) {
            tvLibAgr->setCurrentItem(no);
            tvLibAgr->scrollToItem(no);
            return true;
        }
    }
    QApplication::beep();
    return false;
}

void TLibAgr::AbrirLocalizar()
{
    // Made at the first use and afterwards only hidden and shown, so the text and options of the
    // last search are still there. It is a child of the window and goes with it.
    if (!FindDialog) {
        FindDialog = new QDialog(this);
        FindDialog->setObjectName(QStringLiteral("FindDialog"));
        FindDialog->setWindowTitle(QStringLiteral("Localizar"));
        auto *texto = new QLineEdit(FindDialog);
        texto->setObjectName(QStringLiteral("edtTexto"));
        auto *maiusculas = new QCheckBox(QStringLiteral("Diferenciar maiúsculas e minúsculas"), FindDialog);
        maiusculas->setObjectName(QStringLiteral("cbxMaiusculas"));
        auto *palavra = new QCheckBox(QStringLiteral("Palavra inteira"), FindDialog);
        palavra->setObjectName(QStringLiteral("cbxPalavraInteira"));
        auto *acima = new QRadioButton(QStringLiteral("Para cima"), FindDialog);
        acima->setObjectName(QStringLiteral("rbAcima"));
        auto *abaixo = new QRadioButton(QStringLiteral("Para baixo"), FindDialog);
        abaixo->setObjectName(QStringLiteral("rbAbaixo"));
        abaixo->setChecked(true);
        auto *botoes = new QDialogButtonBox(FindDialog);
        QPushButton *proximo = botoes->addButton(QStringLiteral("Localizar próxima"), QDialogButtonBox::AcceptRole);
        proximo->setDefault(true);
        botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
        auto *layout = new QVBoxLayout(FindDialog);
        for (QWidget *w : std::initializer_list<QWidget *>{texto, maiusculas, palavra, acima, abaixo, botoes})
            layout->addWidget(w);
        // Tied to the button and not to the box's accepted signal: the dialog stays open and each
        // click goes on to the next match. The lambda copies pointers to widgets that live as long
        // as the dialog.
        connect(proximo, &QPushButton::clicked, this, [=, this] {
            ProcurarProximo(texto->text(), abaixo->isChecked(), maiusculas->isChecked(), palavra->isChecked());
        });
        connect(botoes, &QDialogButtonBox::rejected, FindDialog, &QDialog::hide);
    }
    FindDialog->show();
    FindDialog->raise();
}

// To be called once on a new window, before it is shown. The initial folders are created before
// the load so that they appear in it. An id that is not positive, or that has no node, selects the
// root.
void TLibAgr::Iniciar(int idPrgAgr)
{
    VerificarAdministradorDoRepositorio();
    idParaSelecionar_ = idPrgAgr;
    CriarPastasIniciais(Empresa());
    CarregarPasta(raiz_, 0);
    raiz_->setExpanded(true);
    if (idPrgAgr <= 0 || !SelecionarPrgAgr(idPrgAgr))
        tvLibAgr->setCurrentItem(raiz_);
}

// Empties the root before loading, because CarregarPasta appends. The nodes are new ones
// afterwards: pointers to the old ones are dead, and selection and expanded folders are lost, so
// the caller selects again.
void TLibAgr::Recarregar()
{
    tvLibAgr->setUpdatesEnabled(false);
    carregando_ = true;
    qDeleteAll(raiz_->takeChildren());
    carregando_ = false;
    CarregarPasta(raiz_, 0);
    raiz_->setExpanded(true);
    tvLibAgr->setUpdatesEnabled(true);
}

// Walks the whole tree, as there is no index by id. Null also for a routine that exists but is not
// shown, such as one of type Gatilho or one whose folder is gone.
QTreeWidgetItem *TLibAgr::NoDaRotina(int idPrgAgr) const
{
    const QString chave = ChaveDeRotina(idPrgAgr);
    for (QTreeWidgetItemIterator it(tvLibAgr); *it; ++it)
        if ((*it)->data(0, RoleChave).toString() == chave)
            return *it;
    return nullptr;
}

bool TLibAgr::SelecionarPrgAgr(int idPrgAgr)
{
    if (idPrgAgr <= 0)
        return false;
    QTreeWidgetItem *no = NoDaRotina(idPrgAgr);
    if (!no)
        return false;
    tvLibAgr->setCurrentItem(no);
    tvLibAgr->scrollToItem(no);
    return true;
}

// Any node without a parent counts as the root, with id 0. A node made apart must therefore be
// placed in the tree before it is asked for its id. Raises on null, which covers callers that pass
// the current node when there is none.
int TLibAgr::ObterId(QTreeWidgetItem *no, QString &tipo) const
{
    if (!no)
        LevantarErro();
    if (!no->parent()) {
        tipo = QStringLiteral("raiz");
        return 0;
    }
    return IdDaChave(no->data(0, RoleChave).toString(), tipo);
}

QString TLibAgr::ObterDescricaoDoNo(QTreeWidgetItem *no) const
{
    return no ? no->data(0, RoleDescricao).toString() : QString();
}

// Taken from the node, with no query: it is as recent as the last write of RoleDescricao.
QString TLibAgr::ObterTipoDoNo(QTreeWidgetItem *no) const
{
    return TipoDaDescricao(ObterDescricaoDoNo(no));
}

QString TLibAgr::ObterLinguagemDoNo(QTreeWidgetItem *no) const
{
    return LinguagemDaDescricao(ObterDescricaoDoNo(no));
}

int TLibAgr::ObterIconeDoNo(QTreeWidgetItem *no) const
{
    return no ? no->data(0, RoleIcone).toInt() : -1;
}

// The number of menu calls is counted in the database each time a routine's hint is asked for, so
// it is current and is not kept in the node.
QString TLibAgr::ObterDica(QTreeWidgetItem *no) const
{
    if (!no)
        return {};
    QString tipo;
    const int id = ObterId(no, tipo);
    const bool rotina = tipo == u"PrgAgr";
    return DicaDoNo(ObterDescricaoDoNo(no), rotina, rotina ? ChamadasDoMenuAgregado(id, Empresa()) : 0);
}

// Appends to `no` the whole subtree of folder `idLibAgr`; 0 is the top level, where a row's parent
// is null or 0.
void TLibAgr::CarregarPasta(QTreeWidgetItem *no, int idLibAgr)
{
    // Every folder's items at once, in the order a folder's own statement gives them: two
    // statements for the whole tree rather than one for each folder.
    struct Item {
        int idLibAgr, idPrgAgr, ordem;
        QString legenda, tipo, status, linguagem, parametros;
    };
    // Children by the id of their parent folder.
    QHash<int, std::vector<Item>> itens;
    {
        db::Dataset pastas(QStringLiteral("qryPastas"));
        pastas.setLockType(db::LockType::ReadOnly);
        pastas.setConnection(&Empresa());
        pastas.setSql(QStringLiteral("select idLibAgr,itemDe,Legenda,Ordem from LibAgr"));
        pastas.open();
        for (pastas.first(); !pastas.eof(); pastas.next()) {
            const db::Field &pai = pastas.field(1);
            itens[pai.isNull() ? 0 : pai.asInteger()].push_back(
                {pastas.field(0).asInteger(), 0, pastas.field(3).asInteger(), pastas.field(2).asString(), {}, {}, {}, {}});
        }
        db::Dataset rotinas(QStringLiteral("qryRotinas"));
        rotinas.setLockType(db::LockType::ReadOnly);
        rotinas.setConnection(&Empresa());
        // Rows of these four types are left out of the tree. So is a row whose Tipo is null, since
        // in SQL a null satisfies neither "in" nor "not in".
        rotinas.setSql(QStringLiteral("select idPrgAgr,fkLibAgr,Nome,Ordem,Parametros,Tipo,Status,Linguagem from PrgAgr "
                                      "where Tipo not in ('Gatilho','Cálculo','Validação','Propagação')"));
        rotinas.open();
        for (rotinas.first(); !rotinas.eof(); rotinas.next()) {
            const db::Field &pai = rotinas.field(1);
            itens[pai.isNull() ? 0 : pai.asInteger()].push_back(
                {0, rotinas.field(0).asInteger(), rotinas.field(3).asInteger(), rotinas.field(2).asString(),
                 Texto(rotinas, "Tipo"), Texto(rotinas, "Status"), Texto(rotinas, "Linguagem"),
                 Texto(rotinas, "Parametros").trimmed()});
        }
    }
    // Stable, and folders were read first: a folder and a routine that both have order 10 show the
    // folder before the routine.
    for (auto it = itens.begin(); it != itens.end(); ++it)
        std::stable_sort(it->begin(), it->end(), [](const Item &a, const Item &b) { return a.ordem < b.ordem; });

    const bool antes = carregando_;
    carregando_ = true;
    // Keeps the tree's own signals from running the handlers for each of the nodes added.
    const QSignalBlocker bloqueio(tvLibAgr);
    // A routine whose folder is gone hangs on no node and is never shown.
    std::function<void(QTreeWidgetItem *, int)> carregar = [&](QTreeWidgetItem *destino, int pasta) {
        // A plain lookup, not operator[]: that would insert an entry for each empty folder, and
        // the hash could then move the lists the outer calls of this recursion are still walking.
        const auto it = itens.constFind(pasta);
        if (it == itens.constEnd())
            return;
        // Made apart and put under their folder together: one insertion a folder.
        QList<QTreeWidgetItem *> filhos;
        filhos.reserve(qsizetype(it->size()));
        for (const Item &i : *it) {
            // Folder rows were stored with idPrgAgr 0. A folder gets its own children before it is
            // put under its parent, so a branch enters the tree complete.
            if (i.idPrgAgr < 1) {
                QTreeWidgetItem *pasta = AcrescentarPasta(nullptr, i.idLibAgr, i.legenda);
                carregar(pasta, i.idLibAgr);
                filhos << pasta;
            } else {
                filhos << AcrescentarPrgAgr(nullptr, i.idPrgAgr, i.legenda, i.tipo, i.status, i.linguagem, i.parametros, true);
            }
        }
        destino->addChildren(filhos);
    };
    carregar(no, idLibAgr);
    carregando_ = antes;
}

// With a null `no` the item is returned apart and belongs to the caller until it is added to a
// parent; otherwise it goes in as the last child.
QTreeWidgetItem *TLibAgr::AcrescentarPasta(QTreeWidgetItem *no, int idLibAgr, const QString &legenda)
{
    const bool antes = carregando_;
    carregando_ = true;
    auto *pasta = no ? new QTreeWidgetItem(no, QStringList{legenda}) : new QTreeWidgetItem(QStringList{legenda});
    pasta->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled
                    | Qt::ItemIsDropEnabled);
    pasta->setData(0, RoleChave, ChaveDePasta(idLibAgr));
    pasta->setData(0, RoleLegenda, legenda);
    DefinirIconeDoNo(pasta, IconeDaPasta);
    carregando_ = antes;
    return pasta;
}

// Three ways to place the node. With a null `no` it stays apart; as a child, or when `no` is the
// root, it goes last under `no`; otherwise it goes right after `no` under the same folder, so a
// copy of the routine at index 2 lands at index 3. The database order is not touched here.
QTreeWidgetItem *TLibAgr::AcrescentarPrgAgr(QTreeWidgetItem *no, int idPrgAgr, const QString &nome, const QString &tipo,
                                            const QString &status, const QString &linguagem, const QString &parametros,
                                            bool comoFilho)
{
    const bool antes = carregando_;
    carregando_ = true;
    QTreeWidgetItem *rotina = new QTreeWidgetItem(QStringList{nome});
    if (!no) {
        // Left apart for its caller to place.
    } else if (comoFilho || !no->parent()) {
        no->addChild(rotina);
    } else {
        QTreeWidgetItem *pai = no->parent();
        pai->insertChild(pai->indexOfChild(no) + 1, rotina);
    }
    rotina->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled);
    rotina->setData(0, RoleChave, ChaveDeRotina(idPrgAgr));
    rotina->setData(0, RoleLegenda, nome);
    rotina->setData(0, RoleDescricao, DescricaoDaRotina(tipo, linguagem, parametros));
    DefinirIconeDoNo(rotina, IconeDaRotina(tipo, status));
    carregando_ = antes;
    return rotina;
}

void TLibAgr::DefinirIconeDoNo(QTreeWidgetItem *no, int icone)
{
    // Not a caption typed: the change handler leaves it alone.
    const bool antes = carregando_;
    carregando_ = true;
    no->setData(0, RoleIcone, icone);
    no->setIcon(0, IconeDoIndice(icone));
    // The earlier value comes back rather than false: AcrescentarPasta and AcrescentarPrgAgr call
    // this with the flag raised and still need it afterwards.
    carregando_ = antes;
}

// The stored order of the last child shown, read from its own table since it may be a folder or a
// routine. Callers add 10: after a last child with 30 the new item gets 40, and in an empty folder
// 10.
int TLibAgr::ObterUltimaOrdemDaPasta(QTreeWidgetItem *no) const
{
    if (!no || no->childCount() == 0)
        return 0;
    QString tipo;
    const int id = ObterId(no->child(no->childCount() - 1), tipo);
    auto q = std::make_unique<db::Dataset>(QStringLiteral("qryOrdem"));
    q->setLockType(db::LockType::ReadOnly);
    q->setConnection(&Empresa());
    if (tipo == u"LibAgr")
        q->setSql(QStringLiteral("select Ordem from LibAgr where idLibAgr=:id"));
    else if (tipo == u"PrgAgr")
        q->setSql(QStringLiteral("select Ordem from PrgAgr where idPrgAgr=:id"));
    else
        LevantarErro();
    q->paramByName(QStringLiteral("id")).setValue(id);
    q->open();
    return q->isEmpty() ? 0 : q->field(0).asInteger();
}

// Stores the order of `no` and its siblings as they now stand in the tree, so the tree must be
// rearranged first. The root has no siblings and raises.
void TLibAgr::Renumerar(QTreeWidgetItem *no)
{
    QTreeWidgetItem *pai = no ? no->parent() : nullptr;
    if (!pai)
        LevantarErro();
    QStringList chaves;
    for (int i = 0; i < pai->childCount(); ++i)
        chaves << pai->child(i)->data(0, RoleChave).toString();
    RenumerarItens(chaves, Empresa());
}

bool TLibAgr::PodeSoltar(QTreeWidgetItem *arrastado, QTreeWidgetItem *alvo) const
{
    if (!arrastado || !alvo || arrastado == raiz_)
        return false;
    QString tipoDoAlvo;
    ObterId(alvo, tipoDoAlvo);
    // Beside the target, the target is a sibling and may be anything but the root; inside it, the
    // target has to be able to hold items, so a routine is refused.
    if (InserirDepois || InserirAntes) {
        if (tipoDoAlvo == u"raiz")
            return false;
    } else if (tipoDoAlvo != u"raiz" && tipoDoAlvo != u"LibAgr") {
        return false;
    }
    if (alvo == arrastado || alvo == arrastado->parent())
        return false;
    QTreeWidgetItem *pai = arrastado->parent();
    // Refuses a drop that would leave the item where it is: the item at index 3 dropped after the
    // one at index 2, or before the one at index 4.
    const int i = pai->indexOfChild(arrastado);
    if (InserirDepois && i > 0 && pai->child(i - 1) == alvo)
        return false;
    if (InserirAntes && i + 1 < pai->childCount() && pai->child(i + 1) == alvo)
        return false;
    // Climbs from the target to the root. Meeting the dragged node on the way means a folder
    // dropped into its own branch, which would cut that branch off from the root.
    for (QTreeWidgetItem *p = alvo->parent(); p; p = p->parent())
        if (p == arrastado)
            return false;
    return true;
}

void TLibAgr::Soltar(QTreeWidgetItem *arrastado, QTreeWidgetItem *alvo)
{
    VerificarAdministradorDoRepositorio();
    TAmpulheta ampulheta;
    const bool dentro = !InserirDepois && !InserirAntes;
    // Beside the target the new folder is the target's own. PodeSoltar has refused the root there;
    // if it came anyway, its null parent would raise in ObterId.
    QTreeWidgetItem *novoPai = dentro ? alvo : alvo->parent();
    QString tipoDoPai, tipo;
    const int idPai = ObterId(novoPai, tipoDoPai);
    const int id = ObterId(arrastado, tipo);
    if (tipo != u"LibAgr" && tipo != u"PrgAgr")
        LevantarErro();
    // Inside a folder the item goes last. Beside a target 0 is passed and the position is given by
    // the list of keys instead.
    const int ordem = dentro ? ObterUltimaOrdemDaPasta(alvo) + 10 : 0;

    // The sibling row as it will be, numbered with the move in one transaction.
    QStringList chaves;
    // The siblings are listed without the dragged item, which is put in next to the target. From
    // A, B, C, dragging A after B gives B, A, C. An item coming from another folder is simply
    // added at its place. The list stays empty for a drop inside.
    if (!dentro) {
        const QString minha = arrastado->data(0, RoleChave).toString();
        for (int i = 0; i < novoPai->childCount(); ++i) {
            QTreeWidgetItem *irmao = novoPai->child(i);
            if (irmao == arrastado)
                continue;
            if (irmao == alvo && InserirAntes)
                chaves << minha;
            chaves << irmao->data(0, RoleChave).toString();
            if (irmao == alvo && InserirDepois)
                chaves << minha;
        }
    }
    // Stored before the tree is touched: if this raises, the nodes stay where they were and
    // SoltarAqui shows the message.
    MoverItemDoRepositorio(tipo, id, tipoDoPai == u"raiz" ? 0 : idPai, ordem, chaves, Empresa());

    const bool antes = carregando_;
    carregando_ = true;
    QTreeWidgetItem *paiAntigo = arrastado->parent();
    // Taken out before the target's index is asked, since removal can shift it. With A, B, C and A
    // going after B, B is then at 0 and A enters at 1; the index from before the removal would put
    // it after C.
    paiAntigo->takeChild(paiAntigo->indexOfChild(arrastado));
    if (dentro)
        alvo->addChild(arrastado);
    else
        novoPai->insertChild(novoPai->indexOfChild(alvo) + (InserirDepois ? 1 : 0), arrastado);
    carregando_ = antes;
    tvLibAgr->setCurrentItem(arrastado);
}

// Called for each change of an item, so typing is told apart by two tests: carregando_ is down and
// the text differs from the caption stored. A caption typed back to what it was stores nothing.
void TLibAgr::AoEditarLegenda(QTreeWidgetItem *no)
{
    if (carregando_ || !no || no == raiz_)
        return;
    const QString guardada = no->data(0, RoleLegenda).toString();
    const QString digitada = no->text(0);
    if (digitada == guardada)
        return;
    // Puts the stored caption back after a refusal. The flag can go straight to false here and
    // below, because the handler has already returned if it was raised on entry.
    auto voltar = [&] {
        carregando_ = true;
        no->setText(0, guardada);
        carregando_ = false;
    };
    try {
        VerificarAdministradorDoRepositorio();
        QString tipo;
        const int id = ObterId(no, tipo);
        QString nova = digitada;
        if (tipo == u"LibAgr") {
            RenomearPasta(id, nova, Empresa());
        } else if (tipo == u"PrgAgr") {
            // A routine's name is an identifier: its object's, its unit's, its window's.
            nova = CriarIdentificadorValido(nullptr, digitada);
            // No parameter list is passed, as only the name changes here; ipmEditarParametrosClick
            // passes one. The icon is redrawn from the status the rename returns.
            const QString status = RenomearPrgAgr(*motor_, id, nova, std::nullopt, Empresa());
            DefinirIconeDoNo(no, IconeDaRotina(ObterTipoDoNo(no), status));
        } else {
            LevantarErro();
        }
        carregando_ = true;
        // What was stored is shown, which for a routine may differ from what was typed.
        // RoleLegenda follows, or the next change of this item would be taken for a new rename.
        no->setText(0, nova);
        no->setData(0, RoleLegenda, nova);
        carregando_ = false;
    } catch (const EErro &e) {
        voltar();
        MensagemErro(e.Mensagem());
    } catch (const std::exception &e) {
        voltar();
        MensagemErro(QString::fromUtf8(e.what()));
    }
}

// Raises for the root, for a folder and when nothing is current, so the routine actions need no
// test of their own.
int TLibAgr::RotinaSelecionada() const
{
    QString tipo;
    const int id = ObterId(tvLibAgr->currentItem(), tipo);
    if (tipo != u"PrgAgr")
        LevantarErro();
    return id;
}

// Hides each entry and then shows those that suit the current node. For a routine it also keeps
// language, type, status and timer, which ExecutarAutomaticamente relies on, so it must run for a
// node before its actions do.
void TLibAgr::ppmMenuPopup()
{
    for (QAction *a : ppmMenu->actions())
        a->setVisible(false);
    QTreeWidgetItem *no = tvLibAgr->currentItem();
    QString tipo;
    const int id = ObterId(no, tipo);
    if (tipo == u"raiz" || tipo == u"LibAgr") {
        ipmNovaPasta->setVisible(true);
        ipmNovaTela->menuAction()->setVisible(true);
        ipmNovaRotina->menuAction()->setVisible(true);
        if (tipo == u"LibAgr" && no->childCount() == 0)
            ipmExcluir->setVisible(true);
        return;
    }
    if (tipo != u"PrgAgr")
        return;
    ipmExcluir->setVisible(true);
    ipmDuplicar->setVisible(true);
    // Read from the database, not from the node, because status, timer and parameters can have
    // changed since the tree was loaded.
    auto rotina = LerRotina(id);
    linguagemDoMenu_ = Texto(*rotina, "Linguagem");
    tipoDoMenu_ = Texto(*rotina, "Tipo");
    statusDoMenu_ = Texto(*rotina, "Status");
    const db::Field &timer = rotina->fieldByName(QStringLiteral("Timer"));
    // Null means not scheduled and is kept apart from 0, which means at start.
    timerDoMenu_ = timer.isNull() ? std::nullopt : std::optional<int>(timer.asInteger());
    const QString parametros = Texto(*rotina, "Parametros");
    // These two decide at the end whether editing is offered. Only the VCL branch can set chamada,
    // so routines in other languages can be edited whatever their status.
    bool ativa = true, chamada = false;
    // Pascal routines too: the scheduler runs only active ones.
    if (linguagemDoMenu_ == u"SQL" || linguagemDoMenu_ == u"VCL" || linguagemDoMenu_ == u"Pascal") {
        ipmInativar->setVisible(true);
        if (statusDoMenu_ == u"Ativo") {
            ipmInativar->setText(QStringLiteral("Desativar"));
        } else {
            ipmInativar->setText(QStringLiteral("Ativar"));
            ativa = false;
        }
    }
    if (linguagemDoMenu_ == u"VCL") {
        ipmMenu->setVisible(true);
        ipmMenuItens->clear();
        const TMenuAgregadoDoRepositorio &menu = MenuAgregado();
        int quantidade = 0;
        QStringList itens;
        // With a listing function, both the count and the items come from it; without one only the
        // count is known, the list stays empty and the entry gets no sub-menu.
        if (menu.Listar)
            itens = LerCommaText(menu.Listar(id, quantidade));
        else
            quantidade = ChamadasDoMenuAgregado(id, Empresa());
        // Disabled when no function opens the menu, since ipmMenuClick would raise.
        ipmMenu->setEnabled(bool(menu.Executar));
        if (quantidade > 0) {
            chamada = true;
            ipmMenu->setText(QStringLiteral("Chamado do menu agregado"));
            const QString sistema = menu.DescricaoDoSistemaSelecionado ? menu.DescricaoDoSistemaSelecionado() : QString();
            for (const QString &item : itens) {
                // Each item is "id=caption": "12=/Vendas" gives the id 12 and the caption
                // "/Vendas". The split is at the first equals sign, so a caption may contain
                // others.
                const qsizetype igual = item.indexOf(u'=');
                const int idMenuAgr = item.left(igual).toInt();
                const QString legenda = item.mid(igual + 1);
                QAction *a = ipmMenuItens->addAction(legenda);
                a->setData(idMenuAgr);
                // Items of another system than the one selected cannot be shown from here.
                a->setEnabled(legenda.startsWith(u'/') || (!sistema.isEmpty() && legenda.startsWith(sistema)));
                connect(a, &QAction::triggered, this, [this, idMenuAgr] { ipmMenuClick(idMenuAgr); });
            }
            ipmMenu->setMenu(itens.isEmpty() ? nullptr : ipmMenuItens);
        } else {
            ipmMenu->setText(QStringLiteral("Abrir menu agregado"));
            // Detaches the sub-menu that an earlier routine may have left on the entry. The
            // sub-menu itself belongs to ppmMenu and is used again.
            ipmMenu->setMenu(static_cast<QMenu *>(nullptr));
        }
        const QString base = ObterValorDeParametro(QStringLiteral("NomeTelaBase"), parametros);
        if (!base.isEmpty()) {
            ipmChamarDoMenuPrincipal->setVisible(true);
            const bool padrao = ObterIdPrgAgrChamadoDoMenuPrincipal(base) == id;
            ipmChamarDoMenuPrincipal->setChecked(padrao);
            chamada = chamada || padrao;
        }
        bool ok = false;
        // A missing or non-numeric Versao leaves ok false and the entry hidden. Reports made by
        // NovoPrgAgr get Versao 1 and so have it.
        const int versao = ObterValorDeParametro(QStringLiteral("Versao"), parametros).toInt(&ok);
        if (tipoDoMenu_ == u"Relatório" && ok && versao == 1)
            ipmEditarDefinicao->setVisible(true);
    }
    if (linguagemDoMenu_ == u"Pascal" && tipoDoMenu_ == u"Pascal") {
        ipmExecutarAutomaticamente->menuAction()->setVisible(true);
        // An empty timer is equal to no number, 0 included, so a routine that is not scheduled
        // shows no mark at all.
        ipmExecutarAutomaticamenteIniciar->setChecked(timerDoMenu_ == 0);
        ipmExecutarAutomaticamente5minutos->setChecked(timerDoMenu_ == 5);
        ipmExecutarAutomaticamente15minutos->setChecked(timerDoMenu_ == 15);
        ipmExecutarAutomaticamente60minutos->setChecked(timerDoMenu_ == 60);
    }
    // An active routine that is in use, by the aggregated menu or as the default of its base
    // screen, cannot be edited from here; its parameters still can. Once deactivated, Editar
    // returns at the next popup, and a double click works again too.
    if (!ativa || !chamada) {
        ipmEditar->setVisible(true);
        if (linguagemDoMenu_ == u"VCL")
            ipmEditarFonte->setVisible(true);
    }
    ipmEditarParametros->setVisible(true);
}

void TLibAgr::ipmMenuClick(int idMenuAgr)
{
    VerificarAdministradorDoRepositorio();
    if (!MenuAgregado().Executar)
        LevantarErro();
    TAmpulheta ampulheta;
    MenuAgregado().Executar(idMenuAgr);
}

// The window keeps the dataset, so the reference holds until the next call replaces it. If the new
// routine cannot be read, the earlier dataset is still in place.
const db::Dataset &TLibAgr::AbrirPrgAgrPorId(int idPrgAgr)
{
    qryPrgAgrPorId_ = LerRotina(idPrgAgr);
    return *qryPrgAgrPorId_;
}

void TLibAgr::ipmNovaPastaClick()
{
    VerificarAdministradorDoRepositorio();
    QTreeWidgetItem *no = tvLibAgr->currentItem();
    QString tipo;
    const int id = ObterId(no, tipo);
    if (tipo != u"raiz" && tipo != u"LibAgr")
        LevantarErro();
    const QString legenda = QStringLiteral("Nova pasta");
    // The order comes from the number of children: with three of them the folder gets 40. The root
    // is stored as parent 0.
    const int nova = CriarPasta(tipo == u"raiz" ? 0 : id, legenda, no->childCount() * 10 + 10, Empresa());
    QTreeWidgetItem *pasta = AcrescentarPasta(no, nova, legenda);
    no->setExpanded(true);
    tvLibAgr->setCurrentItem(pasta);
    // The folder already exists under its provisional name; what is typed now goes through
    // AoEditarLegenda as an ordinary rename, and leaving the editor keeps "Nova pasta".
    tvLibAgr->editItem(pasta);
}

void TLibAgr::NovoPrgAgr(const QString &tipoDoMenu)
{
    VerificarAdministradorDoRepositorio();
    QTreeWidgetItem *no = tvLibAgr->currentItem();
    QString tipoDoNo;
    const int idPasta = ObterId(no, tipoDoNo);
    if (tipoDoNo != u"raiz" && tipoDoNo != u"LibAgr")
        LevantarErro();
    // "Base" is a menu name: the routine is of type Tela. SQL and Pascal are languages as well as
    // types; the rest are VCL.
    const QString tipo = tipoDoMenu == u"Base" ? QStringLiteral("Tela") : tipoDoMenu;
    const QString linguagem = tipo == u"SQL" || tipo == u"Pascal" ? tipo : QStringLiteral("VCL");
    QString texto = QStringLiteral("Nome=") + CriarIdentificadorValido(nullptr, tipo);
    int id = 0;
    QString nome, tipoDaRotina, lista;
    // Goes round until a routine is created; cancelling the editor leaves with nothing stored.
    // `texto` is declared outside, so it keeps what was typed from one round to the next.
    while (id == 0) {
        if (!EditarListaDeValores(texto, MontarModeloDeParametros(tipo), tipo + QStringLiteral(": Parâmetros"), true))
            return;
        TAmpulheta ampulheta;
        // The name has its own column, so it is taken out of the list that goes into Parametros.
        lista = RetirarParametro(texto, QStringLiteral("Nome"), &nome);
        nome = nome.trimmed();
        tipoDaRotina = tipo;
        if (tipo == u"SQL") {
            QString escolhido;
            // For SQL the type chosen in the editor replaces the generic "SQL" and also has its
            // own column. With none chosen it is "Pré-analisar".
            lista = RetirarParametro(lista, QStringLiteral("Tipo"), &escolhido);
            tipoDaRotina = escolhido.isEmpty() ? QStringLiteral("Pré-analisar") : escolhido;
        }
        // Applied after the editor closes, so these values replace whatever was typed for Classe
        // or Versao.
        if (tipo == u"Edição")
            lista = AlterarValorDeParametro(QStringLiteral("Classe"), QStringLiteral("TAutoEdicao"), lista);
        else if (tipo == u"Tela")
            lista = AlterarValorDeParametro(QStringLiteral("Classe"), QStringLiteral("TFormBase"), lista);
        else if (tipo == u"Consulta" || tipo == u"Listagem" || tipo == u"Relatório")
            lista = AlterarValorDeParametro(QStringLiteral("Versao"), QStringLiteral("1"), lista);
        try {
            id = CriarPrgAgr(*motor_, {tipoDoNo == u"raiz" ? 0 : idPasta, nome, linguagem, tipoDaRotina, lista,
                                       ObterUltimaOrdemDaPasta(no) + 10},
                             Empresa());
        } catch (const EErro &e) {
            // A repeated name is recognised by its message text, so that text must go on coming
            // from MensagemDeNomeRepetido on both sides. Any other failure goes on to the caller.
            if (e.Mensagem() != MensagemDeNomeRepetido(linguagem))
                throw;
            // The editor opens again on what the operator typed.
            MensagemErro(e.Mensagem());
        }
    }
    QTreeWidgetItem *rotina = AcrescentarPrgAgr(no, id, nome, tipoDaRotina, QString(), linguagem, lista, true);
    no->setExpanded(true);
    tvLibAgr->setCurrentItem(rotina);
}

void TLibAgr::ipmEditarClick()
{
    VerificarAdministradorDoRepositorio();
    TAmpulheta ampulheta;
    QTreeWidgetItem *no = tvLibAgr->currentItem();
    const int id = RotinaSelecionada();
    // The type kept in the node chooses the editor. A type that fits none of the three branches
    // opens nothing and gives no message.
    const QString tipo = ObterTipoDoNo(no);
    if (tipo == u"Pascal") {
        ExecutarEdicaoDeCodigoPascal(this, id, true);
    } else if (TiposDeRotinaSQL().contains(tipo)) {
        AbrirEdicaoDeCodigoSQL(this, id, motor_);
    } else if (TiposDeTela().contains(tipo)) {
        // Without a registered function the error names the screen, rather than the call failing
        // on an empty function.
        if (!ExecutorDeTelas())
            throw EErro(QStringLiteral("Não há como abrir a tela '%1' por aqui").arg(no->text(0)));
        ExecutorDeTelas()(this, id);
    }
}

void TLibAgr::ipmEditarParametrosClick()
{
    VerificarAdministradorDoRepositorio();
    QTreeWidgetItem *no = tvLibAgr->currentItem();
    const int id = RotinaSelecionada();
    auto rotina = LerRotina(id);
    const QString nome = Texto(*rotina, "Nome");
    const QString linguagem = Texto(*rotina, "Linguagem");
    const QString tipo = Texto(*rotina, "Tipo");
    const QString armazenados = Texto(*rotina, "Parametros");
    // The dataset is released before the editor opens, so no cursor stays open while the operator
    // types.
    rotina.reset();
    QStringList entradas = LerCommaText(armazenados);
    // The name is edited as if it were the first parameter and is taken out again before anything
    // is stored.
    entradas.prepend(QStringLiteral("Nome=") + nome);
    QString texto = MontarCommaText(entradas);
    const TModeloDeParametros modelo =
        MontarModeloDeParametros(ObterNomeDaModificacao(linguagem, tipo, texto), nullptr, {}, QStringLiteral("update"));
    if (!EditarListaDeValores(texto, modelo, QStringLiteral("Customização de tela: Parâmetros"), true))
        return;
    TAmpulheta ampulheta;
    QString novoNome;
    const QString editados = RetirarParametro(texto, QStringLiteral("Nome"), &novoNome);
    novoNome = novoNome.trimmed();
    // The edited list is merged with the stored one instead of replacing it.
    const QString mesclados = MesclarParametros(armazenados, editados);
    QString status;
    // An emptied name is taken as no change of name, not as an error: the parameters are still
    // stored.
    if (novoNome.isEmpty() || novoNome == nome) {
        db::Params p;
        // An empty list is stored as null, not as an empty text.
        p.add(db::Param(QStringLiteral("Parametros"))).setValue(mesclados.isEmpty() ? QVariant() : QVariant(mesclados));
        p.add(db::Param(QStringLiteral("id"))).setValue(id);
        Empresa().execute(QStringLiteral("update PrgAgr set Parametros=:Parametros where idPrgAgr=:id"), p);
    } else {
        // Name and parameters go in the same call, and the node takes the new caption only once it
        // has returned.
        status = RenomearPrgAgr(*motor_, id, novoNome, mesclados, Empresa());
        carregando_ = true;
        no->setText(0, novoNome);
        no->setData(0, RoleLegenda, novoNome);
        carregando_ = false;
        DefinirIconeDoNo(no, IconeDaRotina(tipo, status));
    }
    carregando_ = true;
    // Hints and the choice of editor read the description, so it is rewritten from the merged list
    // even when the name stayed the same.
    no->setData(0, RoleDescricao, DescricaoDaRotina(tipo, linguagem, mesclados));
    carregando_ = false;
}

void TLibAgr::ipmEditarDefinicaoClick()
{
    VerificarAdministradorDoRepositorio();
    TAmpulheta ampulheta;
    QTreeWidgetItem *no = tvLibAgr->currentItem();
    const int id = RotinaSelecionada();
    if (!no || id <= 0 || !EditarRelger(id, this))
        return;
    // The report's number went into the routine's parameters: the node follows them.
    auto rotina = LerRotina(id);
    const QString descricao = DescricaoDaRotina(Texto(*rotina, "Tipo"), Texto(*rotina, "Linguagem"), Texto(*rotina, "Parametros"));
    carregando_ = true;
    no->setData(0, RoleDescricao, descricao);
    carregando_ = false;
}

void TLibAgr::ExecutarAutomaticamente(int minutos)
{
    VerificarAdministradorDoRepositorio();
    const int id = RotinaSelecionada();
    // The entry's mark toggles: the one marked goes off, another replaces it.
    const std::optional<int> valor = timerDoMenu_ == minutos ? std::nullopt : std::optional<int>(minutos);
    // With 15 stored, choosing 15 clears the schedule and choosing 5 stores 5. Choosing "Ao
    // iniciar" stores 0, which is a schedule and not its absence. The value compared is the one
    // the last popup read.
    DefinirAgendamentoDaRotina(id, valor, Empresa());
    timerDoMenu_ = valor;
}

void TLibAgr::ipmInativarClick()
{
    VerificarAdministradorDoRepositorio();
    TAmpulheta ampulheta;
    QTreeWidgetItem *no = tvLibAgr->currentItem();
    const int id = RotinaSelecionada();
    // Turns the stored status round and returns the new one; the icon follows it, and the menu's
    // caption is set at the next popup.
    statusDoMenu_ = AlternarAtivacaoDaRotina(*motor_, id, Empresa());
    DefinirIconeDoNo(no, IconeDaRotina(ObterTipoDoNo(no), statusDoMenu_));
}

void TLibAgr::ipmDuplicarClick()
{
    VerificarAdministradorDoRepositorio();
    QTreeWidgetItem *no = tvLibAgr->currentItem();
    QTreeWidgetItem *copia = nullptr;
    {
        // The block ends before the caption editor opens, so the hourglass and the dataset are
        // gone by the time the operator types.
        TAmpulheta ampulheta;
        const int id = RotinaSelecionada();
        const int novo = motor_->DuplicarPrgAgr(id, true, false, false, false, false);
        auto rotina = LerRotina(novo);
        // Read back from the new row, whose name need not be the original's, and placed right
        // after the original.
        copia = AcrescentarPrgAgr(no, novo, Texto(*rotina, "Nome"), Texto(*rotina, "Tipo"), Texto(*rotina, "Status"),
                                  Texto(*rotina, "Linguagem"), Texto(*rotina, "Parametros").trimmed(), false);
        // The copy stands between two siblings, so the whole row is numbered again from the tree;
        // this has to come after the node is inserted.
        Renumerar(no);
    }
    tvLibAgr->setCurrentItem(copia);
    tvLibAgr->editItem(copia);
}

void TLibAgr::ipmExcluirClick()
{
    VerificarAdministradorDoRepositorio();
    QTreeWidgetItem *no = tvLibAgr->currentItem();
    QString tipo;
    const int id = ObterId(no, tipo);
    if (tipo == u"LibAgr") {
        // Tested again although the menu hides the entry for a folder with children: deleting the
        // node would take its children with it.
        if (no->childCount() > 0)
            LevantarErro();
        TAmpulheta ampulheta;
        ExcluirPasta(id, Empresa());
        delete no;
        return;
    }
    if (tipo != u"PrgAgr")
        LevantarErro();
    // Asked for routines only; an empty folder is deleted without a question.
    if (MensagemPergunta(QStringLiteral("Você confirma a exclusão deste item ?"), 4 | 0x100) == 7)
        return;
    TAmpulheta ampulheta;
    motor_->ExcluirPrgAgr(id);
    // Only after the row is gone: if the deletion raises, the node stays. Deleting an item also
    // takes it out of the tree. The editors are then closed by the id read earlier, as the node
    // can no longer be asked.
    delete no;
    FecharEdicaoDeCodigoSQL(this, id);
    FecharEdicaoDeCodigoPascal(this, id);
}

void TLibAgr::closeEvent(QCloseEvent *evento)
{
    // Its code editors and the screens started from it answer first.
    if (FormsAceitamOFechamento(this, evento))
        QWidget::closeEvent(evento);
}

bool TLibAgr::eventFilter(QObject *objeto, QEvent *evento)
{
    // Hints are worked out when asked for, not stored in each node, as they may need a query. Over
    // empty space, or where the hint is empty, the one on screen is hidden. Returning true keeps
    // Qt from handling the event as well.
    if (objeto == tvLibAgr->viewport() && evento->type() == QEvent::ToolTip) {
        auto *ajuda = static_cast<QHelpEvent *>(evento);
        const QString dica = ObterDica(tvLibAgr->itemAt(ajuda->pos()));
        if (dica.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(ajuda->globalPos(), dica, tvLibAgr);
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

// Looks first among the main window's direct children and then among the top-level windows, which
// also covers a window opened without a main window. Null when none is open.
TLibAgr *RepositorioAberto()
{
    QMainWindow *principal = ui::mainWindow();
    if (principal)
        if (auto *r = principal->findChild<TLibAgr *>(QString(), Qt::FindDirectChildrenOnly))
            return r;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *r = qobject_cast<TLibAgr *>(w))
            return r;
    return nullptr;
}

void AbrirRepositorioDeCustomizacaoNaJanela(int idPrgAgr)
{
    VerificarAdministradorDoRepositorio();
    if (TLibAgr *aberto = RepositorioAberto()) {
        // The routine may have been created after the tree was loaded, so a miss reloads once and
        // tries again. If it is still not found, the window comes to the front all the same. An id
        // of 0 or less leaves the selection alone.
        if (idPrgAgr > 0 && !aberto->SelecionarPrgAgr(idPrgAgr)) {
            aberto->Recarregar();
            aberto->SelecionarPrgAgr(idPrgAgr);
        }
        ui::bringToFront(aberto);
        return;
    }
    // Loaded before it is shown. If the load raises, the window is deleted by hand, since it has
    // not been opened and no close event would free it; the error goes on to the caller.
    auto *janela = new TLibAgr(ui::mainWindow());
    try {
        janela->Iniciar(idPrgAgr);
    } catch (...) {
        delete janela;
        throw;
    }
    MostrarForm(janela);
}

// Replaces the function registered before. An empty one makes ipmEditarClick raise for screens
// again.
void DefinirExecutarTelaDoRepositorio(std::function<void(QObject *dono, int idPrgAgr)> executar)
{
    ExecutorDeTelas() = std::move(executar);
}

// Replaces the whole set at once: a function left empty in `menu` is not kept from the earlier
// registration.
void DefinirMenuAgregadoDoRepositorio(TMenuAgregadoDoRepositorio menu)
{
    MenuAgregado() = std::move(menu);
}

void RegistrarRepositorioDeCustomizacao()
{
    // Registers the way in and opens nothing; the window is found or created when the registered
    // function is called.
    DefinirAbrirRepositorioDeCustomizacao([](int idPrgAgr) { AbrirRepositorioDeCustomizacaoNaJanela(idPrgAgr); });
}
