/*
 * Ties the fleet's menu items to the functions that open their windows and reports, opening none
 * of them itself. A request reaches the handler stored for its item, and most handlers pass the
 * request's TSolicitante straight to one open function. Lubrication and meter readings go a longer
 * way: their commands in ComandosDaFrota choose the mode and call through the table of
 * AberturasDaFrota, whose two notices are replaced here, at the end, by the real windows. The
 * handlers capture nothing, so they share no state beyond that table.
 */
#include "fleet/RegistroFleet.h"

#include "fleet/ComandosDaFrota.h"
#include "fleet/Veiculo.h"
#include "fleet/combustivel/DigitacaoAbastecimentoComboio.h"
#include "fleet/combustivel/FaturaAbastecimentoConsulta.h"
#include "fleet/combustivel/JanelasDoFaturamento.h"
#include "fleet/combustivel/Lubrificacao.h"
#include "fleet/combustivel/viagens/JanelasDeViagens.h"
#include "fleet/combustivel/relatorios/RelatoriosDeCombustivel.h"
#include "fleet/compartimentos/EdicaoCompartimento.h"
#include "fleet/equipamento/EdicaoEquipamento.h"
#include "fleet/impressao/ImpressaoOS.h"
#include "fleet/intervencoes/EdicaoIntMan.h"
#include "fleet/leituras/VeiculoLeituraEdicao.h"
#include "fleet/medidas/EdicaoMedidasDeControle.h"
#include "fleet/medidor/MedidorTroca.h"
#include "fleet/medidor/VeiculoMedidorEdicao.h"
#include "fleet/modelos/ConsultaModeloEquipamento.h"
#include "fleet/modelos/EdicaoModeloDeEquipamento.h"
#include "fleet/os/AnaliseDeOleo.h"
#include "fleet/os/GeracaoOS.h"
#include "fleet/os/GeracaoPorSequencias.h"
#include "fleet/os/ServicosPreditivos.h"
#include "fleet/pneus/EdicaoPneu.h"
#include "fleet/pneus/PneuTroca.h"
#include "fleet/pneus/entrada/PneuEntrada.h"
#include "fleet/pneus/relatorios/HistoricoDePneus.h"
#include "fleet/pneus/relatorios/PneusColocadosNaDuzad.h"
#include "fleet/pneus/relatorios/PneusDoVeiculo.h"
#include "fleet/pneus/relatorios/RelatorioPneu.h"
#include "fleet/pneus/relatorios/RelatoriosDePneus.h"
#include "fleet/programacao/ProgramacaoDeManutencao.h"
#include "fleet/relatorios/OSCorretivas.h"
#include "fleet/relatorios/corretivas/IntervencoesCorretivas.h"
#include "fleet/relatorios/subconjuntos/ControleSubconjuntos.h"
#include "fleet/relatorios/subconjuntos/ListagensDeSubconjuntos.h"
#include "fleet/relatorios/subconjuntos/RelatorioDeEquipamentos.h"
#include "fleet/relatorios/RelatorioDeOS.h"
#include "fleet/relatorios/RelIntervencoes.h"
#include "fleet/relatorios/RelatorioIntervencoes.h"
#include "fleet/relatorios/ListagemDeEquipamentos.h"
#include "fleet/relatorios/ListagemDeModelos.h"
#include "fleet/relatorios/ListagemSimplesDeEquipamentos.h"
#include "fleet/relatorios/ListagensDeModelosEMedicoes.h"
#include "fleet/relatorios/MaquinasParadas.h"
#include "fleet/relatorios/RelatorioDeVeiculos.h"
#include "fleet/relatorios/SinalDeAlerta.h"
#include "fleet/servicos/EdicaoServicoManutencao.h"
#include "fleet/subconjuntos/EdicaoSubConjunto.h"
#include "fleet/subconjuntos/SubconjuntoEntrada.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "mainwindow/servicos/AcoesGenericas.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/ServicosDaConexao.h"

