#pragma once
// The characteristics a product group's products carry: those linked to the group or to any of
// its leading parts. The product editor and the product lookup show them the same way.
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}
class TInspetorDeDados;

namespace pd {

// The names, distinct and by characteristic, of the characteristics linked through CaracGrupo
// to the existing groups whose codes are leading parts of `grupo` (none for an empty group).
QStringList CaracteristicasDoGrupo(db::Connection &conexao, const QString &grupo);

// Shows the inspector's lines named after those characteristics and hides the others; the
// inspector itself is hidden when no line is shown. Returns how many are shown.
int MostrarCaracteristicasDoGrupo(TInspetorDeDados &inspetor, db::Connection &conexao, const QString &grupo);

}
