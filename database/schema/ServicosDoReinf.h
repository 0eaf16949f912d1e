#pragma once
#include <vector>

namespace database::esquema {

// One type of the EFD-Reinf's classification of the services provided by labour assignment or
// contract work: the code a product keeps (`REF.COD_SER_REINF`) and its text.
struct TipoDeServicoDoReinf {
    const char *codigo;     // CÓDIGO, nine digits
    const char *descricao;  // Descrição
};

const std::vector<TipoDeServicoDoReinf> &TiposDeServicoDoReinf();

// The statements that put the list into cod_ser_reinf, one per type, each leaving a code already
// there as it is ("{s}." the schema, as every revision step).
const char *InsercaoDosTiposDeServicoDoReinf();

}
