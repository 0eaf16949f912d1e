/*
 * Holds what the data-bound controls share: finding main menu items by name, passing a typed value
 * to lookup queries, the popup with its insert and lookup items, and error display. A popup item
 * runs through Executar, which publishes the calling control in ComponenteEditado and then calls
 * the control's own handler or triggers the main menu item. Popup items follow the state of their
 * main menu items at the time CriarPopup runs. Loaded reaches the controls of a window through
 * CarregarControlesDados.
 */
#include "Repositorio/forms/controles/ControlesDados.h"
#include "Repositorio/core/TextoDigitado.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "platform/db/Dataset.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Tag.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QTimer>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

// The control whose lookup or insert action is running, null once Executar ends. As a QPointer it
// also turns null when the control is destroyed meanwhile.
QPointer<QWidget> ComponenteEditado;

namespace {
// A static inside the function is built at first use, so it does not depend on the order in which
// source files set up their globals.
TFormularioPrincipalDosMenus &formularioPrincipal()
{
    static TFormularioPrincipalDosMenus f;
    return f;
}

// A submenu carries its name on the QMenu when its action has none.
QString NomeDoItem(const QAction *item)
{
    if (!item->objectName().isEmpty())
        return item->objectName();
    return item->menu() ? item->menu()->objectName() : QString();
}

bool MesmoNome(const QAction *item, const QString &nome)
{
    // An item without a name matches nothing, not even an empty search name.
    const QString n = NomeDoItem(item);
    return !n.isEmpty() && n.compare(nome, Qt::CaseInsensitive) == 0;
}

}

void InstalarErrosDosControles()
{
    // Each TControleComPesquisa calls this from its constructor; the flag lets only the first call
    // set the handlers, which hold for all field links.
    static bool instalado = false;
    if (instalado)
        return;
    instalado = true;
    ui::FieldLink::setErrorHandler([](QWidget *controle, const std::exception &erro) {
        MostrarErroDoControle(controle, erro, "ui::FieldLink");
    });
    ui::FieldLink::setSilentAbort([] { throw EAbort(); });
}

TFormularioPrincipalDosMenus DefinirFormularioPrincipalDosMenus(TFormularioPrincipalDosMenus obter)
{
    // The former function is handed back so that a caller can restore it later.
    TFormularioPrincipalDosMenus antes = std::move(formularioPrincipal());
    formularioPrincipal() = std::move(obter);
    return antes;
}

// Searches below `item` only, depth first; the name of `item` itself is left to the caller. A
// submenu is searched to its end before the next sibling is looked at.
QAction *ObterItemDoItemDeMenu(QAction *item, const QString &nome)
{
    if (!item || !item->menu())
        return nullptr;
    for (QAction *sub : item->menu()->actions()) {
        if (MesmoNome(sub, nome))
            return sub;
        if (QAction *achado = ObterItemDoItemDeMenu(sub, nome))
            return achado;
    }
    return nullptr;
}

QAction *ObterItemDesteMenu(const QString &nome, QMenuBar *menu)
{
    if (!menu)
        return nullptr;
    for (QAction *item : menu->actions()) {
        if (MesmoNome(item, nome))
            return item;
        if (QAction *achado = ObterItemDoItemDeMenu(item, nome))
            return achado;
    }
    return nullptr;
}

QAction *ObterItemDoMenu(const QString &nome)
{
    if (nome.isEmpty())
        return nullptr;
    // A function set through DefinirFormularioPrincipalDosMenus takes precedence over the
    // platform's main window.
    QWidget *principal = formularioPrincipal() ? formularioPrincipal()() : ui::mainWindow();
    if (!principal)
        return nullptr;
    QList<QMenuBar *> menus;
    // The bar installed as the window's menu widget is searched first, then other bars directly
    // under the window; the check below keeps one bar from being searched twice.
    if (auto *janela = qobject_cast<QMainWindow *>(principal))
        if (auto *barra = qobject_cast<QMenuBar *>(janela->menuWidget()))
            menus.append(barra);
    for (QMenuBar *barra : principal->findChildren<QMenuBar *>(Qt::FindDirectChildrenOnly))
        if (!menus.contains(barra))
            menus.append(barra);
    for (QMenuBar *barra : menus)
        if (QAction *achado = ObterItemDesteMenu(nome, barra))
            return achado;
    return nullptr;
}

// A data set without fields counts as empty too.
bool RegistroVazio(db::Dataset &dataset)
{
    for (int i = 0; i < dataset.fieldCount(); ++i)
        if (!dataset.field(i).isNull())
            return false;
    return true;
}

void AnexarNovoRegistro(db::Dataset &dataset)
{
    dataset.disableControls();
    try {
        // A pending edit or insert is cancelled, not posted, so its changes are dropped. Controls
        // are enabled again on both ways out, as each disableControls needs its matching call.
        if (dataset.state() != db::DatasetState::Browse)
            dataset.cancel();
        dataset.append();
    } catch (...) {
        dataset.enableControls();
        throw;
    }
    dataset.enableControls();
}

