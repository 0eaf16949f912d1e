/*
 * Shows a modal window whose inspector edits further characteristics directly in the current item
 * row. The caller owns both datasets and the data source, which must outlive the window; Preparar
 * connects them before it is shown, and the destructor disconnects them.
 */
#include "sales/OutrasCaracteristicasDoOrcamento.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/forms/edicao/AgregarCampos.h"
#include "Repositorio/forms/edicao/InspetorDeDados.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TEdicaoOrcamentoOutrasCaracteristicas::TEdicaoOrcamentoOutrasCaracteristicas(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("EdicaoOrcamentoOutrasCaracteristicas"));
    setWindowTitle(QStringLiteral("Outras características"));
    auto *v = new QVBoxLayout(this);
    dtiCaracteristicas = new TInspetorDeDados(this);
    dtiCaracteristicas->setObjectName(QStringLiteral("dtiCaracteristicas"));
    v->addWidget(dtiCaracteristicas, 1);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    auto *barra = new QHBoxLayout;
    barra->addStretch();
    barra->addWidget(btnFechar);
    v->addLayout(barra);
    // Closing reports Cancel, yet undoes nothing here: what was edited is already in the item row.
    connect(btnFechar, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Cancel)); });
    resize(380, 320);
}

TEdicaoOrcamentoOutrasCaracteristicas::~TEdicaoOrcamentoOutrasCaracteristicas()
{
    // The data source belongs to the caller and lives on, so the inspector lets go of it before
    // being destroyed.
    dtiCaracteristicas->DefinirDataSource(nullptr);
}

void TEdicaoOrcamentoOutrasCaracteristicas::Preparar(db::Dataset &caracteristicas, db::Dataset &item, db::DataSource &fonteDoItem)
{
    // The source is attached first, then the inspector's lines are configured from the
    // characteristics and the item.
    dtiCaracteristicas->DefinirDataSource(&fonteDoItem);
    TAgregarCampos::ConfigurarItensDoInspector(caracteristicas, item, *dtiCaracteristicas);
}

namespace sales {

void MostrarOutrasCaracteristicas(db::Dataset &caracteristicas, db::Dataset &item, db::DataSource &fonteDoItem, QWidget *dono)
{
    TAmpulheta ampulheta;
    // The window lives on the stack, so it is gone once the modal loop returns.
    TEdicaoOrcamentoOutrasCaracteristicas janela(dono);
    janela.Preparar(caracteristicas, item, fonteDoItem);
    ui::runModal(&janela);
}

}
