/*
 * Attaches an administrator's customisation to one window and gives the rest of the program its
 * lookups of tables, fields, options and parameters. Iniciar must run first: it keeps the window,
 * hooks mouse and position events and loads the PrgAgr row, and the methods that build panels,
 * apply stored sizes, set the title or open the popup menu work on that state. NumeroDaRotina and
 * EmModoDeDepuracao steer most of those branches: the first says which routine applies, the second
 * whether the window was reached from the repository. Field lookups consult CampoAgr before the
 * built-in dictionary, and AtualizarColunaFisica turns a CampoAgr row into a real column. The free
 * functions at the end keep named options, the repository opener and the list of tables closed to
 * customisation.
 */
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/custom/AutoEdicao.h"
#include "Repositorio/custom/EdicaoDeCodigo.h"
#include "Repositorio/custom/ModificacoesDaTela.h"
#include "Repositorio/custom/ObjTabela.h"
#include "Repositorio/custom/ObjetosAgregados.h"
#include "Repositorio/forms/edicao/EdicaoComConsulta.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/core/RotinasSQL.h"
#include "Repositorio/core/TextoSQL.h"
#include "platform/db/Catalog.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/FieldKinds.h"
#include "Repositorio/forms/janela/DesenharPainel.h"
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "Repositorio/forms/janela/FormBase.h"
#include "Repositorio/forms/janela/Janela.h"
#include "Repositorio/forms/controles/MemoEdit.h"
#include "Repositorio/script/CompiladorPascal.h"
#include "platform/ui/ClassName.h"
#include "platform/ui/Components.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "platform/ui/Ownership.h"
#include "platform/ui/Tag.h"
#include "platform/ui/Application.h"

#include <QDateTime>
#include <QTabWidget>
#include <QMenu>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QLocale>
#include <QWidget>

// The routine query is prepared once and reopened with another id as needed. It starts read-only
// because showing a window only reads the row; ipmDefinirTituloClick changes both the lock type
// and the connection when it has to write.
TLibCamposAgregados::TLibCamposAgregados(QObject *dono) : TCustomizacao(dono)
{
    setObjectName(QStringLiteral("LibCamposAgregados"));
    qryPrgAgrPorId.setLockType(db::LockType::ReadOnly);
    qryPrgAgrPorId.setSql(QStringList{QStringLiteral("select * from PrgAgr"), QStringLiteral("where idPrgAgr=:idPrgAgr")});
}

TLibCamposAgregados::~TLibCamposAgregados() = default;

namespace {

const QString RepositorioDeCustomizacao = QStringLiteral("TLibAgr");

// Climbs one step of ownership: the component owner recorded by the ui layer wins, and the Qt
// parent is used only when there is none. Null in gives null out, which is what ends the loop in
// noRepositorio.
QObject *donoDe(const QObject *o)
{
    if (!o)
        return nullptr;
    if (QObject *d = ui::owner(o))
        return d;
    return o->parent();
}

// The component or one of its owners is the customisation repository.
bool noRepositorio(const QObject *o)
{
    for (; o; o = donoDe(o))
        if (ui::isVclClass(o, RepositorioDeCustomizacao))
            return true;
    return false;
}

// Covers a window that the repository does not own but did ask for: the component recorded in its
// Solicitante, or one of that component's owners, is the repository. A window with no Solicitante
// gives false.
bool chamadaPeloRepositorio(const TJanela *j)
{
    return j && j->Solicitante && noRepositorio(j->Solicitante->Componente.data());
}

}

// Binds the engine to its window. For a TJanela, idPrograma is read and written: null means no
// routine is looked up, 0 asks for the one linked to the main menu, and a positive id is loaded.
// It comes back as 0 when the routine no longer exists and as -1 when it is inactive outside
// debugging. A TFormBase cannot run without its routine, so there the same two cases raise an
// error instead.
void TLibCamposAgregados::Iniciar(QWidget *janela, int *idPrograma)
{
    janela_ = janela;
    // A cast that does not fit leaves null, and the other methods choose their branch by which of
    // these pointers is set. They are filled before anything below calls EmModoDeDepuracao or
    // NumeroDaRotina.
    janelaBase_ = qobject_cast<TJanela *>(janela);
    edicao_ = qobject_cast<TEdicaoBase *>(janela);
    formBase_ = qobject_cast<TFormBase *>(janela);
    if (janela) {
        ui::FormPlacement *posicionamento =
            janelaBase_ ? &janelaBase_->Posicionamento : formBase_ ? &formBase_->Posicionamento : nullptr;
        // The flag lets the callback be wrapped only once. Wrapping it again on a second start
        // would chain the engine's own wrapper behind itself and save the sizes twice for one
        // position save.
        if (posicionamento && !posicaoLigada_) {
            posicaoLigada_ = true;
            QPointer<TLibCamposAgregados> motor(this);
            // The capture takes the previous callback before the assignment replaces it, so
            // whatever was installed earlier still runs, and runs first. The QPointer turns the
            // engine's half into nothing if the engine is destroyed before the window.
            posicionamento->afterSave = [motor, anterior = posicionamento->afterSave] {
                if (anterior)
                    anterior();
                if (motor)
                    motor->AoGravarPosicao();
            };
        }
        // One handler object serves the window and its controls. Its identity matters: the
        // comparison below recognises it on a second start, and LigarMouse hands out this same
        // object.
        if (!mouse_) {
            QPointer<TLibCamposAgregados> motor(this);
            mouse_ = ui::Event<QWidget *, ui::MouseButton, ui::ShiftState, QPoint>::make(
                [motor](QWidget *sender, ui::MouseButton botao, ui::ShiftState shift, QPoint ponto) {
                    if (motor)
                        motor->AoApertarMouse(sender, botao, shift, ponto);
                });
        }
        // A second start must not make the engine's handler call itself.
        auto &aoApertar = ui::events(janela).onMouseDown;
        if (aoApertar.handler() != mouse_) {
            mouseDaJanela_ = aoApertar.handler();
            aoApertar.set(mouse_);
        }
    }
    const bool depuracao = EmModoDeDepuracao();
    if (depuracao && janela)
        janela->setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // Without the data module no routine can be read, but the mouse and position hooks above are
    // already in place.
    if (!ModuloDados)
        return;
    // Closes the query before changing connection and parameter, then reports whether a row came
    // back. The row stays open afterwards, because inativa and the name in the message below read
    // it, and DefinirTitulo may take the routine's name from it.
    auto abrirRotina = [this](int id) {
        qryPrgAgrPorId.close();
        qryPrgAgrPorId.setConnection(&ModuloDados->EmpresaAdm);
        qryPrgAgrPorId.paramByName(QStringLiteral("idPrgAgr")).setValue(id);
        qryPrgAgrPorId.open();
        return !qryPrgAgrPorId.isEmpty();
    };
    auto inativa = [this] { return qryPrgAgrPorId.fieldByName(QStringLiteral("Status")).asString() == u"Inativo"; };

    if (formBase_) {
        // A screen built by its routine: it exists only through it.
        const int id = idPrograma ? *idPrograma : 0;
        if (!abrirRotina(id))
            LevantarErro(QStringLiteral("Rotina com o número %1 não foi encontrada").arg(id));
        if (!depuracao && inativa())
            LevantarErro(QStringLiteral("Esta rotina foi colocada como inativa"));
        return;
    }
    if (!janelaBase_)
        LevantarErro();
    // Only docked panels and grids are hooked at this point, and this happens even when the window
    // has no routine, so that a Shift+Ctrl right click on them can still offer to create one.
    for (QWidget *controle : ui::controls(janela))
        if ((ui::isVclClass(controle, QStringLiteral("TPanel")) || ui::isVclClass(controle, QStringLiteral("TwwDBGrid"))) &&
            ui::align(controle) != ui::Align::None)
            LigarMouse(controle);
    if (!idPrograma)
        return;
    // The link is stored under the window's base name. If none was stored the lookup gives 0 and
    // the test below leaves the window as built.
    if (*idPrograma == 0)
        *idPrograma = ObterIdPrgAgrChamadoDoMenuPrincipal(ObterNomeBase(janela->objectName()));
    if (*idPrograma <= 0)
        return;
    if (!abrirRotina(*idPrograma)) {
        // A routine deleted since it was attached: the window runs as built.
        qryPrgAgrPorId.close();
        *idPrograma = 0;
        return;
    }
    // In debugging mode an inactive routine still runs, so that it can be worked on from the
    // repository. Otherwise the user is told its name and the caller receives -1, which differs
    // from the 0 of a window with no routine.
    if (!depuracao && inativa()) {
        MensagemErro(QStringLiteral("Esta rotina foi customizada com o nome '") +
                     qryPrgAgrPorId.fieldByName(QStringLiteral("Nome")).asString() +
                     QStringLiteral("' e colocada como inativa"));
        *idPrograma = -1;
    }
}

