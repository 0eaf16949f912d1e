#pragma once
#include "platform/report/Band.h"
#include "platform/report/Units.h"

#include <QMarginsF>
#include <QSizeF>
#include <memory>
#include <vector>

namespace report {

class Report;

// A design page: paper, margins, its bands and the objects placed on it directly.
class Page : public ObjectContainer {
public:
    explicit Page(const QString &name = {});
    ~Page() override;

    QString name() const { return name_; }
    void setName(const QString &n) { name_ = n; }

    // Paper as the print setup gives it: a code, and for the custom code (256) the portrait
    // width and height in tenths of a millimetre.
    int paperCode() const { return paper_; }
    int customWidth() const { return customW_; }
    int customHeight() const { return customH_; }
    Orientation orientation() const { return orientation_; }
    void setPaper(int code, int widthTenthsMm = 0, int heightTenthsMm = 0,
                  Orientation orientation = Orientation::Portrait);
    void setOrientation(Orientation o) { orientation_ = o; }
    int paperSource() const { return bin_; }
    void setPaperSource(int bin) { bin_ = bin; }
    QSizeF size() const;          // units, oriented; A4 when the code is unknown

    QMarginsF margins() const { return margins_; } // units
    void setMargins(const QMarginsF &m) { margins_ = m; }
    bool useMargins() const { return useMargins_; } // false: the whole sheet is printable
    void setUseMargins(bool u) { useMargins_ = u; }
    QMarginsF effectiveMargins() const { return useMargins_ ? margins_ : QMarginsF(); }
    QPointF printerOffset() const { return {}; }    // no unprintable border of a device
    // A roll: one prepared page as tall as its content (never shorter than the paper), the
    // page footer right after the last band.
    bool endlessHeight() const { return endlessHeight_; }
    void setEndlessHeight(bool e) { endlessHeight_ = e; }
    double printableWidth() const;

    const std::vector<std::unique_ptr<Band>> &bands() const { return bands_; }
    int bandCount() const { return int(bands_.size()); }
    Band *band(int i) const { return bands_[size_t(i)].get(); }
    Band *findBand(const QString &name) const;
    Band *firstBandOfType(BandType t) const;
    Band &addBand(BandType type, const QString &name = {}, const QRectF &bounds = {});
    Band &add(std::unique_ptr<Band> band);
    using ObjectContainer::add;
    void removeBand(Band *band);

    Report *report() const { return report_; }

protected:
    void adopt(ReportObject &object) override;

private:
    friend class Report;
    QString name_;
    int paper_ = paper::A4, customW_ = 0, customH_ = 0, bin_ = 0;
    Orientation orientation_ = Orientation::Portrait;
    QMarginsF margins_{36, 36, 36, 36};
    bool useMargins_ = true;
    bool endlessHeight_ = false;
    std::vector<std::unique_ptr<Band>> bands_;
    Report *report_ = nullptr;
};

}
