#pragma once
#include <QList>

namespace db {
class Dataset;
}

// A window or data form whose datasets the routines reach as its members, as they reach its
// controls (datasets are no QObjects).
class TDonoDeDataSets {
public:
    virtual QList<db::Dataset *> DataSetsDoScript() = 0;

protected:
    ~TDonoDeDataSets() = default;
};
