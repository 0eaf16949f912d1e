/*
 * Builds the engine's exceptions, each keeping the operator's message as a QString beside the
 * UTF-8 copy that what() returns.
 */
#include "platform/xbase/Error.h"

namespace xbase {

Error::Error(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}

ExpressionError::ExpressionError(int line, const QString &detail)
    : Error(QStringLiteral("Expressão está incorreta na linha %1").arg(line)), line_(line), detail_(detail)
{
}

ExpressionError::ExpressionError(int line, const QString &detail, const QString &message)
    : Error(message), line_(line), detail_(detail)
{
}

// Here the detail joins the operator's message; the public constructor of ExpressionError leaves
// it to detail().
ExpressionLimitError::ExpressionLimitError(int line, const QString &detail)
    : ExpressionError(line, detail, QStringLiteral("Expressão está incorreta na linha %1: %2").arg(line).arg(detail))
{
}

}
