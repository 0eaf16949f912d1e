#pragma once

namespace database {

// `Registro74`(DATA): the inventory of the company's own places at a date, one row per branch and
// product with stock before that day (Data, Numref, Tipref, Posse "1", the branch's CNPJ,
// Inscrição and UF, Estoque, Valor at the branch's average cost, Filial). Built in the program
// on both engines, as the fiscal rows are.
void RegistrarFuncaoDoInventario();

}
