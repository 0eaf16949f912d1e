#include "platform/db/DataSource.h"

#include "platform/db/Dataset.h"

#include <algorithm>

namespace db {

DataSource::DataSource(Dataset *dataset)
{
    setDataset(dataset);
}

DataSource::~DataSource()
{
    for (Dataset *detail : std::vector<Dataset *>(details_))
        detail->setMasterSource(nullptr);
    setDataset(nullptr);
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
    onDataChange(*this, f);
    for (Dataset *detail : std::vector<Dataset *>(details_))
        detail->masterChanged(f);
}

void DataSource::notifyStateChange()
{
    if (!enabled_)
        return;
    onStateChange(*this);
}

void DataSource::notifyUpdateData()
{
    if (!enabled_)
        return;
    onUpdateData(*this);
}

}
