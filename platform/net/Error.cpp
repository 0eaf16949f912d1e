#include "platform/net/Error.h"

namespace net {

Error::Error(Kind kind, const QString &message)
    : std::runtime_error(message.toStdString()), kind_(kind), message_(message)
{
}

}