// Runs when the window is shown. The entity must exist and have its aggregated fields before the
// list of editable fields is built, and an automatic edit screen then fills its panels from what
// that list leaves unplaced.
void TLibCamposAgregados::AoMostrarForm()
{
    // A customised record window edits its table as an entity, whose fields its panels show.
    if (edicao_ && NumeroDaRotina() > 0 && !objTabela_ && ModuloDados) {
        const QString tabela = ExtrairTabelaDoSQL(edicao_->TabelaEdicao.sqlText()).trimmed();
        if (!tabela.isEmpty()) {
            TObjTabela *entidade = TObjTabela::CriarEntidade(tabela, edicao_);
            try {
                entidade->Atualizar();
            } catch (...) {
                // What the entity cannot do is not left undone on a record that stays open.
                delete entidade;
                // The close is queued so that it happens after the exception has left this call
                // and not while the window is still being shown. Using the engine as context drops
                // the request if the engine is gone by then.
                QMetaObject::invokeMethod(this, [this] { ppiForcarFechamentoClick(); }, Qt::QueuedConnection);
                throw;
            }
            entidade->AtualizarCamposAgregados();
        }
    }
    MontarListaDeCamposEditaveis();
    if (qobject_cast<TAutoEdicao *>(janela_.data()))
        MontarAutoEdicao();
}

// Fills an automatic edit screen according to its start mode. "Rascunho" places no fields, "Só da
// tabela" places those of the entity itself, and another value, or an empty one taken as "Plena",
// adds the related tables too. With no entity it returns at once and not even the stored sizes are
// applied.
void TLibCamposAgregados::MontarAutoEdicao()
{
    auto *tela = qobject_cast<TAutoEdicao *>(janela_.data());
    if (!tela || tela->Entidade.isEmpty())
        return;
    const QString modo = tela->ModoDeInicializacao.isEmpty() ? QStringLiteral("Plena") : tela->ModoDeInicializacao;
    QWidget *base = tela->sbPainelBase;
    QTabWidget *guias = nullptr;
    bool guiasCriadas = false;
    QList<QPair<QString, QWidget *>> nomes;
    // Related tables come first because this step may create the tabs: the base box and
    // guiasCriadas are used afterwards to place the entity's own fields, and nomes holds the
    // containers that the last loop fills.
    if (modo != u"Rascunho" && modo != u"Só da tabela") {
        QWidget *conteiner = base;
        AgregarEdicaoDasTabelasRelacionadas(tela->Entidade, modo, base, guias, guiasCriadas, nomes, conteiner, nullptr);
    }
    if (modo != u"Rascunho") {
        // With tabs the base box has become the first page.
        AcrescentarComponentesNoPainelDeAutoEdicao(base, ObterCamposEditaveisSemPainel(tela->Entidade), guiasCriadas);
    }
    for (const auto &[tabela, conteiner] : nomes)
        AcrescentarComponentesNoPainelDeAutoEdicao(conteiner, ObterCamposEditaveisSemPainel(tabela), true);
    // Sizes are applied last because they are looked up by control name, and the controls created
    // above have to exist by then.
    AplicarDimensoesGuardadas();
}

// Hands the stored changes of the routine to TModificacoesDaTela and lends it, as callbacks, the
// operations that need this engine's private state. The helper is a local object, so the
// callbacks, which capture this, are meant for use during the call only.
void TLibCamposAgregados::MontarModificacoesDoForm()
{
    const int rotina = NumeroDaRotina();
    if (!janela_ || rotina < 1 || !ModuloDados)
        return;
    TModificacoesDaTela modificacoes(*this);
    modificacoes.LigarMouse = [this](QWidget *controle) { LigarMouse(controle); };
    modificacoes.AplicarDimensoesGuardadas = [this] { AplicarDimensoesGuardadas(); };
    // Two kinds of change can be carried out later on a given control. A redraw reads the stored
    // drawing again, while an edited field is added to its panel; a kind with another name is
    // ignored.
    modificacoes.AplicarAdiado = [this](const QString &tipo, QWidget *alvo) {
        if (tipo == u"Redesenho de painel")
            AplicarRedesenhoDoPainel(alvo);
        else if (tipo == u"Campo editado")
            AcrescentarComponentesNoPainel2(alvo, !camposEditaveis_);
    };
    // Mouse hooks and resizing are attached together once the helper asks for them, so that
    // controls created by the changes can be included and not just those the window was built
    // with.
    modificacoes.LigarMenuDeCustomizacao = [this] {
        LigarMenuDeCustomizacao();
        LigarRedimensionamento();
    };
    modificacoes.MontarModificacoesDoForm(rotina);
}

// Rereads the stored drawing of one panel and applies it. The window itself is looked up by its
// base name, as its stored sizes are, while an inner panel is looked up by its plain object name.
void TLibCamposAgregados::AplicarRedesenhoDoPainel(QWidget *painel)
{
    const int rotina = NumeroDaRotina();
    if (!painel || !janela_ || rotina < 1 || !ModuloDados)
        return;
    const QString nome = painel == janela_ ? ObterNomeBase(painel->objectName()) : painel->objectName();
    AplicarRedesenho(painel, LerRedesenhoGravado(ModuloDados->Empresa, rotina, nome));
}

void TLibCamposAgregados::RestaurarDimensoes()
{
    AplicarDimensoesGuardadas();
}

// Names kept out of the stored sizes. The bars on both sides let semDimensao search for a whole
// name: "|edId|" is found, while a control named "ed" gives "|ed|" and is not.
const QString TLibCamposAgregados::ControlesSemDimensao =
    QStringLiteral("|pnlInferior|pnlBotoes|pnBotoes|edId|btNovo|btAplicar|btLocalizar|btExcluir|");

namespace {

// Stored sizes are keyed by control name, so an unnamed control has no key and is treated like the
// excluded ones.
bool semDimensao(const QObject *o)
{
    return o->objectName().isEmpty() ||
           TLibCamposAgregados::ControlesSemDimensao.contains(u'|' + o->objectName() + u'|', Qt::CaseInsensitive);
}

// The window's own controls in component order, not the windows inside it.
QList<QWidget *> controlesDaJanela(const QWidget *janela)
{
    QList<QWidget *> lista;
    for (QObject *o : ui::components(janela))
        if (auto *w = qobject_cast<QWidget *>(o); w && !w->isWindow())
            lista << w;
    return lista;
}

// Finds the first "name=value" line and reads its number. The ok flag separates a stored 0 from a
// missing or unreadable value: "Width=800" gives 800 and true, "Width=abc" gives 0 and false. The
// match starts at the beginning of the line, so asking for "Width" does not pick up
// "pnlTopo.Width=200".
int valorInteiro(const QStringList &linhas, const QString &nome, bool &ok)
{
    ok = false;
    const QString prefixo = nome + u'=';
    for (const QString &linha : linhas)
        if (linha.startsWith(prefixo, Qt::CaseInsensitive))
            return linha.mid(prefixo.size()).trimmed().toInt(&ok);
    return 0;
}

}

// The key under which sizes are saved depends on the window's base name and not on the routine.
// AoGravarPosicao and AplicarDimensoesGuardadas must both use it, or what one writes the other
// will not find.
QString TLibCamposAgregados::IdentificadorDasDimensoes() const
{
    const QString nome = janela_ ? ObterNomeBase(janela_->objectName()) : QString();
    return CriarIdentificadorValido(nullptr, nome) + QStringLiteral("LibCamposAgregados");
}

// Saves the layout after the window's position was saved, but only for a visible window in
// debugging mode: what an ordinary user does to the window must not become the layout of the
// screen. Memoria is rebuilt from nothing, so entries of controls that no longer exist disappear,
// and it stays in memory as the copy that AplicarDimensoesGuardadas reads.
void TLibCamposAgregados::AoGravarPosicao()
{
    if (!janela_ || !janela_->isVisible() || !EmModoDeDepuracao())
        return;
    Memoria.clear();
    Memoria << QStringLiteral("Width=") + QString::number(janela_->width())
            << QStringLiteral("Height=") + QString::number(janela_->height());
    for (QWidget *w : controlesDaJanela(janela_)) {
        if (semDimensao(w))
            continue;
        // A control that fills the remaining space gets its size from its neighbours, and an
        // undocked one keeps the size it was built with, so neither is stored.
        const ui::Align a = ui::align(w);
        if (a == ui::Align::None || a == ui::Align::Client)
            continue;
        const QRect r = ui::bounds(w);
        Memoria << w->objectName() + QStringLiteral(".Width=") + QString::number(r.width())
                << w->objectName() + QStringLiteral(".Height=") + QString::number(r.height());
    }
    for (QWidget *w : controlesDaJanela(janela_)) {
        auto *grid = qobject_cast<ui::DatasetGrid *>(w);
        if (!grid || ui::tag(grid) != TagDeGridDoMotor)
            continue;
        // A column entry is tab-separated, with the field first and the width second. In a grid
        // named grdItens, "Nome⇥30⇥Nome" (⇥ being the tab) is stored as "grdItens.Nome=30". Only
        // grids carrying the engine's own tag are recorded.
        for (const QString &entrada : grid->selected()) {
            const QStringList partes = entrada.split(u'\t');
            if (partes.size() >= 2)
                Memoria << grid->objectName() + u'.' + partes[0] + u'=' + partes[1];
        }
    }
    if (ModuloDados)
        ModuloDados->GravarOpcoes(IdentificadorDasDimensoes(), Memoria);
}

