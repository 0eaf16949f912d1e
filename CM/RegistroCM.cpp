/*
 * Connects the screens and reports for orders, requisitions and maps to the rest of the program.
 * RegistrarCM hands over functions through several channels: generic actions of the module, hooks
 * used by the document editor, window creators found by name, and a table that ties menu items to
 * openers. Registration itself calls none of the openers; the lambdas run later, when a menu item
 * or another module asks. They capture nothing, so they depend on no local of RegistrarCM and stay
 * valid after it returns. What an opener needs to know about the request comes in TPedidoDoMenu.
 */
#include "CM/RegistroCM.h"

#include "CM/pedidos/AcompanhamentoPedidos.h"
#include "CM/fornecedores/AcordoFornecimento.h"
#include "CM/pedidos/AutorizacaoDeCompra.h"
#include "CM/pedidos/AutorizacaoDePedido.h"
#include "CM/reposicao/ChegadaDeProdutosEmTransito.h"
#include "CM/pedidos/BaixaPedido.h"
#include "CM/mapas/ColetaEmissao.h"
#include "CM/mapas/CotacaoVencedor.h"
#include "CM/mapas/EdicaoMapaCotacao.h"
#include "CM/mapas/EdicaoMapaCotacaoAgrupado.h"
#include "CM/pedidos/EdicaoPedido.h"
#include "CM/requisicoes/EdicaoRequisicao.h"
#include "CM/pedidos/ExportaPedidos.h"
#include "CM/fornecedores/FornecedoresSemDocumento.h"
#include "CM/mapas/GeracaoDeMapas.h"
#include "CM/mapas/ImportacaoMapaCotacao.h"
#include "CM/mapas/PlanilhaDeCotacao.h"
#include "CM/requisicoes/RequisicaoEmissao.h"
#include "CM/requisicoes/RequisicaoNoDocumento.h"
#include "CM/pedidos/ImpressaoPedidos.h"
#include "CM/mapas/LiberacaoTecnica.h"
#include "CM/requisicoes/MontarAutorizacaoRequisicao.h"
#include "CM/pedidos/PedidoConsulta.h"
#include "CM/pedidos/PedidosPorVencimento.h"
#include "CM/requisicoes/PrioridadeDeRequisicao.h"
#include "CM/relatorios/RelatorioAprovacaoMapas.h"
#include "CM/relatorios/RelatorioDePedidoOS.h"
#include "CM/relatorios/RelatoriosDeCompras.h"
#include "CM/reposicao/RelatorioSugestaoDeCompra.h"
#include "CM/relatorios/RelatoriosDePedidos.h"
#include "CM/reposicao/SugestaoCompra.h"
#include "Repositorio/forms/janela/CriarForm.h"
#include "Sf/itens/RequisicaoDoItem.h"
#include "Sf/parcelas/RotinasDaQuitacao.h"
#include "mainwindow/servicos/AcoesGenericas.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"

