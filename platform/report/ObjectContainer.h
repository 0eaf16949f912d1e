/*
 * Declares the owning list of report objects, with lookup, typed creation and removal, and leaves
 * to derived classes what joining them means through one hook. References returned by the add
 * methods stay valid as the list grows, because the objects live on the heap, and end when the
 * object is removed.
 */
#pragma once
#include "platform/report/Objects.h"

#include <memory>
#include <vector>

namespace report {

// The objects of a band or of a page, in creation order (later ones are drawn above).
class ObjectContainer {
public:
    virtual ~ObjectContainer();

    const std::vector<std::unique_ptr<ReportObject>> &objects() const { return objects_; }
    int objectCount() const { return int(objects_.size()); }
    // The index is not checked: it must lie from 0 to objectCount() - 1.
    ReportObject *object(int i) const { return objects_[size_t(i)].get(); }
    ReportObject *findObject(const QString &name) const; // case-insensitive

    ReportObject &add(std::unique_ptr<ReportObject> object);
    Memo &addMemo(const QString &name, const QRectF &bounds, const QString &text = {});
    Line &addLine(const QString &name, const QRectF &bounds);
    Shape &addShape(const QString &name, const QRectF &bounds, Shape::Type type = Shape::Type::Rectangle);
    Picture &addPicture(const QString &name, const QRectF &bounds);
    BarCode &addBarCode(const QString &name, const QRectF &bounds);
    Chart &addChart(const QString &name, const QRectF &bounds);
    std::unique_ptr<ReportObject> take(ReportObject *object); // null when not here
    void remove(ReportObject *object);
    void clearObjects();

protected:
    // Runs before the object is in the list, so objects() doesn't show it yet.
    virtual void adopt(ReportObject &object) = 0;

private:
    std::vector<std::unique_ptr<ReportObject>> objects_;
};

}
