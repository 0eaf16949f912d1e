#pragma once

#include <QString>

namespace database {

// The cash flow's rows of the difference between a receivable's gross value and what it
// receives net of its retained taxes: ListaDiferençaValorBrutoEImpostos() gives, for every
// receivable whose gross value (VALORLCTO) is above its value, the difference twice on the
// document's categories and cost centres by their share, once received ('+') and once paid
// ('-') as the taxes, dated and situated as the document, so the flow shows the gross value and
// the taxes and its balance is unchanged.
// dbo.BuscarValorMoeda(moeda, data): the value of one unit of a currency or index on its last
// quotation up to the date (1 for no currency); none fails the statement with "Valor não
// encontrado em <data> para a moeda <moeda>".
void RegistrarFuncoesDoFluxoDeCaixa();
// The same function for PostgreSQL.
QString FuncoesDoFluxoDeCaixaPostgres();

}
