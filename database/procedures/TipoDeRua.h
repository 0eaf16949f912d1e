#pragma once

namespace database {

// `TipoRua`(address): the street type an address starts with, the text before its first blank
// ("Rua dos Goitacazes" gives "Rua"); empty for an address of one word. A PL/pgSQL body on
// PostgreSQL gives the same.
void RegistrarFuncaoTipoRua();

}
