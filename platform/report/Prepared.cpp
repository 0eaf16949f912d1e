#include "platform/report/Prepared.h"

namespace report {

const PreparedItem *PreparedPage::findItem(const QString &name, int nth) const
{
    for (const auto &it : items)
        if (it.name.compare(name, Qt::CaseInsensitive) == 0 && nth-- == 0)
            return &it;
    return nullptr;
}

}
