#pragma once

namespace database {

// The sales order's total check: VerificaTotitensPedVenda gives the item total stored in the
// order's header and the sum of its items as the editor computes it.
void RegistrarProcedimentosDosPedidosDeVenda();

}
