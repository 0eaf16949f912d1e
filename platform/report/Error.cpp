/*
 * Keeps the operator's message twice: as UTF-8 for what(), and as the QString that message()
 * returns.
 */
#include "platform/report/Error.h"

namespace report {

Error::Error(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}

}
