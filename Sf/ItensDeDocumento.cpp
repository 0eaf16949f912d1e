/*
 * Ties menu items to the arguments that describe the financial document behind them: the table
 * (DOCREC or DOCPAG), "Movimento" or "Cadastro", a two-letter module code and the text of the
 * document type. One constant array holds everything; ItensDeDocumento hands out the whole of it
 * and BuscarItemDeDocumento finds the row of one item. Both return views into that array, so
 * nothing is copied and a new row reaches both at once. No single column identifies a kind of
 * document: "SimplesRemessa" appears with DOCPAG for entries and with DOCREC for exits, and
 * "ServiçoSaída" appears under both SV and TS.
 */
#include "Sf/ItensDeDocumento.h"

#include "mainwindow/servicos/ItensDoMenu.h"

namespace sf {

namespace {

// The arguments of every financial document item of the main menu, in menu order.
const ItemDeDocumento Itens[] = {
    {itm::MovContasAReceberLancamentos, "DOCREC", "Movimento", "SF", ""},
    {itm::MovContasAPagarLancamentos, "DOCPAG", "Movimento", "SF", ""},
    {itm::immAdiantamentoReceber, "DOCREC", "Movimento", "SF", "Adiantamento"},
    {itm::immAdiantamentoPagar, "DOCPAG", "Movimento", "SF", "Adiantamento"},
    {itm::immPrevisaoContasapagar, "DOCPAG", "Movimento", "SF", "Previsão"},
    {itm::immPrevisaoContasareceber, "DOCREC", "Movimento", "SF", "Previsão"},
    {itm::immPadraoContasaPagar, "DOCPAG", "Movimento", "SF", "Padrão"},
    {itm::immPadraoContasaReceber, "DOCREC", "Movimento", "SF", "Padrão"},
    {itm::immEntradaSoFiscal, "DOCPAG", "Movimento", "LI", "Entrada só fiscal"},
    {itm::immGNRE, "DOCPAG", "Movimento", "LI", "GNRE"},
    {itm::immSaidaSoFiscalIndividual, "DOCREC", "Movimento", "LI", "Venda só fiscal"},
    {itm::immSaidaSoFiscalBloco, "DOCREC", "Movimento", "LI", "Bloco"},
    {itm::immEntradaComplementar, "DOCPAG", "Movimento", "LI", "Entrada só fiscal complementar"},
    {itm::immSaidaComplementar, "DOCREC", "Movimento", "LI", "Venda só fiscal complementar"},
    {itm::imcAdiantamentoReceber, "DOCREC", "Cadastro", "SF", "Adiantamento"},
    {itm::imcAdiantamentoPagar, "DOCPAG", "Cadastro", "SF", "Adiantamento"},
    {itm::CadastroReceberEdicao, "DOCREC", "Cadastro", "SF", ""},
    {itm::CadastroPagarEdicao, "DOCPAG", "Cadastro", "SF", ""},
    {itm::imcServicoContratacao, "DOCPAG", "Cadastro", "SV", "ServiçoEntrada"},
    {itm::imManNSReceber, "DOCREC", "Cadastro", "SV", "ServiçoSaída"},
    {itm::imManNSPagar, "DOCPAG", "Cadastro", "SV", "RPA"},
    {itm::imNotaDeMercadoriaEServico, "DOCREC", "Cadastro", "SV", "VendaeServiço"},
    {itm::imCadastroEntrada, "DOCPAG", "Cadastro", "ES", "Entrada"},
    {itm::imcEntradaSimplesRemessa, "DOCPAG", "Cadastro", "ES", "SimplesRemessa"},
    {itm::imcEntradaSimplesRemessaNaoTributada, "DOCPAG", "Cadastro", "ES", "SimplesRemessaNaoTributada"},
    {itm::imcEntradaSimplesFaturamento, "DOCPAG", "Cadastro", "ES", "SimplesFaturamento"},
    {itm::imcEntradaSimplesFaturamentoNaoTributado, "DOCPAG", "Cadastro", "ES", "SimplesFaturamentoNaoTributado"},
    {itm::imcEntradaDeMercadoriaEServico, "DOCPAG", "Cadastro", "ES", "EntradaeServiço"},
    {itm::imCadastroSaida, "DOCREC", "Cadastro", "ES", "Saída"},
    {itm::imcNotaEstoqueVenda, "DOCREC", "Cadastro", "ES", "Venda"},
    {itm::imcNotaEstoqueVendaOrgaoPublico, "DOCREC", "Cadastro", "ES", "Orgão Público"},
    {itm::imcSaidaSimplesRemessa, "DOCREC", "Cadastro", "ES", "SimplesRemessa"},
    {itm::imcSaidaSimplesRemessaNaoTributada, "DOCREC", "Cadastro", "ES", "SimplesRemessaNaoTributada"},
    {itm::imcSaidaSimplesFaturamento, "DOCREC", "Cadastro", "ES", "SimplesFaturamento"},
    {itm::imcSaidaSimplesFaturamentoNaoTrubutado, "DOCREC", "Cadastro", "ES", "SimplesFaturamentoNaoTributado"},
    {itm::imCadastroTransferencia, "DOCREC", "Cadastro", "ES", "Transferência"},
    {itm::imCadastroTransferenciaNaoTributada, "DOCREC", "Cadastro", "ES", "Transferência não tributada"},
    {itm::imCadastroDevolucao, "DOCREC", "Cadastro", "ES", "Devolução"},
    {itm::imCadastroRetorno, "DOCREC", "Cadastro", "ES", "Retorno"},
    {itm::imCadastroAjuste, "DOCREC", "Cadastro", "ES", "Ajuste"},
    {itm::imcNotafiscaldeservico, "DOCREC", "Cadastro", "TS", "ServiçoSaída"},
    {itm::imcConhecimentodetransporte, "DOCREC", "Cadastro", "TS", ""},
    {itm::imcEntradaSoFiscal, "DOCPAG", "Cadastro", "LI", "Entrada só fiscal"},
    {itm::imcSaidaIndividualSoFiscal, "DOCREC", "Cadastro", "LI", "Venda só fiscal"},
    {itm::imcSaidaBlocoSoFiscal, "DOCREC", "Cadastro", "LI", "Bloco"},
    {itm::imcEntradaComplementar, "DOCPAG", "Cadastro", "LI", "Entrada só fiscal complementar"},
    {itm::imcSaidaComplementar, "DOCREC", "Cadastro", "LI", "Venda só fiscal complementar"},
    {itm::imcGNRE, "DOCPAG", "Cadastro", "LI", "GNRE"},
    {itm::imcOrdemProducao, "DOCREC", "Cadastro", "PO", "Ordem"},
    {itm::imcProducaoEdicao, "DOCPAG", "Cadastro", "PO", "Baixa"},
    {itm::imcExpedicaoEdicao, "DOCREC", "Cadastro", "PO", "Expedição"},
    {itm::imcPrevisaoContasareceber, "DOCREC", "Cadastro", "SF", "Previsão"},
    {itm::imcPrevisaoContasapagar, "DOCPAG", "Cadastro", "SF", "Previsão"},
    {itm::imcPadraoReceber, "DOCREC", "Cadastro", "SF", "Padrão"},
    {itm::imcPadraoPagar, "DOCPAG", "Cadastro", "SF", "Padrão"},
    {itm::imcBolsaComIRRF, "DOCPAG", "Cadastro", "SV", "BolsaComIRRF"},
    {itm::imcBolsaSemIRRF, "DOCPAG", "Cadastro", "SV", "BolsaSemIRRF"},
    {itm::imcAbastecimentoExterno, "DOCPAG", "Cadastro", "AB", "Abastecimento externo"},
    {itm::imcAbastecimentoInterno, "DOCREC", "Cadastro", "AB", "Abastecimento interno"},
    {itm::imEntradaEstoque, "DOCPAG", "Movimento", "ES", "Entrada"},
    {itm::imEntradaConsumoDireto, "DOCPAG", "Movimento", "ES", "Consumo Direto Entrada"},
    {itm::imEntradaComTransferenciaAutomatica, "DOCPAG", "Movimento", "ES", "Entrada Com Transferência Automática"},
    {itm::immEntradaSimplesRemessa, "DOCPAG", "Movimento", "ES", "SimplesRemessa"},
    {itm::immEntradaSimplesRemessaNaoTributada, "DOCPAG", "Movimento", "ES", "SimplesRemessaNaoTributada"},
    {itm::imnEntradaSimplesFaturamento, "DOCPAG", "Movimento", "ES", "SimplesFaturamento"},
    {itm::imnEntradaSimplesFaturamentoNaoTributado, "DOCPAG", "Movimento", "ES", "SimplesFaturamentoNaoTributado"},
    {itm::immEntradaDeMercadoriaEServico, "DOCPAG", "Movimento", "ES", "EntradaeServiço"},
    {itm::immSaidaConsumo, "DOCREC", "Movimento", "ES", "Saída"},
    {itm::immSaidaVenda, "DOCREC", "Movimento", "ES", "Venda"},
    {itm::immSaidaVendaOrgaoPublico, "DOCREC", "Movimento", "ES", "Orgão Público"},
    {itm::immSaidaSimplesRemessa, "DOCREC", "Movimento", "ES", "SimplesRemessa"},
    {itm::immSaidaSimplesRemessaNaoTributada, "DOCREC", "Movimento", "ES", "SimplesRemessaNaoTributada"},
    {itm::immSaidaSimplesFaturamento, "DOCREC", "Movimento", "ES", "SimplesFaturamento"},
    {itm::immSaidaSimplesFaturamentoNaoTributado, "DOCREC", "Movimento", "ES", "SimplesFaturamentoNaoTributado"},
    {itm::imTransferencia, "DOCREC", "Movimento", "ES", "Transferência"},
    {itm::imTransferenciaNaoTributada, "DOCREC", "Movimento", "ES", "Transferência não tributada"},
    {itm::imDevolucao, "DOCREC", "Movimento", "ES", "Devolução"},
    {itm::imRetorno, "DOCREC", "Movimento", "ES", "Retorno"},
    {itm::imRetornoVenda, "DOCREC", "Movimento", "ES", "Retorno de venda"},
    {itm::imAjuste, "DOCREC", "Movimento", "ES", "Ajuste"},
    {itm::immContratacaoServico, "DOCPAG", "Movimento", "SV", "ServiçoEntrada"},
    {itm::MovServicoLancamentos, "DOCREC", "Movimento", "SV", "ServiçoSaída"},
    {itm::imNotasPagar, "DOCPAG", "Movimento", "SV", "RPA"},
    {itm::immBolsaComIRRF, "DOCPAG", "Movimento", "SV", "BolsaComIRRF"},
    {itm::immBolsaSemIRRF, "DOCPAG", "Movimento", "SV", "BolsaSemIRRF"},
    {itm::immPedidoAtendimento, "DOCPAG", "Movimento", "ES", "Entrada"},
    {itm::immVendaFT, "DOCREC", "Movimento", "ES", "Venda"},
    {itm::immVendaFTOrgaoPublico, "DOCREC", "Movimento", "ES", "Orgão Público"},
    {itm::immVendaFTSV, "DOCREC", "Movimento", "SV", "VendaeServiço"},
    {itm::immNotafiscaldeservico, "DOCREC", "Movimento", "TS", "ServiçoSaída"},
    {itm::immConhecimentoDeTransporte, "DOCREC", "Movimento", "TS", ""},
    {itm::immProducaoOrdem, "DOCREC", "Movimento", "PO", "Ordem"},
    {itm::immProducaoBaixa, "DOCPAG", "Movimento", "PO", "Baixa"},
    {itm::immExpedicao, "DOCREC", "Movimento", "PO", "Expedição"},
    {itm::immAbastecimentoExternoEdicao, "DOCPAG", "Movimento", "AB", "Abastecimento externo"},
    {itm::immAbastecimentoInterno, "DOCREC", "Movimento", "AB", "Abastecimento interno"},
};

} // namespace

// The span takes its length from the array, so adding a row needs no count changed elsewhere. It
// stays valid for the whole run because the array is static, and its elements are const. Rows of
// one kind are not contiguous: "Movimento" rows come before and after the "Cadastro" block, so a
// caller that wants only one kind must test each row instead of stopping at the first change.
std::span<const ItemDeDocumento> ItensDeDocumento() { return Itens; }

// Goes from the item to its arguments and cannot be reversed: immSaidaVenda and immVendaFT both
// carry DOCREC, "Movimento", ES and "Venda", so a caller that has to tell them apart must keep the
// item itself. The pointer refers to the static array, so it needs no release and stays valid
// after the call.
const ItemDeDocumento *BuscarItemDeDocumento(TIdDoItem item)
{
    // Items are compared by Indice alone, and the first match wins, so a second row for the same
    // item would never be returned. For immGNRE the scan stops at the row with DOCPAG,
    // "Movimento", LI and "GNRE"; imcGNRE goes on to a later row that differs only in "Cadastro".
    // The scan is linear and relies on no sorting, so rows can follow the menu's order.
    for (const ItemDeDocumento &i : Itens)
        if (i.Item.Indice == item.Indice)
            return &i;
    // An item without a row here is a normal answer, not an error, so callers must test for null
    // before they read the arguments.
    return nullptr;
}

} // namespace sf
