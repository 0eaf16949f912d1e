#pragma once

namespace database {

// Installs on every new session ObterLocalBem(asset, date) and ObterCentroDeCustoBem(asset,
// date): the place and the cost centre of an asset at the date, from the BensContacc row with
// the greatest start not after it, else the asset's own LOCAL or CONTACC; ObterTaxaBem(asset,
// date) likewise from TXDEPBEM, else TAXADEP. The asset reports' figures of the date's month
// (asset, date): ObterBaixaBem, ObterAdiçãoBem, ObterDepreciacaoBem and ObterReavaliacaoBem
// (VALORDP of the month's '8'/'9'/'A', '0', '1' lines of group '0' and '2' lines of group '1'),
// ObterAdiçãoAcumuladaBem and ObterReavaliacaoAcumuladaBem up to the month's end,
// ObterTransferenciaBem and ObterTransferenciaAcumuladaBem (the cost balance of the month of each
// transfer); ObterContaDoBem (the account at the date after the transfers made by then) and
// ObterProximaVigencaBem (the next start of BensContacc after the date, null when none). Safe to
// call again.
void RegistrarFuncoesDosBens();

}
