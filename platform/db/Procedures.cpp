/*
 * Holds the process-wide registries of procedures and scalar functions, and finds a call's input
 * by name. Procedures are stored and looked up through the same key, so different spellings of a
 * name meet in one entry; scalar functions are simply listed in the order they were registered.
 */
#include "platform/db/Procedures.h"

#include "platform/db/tsql/Functions.h"

#include <QHash>

namespace db {

namespace {

QHash<QString, Procedure> &procedures()
{
    // Built on first use, so a registration made during static initialisation finds it ready.
    static QHash<QString, Procedure> p;
    return p;
}

std::vector<RegisteredFunction> &scalars()
{
    static std::vector<RegisteredFunction> f;
    return f;
}

}

QString procedureKey(const QString &name)
{
    // For example, master..[Sp_X];1 loses ;1, then the brackets, then everything up to the last
    // dot, and Sp_X is folded.
    QString n = name.trimmed();
    if (const qsizetype semi = n.indexOf(u';'); semi >= 0)
        n.truncate(semi);
    n.remove(u'[').remove(u']').remove(u'"');
    // "master.dbo.x", "master..x", "dbo.x": only the last part names the procedure.
    if (const qsizetype dot = n.lastIndexOf(u'.'); dot >= 0)
        n = n.mid(dot + 1);
    return tsql::fold(n.trimmed());
}

QVariant ProcedureCall::input(const QString &name) const
{
    QString wanted = name;
    if (wanted.startsWith(u'@'))
        wanted.remove(0, 1);
    const QString key = tsql::fold(wanted);
    // The map keeps the caller's spelling, so its keys are folded one by one; if two fold alike,
    // the first in map order wins.
    for (auto it = inputs.cbegin(); it != inputs.cend(); ++it) {
        QString k = it.key();
        if (k.startsWith(u'@'))
            k.remove(0, 1);
        if (tsql::fold(k) == key)
            return it.value();
    }
    return {};
}

void registerProcedure(const QString &name, Procedure p)
{
    // Registering a name again replaces the earlier procedure.
    procedures().insert(procedureKey(name), std::move(p));
}

const Procedure *findProcedure(const QString &name)
{
    auto &all = procedures();
    auto it = all.constFind(procedureKey(name));
    // The pointer leads into the hash itself, so it must not be kept across a later registration.
    return it == all.cend() ? nullptr : &it.value();
}

void registerScalarFunction(const QString &name, int arguments, ScalarFunction body)
{
    scalars().push_back({name, arguments, std::move(body)});
}

const std::vector<RegisteredFunction> &scalarFunctions()
{
    return scalars();
}

}
