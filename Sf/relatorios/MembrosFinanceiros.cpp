#include "Sf/relatorios/MembrosFinanceiros.h"

#include "Sf/relatorios/ContasDiario.h"
#include "Sf/relatorios/DespesasXFaturamento.h"
#include "Sf/relatorios/EvolucaoDiaria.h"
#include "Sf/relatorios/ListagensFinanceiras.h"
#include "Sf/relatorios/PlanilhaMensal.h"
#include "Sf/relatorios/PrevistoXRealizado.h"
#include "mainwindow/servicos/ItensDoMenu.h"

namespace sf {

namespace {

const QStringList kColunasDaEvolucao{QStringLiteral("Vencimento"), QStringLiteral("Entradas"), QString::fromUtf8("Saídas"),
                                     QStringLiteral("Total do dia"), QStringLiteral("Saldo Acumulado")};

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
         TOpcoesContasDiario o;
         o.DataInicial = o.DataFinal = QDate(2000, 1, 1);
         return SqlDasContasDiario(o);
     }},
    {"TRelContasResumido", "TRelContasResumidoVisualizacao", "Contas Resumido", "Relatório Contas Resumido Visualização",
     itm::FinanceiroResumido, "AbrirRelContasResumido", {QStringLiteral("/*WHERE*/"), QStringLiteral("/*RESTRICAO*/")}, {},
     {QStringLiteral("Documento"), QStringLiteral("Interno"), QString::fromUtf8("Emissão"), QStringLiteral("Venc."), QStringLiteral("Parcela"),
      QStringLiteral("Valor"), QString::fromUtf8("Situação"), QStringLiteral("Local"), QStringLiteral("Cadastro"), QStringLiteral("Historico")},
     &AbrirRelContasResumido,
     [] {
         TOpcoesContasDiario o;
         o.Todas = true;
         return SqlDasContasDiario(o);
     }},
    {"TPlanilhaMensalPGVencQui", "TPlanilhaMensalPGVencQuiVisualizacao", "Planilha mensal de pagamentos",
     "Planilha mensal de pagamentos - Visualização", itm::imrPGPlanilhaMensalVencimentoQuitacao, "AbrirPlanilhaMensalPGVencQui",
     {QStringLiteral("/*WHERE*/")}, {QStringLiteral("Categoria"), QStringLiteral("Ano"), QStringLiteral("Mes")},
     {QStringLiteral("Categoria"), QString::fromUtf8("Variação")}, &AbrirPlanilhaMensalPGVencQui, [] { return SqlDaPlanilhaDePagamentos(false); }},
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
     {QStringLiteral("Fatura"), QStringLiteral("Papel")},
     {QStringLiteral("Fatura"), QString::fromUtf8("Emissão"), QStringLiteral("Vencimento"), QStringLiteral("Filial"), QStringLiteral("Banco"),
      QStringLiteral("Cliente"), QStringLiteral("Valor")},
     &AbrirRelatorioFaturasReceber, [] { return SqlDasFaturas(true); }},
    {"TRelatorioFaturasPagar", "TRelatorioFaturasPagarVisualizacao", "Relatório de faturas a pagar", "Relatório de faturas a pagar - Visualização",
     itm::FaturaPagarListagem, "AbrirRelatorioFaturasPagar", {QStringLiteral("/*WHERE*/")}, {QStringLiteral("Fatura"), QStringLiteral("Papel")},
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

std::span<const TMembroFinanceiro> MembrosFinanceiros() { return kMembros; }

const TMembroFinanceiro *MembroFinanceiro(const QString &classe)
{
    for (const TMembroFinanceiro &m : kMembros)
        if (classe == QLatin1String(m.Classe))
            return &m;
    return nullptr;
}

} // namespace sf
