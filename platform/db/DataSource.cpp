/*
 * Passes a dataset's notices on to the bound listeners, then to the source's own event handlers
 * and, for a data change, to the detail datasets last. Source and listener hold raw pointers to
 * each other, so attach, removeListener and both destructors keep the two sides in step. A
 * disabled source drops notices; a held one drops the listeners' share of data and state changes
 * but still passes on update requests.
 */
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
        source_->removeListener(this);
    source_ = source;
    if (source_)
        source_->listeners_.push_back(this);
}

DataSource::~DataSource()
{
    // Loops over a copy, because setMasterSource(nullptr) erases the detail from details_.
    for (Dataset *detail : std::vector<Dataset *>(details_))
        detail->setMasterSource(nullptr);
    setDataset(nullptr);
    for (SourceListener *l : listeners_)
        if (l)
            l->source_ = nullptr;
}

void DataSource::removeListener(SourceListener *l)
{
    if (telling_ == 0) {
        std::erase(listeners_, l);
        return;
    }
    std::replace(listeners_.begin(), listeners_.end(), l, static_cast<SourceListener *>(nullptr));
    emptied_ = true;
}

// A listener may leave (its control destroyed) while another is being told: every place is
// read again before it is told, so a window with many controls is told in one pass.
template <class F>
void DataSource::tellListeners(F tell)
{
    struct Telling {
        DataSource &s;
        ~Telling()
        {
            // telling_ counts nested passes, as a listener's callback can set off another notice.
            // Places are erased when the outermost pass ends, even by an exception, so the indexes
            // of the outer loops keep their meaning.
            if (--s.telling_ == 0 && s.emptied_) {
                std::erase(s.listeners_, static_cast<SourceListener *>(nullptr));
                s.emptied_ = false;
            }
        }
    } telling{*this};
    ++telling_;
    const size_t count = listeners_.size();
    for (size_t i = 0; i < count && i < listeners_.size(); ++i)
        if (SourceListener *l = listeners_[i])
            tell(*l);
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

void DataSource::releaseListeners()
{
    // A release without a hold is ignored, and of nested holds the last release tells: with held_
    // at 2, the first leaves 1 and returns.
    if (held_ == 0 || --held_ > 0 || !enabled_)
        return;
    tellListeners([](SourceListener &l) {
        if (l.stateChange)
            l.stateChange();
    });
    tellListeners([](SourceListener &l) {
        if (l.dataChange)
            l.dataChange(nullptr);
    });
}

void DataSource::notifyDataChange(Field *f)
{
    if (!enabled_)
        return;
    if (held_ == 0)
        tellListeners([f](SourceListener &l) {
            if (l.dataChange)
                l.dataChange(f);
        });
    onDataChange(*this, f);
    for (Dataset *detail : std::vector<Dataset *>(details_))
        detail->masterChanged(f);
}

void DataSource::notifyStateChange()
{
    if (!enabled_)
        return;
    if (held_ == 0)
        tellListeners([](SourceListener &l) {
            if (l.stateChange)
                l.stateChange();
        });
    onStateChange(*this);
}

bool DataSource::writesAtPost() const
{
    if (!enabled_)
        return false;
    return onUpdateData || std::any_of(listeners_.begin(), listeners_.end(), [](const SourceListener *l) { return l && l->updateData; });
}

void DataSource::notifyUpdateData()
{
    if (!enabled_)
        return;
    tellListeners([](SourceListener &l) {
        if (l.updateData)
            l.updateData();
    });
    onUpdateData(*this);
}

}
