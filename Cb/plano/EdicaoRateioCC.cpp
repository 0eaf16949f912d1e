/*
 * Builds the window that edits an apportionment template from Rateio together with its percentage
 * rows from RatPorcentuais. Nearly all the work is in the constructor: it registers the detail
 * dataset with the base class, opens the template, the lookups and then the percentages, and
 * finally hands over to Inicializar. From then on the base class drives the edition and calls the
 * hooks after each insert, change or delete, which refresh the shared template list.
 */
#include "Cb/plano/EdicaoRateioCC.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/ChaveDeTexto.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

TEdicaoRateioCC::TEdicaoRateioCC(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoRateioCC"));
    setWindowTitle(QStringLiteral("Rateio de Centros de Custos: Edição"));
    btnOK->hide();

    auto *campos = new QFormLayout;
    edtCodigo = new TChaveDeTexto(this, QStringLiteral("Rateio"), QStringLiteral("Código"), 3);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setMaximumWidth(60);
    campos->addRow(QStringLiteral("Código"), edtCodigo);
    edtDescricao = new TDBEdicao(this, QStringLiteral("edtDescricao"), &dtsTabelaEdicao, QStringLiteral("Descrição"));
    campos->addRow(QStringLiteral("Descrição"), edtDescricao);
    AreaCliente()->addLayout(campos);
    auto *grupo = new QGroupBox(QStringLiteral("Porcentuais do rateio"), this);
    grupo->setObjectName(QStringLiteral("gbxPorcentuais"));
    auto *l = new QVBoxLayout(grupo);
    grdPorcentuais = new TGradeEdicao(grupo);
    grdPorcentuais->setObjectName(QStringLiteral("grdPorcentuais"));
    grdPorcentuais->setSelected({QStringLiteral("Centro de Custos\t10\tCentro de Custos"), QStringLiteral("A09_DESCST\t30\tDescrição"),
                                 QStringLiteral("Porcentual\t8\tPorcentual"), QStringLiteral("Categoria\t10\tCategoria"),
                                 QStringLiteral("DESCEVENTO\t30\tDescrição da categoria")});
    grdPorcentuais->setDataSource(&dtsPorcentuais);
    l->addWidget(grdPorcentuais);
    AreaCliente()->addWidget(grupo, 1);
    resize(620, 400);

    for (auto [d, sql] : {std::pair{&qryCCusto, "select CONTACC, A09_DESCST from LCBA9 order by A09_DESCST"},
                          std::pair{&qryCategoria, "select CONTAEV, DESCEVENTO from EVENTO order by DESCEVENTO"}}) {
        d->setConnection(&ModuloDados->Empresa);
        d->setLockType(db::LockType::ReadOnly);
        d->setSql(QString::fromUtf8(sql));
        AdicionarComponente(*d);
    }
    qryPorcentuais.setConnection(&ModuloDados->Empresa);
    qryPorcentuais.setTag(0);
    // Batch locking keeps changed rows in the dataset until the batch is sent, so the percentages
    // can be saved, or dropped, along with their template.
    qryPorcentuais.setLockType(db::LockType::BatchOptimistic);
    qryPorcentuais.setSql(QStringLiteral("select * from RatPorcentuais where Código=:Código order by ID"));
    // The :Código parameter is taken from the current template, which ties the rows to it.
    qryPorcentuais.setMasterSource(&dtsTabelaEdicao);
    qryPorcentuais.beforeOpen.set([this](db::Dataset &d) { DoBeforeOpen(d); });
    // The handler calls DoAfterOpen itself so that the base class still does its part. Código is
    // not a grid column, so it must not be required of a row typed there.
    qryPorcentuais.afterOpen.set([this](db::Dataset &d) {
        DoAfterOpen(d);
        if (db::Field *codigo = d.findField(QStringLiteral("Código")))
            codigo->setRequired(false);
    });
    // Each tuple is a description field, the column it depends on, and the dataset, key and result
    // that resolve it. "Centro de Custos" is searched in CONTACC and shows A09_DESCST.
    for (auto [nome, chave, tabela, chaveDaTabela, resultado] :
         {std::tuple{"A09_DESCST", "Centro de Custos", &qryCCusto, "CONTACC", "A09_DESCST"},
          std::tuple{"DESCEVENTO", "Categoria", &qryCategoria, "CONTAEV", "DESCEVENTO"}}) {
        db::Field &f = qryPorcentuais.addField(QString::fromUtf8(nome), db::FieldType::String, 60);
        f.setKind(db::FieldKind::Lookup);
        f.keyFields = QString::fromUtf8(chave);
        f.lookupDataset = tabela;
        f.lookupKeyFields = QString::fromUtf8(chaveDaTabela);
        f.lookupResultField = QString::fromUtf8(resultado);
    }
    AdicionarComponente(dtsPorcentuais);
    AdicionarComponente(qryPorcentuais);

    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from Rateio"), QStringLiteral("where Código=:CHAVE")});
    for (TDBEdicao *e : findChildren<TDBEdicao *>())
        e->Loaded();
    // The template comes first because the percentages take their parameter from it, and the
    // lookups come before the rows that need their descriptions.
    TabelaEdicao.open();
    qryCCusto.open();
    qryCategoria.open();
    qryPorcentuais.open();
    Inicializar();
}

// The grid and edits are deleted while the datasets and data sources they use, which are members
// here, still exist.
TEdicaoRateioCC::~TEdicaoRateioCC()
{
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

// A list that is not active is left closed: its next opening reads the current rows anyway. An
// active one still holds the old rows, so it is closed and opened to show the change.
void TEdicaoRateioCC::ReabrirTabelasDeRateio()
{
    if (!MDConsultas || !MDConsultas->qryRateio.isActive())
        return;
    TAmpulheta ampulheta;
    MDConsultas->qryRateio.close();
    MDConsultas->qryRateio.open();
}

void AbrirEdicaoRateioCC(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEdicaoRateioCC(ui::mainWindow(), std::move(solicitante)));
}
