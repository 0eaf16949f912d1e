/*
 * Hooks the Reinf module into the main menu by handing the registry one handler for each of its
 * three items.
 */
#include "Reinf/RegistroReinf.h"

#include "Reinf/janela/ApuracaoExportacaoReinf.h"
#include "Reinf/listagem/ReinfListagem.h"
#include "Reinf/taf/JanelaExportacaoTaf.h"
#include "Repositorio/forms/janela/Solicitante.h"
#include "mainwindow/servicos/AcoesGenericas.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"

void RegistrarReinf()
{
    RegistrarAcoesGenericasDoModulo(QStringLiteral("Reinf"));
    // The lambdas capture nothing and run only when chosen; the window opened gets its requester
    // from the order passed in.
    RegistrarAcoesDoModulo(QStringLiteral("Reinf"),
                           {{itm::imnExportacaoReinf, [](const TPedidoDoMenu &p) { reinf::AbrirApuracaoExportacaoReinf(p.Solicitante()); }},
                            {itm::imnListagemReinf, [](const TPedidoDoMenu &p) { reinf::AbrirReinfListagem(p.Solicitante()); }},
                            {itm::immExportacaoTaf, [](const TPedidoDoMenu &p) { reinf::taf::AbrirExportacaoTaf(p.Solicitante()); }}});
}
