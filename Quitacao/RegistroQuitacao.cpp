#include "Quitacao/RegistroQuitacao.h"

#include "Quitacao/MontarEstornoCheque.h"
#include "Quitacao/MontarEstornoQuitacao.h"
#include "Quitacao/MontarQuitacao.h"
#include "mainwindow/servicos/AcoesGenericas.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"

void RegistrarQuitacao()
{
    RegistrarAcoesGenericasDoModulo(QStringLiteral("Quitacao"));
    RegistrarAcoesDoModulo(QStringLiteral("Quitacao"), {{itm::MovimentoQuitacao, [](const TPedidoDoMenu &pedido) {
                                                            AbrirMontarQuitacao(pedido.Solicitante());
                                                        }},
                                                       {itm::MovimentoEstornoQuitacao, [](const TPedidoDoMenu &pedido) {
                                                            AbrirMontarEstornoQuitacao(pedido.Solicitante());
                                                        }},
                                                       {itm::MovBancariosChequesEstorno, [](const TPedidoDoMenu &pedido) {
                                                            AbrirMontarEstorno(pedido.Solicitante());
                                                        }}});
}
