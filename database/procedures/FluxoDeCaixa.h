#pragma once

namespace database {

// The cash flow's rows of the difference between a receivable's gross value and what it
// receives net of its retained taxes: ListaDiferençaValorBrutoEImpostos() gives, for every
// receivable whose gross value (VALORLCTO) is above its value, the difference twice on the
// document's categories and cost centres by their share, once received ('+') and once paid
// ('-') as the taxes, dated and situated as the document, so the flow shows the gross value and
// the taxes and its balance is unchanged.
void RegistrarFuncoesDoFluxoDeCaixa();

}
