#pragma once
#include "platform/report/Expression.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace report {

struct ExprNode {
    enum class Type { Literal, Identifier, Field, Unary, Binary, Call, If, Aggregate };
    Type type = Type::Literal;
    QVariant value;   // Literal
    QString name;     // Identifier, Call, Aggregate (upper case), Field: the dataset
    QString field;    // Field
    QString op;       // Unary, Binary: lower case ("+", "div", "and", "<>")
    int aggregate = -1;
    int height = 1; // the longest path to a leaf, counting this node
    std::vector<std::unique_ptr<ExprNode>> children;
};

struct Expression::Data {
    std::vector<AggregateCall> aggregates;
    bool totalPages = false;
};

// Parses text into a tree; aggregate calls and total-page names are collected into data.
std::unique_ptr<ExprNode> parseExpressionTree(const QString &text, Expression::Data &data);

}
