#pragma once
// What the financial listings read of the change log and of the discounts, on both engines:
// DataUltimoValorCampo(table, key, column) and ResponsavelUltimoValorCampo(table, key, column),
// when a column of a row last changed and who changed it (the latest RegTab row, none when the
// change was never logged); ObterBaixaEstorno(receivable, kind), the receivable's discount
// record for 'D' (its latest row of kind "Desconto" naming it in NUMDESC) and, for 'B', that
// record when the receivable was written off.
#include <QString>

namespace database {

void RegistrarFuncoesDasListagens();
QString FuncoesDasListagensPostgres();

}
