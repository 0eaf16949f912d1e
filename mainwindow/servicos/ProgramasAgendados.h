#pragma once
#include <QDateTime>
#include <QObject>
#include <functional>
#include <memory>

class QTimer;
namespace db {
class Dataset;
}

// The clock of the scheduled routines: its two timers and the time a run is claimed at.
// The program's runs on QTimer and the server's clock; tests drive the ticks themselves.
class TRelogioDoAgendador {
public:
    virtual ~TRelogioDoAgendador() = default;
    virtual void Iniciar(int intervaloExecucaoMs, int intervaloAtualizacaoMs) = 0;
    virtual void Parar() = 0;
    virtual QDateTime Agora() const = 0;
    std::function<void()> AoExecutar;
    std::function<void()> AoAtualizar;
};

// The active Pascal routines with a period (PrgAgr.Timer, in minutes), run on a five-minute
// tick while connected; the change-log archiving at the first tick, hourly and at
// disconnection; its clean-up once per connection for administrators.
class TProgramasAgendados : public QObject {
    Q_OBJECT
public:
    explicit TProgramasAgendados(QObject *dono = nullptr, std::unique_ptr<TRelogioDoAgendador> relogio = nullptr);
    ~TProgramasAgendados() override;

    void IniciarProgramasAgendados(bool administrador);
    void PararProgramasAgendados();
    void TimerExecutePrgAgrTimer();
    void TimerRefreshPrgAgrTimer();

    int ContadorDeCiclos = 0;
    bool LimpezaDoRegistroExecutada = false;
    TRelogioDoAgendador &Relogio() { return *relogio_; }

private:
    std::unique_ptr<TRelogioDoAgendador> relogio_;
    std::unique_ptr<db::Dataset> qryPrgAgrTimer;
    bool administrador_ = false;
    bool ativo_ = false;
};

// The change-log archiving and its clean-up; they log and do nothing until database
// maintenance provides them.
using TGanchoDoRegistro = std::function<void()>;
void ExecutarProgramaRegVer();
void LimparRegistroAutomaticamente();
// Tests hear the calls.
void DefinirGanchosDoRegistro(TGanchoDoRegistro regVer, TGanchoDoRegistro limpeza);
