// The scheduled routines on a clock of the test's: which run at each tick, the change log's
// archiving and clean-up, a failing routine, and two workstations on one company.
#include "Repositorio/core/MostrarExcecao.h"
#include "mainwindow/servicos/ExecutarPrograma.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/custom/PastasDoRepositorio.h"
#include "mainwindow/servicos/ProgramasAgendados.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "support/ModuloConectado.h"

#include <algorithm>
#include <map>

namespace {

// Time moves only through Tique, and Iniciar notes the intervals it is given without starting a
// real timer, so hours of cycles run at once and with the same result on each run.
class TRelogioDeTeste : public TRelogioDoAgendador {
public:
    explicit TRelogioDeTeste(QDateTime inicio) : agora(std::move(inicio)) {}
    void Iniciar(int execucao, int atualizacao) override
    {
        intervaloExecucao = execucao;
        intervaloAtualizacao = atualizacao;
        ligado = true;
    }
    void Parar() override { ligado = false; }
    QDateTime Agora() const override { return agora; }
    // Five minutes go by.
    void Tique()
    {
        // The clock moves before the callback, so a cycle that asks Agora reads the time of its
        // own tick: from 08:00 the first tick is 08:05. A stopped clock still gains its five
        // minutes; just the callback is held back.
        agora = agora.addSecs(300);
        if (ligado)
            AoExecutar();
    }
    QDateTime agora;
    int intervaloExecucao = 0;
    int intervaloAtualizacao = 0;
    bool ligado = false;
};

// On the hour, so that the twelfth tick falls at exactly 09:00.
const QDateTime kInicio(QDate(2026, 12, 17), QTime(8, 0));

class ProgramasAgendados : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // The standard box, which the presenter records, in place of the error dialog.
        mostradorAnterior = DefinirMostradorDeExcecao(nullptr);
        // The first hook is the archiving, the second the clean-up. Both do no more than note the
        // cycle they were called in.
        DefinirGanchosDoRegistro([this](db::Connection *c) { regVer.push_back(ciclo(c)); },
                                 [this](db::Connection *c) { limpezas.push_back(ciclo(c)); });
    }
    void TearDown() override
    {
        // The hooks capture this fixture and read agendadores through ciclo, so they are taken out
        // before the schedulers are destroyed. The schedulers in turn go before the base class
        // takes the connection down.
        DefinirGanchosDoRegistro(nullptr, nullptr);
        DefinirMostradorDeExcecao(std::move(mostradorAnterior));
        agendadores.clear();
        ModuloConectado::TearDown();
    }
    // The timer is spliced in without quotes, so "5" is written as a number and "null" as an SQL
    // NULL. The language fills both Linguagem and Tipo.
    int rotina(const QString &nome, const QString &timer, const QString &status = QStringLiteral("Ativo"),
               const QString &linguagem = QStringLiteral("Pascal"))
    {
        ModuloDados->EmpresaAdm.execute(
            QStringLiteral("insert into PrgAgr (Nome, Linguagem, Tipo, Status, Timer) values ('%1', '%2', '%2', '%3', %4)")
                .arg(nome, linguagem, status, timer));
        db::Dataset d;
        d.setConnection(&ModuloDados->EmpresaAdm);
        // The highest id is the row just inserted as long as nothing else inserts between the two
        // statements.
        d.setSql(QStringLiteral("select max(idPrgAgr) from PrgAgr"));
        d.open();
        return d.field(0).asInteger();
    }
    // A scheduler of a workstation, on its own clock; the runs it makes are recorded.
    TProgramasAgendados &agendador(QDateTime inicio = kInicio)
    {
        auto relogio = std::make_unique<TRelogioDeTeste>(std::move(inicio));
        // The raw pointer is taken before the move below, which hands the clock to the scheduler
        // and leaves relogio empty. It is valid for as long as that scheduler lives.
        relogios.push_back(relogio.get());
        agendadores.push_back(std::make_unique<TProgramasAgendados>(nullptr, std::move(relogio)));
        TProgramasAgendados &a = *agendadores.back();
        // The counter has already been raised when a routine runs, so one is taken off: the cycle
        // made on starting is 0 and the first tick is 1.
        a.Executor = [this, &a](int id) { execucoes[id].push_back(a.ContadorDeCiclos - 1); };
        return a;
    }
    // Counts by the first scheduler whatever connection comes in, so the recorded hook cycles have
    // a meaning just in tests where one scheduler is running. It gives -1 when there is none.
    int ciclo(db::Connection *) const { return agendadores.empty() ? -1 : agendadores.front()->ContadorDeCiclos - 1; }

    TMostradorDeExcecao mostradorAnterior;
    std::vector<std::unique_ptr<TProgramasAgendados>> agendadores;
    // Not owned; the index is the order in which agendador was called, so relogios[1] drives the
    // second scheduler.
    std::vector<TRelogioDeTeste *> relogios;
    // Cycles by routine id. Looking up a routine that did not run creates an empty list, which is
    // what the checks with empty() rely on.
    std::map<int, std::vector<int>> execucoes;
    std::vector<int> regVer;
    std::vector<int> limpezas;
};

