/*
 * Gives the portrait size of each known paper code and lists those papers with their display
 * names.
 */
#include "platform/report/Units.h"

#include <utility>

namespace report {

QSizeF paperSizeMm(int code)
{
    switch (code) {
    case paper::Letter: return {215.9, 279.4};
    case paper::Legal: return {215.9, 355.6};
    case paper::A3: return {297, 420};
    case paper::A4: return {210, 297};
    case paper::A5: return {148, 210};
    // Custom lands here too. A default QSizeF is -1 by -1, so test it with isEmpty(), not against
    // zero.
    default: return {};
    }
}

QList<PaperInfo> knownPapers()
{
    QList<PaperInfo> out;
    // A paper added here also needs a case in paperSizeMm, or it is listed with an empty size.
    for (const auto &[code, name] : {std::pair{paper::A4, "A4"}, std::pair{paper::A3, "A3"}, std::pair{paper::A5, "A5"},
                                     std::pair{paper::Letter, "Carta"}, std::pair{paper::Legal, "Ofício"}})
        out.append({code, QString::fromUtf8(name), paperSizeMm(code)});
    out.append({paper::Custom, QStringLiteral("Personalizado"), {}});
    return out;
}

}
