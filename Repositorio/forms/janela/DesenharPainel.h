#pragma once
#include <QString>

class QWidget;
namespace db {
class Connection;
}

// The redesign text of a panel: a comma list of "[name]" headers, each selecting the child
// of that exact name, followed by "Property=value" lines for it, in the names and values of
// the designer's inspector.
class TDesenharPainel {
public:
    // One property line for one control. Names and class names are compared exactly; a name
    // the control's class does not take is ignored. Integers that do not read raise
    // ui::PropertyValueError; of booleans only "true" is true.
    static void AplicarPropriedades(QWidget *controle, const QString &propriedade, const QString &valor);

    // The text of the copies on the design surface that have a child of the same name in the
    // real panel; the copies stand unscrolled.
    static QString MontarTextoDeRedesenho(const QWidget *superficie, const QWidget *painel);
};

// Whether the designer handles the control's class, and a panel whose every child it handles.
bool ClasseRedesenhavel(const QWidget *controle);
bool PainelPodeSerRedesenhado(const QWidget *painel);

// The text of all the container's children, their positions as if it were not scrolled.
QString ObterFonteDeRedesenho(const QWidget *conteiner);

// Applies a text to the container's children; a scroll box is first scrolled to its origin.
// A bad value stops at its line with ui::PropertyValueError, the lines before it applied.
void AplicarRedesenho(QWidget *conteiner, const QString &texto);
// The designer's and the runtime's name for the same reader.
inline void AplicarTextoDeRedesenho(QWidget *painel, const QString &texto)
{
    AplicarRedesenho(painel, texto);
}

// Why a redesign text cannot be stored: the first integer line whose value does not read;
// empty when every line reads.
QString RecusaDoTextoDeRedesenho(const QString &texto);

// The container's named visible children take the tab order of their places, top to bottom
// and then left to right, and so do the children of each of them; the first key edit then
// comes first. A grid keeps its own.
void OrdenarTabulacao(QWidget *conteiner);

// The stored redesign of a panel of a routine: Fonte, or Parametros when Fonte is blank;
// empty when there is no row.
QString LerRedesenhoGravado(db::Connection &conexao, int idPrgAgr, const QString &painel);
// Replaces the panel's stored text, adding the row when it has none.
void GravarRedesenho(db::Connection &conexao, int idPrgAgr, const QString &painel, const QString &texto);