// One connection of 26 cycles, numbered 0 to 25, over routines that differ in period, status,
// timer or language. A period counts in ticks of five minutes: 15 is each third cycle and 60 each
// twelfth.
TEST_F(ProgramasAgendados, CadaPeriodoEmSeusCiclos)
{
    const int cinco = rotina(QStringLiteral("Cinco"), QStringLiteral("5"));
    const int quinze = rotina(QStringLiteral("Quinze"), QStringLiteral("15"));
    const int sessenta = rotina(QStringLiteral("Sessenta"), QStringLiteral("60"));
    // A timer of 30 is expected to run once, in cycle 0, and not again at 6, 12, 18 or 24.
    const int trinta = rotina(QStringLiteral("Trinta"), QStringLiteral("30"));
    const int inativa = rotina(QStringLiteral("Inativa"), QStringLiteral("5"), QStringLiteral("Inativo"));
    const int semTimer = rotina(QStringLiteral("SemTimer"), QStringLiteral("null"));
    const int sql = rotina(QStringLiteral("Sql"), QStringLiteral("5"), QStringLiteral("Ativo"), QStringLiteral("SQL"));

    TProgramasAgendados &a = agendador();
    a.IniciarProgramasAgendados(true);
    EXPECT_EQ(relogios[0]->intervaloExecucao, 300000);
    // Milliseconds: five minutes between cycles, as in Tique, and fifteen between reloads of the
    // list. Tique does not fire the reload; a test that needs it calls AoAtualizar.
    EXPECT_EQ(relogios[0]->intervaloAtualizacao, 900000);
    for (int t = 1; t <= 25; ++t)
        relogios[0]->Tique();

    // The cycles from 0 to 25 in steps of de; for 12 that is 0, 12 and 24.
    auto multiplos = [](int de) {
        std::vector<int> v;
        for (int t = 0; t <= 25; t += de)
            v.push_back(t);
        return v;
    };
    EXPECT_EQ(execucoes[cinco], multiplos(1));
    EXPECT_EQ(execucoes[quinze], multiplos(3));
    EXPECT_EQ(execucoes[sessenta], multiplos(12));
    EXPECT_EQ(execucoes[trinta], std::vector<int>{0});
    EXPECT_TRUE(execucoes[inativa].empty());
    EXPECT_TRUE(execucoes[semTimer].empty());
    EXPECT_TRUE(execucoes[sql].empty());

    // The archiving at ticks 1, 12 and 24 and at the disconnection; the clean-up once.
    EXPECT_EQ(regVer, (std::vector<int>{1, 12, 24}));
    EXPECT_EQ(limpezas, std::vector<int>{1});
    a.PararProgramasAgendados();
    // Stopping archives once more, outside any tick, so the entry carries the number of the last
    // cycle made, 25.
    EXPECT_EQ(regVer, (std::vector<int>{1, 12, 24, 25}));
    EXPECT_FALSE(relogios[0]->ligado);
    // Stopped, a stray tick does nothing.
    a.TimerExecutePrgAgrTimer();
    // The run on starting plus 25 ticks. The direct call above goes round the stopped clock, so it
    // is the scheduler itself that must ignore it.
    EXPECT_EQ(execucoes[cinco].size(), 26u);
}

