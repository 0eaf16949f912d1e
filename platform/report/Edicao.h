#pragma once
#include "platform/report/Report.h"

#include <QList>
#include <QMetaType>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

namespace report {

// What a name of the report stands for: a page, a band (with its page) or an object (with
// its page, and its band when it belongs to one).
struct EditorItem {
    Page *page = nullptr;
    Band *band = nullptr;
    ReportObject *object = nullptr;

    bool isPage() const { return page && !band && !object; }
    bool isBand() const { return band && !object; }
    bool isObject() const { return object != nullptr; }
    explicit operator bool() const { return page || band || object; }
};

// One line of an item's property table, for an inspector.
struct PropertyInfo {
    QString name;                            // "Font.Size"
    QMetaType::Type type = QMetaType::UnknownType; // Double, Int, Bool, QString, QColor, QByteArray
    QStringList choices;                     // a QString that must be one of these (case ignored)
    bool readOnly = false;
};

// The editing operations of the report designer over a report it doesn't own: pages, bands
// and objects added, moved, resized, renamed and removed by name, and their properties set
// and read by name. Every change goes through checks first and changes nothing when one
// fails (report::Error with the operator's message).
//
// Names: pages, bands and objects share one set of names, unique in the report regardless
// of case; a name is a letter or '_' followed by letters, digits and '_' (what the
// expressions read as a name). Unnamed items get their kind and the lowest free number:
// "Page1", "MasterData1", "Memo1", "Memo2".
//
// Coordinates are the engine's units. A band's bounds are on its page; an object's are
// relative to its band, or on the page for an object placed on the page. Moving a band
// carries the page's own objects the band prints (those whose top lies in its strip, as
// the pager assigns them), and removing a band removes them with the band's objects.
//
// Properties by kind (names case-insensitive; "Choice" values are texts among the listed):
//   every object: Name, Left, Top, Width, Height, Visible, FillColor (invalid: transparent),
//                 Frame.Left, Frame.Top, Frame.Right, Frame.Bottom (bool), Frame.Width,
//                 Frame.Color
//   Memo:    Text, Font.Name, Font.Size, Font.Bold, Font.Italic, Font.Underline,
//            Font.StrikeOut, TextColor, Highlight.Condition, Highlight.Color,
//            Alignment (Left Center Right Justify),
//            VAlignment (Top Center Bottom), WordWrap, Stretch, StretchToBand, HideZeros,
//            HideRepeated, Padding, LineSpacing, DisplayFormat.Kind (None Number Date Time Boolean Text),
//            DisplayFormat.Mask
//   Line:    PenWidth, Color, Direction (Auto Diagonal DiagonalUp)
//   Shape:   ShapeType (Rectangle RoundRect Ellipse Triangle), PenWidth, PenColor,
//            CornerRadius
//   Picture: Expression, StretchImage, KeepAspect, Centered, ImageData (PNG, JPEG or BMP)
//   BarCode: Symbology (one libzint knows), Text, ShowText, Checksum,
//            Rotation (0 90 180 270), ModuleWidth
//   every band: Name, Type (a band type name), Left, Top, Width, Height, Visible, Stretch,
//            StartNewPage, NewPageAfter, ChildBand (a Child band of the same page)
//     data bands: DataSet, PrintIfEmpty
//     headers, footers, group headers and footers: DataBand (a data band of the page)
//     headers and group headers: RepeatOnEveryPage;  group headers: Condition
//     page header and footer: PrintOnFirstPage;  page footer: PrintOnLastPage
//   Page:    Name, PaperSize (paper code), PaperWidth, PaperHeight (tenths of a mm, for
//            the custom size), Orientation (Portrait Landscape), PaperSource, UseMargins,
//            Margin.Left, Margin.Top, Margin.Right, Margin.Bottom, Width and Height (read
//            only: the oriented sheet in units)
class ReportEditor {
public:
    static constexpr double kDefaultBandHeight = 20;

    explicit ReportEditor(Report &report);
    ReportEditor(const ReportEditor &) = delete;
    ReportEditor &operator=(const ReportEditor &) = delete;

    Report &report() const { return report_; }

    // Lookup. The lookups answer null or empty for a name that isn't there; the operations
    // below raise.
    EditorItem find(const QString &name) const;
    bool contains(const QString &name) const { return bool(find(name)); }
    Page *page(const QString &name) const;
    Band *band(const QString &name) const;
    ReportObject *object(const QString &name) const;
    // "Page", the band's type name ("MasterData") or the object's ("Memo").
    QString kindOf(const QString &name) const;
    // Every name: each page, then its bands each followed by its objects, then the page's
    // own objects; in model order.
    QStringList names() const;
    QStringList pageNames() const;
    QStringList bandNames(const QString &page) const;
    QStringList objectNames(const QString &bandOrPage) const; // in drawing order
    // An object's band or page, a band's page; empty for a page.
    QString containerOf(const QString &name) const;
    QString pageOf(const QString &name) const;
    // The band that prints an object: its own, or for an object on the page the band whose
    // strip holds its top; empty when none does (it never prints).
    QString printingBandOf(const QString &object) const;

