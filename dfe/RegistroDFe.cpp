/*
 * Plugs the dfe module into the application by registering its generic actions, the function that
 * opens a document's stored XML and two menu items, whose handlers pass the request's
 * Solicitante() on to the window they open.
 */
#include "dfe/RegistroDFe.h"

#include "dfe/balcao/BuscaDFe.h"
#include "dfe/balcao/ImportaXMLNFe.h"
#include "dfe/xml/XMLDoDocumento.h"
#include "Sf/impostos/PedeChaveNFeEntrada.h"
#include "mainwindow/servicos/AcoesGenericas.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"

void RegistrarDFe()
{
    RegistrarAcoesGenericasDoModulo(QStringLiteral("dfe"));
    // the document editor's key prompt opens the stored XML through this module
    DefinirAberturaDoXMLDoDocumento(&dfe::AbrirXMLSelecao);
    RegistrarAcoesDoModulo(QStringLiteral("dfe"),
                           {{itm::menuDFe, [](const TPedidoDoMenu &p) { dfe::AbrirBuscaDFe(p.Solicitante()); }},
                            {itm::imnImportaochaveNFeV3, [](const TPedidoDoMenu &p) { dfe::AbrirImportaXMLNFe1(p.Solicitante()); }}});
}
