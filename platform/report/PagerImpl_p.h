#pragma once
#include "platform/report/Expression.h"
#include "platform/report/MeasuringCanvas.h"
#include "platform/report/Prepared.h"
#include "platform/report/Run.h"
#include "platform/report/TextTemplate.h"

#include <QDateTime>
#include <QHash>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace report {

class Band;
class Memo;
class Page;
class Report;
class ReportDataset;
class ReportObject;

// A data band with what belongs to it: header, footer, groups (outermost first) and the
// data bands of the next level.
struct DataNode {
    Band *data = nullptr;
    Band *header = nullptr;
    Band *footer = nullptr;
    struct Group {
        Band *header = nullptr;
        Band *footer = nullptr;
        Expression condition;
        QVariant value;
        bool open = false;
    };
    std::vector<Group> groups;
    std::vector<DataNode> details;
    int recordNo = 0;
};

// The bands of one design page, sorted and linked.
struct PageLayout {
    Page *page = nullptr;
    Band *title = nullptr, *summary = nullptr, *pageHeader = nullptr, *pageFooter = nullptr;
    Band *columnHeader = nullptr, *columnFooter = nullptr;
    std::vector<DataNode> masters;
    // Objects placed on the page, by the band whose strip holds their top.
    std::unordered_map<const Band *, std::vector<ReportObject *>> looseObjects;
};

// An expression's error, naming the object and the band it was read for.
ExpressionError inObject(const ExpressionError &e, const ReportObject &object, const Band &band);

struct Accumulator {
    AggregateCall call;
    const Expression *expression = nullptr;
    const Band *target = nullptr; // the data band whose records are counted
    const Band *owner = nullptr;  // the band printing the value; reset after it prints
    double sum = 0;
    qint64 count = 0;
    QVariant min, max;
    bool integral = true;
    void reset();
    QVariant value() const;
};

class PagerImpl : public Run, public Resolver {
public:
    explicit PagerImpl(Report &report, PageSink *sink = nullptr);
    ~PagerImpl() override;
    bool run();
    PreparedReport takeResult() { return std::move(result_); }

    // Run.
    Report &report() override { return report_; }
    int pageNumber() const override { return pageNo_; }
    int totalPages() const override { return final_ ? totalPages_ : 0; }
    bool isFinalPass() const override { return final_; }
    Band *currentBand() const override { return currentBand_; }
    int recordNumber() const override;
    QVariant evaluate(const QString &expression) override;
    QString expand(const QString &text) override;

    // Resolver.
    bool identifier(const QString &name, QVariant &value) override;
    bool field(const QString &dataset, const QString &field, QVariant &value) override;
    bool aggregate(const AggregateCall &call, QVariant &value) override;
    const FunctionTable &functions() const override;

private:
    struct Stop {};

    // Structure (Pager.cpp).
    void buildLayouts();
    void collectAggregates();
    void collectAggregatesOf(const Band *band, const PageLayout &layout);
    const Band *defaultTarget(const Band *owner, const PageLayout &layout) const;
    const DataNode *nodeOf(const Band *band) const;
    const TextTemplate &templateOf(const Memo &memo);
    // A memo's highlight condition, parsed once; null when it has none.
    const Expression *conditionOf(const Memo &memo);
    bool highlighted(const Memo &memo);
    void addAccumulators(const Expression &expression);
    ReportDataset *datasetOf(const Band &band);

    // Flow (Pager.cpp).
    bool pass(bool final);
    void runPage(PageLayout &layout);
    void runData(DataNode &node);
    void closeGroups(DataNode &node, size_t from);
    void openGroups(DataNode &node, size_t from);
    void accumulate(const Band *dataBand);
    void resetOwned(const Band *owner);
    void newPage();
    void finishPage(bool last);

    // Bands into items (PagerBands.cpp).
    enum class Place { Body, Top, Bottom };
    bool printBand(Band *band, Place place = Place::Body);
    // The band's items appended to items from start on (its end); its height.
    double buildItems(Band &band, std::vector<PreparedItem> &items, size_t start);
    void buildObject(Band &band, ReportObject &object, const QPointF &origin, std::vector<PreparedItem> &items);
    void buildOne(Band &band, ReportObject &object, const QPointF &origin, std::vector<PreparedItem> &items);
    const MeasuringCanvas &canvasFor(const QFont &font);
    double bodyLimit() const;

    Report &report_;
    std::vector<PageLayout> layouts_;
    PageLayout *layout_ = nullptr;
    std::vector<std::unique_ptr<Accumulator>> accumulators_;
    std::unordered_map<const ExprNode *, Accumulator *> byNode_;
    std::unordered_map<const Memo *, TextTemplate> templates_;
    struct Condition {
        QString source;         // as the memo has it
        Expression expression;
    };
    std::unordered_map<const Memo *, Condition> conditions_;
    // Conditions changed while running: their aggregates' accumulators still read these trees.
    std::vector<Expression> oldConditions_;
    std::unordered_map<const Band *, DataNode *> nodes_;
    std::map<QString, std::unique_ptr<MeasuringCanvas>> canvases_;
    // The last font asked for: a band's memos mostly share one, and its key is a text to build.
    QFont lastFont_;
    const MeasuringCanvas *lastCanvas_ = nullptr;
    std::unordered_map<const Band *, std::unique_ptr<ReportDataset>> ownDatasets_;
    // Datasets by the name a field reference gives, found once a run: every field of every
    // record names one.
    QHash<QString, ReportDataset *> datasetsByName_;
    std::vector<DataNode *> active_;   // data runs in progress, outermost first
    PreparedReport result_;
    PreparedPage *current_ = nullptr;
    Band *currentBand_ = nullptr;
    DataNode *currentNode_ = nullptr;
    PageSink *sink_ = nullptr;
    bool textOnly_ = false;
    // The bottom of the graphics a text-only run leaves out, for the band's stretch.
    double skippedBottom_ = 0;
    size_t lastPageItems_ = 0;
    // What each memo that hides repeated values printed last, since the rows last started over.
    std::unordered_map<const Memo *, QString> printedLast_;
    bool final_ = false;
    bool usesTotalPages_ = false;
    bool bodyStarted_ = false;
    bool pendingBreak_ = false;
    bool firstPageOfLayout_ = false;
    int pageNo_ = 0;
    int totalPages_ = 0;
    int depth_ = 0;
    size_t largestBand_ = 0; // items of the largest band printed
    double y_ = 0;
    QDateTime now_;
};

}
