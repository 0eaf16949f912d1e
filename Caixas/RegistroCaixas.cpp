/*
 * Ties the cash desk entries of the main menu to the functions that open their windows, in a
 * single registration call that keeps no state of its own and opens nothing until a lambda runs.
 */
#include "Caixas/RegistroCaixas.h"

#include "Caixas/BaixarAdiantamento.h"
#include "Caixas/CaixaConf.h"
#include "Caixas/CaixaFec.h"
#include "Caixas/EdicaoCaixa.h"
#include "Caixas/RelatorioDeAutorizacoesDePagamentos.h"
#include "Sf/consultas/SituacaoDosPagar.h"
#include "mainwindow/servicos/AcoesGenericas.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"

// Has to run before one of these menu entries is picked, since the bindings exist only once it has
// been called.
void RegistrarCaixas()
{
    RegistrarAcoesGenericasDoModulo(QStringLiteral("Caixas"));
    // AbrirCaixaDocsEdicao serves three entries and tells them apart by its first argument, '3',
    // '2' or '1', so a swapped digit would give an entry the behaviour of another. Some openers
    // are handed pedido.Solicitante(); the others leave the request unused.
    RegistrarAcoesDoModulo(QStringLiteral("Caixas"),
                           {
                               {itm::imcCaixaEdicao, [](const TPedidoDoMenu &pedido) { AbrirCaixaEdicao(pedido.Solicitante()); }},
                               {itm::imcCaixaDocsEdicao,
                                [](const TPedidoDoMenu &pedido) { AbrirCaixaDocsEdicao(u'3', pedido.Solicitante()); }},
                               {itm::immCaixaLocal, [](const TPedidoDoMenu &pedido) { AbrirCaixaDocsEdicao(u'2', pedido.Solicitante()); }},
                               {itm::immCaixaRemotoEdicao,
                                [](const TPedidoDoMenu &pedido) { AbrirCaixaDocsEdicao(u'1', pedido.Solicitante()); }},
                               {itm::immCaixaRemotoFechamento, [](const TPedidoDoMenu &) { AbrirCaixaFec(); }},
                               {itm::immCaixaRemotoConfiguracao, [](const TPedidoDoMenu &) { AbrirCaixaConf(); }},
                               {itm::immBaixarAdiantamento, [](const TPedidoDoMenu &) { AbrirBaixarAdiantamento(); }},
                               {itm::immDesfazerBaixarAdiantamento, [](const TPedidoDoMenu &) { AbrirDesfazerBaixarAdiantamento(); }},
                               {itm::imnRelatorioDeAutorizacoesDepagamento,
                                [](const TPedidoDoMenu &pedido) { AbrirRelatorioDeAutorizacoesDePagamentos(pedido.Solicitante()); }},
                               {itm::immEdicaoSituacaoDocumentosAPagar, [](const TPedidoDoMenu &) { AbrirEdicaoSituacaoDocumentosAPagar(); }},
                           });
}
