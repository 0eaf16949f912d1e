/*
 * Shows the allocations of one asset in a grid over a dataset the caller lends by reference. Edits
 * go straight into that dataset; closing with the button posts a row still being typed and ends
 * the dialog with Ok. The dataset must outlive the dialog, which owns only the data source and the
 * controls.
 */
#include "assets/vigencias/EdicaoBensContacc.h"

#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TEdicaoBensContacc::TEdicaoBensContacc(QWidget *dono, db::Dataset &alocacoes) : QDialog(dono), alocacoes_(alocacoes)
{
    setObjectName(QStringLiteral("EdicaoBensContacc"));
    setWindowTitle(QString::fromUtf8("Centros de custo alocados por vigência"));
    fonte_ = new db::DataSource(&alocacoes_);
    // an allocation starts in a month: its date is shown as the month it starts
    if (db::Field *data = alocacoes_.isActive() ? alocacoes_.findField(QStringLiteral("Data")) : nullptr)
        data->setDisplayFormat(QStringLiteral("mmmm/yyyy"));
    auto *l = new QVBoxLayout(this);
    grdBensContacc = new TGradeEdicao(this);
    grdBensContacc->setObjectName(QStringLiteral("grdBensContacc"));
    grdBensContacc->setDataSource(fonte_);
    grdBensContacc->setSelected({QString::fromUtf8("Data\t12\tInício da vigência"), QStringLiteral("Contacc\t16\tCentro de Custo"),
                                 QString::fromUtf8("A09_DESCST\t30\tDescrição\tT"), QStringLiteral("Local\t6\tLocal")});
    l->addWidget(grdBensContacc, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    botoes->addWidget(btnFechar);
    l->addLayout(botoes);
    // a row being typed is kept in the caller's dataset, saved with the asset
    connect(btnFechar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoBensContacc::btnFecharClick"), [this] {
                // A post that throws skips done(), so the dialog stays open on the row.
                if (alocacoes_.state() == db::DatasetState::Edit || alocacoes_.state() == db::DatasetState::Insert)
                    alocacoes_.post();
                done(int(ui::ModalResult::Ok));
                ui::setModalResult(this, int(ui::ModalResult::Ok));
            }));
    resize(420, 260);
}

// The grid reads through fonte_, so it goes first. fonte_ has no parent to delete it, and the
// dataset is the caller's.
TEdicaoBensContacc::~TEdicaoBensContacc()
{
    delete grdBensContacc;
    grdBensContacc = nullptr;
    delete fonte_;
}
