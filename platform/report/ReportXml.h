#pragma once
#include <QByteArray>
#include <QString>

namespace report {

class Report;

// Our model format: XML under <TesselaReport version="1">, every page, band, object and
// variable with its properties. Loading replaces the report's design and variables (its
// datasets, functions and hooks stay); an element or a version it doesn't know is refused,
// and so are the files of other report engines (.frf, .fr3).
class ReportXml {
public:
    static constexpr int kVersion = 1;

    static QByteArray save(const Report &report);
    static void load(const QByteArray &data, Report &report);     // raises FormatError
    static void saveFile(const Report &report, const QString &path); // raises Error
    static void loadFile(const QString &path, Report &report);       // raises
};

}
