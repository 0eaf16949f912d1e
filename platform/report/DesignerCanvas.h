#pragma once
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>

class QMouseEvent;
class QPaintEvent;
class QPainter;

namespace report {

class Band;
class Page;
class ReportEditor;
class ReportObject;

// The designer's drawing of one page: the sheet with its margins, each band as a captioned
// strip and each object as it is typed ([expressions] as they stand). A click selects the
// topmost object or band under the mouse; a drag moves the selected object (onto another
// band when dropped in its strip), its bottom-right handle resizes it and a band's bottom
// edge sets the band's height. The drag is only drawn while the mouse moves: the model
// changes once, through the editor, when the button is released.
class DesignerCanvas : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBorder = 12;     // pixels around the sheet
    static constexpr int kHandle = 6;      // the resize handle's side
    static constexpr int kEdgeGrip = 3;    // pixels either side of a band's bottom edge

    explicit DesignerCanvas(ReportEditor &editor, QWidget *parent = nullptr);

    QString page() const { return page_; }
    void setPage(const QString &page);
    QString selected() const { return selected_; }
    void setSelected(const QString &name);
    double zoom() const { return zoom_; }  // pixels to the unit
    void setZoom(double zoom);

    // Asked with the name of what a click picked (empty: the bare page).
    void setSelectHandler(std::function<void(const QString &)> handler) { onSelect_ = std::move(handler); }
    // Told of an error the editor raised for a drag.
    void setErrorHandler(std::function<void(const QString &)> handler) { onError_ = std::move(handler); }

    // Where a band or object of the page is drawn, in widget pixels; empty when not on it.
    QRect widgetRect(const QString &name) const;
    QPointF toUnits(const QPointF &widgetPoint) const;
    QPointF toWidget(const QPointF &unitPoint) const;
    // What a click at the point would pick.
    QString itemAt(const QPoint &widgetPoint) const;

    // The size of the sheet at the zoom; the widget is resized to it when page or zoom change.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    enum class Drag { None, Move, Resize, BandHeight };

    Page *currentPage() const;
    QRectF unitRect(const QString &name) const; // on the page
    QString bandEdgeAt(const QPoint &widgetPoint) const;
    bool onHandle(const QPoint &widgetPoint) const;
    QString bandAtUnits(const QPointF &unitPoint) const;
    void drawBand(QPainter &painter, const Band &band) const;
    void drawObject(QPainter &painter, const ReportObject &object, const QRectF &pageRect) const;
    void drawDrag(QPainter &painter) const;
    void finishDrag(const QPointF &delta);
    void updateCursor(const QPoint &widgetPoint);

    ReportEditor &editor_;
    QString page_;
    QString selected_;
    double zoom_ = 1;
    std::function<void(const QString &)> onSelect_;
    std::function<void(const QString &)> onError_;

    Drag drag_ = Drag::None;
    QString dragItem_;
    QPoint pressAt_;
    QPoint dragAt_;
    bool dragStarted_ = false;
};

}
