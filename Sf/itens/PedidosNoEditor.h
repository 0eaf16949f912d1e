#pragma once
// An item names the purchase order (payables) or the sales order (receivables) it delivers or
// bills: the number typed is checked against the order's state, authorisation and open balance
// of the item's product, an empty item is filled from the order line, and a receivable item is
// linked to the order line it serves.
#include <QString>

class TEdicaoDocFinanceiro;

namespace db {
class Field;
}

namespace sf {

// The product-type condition of the order lists by side, kind and product type.
QString CondicaoDoTipoDeProduto(bool receber, int tipo, const QString &tipoDoProduto);

void qryDocpagitPEDIDOValidate(TEdicaoDocFinanceiro &e, db::Field &campo);
void qryDocrecitPEDIDOValidate(TEdicaoDocFinanceiro &e, db::Field &campo);
void qryDocfinitPEDIDOChange(TEdicaoDocFinanceiro &e);
void qryDocpagitValorBrutoSVValidate(TEdicaoDocFinanceiro &e);

void RegistrarManipuladoresDosPedidos(TEdicaoDocFinanceiro &e);

// The order lookup of the item's order column: the open orders of the item's product for the
// document's supplier or customer; the one chosen is written to the item's `PEDIDO`, which its
// validation then checks. F4 or Alt+Down on the column opens it.
void edtPedidoItemMenuLookup(TEdicaoDocFinanceiro &e);
void LigarConsultaDoPedidoDoItem(TEdicaoDocFinanceiro &e);

} // namespace sf
