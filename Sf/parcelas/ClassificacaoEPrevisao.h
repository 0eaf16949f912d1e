#pragma once
// Which classification tab a document shows, the sum of its categories, and the forecast
// features: the kinds that have them and the summary of a forecast a cost-centre line names.
#include <QDate>
#include <QString>

class TEdicaoDocFinanceiro;
namespace db {
class Dataset;
}

namespace sf {

// A forecast never classifies by category, a standard document always; the others as the
// company binds cost centres to categories.
bool ClassificacaoPorCategoriaConfigurada(int tipo, bool usarCCVincCat);

// The forecast features by kind and by the company's `UsarPrevisão`: "S" both sides, "P"
// payables, "R" receivables.
bool PrevisaoAtivaDoTipo(int tipo, bool receber, const QString &usarPrevisao);

// At construction: with the forecast features the internal number's label shortens and
// "Realizar" shows.
void ConfigurarPrevisao(TEdicaoDocFinanceiro &editor);

// With forecasts, the editor's cost-centre lines show their forecast (`InfoPrev`, "Previsão")
// and Alt+Down, F4 or a double click on that cell chooses one among the side's forecasts,
// whatever the category and cost centre; the choice goes into the line's `NUMPREV`. Called
// once the editor has its forecast service, before its details open.
void LigarPrevisaoDosCentrosDeCusto(TEdicaoDocFinanceiro &editor);

// The text of a cost-centre line's forecast: its history, value, due date and number; empty
// for a line without forecast.
QString InfoPrevisao(int numprev, const QString &historico, double valor, const QDate &vencimento);
// The same read from the forecast document of the editor's side.
QString InfoPrevisaoDoDocumento(const TEdicaoDocFinanceiro &editor, int numprev);

// The sum of the category lines' VALOR; the position is kept and an error is raised, not
// swallowed with a partial sum.
double SomarCategorias(db::Dataset &categorias);

} // namespace sf
