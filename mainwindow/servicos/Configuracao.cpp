/*
 * Lets the operator set, in whole minutes, how often the main window's timer fires, and holds two
 * checks that other modules plug in. The dialog reads the interval from the timer and writes it
 * back on OK, so the timer itself is the only store used here. Each check lives in a
 * function-local slot: a Definir call fills it, the matching Verificar call runs it, and with the
 * slot empty that call does nothing.
 */
#include "mainwindow/servicos/Configuracao.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/janela/Janela.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

TConfiguracao::TConfiguracao(QWidget *dono, QTimer *timer) : QDialog(dono), timer_(timer)
{
    setObjectName(QStringLiteral("Configuracao"));
    setWindowTitle(QStringLiteral("Configuração"));
    auto *coluna = new QVBoxLayout(this);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Intervalo para verificação de reajuste de obra:"), this));
    edtMinutos = new QSpinBox(this);
    edtMinutos->setObjectName(QStringLiteral("edtMinutos"));
    edtMinutos->setRange(0, 60);
    // The timer counts milliseconds and the division drops the remainder: 300000 shows as 5, 90000
    // as 1. No timer shows as 0.
    edtMinutos->setValue(timer ? timer->interval() / 60000 : 0);
    linha->addWidget(edtMinutos);
    linha->addWidget(new QLabel(QStringLiteral("minutos"), this));
    coluna->addLayout(linha);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    coluna->addLayout(botoes);
    connect(ok, &QPushButton::clicked, this, &TConfiguracao::btnOKClick);
    connect(cancelar, &QPushButton::clicked, this, [this] { ui::setModalResult(this, QDialog::Rejected); reject(); });
}

void TConfiguracao::btnOKClick()
{
    if (timer_)
        DefinirIntervaloDoReajuste(*timer_, edtMinutos->value());
    ui::setModalResult(this, QDialog::Accepted);
    accept();
}

void DefinirIntervaloDoReajuste(QTimer &timer, int minutos)
{
    if (minutos <= 0) {
        timer.stop();
        // stop() alone keeps the old interval, and the dialog reads interval(): it would show the
        // former minutes for a timer that no longer runs.
        timer.setInterval(0);
        return;
    }
    // Starting a timer that already runs begins its wait anew: 5 minutes means 300000 ms from this
    // call.
    timer.start(minutos * 60000);
}

void ExecutarConfiguracaoDoReajuste(const TPedidoDoMenu &pedido)
{
    QTimer *timer = JanelaPrincipal() ? JanelaPrincipal()->TimerDoReajuste() : nullptr;
    if (!timer)
        throw EErro(QStringLiteral("A janela principal não tem o aviso de reajuste de obra"));
    DefinirSolicitantePendente(pedido.Solicitante());
    TSolicitante *meu = SolicitantePendenteDefinido();
    // Runs on every way out, exceptions included. The requester is withdrawn only while it is
    // still the one set above; only the addresses are compared, so one already taken or replaced
    // is left alone.
    auto retirar = qScopeGuard([meu] {
        if (meu && SolicitantePendenteDefinido() == meu)
            RetirarSolicitantePendente();
    });
    TAmpulheta ampulheta;
    TConfiguracao dialogo(ui::mainWindow(), timer);
    ui::runModal(&dialogo);
}

namespace {
std::function<void(QWidget *)> &VerificacaoDoReajuste()
{
    // Built on first use, so a registration made while the program's static objects start up finds
    // it ready.
    static std::function<void(QWidget *)> verificar;
    return verificar;
}
}

void DefinirVerificacaoDoReajuste(std::function<void(QWidget *)> verificar)
{
    VerificacaoDoReajuste() = std::move(verificar);
}

void VerificarReajusteDeObras(QWidget *janela)
{
    if (VerificacaoDoReajuste())
        VerificacaoDoReajuste()(janela);
}

namespace {
std::function<void(QWidget *)> &VerificacaoDasPendencias()
{
    static std::function<void(QWidget *)> verificar;
    return verificar;
}
}

void DefinirVerificacaoDasPendencias(std::function<void(QWidget *)> verificar)
{
    VerificacaoDasPendencias() = std::move(verificar);
}

void VerificarPendenciasDeObras(QWidget *janela)
{
    if (VerificacaoDasPendencias())
        VerificacaoDasPendencias()(janela);
}
