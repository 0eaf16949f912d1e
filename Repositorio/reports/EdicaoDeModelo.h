#pragma once
#include <QByteArray>

class QString;
class TVisualizacaoDeRelatorio;
namespace db {
class Field;
}
namespace report {
struct DesignerHooks;
}

// The designer on the report model kept in a blob field of any dataset: the field's model
// (an empty report when it is null) on the data form's datasets, or on a plain data form of
// the report's generation made for the run. A save writes the model into the field, putting
// its dataset in edit; the caller posts it. "Salvar como" writes a file and leaves the field
// as it was; "Abrir" reads a file into the report and the field, after the operator agrees
// to lose the model there.
void EditarModeloFrp3(db::Field &campo, const QString &titulo, TVisualizacaoDeRelatorio *tela = nullptr);
// `padrao`: the model the designer starts from when the field is null; it reaches the field
// only when the designer saves.
void EditarModeloFr2(db::Field &campo, const QString &titulo, TVisualizacaoDeRelatorio *tela = nullptr,
                     const QByteArray &padrao = QByteArray());

// The designer's save and open on a blob field, as EditarModeloFrp3 gives them; the title is
// what "Abrir" names the model after reading a file.
report::DesignerHooks GanchosDoCampo(db::Field &campo, const QString &titulo);
