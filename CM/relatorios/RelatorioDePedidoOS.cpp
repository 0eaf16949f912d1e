/*
 * Shows service orders with two lists of payables under each one. The preview's OS query is the
 * master, and Baixas and ContasAPagar take their parameters from its current row through dtsOS.
 * The options window opens a similar statement without rows for the filter's fields and creates
 * the preview on request.
 */
#include "CM/relatorios/RelatorioDePedidoOS.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "platform/ui/MdiHost.h"

#include <QMainWindow>

namespace {

// A payable's value: its items' total, else its posted value.
const QString kColunasDoPagavel = QStringLiteral(
    "d.NUMINT as numint, d.CODDOC as coddoc, d.NUMDOC as numdoc, d.SERDOC as serdoc, d.FORNECEDOR as Fornecedor, c.NOMECAD as nomecad,\n"
    "coalesce(d.TOTITENS, d.VALORLCTO) as valorlcto");

}

TRelatorioDePedidoOSVisualizacao::TRelatorioDePedidoOSVisualizacao(QWidget *dono)
    : TVisualizacaoDeRelatorioFrp3(dono, QStringLiteral("RelatorioDePedidoOSVisualizacao"), QString())
{
    for (db::Dataset *d : {&OS, &Baixas, &ContasAPagar}) {
        if (ModuloDados)
            d->setConnection(&ModuloDados->Empresa);
        d->setLockType(db::LockType::ReadOnly);
        d->setCommandTimeout(0);
    }
    // The filter marker follows the closed subquery, so conditions name the aliases given here.
    // NUMPED and Contrato must keep those aliases, since the two detail queries use them as
    // parameter names.
    OS.setSql(QStringList{
        QStringLiteral("select * from ("),
        QStringLiteral("select p.NUMPED as NUMPED, p.OBS as Obs, p.PEDFOR as Contrato, p.FORNECEDOR as Fornecedor, c.NOMECAD as nomecad,"),
        QStringLiteral("p.TOTITENS as Valor, dbo.CalculaSaldoDePedidosOS(p.NUMPED) as Saldo"),
        QStringLiteral("from PEDIDO p inner join CADASTRO c on c.NUMCAD = p.FORNECEDOR"),
        QStringLiteral("where upper(p.Tipo) = 'OS') t"),
        QStringLiteral("/*where*/"),
        QStringLiteral("order by NUMPED"),
    });
    // The exists test finds payables with at least one item of the order, without repeating a
    // payable that has several.
    Baixas.setSql(QStringLiteral("select distinct ") + kColunasDoPagavel +
                  QStringLiteral("\nfrom DOCPAG d left join CADASTRO c on c.NUMCAD = d.FORNECEDOR\n"
                                 "where exists (select 1 from DOCPAGIT i where i.NUMINT = d.NUMINT and i.PEDIDO = :NUMPED)\n"
                                 "order by d.NUMINT"));
    Baixas.setMasterSource(&dtsOS);
    // The contract's payables with an item of another order or no item at all.
    ContasAPagar.setSql(QStringLiteral("select distinct ") + kColunasDoPagavel +
                        QStringLiteral("\nfrom DOCPAG d left join CADASTRO c on c.NUMCAD = d.FORNECEDOR\n"
                                       "left join DOCPAGIT i on i.NUMINT = d.NUMINT\n"
                                       "where d.Contrato = :Contrato and (i.NUMINT is null or coalesce(i.PEDIDO, 0) <> :NUMPED)\n"
                                       "order by d.NUMINT"));
    // A payable with items of orders 5 and 7 is in Baixas for order 5 and, when its contract
    // matches, here as well because of the item of order 7. The join gives a row per item, which
    // distinct reduces to one.
    ContasAPagar.setMasterSource(&dtsOS);
    Consultas << &OS << &Baixas << &ContasAPagar;
    // The three dataset names are what the layout refers to, so they are registered before it is
    // loaded.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), OS);
    Relatorio.addDataset(QStringLiteral("Baixas"), Baixas);
    Relatorio.addDataset(QStringLiteral("ContasAPagar"), ContasAPagar);
    PrepararRelatorio();
    CarregarModeloDoPrograma(QStringLiteral("RelatorioDePedidoOS"), Relatorio);
}

// The base is told not to initialise; Inicializar and RestaurarMemorias run at the end, once
// Campos is open.
TRelatorioDePedidoOS::TRelatorioDePedidoOS(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp3(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("RelatorioDePedidoOS"));
    setWindowTitle(QStringLiteral("RelatorioDePedidoOS"));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    // Repeats the aliases an operator can filter on in the preview, except for p.OBS; 1=0 keeps
    // the opening free of rows.
    Campos.setSql(QStringLiteral(
        "select * from (select p.NUMPED as NUMPED, p.PEDFOR as Contrato, p.FORNECEDOR as Fornecedor, c.NOMECAD as nomecad, p.TOTITENS as Valor, "
        "coalesce(p.VALOR, 0) - coalesce((select sum(e.VALOR * e.QTDE) from DOCPAGIT e join Pedidoit pi on pi.ID_ITEM = e.Id_ItemPedidoIt "
        "where pi.NUMPED = p.NUMPED), 0) as Saldo from PEDIDO p inner join CADASTRO c on c.NUMCAD = p.FORNECEDOR where upper(p.Tipo) = 'OS') t "
        "/*where*/ where 1=0"));
    Campos.open();
    Inicializar();
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TRelatorioDePedidoOS::CriarTelaDeVisualizacao()
{
    return new TRelatorioDePedidoOSVisualizacao(ui::mainWindow());
}

void AbrirRelatorioDePedidoOS(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioDePedidoOS(ui::mainWindow(), std::move(solicitante)));
}
