// The functions of the database that return rows, on PostgreSQL. The server cannot call back
// into the program, so each one a statement reads runs here first, in the caller's session and
// transaction, and the statement reads its rows from a temporary table of the session.
#include "platform/db/PostgresSession_p.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/TableFunctions.h"
#include "platform/db/tsql/Functions.h"

#include <QHash>

namespace db::postgres {

namespace {

// Markers of the statement ($i) renumbered in the order the arguments use them: the server
// refuses a value bound to no marker of the text, whose type it cannot tell.
QString renumberedMarkers(const QString &sql, const QVariantList &values, QHash<int, int> &taken, QVariantList &bound)
{
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            // a literal or a quoted name, copied whole
            const qsizetype j = tsql::endOfQuoted(sql, i);
            out += QStringView(sql).mid(i, j - i + 1);
            i = j;
            continue;
        }
        const bool marker = c == u'$' && i + 1 < n && sql[i + 1].isDigit()
                            && (i == 0 || !(sql[i - 1].isLetterOrNumber() || sql[i - 1] == u'_'));
        if (!marker) {
            out += c;
            continue;
        }
        qsizetype j = i + 1;
        while (j < n && sql[j].isDigit())
            ++j;
        const int index = QStringView(sql).mid(i + 1, j - i - 1).toInt();
        auto it = taken.constFind(index);
        if (it == taken.cend()) {
            bound.append(index >= 1 && index <= values.size() ? values[index - 1] : QVariant());
            it = taken.insert(index, int(bound.size()));
        }
        out += u'$' + QString::number(*it);
        i = j - 1;
    }
    return out;
}

QString calledFunctionNames(const std::vector<tsql::TableFunctionUse> &uses)
{
    QStringList names;
    for (const tsql::TableFunctionUse &use : uses)
        if (!names.contains(use.function))
            names << use.function;
    return names.join(QStringLiteral(", "));
}

}

tsql::Statement PostgresSession::withOwnMarkers(const tsql::Statement &st, QVariantList &values)
{
    tsql::Statement out = st;
    QHash<int, int> taken;
    QVariantList bound;
    out.sql = renumberedMarkers(st.sql, values, taken, bound);
    out.condition = renumberedMarkers(st.condition, values, taken, bound);
    for (auto &argument : out.arguments)
        argument.second = renumberedMarkers(argument.second, values, taken, bound);
    out.parameters.clear();
    QList<int> order(taken.size());
    for (auto it = taken.cbegin(); it != taken.cend(); ++it)
        order[it.value() - 1] = it.key();
    for (int old : order)
        out.parameters << st.parameters.value(old - 1);
    out.functions.clear();
    values = bound;
    return out;
}

void PostgresSession::makeFunctionTables(const tsql::Statement &st)
{
    for (const tsql::TableFunctionUse &use : st.functions) {
        if (functionTables_.count(use.table))
            continue;
        // kept for the session: a rollback that undoes it forgets it too (forgetSettings)
        run(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS ") + use.table + QStringLiteral(" (") + use.columns.join(QStringLiteral(", "))
            + QLatin1Char(')'));
        functionTables_.insert(use.table);
    }
}

void PostgresSession::fillFunctionTables(Connection &c, const tsql::Statement &st, const QVariantList &values)
{
    if (st.functions.empty())
        return;
    // every argument of every call at once, with the statement's own values
    QStringList items;
    QHash<int, int> taken;
    QVariantList bound;
    for (const tsql::TableFunctionUse &use : st.functions)
        for (const QString &a : use.arguments)
            items << renumberedMarkers(a, values, taken, bound);
    std::vector<QVariantList> arguments(st.functions.size());
    if (!items.isEmpty()) {
        ResultPtr r;
        try {
            r = run(QStringLiteral("SELECT ") + items.join(QStringLiteral(", ")), bound);
        } catch (Error &e) {
            // a column of another table has no value before the statement runs
            if (e.number() != 207 && e.number() != 208)
                throw;
            Error refusal(QStringLiteral("A função %1 recebe no PostgreSQL apenas valores e parâmetros: um argumento que lê "
                                         "uma coluna de outra tabela não é suportado.")
                              .arg(calledFunctionNames(st.functions)),
                          ErrorCategory::Syntax, e.nativeCode(), e.number());
            refusal.setEngineMessage(e.engineMessage());
            throw refusal;
        }
        int column = 0;
        for (size_t u = 0; u < st.functions.size(); ++u)
            for (qsizetype i = 0; i < st.functions[u].arguments.size(); ++i)
                arguments[u].append(columnValue(r.get(), 0, column++));
    }
    makeFunctionTables(st);
    for (size_t u = 0; u < st.functions.size(); ++u) {
        const tsql::TableFunctionUse &use = st.functions[u];
        const TableFunction *f = findTableFunction(use.function);
        if (!f)
            throw Error(QStringLiteral("A função %1 não está disponível nesta estação de trabalho.").arg(use.function),
                        ErrorCategory::MissingObject, 0, 208);
        TableFunctionCall call{*this, &c, arguments[u], {}, &f->parameters};
        try {
            f->body(call);
        } catch (const Error &) {
            throw;
        } catch (const std::bad_alloc &) {
            throw;
        } catch (const std::exception &e) {
            throw Error(QString::fromUtf8(e.what()));  // as the SQLite handle reports it
        }
        run(QStringLiteral("DELETE FROM ") + use.table);
        const int columns = int(use.columns.size());
        if (call.rows.empty() || columns == 0)
            continue;
        // bound values, never text; a statement holds at most 65535 of them
        const size_t perStatement = std::max<size_t>(1, size_t(60000 / columns));
        for (size_t first = 0; first < call.rows.size(); first += perStatement) {
            const size_t last = std::min(call.rows.size(), first + perStatement);
            QStringList rows;
            QVariantList rowValues;
            for (size_t row = first; row < last; ++row) {
                QStringList markers;
                for (int i = 0; i < columns; ++i) {
                    QVariant v = call.rows[row].value(i);
                    if (v.typeId() == QMetaType::Bool)
                        v = v.toBool() ? 1 : 0;  // BIT is a number there
                    rowValues.append(v);
                    markers << u'$' + QString::number(rowValues.size());
                }
                rows << u'(' + markers.join(QStringLiteral(", ")) + u')';
            }
            run(QStringLiteral("INSERT INTO ") + use.table + QStringLiteral(" VALUES ") + rows.join(QStringLiteral(", ")), rowValues);
        }
    }
}

}
