#pragma once
// The IRRF of a month by a row of the table, to the cent: the amounts are whole cents and the
// rates exact decimals, so a bracket's boundary or the cut to the cent never moves by a float's
// error (a tax of 0.29 stays 29 cents).
#include "tributos/Consultas.h"

#include <cstdint>

namespace tributos {

// What a month withholds from: the person's receipts of the month with the one in hand.
struct MovimentoIRRF {
    std::int64_t Bruto = 0;     // the month's gross income, in cents
    double ReducaoBase = 0;     // the reduction of the base, in percent
    std::int64_t INSS = 0;      // the month's INSS withheld, in cents
    int Dependentes = 0;
    std::int64_t Retido = 0;    // the month's IRRF already withheld, in cents
    std::int64_t Minimo = 0;    // below this no IRRF is withheld, in cents
};

// The base reduced by the larger of the simplified deduction and the dependants', the bracket's
// rate less its deduction, the month's reduction of the row, less what the month already
// withheld; cut to the cent, 0 when nothing is left or it is below the minimum.
std::int64_t IRRFPelaTabela(const TabelaIRRF &tabela, const MovimentoIRRF &movimento);

}
