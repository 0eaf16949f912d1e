#include "CTE/RegistroCTE.h"

#include "CTE/balcao/MontarEnvioCTe.h"
#include "Repositorio/forms/janela/Solicitante.h"
#include "Sf/editor/NotaAutorizada.h"
#include "mainwindow/servicos/AcoesGenericas.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "nfe/impressao/Dacte.h"

void RegistrarCTE()
{
    RegistrarAcoesGenericasDoModulo(QStringLiteral("CTE"));
    // a CT-e sent ("4") or final (authorised, cancelled, denied) is the authority's: its document
    // is edited only in the restricted mode and its save keeps the record
    sf::DefinirEstadosEnviadosDoBalcao(QStringLiteral("57"), {QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")});
    RegistrarAcoesDoModulo(QStringLiteral("CTE"), {{itm::immMontarEnvioCte, [](const TPedidoDoMenu &p) { cte::AbrirMontarEnvioCTe(p.Solicitante()); }},
                                                   {itm::immDacte, [](const TPedidoDoMenu &) { nfe::AbrirDacte(); }}});
}
