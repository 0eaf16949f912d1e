#include "platform/db/DataSource.h"

#include "platform/db/Dataset.h"

#include <algorithm>

namespace db {

DataSource::DataSource(Dataset *dataset)
{
    setDataset(dataset);
}

SourceListener::~SourceListener()
{
    attach(nullptr);
}

void SourceListener::attach(DataSource *source)
{
    if (source == source_)
        return;
    if (source_)
        std::erase(source_->listeners_, this);
    source_ = source;
    if (source_)
        source_->listeners_.push_back(this);
}

DataSource::~DataSource()
{
    for (Dataset *detail : std::vector<Dataset *>(details_))
        detail->setMasterSource(nullptr);
    setDataset(nullptr);
    for (SourceListener *l : listeners_)
        l->source_ = nullptr;
}

// A listener may leave (its control destroyed) while another is being told.
bool DataSource::listening(const SourceListener *l) const
{
    return std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end();
}

void DataSource::setDataset(Dataset *d)
{
    if (d == dataset_)
        return;
    if (dataset_)
        dataset_->detachDataSource(this);
    dataset_ = d;
    if (dataset_)
        dataset_->attachDataSource(this);
    notifyStateChange();
    notifyDataChange(nullptr);
}

void DataSource::notifyDataChange(Field *f)
{
    if (!enabled_)
        return;
    for (SourceListener *l : std::vector<SourceListener *>(listeners_))
        if (listening(l) && l->dataChange)
            l->dataChange(f);
    onDataChange(*this, f);
    for (Dataset *detail : std::vector<Dataset *>(details_))
        detail->masterChanged(f);
}

void DataSource::notifyStateChange()
{
    if (!enabled_)
        return;
    for (SourceListener *l : std::vector<SourceListener *>(listeners_))
        if (listening(l) && l->stateChange)
            l->stateChange();
    onStateChange(*this);
}

void DataSource::notifyUpdateData()
{
    if (!enabled_)
        return;
    for (SourceListener *l : std::vector<SourceListener *>(listeners_))
        if (listening(l) && l->updateData)
            l->updateData();
    onUpdateData(*this);
}

}