TEST_F(ProgramasAgendados, UmaRotinaDoRepositorioRodaQuandoAtivadaEAgendada)
{
    // Made as the repository makes it: no Status, no Timer.
    TLibCamposAgregados motor(nullptr);
    const int id = CriarPrgAgr(motor, {0, QStringLiteral("Agendada"), QStringLiteral("Pascal"), QStringLiteral("Pascal"), {}, 10},
                               ModuloDados->Empresa);
    DefinirAgendamentoDaRotina(id, 15, ModuloDados->Empresa);
    TProgramasAgendados &a = agendador();
    a.IniciarProgramasAgendados(true);
    for (int t = 1; t <= 6; ++t)
        relogios[0]->Tique();
    // A timer alone is not enough, even over six ticks, which hold two full periods of 15 minutes.
    EXPECT_TRUE(execucoes[id].empty()) << "scheduled but never activated";
    a.PararProgramasAgendados();

    // The routine starts with no status, and the first toggle makes it active.
    EXPECT_EQ(AlternarAtivacaoDaRotina(motor, id, ModuloDados->Empresa), QStringLiteral("Ativo"));
    // A second scheduler with its own clock, hence relogios[1] below. Both write to the same
    // execucoes, but the first one is stopped and left nothing there for this id.
    TProgramasAgendados &b = agendador(kInicio.addDays(1));
    b.IniciarProgramasAgendados(true);
    for (int t = 1; t <= 6; ++t)
        relogios[1]->Tique();
    EXPECT_EQ(execucoes[id], (std::vector<int>{0, 3, 6}));
}

TEST_F(ProgramasAgendados, LimpezaUmaVezPorConexaoESoParaAdministradores)
{
    TProgramasAgendados &a = agendador();
    // The argument tells whether the user is an administrator; with false, three ticks pass
    // without a clean-up.
    a.IniciarProgramasAgendados(false);
    for (int t = 1; t <= 3; ++t)
        relogios[0]->Tique();
    a.PararProgramasAgendados();
    EXPECT_TRUE(limpezas.empty());

    a.IniciarProgramasAgendados(true);
    for (int t = 1; t <= 3; ++t)
        relogios[0]->Tique();
    a.PararProgramasAgendados();
    a.IniciarProgramasAgendados(true);
    // The third connection has made its cycle 0 but no tick yet, and the clean-up belongs to cycle
    // 1. The list therefore still holds the entry of the second connection alone.
    EXPECT_EQ(limpezas, std::vector<int>{1});
    relogios[0]->Tique();
    relogios[0]->Tique();
    // The first tick adds the second 1 and the next tick adds nothing. That both entries are 1
    // shows that the cycle count starts again with each connection.
    EXPECT_EQ(limpezas, (std::vector<int>{1, 1}));
}

