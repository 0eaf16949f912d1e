/*
 * Runs benchmarks and then prints tables that set figures beside their floors. The Registrar
 * functions hand the work to the benchmark library and note names in function-local lists; main
 * runs everything through a Relator, which collects samples by name, and then walks those lists to
 * look the samples up again. The link between the two is purely textual: a floor is the figure's
 * name plus "/piso" and a probe is the name plus "/sonda". Registration therefore has to come
 * before the run, and the tables after it.
 */
#include "bench/Piso.h"
#include "platform/settings/Paths.h"

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

// Names registered together with a floor, in the order the tables print them. The static is built
// on the first call, so the list exists whenever a registration reaches it.
std::vector<std::string> &pares()
{
    static std::vector<std::string> p;
    return p;
}

// Two benchmark names to compare for growth. The fator is how many times more units maior handles
// than menor, and it divides the time ratio so that linear work comes out as 1.
struct TCrescimento {
    std::string menor, maior;
    double fator;
};

std::vector<TCrescimento> &crescimentos()
{
    static std::vector<TCrescimento> c;
    return c;
}

// Holds the bare figure name, without "/sonda", because the report also needs it to find the
// floor.
std::vector<std::string> &sondas()
{
    static std::vector<std::string> s;
    return s;
}

std::vector<std::pair<std::string, std::string>> &picosComparados()
{
    static std::vector<std::pair<std::string, std::string>> p;
    return p;
}

// The console's report, keeping the mean real time of each benchmark for the ratios.
class Relator : public benchmark::ConsoleReporter {
public:
    // The first member is a running sum, not a mean; media() divides it by the count.
    std::map<std::string, std::pair<double, int>> tempos; // seconds per iteration, runs
    // each run's real and processor seconds per iteration, for the medians
    std::map<std::string, std::vector<double>> reais, processador;
    std::map<std::string, std::vector<double>> processos;  // a started process's own processor ms
    // Inside the class this name hides the free function crescimentos(), which holds the
    // registered pairs.
    std::map<std::string, std::pair<double, int>> crescimentos; // a figure's own growth counter, runs
    std::map<std::string, std::vector<double>> picos;          // each run's pico_MB
    bool falhou = false;  // a figure that stopped with an error fails the program

    // The library calls this as results arrive, possibly several times for one name, so samples
    // are added and never replaced.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // Errors are looked for in a pass of their own because the loop below skips failed runs.
        for (const Run &r : runs)
            falhou = falhou || r.error_occurred;
        // Only plain iteration runs become samples. With repetitions the library also reports
        // aggregates such as its own mean and median, and counting those would weigh the same
        // measurements twice.
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred && r.iterations > 0) {
                // function_name is the name as registered, without the suffixes the library
                // appends for time type or iterations, so it matches the strings kept in pares()
                // and the other lists. A new entry starts at zero.
                auto &t = tempos[r.run_name.function_name];
                // The library gives the total for the run, so it is divided by the iterations: 0.5
                // s over 100 iterations adds 0.005 s.
                t.first += r.real_accumulated_time / double(r.iterations);
                ++t.second;
                reais[r.run_name.function_name].push_back(r.real_accumulated_time / double(r.iterations));
                processador[r.run_name.function_name].push_back(r.cpu_accumulated_time / double(r.iterations));
                // A counter the run did not set adds no sample, which later leaves its figure out
                // of that table.
                if (const auto c = r.counters.find("cpu_processo_ms"); c != r.counters.end())
                    processos[r.run_name.function_name].push_back(c->second.value);
                if (const auto c = r.counters.find("pico_MB"); c != r.counters.end())
                    picos[r.run_name.function_name].push_back(c->second.value);
                if (const auto c = r.counters.find("crescimento"); c != r.counters.end()) {
                    auto &g = crescimentos[r.run_name.function_name];
                    g.first += c->second.value;
                    ++g.second;
                }
            }
        ConsoleReporter::ReportRuns(runs);
    }
    // Mean over the runs, in seconds, or 0 for a name with no samples; callers take 0 as nothing
    // to show.
    double media(const std::string &nome) const
    {
        const auto i = tempos.find(nome);
        return i == tempos.end() ? 0 : i->second.first / i->second.second;
    }
    // Returns 0 when there are no samples, as media() does.
    static double mediana(const std::map<std::string, std::vector<double>> &m, const std::string &nome)
    {
        const auto i = m.find(nome);
        if (i == m.end() || i->second.empty())
            return 0;
        // Sorts a copy, so the stored samples keep their order and the map can stay const.
        std::vector<double> v = i->second;
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        // An even count averages the middle two: 1, 2, 3, 4 gives (2 + 3) / 2 = 2.5, while 1, 2, 9
        // gives 2.
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    double crescimento(const std::string &nome) const
    {
        const auto i = crescimentos.find(nome);
        return i == crescimentos.end() ? 0 : i->second.first / i->second.second;
    }
};

