/*
 * Walks a report's data and drives its bands onto pages. A run prepares layouts and aggregates,
 * makes a counting pass when the page total or the sink calls for one, then a final pass whose
 * pages go to the result or the sink. Each pass resets the running state and recurses through the
 * data nodes, while pages start and finish as bands need room. The same object answers the names
 * in expressions from the current node, accumulators and page number, so a value depends on when
 * it is asked for. A hook or sink that refuses a page ends the run through Stop.
 */
#include "platform/report/Pager_p.h"

#include "platform/report/PagerImpl_p.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/report/Variant_p.h"
#include "platform/db/Dataset.h"

#include <QDate>
#include <algorithm>

namespace report {

Pager::Pager(Report &report) : impl_(std::make_unique<PagerImpl>(report)) {}
Pager::Pager(Report &report, PageSink &sink) : impl_(std::make_unique<PagerImpl>(report, &sink)) {}
Pager::~Pager() = default;
bool Pager::run() { return impl_->run(); }
PreparedReport Pager::takeResult() { return impl_->takeResult(); }

void Accumulator::reset()
{
    sum = 0;
    count = 0;
    min = max = QVariant();
    // True until a non-integer value arrives, so the sum of no rows is the integer 0.
    integral = true;
}

// With no values gathered, Count and Sum give 0, while Avg, Min and Max give an invalid value.
QVariant Accumulator::value() const
{
    switch (call.kind) {
    case AggregateCall::Kind::Count:
        return QVariant(qlonglong(count));
    case AggregateCall::Kind::Sum:
        // 2 and 3 sum to the integer 5; 2 and 3.5 give the double 5.5. One fractional value keeps
        // the result a double until the next reset.
        return integral ? QVariant(qlonglong(sum)) : QVariant(sum);
    case AggregateCall::Kind::Avg:
        return count ? QVariant(sum / double(count)) : QVariant();
    case AggregateCall::Kind::Min:
        return min;
    case AggregateCall::Kind::Max:
        return max;
    }
    return {};
}

PagerImpl::PagerImpl(Report &report, PageSink *sink)
    : report_(report), sink_(sink), textOnly_(sink && sink->textOnly())
{
}
PagerImpl::~PagerImpl() = default;

// Returns false when a hook or the sink stopped the run; other exceptions, such as a failed
// expression, reach the caller.
bool PagerImpl::run()
{
    buildLayouts();
    collectAggregates();
    // TOTALPAGES may be named only inside a variable's expression, so those texts are searched as
    // well; a variable with a plain value does not count.
    for (const Variable &v : report_.variables().all())
        if (v.isExpression && v.expression.contains(QLatin1String("TOTALPAGES"), Qt::CaseInsensitive))
            usesTotalPages_ = true;
    // The clock is read once for both passes, so DATE and TIME are the same on every page even if
    // the run crosses midnight.
    now_ = report_.now().isValid() ? report_.now() : QDateTime::currentDateTime();
    try {
        if (usesTotalPages_ || (sink_ && sink_->wantsFirstPass())) {
            pass(false);
            // After the counting pass the number of the last page is the total.
            totalPages_ = pageNo_;
        }
        pass(true);
    } catch (const Stop &) {
        return false;
    }
    return true;
}

// Both passes must start from the same state, or the counted total could differ from the pages the
// final one makes.
bool PagerImpl::pass(bool final)
{
    final_ = final;
    result_ = {};
    current_ = nullptr;
    pageNo_ = 0;
    active_.clear();
    currentNode_ = nullptr;
    for (auto &a : accumulators_)
        a->reset();
    for (auto &[band, node] : nodes_)
        for (auto &g : node->groups)
            g.open = false;
    lastPageItems_ = 0;
    printedLast_.clear();
    // Names found, and names not found, are remembered for one pass.
    datasetsByName_.clear();
    if (report_.hooks().beginReport)
        report_.hooks().beginReport(*this);
    // The sink is opened in the final pass only, with the counted total, or with 0 when no
    // counting pass was made.
    if (final && sink_ && !sink_->begin(usesTotalPages_ || sink_->wantsFirstPass() ? totalPages_ : 0))
        throw Stop{};
    for (auto &L : layouts_)
        runPage(L);
    if (report_.hooks().endReport)
        report_.hooks().endReport(*this);
    return true;
}

void PagerImpl::runPage(PageLayout &layout)
{
    if (current_)
        finishPage(false);
    current_ = nullptr;
    layout_ = &layout;
    // Lets newPage() print this layout's title, once.
    firstPageOfLayout_ = true;
    newPage();
    for (auto &node : layout.masters)
        runData(node);
    if (layout.summary)
        printBand(layout.summary);
    // Last means the last page of this layout, so a report of several layouts has several such
    // pages.
    finishPage(true);
}

// Prints one dataset: header, groups, rows with their details, footer. A detail node comes through
// here again for each row of its master, rewinding its dataset and restarting the totals its band
// owns.
void PagerImpl::runData(DataNode &node)
{
    ReportDataset *ds = datasetOf(*node.data);
    ds->first();
    const bool empty = ds->eof();
    // Leaves before anything is printed, so an empty dataset shows neither header nor footer
    // unless its band asks to print.
    if (empty && !node.data->printIfEmpty())
        return;
    DataNode *outer = currentNode_;
    currentNode_ = &node;
    // Nodes stand here from the outermost in, the order in which newPage() repeats their headers.
    active_.push_back(&node);
    resetOwned(node.data);
    printedLast_.clear();
    node.recordNo = 0;
    for (auto &g : node.groups)
        g.open = false;
    if (node.header)
        printBand(node.header);
    // The band prints once as record 1 without opening a group, so closing the groups below finds
    // nothing to do.
    if (empty) {
        node.recordNo = 1;
        printBand(node.data);
    }
    while (!empty && !ds->eof()) {
        ++node.recordNo;
        // Groups still open are passed over; after a change this opens the ones that closed.
        openGroups(node, 0);
        printBand(node.data);
        for (auto &d : node.details)
            runData(d);
        currentNode_ = &node;
        ds->next();
        if (ds->eof())
            break;
        // Look ahead: a group that changes closes on its own last record.
        size_t changed = node.groups.size();
        // The dataset already stands on the next row here. The outermost group whose value differs
        // is the one found, and it closes with those inside it: with groups by state and city, a
        // new state closes both.
        for (size_t i = 0; i < node.groups.size(); ++i)
            if (node.groups[i].condition.evaluate(*this) != node.groups[i].value) {
                changed = i;
                break;
            }
        if (changed < node.groups.size()) {
            // Footers print fields of the group's last row, so the dataset steps back for them and
            // returns afterwards.
            const bool back = ds->prior();
            if (back)
                --node.recordNo;
            closeGroups(node, changed);
            if (back) {
                ds->next();
                ++node.recordNo;
            }
        }
    }
    // At the end of the data the open groups close before the footer. The node is still active
    // then, so a footer that moves to a new page finds the repeated headers there.
    closeGroups(node, 0);
    if (node.footer)
        printBand(node.footer);
    active_.pop_back();
    currentNode_ = outer;
}

void PagerImpl::openGroups(DataNode &node, size_t from)
{
    for (size_t i = from; i < node.groups.size(); ++i) {
        auto &g = node.groups[i];
        if (g.open)
            continue;
        // Inner groups restart with their outer one.
        for (size_t j = i + 1; j < node.groups.size(); ++j)
            node.groups[j].open = false;
        // Kept for the look-ahead in runData(), which compares it with the next row's value.
        g.value = g.condition.evaluate(*this);
        g.open = true;
        // A new group shows its values again, even those equal to the last ones of the group
        // before.
        printedLast_.clear();
        printBand(g.header);
    }
}

void PagerImpl::closeGroups(DataNode &node, size_t from)
{
    // Runs from the innermost group out. The decrement sits in the test because the index is
    // unsigned: with three groups and from 1, it visits 2 and then 1.
    for (size_t i = node.groups.size(); i-- > from;) {
        auto &g = node.groups[i];
        if (!g.open)
            continue;
        if (g.footer)
            printBand(g.footer);
        // Closed after its footer, so the header can still repeat if the footer starts a page.
        g.open = false;
    }
}

// Adds the current row to the aggregates of this data band. Values 3, null and 4.5 leave a count
// of 2, a sum of 7.5 and an average of 3.75.
void PagerImpl::accumulate(const Band *dataBand)
{
    for (auto &a : accumulators_) {
        if (a->target != dataBand)
            continue;
        // Count takes the row without evaluating an argument, so null values are counted too.
        if (a->call.kind == AggregateCall::Kind::Count) {
            ++a->count;
            continue;
        }
        const QVariant v = a->expression->evaluateNode(a->call.argument, *this);
        if (!v.isValid() || v.isNull())
            continue;
        const double n = toNumber(v);
        a->sum += n;
        ++a->count;
        a->integral = a->integral && isInteger(v);
        // Compared as numbers, but the value itself is kept, so Min and Max return it in its own
        // type.
        if (!a->min.isValid() || n < toNumber(a->min))
            a->min = v;
        if (!a->max.isValid() || n > toNumber(a->max))
            a->max = v;
    }
}

// For a data band this runs when its dataset starts, for the other bands after they print, so a
// footer shows its totals before they go back to zero.
void PagerImpl::resetOwned(const Band *owner)
{
    for (auto &a : accumulators_)
        if (a->owner == owner)
            a->reset();
}

void PagerImpl::newPage()
{
    if (current_)
        finishPage(false);
    const Page &page = *layout_->page;
    PreparedPage p;
    p.size = page.size();
    p.orientation = page.orientation();
    p.paperCode = page.paperCode();
    p.margins = page.effectiveMargins();
    // Pages of a report hold about as many items as the one before: room made once, not by
    // growing a page's vector (and moving its items) at every doubling. The band that no
    // longer fits is built on the page before it moves on, so the room takes one more band:
    // without it every full page grew to twice its size at its last band.
    if (pageNo_ > 0)
        p.items.reserve(lastPageItems_ + largestBand_);
    // A first pass only counts, and a sink takes each page as it is done: neither keeps one.
    if (!final_ || sink_)
        result_.pages.clear();
    result_.pages.push_back(std::move(p));
    // Taken again for each page, because adding to the vector may move the pages in it.
    current_ = &result_.pages.back();
    ++pageNo_;
    y_ = current_->margins.top();
    // False until a body band prints. Checks that break the page depend on it, so a band too tall
    // for any page cannot start one empty page after another.
    bodyStarted_ = false;
    // the first rows of a page read whole, and a band moved here from the page before is
    // built again from a clean slate
    printedLast_.clear();
    pendingBreak_ = false;
    const bool first = firstPageOfLayout_;
    // Cleared before any band prints, so the title belongs to one page per layout.
    firstPageOfLayout_ = false;
    if (first && layout_->title)
        printBand(layout_->title, Place::Top);
    // The page number runs on across layouts, so the option concerns the report's first page, not
    // each layout's.
    if (layout_->pageHeader && (pageNo_ > 1 || layout_->pageHeader->printOnFirstPage()))
        printBand(layout_->pageHeader, Place::Top);
    if (layout_->columnHeader)
        printBand(layout_->columnHeader, Place::Top);
    // Place::Top never breaks the page, so repeating headers here cannot lead back into newPage().
    if (!first)
        for (DataNode *n : active_) {
            if (n->header && n->header->repeatOnEveryPage())
                printBand(n->header, Place::Top);
            for (auto &g : n->groups)
                if (g.open && g.header->repeatOnEveryPage())
                    printBand(g.header, Place::Top);
        }
}

void PagerImpl::finishPage(bool last)
{
    if (!current_)
        return;
    // Printed where the rows end; bodyLimit() has kept room for its height.
    if (layout_->columnFooter)
        printBand(layout_->columnFooter, Place::Top);
    Band *footer = layout_->pageFooter;
    // When the only page is both first and last, both options must allow the footer.
    if (footer && (!last || footer->printOnLastPage()) && (pageNo_ > 1 || footer->printOnFirstPage()))
        printBand(footer, Place::Bottom);
    PreparedPage *done = current_;
    // An endless page grows to its content: a height of 100 with rows down to 340 and a bottom
    // margin of 10 becomes 350. It never shrinks.
    if (layout_->page->endlessHeight())
        done->size.setHeight(std::max(done->size.height(), y_ + done->margins.bottom()));
    // No page is current from here on, so a later call does not finish this one twice; the pointer
    // held above still reaches it.
    current_ = nullptr;
    lastPageItems_ = done->items.size();
    if (report_.hooks().pageDone && !report_.hooks().pageDone(*this, pageNo_))
        throw Stop{};
    if (sink_) {
        if (!final_)
            sink_->firstPassPage(*done);
        else if (!sink_->page(*done))
            throw Stop{};
    }
}

// Zero while no data node is running.
int PagerImpl::recordNumber() const
{
    return currentNode_ ? currentNode_->recordNo : 0;
}

QVariant PagerImpl::evaluate(const QString &expression)
{
    return Expression::parse(expression).evaluate(*this);
}

QString PagerImpl::expand(const QString &text)
{
    // A hook expanding the text of a memo of the band printing reads that memo's own
    // aggregates, which only its parsed template accumulates; lines may come joined by CR LF.
    if (currentBand_) {
        // Templates are compared with LF line ends and without one final line end. "A\r\nB\r\n" is
        // looked up as "A\nB", and its expansion gets the final line end and the CR LF back.
        QString lf = text;
        lf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        const bool crlf = lf.size() != text.size();
        const bool final = lf.endsWith(u'\n');
        if (final)
            lf.chop(1);
        for (const auto &o : currentBand_->objects()) {
            if (o->kind() != ObjectKind::Memo)
                continue;
            auto it = templates_.find(static_cast<const Memo *>(o.get()));
            // Found by text, so of two memos with the same source the first one in the band
            // answers.
            if (it == templates_.end() || it->second.source() != lf)
                continue;
            QString r = it->second.expand(*this);
            if (final)
                r += u'\n';
            if (crlf)
                r.replace(u'\n', QStringLiteral("\r\n"));
            return r;
        }
    }
    return expandText(text, *this);
}

// The order decides who wins: built-in names, then report variables, then the hook, then the base
// resolver.
bool PagerImpl::identifier(const QString &name, QVariant &value)
{
    const QString u = name.trimmed().toUpper();
    if (u == QLatin1String("PAGE#") || u == QLatin1String("PAGE")) {
        value = qlonglong(pageNo_);
        return true;
    }
    if (u == QLatin1String("TOTALPAGES#") || u == QLatin1String("TOTALPAGES")) {
        value = qlonglong(totalPages());
        return true;
    }
    if (u == QLatin1String("LINE#") || u == QLatin1String("LINE")) {
        value = qlonglong(recordNumber());
        return true;
    }
    if (u == QLatin1String("DATE")) {
        value = now_.date();
        return true;
    }
    if (u == QLatin1String("TIME")) {
        value = now_.time();
        return true;
    }
    if (const Variable *v = report_.variables().find(name.trimmed())) {
        if (!v->isExpression) {
            value = v->value;
            return true;
        }
        // Two variables that name each other would recurse without end. The counter is shared with
        // printBand(), so bands being printed add to it.
        if (++depth_ > 32) {
            // Set to zero because the throw leaves this level without its guard; the guards
            // further out stop at zero and do not go below it.
            depth_ = 0;
            throw ExpressionError(v->expression, QStringLiteral("a variável %1 se refere a si mesma").arg(v->name));
        }
        struct Leave {
            int &d;
            ~Leave() { if (d > 0) --d; }
        } leave{depth_};
        value = Expression::parse(v->expression).evaluate(*this);
        return true;
    }
    if (report_.hooks().getValue && report_.hooks().getValue(*this, name, value))
        return true;
    return Resolver::identifier(name, value);
}

bool PagerImpl::field(const QString &dataset, const QString &field, QVariant &value)
{
    ReportDataset *ds = nullptr;
    // A field without a dataset name belongs to the node being printed.
    if (dataset.isEmpty()) {
        if (currentNode_)
            ds = datasetOf(*currentNode_->data);
    } else if (auto known = datasetsByName_.constFind(dataset); known != datasetsByName_.cend()) {
        ds = known.value();
    } else {
        ds = report_.findDataset(dataset);
        // Not known by its report name, the dataset is sought by the name of the database dataset
        // behind it, ignoring case.
        if (!ds)
            for (const QString &n : report_.datasetNames()) {
                ReportDataset *d = report_.findDataset(n);
                if (d->dbDataset() && d->dbDataset()->name().compare(dataset, Qt::CaseInsensitive) == 0) {
                    ds = d;
                    break;
                }
            }
        // A null is stored as well, so an unknown name is searched for once per pass.
        datasetsByName_.insert(dataset, ds);
    }
    if (ds && ds->fieldValue(field, value))
        return true;
    return Resolver::field(dataset, field, value);
}

bool PagerImpl::aggregate(const AggregateCall &call, QVariant &value)
{
    // Looked up by the call's node in its parsed expression, so the same text parsed anew has no
    // accumulator. The value is the one gathered up to this moment.
    auto it = byNode_.find(call.node);
    if (it == byNode_.end())
        return false;
    value = it->second->value();
    return true;
}

const FunctionTable &PagerImpl::functions() const
{
    return report_.functions();
}

}
