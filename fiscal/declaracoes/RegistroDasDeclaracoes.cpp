/*
 * Connects the fiscal declarations' menu items to the functions that open their windows.
 * Registration only stores the actions under the module name "fiscal"; no window is created until
 * an action is invoked with a menu request, whose requester is then passed to the opener.
 */
#include "fiscal/declaracoes/RegistroDasDeclaracoes.h"

#include "fiscal/declaracoes/Dapi.h"
#include "fiscal/declaracoes/EntradasESaidas.h"
#include "fiscal/declaracoes/RelacoesFiscais.h"
#include "fiscal/declaracoes/RelatorioDeDIFAL.h"
#include "fiscal/declaracoes/RetencaoISS.h"
#include "fiscal/declaracoes/VafDamef.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"

void RegistrarDeclaracoesFiscais()
{
    // Each pair is a menu identifier and a lambda without captures, so the stored actions depend
    // on no object that could be gone when they run. A new report needs its header included above
    // and a pair here; the identifier decides which item opens it.
    RegistrarAcoesDoModulo(QStringLiteral("fiscal"),
                           {{itm::imnRetencaodeISS, [](const TPedidoDoMenu &p) { fiscal::AbrirRelatorioRetencaoISS(p.Solicitante()); }},
                            {itm::RelatorioDIFAL, [](const TPedidoDoMenu &p) { fiscal::AbrirRelatorioDeDIFAL(p.Solicitante()); }},
                            {itm::imnRelacaoDeEntradas, [](const TPedidoDoMenu &p) { fiscal::AbrirRelacaoDeEntradas(p.Solicitante()); }},
                            {itm::imnRelacaoDeSaidas, [](const TPedidoDoMenu &p) { fiscal::AbrirRelacaoDeSaidas(p.Solicitante()); }},
                            {itm::ImrEntradaAnalitico, [](const TPedidoDoMenu &p) { fiscal::AbrirRelatorioEntradaAnalitico(p.Solicitante()); }},
                            {itm::imrEntradaResumido, [](const TPedidoDoMenu &p) { fiscal::AbrirRelatorioEntradaResumido(p.Solicitante()); }},
                            {itm::ImrSaidaAnalitico, [](const TPedidoDoMenu &p) { fiscal::AbrirRelatorioSaidaAnalitico(p.Solicitante()); }},
                            {itm::imrSaidaResumido, [](const TPedidoDoMenu &p) { fiscal::AbrirRelatorioSaidaResumido(p.Solicitante()); }},
                            {itm::imnDapi, [](const TPedidoDoMenu &p) { fiscal::AbrirDapi(p.Solicitante()); }},
                            {itm::imnDamef, [](const TPedidoDoMenu &p) { fiscal::AbrirRelatorioVafDamef(p.Solicitante()); }}});
}
