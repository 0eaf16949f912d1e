#include "CM/RegistroCM.h"

#include "CM/AcompanhamentoPedidos.h"
#include "CM/AcordoFornecimento.h"
#include "CM/AutorizacaoDeCompra.h"
#include "CM/AutorizacaoDePedido.h"
#include "CM/ChegadaDeProdutosEmTransito.h"
#include "CM/BaixaPedido.h"
#include "CM/ColetaEmissao.h"
#include "CM/CotacaoVencedor.h"
#include "CM/EdicaoMapaCotacao.h"
#include "CM/EdicaoMapaCotacaoAgrupado.h"
#include "CM/EdicaoPedido.h"
#include "CM/EdicaoRequisicao.h"
#include "CM/ExportaPedidos.h"
#include "CM/FornecedoresSemDocumento.h"
#include "CM/GeracaoDeMapas.h"
#include "CM/ImportacaoMapaCotacao.h"
#include "CM/PlanilhaDeCotacao.h"
#include "CM/RequisicaoEmissao.h"
#include "CM/RequisicaoNoDocumento.h"
#include "CM/ImpressaoPedidos.h"
#include "CM/LiberacaoTecnica.h"
#include "CM/MontarAutorizacaoRequisicao.h"
#include "CM/PedidoConsulta.h"
#include "CM/PedidosPorVencimento.h"
#include "CM/PrioridadeDeRequisicao.h"
#include "CM/RelatorioAprovacaoMapas.h"
#include "CM/RelatorioDePedidoOS.h"
#include "CM/RelatoriosDeCompras.h"
#include "CM/RelatorioSugestaoDeCompra.h"
#include "CM/RelatoriosDePedidos.h"
#include "CM/SugestaoCompra.h"
#include "Repositorio/forms/janela/CriarForm.h"
#include "Sf/RequisicaoDoItem.h"
#include "Sf/RotinasDaQuitacao.h"
#include "mainwindow/servicos/AcoesGenericas.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"

void RegistrarCM()
{
    RegistrarAcoesGenericasDoModulo(QStringLiteral("CM"));
    // The document editor's exits wait for older requisitions.
    sf::DefinirVerificacaoDePrioridadeDeRequisicao(cm::VerificarPrioridadeDeRequisicao);
    // and its items choose the requisition item they serve
    sf::DefinirEscolhasDeRequisicao(SelecionarItemRequisicaoDoDocumento, BuscarRequisicaoDoItem);
    // The order editors open in their maintenance mode from the registration menus ("imc").
    const auto pedido = [](const TPedidoDoMenu &p) { AbrirEdicaoPedido(p.Solicitante(), p.NomeDoItem()); };
    const auto pedidoOS = [](const TPedidoDoMenu &p) { AbrirEdicaoPedidoOS(p.Solicitante(), p.NomeDoItem()); };
    const auto requisicao = [](const TPedidoDoMenu &p) { AbrirEdicaoRequisicao(p.Solicitante(), p.NomeDoItem()); };
    RegistrarCriadorDeForm(QStringLiteral("EdicaoRequisicao"),
                           [](QObject *dono, QStringList &, const QVariantList &parametros, int quantidade) -> QWidget * {
                               return EdicaoRequisicao(dono, parametros, quantidade);
                           });
    RegistrarCriadorDeForm(QStringLiteral("EdicaoMapaCotacaoAgrupado"),
                           [](QObject *, QStringList &, const QVariantList &, int) -> QWidget * { return CriarEdicaoMapaCotacaoAgrupado(); });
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
