#include "Cb/relatorios/RegistroRelatorios.h"

#include "Cb/relatorios/Balancete.h"
#include "Cb/relatorios/Balanco.h"
#include "Cb/relatorios/BalanceteNovo.h"
#include "Cb/relatorios/BalancetePorCadastro.h"
#include "Cb/relatorios/BalancetePorCentroDeCusto.h"
#include "Cb/relatorios/DiarioGeral.h"
#include "Cb/relatorios/Razao.h"
#include "Cb/relatorios/RelatorioDFC.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"

void RegistrarRelatoriosContabeis()
{
    RegistrarAcoesDoModulo(QStringLiteral("Cb"),
                           {
                               {itm::imBalanceteVerificacao, [](const TPedidoDoMenu &pedido) { AbrirBalancete(pedido.Solicitante()); }},
                               {itm::imBalancoPatrimonial, [](const TPedidoDoMenu &pedido) { AbrirBalanco(pedido.Solicitante()); }},
                               {itm::imDiarioGeral, [](const TPedidoDoMenu &pedido) { AbrirDiarioGeral(pedido.Solicitante()); }},
                               {itm::imRazao, [](const TPedidoDoMenu &pedido) { AbrirRazao(pedido.Solicitante()); }},
                               // the trial balances on work tables, by person and by cost centre, and the DFC listing
                               {itm::imrBalanceteNovo, [](const TPedidoDoMenu &pedido) { AbrirBalanceteNovo(pedido.Solicitante()); }},
                               {itm::imnBalancetePorCadastro, [](const TPedidoDoMenu &pedido) { AbrirBalancetePorCadastro(pedido.Solicitante()); }},
                               {itm::imrBalancetePorCadastroCC, [](const TPedidoDoMenu &pedido) { AbrirBalancetePorCadastroCC(pedido.Solicitante()); }},
                               {itm::imnBalanceteCentroDeCustoPorConta,
                                [](const TPedidoDoMenu &pedido) { AbrirBalanceteCentroDeCustoPorConta(pedido.Solicitante()); }},
                               {itm::imnBalanceteContaPorCentroDeCusto,
                                [](const TPedidoDoMenu &pedido) { AbrirBalanceteContaPorCentroDeCusto(pedido.Solicitante()); }},
                               {itm::imnBalanceteContaContabilPorCentroDeCustoAgrupado,
                                [](const TPedidoDoMenu &pedido) { AbrirBalanceteContaPorCentroDeCustoAgrupado(pedido.Solicitante()); }},
                               {itm::imnRelatorioDFC, [](const TPedidoDoMenu &pedido) { AbrirRelatorioDFC(pedido.Solicitante()); }},
                           });
}
