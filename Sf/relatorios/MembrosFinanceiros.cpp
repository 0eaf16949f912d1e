/*
 * Keeps one table of the financial reports, listings and process windows and answers two requests
 * on it: the whole table, or the row of one class name. A row ties a window's class name to its
 * captions, menu item, opener and column titles and, for most rows, to a function that builds its
 * statement with fixed example options. The included headers supply the openers and builders, the
 * table only points at them, and callers receive read-only views into it. The table is filled
 * once, when the program starts, and both lookups share it without copying.
 */
#include "Sf/relatorios/MembrosFinanceiros.h"

#include "Sf/relatorios/CategoriasPorPeriodo.h"
#include "Sf/relatorios/CentrosDeCusto.h"
#include "Sf/relatorios/ConciliacaoFornecedores.h"
#include "Sf/relatorios/ConsumoPorCentroDeCusto.h"
#include "Sf/relatorios/ContasDiario.h"
#include "Sf/relatorios/DespesasXFaturamento.h"
#include "Sf/relatorios/EvolucaoDiaria.h"
#include "Sf/relatorios/PagamentosERentabilidade.h"
#include "Sf/relatorios/ListagensFinanceiras.h"
#include "Sf/relatorios/PlanilhaMensal.h"
#include "Sf/relatorios/PosicaoFinanceiraDeFornecedores.h"
#include "Sf/relatorios/Processos.h"
#include "Sf/relatorios/PrevistoXRealizado.h"
#include "mainwindow/servicos/ItensDoMenu.h"

