#pragma once
#include "platform/db/Event.h"
#include <functional>
#include <vector>

namespace db {

class Dataset;
class Field;
class DataSource;

// How a control bound to a source hears it. It is told apart from the source's handlers,
// which belong to the window that sets or clears them, so no window can unhook its controls.
// A listener leaves its source when destroyed; a source destroyed first leaves it unattached.
class SourceListener {
public:
    SourceListener() = default;
    ~SourceListener();
    SourceListener(const SourceListener &) = delete;
    SourceListener &operator=(const SourceListener &) = delete;

    void attach(DataSource *source);
    DataSource *source() const { return source_; }

    std::function<void(Field *)> dataChange;
    std::function<void()> stateChange;
    std::function<void()> updateData;

private:
    friend class DataSource;
    DataSource *source_ = nullptr;
};

// Links controls (and detail datasets) to a dataset and tells them about its changes: its
// listeners first, then its handlers.
class DataSource {
public:
    explicit DataSource(Dataset *dataset = nullptr);
    ~DataSource();
    DataSource(const DataSource &) = delete;
    DataSource &operator=(const DataSource &) = delete;

    Dataset *dataset() const { return dataset_; }
    void setDataset(Dataset *d);
    bool enabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }
    // Whether a post of the dataset would run anything here: a control or a handler that
    // writes its pending edit.
    bool writesAtPost() const;

    Event<DataSource &, Field *> onDataChange;  // a field changed (null: the whole row)
    Event<DataSource &> onStateChange;
    Event<DataSource &> onUpdateData;           // controls write their pending edits

    // A window that works unseen holds its controls: they hear of no change of data or state
    // (its handlers and details still do) until released, then of the state and the whole row.
    void holdListeners() { ++held_; }
    void releaseListeners();
    bool listenersHeld() const { return held_ > 0; }

    // Called by the dataset.
    void notifyDataChange(Field *f);
    void notifyStateChange();
    void notifyUpdateData();

private:
    friend class Dataset;
    friend class SourceListener;
    void removeListener(SourceListener *l);
    // A listener that leaves while the listeners are told leaves an empty place, taken out
    // once they all have been told; one that comes meanwhile is told from the next change.
    template <class F>
    void tellListeners(F tell);
    std::vector<SourceListener *> listeners_;
    int telling_ = 0;
    bool emptied_ = false;
    std::vector<Dataset *> details_;  // datasets whose master this is
    Dataset *dataset_ = nullptr;
    bool enabled_ = true;
    int held_ = 0;
};

}
