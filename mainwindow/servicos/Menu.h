#pragma once
#include "mainwindow/servicos/IdDoItem.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>
#include <source_location>
#include <span>
#include <vector>

class QAction;
class QMenuBar;
class QObject;
struct TSolicitante;

// How a menu item's handler surrounds its action.
enum class TFormaDoManipulador : unsigned char {
    Nenhuma = 0,        // submenus and separators
    Padrao = 1,         // requester, CriarMDConsultas, requester again, hourglass, action
    SemMDConsultas = 2, // requester and hourglass
    AmpulhetaAntes = 3, // hourglass already held while CriarMDConsultas runs
    SemAmpulheta = 4,   // requester and CriarMDConsultas, no hourglass
    Vazio = 5,          // the item exists and does nothing
    Encaminhamento = 6, // the action runs another item's handler
    SomenteAcao = 7,    // the action alone
};

// One item of the main menus, as data/menu/menu.txt gives it. A top-level item's Pai is
// the main menu that holds it: "Menu" (the shared one) or a system's ("MenuBO", ...).
struct TItemDeMenu {
    const char *Nome;
    const char *Legenda;
    const char *Pai;
    int Tag;
    const char *Dica;
    const char *Atalho;
    TFormaDoManipulador Forma;
    const char *Modulo; // the module that registers the item's action; empty when it has none
    const char *Acao;
};

// The whole table in menu order (generated at build time).
std::span<const TItemDeMenu> ItensDoMenu();
// The row of a constant of ItensDoMenu.h.
const TItemDeMenu &ItemDoMenu(TIdDoItem item);

// Case is ignored, as everywhere an item is looked up by name.
const TItemDeMenu *LocalizarItemDoMenu(const QString &nome);
// The name as every lookup of an item compares it: case-folded.
QString ChaveDoItemDoMenu(const QString &nome);
// Direct children in menu order; `nome` may be an item or a main menu. The list lives as
// long as the program.
const std::vector<const TItemDeMenu *> &FilhosDoItem(const QString &nome);
// One of the 19 systems: its code (the value of SistemaSelecionado and of PERMISS.SISTEMA),
// description, text and picture in the control bar, main menu and the menu that lists the
// open windows.
struct TSistema {
    const char *Codigo;
    const char *Descricao;
    const char *TextoDaLista;
    int Imagem;
    const char *Menu;
    const char *MenuDeJanelas;
};
std::span<const TSistema> SistemasDoMenu();
const TSistema *SistemaPorCodigo(const QString &codigo);
// By its text in the control bar and the group editor's list.
const TSistema *SistemaPorTexto(const QString &texto);

// "Menu" and the 19 systems' menus.
bool EhMenuPrincipal(const QString &nome);
// The main menu of a system code ("BO" -> "MenuBO"); empty for an unknown code.
QString MenuDoSistema(const QString &codigo);
bool EhSeparador(const TItemDeMenu &item);

// The Tag an item carries now: the table's, unless the connection changed it (company
// parameters and installation options switch items off with -1 and on with their code).
int TagDoItem(const QString &nome);
void DefinirTagDoItem(const QString &nome, int tag);
// Items hidden whatever their Tag says, until shown again (false) or all are reset.
void OcultarItemDoMenu(const QString &nome, bool oculto = true);
bool ItemDoMenuOculto(const QString &nome);
// Back to the table's Tags and to no hidden items (at disconnection).
void RestaurarItensDoMenu();

// The standard items an administrator removed from the main menu: a hidden layer of its own
// beside OcultarItemDoMenu's, kept across rebuilds of the bar; it never changes a Tag, so
// emptying it shows only what nothing else hides.
void RemoverItemDoMenu(const QString &nome, bool removido = true);
bool ItemDoMenuRemovido(const QString &nome);
// Empties the layer (the bar's actions keep their state: see ReexibirItemDoMenu).
void RestaurarItensRemovidosDoMenu();
QStringList ItensRemovidosDoMenu();
// Hides the bar's actions of the removed items (after steps that show menus again).
void OcultarItensRemovidosDoMenu(QMenuBar *barra);
// The bar's action of an item (case ignored, any depth), or null.
QAction *LocalizarAcaoDoMenu(QMenuBar *barra, const QString &nome);
// Shows an item of the bar again unless a rule of the system, its Tag or a hidden layer
// keeps it hidden.
void ReexibirItemDoMenu(QMenuBar *barra, const QString &nome, const QString &sistema, bool manutencaoIntegrada);

// Whether a direct child of a top-level item shows in the system whose menu is
// `menuDoSistema`; the installation options are read through PersonalizacaoCliente.
bool ItemPertenceAoSistema(const QString &menuDoSistema, const QString &nomeDoItem, int tag,
                           bool manutencaoIntegrada);

// The items every operator may run, connected or not (exact names).
bool ItemSempreLiberado(const QString &nome);
// The items only administrators run, whatever a group's permissions say (case ignored).
bool ItemSomenteDoAdministrador(const QString &nome);
// What a non-administrator is told when he reaches such an item, also by name.
QString RecusaAoNaoAdministrador(const QString &nome);
// The property of a submenu that builds its items when it is first opened ("Customização"):
// it stays on while it is still empty.
inline constexpr const char *kConstruidoAoAbrir = "ConstruidoAoAbrir";

