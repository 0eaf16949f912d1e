#pragma once
#include "platform/report/Format.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

namespace report {

class Band;
class Page;

enum class ObjectKind { Memo, Line, Shape, Picture, BarCode, Chart };
// "Memo", "Line", "Shape", "Picture", "BarCode", "Chart".
QString objectKindName(ObjectKind kind);

// Which sides of an object's rectangle are drawn.
struct Frame {
    enum Side { None = 0, Left = 1, Top = 2, Right = 4, Bottom = 8, All = 15 };
    int sides = None;
    double width = 1;       // units
    QColor color = Qt::black;
    bool operator==(const Frame &) const = default;
};

// Something drawn on a page. Bounds are in units: relative to the band when the object
// belongs to a band, absolute on the page when it lies on the page (the band whose strip
// holds its top then prints it; an object in no band's strip never prints).
class ReportObject {
public:
    virtual ~ReportObject();
    ReportObject(const ReportObject &) = delete;
    ReportObject &operator=(const ReportObject &) = delete;

    virtual ObjectKind kind() const = 0;
    QString typeName() const;           // "Memo", "Line", "Shape", "Picture", "BarCode"

    QString name() const { return name_; }
    void setName(const QString &n) { name_ = n; }
    QRectF bounds() const { return bounds_; }
    void setBounds(const QRectF &r) { bounds_ = r; }
    double left() const { return bounds_.left(); }
    double top() const { return bounds_.top(); }
    double width() const { return bounds_.width(); }
    double height() const { return bounds_.height(); }
    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    Frame frame() const { return frame_; }
    void setFrame(const Frame &f) { frame_ = f; }
    QColor fillColor() const { return fill_; } // invalid: transparent
    void setFillColor(const QColor &c) { fill_ = c; }

    Band *band() const { return band_; }   // null for an object on the page
    Page *page() const { return page_; }

protected:
    ReportObject(const QString &name, const QRectF &bounds) : name_(name), bounds_(bounds) {}

private:
    friend class Band;
    friend class Page;
    friend class ObjectContainer;
    QString name_;
    QRectF bounds_;
    bool visible_ = true;
    Frame frame_;
    QColor fill_;
    Band *band_ = nullptr;
    Page *page_ = nullptr;
};

// Text with [expressions].
class Memo : public ReportObject {
public:
    Memo(const QString &name = {}, const QRectF &bounds = {}, const QString &text = {});
    ObjectKind kind() const override { return ObjectKind::Memo; }

    QString text() const { return text_; }           // lines joined by '\n'
    void setText(const QString &t) { text_ = t; }
    QFont font() const { return font_; }
    void setFont(const QFont &f) { font_ = f; }
    QColor textColor() const { return textColor_; }
    void setTextColor(const QColor &c) { textColor_ = c; }
    Qt::Alignment alignment() const { return alignment_; } // horizontal | vertical
    void setAlignment(Qt::Alignment a) { alignment_ = a; }
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool w) { wordWrap_ = w; }
    bool stretch() const { return stretch_; }        // grows with its text, and its band
    void setStretch(bool s) { stretch_ = s; }
    // Reaches down to the bottom of its band when the band grows, so framed columns of
    // one record end on one line.
    bool stretchToBand() const { return toBand_; }
    void setStretchToBand(bool s) { toBand_ = s; }
    DisplayFormat displayFormat() const { return format_; }
    void setDisplayFormat(const DisplayFormat &f) { format_ = f; }
    double padding() const { return padding_; }      // inner gap on every side, units
    void setPadding(double p) { padding_ = p; }
    double lineSpacing() const { return lineSpacing_; } // extra units between lines
    void setLineSpacing(double s) { lineSpacing_ = s; }
    bool hideZeros() const { return hideZeros_; }    // a zero number prints as empty
    void setHideZeros(bool h) { hideZeros_ = h; }
    // A row whose text is the one this memo printed on the row before prints it blank, so a
    // listing's grouping columns show only on each group's first row. A group that starts, a
    // new page and a detail list that starts print it again.
    bool hideRepeated() const { return hideRepeated_; }
    void setHideRepeated(bool h) { hideRepeated_ = h; }
    // Rows where the condition holds print on the highlight colour instead of the fill:
    // "<Line#> mod 2 = 0" stripes a listing. The condition is read in the row's context like
    // the text's [expressions]; an empty one never holds. An invalid colour leaves those rows
    // transparent.
    QString highlightCondition() const { return highlightCondition_; }
    void setHighlightCondition(const QString &c) { highlightCondition_ = c; }
    QColor highlightColor() const { return highlightColor_; }
    void setHighlightColor(const QColor &c) { highlightColor_ = c; }

private:
    QString text_;
    QFont font_;
    QColor textColor_ = Qt::black;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap_ = false;
    bool stretch_ = false;
    bool toBand_ = false;
    DisplayFormat format_;
    double padding_ = 0;
    double lineSpacing_ = 0;
    bool hideZeros_ = false;
    bool hideRepeated_ = false;
    QString highlightCondition_;
    QColor highlightColor_;
};

