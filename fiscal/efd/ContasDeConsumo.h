#pragma once
// Block C's utility bills: electricity (model 06), piped gas (28) and piped water (29), received
// and issued, each a C500 with its analytical lines C590.
namespace fiscal::efd {

class TGeracaoEFD;

bool TemContasDeConsumo(TGeracaoEFD &g);
// C500 per bill in the order of the work table (table, then number); a cancelled one names only
// its model, situation, series, number and date and has no C590. C590 by CST, CFOP and rate.
void EscreverContasDeConsumo(TGeracaoEFD &g);

}
