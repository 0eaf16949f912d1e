#include "fiscal/listagens/RegistroDasListagens.h"

#include "fiscal/listagens/AcompanhamentoDeServicos.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"

void RegistrarListagensFiscais()
{
    RegistrarAcoesDoModulo(
        QStringLiteral("fiscal"),
        {{itm::imrRelatorioAcompanhamentoEntradas, [](const TPedidoDoMenu &p) { fiscal::AbrirRelatorioAcompanhamentoEntradas(p.Solicitante()); }},
         {itm::imrRelatorioAcompanhamentoSaidas, [](const TPedidoDoMenu &p) { fiscal::AbrirRelatorioAcompanhamentoSaidas(p.Solicitante()); }}});
}
