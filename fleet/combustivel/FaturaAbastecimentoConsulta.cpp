/*
 * Shows a query window in two levels: the main grid lists the payables that some external fuelling
 * points to through ID_Docpag, and the lower panel lists the fuellings of the current one. The
 * detail query takes :Interno from the master column of that name through dtsBase. The constructor
 * sets up both queries and the widgets before it calls Inicializar, which hands the master to the
 * inherited search and opens the detail.
 */
#include "fleet/combustivel/FaturaAbastecimentoConsulta.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/MdiHost.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QTabWidget>
#include <QVBoxLayout>

TFaturaAbastecimentoConsulta::TFaturaAbastecimentoConsulta(QWidget *dono) : TConsultaTabela(dono, false)
{
    setObjectName(QStringLiteral("FaturaAbastecimentoConsulta"));
    setWindowTitle(QStringLiteral("Fatura de Abastecimento Externo"));
    resize(800, 560);
    if (ModuloDados) {
        qryFaturados.setConnection(&ModuloDados->Empresa);
        ModuloDados->LigarDataSet(qryFaturados);
    }
    qryFaturados.setLockType(db::LockType::ReadOnly);
    // the fuellings follow the payable by its number
    qryFaturados.setMasterSource(&dtsBase);
    // Whenever the detail opens, the page is chosen again, so grid or label fits the payable it
    // was opened for.
    qryFaturados.afterOpen.chain([this](db::Dataset &) { MostrarGrade(); });
    // The alias Interno feeds the detail's :Interno, so the two names must stay equal. Each part
    // of Documento is coalesced because one null would blank the whole text: code NF, number 12
    // and no series give "NF 12".
    tblBase.setSql(QString::fromUtf8(
        "select * from (select p.NUMINT as Interno, cast(ltrim(rtrim(coalesce(p.CODDOC, '') + ' ' + coalesce(cast(p.NUMDOC as varchar(20)), '') "
        "+ ' ' + coalesce(p.SERDOC, ''))) as varchar(40)) as Documento, p.DATAEMI as [Emissão], cast(p.VALORLCTO as numeric(15,2)) as Valor, "
        "p.FORNECEDOR as Fornecedor, cast(c.NOMECAD as varchar(60)) as [Nome do Fornecedor] "
        "from DOCPAG p left join CADASTRO c on c.NUMCAD = p.FORNECEDOR "
        "where p.NUMINT in (select ID_Docpag from DOCPAG where Tipo = 'Abastecimento externo' and ID_Docpag is not null)) t\n"
        "order by 1"));
    // Left joins keep a fuelling in the list when its vehicle or driver is not found.
    qryFaturados.setSql(QString::fromUtf8(
        "select d.NUMINT as Interno, cast(ltrim(rtrim(coalesce(d.CODDOC, '') + ' ' + coalesce(cast(d.NUMDOC as varchar(20)), '') "
        "+ ' ' + coalesce(d.SERDOC, ''))) as varchar(40)) as Documento, d.DATAEMI as [Emissão], cast(d.VALORLCTO as numeric(15,2)) as Valor, "
        "d.CodMotorista as [Nº motorista], cast(m.NOMECAD as varchar(60)) as [Nome do Motorista], d.Veículo as [Veículo], "
        "cast(v.Descrição as varchar(60)) as [Descrição], cast(v.Placa as varchar(8)) as Placa, cast(d.Odômetro as numeric(15,1)) as [Odômetro] "
        "from DOCPAG d left join Veículo v on v.Veículo = d.Veículo left join CADASTRO m on m.NUMCAD = d.CodMotorista\n"
        "where d.ID_Docpag = :Interno and d.Tipo = 'Abastecimento externo'\n"
        "order by d.NUMINT"));
    dtsFaturados.setDataset(&qryFaturados);

    auto *detalhes = new QWidget(this);
    detalhes->setObjectName(QStringLiteral("pnlFaturados"));
    ui::setAlign(detalhes, ui::Align::Bottom);
    ui::setHeight(detalhes, 240);
    // The offset repeats the panel's height, so its top lies right above pnlInferior; change both
    // together.
    ui::setTop(detalhes, ui::bounds(pnlInferior).top() - 240);
    auto *v = new QVBoxLayout(detalhes);
    v->setContentsMargins(0, 0, 0, 0);
    auto *abas = new QTabWidget(detalhes);
    auto *pagina = new QWidget(abas);
    // MostrarGrade casts this page's layout back to QStackedLayout, so the grid's parent must keep
    // this kind of layout.
    auto *pilha = new QStackedLayout(pagina);
    grdFaturados = new ui::DatasetGrid(pagina);
    grdFaturados->setObjectName(QStringLiteral("grdFaturados"));
    grdFaturados->setDataSource(&dtsFaturados);
    grdFaturados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lblSemFaturados = new QLabel(QStringLiteral("Nenhum documento faturado foi encontrado"), pagina);
    lblSemFaturados->setAlignment(Qt::AlignCenter);
    pilha->addWidget(grdFaturados);
    pilha->addWidget(lblSemFaturados);
    abas->addTab(pagina, QStringLiteral("Documentos faturados"));
    v->addWidget(abas);
    // Comes last because it ends in MostrarGrade, which needs the grid and the label.
    Inicializar();
}

// The members die before the base class deletes the child widgets, so the grid must let go of
// dtsFaturados here.
TFaturaAbastecimentoConsulta::~TFaturaAbastecimentoConsulta()
{
    grdFaturados->setDataSource(nullptr);
    qryFaturados.setMasterSource(nullptr);
}

void TFaturaAbastecimentoConsulta::Inicializar()
{
    ptrPesquisa = &tblBase;
    TConsultaTabela::Inicializar();
    // a query only: no configuring and no record button
    if (btnConfigurar)
        btnConfigurar->hide();
    if (btnDoGridBase)
        btnDoGridBase->hide();
    if (!qryFaturados.isActive())
        qryFaturados.open();
    // If the query was already active, no opening happens above, so the page is chosen explicitly.
    MostrarGrade();
}

void TFaturaAbastecimentoConsulta::MostrarGrade()
{
    auto *pilha = static_cast<QStackedLayout *>(grdFaturados->parentWidget()->layout());
    pilha->setCurrentWidget(qryFaturados.isActive() && !qryFaturados.isEmpty() ? static_cast<QWidget *>(grdFaturados) : lblSemFaturados);
}

void AbrirFaturaAbastecimentoConsulta()
{
    MostrarForm(new TFaturaAbastecimentoConsulta(ui::mainWindow()));
}
