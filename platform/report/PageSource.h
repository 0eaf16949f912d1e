#pragma once
#include "platform/report/Prepared.h"

#include <QSizeF>
#include <memory>

namespace report {

// Pages read one at a time, wherever they are kept: the preview and the outputs that go page
// by page ask for the page they draw and hold it no longer than they draw it.
class PageSource {
public:
    virtual ~PageSource() = default;
    virtual QString title() const = 0;
    virtual int pageCount() const = 0;
    // A page's size without reading its items.
    virtual QSizeF pageSize(int index) const = 0;
    // The largest width and height of every page, for a view that lays them out on a grid.
    virtual QSizeF largestPageSize() const = 0;
    // The page from 0. Raises Error when it cannot be read back.
    virtual std::shared_ptr<const PreparedPage> page(int index) const = 0;
    // The whole report in memory, for the outputs that need every page at once. For a
    // report already held there this is that one, not a copy.
    virtual SharedPreparedReport wholeReport() const;

    // Every page handed to the sink in order, as the pager hands them: to its first pass when it
    // asks for one, then begin with the count and the pages. False when the sink stopped.
    bool replay(PageSink &sink) const;
};

// The pages of a report held in memory, shared, never copied.
class HeldPages : public PageSource {
public:
    explicit HeldPages(SharedPreparedReport report);
    QString title() const override { return report_->title; }
    int pageCount() const override { return report_->pageCount(); }
    QSizeF pageSize(int index) const override { return report_->pages[size_t(index)].size; }
    QSizeF largestPageSize() const override { return largest_; }
    std::shared_ptr<const PreparedPage> page(int index) const override;
    SharedPreparedReport wholeReport() const override { return report_; }

private:
    SharedPreparedReport report_;
    QSizeF largest_;
};

}
