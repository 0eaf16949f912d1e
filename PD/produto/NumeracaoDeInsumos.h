#pragma once
#include <QString>
#include <functional>

namespace db {
class Connection;
}

namespace pd {

// The next code of a works input of the class (two characters), drawn on the connection inside
// the caller's transaction: one more than the greater of the class's counter
// (NumeracaoCodigoInsumo) and the greatest numbered code of REF in that class. The counter moves
// only from the value read, so of two workstations drawing at once the later one reads again and
// takes the next code. Empty when the class is empty or its 9999 numbers are used.
// aposLer runs between the reading and the move (the tests put another workstation there).
QString SortearCodigoDeInsumo(db::Connection &conexao, const QString &classe, const std::function<void()> &aposLer = {});

}
