#pragma once
// A standard entry ("Padrão", kind 36) kept per person as a model: copied into the document being
// written, optionally charged against the month's forecast generated from it, and handed to the
// forecast generator.
#include <QDate>
#include <vector>

class TEdicaoDocFinanceiro;

namespace sf {

// The standards of the document's person; refuses when there is no person or no standard.
std::vector<int> PadroesDaPessoa(TEdicaoDocFinanceiro &e);

// Copies the standard `padrao` into the document: header, one item of its value when the kind
// has items, category and cost-centre lines, and a due date; the instalments go. With `realizar`
// the cost-centre lines are those of the standard's forecast of the month of `data`, each
// charged against it. Lines are rescaled when the document's value comes out different.
void AplicarPadrao(TEdicaoDocFinanceiro &e, int padrao, bool realizar, const QDate &data);

// "Padrão": on a standard entry with one standard of the person, that standard is loaded; with
// several, or on other kinds, the operator chooses one, which is loaded or applied.
void BuscarPadrao(TEdicaoDocFinanceiro &e);

// "Gerar previsão...": the saved standard, its classification checked, handed to the forecast
// generator ("Gerar previsões"); true when forecasts were written, the standard then read again.
bool GerarPrevisoesDoPadrao(TEdicaoDocFinanceiro &e);

// The expected settlement's date and value of a new document start as its due date and value.
void DataPrevisaoEnter(TEdicaoDocFinanceiro &e);
void ValorPrevisaoEnter(TEdicaoDocFinanceiro &e);

// The links of the standard entry on the editor ("Padrão", "Gerar previsão...") and the
// expected settlement's fields.
void LigarPadrao(TEdicaoDocFinanceiro &e);

} // namespace sf
