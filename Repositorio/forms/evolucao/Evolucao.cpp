/*
 * Shows the progress of long work that runs in the interface's own thread, and keeps the other
 * windows disabled meanwhile. The caller starts with Iniciar, advances by DefinirPasso and Avancar
 * or by Preparar and AvancarItem, and ends with Terminar. These steps process pending events,
 * which is how the window repaints and clicks arrive during the work. A cancel click only sets
 * PedidoDeCancelamento, which the work learns of through Cancelado or AvancarItem. The disabled
 * windows are kept in a process-wide list of records, one for each DesabilitarOutrasJanelas call.
 */
#include "Repositorio/forms/evolucao/Evolucao.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Presenter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

namespace {

// User input is included, so other handlers can run inside this call, among them btnCancelarClick
// and closeEvent.
void processarMensagens() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

// What each running progress window disabled, so that closing one does not enable what
// another still holds, nor a window that was disabled for reasons of its own.
struct Desabilitacao {
    // These pointers turn null by themselves when a window is destroyed while the record exists.
    QPointer<QWidget> janela;
    QList<QPointer<QWidget>> desabilitadas;
};
std::vector<Desabilitacao> &desabilitacoes()
{
    static std::vector<Desabilitacao> lista;
    return lista;
}

// Accepts a window that the platform layer shows modally as well as one modal by Qt's own means.
bool mostradaModal(const QWidget *w) { return ui::isShownModally(w) || (w->isModal() && w->isVisible()); }

QWidget *janelaModal(const QWidget *exceto)
{
    // The active modal window may be `exceto` itself; the other top-level windows are then
    // searched.
    QWidget *ativa = QApplication::activeModalWidget();
    if (ativa && ativa != exceto)
        return ativa;
    const QWidgetList janelas = QApplication::topLevelWidgets();
    for (auto it = janelas.crbegin(); it != janelas.crend(); ++it)
        if (*it != exceto && mostradaModal(*it))
            return *it;
    return nullptr;
}

// Disabling a window disables the windows it owns too, so the owners of `janela` are left
// as they are; its own modality keeps the operator away from them.
bool possui(const QWidget *dono, const QWidget *w)
{
    // Starts at the parent, so a window does not count as its own owner.
    for (const QWidget *p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (p == dono)
            return true;
    return false;
}

// A window already disabled is refused and so enters no record, which keeps it disabled when this
// progress window closes. Windows owned by `janela` are left alone as well as its owners.
bool podeDesabilitar(QWidget *w, const QWidget *janela)
{
    return w != janela && w->isEnabled() && !possui(w, janela) && !possui(janela, w);
}

// The record must already be out of desabilitacoes(): otherwise the search below would find each
// window in its own record and leave it disabled.
void habilitar(Desabilitacao quadro)
{
    for (const QPointer<QWidget> &w : std::as_const(quadro.desabilitadas)) {
        if (!w)
            continue;
        bool aindaPresa = false;
        for (const Desabilitacao &outro : desabilitacoes())
            aindaPresa = aindaPresa || outro.desabilitadas.contains(w);
        if (!aindaPresa)
            w->setEnabled(true);
    }
}

}

GanchosDeEvolucao &GanchosEvolucao()
{
    static GanchosDeEvolucao ganchos;
    return ganchos;
}

// Printing is done by a function installed through GanchosEvolucao; until there is one, the call
// ends in an error.
void ImprimirListaDaEvolucao(const QString &titulo, const QTreeWidget &lista)
{
    if (!GanchosEvolucao().imprimirLista)
        throw EErro(QStringLiteral("Impressão de listas ainda não está disponível"));
    GanchosEvolucao().imprimirLista(titulo, lista);
}

void ImprimirListaFrp4DaEvolucao(const QString &titulo, const QTreeWidget &lista)
{
    if (!GanchosEvolucao().imprimirListaFrp4)
        throw EErro(QStringLiteral("Impressão de listas ainda não está disponível"));
    GanchosEvolucao().imprimirListaFrp4(titulo, lista);
}

void DesabilitarOutrasJanelas(QWidget *janela)
{
    Desabilitacao quadro{janela, {}};
    auto desabilitar = [&](QWidget *w) {
        if (podeDesabilitar(w, janela)) {
            w->setEnabled(false);
            quadro.desabilitadas << w;
        }
    };
    // An open modal window already blocks the others, so disabling it alone is enough.
    if (QWidget *modal = janelaModal(janela)) {
        desabilitar(modal);
    } else {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                desabilitar(w);
    }
    // Stored even when nothing was disabled, so that each later HabilitarJanelas finds its own
    // record and not another's.
    desabilitacoes().push_back(std::move(quadro));
}

void HabilitarJanelas(QWidget *janela)
{
    auto &lista = desabilitacoes();
    // Searched from the newest record to the oldest. The record is moved out before erase destroys
    // it, and a window without a record changes nothing.
    for (auto it = lista.end(); it != lista.begin();) {
        --it;
        if (it->janela == janela) {
            Desabilitacao quadro = std::move(*it);
            lista.erase(it);
            habilitar(std::move(quadro));
            return;
        }
    }
}

// Without a window given, undoes the latest DesabilitarOutrasJanelas; with no record left it does
// nothing.
void HabilitarJanelas()
{
    auto &lista = desabilitacoes();
    if (lista.empty())
        return;
    Desabilitacao quadro = std::move(lista.back());
    lista.pop_back();
    habilitar(std::move(quadro));
}

// The custom hint with only a title leaves out the system's close button, so btnCancelar is the
// visible way to stop.
TEvolucao::TEvolucao(QWidget *dono) : QDialog(dono, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Evolucao"));
    setWindowTitle(QStringLiteral("Evolução"));
    resize(283, 109);

    layoutDaJanela = new QVBoxLayout(this);
    layoutDaJanela->setContentsMargins(0, 0, 0, 0);
    layoutDaJanela->setSpacing(0);

    pnlPrincipal = new QFrame(this);
    pnlPrincipal->setObjectName(QStringLiteral("pnlPrincipal"));
    auto *principal = new QVBoxLayout(pnlPrincipal);
    principal->setContentsMargins(8, 8, 8, 4);
    pgbEvolucao = new QProgressBar(pnlPrincipal);
    pgbEvolucao->setObjectName(QStringLiteral("pgbEvolucao"));
    pgbEvolucao->setTextVisible(false);
    pgbEvolucao->setRange(0, 100);
    pgbEvolucao->setValue(0);
    pnlFase = new QFrame(pnlPrincipal);
    pnlFase->setObjectName(QStringLiteral("pnlFase"));
    pnlFase->setFrameShape(QFrame::Panel);
    pnlFase->setFrameShadow(QFrame::Sunken);
    auto *fase = new QVBoxLayout(pnlFase);
    fase->setContentsMargins(4, 2, 4, 2);
    lblFase = new QLabel(QStringLiteral("<Fase>"), pnlFase);
    lblFase->setObjectName(QStringLiteral("lblFase"));
    lblFase->setTextFormat(Qt::PlainText);
    fase->addWidget(lblFase);
    principal->addWidget(pgbEvolucao);
    principal->addWidget(pnlFase);
    layoutDaJanela->addWidget(pnlPrincipal);

    pnlInferior = new QFrame(this);
    pnlInferior->setObjectName(QStringLiteral("pnlInferior"));
    pnlInferior->setFixedHeight(38);
    auto *inferior = new QHBoxLayout(pnlInferior);
    // The stretches keep the button centred as the window is resized.
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), pnlInferior);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setDefault(true);
    btnCancelar->setAutoDefault(true);
    inferior->addStretch();
    inferior->addWidget(btnCancelar);
    inferior->addStretch();
    layoutDaJanela->addWidget(pnlInferior);
    connect(btnCancelar, &QPushButton::clicked, this, &TEvolucao::btnCancelarClick);
}

