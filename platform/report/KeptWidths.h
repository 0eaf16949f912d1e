#pragma once
#include <QFontMetricsF>
#include <QHash>
#include <QString>

namespace report {

// Shaped widths of lines in one font. Shaping costs far more than finding a line, and the
// columns of a listing repeat their texts (quantities, dates, totals); long lines and a full
// table are measured afresh.
class KeptWidths {
public:
    double width(const QFontMetricsF &metrics, const QString &line) const
    {
        if (line.size() > kLongestKept)
            return metrics.horizontalAdvance(line);
        if (const auto it = widths_.constFind(line); it != widths_.cend())
            return *it;
        const double w = metrics.horizontalAdvance(line);
        if (widths_.size() >= kKeptWidths)
            widths_.clear();
        widths_.insert(line, w);
        return w;
    }
    // A new font: widths of the old one no longer hold.
    void clear() { widths_.clear(); }

private:
    static constexpr qsizetype kKeptWidths = 4096, kLongestKept = 128;
    mutable QHash<QString, double> widths_;
};

}
