/*
 * Connects the freight entries of the CTE menu to the functions that open their windows.
 * RegistrarFrete hands over one table, in which a row pairs an item's key with a callable that
 * takes the menu's request. Nothing opens while the table is built: a window is opened when its
 * callable is invoked, and it receives the requester taken from that request. The manifest and
 * loading order editors also receive the mode that ModoDoPedido derives from the request.
 */
#include "CTE/frete/RegistroFrete.h"

#include "CTE/frete/andamento/MontarAndamentoDocumentoFiscal.h"
#include "CTE/frete/contratacao/MontarGeracaoContratacaoFrete.h"
#include "CTE/frete/estorno/EstornoGeracaoCTRomaneio.h"
#include "CTE/frete/estorno/EstornoGeracaoOrdens.h"
#include "CTE/frete/impressao/ImpressaoOrdemCarregamento.h"
#include "CTE/frete/impressao/ImpressaoRomaneio.h"
#include "CTE/frete/impressao/RelacaoAnexaOrdens.h"
#include "CTE/frete/ordens/EdicaoOrdemCarregamento.h"
#include "CTE/frete/ordens/MontarGeracaoOrdens.h"
#include "CTE/frete/precos/EdicaoFrete.h"
#include "CTE/frete/precos/EdicaoFreteContratado.h"
#include "CTE/frete/relatorios/FreteComValorAlterado.h"
#include "CTE/frete/relatorios/RelatoriosDeFrete.h"
#include "CTE/frete/romaneio/EdicaoRomaneio.h"
#include "CTE/frete/rpa/MontarVinculoRPACT.h"
#include "CTE/frete/romaneio/MontarGeracaoCTRomaneio.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/ModoDoPedido.h"

