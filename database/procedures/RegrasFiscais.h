#pragma once
// dbo.FBuscarDadosIcmsProduto and dbo.FBuscarCSTExcecoes: functions of the database that return
// the ICMS data of a product in an operation and its CSTs for a CFOP, from the rule tables
// "RegraICMSProduto" and "RegraCSTExcecao". A rule names the product, its group or neither; a
// state, an application or a CFOP "*" stands for any; of the rules that fit, the most specific
// wins (the product over its group over any, then an exact origin, destination, application
// or CFOP), the oldest among equals. No exception gives the product's own CSTs.

namespace database {

void RegistrarFuncoesDasRegrasFiscais();

}
