#pragma once
#include "platform/report/Expression.h"
#include "platform/report/Format.h"

#include <QString>
#include <vector>

namespace report {

// A memo's text: literal text with bracketed expressions, "Total: [SUM([Campos."V"]) #N0.00]".
// Brackets nest and quoted text inside them is taken as it stands; an unmatched '[' is
// literal. A bracket whose content isn't an expression names a variable ("[Total geral]").
class TextTemplate {
public:
    struct Segment {
        QString literal;       // when expression is empty
        Expression expression;
        DisplayFormat format;  // from the " #N..." suffix; None uses the memo's
        bool isExpression() const { return !expression.isEmpty(); }
    };

    TextTemplate() = default;
    static TextTemplate parse(const QString &text); // throws ExpressionError

    QString source() const { return source_; }
    const std::vector<Segment> &segments() const { return segments_; }
    bool hasExpressions() const;
    bool usesTotalPages() const;

    QString expand(Resolver &resolver, const DisplayFormat &memoFormat = {}) const;

private:
    QString source_;
    std::vector<Segment> segments_;
};

// One-off expansion, as the program's SubstituirVariaveis needs it.
QString expandText(const QString &text, Resolver &resolver, const DisplayFormat &format = {});

}
