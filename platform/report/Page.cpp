/*
 * Works out the sheet size from the stored paper fields on each call, and owns the bands in the
 * order they were added. Bands enter through add(), which points them back at this page. Lookups
 * return the first match or null, and the page keeps ownership.
 */
#include "platform/report/Page.h"

#include <algorithm>

namespace report {

Page::Page(const QString &name) : name_(name) {}

Page::~Page() = default;

void Page::setPaper(int code, int widthTenthsMm, int heightTenthsMm, Orientation orientation)
{
    paper_ = code;
    customW_ = widthTenthsMm;
    customH_ = heightTenthsMm;
    orientation_ = orientation;
}

QSizeF Page::size() const
{
    QSizeF mm;
    if (paper_ == paper::Custom && customW_ > 0 && customH_ > 0)
        mm = QSizeF(customW_ / 10.0, customH_ / 10.0);
    else
        mm = paperSizeMm(paper_);
    if (mm.isEmpty())
        mm = paperSizeMm(paper::A4);
    // Swapped last, because custom sizes are stored portrait: 2100 by 2970 tenths gives 210 by 297
    // mm, then 297 by 210 in landscape.
    if (orientation_ == Orientation::Landscape)
        mm.transpose();
    return {mmToUnits(mm.width()), mmToUnits(mm.height())};
}

double Page::printableWidth() const
{
    const QMarginsF m = effectiveMargins();
    return size().width() - m.left() - m.right();
}

Band *Page::findBand(const QString &name) const
{
    for (const auto &b : bands_)
        if (b->name().compare(name, Qt::CaseInsensitive) == 0)
            return b.get();
    return nullptr;
}

Band *Page::firstBandOfType(BandType t) const
{
    for (const auto &b : bands_)
        if (b->type() == t)
            return b.get();
    return nullptr;
}

Band &Page::addBand(BandType type, const QString &name, const QRectF &bounds)
{
    return add(std::make_unique<Band>(type, name, bounds));
}

Band &Page::add(std::unique_ptr<Band> band)
{
    // The band must not be null. It may arrive already filled, so its objects get the page pointer
    // too.
    band->page_ = this;
    for (const auto &o : band->objects())
        o->page_ = this;
    bands_.push_back(std::move(band));
    return *bands_.back();
}

void Page::removeBand(Band *band)
{
    // Erasing destroys the band and leaves pointers to it dangling; a pointer not in the list
    // changes nothing.
    bands_.erase(std::remove_if(bands_.begin(), bands_.end(), [&](const auto &b) { return b.get() == band; }),
                 bands_.end());
}

void Page::adopt(ReportObject &object)
{
    object.band_ = nullptr;
    object.page_ = this;
}

}
