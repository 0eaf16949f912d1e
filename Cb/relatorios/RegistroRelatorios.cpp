#include "Cb/relatorios/RegistroRelatorios.h"

#include "Cb/relatorios/Balancete.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"

void RegistrarRelatoriosContabeis()
{
    RegistrarAcoesDoModulo(QStringLiteral("Cb"),
                           {
                               {itm::imBalanceteVerificacao, [](const TPedidoDoMenu &pedido) { AbrirBalancete(pedido.Solicitante()); }},
                           });
}
