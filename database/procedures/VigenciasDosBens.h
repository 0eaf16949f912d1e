#pragma once

namespace database {

// Installs on every new session ObterLocalBem(asset, date) and ObterCentroDeCustoBem(asset,
// date): the place and the cost centre of an asset at the date, from the BensContacc row with
// the greatest start not after it, else the asset's own LOCAL or CONTACC; ObterTaxaBem(asset,
// date) likewise from TXDEPBEM, else TAXADEP. Safe to call again.
void RegistrarFuncoesDosBens();

}
