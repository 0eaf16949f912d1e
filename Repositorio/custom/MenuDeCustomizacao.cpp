// The customisation menu of a window in debug mode: its items for the control it acts on and
// the flash that shows which control that is.
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/custom/Destaque_p.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/custom/EdicaoFormAgrCamposEditados.h"
#include "Repositorio/custom/EdicaoFormAgrModificacoes.h"
#include "Repositorio/custom/ErroDoMotor.h"
#include "Repositorio/custom/ModificacoesDaTela.h"
#include "Repositorio/custom/ObjetosAgregados.h"
#include "Repositorio/forms/janela/ComponentesDoWinControl.h"
#include "Repositorio/forms/janela/DesenharPainel.h"
#include "Repositorio/forms/janela/FormBase.h"
#include "Repositorio/forms/janela/Janela.h"
#include "Repositorio/script/CompiladorPascal.h"
#include "platform/ui/ClassName.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Application.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QHash>
#include <QMenu>
#include <QPalette>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace {

// Raises EErro when there is no data module or its current operator is not an administrator. It
// looks the operator up afresh on each call, so a second call notices a change of operator since
// the first.
void VerificarAdministradorDoDesenho()
{
    if (!ModuloDados || !LoginAdministrador(ModuloDados->UsuarioOperador))
        throw EErro(QStringLiteral("Somente um administrador pode redesenhar os painéis"));
}

// The object name that marks a control as flashing: DestacarControle looks for a direct child
// timer with it, and the timeout clears it when the flash is over.
const QString NomeDoTemporizador = QStringLiteral("tmrDestaqueDoMotor");

// A control aligned to a side keeps its own width and takes its height from the parent, so width
// is the dimension its captions speak of.
bool Lateral(ui::Align a)
{
    return a == ui::Align::Left || a == ui::Align::Right;
}

bool Vertical(ui::Align a)
{
    return a == ui::Align::Top || a == ui::Align::Bottom;
}

// "Variar" a dimension that follows an alignment, "Fixar" one that its sibling panel takes;
// empty when neither applies.
QString LegendaDaDimensao(QWidget *alvo)
{
    // For a panel, scroll box or grid framed by a group box this is the group box, so the
    // alignment read next is the frame's. It raises for a control of a class that cannot be
    // modified.
    QWidget *fundo = TModificacoesDaTela::ObterWcDeFundo(alvo);
    const ui::Align proprio = ui::align(fundo);
    // With a panel aligned Left beside one aligned Client, the first gives "Variar largura" here,
    // and the second, asked through its sibling below, gives "Fixar largura".
    if (Lateral(proprio))
        return QStringLiteral("Variar largura");
    if (Vertical(proprio))
        return QStringLiteral("Variar altura");
    // Null unless the parent holds exactly three controls, as a split pair with its splitter does.
    // The empty caption that follows keeps the dimension item hidden.
    QWidget *irmao = TModificacoesDaTela::ObterPainelIrmao(fundo);
    if (!irmao)
        return {};
    if (Lateral(ui::align(irmao)))
        return QStringLiteral("Fixar largura");
    if (Vertical(ui::align(irmao)))
        return QStringLiteral("Fixar altura");
    return {};
}

// The look a flash changes, to be put back as it was.
struct TAparencia {
    QPalette paleta;
    // Tells a palette set on the control itself from an inherited one. Putting an inherited
    // palette back as the control's own would stop it from following its parent's colours.
    bool paletaPropria = false;
    bool preenche = false;
};

}

