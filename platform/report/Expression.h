#pragma once
#include "platform/report/Error.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace report {

class FunctionTable;
struct ExprNode;

// A failure to parse or evaluate an expression; the message names the expression.
class ExpressionError : public Error {
public:
    ExpressionError(const QString &expression, const QString &detail);
    QString expression() const { return expression_; }
    QString detail() const { return detail_; }

private:
    QString expression_;
    QString detail_;
};

// An expression past the engine's limits (length, nesting); never read as something else. The
// message shows only the beginning of the expression.
class ExpressionLimitError : public ExpressionError {
public:
    ExpressionLimitError(const QString &expression, const QString &detail);
};

// The longest expression text and the deepest nesting (parentheses, brackets, calls and
// operators of one chain) the parser accepts.
inline constexpr int kMaxExpressionLength = 65536;
inline constexpr int kMaxExpressionDepth = 512;

// An aggregate call found in an expression: SUM(expr[, band]), COUNT(band), AVG, MIN, MAX.
// The pager keeps one accumulator per call and answers its value through the resolver.
struct AggregateCall {
    enum class Kind { Sum, Count, Avg, Min, Max };
    Kind kind = Kind::Sum;
    const ExprNode *argument = nullptr; // null for COUNT
    QString band;                       // the data band counted; empty: the band's own
    const ExprNode *node = nullptr;     // identity of the call inside its expression
};

// What an expression reads from the world around it.
class Resolver {
public:
    virtual ~Resolver() = default;
    // Names: variables, PAGE#, DATE, [name with blanks]. False when unknown.
    virtual bool identifier(const QString &name, QVariant &value);
    // Dataset."Field" (dataset empty for a bare "Field"). False when unknown.
    virtual bool field(const QString &dataset, const QString &field, QVariant &value);
    // The accumulated value of an aggregate call. False when aggregates aren't available.
    virtual bool aggregate(const AggregateCall &call, QVariant &value);
    // The functions known here; the default is the program's global table.
    virtual const FunctionTable &functions() const;
};

// A resolver over a plain table of names (case-insensitive), for code outside reports.
class MapResolver : public Resolver {
public:
    MapResolver() = default;
    explicit MapResolver(const QVariantHash &values);
    void set(const QString &name, const QVariant &value);
    bool identifier(const QString &name, QVariant &value) override;

private:
    QVariantHash values_; // keys in upper case
};

// A parsed expression: numbers, 'strings', names, Dataset."Field", [nested], calls,
// + - * / div mod, = <> < > <= >=, and or not xor, IF/IIF(cond, a, b) evaluating one side.
// Names and functions are case-insensitive; null is empty text or zero beside another
// value, so [A]+[B] with A null gives B.
class Expression {
public:
    Expression();
    static Expression parse(const QString &text);       // throws ExpressionError

    QString text() const { return text_; }
    bool isEmpty() const { return root_ == nullptr; }
    QVariant evaluate(Resolver &resolver) const;         // throws ExpressionError

    const std::vector<AggregateCall> &aggregates() const;
    bool usesTotalPages() const;                          // TOTALPAGES# or TotalPages#
    // The value of a node of this expression, for a pager accumulating an aggregate.
    QVariant evaluateNode(const ExprNode *node, Resolver &resolver) const;

    struct Data; // the parser's findings, private to the engine

private:
    QString text_;
    std::shared_ptr<const ExprNode> root_;
    std::shared_ptr<const Data> data_;
};

// One-off parse and evaluation.
QVariant evaluate(const QString &expression, Resolver &resolver);

// Conversions shared by the evaluator and the program's own functions.
double toNumber(const QVariant &v, bool *ok = nullptr);
bool toBoolean(const QVariant &v);

}
