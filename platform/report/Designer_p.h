#pragma once
#include "platform/report/Band.h"
#include "platform/report/Designer.h"
#include "platform/report/Edicao.h"
#include "platform/report/Objects.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QComboBox;
class QLabel;
class QScrollArea;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui {
class InspectorGrid;
}

namespace report {

class DesignerCanvas;

// The designer's state and widgets, shared by the window (Designer.cpp) and its panels
// (DesignerPanels.cpp). Besides the names Designer.h gives: "paginas" and "zoom" (combo
// boxes over the page), "descricaoFuncao" (the selected function's label), the actions
// "inserirPagina", "inserirTexto", "inserirLinha", "inserirForma", "inserirImagem",
// "inserirCodigoBarras" and "banda" + the band type's name ("bandaMasterData"); the dialogs
// "escolherDados" and "condicaoGrupo" (QInputDialog), "editarTexto", "escolherCor" and
// "abrirImagem".
struct Designer::Impl {
    Impl(Designer &owner, Report &r, DesignerHooks h) : q(owner), report(r), editor(r), hooks(std::move(h)) {}

    Designer &q;
    Report &report;
    ReportEditor editor;
    DesignerHooks hooks;
    QString selected;
    // What the selected name stood for, so a rename is followed (pointers compared, never read).
    const void *selectedItem = nullptr;
    QString page;

    QTreeWidget *structure = nullptr;
    QComboBox *pages = nullptr;
    QComboBox *zoom = nullptr;
    QScrollArea *scroll = nullptr;
    DesignerCanvas *canvas = nullptr;
    ui::InspectorGrid *inspector = nullptr;
    QTreeWidget *data = nullptr;
    QTreeWidget *variables = nullptr;
    QTreeWidget *functions = nullptr;
    QLabel *functionText = nullptr;

    // The item the inspector's lines are of, and their properties.
    QString inspected;
    QList<PropertyInfo> inspectedProps;
    bool filling = false;        // the panels are being filled: their signals aren't the operator's
    bool editingLine = false;    // inside a typed value's change
    bool rebuildQueued = false;

    static const void *identity(const EditorItem &it);
    static QString nameOf(const EditorItem &it);

    // Designer.cpp
    void buildWindow();
    void buildActions();
    void changed(const QString &name);
    void addPage();
    void addBand(BandType type);
    void addObject(ObjectKind kind);
    void insertMemo(const QString &text);
    void removeSelected();
    QString selectedBand() const;
    QString targetContainer() const;
    QString askCondition();
    std::optional<QString> askDataset();
    void showError(const QString &text) const;

    // DesignerPanels.cpp
    void fillStructure();
    void selectStructureNode();
    void fillPages();
    void fillInspector(bool rebuild = false);
    void fillInspectorLine(int line);
    void inspectorEdited(int line);
    void fillData();
    void fillVariables();
    void fillFunctions();
    void showFunction(QTreeWidgetItem *item);
};

// Captions of the band kinds for the operator's menus.
QString designerBandCaption(BandType type);

}
