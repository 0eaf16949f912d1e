/*
 * Builds the exception; what() gets a UTF-8 copy of the message.
 */
#include "platform/mail/Error.h"

namespace mail {

Error::Error(Kind kind, const QString &message)
    : std::runtime_error(message.toStdString()), kind_(kind), message_(message)
{
}

}
