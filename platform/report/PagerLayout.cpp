/*
 * Turns the flat list of bands on each design page into trees of data bands with their headers,
 * footers and groups, then sets up accumulators for the aggregate calls in the memos. buildLayouts
 * comes first: it fills layouts_ and then nodes_, through which defaultTarget finds the data band
 * an aggregate counts. collectAggregates then parses memo texts and highlight conditions through
 * templateOf and conditionOf, which cache each result and hand its expressions to addAccumulators.
 * Both parse again when a memo's source has changed. datasetOf is separate: it resolves a band's
 * dataset from the report or makes one from a number.
 */
#include "platform/report/PagerImpl_p.h"

#include "platform/report/Brackets_p.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"

#include <algorithm>

// How the bands of a page link up, and what their memos accumulate.
namespace report {

namespace {

bool isDataBand(BandType t)
{
    return t == BandType::MasterData || t == BandType::DetailData || t == BandType::SubdetailData;
}

// The result indexes the three-slot arrays of buildLayouts, so -1, given for bands outside the
// master, detail and subdetail levels, must not be used there.
int levelOf(BandType t)
{
    switch (t) {
    case BandType::MasterHeader: case BandType::MasterData: case BandType::MasterFooter: return 0;
    case BandType::DetailHeader: case BandType::DetailData: case BandType::DetailFooter: return 1;
    case BandType::SubdetailHeader: case BandType::SubdetailData: case BandType::SubdetailFooter: return 2;
    default: return -1;
    }
}

// Searches depth first, a node before its details, ignoring case; null when no data band has the
// name. The pointer leads into the vectors, so it lasts only while they don't grow.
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

// Conditions are often written with the system variables in angle brackets, "<Line#> mod 2
// = 0": those read as the bare names. Blanks take the brackets' places, so the positions a
// message gives still point into the text as written.
QString withBareSystemNames(const QString &text)
{
    QString out = text;
    scanBrackets(text, 0, [&](int j, QChar c, int) {
        if (c != u'<' || j + 1 >= text.size() || !(text[j + 1].isLetter() || text[j + 1] == u'_'))
            return false;
        int k = j + 1;
        while (k < text.size() && (text[k].isLetterOrNumber() || text[k] == u'_'))
            ++k;
        // In "<Line#> mod 2" k stops at index 5, the '#', and indexes 0 and 6 become blanks. In "a
        // <b" no "#>" follows the name, so the '<' stays a comparison.
        if (k + 1 < text.size() && text[k] == u'#' && text[k + 1] == u'>') {
            out[j] = u' ';
            out[k + 1] = u' ';
        }
        return false;
    });
    return out;
}

// Maps a node's data band, header, footer and group bands to that one node, at every level. It
// stores addresses of vector elements, so it has to run once the tree has stopped growing.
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
        // Position decides which header, group and footer belong to which data band, so the walk
        // must go from top to bottom. Bands with equal tops keep the page's order.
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
            // Child bands get no place in the tree; defaultTarget reaches them through the band
            // that names them.
            if (t == BandType::Child)
                continue;
            // A band that names its data band waits until the whole tree is built, since that data
            // band may lie further down the page.
            if (!b->dataBand().isEmpty() && !isDataBand(t)) {
                explicitLinks.push_back(b);
                continue;
            }
            switch (t) {
            // For each of these page-wide kinds the topmost band wins and further ones are
            // ignored.
            case BandType::ReportTitle: if (!L.title) L.title = b; continue;
            case BandType::ReportSummary: if (!L.summary) L.summary = b; continue;
            case BandType::PageHeader: if (!L.pageHeader) L.pageHeader = b; continue;
            case BandType::PageFooter: if (!L.pageFooter) L.pageFooter = b; continue;
            case BandType::ColumnHeader: if (!L.columnHeader) L.columnHeader = b; continue;
            case BandType::ColumnFooter: if (!L.columnFooter) L.columnFooter = b; continue;
            case BandType::GroupHeader: pendingGroups.push_back(b); continue;
            case BandType::GroupFooter: {
                // Footers close groups from the innermost out. With two groups, the first footer
                // goes to index 2 - 1 - 0 = 1 and the second to index 0; a third finds no group
                // left and is ignored.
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
                // Groups placed by position belong to master bands only. A group header lying
                // above a detail band stays pending until the next master.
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
                    // The lower levels start over, so a detail below this master can't be attached
                    // to a detail of the one before.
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
            // Of several headers before one data band the lowest is kept, as each replaces the
            // pending one; of several footers after it, the first is kept.
            if (t == BandType::MasterHeader || t == BandType::DetailHeader || t == BandType::SubdetailHeader)
                pendingHeader[level] = b;
            else if (last[level] && !last[level]->footer)
                last[level]->footer = b;
        }
        for (Band *b : explicitLinks) {
            // Names are looked up at all levels, so an explicit link can also give groups to a
            // detail band.
            DataNode *n = findNode(L.masters, b->dataBand());
            if (!n)
                throw Error(QStringLiteral("A banda %1 se refere à banda de dados %2, que não existe")
                                .arg(b->name(), b->dataBand()));
            switch (b->type()) {
            case BandType::GroupHeader: {
                DataNode::Group grp;
                grp.header = b;
                grp.condition = Expression::parse(b->condition());
                // Appended last, the group becomes the innermost one, inside those already found
                // by position.
                n->groups.push_back(std::move(grp));
                break;
            }
            case BandType::GroupFooter:
                // Walks from the innermost group outwards and fills the first one still lacking a
                // footer.
                for (auto it = n->groups.rbegin(); it != n->groups.rend(); ++it)
                    if (!it->footer) {
                        it->footer = b;
                        break;
                    }
                break;
            case BandType::MasterHeader: case BandType::DetailHeader: case BandType::SubdetailHeader:
                // An explicit link replaces a header found by position.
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
    // Indexed only after all pages are built, because growing vectors move their nodes and would
    // leave the map with stale addresses.
    nodes_.clear();
    for (auto &L : layouts_)
        indexNodes(L.masters, nodes_);
}

const DataNode *PagerImpl::nodeOf(const Band *band) const
{
    auto it = nodes_.find(band);
    return it == nodes_.end() ? nullptr : it->second;
}

// Picks the data band for an aggregate that names none. A data band counts itself, a header,
// footer or group band counts its node's data band, and a child band follows the band it hangs
// from. Others, such as a page footer, count the page's first master, or get null if there is
// none.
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
        if (o->kind() != ObjectKind::Memo)
            return;
        const auto &memo = static_cast<const Memo &>(*o);
        // Called for its effect: parsing the text registers its aggregates.
        templateOf(memo);
        try {
            conditionOf(memo);
        } catch (const ExpressionError &e) {
            throw inObject(e, memo, *band);
        }
    };
    // addAccumulators reads the owner from currentBand_, so it must be set before any memo is
    // visited.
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
    // Stored before its expressions are registered, since accumulators keep their addresses.
    // Elements of an unordered_map stay put when others are added.
    TextTemplate &stored = templates_[&memo] = std::move(t);
    for (const auto &seg : stored.segments())
        addAccumulators(seg.expression);
    return stored;
}

// Accumulators for the aggregate calls of an expression printed by the current band.
void PagerImpl::addAccumulators(const Expression &expression)
{
    const Band *owner = currentBand_;
    const PageLayout *layout = nullptr;
    for (auto &L : layouts_)
        if (owner && L.page == owner->page())
            layout = &L;
    for (const AggregateCall &call : expression.aggregates()) {
        auto acc = std::make_unique<Accumulator>();
        acc->call = call;
        acc->expression = &expression;
        acc->owner = owner;
        if (!call.band.isEmpty())
            acc->target = report_.findBand(call.band);
        else if (owner && layout)
            acc->target = defaultTarget(owner, *layout);
        // The raw pointer stays good while accumulators_ grows, because the vector moves only the
        // unique_ptrs.
        byNode_[call.node] = acc.get();
        accumulators_.push_back(std::move(acc));
    }
}

const Expression *PagerImpl::conditionOf(const Memo &memo)
{
    const QString source = memo.highlightCondition();
    auto it = conditions_.find(&memo);
    if (it != conditions_.end() && it->second.source == source)
        return it->second.expression.isEmpty() ? nullptr : &it->second.expression;
    Expression parsed;
    if (!source.trimmed().isEmpty()) {
        const QString text = withBareSystemNames(source);
        try {
            parsed = Expression::parse(text);
        } catch (const ExpressionLimitError &e) {
            // Reports the condition as the memo has it, not the blanked copy, and keeps the limit
            // error's own type.
            throw ExpressionLimitError(source, e.detail());
        } catch (const ExpressionError &e) {
            throw ExpressionError(source, e.detail());
        }
    }
    usesTotalPages_ = usesTotalPages_ || parsed.usesTotalPages();
    Condition &stored = conditions_[&memo];
    // Put aside before the assignment below overwrites it, as byNode_ still has keys from its
    // tree.
    if (!stored.expression.isEmpty())
        oldConditions_.push_back(stored.expression);
    stored = {source, std::move(parsed)};
    // Must be given the stored expression: parsed is a local and has been moved from.
    addAccumulators(stored.expression);
    return stored.expression.isEmpty() ? nullptr : &stored.expression;
}

ReportDataset *PagerImpl::datasetOf(const Band &band)
{
    const QString name = band.dataset().trimmed();
    bool number = false;
    const int count = name.toInt(&number);
    // An empty name gives a count of 1, "5" gives 5 and "-3" gives 0. Text that doesn't fit an
    // int, such as "99999999999", is looked up as a name instead.
    if (name.isEmpty() || number) {
        // Kept by band, so repeated calls return the same object; PagerImpl owns it, unlike the
        // datasets found in the report.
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

}
