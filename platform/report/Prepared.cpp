/*
 * Shares drawing data between copied items until one is edited, and finds a page's items by name.
 */
#include "platform/report/Prepared.h"

namespace report {

const PreparedGraphic &PreparedItem::graphic() const
{
    static const PreparedGraphic none;
    return graphic_ ? *graphic_ : none;
}

PreparedGraphic &PreparedItem::editGraphic()
{
    if (!graphic_)
        graphic_ = std::make_shared<PreparedGraphic>();
    else if (graphic_.use_count() > 1)
        graphic_ = std::make_shared<PreparedGraphic>(*graphic_);
    return *graphic_;
}

// nth counts matching names only, from 0: nth = 1 returns the second match in drawing order.
const PreparedItem *PreparedPage::findItem(const QString &name, int nth) const
{
    for (const auto &it : items)
        if (it.name.compare(name, Qt::CaseInsensitive) == 0 && nth-- == 0)
            return &it;
    return nullptr;
}

}
