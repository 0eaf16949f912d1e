/*
 * Checks an item grid before its document is saved. The pending line is settled first, then the
 * rows are scanned up to the first one with neither product nor text; that row becomes current and
 * EErro names it, otherwise the cursor returns to where it was.
 */
#include "CM/ItensSemProduto.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

namespace cm {

namespace {

bool Vazio(const db::Field *f)
{
    // A field the dataset lacks counts as empty, and so does a numeric zero, such as a product
    // code of 0.
    return !f || f->isNull() || f->asString().trimmed().isEmpty() || (f->isNumericType() && f->asFloat() == 0);
}

}

void RecusarItemSemProduto(db::Dataset &itens, const QString &produto, const QString &texto, const QString &legendaDoTexto)
{
    if (!itens.isActive())
        return;
    if (itens.state() == db::DatasetState::Insert && Vazio(itens.findField(produto)) && Vazio(itens.findField(texto)))
        itens.cancel();
    else if (itens.state() == db::DatasetState::Insert || itens.state() == db::DatasetState::Edit)
        itens.post();
    if (itens.isEmpty())
        return;
    const db::Bookmark onde = itens.bookmark();
    int linha = 0;
    int recusada = 0;
    // Both ways out must enable the controls again, the throwing one included.
    itens.disableControls();
    for (itens.first(); !itens.eof() && !recusada; itens.next()) {
        ++linha;
        if (Vazio(itens.findField(produto)) && Vazio(itens.findField(texto)))
            recusada = linha;
    }
    if (recusada) {
        // The loop has already moved past the refused row, so the cursor is set back to it.
        itens.setRecNo(recusada);
        itens.enableControls();
        throw EErro(QString::fromUtf8("O item da linha %1 não tem produto nem %2: informe o produto ou o texto do item.")
                        .arg(recusada)
                        .arg(legendaDoTexto.toLower()));
    }
    if (itens.bookmarkValid(onde))
        itens.gotoBookmark(onde);
    itens.enableControls();
}

}
