#pragma once
#include "platform/report/PageSource.h"

#include <QString>
#include <memory>

namespace report {

// The pages of a report of any length kept out of memory: each page the pager hands over is
// written, compressed, to a temporary file of its own and read back when asked for. What it
// holds in memory is the file's index (a position a page), the fonts and object names the
// pages share, and the last few pages read, however many pages there are.
class PageSpool : public PageSink, public PageSource {
public:
    explicit PageSpool(const QString &title = {}, int pagesKept = 4);
    ~PageSpool() override;
    PageSpool(const PageSpool &) = delete;
    PageSpool &operator=(const PageSpool &) = delete;

    // PageSink: the final pass's pages, appended (a new run starts the spool again). Raises
    // Error when the file cannot be written.
    bool begin(int pageCount) override;
    bool page(const PreparedPage &page) override;

    // PageSource.
    QString title() const override;
    int pageCount() const override;
    QSizeF pageSize(int index) const override;
    QSizeF largestPageSize() const override;
    std::shared_ptr<const PreparedPage> page(int index) const override;

    // Pages decoded since the spool was made: a page asked for again while it is kept is
    // not decoded again.
    int pagesDecoded() const;
    // The temporary file, of a name of its own in the system's temporary folder; removed with
    // the spool.
    QString fileName() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// Pages held in memory while they are few, as the whole report they make; past `limit` pages
// they move to a spool, and the rest of the run goes there.
class HeldOrSpooledPages : public PageSink {
public:
    explicit HeldOrSpooledPages(const QString &title, int limit);
    bool begin(int pageCount) override;
    bool page(const PreparedPage &page) override;
    bool spooled() const { return bool(spool_); }
    // The pages of a run that stayed in memory.
    PreparedReport takeHeld() { return std::move(held_); }
    // The spool of a run that went past the limit; null otherwise.
    std::shared_ptr<PageSpool> spool() const { return spool_; }

private:
    int limit_;
    PreparedReport held_;
    std::shared_ptr<PageSpool> spool_;
};

}
