#pragma once
#include <QString>
#include <functional>
#include <span>
#include <vector>

class QMenuBar;
class QObject;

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
    const char *Acao;
};

// The whole table in menu order (generated at build time).
std::span<const TItemDeMenu> ItensDoMenu();

// Case is ignored, as everywhere an item is looked up by name.
const TItemDeMenu *LocalizarItemDoMenu(const QString &nome);
// Direct children in menu order; `nome` may be an item or a main menu.
std::vector<const TItemDeMenu *> FilhosDoItem(const QString &nome);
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

// Whether a direct child of a top-level item shows in the system whose menu is
// `menuDoSistema`; the installation options are read through PersonalizacaoCliente.
bool ItemPertenceAoSistema(const QString &menuDoSistema, const QString &nomeDoItem, int tag,
                           bool manutencaoIntegrada);

// Whether the connected operator may run an item (by name); without one, every item may run.
using TVerificadorDePermissao = std::function<bool(const QString &nome)>;
TVerificadorDePermissao DefinirVerificadorDePermissao(TVerificadorDePermissao verificador);
// CriarMDConsultas, set by the shared lookup module; without one the shapes that call it skip it.
std::function<void()> DefinirCriadorDoMDConsultas(std::function<void()> criar);

// The open function of an item; replaces an earlier one of the same item. An empty
// function removes it.
void RegistrarAcaoDoMenu(const QString &nome, std::function<void()> acao);
bool AcaoDoMenuRegistrada(const QString &nome);
// An item is available when its action is registered or its handler is empty by design.
bool ItemDoMenuDisponivel(const QString &nome);

// Runs an item the way its handler shape says: checks the operator's right, records the
// requester (`remetente`, or the item's name when there is none), and calls its action; what
// the action raises goes to the application's handler (ui::handleException), the silent abort
// nowhere. Returns false when the item is unknown, refused or not available.
bool ExecutarItemDoMenu(const QString &nome, QObject *remetente = nullptr);

// Sets the visibility of the direct children of every top-level item of the bar for the system
// (Tag rules, the works systems' finance tables, integrated maintenance, hidden items). Items
// with Tag -1 are hidden at every depth.
void AjustarItensDoSistema(QMenuBar *barra, const QString &sistema, bool manutencaoIntegrada);

// Builds the menu bar of a system (code "SF", "BO", ...): the shared menu with the system's
// movement and report menus in their places. Actions are named after their items, carry their
// Tag, run through ExecutarItemDoMenu and are enabled only when available; the direct children
// of the top-level items show only in the systems they belong to.
void MontarMenus(QMenuBar *barra, const QString &sistema, bool manutencaoIntegrada = true);
