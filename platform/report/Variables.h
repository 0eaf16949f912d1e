#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace report {

// A report variable: a value set by the program, or an expression evaluated when read.
struct Variable {
    QString category;
    QString name;
    bool isExpression = false;
    QVariant value;      // when not an expression
    QString expression;  // when an expression
};

// The report's variables by category, in creation order; names are case-insensitive and
// unique across categories.
class Variables {
public:
    // A value as it stands: a text with quotes stays that text, it isn't parsed.
    void setValue(const QString &name, const QVariant &value, const QString &category = {});
    void setExpression(const QString &name, const QString &expression, const QString &category = {});
    bool contains(const QString &name) const;
    const Variable *find(const QString &name) const;
    void remove(const QString &name);
    void clear() { vars_.clear(); }

    const std::vector<Variable> &all() const { return vars_; }
    QStringList categories() const;
    QStringList names(const QString &category) const;

private:
    Variable *findMutable(const QString &name);
    // The variable of that name, added at the end when missing, moved to a given category.
    Variable &entry(const QString &name, const QString &category);
    std::vector<Variable> vars_;
};

// The process-wide variables (name to value) that the program's expression evaluator defines;
// every resolver falls back to them after its own names.
Variables &globalVariables();
// The value of the first global variable whose name equals `name` without its double quotes
// and full stops, ignoring case: Balancete."Conta" reads BalanceteConta. False when none.
bool globalVariable(const QString &name, QVariant &value);

}
