#include "platform/report/Pager_p.h"

#include "platform/report/PagerImpl_p.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/db/Dataset.h"

#include <QDate>
#include <algorithm>

namespace report {

Pager::Pager(Report &report) : impl_(std::make_unique<PagerImpl>(report)) {}
Pager::~Pager() = default;
bool Pager::run() { return impl_->run(); }
PreparedReport Pager::takeResult() { return impl_->takeResult(); }

void Accumulator::reset()
{
    sum = 0;
    count = 0;
    min = max = QVariant();
    integral = true;
}

QVariant Accumulator::value() const
{
    switch (call.kind) {
    case AggregateCall::Kind::Count:
        return QVariant(qlonglong(count));
    case AggregateCall::Kind::Sum:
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

PagerImpl::PagerImpl(Report &report) : report_(report) {}
PagerImpl::~PagerImpl() = default;

namespace {

bool isDataBand(BandType t)
{
    return t == BandType::MasterData || t == BandType::DetailData || t == BandType::SubdetailData;
}

int levelOf(BandType t)
{
    switch (t) {
    case BandType::MasterHeader: case BandType::MasterData: case BandType::MasterFooter: return 0;
    case BandType::DetailHeader: case BandType::DetailData: case BandType::DetailFooter: return 1;
    case BandType::SubdetailHeader: case BandType::SubdetailData: case BandType::SubdetailFooter: return 2;
    default: return -1;
    }
}

DataNode *findNode(std::vector<DataNode> &nodes, const QString &name)
{
    for (auto &n : nodes) {
        if (n.data->name().compare(name, Qt::CaseInsensitive) == 0)
            return &n;
        if (DataNode *d = findNode(n.details, name))
            return d;
    }
    return nullptr;
}

void indexNodes(std::vector<DataNode> &nodes, std::unordered_map<const Band *, DataNode *> &map)
{
    for (auto &n : nodes) {
        map[n.data] = &n;
        if (n.header)
            map[n.header] = &n;
        if (n.footer)
            map[n.footer] = &n;
        for (auto &g : n.groups) {
            map[g.header] = &n;
            if (g.footer)
                map[g.footer] = &n;
        }
        indexNodes(n.details, map);
    }
}

}

void PagerImpl::buildLayouts()
{
    layouts_.clear();
    layouts_.reserve(report_.pages().size());
    for (const auto &pageP : report_.pages()) {
        Page *page = pageP.get();
        PageLayout L;
        L.page = page;
        std::vector<Band *> bands;
        for (const auto &b : page->bands())
            bands.push_back(b.get());
        std::stable_sort(bands.begin(), bands.end(), [](Band *a, Band *b) { return a->top() < b->top(); });

        // Headers wait for the next data band of their level; footers and group footers
        // go to the last one; explicit links are resolved afterwards.
        Band *pendingHeader[3] = {nullptr, nullptr, nullptr};
        std::vector<Band *> pendingGroups, explicitLinks;
        DataNode *last[3] = {nullptr, nullptr, nullptr};
        size_t footersTaken = 0;
        auto nodeAt = [&](int level) -> DataNode * { return last[level]; };
        for (Band *b : bands) {
            const BandType t = b->type();
            if (t == BandType::Child)
                continue;
            if (!b->dataBand().isEmpty() && !isDataBand(t)) {
                explicitLinks.push_back(b);
                continue;
            }
            switch (t) {
            case BandType::ReportTitle: if (!L.title) L.title = b; continue;
            case BandType::ReportSummary: if (!L.summary) L.summary = b; continue;
            case BandType::PageHeader: if (!L.pageHeader) L.pageHeader = b; continue;
            case BandType::PageFooter: if (!L.pageFooter) L.pageFooter = b; continue;
            case BandType::ColumnHeader: if (!L.columnHeader) L.columnHeader = b; continue;
            case BandType::ColumnFooter: if (!L.columnFooter) L.columnFooter = b; continue;
            case BandType::GroupHeader: pendingGroups.push_back(b); continue;
            case BandType::GroupFooter: {
                DataNode *n = nodeAt(0);
                if (n && footersTaken < n->groups.size()) {
                    n->groups[n->groups.size() - 1 - footersTaken].footer = b;
                    ++footersTaken;
                }
                continue;
            }
            default: break;
            }
            const int level = levelOf(t);
            if (isDataBand(t)) {
                DataNode node;
                node.data = b;
                node.header = pendingHeader[level];
                pendingHeader[level] = nullptr;
                if (level == 0) {
                    for (Band *g : pendingGroups) {
                        DataNode::Group grp;
                        grp.header = g;
                        grp.condition = Expression::parse(g->condition());
                        node.groups.push_back(std::move(grp));
                    }
                    pendingGroups.clear();
                    footersTaken = 0;
                    L.masters.push_back(std::move(node));
                    last[0] = &L.masters.back();
                    last[1] = last[2] = nullptr;
                } else if (last[level - 1]) {
                    last[level - 1]->details.push_back(std::move(node));
                    last[level] = &last[level - 1]->details.back();
                    if (level == 1)
                        last[2] = nullptr;
                }
                // Pointers into the vectors stay valid only until the next push at the same
                // level, which always replaces them here.
                continue;
            }
            if (t == BandType::MasterHeader || t == BandType::DetailHeader || t == BandType::SubdetailHeader)
                pendingHeader[level] = b;
            else if (last[level] && !last[level]->footer)
                last[level]->footer = b;
        }
        for (Band *b : explicitLinks) {
            DataNode *n = findNode(L.masters, b->dataBand());
            if (!n)
                throw Error(QStringLiteral("A banda %1 se refere à banda de dados %2, que não existe")
                                .arg(b->name(), b->dataBand()));
            switch (b->type()) {
            case BandType::GroupHeader: {
                DataNode::Group grp;
                grp.header = b;
                grp.condition = Expression::parse(b->condition());
                n->groups.push_back(std::move(grp));
                break;
            }
            case BandType::GroupFooter:
                for (auto it = n->groups.rbegin(); it != n->groups.rend(); ++it)
                    if (!it->footer) {
                        it->footer = b;
                        break;
                    }
                break;
            case BandType::MasterHeader: case BandType::DetailHeader: case BandType::SubdetailHeader:
                n->header = b;
                break;
            default:
                n->footer = b;
            }
        }

        for (const auto &o : page->objects()) {
            for (Band *b : bands)
                if (o->top() >= b->top() && o->top() < b->top() + b->height()) {
                    L.looseObjects[b].push_back(o.get());
                    break;
                }
        }
        layouts_.push_back(std::move(L));
    }
    nodes_.clear();
    for (auto &L : layouts_)
        indexNodes(L.masters, nodes_);
}

const DataNode *PagerImpl::nodeOf(const Band *band) const
{
    auto it = nodes_.find(band);
    return it == nodes_.end() ? nullptr : it->second;
}

const Band *PagerImpl::defaultTarget(const Band *owner, const PageLayout &layout) const
{
    if (isDataBand(owner->type()))
        return owner;
    if (const DataNode *n = nodeOf(owner))
        return n->data;
    if (owner->type() == BandType::Child && owner->page()) {
        for (const auto &b : owner->page()->bands())
            if (b.get() != owner && b->childBand().compare(owner->name(), Qt::CaseInsensitive) == 0)
                return defaultTarget(b.get(), layout);
    }
    return layout.masters.empty() ? nullptr : layout.masters.front().data;
}

void PagerImpl::collectAggregatesOf(const Band *band, const PageLayout &layout)
{
    auto visit = [&](ReportObject *o) {
        if (o->kind() == ObjectKind::Memo)
            templateOf(static_cast<const Memo &>(*o));
    };
    currentBand_ = const_cast<Band *>(band);
    for (const auto &o : band->objects())
        visit(o.get());
    auto it = layout.looseObjects.find(band);
    if (it != layout.looseObjects.end())
        for (ReportObject *o : it->second)
            visit(o);
    currentBand_ = nullptr;
}

void PagerImpl::collectAggregates()
{
    for (auto &L : layouts_)
        for (const auto &b : L.page->bands())
            collectAggregatesOf(b.get(), L);
}

const TextTemplate &PagerImpl::templateOf(const Memo &memo)
{
    auto it = templates_.find(&memo);
    if (it != templates_.end() && it->second.source() == memo.text())
        return it->second;
    TextTemplate t = TextTemplate::parse(memo.text());
    usesTotalPages_ = usesTotalPages_ || t.usesTotalPages();
    const Band *owner = currentBand_;
    const PageLayout *layout = nullptr;
    for (auto &L : layouts_)
        if (owner && L.page == owner->page())
            layout = &L;
    TextTemplate &stored = templates_[&memo] = std::move(t);
    for (const auto &seg : stored.segments())
        for (const AggregateCall &call : seg.expression.aggregates()) {
            auto acc = std::make_unique<Accumulator>();
            acc->call = call;
            acc->expression = &seg.expression;
            acc->owner = owner;
            if (!call.band.isEmpty())
                acc->target = report_.findBand(call.band);
            else if (owner && layout)
                acc->target = defaultTarget(owner, *layout);
            byNode_[call.node] = acc.get();
            accumulators_.push_back(std::move(acc));
        }
    return stored;
}

ReportDataset *PagerImpl::datasetOf(const Band &band)
{
    const QString name = band.dataset().trimmed();
    bool number = false;
    const int count = name.toInt(&number);
    if (name.isEmpty() || number) {
        auto &own = ownDatasets_[&band];
        if (!own)
            own = std::make_unique<CountReportDataset>(name, name.isEmpty() ? 1 : std::max(0, count));
        return own.get();
    }
    if (ReportDataset *d = report_.findDataset(name))
        return d;
    throw Error(QStringLiteral("O conjunto de dados \"%1\" da banda %2 não foi publicado no relatório")
                    .arg(name, band.name()));
}

bool PagerImpl::run()
{
    buildLayouts();
    collectAggregates();
    for (const Variable &v : report_.variables().all())
        if (v.isExpression && v.expression.contains(QLatin1String("TOTALPAGES"), Qt::CaseInsensitive))
            usesTotalPages_ = true;
    if (!report_.now().isValid())
        report_.setNow(QDateTime::currentDateTime());
    try {
        if (usesTotalPages_) {
            pass(false);
            totalPages_ = int(result_.pages.size());
        }
        pass(true);
    } catch (const Stop &) {
        return false;
    }
    return true;
}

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
    if (report_.hooks().beginReport)
        report_.hooks().beginReport(*this);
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
    firstPageOfLayout_ = true;
    newPage();
    for (auto &node : layout.masters)
        runData(node);
    if (layout.summary)
        printBand(layout.summary);
    finishPage(true);
}

void PagerImpl::runData(DataNode &node)
{
    ReportDataset *ds = datasetOf(*node.data);
    ds->first();
    const bool empty = ds->eof();
    if (empty && !node.data->printIfEmpty())
        return;
    DataNode *outer = currentNode_;
    currentNode_ = &node;
    active_.push_back(&node);
    resetOwned(node.data);
    node.recordNo = 0;
    for (auto &g : node.groups)
        g.open = false;
    if (node.header)
        printBand(node.header);
    if (empty) {
        node.recordNo = 1;
        printBand(node.data);
    }
    while (!empty && !ds->eof()) {
        ++node.recordNo;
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
        for (size_t i = 0; i < node.groups.size(); ++i)
            if (node.groups[i].condition.evaluate(*this) != node.groups[i].value) {
                changed = i;
                break;
            }
        if (changed < node.groups.size()) {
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
        g.value = g.condition.evaluate(*this);
        g.open = true;
        printBand(g.header);
    }
}

void PagerImpl::closeGroups(DataNode &node, size_t from)
{
    for (size_t i = node.groups.size(); i-- > from;) {
        auto &g = node.groups[i];
        if (!g.open)
            continue;
        if (g.footer)
            printBand(g.footer);
        g.open = false;
    }
}

void PagerImpl::accumulate(const Band *dataBand)
{
    for (auto &a : accumulators_) {
        if (a->target != dataBand)
            continue;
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
        a->integral = a->integral && isNumber(v) && v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float;
        if (!a->min.isValid() || n < toNumber(a->min))
            a->min = v;
        if (!a->max.isValid() || n > toNumber(a->max))
            a->max = v;
    }
}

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
    result_.pages.push_back(std::move(p));
    current_ = &result_.pages.back();
    ++pageNo_;
    y_ = current_->margins.top();
    bodyStarted_ = false;
    pendingBreak_ = false;
    const bool first = firstPageOfLayout_;
    firstPageOfLayout_ = false;
    if (first && layout_->title)
        printBand(layout_->title, Place::Top);
    if (layout_->pageHeader && (pageNo_ > 1 || layout_->pageHeader->printOnFirstPage()))
        printBand(layout_->pageHeader, Place::Top);
    if (layout_->columnHeader)
        printBand(layout_->columnHeader, Place::Top);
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
    if (layout_->columnFooter)
        printBand(layout_->columnFooter, Place::Top);
    Band *footer = layout_->pageFooter;
    if (footer && (!last || footer->printOnLastPage()) && (pageNo_ > 1 || footer->printOnFirstPage()))
        printBand(footer, Place::Bottom);
    PreparedPage *done = current_;
    current_ = nullptr;
    if (report_.hooks().pageDone && !report_.hooks().pageDone(*this, pageNo_))
        throw Stop{};
    (void)done;
}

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
    return expandText(text, *this);
}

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
        value = report_.now().date();
        return true;
    }
    if (u == QLatin1String("TIME")) {
        value = report_.now().time();
        return true;
    }
    if (const Variable *v = report_.variables().find(name.trimmed())) {
        if (!v->isExpression) {
            value = v->value;
            return true;
        }
        if (++depth_ > 32) {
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
    return false;
}

bool PagerImpl::field(const QString &dataset, const QString &field, QVariant &value)
{
    ReportDataset *ds = nullptr;
    if (dataset.isEmpty()) {
        if (currentNode_)
            ds = datasetOf(*currentNode_->data);
    } else {
        ds = report_.findDataset(dataset);
        if (!ds)
            for (const QString &n : report_.datasetNames()) {
                ReportDataset *d = report_.findDataset(n);
                if (d->dbDataset() && d->dbDataset()->name().compare(dataset, Qt::CaseInsensitive) == 0) {
                    ds = d;
                    break;
                }
            }
    }
    return ds && ds->fieldValue(field, value);
}

bool PagerImpl::aggregate(const AggregateCall &call, QVariant &value)
{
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
