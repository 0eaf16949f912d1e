/*
 * Connects the works module to the main window: it installs two hooks and ties menu item
 * identifiers to the functions that open the module's editors, reports and checks. Small factories
 * build the actions that several identifiers share, and one-off actions are written as lambdas in
 * the table itself. Registration opens no window; the work happens later, when a stored action
 * runs with its menu request. RegistrarWorks therefore has to run before those menu items can do
 * anything through these actions.
 */
#include "works/RegistroWorks.h"

#include "mainwindow/servicos/AcoesGenericas.h"
#include "mainwindow/servicos/Configuracao.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "works/boletim/EdicaoBoletim.h"
#include "works/editor/EdicaoObra.h"
#include "works/encargos/EdicaoEncargosSociaisObra.h"
#include "works/fechamento/FechamentoObra.h"
#include "works/pendencias/NotasPendentes.h"
#include "works/catalogo/EdicaoServicoObra.h"
#include "works/reajuste/ReajusteObra.h"
#include "works/relatorios/AcompanhamentoDeObra.h"
#include "works/relatorios/RelatoriosDeAcompanhamento.h"
#include "works/relatorios/RelatoriosDoCronograma.h"
#include "works/relatorios/RelatorioHistogramaInsumo.h"
#include "works/relatorios/ListagemDeObra.h"
#include "works/relatorios/ListagemDeServicos.h"
#include "works/relatorios/RelatoriosDoOrcamento.h"
#include "works/relatorios/RelatoriosMensaisDeObras.h"
#include "Sf/consultas/AvisoReajuste.h"
#include "platform/ui/MdiHost.h"

namespace {

// One editor serves several menu items, told apart by the operation text alone. The action keeps
// the pointer and not a copy of the characters, so pass a string literal; a pointer into a
// temporary would dangle by the time the menu item is used.
TAcaoDoMenu editor(const char *operacao)
{
    // The text is decoded as UTF-8 because operations such as "Orçamento" and "Aprovação" carry
    // accents. Requester and item name are read from the request on each run, so one stored action
    // can serve any number of them.
    return [operacao](const TPedidoDoMenu &pedido) { AbrirEdicaoObra(pedido.Solicitante(), pedido.NomeDoItem(), QString::fromUtf8(operacao)); };
}

// Shared by the two identifiers that edit a works service, so both open the same window in the
// same way.
TAcaoDoMenu servico()
{
    // Nothing is captured: what the editor needs arrives with the request, and the action has no
    // lifetime to look after.
    return [](const TPedidoDoMenu &pedido) { AbrirEdicaoServicoObra(pedido.Solicitante(), pedido.NomeDoItem()); };
}

// Shared by the two bulletin identifiers. Both pass the same fixed 0 as last argument, so a menu
// item that needs another value needs an action of its own.
TAcaoDoMenu boletim()
{
    return [](const TPedidoDoMenu &pedido) { AbrirEdicaoBoletim(pedido.Solicitante(), pedido.NomeDoItem(), 0); };
}

}

