/*
 * Ties the order screens to the "fleet" menu: one call hands over a table pairing each menu item
 * with a small handler, and a screen opens when its handler runs, not at registration.
 */
#include "fleet/execucao/RegistroExecucao.h"

#include "fleet/execucao/ConsultaOSCAbertas.h"
#include "fleet/execucao/ConsultaOSCPorEquipamento.h"
#include "fleet/execucao/EdicaoOS.h"
#include "fleet/execucao/LiberacaoOS.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"

void RegistrarExecucaoDaFrota()
{
    // Four entries share AbrirEdicaoOS and differ by its arguments alone; the three corrective
    // ones pass 2 and then 1, 2 or 3. They ignore the request, while the release and the two query
    // screens are given its Solicitante().
    RegistrarAcoesDoModulo(QStringLiteral("fleet"), {{itm::imcEdicaoOS, [](const TPedidoDoMenu &) { AbrirEdicaoOS(true, 1, 1); }},
                                                    {itm::immMTOSCorretiva, [](const TPedidoDoMenu &) { AbrirEdicaoOS(false, 2, 1); }},
                                                    {itm::immEdicaoOSCorretivaCompartimento, [](const TPedidoDoMenu &) { AbrirEdicaoOS(false, 2, 2); }},
                                                    {itm::immCorretivaEmSubconjunto, [](const TPedidoDoMenu &) { AbrirEdicaoOS(false, 2, 3); }},
                                                    {itm::immMTLiberacaoOS, [](const TPedidoDoMenu &pedido) { AbrirLiberacaoOS(pedido.Solicitante()); }},
                                                    {itm::immConsultaOSCAbertas, [](const TPedidoDoMenu &pedido) { AbrirConsultaOSCAbertas(pedido.Solicitante()); }},
                                                    {itm::immConsultaOSCPorEquipamento, [](const TPedidoDoMenu &pedido) { AbrirConsultaOSCPorEquipamento(pedido.Solicitante()); }}});
}
