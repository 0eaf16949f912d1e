/*
 * Shows a small modal grid of rate rows, Data and Taxa, over a dataset that belongs to the caller.
 * The dialog writes nothing to the database itself: its button posts a row still being typed into
 * that dataset and closes. The data source made here joins the grid to the dataset and lives as
 * long as the dialog.
 */
#include "assets/EdicaoBensTaxas.h"

#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Modal.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TEdicaoBensTaxas::TEdicaoBensTaxas(QWidget *dono, db::Dataset &taxas) : QDialog(dono), taxas_(taxas)
{
    setObjectName(QStringLiteral("EdicaoBensTaxas"));
    setWindowTitle(QString::fromUtf8("Taxas de depreciação por vigência"));
    fonte_ = new db::DataSource(&taxas_);
    auto *l = new QVBoxLayout(this);
    grdTxDepBem = new TGradeEdicao(this);
    grdTxDepBem->setObjectName(QStringLiteral("grdTxDepBem"));
    grdTxDepBem->setDataSource(fonte_);
    grdTxDepBem->setSelected({QString::fromUtf8("Data\t12\tInício da vigência"), QString::fromUtf8("Taxa\t12\tTaxa de depreciação (%)")});
    // Kept so that SomenteLeitura(false) gives back the triggers the grid started with.
    gatilhos_ = grdTxDepBem->editTriggers();
    l->addWidget(grdTxDepBem, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    botoes->addWidget(btnFechar);
    l->addLayout(botoes);
    // a row being typed is kept in the caller's dataset, saved with the asset
    connect(btnFechar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoBensTaxas::btnFecharClick"), [this] {
                // Only Edit and Insert have a pending row to post. A post that raises skips the
                // lines below, so the dialog isn't closed over a refused row.
                if (taxas_.state() == db::DatasetState::Edit || taxas_.state() == db::DatasetState::Insert)
                    taxas_.post();
                done(int(ui::ModalResult::Ok));
                ui::setModalResult(this, int(ui::ModalResult::Ok));
            }));
    resize(360, 260);
}

TEdicaoBensTaxas::~TEdicaoBensTaxas()
{
    // The grid goes before the source it shows. Left to Qt, a child widget is deleted only after
    // this body, when fonte_ would already be freed.
    delete grdTxDepBem;
    grdTxDepBem = nullptr;
    delete fonte_;
}

void TEdicaoBensTaxas::SomenteLeitura(bool sim)
{
    grdTxDepBem->setEditTriggers(sim ? QAbstractItemView::NoEditTriggers : gatilhos_);
}
