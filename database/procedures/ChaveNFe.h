#pragma once
#include <QString>

namespace database {

// The modulo-11 check digit of an NF-e access key's first 43 digits: weights 2 to 9 from the
// right, 0 when the remainder is 0 or 1, else 11 minus it. Empty for a text that is not 43 digits.
QString DigitoDaChaveNFe(const QString &chave);

// Installs the scalar function DacMod11NFe(key) on every new session, and the text functions of
// the NF-e's prints: TrocaCaracter(text, character, replacement) (every occurrence replaced),
// padleft and padright(text, width, fill character) (filled to the width; a longer text whole).
void RegistrarFuncaoDacMod11NFe();

}
