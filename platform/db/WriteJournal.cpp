/*
 * Records which tables are written on the current thread while a journal is running. Journals form
 * a chain through outer_, from the thread's innermost one outwards, and each note goes to the
 * whole chain, so an outer journal also holds what was written during an inner one. Rows are noted
 * with their writer; SQL text is scanned for table names, and where they can't be told every table
 * counts as written.
 */
#include "platform/db/WriteJournal.h"

#include "platform/db/tsql/Functions.h"

#include <QStringList>

namespace db {

namespace {

thread_local WriteJournal *innermost = nullptr;

// The last part of "Banco..Tabela", "dbo.Tabela", "[Tabela]", folded.
QString tableKey(QString name)
{
    // "Banco..[Tabela]" is cut after its last dot and loses its brackets, giving "tabela".
    name = name.trimmed();
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0)
        name = name.mid(dot + 1);
    name.remove(u'[').remove(u']').remove(u'"');
    return tsql::fold(name);
}

struct Token {
    QString text;
    bool name = false;   // a word or a quoted name, not a symbol
};

// Words (with their dots: "dbo.DOCREC") and quoted names; strings, comments and symbols other
// than "(" are left out.
QList<Token> tokens(const QString &s)
{
    QList<Token> out;
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
            while (i < n && s[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            const qsizetype end = s.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == u'\'') {
            for (++i; i < n; ++i)
                if (s[i] == u'\'') {
                    if (i + 1 < n && s[i + 1] == u'\'')
                        ++i;
                    else
                        break;
                }
            ++i;
        } else if (c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'#' || c == u'[' || c == u'"' || c == u'.') {
            // A name's parts stay together even when quoted: dbo.[Pedido Item] is one token,
            // brackets included.
            const qsizetype start = i;
            while (i < n) {
                const QChar d = s[i];
                if (d == u'[' || d == u'"') {
                    const QChar close = d == u'[' ? u']' : u'"';
                    const qsizetype end = s.indexOf(close, i + 1);
                    i = end < 0 ? n : end + 1;
                } else if (d.isLetterOrNumber() || d == u'_' || d == u'@' || d == u'#' || d == u'$' || d == u'.') {
                    ++i;
                } else {
                    break;
                }
            }
            out.append({s.mid(start, i - start), true});
        } else {
            // The semicolon is kept as well, because noteStatement needs it to see where the next
            // statement starts.
            if (c == u'(' || c == u';')
                out.append({QString(c), false});
            ++i;
        }
    }
    return out;
}

// Quoted names keep their brackets or quotes in the token, so a table called [update] is not taken
// for the keyword.
bool is(const Token &t, const char *word)
{
    return t.name && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

}

WriteJournal::WriteJournal() : outer_(innermost)
{
    innermost = this;
}

WriteJournal::~WriteJournal()
{
    stop();
}

// The chain belongs to the calling thread, so a journal must be stopped on the thread that began
// it.
void WriteJournal::stop()
{
    if (stopped_)
        return;
    stopped_ = true;
    // journals end in the order they began; one ended out of it is taken out of the chain
    for (WriteJournal **j = &innermost; *j; j = &(*j)->outer_)
        if (*j == this) {
            *j = outer_;
            break;
        }
}

bool WriteJournal::active()
{
    return innermost != nullptr;
}

// Takes the whole chain away, so nothing reaches those journals until the pause ends; a journal
// begun meanwhile has no outer one.
WriteJournal::Pause::Pause() : saved_(innermost)
{
    innermost = nullptr;
}

WriteJournal::Pause::~Pause()
{
    innermost = saved_;
}

bool WriteJournal::writtenByOthers(const QString &table, const Dataset *except) const
{
    // After a procedure or a statement that can't be read, the answer is true for any table,
    // whatever `except` is.
    if (anything_)
        return true;
    const auto it = writers_.constFind(tableKey(table));
    if (it == writers_.cend())
        return false;
    // Writes noted from SQL text have a null writer, so they count as another's for any dataset
    // given as `except`.
    for (const Dataset *w : *it)
        if (w != except)
            return true;
    return false;
}

QSet<QString> WriteJournal::tables() const
{
    QSet<QString> out;
    for (auto it = writers_.cbegin(); it != writers_.cend(); ++it)
        out.insert(it.key());
    return out;
}

void WriteJournal::noteRow(const QString &table, const Dataset *writer)
{
    // a save writes one table's rows in a run
    thread_local QString lastTable, lastKey;
    if (table != lastTable || lastTable.isNull()) {
        lastKey = tableKey(table);
        lastTable = table;
    }
    const QString key = lastKey;
    for (WriteJournal *j = innermost; j; j = j->outer_)
        j->writers_[key].insert(writer);
}

void WriteJournal::noteProcedure()
{
    for (WriteJournal *j = innermost; j; j = j->outer_)
        j->anything_ = true;
}

void WriteJournal::noteStatement(const QString &text)
{
    if (!innermost)
        return;
    const QList<Token> t = tokens(text);
    bool writes = false, unknown = false;
    // each statement begins with a keyword of its own; another word there is a procedure
    // called by name
    bool start = true;
    for (const Token &k : t) {
        if (!k.name) {
            start = k.text == u";" || (start && k.text == u"(");
            continue;
        }
        if (is(k, "update") || is(k, "insert") || is(k, "delete") || is(k, "into"))
            writes = true;
        else if (is(k, "exec") || is(k, "execute") || is(k, "merge") || is(k, "truncate") || is(k, "create")
                 || is(k, "alter") || is(k, "drop"))
            unknown = true;
        else if (start && !(is(k, "select") || is(k, "with") || is(k, "set") || is(k, "declare") || is(k, "if")
                            || is(k, "begin") || is(k, "end") || is(k, "else") || is(k, "values") || is(k, "while")
                            || is(k, "print") || is(k, "return") || is(k, "commit") || is(k, "rollback")
                            || is(k, "tran") || is(k, "transaction")))
            unknown = true;
        // A statement may follow "begin" directly, which is why "tran" and "transaction" are in
        // the list above: "begin tran" must not read as a procedure call.
        start = is(k, "begin") || is(k, "else") || is(k, "end");
    }
    if (unknown) {
        noteProcedure();
        return;
    }
    if (!writes)
        return;
    // every name after these words may be the table written (an alias only costs a read)
    for (qsizetype i = 0; i + 1 < t.size(); ++i) {
        const Token &k = t[i];
        if (!(is(k, "update") || is(k, "into") || is(k, "delete") || is(k, "from") || is(k, "join")))
            continue;
        const Token &next = t[i + 1];
        if (is(next, "top")) {
            // In "update top (5) T" the table does not directly follow the keyword, so every table
            // is taken as written.
            noteProcedure();
            return;
        }
        // "delete from T" is noted at "from", not at "delete"; "update a set x = 1 from T a" notes
        // both a and T.
        if (next.name && !is(next, "from") && !is(next, "into") && !is(next, "select"))
            noteRow(next.text, nullptr);
    }
}

}
