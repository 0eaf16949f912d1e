#pragma once

#include <QString>

namespace database {

// The stock a product had before a day, over every place (BuscarEstoqueInicial), the company's
// own places of a branch (BuscarEstoqueInicialNaFilial, FBuscarEstoqueInicialNaFilial) or one
// place (BuscarEstoqueInicialNoLocal, FBuscarEstoqueInicialNoLocal), summed from the view
// MovEstoque; the average cost before that day at a place (BuscarCustoMedioInicialNoLocal) or a
// branch's own places weighed by their balances (BuscarCustoMedioInicialNaFilial,
// FBuscarCustoMedioInicialNaFilial); the stock at a date (through the end of that day) of a
// branch's own places (BuscarEstoqueNaFilial), and by colour at a place or a branch
// (BuscarEstoqueNoLocalCor, BuscarEstoqueNaFilialCor), with their forms before a moment
// (BuscarEstoqueInicialNoLocalCor, BuscarEstoqueInicialNaFilialCor), a movement's colour being
// its item's; the branch's average cost at a date (BuscarCustoMedioNaFilial); the date of the
// latest entry or exit (BuscarDataUltimoMovimento); and CalcularValorDoCustoMedio, the unit value an entry item
// adds to the average cost. The procedures run the same statements on both engines; the
// functions have their PostgreSQL bodies in FuncoesPostgres.
void RegistrarProcedimentosDoEstoque();

// The value of an entry item for the average cost by the product's tax base ('C' consumption or
// none: every tax is cost; 'R' resale: ICMS, PIS and COFINS are credits; 'I' industrialisation:
// IPI too). The function's second argument, the item's CodICMS, changes nothing.
double ValorDoCustoMedio(const QString &baseFiscal, double valor, double icms, double ipi, double despesas, double icmsStInc,
                         double icmsDesp, double ipiDesp, double pis, double cofins);

}
