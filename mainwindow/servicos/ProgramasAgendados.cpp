#include "mainwindow/servicos/ProgramasAgendados.h"

#include "platform/db/Dataset.h"

TProgramasAgendados::TProgramasAgendados(QObject *dono, std::unique_ptr<TRelogioDoAgendador> relogio)
    : QObject(dono), relogio_(std::move(relogio))
{
}
TProgramasAgendados::~TProgramasAgendados() = default;
void TProgramasAgendados::IniciarProgramasAgendados(bool administrador) { administrador_ = administrador; }
void TProgramasAgendados::PararProgramasAgendados() {}
void TProgramasAgendados::TimerExecutePrgAgrTimer() {}
void TProgramasAgendados::TimerRefreshPrgAgrTimer() {}
void ExecutarProgramaRegVer() {}
void LimparRegistroAutomaticamente() {}
void DefinirGanchosDoRegistro(TGanchoDoRegistro, TGanchoDoRegistro) {}
