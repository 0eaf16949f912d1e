#include "Sf/relatorios/MembrosFinanceiros.h"

#include "Sf/relatorios/ContasDiario.h"
#include "Sf/relatorios/DespesasXFaturamento.h"
#include "Sf/relatorios/EvolucaoDiaria.h"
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