namespace sf {

namespace {

// The two daily evolution rows, overall and per current account, print the same five columns, so
// one list feeds both and an edit here changes both. It has to stay above kMembros: objects in one
// source file are constructed from top to bottom, and the table copies this list while it is being
// built. The analytic evolution has eight columns of its own and spells them out in its row. The
// accented title goes through fromUtf8, which expects the literal's bytes to be UTF-8.
const QStringList kColunasDaEvolucao{QStringLiteral("Vencimento"), QStringLiteral("Entradas"), QString::fromUtf8("Saídas"),
                                     QStringLiteral("Total do dia"), QStringLiteral("Saldo Acumulado")};

// Rows are filled by position: class, preview class, caption, preview caption, menu item, opener's
// name, statement fragments, field names, column titles, opener, statement builder. The three
// lists have the same form, so swapping two of them still compiles. The builder may be left out,
// as for TRelatorioPrevistoXRealizado and the process windows; that member then keeps its default,
// and those rows have no fragments either. A builder's arguments have to suit the row's fragments:
// SqlDoConsumoPorCentroDeCusto(5, true) goes with ":M5" and "Variação4", and
// SqlDoTituloDoConsumo(1) with ":CC1".
const TMembroFinanceiro kMembros[] = {
    {"TRelatorioEvolucaoDiariaFluxo", "TRelatorioEvolucaoDiariaFluxoVisualizacao", "Evolução diária do fluxo de caixa",
     "Evolução diária do fluxo - Visualização", itm::Evoluodiria, "AbrirRelatorioEvolucaoDiariaFluxo",
     {QStringLiteral(":QUITADO"), QStringLiteral(":PENDENTE"), QStringLiteral(":DATAINI"), QStringLiteral(":DATAFIM")},
     {QStringLiteral("Vencimento")}, kColunasDaEvolucao, &AbrirRelatorioEvolucaoDiariaFluxo, [] { return SqlDaEvolucaoDiaria(false); }},
    {"TRelatorioEvolucaoDiariaPorContaCorrente", "TRelatorioEvolucaoDiariaPorContaCorrenteVisualizacao",
     "Evolução diária por conta corrente", "Evolução diária do fluxo por conta corrente- Visualização", itm::EvolucaoDiariaPorContaCorrente,
     "AbrirRelatorioEvolucaoDiariaPorContaCorrente",
     {QStringLiteral(":QUITADO"), QStringLiteral(":PENDENTE"), QStringLiteral(":PREVISAO"), QStringLiteral(":CODCONTA"),
      QStringLiteral(":DATAINI"), QStringLiteral(":DATAFIM")},
     {QStringLiteral("Vencimento")}, kColunasDaEvolucao, &AbrirRelatorioEvolucaoDiariaPorContaCorrente,
     [] { return SqlDaEvolucaoDiaria(true); }},
    {"TRelatorioEvolucaoAnaliticaDiariaFluxo", "TRelatorioEvolucaoAnaliticaDiariaFluxoVisualizacao", "Evolução analítica diária do fluxo de caixa",
     "Evolução analitica diária do fluxo - Visualização", itm::imnEvolucaoAnaliticaDiaria, "AbrirRelatorioEvolucaoAnaliticaDiariaFluxo",
     {QStringLiteral(":QUITADO"), QStringLiteral(":PENDENTE"), QStringLiteral(":DATAINI"), QStringLiteral(":DATAATE")},
     {QStringLiteral("Vencimento"), QStringLiteral("FLUXO")},
     {QStringLiteral("Data"), QStringLiteral("Nome"), QStringLiteral("Documento"), QString::fromUtf8("Histórico"), QStringLiteral("Entradas"),
      QString::fromUtf8("Saídas"), QStringLiteral("Saldo Acumulado"), QStringLiteral("Tipo")},
     &AbrirRelatorioEvolucaoAnaliticaDiariaFluxo, [] { return SqlDaEvolucaoAnalitica(true); }},
    {"TFluxoDespesasXFaturamento", "TFluxoDespesasXFaturamentoVisualizacao", "Fluxo de Caixa - Despesas X Faturamento",
     "Fluxo de Caixa Despesas X Faturamento - Visualização", itm::imnDespesasXFaturamento, "AbrirFluxoDespesasXFaturamento", {},
     {QStringLiteral("Ano"), QString::fromUtf8("Mês"), QStringLiteral("CONTAEV")},
     {QStringLiteral("Categoria"), QString::fromUtf8("Descrição"), QStringLiteral("Total"), QStringLiteral("%")}, &AbrirFluxoDespesasXFaturamento},
    {"TRelatorioPrevistoXRealizado", "TRelatorioPrevistoXRealizadoVisualizacao", "Relatório Previsto X Realizado",
     "Relatório Previsto X Realizado - Visualização", itm::imnPrevistoXRealizado, "AbrirRelatorioPrevistoXRealizado", {},
     {QStringLiteral("Origem"), QStringLiteral("CONTAEV")},
     {QStringLiteral("Origem"), QStringLiteral("Categoria"), QStringLiteral("Previsto"), QStringLiteral("Realizado"),
      QString::fromUtf8("Diferença"), QStringLiteral("Porcentual")},
     &AbrirRelatorioPrevistoXRealizado},
    {"TRelatorioContasDiario", "TRelatorioContasDiarioVisualizacao", "Relatório financeiro diário",
     "Relatório financeiro diário - Visualização", itm::FinanceiroDiario, "AbrirRelatorioContasDiario",
     {QStringLiteral("/*WHERE*/"), QStringLiteral("/*RESTRICAO*/"), QStringLiteral(":DATAINI"), QStringLiteral(":DATAATE")},
     {QStringLiteral("Vencimento"), QStringLiteral("Valparcela"), QStringLiteral("Nome")},
     {QStringLiteral("Documento"), QStringLiteral("Interno"), QString::fromUtf8("Emissão"), QStringLiteral("Venc."), QStringLiteral("Parcela"),
      QStringLiteral("Valor"), QString::fromUtf8("Situação"), QStringLiteral("Local"), QStringLiteral("Cadastro"), QStringLiteral("Historico")},
     &AbrirRelatorioContasDiario,
     [] {
         // This builder needs a body of its own because the options travel in a structure rather
         // than as arguments. The structure is local, so each call starts again from the default
         // options and nothing set here reaches a window that is open. Having no captures, the
         // lambda runs only when somebody calls it; filling the table at start-up builds no
         // statement.
         TOpcoesContasDiario o;
         // Both ends get the same valid day, 1 January 2000, because this row lists ":DATAINI" and
         // ":DATAATE" among its fragments. The day itself selects nothing here, as the builder
         // returns text and no query is run. The rows of the forecasts, overdue items, cancelled
         // documents and discounted titles pass the same day twice for a reason their header
         // gives: an empty date leaves its bound out, so with an empty start the statement would
         // have no ":DATAINI" to find.
         o.DataInicial = o.DataFinal = QDate(2000, 1, 1);
         // The text comes back with its WHERE and RESTRICAO markers still in place, as the row's
         // fragments show. It is therefore the statement before any operator's filter or
         // cost-centre limit has been put in, and the dates are still parameters to be bound. Code
         // that means to run it has to deal with both first.
         return SqlDasContasDiario(o);
     }},
    {"TRelContasResumido", "TRelContasResumidoVisualizacao", "Contas Resumido", "Relatório Contas Resumido Visualização",
     itm::FinanceiroResumido, "AbrirRelContasResumido", {QStringLiteral("/*WHERE*/"), QStringLiteral("/*RESTRICAO*/")}, {},
     {QStringLiteral("Documento"), QStringLiteral("Interno"), QString::fromUtf8("Emissão"), QStringLiteral("Venc."), QStringLiteral("Parcela"),
      QStringLiteral("Valor"), QString::fromUtf8("Situação"), QStringLiteral("Local"), QStringLiteral("Cadastro"), QStringLiteral("Historico")},
     &AbrirRelContasResumido,
     [] {
         // The summary report uses the same options type and the same builder as the daily report
         // above, and its ten column titles are the same too. The two rows differ in the options
         // set, in the fragments listed and in the field names, which are empty here. Again the
         // options are local and start from their defaults on each call.
         TOpcoesContasDiario o;
         // This flag takes the place of the two dates set for the daily report. Accordingly the
         // row lists just the WHERE and RESTRICAO markers and no date parameter. Whoever adds a
         // period to this report has to change the options here and the fragments of the row
         // together, since nothing in the table ties one to the other.
         o.Todas = true;
         // One builder serves both rows, so a change to the markers or parameters inside
         // SqlDasContasDiario has to be checked against two fragment lists: the daily one with
         // four entries, two markers and two dates, and this one with the two markers alone.
         return SqlDasContasDiario(o);
     }},
    {"TPlanilhaMensalPGVencQui", "TPlanilhaMensalPGVencQuiVisualizacao", "Planilha mensal de pagamentos",
     "Planilha mensal de pagamentos - Visualização", itm::imrPGPlanilhaMensalVencimentoQuitacao, "AbrirPlanilhaMensalPGVencQui",
     {QStringLiteral("/*WHERE*/")}, {QStringLiteral("Categoria"), QStringLiteral("Ano"), QStringLiteral("Mes")},
     {QStringLiteral("Categoria"), QString::fromUtf8("Variação")}, &AbrirPlanilhaMensalPGVencQui, [] { return SqlDaPlanilhaDePagamentos(false); }},
    {"TPlanilhaMensalPorVencimento", "TPlanilhaMensalPorVencimentoVisualizacao", "Planilha mensal por vencimento",
     "Planilha mensal por vencimento - Visualização", itm::itmPlanilhaMensalPorVencimento, "AbrirPlanilhaMensalPorVencimento",
     {QStringLiteral("/*WHERE*/"), QStringLiteral("PEDIDOATD"), QStringLiteral("PEDIDOVC")},
     {QStringLiteral("Categoria"), QStringLiteral("Ano"), QStringLiteral("Mes")}, {QStringLiteral("Categoria"), QString::fromUtf8("Variação")},
     &AbrirPlanilhaMensalPorVencimento, [] { return SqlDaPlanilhaPorVencimento(TBaseDoPedido::Comprado); }},
    {"TCategoriasPorPeriodo", "TCategoriasPorPeriodoVisualizacao", "Categorias por período", "Categorias por período - Visualização",
     itm::imnCategoriasPorPeriodo, "AbrirCategoriasPorPeriodo",
     {QStringLiteral("/*WHERE*/"), QStringLiteral("/*ORIGEM*/"), QStringLiteral("/*ORDEM*/"), QStringLiteral(":DATAINI"), QStringLiteral(":DATAFIM")},
     {QStringLiteral("Fluxo"), QStringLiteral("Valor")}, {QStringLiteral("Categoria"), QString::fromUtf8("Descrição"), QStringLiteral("Valor")},
     &AbrirCategoriasPorPeriodo, [] { return SqlDasCategoriasPorPeriodo(); }},
    {"TCategoriaPorQuinzena", "TCategoriaPorQuinzenaVisualizacao", "Categoria por quinzena", "Categoria por Período - Visualização",
     itm::imnCategoriaporQuinzena, "AbrirCategoriaPorQuinzena", {QStringLiteral("/*WHERE*/"), QStringLiteral(":DataBase")},
     {QStringLiteral("FLUXO"), QStringLiteral("VALOR")},
     {QString::fromUtf8("Código"), QString::fromUtf8("Descrição"), QStringLiteral("Anterior"), QStringLiteral("Atual"), QStringLiteral("Total")},
     &AbrirCategoriaPorQuinzena, [] { return SqlDaCategoriaPorQuinzena(); }},
    {"TConsumoPorCentroDeCusto", "TConsumoPorCentroDeCustoVisualizacao", "Consumo por Centro de Custo",
     "Consumo por Centro de Custo - Visualização", itm::imnConsumoPorCentroDeCusto, "AbrirConsumoPorCentroDeCusto",
     {QStringLiteral("/*WHERE*/"), QStringLiteral(":M0"), QStringLiteral(":M12"), QString::fromUtf8("Mês12")}, {QStringLiteral("Contacc")},
     {QStringLiteral("Centro de custo"), QStringLiteral("Total"), QStringLiteral("Total geral")}, &AbrirConsumoPorCentroDeCusto,
     [] { return SqlDoConsumoPorCentroDeCusto(12, false); }},
    {"TConsumoPorCentroDeCustoVariacao", "TConsumoPorCentroDeCustoVariacaoVisualizacao", "Consumo por Centro de Custo com variação",
     "Consumo por Centro de Custo com variação - Visualização", itm::imnConsumoPorCentroDeCustoVariacao, "AbrirConsumoPorCentroDeCustoVariacao",
     {QStringLiteral("/*WHERE*/"), QStringLiteral(":M5"), QString::fromUtf8("Variação4")}, {QStringLiteral("Contacc")},
     {QStringLiteral("Centro de custo"), QString::fromUtf8("Variação"), QStringLiteral("Total"), QStringLiteral("Total geral")},
     &AbrirConsumoPorCentroDeCustoVariacao, [] { return SqlDoConsumoPorCentroDeCusto(5, true); }},
    {"TConsumoPorProdutoCentroDeCusto", "TConsumoPorProdutoCentroDeCustoVisualizacao", "Consumo por produto por centro de custo",
     "Consumo por produto por centro de custo - Visualização", itm::imnConsumoPorProdutoPorCentroDeCusto, "AbrirConsumoPorProdutoCentroDeCusto",
     {QStringLiteral("/*WHERE*/"), QStringLiteral("#CentrosDoConsumo"), QStringLiteral(":DATAINI"), QStringLiteral(":DATAFIM"), QStringLiteral(":CC1")},
     {QStringLiteral("TIPREF"), QStringLiteral("NUMREF")},
     {QStringLiteral("Produto"), QStringLiteral("Qtde"), QStringLiteral("Valor"), QStringLiteral("Total"), QStringLiteral("Total Geral")},
     &AbrirConsumoPorProdutoCentroDeCusto, [] { return SqlDoTituloDoConsumo(1); }},
    {"TRelatorioDePagamentosPorForma", "TRelatorioDePagamentosPorFormaVisualizacao", "Relatório de pagamentos por forma",
     "Relatório de Pagamentos por Forma - Visualização", itm::imnPagamentosPorForma, "AbrirRelatorioDePagamentosPorForma",
     {QStringLiteral("/*WHERE*/"), QStringLiteral(":Dataini"), QStringLiteral(":Datafim"), QStringLiteral("'TED'"), QStringLiteral(":MostrarDetalhes")},
     {QStringLiteral("Forma de Pagamento"), QStringLiteral("DATALAN"), QStringLiteral("FORNECEDOR"), QStringLiteral("NUMINT")},
     {QStringLiteral("Data"), QString::fromUtf8("Lançam."), QString::fromUtf8("Número"), QStringLiteral("Interno"), QStringLiteral("Documento"),
      QStringLiteral("Fornecedor"), QStringLiteral("Valor")},
     &AbrirRelatorioDePagamentosPorForma, [] { return SqlDosPagamentosPorForma(); }},
    {"TRelatorioRentabilidade", "TRelatorioRentabilidadeVisualizacao", "Relatório de Rentabilidade", "Relatório de Rentabilidade - Visualização",
     itm::imnRelatorioRentabilidade, "AbrirRelatorioRentabilidade",
     {QStringLiteral("/*Receitas*/"), QStringLiteral("/*Despesas*/"), QStringLiteral("/*where*/"), QStringLiteral(":Inicio"), QStringLiteral(":Fim")},
     {QStringLiteral("CONTACC"), QStringLiteral("Tipo"), QStringLiteral("A02_CODCTA")},
     {QStringLiteral("Resultado"), QStringLiteral("Rentabilidade"), QStringLiteral("Resultado Geral")}, &AbrirRelatorioRentabilidade,
     [] { return SqlDaRentabilidade(); }},
    {"TRelatorioPosicaoFinanceiraDeFornecedores", "TRelatorioPosicaoFinanceiraDeFornecedoresVisualizacao", "Posicao Financeira de Fornecedores",
     "Relatório Posição financeira de fornecedores - Visualização", itm::imnRelatorioPosicaoFinanceiraDeFornecedores,
     "AbrirRelatorioPosicaoFinanceiraDeFornecedores", {QStringLiteral("/*where*/"), QStringLiteral(":Data"), QStringLiteral("DOCPAGOF")},
     {QStringLiteral("nomecad"), QString::fromUtf8("Emissão")},
     {QString::fromUtf8("Emissão"), QStringLiteral("Vencimento"), QStringLiteral("Pagamento"), QStringLiteral("Documento"), QStringLiteral("Valor Total"),
      QStringLiteral("Valor"), QStringLiteral("Valor Pago"), QStringLiteral("TOTAIS")},
     &AbrirRelatorioPosicaoFinanceiraDeFornecedores, [] { return SqlDaPosicaoFinanceira(false); }},
    {"TRelatorioConciliacaoFornecedores", "TRelatorioConciliacaoFornecedoresVisualizacao", "Relatório de Conciliação de Fornecedores",
     "Relatório de Conciliação de Fornecedores - Visualização", itm::imnRelatorioConciliacaoDeFornecedores, "AbrirRelatorioConciliacaoFornecedores",
     {QStringLiteral("/*Filtro Cadastros*/"), QStringLiteral("/*Filtro Documentos*/"), QStringLiteral(":Conta"), QStringLiteral(":Dataini"),
      QStringLiteral(":Datafim")},
     {QStringLiteral("Tipo"), QStringLiteral("data")},
     {QStringLiteral("Interno"), QString::fromUtf8("Lançamento"), QString::fromUtf8("Histórico"), QStringLiteral("Documento"), QStringLiteral("Valor")},
     &AbrirRelatorioConciliacaoFornecedores, [] { return SqlDaConciliacao(); }},
    {"TExtratoCentroCusto", "TExtratoCentroCustoVisualizacao", "Extrato por Centro de Custo", "Extrato por Centro de Custo - Visualização",
     itm::imrExtratoCentroCusto, "AbrirExtratoCentroCusto", {QStringLiteral(":Conta"), QStringLiteral(":DataInicial"), QStringLiteral(":DataFinal")},
     {}, {QStringLiteral("Data"), QStringLiteral("Documento"), QString::fromUtf8("Histórico"), QString::fromUtf8("Número"), QStringLiteral("Pessoa"),
          QStringLiteral("Valor"), QStringLiteral("Saldo")},
     &AbrirExtratoCentroCusto, [] { return SqlDoExtratoCentroCusto(); }},
    {"TGerencialPorCentrodeCusto", "TGerencialPorCentrodeCustoVisualizacao", "Gerencial por Centro de custo",
     "Gerencial por Centro de custo - Visualização", itm::imrGerencialporcentrodecusto, "AbrirGerencialPorCentrodeCusto",
     {QStringLiteral("ListaCCeCat"), QStringLiteral(":DATAINI"), QStringLiteral(":DATAFIM"), QStringLiteral(":CONTACC")},
     {QStringLiteral("Tipo"), QStringLiteral("Categoria")},
     {QStringLiteral("Categoria"), QString::fromUtf8("Descrição categoria"), QStringLiteral("Valor"), QStringLiteral("Receitas"),
      QStringLiteral("Despesas"), QStringLiteral("Total")},
     &AbrirGerencialPorCentrodeCusto, [] { return SqlDoCentroDeCusto(TRelatorioDoCentro::Gerencial); }},
    {"TGerencialPorCentrodeCustoConferencia", "TGerencialPorCentrodeCustoConferenciaVisualizacao", "Gerencial por Centro de custo - Conferência",
     "Gerencial por Centro de custo - Conferência - Visualização", itm::imrGerencialporcentrodecustoConferencia,
     "AbrirGerencialPorCentrodeCustoConferencia",
     {QStringLiteral("/*WHERE*/"), QStringLiteral("ListaCCeCat"), QStringLiteral(":DATAINI"), QStringLiteral(":DATAFIM"), QStringLiteral(":CONTACC")},
     {QStringLiteral("CentrodeCusto"), QStringLiteral("Tipo"), QStringLiteral("Categoria")},
     {QStringLiteral("Data"), QStringLiteral("Documento"), QStringLiteral("Interno"), QStringLiteral("Historico"), QStringLiteral("Valor")},
     &AbrirGerencialPorCentrodeCustoConferencia, [] { return SqlDoCentroDeCusto(TRelatorioDoCentro::Conferencia); }},
    {"TMovPorCentrodeCusto", "TMovPorCentrodeCustoVisualizacao", "Movimentação por Centro de custo",
     "Movimentação por Centro de custo - Visualização", itm::imrMovPorCentrodeCusto, "AbrirMovPorCentrodeCusto",
     {QStringLiteral("/*WHERE*/"), QStringLiteral("MovPorCC"), QStringLiteral(":DATAINI"), QStringLiteral(":DATAFIM"), QStringLiteral(":CONTACC")},
     {QStringLiteral("Numref"), QStringLiteral("Data"), QStringLiteral("Tipo")},
     {QStringLiteral("Data"), QStringLiteral("Documento"), QStringLiteral("Entrada"), QString::fromUtf8("Saída"), QStringLiteral("Quantidade"),
      QStringLiteral("Valor"), QStringLiteral("Total")},
     &AbrirMovPorCentrodeCusto, [] { return SqlDoCentroDeCusto(TRelatorioDoCentro::Movimento); }},
    // the process windows are query windows written to a workbook, not reports
    {"TExtratoDeProcessos", "", "Extrato de processos", "", itm::imrExtratoDeProcessos, "AbrirExtratoDeProcessos", {}, {},
     ColunasDaGradeDosProcessos(TTipoDeProcessos::Extrato), &AbrirExtratoDeProcessos},
    {"TProcessosPorCentroDeCusto", "", "Processos por centro de custo", "", itm::imrProcessosPorCentroDeCusto, "AbrirProcessosPorCentroDeCusto", {},
     {}, ColunasDaGradeDosProcessos(TTipoDeProcessos::PorCentroDeCusto), &AbrirProcessosPorCentroDeCusto},
    {"TProcessosPorCategoria", "", "Processos por categoria", "", itm::imrProcessosPorCategoria, "AbrirProcessosPorCategoria", {}, {},
     ColunasDaGradeDosProcessos(TTipoDeProcessos::PorCategoria), &AbrirProcessosPorCategoria},
    // the listings printed row by row
    {"TRelatorioDePrevisoes", "TRelatorioDePrevisoesVisualizacao", "Relatório de previsões", "Relatório de previsões - Visualização",
     itm::imnRelatorioDePrevisoes, "AbrirRelatorioDePrevisoes", {QStringLiteral("/*WHERE*/"), QStringLiteral(":DATAINI"), QStringLiteral(":DATAFIM")},
     {QStringLiteral("CONTAEV"), QStringLiteral("CONTACC")},
     {QStringLiteral("Interno"), QStringLiteral("Cadastro"), QString::fromUtf8("Emissão"), QStringLiteral("Vencimento"), QStringLiteral("Previsto"),
      QStringLiteral("Realizado"), QString::fromUtf8("Disponível")},
     &AbrirRelatorioDePrevisoes, [] { return SqlDasPrevisoes(false, {QDate(2000, 1, 1), QDate(2000, 1, 1)}); }},
    {"TListagemContasAReceber", "TListagemContasAReceberVisualizacao", "Contas a Receber Listagem", "Listagem Contas a receber: Visualização",
     itm::CadastroReceberListagem, "AbrirListagemContasAReceber", {QStringLiteral("/*WHERE*/"), QStringLiteral("/*RESTRICAO*/")}, {QStringLiteral("NUMINT")},
     {QStringLiteral("Documento"), QStringLiteral("Nome:"), QString::fromUtf8("Emissão:"), QStringLiteral("Valor:"), QStringLiteral("Total:")},
     &AbrirListagemContasAReceber, [] { return SqlDaListagemDeDocumentos(true, false); }},
    {"TListagemContasAPagar", "TListagemContasAPagarVisualizacao", "Contas a Pagar: Listagem", "Listagem Contas a pagar: Visualização",
     itm::CadastroPagarListagem, "AbrirListagemContasAPagar", {QStringLiteral("/*WHERE*/"), QStringLiteral("/*RESTRICAO*/")}, {QStringLiteral("NUMINT")},
     {QStringLiteral("Documento"), QStringLiteral("Nome:"), QString::fromUtf8("Emissão:"), QStringLiteral("Valor:"), QStringLiteral("Total:")},
     &AbrirListagemContasAPagar, [] { return SqlDaListagemDeDocumentos(false, false); }},
    {"TRelatorioFaturasReceber", "TRelatorioFaturasReceberVisualizacao", "Relatório de faturas a receber",
     "Relatório de faturas a receber - Visualização", itm::FaturaReceberListagem, "AbrirRelatorioFaturasReceber", {QStringLiteral("/*WHERE*/")},
     {QStringLiteral("Fatura")},
     {QStringLiteral("Fatura"), QString::fromUtf8("Emissão"), QStringLiteral("Vencimento"), QStringLiteral("Filial"), QStringLiteral("Banco"),
      QStringLiteral("Cliente"), QStringLiteral("Valor")},
     &AbrirRelatorioFaturasReceber, [] { return SqlDasFaturas(true); }},
    {"TRelatorioFaturasPagar", "TRelatorioFaturasPagarVisualizacao", "Relatório de faturas a pagar", "Relatório de faturas a pagar - Visualização",
     itm::FaturaPagarListagem, "AbrirRelatorioFaturasPagar", {QStringLiteral("/*WHERE*/")}, {QStringLiteral("Fatura")},
     {QStringLiteral("Fatura"), QString::fromUtf8("Emissão"), QStringLiteral("Vencimento"), QStringLiteral("Filial"), QStringLiteral("Banco"),
      QStringLiteral("Fornecedor"), QStringLiteral("Valor")},
     &AbrirRelatorioFaturasPagar, [] { return SqlDasFaturas(false); }},
    {"TRelatorioDeAtrasos", "TRelatorioDeAtrasosVisualizacao", "Relatório de atrasos", "Relatório de atrasos - Visualização", itm::ContasEmAtraso,
     "AbrirRelatorioDeAtrasos",
     {QStringLiteral("/*WHERE*/"), QStringLiteral("/*RESTRICAO*/"), QStringLiteral(":DATAINI"), QStringLiteral(":DATAFIM")}, {QStringLiteral("Atraso")},
     {QStringLiteral("Interno / Doc."), QStringLiteral("Cadastro"), QString::fromUtf8("Histórico"), QStringLiteral("Vencimento"), QStringLiteral("Valor"),
      QStringLiteral("Telefone"), QStringLiteral("Atraso")},
     &AbrirRelatorioDeAtrasos, [] { return SqlDosAtrasos(false, {QDate(2000, 1, 1), QDate(2000, 1, 1)}); }},
    {"TRelatorioDocumentosCancelados", "TRelatorioDocumentosCanceladosVisualizacao", "Relatório de documentos cancelados",
     "Relatório de Documentos Cancelados - Visualização", itm::imnDocumentosCancelados, "AbrirRelatorioDocumentosCancelados",
     {QStringLiteral("/*WHERE*/"), QStringLiteral(":TIPO"), QStringLiteral(":DATAINI"), QStringLiteral(":DATAFIM")}, {QStringLiteral("Data")},
     {QStringLiteral("Documento"), QString::fromUtf8("Emissão"), QString::fromUtf8("Histórico"), QStringLiteral("Cliente"), QStringLiteral("Valor"),
      QString::fromUtf8("Responsável"), QStringLiteral("Data")},
     &AbrirRelatorioDocumentosCancelados, [] { return SqlDosCancelados(1, {QDate(2000, 1, 1), QDate(2000, 1, 1)}); }},
    {"TRelatorioTitulosEstornados", "TRelatorioTitulosEstornadosVisualizacao", "Relatório de títulos descontados",
     "Relatório de títulos estornados: Visualização", itm::immRelatorioTitulosEstornados, "AbrirRelatorioTitulosEstornados",
     {QStringLiteral("/*WHERE*/"), QStringLiteral(":DATAINI"), QStringLiteral(":DATAFIM")},
     {QStringLiteral("Data Desconto"), QStringLiteral("NUMINT"), QStringLiteral("Data Estorno")},
     {QStringLiteral("TITULOS"), QStringLiteral("DESCONTOS"), QStringLiteral("ESTORNOS"), QStringLiteral("RECEBIMENTOS")},
     &AbrirRelatorioTitulosEstornados, [] { return SqlDosTitulosDescontados({QDate(2000, 1, 1), QDate(2000, 1, 1)}); }},
};

} // namespace

// The span points straight at the static array, so nothing is copied, its length follows the
// number of rows, and it stays valid until the program ends. Rows come in the order written above,
// with the process windows between the cost-centre reports and the row-by-row listings. Code
// walking it must expect empty preview names, empty lists and rows without a statement builder. It
// must not be called while another source file's static objects are being constructed, because the
// table may not be filled yet.
std::span<const TMembroFinanceiro> MembrosFinanceiros() { return kMembros; }

// Finds a row by the exact class name, with upper and lower case distinct. The name is the one
// written in the table, which need not be a C++ type: "TListagemContasAReceber" and
// "TListagemContasAPagar" are both found although one class, TListagemDeDocumentos, declares that
// window for the two sides, and asking for "TListagemDeDocumentos" finds nothing. Preview names
// are not searched either. The result points into the table, so the caller must not delete it and
// may keep it. An opener called through the row needs its argument written out, even an empty one,
// since default arguments do not pass through a function pointer.
const TMembroFinanceiro *MembroFinanceiro(const QString &classe)
{
    // The rows are taken by reference because the address of the match is returned; with a copy
    // per turn the caller would get a pointer to a local already gone. QLatin1String wraps the
    // stored name without building a QString for each row. It reads one byte as one character,
    // which suits these names because they are plain ASCII; an accented class name in UTF-8 would
    // not match. The first match ends the search, so a second row with the same name could never
    // be reached. The table is short enough for a plain scan.
    for (const TMembroFinanceiro &m : kMembros)
        if (classe == QLatin1String(m.Classe))
            return &m;
    // An unknown name is an ordinary answer, not an error, so callers have to test the pointer
    // before using it. An empty string also ends here, since no row has an empty class name. So
    // does "TRelatorioDocsCancelados", which has no row: its opener takes the side as an extra
    // first argument, unlike the other listings' openers, which take only the requester.
    return nullptr;
}

} // namespace sf
