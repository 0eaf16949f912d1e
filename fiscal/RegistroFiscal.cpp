/*
 * Connects the tax menu's items to the functions that open their windows. The lists handed to
 * `RegistrarAcoesDoModulo` pair an identifier from `itm` with a lambda taking the `TPedidoDoMenu`;
 * building them opens nothing, as a window's function runs when its lambda is called. Report and
 * export lambdas pass on `p.Solicitante()`, while the editors opened without arguments ignore the
 * request. The lambdas capture nothing, so no state of this function has to outlive it. Beside the
 * lists, separate functions register the declarations, further listings and the creators of forms
 * made by name.
 */
#include "fiscal/RegistroFiscal.h"

#include "fiscal/FormulariosDosModelos.h"
#include "fiscal/apuracao/EdicaoApuracaoCIAPEFD.h"
#include "fiscal/apuracao/EdicaoApuracaoICMSEFD.h"
#include "fiscal/contribuicoes/JanelaExportacaoContribuicoes.h"
#include "fiscal/apuracao/EdicaoApuracaoICMSDifalEFD.h"
#include "fiscal/apuracao/EdicaoApuracaoICMSSTEFD.h"
#include "fiscal/apuracao/EdicaoApuracaoIPIEFD.h"
#include "fiscal/apuracao/EdicaoCreditosFiscaisEFD.h"
#include "fiscal/cprb/EdicaoApuracaoCPRB.h"
#include "fiscal/declaracoes/RegistroDasDeclaracoes.h"
#include "fiscal/dirf/ApuracaoDirf.h"
#include "fiscal/dirf/JanelasDaDirf.h"
#include "fiscal/efd/JanelaExportacaoEFD.h"
#include "fiscal/federais/ApuracaoDoImpostoRetido.h"
#include "fiscal/federais/ApuracaoPIS.h"
#include "fiscal/federais/ApuracaoPISPorDacon.h"
#include "fiscal/federais/ComprovanteAnualDeRetencao.h"
#include "fiscal/federais/EdicoesFederais.h"
#include "fiscal/federais/ListagemDeTributosFederais.h"
#include "fiscal/federais/ListagemEFDPIS.h"
#include "fiscal/federais/RelatoriosPresumidos.h"
#include "fiscal/federais/TributosServicos.h"
#include "fiscal/livros/ApuracaoDoICMS.h"
#include "fiscal/livros/LivrosPorProduto.h"
#include "fiscal/livros/RegistroDeEntradas.h"
#include "fiscal/livros/RegistroDeEntradasP1.h"
#include "fiscal/livros/RegistroDeInventario.h"
#include "fiscal/livros/RegistroDeSaidas.h"
#include "fiscal/bhiss/ListagemBHISSDigital.h"
#include "fiscal/des/ExportacaoDESPBH.h"
#include "fiscal/dpmp/ArquivoDPMPDadosGeracao.h"
#include "fiscal/livros/TermosDosLivros.h"
#include "fiscal/listagens/RegistroDasListagens.h"
#include "fiscal/numeracao/ListaFalhaNumeracao.h"
#include "fiscal/numeracao/ListagensDeNotas.h"
#include "fiscal/sintegra/ArquivoFiscalDadosGeracao.h"
#include "mainwindow/servicos/AcoesGenericas.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"

