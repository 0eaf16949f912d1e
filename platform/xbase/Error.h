#pragma once
#include <QString>
#include <stdexcept>

namespace xbase {

// Every failure of the xBase engine. The message is what an operator reads.
class Error : public std::runtime_error {
public:
    explicit Error(const QString &message);
    QString message() const { return message_; }

private:
    QString message_;
};

// An expression that does not parse. The message names only the line of the layout the
// expression came from, as the operator knows it; the detail says what was wrong and where,
// for the log and the tests.
class ExpressionError : public Error {
public:
    ExpressionError(int line, const QString &detail);
    int line() const { return line_; }
    QString detail() const { return detail_; }

protected:
    ExpressionError(int line, const QString &detail, const QString &message);

private:
    int line_;
    QString detail_;
};

// An expression past the engine's limits (nesting): refused before the parser or the
// evaluator could run out of stack. The message says so, with the line.
class ExpressionLimitError : public ExpressionError {
public:
    ExpressionLimitError(int line, const QString &detail);
};

// The deepest nesting (parentheses, calls, signs and the operators of one chain) a layout's
// expression may have, as the report expressions.
inline constexpr int kMaxExpressionDepth = 512;

}
