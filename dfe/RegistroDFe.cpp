#include "dfe/RegistroDFe.h"

#include "dfe/balcao/BuscaDFe.h"
#include "dfe/balcao/ImportaXMLNFe.h"
#include "mainwindow/servicos/AcoesGenericas.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"

void RegistrarDFe()
{
    RegistrarAcoesGenericasDoModulo(QStringLiteral("dfe"));
    RegistrarAcoesDoModulo(QStringLiteral("dfe"),
                           {{itm::menuDFe, [](const TPedidoDoMenu &p) { dfe::AbrirBuscaDFe(p.Solicitante()); }},
                            {itm::imnImportaochaveNFeV3, [](const TPedidoDoMenu &p) { dfe::AbrirImportaXMLNFe1(p.Solicitante()); }}});
}
