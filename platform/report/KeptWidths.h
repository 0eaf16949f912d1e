#pragma once
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <QVarLengthArray>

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
        // Once the font's pairs have proved to add up, a number is summed from them: cheaper
        // than keeping it, and each is new.
        if (checked_ >= kChecked)
            if (const double w = numberWidth(metrics, line); w >= 0)
                return w;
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
    // their pairs instead (numberAdvances). -1 for other lines. The first lines of a font are
    // shaped as well, and a difference leaves the font to shaping.
    double numberWidth(const QFontMetricsF &metrics, const QString &line) const
    {
        QVarLengthArray<double, 32> advances;
        if (!numberAdvances(metrics, line, advances))
            return -1;
        double w = 0;
        for (const double a : advances)
            w += a;
        if (checked_ < kChecked) {
            ++checked_;
            if (w != metrics.horizontalAdvance(line)) {
                byPairs_ = false;
                return -1;
            }
        }
        return w;
    }

public:
    // The advance of each character of a line of numbers (digits, signs, separators, blanks)
    // as shaping gives it: a glyph's shaped advance depends on the glyph after it (kerning)
    // and on no other, so it is the width of the two shaped together less that of the next
    // alone; the last one's is its own. False for other lines, and once the font's pairs
    // proved not to add up.
    bool numberAdvances(const QFontMetricsF &metrics, const QString &line, QVarLengthArray<double, 32> &advances) const
    {
        if (!byPairs_ || line.isEmpty() || line.size() > kLongestKept)
            return false;
        std::array<int, kLongestKept> at{};
        for (qsizetype i = 0; i < line.size(); ++i)
            if ((at[size_t(i)] = numberIndex(line[i].unicode())) < 0)
                return false;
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
        advances.resize(qsizetype(n));
        for (size_t i = 0; i + 1 < n; ++i)
            advances[qsizetype(i)] = pair(at[i], at[i + 1]) - single(at[i + 1]);
        advances[qsizetype(n - 1)] = single(at[n - 1]);
        return true;
    }
    // Whether lines of numbers have still measured as shaped.
    bool numbersByPairs() const { return byPairs_; }

private:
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
