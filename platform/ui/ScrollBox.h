#pragma once
#include <QScrollArea>

namespace ui {

// A scroll box: its controls lie on a scrolled area that is at least as large as the view
// and grows to hold the controls that are not aligned; aligned ones fill the view.
class ScrollBox : public QScrollArea {
    Q_OBJECT
public:
    explicit ScrollBox(QWidget *parent = nullptr);

    // Sizes the scrolled area again after its controls moved.
    void updateRange();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool updating_ = false;
};

}
