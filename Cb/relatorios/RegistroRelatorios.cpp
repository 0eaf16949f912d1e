#include "Cb/relatorios/RegistroRelatorios.h"

#include "Cb/relatorios/Balancete.h"
#include "Cb/relatorios/Balanco.h"
#include "Cb/relatorios/BalanceteNovo.h"
#include "Cb/relatorios/BalancetePorCadastro.h"
#include "Cb/relatorios/BalancetePorCentroDeCusto.h"
#include "Cb/relatorios/DiarioConsulta.h"
#include "Cb/relatorios/DiarioGeral.h"
#include "Cb/relatorios/DiarioGeralComCentroDeCusto.h"
#include "Cb/relatorios/Razao.h"
#include "Cb/relatorios/RelatorioDFC.h"
// razonete: the T-accounts and the ledgers by cost centre, person and bank entry
#include "Cb/relatorios/PorLancamentoBancario.h"
#include "Cb/relatorios/RazaoNovo.h"
#include "Cb/relatorios/RazaoPorCentroDeCusto.h"
#include "Cb/relatorios/RazaoSaidasEContratacoes.h"
#include "Cb/relatorios/Razonete.h"
#include "Cb/relatorios/RelatorioDeRateio.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"

void RegistrarRelatoriosContabeis()
{
    RegistrarAcoesDoModulo(QStringLiteral("Cb"),
                           {
                               {itm::imBalanceteVerificacao, [](const TPedidoDoMenu &pedido) { AbrirBalancete(pedido.Solicitante()); }},
                               {itm::imBalancoPatrimonial, [](const TPedidoDoMenu &pedido) { AbrirBalanco(pedido.Solicitante()); }},
                               {itm::imDiarioGeral, [](const TPedidoDoMenu &pedido) { AbrirDiarioGeral(pedido.Solicitante()); }},
                               {itm::imnDiarioGeralComCentroDeCusto,
                                [](const TPedidoDoMenu &pedido) { AbrirDiarioGeralComCentroDeCusto(pedido.Solicitante()); }},
                               {itm::imConsultaDiario, [](const TPedidoDoMenu &) { AbrirDiarioConsulta(); }},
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
                               // razonete: the T-accounts and the ledgers by cost centre, person and bank entry
                               {itm::imConsultaRazao, [](const TPedidoDoMenu &) { AbrirRazoneteConsulta(); }},
                               {itm::imnRazonetePorLancamentoBancario, [](const TPedidoDoMenu &) { AbrirRazoneteConsultaPorLancamentoBancario(); }},
                               {itm::imnRazaoContaPorCentroDeCusto, [](const TPedidoDoMenu &p) { AbrirRazaoContaPorCentroDeCusto(p.Solicitante()); }},
                               {itm::imnRazaoCentroDeCustoPorConta, [](const TPedidoDoMenu &p) { AbrirRazaoCentroDeCustoPorConta(p.Solicitante()); }},
                               {itm::imnRazaoContaContabilPorCentroDeCustoAgrupado,
                                [](const TPedidoDoMenu &p) { AbrirRazaoContaPorCentroDeCustoAgrupado(p.Solicitante()); }},
                               {itm::imnRazaoContaPorCentroDeCustoECadastroAgrupado,
                                [](const TPedidoDoMenu &p) { AbrirRazaoContaPorCentroDeCustoECadastroAgrupado(p.Solicitante()); }},
                               {itm::imnRazaoPorCadastro, [](const TPedidoDoMenu &p) { AbrirRazaoPorCadastro(p.Solicitante()); }},
                               {itm::imnRazaoSaidasEContratacoes, [](const TPedidoDoMenu &p) { AbrirRazaoSaidasEContratacoes(p.Solicitante()); }},
                               {itm::imnRazaoSaidasEContratacoesPorCategoria,
                                [](const TPedidoDoMenu &p) { AbrirRazaoSaidasEContratacoesPorCategoria(p.Solicitante()); }},
                               {itm::imrRazaoNovo, [](const TPedidoDoMenu &p) { AbrirRazaoNovo(p.Solicitante()); }},
                               {itm::imnRazaoPorLancamentoBancario, [](const TPedidoDoMenu &p) { AbrirRazaoPorLancamentoBancario(p.Solicitante()); }},
                               {itm::imnDiarioGeralPorLancamentoBancario,
                                [](const TPedidoDoMenu &p) { AbrirDiarioGeralPorLancamentoBancario(p.Solicitante()); }},
                               {itm::imnDiarioConsultaPorLancamentoBancario, [](const TPedidoDoMenu &) { AbrirDiarioConsultaPorLancamentoBancario(); }},
                               {itm::imnRelatorioDeRateioPorCentroDeCusto,
                                [](const TPedidoDoMenu &p) { AbrirRelatorioDeRateioPorCentroDeCusto(p.Solicitante()); }},
                           });
}
