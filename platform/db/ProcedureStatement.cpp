/*
 * Turns the argument texts of a translated EXEC into the values a procedure reads, and hands the
 * procedure's first rowset to the statement's result. The arguments are walked in order and each
 * is converted by its spelling: marker, null, quoted text, number, or plain text when none fits.
 * Nothing is executed here; markers get their values through the caller's lookup.
 */
#include "platform/db/ProcedureStatement_p.h"

#include "platform/db/tsql/Translator.h"

#include <QRegularExpression>

namespace db {

namespace {

QVariant procedureArgumentValue(const QString &text, const tsql::Statement &st, const ParamLookup &params)
{
    const QString t = text.trimmed();
    static const QRegularExpression positional(QStringLiteral("^[$?](\\d+)$"));
    // The number counts from 1 into the statement's parameter names, and the name found there is
    // looked up: $2 asks for parameters[1]. Out of range, or with no lookup, the input is null.
    if (const auto m = positional.match(t); m.hasMatch()) {
        const int i = m.captured(1).toInt();
        if (i >= 1 && i <= st.parameters.size() && params)
            return params(st.parameters[i - 1]);
        return {};
    }
    if (t.startsWith(u':'))
        return params ? params(t.mid(1)) : QVariant();
    if (t.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0 || t.startsWith(u'@'))
        return {};
    QString s = t;
    if (s.startsWith(u'N') && s.size() > 1 && s[1] == u'\'')
        s.remove(0, 1);
    // N'it''s' has lost its N by now; the outer quotes go and the doubled one is halved, giving
    // it's.
    if (s.size() >= 2 && s.startsWith(u'\'') && s.endsWith(u'\''))
        return s.mid(1, s.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
    // Whole numbers are tried first, so 10 stays an integer and 1.5 becomes a double.
    bool ok = false;
    if (const qlonglong i = s.toLongLong(&ok); ok)
        return i;
    if (const double d = s.toDouble(&ok); ok)
        return d;
    return s;
}

}

QVariantMap procedureInputs(const tsql::Statement &st, const ParamLookup &params)
{
    QVariantMap inputs;
    int position = 0;
    for (const auto &[name, value] : st.arguments) {
        ++position;
        QString key = name;
        if (key.startsWith(u'@'))
            key.remove(0, 1);
        // Named arguments advance the position too: @a = 1 followed by a bare 5 gives the keys "a"
        // and "2".
        inputs.insert(key.isEmpty() ? QString::number(position) : key, procedureArgumentValue(value, st, params));
    }
    return inputs;
}

void takeFirstRowset(Result &result, std::vector<Rowset> &rowsets)
{
    if (result.hasRows || rowsets.empty())
        return;
    result.hasRows = true;
    for (const QString &col : rowsets.front().columns)
        result.columns.push_back({col, {}, {}, {}, {}});
    // Moved, not copied: the rowset left in the vector keeps its columns but gives up its rows.
    result.rows = std::move(rowsets.front().rows);
}

}
