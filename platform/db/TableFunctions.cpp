/*
 * Keeps the process-wide list of functions that return rows and finds them by name. Registration
 * and lookup take the same mutex and reduce names with procedureKey, so both sides match alike.
 * Lookups hand out pointers that outlive the lock; entries here are added or replaced but not
 * removed, so such a pointer keeps its target.
 */
#include "platform/db/TableFunctions.h"

#include "platform/db/Procedures.h"
#include "platform/db/tsql/Functions.h"

#include <QMutex>
#include <deque>

namespace db {

namespace {

QMutex registryMutex;

// a deque: the functions found stay where they are when others are registered
std::deque<TableFunction> &registry()
{
    static std::deque<TableFunction> r;
    return r;
}

}

QVariant TableFunctionCall::argument(const QString &name) const
{
    // Without parameter names, or when no argument stands at the matching position, the result is
    // an invalid QVariant.
    if (!parameters)
        return {};
    const QString wanted = tsql::fold(name.startsWith(u'@') ? name.mid(1) : name);
    for (qsizetype i = 0; i < parameters->size() && i < arguments.size(); ++i)
        if (tsql::fold(parameters->at(i)) == wanted)
            return arguments[i];
    return {};
}

void registerTableFunction(TableFunction f)
{
    QMutexLocker lock(&registryMutex);
    const QString key = procedureKey(f.name);
    for (TableFunction &existing : registry())
        if (procedureKey(existing.name) == key) {
            // A second registration under the same key overwrites the entry in place, so pointers
            // already handed out show the new function.
            existing = std::move(f);
            return;
        }
    registry().push_back(std::move(f));
}

const TableFunction *findTableFunction(const QString &name)
{
    QMutexLocker lock(&registryMutex);
    const QString key = procedureKey(name);
    for (const TableFunction &f : registry())
        if (procedureKey(f.name) == key)
            return &f;
    return nullptr;
}

std::vector<const TableFunction *> tableFunctions()
{
    QMutexLocker lock(&registryMutex);
    std::vector<const TableFunction *> all;
    for (const TableFunction &f : registry())
        all.push_back(&f);
    return all;
}

std::optional<std::pair<QString, int>> tableFunctionSignature(const QString &name)
{
    if (const TableFunction *f = findTableFunction(name))
        return std::pair<QString, int>{f->name, int(f->parameters.size())};
    return std::nullopt;
}

std::optional<QString> tableFunctionColumnType(const QString &function, const QString &column)
{
    // An unknown function or column gives nullopt, while a known column beyond the end of
    // columnTypes gives an empty string.
    if (const TableFunction *f = findTableFunction(function))
        for (qsizetype i = 0; i < f->columns.size(); ++i)
            if (tsql::fold(f->columns[i]) == tsql::fold(column))
                return f->columnTypes.value(i);
    return std::nullopt;
}

}
