/*
 * Fills the designer's side panels from the report and its editor, and carries values typed in the
 * property inspector back into the model. The structure tree, page list and inspector read the
 * ReportEditor; the data, variable and function trees read the Designer's own lists. Two flags
 * keep this from running in circles: filling marks text and selection set by code, and editingLine
 * marks an inspector value being applied. While the second is set the inspector's lines are not
 * torn down; a rebuild is queued for the event loop instead.
 */
#include "platform/report/Designer.h"

#include "platform/db/FieldFormat.h"
#include "platform/report/DesignerCanvas.h"
#include "platform/report/Designer_p.h"
#include "platform/report/Edicao.h"
#include "platform/report/Error.h"
#include "platform/report/Functions.h"
#include "platform/report/Report.h"
#include "platform/ui/InspectorGrid.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Presenter.h"

#include <QColor>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

namespace report {

namespace {

// Sets a flag for a scope and puts back what it was.
class PanelFilling {
public:
    explicit PanelFilling(bool &flag) : flag_(flag), was_(flag) { flag_ = true; }
    // Restores the earlier value instead of false, because scopes nest: fillInspector holds
    // filling while fillInspectorLine sets it again, and the inner end must not clear it for the
    // outer one. As a destructor it also runs when an exception leaves the scope.
    ~PanelFilling() { flag_ = was_; }
    PanelFilling(const PanelFilling &) = delete;
    PanelFilling &operator=(const PanelFilling &) = delete;

private:
    bool &flag_;
    bool was_;
};

// The text is kept under Qt::UserRole as well, apart from what the column shows. Code that needs
// the item's name reads it there, as selectStructureNode does, and fillData puts another value in
// when text and name differ.
QTreeWidgetItem *panelNode(QTreeWidgetItem *parent, const QString &text, const QString &kind = {})
{
    auto *item = new QTreeWidgetItem(parent, {text, kind});
    item->setData(0, Qt::UserRole, text);
    return item;
}

QTreeWidgetItem *panelTopNode(QTreeWidget *tree, const QString &text, const QString &kind = {})
{
    auto *item = new QTreeWidgetItem(tree, {text, kind});
    item->setData(0, Qt::UserRole, text);
    return item;
}

QString panelColorText(const QColor &c)
{
    if (!c.isValid())
        return {};
    // Opaque red is "#ff0000"; red at alpha 128 is "#80ff0000", with the alpha in front as Qt
    // reads it back. An invalid colour gives an empty text.
    return c.alpha() == 255 ? c.name(QColor::HexRgb) : c.name(QColor::HexArgb);
}

// A property's value as its inspector line shows it.
QString panelValueText(const PropertyInfo &p, const QVariant &v)
{
    switch (p.type) {
    case QMetaType::Double: return v.isValid() ? db::floatText(v.toDouble()) : QString();
    case QMetaType::Int: return v.isValid() ? QString::number(v.toInt()) : QString();
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QColor: return panelColorText(v.value<QColor>());
    case QMetaType::QByteArray: {
        // Binary data is shown by its size alone, for example "120 bytes", and this text cannot be
        // turned back into the value.
        const QByteArray bytes = v.toByteArray();
        return bytes.isEmpty() ? QString() : QStringLiteral("%1 bytes").arg(bytes.size());
    }
    default: return v.toString();
    }
}

// The value a typed text stands for; raises when it stands for none.
QVariant panelTextValue(const PropertyInfo &p, const QString &text)
{
    switch (p.type) {
    case QMetaType::Double:
    case QMetaType::Int: {
        const QVariant n = db::parseNumber(text.trimmed());
        if (!n.isValid())
            throw Error(QStringLiteral("\"%1\" não é um número (propriedade \"%2\")").arg(text, p.name));
        // An Int property also leaves here as a double; any narrowing is left to setProperty.
        return n.toDouble();
    }
    case QMetaType::Bool:
        // These are the words panelValueText writes, accepted in upper or lower case.
        if (text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
            return false;
        throw Error(QStringLiteral("A propriedade \"%1\" recebe Sim ou Não, não \"%2\"").arg(p.name, text));
    // The colour stays text here, without the blanks around it; whether it names a colour is not
    // checked at this point.
    case QMetaType::QColor: return text.trimmed();
    default: return text;
    }
}

// The memo's text, which may hold several lines, in an editor of its own.
bool panelEditText(QWidget *parent, const QString &caption, QString &text)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("editarTexto"));
    dialog.setWindowTitle(caption);
    auto *layout = new QVBoxLayout(&dialog);
    auto *edit = new QPlainTextEdit(&dialog);
    edit->setObjectName(QStringLiteral("texto"));
    edit->setPlainText(text);
    layout->addWidget(edit);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(480, 300);
    // On cancel the caller's text is untouched, so it can pass the same string in and out. The
    // dialog lives on the stack and frees its layout, editor and buttons as its children.
    if (ui::runModal(&dialog) != QDialog::Accepted)
        return false;
    text = edit->toPlainText();
    return true;
}

} // namespace

