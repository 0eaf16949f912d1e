#include "masterdata/RegistroMasterdata.h"

#include "Repositorio/forms/ConsultaTabela.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "masterdata/EdicaoCategoria.h"
#include "masterdata/EdicaoPais.h"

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
                               {itm::TabelaCategoriaEdicao,
                                [](const TPedidoDoMenu &pedido) { AbrirEdicaoCategoria(pedido.Solicitante()); }},
                               {itm::TabelaCategoriaConsulta,
                                [] {
                                    AbrirConsultaSQL(QString(),
                                                     QStringLiteral("select contaev,descevento from evento order by contaev"));
                                }},
                               {itm::TabelaCategoriaListagem,
                                [] {
                                    MostrarListaBase(QStringLiteral("Categoria: Listagem"), QStringLiteral("Select * from evento"),
                                                     true);
                                }},
                           });
}
