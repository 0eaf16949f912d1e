#pragma once
#include "platform/xbase/Functions.h"
#include "platform/xbase/Table.h"
#include "platform/xbase/Value.h"

#include <QString>
#include <memory>

namespace xbase {

namespace detail {
struct Node;
}

// A dBASE expression parsed against a workspace: fields of the context table by name,
// another table's as alias->field; constants "text" or 'text', numbers, .T. and .F.;
// + - * / (text + text joins, text - text joins with the left's trailing blanks moved to the
// end, date ± days, date - date), = == <> # != < > <= >=, .AND. .OR. .NOT., parentheses and
// the functions of the table. Lengths and types are known once parsed.
//
// Computed numbers (arithmetic, VAL) are 20 wide; + and - keep the larger decimals of their
// operands, * their sum (at most 15), / at least 2; VAL has 2.
class Expression {
public:
    // Raises ExpressionError naming `line` for anything that does not parse: unknown fields,
    // aliases and functions, wrong types or counts of arguments, a non-constant length.
    static Expression parse(const QString &text, const Workspace &workspace, const Table *context, int line = 0,
                            const FunctionTable &functions = globalFunctions());

    QString text() const { return text_; }
    Type type() const;
    int length() const;
    int decimals() const;

    // The result on the tables' current records: a character result as text (at most
    // length() characters; shorter when it was trimmed), a date as "yyyymmdd" or eight
    // blanks, a number in its width, a condition "T" or "F".
    QString evaluate() const;
    Value value() const;

private:
    Expression(const QString &text, const Workspace &ws, std::shared_ptr<const detail::Node> root);

    QString text_;
    const Workspace *workspace_;
    std::shared_ptr<const detail::Node> root_;
};

}