// Offers one value to a query under up to three types: the parameter of the fitting type gets it
// and the others are cleared. An integer 42 sets CNS_INTEGER to 42 and clears CNS_STRING and
// CNS_DATETIME. The result tells whether the query has such a parameter, even if all were cleared.
bool PassarParametrosDeConsulta(db::Dataset &dataset, const QVariant &valor)
{
    bool tem = false;
    const int tipo = valor.isNull() ? QMetaType::UnknownType : valor.typeId();
    // What the operator typed into the control: a control character is never part of a key.
    if (tipo == QMetaType::QString)
        VerificarTextoPesquisado(valor.toString());
    for (db::Param &p : dataset.params()) {
        const QString nome = p.name().toUpper();
        if (nome == u"CNS_STRING") {
            tem = true;
            if (tipo == QMetaType::QString)
                p.setValue(valor);
            else
                p.clear();
        } else if (nome == u"CNS_INTEGER") {
            tem = true;
            // The wider types are checked against the 32-bit range first: 3000000000 lies above
            // 2147483647, so the parameter is cleared instead of receiving a cut-off number.
            const bool inteiro = tipo == QMetaType::Int || tipo == QMetaType::Short || tipo == QMetaType::UShort
                || ((tipo == QMetaType::LongLong || tipo == QMetaType::UInt)
                    && valor.toLongLong() >= INT32_MIN && valor.toLongLong() <= INT32_MAX);
            if (inteiro)
                p.setValue(valor.toInt());
            else
                p.clear();
        } else if (nome == u"CNS_DATETIME") {
            tem = true;
            if (tipo == QMetaType::QDateTime)
                p.setValue(valor);
            else if (tipo == QMetaType::QDate)
                p.setValue(valor.toDate().startOfDay());
            else
                p.clear();
        }
    }
    return tem;
}

TControleComPesquisa::TControleComPesquisa(QWidget *controle) : controle_(controle)
{
    InstalarErrosDosControles();
}

TControleComPesquisa::~TControleComPesquisa()
{
    // Only this control's own entry is cleared; one set by another control stays.
    if (ComponenteEditado == controle_)
        ComponenteEditado = nullptr;
}

int TControleComPesquisa::Tag() const
{
    return ui::tag(controle_);
}

void TControleComPesquisa::DefinirTag(int tag)
{
    ui::setTag(controle_, tag);
}

QMenu *TControleComPesquisa::PopupMenu() const
{
    return popup_;
}

void TControleComPesquisa::DefinirPopupMenu(QMenu *menu)
{
    popup_ = menu;
}

QAction *TControleComPesquisa::ItemDoPopup(const QString &nome) const
{
    if (!popup_)
        return nullptr;
    for (QAction *a : popup_->actions())
        if (a->objectName() == nome)
            return a;
    return nullptr;
}

bool TControleComPesquisa::ExibirPopup(const QPoint &posicaoGlobal)
{
    if (!popup_)
        return false;
    popup_->exec(posicaoGlobal);
    return true;
}

// Returns true only when it added its items to a menu; false means there was nothing to offer or
// the menu already had them. The handlers and menu names must be set before the call, since they
// decide which items are built.
bool TControleComPesquisa::CriarPopup()
{
    if (!OnMenuInsert && !OnMenuLookup && MenuLookup.isEmpty() && MenuInsert.isEmpty() && !EasyEditNotEnabled)
        return false;
    QMenu *menu = popup_;
    if (menu) {
        if (ui::tag(menu) == 1) {
            // Its items act on the control that built them; their keys still work from here.
            for (QAction *a : menu->actions())
                if (!a->shortcut().isEmpty())
                    controle_->addAction(a);
            return false;
        }
        menu->addSeparator();
    } else {
        menu = new QMenu(controle_);
        popup_ = menu;
    }
    // Tag 1 marks the menu as filled, so a later call for it, also from another control sharing
    // it, takes the branch above and adds no second set.
    ui::setTag(menu, 1);

    auto item = [&](const QString &legenda, const QString &nome, const QKeySequence &atalho, auto acao) {
        QAction *a = menu->addAction(legenda);
        a->setObjectName(nome);
        if (!atalho.isEmpty()) {
            a->setShortcut(atalho);
            // A widget shortcut works only while a widget holding the action has the focus. The
            // action is therefore added to the control as well, and several controls in one window
            // can each use Insert and F2.
            a->setShortcutContext(Qt::WidgetShortcut);
            controle_->addAction(a);
        }
        QWidget *c = controle_;
        // Exceptions are shown inside the slot because they must not travel through Qt's signal
        // delivery.
        QObject::connect(a, &QAction::triggered, controle_, [this, c, acao] {
            try {
                (this->*acao)();
            } catch (const std::exception &e) {
                MostrarErroDoControle(c, e, "TControleComPesquisa::Popup");
            }
        });
        return a;
    };
    // The operator may not use an item the main menu hides or disables.
    auto habilitar = [](QAction *a, const QString &nomeDoMenu) {
        if (nomeDoMenu.isEmpty())
            return;
        // An item that cannot be found counts as disabled. With no menu name, as when only a
        // handler is set, the popup item stays enabled.
        const QAction *principal = ObterItemDoMenu(nomeDoMenu);
        if (!principal || !principal->isVisible() || !principal->isEnabled())
            a->setEnabled(false);
    };

    if (!MenuInsert.isEmpty() || OnMenuInsert)
        habilitar(item(QStringLiteral("Novo registro..."), QStringLiteral("_NovoRegistro_"), QKeySequence(Qt::Key_Insert),
                       &TControleComPesquisa::InserirRegistro),
                  MenuInsert);
    if (!MenuLookup.isEmpty() || OnMenuLookup)
        habilitar(item(QStringLiteral("Pesquisar"), QStringLiteral("_Pesquisar_"), QKeySequence(Qt::Key_F2),
                       &TControleComPesquisa::ConsultarTabela),
                  MenuLookup);
    if (EasyEditNotEnabled)
        item(QStringLiteral("Desabilitar"), QStringLiteral("_Desabilitar_"), QKeySequence(),
             &TControleComPesquisa::DesabilitarObjeto);
    return true;
}

