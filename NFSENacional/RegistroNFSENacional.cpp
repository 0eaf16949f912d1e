/*
 * Plugs the module into the program with one call: the database functions first, then the module's
 * generic actions, then two menu items registered under the same module name. Their handlers
 * capture nothing and take the requester from the menu's order, so each window opens for whoever
 * asked.
 */
#include "NFSENacional/RegistroNFSENacional.h"

#include "NFSENacional/balcao/MontarEnvioNfseNacional.h"
#include "NFSENacional/municipal/MontarEnvioNfseContagem.h"
#include "NFSENacional/servico/FuncoesDoBanco.h"
#include "Repositorio/forms/janela/Solicitante.h"
#include "mainwindow/servicos/AcoesGenericas.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"

void RegistrarNFSENacional()
{
    nfsenacional::RegistrarFuncoesDoBancoDaNFSe();
    RegistrarAcoesGenericasDoModulo(QStringLiteral("NFSENacional"));
    RegistrarAcoesDoModulo(QStringLiteral("NFSENacional"),
                           {{itm::imnMontarEnvioNFSe, [](const TPedidoDoMenu &p) { nfsenacional::AbrirMontarEnvioNfseNacional(p.Solicitante()); }},
                            {itm::imnMontarEnvioNFSeContagem,
                             [](const TPedidoDoMenu &p) { nfsenacional::municipal::AbrirMontarEnvioNfseContagem(p.Solicitante()); }}});
}