// Hooks come first, then the generic actions, then the module's own table. A new menu item of this
// module normally needs just one more pair in that table, plus the include that declares its
// opening function.
void RegistrarWorks()
{
    // the readjustment notice's "Já reajustado..." records it in the works' own window
    sf::DefinirInformarReajusteObra(InformarReajusteDaObra);
    // The hook hands on the window its caller supplies. The menu item for the same check, further
    // down, has no such window and uses the main one.
    DefinirVerificacaoDasPendencias([](QWidget *janela) { VerificarNotasPendentesObra(janela); });
    // The module name here and in the next call must stay the same text, since both register under
    // it.
    RegistrarAcoesGenericasDoModulo(QStringLiteral("works"));
    // Several pairs differ by very little. The identifiers imrComposiaoDoCustoDireto and
    // imrComposioDoCustoDireto are one letter apart and pass true and false to the same report, so
    // swapping them compiles without complaint. In the listings, true goes with the items named
    // for the obra and false with those named for the orçamento. The indirect cost and service
    // schedule reports each appear under two identifiers, and a change to one entry should be
    // weighed for its twin. The main window is asked for inside the lambda, when the check runs,
    // not during registration.
    RegistrarAcoesDoModulo(QStringLiteral("works"), {{itm::imcOrcamentoObraEdicao, editor("Orçamento")},
                                                    {itm::immEdicaoOrcamento, editor("Orçamento")},
                                                    {itm::imcObraEdicao, editor("Obra")},
                                                    {itm::immObraAcompanhamento, editor("Obra")},
                                                    {itm::immAprovacaoOrcamento, editor("Aprovação")},
                                                    {itm::immEstornoAprovacaoObra, editor("Estorno")},
                                                    {itm::immImportacaoOrcamento, editor("Importação")},
                                                    {itm::immVincularComposicao, editor("Vinculação")},
                                                    {itm::immCriacaoComoCopia, editor("Cópia")},
                                                    {itm::imtEncargosSociaisObraEdicao,
                                                     [](const TPedidoDoMenu &pedido) { AbrirEdicaoEncargosSociaisObra(pedido.Solicitante()); }},
                                                    {itm::immBoletimObra, boletim()},
                                                    {itm::imcBoletimObraEdicao, boletim()},
                                                    {itm::imcPendenciasObraVerificar, [](const TPedidoDoMenu &) { VerificarNotasPendentesObra(ui::mainWindow()); }},
                                                    {itm::imcServicoObraEdicao, servico()},
                                                    {itm::immEdicaoServicoObra, servico()},
                                                    {itm::immFechamentoObra, [](const TPedidoDoMenu &) { AbrirFechamentoObra(); }},
                                                    {itm::immReaberturaObra, [](const TPedidoDoMenu &) { AbrirFechamentoObraReabrir(); }},
                                                    {itm::imrAOComposioDoCustoIndireto, [](const TPedidoDoMenu &) { AbrirRelatorioCustoIndireto(); }},
                                                    {itm::imrComposioDoCustoIndireto, [](const TPedidoDoMenu &) { AbrirRelatorioCustoIndireto(); }},
                                                    {itm::imrListaDeInsumos, [](const TPedidoDoMenu &) { AbrirRelatorioListaInsumo(); }},
                                                    {itm::imrPlanilhaDeQuantidadeEprecoUnitario,
                                                     [](const TPedidoDoMenu &) { AbrirRelatorioPlanilhaQuantidadePrecoUnitario(); }},
                                                    {itm::imrCurvaABCDosServios, [](const TPedidoDoMenu &) { AbrirCurvaABCDeServicos(); }},
                                                    {itm::imrCurvaABCDosInsumos, [](const TPedidoDoMenu &) { AbrirCurvaABCDeInsumos(); }},
                                                    {itm::imrAcompanhamentoDeObra, [](const TPedidoDoMenu &) { AbrirRelatorioAcompanhamentoDeObras(); }},
                                                    {itm::imrDadosEconomicos, [](const TPedidoDoMenu &) { AbrirRelatorioDadosEconomicos(); }},
                                                    {itm::imrDespesasDiretasPrevistasPelaProduaoSintetico,
                                                     [](const TPedidoDoMenu &) { AbrirRelatorioDespesasDiretasPrevistasProducaoReal(); }},
                                                    {itm::imrDespesasDiretasPrevistasPelaProduaoRealAnalitica,
                                                     [](const TPedidoDoMenu &) { AbrirRelatorioDespesasDiretasPrevistasProducaoRealAnalitico(); }},
                                                    {itm::imrDespesasTotaisAcumuladas, [](const TPedidoDoMenu &) { AbrirRelatorioDespesasAcumuladas(); }},
                                                    {itm::imrFaturamentoAcumulado, [](const TPedidoDoMenu &) { AbrirRelatorioFaturamentoAcumulado(); }},
                                                    {itm::imrResultadoAcumulado, [](const TPedidoDoMenu &) { AbrirRelatorioResultadoAcumulado(); }},
                                                    {itm::imrCronogramaDeServicos, [](const TPedidoDoMenu &) { AbrirRelatorioCronogramaDeServicos(); }},
                                                    {itm::imrCronogramaDeServicosAO, [](const TPedidoDoMenu &) { AbrirRelatorioCronogramaDeServicos(); }},
                                                    {itm::imrHistogramaAO, [](const TPedidoDoMenu &) { AbrirRelatorioHistogramaInsumo(); }},
                                                    {itm::imcServicoObraListagem, [](const TPedidoDoMenu &) { AbrirListagemDeServicos(); }},
                                                    {itm::imrDadosDaObraSintetico, [](const TPedidoDoMenu &) { AbrirListagemDeObra(true); }},
                                                    {itm::imrDadosDoOrcamentoSintetico, [](const TPedidoDoMenu &) { AbrirListagemDeObra(false); }},
                                                    {itm::imrDadosDaObraAnalitico, [](const TPedidoDoMenu &) { AbrirListagemDeObraAnalitico(true); }},
                                                    {itm::imrDadosDoOrcamentoAnalitico, [](const TPedidoDoMenu &) { AbrirListagemDeObraAnalitico(false); }},
                                                    {itm::imrComposiaoDoCustoDireto, [](const TPedidoDoMenu &) { AbrirRelatorioCustoUnitarioDoServico(true); }},
                                                    {itm::imrComposioDoCustoDireto, [](const TPedidoDoMenu &) { AbrirRelatorioCustoUnitarioDoServico(false); }}});
}
