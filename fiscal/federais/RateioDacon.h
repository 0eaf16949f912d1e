#pragma once
// The PIS/COFINS by DACON line: a document's item sum spread over its cost-centre lines in
// proportion to each line over the sum of the lines, and the fixed rates on the shares. Amounts
// in whole cents.
#include <QString>

#include <cstdint>
#include <vector>

namespace fiscal::federais {

// The fixed rates of these reports, in hundredths of a percent.
constexpr int kPISDacon = 165;
constexpr int kCOFINSDacon = 760;

// The item sum's share of each cost-centre line (line / Σ lines), rounded to the cent with the
// last line taking the remainder, so the shares add up to the sum. Raises, naming the document,
// when the lines add up to nothing.
std::vector<std::int64_t> RatearPorCentroDeCusto(std::int64_t soma, const std::vector<std::int64_t> &linhas, qint64 documento);

// A share at a rate in hundredths of a percent, to the cent.
std::int64_t TributoDaParte(std::int64_t centavos, int taxaEmCentesimos);

}
