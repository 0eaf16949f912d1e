#include "masterdata/RegistroMasterdata.h"

#include "Repositorio/forms/ConsultaTabela.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "mainwindow/servicos/Menu.h"
#include "masterdata/EdicaoPais.h"

void RegistrarMasterdata()
{
    RegistrarAcaoDoMenu(QStringLiteral("TabelaPaisEdicao"),
                        [](const TPedidoDoMenu &pedido) { AbrirEdicaoPais(pedido.Solicitante()); });
    RegistrarAcaoDoMenu(QStringLiteral("TabelaPaisConsulta"), [] {
        AbrirConsultaSQL(QString(), QStringLiteral("select Código, Nome from País order by Nome"));
    });
    // The listing of the small tables, on the generic listing until the FastReport road has its own.
    RegistrarAcaoDoMenu(QStringLiteral("TabelaPaisListagem"), [] {
        MostrarListaBaseFr2(QStringLiteral("País: Listagem"), QStringLiteral("select Código, Nome from País"), true);
    });
}
