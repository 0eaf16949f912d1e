#pragma once
#include <QString>

namespace database {

// The check character of a bank's number for the collection booklets: the digits right-aligned
// over 100 places, weights 9 down to 2 from the right, again and again; the sum modulo 11, "X"
// for 10. A number with anything but digits has none (empty).
QString DigitoNossoNumero(const QString &numero);

// The database's DigitoNossoNumero(number), the same on both engines.
void RegistrarFuncoesDaCobranca();

}
