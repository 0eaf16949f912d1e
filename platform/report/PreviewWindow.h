#pragma once
#include "platform/report/Export.h"
#include "platform/report/Prepared.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QPrinter;
class QSpinBox;
class QToolButton;

namespace report {

class PreviewView;

// A window of its own around the preview: navigation, zoom, find, print, save and close.
// Its controls carry object names for the tests and for data forms that drive it:
// "firstPage", "previousPage", "nextPage", "lastPage", "pageNumber" (spin box, from 1),
// "pageCount" (label), "zoom" (combo box), "find", "findNext", "print", "save", "close"
// and "Preview" (the view).
class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    // Asks for the text to look for; nothing when cancelled.
    using FindAsker = std::function<std::optional<QString>(QWidget *parent, const QString &previous)>;
    // Asks for the export type and file; nothing when cancelled.
    struct SaveChoice {
        ExportType type;
        QString path;
    };
    using SaveAsker = std::function<std::optional<SaveChoice>(QWidget *parent, const QString &title)>;

    // Replace the dialogs (tests); an empty one brings the default back. Return the old one.
    static FindAsker setFindAsker(FindAsker asker);
    static SaveAsker setSaveAsker(SaveAsker asker);

    explicit PreviewWindow(QWidget *parent = nullptr);
    ~PreviewWindow() override;

    void setReport(SharedPreparedReport report);
    void setReport(PreparedReport report);
    // Pages read as they are shown (PreviewView::setPages); printed and saved page by page
    // where the output allows it.
    void setPages(std::shared_ptr<const PageSource> pages);
    const PreparedReport &report() const;
    PreviewView *view() const { return view_; }

    // The printer the print button uses (the default one, until changed).
    QPrinter &printer();
    ExportOptions &exportOptions() { return exportOptions_; }

    void selectZoom(const QString &item); // one of PreviewView::zoomItems()
    bool findText();    // asks and finds from the start
    bool findNext();
    bool print();       // through the print dialog; false when cancelled
    bool save();        // asks for the type and file; false when cancelled
    QStringList lastSavedFiles() const { return saved_; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void updateControls();
    void notFound();
    void showTitle();

    PreviewView *view_;
    QComboBox *zoom_;
    QSpinBox *pageNumber_;
    QLabel *pageCount_;
    QToolButton *first_, *previous_, *next_, *last_;
    std::unique_ptr<QPrinter> printer_;
    ExportOptions exportOptions_;
    QStringList saved_;
};

}
