#include "app/RegistrarPrograma.h"
#include "bench/ConexaoDoPiso.h"
#include "bench/Exposicao.h"
#include "bench/Piso.h"
#include "Repositorio/core/Conexao.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/Versao.h"
#include "Repositorio/forms/janela/SplashForm.h"
#include "database/BancoNovo.h"
#include "dbtools/DbUpd.h"
#include "mainwindow/MenuPrincipalSF.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/settings/Paths.h"
#include "platform/ui/Application.h"
#include "platform/ui/Modal.h"
#include "platform/ui/RecordingPresenter.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProcess>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QWindow>
#include <cstdio>
#include <sys/resource.h>
#include <memory>

namespace {

const QString kAdministrador = QStringLiteral("admin");
const QString kSenhaDoAdministrador = QStringLiteral("B3nch-Inicio");

// One server folder for every start, made by the program's own code; the first connection
// brings its schema to the program's revision, so each measured start finds it up to date.
struct TServidorDoInicio {
    QTemporaryDir pasta;
    QString servidor;
    QString conexao;
    TServidorDoInicio()
    {
        servidor = pasta.filePath(QStringLiteral("servidor"));
        database::CriarBancoNovo(servidor, QStringLiteral("Empresa"), QStringLiteral("TabelasQVR"), kAdministrador,
                                 kSenhaDoAdministrador, QStringLiteral("Construtora Exemplo"));
        conexao = QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=Empresa;User ID=%2;Password=%3")
                      .arg(servidor, kAdministrador, kSenhaDoAdministrador);
    }
};

// What main() does once per process and cannot repeat: the application object is the bench's.
void prepararProcesso()
{
    static const bool feito = [] {
        PrepararAplicacao();
        return true;
    }();
    (void)feito;
}

// The program's start as main() runs it, the connection string given as its argument (the
// road the integration tests take): registrations, splash, main window with the login and
// the menus of the selected system, shown; or without an argument, the window that waits for
// the operator to connect.
void inicioDoPrograma(benchmark::State &estado, bool conectar)
{
    prepararProcesso();
    TServidorDoInicio servidor;
    QTemporaryDir arquivos;
    DefinirArquivoDoDicionario(QStringLiteral(TESSELA_BENCH_DICIONARIO));
    settings::setConnectionSettingsPath(arquivos.filePath(QStringLiteral("qvr.conexao.ini")));
    DefinirPastaDoArquivoDeComandos(arquivos.path());
    DesligarTodasAsPersonalizacoes();
    GanchosConexao().argumentos = [&servidor, conectar] { return conectar ? QStringList{servidor.conexao} : QStringList(); };
    ui::RecordingPresenter mensagens;
    ui::ScopedModalRunner semEspera{[](QWidget *) { return int(ui::ModalResult::Ok); }};
    QGuiApplication::setApplicationDisplayName(QString());

    for (auto _ : estado) {
        if (DicionarioIniciado())
            FinalizarDicionario();
        RegistrarPrograma();

        auto splash = std::make_unique<TSplashForm>(QStringLiteral("Tessela Duzad"), ObterVersaoArquivo());
        splash->Exibir();
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Tessela Duzad"));
        auto janela = std::make_unique<TMenuPrincipalSF>();
        splash.reset();
        // the clock stops once the window is exposed
        const bool exposta = MostrarAteExpor(*janela, [&estado] { estado.PauseTiming(); });
        if (!exposta)
            estado.PauseTiming();
        QApplication::processEvents();
        const bool conectada = ModuloDados != nullptr;
        const bool consultas = MDConsultas != nullptr;
        janela.reset();
        delete ModuloDados;
        ModuloDados = nullptr;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        estado.ResumeTiming();
        if (!exposta || conectada != conectar || consultas != conectar || !mensagens.shown.empty()) {
            const QString porque = !mensagens.shown.empty() ? mensagens.texts().join(u'\n')
                                   : conectada != conectar  ? (conectar ? QStringLiteral("não conectou") : QStringLiteral("conectou sem pedido"))
                                   : consultas != conectar  ? QStringLiteral("o módulo de consultas não acompanhou a conexão")
                                                            : QStringLiteral("a janela não apareceu");
            estado.SkipWithError(porque.toStdString().c_str());
            break;
        }
    }
    GanchosConexao().argumentos = nullptr;
    if (DicionarioIniciado())
        FinalizarDicionario();
}

// An empty main window of Qt, shown.
void janelaVazia(benchmark::State &estado)
{
    prepararProcesso();
    for (auto _ : estado) {
        auto janela = std::make_unique<QMainWindow>();
        const bool exposta = MostrarAteExpor(*janela, [&estado] { estado.PauseTiming(); });
        if (!exposta)
            estado.PauseTiming();
        QApplication::processEvents();
        janela.reset();
        QApplication::processEvents();
        estado.ResumeTiming();
        if (!exposta) {
            estado.SkipWithError("a janela não apareceu");
            break;
        }
    }
}

// A start as the operator sees it: a new process, from its launch to the window it shows
// exposed (it says so on its output, then ends with the clock paused). `programa` is started
// with `argumentos` and the variables in `variaveis`.
void processoAteAJanela(benchmark::State &estado, const QString &programa, const QStringList &argumentos,
                        const QProcessEnvironment &variaveis)
{
    double processador = 0;  // the started processes' own, in ms
    auto doFilhos = [] {
        rusage u{};
        getrusage(RUSAGE_CHILDREN, &u);
        return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
    };
    for (auto _ : estado) {
        const double antes = doFilhos();
        QProcess processo;
        processo.setProcessEnvironment(variaveis);
        processo.start(programa, argumentos);
        bool pronta = processo.waitForStarted(30000);
        QByteArray saida;
        while (pronta && !saida.contains("exposta\n") && processo.state() != QProcess::NotRunning) {
            processo.waitForReadyRead(30000);
            saida += processo.readAllStandardOutput();
        }
        pronta = pronta && saida.contains("exposta\n");
        estado.PauseTiming();
        processo.waitForFinished(30000);
        const QByteArray erros = processo.readAllStandardError();
        processador += doFilhos() - antes;
        estado.ResumeTiming();
        if (!pronta || processo.exitCode() != 0) {
            estado.SkipWithError((QStringLiteral("o processo não mostrou a janela: ") + QString::fromUtf8(erros)).toStdString().c_str());
            break;
        }
    }
    if (estado.iterations() > 0)
        estado.counters["cpu_processo_ms"] = processador / double(estado.iterations());
}

// The program's own start in a process of its own: the bench program started again with
// TESSELA_BENCH_INICIO (see ExecutarInicioDoBench).
void processoDoPrograma(benchmark::State &estado, bool conectar)
{
    TServidorDoInicio servidor;
    QTemporaryDir arquivos;
    QProcessEnvironment variaveis = QProcessEnvironment::systemEnvironment();
    variaveis.insert(QStringLiteral("TESSELA_BENCH_INICIO"), conectar ? QStringLiteral("conectado") : QStringLiteral("desconectado"));
    variaveis.insert(QStringLiteral("TESSELA_BENCH_CONEXAO"), servidor.conexao);
    variaveis.insert(QStringLiteral("TESSELA_BENCH_ARQUIVOS"), arquivos.path());
    processoAteAJanela(estado, QCoreApplication::applicationFilePath(), {}, variaveis);
}

// The disconnected start's probe: the program itself started as a process, showing the label
// window alone; what it costs over the floor is the program's size (its loading, relocations and
// static initialisers) and the bench program's own start.
void processoDaSondaDoRotulo(benchmark::State &estado)
{
    QProcessEnvironment variaveis = QProcessEnvironment::systemEnvironment();
    variaveis.insert(QStringLiteral("TESSELA_BENCH_INICIO"), QStringLiteral("rotulo"));
    processoAteAJanela(estado, QCoreApplication::applicationFilePath(), {}, variaveis);
}

// The connected start's probe: the program itself doing only what the connected floor does.
void processoDaSondaConectada(benchmark::State &estado)
{
    TServidorDoInicio servidor;
    QProcessEnvironment variaveis = QProcessEnvironment::systemEnvironment();
    variaveis.insert(QStringLiteral("TESSELA_BENCH_INICIO"), QStringLiteral("piso"));
    variaveis.insert(QStringLiteral("TESSELA_BENCH_PISO_PASTA"), servidor.servidor);
    processoAteAJanela(estado, QCoreApplication::applicationFilePath(), {}, variaveis);
}

// An empty Qt window in a process of its own: a program that links Qt's widgets only.
void processoDaJanelaVazia(benchmark::State &estado)
{
    processoAteAJanela(estado, QCoreApplication::applicationDirPath() + QStringLiteral("/tessela-bench-janela-vazia"), {},
                       QProcessEnvironment::systemEnvironment());
}

// The same program showing a window with one label: what any window of the program costs.
void processoDaJanelaComRotulo(benchmark::State &estado)
{
    processoAteAJanela(estado, QCoreApplication::applicationDirPath() + QStringLiteral("/tessela-bench-janela-vazia"),
                       {QStringLiteral("rotulo")}, QProcessEnvironment::systemEnvironment());
}

// The connected start's floor: the window with one label after the login's derivation and the
// two databases opened with one query each, on a server folder made as the program's is.
void processoDoPisoConectado(benchmark::State &estado)
{
    TServidorDoInicio servidor;
    processoAteAJanela(estado, QCoreApplication::applicationDirPath() + QStringLiteral("/tessela-bench-inicio-piso"),
                       {servidor.servidor, kAdministrador, kSenhaDoAdministrador, QStringLiteral("Empresa")},
                       QProcessEnvironment::systemEnvironment());
}

} // namespace

