#pragma once
#include "platform/db/Event.h"
#include <vector>

namespace db {

class Dataset;
class Field;

// Links controls (and detail datasets) to a dataset and tells them about its changes.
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

    Event<DataSource &, Field *> onDataChange;  // a field changed (null: the whole row)
    Event<DataSource &> onStateChange;
    Event<DataSource &> onUpdateData;           // controls write their pending edits

    // Called by the dataset.
    void notifyDataChange(Field *f);
    void notifyStateChange();
    void notifyUpdateData();

private:
    friend class Dataset;
    std::vector<Dataset *> details_;  // datasets whose master this is
    Dataset *dataset_ = nullptr;
    bool enabled_ = true;
};

}
