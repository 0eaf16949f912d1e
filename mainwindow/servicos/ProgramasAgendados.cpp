#include "mainwindow/servicos/ProgramasAgendados.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/ValorTemporario.h"
#include "mainwindow/servicos/ExecutarPrograma.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"

#include <QMainWindow>
#include <QTimer>

namespace {

class TRelogioDoServidor : public TRelogioDoAgendador {
public:
    TRelogioDoServidor()
    {
        execucao_.setSingleShot(false);
        atualizacao_.setSingleShot(false);
        QObject::connect(&execucao_, &QTimer::timeout, [this] {
            if (AoExecutar)
                AoExecutar();
        });
        QObject::connect(&atualizacao_, &QTimer::timeout, [this] {
            if (AoAtualizar)
                AoAtualizar();
        });
    }
    void Iniciar(int intervaloExecucaoMs, int intervaloAtualizacaoMs) override
    {
        execucao_.start(intervaloExecucaoMs);
        atualizacao_.start(intervaloAtualizacaoMs);
    }
    void Parar() override
    {
        execucao_.stop();
        atualizacao_.stop();
    }
    // The workstations' clocks disagree; the server's is the company's.
    QDateTime Agora() const override
    {
        return ModuloDados ? ModuloDados->ObterDataHoraServidor() : QDateTime::currentDateTime();
    }

private:
    QTimer execucao_;
    QTimer atualizacao_;
};

struct TGanchosDoRegistro {
    TGanchoDoRegistro regVer;
    TGanchoDoRegistro limpeza;
};

TGanchosDoRegistro &ganchosDoRegistro()
{
    static TGanchosDoRegistro g;
    return g;
}

// The period of a routine in minutes; a value without meaning runs once per connection, and
// its claim lasts one tick.
int periodoDaRotinaAgendada(int timer)
{
    return timer > 0 ? timer : 5;
}

} // namespace

std::unique_ptr<TRelogioDoAgendador> CriarRelogioDoServidor()
{
    return std::make_unique<TRelogioDoServidor>();
}

namespace {
TProgramasAgendados *&agendadorAtual()
{
    static TProgramasAgendados *a = nullptr;
    return a;
}
}

TProgramasAgendados *AgendadorAtual()
{
    return agendadorAtual();
}

TProgramasAgendados::TProgramasAgendados(QObject *dono, std::unique_ptr<TRelogioDoAgendador> relogio)
    : QObject(dono), relogio_(relogio ? std::move(relogio) : CriarRelogioDoServidor()),
      qryPrgAgrTimer(std::make_unique<db::Dataset>(QStringLiteral("qryPrgAgrTimer")))
{
    agendadorAtual() = this;
    setObjectName(QStringLiteral("ProgramasAgendados"));
    qryPrgAgrTimer->setSql(QStringList{QStringLiteral("select idPrgAgr,Timer from PrgAgr where"),
                                       QStringLiteral("Linguagem='Pascal' and Tipo='Pascal' and Status='Ativo' and Timer is not null"),
                                       QStringLiteral("order by idPrgAgr")});
    Executor = [this](int idPrgAgr) {
        QObject *janela = parent() ? parent() : static_cast<QObject *>(ui::mainWindow());
        ExecutarPrograma(janela, idPrgAgr, QString());
    };
    ConexaoAdm = [] { return ModuloDados ? &ModuloDados->EmpresaAdm : nullptr; };
    ConexaoEmpresa = [] { return ModuloDados ? &ModuloDados->Empresa : nullptr; };
    relogio_->AoExecutar = [this] { TimerExecutePrgAgrTimer(); };
    relogio_->AoAtualizar = [this] { TimerRefreshPrgAgrTimer(); };
}

TProgramasAgendados::~TProgramasAgendados()
{
    if (agendadorAtual() == this)
        agendadorAtual() = nullptr;
    relogio_->Parar();
    relogio_->AoExecutar = nullptr;
    relogio_->AoAtualizar = nullptr;
}

void TProgramasAgendados::IniciarProgramasAgendados(bool administrador)
{
    db::Connection *conexao = ConexaoAdm();
    if (!conexao)
        return;
    administrador_ = administrador;
    falhasMostradas_.clear();
    qryPrgAgrTimer->close();
    qryPrgAgrTimer->setConnection(conexao);
    qryPrgAgrTimer->open();
    relogio_->Iniciar(IntervaloDeExecucaoMs, IntervaloDeAtualizacaoMs);
    ativo_ = true;
    ContadorDeCiclos = 0;
    TimerExecutePrgAgrTimer();
}

void TProgramasAgendados::PararProgramasAgendados()
{
    const bool estava = ativo_;
    qryPrgAgrTimer->close();
    qryPrgAgrTimer->setConnection(nullptr);
    relogio_->Parar();
    ativo_ = false;
    // The next connection cleans the change log again.
    LimpezaDoRegistroExecutada = false;
    if (estava)
        ExecutarProgramaRegVer(ConexaoAdm());
}