// Applies the saved sizes to the window, its docked controls and the engine's grids. The options
// are read only while Memoria is empty, so repeated calls work from memory and see what
// AoGravarPosicao last recorded.
void TLibCamposAgregados::AplicarDimensoesGuardadas()
{
    if (!janela_)
        return;
    if (Memoria.isEmpty() && ModuloDados)
        ModuloDados->LerOpcoes(IdentificadorDasDimensoes(), Memoria);
    const bool depuracao = EmModoDeDepuracao();
    // Equal minimum and maximum sizes mean a window of fixed size, which is left alone. Otherwise
    // a missing Width or Height keeps the current measure, so one of them can be stored without
    // the other.
    if (janela_->minimumSize() != janela_->maximumSize()) {
        bool ok = false;
        QSize tamanho = janela_->size();
        if (const int largura = valorInteiro(Memoria, QStringLiteral("Width"), ok); ok)
            tamanho.setWidth(largura);
        if (const int altura = valorInteiro(Memoria, QStringLiteral("Height"), ok); ok)
            tamanho.setHeight(altura);
        janela_->resize(tamanho);
        // For ordinary use the stored size is also the smallest allowed. In debugging mode the
        // limit is not set, because the window must be able to shrink for a smaller size to be
        // saved.
        if (!depuracao)
            janela_->setMinimumSize(janela_->size());
    }
    for (QWidget *w : controlesDaJanela(janela_)) {
        if (semDimensao(w))
            continue;
        const QWidget *pai = ui::parentControl(w);
        // The room inside the parent limits what is applied. With no parent the size is Qt's
        // invalid one, -1 by -1, so the subtractions below turn negative and the control keeps its
        // size.
        const QSize area = pai ? ui::clientWidget(const_cast<QWidget *>(pai))->size() : QSize();
        bool ok = false;
        // Only the measure a docked control is free to choose is restored: width at the left or
        // right, height at the top or bottom. The other one was stored too but follows from the
        // docking.
        switch (ui::align(w)) {
        case ui::Align::Left:
        case ui::Align::Right:
            if (int largura = valorInteiro(Memoria, w->objectName() + QStringLiteral(".Width"), ok); ok && largura > 0) {
                // Leaves at least 60 pixels of the parent for the rest of its content. A stored
                // width of 700 in a parent 500 wide becomes 440; in a parent 50 wide the result is
                // -10 and nothing is changed.
                largura = std::min(largura, area.width() - 60);
                if (largura > 0)
                    ui::setWidth(w, largura);
            }
            break;
        case ui::Align::Top:
        case ui::Align::Bottom:
            if (int altura = valorInteiro(Memoria, w->objectName() + QStringLiteral(".Height"), ok); ok && altura > 0) {
                // The same limit for height, with 44 pixels left over: a stored 400 in a parent
                // 300 high becomes 256.
                altura = std::min(altura, area.height() - 44);
                if (altura > 0)
                    ui::setHeight(w, altura);
            }
            break;
        default:
            break;
        }
        if (auto *grid = qobject_cast<ui::DatasetGrid *>(w); grid && ui::tag(grid) == TagDeGridDoMotor)
            AplicarLargurasDasColunas(*grid, Memoria);
    }
}

// Replaces the width part of the grid's column entries with the stored one. With the line
// "grdItens.Nome=45", the entry "Nome⇥30⇥Nome" becomes "Nome⇥45⇥Nome". Columns without a stored
// width, or with one below 1, stay as they are, and the grid is given a new list only if an entry
// really changed.
void TLibCamposAgregados::AplicarLargurasDasColunas(ui::DatasetGrid &grid, const QStringList &linhas)
{
    QStringList entradas = grid.selected();
    bool mudou = false;
    for (QString &entrada : entradas) {
        QStringList partes = entrada.split(u'\t');
        if (partes.size() < 3)
            continue;
        bool ok = false;
        const int largura = valorInteiro(linhas, grid.objectName() + u'.' + partes[0], ok);
        if (!ok || largura < 1 || partes[1] == QString::number(largura))
            continue;
        partes[1] = QString::number(largura);
        entrada = partes.join(u'\t');
        mudou = true;
    }
    if (mudou)
        grid.setSelected(entradas);
}

// Gives a control the engine's mouse handler unless it already has one, so a handler set by the
// window is never replaced and a repeated call changes nothing. Before Iniciar has created the
// handler it does nothing.
void TLibCamposAgregados::LigarMouse(QWidget *controle)
{
    if (!controle || !mouse_)
        return;
    if (const ui::WidgetEvents *e = ui::existingEvents(controle); e && e->onMouseDown)
        return;
    ui::events(controle).onMouseDown.set(mouse_);
}

// Extends the mouse hook from the few controls handled in Iniciar to the named containers and
// grids of the window, docked or not. Unnamed ones are skipped. It can run again after new
// controls were added, since LigarMouse passes over those already hooked.
void TLibCamposAgregados::LigarMenuDeCustomizacao()
{
    if (!janela_)
        return;
    LigarMouse(janela_);
    static const QStringList classes{QStringLiteral("TPageControl"), QStringLiteral("TwwDBGrid"),
                                     QStringLiteral("TScrollBox"),   QStringLiteral("TPanel"),
                                     QStringLiteral("TTabSheet"),    QStringLiteral("TGroupBox")};
    for (QWidget *w : controlesDaJanela(janela_)) {
        if (w->objectName().isEmpty())
            continue;
        for (const QString &classe : classes)
            if (ui::isVclClass(w, classe)) {
                LigarMouse(w);
                break;
            }
    }
}

namespace {

// The title is one line: Enter confirms instead of breaking it.
class TEnterConfirma : public QObject {
public:
    explicit TEnterConfirma(QPushButton *ok) : ok_(ok) {}
    // Both Enter keys are consumed even when the button is disabled or gone, because passing them
    // on would let the text box insert a line break. Other events go on to the text box untouched.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(e)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                if (ok_ && ok_->isEnabled())
                    ok_->click();
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    // Guarded because the filter does not own the button; once the button is destroyed the pointer
    // reads as null and Enter is merely swallowed.
    QPointer<QPushButton> ok_;
};

}

// A routine-built form carries its own number, while another window has the one its requester
// holds. The result may be zero or negative when no routine applies, which is why the methods here
// compare with 1 and not merely with 0.
int TLibCamposAgregados::NumeroDaRotina() const
{
    if (formBase_)
        return formBase_->IdPrgAgr;
    if (janelaBase_ && janelaBase_->Solicitante)
        return janelaBase_->Solicitante->IdPrograma;
    return 0;
}

// Receives mouse presses from the window and the hooked controls. The window's earlier handler
// runs first and for every user; what follows is for administrators. In debugging mode a right
// click opens the customisation menu. Outside it, a right click offers to show the routine in the
// repository or, with Shift+Ctrl on a window without one, to create it.
void TLibCamposAgregados::AoApertarMouse(QWidget *sender, ui::MouseButton botao, ui::ShiftState shift, QPoint ponto)
{
    if (sender == janela_ && mouseDaJanela_)
        (*mouseDaJanela_)(sender, botao, shift, ponto);
    // Customising a screen is the administrators' business; anyone else's click is a click.
    if (!janela_ || !ModuloDados || !LoginAdministrador(ModuloDados->UsuarioOperador))
        return;
    const bool shiftCtrl = shift.testFlag(ui::ssShift) && shift.testFlag(ui::ssCtrl);
    if (EmModoDeDepuracao() && (formBase_ || janelaBase_)) {
        if (botao != ui::MouseButton::Right)
            return;
        // The menu acts on the control that was clicked. Shift+Ctrl aims it at the window instead,
        // which matters when docked controls cover the window completely and leave no free spot to
        // click.
        alvo_ = shiftCtrl || !sender ? janela_.data() : sender;
        QMenu *menu = ppmFormAgr();
        try {
            ppmFormAgrPopup();
        } catch (...) {
            // A control the menu cannot act on: the reason, and no menu.
            ui::handleException(alvo_, std::current_exception());
            return;
        }
        // The point is relative to the control that received the click, so it is converted through
        // that control and not through alvo_, which may be the whole window.
        menu->popup((sender ? sender : janela_.data())->mapToGlobal(ponto));
        return;
    }
    const int rotina = NumeroDaRotina();
    // The requester's number must be exactly 0 here. A negative one, such as the -1 of an inactive
    // routine, does not offer to create a second routine for the same window.
    if (rotina < 1) {
        if (janelaBase_ && janelaBase_->Solicitante && janelaBase_->Solicitante->IdPrograma == 0 &&
            botao == ui::MouseButton::Right && shiftCtrl)
            CriarRotinaParaTela(janela_);
        return;
    }
    // Without the repository there is nowhere to show the routine.
    if (botao != ui::MouseButton::Right || !AbrirRepositorioDeCustomizacao(0))
        return;
    if (MensagemPergunta(QStringLiteral("Mostrar rotina de customização usada para esta tela ?"), 4 | 0x100) != 6)
        return;
    // The repository is opened on the number read earlier, and the window is closed last, because
    // nothing of this engine should be needed once its window is going away.
    AbrirRepositorioDeCustomizacao(rotina);
    ppiForcarFechamentoClick();
}

