/*
 * Fills the menu's action table for the module "Cb", tying each menu item to a small function that
 * opens a window or runs a routine. The table is handed over whole in one call, under the module's
 * name. None of the functions captures anything, so a handler works only from the request it
 * receives when it is called. Building the table opens no window.
 */
#include "Cb/plano/RegistroPlano.h"

#include "Cb/plano/ConsultaLancamentosContabeis.h"
#include "Cb/plano/Consorcios.h"
#include "Cb/plano/EdicaoCentroCusto.h"
#include "Cb/plano/EdicaoPartidaDobrada.h"
#include "Cb/plano/EdicaoPartidaMultipla.h"
#include "Cb/plano/EdicaoPlanoContas.h"
#include "Cb/plano/EdicaoPlanoSaldo.h"
#include "Cb/plano/EdicaoRateioCC.h"
#include "Cb/plano/ExportacaoDominio.h"
#include "Cb/plano/FechamentoContabil.h"
#include "Cb/plano/ImportacaoContabil.h"
#include "Cb/plano/ImportacaoGenerica.h"
#include "Cb/plano/PlanoContasManutencao.h"
#include "Cb/plano/RelatorioLancamentosContabeis.h"
#include "Cb/plano/TransferenciaContabil.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"

void RegistrarPlanoContabil()
{
    // Handlers that pass `pedido.Solicitante()` hand the requester on to the window they open;
    // those with an unnamed parameter call a function that takes no requester. Two items share
    // `AbrirPlanoContasManutencao` and differ only in its first argument: true opens it to choose
    // the working plan, false to maintain the plans. Swapping the two would let a user edit where
    // a choice was expected. A new item needs its identifier here and the header of the function
    // it calls among the includes above.
    RegistrarAcoesDoModulo(
        QStringLiteral("Cb"),
        {
            {itm::actPlanoContasEdicao, [](const TPedidoDoMenu &pedido) { AbrirEdicaoPlanoContas(pedido.Solicitante()); }},
            {itm::actPlanoContasSelecao, [](const TPedidoDoMenu &pedido) { AbrirPlanoContasManutencao(true, pedido.Solicitante()); }},
            {itm::actPlanoContasManutencao,
             [](const TPedidoDoMenu &pedido) { AbrirPlanoContasManutencao(false, pedido.Solicitante()); }},
            {itm::TabelaCentroDeCustoEdicao, [](const TPedidoDoMenu &pedido) { AbrirEdicaoCentroCusto(pedido.Solicitante()); }},
            {itm::imtRateioCCEdicao, [](const TPedidoDoMenu &pedido) { AbrirEdicaoRateioCC(pedido.Solicitante()); }},
            {itm::imPardidaDobrada, [](const TPedidoDoMenu &pedido) { AbrirEdicaoPartidaDobrada(pedido.Solicitante()); }},
            {itm::imPartidaMultipla, [](const TPedidoDoMenu &pedido) { AbrirEdicaoPartidaMultipla(pedido.Solicitante()); }},
            {itm::actLctoContabilEdicao,
             [](const TPedidoDoMenu &pedido) { AbrirManutencaoLancamentosContabeis(pedido.Solicitante()); }},
            {itm::immCBFechamento, [](const TPedidoDoMenu &) { AbrirFechamentoContabil(); }},
            {itm::imTransferenciaContas, [](const TPedidoDoMenu &) { ExecutarTransferenciaContabil(); }},
            {itm::imnImportacaoContabilPadrao,
             [](const TPedidoDoMenu &pedido) { AbrirImportacaoContabil(pedido.Solicitante()); }},
            {itm::actLctoContabilConsulta,
             [](const TPedidoDoMenu &pedido) { AbrirConsultaLancamentosContabeis(pedido.Solicitante()); }},
            {itm::ImmExportaoDominio, [](const TPedidoDoMenu &) { AbrirExportacaoDominio(); }},
            {itm::immImportaoGenerica, [](const TPedidoDoMenu &) { AbrirImportacaoContabilGenerica(); }},
            {itm::immEdicaoConsorciosZRB, [](const TPedidoDoMenu &pedido) { AbrirEdicaoConsorcios(pedido.Solicitante()); }},
            {itm::immDistribuicaoaContabilDosConsorcios, [](const TPedidoDoMenu &) { AbrirDistribuicaoContabilDosConsorcios(); }},
            {itm::imRelacaoLancamentos,
             [](const TPedidoDoMenu &pedido) { AbrirRelatorioLancamentosContabeis(pedido.Solicitante()); }},
            {itm::imSaldoInicialContabil, [](const TPedidoDoMenu &pedido) { AbrirEdicaoPlanoSaldo(pedido.Solicitante()); }},
        });
}
