#include "platform/db/Error.h"

namespace db {

Error::Error(const QString &message, std::source_location where)
    : std::runtime_error(message.toStdString()), message_(message), where_(where)
{
}

}
