/*
 * Shows equipment models, the equipment of the chosen model and the maintenance items of the
 * chosen equipment's plan, with nothing editable. The three queries form a chain: a move in the
 * models reopens the equipment, and a move in the equipment reopens the items. Both lower queries
 * take the model code as parameter, and the items also take the plan number found with the
 * equipment row, so they must be reopened in that order.
 */
#include "fleet/modelos/ConsultaModeloEquipamento.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/MdiHost.h"

#include <QLabel>
#include <QVBoxLayout>

// Prepares queries and grids first, connects the scroll handlers next and opens the models last,
// so that the first row already drives the chain. Without ModuloDados the window stays empty.
TConsultaModeloEquipamento::TConsultaModeloEquipamento(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ConsultaModeloEquipamento"));
    setWindowTitle(QStringLiteral("Consulta de Modelos de Equipamentos"));
    for (db::Dataset *d : {&qryModelos, &qryEquipamentos, &qryItens}) {
        d->setLockType(db::LockType::ReadOnly);
        if (ModuloDados)
            d->setConnection(&ModuloDados->Empresa);
    }
    qryModelos.setSql(QString::fromUtf8("select CODIGO, DESCRICAO, Ativo, Fabricante, Fantasia, Seqüência, Grupo, CAPACIDADE, Combustível, INDICEANT, "
                                        "INDICEATR from MODELOSM order by DESCRICAO, CODIGO"));
    // The plan of each equipment is worked out by the database function and comes with the row,
    // ready for AbrirItens. The inner join leaves out equipment with no row in Veículo.
    qryEquipamentos.setSql(QString::fromUtf8("select E.Prefixo, E.Veículo, E.Descrição, E.Complemento, E.Ambiente, V.AnoModelo, "
                                             "dbo.FBuscarPlanoIntervencao(E.Veículo) as Plano from Equipamentos E "
                                             "inner join Veículo V on V.Veículo = E.Veículo where E.Modelo = :Modelo order by E.Prefixo"));
    // Left joins keep an item whose compartment, service or intervention has no match; its
    // description is just blank. An item with no plan counts as plan 0, so :Plano = 0 brings both
    // the null and the 0 ones.
    qryItens.setSql(QString::fromUtf8("select I.HORAS, I.COMPARTIMENTO, C.DESCRICAO as DescComp, I.SERVICO, S.DESCRICAO as DescServ, "
                                      "T.Descrição as Intervencao from ITPLANOINTERVSM I left join COMPARTSM C on C.CODIGO = I.COMPARTIMENTO "
                                      "left join TABSER S on S.CODIGO = I.SERVICO left join IntMan T on T.Ordem = I.INTERV "
                                      "where I.MODELO = :Modelo and coalesce(I.PLANO, 0) = :Plano order by I.HORAS, C.DESCRICAO"));

    auto *raiz = new QVBoxLayout(this);
    grdModelos = new ui::DatasetGrid(this);
    grdModelos->setObjectName(QStringLiteral("grdModelos"));
    grdModelos->setSelected({QStringLiteral("CODIGO\t10\tModelo"), QString::fromUtf8("DESCRICAO\t30\tDescrição"), QStringLiteral("Ativo\t5\tAtivo"),
                             QStringLiteral("Fabricante\t8\tFabricante"), QStringLiteral("Fantasia\t15\tFantasia"),
                             QString::fromUtf8("Seqüência\t12\tSequência"), QStringLiteral("Grupo\t10\tGrupo"), QStringLiteral("CAPACIDADE\t10\tCapacidade"),
                             QString::fromUtf8("Combustível\t12\tCombustível"), QStringLiteral("INDICEANT\t8\tAntecipação"),
                             QStringLiteral("INDICEATR\t8\tAtraso")});
    grdModelos->setDataSource(&dtsModelos);
    raiz->addWidget(grdModelos, 2);
    grdEquipamentos = new ui::DatasetGrid(this);
    grdEquipamentos->setObjectName(QStringLiteral("grdEquipamentos"));
    grdEquipamentos->setSelected({QStringLiteral("Prefixo\t10\tPrefixo"), QString::fromUtf8("Veículo\t8\tVeículo"),
                                  QString::fromUtf8("Descrição\t40\tDescrição")});
    grdEquipamentos->setDataSource(&dtsEquipamentos);
    raiz->addWidget(grdEquipamentos, 1);
    lblEquipamento = new QLabel(this);
    lblEquipamento->setObjectName(QStringLiteral("lblEquipamento"));
    // The label shows text from the database, and plain format keeps anything that looks like
    // markup in it literal.
    lblEquipamento->setTextFormat(Qt::PlainText);
    QFont negrito = lblEquipamento->font();
    negrito.setBold(true);
    lblEquipamento->setFont(negrito);
    raiz->addWidget(lblEquipamento);
    grdItens = new ui::DatasetGrid(this);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    grdItens->setSelected({QStringLiteral("HORAS\t8\tPeriodicidade"), QStringLiteral("COMPARTIMENTO\t10\tCompartimento"),
                           QString::fromUtf8("DescComp\t25\tDescrição do compartimento"), QString::fromUtf8("SERVICO\t10\tServiço"),
                           QString::fromUtf8("DescServ\t30\tDescrição do serviço"), QString::fromUtf8("Intervencao\t20\tIntervenção")});
    grdItens->setDataSource(&dtsItens);
    raiz->addWidget(grdItens, 2);
    resize(860, 600);

    qryModelos.afterScroll.set([this](db::Dataset &) { AbrirEquipamentos(); });
    qryEquipamentos.afterScroll.set([this](db::Dataset &) { AbrirItens(); });
    InicializarCustomizacao();
    if (ModuloDados) {
        qryModelos.open();
        // Called directly so that the lower grids and the label are also set when there is no
        // model to scroll to.
        AbrirEquipamentos();
    }
}