// Builds the menu at the first call and hands back the same one afterwards. Items are looked up
// later by object name, so these names are keys and must stay in step with the ones
// ppmFormAgrPopup collects.
QMenu *TLibCamposAgregados::ppmFormAgr()
{
    if (menu_)
        return menu_;
    menu_ = new QMenu(janela_);
    menu_->setObjectName(QStringLiteral("ppmFormAgr"));
    menu_->setToolTipsVisible(true);
    auto item = [this](const char *nome, const QString &legenda, std::function<void()> acao = {}) {
        QAction *a = menu_->addAction(legenda);
        a->setObjectName(QString::fromLatin1(nome));
        // The engine is the context of the connection, so a click can no longer reach the handler
        // once the engine is destroyed.
        if (acao)
            connect(a, &QAction::triggered, this, acao);
        return a;
    };
    item("ipmDefinirTitulo", QStringLiteral("Definir título"), [this] { ipmDefinirTituloClick(); });
    // Kept for the place they have in the menu; every opening hides them.
    item("ppiAgregarObjetos", QStringLiteral("Agregar objetos"));
    item("ppiDefinirObjetosParaExibicao", QStringLiteral("Definir objetos para exibição"));
    item("ppiDefinirCamposParaEdicao", QStringLiteral("Definir campos para exibição"), [this] { ppiDefinirCamposParaEdicaoClick(); });
    item("ppiAcrescentarPainel", QStringLiteral("Acrescentar painel"), [this] { ppiAcrescentarPainelClick(); });
    item("ppiPainelComGuias", QStringLiteral("Embutir em painel com guias"), [this] { ppiPainelComGuiasClick(); });
    item("ppiNovaGuia", QStringLiteral("Acrescentar guia"), [this] { ppiNovaGuiaClick(); });
    item("ppiFixarDimensao", QStringLiteral("Fixar/Variar dimensão"), [this] { ppiFixarDimensaoClick(); });
    item("ppiFixarLarguraDaColuna", QStringLiteral("Fixar/Variar largura da coluna"), [this] { ppiFixarLarguraDaColunaClick(); });
    QAction *redesenhar = item("ppiRedesenharPainel", QStringLiteral("Redesenhar painel"), [this] { ppiRedesenharPainelClick(); });
    redesenhar->setToolTip(QStringLiteral("Permite o reposicionamento dos controles no painel"));
    auto *eventos = new QMenu(QStringLiteral("Definir eventos"), menu_);
    eventos->setObjectName(QStringLiteral("ppiDefinirEventosMenu"));
    // The name goes to the submenu's action, which is what ItemDoMenu finds among the menu's
    // actions; the submenu itself carries a different one.
    menu_->addMenu(eventos)->setObjectName(QStringLiteral("ppiDefinirEventos"));
    menu_->addSeparator()->setObjectName(QStringLiteral("N1"));
    item("ppiIncluirTabela", QStringLiteral("Agregar tabelas para edição"));
    item("ppiEditarModificacoes", QStringLiteral("Editar modificações"), [this] { ppiEditarModificacoesClick(); });
    // The target is read at the click, not when the menu is built, because the one menu serves
    // whichever control is current.
    item("ppiPropriedades", QStringLiteral("Consultar estrutura"), [this] {
        ConsultarEstrutura(janela_, alvo_ ? alvo_.data() : janela_.data());
    });
    item("ppiForcarFechamento", QStringLiteral("Forçar fechamento da janela"), [this] { ppiForcarFechamentoClick(); });
    return menu_;
}

void TLibCamposAgregados::ppiEditarModificacoesClick()
{
    TAmpulheta ampulheta;
    QWidget *alvo = alvo_ ? alvo_.data() : janela_.data();
    EditarModificacoesDeTela(janela_, NumeroDaRotina(), alvo == janela_ ? QString() : alvo->objectName());
}

// The panel the field and design items work on. For the window itself a TFormBase answers with its
// sbPainelBase, since that is where its controls are; another window answers with itself. Null
// when neither target nor window is left.
QWidget *TLibCamposAgregados::PainelDoMenu() const
{
    QWidget *painel = alvo_ ? alvo_.data() : janela_.data();
    if (painel && painel == janela_)
        if (auto *form = qobject_cast<TFormBase *>(janela_.data()))
            return form->sbPainelBase;
    return painel;
}

// The slot is called by Qt, through which no exception may pass, so errors end here in the
// application's handler. RedesenharPainel itself lets them out to a direct caller.
void TLibCamposAgregados::ppiRedesenharPainelClick()
{
    try {
        RedesenharPainel();
    } catch (...) {
        ui::handleException(alvo_ ? alvo_.data() : janela_.data(), std::current_exception());
    }
}

// True once the new design is stored and applied; false when there is no panel or the dialog is
// not accepted, in which case nothing is written.
bool TLibCamposAgregados::RedesenharPainel()
{
    VerificarAdministradorDoDesenho();
    QWidget *painel = PainelDoMenu();
    if (!painel)
        return false;
    TDesenharPainel desenho(painel, janela_);
    if (ui::runModal(&desenho) != int(ui::ModalResult::Ok))
        return false;
    const QString texto = desenho.MontarTextoDeRedesenho();
    // The right again: the window may have stayed open while the operator changed.
    VerificarAdministradorDoDesenho();
    // Storing comes before applying, so a failure to store leaves the panel on screen as it was.
    // The tab order is set last, when the controls have their new places.
    GravarRedesenhoDoPainel(texto, painel);
    AplicarTextoDeRedesenho(painel, texto);
    OrdenarTabulacao(painel);
    return true;
}