// Lets the user change the routine's title. The row is reopened for writing and stays open while
// the dialog is shown; leaving the dialog without OK writes nothing. The window's title changes
// only after the row has been posted, so a failed write leaves the old one showing.
void TLibCamposAgregados::ipmDefinirTituloClick()
{
    TAmpulheta ampulheta;
    const int rotina = NumeroDaRotina();
    qryPrgAgrPorId.close();
    qryPrgAgrPorId.setConnection(&ModuloDados->Empresa);
    // The row will be edited and posted, which the read-only lock set in the constructor is not
    // meant for. The query has to be closed before its connection and lock type change.
    qryPrgAgrPorId.setLockType(db::LockType::Optimistic);
    qryPrgAgrPorId.paramByName(QStringLiteral("idPrgAgr")).setValue(rotina);
    qryPrgAgrPorId.open();
    if (qryPrgAgrPorId.isEmpty())
        LevantarErro(QStringLiteral("Rotina com o número %1 não foi encontrada").arg(rotina));
    TMemoEdit dialogo(janela_);
    dialogo.setWindowTitle(QStringLiteral("Título"));
    dialogo.resize(415, 106);
    dialogo.edt->setPlainText(qryPrgAgrPorId.fieldByName(QStringLiteral("Titulo")).asString());
    dialogo.edt->setTabChangesFocus(true);
    // Declared after the dialog, so it is destroyed before it; Qt drops an event filter from the
    // objects it watches when the filter is destroyed.
    TEnterConfirma enter(dialogo.btnOk);
    dialogo.edt->installEventFilter(&enter);
    if (ui::runModal(&dialogo) != int(ui::ModalResult::Ok))
        return;
    QString titulo;
    for (const QString &linha : dialogo.edt->toPlainText().split(u'\n'))
        titulo += linha + QStringLiteral("\r\n");
    qryPrgAgrPorId.edit();
    qryPrgAgrPorId.fieldByName(QStringLiteral("Titulo")).setAsString(titulo);
    qryPrgAgrPorId.post();
    DefinirTitulo(titulo);
}

// Tells whether the window is being worked on from the repository and not merely used. It is so
// when the repository is among the window's owners, when the window was requested from it, or when
// the window's direct owner was requested from it. With no window it answers true.
bool TLibCamposAgregados::EmModoDeDepuracao() const
{
    if (!janela_)
        return true;
    // The search starts at the owner, not at the window itself, so the repository's own window
    // does not count as being debugged merely for being the repository.
    if (noRepositorio(donoDe(janela_)))
        return true;
    const auto *janela = qobject_cast<const TJanela *>(janela_.data());
    if (!janela || !janela->Solicitante)
        return false;
    if (chamadaPeloRepositorio(janela))
        return true;
    // A window opened by a screen under debugging has that screen as owner and shares its mode.
    // Only the direct owner is examined for this, not the whole chain.
    QObject *dono = donoDe(janela_);
    if (chamadaPeloRepositorio(qobject_cast<const TJanela *>(dono)))
        return true;
    return dono && ui::isVclClass(dono, QStringLiteral("TAutoEdicao")) && noRepositorio(donoDe(dono));
}

// Returns the script host of whichever base class the window has. A window of neither kind raises
// an error instead of giving null, so DefinirTitulo checks the two pointers before calling it.
TCompiladorPascal *TLibCamposAgregados::ObterCompiladorDoForm() const
{
    if (formBase_)
        return formBase_->CompiladorPascal;
    if (janelaBase_)
        return janelaBase_->CompiladorPascal;
    LevantarErro();
}

// Closes the window whichever way it was opened. A TJanela has its own forced close, a modal
// window must be given a result so that its modal loop ends, and another window is closed and
// deleted. It does nothing if the window is already gone.
void TLibCamposAgregados::ppiForcarFechamentoClick()
{
    QWidget *janela = janela_;
    if (!janela)
        return;
    if (janelaBase_)
        janelaBase_->ForcarFechamento();
    else if (ui::isShownModally(janela))
        ui::setModalResult(janela, int(ui::ModalResult::Cancel));
    else {
        janela->setAttribute(Qt::WA_DeleteOnClose, true);
        janela->close();
    }
}

// Builds the title from two parts that are kept separately, so that AlterarTitulo can replace the
// first alone. The title "Vendas" of a routine named EdVendas shows as "Vendas [EdVendas]",
// followed in debugging mode by the mode's notice; a blank title shows the placeholder text.
void TLibCamposAgregados::DefinirTitulo(const QString &titulo)
{
    if (!janela_)
        return;
    // The name of the routine the window's script host runs.
    QString nome;
    if (TCompiladorPascal *c = formBase_ || janelaBase_ ? ObterCompiladorDoForm() : nullptr)
        nome = c->ObterNomeDaRotina();
    // The loaded row serves as second source for the name, as the script host may not have a
    // routine yet. It is read only while the query is open and has a row.
    if (nome.isEmpty() && qryPrgAgrPorId.isActive() && !qryPrgAgrPorId.isEmpty())
        nome = qryPrgAgrPorId.fieldByName(QStringLiteral("Nome")).asString();
    titulo_ = titulo.trimmed().isEmpty() ? QStringLiteral("<Título indefinido>") : titulo.trimmed();
    sufixo_ = QStringLiteral(" [") + nome + u']';
    if (EmModoDeDepuracao())
        sufixo_ += QStringLiteral(" (Em modo depuração)");
    comTitulo_ = true;
    janela_->setWindowTitle(titulo_ + sufixo_);
}

// Replaces the visible title but keeps the suffix DefinirTitulo built. Until DefinirTitulo has run
// the suffix is empty, and the text is used without trimming.
void TLibCamposAgregados::AlterarTitulo(const QString &titulo)
{
    titulo_ = titulo;
    comTitulo_ = true;
    AtualizarTitulo();
}

// Puts the composed title back if something else changed the window's caption. It does nothing
// until a title was set through this engine, so a window without one keeps its own, and comparing
// first avoids needless title-change events.
void TLibCamposAgregados::AtualizarTitulo()
{
    if (!janela_ || !comTitulo_)
        return;
    const QString legenda = titulo_ + sufixo_;
    if (janela_->windowTitle() != legenda)
        janela_->setWindowTitle(legenda);
}

// Checks the whole definition before building anything: a row must have exactly three columns, and
// the message counts rows from 0. The leading :: on the final call is required, because the member
// hides the free function of the same name and would otherwise call itself.
QString TLibCamposAgregados::MontarDeclaracaoDosParametros(const QString &definicao)
{
    const QStringList linhas = SepararLinhasDeParametros(definicao);
    for (qsizetype i = 0; i < linhas.size(); ++i)
        if (LerCommaText(linhas[i]).size() != 3)
            LevantarErro(QStringLiteral("Lista de parâmetros está com formato irregular no item ") + QString::number(i) +
                         QStringLiteral(": ") + definicao);
    return ::MontarDeclaracaoDosParametros(definicao);
}

bool TLibCamposAgregados::LerMatrizComParametros(const QString &matriz, const QString &nome, QVariant &valor)
{
    return ::LerMatrizComParametros(matriz, nome, valor);
}

// Turns the parameter text, whose rows are separated by a bar, into values by position. With 40
// rows quantidade is 40 but only the first 32 are checked and read, so a caller must not use
// quantidade alone as the limit when indexing valores. A malformed row raises an error after the
// earlier positions have been filled.
void TLibCamposAgregados::IniciarMatrizComParametros(const QString &texto, std::array<QVariant, 32> &valores,
                                                     int &quantidade)
{
    const QStringList linhas = SepararLinhasDeParametros(texto);
    // Kept beside linhas because the reader below wants the row as it was written. Both lists are
    // read with the same index, so the two ways of splitting must give the same rows in the same
    // order.
    const QStringList originais = texto.isEmpty() ? QStringList() : texto.split(u'|');
    quantidade = int(linhas.size());
    // The count may pass the 32 places; only those are read.
    const qsizetype lidas = std::min(linhas.size(), qsizetype(valores.size()));
    for (qsizetype i = 0; i < lidas; ++i) {
        const QStringList colunas = LerCommaText(linhas[i]);
        if (colunas.size() != 3)
            LevantarErro(QStringLiteral("Lista de parâmetros está com formato irregular no item ") + QString::number(i) +
                         QStringLiteral(": ") + texto);
        // The row alone, read by its own name, gives its value typed as the list's readers do.
        ::LerMatrizComParametros(originais[i], colunas[0], valores[size_t(i)]);
    }
}