int ExecutarInicioDoBench()
{
    const QString modo = qEnvironmentVariable("TESSELA_BENCH_INICIO");
    if (modo.isEmpty())
        return -1;
    // the probes: this program loaded and started, doing only what the floor does (connected:
    // its login's derivation and the two files opened with one query each) before its window
    if (modo == QLatin1String("rotulo") || modo == QLatin1String("piso")) {
        if (modo == QLatin1String("piso")
            && !piso::conectar(qEnvironmentVariable("TESSELA_BENCH_PISO_PASTA"), kAdministrador, kSenhaDoAdministrador,
                               QStringLiteral("Empresa"))) {
            std::fputs("a sonda não conectou\n", stderr);
            return 1;
        }
        return piso::mostrarJanela();
    }
    const bool conectar = modo == QLatin1String("conectado");
    const QString pasta = qEnvironmentVariable("TESSELA_BENCH_ARQUIVOS");
    PrepararAplicacao();
    DefinirArquivoDoDicionario(QStringLiteral(TESSELA_BENCH_DICIONARIO));
    settings::setConnectionSettingsPath(pasta + QStringLiteral("/qvr.conexao.ini"));
    DefinirPastaDoArquivoDeComandos(pasta);
    DesligarTodasAsPersonalizacoes();
    const QString conexao = qEnvironmentVariable("TESSELA_BENCH_CONEXAO");
    GanchosConexao().argumentos = [conexao, conectar] { return conectar ? QStringList{conexao} : QStringList(); };
    ui::RecordingPresenter mensagens;
    ui::ScopedModalRunner semEspera{[](QWidget *) { return int(ui::ModalResult::Ok); }};

    RegistrarPrograma();
    auto splash = std::make_unique<TSplashForm>(QStringLiteral("Tessela Duzad"), ObterVersaoArquivo());
    splash->Exibir();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Tessela Duzad"));
    auto janela = std::make_unique<TMenuPrincipalSF>();
    splash.reset();
    // said as soon as it is exposed; a start that went wrong ends with 1 after it
    const bool exposta = MostrarAteExpor(*janela, [] {
        std::fputs("exposta\n", stdout);
        std::fflush(stdout);
    });
    const bool certa = exposta && (ModuloDados != nullptr) == conectar && (MDConsultas != nullptr) == conectar
                       && mensagens.shown.empty();
    if (!certa) {
        std::fprintf(stderr, "%s\n", qPrintable(!mensagens.shown.empty() ? mensagens.texts().join(u'\n')
                                                 : !exposta               ? QStringLiteral("a janela não apareceu")
                                                                          : QStringLiteral("a conexão não foi a pedida")));
    }
    QApplication::processEvents();
    janela.reset();
    delete ModuloDados;
    ModuloDados = nullptr;
    GanchosConexao().argumentos = nullptr;
    if (DicionarioIniciado())
        FinalizarDicionario();
    return certa ? 0 : 1;
}

void RegistrarBenchmarksDoInicio()
{
    RegistrarComPiso("Inicio/JanelaPrincipal", [](benchmark::State &e) { inicioDoPrograma(e, true); }, janelaVazia);
    RegistrarComPiso("Inicio/JanelaPrincipalDesconectada", [](benchmark::State &e) { inicioDoPrograma(e, false); },
                     janelaVazia);
    RegistrarComPiso("Inicio/Processo", [](benchmark::State &e) { processoDoPrograma(e, true); }, processoDoPisoConectado);
    RegistrarSondaDoPiso("Inicio/Processo", processoDaSondaConectada);
    RegistrarComPiso("Inicio/ProcessoDesconectado", [](benchmark::State &e) { processoDoPrograma(e, false); },
                     processoDaJanelaComRotulo);
    RegistrarSondaDoPiso("Inicio/ProcessoDesconectado", processoDaSondaDoRotulo);
    RegistrarComPiso("Inicio/JanelaComRotulo", processoDaJanelaComRotulo, processoDaJanelaVazia);
}
