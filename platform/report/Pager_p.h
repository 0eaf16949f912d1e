#pragma once
#include "platform/report/Prepared.h"

#include <memory>

namespace report {

class Report;
class PagerImpl;

// Lays the bands of a report over its datasets; two passes when total pages are used.
class Pager {
public:
    explicit Pager(Report &report);
    // Pages go to the sink as they are made, none kept; takeResult() then has none.
    Pager(Report &report, PageSink &sink);
    ~Pager();
    bool run();
    PreparedReport takeResult();

private:
    std::unique_ptr<PagerImpl> impl_;
};

}
