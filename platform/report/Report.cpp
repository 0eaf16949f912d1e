/*
 * Keeps a report's pages and published datasets, finds them by name, and runs the pager to make
 * prepared pages. Lookups walk the lists in order and the first match wins; dataset names ignore
 * case and fall back on aliases. Both forms of prepare() put a new shared result in place before
 * the pager runs, so results shared earlier are not touched.
 */
#include "platform/report/Report.h"

#include "platform/report/Pager_p.h"
#include "platform/report/ReportDataset.h"

#include <algorithm>

namespace report {

Report::Report() : functions_(&globalFunctions()) {}

Report::~Report() = default;

Page &Report::addPage(const QString &name)
{
    return add(std::make_unique<Page>(name));
}

Page &Report::add(std::unique_ptr<Page> page)
{
    // The page learns its owner here. The returned reference survives later additions, since the
    // vector holds pointers.
    page->report_ = this;
    pages_.push_back(std::move(page));
    return *pages_.back();
}

// Destroys the page, so pointers to it or its bands end here; a page that isn't in the report
// changes nothing.
void Report::removePage(Page *page)
{
    pages_.erase(std::remove_if(pages_.begin(), pages_.end(), [&](const auto &p) { return p.get() == page; }),
                 pages_.end());
}

void Report::clearPages()
{
    pages_.clear();
}

Band *Report::findBand(const QString &name) const
{
    for (const auto &p : pages_)
        if (Band *b = p->findBand(name))
            return b;
    return nullptr;
}

ReportObject *Report::findObject(const QString &name) const
{
    // Page by page: objects in a page's bands come before those on the page itself, and both
    // before the next page's.
    for (const auto &p : pages_) {
        for (const auto &b : p->bands())
            if (ReportObject *o = b->findObject(name))
                return o;
        if (ReportObject *o = p->findObject(name))
            return o;
    }
    return nullptr;
}

void Report::addDataset(const QString &name, db::Dataset &dataset)
{
    addDataset(std::make_unique<DbReportDataset>(name, dataset));
}

void Report::addDataset(std::unique_ptr<ReportDataset> dataset)
{
    // Removed first, so that a name, whatever its case, stands for one dataset.
    removeDataset(dataset->name());
    datasets_.push_back(std::move(dataset));
}

void Report::removeDataset(const QString &name)
{
    datasets_.erase(std::remove_if(datasets_.begin(), datasets_.end(),
                                   [&](const auto &d) { return d->name().compare(name, Qt::CaseInsensitive) == 0; }),
                    datasets_.end());
}

ReportDataset *Report::findDataset(const QString &name) const
{
    for (const auto &d : datasets_)
        if (d->name().compare(name, Qt::CaseInsensitive) == 0)
            return d.get();
    // Reached only when no dataset has the name itself. The target is looked up at each call, so
    // it may be published after the alias; an alias of an alias is not followed.
    for (const auto &[alias, nome] : aliases_)
        if (alias.compare(name, Qt::CaseInsensitive) == 0)
            for (const auto &d : datasets_)
                if (d->name().compare(nome, Qt::CaseInsensitive) == 0)
                    return d.get();
    return nullptr;
}

void Report::setDatasetAlias(const QString &alias, const QString &name)
{
    for (auto &a : aliases_)
        if (a.first.compare(alias, Qt::CaseInsensitive) == 0) {
            a.second = name;
            return;
        }
    aliases_.emplace_back(alias, name);
}

QStringList Report::datasetNames() const
{
    QStringList out;
    for (const auto &d : datasets_)
        out << d->name();
    return out;
}

bool Report::prepare()
{
    // A new one: pages handed out before stay as they were with whoever holds them.
    prepared_ = std::make_shared<PreparedReport>();
    Pager pager(*this);
    const bool done = pager.run();
    *prepared_ = pager.takeResult();
    // Set after the result is taken, as that assignment replaces the whole struct, title included.
    prepared_->title = title_;
    return done;
}

bool Report::prepare(PageSink &sink)
{
    prepared_ = std::make_shared<PreparedReport>();
    prepared_->title = title_;
    Pager pager(*this, sink);
    return pager.run();
}

void Report::setPrepared(PreparedReport pages)
{
    prepared_ = std::make_shared<PreparedReport>(std::move(pages));
    prepared_->title = title_;
}

PreparedReport Report::takePrepared()
{
    // Moved out when nobody else holds the pages, copied otherwise.
    auto held = std::exchange(prepared_, std::make_shared<PreparedReport>());
    return held.use_count() == 1 ? std::move(*held) : PreparedReport(*held);
}

}