TEvolucao::~TEvolucao()
{
    // Covers a window destroyed without an accepted close, for instance by an exception in the
    // work; the other windows would otherwise stay disabled.
    if (janelasDesabilitadas_)
        HabilitarJanelas(this);
}

void TEvolucao::AdicionarAoCorpo(QWidget *controle, int esticar)
{
    // Inserted just before the button's panel, so several controls keep the order of the calls:
    // adding A and then B gives pnlPrincipal, A, B, pnlInferior.
    layoutDaJanela->insertWidget(layoutDaJanela->indexOf(pnlInferior), controle, esticar);
}

void TEvolucao::Iniciar()
{
    // A second Iniciar adds no second record, since closeEvent releases only one.
    if (!janelasDesabilitadas_)
        DesabilitarOutrasJanelas(this);
    janelasDesabilitadas_ = true;
    lblFase->setText(QStringLiteral("Aguarde..."));
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    // The caller's hourglass would hide that the button can be pressed.
    ui::setScreenCursor(ui::cursor::Arrow);
    processarMensagens();
    // DefinirPasso and Preparar compute from this maximum, so they must come after Iniciar. One
    // percent is 8000 units, which leaves room for small steps.
    pgbEvolucao->setRange(0, 800000);
    pgbEvolucao->setValue(0);
}