void TProgramasAgendados::TimerExecutePrgAgrTimer()
{
    db::Connection *conexao = ativo_ ? ConexaoAdm() : nullptr;
    // A routine that waits on a window lets the timer fire again: that tick is dropped.
    if (!conexao || !qryPrgAgrTimer->isActive() || executando_)
        return;
    TValorTemporario executando(executando_, true, false);
    const int t = ContadorDeCiclos++;
    // The list first: a routine may move the query's cursor or reopen it.
    QList<QPair<int, int>> rotinas;
    for (qryPrgAgrTimer->first(); !qryPrgAgrTimer->eof(); qryPrgAgrTimer->next())
        rotinas.append({qryPrgAgrTimer->fieldByName(QStringLiteral("idPrgAgr")).asInteger(),
                        qryPrgAgrTimer->fieldByName(QStringLiteral("Timer")).asInteger()});
    for (const auto &[id, timer] : rotinas) {
        const bool vez = t == 0 || timer == 5 || (timer == 15 && t % 3 == 0) || (timer == 60 && t % 12 == 0);
        if (!vez)
            continue;
        bool reivindicada = false;
        try {
            reivindicada = ReivindicarExecucao(*conexao, id, timer);
        } catch (const std::exception &e) {
            RegistrarLog(QStringLiteral("Rotina agendada %1 não reservada: %2").arg(id).arg(MensagemDaExcecao(e)));
        }
        if (reivindicada)
            Executar(id);
        // A routine may have disconnected.
        if (!ativo_)
            return;
    }
    if (t == 0)
        return;
    if (t == 1 || t % 12 == 0)
        ExecutarProgramaRegVer(conexao);
    if (administrador_ && !LimpezaDoRegistroExecutada) {
        LimparRegistroAutomaticamente(ConexaoEmpresa());
        LimpezaDoRegistroExecutada = true;
    }
}

void TProgramasAgendados::Executar(int idPrgAgr)
{
    // One failing routine leaves the others to run; it is shown once per connection.
    try {
        Executor(idPrgAgr);
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        RegistrarLog(QStringLiteral("Rotina agendada %1 falhou: %2").arg(idPrgAgr).arg(MensagemDaExcecao(e)), 0, true);
        if (!falhasMostradas_.contains(idPrgAgr)) {
            falhasMostradas_.insert(idPrgAgr);
            MostrarExcecaoNucleo(parent(), e, QStringLiteral("TProgramasAgendados::TimerExecutePrgAgrTimer"));
        }
    }
}

bool TProgramasAgendados::ReivindicarExecucao(db::Connection &conexao, int idPrgAgr, int timer)
{
    const QDateTime agora = relogio_->Agora();
    // Half a tick of slack, so a workstation's own ticks never fall short of the period.
    const qint64 segundos = qint64(periodoDaRotinaAgendada(timer)) * 60 - IntervaloDeExecucaoMs / 2000;
    db::Params parametros;
    parametros.add(db::Param(QStringLiteral("id"), db::FieldType::Integer)).setValue(idPrgAgr);
    parametros.add(db::Param(QStringLiteral("agora"), db::FieldType::DateTime)).setValue(agora);
    parametros.add(db::Param(QStringLiteral("limite"), db::FieldType::DateTime)).setValue(agora.addSecs(-segundos));
    conexao.beginTransaction();
    bool reivindicada = false;
    try {
        reivindicada = conexao.execute(QStringLiteral("update PrgAgrExecucao set UltimaExecucao = :agora "
                                                      "where fkPrgAgr = :id and (UltimaExecucao is null or UltimaExecucao <= :limite)"),
                                       parametros)
                       > 0;
        if (!reivindicada) {
            db::Dataset existe;
            existe.setConnection(&conexao);
            existe.setSql(QStringLiteral("select count(*) as Quantos from PrgAgrExecucao where fkPrgAgr = :id"));
            existe.paramByName(QStringLiteral("id")).setType(db::FieldType::Integer);
            existe.paramByName(QStringLiteral("id")).setValue(idPrgAgr);
            existe.open();
            const bool temLinha = existe.fieldByName(QStringLiteral("Quantos")).asInteger() > 0;
            existe.close();
            if (!temLinha)
                reivindicada = conexao.execute(QStringLiteral("insert into PrgAgrExecucao (fkPrgAgr, UltimaExecucao) "
                                                              "values (:id, :agora)"),
                                               parametros)
                               > 0;
        }
        conexao.commit();
    } catch (...) {
        if (conexao.inTransaction())
            conexao.rollback();
        throw;
    }
    return reivindicada;
}

void TProgramasAgendados::TimerRefreshPrgAgrTimer()
{
    if (!ativo_ || !ConexaoAdm())
        return;
    qryPrgAgrTimer->close();
    qryPrgAgrTimer->open();
}

void ExecutarProgramaRegVer(db::Connection *conexao)
{
    if (ganchosDoRegistro().regVer)
        ganchosDoRegistro().regVer(conexao);
    else
        RegistrarLog(QStringLiteral("Arquivamento do registro de modificações: ainda não disponível"));
}

void LimparRegistroAutomaticamente(db::Connection *conexao)
{
    if (ganchosDoRegistro().limpeza)
        ganchosDoRegistro().limpeza(conexao);
    else
        RegistrarLog(QStringLiteral("Limpeza automática do registro de modificações: ainda não disponível"));
}

void DefinirGanchosDoRegistro(TGanchoDoRegistro regVer, TGanchoDoRegistro limpeza)
{
    ganchosDoRegistro() = {std::move(regVer), std::move(limpeza)};
}
