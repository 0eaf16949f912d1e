#pragma once
#include <QString>
#include <vector>

namespace database::esquema {

// One subitem of the national list of services (the annex of the ISS law): the code a product
// keeps (four digits, "1401"), the same code as the fiscal files write it ("14.01") and its text.
struct ItemDaListaDeServicos {
    const char *item;       // COD_SER
    const char *codigo;     // CODIGO
    const char *descricao;  // DESCRICAO, at most 250 characters
};

const std::vector<ItemDaListaDeServicos> &ItensDaListaDeServicos();

// The statements that put the list into COD_SER, one per subitem, each leaving a code already
// there as it is ("{s}." the schema, as every revision step).
const char *InsercaoDaListaDeServicos();

}
