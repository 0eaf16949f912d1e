/*
 * Fills a dialog with the item lines of one DOCPAG document and shows them in a grid. The
 * constructor sets up the query, the columns and the data source without opening anything;
 * MostrarItens then binds the document's number, opens the query and captions the window, so it
 * has to be called before there is anything to see.
 */
#include "Sf/consultas/MostraDocpagIt.h"

#include "Repositorio/core/ModuloDados.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DatasetGrid.h"

#include <QVBoxLayout>

TMostraDocpagIt::TMostraDocpagIt(QWidget *owner)
    : QDialog(owner), itens_(std::make_unique<db::Dataset>(QStringLiteral("qryDocpagit"))),
      fonte_(std::make_unique<db::DataSource>(itens_.get()))
{
    setObjectName(QStringLiteral("MostraDocpagIt"));
    itens_->setLockType(db::LockType::ReadOnly);
    if (ModuloDados)
        itens_->setConnection(&ModuloDados->Empresa);
    // The left join keeps an item whose NUMREF has no row in REF, with an empty description. The
    // line total is worked out here: QTDE 3 at VALOR 2.50 gives 7.50.
    itens_->setSql(QStringLiteral("select i.NUMREF, r.IDENT, i.QTDE, i.VALOR, i.QTDE * i.VALOR as [Valor total]\n"
                                  "from DOCPAGIT i left join REF r on r.NUMREF = i.NUMREF\n"
                                  "where i.NUMINT = :NUMINT\n"
                                  "order by i.id_item"));
    auto *layout = new QVBoxLayout(this);
    grdItens = new ui::DatasetGrid(this);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    grdItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdItens->setUseDatasetFields(false);
    grdItens->setSelected({QStringLiteral("NUMREF\t10\tProduto~Número"), QStringLiteral("IDENT\t40\tProduto~Descrição"),
                           QStringLiteral("VALOR\t12\tValor unitário"), QStringLiteral("QTDE\t10\tQtde"),
                           QStringLiteral("Valor total\t12\tValor total")});
    grdItens->setDataSource(fonte_.get());
    layout->addWidget(grdItens);
    resize(640, 300);
}

// The members go before QWidget deletes its children, so the grid is detached first and never
// points at a destroyed data source.
TMostraDocpagIt::~TMostraDocpagIt() { grdItens->setDataSource(nullptr); }

void TMostraDocpagIt::MostrarItens(int numint, const QString &numero)
{
    // Closed first, so a second call on the same dialog reads the new document's items.
    itens_->close();
    itens_->paramByName(QStringLiteral("NUMINT")).setValue(numint);
    itens_->open();
    setWindowTitle(QStringLiteral("Itens da nota nº ") + numero);
}