// A straight line: along the top edge when the bounds are wider than tall, along the left
// edge otherwise, or corner to corner when diagonal.
class Line : public ReportObject {
public:
    enum class Direction { Auto, Diagonal, DiagonalUp };
    Line(const QString &name = {}, const QRectF &bounds = {});
    ObjectKind kind() const override { return ObjectKind::Line; }
    double penWidth() const { return penWidth_; }
    void setPenWidth(double w) { penWidth_ = w; }
    QColor color() const { return color_; }
    void setColor(const QColor &c) { color_ = c; }
    Direction direction() const { return direction_; }
    void setDirection(Direction d) { direction_ = d; }

private:
    double penWidth_ = 1;
    QColor color_ = Qt::black;
    Direction direction_ = Direction::Auto;
};

class Shape : public ReportObject {
public:
    enum class Type { Rectangle, RoundRect, Ellipse, Triangle };
    Shape(const QString &name = {}, const QRectF &bounds = {}, Type type = Type::Rectangle);
    ObjectKind kind() const override { return ObjectKind::Shape; }
    Type shapeType() const { return type_; }
    void setShapeType(Type t) { type_ = t; }
    double penWidth() const { return penWidth_; }
    void setPenWidth(double w) { penWidth_ = w; }
    QColor penColor() const { return penColor_; }
    void setPenColor(const QColor &c) { penColor_ = c; }
    double cornerRadius() const { return radius_; }
    void setCornerRadius(double r) { radius_ = r; }

private:
    Type type_;
    double penWidth_ = 1;
    QColor penColor_ = Qt::black;
    double radius_ = 0;
};

// An image held in the model, or read from a field when an expression is given.
class Picture : public ReportObject {
public:
    Picture(const QString &name = {}, const QRectF &bounds = {});
    ObjectKind kind() const override { return ObjectKind::Picture; }
    QByteArray imageData() const { return data_; }   // PNG, JPEG or BMP bytes
    void setImageData(const QByteArray &d) { data_ = d; }
    QString expression() const { return expression_; } // "Campos."FOTO"": the field's bytes
    void setExpression(const QString &e) { expression_ = e; }
    bool stretchImage() const { return stretch_; }
    void setStretchImage(bool s) { stretch_ = s; }
    bool keepAspect() const { return keepAspect_; }
    void setKeepAspect(bool k) { keepAspect_ = k; }
    bool centered() const { return centered_; }
    void setCentered(bool c) { centered_ = c; }

private:
    QByteArray data_;
    QString expression_;
    bool stretch_ = true;
    bool keepAspect_ = true;
    bool centered_ = false;
};

// A bar code: what it encodes comes from its text ([expressions] expanded); the outputs
// draw it.
class BarCode : public ReportObject {
public:
    BarCode(const QString &name = {}, const QRectF &bounds = {});
    ObjectKind kind() const override { return ObjectKind::BarCode; }
    // "Code128", "Code39", "Interleaved2of5", "EAN13", "EAN8", "UPCA", "Codabar",
    // "QRCode", "PDF417", "DataMatrix".
    QString symbology() const { return symbology_; }
    void setSymbology(const QString &s) { symbology_ = s; }
    QString text() const { return text_; }
    void setText(const QString &t) { text_ = t; }
    bool showText() const { return showText_; }
    void setShowText(bool s) { showText_ = s; }
    bool checksum() const { return checksum_; }
    void setChecksum(bool c) { checksum_ = c; }
    int rotation() const { return rotation_; } // 0, 90, 180, 270
    void setRotation(int r) { rotation_ = r; }
    double moduleWidth() const { return module_; } // units; 0 fits the bounds
    void setModuleWidth(double m) { module_ = m; }

private:
    QString symbology_ = QStringLiteral("Code128");
    QString text_;
    bool showText_ = true;
    bool checksum_ = false;
    int rotation_ = 0;
    double module_ = 0;
};

// A chart of a dataset's rows, drawn when its band prints: one bar (or slice, or point) per
// row, labelled by one field and sized by another. A chart in a data band of its own dataset
// sees every row; the dataset is left on the row it was on.
class Chart : public ReportObject {
public:
    enum class Type { Bar, HorizontalBar, Pie, Line };
    Chart(const QString &name = {}, const QRectF &bounds = {});
    ObjectKind kind() const override { return ObjectKind::Chart; }
    Type chartType() const { return type_; }
    void setChartType(Type t) { type_ = t; }
    QString dataset() const { return dataset_; }
    void setDataset(const QString &d) { dataset_ = d; }
    QString labelField() const { return label_; }
    void setLabelField(const QString &f) { label_ = f; }
    QString valueField() const { return value_; }
    void setValueField(const QString &f) { value_ = f; }
    QString title() const { return title_; }   // [expressions] expanded
    void setTitle(const QString &t) { title_ = t; }
    QColor color() const { return color_; }
    void setColor(const QColor &c) { color_ = c; }

private:
    Type type_ = Type::Bar;
    QString dataset_, label_, value_, title_;
    QColor color_ = QColor(0x33, 0x66, 0x99);
};

// "Barra", "Horizontal", "Pizza", "Linha": the names the models and the report options use.
QString chartTypeName(Chart::Type t);
bool chartTypeFromName(const QString &name, Chart::Type &t);

// The chart's picture for its labels and values, PNG bytes of `size` pixels.
QByteArray drawChart(const Chart &chart, const QString &title, const QStringList &labels, const QList<double> &values, const QSize &size);

}
