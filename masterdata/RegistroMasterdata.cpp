#include "masterdata/RegistroMasterdata.h"

#include "Repositorio/forms/ConsultaTabela.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "masterdata/EdicaoIndice.h"
#include "masterdata/EdicaoMoeda.h"
#include "masterdata/EdicaoPais.h"
#include "masterdata/EdicaoValorMoeda.h"

void RegistrarMasterdata()
{
    RegistrarAcoesDoModulo(QStringLiteral("masterdata"),
                           {
                               {itm::TabelaPaisEdicao,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoPais(pedido.Solicitante()); }},
                               {itm::TabelaPaisConsulta,
                                [] {
                                    AbrirConsultaSQL(QString(),
                                                     QStringLiteral("select Código, Nome from País order by Nome"));
                                }},
                               {itm::TabelaPaisListagem,
                                [] {
                                    MostrarListaBase(QStringLiteral("País: Listagem"),
                                                     QStringLiteral("select Código, Nome from País"), true);
                                }},
                               {itm::TabelaIndiceEdicao,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoMoeda(pedido.Solicitante()); }},
                               {itm::imtEdicaoValores,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoValorMoeda(pedido.Solicitante()); }},
                               {itm::ValoresMoeda,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoValorMoeda(pedido.Solicitante()); }},
                               {itm::TabelaIndiceConsulta,
                                [] { AbrirConsultaSQL(QString(), QStringLiteral("Select * from lcba4 order by a04_codmoe")); }},
                               {itm::TabelaIndiceListagem,
                                [] { MostrarListaBase(QStringLiteral("Moeda: Listagem"), QStringLiteral("Select * from lcba4"), true); }},
                               {itm::TabelaIndiceValores,
                                [] {
                                    MostrarListaBase(QStringLiteral("Valores de moeda: Listagem"),
                                                     QStringLiteral("Select * from lcba5"), true);
                                }},
                               {itm::imtIndiceEdicao,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoIndice(pedido.Solicitante()); }},
                               {itm::imtIndiceConsulta,
                                [] { AbrirConsultaSQL(QString(), QStringLiteral("Select * from Índice order by Índice")); }},
                               {itm::imtIndiceListagem,
                                [] { MostrarListaBase(QStringLiteral("Índice: Listagem"), QStringLiteral("Select * from Índice"), true); }},
                               {itm::imtIndiceListagemValores,
                                [] {
                                    MostrarListaBase(QStringLiteral("Valores de índice: Listagem"),
                                                     QStringLiteral("Select * from ÍndiceValores"), true);
                                }},
                           });
}
