/*
 * Puts a band on the current page. printBand() settles page breaks, adds data rows to the
 * aggregates, has the items built at the end of the page's list and then shifts them from band
 * coordinates to their place. buildItems() finds the band's height, and buildOne() turns one
 * object into one item. printBand() and newPage() call each other: only bands of the body may
 * break a page, while the headers and footers that come with the break are printed at places that
 * cannot.
 */
#include "platform/report/PagerImpl_p.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/report/TextTemplate.h"
#include "platform/report/Variant_p.h"
#include "platform/db/Dataset.h"

#include <algorithm>
#include <limits>
#include <cmath>

namespace report {

namespace {
// These bands feed the aggregates when printed, and printing them does not reset their totals.
bool isData(BandType t)
{
    return t == BandType::MasterData || t == BandType::DetailData || t == BandType::SubdetailData;
}
// Tolerance for rounding, so a band that fits exactly is not moved to the next page.
constexpr double kEpsilon = 0.01;
}

// Neighbouring memos often share a font, and comparing with the last one avoids writing out its
// key.
const MeasuringCanvas &PagerImpl::canvasFor(const QFont &font)
{
    if (lastCanvas_ && font == lastFont_)
        return *lastCanvas_;
    auto &c = canvases_[font.key()];
    if (!c)
        c = std::make_unique<MeasuringCanvas>(font);
    lastFont_ = font;
    // The canvas lives behind its own pointer, so this stays valid when the map grows.
    lastCanvas_ = c.get();
    return *c;
}

// How far down the body may go. A height of 297, a bottom margin of 10 and footers of 15 and 5
// give 267. The footers count with their designed heights, not stretched ones.
double PagerImpl::bodyLimit() const
{
    if (layout_->page->endlessHeight())
        return std::numeric_limits<double>::max();
    double limit = current_->size.height() - current_->margins.bottom();
    if (layout_->pageFooter)
        limit -= layout_->pageFooter->height();
    if (layout_->columnFooter)
        limit -= layout_->columnFooter->height();
    return limit;
}

bool PagerImpl::printBand(Band *band, Place place)
{
    if (!band)
        return false;
    // A break asked for after a band waits for the next body band, so none leaves an empty page at
    // the end. A band that starts a new page stays where it is when the body is still empty.
    if (place == Place::Body && (pendingBreak_ || (band->startNewPage() && bodyStarted_)))
        newPage();
    // A child band that leads back to its parent would recurse forever; more than 64 levels are
    // taken as such a loop.
    if (++depth_ > 64) {
        depth_ = 0;
        throw Error(QStringLiteral("A banda %1 se repete sem fim através das bandas filhas").arg(band->name()));
    }
    struct Leave {
        int &d;
        Band *&cur;
        Band *prev;
        // Runs on each way out, exceptions included, so expand() never looks for memos in a band
        // that is no longer printing.
        ~Leave() { if (d > 0) --d; cur = prev; }
    } leave{depth_, currentBand_, currentBand_};
    currentBand_ = band;

    // The hook receives this by reference and may hide a visible band or show a hidden one.
    bool print = band->isVisible();
    if (report_.hooks().beforeBand)
        report_.hooks().beforeBand(*this, *band, print);
    if (!print)
        return false;
    // With the limit at 267, the rows at 240 and a minimum of 30, only 27 are left and the band
    // moves on.
    if (place == Place::Body && bodyStarted_ && band->minimumSpace() > 0 && bodyLimit() - y_ <= band->minimumSpace() + kEpsilon) {
        newPage();
        currentBand_ = band;
    }
    // A band placed above the foot: a fresh page when the rows have gone past its line.
    const bool placed = place == Place::Body && band->aboveFoot() > 0 && !layout_->page->endlessHeight();
    // A page of 297 with a bottom margin of 10 and 40 above the foot puts the band at 247, or
    // lower if the rows already reach further.
    auto placedTop = [&] { return std::max(y_, current_->size.height() - current_->margins.bottom() - band->aboveFoot()); };
    if (placed && bodyStarted_ && y_ > current_->size.height() - current_->margins.bottom() - band->aboveFoot() + kEpsilon) {
        newPage();
        currentBand_ = band;
    }
    // Done after the early breaks and before building, so the texts include this row, and once
    // only, though the items may be built twice.
    if (isData(band->type()))
        accumulate(band);

    // Items are built where they stay, at the end of the page, and placed there.
    size_t start = current_->items.size();
    double h = buildItems(*band, current_->items, start);
    // A band that does not fit is taken off and built again on a new page. There the body is empty
    // and no second test is made, so a band taller than the page prints past the limit.
    if (place == Place::Body && !placed && bodyStarted_ && y_ + h > bodyLimit() + kEpsilon) {
        current_->items.erase(current_->items.begin() + std::ptrdiff_t(start), current_->items.end());
        newPage();
        currentBand_ = band;
        // The new page already holds its headers, so the band's items begin after them.
        start = current_->items.size();
        h = buildItems(*band, current_->items, start); // again, so page numbers read the new page
    }
    // newPage() reserves this much extra room.
    largestBand_ = std::max(largestBand_, current_->items.size() - start);
    const bool atTheFoot = place == Place::Bottom && !layout_->page->endlessHeight();
    // A footer of height 15 on a page of 297 with a margin of 10 stands at 272. On an endless page
    // there is no foot and it follows the rows.
    const double top = atTheFoot ? current_->size.height() - current_->margins.bottom() - h : placed ? placedTop() : y_;
    for (size_t i = start; i < current_->items.size(); ++i) {
        PreparedItem &it = current_->items[i];
        it.rect.translate(0, top);
        // A line has end points of its own, which moving the rectangle would leave behind.
        if (it.hasGraphic())
            it.editGraphic().line.translate(0, top);
    }
    // A band at the foot does not push the rows down.
    if (!atTheFoot)
        y_ = top + h;
    if (place == Place::Body)
        bodyStarted_ = true;
    // Totals restart once their band has shown them. A hidden band returned earlier, so its totals
    // run on.
    if (!isData(band->type()))
        resetOwned(band);
    // Only noted here; the next body band makes the break.
    if (band->newPageAfter())
        pendingBreak_ = true;
    // The child follows at once in the same place, and a child of its own follows it in turn.
    // Bands at the foot print no child.
    if (!band->childBand().isEmpty() && place != Place::Bottom) {
        Band *child = band->page() ? band->page()->findBand(band->childBand()) : nullptr;
        if (!child)
            throw Error(QStringLiteral("A banda filha %1 da banda %2 não existe").arg(band->childBand(), band->name()));
        printBand(child, place);
    }
    return true;
}

// Appends the band's items in coordinates relative to its top and returns its final height.
double PagerImpl::buildItems(Band &band, std::vector<PreparedItem> &items, size_t start)
{
    // A failed object leaves none of the band's items behind.
    struct Undo {
        std::vector<PreparedItem> &items;
        size_t start;
        bool done = false;
        ~Undo()
        {
            if (!done)
                items.erase(items.begin() + std::ptrdiff_t(start), items.end());
        }
    } undo{items, start};
    std::vector<std::pair<size_t, const Memo *>> toBand;
    auto build = [&](ReportObject &o, const QPointF &origin) {
        const size_t before = items.size();
        buildObject(band, o, origin, items);
        // A hidden memo adds no item, so the size is compared before its index is noted.
        if (items.size() > before && o.kind() == ObjectKind::Memo && static_cast<Memo &>(o).stretchToBand())
            toBand.emplace_back(before, &static_cast<Memo &>(o));
    };
    skippedBottom_ = 0;
    for (const auto &o : band.objects())
        build(*o, QPointF(band.bounds().left(), 0));
    // Loose objects carry page coordinates: one at 110 over a band whose top is 100 lands 10 below
    // the band's top.
    auto it = layout_->looseObjects.find(&band);
    if (it != layout_->looseObjects.end())
        for (ReportObject *o : it->second)
            build(*o, QPointF(0, -band.top()));
    double h = band.height();
    // The height covers the designed height, the lowest item and the lowest object a text-only
    // sink skipped. Without stretch, an item may reach below the band without changing its height.
    if (band.stretch()) {
        for (size_t i = start; i < items.size(); ++i)
            h = std::max(h, items[i].rect.bottom());
        h = std::max(h, skippedBottom_);
        // Done last, when the height is final; a memo already reaching further is not shortened.
        for (const auto &[index, memo] : toBand) {
            QRectF &r = items[index].rect;
            if (r.bottom() < h)
                r.setBottom(h);
        }
    }
    undo.done = true;
    return h;
}

ExpressionError inObject(const ExpressionError &e, const ReportObject &object, const Band &band)
{
    // Which object failed matters as much as which expression.
    return ExpressionError(e.expression(), QStringLiteral("%1 (objeto %2 da banda %3)").arg(e.detail(), object.name(), band.name()));
}

// Only expression errors gain the object's and band's names; other exceptions pass unchanged.
void PagerImpl::buildObject(Band &band, ReportObject &object, const QPointF &origin, std::vector<PreparedItem> &items)
{
    try {
        buildOne(band, object, origin, items);
    } catch (const ExpressionError &e) {
        throw inObject(e, object, band);
    }
}

bool PagerImpl::highlighted(const Memo &memo)
{
    const Expression *condition = conditionOf(memo);
    if (!condition)
        return false;
    try {
        return toBoolean(condition->evaluate(*this));
    } catch (const ExpressionError &e) {
        // Named as the model has it, not as it was read; a variable's own failure keeps its name.
        if (e.expression() == condition->text())
            throw ExpressionError(memo.highlightCondition(), e.detail());
        throw;
    }
}

void PagerImpl::buildOne(Band &band, ReportObject &object, const QPointF &origin, std::vector<PreparedItem> &items)
{
    (void)band;
    if (!object.isVisible())
        return;
    if (report_.hooks().beforeObject) {
        report_.hooks().beforeObject(*this, object);
        // Asked again because the hook may have just hidden the object.
        if (!object.isVisible())
            return;
    }
    if (textOnly_ && object.kind() != ObjectKind::Memo) {
        // Not drawn, but where it would lie still stretches its band.
        skippedBottom_ = std::max(skippedBottom_, object.bounds().translated(origin).bottom());
        return;
    }
    // Made in place: an item is large, and a listing makes hundreds of thousands.
    PreparedItem &it = items.emplace_back();
    struct Undo {
        std::vector<PreparedItem> &items;
        bool done = false;
        ~Undo()
        {
            if (!done)
                items.pop_back();
        }
    } undo{items};
    it.name = object.name();
    it.rect = object.bounds().translated(origin);
    it.frame = object.frame();
    it.fill = object.fillColor();
    switch (object.kind()) {
    case ObjectKind::Memo: {
        auto &memo = static_cast<Memo &>(object);
        const TextTemplate &tpl = templateOf(memo);
        QString text;
        const auto &segs = tpl.segments();
        // Applies when the memo is a single expression and nothing else: a lone 0 prints blank,
        // while text around the expression keeps its 0.
        if (memo.hideZeros() && segs.size() == 1 && segs[0].isExpression()) {
            const QVariant v = segs[0].expression.evaluate(*this);
            text = isNumber(v) && v.toDouble() == 0
                       ? QString()
                       : formatValue(v, segs[0].format.isNone() ? memo.displayFormat() : segs[0].format);
        } else {
            text = tpl.expand(*this, memo.displayFormat());
        }
        // The hook changes the finished text before repeats are looked for, so it is the hook's
        // text that is compared.
        if (report_.hooks().memoValue)
            report_.hooks().memoValue(*this, memo, text);
        // Rows reading SP, SP, RJ print SP, a blank and RJ. The memory is cleared at each new page
        // and group, where the first value shows again.
        if (memo.hideRepeated()) {
            auto [last, first] = printedLast_.try_emplace(&memo, text);
            if (!first && last->second == text)
                text.clear();
            else if (!first)
                last->second = text;
        }
        const MeasuringCanvas &canvas = canvasFor(memo.font());
        const double lineH = canvas.lineHeight() + memo.lineSpacing();
        const double pad = memo.padding();
        QStringList lines;
        if (memo.wordWrap()) {
            lines = canvas.wrap(text, it.rect.width() - 2 * pad);
        } else if (!text.isEmpty() && !text.contains(u'\n')) {
            // One line: the text itself, not a copy of it. Built by appending, it may hold
            // room it will not use.
            if (text.capacity() > text.size())
                text.squeeze();
            lines = QStringList{std::move(text)};
        } else {
            // An empty text comes here too and gives one empty line, so a blank memo still counts
            // one line of height.
            lines = text.split(u'\n');
        }
        if (memo.stretch()) {
            // The last line has no spacing after it: three lines of 5, spacing 1 and padding 2
            // need 15 - 1 + 4 = 18. The memo only grows.
            const double needed = lines.size() * lineH - memo.lineSpacing() + 2 * pad;
            if (needed > it.rect.height())
                it.rect.setHeight(needed);
        } else {
            // The same sum turned round: a height of 18 gives 15.01 / 5, so 3 lines. One line is
            // kept even when the memo is too low for it.
            const int fit = std::max(1, int(std::floor((it.rect.height() - 2 * pad + memo.lineSpacing() + kEpsilon) / lineH)));
            if (lines.size() > fit)
                lines = lines.mid(0, fit);
        }
        it.kind = PreparedItem::Kind::Text;
        it.lines = std::move(lines);
        if (!textOnly_) // a text writer places characters, it draws no glyph
            it.font = memo.font();
        it.textColor = memo.textColor();
        it.alignment = memo.alignment();
        it.lineHeight = lineH;
        it.padding = pad;
        it.wordWrap = memo.wordWrap();
        if (highlighted(memo))
            it.fill = memo.highlightColor();
        break;
    }
    case ObjectKind::Line: {
        auto &line = static_cast<Line &>(object);
        const QRectF r = it.rect;
        it.kind = PreparedItem::Kind::Line;
        it.editGraphic().penWidth = line.penWidth();
        it.editGraphic().penColor = line.color();
        switch (line.direction()) {
        case Line::Direction::Diagonal: it.editGraphic().line = QLineF(r.topLeft(), r.bottomRight()); break;
        case Line::Direction::DiagonalUp: it.editGraphic().line = QLineF(r.bottomLeft(), r.topRight()); break;
        default:
            // Straight lines follow the longer side of their box: 100 x 0 runs along the top, 0 x
            // 50 down the left edge.
            it.editGraphic().line = r.width() >= r.height() ? QLineF(r.topLeft(), r.topRight()) : QLineF(r.topLeft(), r.bottomLeft());
        }
        break;
    }
    case ObjectKind::Shape: {
        auto &shape = static_cast<Shape &>(object);
        it.kind = PreparedItem::Kind::Shape;
        it.editGraphic().shape = shape.shapeType();
        it.editGraphic().penWidth = shape.penWidth();
        it.editGraphic().penColor = shape.penColor();
        it.editGraphic().cornerRadius = shape.cornerRadius();
        break;
    }
    case ObjectKind::Picture: {
        auto &pic = static_cast<Picture &>(object);
        it.kind = PreparedItem::Kind::Picture;
        if (!pic.expression().trimmed().isEmpty()) {
            const QVariant v = Expression::parse(pic.expression()).evaluate(*this);
            // A result that is not a byte array gives an empty picture, not an error.
            it.editGraphic().image = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : QByteArray();
        } else {
            it.editGraphic().image = pic.imageData();
        }
        it.editGraphic().stretchImage = pic.stretchImage();
        it.editGraphic().keepAspect = pic.keepAspect();
        it.editGraphic().centered = pic.centered();
        break;
    }
    case ObjectKind::Chart: {
        auto &chart = static_cast<Chart &>(object);
        QStringList rotulos;
        QList<double> valores;
        if (ReportDataset *d = report_.findDataset(chart.dataset())) {
            // every row of its dataset, which is put back on the row it was on
            db::Dataset *dados = d->dbDataset();
            // A position is worth marking only on a real row. The chart may read the dataset being
            // printed, and leaving it at the end would cut the rows short.
            const bool voltar = dados && dados->isActive() && !dados->isEmpty() && !dados->eof();
            const db::Bookmark marca = voltar ? dados->bookmark() : 0;
            for (d->first(); !d->eof(); d->next()) {
                QVariant rotulo, valor;
                d->fieldValue(chart.labelField(), rotulo);
                d->fieldValue(chart.valueField(), valor);
                rotulos << rotulo.toString().trimmed();
                // A null or non-numeric value is drawn as 0, so labels and values keep the same
                // count.
                valores << valor.toDouble();
            }
            if (voltar)
                dados->gotoBookmark(marca);
        }
        it.kind = PreparedItem::Kind::Picture;
        // two pixels a unit: sharp enough on paper
        it.editGraphic().image = drawChart(chart, expandText(chart.title(), *this), rotulos, valores,
                                           QSize(int(std::ceil(it.rect.width() * 2)), int(std::ceil(it.rect.height() * 2))));
        it.editGraphic().stretchImage = true;
        it.editGraphic().keepAspect = false;
        it.editGraphic().centered = false;
        break;
    }
    case ObjectKind::BarCode: {
        auto &bc = static_cast<BarCode &>(object);
        it.kind = PreparedItem::Kind::BarCode;
        it.editGraphic().symbology = bc.symbology();
        it.editGraphic().data = expandText(bc.text(), *this);
        it.editGraphic().showText = bc.showText();
        it.editGraphic().checksum = bc.checksum();
        it.editGraphic().rotation = bc.rotation();
        it.editGraphic().moduleWidth = bc.moduleWidth();
        break;
    }
    }
    // Set last, so an exception on the way here removes the half-made item.
    undo.done = true;
}

}