// What an item's action is given: the item, and the control that was used (the menu's action,
// a toolbar button; null when the item is run by name). Several windows choose their mode from
// the item's name or from whether a button asked.
struct TPedidoDoMenu {
    const TItemDeMenu *Item = nullptr;
    QObject *Remetente = nullptr;
    // The requester of a user routine that runs the item: its key and parameters reach the
    // window the item opens.
    std::shared_ptr<const TSolicitante> DaRotina;
    // The toolbar button that stood for the item, when one did (Remetente is then its item).
    QObject *Botao = nullptr;
    QString NomeDoItem() const;
    // The requester of the window the item opens: the routine's when a routine runs the item,
    // else named after the item, the main window as its component.
    std::unique_ptr<TSolicitante> Solicitante() const;
};
using TAcaoDoMenu = std::function<void(const TPedidoDoMenu &pedido)>;

// An action that takes no request; it still hands the item's requester to the first window
// it opens.
TAcaoDoMenu SemPedido(std::function<void()> acao);

// One row of a module's table of actions: the item, by its constant, and its open function.
struct TAcaoDoModulo {
    TAcaoDoModulo(TIdDoItem item, TAcaoDoMenu abrir) : Item(item), Abrir(std::move(abrir)) {}
    TAcaoDoModulo(TIdDoItem item, std::function<void()> abrir) : Item(item), Abrir(SemPedido(std::move(abrir))) {}
    TIdDoItem Item;
    TAcaoDoMenu Abrir;
};
// A module's actions, each replacing an earlier one of its item; the module's name is kept
// with them (the menu table says which module owns each item).
void RegistrarAcoesDoModulo(const QString &modulo, std::initializer_list<TAcaoDoModulo> acoes);
// The same for a module whose actions come from a table of its own.
void RegistrarAcoesDoModulo(const QString &modulo, std::span<const TAcaoDoModulo> acoes);
// One action outside a module's table (tests); an empty function removes it.
void RegistrarAcaoDoMenu(TIdDoItem item, TAcaoDoMenu acao);
void RegistrarAcaoDoMenu(TIdDoItem item, std::function<void()> acao);
bool AcaoDoMenuRegistrada(const QString &nome);
bool AcaoDoMenuRegistrada(TIdDoItem item);
// The module that registered an item's action; empty when none did.
QString ModuloDaAcaoDoMenu(const QString &nome);
// An item is available when its action is registered or its handler is empty by design; a
// forwarding item when the item it forwards to is; an item made at run time when it has a click.
bool ItemDoMenuDisponivel(const QString &nome);
// Why an item is not available, as its tooltip tells the operator: the window of a module
// that is there, or the subsystem that is not; empty for an available item.
QString MotivoDoItemIndisponivel(const QString &nome);
// The property of a table item's action that keeps the table's own tooltip.
inline constexpr const char *kDicaDoItem = "DicaDoItem";

// Items made at run time (the company's own menu items, named with the prefix "_MenuAgr_"):
// they carry Tag 0, and the dispatcher knows each one while it exists, checking the operator's
// right by its name like any item of the table. `clique` (empty: the item only groups others)
// runs with the item itself.
bool EhItemDinamico(const QString &nome);
void RegistrarItemDinamico(QAction *item, std::function<void(QAction *item)> clique);

// Runs an item the way its handler shape says: checks the operator's right and calls its
// action with the item and `remetente`; what the action raises goes to the application's
// handler (ui::handleException), the silent abort nowhere. Returns false when the item is
// unknown, refused or not available.
bool ExecutarItemDoMenu(const QString &nome, QObject *remetente = nullptr);
// The same for a toolbar button: `remetente` is the item it stands for (or the button when the
// bar has no such item), and the action learns the button was used.
bool ExecutarItemDoBotao(const QString &nome, QObject *remetente, QObject *botao);

// Sets the visibility of the direct children of every top-level item of the bar for the system
// (Tag rules, the works systems' finance tables, integrated maintenance, hidden items). Items
// with Tag -1 are hidden at every depth.
void AjustarItensDoSistema(QMenuBar *barra, const QString &sistema, bool manutencaoIntegrada);

// Builds the menu bar of a system (code "SF", "BO", ...): the shared menu with the system's
// movement and report menus in their places. Actions are named after their items, carry their
// Tag, run through ExecutarItemDoMenu and are enabled only when available; the direct children
// of the top-level items show only in the systems they belong to.
void MontarMenus(QMenuBar *barra, const QString &sistema, bool manutencaoIntegrada = true);


// ExecutarItemDoMenu for a caller that must know the outcome (a user routine running a main-menu
// item): an unknown, switched-off, refused or unavailable item raises naming it, through
// LevantarErro with the caller's place, and what the action raises reaches the caller.
// A routine's requester goes to the item's window.
void ExecutarItemDoMenuOuLevantar(const QString &nome, QObject *remetente = nullptr,
                                  std::shared_ptr<const TSolicitante> solicitante = nullptr,
                                  std::source_location onde = std::source_location::current());
