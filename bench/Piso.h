#pragma once
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

// A figure is only read beside its floor: `nome` and `nome/piso` run in the same program, one
// after the other, and main prints the ratio of their real times, which holds on a loaded
// machine as on a quiet one.
void RegistrarComPiso(const std::string &nome, std::function<void(benchmark::State &)> medida,
                      std::function<void(benchmark::State &)> piso);

// As RegistrarComPiso, for a figure that times itself (SetIterationTime), run once.
void RegistrarComPisoManual(const std::string &nome, std::function<void(benchmark::State &)> medida,
                            std::function<void(benchmark::State &)> piso);

// A second floor row beside a figure's floor: `nome/sonda` runs after `nome/piso` and main prints
// its ratio to that floor (the figure's own ratio still reads against its floor alone). For a
// figure that must do more than its floor: the floor plus only the work it cannot leave out.
void RegistrarSondaDoPiso(const std::string &nome, std::function<void(benchmark::State &)> sonda);

// A figure measured at two sizes, `maior` `fator` times `menor`: main prints how its time per
// unit grows from one to the other, beside its floor's (1 is linear).
void RegistrarCrescimento(const std::string &menor, const std::string &maior, double fator);

// The same figure at two sizes whose peak memory (counter `pico_MB`) is compared: main prints
// both and the larger's over the smaller's.
void RegistrarPicoComparado(const std::string &menor, const std::string &maior);

// TESSELA_BENCH_PEQUENO=1 runs every figure at a tiny size, so that the test command sees each
// one run through; its times say nothing.
bool BancadaPequena();
// `normal`, or `pequeno` in a tiny run.
int TamanhoDaBancada(int normal, int pequeno);

void RegistrarBenchmarksDoMenu();
void RegistrarBenchmarksDoPascal();
void RegistrarBenchmarksDoInicio();
void RegistrarBenchmarksDaListagem();
void RegistrarBenchmarksDaTraducao();
void RegistrarBenchmarksDoDataset();
void RegistrarBenchmarksDoDatasetNoPostgres();
void RegistrarBenchmarksDaGravacao();
void RegistrarBenchmarksDoDocumento();
void RegistrarBenchmarksDaGravacaoDoDocumento();
void RegistrarBenchmarksDaGravacaoDoOrcamento();
void RegistrarBenchmarksDaAprovacaoDoOrcamento();
void RegistrarBenchmarksDaGravacaoDoPedido();
void RegistrarBenchmarksDaTransferenciaAutomatica();
void RegistrarBenchmarksDoCustoMedio();
void RegistrarBenchmarksDaDigitacaoDoDocumento();
void RegistrarBenchmarksDosItensDoDocumento();
void RegistrarBenchmarksDaSaidaDaGrade();
void RegistrarBenchmarksDasEstacoes();
void RegistrarBenchmarksDosTributos();
void RegistrarBenchmarksDaConsulta();
void RegistrarBenchmarksDoRepositorio();
void RegistrarBenchmarksDoAtraso();
void RegistrarBenchmarksDoFluxoDeCaixa();
void RegistrarBenchmarksDaEvolucaoDiaria();
void RegistrarBenchmarksDaCobrancaEmLote();
void RegistrarBenchmarksDaFatura();
void RegistrarBenchmarksDoFrete();
void RegistrarBenchmarksDoValorDoEstoque();
void RegistrarBenchmarksDoRegistro();
void RegistrarBenchmarksDaConsultaDeProdutos();
void RegistrarBenchmarksDaQuitacao();
void RegistrarBenchmarksDoCaixa();
void RegistrarBenchmarksDoRetornoDeCobranca();
void RegistrarBenchmarksDaProvisao();
void RegistrarBenchmarksDosLancamentos();
void RegistrarBenchmarksDaTransferenciaDeSaldo();
void RegistrarBenchmarksDaNumeracao();
void RegistrarBenchmarksDoCalculoDoAtivo();
void RegistrarBenchmarksDaNotaEletronica();
void RegistrarBenchmarksDaAssinaturaDaNota();
void RegistrarBenchmarksDoCTe();
void RegistrarBenchmarksDoDFe();
void RegistrarBenchmarksDaNFSe();
void RegistrarBenchmarksDosGruposDaNota();
void RegistrarBenchmarksDaNotaV2();
void RegistrarBenchmarksDaAtualizacaoDoBanco();
void RegistrarBenchmarksDoDanfe();
void RegistrarBenchmarksDoMedidor();
void RegistrarBenchmarksDoOrcamentoDeObra();
void RegistrarBenchmarksDaImportacaoDoComboio();
void RegistrarBenchmarksDaGeracaoDeOS();
void RegistrarBenchmarksDasEstatisticasDeOSC();
void RegistrarBenchmarksDoEditorDeOS();
void RegistrarBenchmarksDoQuadroDePneus();
void RegistrarBenchmarksDaRemessaDePagamentos();
void RegistrarBenchmarksDoMapaDeCotacao();
void RegistrarBenchmarksDaSugestaoDeCompra();

// A figure's own process started again as one workstation of several: its exit code, or -1
// when this process is not one.
int ExecutarEstacaoDoBench();
// The program's start in a process of its own (TESSELA_BENCH_INICIO): 0 once its window has
// shown, 1 when it did not, or -1 when this process is not one.
int ExecutarInicioDoBench();
void RegistrarBenchmarksDoExtratoBancario();
void RegistrarBenchmarksDaImportacaoDbf();
void RegistrarBenchmarksDoHistoricoDeVendas();
void RegistrarBenchmarksDoRelatorioDeVendas();
void RegistrarBenchmarksDosRelatoriosContabeis();
void RegistrarBenchmarksDosLivrosFiscais();
void RegistrarBenchmarksDaDirf();
void RegistrarBenchmarksDoReinf();
void RegistrarBenchmarksDoSintegra();
void RegistrarBenchmarksDoEFD();
void RegistrarBenchmarksDoLivroContabil();
void RegistrarBenchmarksDoDemonstrativo();
void RegistrarBenchmarksDosCuponsDoEFD();
void RegistrarBenchmarksDoCIAP();
void RegistrarBenchmarksDasContribuicoes();
void RegistrarBenchmarksDoTaf();
