#include "platform/report/Units.h"

namespace report {

QSizeF paperSizeMm(int code)
{
    switch (code) {
    case paper::Letter: return {215.9, 279.4};
    case paper::Legal: return {215.9, 355.6};
    case paper::A3: return {297, 420};
    case paper::A4: return {210, 297};
    case paper::A5: return {148, 210};
    default: return {};
    }
}

}
