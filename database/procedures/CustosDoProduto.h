#pragma once
#include <QString>

namespace database {

// A product's costs from its entries, as the reports and the lookup ask them of the database:
// - CalcularCustoBruto(produto, numint): the unit cost of the product in that entry document with
//   every tax and expense kept as cost (value, IPI, expenses, ICMS ST, IPI on expenses), the
//   document's items of the product weighed by their quantities; null when the document has none.
// - CalcularCustoLiquido(produto, data): the unit cost of the product's last entry at or before
//   the moment, net of the credits its tax base takes (CalcularValorDoCustoMedio with the
//   product's base, the company's for 'U' or none); 0 without an entry.
// - CalcularCustoOriginal(produto, data): that last entry's unit value as it was bought; 0 without
//   an entry.
// The last entry is the latest entry movement (MovEstoque), the later item on the same moment.
void RegistrarFuncoesDosCustosDoProduto();

// The same three functions on PostgreSQL (part of the functions the schema installs).
QString CustosDoProdutoPostgres();

}
