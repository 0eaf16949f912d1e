#pragma once
// The requisition an exit item serves, chosen from purchasing's pickers: the item grid of a
// direct or ordinary exit offers "Selecionar item de requisição..." and "Buscar requisição do
// item...", which purchasing provides when its module registers.
#include <functional>

class TEdicaoDocFinanceiro;

namespace sf {

using EscolhaDeRequisicao = std::function<void(TEdicaoDocFinanceiro &)>;
// The two pickers; until they are set the entries are not offered.
void DefinirEscolhasDeRequisicao(EscolhaDeRequisicao selecionarItem, EscolhaDeRequisicao buscarRequisicao);

// Whether the kind's items serve requisitions (direct exit 10, exit 13).
bool TipoComRequisicao(const TEdicaoDocFinanceiro &editor);
// The two entries on the item grid's menu of such a kind.
void LigarRequisicaoDoItem(TEdicaoDocFinanceiro &editor);

} // namespace sf
