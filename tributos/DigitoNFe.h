#pragma once
// The check digit of an electronic invoice's access key (modulo 11 over weights 2 to 9 from the
// right; a remainder of 0 or 1 gives 0).
#include <QStringView>

// The digit of the 43 leading digits of a key; -1 when the text is not 43 digits.
int CalculaDigitoNFe(QStringView chave43);