// The offscreen platform warns at every window shown; the figures need no such lines.
void semAvisosDaPlataforma(QtMsgType tipo, const QMessageLogContext &contexto, const QString &texto)
{
    // Matches on the message text, so only these two warnings are dropped; the installed handler
    // replaces Qt's own, and everything else must be printed here.
    if (texto.contains(QLatin1String("does not support propagateSizeHints"))
        || texto.contains(QLatin1String("does not support setting window masks")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(tipo, contexto, texto)));
}

} // namespace

// A figure that throws stops with the error under its own name instead of ending the whole run
// unnamed.
static std::function<void(benchmark::State &)> semExcecao(const std::string &nome, std::function<void(benchmark::State &)> f)
{
    // The closure owns its copies of the name and the function, since it runs long after the
    // registering call has returned.
    return [nome, f = std::move(f)](benchmark::State &estado) {
        try {
            f(estado);
        } catch (const std::exception &e) {
            std::fprintf(stderr, "%s: %s\n", nome.c_str(), e.what());
            // Marks the run as failed, which Relator::ReportRuns turns into falhou and main into
            // exit code 1.
            estado.SkipWithError(e.what());
        }
    };
}

// Both halves are timed by the wall clock in the same unit, so their ratio is meaningful. The name
// goes into pares() without a suffix.
void RegistrarComPiso(const std::string &nome, std::function<void(benchmark::State &)> medida,
                      std::function<void(benchmark::State &)> piso)
{
    benchmark::RegisterBenchmark(nome.c_str(), semExcecao(nome, std::move(medida)))->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark((nome + "/piso").c_str(), semExcecao(nome + "/piso", std::move(piso)))
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    pares().push_back(nome);
}

// For functions that time themselves: the time reported is what they set on the state for the
// iteration, not the length of the loop. The iteration count is fixed at one, so further samples
// come from repetitions.
void RegistrarComPisoManual(const std::string &nome, std::function<void(benchmark::State &)> medida,
                            std::function<void(benchmark::State &)> piso)
{
    benchmark::RegisterBenchmark(nome.c_str(), semExcecao(nome, std::move(medida)))
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1);
    benchmark::RegisterBenchmark((nome + "/piso").c_str(), semExcecao(nome + "/piso", std::move(piso)))
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1);
    pares().push_back(nome);
}

// Registers no floor of its own. The same name must also be registered with one, or the probe's
// row is skipped.
void RegistrarSondaDoPiso(const std::string &nome, std::function<void(benchmark::State &)> sonda)
{
    benchmark::RegisterBenchmark((nome + "/sonda").c_str(), semExcecao(nome + "/sonda", std::move(sonda)))
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    sondas().push_back(nome);
}

bool BancadaPequena()
{
    // Read once and kept for the whole process. An unset or non-numeric variable reads as 0, which
    // means the normal size.
    static const bool pequena = qEnvironmentVariableIntValue("TESSELA_BENCH_PEQUENO") > 0;
    return pequena;
}

