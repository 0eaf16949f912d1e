#pragma once
#include <QWidget>
#include <algorithm>

namespace ui {

// A thin bar aligned like the control it resizes: dragging it changes the size of the
// neighbour on its edge, never below MinSize nor beyond what leaves MinSize to the rest,
// and within the neighbour's constraints.
class Splitter : public QWidget {
    Q_OBJECT
public:
    explicit Splitter(QWidget *parent = nullptr);

    int minSize() const { return minSize_; }
    void setMinSize(int size) { minSize_ = std::max(1, size); }

    // The control aligned to the same edge that touches the bar; null when none does.
    QWidget *neighbour() const;
    // Moves the bar by `delta` pixels (right or down) and resizes the neighbour; returns the
    // move made after the limits.
    int moveBy(int delta);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    int minSize_ = 30;
    bool dragging_ = false;
    int dragStart_ = 0;
};

}