void Designer::Impl::fillStructure()
{
    // Clearing and filling the tree changes its current item; the flag marks those changes as not
    // made by the user.
    PanelFilling guard(filling);
    structure->clear();
    for (const QString &p : editor.pageNames()) {
        QTreeWidgetItem *pageNode = panelTopNode(structure, p, QStringLiteral("Page"));
        for (const QString &b : editor.bandNames(p)) {
            QTreeWidgetItem *bandNode = panelNode(pageNode, b, editor.kindOf(b));
            for (const QString &o : editor.objectNames(b))
                panelNode(bandNode, o, editor.kindOf(o));
        }
        // The page's own objects follow its bands, directly under the page's node.
        for (const QString &o : editor.objectNames(p))
            panelNode(pageNode, o, editor.kindOf(o));
    }
    structure->expandAll();
    // clear() dropped the current item, so the selection is looked up again among the new nodes.
    selectStructureNode();
}

void Designer::Impl::selectStructureNode()
{
    PanelFilling guard(filling);
    QTreeWidgetItem *found = nullptr;
    // An empty selection ends the loop before the first comparison and found stays null, which
    // clears the tree's selection below. Names are compared without regard to case.
    for (QTreeWidgetItemIterator it(structure); *it && !selected.isEmpty(); ++it)
        if ((*it)->data(0, Qt::UserRole).toString().compare(selected, Qt::CaseInsensitive) == 0) {
            found = *it;
            break;
        }
    structure->setCurrentItem(found);
    if (found)
        structure->scrollToItem(found);
    else
        structure->clearSelection();
}

void Designer::Impl::fillPages()
{
    PanelFilling guard(filling);
    const QStringList names = editor.pageNames();
    QStringList shown;
    for (int i = 0; i < pages->count(); ++i)
        shown << pages->itemText(i);
    // The list is rebuilt only when the names or their order differ; otherwise just the current
    // index is set.
    if (shown != names) {
        pages->clear();
        pages->addItems(names);
    }
    // A page that isn't in the list gives index -1, which leaves the box with no current entry.
    pages->setCurrentIndex(int(names.indexOf(page)));
    pages->setEnabled(names.size() > 1);
}