void TEvolucao::Terminar(bool sucesso)
{
    // Set before close, because closeEvent refuses to close while it is false. After a success the
    // window stays open until the operator presses the button, which now reads "OK".
    Terminado = true;
    if (!sucesso) {
        close();
        return;
    }
    btnCancelar->setText(QStringLiteral("OK"));
    btnCancelar->setEnabled(true);
    QFont f = lblFase->font();
    f.setBold(true);
    lblFase->setFont(f);
}

void TEvolucao::DefinirFase(const QString &texto)
{
    lblFase->setText(texto);
    processarMensagens();
}

bool TEvolucao::Cancelado()
{
    // Pending events go first, so a click still waiting in the queue counts in this answer.
    processarMensagens();
    return PedidoDeCancelamento;
}

void TEvolucao::DefinirPasso(int percentual)
{
    // For 25 percent the increment is 25 * 800000 / 100 = 200000. The bar moves only when Avancar
    // is called; until then the button is off and, through reject, so is Escape.
    Incremento = int(qint64(percentual) * pgbEvolucao->maximum() / 100);
    btnCancelar->setEnabled(false);
    processarMensagens();
}

void TEvolucao::Avancar()
{
    btnCancelar->setEnabled(true);
    pgbEvolucao->setValue(qMin(pgbEvolucao->maximum(), pgbEvolucao->value() + Incremento));
    processarMensagens();
}

void TEvolucao::Preparar(int percentual, int quantidade, int intervalo)
{
    ItensProcessados = 0;
    IntervaloDeAtualizacao = intervalo;
    // Half the bar over 1000 items gives 400 units an item. The division rounds down, so 10
    // percent over 7 items gives 11428 each and ends 4 units short. A quantity of zero gives 0
    // instead of a division by zero.
    Incremento = quantidade > 0 ? int(qint64(percentual) * pgbEvolucao->maximum() / 100 / quantidade) : 0;
}

// Moves the bar at every item but handles events only at each interval: with 10, at items 10, 20
// and so on. A pending cancel leaves as EAbort, which ends the caller's loop and which
// ExecutarProtegido takes silently.
void TEvolucao::AvancarItem()
{
    ++ItensProcessados;
    pgbEvolucao->setValue(qMin(pgbEvolucao->maximum(), pgbEvolucao->value() + Incremento));
    // An interval below 1 looks at every item rather than never.
    const int intervalo = qMax(1, IntervaloDeAtualizacao);
    if (ItensProcessados % intervalo == 0) {
        processarMensagens();
        if (Cancelado())
            throw EAbort();
    }
}

void TEvolucao::btnCancelarClick()
{
    // While the work runs the click is only a request; once it has ended the same button closes
    // the window.
    if (Terminado)
        close();
    else
        PedidoDeCancelamento = true;
}

// Escape arrives here. The base class is not called, as it would end the dialog with the work
// still running.
void TEvolucao::reject()
{
    if (btnCancelar->isEnabled())
        btnCancelarClick();
}

void TEvolucao::closeEvent(QCloseEvent *event)
{
    if (!Terminado) {
        // The loop is still running: it is asked to stop, and Terminar closes the window.
        const ui::ModalResult resposta =
            ui::question(QStringLiteral("Atenção"), MensagemAbandonar(),
                         {{ui::ModalResult::Yes, {}}, {ui::ModalResult::No, {}}}, ui::ModalResult::No);
        if (resposta == ui::ModalResult::Yes)
            PedidoDeCancelamento = true;
        // Ignored whatever the answer, so the window outlives the work that still uses it.
        event->ignore();
        return;
    }
    // The other windows are enabled before this one goes, so one of them can become active.
    // Clearing the flag keeps the destructor from releasing them again.
    if (janelasDesabilitadas_) {
        HabilitarJanelas(this);
        janelasDesabilitadas_ = false;
    }
    ui::setScreenCursor(ui::cursor::Default);
    // Qt looks at this attribute after closeEvent returns, so it can still be set here. With
    // LiberarAoFechar true, the caller must not use the object once it has closed.
    setAttribute(Qt::WA_DeleteOnClose, LiberarAoFechar);
    event->accept();
}