// A new item needs its itm constant and a handler that takes the request; when the window accepts
// a requester, the handler passes on pedido.Solicitante(). The tables are split by subject but all
// carry the module name "fleet", so they count on each call adding to the earlier ones. No
// constant is listed twice in these tables. The three meter reading items are left out of them on
// purpose of order: RegistrarLeituraDeMedidor adds them itself in the last step, together with
// their window.
void RegistrarFleet()
{
    // Runs ahead of the item tables and carries the same module name they use. The name is a plain
    // string repeated in each call, so a different spelling in one of them would compile and put
    // its items under another module.
    RegistrarAcoesGenericasDoModulo(QStringLiteral("fleet"));
    // The two functions are handed over, not called: registering creates no vehicle module. They
    // belong together, the second releasing what the first creates, so a change in what
    // CriarModuloVeiculo sets up has to be matched in LiberarModuloVeiculo.
    RegistrarServicoDaConexao(QStringLiteral("Veiculo"), CriarModuloVeiculo, LiberarModuloVeiculo);
    RegistrarEditoresDaManutencao();
    RegistrarGeracaoPorSequencias();
    // Several items share one open function and differ only in the argument, so swapping two
    // entries compiles and opens the wrong mode. AbrirEdicaoEquipamento gets true from
    // imcEquipamentoEdicao and false from immEquipamentoEdicao; AbrirEdicaoModeloDeEquipamento
    // gets true from the imt item and false from immEquipamentoModelo; AbrirEdicaoPneu gets
    // "Edição" from the imm item and "Manutenção" from the imc one. Both lubrication items share
    // ExecutarLubrificacao, which tells them apart by the request itself. The handlers that ignore
    // the request call open functions without a requester.
    RegistrarAcoesDoModulo(QStringLiteral("fleet"), {{itm::imcLubrificacao, ExecutarLubrificacao},
                                                    {itm::immMTLubrificacao, ExecutarLubrificacao},
                                                    {itm::imtServicoDeManutencaoEdicao,
                                                     [](const TPedidoDoMenu &pedido) { AbrirEdicaoServicoManutencao(pedido.Solicitante()); }},
                                                    {itm::imtEdicaoGrupoServ,
                                                     [](const TPedidoDoMenu &pedido) { AbrirEdicaoGrupoServ(pedido.Solicitante()); }},
                                                    {itm::immTrocaDeMarcador, [](const TPedidoDoMenu &) { AbrirMedidorTroca(); }},
                                                    {itm::imcEquipamentoMedidor,
                                                     [](const TPedidoDoMenu &pedido) {
                                                         // The window function is shared with
                                                         // imtVeiculoMedidor, and the name passed is the only
                                                         // thing that tells it which item asked. The text
                                                         // repeats the constant's name by hand: renaming the
                                                         // constant does not change it, and the compiler does
                                                         // not compare the two.
                                                         AbrirVeiculoMedidorEdicao(QStringLiteral("imcEquipamentoMedidor"), pedido.Solicitante());
                                                     }},
                                                    {itm::imtVeiculoMedidor,
                                                     [](const TPedidoDoMenu &pedido) {
                                                         // Same function as for imcEquipamentoMedidor, with
                                                         // this item's own name. Copying the other entry
                                                         // without changing the text would make this item
                                                         // open as the other one.
                                                         AbrirVeiculoMedidorEdicao(QStringLiteral("imtVeiculoMedidor"), pedido.Solicitante());
                                                     }},
                                                    {itm::imtCompartimentoEdicao,
                                                     [](const TPedidoDoMenu &pedido) { AbrirEdicaoCompartimento(pedido.Solicitante()); }},
                                                    {itm::imcEquipamentoEdicao,
                                                     [](const TPedidoDoMenu &pedido) { AbrirEdicaoEquipamento(true, pedido.Solicitante()); }},
                                                    {itm::imtVeiculoEdicao,
                                                     [](const TPedidoDoMenu &pedido) { AbrirEdicaoVeiculo(pedido.Solicitante()); }},
                                                    {itm::immEquipamentoEdicao,
                                                     [](const TPedidoDoMenu &pedido) { AbrirEdicaoEquipamento(false, pedido.Solicitante()); }},
                                                    {itm::imtModelodeEquipamentoEdicao,
                                                     [](const TPedidoDoMenu &pedido) { AbrirEdicaoModeloDeEquipamento(true, pedido.Solicitante()); }},
                                                    {itm::imtModelodeEquipamentoConsulta,
                                                     [](const TPedidoDoMenu &pedido) { AbrirConsultaModeloEquipamento(pedido.Solicitante()); }},
                                                    {itm::immEquipamentoModelo,
                                                     [](const TPedidoDoMenu &pedido) { AbrirEdicaoModeloDeEquipamento(false, pedido.Solicitante()); }},
                                                    {itm::immMTOrdemDeServicoGeracao, [](const TPedidoDoMenu &) { AbrirGeracaoOS(); }},
                                                    {itm::immTrocaPN, [](const TPedidoDoMenu &) { AbrirPneuTroca(); }},
                                                    {itm::immPneuEdicao,
                                                     [](const TPedidoDoMenu &pedido) { AbrirEdicaoPneu(QString::fromUtf8("Edição"), pedido.Solicitante()); }},
                                                    {itm::imcPneuEdicao,
                                                     [](const TPedidoDoMenu &pedido) { AbrirEdicaoPneu(QString::fromUtf8("Manutenção"), pedido.Solicitante()); }}});
    // the service-order reports
    RegistrarAcoesDoModulo(QStringLiteral("fleet"),
                           {{itm::imrOrdemdeServicoImpressao, [](const TPedidoDoMenu &pedido) { AbrirRelatorioDeOS(pedido.Solicitante()); }},
                            {itm::imrOrdemdeServicoTotalizacoesPreventivas,
                             [](const TPedidoDoMenu &pedido) { AbrirTotalizacaoDeOSP(pedido.Solicitante()); }},
                            {itm::imnListagemOSLiberadas, [](const TPedidoDoMenu &pedido) { AbrirListagemDeOSLiberadas(pedido.Solicitante()); }},
                            {itm::imrOrdemdeServicoTotalizacoesCorretivas,
                             [](const TPedidoDoMenu &pedido) { AbrirTotalizacaoDeOSC(pedido.Solicitante()); }},
                            {itm::imrEstatisticasOSC, [](const TPedidoDoMenu &pedido) { AbrirEstatisticasDeOSC(pedido.Solicitante()); }}});
    // the interventions: the preventive items, the corrective totals and the realised listings
    RegistrarAcoesDoModulo(
        QStringLiteral("fleet"),
        {{itm::imrRelatorioIntervencoes, [](const TPedidoDoMenu &pedido) { AbrirRelatorioIntervencoes(pedido.Solicitante()); }},
         {itm::imrIntervencoesTotalizacaoTipodeSubConjunto,
          [](const TPedidoDoMenu &pedido) { AbrirRelIntervencaoPorTipoDeSubConjunto(pedido.Solicitante()); }},
         {itm::imrIntervencoesTotalizacaoEquipamento, [](const TPedidoDoMenu &pedido) { AbrirRelIntervencaoPorEquipamento(pedido.Solicitante()); }},
         {itm::imrIntervencoesTotalizacaoOperador, [](const TPedidoDoMenu &pedido) { AbrirRelIntervencaoPorOperador(pedido.Solicitante()); }},
         {itm::imrIntervencoesTotalizacaoServio, [](const TPedidoDoMenu &pedido) { AbrirRelIntervencaoPorServico(pedido.Solicitante()); }},
         {itm::imrIntervencoesRealizadasEquipamento,
          [](const TPedidoDoMenu &pedido) { AbrirRelIntervencaoRealizadaPorEquipamento(pedido.Solicitante()); }},
         {itm::imrIntervencoesRealizadasSubConjunto,
          [](const TPedidoDoMenu &pedido) { AbrirRelIntervencaoRealizadaPorSubConjunto(pedido.Solicitante()); }}});
    // the corrective interventions and the corrective orders by equipment
    RegistrarAcoesDoModulo(QStringLiteral("fleet"),
                           {{itm::imrIntervencoesCorretivas, [](const TPedidoDoMenu &pedido) { AbrirRelatorioIntervencoesCorretivas(pedido.Solicitante()); }},
                            {itm::imrRelatorioConsultaOSCPorEquipamento,
                             [](const TPedidoDoMenu &pedido) { AbrirRelatorioConsultaOSCPorEquipamento(pedido.Solicitante()); }}});
    // the subassemblies' control
    RegistrarAcoesDoModulo(QStringLiteral("fleet"),
                           {{itm::imrControledeSubConjuntos, [](const TPedidoDoMenu &pedido) { AbrirRelatorioControleSubconjuntos(pedido.Solicitante()); }},
                            {itm::imnRelatorioDeEquipamentos, [](const TPedidoDoMenu &pedido) { AbrirRelatorioDeEquipamentos(pedido.Solicitante()); }}});
    // the subassemblies' useful life and history, and the services listing
    RegistrarAcoesDoModulo(QStringLiteral("fleet"),
                           {{itm::imrControleDeVidaUtil, [](const TPedidoDoMenu &pedido) { AbrirRelatorioVidaUtilSubconjuntos(pedido.Solicitante()); }},
                            {itm::Controledevidatilfixo1, [](const TPedidoDoMenu &pedido) { AbrirRelatorioVidaUtilSubconjuntosFixo(pedido.Solicitante()); }},
                            {itm::imrRelatorioHistoricoSubconjunto, [](const TPedidoDoMenu &pedido) { AbrirRelatorioHistoricoSubconjunto(pedido.Solicitante()); }},
                            {itm::imtServicoDeManutencaoListagem, [](const TPedidoDoMenu &pedido) { AbrirListagemDeServicosEquipamentos(pedido.Solicitante()); }},
                            {itm::imnListagemPlanoDeManutencao, [](const TPedidoDoMenu &pedido) { AbrirListagemPlanoDeManutencao(pedido.Solicitante()); }},
                            {itm::imtPlanilhaDePlanosDeManutencao, [](const TPedidoDoMenu &pedido) { AbrirPlanilhaDePlanosDeIntervencao(pedido.Solicitante()); }}});
    // the alert signal of the released preventive orders
    RegistrarAcoesDoModulo(QStringLiteral("fleet"),
                           {{itm::imnRelatorioSinaldeAlerta, [](const TPedidoDoMenu &pedido) { AbrirRelatorioSinalDeAlerta(pedido.Solicitante()); }}});
    // A separate item from imnRelatorioSinaldeAlerta just above, with its own open function: that
    // one reports on the orders, this one on the subassemblies. The constants also differ in
    // prefix and in capitals, imn against imr and "Sinalde" against "SinalDe", so they are best
    // copied rather than typed.
    RegistrarAcoesDoModulo(QStringLiteral("fleet"), {{itm::imrRelatorioSinalDeAlertaSubconjuntos, [](const TPedidoDoMenu &pedido) {
                               // The requester is asked for when the item runs, not when it is
                               // registered, so each opening gets the one that belongs to its own
                               // request.
                               AbrirRelatorioSinalDeAlertaSubconjuntos(pedido.Solicitante());
                           }}});
    // The simple listing has its own item and function, apart from imcEquipamentoListagem further
    // down, which opens AbrirListagemDeEquipamentos. The two names are close, and as both
    // functions take just the requester, exchanging them would compile without a warning.
    RegistrarAcoesDoModulo(QStringLiteral("fleet"), {{itm::imcListagemSimplesDeEquipamentos, [](const TPedidoDoMenu &pedido) {
                               // The result of Solicitante() goes straight into the call as a
                               // temporary, so no std::move is needed here, unlike in the
                               // lubrication and reading handlers at the end, where the requester
                               // is a named parameter.
                               AbrirListagemSimplesDeEquipamentos(pedido.Solicitante());
                           }}});
    // The constant is used exactly as itm declares it, and the spelling has to stay the same here.
    // The item opens a report of vehicles, which is a different window from the vehicle editor
    // that imtVeiculoEdicao opens in the first table.
    RegistrarAcoesDoModulo(QStringLiteral("fleet"),
                           {{itm::Veculos1, [](const TPedidoDoMenu &pedido) { AbrirRelatorioDeVeiculos(pedido.Solicitante()); }}});
    // Two unrelated windows share this call, the report of restriction measurements and the simple
    // listing of models. The grouping has no effect on how they open: each pair is an item and its
    // own handler, and a pair can move to another table under the same module name without any
    // change to it.
    RegistrarAcoesDoModulo(QStringLiteral("fleet"),
                           {{itm::imnMedicoesDeRestricoes, [](const TPedidoDoMenu &pedido) { AbrirRelatorioMedicaoDeRestricao(pedido.Solicitante()); }},
                            {itm::imtListagemDeModelosSimples, [](const TPedidoDoMenu &pedido) { AbrirListagemDeModelosSimples(pedido.Solicitante()); }}});
    // The full equipment listing, beside the simple one registered above. It is also distinct from
    // imnRelatorioDeEquipamentos, which is registered with the subassemblies' control and opens
    // AbrirRelatorioDeEquipamentos, so a change meant for one of the three has to start from the
    // item constant and not from the wording of the function.
    RegistrarAcoesDoModulo(QStringLiteral("fleet"),
                           {{itm::imcEquipamentoListagem, [](const TPedidoDoMenu &pedido) { AbrirListagemDeEquipamentos(pedido.Solicitante()); }}});
    // The counterpart for models: this item opens AbrirListagemDeModelos, while
    // imtListagemDeModelosSimples above opens the simple listing. Neither takes a mode, so the
    // choice between the full and the simple listing rests entirely on which function the item is
    // paired with.
    RegistrarAcoesDoModulo(QStringLiteral("fleet"),
                           {{itm::imtModelodeEquipamentoListagem, [](const TPedidoDoMenu &pedido) { AbrirListagemDeModelos(pedido.Solicitante()); }}});
    // the machines without movement for a number of days
    RegistrarAcoesDoModulo(QStringLiteral("fleet"),
                           {{itm::imnRelatorioDeMaquinasParadas, [](const TPedidoDoMenu &pedido) { AbrirRelatorioDeMaquinasParadas(pedido.Solicitante()); }}});
    // the subassemblies: the movement menu's item opens the short window
    RegistrarAcoesDoModulo(QStringLiteral("fleet"),
                           {{itm::imcSubConjuntoEdicao,
                             [](const TPedidoDoMenu &pedido) { AbrirEdicaoSubConjunto(QString::fromUtf8("Manutenção"), pedido.Solicitante()); }},
                            {itm::immSubconjuntoEdicao,
                             [](const TPedidoDoMenu &pedido) { AbrirEdicaoSubConjunto(QString::fromUtf8("Edição"), pedido.Solicitante()); }},
                            {itm::imnSubconjuntoEntrada, [](const TPedidoDoMenu &pedido) { AbrirSubconjuntoEntrada(pedido.Solicitante()); }},
                            {itm::imcSubconjuntoAcumuladoEdicao,
                             [](const TPedidoDoMenu &pedido) { AbrirSubconjuntoAcumuladoEdicao(pedido.Solicitante()); }}});
    // the oil analyses: the registration menu's window in full, the movement menu's without "Excluir"
    RegistrarAcoesDoModulo(QStringLiteral("fleet"),
                           {{itm::imcResultadoDeAnaliseDeOleo,
                             [](const TPedidoDoMenu &pedido) { AbrirResultadoDeAnaliseDeOleo(true, pedido.Solicitante()); }},
                            {itm::immResultadoDeAnaliseDeOelo,
                             [](const TPedidoDoMenu &pedido) { AbrirResultadoDeAnaliseDeOleo(false, pedido.Solicitante()); }},
                            {itm::imnRelatorioAnalisesDeOleo, [](const TPedidoDoMenu &pedido) { AbrirRelatorioAnalisesDeOleo(pedido.Solicitante()); }},
                            {itm::imnAnalisesDeOleoPorMes, [](const TPedidoDoMenu &pedido) { AbrirAnalisesDeOleoPorMes(pedido.Solicitante()); }},
                            {itm::imnListagemDeOleosEFiltros, [](const TPedidoDoMenu &pedido) { AbrirListagemDeOleos(pedido.Solicitante()); }},
                            {itm::immMTServicosPreditivos, [](const TPedidoDoMenu &pedido) { AbrirEdicaoServicoPreditivo(pedido.Solicitante()); }}});
    // the programming: each menu item its kind
    RegistrarAcoesDoModulo(
        QStringLiteral("fleet"),
        {{itm::immProgramacaoEdicaoManutencao,
          [](const TPedidoDoMenu &pedido) { programacao::AbrirProgramacao(programacao::Manutencao, pedido.Solicitante()); }},
         {itm::immProgramacaoEdicaoCompras, [](const TPedidoDoMenu &pedido) { programacao::AbrirProgramacao(programacao::Compras, pedido.Solicitante()); }},
         {itm::immProgramacaoEdicaoGeral, [](const TPedidoDoMenu &pedido) { programacao::AbrirProgramacao(programacao::Geral, pedido.Solicitante()); }},
         {itm::immProgramacaoConsulta, [](const TPedidoDoMenu &pedido) { programacao::AbrirProgramacao(programacao::Consulta, pedido.Solicitante()); }}});
    // the work sheets of the orders and the risks of each place they print
    RegistrarAcoesDoModulo(QStringLiteral("fleet"),
                           {{itm::imnImpressaoOS, [](const TPedidoDoMenu &pedido) { AbrirImpressaoOS(pedido.Solicitante()); }},
                            {itm::imnImpressaoOSCorretivas, [](const TPedidoDoMenu &pedido) { AbrirImpressaoOSCorretiva(pedido.Solicitante()); }},
                            {itm::imtEdicaoMedidasDeControle, [](const TPedidoDoMenu &pedido) { AbrirEdicaoMedidasDeControle(pedido.Solicitante()); }}});
    // the tank truck's typing per place and day
    RegistrarAcoesDoModulo(QStringLiteral("fleet"),
                           {{itm::immMTDigitacaoComboio, [](const TPedidoDoMenu &pedido) { AbrirDigitacaoAbastecimentoComboio(pedido.Solicitante()); }}});
    // the billing of outside-station fuellings and its reversal
    RegistrarAcoesDoModulo(QStringLiteral("fleet"),
                           {{itm::immAbastecimentoExternoFatGeracao,
                             [](const TPedidoDoMenu &pedido) { AbrirMontarFaturamentoAbastecimento(pedido.Solicitante()); }},
                            {itm::immAbastecimentoExternoFatEstorno,
                             [](const TPedidoDoMenu &pedido) { AbrirEstornoFaturamentoAbastecimento(pedido.Solicitante()); }}});
    // the tyres of purchase notes entered into stock, and a tyre's accumulated marks
    RegistrarAcoesDoModulo(QStringLiteral("fleet"),
                           {{itm::immEntradaPN, [](const TPedidoDoMenu &pedido) { AbrirPneuEntrada(pedido.Solicitante()); }},
                            {itm::imcPneuAcumuladoEdicao, [](const TPedidoDoMenu &pedido) { AbrirPneuAcumuladoEdicao(pedido.Solicitante()); }}});
    // the billing payables and the fuellings each one covers
    RegistrarAcoesDoModulo(QStringLiteral("fleet"),
                           {{itm::immAbastecimentoExternoFatConsulta, [](const TPedidoDoMenu &) { AbrirFaturaAbastecimentoConsulta(); }}});
    // the trips of the transport documents
    RegistrarAcoesDoModulo(QStringLiteral("fleet"),
                           {{itm::imnControledeviagem, [](const TPedidoDoMenu &pedido) { AbrirMontarControleDeViagens(pedido.Solicitante()); }}});
    // the tyre reports
    RegistrarAcoesDoModulo(QStringLiteral("fleet"),
                           {{itm::imcPneuListagem, [](const TPedidoDoMenu &pedido) { AbrirListagemDePneus(pedido.Solicitante()); }},
                            {itm::PneusDoVeiculo, [](const TPedidoDoMenu &pedido) { AbrirRelatorioPneusDoVeiculo(pedido.Solicitante()); }},
                            {itm::Histricodospneus, [](const TPedidoDoMenu &pedido) { AbrirRelatorioPneu(pedido.Solicitante()); }},
                            {itm::Historicodepneus, [](const TPedidoDoMenu &pedido) { AbrirRelatorioHistoricoDePneus(pedido.Solicitante()); }},
                            {itm::imrPneusColocadosDuzad, [](const TPedidoDoMenu &pedido) { AbrirRelatorioPneusColocadosNaDuzad(pedido.Solicitante()); }},
                            {itm::Pneusemestoque1, [](const TPedidoDoMenu &pedido) { AbrirRelatorioPneusEmEstoque(pedido.Solicitante()); }},
                            {itm::Pneussucateados1, [](const TPedidoDoMenu &pedido) { AbrirRelatorioPneusSucateados(pedido.Solicitante()); }},
                            {itm::Pneusemrecapagemeconserto1, [](const TPedidoDoMenu &pedido) { AbrirRelatorioPneusEmRecapagemEConserto(pedido.Solicitante()); }},
                            {itm::imnListagemVeiculosFaltandoPneu, [](const TPedidoDoMenu &pedido) { AbrirListagemVeiculosFaltandoPneu(pedido.Solicitante()); }},
                            {itm::imrBalancoDePneus, [](const TPedidoDoMenu &pedido) { AbrirBalancoDePneus(pedido.Solicitante()); }},
                            {itm::Anlisefinanceira, [](const TPedidoDoMenu &pedido) { AbrirRelatorioAnaliseFinanceira(pedido.Solicitante()); }},
                            {itm::imnAnaliseDesenhoCustoKMSintetico, [](const TPedidoDoMenu &pedido) { AbrirAnaliseDesenhoCustoKMSintetico(pedido.Solicitante()); }},
                            {itm::imnAnaliseBorrachaCustoKMSintetico, [](const TPedidoDoMenu &pedido) { AbrirAnaliseBorrachaCustoKMSintetico(pedido.Solicitante()); }},
                            {itm::imnAnaliseRecapadorCustoKMSintetico, [](const TPedidoDoMenu &pedido) { AbrirAnaliseRecapadorCustoKMSintetico(pedido.Solicitante()); }},
                            {itm::imnAnaliseCarcacaCustoKMSintetico, [](const TPedidoDoMenu &pedido) { AbrirAnaliseCarcacaCustoKMSintetico(pedido.Solicitante()); }},
                            {itm::imnDistribuicaoDePneusPorMarca, [](const TPedidoDoMenu &pedido) { AbrirDistribuicaoDePneusPorMarca(pedido.Solicitante()); }},
                            {itm::imnDistribuicaoDePneusPorDimensao, [](const TPedidoDoMenu &pedido) { AbrirDistribuicaoDePneusPorDimensao(pedido.Solicitante()); }},
                            {itm::imnDistribuicaoDePneusPorDimensaoETipo,
                             [](const TPedidoDoMenu &pedido) { AbrirDistribuicaoDePneusPorDimensaoETipo(pedido.Solicitante()); }},
                            {itm::imnCustoAtualizadoDeReposicao, [](const TPedidoDoMenu &pedido) { AbrirCustoAtualizadoDeReposicao(pedido.Solicitante()); }}});
    // the lubrication and fuelling reports
    RegistrarAcoesDoModulo(QStringLiteral("fleet"),
                           {{itm::imnConsumoMensal, [](const TPedidoDoMenu &pedido) { AbrirRelatorioConsumoMensal(pedido.Solicitante()); }},
                            {itm::imnConsumoMensalPorHora, [](const TPedidoDoMenu &pedido) { AbrirRelatorioConsumoMensalPorHora(pedido.Solicitante()); }},
                            {itm::imrRelatorioConsumoElevado, [](const TPedidoDoMenu &pedido) { AbrirRelatorioConsumoElevado(pedido.Solicitante()); }},
                            {itm::imnHistoricoDeAbastecimentosInternos,
                             [](const TPedidoDoMenu &pedido) { AbrirHistoricoDeAbastecimentosInternos(pedido.Solicitante()); }},
                            {itm::Histricodeabastecimenosinternos1,
                             [](const TPedidoDoMenu &pedido) { AbrirRelatorioHistoricoAbastecimentoExterno(pedido.Solicitante()); }},
                            {itm::imnTotaisDeAbastecimentosExternos,
                             [](const TPedidoDoMenu &pedido) { AbrirTotaisDeAbastecimentosExternos(pedido.Solicitante()); }},
                            {itm::imnAbastecimentosPorVeiculo, [](const TPedidoDoMenu &pedido) { AbrirAbastecimentosPorVeiculo(pedido.Solicitante()); }},
                            {itm::imnAbastecimentoPorMotorista, [](const TPedidoDoMenu &pedido) { AbrirAbastecimentosPorMotorista(pedido.Solicitante()); }},
                            {itm::immMTListagemComboio, [](const TPedidoDoMenu &pedido) { AbrirRelatorioAbastecimentoComboio(pedido.Solicitante()); }},
                            {itm::imnRelatorioMediaDeConsumoPorViagem,
                             [](const TPedidoDoMenu &pedido) { AbrirRelatorioMediaDeConsumoPorViagem(pedido.Solicitante()); }},
                            {itm::imrControledeviagens, [](const TPedidoDoMenu &pedido) { AbrirRelatorioDeControleDeViagens(pedido.Solicitante()); }},
                            {itm::imrConsumoDiario, [](const TPedidoDoMenu &pedido) { AbrirRelatorioConsumoDiario(pedido.Solicitante()); }},
                            {itm::imnRelValorDeEstoqueCombustivel, [](const TPedidoDoMenu &pedido) { AbrirRelValorEstoqueCombustivel(pedido.Solicitante()); }}});
    // Replaces the notice that padrao() put in this entry. The first call of AberturasDaFrota
    // builds the table with its defaults, and only this member is changed, so the financial
    // document editor stays as it was. ExecutarLubrificacao looks the entry up when the item runs,
    // which is why it can be registered well before this assignment. The entry is used only while
    // the maintenance is not integrated; with the integration on, the same items open a financial
    // document and never come here. A later RestaurarAberturasDaFrota would bring the notice back
    // although the items stay registered.
    AberturasDaFrota().AbrirLubrificacao = [](const QString &modo, std::unique_ptr<TSolicitante> solicitante) {
        // Calls the free function of the same name, not the table's entry, so there is no
        // recursion. The mode arrives already decided as "Cadastro" or "Movimento" and passes
        // through unchanged. The requester is a unique_ptr held in a named parameter, so it has to
        // be moved; a copy would not compile.
        AbrirLubrificacao(modo, std::move(solicitante));
    };
    // Does two things in one call: it stores this opener in the table and registers
    // immLeituraDeMedidor, imtLeituraMedidor and imcEquipamentoLeitura. The items are tied to
    // ExecutarLeituraDeMedidor, not to this lambda, so the mode is worked out there before the
    // opener is reached. Assigning the table's entry directly, as is done for lubrication, would
    // set the window but leave the three items without a handler from here.
    RegistrarLeituraDeMedidor([](bool manutencao, std::unique_ptr<TSolicitante> solicitante) {
        // The flag is passed on as the command computed it. With the integration on,
        // immLeituraDeMedidor arrives as false and opens the edit mode without deletion, while
        // imtLeituraMedidor arrives as true and opens the maintenance mode; with it off, all three
        // items arrive as true. Ownership of the requester moves on to the window function.
        AbrirVeiculoLeituraEdicao(manutencao, std::move(solicitante));
    });
}