// The control's own handler wins; the menu item is looked up only when there is none, and nothing
// happens if that is not found either.
void TControleComPesquisa::Executar(TEventoNotificacao &evento, const QString &item)
{
    // Reset also when the action raises: no window may take a stale caller later.
    struct Restaurar {
        ~Restaurar() { ComponenteEditado = nullptr; }
    } restaurar;
    ComponenteEditado = controle_;
    if (evento)
        evento(controle_);
    else if (QAction *a = ObterItemDoMenu(item))
        a->trigger();
}

void TControleComPesquisa::InserirRegistro()
{
    Executar(OnMenuInsert, MenuInsert);
}

void TControleComPesquisa::ConsultarTabela()
{
    Executar(OnMenuLookup, MenuLookup);
}

void TControleComPesquisa::DesabilitarObjeto()
{
    controle_->setEnabled(false);
}

void CarregarControlesDados(QWidget *janela)
{
    if (!janela)
        return;
    // a combo that fills its list on load may put a new list view in place of its old one
    QList<QPointer<QWidget>> controles;
    for (QWidget *w : janela->findChildren<QWidget *>())
        controles << w;
    for (QWidget *w : controles) {
        if (!w)
            continue;
        // The chain stops at the first type that fits, so a control gets at most one Loaded per
        // call.
        if (auto *c = qobject_cast<TDBChave *>(w))
            c->Loaded();
        else if (auto *e = qobject_cast<TEdicao *>(w))
            e->Loaded();
        else if (auto *d = qobject_cast<TDBEdicao *>(w))
            d->Loaded();
        else if (auto *h = qobject_cast<TDBDataHora *>(w))
            h->Loaded();
        else if (auto *p = qobject_cast<TDBEdicaoPesquisa *>(w))
            p->Loaded();
    }
}

void MostrarErroDoControle(QWidget *controle, const std::exception &erro, const char *metodo)
{
    MostrarExcecaoNucleo(controle, erro, QString::fromLatin1(metodo));
}

QString LegendaDoControle(QWidget *controle)
{
    QString legenda;
    if (QWidget *janela = controle ? controle->window() : nullptr)
        for (QLabel *rotulo : janela->findChildren<QLabel *>())
            if (rotulo->buddy() == controle)
                legenda = rotulo->text().remove(u'&').trimmed();
    while (legenda.endsWith(u':'))
        legenda.chop(1);
    return legenda.trimmed();
}

// An empty box counts as 0. Other text that is no int, such as "12a" or a number too large, is
// selected for retyping and raises EErro, so the caller gets no number.
int NumeroInteiroDaCaixa(QLineEdit *caixa)
{
    const QString texto = caixa->text().trimmed();
    if (texto.isEmpty())
        return 0;
    bool ok = false;
    const int numero = texto.toInt(&ok);
    if (ok)
        return numero;
    caixa->selectAll();
    QPointer<QLineEdit> eu = caixa;
    // The focus is requested from the event loop, after the current event, so that a focus change
    // still under way does not undo it. The QPointer covers a box destroyed before then.
    QTimer::singleShot(0, caixa, [eu] {
        if (eu)
            eu->setFocus();
    });
    const QString legenda = LegendaDoControle(caixa);
    throw EErro(legenda.isEmpty() ? QString::fromUtf8("\"%1\" não é um número inteiro").arg(texto)
                                  : QString::fromUtf8("O valor de \"%1\" deve ser um número inteiro; \"%2\" não é").arg(legenda, texto));
}
