/*
 * Puts the fixed assets' windows into the main menu by pairing item identifiers with small
 * functions that open a window and hand it the request's solicitante. No opening function runs at
 * start-up; each is called when its item is chosen. The module's generic actions go in first, then
 * the editors and the items by asset through registration functions of their own, and last one
 * table for the remaining windows. A new window needs its header above and a pair in that table.
 */
#include "assets/RegistroAssets.h"

#include "assets/bens/EdicaoBens.h"
#include "assets/calculo/CalculoAtivo.h"
#include "assets/consumo/BensDestino.h"
#include "assets/contabilizacao/ContabilizacaoAtivo.h"
#include "assets/contabilizacao/EdicaoContabilizacaoAtivo.h"
#include "assets/exportacao/ExportaMovimentoBem.h"
#include "assets/relatorios/ListagensDeBens.h"
#include "assets/relatorios/MovimentacaoMensalPorBem.h"
#include "assets/relatorios/MovimentacaoMensalPorConta.h"
#include "assets/relatorios/RazoesDoAtivo.h"
#include "assets/relatorios/RelatorioConsumoPorBem.h"
#include "assets/ocorrencias/EdicaoOcorrenciaAtivo.h"
#include "assets/vigencias/AlteracaoDeLocalECC.h"
#include "assets/vigencias/Vigencias.h"
#include "mainwindow/servicos/AcoesGenericas.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/ModoDoPedido.h"

// Called by RegistrarPrograma, after the database providers and procedures are registered and
// before the main window is built.
void RegistrarAssets()
{
    RegistrarAcoesGenericasDoModulo(QStringLiteral("assets"));
    assets::RegistrarEdicaoOcorrencias();
    // Replaces the notice of an absent window with a factory that makes TEdicaoBens, and with it
    // adds the two items that open the editor, one for maintenance and one for acquisition.
    assets::RegistrarEdicaoDosBens();
    assets::RegistrarItensPorBem();
    // These functions capture nothing, so they keep no window or data between clicks; each asks
    // the request for its solicitante when it runs. Unlike the asset and occurrence editors, these
    // windows are bound directly to their opening functions, with no replaceable factory between.
    // A function renamed elsewhere therefore stops the build here instead of leaving a dead menu
    // item.
    RegistrarAcoesDoModulo(QStringLiteral("assets"),
                           {{itm::immCalculoAtivo, [](const TPedidoDoMenu &p) { AbrirCalculoAtivo(p.Solicitante()); }},
                            {itm::immCalculoAtivoExclusao, [](const TPedidoDoMenu &p) { AbrirCalculoAtivoExclusao(p.Solicitante()); }},
                            {itm::imcEdicaoTaxasDeDepreciacao, [](const TPedidoDoMenu &p) { AbrirEdicaoTaxasDeDepreciacao(p.Solicitante()); }},
                            {itm::imcEdicaoContaccBens, [](const TPedidoDoMenu &p) { AbrirEdicaoContaccBens(p.Solicitante()); }},
                            {itm::immReducaoAtivo, [](const TPedidoDoMenu &p) { AbrirEdicaoReducaoAtivo(p.Solicitante()); }},
                            {itm::immBensAlteracaoDeLocalECC, [](const TPedidoDoMenu &p) { AbrirBensAlteracaoDeLocalECC(p.Solicitante()); }},
                            // the posting to the journal, its check, the posted month and the posting accounts
                            {itm::immContabilizacaoAtivo, [](const TPedidoDoMenu &p) { AbrirContabilizacaoAtivo(p.Solicitante()); }},
                            {itm::imnConferenciaContabilizacaoAtivo,
                             [](const TPedidoDoMenu &p) { AbrirConferenciaContabilizacaoAtivo(p.Solicitante()); }},
                            {itm::imnFechamentoContabilAtivo, [](const TPedidoDoMenu &p) { AbrirFechamentoContabilAtivo(p.Solicitante()); }},
                            {itm::imtContabilizacaoAtivoEdicao,
                             [](const TPedidoDoMenu &p) { AbrirEdicaoContabilizacaoAtivo(p.Solicitante()); }},
                            {itm::imcExportaMovimentoBem, [](const TPedidoDoMenu &p) { AbrirExportaMovimentoBem(p.Solicitante()); }},
                            // the ledgers
                            {itm::imrRazaoAnaliticoAtivo, [](const TPedidoDoMenu &p) { AbrirRazaoAnaliticoAtivo(p.Solicitante()); }},
                            {itm::imrDepreciadosAtivo, [](const TPedidoDoMenu &p) { AbrirRelatorioBensDepreciados(p.Solicitante()); }},
                            {itm::imrBaixasAtivo, [](const TPedidoDoMenu &p) { AbrirRelatorioBaixaAtivo(p.Solicitante()); }},
                            {itm::imrApuracaoAtivo, [](const TPedidoDoMenu &p) { AbrirRelatorioApuracaoBem(p.Solicitante()); }},
                            {itm::imnMovimentacaoMensalPorBem, [](const TPedidoDoMenu &p) { AbrirMovimentacaoMensalPorBem(p.Solicitante()); }},
                            {itm::imcListagemDeBensPorCentroDeCustoELocal,
                             [](const TPedidoDoMenu &p) { AbrirListagemDeBensPorCentroDeCustoELocal(p.Solicitante()); }},
                            {itm::imcListagemPorCentrosDeCustoHistorico,
                             [](const TPedidoDoMenu &p) { AbrirListagemDeBensPorCentroDeCustoHistorico(p.Solicitante()); }},
                            {itm::imnRelatorioConsumoPorBem, [](const TPedidoDoMenu &p) { AbrirRelatorioConsumoPorBem(p.Solicitante()); }},
                            {itm::imnMovimentacaoMensalPorConta,
                             [](const TPedidoDoMenu &p) { AbrirMovimentacaoMensalPorConta(p.Solicitante()); }},
                            {itm::imnMovimentacaoAnualPorConta, [](const TPedidoDoMenu &p) { AbrirMovimentacaoAnualPorConta(p.Solicitante()); }}});
}
