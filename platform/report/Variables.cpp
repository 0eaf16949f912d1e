/*
 * Keeps variables in one vector and looks names up by a linear search that ignores case. Both
 * setters go through entry, which finds or appends the variable, then fill either the value or the
 * expression and clear the other, so a variable can change kind in place. A separate process-wide
 * set is read through globalVariable.
 */
#include "platform/report/Variables.h"

#include <algorithm>

namespace report {

Variable *Variables::findMutable(const QString &name)
{
    // Folding case keeps a text's length: names of another length are passed over unread.
    for (auto &v : vars_)
        if (v.name.size() == name.size() && v.name.compare(name, Qt::CaseInsensitive) == 0)
            return &v;
    return nullptr;
}

const Variable *Variables::find(const QString &name) const
{
    return const_cast<Variables *>(this)->findMutable(name);
}

bool Variables::contains(const QString &name) const
{
    return find(name) != nullptr;
}

Variable &Variables::entry(const QString &name, const QString &category)
{
    Variable *v = findMutable(name);
    if (!v) {
        // The spelling given first is kept when the name is set again in another case. Appending
        // can move the vector's storage, so pointers from find() must not be held across it.
        vars_.push_back(Variable{category, name, false, {}, {}});
        return vars_.back();
    }
    if (!category.isEmpty()) // an empty category keeps the one it has
        v->category = category;
    return *v;
}

void Variables::setValue(const QString &name, const QVariant &value, const QString &category)
{
    Variable &v = entry(name, category);
    v.isExpression = false;
    v.value = value;
    v.expression.clear();
}

void Variables::setExpression(const QString &name, const QString &expression, const QString &category)
{
    Variable &v = entry(name, category);
    v.isExpression = true;
    v.value = QVariant();
    v.expression = expression;
}

void Variables::remove(const QString &name)
{
    vars_.erase(std::remove_if(vars_.begin(), vars_.end(),
                               [&](const Variable &v) { return v.name.compare(name, Qt::CaseInsensitive) == 0; }),
                vars_.end());
}

QStringList Variables::categories() const
{
    QStringList out;
    for (const auto &v : vars_)
        if (!out.contains(v.category))
            out << v.category;
    return out;
}

QStringList Variables::names(const QString &category) const
{
    QStringList out;
    // Categories match exactly, case included, unlike names.
    for (const auto &v : vars_)
        if (v.category == category)
            out << v.name;
    return out;
}

Variables &globalVariables()
{
    static Variables variables;
    return variables;
}

bool globalVariable(const QString &name, QVariant &value)
{
    QString chave = name.trimmed();
    // Only the name asked for is stripped, so a global must be stored without quotes or full stops
    // to be found here.
    chave.remove(u'"');
    chave.remove(u'.');
    const Variable *v = globalVariables().find(chave);
    // An expression variable counts as not found, as nothing here evaluates it; value is then left
    // untouched.
    if (!v || v->isExpression)
        return false;
    value = v->value;
    return true;
}

}