// To give a menu item a new screen, include the header of its opener and add a pair to the table
// at the end. The openers AbrirImpressaoPedidos, AbrirImpressaoPedidosOS,
// AbrirRelPedidosPorVencimento and AbrirRelacaoUltimosPedidosDeCompra take a std::unique_ptr, so
// the result of p.Solicitante() passes into their ownership. The lambdas therefore ask for it once
// and hand it straight on; a new one should do the same and not keep it or ask a second time. A
// screen that other code must create by name needs a RegistrarCriadorDeForm entry as well.
void RegistrarCM()
{
    // The generic actions go in before the module's own table. Both calls name the module with the
    // text "CM", and the two must stay equal, since they describe the same module to the menu
    // services.
    RegistrarAcoesGenericasDoModulo(QStringLiteral("CM"));
    // The document editor's exits wait for older requisitions.
    sf::DefinirVerificacaoDePrioridadeDeRequisicao(cm::VerificarPrioridadeDeRequisicao);
    // and its items choose the requisition item they serve
    sf::DefinirEscolhasDeRequisicao(SelecionarItemRequisicaoDoDocumento, BuscarRequisicaoDoItem);
    // The order editors open in their maintenance mode from the registration menus ("imc").
    const auto pedido = [](const TPedidoDoMenu &p) { AbrirEdicaoPedido(p.Solicitante(), p.NomeDoItem()); };
    // The same shape as pedido, but for the service order editor. The name of the menu item goes
    // along because imcEdicaoPedidoOS and immEdicaoPedidoOS share this lambda: the name is the one
    // thing passed that tells the editor which of the two was chosen, and so whether to open in
    // maintenance mode. Dropping it, or passing a fixed text, would make both menu entries behave
    // alike.
    const auto pedidoOS = [](const TPedidoDoMenu &p) { AbrirEdicaoPedidoOS(p.Solicitante(), p.NomeDoItem()); };
    // Serves three menu items, imcRequisicaoEdicao, immRequisicaoEdicao and immRequisicaoEdicaoCM,
    // so a change here reaches all of them. As with the orders, NomeDoItem() carries the
    // difference to the editor. An item that needs other behaviour which its name cannot express
    // should get a lambda of its own in the table.
    const auto requisicao = [](const TPedidoDoMenu &p) { AbrirEdicaoRequisicao(p.Solicitante(), p.NomeDoItem()); };
    // Registers a second way to the requisition editor, next to the menu: code elsewhere asks for
    // "EdicaoRequisicao" by name and gets a window, without including the editor's header. The
    // name is plain text that the compiler does not check, so a change here must be repeated
    // wherever the window is requested; a mismatch shows up just when the program runs. No
    // TPedidoDoMenu exists on this path, so neither a Solicitante nor an item name reaches the
    // editor.
    RegistrarCriadorDeForm(QStringLiteral("EdicaoRequisicao"),
                           [](QObject *dono, QStringList &, const QVariantList &parametros, int quantidade) -> QWidget * {
                               // Owner, parameters and count are forwarded unchanged, so their
                               // order and meaning are settled between the requester and
                               // EdicaoRequisicao. The QStringList is left unnamed because this
                               // creator does not use it. The written return type gives both
                               // creators the signature with QWidget *, whatever window class the
                               // called function returns.
                               return EdicaoRequisicao(dono, parametros, quantidade);
                           });
    // This creator ignores everything it receives: parameters sent by a requester have no effect,
    // and the owner is not passed on, so a requester cannot count on dono to destroy the window.
    // The menu reaches the grouped map by another road, immCotacaoMapaAgrupado with
    // AbrirEdicaoMapaCotacaoAgrupado, which does take a Solicitante. A change in how that window
    // is prepared has to be checked on both.
    RegistrarCriadorDeForm(QStringLiteral("EdicaoMapaCotacaoAgrupado"),
                           [](QObject *, QStringList &, const QVariantList &, int) -> QWidget * { return CriarEdicaoMapaCotacaoAgrupado(); });
    // Some pairs share an opener and differ by a text. TRelPedidosPorVencimento compares its mode
    // with "Sintético", accent included; with any other spelling Sintetico() is false and no error
    // is raised. AbrirRelAcompanhamentoPedidos gets its grouping as text, from "Fornecedor" to
    // "FornecedorEProduto", and AbrirRelacaoPedidos gets "Listagem" or an empty mode. Settling an
    // order and undoing it make the same call, so NomeDoItem() must reach AbrirMontarBaixaPedido.
    // The items immRequisicaoEmissao and immEmissaoRequisicao open the same screen, and
    // imcMapaConsulta passes no Solicitante.
    RegistrarAcoesDoModulo(QStringLiteral("CM"), {
                                                     {itm::imcPedidoEdicao, pedido},
                                                     {itm::immPedidoEdicao, pedido},
                                                     {itm::imcEdicaoPedidoOS, pedidoOS},
                                                     {itm::immEdicaoPedidoOS, pedidoOS},
                                                     {itm::imcRequisicaoEdicao, requisicao},
                                                     {itm::immRequisicaoEdicao, requisicao},
                                                     {itm::immRequisicaoEdicaoCM, requisicao},
                                                     {itm::imnMontarLiberacaoTecnica,
                                                      [](const TPedidoDoMenu &p) { AbrirMontarLiberacaoTecnica(p.Solicitante()); }},
                                                     {itm::immMapasACotar, [](const TPedidoDoMenu &p) { AbrirMapasACotar(p.Solicitante()); }},
                                                     {itm::imnChegadaDeProdutosEmTransito,
                                                      [](const TPedidoDoMenu &p) { AbrirChegadaDeProdutosEmTransito(p.Solicitante()); }},
                                                     {itm::immSugestao, [](const TPedidoDoMenu &p) { AbrirMontarSugestaoCompra(p.Solicitante()); }},
                                                     {itm::imnRelatorioAprovacaoMapas,
                                                      [](const TPedidoDoMenu &p) { AbrirRelatorioAprovacaoMapas(p.Solicitante()); }},
                                                     {itm::imnPedidosPorFornecedor,
                                                      [](const TPedidoDoMenu &p) { AbrirRelatorioPedidosPorFornecedor(p.Solicitante()); }},
                                                     {itm::imnPedidosPorProduto,
                                                      [](const TPedidoDoMenu &p) { AbrirRelatorioPedidosPorProduto(p.Solicitante()); }},
                                                     {itm::imnPedidosPorFornecedorEProduto,
                                                      [](const TPedidoDoMenu &p) { AbrirPedidosPorFornecedorEProduto(p.Solicitante()); }},
                                                     {itm::imnProdutosEmTransito,
                                                      [](const TPedidoDoMenu &p) { AbrirRelatorioProdutosEmTransito(p.Solicitante()); }},
                                                     {itm::itmPedidosPorVencimentoAnalitico,
                                                      [](const TPedidoDoMenu &p) { AbrirRelPedidosPorVencimento(QString::fromUtf8("Analítico"), p.Solicitante()); }},
                                                     {itm::itmPedidosPorVencimentoSintetico,
                                                      [](const TPedidoDoMenu &p) { AbrirRelPedidosPorVencimento(QString::fromUtf8("Sintético"), p.Solicitante()); }},
                                                     {itm::imnRelacaoUltimosPedidosDeCompra,
                                                      [](const TPedidoDoMenu &p) { AbrirRelacaoUltimosPedidosDeCompra(p.Solicitante()); }},
                                                     {itm::imcPedidoListagem,
                                                      [](const TPedidoDoMenu &p) { AbrirRelacaoPedidos(QStringLiteral("Listagem"), p.Solicitante()); }},
                                                     {itm::immPedidoRelacao, [](const TPedidoDoMenu &p) { AbrirRelacaoPedidos({}, p.Solicitante()); }},
                                                     {itm::imnDetalhadoPorFornecedor,
                                                      [](const TPedidoDoMenu &p) { AbrirRelatorioDetalhadoPorFornecedor(p.Solicitante()); }},
                                                     {itm::imnSugestaoDeCompra, [](const TPedidoDoMenu &p) { AbrirRelatorioSugestaoDeCompra(p.Solicitante()); }},
                                                     {itm::immRelatorioDePedidosOS,
                                                      [](const TPedidoDoMenu &p) { AbrirRelatorioDePedidoOS(p.Solicitante()); }},
                                                     {itm::itmAcompanhamentoPedidosPorFornecedor,
                                                      [](const TPedidoDoMenu &p) { AbrirRelAcompanhamentoPedidos(QStringLiteral("Fornecedor"), p.Solicitante()); }},
                                                     {itm::itmAcompanhamentoPedidosPorLocal,
                                                      [](const TPedidoDoMenu &p) { AbrirRelAcompanhamentoPedidos(QStringLiteral("Local"), p.Solicitante()); }},
                                                     {itm::itmAcompanhamentoPedidosPorPedido,
                                                      [](const TPedidoDoMenu &p) { AbrirRelAcompanhamentoPedidos(QStringLiteral("Pedido"), p.Solicitante()); }},
                                                     {itm::itmAcompanhamentoPedidosPorPedidoEProduto,
                                                      [](const TPedidoDoMenu &p) { AbrirRelAcompanhamentoPedidos(QStringLiteral("PedidoEProduto"), p.Solicitante()); }},
                                                     {itm::itmAcompanhamentoPedidosPorLocalEProduto,
                                                      [](const TPedidoDoMenu &p) { AbrirRelAcompanhamentoPedidos(QStringLiteral("LocalEProduto"), p.Solicitante()); }},
                                                     {itm::itmAcompanhamentoPedidosPorFornecedorEProduto,
                                                      [](const TPedidoDoMenu &p) { AbrirRelAcompanhamentoPedidos(QStringLiteral("FornecedorEProduto"), p.Solicitante()); }},
                                                     {itm::imnRelatorioComprasPorOperacao,
                                                      [](const TPedidoDoMenu &p) { AbrirRelatorioComprasPorOperacao(p.Solicitante()); }},
                                                     {itm::imnComprasPorFornecedor,
                                                      [](const TPedidoDoMenu &p) { AbrirRelatorioComprasPorFornecedor(p.Solicitante()); }},
                                                     {itm::imnComprasPorProduto,
                                                      [](const TPedidoDoMenu &p) { AbrirRelatorioComprasPorProduto(p.Solicitante()); }},
                                                     {itm::imnComprasPorFornecedorEProduto,
                                                      [](const TPedidoDoMenu &p) { AbrirComprasPorFornecedorEProduto(p.Solicitante()); }},
                                                     {itm::immImportacaoMapaCotacao,
                                                      [](const TPedidoDoMenu &p) { AbrirImportacaoMapaCotacao(p.Solicitante()); }},
                                                     {itm::immMontarAutorizacaoRequisicao,
                                                      [](const TPedidoDoMenu &p) { AbrirMontarAutorizacaoRequisicao(p.Solicitante()); }},
                                                     {itm::Autorizao2,
                                                      [](const TPedidoDoMenu &p) { AbrirMontarAutorizacaoDePedidoDeCompra(p.Solicitante()); }},
                                                     {itm::immPedidoBaixa,
                                                      [](const TPedidoDoMenu &p) { AbrirMontarBaixaPedido(p.NomeDoItem(), p.Solicitante()); }},
                                                     {itm::immPedidoEstornoBaixa,
                                                      [](const TPedidoDoMenu &p) { AbrirMontarBaixaPedido(p.NomeDoItem(), p.Solicitante()); }},
                                                     {itm::immRequisicaoEmissao, [](const TPedidoDoMenu &p) { AbrirRequisicaoEmissao(p.Solicitante()); }},
                                                     {itm::immEmissaoRequisicao, [](const TPedidoDoMenu &p) { AbrirRequisicaoEmissao(p.Solicitante()); }},
                                                     {itm::immAcompanhamentoDeRequisicoes,
                                                      [](const TPedidoDoMenu &p) { AbrirAcompanhamentoDeRequisicoes(p.Solicitante()); }},
                                                     {itm::immCotacaoPlanillha, [](const TPedidoDoMenu &p) { AbrirCotacaoPlanilha(p.Solicitante()); }},
                                                     {itm::immCotacaoMapaAgrupado,
                                                      [](const TPedidoDoMenu &p) { AbrirEdicaoMapaCotacaoAgrupado(p.Solicitante()); }},
                                                     {itm::imcMapaComumEdicao,
                                                      [](const TPedidoDoMenu &p) { AbrirEdicaoMapaCotacao(p.Solicitante(), p.NomeDoItem()); }},
                                                     {itm::imcPedidoConsulta, [](const TPedidoDoMenu &p) { AbrirPedidoConsulta(p.Solicitante()); }},
                                                     {itm::immPedidoImpressao, [](const TPedidoDoMenu &p) { AbrirImpressaoPedidos(p.Solicitante()); }},
                                                     {itm::immImpressaoPedidosOS,
                                                      [](const TPedidoDoMenu &p) { AbrirImpressaoPedidosOS(p.Solicitante()); }},
                                                     {itm::imrExportaPedidos, [](const TPedidoDoMenu &p) { AbrirExportaPedidos(p.Solicitante()); }},
                                                     {itm::immFornecedoresSemDocumento,
                                                      [](const TPedidoDoMenu &p) { AbrirEdicaoFornecedoresSemDocumento(p.Solicitante()); }},
                                                     {itm::imcMapaConsulta, [](const TPedidoDoMenu &) { AbrirCotacaoVencedor(true); }},
                                                     {itm::immCotacaoColeta, [](const TPedidoDoMenu &p) { AbrirColetaEmissao(p.Solicitante()); }},
                                                     {itm::immAcordoDeFornecimento,
                                                      [](const TPedidoDoMenu &p) { AbrirAcordoFornecimento(p.Solicitante()); }},
                                                     {itm::imnListagemAcordoDeFornecimento,
                                                      [](const TPedidoDoMenu &p) { AbrirListagemAcordoDeFornecimento(p.Solicitante()); }},
                                                     {itm::imnConsultaAcordoDeFornecimento,
                                                      [](const TPedidoDoMenu &p) { AbrirConsultaAcordoDeFornecimento(p.Solicitante()); }},
                                                     {itm::immAutorizacaoCompra,
                                                      [](const TPedidoDoMenu &p) { AbrirMontarAutorizacaoCompra(p.Solicitante()); }},
                                                     {itm::immBaixaAutomaticaPedidos,
                                                      [](const TPedidoDoMenu &p) { AbrirBaixaAutomaticaPedidos(p.Solicitante()); }},
                                                 });
}
