#pragma once
#include "platform/report/Error.h"
#include "platform/report/Functions.h"
#include "platform/report/Page.h"
#include "platform/report/Prepared.h"
#include "platform/report/Variables.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace db {
class Dataset;
}

namespace report {

class ReportDataset;
class Run;

// What the framework and the script host may do while a report is prepared.
struct ReportHooks {
    // Once per pass, before the first band and after the last.
    std::function<void(Run &)> beginReport;
    std::function<void(Run &)> endReport;
    // Before a band prints, its record current; print starts as the band's visibility and
    // false skips this printing of it (its child too).
    std::function<void(Run &, Band &, bool &print)> beforeBand;
    // Before an object prints, before its text is expanded; it may change the object.
    std::function<void(Run &, ReportObject &)> beforeObject;
    // A memo's expanded text, before it is laid out; it may be replaced.
    std::function<void(Run &, Memo &, QString &text)> memoValue;
    // A name that is neither a variable, a field nor an engine name; true when answered.
    std::function<bool(Run &, const QString &name, QVariant &value)> getValue;
    // After each prepared page; false stops the run (prepare then returns false).
    std::function<bool(Run &, int pageNumber)> pageDone;
};

// A report: design pages with bands and objects, variables, published datasets, functions
// and hooks. prepare() lays the bands over the datasets into prepared pages.
class Report {
public:
    Report();
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    QString name() const { return name_; }
    void setName(const QString &n) { name_ = n; }
    QString title() const { return title_; }   // the preview's caption
    void setTitle(const QString &t) { title_ = t; }
    QString fileName() const { return fileName_; }
    void setFileName(const QString &f) { fileName_ = f; }
    QString printerName() const { return printer_; } // empty: the default printer
    void setPrinterName(const QString &p) { printer_ = p; }
    bool printToDefault() const { return printToDefault_; }
    void setPrintToDefault(bool p) { printToDefault_ = p; }
    // Datasets the designer does not offer.
    QStringList hiddenDatasets() const { return hidden_; }
    void setHiddenDatasets(const QStringList &l) { hidden_ = l; }

    // Pages.
    const std::vector<std::unique_ptr<Page>> &pages() const { return pages_; }
    int pageCount() const { return int(pages_.size()); }
    Page *page(int i) const { return pages_[size_t(i)].get(); }
    Page &addPage(const QString &name = {});
    Page &add(std::unique_ptr<Page> page);
    void removePage(Page *page);
    void clearPages();

    // By name over every page: bands first, then objects in bands and on pages.
    Band *findBand(const QString &name) const;
    ReportObject *findObject(const QString &name) const;

    Variables &variables() { return variables_; }
    const Variables &variables() const { return variables_; }

    // Datasets published to the model by name ("frpCampos"); the report doesn't own the
    // db::Dataset. A second publication under a name replaces the first.
    void addDataset(const QString &name, db::Dataset &dataset);
    void addDataset(std::unique_ptr<ReportDataset> dataset);
    void removeDataset(const QString &name);
    ReportDataset *findDataset(const QString &name) const; // case-insensitive, aliases too
    QStringList datasetNames() const;
    // Another name a model may use for a published dataset; not listed among the names.
    void setDatasetAlias(const QString &alias, const QString &name);

    // The report's own functions, before the program's global table.
    FunctionTable &functions() { return functions_; }
    const FunctionTable &functions() const { return functions_; }

    ReportHooks &hooks() { return hooks_; }

    // DATE and TIME of a run; the clock when not set.
    void setNow(const QDateTime &now) { now_ = now; }
    QDateTime now() const { return now_; }

    // Lays out the report. Returns false when a pageDone hook stopped it; errors of
    // expressions and data raise.
    bool prepare();
    // Lays out the report page by page into the sink, which takes each page as it is made;
    // none is kept (prepared() is then empty). False when a hook or the sink stopped it.
    bool prepare(PageSink &sink);
    const PreparedReport &prepared() const { return *prepared_; }
    // The same pages, shared: whoever keeps them keeps them past the next prepare().
    SharedPreparedReport sharedPrepared() const { return prepared_; }
    PreparedReport takePrepared();
    // The pages a sink of prepare(sink) kept in memory, as prepare() would have laid them out.
    void setPrepared(PreparedReport pages);

private:
    QString name_, title_, fileName_, printer_;
    bool printToDefault_ = true;
    QStringList hidden_;
    std::vector<std::unique_ptr<Page>> pages_;
    Variables variables_;
    std::vector<std::unique_ptr<ReportDataset>> datasets_;
    std::vector<std::pair<QString, QString>> aliases_;
    FunctionTable functions_;
    ReportHooks hooks_;
    QDateTime now_;
    std::shared_ptr<PreparedReport> prepared_ = std::make_shared<PreparedReport>();
};

}
