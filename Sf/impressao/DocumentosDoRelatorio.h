#pragma once
// The main query of a document printout as the report walks it: the data form is told of every
// row the report reaches (to number it, to open its details).
#include "platform/report/ReportDataset.h"

#include <functional>
#include <utility>

namespace sf {

class TDocumentosDoRelatorio : public report::DbReportDataset {
public:
    TDocumentosDoRelatorio(db::Dataset &d, std::function<void()> aoChegar)
        : report::DbReportDataset(QStringLiteral("frpCampos"), d), aoChegar_(std::move(aoChegar)) {}
    void first() override
    {
        report::DbReportDataset::first();
        if (!eof())
            aoChegar_();
    }
    void next() override
    {
        report::DbReportDataset::next();
        if (!eof())
            aoChegar_();
    }

private:
    std::function<void()> aoChegar_;
};

} // namespace sf
