#pragma once
#include <QList>
#include <QSizeF>
#include <QString>

// Positions and sizes of the engine are in page units: one millimetre is 3.6 units, so
// margins typed in millimetres are multiplied by 3.6 and an A4 sheet is 756 x 1069.2.
namespace report {

constexpr double kUnitsPerMm = 3.6;
constexpr double kUnitsPerInch = 25.4 * kUnitsPerMm; // 91.44
constexpr double kUnitsPerPoint = kUnitsPerInch / 72.0;

constexpr double mmToUnits(double mm) { return mm * kUnitsPerMm; }
constexpr double unitsToMm(double u) { return u / kUnitsPerMm; }

enum class Orientation { Portrait, Landscape };

// Paper codes as the printer drivers number them; 256 is the custom size.
namespace paper {
constexpr int Letter = 1;
constexpr int Legal = 5;
constexpr int A3 = 8;
constexpr int A4 = 9;
constexpr int A5 = 11;
constexpr int Custom = 256;
}

// Portrait size in millimetres of a known paper code; an empty size for unknown codes.
QSizeF paperSizeMm(int code);

// The papers the engine knows, for lists of paper sizes; the custom size is last.
struct PaperInfo {
    int code;
    QString name;
    QSizeF sizeMm; // empty for the custom size
};
QList<PaperInfo> knownPapers();

}