    // Names.
    static bool isValidName(const QString &name);
    QString uniqueName(const QString &base) const; // base + the lowest free number from 1
    void rename(const QString &name, const QString &newName); // band references follow
    // Names the items a model brought without one; returns the new names.
    QStringList nameUnnamed();

    // Adding. An empty name takes a unique one; a band without bounds spans the page's
    // printable width below the page's lowest band.
    Page &addPage(const QString &name = {});
    Band &addBand(const QString &page, BandType type, const QString &name = {},
                  const std::optional<QRectF> &bounds = std::nullopt);
    Band &addDataBand(const QString &page, BandType type, const QString &dataset, const QString &name = {},
                      const std::optional<QRectF> &bounds = std::nullopt); // the three data levels
    Band &addGroupHeader(const QString &page, const QString &condition, const QString &name = {},
                         const std::optional<QRectF> &bounds = std::nullopt);
    // A Child band on the parent's page, printed after it each time it prints.
    Band &addChildBand(const QString &parent, const QString &name = {},
                       const std::optional<QRectF> &bounds = std::nullopt);
    ReportObject &addObject(ObjectKind kind, const QString &bandOrPage, const QRectF &bounds,
                            const QString &name = {});
    Memo &addMemo(const QString &bandOrPage, const QRectF &bounds, const QString &text = {}, const QString &name = {});
    Line &addLine(const QString &bandOrPage, const QRectF &bounds, const QString &name = {});
    Shape &addShape(const QString &bandOrPage, const QRectF &bounds, Shape::Type type = Shape::Type::Rectangle,
                    const QString &name = {});
    Picture &addPicture(const QString &bandOrPage, const QRectF &bounds, const QString &name = {});
    BarCode &addBarCode(const QString &bandOrPage, const QRectF &bounds, const QString &text = {},
                        const QString &name = {});

    // Geometry of bands and objects, in their own coordinates (see above); pages have none.
    QRectF bounds(const QString &name) const;
    QRectF pageRect(const QString &name) const; // on the page
    void moveBy(const QString &name, double dx, double dy);
    void moveTo(const QString &name, const QPointF &position);
    void resize(const QString &name, const QSizeF &size);
    void setBounds(const QString &name, const QRectF &bounds);
    // The object goes to another band or page, last in drawing order, where it was on the page.
    void moveToContainer(const QString &object, const QString &bandOrPage);

    // A page with its bands and objects, a band with its objects (references to it cleared),
    // an object.
    void remove(const QString &name);

    // Properties.
    QList<PropertyInfo> properties(const QString &name) const;
    QStringList propertyNames(const QString &name) const;
    QVariant property(const QString &name, const QString &property) const;
    // The value of the property's type (numbers of any numeric type; a colour as QColor or
    // its name); a value equal to the current one changes nothing.
    void setProperty(const QString &name, const QString &property, const QVariant &value);

    // Changes. The handler is called after each change with the name of what changed (the
    // new name after a rename, the removed name after a removal).
    using ChangeHandler = std::function<void(const QString &name)>;
    void setChangeHandler(ChangeHandler handler) { onChange_ = std::move(handler); }
    quint64 changeCount() const { return changes_; }
    bool isModified() const { return modified_; }
    void setModified(bool m) { modified_ = m; } // false once the model is saved
    // For a change made on the model directly.
    void markChanged(const QString &name);

private:
    struct Props;

    EditorItem require(const QString &name) const;
    EditorItem requireContainer(const QString &name) const;
    Page &requirePage(const QString &name) const;
    QString checkedNewName(const QString &name, const QString &kind, const void *self = nullptr) const;
    bool nameTaken(const QString &name, const void *self) const;
    ReportObject &insertObject(ObjectKind kind, const QString &bandOrPage, const QRectF &bounds, const QString &name,
                               const std::function<void(ReportObject &)> &setup);
    Band &placeBand(Page &page, BandType type, const QString &name, const std::optional<QRectF> &bounds);
    void applyBounds(const EditorItem &item, const QRectF &bounds);
    void applyRename(const EditorItem &item, const QString &newName);
    std::vector<ReportObject *> carriedBy(const Band &band) const;
    void checkChildBand(const Band &band, const QString &child) const;
    void checkDataBand(const Band &band, const QString &dataBand) const;

    Report &report_;
    ChangeHandler onChange_;
    quint64 changes_ = 0;
    bool modified_ = false;
};

}
