#pragma once
#include <QFontMetricsF>
#include <QHash>
#include <QString>

#include <array>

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
        double w = numberWidth(metrics, line);
        if (w < 0)
            w = metrics.horizontalAdvance(line);
        if (widths_.size() >= kKeptWidths)
            widths_.clear();
        widths_.insert(line, w);
        return w;
    }
    // A new font: widths of the old one no longer hold.
    void clear()
    {
        widths_.clear();
        singles_.fill(-1);
        pairs_.fill(-1);
        checked_ = 0;
        byPairs_ = true;
    }

private:
    static constexpr qsizetype kKeptWidths = 4096, kLongestKept = 128;
    // The characters numbers, codes and dates are written with.
    static constexpr char16_t kNumberChars[] = u" 0123456789.,-+/:%()";
    static constexpr int kNumberCount = int(std::size(kNumberChars)) - 1;
    static constexpr int kChecked = 32;

    static int numberIndex(char16_t c)
    {
        for (int i = 0; i < kNumberCount; ++i)
            if (kNumberChars[i] == c)
                return i;
        return -1;
    }

    // Numbers are most of what a listing measures, and each is new: they are measured from
    // their pairs instead. A glyph's shaped advance depends on the glyph after it (kerning)
    // and on no other, so a line's width is, for each character, the width of it and the next
    // shaped together less that of the next alone, plus the last one's own. -1 for other
    // lines. The first lines of a font are shaped as well, and a difference leaves the font
    // to shaping.
    double numberWidth(const QFontMetricsF &metrics, const QString &line) const
    {
        if (!byPairs_ || line.isEmpty())
            return -1;
        std::array<int, kLongestKept> at{};
        for (qsizetype i = 0; i < line.size(); ++i)
            if ((at[size_t(i)] = numberIndex(line[i].unicode())) < 0)
                return -1;
        auto single = [&](int c) {
            double &w = singles_[size_t(c)];
            if (w < 0)
                w = metrics.horizontalAdvance(QString(QChar(kNumberChars[c])));
            return w;
        };
        auto pair = [&](int a, int b) {
            double &w = pairs_[size_t(a * kNumberCount + b)];
            if (w < 0) {
                const QChar both[] = {QChar(kNumberChars[a]), QChar(kNumberChars[b])};
                w = metrics.horizontalAdvance(QString(both, 2));
            }
            return w;
        };
        const size_t n = size_t(line.size());
        double w = single(at[n - 1]);
        for (size_t i = 0; i + 1 < n; ++i)
            w += pair(at[i], at[i + 1]) - single(at[i + 1]);
        if (checked_ < kChecked) {
            ++checked_;
            if (w != metrics.horizontalAdvance(line)) {
                byPairs_ = false;
                return -1;
            }
        }
        return w;
    }

    mutable QHash<QString, double> widths_;
    mutable std::array<double, kNumberCount> singles_ = filled<kNumberCount>();
    mutable std::array<double, kNumberCount * kNumberCount> pairs_ = filled<kNumberCount * kNumberCount>();
    mutable int checked_ = 0;
    mutable bool byPairs_ = true;

    template <size_t N>
    static std::array<double, N> filled()
    {
        std::array<double, N> a;
        a.fill(-1);
        return a;
    }
};

}
