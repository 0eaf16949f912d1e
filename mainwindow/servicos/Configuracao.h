#pragma once
#include <QDialog>

#include <functional>

class QSpinBox;
class QTimer;

// "Configuração": the interval, in minutes, of the main window's check of works due for a
// price readjustment. It opens with the timer's interval and OK sets it.
class TConfiguracao : public QDialog {
    Q_OBJECT
public:
    TConfiguracao(QWidget *dono, QTimer *timer);
    QSpinBox *edtMinutos = nullptr;
    void btnOKClick();

private:
    QTimer *timer_;
};

// The timer at an interval in minutes. 0 stops it: a timer of interval 0 would fire at every
// pass of the event loop.
void DefinirIntervaloDoReajuste(QTimer &timer, int minutos);

// "Configurar..." of the works readjustment, on the main window's timer.
struct TPedidoDoMenu;
void ExecutarConfiguracaoDoReajuste(const TPedidoDoMenu &pedido);

// The check itself, run on each tick of the timer and by "Verificar": the works register gives
// it when it registers; until then a tick does nothing.
void DefinirVerificacaoDoReajuste(std::function<void(QWidget *janela)> verificar);
void VerificarReajusteDeObras(QWidget *janela);

// The works' pending-notes check the main window runs after connecting when the operator asked
// for it ("Mostrar notas pendentes ao iniciar"); the works register gives it.
void DefinirVerificacaoDasPendencias(std::function<void(QWidget *janela)> verificar);
void VerificarPendenciasDeObras(QWidget *janela);
