#pragma once
#include <QByteArray>
#include <QString>

namespace report {

class Report;

// Our model format: XML under <TesselaReport version="1">, every page, band, object and
// variable with its properties. Loading replaces the report's design and variables (its
// datasets, functions and hooks stay); an element or a version it doesn't know is refused,
// and so are the files of other report engines (.frf, .fr3).
// A model past the limits below, a number that is not finite or out of range, a variable's
// value that doesn't read as its type are refused with a message, never half-read.
class ReportXml {
public:
    static constexpr int kVersion = 1;
    static constexpr qsizetype kMaxModelSize = 32 * 1024 * 1024;  // bytes
    static constexpr qsizetype kMaxTextLength = 1024 * 1024;      // characters of one text
    static constexpr double kMaxCoordinate = 1e6;                 // units (some 280 m)
    static constexpr double kMaxFontSize = 1000;                  // points

    static QByteArray save(const Report &report);
    static void load(const QByteArray &data, Report &report);     // raises FormatError
    static void saveFile(const Report &report, const QString &path); // raises Error
    static void loadFile(const QString &path, Report &report);       // raises
};

}
