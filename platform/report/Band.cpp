/*
 * Translates band types to and from their text names and ties contained objects to their band.
 * Both lookups scan one constant table, so a name written by one is read back by the other.
 */
#include "platform/report/Band.h"

#include <array>

namespace report {

namespace {
struct TypeName {
    BandType type;
    const char *name;
};
constexpr std::array kTypeNames{
    TypeName{BandType::ReportTitle, "ReportTitle"}, TypeName{BandType::ReportSummary, "ReportSummary"},
    TypeName{BandType::PageHeader, "PageHeader"}, TypeName{BandType::PageFooter, "PageFooter"},
    TypeName{BandType::ColumnHeader, "ColumnHeader"}, TypeName{BandType::ColumnFooter, "ColumnFooter"},
    TypeName{BandType::MasterHeader, "MasterHeader"}, TypeName{BandType::MasterData, "MasterData"},
    TypeName{BandType::MasterFooter, "MasterFooter"}, TypeName{BandType::DetailHeader, "DetailHeader"},
    TypeName{BandType::DetailData, "DetailData"}, TypeName{BandType::DetailFooter, "DetailFooter"},
    TypeName{BandType::SubdetailHeader, "SubdetailHeader"}, TypeName{BandType::SubdetailData, "SubdetailData"},
    TypeName{BandType::SubdetailFooter, "SubdetailFooter"}, TypeName{BandType::GroupHeader, "GroupHeader"},
    TypeName{BandType::GroupFooter, "GroupFooter"}, TypeName{BandType::Child, "Child"},
};
}

QString bandTypeName(BandType t)
{
    // A type with no entry in the table yields a null string, so each new BandType needs its entry
    // there.
    for (const auto &n : kTypeNames)
        if (n.type == t)
            return QString::fromLatin1(n.name);
    return {};
}

bool bandTypeFromName(const QString &name, BandType &t)
{
    // An unknown name leaves t untouched, so the caller must test the result before using it.
    for (const auto &n : kTypeNames)
        if (name.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0) {
            t = n.type;
            return true;
        }
    return false;
}

Band::Band(BandType type, const QString &name, const QRectF &bounds) : type_(type), name_(name), bounds_(bounds) {}

void Band::adopt(ReportObject &object)
{
    // The page is copied, not looked up through the band later: an object adopted while page_ is
    // still null gets a null page.
    object.band_ = this;
    object.page_ = page_;
}

}
