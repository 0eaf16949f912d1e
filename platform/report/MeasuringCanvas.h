#pragma once
#include "platform/report/KeptWidths.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <memory>

class QFontMetricsF;

namespace report {

// Measures text as a printer would, on a fixed 600 dpi device (no printer is needed), and
// answers in page units, so widths and heights can be used as bounds directly.
class MeasuringCanvas {
public:
    static constexpr int kResolution = 600;

    explicit MeasuringCanvas(const QFont &font = QFont());
    ~MeasuringCanvas();
    MeasuringCanvas(const MeasuringCanvas &) = delete;
    MeasuringCanvas &operator=(const MeasuringCanvas &) = delete;

    QFont font() const { return font_; }
    void setFont(const QFont &font);

    double textWidth(const QString &text) const;  // the longest line when several
    double textHeight(const QString &text = QStringLiteral("X")) const; // one line per line
    double lineHeight() const;                    // ascent + descent of the font

    // The text broken into lines no wider than width: at blanks where possible, inside a
    // word longer than the width; line breaks of the text are kept.
    QStringList wrap(const QString &text, double width) const;

private:
    double lineWidth(const QString &line) const; // dots

    QFont font_;
    std::unique_ptr<QFontMetricsF> metrics_;
    KeptWidths widths_; // dots
    double lineHeight_ = 0; // units: asked for every memo a pager lays out
};

}
