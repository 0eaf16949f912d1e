#include "app/RegistrarPrograma.h"
#include "bench/Piso.h"
#include "Repositorio/core/Conexao.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/Versao.h"
#include "Repositorio/forms/SplashForm.h"
#include "database/BancoNovo.h"
#include "dbtools/DbUpd.h"
#include "mainwindow/MenuPrincipalSF.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/settings/Paths.h"
#include "platform/ui/Application.h"
#include "platform/ui/Modal.h"
#include "platform/ui/RecordingPresenter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QWindow>
#include <memory>

namespace {

const QString kAdministrador = QStringLiteral("admin");
const QString kSenhaDoAdministrador = QStringLiteral("B3nch-Inicio");

// Shown and exposed: the offscreen platform exposes a window on the events that follow
// show(). What the window leaves for after its first paint runs once the clock is paused.
bool mostrarEEsperar(QWidget &janela)
{
    janela.show();
    QElapsedTimer relogio;
    relogio.start();
    while (!(janela.windowHandle() && janela.windowHandle()->isExposed())) {
        if (relogio.elapsed() > 5000)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// One server folder for every start, made by the program's own code; the first connection
// brings its schema to the program's revision, so each measured start finds it up to date.
struct TServidorDoInicio {
    QTemporaryDir pasta;
    QString conexao;
    TServidorDoInicio()
    {
        const QString servidor = pasta.filePath(QStringLiteral("servidor"));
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
        const bool exposta = mostrarEEsperar(*janela);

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
        const bool exposta = mostrarEEsperar(*janela);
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

} // namespace

void RegistrarBenchmarksDoInicio()
{
    RegistrarComPiso("Inicio/JanelaPrincipal", [](benchmark::State &e) { inicioDoPrograma(e, true); }, janelaVazia);
    RegistrarComPiso("Inicio/JanelaPrincipalDesconectada", [](benchmark::State &e) { inicioDoPrograma(e, false); },
                     janelaVazia);
}
