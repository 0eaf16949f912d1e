#pragma once
// The checks of a purchase order before it is saved, in their order; the first refusal wins and
// nothing is written. A refusal is an error the operator reads; a silent stop ends the save
// without a word. Every question comes before the save's transaction.
#include <span>

class TEdicaoPedido;

namespace cm {

struct VerificacaoDoPedido {
    int Passo;
    const char *Nome;
    void (*Verificar)(TEdicaoPedido &editor);
};

std::span<const VerificacaoDoPedido> VerificacoesDoPedido();
void VerificarPedido(TEdicaoPedido &editor);

// The cost centres bound to the categories in proportion: each category gets every cost
// centre's share of the cost centres' total, the last share taking what the rounding left.
void VincularCentrosAsCategorias(TEdicaoPedido &editor);

}