// To add an item, include the header that declares its window's function and put a pair in one of
// the lists. The calls share the name "fiscal" and count on each registration adding to the
// earlier ones rather than replacing them. The function's signature decides the lambda's form:
// `p.Solicitante()` for a window that takes its requester, an unnamed parameter for one without
// arguments, such as `AbrirEdicaoApuracaoICMSEFD`. This function is global, so the windows are
// named with their `fiscal::` prefix.
void RegistrarFiscal()
{
    // Takes just the module's name, so the actions it sets do not appear in the lists below. It
    // runs ahead of them under the same name; moving it to the end would change which registration
    // comes last for an item set in both places.
    RegistrarAcoesGenericasDoModulo(QStringLiteral("fiscal"));
    // The declarations have a registration function of their own, which takes no module name. An
    // item of theirs is added there and not in the lists of this function.
    RegistrarDeclaracoesFiscais();
    // Several identifiers here differ by a letter or two. `ResumodaApurao1` opens the ICMS summary
    // and `ResumodeApurao1` the IPI one; `imnRegistroDeInventario` runs
    // `AbrirRelRegistroInventario`, while `imrRegistroDeInventario` runs
    // `AbrirRegistroDeInventario`. Swapping such a pair still compiles, since the lambdas have the
    // same shape, and the menu would then open the wrong window. Check item and function together
    // when changing an entry, and do not take the prefix as a sign of the kind of window.
    RegistrarAcoesDoModulo(QStringLiteral("fiscal"),
                           {{itm::imnRegistroDeEntrada, [](const TPedidoDoMenu &p) { fiscal::AbrirRegistroDeEntradas(p.Solicitante()); }},
                            {itm::imnRegistroDeSaida, [](const TPedidoDoMenu &p) { fiscal::AbrirRegistroDeSaidas(p.Solicitante()); }},
                            {itm::imnRegistroDeApuracaoDoICMS, [](const TPedidoDoMenu &p) { fiscal::AbrirRegistroDeApuracaoDoICMS(p.Solicitante()); }},
                            {itm::ResumodaApurao1, [](const TPedidoDoMenu &p) { fiscal::AbrirResumoDeApuracaoDoICMS(p.Solicitante()); }},
                            {itm::imnRegistroDeApuracaoDoIPI, [](const TPedidoDoMenu &p) { fiscal::AbrirRegistroDeApuracaoDoIPI(p.Solicitante()); }},
                            {itm::ResumodeApurao1, [](const TPedidoDoMenu &p) { fiscal::AbrirResumoDeApuracaoDoIPI(p.Solicitante()); }},
                            {itm::imndRegistroDeEntradaP1, [](const TPedidoDoMenu &p) { fiscal::AbrirRegistroDeEntradasP1(p.Solicitante()); }},
                            {itm::imnRegistroDeEntradasPorProdutos, [](const TPedidoDoMenu &p) { fiscal::AbrirRegistroDeEntradasPorProdutos(p.Solicitante()); }},
                            {itm::imrRegistroDeSaidasPorProduto, [](const TPedidoDoMenu &p) { fiscal::AbrirRegistroDeSaidasPorProduto(p.Solicitante()); }},
                            {itm::imnRegistroDeInventario, [](const TPedidoDoMenu &p) { fiscal::AbrirRelRegistroInventario(p.Solicitante()); }},
                            {itm::imrRegistroDeInventario, [](const TPedidoDoMenu &p) { fiscal::AbrirRegistroDeInventario(p.Solicitante()); }},
                            {itm::imrRegistroInventarioPorPosse, [](const TPedidoDoMenu &p) { fiscal::AbrirRegistroInventarioPorPosse(p.Solicitante()); }},
                            {itm::imnTermosDosLivrosFiscais, [](const TPedidoDoMenu &p) { fiscal::AbrirTermosDosLivrosFiscais(p.Solicitante()); }}});
    // the Sintegra file, from the fiscal and the stock systems' menus
    RegistrarAcoesDoModulo(QStringLiteral("fiscal"), {{itm::immArquivoFiscal, [](const TPedidoDoMenu &p) { fiscal::GerarArquivoFiscal(p.Solicitante()); }},
                                                      {itm::imnArquivoFiscal, [](const TPedidoDoMenu &p) { fiscal::GerarArquivoFiscal(p.Solicitante()); }},
                                                      {itm::imnListaFalhaNumeracao,
                                                       [](const TPedidoDoMenu &p) { fiscal::AbrirListaFalhaNumeracao(p.Solicitante()); }},
                                                      {itm::immBHISSDigital, [](const TPedidoDoMenu &p) { fiscal::AbrirExportacaoDESPBH(p.Solicitante()); }}});
    // the EFD ICMS/IPI file
    RegistrarAcoesDoModulo(QStringLiteral("fiscal"),
                           {{itm::immExportacaoEFD, [](const TPedidoDoMenu &p) { fiscal::efd::AbrirExportacaoEFD(p.Solicitante()); }}});
    // the EFD-Contribuições file
    RegistrarAcoesDoModulo(QStringLiteral("fiscal"), {{itm::imnExportacaoEFDPIS, [](const TPedidoDoMenu &p) {
                                                           // The item says EFDPIS, but its window lives in
                                                           // `fiscal::contribuicoes`. The similar
                                                           // `immListagemEFDPIS`, in the last list, opens a
                                                           // listing from `fiscal::federais` instead.
                                                           fiscal::contribuicoes::AbrirExportacaoEFDPIS(p.Solicitante());
                                                       }}});
    // Like the declarations, these listings are registered by their own function. The two listings
    // that follow are set here directly, so a search for a listing's item has to cover both
    // places.
    RegistrarListagensFiscais();
    // the listings beside the numbering checks
    RegistrarAcoesDoModulo(QStringLiteral("fiscal"),
                           {{itm::imrListagemDeNotasEmitidas, [](const TPedidoDoMenu &p) { fiscal::AbrirListagemDeNotasEmitidas(p.Solicitante()); }},
                            {itm::imrListagemDeNumerosInutilizados,
                             [](const TPedidoDoMenu &p) { fiscal::AbrirListagemDeNumerosInutilizados(p.Solicitante()); }}});
    // Two close names lead to different windows: `immBHISSDigital`, in an earlier list, runs
    // `AbrirExportacaoDESPBH`, and `imnListagemBHISSDigital` here runs
    // `AbrirListagemBHISSDigital`. The DPMP item opens the window of the generation's data; the
    // form `TArquivoDPMPGerarFormulario` has no item in these lists and is made by name, through
    // the creators set next.
    RegistrarAcoesDoModulo(QStringLiteral("fiscal"),
                           {{itm::imnArquivoDPMP, [](const TPedidoDoMenu &p) { fiscal::AbrirArquivoDPMPDadosGeracao(p.Solicitante()); }},
                            {itm::imnListagemBHISSDigital, [](const TPedidoDoMenu &p) { fiscal::AbrirListagemBHISSDigital(p.Solicitante()); }}});
    // These creators are looked up by form name, not by menu item, so this must have run before a
    // window asks for "ArquivoFiscalGerar" or one of the others. No form is built yet; a creator
    // makes one when it is called. In the lists that follow, the six EFD editors and those of
    // CPRB, IRRF and DACON take no requester, while the DIRF windows and the federal reports do.
    // The four PIS reports, with or without credit and by Dacon in full or summary, have separate
    // functions, so their items cannot share one lambda.
    fiscal::RegistrarFormulariosDosModelos();
    // the apurações the tax file reads
    RegistrarAcoesDoModulo(QStringLiteral("fiscal"), {{itm::imcApuracaoICMSEFD, [](const TPedidoDoMenu &) { fiscal::AbrirEdicaoApuracaoICMSEFD(); }},
                                                      {itm::immEdicaoApuracaoICMSSTEFD, [](const TPedidoDoMenu &) { fiscal::AbrirEdicaoApuracaoICMSSTEFD(); }},
                                                      {itm::immEdicaoApuracaoICMSDifalEFD, [](const TPedidoDoMenu &) { fiscal::AbrirEdicaoApuracaoICMSDifalEFD(); }},
                                                      {itm::imcApuracaoIPIEFD, [](const TPedidoDoMenu &) { fiscal::AbrirEdicaoApuracaoIPIEFD(); }},
                                                      {itm::imcApuracaoCIAPEFD, [](const TPedidoDoMenu &) { fiscal::AbrirEdicaoApuracaoCIAPEFD(); }},
                                                      {itm::imcControleCreditosFiscaisEFD, [](const TPedidoDoMenu &) { fiscal::AbrirEdicaoCreditosFiscaisEFD(); }}});
    // the DIRF of each base year
    RegistrarAcoesDoModulo(QStringLiteral("fiscal"),
                           {{itm::imnDIRFExportacao, [](const TPedidoDoMenu &p) { fiscal::dirf::AbrirArquivoDirfGeracao(p.Solicitante()); }},
                            {itm::immDirf2011, [](const TPedidoDoMenu &p) { fiscal::dirf::AbrirDirf2011(p.Solicitante()); }},
                            {itm::immDirf2013, [](const TPedidoDoMenu &p) { fiscal::dirf::AbrirDirf2013(p.Solicitante()); }},
                            {itm::imnDIRFEmisao, [](const TPedidoDoMenu &p) { fiscal::dirf::AbrirApuracaoDirfNova(p.Solicitante()); }}});
    // the CPRB apuração and the federal tables
    RegistrarAcoesDoModulo(QStringLiteral("fiscal"), {{itm::immEdicaoApuracaoCPRB, [](const TPedidoDoMenu &) { fiscal::cprb::AbrirEdicaoApuracaoCPRB(); }},
                                                      {itm::imIRRFEdicao, [](const TPedidoDoMenu &) { fiscal::federais::AbrirEdicaoIRRF(); }},
                                                      {itm::imDACONEdicao, [](const TPedidoDoMenu &) { fiscal::federais::AbrirEdicaoDACON(); }},
                                                      {itm::ApuraoDoImpostoRetido,
                                                       [](const TPedidoDoMenu &p) { fiscal::federais::AbrirApuracaoDoImpostoRetido(p.Solicitante()); }},
                                                      {itm::imnComprovanteAnualDeRetencao,
                                                       [](const TPedidoDoMenu &p) { fiscal::federais::AbrirComprovanteAnualDeRetencao(p.Solicitante()); }},
                                                      {itm::ApuraoIRPJ1, [](const TPedidoDoMenu &p) { fiscal::federais::AbrirApuracaoIRPJ(p.Solicitante()); }},
                                                      {itm::imrApuracaoCSLL, [](const TPedidoDoMenu &p) { fiscal::federais::AbrirApuracaoCSLL(p.Solicitante()); }},
                                                      {itm::imnApuracaoPis,
                                                       [](const TPedidoDoMenu &p) { fiscal::federais::AbrirRelatorioApuracaoPIS(p.Solicitante()); }},
                                                      {itm::imnApuracaoPISSemCredito,
                                                       [](const TPedidoDoMenu &p) { fiscal::federais::AbrirRelatorioApuracaoPISSemCredito(p.Solicitante()); }},
                                                      {itm::imnApuracaoDePISXDacon,
                                                       [](const TPedidoDoMenu &p) { fiscal::federais::AbrirApuracaoDePISXDacon(p.Solicitante()); }},
                                                      {itm::imnApuracaoDePISXDaconSintetico,
                                                       [](const TPedidoDoMenu &p) { fiscal::federais::AbrirApuracaoDePISXDaconSintetico(p.Solicitante()); }},
                                                      {itm::immListagemEFDPIS,
                                                       [](const TPedidoDoMenu &p) { fiscal::federais::AbrirListagemEFDPIS(p.Solicitante()); }},
                                                      {itm::imnListagemDeTributosFederais,
                                                       [](const TPedidoDoMenu &p) { fiscal::federais::AbrirListagemDeTributosFederais(p.Solicitante()); }},
                                                      {itm::MenuRelApuracaoTributos,
                                                       [](const TPedidoDoMenu &p) { fiscal::federais::AbrirRelatorioTributosServicos(p.Solicitante()); }}});
}
