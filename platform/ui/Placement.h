#pragma once
#include <QPointer>
#include <QSize>
#include <functional>

class QWidget;
namespace settings {
class FormStorage;
}

namespace ui {

// What a stored placement keeps of a window.
enum class PlacementOption { State = 0x1, Size = 0x2, Location = 0x4 };
using PlacementOptions = int;
constexpr PlacementOptions AllPlacementOptions = 0x7;

// Keeps a window's placement (state, size, location) in a form storage, as values "Left",
// "Top", "Width", "Height" and "State" under the storage's path. An MDI child keeps the
// placement of its frame inside the MDI area. The storage's path and root are whatever the
// caller configured, so placements follow the caller's keys (system, database, window).
class FormPlacement {
public:
    FormPlacement(QWidget *window, settings::FormStorage &storage);

    PlacementOptions options() const { return options_; }
    void setOptions(PlacementOptions options) { options_ = options; }
    bool hasOption(PlacementOption o) const { return (options_ & int(o)) != 0; }
    void removeOption(PlacementOption o) { options_ &= ~int(o); }

    // The smallest size the operator may give the window (0 = none); it also grows the
    // window when it is smaller.
    QSize minTrackSize() const { return minTrack_; }
    void setMinTrackSize(const QSize &size);

    // Writes the placement and flushes the storage; afterSave runs then (a notification
    // that descendants and the customisation use to save their own values).
    bool save();
    // Applies a stored placement; false when none is stored. beforeRestore runs first, so
    // the caller can point the storage at the current keys.
    bool restore();
    bool restored() const { return restored_; }

    std::function<void()> beforeRestore;
    std::function<void()> afterSave;

private:
    QWidget *target() const;

    QPointer<QWidget> window_;
    settings::FormStorage &storage_;
    PlacementOptions options_ = AllPlacementOptions;
    QSize minTrack_;
    bool restored_ = false;
};

}
