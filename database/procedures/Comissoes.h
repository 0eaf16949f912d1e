#pragma once

namespace database {

// Installs on every new session the functions the open commissions of a sales agent read:
// - CalcularComissaoVendedor(vendedor, venda): the seller's commission on a sale: the sale's
//   VALORLCTO times the seller's COMISSAO (per cent) times his share of the sale
//   ("Participação" of DOCRECVND, per cent; a share left empty is the whole sale), to the cent;
//   null when the seller is not on the sale;
// - CalcularPorcentualQuitado(numint, tabela): the settled proportion of a document of DOCREC or
//   DOCPAG: the sum of VALORPAGO over the sum of VALOR of its rows (the first instalment and the
//   further ones), 0 when they add up to nothing, and never above 1, a surcharge earning no
//   commission; null for another table;
// - VerificarComissaoVendedorBaixada(venda, vendedor): 'S' when a payment wrote the seller's
//   commission on the sale off (DOCRECVNDPAG.Paga 'S'), else 'N'.
// PostgreSQL has the same functions in the database's own; safe to call again.
void RegistrarFuncoesDasComissoes();

}
