#pragma once
#include <QString>

namespace db {
class Dataset;
}

namespace cm {

// Refuses, naming its line, an item that has neither a product nor a text of its own: it would
// be saved as a line nobody can read. A line the operator left blank is taken out first.
void RecusarItemSemProduto(db::Dataset &itens, const QString &produto, const QString &texto, const QString &legendaDoTexto);

}
