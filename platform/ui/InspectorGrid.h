#pragma once
#include <QDate>
#include <QStringList>
#include <QTableView>

#include <functional>
#include <memory>
#include <vector>

namespace ui {

class InspectorGrid;
class InspectorModel;

// One line of an inspector: a caption, the name callers know it by and an edit text, with the
// editor the value cell opens. The text is what callers read back; the value column shows it,
// except that a mapped pick list shows the entry that stores it.
class InspectorLine {
public:
    enum class Editor { Text, PickList, Date, Integer, Float, Ellipsis };

    InspectorLine(const InspectorLine &) = delete;
    InspectorLine &operator=(const InspectorLine &) = delete;

    int index() const { return index_; }

    QString caption() const { return caption_; }
    void setCaption(const QString &caption);
    QString name() const { return name_; }
    void setName(const QString &name) { name_ = name; }

    QString text() const { return text_; }
    void setText(const QString &text);   // any text from code is kept, whatever the editor
    QString displayText() const;

    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool on);

    Editor editor() const { return editor_; }
    void setPlainText();

    // Entries "shown" or "shown\tstored": choosing one sets the text to its stored part. With
    // onlyListed nothing but an entry can be chosen; otherwise any text can be typed, and a
    // typed text equal to an entry's shown part stores that entry.
    void setPickList(const QStringList &entries, bool onlyListed = false);
    QStringList pickList() const { return pickList_; }
    bool onlyListed() const { return onlyListed_; }
    static QString shownPart(const QString &entry);
    static QString storedPart(const QString &entry);

    // The text is the date in the display format ("ddddd": the short date, dd/mm/yyyy); an
    // empty text is no date.
    void setDatePicker(const QString &displayFormat = QStringLiteral("ddddd"));
    QString displayFormat() const { return displayFormat_; }
    QDate date() const;
    void setDate(const QDate &date);

    // The text is the number with a decimal comma ("1,5"); an empty text is no number.
    void setSpinEdit(bool floating = false, int decimals = 2);
    void setSpinRange(double minimum, double maximum);
    double minimum() const { return minimum_; }
    double maximum() const { return maximum_; }
    int decimals() const { return decimals_; }

    // A sub-line of the line `parent` (an earlier one), shown only while that line is expanded;
    // -1 for a line of its own.
    int parentLine() const { return parent_; }
    void setParentLine(int parent);

    // A "..." button beside the text; pressing it runs the callback, which sets the text itself.
    // The button works on a read-only line too.
    void setEllipsis(std::function<void(InspectorLine &)> onButton);
    void pressButton();

private:
    friend class InspectorGrid;
    InspectorLine(InspectorGrid *grid, int index) : grid_(grid), index_(index) {}
    void setEditor(Editor editor);
    void changed();

    InspectorGrid *grid_;
    int index_;
    QString caption_;
    QString name_;
    QString text_;
    bool readOnly_ = false;
    Editor editor_ = Editor::Text;
    QStringList pickList_;
    bool onlyListed_ = false;
    QString displayFormat_;
    double minimum_ = 0;
    double maximum_ = 0;
    int decimals_ = 0;
    std::function<void(InspectorLine &)> onButton_;
    int parent_ = -1;
    bool expanded_ = false;
};

// A two-column inspector: the captions in a fixed column on the left, the values on the right,
// edited in place. Up and Down move between lines, also from a text being edited; Enter
// commits, Esc cancels; a click, F2 or typing opens the value's editor. Enter on a line that is
// not being edited is left to the window (its default button).
class InspectorGrid : public QTableView {
    Q_OBJECT
public:
    explicit InspectorGrid(QWidget *parent = nullptr);
    ~InspectorGrid() override;

    // Clearing frees the lines: references to them are no longer valid.
    void clear();
    InspectorLine &addLine();
    int count() const { return int(lines_.size()); }
    InspectorLine &line(int index) { return *lines_.at(size_t(index)); }
    const InspectorLine &line(int index) const { return *lines_.at(size_t(index)); }
    int indexOf(const QString &name) const;   // -1 when no line has that name, case ignored

    int captionWidth() const;
    void setCaptionWidth(int pixels);

    int currentLine() const;   // -1 when none
    void setCurrentLine(int index);

    // Opens the editor of a line's value; false when the line cannot be edited.
    bool editLine(int index);

    // A line with sub-lines is an item shown "+" while they are hidden and "-" while they show;
    // a double click, "+", "-" and the side arrows open and close it.
    bool hasSubLines(int index) const;
    bool isExpanded(int index) const;
    void setExpanded(int index, bool expanded);
    // Whether the line is on screen: no closed item above it.
    bool isLineShown(int index) const;

signals:
    // The text of a line changed, typed or set from code.
    void textChanged(int line);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    friend class InspectorLine;
    friend class InspectorModel;
    void lineChanged(int index);
    void updateShownLines();

    InspectorModel *model_;
    std::vector<std::unique_ptr<InspectorLine>> lines_;
    int captionWidth_ = 0;
};

}
