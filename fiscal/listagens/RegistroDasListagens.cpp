/*
 * Ties eight menu items of the module "fiscal" to the functions that carry them out: seven open a
 * listing's form and the last starts the older fiscal file generation.
 */
#include "fiscal/listagens/RegistroDasListagens.h"

#include "fiscal/listagens/AcompanhamentoDeServicos.h"
#include "fiscal/listagens/OperacoesInterestaduais.h"
#include "fiscal/listagens/RelacoesDeCodigos.h"
#include "fiscal/sintegra/SintegraAntigo.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"

void RegistrarListagensFiscais()
{
    // Nothing is opened here; each action runs when its item is chosen. It takes the requester
    // from that very request and hands it over to the function called. The lambdas capture
    // nothing, so they depend on no object of this function after it returns.
    RegistrarAcoesDoModulo(
        QStringLiteral("fiscal"),
        {{itm::imrRelatorioAcompanhamentoEntradas, [](const TPedidoDoMenu &p) { fiscal::AbrirRelatorioAcompanhamentoEntradas(p.Solicitante()); }},
         {itm::imrRelatorioAcompanhamentoSaidas, [](const TPedidoDoMenu &p) { fiscal::AbrirRelatorioAcompanhamentoSaidas(p.Solicitante()); }},
         {itm::imnListaDeCodigosDeEmitentes, [](const TPedidoDoMenu &p) { fiscal::AbrirRelacaoDeCodigosDeEmitentes(p.Solicitante()); }},
         {itm::imnRelacaoDeCodigosDeObservacoes, [](const TPedidoDoMenu &p) { fiscal::AbrirRelacaoDeCodigosDeObservacoes(p.Solicitante()); }},
         {itm::imnRelacaoDeCodigosDeMercadorias, [](const TPedidoDoMenu &p) { fiscal::AbrirRelTabelaCodigoMercadorias(p.Solicitante()); }},
         {itm::imnListagemDeOperacoesInterestaduais, [](const TPedidoDoMenu &p) { fiscal::AbrirListagemDeOperacoesInterestaduais(p.Solicitante()); }},
         {itm::imnListagemDeSimplesRemessa, [](const TPedidoDoMenu &p) { fiscal::AbrirListagemEntradasSimplesRemessa(p.Solicitante()); }},
         {itm::imnsArquivoFiscalGerarAntigo, [](const TPedidoDoMenu &p) { fiscal::GerarArquivoFiscalAntigo(p.Solicitante()); }}});
}