TEST_F(ProgramasAgendados, UmaRotinaQueFalhaNaoParaAsOutrasEEMostradaUmaVez)
{
    const int falha = rotina(QStringLiteral("Falha"), QStringLiteral("5"));
    const int boa = rotina(QStringLiteral("Boa"), QStringLiteral("5"));
    TProgramasAgendados &a = agendador();
    // Takes the place of the recorder set by agendador. The cycle is noted before the error is
    // raised, so failed runs are counted too.
    a.Executor = [&, falha](int id) {
        execucoes[id].push_back(a.ContadorDeCiclos - 1);
        if (id == falha)
            LevantarErro(QStringLiteral("Programa nº %1 não foi encontrado").arg(id));
    };
    a.IniciarProgramasAgendados(false);
    relogios[0]->Tique();
    relogios[0]->Tique();
    EXPECT_EQ(execucoes[falha], (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(execucoes[boa], (std::vector<int>{0, 1, 2}));
    // Three failures, in cycles 0, 1 and 2, but a single message.
    EXPECT_EQ(presenter.texts().filter(QStringLiteral("Programa nº %1 não foi encontrado").arg(falha)).size(), 1)
        << presenter.texts().join(u'\n').toStdString();
    // A new connection shows it again, once.
    a.PararProgramasAgendados();
    a.IniciarProgramasAgendados(false);
    relogios[0]->Tique();
    // The presenter keeps the text of the first connection, so the total is two.
    EXPECT_EQ(presenter.texts().filter(QStringLiteral("Programa nº %1 não foi encontrado").arg(falha)).size(), 2);
}

TEST_F(ProgramasAgendados, AtualizacaoDaListaPegaAMudancaDeStatus)
{
    const int r = rotina(QStringLiteral("Cinco"), QStringLiteral("5"));
    TProgramasAgendados &a = agendador();
    a.IniciarProgramasAgendados(false);
    // The change goes straight to the table. The list loaded on starting still has the routine, so
    // it runs once more in cycle 1 and is gone from cycle 2 on, after the reload.
    ModuloDados->EmpresaAdm.execute(QStringLiteral("update PrgAgr set Status='Inativo' where idPrgAgr=%1").arg(r));
    relogios[0]->Tique();
    relogios[0]->AoAtualizar();
    relogios[0]->Tique();
    const int nova = rotina(QStringLiteral("Nova"), QStringLiteral("5"));
    relogios[0]->AoAtualizar();
    relogios[0]->Tique();
    EXPECT_EQ(execucoes[r], (std::vector<int>{0, 1}));
    // Inserted after cycle 2 and picked up by the second reload, so its first run is in cycle 3.
    EXPECT_EQ(execucoes[nova], std::vector<int>{3});
}

TEST_F(ProgramasAgendados, UmCicloNaoComecaDentroDeOutro)
{
    const int r = rotina(QStringLiteral("Demorada"), QStringLiteral("5"));
    TProgramasAgendados &a = agendador();
    // The routine waits on a window while the timer fires again.
    a.Executor = [&](int id) {
        execucoes[id].push_back(a.ContadorDeCiclos - 1);
        // Without a guard in the scheduler this call would start a cycle that runs the routine
        // again, which would tick again, without end.
        relogios[0]->Tique();
    };
    a.IniciarProgramasAgendados(false);
    relogios[0]->Tique();
    EXPECT_EQ(execucoes[r], (std::vector<int>{0, 1}));
    // The cycle on starting and the one explicit tick; the ticks fired from inside the routine are
    // not counted.
    EXPECT_EQ(a.ContadorDeCiclos, 2);
}

TEST_F(ProgramasAgendados, DuasEstacoesNaMesmaEmpresaRodamUmaVezPorPeriodo)
{
    const int cinco = rotina(QStringLiteral("Cinco"), QStringLiteral("5"));
    const int sessenta = rotina(QStringLiteral("Sessenta"), QStringLiteral("60"));
    db::Connection outra;
    // the company's own connection string, so the second workstation reaches it on either engine
    QString conexao = ModuloDados->Empresa.connectionString();
    DefinirValorConexao(conexao, QStringLiteral("Password"), QString::fromLatin1(Senha));
    outra.setConnectionString(conexao);
    outra.open();

    // Two workstations: the second connects two minutes after the first.
    std::map<int, std::vector<QString>> quem;
    TProgramasAgendados &a = agendador();
    TProgramasAgendados &b = agendador(kInicio.addSecs(120));
    // The second scheduler reaches the company through a connection of its own, so what the two
    // know of each other's runs has to come from the database.
    b.ConexaoAdm = [&outra] { return &outra; };
    a.Executor = [&](int id) { quem[id].push_back(QStringLiteral("A@") + relogios[0]->agora.toString(u"HH:mm")); };
    b.Executor = [&](int id) { quem[id].push_back(QStringLiteral("B@") + relogios[1]->agora.toString(u"HH:mm")); };
    // Starting and ticking follow the order of the simulated times: A at 08:00, B at 08:02, A at
    // 08:05, B at 08:07. B thus finds a run two minutes old each time and leaves the routine
    // alone.
    a.IniciarProgramasAgendados(false);
    b.IniciarProgramasAgendados(false);
    for (int t = 1; t <= 12; ++t) {
        relogios[0]->Tique();
        relogios[1]->Tique();
    }
    // An assertion that stops the test, since the loop below indexes 13 entries: 08:00 to 09:00 in
    // steps of five minutes.
    ASSERT_EQ(quem[cinco].size(), 13u);
    for (int t = 0; t <= 12; ++t)
        EXPECT_EQ(quem[cinco][std::size_t(t)], QStringLiteral("A@") + kInicio.addSecs(300 * t).toString(u"HH:mm"));
    EXPECT_EQ(quem[sessenta], (std::vector<QString>{QStringLiteral("A@08:00"), QStringLiteral("A@09:00")}));

    // The first goes away: the second takes over within a period.
    a.PararProgramasAgendados();
    relogios[1]->Tique(); // 09:07: the last run, 09:00, is a period ago
    relogios[1]->Tique(); // 09:12
    EXPECT_EQ(quem[cinco].back(), QStringLiteral("B@09:12"));
    // 09:07 is seven minutes after A's last run and 09:12 five after B's own, so both ticks run
    // the routine.
    EXPECT_EQ(std::count_if(quem[cinco].begin(), quem[cinco].end(), [](const QString &s) { return s.startsWith(u'B'); }), 2);
    // outra and quem are locals, while the scheduler lives until TearDown. It is stopped here,
    // before the connection it was given is closed and both go out of scope.
    b.PararProgramasAgendados();
    outra.close();
}

} // namespace
