#pragma once
#include <QString>
#include <QVariant>

namespace report {

class Band;
class Report;

// A report being prepared, as hooks see it.
class Run {
public:
    virtual ~Run() = default;
    virtual Report &report() = 0;
    virtual int pageNumber() const = 0;  // 1-based
    virtual int totalPages() const = 0;  // 0 until the final pass knows it
    virtual bool isFinalPass() const = 0;
    virtual Band *currentBand() const = 0;
    virtual int recordNumber() const = 0; // LINE#: 1-based record of the current data band
    // An expression or a memo text, evaluated now (fields, variables, aggregates, PAGE#).
    virtual QVariant evaluate(const QString &expression) = 0;
    virtual QString expand(const QString &text) = 0;
};

}