// Several windows are reached from two keys: the freight prices, the contracted prices, the
// manifest editor and both loading order editors. Each key has its own row and its own callable,
// so a change in how one of these windows is opened has to be made in both rows, or the two menu
// entries will behave differently.
void RegistrarFrete()
{
    // Makes the callable of a report from its position in RelatoriosDeFrete(). The position is
    // captured by value because the parameter is gone by the time the callable runs, and the list
    // is read only then. The rows below use positions 0 to 6, so the list needs at least seven
    // entries in the order of those rows: relatorio(2), for instance, ties imnFretePorEstado to
    // the third entry. A report inserted ahead of it would shift that row and the later ones to
    // other reports.
    const auto relatorio = [](std::size_t i) {
        return [i](const TPedidoDoMenu &p) { frete::AbrirRelatorioDeFrete(*frete::RelatoriosDeFrete()[i], p.Solicitante()); };
    };
    // Some rows share a function and differ only in an argument. AbrirMontarVinculoRPACT takes
    // false for the link and true for its reversal, so swapping the two flags would exchange the
    // two menu entries. The printing of loading orders and their attached lists take a description
    // object instead, municipal or intermunicipal.
    RegistrarAcoesDoModulo(QStringLiteral("CTE"),
                           {{itm::imcRomaneio, [](const TPedidoDoMenu &p) { frete::AbrirEdicaoRomaneio(ModoDoPedido(p), p.Solicitante()); }},
                            {itm::immPrecosFrete, [](const TPedidoDoMenu &p) { frete::AbrirEdicaoFrete(p.Solicitante()); }},
                            {itm::imcPrecosDeFreteEdicao, [](const TPedidoDoMenu &p) { frete::AbrirEdicaoFrete(p.Solicitante()); }},
                            {itm::Preosdecontrataodefrete1, [](const TPedidoDoMenu &p) { frete::AbrirEdicaoFreteContratado(p.Solicitante()); }},
                            {itm::imnCadastroMontarPrecosContratado,
                             [](const TPedidoDoMenu &p) { frete::AbrirEdicaoFreteContratado(p.Solicitante()); }},
                            {itm::imnMontarGeracaoContratacaoFrete,
                             [](const TPedidoDoMenu &p) { frete::AbrirMontarGeracaoContratacaoFrete(p.Solicitante()); }},
                            {itm::imnFreteComValorAlterado, [](const TPedidoDoMenu &p) { frete::AbrirFreteComValorAlterado(p.Solicitante()); }},
                            {itm::imnFretePorProduto, relatorio(0)},
                            {itm::imnFretePorCliente, relatorio(1)},
                            {itm::imnFretePorEstado, relatorio(2)},
                            {itm::imnFretePorProdutoECliente, relatorio(3)},
                            {itm::imnFretePorProdutoEEstado, relatorio(4)},
                            {itm::imnFretePorClienteEProduto, relatorio(5)},
                            {itm::imnFretePorEstadoEProduto, relatorio(6)},
                            {itm::immMontarAndamentoDocumentoFiscal,
                             [](const TPedidoDoMenu &p) { frete::AbrirMontarAndamentoDocumentoFiscal(p.Solicitante()); }},
                            {itm::imVinculocomconhecimentodetransportes,
                             [](const TPedidoDoMenu &p) { frete::AbrirMontarVinculoRPACT(false, p.Solicitante()); }},
                            {itm::imEstornoVinculocomconhecimentodetransportes,
                             [](const TPedidoDoMenu &p) { frete::AbrirMontarVinculoRPACT(true, p.Solicitante()); }},
                            {itm::immRomaneioEdicao, [](const TPedidoDoMenu &p) { frete::AbrirEdicaoRomaneio(ModoDoPedido(p), p.Solicitante()); }},
                            {itm::immRomaneioEmissao, [](const TPedidoDoMenu &p) { frete::AbrirImpressaoRomaneioIM(p.Solicitante()); }},
                            {itm::immOrdemdeCarregamentoEmissao,
                             [](const TPedidoDoMenu &p) { frete::AbrirImpressaoOrdemCarregamento(frete::ImpressaoDeOrdemMunicipal(), p.Solicitante()); }},
                            {itm::immEmissaodeordemdecarregamentoIM,
                             [](const TPedidoDoMenu &p) {
                                 // The intermunicipal description goes with the key ending in IM;
                                 // the row before it opens the same window with the municipal one.
                                 frete::AbrirImpressaoOrdemCarregamento(frete::ImpressaoDeOrdemIntermunicipal(), p.Solicitante());
                             }},
                            {itm::immRelacaoanexadeordensdecarregamento,
                             [](const TPedidoDoMenu &p) { frete::AbrirRelacaoAnexaOrdens(frete::RelacaoAnexaMunicipal(), p.Solicitante()); }},
                            {itm::immRelacaoanexadeordensdecarregamentoIM,
                             [](const TPedidoDoMenu &p) { frete::AbrirRelacaoAnexaOrdens(frete::RelacaoAnexaIntermunicipal(), p.Solicitante()); }},
                            {itm::immRomaneioGeracao, [](const TPedidoDoMenu &p) { frete::AbrirMontarGeracaoCTRomaneio(p.Solicitante()); }},
                            {itm::imcOrdemdecarregamento,
                             [](const TPedidoDoMenu &p) { frete::AbrirEdicaoOrdemCarregamento(ModoDoPedido(p), p.Solicitante()); }},
                            {itm::immOrdemdeCarregamentoEdicao,
                             [](const TPedidoDoMenu &p) { frete::AbrirEdicaoOrdemCarregamento(ModoDoPedido(p), p.Solicitante()); }},
                            {itm::imcOrdemdecarregamentoIM,
                             [](const TPedidoDoMenu &p) { frete::AbrirEdicaoOrdemCarregamentoIM(ModoDoPedido(p), p.Solicitante()); }},
                            {itm::immEdicaoOrdemdecarregamentoIM,
                             [](const TPedidoDoMenu &p) { frete::AbrirEdicaoOrdemCarregamentoIM(ModoDoPedido(p), p.Solicitante()); }},
                            {itm::immRomaneioEstornoGeracao, [](const TPedidoDoMenu &p) { frete::AbrirEstornoGeracaoCTRomaneio(p.Solicitante()); }},
                            {itm::immEstornoGeracaoCTOrdemCarregamento, [](const TPedidoDoMenu &p) { frete::AbrirEstornoGeracaoCT(p.Solicitante()); }},
                            {itm::immOrdemdeCarregamentoEstornoGeracaoNFS,
                             [](const TPedidoDoMenu &p) { frete::AbrirEstornoGeracaoNFS(p.Solicitante()); }},
                            {itm::immGeracaoCTOrdemCarregamento,
                             [](const TPedidoDoMenu &p) { frete::AbrirMontarGeracaoConhecimentoTransporte(p.Solicitante()); }},
                            {itm::immOrdemdeCarregamentoGeracaoNFS,
                             [](const TPedidoDoMenu &p) { frete::AbrirMontarGeracaoNotaFiscalServico(p.Solicitante()); }}});
}