int TamanhoDaBancada(int normal, int pequeno)
{
    return BancadaPequena() ? pequeno : normal;
}

// Both names must match registered ones exactly, as the report finds them by text.
void RegistrarCrescimento(const std::string &menor, const std::string &maior, double fator)
{
    crescimentos().push_back({menor, maior, fator});
}

void RegistrarPicoComparado(const std::string &menor, const std::string &maior)
{
    picosComparados().emplace_back(menor, maior);
}

int main(int argc, char **argv)
{
    // Has to be set before QApplication is constructed, because that is when the platform plugin
    // is chosen. The handler is installed first too, so it covers messages from the construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(semAvisosDaPlataforma);
    QApplication app(argc, argv);
    // Lives until main returns and then removes its directory, so settings written under this root
    // do not outlast the run.
    QTemporaryDir configuracoes;
    settings::setRootForTests(configuracoes.path());
    // A code of zero or more ends the program here with that exit status, before anything is
    // registered; a negative one lets the start go on. The next call follows the same rule.
    if (const int codigo = ExecutarEstacaoDoBench(); codigo >= 0)
        return codigo;
    if (const int codigo = ExecutarInicioDoBench(); codigo >= 0)
        return codigo;

    RegistrarBenchmarksDoMenu();
    RegistrarBenchmarksDoPascal();
    RegistrarBenchmarksDoInicio();
    RegistrarBenchmarksDaListagem();
    RegistrarBenchmarksDaTraducao();
    RegistrarBenchmarksDoDataset();
    RegistrarBenchmarksDoDatasetNoPostgres();
    RegistrarBenchmarksDaGravacao();
    RegistrarBenchmarksDoDocumento();
    RegistrarBenchmarksDaGravacaoDoDocumento();
    RegistrarBenchmarksDaGravacaoDoOrcamento();
    RegistrarBenchmarksDaAprovacaoDoOrcamento();
    RegistrarBenchmarksDaGravacaoDoPedido();
    RegistrarBenchmarksDoMapaDeCotacao();
    RegistrarBenchmarksDaSugestaoDeCompra();
    RegistrarBenchmarksDaTransferenciaAutomatica();
    RegistrarBenchmarksDoCustoMedio();
    RegistrarBenchmarksDaDigitacaoDoDocumento();
    RegistrarBenchmarksDosItensDoDocumento();
    RegistrarBenchmarksDaSaidaDaGrade();
    RegistrarBenchmarksDasEstacoes();
    RegistrarBenchmarksDosTributos();
    RegistrarBenchmarksDaQuitacao();
    RegistrarBenchmarksDoCaixa();
    RegistrarBenchmarksDoRetornoDeCobranca();
    RegistrarBenchmarksDaProvisao();
    RegistrarBenchmarksDosLancamentos();
    RegistrarBenchmarksDaTransferenciaDeSaldo();
    RegistrarBenchmarksDaConsulta();
    RegistrarBenchmarksDoRepositorio();
    RegistrarBenchmarksDoMedidor();
    RegistrarBenchmarksDoOrcamentoDeObra();
    RegistrarBenchmarksDaImportacaoDoComboio();
    RegistrarBenchmarksDaGeracaoDeOS();
    RegistrarBenchmarksDasEstatisticasDeOSC();
    RegistrarBenchmarksDoEditorDeOS();
    RegistrarBenchmarksDoQuadroDePneus();
    RegistrarBenchmarksDoAtraso();
    RegistrarBenchmarksDoFluxoDeCaixa();
    RegistrarBenchmarksDaEvolucaoDiaria();
    RegistrarBenchmarksDaCobrancaEmLote();
    RegistrarBenchmarksDaFatura();
    RegistrarBenchmarksDoFrete();
    RegistrarBenchmarksDoValorDoEstoque();
    RegistrarBenchmarksDoRegistro();
    RegistrarBenchmarksDaConsultaDeProdutos();
    RegistrarBenchmarksDaNumeracao();
    RegistrarBenchmarksDaNotaEletronica();
    RegistrarBenchmarksDaAssinaturaDaNota();
    RegistrarBenchmarksDoCTe();
    RegistrarBenchmarksDoDFe();
    RegistrarBenchmarksDaNFSe();
    RegistrarBenchmarksDosGruposDaNota();
    RegistrarBenchmarksDaNotaV2();
    RegistrarBenchmarksDaAtualizacaoDoBanco();
    RegistrarBenchmarksDoDanfe();
    RegistrarBenchmarksDaRemessaDePagamentos();
    RegistrarBenchmarksDoExtratoBancario();
    RegistrarBenchmarksDaImportacaoDbf();
    RegistrarBenchmarksDoHistoricoDeVendas();
    RegistrarBenchmarksDoRelatorioDeVendas();
    RegistrarBenchmarksDosRelatoriosContabeis();
    RegistrarBenchmarksDosLivrosFiscais();
    RegistrarBenchmarksDaDirf();
    RegistrarBenchmarksDoReinf();
    RegistrarBenchmarksDoSintegra();
    RegistrarBenchmarksDoEFD();
    RegistrarBenchmarksDoLivroContabil();
    RegistrarBenchmarksDoDemonstrativo();
    RegistrarBenchmarksDosCuponsDoEFD();
    RegistrarBenchmarksDoCIAP();
    RegistrarBenchmarksDasContribuicoes();
    RegistrarBenchmarksDoTaf();
    RegistrarBenchmarksDoCalculoDoAtivo();
    // Takes the library's own options out of argv, so whatever is left after it is unknown and
    // ends the program with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Relator relator;
    benchmark::RunSpecifiedBenchmarks(&relator);
    benchmark::Shutdown();

    // the median of the repetitions, real time and this process's processor time (a figure
    // that times other processes has only the first)
    std::printf("\n%-28s %12s %12s %8s %12s %12s %8s\n", "figure", "ms", "floor ms", "ratio", "cpu ms", "floor cpu", "ratio");
    for (const std::string &nome : pares()) {
        const double medida = Relator::mediana(relator.reais, nome), piso = Relator::mediana(relator.reais, nome + "/piso");
        const double cpu = Relator::mediana(relator.processador, nome), cpuPiso = Relator::mediana(relator.processador, nome + "/piso");
        // A figure left out by a filter, or one that failed, has a median of 0 and gets no row.
        // Times are kept in seconds, hence the 1e3: 0.012 against 0.004 prints 12.000, 4.000 and
        // 3.00.
        if (medida > 0 && piso > 0)
            std::printf("%-28s %12.3f %12.3f %8.2f %12.3f %12.3f %8.2f\n", nome.c_str(), medida * 1e3, piso * 1e3, medida / piso,
                        cpu * 1e3, cpuPiso * 1e3, cpuPiso > 0 ? cpu / cpuPiso : 0.0);
    }
    // Delays the heading until the first row that has data, so an empty table prints nothing. It
    // is reset before each later table.
    bool titulo = false;
    for (const std::string &nome : sondas()) {
        const double sonda = Relator::mediana(relator.reais, nome + "/sonda"), piso = Relator::mediana(relator.reais, nome + "/piso");
        const double cpu = Relator::mediana(relator.processador, nome + "/sonda"),
                     cpuPiso = Relator::mediana(relator.processador, nome + "/piso");
        if (sonda <= 0 || piso <= 0)
            continue;
        if (!titulo)
            std::printf("\n%-28s %12s %12s %8s %12s %12s %8s  (the floor with only the work the figure cannot leave out)\n",
                        "probe", "ms", "floor ms", "ratio", "cpu ms", "floor cpu", "ratio");
        titulo = true;
        std::printf("%-28s %12.3f %12.3f %8.2f %12.3f %12.3f %8.2f\n", nome.c_str(), sonda * 1e3, piso * 1e3, sonda / piso,
                    cpu * 1e3, cpuPiso * 1e3, cpuPiso > 0 ? cpu / cpuPiso : 0.0);
    }
    titulo = false;
    for (const std::string &nome : pares()) {
        // These samples come from a counter already in milliseconds, so they are printed without
        // scaling.
        const double medida = Relator::mediana(relator.processos, nome), piso = Relator::mediana(relator.processos, nome + "/piso");
        if (medida <= 0 || piso <= 0)
            continue;
        if (!titulo)
            std::printf("\n%-28s %12s %12s %8s  (processor time of the started processes, their end included)\n", "process cpu",
                        "ms", "floor ms", "ratio");
        titulo = true;
        std::printf("%-28s %12.3f %12.3f %8.2f\n", nome.c_str(), medida, piso, medida / piso);
        // a probe that starts a process too, against the same floor
        if (const double sonda = Relator::mediana(relator.processos, nome + "/sonda"); sonda > 0)
            std::printf("%-28s %12.3f %12.3f %8.2f\n", (nome + "/sonda").c_str(), sonda, piso, sonda / piso);
    }
    titulo = false;
    for (const TCrescimento &c : crescimentos()) {
        // Works on means, unlike the tables above. With a fator of 10, 2 ms growing to 30 ms gives
        // 30 / 2 / 10 = 1.5, that is, half as much again per unit. The suffix selects the figure
        // or its floor.
        auto crescimento = [&](const std::string &sufixo) {
            const double menor = relator.media(c.menor + sufixo), maior = relator.media(c.maior + sufixo);
            return menor > 0 && maior > 0 ? maior / menor / c.fator : 0;
        };
        const double medida = crescimento(""), piso = crescimento("/piso");
        if (medida <= 0 || piso <= 0)
            continue;
        if (!titulo)
            std::printf("\n%-28s %12s %12s  (time per unit, larger over smaller; 1 is linear)\n", "growth", "figure", "floor");
        titulo = true;
        // Shortens the larger name to what follows its last slash, so "x/100" and "x/1000" show as
        // "x/100 -> 1000". Without a slash, npos + 1 wraps to 0 and the whole name is shown.
        std::printf("%-28s %12.2f %12.2f\n", (c.menor + " -> " + c.maior.substr(c.maior.rfind('/') + 1)).c_str(), medida, piso);
    }
    titulo = false;
    for (const auto &[menor, maior] : picosComparados()) {
        // Only runs that set the pico_MB counter have samples here, so both names need it for a
        // row to appear.
        const double a = Relator::mediana(relator.picos, menor), b = Relator::mediana(relator.picos, maior);
        if (a <= 0 || b <= 0)
            continue;
        if (!titulo)
            std::printf("\n%-28s %12s %12s %8s  (peak memory, median of the repetitions)\n", "peak", "smaller MB",
                        "larger MB", "ratio");
        titulo = true;
        std::printf("%-28s %12.2f %12.2f %8.2f\n", (menor + " -> " + maior.substr(maior.rfind('/') + 1)).c_str(), a, b,
                    b / a);
    }
    // A figure that times its own first and last units reports their ratio as "crescimento".
    titulo = false;
    // Uses the ratio the figure worked out itself, averaged over its runs, so no second benchmark
    // or fator is involved.
    for (const std::string &nome : pares()) {
        const double medida = relator.crescimento(nome), piso = relator.crescimento(nome + "/piso");
        if (medida <= 0 || piso <= 0)
            continue;
        if (!titulo)
            std::printf("\n%-28s %12s %12s  (time per unit, last over first; 1 is linear)\n", "growth within", "figure", "floor");
        titulo = true;
        std::printf("%-28s %12.2f %12.2f\n", nome.c_str(), medida, piso);
    }
    // The tables are printed even after a failure; the exit code is what tells a calling script
    // about it.
    return relator.falhou ? 1 : 0;
}