namespace {

// A missing column and a null value both become an empty string, so callers need not tell them
// apart and a query that does not select a column can still be passed.
QString TextoDoCampo(const db::Dataset &q, const QString &coluna)
{
    const db::Field *f = q.findField(coluna);
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

// The lines of a field by where it is known: an aggregated field, a dictionary field, or the
// key or master key of an entity. Empty when none knows it.
QStringList LinhasDaDefinicao(const QString &tabela, const QString &campo)
{
    QStringList linhas;
    auto linha = [&linhas](const char *nome, const QString &valor) { linhas << QString::fromLatin1(nome) + u'=' + valor; };
    const TInfoCampoDicionario *info = ObterInfoCampo(campo, tabela);
    // CampoAgr is asked first, so a customised definition takes precedence over the dictionary.
    // Modo records the difference: "Modificado" when the dictionary also knows the field,
    // "Agregado" when it exists only here.
    if (ModuloDados) {
        db::Dataset q(QStringLiteral("qryCampoAgregado"));
        q.setLockType(db::LockType::ReadOnly);
        q.setConnection(&ModuloDados->EmpresaAdm);
        q.setSql(QStringLiteral("select * from CampoAgr where Tabela = :tabela and Nome = :nome"));
        q.paramByName(QStringLiteral("tabela")).setValue(tabela);
        q.paramByName(QStringLiteral("nome")).setValue(campo);
        q.open();
        if (!q.eof()) {
            linha("Nome", TextoDoCampo(q, QStringLiteral("Nome")));
            linha("Titulo", TextoDoCampo(q, QStringLiteral("Titulo")));
            linha("Descricao", TextoDoCampo(q, QStringLiteral("Descrição")));
            linha("Tipo", TextoDoCampo(q, QStringLiteral("Tipo")));
            linha("Tamanho", TextoDoCampo(q, QStringLiteral("Tamanho")));
            linha("Decimais", TextoDoCampo(q, QStringLiteral("Decimais")));
            linha("ValoresAssumidos", TextoDoCampo(q, QStringLiteral("ValoresAssumidos")));
            linha("TabelaRelacionada", TextoDoCampo(q, QStringLiteral("TabelaRelacionada")));
            linha("ChaveEstrangeira", TextoDoCampo(q, QStringLiteral("ChaveEstrangeira")));
            linha("DescEstrangeira", TextoDoCampo(q, QStringLiteral("DescEstrangeira")));
            linha("LookupQuery", TextoDoCampo(q, QStringLiteral("LookupQuery")));
            linha("LookupQueryAuxiliar", TextoDoCampo(q, QStringLiteral("LookupQueryAuxiliar")));
            linha("Mascara", TextoDoCampo(q, QStringLiteral("Máscara")));
            linha("Modo", info ? QStringLiteral("Modificado") : QStringLiteral("Agregado"));
            return linhas;
        }
    }
    if (info) {
        const QChar tipo = info->Tipo ? QChar::fromLatin1(info->Tipo) : QChar();
        const bool numero = tipo == u'I' || tipo == u'F';
        int tamanho = info->Tamanho;
        // Whole numbers are given at least ten digits: a size of 4 without decimals becomes 10,
        // while 12 stays 12 and a field with decimals keeps its size.
        if (numero && info->Decimais == 0 && tamanho <= 9)
            tamanho = 10;
        const TInfoTabelaDicionario *infoTabela = ObterInfoTabela(tabela);
        const std::vector<TInfoCampoDicionario *> campos = infoTabela ? CamposDaTabela(infoTabela) : std::vector<TInfoCampoDicionario *>{};
        // The dictionary flag alone is not enough: the field must also be the first of its table
        // to be reported as the key.
        const bool chave = !campos.empty() && campos.front() == info && info->Chave;
        linha("Nome", info->Nome);
        linha("Titulo", info->Titulo);
        linha("Descricao", info->Titulo);
        linha("Tipo", numero ? QStringLiteral("N") : tipo == u'M' ? QStringLiteral("T") : tipo.isNull() ? QString() : QString(tipo));
        linha("Tamanho", QString::number(tamanho));
        linha("Decimais", QString::number(info->Decimais));
        linha("ValoresAssumidos", info->ValoresAssumidos);
        linha("TabelaRelacionada", info->TabelaRelacionada);
        linha("ChaveEstrangeira", info->ChaveEstrangeira);
        linha("DescEstrangeira", info->DescEstrangeira);
        linha("Mascara", info->Mascara);
        linha("Item", info->Item);
        if (chave)
            linha("Chave", QStringLiteral("S"));
        linha("Modo", QStringLiteral("DicDados"));
        return linhas;
    }
    if (!ModuloDados)
        return linhas;
    db::Dataset e(QStringLiteral("qryTabAgr"));
    e.setLockType(db::LockType::ReadOnly);
    e.setConnection(&ModuloDados->EmpresaAdm);
    e.setSql(QStringLiteral("select NOME, CHAVE, ITEM_CHAVE, ITEM_MODO from TabAgr where NOME = :nome"));
    e.paramByName(QStringLiteral("nome")).setValue(tabela);
    e.open();
    if (e.eof())
        return linhas;
    const QString entidade = TextoDoCampo(e, QStringLiteral("NOME"));
    // The key of a user table is not a row of CampoAgr, so its definition is made up here. It
    // refers to its own table, and its description is the first field of that table by Ordem, or
    // empty if the table has no fields yet.
    if (campo.trimmed().compare(TextoDoCampo(e, QStringLiteral("CHAVE")), Qt::CaseInsensitive) == 0) {
        db::Dataset d(QStringLiteral("qryCampoAgregadoDeDescricao"));
        d.setLockType(db::LockType::ReadOnly);
        d.setConnection(&ModuloDados->EmpresaAdm);
        d.setSql(QStringLiteral("select Nome from CampoAgr where Tabela = :tabela order by Ordem"));
        d.paramByName(QStringLiteral("tabela")).setValue(entidade);
        d.open();
        linha("Nome", campo);
        linha("Tipo", QStringLiteral("S"));
        linha("Chave", QStringLiteral("S"));
        linha("Modo", QStringLiteral("Chave"));
        linha("TabelaRelacionada", entidade);
        linha("ChaveEstrangeira", campo);
        linha("DescEstrangeira", d.eof() ? QString() : TextoDoCampo(d, QStringLiteral("Nome")));
    } else if (!TextoDoCampo(e, QStringLiteral("ITEM_CHAVE")).isEmpty() &&
               campo.trimmed().compare(TextoDoCampo(e, QStringLiteral("ITEM_CHAVE")), Qt::CaseInsensitive) == 0) {
        // The field that ties an item table to its master is reported as an integer, with the kind
        // of item taken from ITEM_MODO. The test above requires ITEM_CHAVE to be filled, so a
        // table without a master never matches an empty name.
        linha("Nome", campo);
        linha("Tipo", QStringLiteral("I"));
        linha("Item", TextoDoCampo(e, QStringLiteral("ITEM_MODO")));
        linha("Modo", QStringLiteral("ChaveEstrangeira"));
    }
    return linhas;
}

}

// Appends the definition to the list given, or to a new list that the caller must delete when none
// is given. For an unknown field it returns what it received: null if no list was passed,
// otherwise the same list unchanged, so a caller that passes one must look at its contents and not
// at the pointer.
QStringList *TLibCamposAgregados::MontarDefinicaoDoCampo(const QString &tabela, const QString &campo, QStringList *lista)
{
    const QStringList linhas = LinhasDaDefinicao(tabela.trimmed(), campo.trimmed());
    if (linhas.isEmpty())
        return lista;
    QStringList *resultado = lista ? lista : new QStringList;
    *resultado << linhas;
    return resultado;
}

namespace {

// Names differing only in case count as one, and the first spelling stays. The order in which
// sources are read therefore decides which spelling is shown.
void AcrescentarSemRepetir(QStringList &lista, const QString &nome)
{
    if (!nome.isEmpty() && !lista.contains(nome, Qt::CaseInsensitive))
        lista << nome;
}

}

// A CampoAgr row settles the title even when its Titulo is empty; the dictionary is consulted only
// when there is no such row or no data module.
QString TLibCamposAgregados::ObterTituloDoCampo(const QString &tabela, const QString &campo)
{
    if (ModuloDados) {
        db::Dataset q(QStringLiteral("qryTituloDoCampo"));
        q.setLockType(db::LockType::ReadOnly);
        q.setConnection(&ModuloDados->EmpresaAdm);
        q.setSql(QStringLiteral("select Titulo from CampoAgr where Tabela = :tabela and Nome = :nome"));
        q.paramByName(QStringLiteral("tabela")).setValue(tabela.trimmed());
        q.paramByName(QStringLiteral("nome")).setValue(campo.trimmed());
        q.open();
        if (!q.eof())
            return TextoDoCampo(q, QStringLiteral("Titulo"));
    }
    const TInfoCampoDicionario *info = ObterInfoCampo(campo.trimmed(), tabela.trimmed());
    return info ? info->Titulo : QString();
}

// Only the attribute "Titulo" is answered; another name gives an empty string. As with fields, a
// TabAgr row comes before the dictionary, where the title is kept as Descricao.
QString TLibCamposAgregados::ObterTituloDaTabela(const QString &tabela, const QString &atributo)
{
    if (atributo != u"Titulo")
        return {};
    if (ModuloDados) {
        db::Dataset q(QStringLiteral("qryTituloDaTabela"));
        q.setLockType(db::LockType::ReadOnly);
        q.setConnection(&ModuloDados->EmpresaAdm);
        q.setSql(QStringLiteral("select TITULO from TabAgr where NOME = :nome"));
        q.paramByName(QStringLiteral("nome")).setValue(tabela.trimmed());
        q.open();
        if (!q.eof())
            return TextoDoCampo(q, QStringLiteral("TITULO"));
    }
    const TInfoTabelaDicionario *info = ObterInfoTabela(tabela.trimmed());
    return info ? info->Descricao : QString();
}

// Decides whether a field is its table's key. When the dataset field is at hand, a type that is
// not integer rules it out without any lookup. After that the dictionary is asked, for a serial
// field or a flagged first field, and finally the key named in TabAgr.
bool TLibCamposAgregados::EhCampoChave(const QString &tabela, const QString &campo, const db::Field *objeto)
{
    if (objeto && !db::isIntegerType(objeto->dataType()))
        return false;
    const TInfoTabelaDicionario *infoTabela = ObterInfoTabela(tabela.trimmed());
    if (const TInfoCampoDicionario *info = ObterInfoCampo(campo.trimmed(), tabela.trimmed())) {
        if (info->Tipo == 'S')
            return true;
        const std::vector<TInfoCampoDicionario *> campos = infoTabela ? CamposDaTabela(infoTabela) : std::vector<TInfoCampoDicionario *>{};
        if (!campos.empty() && campos.front() == info && info->Chave)
            return true;
    }
    if (!ModuloDados)
        return false;
    db::Dataset q(QStringLiteral("qryChaveDaEntidade"));
    q.setLockType(db::LockType::ReadOnly);
    q.setConnection(&ModuloDados->EmpresaAdm);
    q.setSql(QStringLiteral("select CHAVE from TabAgr where NOME = :nome"));
    q.paramByName(QStringLiteral("nome")).setValue(tabela.trimmed());
    q.open();
    // The test for an empty name is needed because a table with no key recorded gives an empty
    // text too, and the two would compare as equal.
    return !q.eof() && !campo.trimmed().isEmpty() && TextoDoCampo(q, QStringLiteral("CHAVE")).compare(campo.trimmed(), Qt::CaseInsensitive) == 0;
}

// With an empty field name it asks whether the table has any aggregated field. With a name it
// looks for that field and, when it is found, rewrites tabela with the spelling stored in
// CampoAgr; otherwise tabela is left as received.
bool TLibCamposAgregados::EhCampoAgregado(QString &tabela, const QString &campo)
{
    if (!ModuloDados)
        return false;
    db::Dataset q(QStringLiteral("qryCampoAgrDaTabela"));
    q.setLockType(db::LockType::ReadOnly);
    q.setConnection(&ModuloDados->EmpresaAdm);
    q.setSql(QStringLiteral("select Tabela, Nome from CampoAgr where Tabela = :tabela"));
    q.paramByName(QStringLiteral("tabela")).setValue(tabela.trimmed());
    q.open();
    for (q.first(); !q.eof(); q.next())
        if (campo.trimmed().isEmpty() || TextoDoCampo(q, QStringLiteral("Nome")).compare(campo.trimmed(), Qt::CaseInsensitive) == 0) {
            if (!campo.trimmed().isEmpty())
                tabela = TextoDoCampo(q, QStringLiteral("Tabela"));
            return true;
        }
    return false;
}

// Dictionary tables go in before the user's, so their spelling stays when both sources have a
// name. Sorting waits until both are in; without the data module the list holds the dictionary
// alone.
QStringList TLibCamposAgregados::MontarListaDeNomesDeTabela()
{
    QStringList nomes;
    for (const TInfoTabelaDicionario &t : TabelasDoDicionario())
        AcrescentarSemRepetir(nomes, t.Nome);
    if (ModuloDados) {
        db::Dataset q(QStringLiteral("qryNomesDeEntidades"));
        q.setLockType(db::LockType::ReadOnly);
        q.setConnection(&ModuloDados->EmpresaAdm);
        q.setSql(QStringLiteral("select NOME from TabAgr"));
        q.open();
        for (q.first(); !q.eof(); q.next())
            AcrescentarSemRepetir(nomes, TextoDoCampo(q, QStringLiteral("NOME")));
    }
    nomes.sort(Qt::CaseInsensitive);
    return nomes;
}

QStringList TLibCamposAgregados::MontarListaDeNomesDeCampo(const QString &tabela)
{
    QStringList nomes;
    if (const TInfoTabelaDicionario *info = ObterInfoTabela(tabela.trimmed()))
        for (const TInfoCampoDicionario *c : CamposDaTabela(info))
            AcrescentarSemRepetir(nomes, c->Nome);
    if (ModuloDados) {
        db::Dataset q(QStringLiteral("qryCampoAgr"));
        q.setLockType(db::LockType::ReadOnly);
        q.setConnection(&ModuloDados->EmpresaAdm);
        q.setSql(QStringLiteral("select Nome from CampoAgr where Tabela = :tabela"));
        q.paramByName(QStringLiteral("tabela")).setValue(tabela.trimmed());
        q.open();
        for (q.first(); !q.eof(); q.next())
            AcrescentarSemRepetir(nomes, TextoDoCampo(q, QStringLiteral("Nome")));
    }
    nomes.sort(Qt::CaseInsensitive);
    return nomes;
}

QString TLibCamposAgregados::ObterTipoSQLDoCampo(const QString &tabela, const QString &campo)
{
    QStringList definicao;
    if (!MontarDefinicaoDoCampo(tabela, campo, &definicao))
        return {};
    QString tipo;
    for (const QString &linha : definicao)
        if (ValorDaLinha(linha, QStringLiteral("Tipo"), tipo))
            break;
    const QString tamanho = QString::number(InteiroDaDefinicao(definicao, QStringLiteral("Tamanho")));
    const QString decimais = QString::number(InteiroDaDefinicao(definicao, QStringLiteral("Decimais")));
    // An empty type is switched on as 0, because reading the first character of an empty string is
    // not allowed. It then falls to the default and gives an empty answer, as an unknown field
    // does.
    switch (tipo.isEmpty() ? 0 : tipo.at(0).unicode()) {
    case 'B': return QStringLiteral("image");
    case 'C': return QStringLiteral("varchar(") + tamanho + u')';
    case 'D': return QStringLiteral("datetime");
    case 'I': return QStringLiteral("integer");
    case 'N': return QStringLiteral("decimal(") + tamanho + u',' + decimais + u')';
    case 'T': return QStringLiteral("text");
    default: return {}; // "S", the serial key, is declared by the table itself
    }
}

// Chooses the type of the real column. The order of the tests matters: text over 4000 characters
// must be caught before the sized NVARCHAR, and N without decimals becomes INT whatever its size.
// For example, N with 12 and 2 gives DEC(12,2), and C with 50 gives NVARCHAR(50). An empty result
// means there is no column for the type, as for S or for C without a size.
QString TLibCamposAgregados::TipoDaColunaFisica(const QString &tipo, int tamanho, int decimais)
{
    const QString t = tipo.trimmed().toUpper();
    if (t == u"T" || (t == u"C" && tamanho > 4000))
        return QStringLiteral("NVARCHAR(MAX)");
    if (t == u"I" || (t == u"N" && decimais == 0))
        return QStringLiteral("INT");
    if (t == u"N")
        return QStringLiteral("DEC(%1,%2)").arg(tamanho).arg(decimais);
    if (t == u"D")
        return QStringLiteral("DATETIME");
    if (t == u"C" && tamanho > 0)
        return QStringLiteral("NVARCHAR(%1)").arg(tamanho);
    if (t == u"B")
        return QStringLiteral("VARBINARY(MAX)");
    return {};
}

// The constraint name is derived from table and field alone, as in "RlctoDeCpAgr_Pedido_idCor", so
// that AtualizarColunaFisica can find and drop the key it created before. Changing the pattern
// would leave existing keys unrecognised.
QString TLibCamposAgregados::NomeDaChaveEstrangeira(const QString &tabela, const QString &campo)
{
    return QStringLiteral("RlctoDeCpAgr_") + tabela.trimmed() + u'_' + campo.trimmed();
}

namespace {

QString TextoDoRegistro(db::Dataset &registro, const QString &coluna)
{
    const db::Field *f = registro.findField(coluna);
    return f ? f->asString().trimmed() : QString();
}

int InteiroDoRegistro(db::Dataset &registro, const QString &coluna)
{
    const db::Field *f = registro.findField(coluna);
    return f && !f->isNull() ? f->asInteger() : 0;
}


// The catalogue as the statement will find the table: the company's own.
bool ColunaExiste(const QString &tabela, const QString &coluna)
{
    // The answer decides between ADD and ALTER COLUMN, so names are compared without regard to
    // case. The data module must exist; AtualizarColunaFisica checks that before calling.
    for (const db::ColumnInfo &c : ModuloDados->Empresa.catalog().columns(tabela))
        if (c.name.compare(coluna, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool EhTabelaDeUsuario(const QString &tabela)
{
    db::Dataset q(QStringLiteral("qryTabelaDeUsuario"));
    q.setLockType(db::LockType::ReadOnly);
    q.setConnection(&ModuloDados->EmpresaAdm);
    q.setSql(QStringLiteral("select count(*) from TabAgr where NOME = :nome"));
    q.paramByName(QStringLiteral("nome")).setValue(tabela);
    q.open();
    return q.field(0).asInteger() > 0;
}

}

// True when the table is listed under the general database and not under the company's. A row
// naming the company's own database settles it as false, whatever other rows say. If both names
// are the same database the question has no meaning and the answer is false. The data module must
// exist.
bool TabelaDoBancoGeral(const QString &tabela)
{
    const QString geral = ModuloDados->Geral.database();
    const QString empresa = ModuloDados->Empresa.database();
    if (GeralIgualEmpresa || geral.compare(empresa, Qt::CaseInsensitive) == 0)
        return false;
    db::Dataset q(QStringLiteral("qryTabelaDoBancoGeral"));
    q.setLockType(db::LockType::ReadOnly);
    q.setConnection(&ModuloDados->Empresa);
    q.setSql(QStringLiteral("select TABLE_CATALOG from INFORMATION_SCHEMA.TABLES where TABLE_NAME = :tabela"));
    q.paramByName(QStringLiteral("tabela")).setValue(tabela);
    q.open();
    bool naGeral = false;
    for (q.first(); !q.eof(); q.next()) {
        const QString banco = q.field(0).asString().trimmed();
        if (banco.compare(empresa, Qt::CaseInsensitive) == 0)
            return false;
        naGeral = naGeral || banco.compare(geral, Qt::CaseInsensitive) == 0;
    }
    return naGeral;
}

// Creates or alters the real column described by a CampoAgr row and, where it applies, its foreign
// key. Refusals and failures to change the column are raised as errors. An empty return means all
// was done; a returned text means the column is in place but the relation could not be created,
// which the caller should show.
QString TLibCamposAgregados::AtualizarColunaFisica(db::Dataset &registro)
{
    const QString tabela = TextoDoRegistro(registro, QStringLiteral("Tabela"));
    const QString nome = TextoDoRegistro(registro, QStringLiteral("Nome"));
    const QString tipo = TextoDoRegistro(registro, QStringLiteral("Tipo"));
    if (!ModuloDados)
        LevantarErro();
    // Everything is decided before the first statement: a refusal leaves the table as it was.
    if (!LoginAdministrador(ModuloDados->UsuarioOperador))
        LevantarErro(QStringLiteral("Somente um administrador pode alterar a estrutura da tabela '") + tabela + u'\'');
    if (TabelaProtegida(tabela))
        LevantarErro(QStringLiteral("A tabela '") + tabela + QStringLiteral("' não aceita campos agregados"));
    if (TabelaDoBancoGeral(tabela))
        LevantarErro(QStringLiteral("O campo '") + nome + QStringLiteral("' não pode ser agregado à tabela '") + tabela +
                         QStringLiteral("', que fica no banco de dados geral, compartilhado por todas as empresas"));
    const QString tipoSQL = TipoDaColunaFisica(tipo, InteiroDoRegistro(registro, QStringLiteral("Tamanho")),
                                               InteiroDoRegistro(registro, QStringLiteral("Decimais")));
    if (tipoSQL.isEmpty())
        LevantarErro(QStringLiteral("O tipo '") + tipo + QStringLiteral("' do campo '") + nome + QStringLiteral("' não tem coluna correspondente"));
    // Table and column names cannot be passed as query parameters in ALTER TABLE, so they go into
    // the text as quoted identifiers. They are prepared here, before any statement runs.
    const QString tabelaSQL = QuotarIdentificador(tabela);
    const QString nomeSQL = QuotarIdentificador(nome);
    // A field the dictionary also knows is only modified by CampoAgr, not created by it. For such
    // a field no constraint is looked for, dropped or added.
    const bool agregadoPuro = !ObterInfoCampo(nome, tabela);
    const QString chave = NomeDaChaveEstrangeira(tabela, nome);
    const QString chaveSQL = QuotarIdentificador(chave);
    const QString relacionada = TextoDoRegistro(registro, QStringLiteral("TabelaRelacionada"));
    const QString estrangeira = TextoDoRegistro(registro, QStringLiteral("ChaveEstrangeira"));
    // Only another user table gets a key: the dictionary's tables are the program's own.
    const bool comChave = agregadoPuro && !relacionada.isEmpty() && !estrangeira.isEmpty() &&
                          !ObterInfoTabela(relacionada) && !ObterInfoCampo(estrangeira, relacionada) &&
                          EhTabelaDeUsuario(relacionada);
    const QString relacionadaSQL = comChave ? QuotarIdentificador(relacionada) : QString();
    const QString estrangeiraSQL = comChave ? QuotarIdentificador(estrangeira) : QString();

    TAmpulheta ampulheta;
    db::Connection &empresa = ModuloDados->Empresa;
    // The old key goes first: a type change rewrites the values, which a key kept over old
    // orphan rows would refuse.
    if (agregadoPuro) {
        // object_id asked once, not once for each row of the catalogue
        db::Dataset existe(QStringLiteral("qryChaveExiste"));
        existe.setLockType(db::LockType::ReadOnly);
        existe.setConnection(&empresa);
        existe.setSql(QStringList{QStringLiteral("select case when object_id(%1) is null then 0 else 1 end as Existe")
                                      .arg(TextoParaLiteralSQL(chave))});
        existe.open();
        if (!existe.isEmpty() && existe.fieldByName(QStringLiteral("Existe")).asInteger() == 1)
            empresa.execute(QStringLiteral("ALTER TABLE ") + tabelaSQL + QStringLiteral(" DROP CONSTRAINT ") + chaveSQL);
    }
    // The same statement adds a missing column or changes an existing one. NULL is spelled out
    // because rows already in the table have no value for a new column.
    empresa.execute(QStringLiteral("ALTER TABLE ") + tabelaSQL + (ColunaExiste(tabela, nome) ? QStringLiteral(" ALTER COLUMN ") : QStringLiteral(" ADD ")) +
                    nomeSQL + u' ' + tipoSQL + QStringLiteral(" NULL"));
    // Without a relation to create the work ends here. A key that existed earlier has been dropped
    // above, so clearing the related table in the row also removes the relation.
    if (!comChave)
        return {};
    try {
        // WITH NOCHECK makes the server accept the key without verifying the rows already stored;
        // later inserts and updates are checked.
        empresa.execute(QStringLiteral("ALTER TABLE ") + tabelaSQL + QStringLiteral(" WITH NOCHECK ADD CONSTRAINT ") + chaveSQL +
                        QStringLiteral(" FOREIGN KEY (") + nomeSQL + QStringLiteral(") REFERENCES ") + relacionadaSQL + u'(' +
                        estrangeiraSQL + u')');
    } catch (const db::Error &e) {
        // By now the column has been changed, so a failure of the key is reported as text and not
        // raised: an exception would suggest that nothing was done. Only database errors are
        // treated this way.
        return QStringLiteral("O campo '") + nome + QStringLiteral("' foi gravado na tabela '") + tabela +
               QStringLiteral("', mas a sua relação com a tabela '") + relacionada + QStringLiteral("' não foi criada: ") +
               e.message();
    }
    return {};
}

// Creates one of the four script objects by its class name, which must match exactly, including
// case; another name raises an error. Ownership moves into ObjetosAgregados with the call, so the
// caller must not delete the pointer it gets back.
TObjetoAgregado *TLibCamposAgregados::CriarObjetoAgregado(const QString &tipo, const QString &nome,
                                                          const TArgumentosDoObjeto &argumentos)
{
    std::unique_ptr<TObjetoAgregado> objeto;
    if (tipo == u"TField")
        objeto = std::make_unique<TFieldObj>(nome);
    else if (tipo == u"TFieldClone")
        objeto = std::make_unique<TFieldClone>(nome);
    else if (tipo == u"TEditConsulta")
        objeto = std::make_unique<TEditConsulta>(nome);
    else if (tipo == u"TEdicaoComConsulta")
        objeto = std::make_unique<TEdicaoComConsulta>(nome);
    else
        LevantarErro(QStringLiteral("Objeto '") + tipo + QStringLiteral("' não foi definido"));
    return ObjetosAgregados->IncluirObjetoAgregado(std::move(objeto), argumentos);
}


// Connects this layer to the ones below it, which know only TCustomizacao: after this call they
// can create an engine for a window without depending on this class. It has to run before the
// first window that needs customising.
void RegistrarCustomizacao()
{
    DefinirCriadorDeCustomizacao([](QObject *dono) -> TCustomizacao * { return new TLibCamposAgregados(dono); });
    TObjTabela::RegistrarNoScript();
    RegistrarAutoEdicao();
    RegistrarEdicaoDeCodigo();
}

// The stored lines are joined with commas so that they read as one parameter text. Without the
// data module the result is empty, just as for an option that was never saved.
QString LerValorDeOpcao(const QString &identificador, const QString &nome)
{
    if (!ModuloDados)
        return {};
    QStringList linhas;
    ModuloDados->LerOpcoes(identificador, linhas);
    return ObterValorDeParametro(nome, linhas.join(u','));
}

// Options are saved as a whole list, so the list is read, one name is changed and everything is
// written back; the other names under the same identifier survive. Unlike the reader, it requires
// the data module.
void GravarValorDeOpcao(const QString &identificador, const QString &nome, const QString &valor)
{
    QStringList linhas;
    ModuloDados->LerOpcoes(identificador, linhas);
    ModuloDados->GravarOpcoes(identificador, LerCommaText(AlterarValorDeParametro(nome, valor, linhas.join(u','))));
}

// Changes the first item with the given name, ignoring case, or appends it when there is none.
// Setting id to 7 in "id=5,x=1" gives "id=7,x=1", and in "x=1" gives "x=1,id=7". An item without
// an equals sign is taken as a bare name and gains the value.
QString AlterarValorDeParametro(const QString &nome, const QString &valor, const QString &texto)
{
    QStringList itens = LerCommaText(texto);
    bool achou = false;
    for (QString &item : itens) {
        const qsizetype igual = item.indexOf(u'=');
        const QString n = igual < 0 ? item : item.left(igual);
        if (n.compare(nome, Qt::CaseInsensitive) == 0) {
            item = nome + u'=' + valor;
            achou = true;
            break;
        }
    }
    if (!achou)
        itens << nome + u'=' + valor;
    return MontarCommaText(itens);
}

// Gives the routine that replaces a window opened from the main menu. A missing or unreadable
// value gives 0, the number Iniciar takes as no routine, so saving 0 undoes a link.
int ObterIdPrgAgrChamadoDoMenuPrincipal(const QString &janela)
{
    bool ok = false;
    const int id = LerValorDeOpcao(janela + QStringLiteral("ChamadoDoMenuPrincipal"), QStringLiteral("id")).trimmed().toInt(&ok);
    return ok ? id : 0;
}

void GravarIdPrgAgrChamadoDoMenuPrincipal(const QString &janela, int idPrgAgr)
{
    GravarValorDeOpcao(janela + QStringLiteral("ChamadoDoMenuPrincipal"), QStringLiteral("id"), QString::number(idPrgAgr));
}

namespace {
// Kept inside a function so that it is built on first use and can be set from another unit
// whatever the order in which globals are initialised.
TAbrirRepositorioDeCustomizacao &abrirRepositorio()
{
    static TAbrirRepositorioDeCustomizacao abrir;
    return abrir;
}
}

void DefinirAbrirRepositorioDeCustomizacao(TAbrirRepositorioDeCustomizacao abrir)
{
    abrirRepositorio() = std::move(abrir);
}

// With 0 it only answers whether there is a repository to open.
bool AbrirRepositorioDeCustomizacao(int idPrgAgr)
{
    // Until an opener has been set, or after an empty one was set, the answer is false, and
    // AoApertarMouse then does not offer to show the routine. A negative number behaves like 0 and
    // opens nothing.
    if (!abrirRepositorio())
        return false;
    if (idPrgAgr > 0)
        abrirRepositorio()(idPrgAgr);
    return true;
}

const QStringList &TabelasProtegidas()
{
    static const QStringList tabelas{
        // the customisation's own
        QStringLiteral("FormAgr"), QStringLiteral("TabAgr"), QStringLiteral("MenuAgr"), QStringLiteral("PrgAgr"),
        QStringLiteral("PrgAgrPar"), QStringLiteral("LibAgr"), QStringLiteral("CampoAgr"), QStringLiteral("RELGER"), QStringLiteral("RELGERParams"),
        QStringLiteral("PERMISS"), QStringLiteral("GRPOPD"), QStringLiteral("Características"),
        // operators, their rights and passwords, the options and the logs
        QStringLiteral("OPERADOR"), QStringLiteral("Opções"), QStringLiteral("TbViews"), QStringLiteral("SenhaAutorizador"),
        QStringLiteral("RegAutorizacao"), QStringLiteral("CCustoOperador"), QStringLiteral("OPLOCAL"),
        QStringLiteral("OPCONTA"), QStringLiteral("RegMov"), QStringLiteral("StatusBD"),
        QStringLiteral("NumeracaoAutomatica"), QStringLiteral("Relatório")};
    return tabelas;
}

// Ignores case and surrounding spaces. AtualizarColunaFisica refuses the tables it finds here, and
// ObterNomesDeTabelasPrincipais leaves them out of its list.
bool TabelaProtegida(const QString &tabela)
{
    return TabelasProtegidas().contains(tabela.trimmed(), Qt::CaseInsensitive);
}

// Lists the tables that stand on their own, without the item tables that belong to a master. User
// tables need an empty ITEM_DE; those with rows in Características count only if they also have
// aggregated fields.
QStringList ObterNomesDeTabelasPrincipais()
{
    QStringList nomes;
    auto acrescentar = [&nomes](const QString &nome) {
        if (!nome.isEmpty() && !nomes.contains(nome, Qt::CaseInsensitive))
            nomes << nome;
    };
    if (ModuloDados) {
        db::Dataset q(QStringLiteral("qryTabelasPrincipais"));
        q.setLockType(db::LockType::ReadOnly);
        q.setConnection(&ModuloDados->EmpresaAdm);
        q.setSql(QStringList{
            QStringLiteral("select NOME from TabAgr t where ITEM_DE is null"),
            QStringLiteral("and (not exists (select 1 from [Características] c where c.idTabela = t.NOME)"),
            QStringLiteral("or exists (select 1 from CampoAgr a where a.Tabela = t.NOME))")});
        q.open();
        for (q.first(); !q.eof(); q.next())
            acrescentar(q.field(0).asString().trimmed());
    }
    // The dictionary has no direct mark for a main table, so it is inferred from the fields. One
    // field with Item filled and different from "Não" makes the table an item; a serial field or a
    // flagged first field gives it a key. Only a table with a key and no item mark is listed.
    for (const TInfoTabelaDicionario &t : TabelasDoDicionario()) {
        bool item = false, chave = false;
        const std::vector<TInfoCampoDicionario *> campos = CamposDaTabela(&t);
        for (size_t i = 0; i < campos.size(); ++i) {
            const TInfoCampoDicionario *c = campos[i];
            item = item || (!c->Item.trimmed().isEmpty() && c->Item.trimmed() != u"Não");
            chave = chave || c->Tipo == 'S' || (i == 0 && c->Chave);
        }
        if (!item && chave)
            acrescentar(t.Nome);
    }
    // Done after both sources were read, so that a protected table is removed whichever of them
    // supplied it.
    nomes.erase(std::remove_if(nomes.begin(), nomes.end(), [](const QString &n) { return TabelaProtegida(n); }),
                nomes.end());
    nomes.sort(Qt::CaseInsensitive);
    return nomes;
}

// Takes the table from the SQL of the field's dataset and looks the field up there. The list and
// the result follow the ownership rule of MontarDefinicaoDoCampo: with no list given, the caller
// must delete the one returned.
QStringList *TLibCamposAgregados::ObterDefinicaoDoCampo(const db::Field &campo, QStringList *lista)
{
    return MontarDefinicaoDoCampo(ExtrairTabelaDoSQL(campo.dataset().sqlText()), campo.fieldName(), lista);
}

// Tells whether a detail query is tied to its master through the given field. The query must have
// a master source and a single integer input parameter; the word just before that parameter in the
// SQL is then compared with the field's name, ignoring case.
bool TLibCamposAgregados::eChaveEstrangeira(const db::Field &campo, db::Dataset &dados)
{
    if (!dados.masterSource() || dados.params().count() != 1)
        return false;
    const db::Param &parametro = dados.params()[0];
    const bool inteiro = db::isIntegerType(parametro.type());
    if (parametro.direction() != db::ParamDirection::Input || !inteiro)
        return false;
    const QString texto = dados.sqlText();
    const int marca = texto.indexOf(u':' + parametro.name(), 0, Qt::CaseInsensitive);
    if (marca < 0)
        return false;
    static const QString separadores = QStringLiteral(" /\\.,[]+-*?><;:{}º ª¢§=()&¨%£#!'`´^~$°@\"\t\r\n");
    // Steps back over what stands between the parameter and the word. In "where i.idPedido =
    // :idPedido" it skips the spaces and the equals sign, stops at the final "o" and then collects
    // "idPedido"; the dot is a separator as well, so the alias is left out.
    int i = marca - 1;
    while (i >= 0 && separadores.contains(texto.at(i)))
        --i;
    // Nothing but separators precedes the parameter, so there is no word to compare. This raises
    // an error and does not answer false, because the command could not be understood.
    if (i < 0)
        throw EErro(QStringLiteral("Comando '%1' não foi interpretado").arg(texto));
    int inicio = i;
    while (inicio > 0 && !separadores.contains(texto.at(inicio - 1)))
        --inicio;
    return texto.mid(inicio, i - inicio + 1).compare(campo.fieldName(), Qt::CaseInsensitive) == 0;
}
