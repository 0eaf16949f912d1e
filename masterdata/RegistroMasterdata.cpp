#include "masterdata/RegistroMasterdata.h"

#include "Repositorio/forms/ConsultaTabela.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "masterdata/EdicaoFilial.h"
#include "masterdata/EdicaoPais.h"

void RegistrarMasterdata()
{
    RegistrarAcoesDoModulo(QStringLiteral("masterdata"),
                           {
                               {itm::TabelaFilialEdicao,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoFilial(pedido.Solicitante()); }},
                               {itm::TabelaFilialConsulta,
                                [] {
                                    AbrirConsultaSQL(QString(),
                                                     QStringLiteral("select filial,descfil,estab,incest,[InscriçãoMunicipal],"
                                                                    "endereco,cidade,estado from filial order by filial"));
                                }},
                               {itm::TabelaFilialListagem,
                                [] {
                                    MostrarListaBase(QStringLiteral("Filial: Listagem"),
                                                     QStringLiteral("select filial,descfil,estab,incest,endereco,cidade,"
                                                                    "estado from filial"),
                                                     true);
                                }},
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
                           });
}
