/*
 * Builds the emergency authorisation report from two windows: an options window, whose Campos
 * dataset supplies column names without rows, and a preview, whose Mapas dataset runs the real
 * query. The options window creates the preview through CriarTelaDeVisualizacao. The two SQL texts
 * are tied by their column names, so a column renamed in one has to be renamed in the other.
 */
#include "mainwindow/servicos/RelatorioAutorizacaoEmergencial.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/ui/MdiHost.h"

namespace {

// The select is wrapped as T so that a condition put at the marker can name the output columns
// without their tables. Left untouched, the marker is a plain SQL comment and every row comes out.
// The left joins keep a winning bid whose supplier or operation has no record, while the inner
// join drops an item whose authoriser is not in Operador. An item with two winning bids gives two
// rows.
const QStringList kMapas = {
    QStringLiteral("SELECT * FROM("),
    QStringLiteral("select mapcotit.nummap,mapcot.datfecmap,mapcot.datinimap,mapcot.local,mapcot.observacao,Operador.Numero,"
                   "Operador.Nome,"),
    QStringLiteral("mapcotit.nummapit,mapcotit.numref,ref.ident,mapcotit.complement,mapcotit.qtde,"),
    QStringLiteral("mapcotsi.valoruni,mapcotsi.fornecedor,cadastro.nomecad,mapcotsi.operacao,operacao.descope,"),
    QStringLiteral("mapcotit.Justificativa"),
    QStringLiteral("from mapcotsi "),
    QStringLiteral("inner join mapcotit on mapcotsi.nummapit=mapcotit.nummapit"),
    QStringLiteral("INNER JOIN MAPCOT ON MAPCOT.NUMMAP=MAPCOTIT.NUMMAP"),
    QStringLiteral("inner join ref on ref.numref=mapcotit.numref"),
    QStringLiteral("left outer join cadastro on cadastro.numcad=mapcotsi.fornecedor"),
    QStringLiteral("left outer join operacao on operacao.operacao=mapcotsi.operacao"),
    QStringLiteral("inner join Operador on Operador.Numero=Mapcotit.AutorizadorEmergencial"),
    QStringLiteral("where  AutorizadorEmergencial is not null"),
    QStringLiteral("and mapcotsi.vencedor='S'"),
    QStringLiteral(")T"),
    QStringLiteral("/*WHERE*/"),
    QStringLiteral("ORDER BY NUMMAP,FORNECEDOR,NUMREF"),
};

// "where 1=0" returns the columns and no rows. The seven columns also come out of kMapas under the
// same names, so a condition written on them is valid there.
const QString kCamposDosMapas = QStringLiteral(
    "select * from(select mapcot.nummap,mapcot.datfecmap,mapcot.datinimap,mapcot.local,mapcot.observacao,Operador.Numero,"
    "Operador.Nome from MAPCOT inner join MAPCOTIT on MAPCOTIT.NUMMAP=MAPCOT.NUMMAP "
    "inner join Operador on Operador.Numero=MAPCOTIT.AutorizadorEmergencial where 1=0)t");

}

TRelatorioAutorizacaoEmergencialVisualizacao::TRelatorioAutorizacaoEmergencialVisualizacao(QWidget *dono)
    : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("RelatorioAutorizacaoEmergencialVisualizacao"));
    setWindowTitle(QStringLiteral("Relatório de autorizações emergenciais - Visualização"));
    // With no ModuloDados the window is still built, but Mapas gets no connection here.
    if (ModuloDados)
        Mapas.setConnection(&ModuloDados->EmpresaAdm);
    Mapas.setLockType(db::LockType::ReadOnly);
    Mapas.setCommandTimeout(0);
    Mapas.setSql(kMapas);
    Consultas << &Mapas;
    // The name is freed first so that "frpCampos" stands for Mapas; the template is loaded after
    // that, with the dataset already in place.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Mapas);
    CarregarModeloDoPrograma(QStringLiteral("RelatorioAutorizacaoEmergencial"), Relatorio);
}

TRelatorioAutorizacaoEmergencial::TRelatorioAutorizacaoEmergencial(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("RelatorioAutorizacaoEmergencial"));
    setWindowTitle(QStringLiteral("Relatório de autorizações Emergenciais"));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->EmpresaAdm);
    Campos.setSql(kCamposDosMapas);
    // Opened before Inicializar and RestaurarMemorias, so the columns are already known when they
    // run.
    Campos.open();
    Inicializar();
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TRelatorioAutorizacaoEmergencial::CriarTelaDeVisualizacao()
{
    return new TRelatorioAutorizacaoEmergencialVisualizacao(ui::mainWindow());
}

void AbrirRelatorioAutorizacaoEmergencial(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioAutorizacaoEmergencial(ui::mainWindow(), std::move(solicitante)));
}
