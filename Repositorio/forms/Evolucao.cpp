/*
 * Shows the progress of a loop that runs in the interface thread, so the window stays alive only
 * because its methods pump the event queue. Iniciar() comes first: it locks the other windows and
 * sets the bar's scale, from which Preparar() and DefinirPasso() compute their increments.
 * AvancarItem() or Avancar() then moves the bar, and Terminar() ends the run. A click on the
 * button is only noted, and takes effect when the loop asks. The list of locked windows is shared
 * by all instances.
 */
#include "Repositorio/forms/Evolucao.h"
#include "Repositorio/core/Excecoes.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Guarded pointers, since a window may be destroyed during the run; its entry then reads as null
// and is skipped.
QList<QPointer<QWidget>> janelasDesabilitadas;

void processarMensagens() { QCoreApplication::processEvents(); }
}

void DesabilitarOutrasJanelas(QWidget *janela)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // Only visible, enabled windows are recorded, so one that was already disabled is still
        // disabled after the run. For the same reason a second call does not record a window
        // twice.
        if (w != janela && w->isVisible() && w->isEnabled()) {
            w->setEnabled(false);
            janelasDesabilitadas << w;
        }
    }
}

// Clearing the list makes further calls harmless, which matters because Terminar(), the button and
// the destructor can each call it for the same run.
void HabilitarJanelas()
{
    for (const QPointer<QWidget> &w : std::as_const(janelasDesabilitadas))
        if (w)
            w->setEnabled(true);
    janelasDesabilitadas.clear();
}

TEvolucao::TEvolucao(QWidget *dono) : QDialog(dono, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Evolucao"));
    setWindowTitle(QStringLiteral("Evolução"));
    resize(283, 109);

    auto *layout = new QVBoxLayout(this);
    auto *pnlPrincipal = new QFrame(this);
    pnlPrincipal->setObjectName(QStringLiteral("pnlPrincipal"));
    auto *principal = new QVBoxLayout(pnlPrincipal);
    pgbEvolucao = new QProgressBar(pnlPrincipal);
    pgbEvolucao->setObjectName(QStringLiteral("pgbEvolucao"));
    pgbEvolucao->setTextVisible(false);
    auto *pnlFase = new QFrame(pnlPrincipal);
    pnlFase->setObjectName(QStringLiteral("pnlFase"));
    pnlFase->setFrameShape(QFrame::Panel);
    pnlFase->setFrameShadow(QFrame::Sunken);
    auto *fase = new QVBoxLayout(pnlFase);
    lblFase = new QLabel(QStringLiteral("<Fase>"), pnlFase);
    lblFase->setObjectName(QStringLiteral("lblFase"));
    fase->addWidget(lblFase);
    principal->addWidget(pgbEvolucao);
    principal->addWidget(pnlFase);
    layout->addWidget(pnlPrincipal);

    auto *pnlInferior = new QWidget(this);
    pnlInferior->setObjectName(QStringLiteral("pnlInferior"));
    pnlInferior->setFixedHeight(38);
    auto *inferior = new QHBoxLayout(pnlInferior);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), pnlInferior);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setDefault(true);
    inferior->addStretch();
    inferior->addWidget(btnCancelar);
    inferior->addStretch();
    layout->addWidget(pnlInferior);
    connect(btnCancelar, &QPushButton::clicked, this, &TEvolucao::btnCancelarClick);
}

TEvolucao::~TEvolucao()
{
    // Covers a run that ends without Terminar(), as when an exception unwinds the loop; the other
    // windows would otherwise stay disabled.
    HabilitarJanelas();
}

void TEvolucao::Iniciar()
{
    DesabilitarOutrasJanelas(this);
    lblFase->setText(QStringLiteral("Aguarde..."));
    show();
    // The arrow covers an override cursor set earlier, such as a wait cursor, for this one pass of
    // events; the former cursor then returns.
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    processarMensagens();
    QGuiApplication::restoreOverrideCursor();
    // The large scale keeps small steps from rounding to zero. 50 percent over 1000 items is 400
    // units each here; on the bar's default maximum of 100 it would be 0.
    pgbEvolucao->setMaximum(800000);
    pgbEvolucao->setValue(0);
}

void TEvolucao::Terminar(bool sucesso)
{
    // Set before anything else because the button handler reads it to tell "close" from "cancel".
    // On success the window stays, with the others still locked, until the user presses OK.
    Terminado = true;
    if (!sucesso) {
        HabilitarJanelas();
        close();
        return;
    }
    btnCancelar->setText(QStringLiteral("OK"));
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
    processarMensagens();
    return PedidoDeCancelamento;
}

void TEvolucao::DefinirPasso(int percentual)
{
    // 25 percent of 800000 is a step of 200000. The bar moves only at Avancar(), and the button
    // stays disabled until then.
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
    // Integer division drops the remainder: 100 percent over 3 items gives 266666 each and ends at
    // 799998. A quantity of zero gives a step of zero instead of a division by zero.
    Incremento = quantidade > 0 ? int(qint64(percentual) * pgbEvolucao->maximum() / 100 / quantidade) : 0;
}

void TEvolucao::AvancarItem()
{
    ++ItensProcessados;
    // QProgressBar ignores a value above its maximum, so the sum is capped to let the bar reach
    // the end.
    pgbEvolucao->setValue(qMin(pgbEvolucao->maximum(), pgbEvolucao->value() + Incremento));
    // With an interval of 10 the request is looked at on items 10, 20 and so on. Zero or less
    // turns the check off and also keeps the remainder from dividing by zero.
    if (IntervaloDeAtualizacao > 0 && ItensProcessados % IntervaloDeAtualizacao == 0) {
        processarMensagens();
        // The throw leaves the caller's loop from inside this call, after the item was counted.
        if (Cancelado())
            throw EAbort();
    }
}

void TEvolucao::btnCancelarClick()
{
    if (Terminado) {
        HabilitarJanelas();
        close();
    } else {
        PedidoDeCancelamento = true;
    }
}
