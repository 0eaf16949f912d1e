#pragma once
#include <QDateTime>
#include <QObject>
#include <QSet>
#include <functional>
#include <memory>

namespace db {
class Connection;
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

// QTimer ticks and the date and time of the database server.
std::unique_ptr<TRelogioDoAgendador> CriarRelogioDoServidor();

// The active Pascal routines with a period (PrgAgr.Timer, in minutes), run on a five-minute
// tick while connected; the change-log archiving at the first tick, hourly and at
// disconnection; its clean-up once per connection for administrators.
//
// Every workstation of the company runs the same schedule, so a run is claimed first in
// PrgAgrExecucao: a routine whose last run, by any workstation, lies less than its period
// ago (less half a tick, the timers' slack) is skipped.
class TProgramasAgendados : public QObject {
    Q_OBJECT
public:
    static constexpr int IntervaloDeExecucaoMs = 300000;
    static constexpr int IntervaloDeAtualizacaoMs = 900000;

    // Without a clock, the server's.
    explicit TProgramasAgendados(QObject *dono = nullptr, std::unique_ptr<TRelogioDoAgendador> relogio = nullptr);
    ~TProgramasAgendados() override;

    void IniciarProgramasAgendados(bool administrador);
    void PararProgramasAgendados();
    void TimerExecutePrgAgrTimer();
    void TimerRefreshPrgAgrTimer();

    int ContadorDeCiclos = 0;
    bool LimpezaDoRegistroExecutada = false;
    TRelogioDoAgendador &Relogio() { return *relogio_; }
    bool Ativo() const { return ativo_; }

    // Runs one routine; ExecutarPrograma(the owner, id, "") unless replaced.
    std::function<void(int idPrgAgr)> Executor;
    // The administrator connection the list is read and the runs are claimed on; the data
    // module's EmpresaAdm unless replaced (a second workstation in tests).
    std::function<db::Connection *()> ConexaoAdm;
    // The company connection of the change log's clean-up; the data module's Empresa unless
    // replaced.
    std::function<db::Connection *()> ConexaoEmpresa;

private:
    bool ReivindicarExecucao(db::Connection &conexao, int idPrgAgr, int timer);
    void Executar(int idPrgAgr);

    std::unique_ptr<TRelogioDoAgendador> relogio_;
    std::unique_ptr<db::Dataset> qryPrgAgrTimer;
    bool administrador_ = false;
    bool ativo_ = false;
    bool executando_ = false;
    // A failing routine is shown once per connection, not at every tick.
    QSet<int> falhasMostradas_;
};

// The latest schedule made and not yet gone (the main window's): the change log's clean-up
// dialog holds its clean-up off while open.
TProgramasAgendados *AgendadorAtual();

// The change-log archiving and its clean-up; they log and do nothing until database
// maintenance provides them.
using TGanchoDoRegistro = std::function<void(db::Connection *conexao)>;
void ExecutarProgramaRegVer(db::Connection *conexao);
void LimparRegistroAutomaticamente(db::Connection *conexao);
// Tests hear the calls; empty functions take them back.
void DefinirGanchosDoRegistro(TGanchoDoRegistro regVer, TGanchoDoRegistro limpeza);
