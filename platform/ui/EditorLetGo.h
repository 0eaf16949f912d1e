#pragma once
#include <QAbstractItemView>
#include <QWidget>

namespace ui {

// Enter typed in a cell's editor makes the delegate queue a commit of that editor; a view or a
// window that also moves the current cell on that Enter closes the editor first, so the queued
// commit and close reach an editor that is no longer the view's. A closed editor is marked here
// and its late commit and close let be: the view already took its value when it closed it.
inline constexpr char kEditorLetGo[] = "tessela_editorLetGo";

inline void markEditorLetGo(QWidget *editor)
{
    if (editor)
        editor->setProperty(kEditorLetGo, true);
}

inline bool isEditorLetGo(const QWidget *editor) { return editor && editor->property(kEditorLetGo).toBool(); }

// A view of the given kind whose closed editors take no late commit.
template <class View>
class ViewLettingEditorsGo : public View {
public:
    using View::View;

protected:
    void commitData(QWidget *editor) override
    {
        if (!isEditorLetGo(editor))
            View::commitData(editor);
    }
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override
    {
        if (isEditorLetGo(editor))
            return;
        markEditorLetGo(editor);
        View::closeEditor(editor, hint);
    }
};

}
