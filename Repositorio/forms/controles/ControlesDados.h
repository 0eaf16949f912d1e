#pragma once
#include "platform/db/Event.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>

class QLineEdit;

class QAction;
class QMenu;
class QMenuBar;
class QPoint;
namespace db {
class Dataset;
class Field;
}

// The data-aware control whose popup action is running ("Pesquisar", "Novo registro..."),
// null otherwise. A window created during the action records it as its calling control.
extern QPointer<QWidget> ComponenteEditado;

// Main-menu items by component name, without regard to case, depth first: each item is
// tested, then searched inside, before its next sibling. The item is the QAction; a submenu
// is named by its action or, when that has no name, by its QMenu.
QAction *ObterItemDoMenu(const QString &nome);
QAction *ObterItemDesteMenu(const QString &nome, QMenuBar *menu);
QAction *ObterItemDoItemDeMenu(QAction *item, const QString &nome);
// The window whose menus are searched; by default the registered main window.
using TFormularioPrincipalDosMenus = std::function<QWidget *()>;
TFormularioPrincipalDosMenus DefinirFormularioPrincipalDosMenus(TFormularioPrincipalDosMenus obter);

// True when every field of the current record is null.
bool RegistroVazio(db::Dataset &dataset);
// Discards the record on screen and starts a new one.
void AnexarNovoRegistro(db::Dataset &dataset);
// Fills the parameters CNS_STRING, CNS_INTEGER and CNS_DATETIME by the value's type (the
// others are cleared); true when the dataset has at least one of them. A text with a control
// character raises EErro naming it.
bool PassarParametrosDeConsulta(db::Dataset &dataset, const QVariant &valor);

// Events of the controls, in the shape of the VCL's: the sender, and the key for key presses.
using TEventoNotificacao = db::Event<QObject *>;
using TEventoTecla = db::Event<QObject *, QChar &>;

// The guards of the code-edit/combo synchronisation, one for each direction: combo
// follows code (TEdicao) and code follows combo (TDBEdicaoPesquisa).
extern bool SincronizandoComboDaEdicao;
extern bool SincronizandoEdicaoDoCombo;

enum class TModoNumeracao { mnAutoInc, mnAutoOpc, mnInfo };

// What the four edit controls with a popup share: the items that open the lookup and the
// new-record windows through main-menu items, so the operator's menu rights govern them.
class TControleComPesquisa {
public:
    explicit TControleComPesquisa(QWidget *controle);
    virtual ~TControleComPesquisa();

    QString MenuLookup;
    QString MenuInsert;
    TEventoNotificacao OnMenuLookup;
    TEventoNotificacao OnMenuInsert;
    bool EasyEditNotEnabled = true;  // aeNotEnabled: adds "Desabilitar"

    // The component's Tag (ui::tag); -1 exempts the control
    // from the checks that a value is filled and allowed.
    int Tag() const;
    void DefinirTag(int tag);

    QMenu *PopupMenu() const;
    void DefinirPopupMenu(QMenu *menu);
    QAction *ItemDoPopup(const QString &nome) const;

    virtual void InserirRegistro();
    virtual void ConsultarTabela();
    virtual void DesabilitarObjeto();

protected:
    // Builds or extends the popup, run once when the control is loaded; false when this
    // control added no items (none wanted, or a shared popup another control extended).
    bool CriarPopup();
    // Shows the popup for a context-menu request; false when the control has none.
    bool ExibirPopup(const QPoint &posicaoGlobal);
    QWidget *controle_;

private:
    QPointer<QMenu> popup_;
    void Executar(TEventoNotificacao &evento, const QString &item);
};

// Runs Loaded of every data-aware control among `janela`'s descendants, in creation order;
// controls not loaded by then load themselves when first shown.
void CarregarControlesDados(QWidget *janela);
// Sends the errors of the controls' field links to MostrarErroDoControle; the controls'
// constructors call it, once is enough.
void InstalarErrosDosControles();

// The caption of the label whose buddy `controle` is, without "&" and a closing ":".
QString LegendaDoControle(QWidget *controle);
// The whole number typed into a box without field, 0 when it is empty. Another text is refused
// naming the box's caption, and stays in the box, with the focus, to be mended.
int NumeroInteiroDaCaixa(QLineEdit *caixa);

// Shows an error caught in a control's event handler (Qt events cannot carry exceptions),
// through the error dialog; the controls also route their field links' errors here.
void MostrarErroDoControle(QWidget *controle, const std::exception &erro, const char *metodo);
