#pragma once
#include <QString>

namespace database {

// The routines purchasing calls: VerificaTotitensPedido (the stored header total of an order
// against the total of its stored items), BuscarPrecoCompra (a product's purchase price) and the
// scalar function CalculaSaldoDePedidosOS (what is still open of a service order); for the
// quotation maps AutorizarMapaCotacao (an item's purchase authorisation), AtualizarValor (a value
// corrected by an index's daily values) and the scalar function VerificaSeOSEstaAberta.
void RegistrarProcedimentosDasCompras();

// The statement that gives, per requisition item, the served quantity (`QTDEAtendida`), the
// pending one (`QTDEFaltaAtender`) and what the place's stock can serve now (`QTDEAtender`,
// null without a stock row). Every reader of requisition items takes its columns from here;
// ":Numero" is the requisition.
QString ConsultaDasQuantidadesDaRequisicao();

}
