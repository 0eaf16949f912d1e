#pragma once
#include <QDate>
#include <QString>

namespace database {

// Installs on every new session the functions the works read their costs and prices by:
// - ObterCustoUnitarioServico(row): the unit cost of a row of ServiçosObra, the sum of its items'
//   costs: materials and sundries Qtde × Valor; labour Qtde × Valor over the row's Produção;
//   equipment (Qtde × FatorProdutivo × Valor + Qtde × (1 − FatorProdutivo) × CustoImprodutivo)
//   over Produção. A Produção null or 0 counts 1, a factor left empty counts 1, an empty value 0.
//   0 for a row without items; to six places;
// - ObterBDI(works): the works' own BDI when it keeps one, else (direct cost + indirect cost)
//   over (1 − the rates' sum %) over the direct cost, to four places (a remainder above .4999
//   rounds up); 1 without direct cost; null when the rates reach 100 %;
// - ObterPrecoUnitarioServicoInformandoBDI(row, factor): the unit cost times the row's own BDI,
//   else the factor given; ObterPrecoUnitarioServico(row) with the works' ObterBDI;
// - ObterServicoPrincipal(row): the spreadsheet row at the top of the row's auxiliary chain.
// - ObterQtdeInsumoObra(input, works), ObterValorOrçadoInsumoObra(input, works): the input's
//   budgeted quantity (ListaDeInsumos) and its largest unit value in the works' items, 0 when the
//   works did not budget it; ObterSaldoInsumoObra and ObterSaldoPedidoInsumoObra: that quantity
//   less what the works' payables (orders) bought of it;
// - ObterDataInicialCronogramaObra(row), ObterDataFinalCronogramaObra(row): the first and last day
//   of a schedule row's period (its month of the works; the day typed, else the month's first or
//   last); ObterBarra(first, last): BarraDoCronograma.
// PostgreSQL has the same functions in the database's own; safe to call again.
void RegistrarFuncoesDasObras();

// The cost of one item per unit of its row, as a SQL expression over the item `i`
// (ItensServiçoObra), its row `s` (ServiçosObra) and its input `r` (REF): the one formula the
// functions and the editor's totals share.
const char *ExpressaoDoCustoDoItem();

// The schedule report's bar of a period: 31 characters, one a day of the first date's month,
// "#" from the first date to the last, blank elsewhere; empty for a missing date.
QString BarraDoCronograma(const QDate &inicio, const QDate &final);

// The rounding every works function shares: `casas` places, a remainder above .4999 of the last
// place adding one unit of it (half away from zero).
double ArredondarObra(double valor, int casas);

}