void TLibCamposAgregados::ppiDefinirCamposParaEdicaoClick()
{
    TAmpulheta ampulheta;
    DefinirCamposParaExibicao(this, PainelDoMenu());
}

// Searches the menu's own level, not its submenus, with the case of the name kept. Null before the
// menu is first built or when no item has the name.
QAction *TLibCamposAgregados::ItemDoMenu(const QString &nome) const
{
    if (!menu_)
        return nullptr;
    for (QAction *a : menu_->actions())
        if (a->objectName() == nome)
            return a;
    return nullptr;
}

// There is something to choose when the engine has editable fields of its own or when at least one
// "TField" is registered among the aggregated objects.
bool TLibCamposAgregados::TemCamposParaExibir() const
{
    return (camposEditaveis_ && !camposEditaveis_->empty()) ||
           ObjetosAgregados->ContarObjetosDoTipo(QStringLiteral("TField")) > 0;
}

// Readies the menu for the current target: it checks and flashes the control, hides the items,
// collects the names that apply to it and shows those. It has to run before each opening, as the
// menu keeps the state of the previous target.
void TLibCamposAgregados::ppmFormAgrPopup()
{
    QMenu *menu = ppmFormAgr();
    QWidget *alvo = alvo_ ? alvo_.data() : janela_.data();
    if (!alvo)
        return;
    const bool ehJanela = alvo == janela_;
    const bool ehBotao = !ehJanela && (qobject_cast<QAbstractButton *>(alvo) || ui::inheritsVclClass(alvo, QStringLiteral("TButton")));
    // The same five classes as in the table of ObterWcDeFundo, which LegendaDaDimensao calls below
    // and which raises for others; a class added to one list needs the other too.
    static const char *const modificaveis[] = {"TScrollBox", "TwwDBGrid", "TGroupBox", "TPanel", "TPageControl"};
    // Checked before the flash and before the items are touched, so a refused control leaves the
    // menu unchanged.
    if (!ehJanela && !ehBotao &&
        std::none_of(std::begin(modificaveis), std::end(modificaveis), [alvo](const char *c) { return ui::isVclClass(alvo, QString::fromLatin1(c)); }))
        LevantarErroDoMotor(QStringLiteral("ppmFormAgrPopup"),
                            QStringLiteral("Painel '") + alvo->objectName() + QStringLiteral("' não pode ser modificado"));

    DestacarControle(alvo);

    for (QAction *a : menu->actions())
        a->setVisible(false);
    QStringList mostrar{QStringLiteral("N1"), QStringLiteral("ppiEditarModificacoes"), QStringLiteral("ppiPropriedades")};
    QWidget *eventosDe = nullptr;
    QString dimensao;
    if (ehJanela) {
        // A generic edit screen lets its fields and panel be chosen; the others only their title.
        if (ui::isVclClass(janela_, QStringLiteral("TAutoEdicao")))
            mostrar << QStringLiteral("ppiDefinirCamposParaEdicao") << QStringLiteral("ppiRedesenharPainel");
        mostrar << QStringLiteral("ipmDefinirTitulo") << QStringLiteral("ppiForcarFechamento");
        eventosDe = janela_;
    } else if (ehBotao) {
        eventosDe = alvo;
    } else {
        dimensao = LegendaDaDimensao(alvo);
        if (!dimensao.isEmpty())
            mostrar << QStringLiteral("ppiFixarDimensao");
        if (ui::isVclClass(alvo, QStringLiteral("TwwDBGrid"))) {
            if (TemCamposParaExibir())
                mostrar << QStringLiteral("ppiDefinirCamposParaEdicao");
            mostrar << QStringLiteral("ppiAcrescentarPainel") << QStringLiteral("ppiPainelComGuias")
                    << QStringLiteral("ppiFixarLarguraDaColuna");
            eventosDe = alvo;
            // The caption names what a click will do, not the present state: proportional widths
            // switched on give "Fixar", switched off "Variar". A control that is no DatasetGrid
            // counts as off.
            if (QAction *coluna = ItemDoMenu(QStringLiteral("ppiFixarLarguraDaColuna"))) {
                auto *grade = qobject_cast<ui::DatasetGrid *>(alvo);
                const bool variam =
                    grade && TModificacoesDaTela::OpcaoDoGrid(grade, TOpcaoDoGrid::LargurasProporcionais);
                coluna->setText(variam ? QStringLiteral("Fixar largura da coluna") : QStringLiteral("Variar largura da coluna"));
            }
        } else if (ui::isVclClass(alvo, QStringLiteral("TPageControl"))) {
            mostrar << QStringLiteral("ppiNovaGuia");
        } else if (ui::isVclClass(alvo, QStringLiteral("TGroupBox"))) {
            mostrar << QStringLiteral("ppiAcrescentarPainel") << QStringLiteral("ppiPainelComGuias");
        } else {
            // A panel or scroll box: its fields and design only when the designer takes every child.
            const bool desenhavel = PainelPodeSerRedesenhado(alvo);
            if (desenhavel && TemCamposParaExibir())
                mostrar << QStringLiteral("ppiDefinirCamposParaEdicao");
            mostrar << QStringLiteral("ppiAcrescentarPainel") << QStringLiteral("ppiPainelComGuias");
            if (desenhavel)
                mostrar << QStringLiteral("ppiRedesenharPainel");
        }
    }
    if (QAction *a = ItemDoMenu(QStringLiteral("ppiFixarDimensao")); a && !dimensao.isEmpty())
        a->setText(dimensao);

    // The submenu is emptied at each opening because it may hold another control's events. Panels,
    // scroll boxes, group boxes and page controls leave `eventosDe` null, so it stays empty and
    // its item hidden.
    if (QAction *a = ItemDoMenu(QStringLiteral("ppiDefinirEventos")); a && a->menu()) {
        a->menu()->clear();
        if (eventosDe && ObterCompiladorDoForm())
            MontarItensDeEventos(a->menu(), eventosDe);
        a->setText(a->menu()->title());
        if (!a->menu()->actions().isEmpty())
            mostrar << a->objectName();
    }
    // Visibility goes by object name alone, the separator's included; an item added without a name
    // would never show.
    for (QAction *a : menu->actions())
        a->setVisible(mostrar.contains(a->objectName()));
}

