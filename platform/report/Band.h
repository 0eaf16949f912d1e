#pragma once
#include "platform/report/ObjectContainer.h"

#include <QRectF>
#include <QString>

namespace report {

class Page;

enum class BandType {
    ReportTitle, ReportSummary, PageHeader, PageFooter, ColumnHeader, ColumnFooter,
    MasterHeader, MasterData, MasterFooter,
    DetailHeader, DetailData, DetailFooter,
    SubdetailHeader, SubdetailData, SubdetailFooter,
    GroupHeader, GroupFooter, Child
};

QString bandTypeName(BandType t);                        // "MasterData", ...
bool bandTypeFromName(const QString &name, BandType &t); // case-insensitive

// A horizontal strip of a page printed as the report runs. Its bounds are on the page: the
// top orders the bands (and links headers, groups and footers to their data band), the
// height is the printed height before stretching.
class Band : public ObjectContainer {
public:
    Band(BandType type, const QString &name = {}, const QRectF &bounds = {});

    BandType type() const { return type_; }
    void setType(BandType t) { type_ = t; }
    QString name() const { return name_; }
    void setName(const QString &n) { name_ = n; }
    QRectF bounds() const { return bounds_; }
    void setBounds(const QRectF &r) { bounds_ = r; }
    double top() const { return bounds_.top(); }
    double height() const { return bounds_.height(); }
    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }

    // Data bands: the published dataset walked ("frpCampos"), or a number of records
    // ("1" prints once); empty prints once.
    QString dataset() const { return dataset_; }
    void setDataset(const QString &d) { dataset_ = d; }
    // Headers, footers and groups: the data band they belong to, by name; empty takes the
    // data band of the same level nearest below (headers, groups) or above (footers).
    QString dataBand() const { return dataBand_; }
    void setDataBand(const QString &b) { dataBand_ = b; }
    // Group headers: a new group starts when this expression's value changes.
    QString condition() const { return condition_; }
    void setCondition(const QString &c) { condition_ = c; }
    // Headers and group headers: printed again at the top of every new page.
    bool repeatOnEveryPage() const { return repeat_; }
    void setRepeatOnEveryPage(bool r) { repeat_ = r; }
    // The band grows to hold its stretching memos.
    bool stretch() const { return stretch_; }
    void setStretch(bool s) { stretch_ = s; }
    bool startNewPage() const { return newPageBefore_; } // begins on a fresh page
    void setStartNewPage(bool s) { newPageBefore_ = s; }
    bool newPageAfter() const { return newPageAfter_; }
    void setNewPageAfter(bool s) { newPageAfter_ = s; }
    // Body bands: printed on a fresh page when no more than this height (units) is left on
    // the page, so a band that heads rows is not left alone at the foot; 0 never.
    double minimumSpace() const { return minimumSpace_; }
    void setMinimumSpace(double h) { minimumSpace_ = h; }
    // Body bands: printed with the band's top this far (units) above the page's foot (the
    // paper's bottom less its margin), on a fresh page when the rows have passed that line;
    // the flow goes on below it. 0 prints in the flow. A roll has no foot and ignores it.
    double aboveFoot() const { return aboveFoot_; }
    void setAboveFoot(double h) { aboveFoot_ = h; }
    // Page header and footer on the first page; page footer on the last.
    bool printOnFirstPage() const { return onFirst_; }
    void setPrintOnFirstPage(bool p) { onFirst_ = p; }
    bool printOnLastPage() const { return onLast_; }
    void setPrintOnLastPage(bool p) { onLast_ = p; }
    // Data bands: print once with empty fields when the dataset has no record.
    bool printIfEmpty() const { return printIfEmpty_; }
    void setPrintIfEmpty(bool p) { printIfEmpty_ = p; }
    // The band printed right after this one each time this one prints.
    QString childBand() const { return child_; }
    void setChildBand(const QString &c) { child_ = c; }

    Page *page() const { return page_; }

protected:
    void adopt(ReportObject &object) override;

private:
    friend class Page;
    BandType type_;
    QString name_;
    QRectF bounds_;
    bool visible_ = true;
    QString dataset_, dataBand_, condition_, child_;
    bool repeat_ = false, stretch_ = false, newPageBefore_ = false, newPageAfter_ = false;
    bool onFirst_ = true, onLast_ = true, printIfEmpty_ = false;
    double minimumSpace_ = 0;
    double aboveFoot_ = 0;
    Page *page_ = nullptr;
};

}
