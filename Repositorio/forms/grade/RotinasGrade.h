#pragma once
#include <QString>
#include <functional>

class QWidget;
namespace db {
class Dataset;
}
namespace ui {
class DatasetGrid;
}

// Routines over a grid's column entries: Selected "field\twidth\ttitle\tflag[\trest]" (flag
// "T" is read-only) and ControlType "field;kind;control[;...]". A column is the first entry
// whose field matches without regard to case; a column that does not exist is ignored.

// Splits a Selected entry; somenteLeitura is 'S' or 'N'.
void DecomporCampoSelecionado(const QString &entrada, QString &campo, int &largura, QString &titulo,
                              QChar &somenteLeitura, QString &resto);

bool CampoGradeSomenteLeitura(const ui::DatasetGrid &grade, const QString &campo);
// Both also set "ReadOnly" of the column's embedded control.
void MarcarCampoGradeSomenteLeitura(ui::DatasetGrid &grade, const QString &campo);
void DesmarcarCampoGradeSomenteLeitura(ui::DatasetGrid &grade, const QString &campo);
void AlterarTituloCampoGrade(ui::DatasetGrid &grade, const QString &campo, const QString &titulo);
void RemoverCampoSelecionadoGrade(ui::DatasetGrid &grade, const QString &campo);
// Replaces the first column whose entry begins with `inicio` (a field, or a field with its
// width and title), up to a tab or the entry's end; false when none does.
bool SubstituirColunaDoGrid(ui::DatasetGrid &grade, const QString &inicio, const QString &definicao);
// The embedded edit control of the column, among the components of the grid's owner.
QWidget *ObterControleCampoGrade(const ui::DatasetGrid &grade, const QString &campo);

// Posts the pending edit of the grid's dataset: a row in edit, or an inserted row with some
// value typed (a blank new row is left alone). A failed post gives the grid the focus and
// raises on.
void GravarEdicaoGrade(ui::DatasetGrid &grade);

// Prints the rows of the grid's dataset as the generic listing under `titulo`. The listing
// belongs to the report framework, above the forms: it registers itself here; until then
// this raises EErro "Impressão de listas ainda não está disponível".
void ImprimirListagemGrade(ui::DatasetGrid &grade, const QString &titulo);
// The same listing over a dataset a window filled itself.
void ImprimirListagem(db::Dataset &lista, const QString &titulo);
using TImprimirListagem = std::function<void(const QString &titulo, db::Dataset &lista)>;
TImprimirListagem DefinirImprimirListagem(TImprimirListagem imprimir);
