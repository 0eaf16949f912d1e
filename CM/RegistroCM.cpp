#include "CM/RegistroCM.h"

#include "CM/AcordoFornecimento.h"
#include "CM/AutorizacaoDeCompra.h"
#include "CM/AutorizacaoDePedido.h"
#include "CM/BaixaPedido.h"
#include "CM/ColetaEmissao.h"
#include "CM/CotacaoVencedor.h"
#include "CM/EdicaoMapaCotacao.h"
#include "CM/EdicaoPedido.h"
#include "CM/EdicaoRequisicao.h"
#include "CM/ExportaPedidos.h"
#include "CM/FornecedoresSemDocumento.h"
#include "CM/GeracaoDeMapas.h"
#include "CM/ImpressaoPedidos.h"
#include "CM/LiberacaoTecnica.h"
#include "CM/MontarAutorizacaoRequisicao.h"
#include "CM/PedidoConsulta.h"
#include "CM/PrioridadeDeRequisicao.h"
#include "Repositorio/forms/CriarForm.h"
#include "Sf/RotinasDaQuitacao.h"
#include "mainwindow/servicos/AcoesGenericas.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"

void RegistrarCM()
{
    RegistrarAcoesGenericasDoModulo(QStringLiteral("CM"));
    // The document editor's exits wait for older requisitions.
    sf::DefinirVerificacaoDePrioridadeDeRequisicao(cm::VerificarPrioridadeDeRequisicao);
    // The order editors open in their maintenance mode from the registration menus ("imc").
    const auto pedido = [](const TPedidoDoMenu &p) { AbrirEdicaoPedido(p.Solicitante(), p.NomeDoItem()); };
    const auto pedidoOS = [](const TPedidoDoMenu &p) { AbrirEdicaoPedidoOS(p.Solicitante(), p.NomeDoItem()); };
    const auto requisicao = [](const TPedidoDoMenu &p) { AbrirEdicaoRequisicao(p.Solicitante(), p.NomeDoItem()); };
    RegistrarCriadorDeForm(QStringLiteral("EdicaoRequisicao"),
                           [](QObject *dono, QStringList &, const QVariantList &parametros, int quantidade) -> QWidget * {
                               return EdicaoRequisicao(dono, parametros, quantidade);
                           });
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
                                                     {itm::immMontarAutorizacaoRequisicao,
                                                      [](const TPedidoDoMenu &p) { AbrirMontarAutorizacaoRequisicao(p.Solicitante()); }},
                                                     {itm::Autorizao2,
                                                      [](const TPedidoDoMenu &p) { AbrirMontarAutorizacaoDePedidoDeCompra(p.Solicitante()); }},
                                                     {itm::immPedidoBaixa,
                                                      [](const TPedidoDoMenu &p) { AbrirMontarBaixaPedido(p.NomeDoItem(), p.Solicitante()); }},
                                                     {itm::immPedidoEstornoBaixa,
                                                      [](const TPedidoDoMenu &p) { AbrirMontarBaixaPedido(p.NomeDoItem(), p.Solicitante()); }},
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