// Shows the properties of the selected item in one of three ways: the lines stay and get new texts
// when the properties are the same, they are built anew when these differ or rebuild is set, or
// the building is put off while a typed value is being applied.
void Designer::Impl::fillInspector(bool rebuild)
{
    // While a typed value is being set its line must stay: the lines are rebuilt once the
    // editor that typed it has closed (a band's new type brings other lines).
    const auto later = [this] {
        // Several requests during one edit end in a single rebuild.
        if (rebuildQueued)
            return;
        rebuildQueued = true;
        // A zero timer fires once control is back in the event loop, after the edit has unwound.
        // With q as its context the call is dropped if the designer is destroyed first.
        QTimer::singleShot(0, &q, [this] {
            rebuildQueued = false;
            fillInspector(true);
        });
    };
    if (selected.isEmpty()) {
        inspected.clear();
        inspectedProps.clear();
        // The names are forgotten at once, but the lines may still be in use by the edit that
        // removed the selection, so clearing them waits.
        if (editingLine)
            later();
        else
            inspector->clear();
        return;
    }
    const QList<PropertyInfo> now = editor.properties(selected);
    // The lines can be kept if item, count and, in order, the names, types and choices agree. A
    // band whose new type adds a property fails on the count.
    bool same = !rebuild && inspected == selected && now.size() == inspectedProps.size();
    for (qsizetype i = 0; same && i < now.size(); ++i)
        same = now[i].name == inspectedProps[i].name && now[i].type == inspectedProps[i].type
               && now[i].choices == inspectedProps[i].choices;
    if (same) {
        for (int i = 0; i < inspector->count(); ++i)
            fillInspectorLine(i);
        return;
    }
    if (editingLine) {
        later();
        return;
    }

    PanelFilling guard(filling);
    inspector->clear();
    // Both are set before the loop, because fillInspectorLine reads them. The loop adds one line
    // per property in the same order, so a line's index is also the index into inspectedProps.
    inspected = selected;
    inspectedProps = now;
    const bool memo = editor.find(selected).object && editor.object(selected)->kind() == ObjectKind::Memo;
    for (const PropertyInfo &p : now) {
        ui::InspectorLine &line = inspector->addLine();
        line.setCaption(p.name);
        line.setName(p.name);
        const QString propName = p.name;
        switch (p.type) {
        case QMetaType::Double: line.setSpinEdit(true, 2); break;
        case QMetaType::Int: line.setSpinEdit(false); break;
        case QMetaType::Bool:
            // Each choice holds the word for the user and, after the tab, the value that
            // panelValueText and panelTextValue work with.
            line.setPickList({QStringLiteral("Sim\tTrue"), QStringLiteral("Não\tFalse")}, true);
            break;
        case QMetaType::QColor:
            line.setEllipsis([this](ui::InspectorLine &l) {
                QColorDialog dialog(QColor::fromString(l.text()), &q);
                dialog.setObjectName(QStringLiteral("escolherCor"));
                dialog.setOption(QColorDialog::ShowAlphaChannel);
                if (ui::runModal(&dialog) == QDialog::Accepted)
                    l.setText(panelColorText(dialog.selectedColor()));
            });
            break;
        case QMetaType::QByteArray:
            line.setEllipsis([this, propName](ui::InspectorLine &) {
                QFileDialog dialog(&q, QStringLiteral("Imagem"), QString(),
                                   QStringLiteral("Imagens (*.png *.jpg *.jpeg *.bmp)"));
                dialog.setObjectName(QStringLiteral("abrirImagem"));
                dialog.setOption(QFileDialog::DontUseNativeDialog);
                dialog.setFileMode(QFileDialog::ExistingFile);
                if (ui::runModal(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
                    return;
                QFile file(dialog.selectedFiles().constFirst());
                if (!file.open(QIODevice::ReadOnly)) {
                    showError(QStringLiteral("O arquivo \"%1\" não pôde ser lido: %2").arg(file.fileName(), file.errorString()));
                    return;
                }
                const QString item = selected;
                try {
                    // The bytes of the file go to the editor directly, since the line's text holds
                    // no more than their size. For the same reason the line is read-only below.
                    editor.setProperty(item, propName, file.readAll());
                } catch (const Error &e) {
                    showError(e.message());
                }
            });
            line.setReadOnly(true);
            break;
        case QMetaType::QString:
            if (!p.choices.isEmpty())
                line.setPickList(p.choices, true);
            else if (memo && p.name.compare(QStringLiteral("Text"), Qt::CaseInsensitive) == 0)
                line.setEllipsis([this](ui::InspectorLine &l) {
                    QString text = l.text();
                    if (panelEditText(&q, QStringLiteral("Texto de %1").arg(selected), text))
                        l.setText(text);
                });
            break;
        default: break;
        }
        if (p.readOnly)
            line.setReadOnly(true);
        fillInspectorLine(line.index());
    }
}

void Designer::Impl::fillInspectorLine(int index)
{
    // The line count and inspectedProps can differ while a rebuild is waiting: with nothing
    // selected the properties are already cleared and the lines still stand.
    if (index < 0 || index >= inspector->count() || index >= inspectedProps.size() || inspected.isEmpty())
        return;
    PanelFilling guard(filling);
    const PropertyInfo &p = inspectedProps[index];
    inspector->line(index).setText(panelValueText(p, editor.property(inspected, p.name)));
}

void Designer::Impl::inspectorEdited(int index)
{
    // Texts that fillInspectorLine writes are set under the filling flag and are not taken for
    // input.
    if (filling || index < 0 || index >= inspectedProps.size() || inspected.isEmpty())
        return;
    // A copy, not a reference: setting the property can lead back to fillInspector, which may
    // clear inspectedProps while p is still needed.
    const PropertyInfo p = inspectedProps[index];
    const QString text = inspector->line(index).text();
    // From here to the end of the method fillInspector must not remove the lines, as this one is
    // still being worked on.
    PanelFilling guard(editingLine);
    try {
        editor.setProperty(inspected, p.name, panelTextValue(p, text));
    } catch (const Error &e) {
        showError(e.message());
    }
    // The value as the model holds it: the one refused goes, a choice takes its spelling.
    if (!rebuildQueued)
        fillInspectorLine(index);
}

void Designer::Impl::fillData()
{
    data->clear();
    for (const QString &ds : q.datasetNames()) {
        QTreeWidgetItem *node = panelTopNode(data, ds);
        // The try covers a single dataset, so one that fails doesn't keep the others from being
        // listed.
        try {
            // the caption first, as the operator knows the field; the name, which expressions
            // use, beside it and behind the node
            for (const QString &f : q.fieldNames(ds)) {
                // A field CODIGO with the caption "Código" shows both, side by side; without a
                // caption of its own the second column stays empty. The name behind the node is
                // the field's in both cases.
                const QString caption = q.fieldCaption(ds, f);
                QTreeWidgetItem *field = panelNode(node, caption, caption == f ? QString() : f);
                field->setData(0, Qt::UserRole, f);
                field->setToolTip(0, f);
            }
        } catch (const std::exception &e) {
            // A dataset that can't open shows why instead of its fields.
            auto *why = new QTreeWidgetItem(node, {QString::fromUtf8(e.what())});
            // Disabled, so the message can't be selected like a field.
            why->setDisabled(true);
        }
    }
    data->expandAll();
}

void Designer::Impl::fillVariables()
{
    variables->clear();
    for (const QString &c : q.variableCategories()) {
        QTreeWidgetItem *node = panelTopNode(variables, c.isEmpty() ? QStringLiteral("(sem categoria)") : c);
        // Replaces the shown text with the real category, which is empty for the "(sem categoria)"
        // node.
        node->setData(0, Qt::UserRole, c);
        for (const QString &v : q.variableNames(c))
            panelNode(node, v);
    }
    variables->expandAll();
}

void Designer::Impl::fillFunctions()
{
    functions->clear();
    // The text described a function of the tree just cleared.
    functionText->clear();
    for (const QString &c : q.functionCategories()) {
        QTreeWidgetItem *node = panelTopNode(functions, c.isEmpty() ? QStringLiteral("Outras") : c);
        node->setData(0, Qt::UserRole, c);
        for (const QString &f : q.functionNames(c))
            panelNode(node, f);
    }
}

void Designer::Impl::showFunction(QTreeWidgetItem *item)
{
    // A category is a top node without a parent, so it shows no text, like no item at all or a
    // name the report's functions don't know.
    const FunctionInfo *f = item && item->parent() ? report.functions().find(item->text(0)) : nullptr;
    if (!f) {
        functionText->clear();
        return;
    }
    QString declaration = f->declaration;
    if (declaration.isEmpty()) {
        // Without one from a library: the name and how many arguments it takes.
        QString args;
        // A negative maxArgs stands for an open number and gives "Nome(...)". With 0 the
        // parentheses stay empty, with 2 and 2 they hold "2 argumento(s)", with 1 and 3 "1 a 3
        // argumentos".
        if (f->maxArgs < 0)
            args = QStringLiteral("...");
        else if (f->maxArgs > 0)
            args = f->minArgs == f->maxArgs ? QStringLiteral("%1 argumento(s)").arg(f->maxArgs)
                                            : QStringLiteral("%1 a %2 argumentos").arg(f->minArgs).arg(f->maxArgs);
        declaration = QStringLiteral("%1(%2)").arg(f->name, args);
    }
    functionText->setText(f->description.isEmpty() ? declaration : declaration + QStringLiteral("\n\n") + f->description);
}

}
