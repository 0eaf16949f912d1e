#pragma once
// What the import of a supplier's NF-e as a payable checks before it writes: a key that a
// payable already carries is refused, at the import and again at the document's save.
#include <QString>

namespace db {
class Connection;
}

namespace dfe {

// "A NF-e <chave> já foi importada no documento <numint>" when a payable other than `exceto`
// carries the key; empty otherwise.
QString RecusaDaNFeJaImportada(db::Connection &empresa, const QString &chave, qint64 exceto = 0);

} // namespace dfe
