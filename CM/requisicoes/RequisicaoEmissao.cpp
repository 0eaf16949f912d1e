/*
 * Prints requisitions through a filter form and a preview window. TRequisicaoEmissao opens a query
 * with no rows just to give the filter its fields, and CriarTelaDeVisualizacao supplies the
 * preview, whose constructor sets up the two report queries, registers them and loads the layout.
 * Requisicao is the master and RequisicaoIt its detail, tied through NUMREQ.
 */
#include "CM/requisicoes/RequisicaoEmissao.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "platform/ui/MdiHost.h"

#include <QMainWindow>
#include <QTabWidget>
#include <QWidget>

namespace {

// The requisition with its requisitioner, place and extra fields; the filter names its columns.
const QString kRequisicoesDaEmissao = QString::fromUtf8(
    "select r.*, c.NOMECAD as [Nome do requisitante], c.TELEFONE as Telefone, r.\"Número\" as NUMREQ, l.DESCLOC as descloc, x.*\n"
    "from \"Requisição\" r\n"
    "left join CADASTRO c on c.NUMCAD = r.Requisitante\n"
    "left join LOCAL l on l.LOCAL = r.Local\n"
    "left join \"RequisiçãoX\" x on x.\"NúmeroX\" = r.\"Número\"");

}

TRequisicaoEmissaoVisualizacao::TRequisicaoEmissaoVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("RequisicaoEmissaoVisualizacao"));
    setWindowTitle(QString::fromUtf8("Requisição: Emissão - Visualização"));
    for (db::Dataset *d : {&Requisicao, &RequisicaoIt}) {
        if (ModuloDados)
            d->setConnection(&ModuloDados->Empresa);
        d->setLockType(db::LockType::ReadOnly);
        d->setCommandTimeout(0);
    }
    // The query is wrapped as a derived table so that a condition put at the marker can use output
    // names such as descloc or NUMREQ. The marker is itself an SQL comment, so the text stays
    // valid when nothing replaces it.
    Requisicao.setSql(QStringList{QStringLiteral("select * from (")} + kRequisicoesDaEmissao.split(u'\n')
                      + QStringList{QStringLiteral(") t"), QStringLiteral("/*WHERE*/"), QString::fromUtf8("order by NUMREQ")});
    RequisicaoIt.setSql(QString::fromUtf8(
        "select i.*, r.Ident as [Descrição], r.Codref as [Código], r.Unidade as Unidade, e.DESCEVENTO as [Descrição categoria],\n"
        "  cc.A09_DESCST as [Descrição centro de custo]\n"
        "from \"RequisiçãoIt\" i\n"
        "left join REF r on r.Numref = i.Produto\n"
        "left join EVENTO e on e.CONTAEV = i.Categoria\n"
        "left join LCBA9 cc on cc.CONTACC = i.CentroCusto\n"
        "where i.\"Número\" = :NUMREQ\n"
        "order by i.\"Id_RequisiçãoIt\""));
    // The parameter :NUMREQ bears the alias that the master query gives to the requisition number;
    // renaming one without the other breaks the tie between a requisition and its items.
    RequisicaoIt.setMasterSource(&dtsRequisicao);
    Consultas << &Requisicao << &RequisicaoIt;
    // The name is released first and then given to Requisicao, so a layout that refers to
    // frpCampos reads the requisitions.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Requisicao);
    Relatorio.addDataset(QStringLiteral("RequisicaoIt"), RequisicaoIt);
    // Loaded last, when the dataset names a layout refers to are already registered.
    CarregarModeloDoPrograma(QStringLiteral("RequisicaoEmissao"), Relatorio);
}

TRequisicaoEmissao::TRequisicaoEmissao(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("RequisicaoEmissao"));
    setWindowTitle(QString::fromUtf8("Requisição: Emissão"));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    // the filter's fields: the requisition's and its extra ones
    Campos.setSql(QString::fromUtf8("select * from (select r.\"Número\", r.Data, r.Local, r.Obs, x.* from \"Requisição\" r\n"
                                    "left join \"RequisiçãoX\" x on x.\"NúmeroX\" = r.\"Número\") t where 1 = 0"));
    // The condition 1 = 0 returns the columns without any row, so the filter learns its fields
    // without reading requisitions.
    Campos.open();
    pgcInfo->setTabVisible(pgcInfo->indexOf(pgnElementos), false);
    pnlCampos->hide();
    Inicializar();
}

TVisualizacaoDeRelatorio *TRequisicaoEmissao::CriarTelaDeVisualizacao()
{
    // The parent is the main window and not this form, so destroying the filter does not take the
    // preview with it.
    return new TRequisicaoEmissaoVisualizacao(ui::mainWindow());
}

void AbrirRequisicaoEmissao(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRequisicaoEmissao(ui::mainWindow(), std::move(solicitante)));
}
