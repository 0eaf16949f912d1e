#pragma once
// The editor's hooks into the document tools: the classification tab's buttons, which open the
// "Classificação" dialog on the document's category and cost-centre lines, and the history
// composer of the counterpart's pattern.
class TEdicaoDocFinanceiro;

namespace sf {

// What a document classifies: the items' total for the stock kinds, the document's value
// otherwise.
double ValorParaClassificar(const TEdicaoDocFinanceiro &editor);

// A new category line, the current one changed, the current one deleted with its cost centres;
// nothing for a kind without classification or a tab without lines to change.
void NovaClassificacaoNoEditor(TEdicaoDocFinanceiro &editor);
void AlterarClassificacaoNoEditor(TEdicaoDocFinanceiro &editor);
void ExcluirClassificacaoNoEditor(TEdicaoDocFinanceiro &editor);

// Puts the three buttons on the classification tab and binds them.
void LigarBotoesDaClassificacao(TEdicaoDocFinanceiro &editor);

// The counterpart's history pattern (`HistoricoMontado`), 0 when it has none.
int PadraoDeHistoricoDaContraparte(const TEdicaoDocFinanceiro &editor);
// The composer the editor opens: the counterpart's pattern (a receivable knows only pattern 1), 0
// for none.
int ComposicaoDoHistorico(const TEdicaoDocFinanceiro &editor);
// Opens the composer of that pattern over the current history and writes what it composed;
// false, the history untouched, without a pattern or on a cancel.
bool ComporHistoricoNoEditor(TEdicaoDocFinanceiro &editor);
// Entering the history box of a counterpart with a pattern opens its composer instead of
// letting the text be typed freely.
void LigarComposicaoDoHistorico(TEdicaoDocFinanceiro &editor);

} // namespace sf