// Paints the control yellow for half a second. Windows, grids, panels, scroll boxes and group
// boxes flash; buttons and page controls are left as they are.
void TLibCamposAgregados::DestacarControle(QWidget *controle)
{
    if (!controle)
        return;
    const bool janela = controle->isWindow() || qobject_cast<TJanela *>(controle) || qobject_cast<TFormBase *>(controle);
    const bool muda = janela || ui::isVclClass(controle, QStringLiteral("TwwDBGrid")) ||
                      ui::isVclClass(controle, QStringLiteral("TPanel")) ||
                      ui::isVclClass(controle, QStringLiteral("TScrollBox")) ||
                      ui::isVclClass(controle, QStringLiteral("TGroupBox"));
    if (!muda)
        return;
    // A flash still running goes on longer; its saved look stays the one to put back.
    if (auto *pendente = controle->findChild<QTimer *>(NomeDoTemporizador, Qt::FindDirectChildrenOnly)) {
        // Starting a running timer begins its 500 ms again. Without this branch a second flash
        // would save the yellow as the look to put back.
        pendente->start();
        return;
    }
    const TAparencia antes{controle->palette(), controle->testAttribute(Qt::WA_SetPalette), controle->autoFillBackground()};
    PintarDeAmarelo(controle);

    auto *temporizador = new QTimer(controle);
    temporizador->setObjectName(NomeDoTemporizador);
    temporizador->setSingleShot(true);
    temporizador->setInterval(500);
    // The look is captured by value, and the timer is a child of the control, so both go with it
    // if it is destroyed during the flash.
    QObject::connect(temporizador, &QTimer::timeout, controle, [controle, temporizador, antes] {
        // An empty palette clears the control's own, and the control inherits its parent's again.
        if (antes.paletaPropria)
            controle->setPalette(antes.paleta);
        else
            controle->setPalette(QPalette());
        controle->setAutoFillBackground(antes.preenche);
        controle->update();
        // Done: a later flash starts afresh from the look put back.
        temporizador->setObjectName(QString());
        // Deleted later, not at once, because this runs inside the timer's own signal.
        temporizador->deleteLater();
    });
    temporizador->start();
}