// Needed because members are destroyed before the QWidget base deletes its children. Direct
// children suffice, since each deletes its own.
TConsultaModeloEquipamento::~TConsultaModeloEquipamento()
{
    // the grids go before the datasets they show
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

// Reopens the equipment for the current model. The parameter is taken when the query opens, hence
// close, set, open.
void TConsultaModeloEquipamento::AbrirEquipamentos()
{
    qryEquipamentos.close();
    qryEquipamentos.paramByName(QStringLiteral("Modelo"))
        .setValue(qryModelos.isActive() && !qryModelos.isEmpty() ? qryModelos.fieldByName(QStringLiteral("CODIGO")).value() : QVariant(QString()));
    qryEquipamentos.open();
    // A model without equipment may bring no scroll, so the items are refreshed here as well;
    // otherwise those of the former model would stay on screen.
    AbrirItens();
}

// Brings the label and the items in line with the current equipment, and also handles the case of
// there being none.
void TConsultaModeloEquipamento::AbrirItens()
{
    const bool temEquipamento = qryEquipamentos.isActive() && !qryEquipamentos.isEmpty();
    if (temEquipamento) {
        const QString complemento = qryEquipamentos.fieldByName(QStringLiteral("Complemento")).asString().trimmed();
        // A blank complement is shown as "Básico": with Ambiente "Mina" and AnoModelo 2015 the
        // label reads "Plano:  Complemento: Básico Ambiente: Mina Ano: 2015". The three texts go
        // in one arg call, so a percent sign in one of them is not replaced.
        lblEquipamento->setText(QStringLiteral("Plano:  Complemento: %1 Ambiente: %2 Ano: %3")
                                    .arg(complemento.isEmpty() ? QString::fromUtf8("Básico") : complemento,
                                         qryEquipamentos.fieldByName(QStringLiteral("Ambiente")).asString().trimmed(),
                                         qryEquipamentos.fieldByName(QStringLiteral("AnoModelo")).asString().trimmed()));
    } else {
        lblEquipamento->clear();
    }
    qryItens.close();
    qryItens.paramByName(QStringLiteral("Modelo"))
        .setValue(qryModelos.isActive() && !qryModelos.isEmpty() ? qryModelos.fieldByName(QStringLiteral("CODIGO")).value() : QVariant(QString()));
    // no equipment, no plan to show
    qryItens.paramByName(QStringLiteral("Plano")).setValue(temEquipamento ? qryEquipamentos.fieldByName(QStringLiteral("Plano")).asInteger() : -1);
    qryItens.open();
}

void AbrirConsultaModeloEquipamento(std::unique_ptr<TSolicitante> solicitante)
{
    // Covers the constructor too, where the queries are opened.
    TAmpulheta ampulheta;
    MostrarForm(new TConsultaModeloEquipamento(ui::mainWindow(), std::move(solicitante)));
}
