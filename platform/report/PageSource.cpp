/*
 * Feeds pages by index to a sink or copies them into one report, while HeldPages serves them from
 * a report already in memory.
 */
#include "platform/report/PageSource.h"

namespace report {

SharedPreparedReport PageSource::wholeReport() const
{
    auto whole = std::make_shared<PreparedReport>();
    whole->title = title();
    whole->pages.reserve(size_t(pageCount()));
    for (int i = 0; i < pageCount(); ++i)
        whole->pages.push_back(*page(i));
    return whole;
}

bool PageSource::replay(PageSink &sink) const
{
    // The first pass runs through all pages before begin(), so such a sink can have each page read
    // twice.
    if (sink.wantsFirstPass())
        for (int i = 0; i < pageCount(); ++i)
            sink.firstPassPage(*page(i));
    if (!sink.begin(pageCount()))
        return false;
    for (int i = 0; i < pageCount(); ++i)
        if (!sink.page(*page(i)))
            return false;
    return true;
}

// A null report is replaced by an empty one, so report_ is never null.
HeldPages::HeldPages(SharedPreparedReport report)
    : report_(report ? std::move(report) : std::make_shared<const PreparedReport>())
{
    // Width and height grow separately: pages of 210 by 297 and 297 by 210 give 297 by 297.
    for (const PreparedPage &p : report_->pages)
        largest_ = largest_.expandedTo(p.size);
}

std::shared_ptr<const PreparedPage> HeldPages::page(int index) const
{
    // Shares the report's ownership: the page lives as long as the report does.
    return std::shared_ptr<const PreparedPage>(report_, &report_->pages[size_t(index)]);
}

}
