// The PostgreSQL session: the connection, transactions, savepoints, native statements, errors
// and the row writer. The catalogue is in PostgresCatalog.cpp; see PostgresProvider.cpp for how
// connection strings map onto the server.
#include "platform/db/PostgresSession_p.h"
#include "platform/db/ProcedureStatement_p.h"

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Dialect.h"
#include "platform/db/PasswordHash.h"
#include "platform/db/TableFunctions.h"
#include "platform/os/SystemUser.h"
#include "platform/db/tsql/Functions.h"
#include "platform/db/tsql/TranslationError.h"
#include "platform/db/tsql/Translator.h"

#include <QDateTime>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QTimeZone>
#include <cmath>
#include <map>
#include <vector>

namespace db::postgres {

namespace {

// where the sessions tell each other that a definition changed
const char *const kCatalogChannel = "tessela_catalogo";

// The same text serves as the dialect's name, as the source set on errors built here and as the
// front of version_, so a change to it shows in those three places.
const QString kSource = QStringLiteral("PostgreSQL");
// The layer's own savepoint around each statement inside a transaction: the server aborts a
// transaction at its first failed statement, the program expects to go on after one.
const char *const kStatementSavepoint = "SAVEPOINT tessela_statement";
// Releasing merges the statement's work into the enclosing transaction and frees the name. Without
// it each successful statement would leave one more nested savepoint behind until the transaction
// ends.
const char *const kStatementRelease = "RELEASE SAVEPOINT tessela_statement";
// ROLLBACK TO takes the work back and clears the aborted state but leaves the savepoint itself
// standing, which is why callers send kStatementRelease right after it.
const char *const kStatementUndo = "ROLLBACK TO SAVEPOINT tessela_statement";

// Guards both maps below, sessions() and passwordDigests(). It is not recursive and
// ~PostgresSession locks it too, so the last shared_ptr of a session must not be dropped by a
// thread that is holding it.
QMutex sessionsMutex;
// Shared sessions by Address::key(). The pointers are weak, so the map keeps no connection open: a
// session ends with its last user, and open() sweeps the expired entries on its next search.
std::map<QString, std::weak_ptr<PostgresSession>> &sessions()
{
    static std::map<QString, std::weak_ptr<PostgresSession>> s;
    return s;
}

// The password a session was opened with, as a salted digest: a later logical connection of
// the same login is checked against it without the password being kept.
std::map<const PostgresSession *, PasswordHash> &passwordDigests()
{
    // The key is the session's bare address. The destructor must erase the entry, or a later
    // session allocated at the same address would be checked against a digest that is not its own.
    // Sessions with integrated login and those opened with address.own have no entry.
    static std::map<const PostgresSession *, PasswordHash> d;
    return d;
}

// Makes a connection the session's current one for a block and puts the former one back on the way
// out, exceptions included. Calls nest: runBatch translates, the Resolver calls queryNative, and
// the inner scope's end must give runBatch its connection again.
class CurrentScope {
public:
    CurrentScope(Session &s, Connection *c) : s_(s), was_(s.current()) { s_.setCurrent(c); }
    ~CurrentScope() { s_.setCurrent(was_); }

private:
    Session &s_;
    Connection *was_;
};

// The server's internal number of a SQLSTATE (six bits a character), kept as the native code.
int packedState(const QByteArray &state)
{
    // Worked for "23505": 2 + (3 << 6) + (5 << 12) + (0 << 18) + (5 << 24) = 83906754. Letters fit
    // as well, since 'P' - '0' is 32. An empty state, as when the connection itself failed, gives
    // 0.
    int code = 0;
    for (int i = 0; i < state.size() && i < 5; ++i)
        code |= ((state[i] - '0') & 0x3F) << (6 * i);
    return code;
}

QString field(const PGresult *r, int code)
{
    // A null result and a field the server did not send both come out as an empty string, so
    // serverError can read every field without testing for either first.
    const char *v = r ? PQresultErrorField(r, code) : nullptr;
    return v ? QString::fromUtf8(v) : QString();
}

// "Key (a, b)=(1, 2) already exists." -> a, b
QStringList keyColumns(const QString &detail)
{
    // The lazy group ends at the first ")=", which keeps the values out of the capture. A detail
    // the server words in another language does not match, and the column list is then empty.
    static const QRegularExpression key(QStringLiteral(R"(^Key \((.*?)\)=)"));
    const auto m = key.match(detail);
    if (!m.hasMatch())
        return {};
    QStringList out;
    // The server quotes names that need it, so the quotes are taken off to compare with plain
    // column names.
    for (const QString &c : m.captured(1).split(u','))
        out << c.trimmed().remove(u'"');
    return out;
}

// Values go as text in the types the program's values have; texts go untyped, so the server
// reads them as the column or the operand they meet.
struct Bound {
    // Owns the bytes that values points into. It gets its full size before the first pointer is
    // taken and must not be resized afterwards; the whole Bound has to outlive the PQexecParams
    // call that reads it.
    std::vector<QByteArray> data;
    std::vector<Oid> types;
    std::vector<const char *> values;
    std::vector<int> lengths, formats;

    explicit Bound(const QVariantList &list)
    {
        const auto n = size_t(list.size());
        data.resize(n);
        // Type 0 leaves the choice to the server, which infers it from the context of the marker.
        // A null keeps this 0 as well, so it fits a column of whatever type.
        types.assign(n, 0);
        // A null pointer is how libpq is told of an SQL null. The loop below leaves it in place
        // for the values it skips with continue.
        values.assign(n, nullptr);
        lengths.assign(n, 0);
        formats.assign(n, 0);
        for (size_t i = 0; i < n; ++i) {
            const QVariant &v = list[qsizetype(i)];
            if (v.isNull() || !v.isValid())
                continue;
            // an empty date is a null, not an empty text the server cannot read as a date
            if ((v.typeId() == QMetaType::QDateTime && !v.toDateTime().isValid()) || (v.typeId() == QMetaType::QDate && !v.toDate().isValid())
                || (v.typeId() == QMetaType::QTime && !v.toTime().isValid()))
                continue;
            QByteArray &d = data[i];
            switch (v.typeId()) {
            case QMetaType::Bool:
                d = v.toBool() ? "true" : "false";
                types[i] = 16;
                break;
            case QMetaType::Int:
            case QMetaType::Short:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::UShort:
            case QMetaType::ULong:
                // The integer kinds of this group share int8, so the width the program happened to
                // use does not change which operator or overload the server picks.
                d = QByteArray::number(v.toLongLong());
                types[i] = 20;
                break;
            case QMetaType::ULongLong:
                d = QByteArray::number(v.toULongLong());
                // The top of this type, 18446744073709551615, is past int8's 9223372036854775807,
                // so the value goes as numeric.
                types[i] = 1700;
                break;
            case QMetaType::Double:
            case QMetaType::Float: {
                const double x = v.toDouble();
                // The special values are written as PostgreSQL spells them, which is not how
                // QByteArray::number prints them. For the rest, 17 significant digits bring the
                // same double back when the text is read again.
                d = std::isnan(x) ? QByteArray("NaN")
                    : std::isinf(x) ? QByteArray(x > 0 ? "Infinity" : "-Infinity")
                                    : QByteArray::number(x, 'g', 17);
                types[i] = 701;
                break;
            }
            case QMetaType::QDateTime:
                d = isoDateTime(v.toDateTime()).toUtf8();
                // This is timestamp without a zone: the date and time travel as they stand and the
                // server shifts nothing.
                types[i] = 1114;
                break;
            case QMetaType::QDate:
                d = isoDate(v.toDate()).toUtf8();
                types[i] = 1082;
                break;
            case QMetaType::QTime:
                d = v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toUtf8();
                types[i] = 1083;
                break;
            case QMetaType::QByteArray:
                d = v.toByteArray();
                types[i] = 17;
                // Format 1 is binary. The bytes go as they are with their length, so zero bytes
                // survive and no escaping is needed; the other values use format 0, where libpq
                // reads up to the terminating zero.
                formats[i] = 1;
                break;
            default:
                // The type stays 0 here. The text "12" compared with an integer column is
                // therefore read as an integer, where a declared text type would make the server
                // look for an operator between integer and text.
                d = v.toString().toUtf8();
                break;
            }
            // An empty text still has a non-null pointer and so arrives as an empty text, distinct
            // from the null of the skipped values.
            values[i] = d.constData();
            lengths[i] = int(d.size());
        }
    }
};

QTime parseTime(const QString &text)
{
    QString t = text;
    // The server sends up to six decimals and QTime holds milliseconds, so the fraction is cut to
    // three: in "12:30:45.123456" the dot is at 8 and left(12) gives "12:30:45.123". A time
    // without a fraction has no dot and takes the shorter format below.
    const qsizetype dot = t.indexOf(u'.');
    if (dot > 0)
        t = t.left(dot + 4);
    QTime time = QTime::fromString(t, dot > 0 ? QStringLiteral("HH:mm:ss.z") : QStringLiteral("HH:mm:ss"));
    return time;
}

class PostgresDialect final : public Dialect {
public:
    QString name() const override { return kSource; }
    // A date is written as the start of its day in the date-and-time form, so it compares directly
    // with timestamp columns.
    QString dateLiteral(const QDate &d) const override { return stringLiteral(isoDateTime(d.startOfDay())); }
    QString dateTimeLiteral(const QDateTime &dt) const override { return stringLiteral(isoDateTime(dt)); }
    QString numberLiteral(double v, int decimals) const override
    {
        // Negative decimals ask for the number as exactly as text can hold it, 17 significant
        // digits. Otherwise the count is fixed: 2.5 with 2 decimals gives 2.50.
        return decimals < 0 ? QString::number(v, 'g', 17) : QString::number(v, 'f', decimals);
    }
    QString stringLiteral(const QString &s) const override
    {
        // Doubling the quote is the whole escape: O'Neil becomes 'O''Neil'. Backslashes pass
        // unchanged, as the server takes them literally while standard_conforming_strings is on,
        // its default.
        QString out = s;
        out.replace(u'\'', QStringLiteral("''"));
        return u'\'' + out + u'\'';
    }
    // The namespace is written out because the bare name would find this method and call itself.
    QString quoteIdentifier(const QString &n) const override { return postgres::quoteIdentifier(n); }
    bool datesAsText() const override { return false; }
    // ctid is the row's physical place and changes when the row is updated, so a value read from
    // it holds only until the row's next write.
    QString rowIdExpression() const override { return QStringLiteral("ctid"); }
    // lastval() answers the sequence drawn last in this session, whichever table it belongs to,
    // and fails if none was drawn. executeNative asks currval() of the table's own sequence
    // instead.
    QString lastIdentityExpression() const override { return QStringLiteral("lastval()"); }
};

[[noreturn]] void notAvailable(const QString &what)
{
    throw Error(QStringLiteral("%1 ainda não está disponível no PostgreSQL.").arg(what));
}

// Repeatable read at the least: the program writes a row it read by its key alone, which under
// read committed silently overwrites another workstation's commit in between (a lost update).
// On a snapshot the later writer fails with a serialisation failure, undoing its transaction
// whole, as a SQLite folder refuses the second writer.
QString beginStatement(IsolationLevel level)
{
    // Any level but Serializable falls through to the snapshot below. savepoint() passes
    // ReadCommitted and so gets repeatable read too.
    if (level == IsolationLevel::Serializable)
        return QStringLiteral("BEGIN ISOLATION LEVEL SERIALIZABLE");
    return QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ");
}

// The reason a connection failed as libpq reports it, without libpq's own prefix, and with
// any trace of the password taken out.
QString connectionFailure(PGconn *conn, const QByteArray &password)
{
    // libpq returns a null connection when it cannot allocate one, and there is then no message to
    // read.
    QString text = conn ? QString::fromUtf8(PQerrorMessage(conn)) : QStringLiteral("sem memória");
    if (!password.isEmpty())
        text.replace(QString::fromUtf8(password), QStringLiteral("***"));
    text = text.trimmed();
    // What libpq puts in front, such as the host it tried, goes with the prefix: a text ending in
    // FATAL: role "x" does not exist leaves role "x" does not exist. 6 is the length of "FATAL:".
    // Without that mark the whole text is kept, and simplified() puts it on one line.
    const qsizetype fatal = text.indexOf(QLatin1String("FATAL:"));
    if (fatal >= 0)
        text = text.mid(fatal + 6).trimmed();
    return text.simplified();
}

bool refusedLogin(const QString &failure)
{
    // A failed connection has no PGresult and so no SQLSTATE to test; the kind of failure has to
    // be read from its words, in the languages the server may answer in.
    static const char *const marks[] = {"password authentication failed", "authentication failed", "no password supplied",
                                        "is not permitted to log in", "permission denied for database",
                                        "falhou a autenticação", "autenticação", "nenhuma senha"};
    for (const char *m : marks)
        if (failure.contains(QString::fromUtf8(m), Qt::CaseInsensitive))
            return true;
    // A role that does not exist counts as a refused login, so the operator gets the same message
    // for an unknown name as for a wrong password.
    static const QRegularExpression role(QStringLiteral(R"(role ".*" does not exist)"));
    return role.match(failure).hasMatch();
}

bool missingDatabase(const QString &failure)
{
    // The constructor asks this after refusedLogin, so a text that fits both is told as a failed
    // login.
    static const QRegularExpression db(QStringLiteral(R"((database|banco de dados) ".*" (does not exist|não existe))"));
    return db.match(failure).hasMatch();
}

}

QString quoteIdentifier(const QString &name)
{
    // An inner quote is doubled: a"b becomes "a""b". The server compares quoted names letter by
    // letter, so callers must pass the name as it is stored, not as a user typed it.
    QString out = name;
    out.replace(u'"', QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

QString Address::key() const
{
    // The parts are joined by line breaks so that neighbouring ones cannot run together. An
    // integrated login is marked by a control character in place of a name. The password is not
    // part of the key, which is why open() has to check it for a session it finds.
    return QStringList{host, port, database, integrated ? QStringLiteral("\x01") : login}.join(u'\n');
}

QString Address::server() const
{
    return port.isEmpty() ? host : host + u':' + port;
}

bool undoesTransaction(const QString &sqlState)
{
    // A serialisation failure, a deadlock, a lock timeout and a cancelled or timed-out statement.
    // run() and runScript() do not go back to their savepoint for these, and raise() then rolls
    // the whole transaction back, so the caller must repeat it from the start.
    return sqlState == u"40001" || sqlState == u"40P01" || sqlState == u"55P03" || sqlState == u"57014";
}

Error serverError(const PGresult *r, PGconn *conn)
{
    // Turns a failure into the program's Error: the SQLSTATE selects the category, the number and
    // often a new text, while the server's own words are kept as the engine message. r may be null
    // when nothing came back, and the connection's message is used then. The connection's message
    // changes with the next command, so this must run before any ROLLBACK.
    const QString state = field(r, PG_DIAG_SQLSTATE);
    QString engine = field(r, PG_DIAG_MESSAGE_PRIMARY);
    if (engine.isEmpty())
        engine = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(conn)).trimmed();
    if (engine.isEmpty())
        engine = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    const QString table = field(r, PG_DIAG_TABLE_NAME);
    const QString constraint = field(r, PG_DIAG_CONSTRAINT_NAME);
    QStringList columns;
    // The server names a column directly for a null violation. For unique and foreign keys the
    // names stand only in the detail text, so those branches replace this list with keyColumns().
    if (const QString column = field(r, PG_DIAG_COLUMN_NAME); !column.isEmpty())
        columns << column;
    ErrorCategory category = ErrorCategory::Other;
    int number = 0;
    QString text = engine;
    if (state == u"23505") {
        category = ErrorCategory::UniqueKey;
        number = 2627;
        columns = keyColumns(field(r, PG_DIAG_MESSAGE_DETAIL));
        // PostgreSQL names a primary key "<table>_pkey" unless told otherwise; the PK prefix
        // covers constraints named by hand. A unique key named in either way is reported as
        // primary too.
        const bool primary = constraint.endsWith(QLatin1String("_pkey")) || constraint.startsWith(QLatin1String("PK"), Qt::CaseInsensitive);
        text = QStringLiteral("Violation of %1 constraint '%2'. Cannot insert duplicate key in object 'dbo.%3' (%4).")
                   .arg(primary ? QStringLiteral("PRIMARY KEY") : QStringLiteral("UNIQUE KEY"), constraint, table,
                        columns.join(QStringLiteral(", ")));
    } else if (state == u"23503") {
        category = ErrorCategory::ForeignKey;
        number = 547;
        columns = keyColumns(field(r, PG_DIAG_MESSAGE_DETAIL));
        text = QStringLiteral("The statement conflicted with a FOREIGN KEY constraint: the row refers to a row that does "
                              "not exist, or other rows still refer to it.");
    } else if (state == u"23502") {
        category = ErrorCategory::NotNull;
        number = 515;
        text = QStringLiteral("Cannot insert the value NULL into column '%1', table '%2'; column does not allow nulls.")
                   .arg(columns.value(0), table);
    } else if (state == u"23514") {
        category = ErrorCategory::Check;
        number = 547;
        text = QStringLiteral("The statement conflicted with the CHECK constraint '%1'.").arg(constraint);
    } else if (state.startsWith(QLatin1String("23"))) {
        // The rest of class 23, exclusion constraints for one. It must stay below the exact states
        // it would otherwise swallow, and it keeps the server's text.
        category = ErrorCategory::Constraint;
        number = 547;
    } else if (state == u"42501") {
        category = ErrorCategory::Permission;
        number = 229;
        // "permission denied for table T": the object the login may not reach, named
        static const QRegularExpression denied(QStringLiteral(R"(^(?:permission denied for|permissão negada para) (?:(table|view|relation|sequence|schema|function|tabela|visão|relação|sequência|esquema|função) )?(.+)$)"),
                                               QRegularExpression::CaseInsensitiveOption);
        const auto m = denied.match(engine);
        // "permission denied for table T" gives kind "table" and name "T". The kind is optional in
        // the pattern, so a message without one still yields a name and ends in the general text.
        // A schema is reported as a database, since that is what schemas stand for in this
        // session.
        const QString kind = m.captured(1).toLower();
        if (!m.hasMatch())
            text = QStringLiteral("Permissão negada.");
        else if (kind == u"schema" || kind == u"esquema")
            text = QStringLiteral("Permissão negada: o logon não tem a permissão necessária no banco de dados \"%1\".").arg(m.captured(2));
        else if (kind == u"function" || kind == u"função")
            text = QStringLiteral("Permissão negada: o logon não pode executar '%1'.").arg(m.captured(2));
        else
            text = QStringLiteral("Permissão negada: o logon não tem a permissão necessária sobre '%1'.").arg(m.captured(2));
    } else if (state == u"42P01") {
        // From here the missing-object and syntax branches leave the server's text in place; it
        // already names the table, column or function.
        category = ErrorCategory::MissingObject;
        number = 208;
    } else if (state == u"42703") {
        category = ErrorCategory::MissingObject;
        number = 207;
    } else if (state == u"42883") {
        category = ErrorCategory::MissingObject;
        number = 195;
    } else if (state == u"42702") {
        category = ErrorCategory::Syntax;
        number = 209;
    } else if (state == u"42601") {
        category = ErrorCategory::Syntax;
        number = 102;
    } else if (state == u"40001") {
        // By the time the caller sees this, raise() has rolled the transaction back if one was
        // open. Repeating the single statement is therefore not enough.
        category = ErrorCategory::Busy;
        number = 1205;
        text = QStringLiteral("A transação foi desfeita porque outra estação de trabalho alterou os mesmos dados ao mesmo "
                              "tempo. Tente novamente.");
    } else if (state == u"40P01") {
        category = ErrorCategory::Busy;
        number = 1205;
        text = QStringLiteral("A transação foi desfeita porque esperava por dados que outra estação de trabalho "
                              "bloqueava, e esta esperava pelos seus. Tente novamente.");
    } else if (state == u"55P03") {
        category = ErrorCategory::Busy;
        number = 1222;
        text = QStringLiteral("O banco de dados está sendo usado por outra estação de trabalho. "
                              "Aguarde alguns instantes e tente novamente.");
    } else if (state == u"57014") {
        // Statement timeouts arrive here, as set by useTimeout(). The category remains Other, so
        // callers that look for a timeout must go by the number.
        number = -2;
        text = QStringLiteral("Tempo limite da consulta esgotado");
    } else if (state == u"53100") {
        number = 1105;
        text = QStringLiteral("Não há espaço em disco para gravar no banco de dados. "
                              "Libere espaço no disco do servidor e tente novamente.");
    } else if (state == u"25006") {
        number = 3906;
        text = QStringLiteral("O banco de dados está somente para leitura: não foi possível gravar.");
    } else if (state.startsWith(QLatin1String("08")) || (conn && PQstatus(conn) == CONNECTION_BAD)) {
        // Tested last, so a result with one of the states above keeps that state's text even when
        // the connection has gone down with it.
        text = QStringLiteral("A conexão com o servidor PostgreSQL foi perdida: %1").arg(engine);
    }
    Error e(text, category, packedState(state.toLatin1()), number);
    // The five-character state goes in front of the server's words, for example "23505: duplicate
    // key value ...". A failure with no state, such as a broken connection, has the words alone.
    e.setEngineMessage(state.isEmpty() ? engine : state + QStringLiteral(": ") + engine);
    e.setSource(kSource);
    e.setConstraint(table, columns, constraint);
    return e;
}

QVariant columnValue(const PGresult *r, int row, int column)
{
    // A null becomes an invalid QVariant; an empty text does not, and comes back as an empty
    // string.
    if (PQgetisnull(r, row, column))
        return {};
    const char *raw = PQgetvalue(r, row, column);
    const int length = PQgetlength(r, row, column);
    switch (PQftype(r, column)) {
    case 16:  // bool
        return QVariant(raw[0] == 't');
    case 17: {  // bytea, as hex text
        // The constructor sets bytea_output to hex, so the bytes 41 42 arrive as \x4142 and are
        // decoded from the third character on. Other forms are returned as they came.
        if (length >= 2 && raw[0] == '\\' && raw[1] == 'x')
            return QByteArray::fromHex(QByteArray::fromRawData(raw + 2, length - 2));
        return QByteArray(raw, length);
    }
    case 20:  // int8
    case 21:  // int2
    case 23:  // int4
    case 26:  // oid
        // The integer types are widened to one 64-bit type, so code that compares values need not
        // know the column's width.
        return QVariant(qlonglong(QByteArray::fromRawData(raw, length).toLongLong()));
    case 700:   // float4
    case 701:   // float8
    case 1700: {  // numeric
        // Numeric shares the double of the float types, which holds about 15 significant digits.
        // The three special values are matched by PostgreSQL's spelling before the ordinary
        // conversion.
        const QByteArray t(raw, length);
        if (t == "NaN")
            return QVariant(std::nan(""));
        if (t == "Infinity")
            return QVariant(HUGE_VAL);
        if (t == "-Infinity")
            return QVariant(-HUGE_VAL);
        return QVariant(t.toDouble());
    }
    case 1082:  // date
        return QVariant(QDate::fromString(QString::fromLatin1(raw, length), QStringLiteral("yyyy-MM-dd")));
    case 1083:  // time
        return QVariant(parseTime(QString::fromLatin1(raw, length)));
    case 1114:  // timestamp
        return QVariant(parseIsoDateTime(QString::fromLatin1(raw, length)));
    case 1184: {  // timestamptz: "... +HH[:MM]" in the session's zone, read as the local time
        QString t = QString::fromLatin1(raw, length);
        static const QRegularExpression offset(QStringLiteral(R"(([+-])(\d\d)(?::?(\d\d))?(?::\d\d)?$)"));
        const auto m = offset.match(t);
        int seconds = 0;
        if (m.hasMatch()) {
            // An offset of "-03:30" gives 3 * 3600 + 30 * 60 = 12600, then -12600 for the sign. A
            // missing minutes group converts to 0.
            seconds = m.captured(2).toInt() * 3600 + m.captured(3).toInt() * 60;
            if (m.captured(1) == u"-")
                seconds = -seconds;
            // The offset has to go before parsing, since the date and time are read first and only
            // then placed in that offset below.
            t.chop(m.capturedLength());
        }
        QDateTime dt = parseIsoDateTime(t);
        if (!dt.isValid())
            return QVariant(QDateTime());
        // The same clock reading is rebuilt as a moment at the server's offset. toLocalTime() then
        // turns it into this machine's time, which may fall on another day.
        dt = QDateTime(dt.date(), dt.time(), QTimeZone(seconds));
        return QVariant(dt.toLocalTime());
    }
    default:
        return QVariant(QString::fromUtf8(raw, length));
    }
}

// ---------------------------------------------------------------------------------------------
// The connection

PostgresSession::PostgresSession(const Address &address, QByteArray &password) : address_(address)
{
    // keys and values own the text that k and v point into, so both lists are complete before the
    // first pointer is taken. The password is appended as the bytes it already is and makes no
    // detour through a QString, which could not be wiped as easily.
    QByteArrayList keys, values;
    auto add = [&](const char *k, const QString &v) {
        keys << QByteArray(k);
        values << v.toUtf8();
    };
    add("host", address.host);
    if (!address.port.isEmpty())
        add("port", address.port);
    add("dbname", address.database);
    // With an integrated login neither user nor password is sent, and libpq falls back on its
    // defaults, the operating system's user name among them.
    if (!address.integrated) {
        add("user", address.login);
        keys << QByteArray("password");
        values << password;
    }
    // verify-full encrypts and also checks the certificate and its host name. prefer uses
    // encryption if the server offers it and otherwise connects without.
    add("sslmode", address.encrypt ? QStringLiteral("verify-full") : QStringLiteral("prefer"));
    add("application_name", QStringLiteral("Tessela"));
    add("client_encoding", QStringLiteral("UTF8"));
    add("connect_timeout", QStringLiteral("15"));
    std::vector<const char *> k, v;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        k.push_back(keys[i].constData());
        v.push_back(values[i].constData());
    }
    // libpq takes no count: both arrays end at a null pointer.
    k.push_back(nullptr);
    v.push_back(nullptr);
    // expand_dbname 0: the database name is a name, never a conninfo string
    conn_ = PQconnectdbParams(k.data(), v.data(), 0);
    // Qt's implicit sharing gives the list its own bytes before they are overwritten, so the
    // caller's password is still whole for connectionFailure() below.
    for (QByteArray &value : values)
        value.fill('\0');
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
        const QString failure = connectionFailure(conn_, password);
        password.fill('\0');
        // No destructor runs when a constructor throws, so the handle is closed here. The failure
        // text was copied first because it lives in the connection; PQfinish accepts the null of a
        // failed allocation.
        PQfinish(conn_);
        conn_ = nullptr;
        const QString login = address.integrated ? os::currentUserName() : address.login;
        // The login is tested before the database so that the caller gets a LoginError, a type of
        // its own, whenever the name or password was the reason.
        if (refusedLogin(failure))
            throw LoginError(QStringLiteral("Falha de logon do usuário '%1'.").arg(login));
        if (missingDatabase(failure))
            throw Error(QStringLiteral("Não é possível abrir o banco de dados \"%1\" solicitado pelo logon. Falha de logon.")
                            .arg(address.database));
        Error e(QStringLiteral("Não foi possível conectar ao servidor PostgreSQL \"%1\": %2").arg(address.server(), failure));
        e.setSource(kSource);
        throw e;
    }
    // the server's notices ("already exists, skipping") are not for the operator's terminal
    PQsetNoticeProcessor(conn_, [](void *, const char *) {}, nullptr);
    const QString version = QString::fromUtf8(PQparameterStatus(conn_, "server_version"));
    // The server may append its packager's text after a blank; the part before it is the version.
    version_ = kSource + u' ' + version.section(u' ', 0, 0);
    // dates in the form the values are read in; lock waits as long as the SQLite provider's
    try {
        // columnValue depends on these: it reads dates as yyyy-MM-dd and bytea as hex, whatever
        // the server's defaults are. They are set outside a transaction, so a later ROLLBACK does
        // not undo them.
        plain("SET datestyle = 'ISO, YMD'");
        plain("SET intervalstyle = 'iso_8601'");
        plain("SET bytea_output = 'hex'");
        // A wait longer than this ends in state 55P03, which undoes the open transaction and is
        // reported as Busy.
        plain("SET lock_timeout = '15s'");
        // the server's maintenance database holds no company's schemas: its sessions make and drop
        // databases and roles, so they watch no catalog (an idle one kept filling with every other
        // program's notices until its backend blocked, and with it every DROP DATABASE of the server)
        if (address.database != u"postgres")
            plain((QByteArray("LISTEN ") + kCatalogChannel).constData());
    } catch (...) {
        PQfinish(conn_);  // no destructor runs for a session that never was
        conn_ = nullptr;
        throw;
    }
}

PostgresSession::~PostgresSession()
{
    // finish() erases the cursor from cursors_, so the loop walks a copy. It runs while the
    // connection still stands, because closing a cursor sends a statement; afterwards the cursors
    // hold no pointer to this session.
    for (PostgresCursor *c : std::set<PostgresCursor *>(cursors_))
        c->finish();
    {
        QMutexLocker lock(&sessionsMutex);
        passwordDigests().erase(this);
    }
    PQfinish(conn_);
}

std::shared_ptr<PostgresSession> PostgresSession::open(const Address &address, QByteArray &password, const QString &schema)
{
    // Finds or makes the session for an address, then attaches the schema. The password is proved
    // by the server on a new connection, or by the stored digest on a shared one; it is wiped on
    // the way out of a successful connection.
    const QString key = address.key();
    std::shared_ptr<PostgresSession> s;
    if (address.own) {
        // A session of the caller's own is not entered in sessions() and has no digest, so later
        // calls for the same address do not find it.
        s = std::make_shared<PostgresSession>(address, password);
        password.fill('\0');
        s->attachDatabase(schema);
        return s;
    }
    {
        QMutexLocker lock(&sessionsMutex);
        auto &all = sessions();
        for (auto it = all.begin(); it != all.end();)
            it = it->second.expired() ? all.erase(it) : std::next(it);
        if (auto it = all.find(key); it != all.end())
            s = it->second.lock();
        // With an integrated login there is no password to compare, and the key alone decides.
        if (s && !address.integrated) {
            const auto digest = passwordDigests().find(s.get());
            const QString given = QString::fromUtf8(password);
            if (digest == passwordDigests().end() || !verifyPassword(given, digest->second)) {
                // another password than the session's: the server tells whether it is the login's now
                lock.unlock();
                { PostgresSession probe(address, password); }
                // Reached only if the probe connected; a refused password throws and leaves the
                // old digest. The new digest replaces the old one, so the next opening with this
                // password needs no probe, and one with the former password is put to the server
                // again.
                lock.relock();
                passwordDigests()[s.get()] = hashPassword(given);
            }
        }
    }
    if (!s) {
        // Connecting can take seconds, so it happens without the lock and other addresses are not
        // held up. Two first openings at the same moment each connect: the later one takes the map
        // entry, the other lives on with its own holders.
        const QString given = QString::fromUtf8(password);
        s = std::make_shared<PostgresSession>(address, password);
        QMutexLocker lock(&sessionsMutex);
        if (!address.integrated)
            passwordDigests()[s.get()] = hashPassword(given);
        sessions()[key] = s;
    }
    password.fill('\0');
    // The session is registered by now. If the schema is missing or refused this throws, and a new
    // session then closes as s goes, leaving an expired entry for the next sweep.
    s->attachDatabase(schema);
    return s;
}

void PostgresSession::plain(const char *sql)
{
    // For commands that return no rows: a query's PGRES_TUPLES_OK counts as a failure here. It
    // sets no savepoint and looks for no definitions, which is what lets run() use it for the
    // savepoint commands themselves.
    ResultPtr r(PQexec(conn_, sql));
    if (!r || PQresultStatus(r.get()) != PGRES_COMMAND_OK) {
        Error e = serverError(r.get(), conn_);
        e.setStatement(QString::fromUtf8(sql));
        throw e;
    }
}

void PostgresSession::setLoginPassword(const QString &login, QByteArray &password)
{
    // The password is hashed on this side and the server receives the verifier, so the plain text
    // does not appear in the statement or in a server log of it. The login goes in as well because
    // the libpq function asks for it.
    const QByteArray user = login.toUtf8();
    // the algorithm named: the server's password_encryption could still say md5
    char *verifier = PQencryptPasswordConn(conn_, password.constData(), user.constData(), "scram-sha-256");
    password.fill('\0');
    if (!verifier)
        throw Error(QStringLiteral("Não foi possível preparar a senha de '%1': %2")
                        .arg(login, QString::fromUtf8(PQerrorMessage(conn_)).trimmed()));
    // a verifier is base64 and "$:" only; quoted all the same
    QByteArray sql = "ALTER ROLE " + quoteIdentifier(login).toUtf8() + " PASSWORD '"
                     + QByteArray(verifier).replace('\'', "''") + '\'';
    // The length is taken before the wipe, which would otherwise move the terminating zero to the
    // front.
    const size_t length = qstrlen(verifier);
    std::fill(verifier, verifier + length, '\0');
    PQfreemem(verifier);
    const bool guarded = inBlock();
    if (guarded)
        plain(kStatementSavepoint);
    // Sent directly and not through run(), which would put the statement with its verifier into
    // the error on failure.
    ResultPtr r(PQexec(conn_, sql.constData()));
    sql.fill('\0');
    if (r && PQresultStatus(r.get()) == PGRES_COMMAND_OK) {
        if (guarded)
            plain(kStatementRelease);
        // the old password must not open a logical connection on a session kept from before
        // (held past the lock: a session that ends here takes the lock in its destructor)
        std::vector<std::shared_ptr<PostgresSession>> held;
        QMutexLocker lock(&sessionsMutex);
        // Dropping the digest makes the next open() of such a session find none, so it asks the
        // server about whatever password it is given. This applies to the login's sessions on
        // every address kept here. Connections already open go on working.
        for (const auto &entry : sessions())
            if (auto s = entry.second.lock()) {
                if (!s->address_.integrated && s->address_.login == login)
                    passwordDigests().erase(s.get());
                held.push_back(std::move(s));
            }
        lock.unlock();
        return;
    }
    Error e = serverError(r.get(), conn_);
    // the statement stays out of the error: it holds the verifier
    e.setStatement(QStringLiteral("ALTER ROLE %1 PASSWORD '…'").arg(quoteIdentifier(login)));
    // PQTRANS_INERROR tells that the server refused the statement inside the block and that the
    // block can be recovered. With the connection lost the status is another, and more commands
    // would only fail again.
    if (guarded && PQtransactionStatus(conn_) == PQTRANS_INERROR) {
        plain(kStatementUndo);
        plain(kStatementRelease);
        forgetSettings();
    }
    throw e;
}

bool PostgresSession::inBlock() const
{
    // A failed block counts as well, because it still needs a ROLLBACK. The answer comes from
    // libpq and not from the transaction counter, so it also covers blocks opened by beginRead()
    // or by a savepoint.
    const auto s = PQtransactionStatus(conn_);
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR;
}

void PostgresSession::transactionUndone()
{
    // Brings the server and the session's own books to the same state: no block, no savepoints,
    // the counter told. The settings are forgotten because a search path or timeout set inside the
    // transaction went back with it.
    if (inBlock()) {
        ResultPtr r(PQexec(conn_, "ROLLBACK"));
    }
    transactions_.undone();
    savepoints_.clear();
    savepointTransaction_ = false;
    forgetSettings();
}

void PostgresSession::raise(const PGresult *r, const QString &statement)
{
    // Does not return. The error is built first because the ROLLBACK in transactionUndone()
    // replaces the message held by the connection. Outside a block there is nothing to undo, and
    // the error goes straight up.
    Error e = serverError(r, conn_);
    e.setStatement(statement);
    if (undoesTransaction(field(r, PG_DIAG_SQLSTATE)) && inBlock()) {
        transactionUndone();
        throw e;
    }
    throw e;
}

ResultPtr PostgresSession::run(const QString &sql, const QVariantList &values)
{
    // One parametrised statement with its safety net. In a block it is wrapped in the statement
    // savepoint: success releases it, a recoverable failure goes back to it, and a failure named
    // by undoesTransaction() leaves it for raise() to roll back with everything else. Outside a
    // block the statement stands alone and needs none.
    const bool guarded = inBlock();
    if (guarded)
        plain(kStatementSavepoint);
    const Bound b(values);
    const QByteArray text = sql.toUtf8();
    // The last argument asks for results as text, the form columnValue and ResultRows parse. This
    // protocol takes a single statement; texts with several go through runScript().
    ResultPtr r(PQexecParams(conn_, text.constData(), int(b.values.size()), b.types.data(), b.values.data(),
                             b.lengths.data(), b.formats.data(), 0));
    const ExecStatusType status = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        if (guarded)
            plain(kStatementRelease);
        definitionsRun(sql, false);
        return r;
    }
    if (status == PGRES_COPY_IN || status == PGRES_COPY_OUT || status == PGRES_COPY_BOTH) {
        // COPY would wait for data the program never sends
        PQputCopyEnd(conn_, "COPY is not supported");
        // libpq accepts no new command until the results of the last one have been read to the
        // end.
        while (PGresult *rest = PQgetResult(conn_))
            PQclear(rest);
    }
    const QString state = field(r.get(), PG_DIAG_SQLSTATE);
    if (guarded && !undoesTransaction(state) && PQtransactionStatus(conn_) == PQTRANS_INERROR) {
        // The undo comes first because an aborted block accepts little else. Going back also
        // restores settings changed since the savepoint, so the remembered search path and timeout
        // can no longer be relied on.
        plain(kStatementUndo);
        plain(kStatementRelease);
        forgetSettings();
    }
    raise(r.get(), sql);
}

int PostgresSession::runScript(const QString &sql)
{
    // Runs a text that may hold several statements, without parameters, under one savepoint, and
    // returns the rows they touched in total. Outside a block the server treats such a text as one
    // transaction unless it has transaction commands of its own, so a failure undoes the
    // statements before it.
    const bool guarded = inBlock();
    if (guarded)
        plain(kStatementSavepoint);
    if (!PQsendQuery(conn_, sql.toUtf8().constData())) {
        Error e = serverError(nullptr, conn_);
        e.setStatement(sql);
        throw e;
    }
    int changed = 0;
    ResultPtr failure;
    // Results are read to the null that ends them, even after a failure, or the connection would
    // stay busy. The first failure is the one kept and reported.
    while (PGresult *raw = PQgetResult(conn_)) {
        ResultPtr r(raw);
        const ExecStatusType status = PQresultStatus(raw);
        if (status == PGRES_COPY_IN || status == PGRES_COPY_OUT || status == PGRES_COPY_BOTH) {
            PQputCopyEnd(conn_, "COPY is not supported");
            continue;
        }
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            if (!failure)
                failure = std::move(r);
            continue;
        }
        // PQcmdTuples is an empty text for statements without a count, such as CREATE TABLE, which
        // adds 0. A SELECT adds the number of rows it returned.
        changed += QByteArray(PQcmdTuples(raw)).toInt();
    }
    if (!failure) {
        if (guarded)
            plain(kStatementRelease);
        definitionsRun(sql, true);
        return changed;
    }
    const QString state = field(failure.get(), PG_DIAG_SQLSTATE);
    if (guarded && !undoesTransaction(state) && PQtransactionStatus(conn_) == PQTRANS_INERROR) {
        plain(kStatementUndo);
        plain(kStatementRelease);
        forgetSettings();
    }
    raise(failure.get(), sql);
}

ResultPtr PostgresSession::catalogQuery(const QString &sql, const QVariantList &values)
{
    if (PQtransactionStatus(conn_) == PQTRANS_INERROR)
        return run(sql, values);  // the server answers nothing but the error there
    // Catalogue reads skip the savepoint and the definitions check of run(): inside a block that
    // is one round trip instead of three. Use it for reading queries, as a result without rows'
    // status is raised as an error.
    const Bound b(values);
    const QByteArray text = sql.toUtf8();
    ResultPtr r(PQexecParams(conn_, text.constData(), int(b.values.size()), b.types.data(), b.values.data(),
                             b.lengths.data(), b.formats.data(), 0));
    if (r && PQresultStatus(r.get()) == PGRES_TUPLES_OK)
        return r;
    raise(r.get(), sql);
}

namespace {

// The first word of a statement, past blanks and comments.
QString firstWord(const QString &sql)
{
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        if (sql[i].isSpace()) {
            ++i;
        } else if (sql.mid(i, 2) == u"--") {
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (sql.mid(i, 2) == u"/*") {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else {
            break;
        }
    }
    qsizetype j = i;
    while (j < n && sql[j].isLetter())
        ++j;
    return sql.mid(i, j - i).toUpper();
}
}

void PostgresSession::checkCatalog()
{
    // Takes in what has already arrived, without waiting and without a question to the server.
    // Methods that answer from catalog_ call this first, so another session's change is noticed at
    // the next use.
    if (!PQconsumeInput(conn_))
        return;  // the connection's own failure reaches the next statement
    bool changed = false;
    // The queue is emptied so that one burst of changes costs one new reading of the catalogue,
    // not several. Each notice is memory of libpq's and has to be freed.
    while (PGnotify *n = PQnotifies(conn_)) {
        changed = true;
        PQfreemem(n);
    }
    if (changed)
        catalog_ = {};
}

void PostgresSession::definitionsRun(const QString &sql, bool script)
{
    // Called by run() and runScript() after success, to decide whose cached catalogue is now
    // stale: nobody's, the temporary tables of this session, this whole session, or also the
    // sessions that listen.
    static const QStringList defining{QStringLiteral("CREATE"), QStringLiteral("ALTER"), QStringLiteral("DROP"),
                                      QStringLiteral("COMMENT"), QStringLiteral("GRANT"), QStringLiteral("REVOKE"),
                                      QStringLiteral("DO")};
    // a script is the schema's own work: it may define anything
    if (!script && !defining.contains(firstWord(sql)))
        return;
    static const QRegularExpression temporary(QStringLiteral("^\\s*(CREATE\\s+(LOCAL\\s+)?TEMP(ORARY)?\\b|DROP\\s+TABLE\\s+(IF\\s+EXISTS\\s+)?\"?pg_temp\"?\\.)"),
                                              QRegularExpression::CaseInsensitiveOption);
    if (!script && temporary.match(sql).hasMatch()) {
        // Temporary tables are seen by this session alone, so just that schema's entry goes and
        // the others are told nothing.
        catalog_.objects.erase(QStringLiteral("pg_temp"));
        return;
    }
    // a whole database made or dropped changes no schema of this one; telling it anyway filled
    // the sockets of idle listeners until their backends blocked, and with them every DROP DATABASE
    static const QRegularExpression database(QStringLiteral("^\\s*(CREATE|DROP)\\s+DATABASE\\b"), QRegularExpression::CaseInsensitiveOption);
    if (!script && database.match(sql).hasMatch())
        return;
    // Emptied here directly, because a notice sent within a transaction is delivered only at its
    // commit, and this session must see its new definitions before that.
    catalog_ = {};
    // roles belong to the whole server, not to a schema another session keeps; and nobody listens
    // on the maintenance database
    static const QRegularExpression role(QStringLiteral("^\\s*(CREATE|ALTER|DROP)\\s+(ROLE|USER)\\b"), QRegularExpression::CaseInsensitiveOption);
    if (address_.database == u"postgres" || (!script && role.match(sql).hasMatch()))
        return;
    const QByteArray notify = QByteArray("NOTIFY ") + kCatalogChannel;
    // Sent with PQexec and not with run(), which would come back to this method. Inside a
    // transaction that rolls back, the notice is dropped with it.
    ResultPtr r(PQexec(conn_, notify.constData()));
}

// ---------------------------------------------------------------------------------------------
// Databases: schemas of the session's PostgreSQL database

std::optional<QString> PostgresSession::findSchema(const QString &name)
{
    QString wanted = name.trimmed();
    // Accepts the name as T-SQL or SQL would quote it: "[Loja]" and "Loja" in double quotes both
    // look for Loja.
    wanted.remove(u'[').remove(u']').remove(u'"');
    checkCatalog();
    // a schema made since it was read is looked for once more
    for (int pass = 0; pass < 2; ++pass) {
        // Tells whether the list was there before this pass. It decides below whether a miss may
        // be blamed on an old list.
        const bool kept = bool(catalog_.schemas);
        if (!kept) {
            // The backslash makes the underscore literal, so pg_toast is left out while a schema
            // called pgdados would stay.
            ResultPtr r = catalogQuery(QStringLiteral("SELECT nspname FROM pg_catalog.pg_namespace WHERE nspname NOT LIKE "
                                                      "'pg\\_%' AND nspname <> 'information_schema'"));
            QStringList names;
            for (int i = 0; i < PQntuples(r.get()); ++i)
                names << QString::fromUtf8(PQgetvalue(r.get(), i, 0));
            catalog_.schemas = names;
        }
        const QString folded = tsql::fold(wanted);
        std::optional<QString> found;
        for (const QString &n : *catalog_.schemas) {
            // An exact match wins over one that merely folds alike, wherever it stands in the
            // list. With both "Loja" and "LOJA" present, "LOJA" finds itself; "loja" takes the
            // first of them.
            if (n == wanted)
                return n;
            if (!found && tsql::fold(n) == folded)
                found = n;
        }
        if (found || !kept)
            return found;
        // A miss in an older list is not trusted: the list is dropped and the second pass reads it
        // anew. That pass starts with kept false and returns whatever it finds, so one call reads
        // the schemas at most once.
        catalog_.schemas.reset();
    }
    return std::nullopt;
}

bool PostgresSession::reaches(const QString &schema)
{
    checkCatalog();
    // The answer is kept with the catalogue and goes with it, so a GRANT or REVOKE run through a
    // session that announces it takes effect here too.
    if (const auto kept = catalog_.reaches.find(schema); kept != catalog_.reaches.end())
        return kept->second;
    ResultPtr r = catalogQuery(QStringLiteral("SELECT pg_catalog.has_schema_privilege(oid, 'USAGE') FROM pg_catalog.pg_namespace "
                                              "WHERE nspname = $1"),
                               {schema});
    // No row means the schema does not exist, which counts as out of reach.
    const bool yes = PQntuples(r.get()) == 1 && PQgetvalue(r.get(), 0, 0)[0] == 't';
    // a schema not there yet is asked again next time
    if (PQntuples(r.get()) == 1)
        catalog_.reaches[schema] = yes;
    return yes;
}

void PostgresSession::attachDatabase(const QString &name)
{
    // Tests existence, then whether it is attached already, then the right to use it. The order
    // decides the error: a missing schema gives a plain Error, an existing one without USAGE gives
    // a LoginError.
    const auto schema = findSchema(name);
    if (!schema)
        throw Error(QStringLiteral("Não é possível abrir o banco de dados \"%1\" solicitado pelo logon. Falha de logon.").arg(name));
    for (const QString &db : databases())
        if (db == *schema)
            return;
    if (!reaches(*schema)) {
        const QString login = address_.integrated ? QString::fromUtf8(PQuser(conn_)) : address_.login;
        throw LoginError(QStringLiteral("Falha de logon do usuário '%1'.").arg(login));
    }
    // The first schema attached becomes main_, which schemaOf() answers for an empty name; later
    // ones are added behind it and do not displace it.
    if (main_.isEmpty())
        main_ = *schema;
    else
        attached_.append(*schema);
}

QStringList PostgresSession::databases() const
{
    // The main schema comes first and the rest follow in the order they were attached.
    // searchOrder() relies on this for finding unqualified tables.
    return main_.isEmpty() ? attached_ : QStringList{main_} + attached_;
}

// Another firm's databases on this server are schemas of it too: the name given stands for
// them (its tables found in the first schema that has them), reached with the login's own
// rights, as the SQLite session attaches the firm's files under one name.
void PostgresSession::attachPartner(const QString &name, const QStringList &files)
{
    const QString alias = name.trimmed();
    const QString f = tsql::fold(alias);
    // An empty list takes the partner away again.
    if (files.isEmpty()) {
        partners_.erase(f);
        partnerNames_.erase(f);
        return;
    }
    // schemaOf() answers the reserved names and the main schema before it looks at partners, so
    // such an alias would not be reached. The alias of an existing schema would hide that schema
    // instead.
    if (f.isEmpty() || f == u"main" || f == u"temp" || f == u"tempdb" || f == tsql::fold(main_) || findSchema(alias))
        throw Error(QStringLiteral("O nome \"%1\" já é de um banco de dados deste servidor.").arg(alias));
    // The schemas are gathered and tested before either map is touched, so a wrong name among them
    // leaves an earlier definition of the partner as it was.
    QStringList schemas;
    for (const QString &banco : files) {
        const auto schema = findSchema(banco);
        if (!schema || !reaches(*schema))
            throw Error(QStringLiteral("O banco de dados \"%1\" da empresa parceira não existe neste servidor PostgreSQL.").arg(banco));
        schemas << *schema;
    }
    // The two maps share the folded key and must change together: one has the schemas to search,
    // the other the name as it was given, for showing.
    partners_[f] = schemas;
    partnerNames_[f] = alias;
}

QStringList PostgresSession::partners() const
{
    QStringList names;
    for (const auto &[f, name] : partnerNames_)
        names << name;
    return names;
}

QStringList PostgresSession::partnerSchemas(const QString &database) const
{
    QString name = database.trimmed();
    name.remove(u'[').remove(u']').remove(u'"');
    const auto p = partners_.find(tsql::fold(name));
    // An empty list means that the name is no partner's, since attachPartner does not store one
    // without schemas.
    return p == partners_.end() ? QStringList() : p->second;
}

std::optional<QString> PostgresSession::schemaOf(const QString &database, const Connection &c)
{
    (void)c;  // the session is the login's own: the server's rights are the connection's
    QString name = database.trimmed();
    name.remove(u'[').remove(u']').remove(u'"');
    const QString f = tsql::fold(name);
    // Names are tried from the most fixed to the least: the temporary schema, the main one,
    // partners, those attached, and last a look at the server.
    if (f == u"tempdb" || f == u"temp" || f == u"pg_temp")
        return QStringLiteral("pg_temp");
    if (f.isEmpty() || f == u"main" || f == tsql::fold(main_))
        return reaches(main_) ? std::optional<QString>(main_) : std::nullopt;
    if (const auto p = partners_.find(f); p != partners_.end())
        return p->second.front();
    for (const QString &a : attached_)
        if (tsql::fold(a) == f)
            return reaches(a) ? std::optional<QString>(a) : std::nullopt;
    const auto schema = findSchema(name);
    if (!schema || !reaches(*schema))
        return std::nullopt;
    // A schema named for the first time is attached by that, so it also enters databases() and
    // from then on the search path for unqualified names.
    attached_.append(*schema);
    return schema;
}

QStringList PostgresSession::searchOrder(const Connection &c)
{
    // Temporary tables come first so that they hide a permanent table of the same name, as they do
    // on the server.
    QStringList order{QStringLiteral("pg_temp")};
    checkCatalog();
    if (!catalog_.reachable) {
        ResultPtr r = catalogQuery(QStringLiteral("SELECT nspname FROM pg_catalog.pg_namespace "
                                                  "WHERE pg_catalog.has_schema_privilege(oid, 'USAGE')"));
        QStringList names;
        for (int i = 0; i < PQntuples(r.get()); ++i)
            names << QString::fromUtf8(PQgetvalue(r.get(), i, 0));
        catalog_.reachable = names;
    }
    const QStringList &reachable = *catalog_.reachable;
    const QString own = tsql::fold(c.database());
    // With A, B and C attached in that order and the connection on B, the result is pg_temp, B, A,
    // C. Schemas without the USAGE right are passed over, so a table is not resolved to a place
    // the login cannot read.
    for (const QString &db : databases())
        if (tsql::fold(db) == own && reachable.contains(db))
            order.append(db);
    for (const QString &db : databases())
        if (!order.contains(db) && reachable.contains(db))
            order.append(db);
    return order;
}

void PostgresSession::useSearchPath(const Connection &c)
{
    QStringList quoted;
    // pg_temp is left out of the text because the server searches it first for tables when the
    // path does not list it.
    for (const QString &schema : searchOrder(c))
        if (schema != u"pg_temp")
            quoted << quoteIdentifier(schema);
    const QString path = quoted.isEmpty() ? QStringLiteral("\"\"") : quoted.join(QStringLiteral(", "));
    // Spares a round trip before nearly every statement. It is right only while searchPath_
    // matches the server, so whatever rolls back must call forgetSettings().
    if (path == searchPath_)
        return;
    // The false makes the setting last beyond the transaction. A rollback still undoes it. The
    // value is remembered after run() returns, so a failure does not leave a path recorded that
    // was not set.
    run(QStringLiteral("SELECT pg_catalog.set_config('search_path', $1, false)"), {path});
    searchPath_ = path;
}

// ---------------------------------------------------------------------------------------------
// Transactions, counted over the logical connections as Session describes

void PostgresSession::begin(Connection &c)
{
    if (readOpen_ && !transactions_.physical() && inBlock() && savepoints_.isEmpty()) {
        // the read transaction, at repeatable read already, becomes this one
        readOpen_ = false;
        // The block is open already, so the callback that would send BEGIN is empty. With
        // readOpen_ cleared, endRead() no longer commits this block; that is now up to the counted
        // transaction.
        transactions_.begin(c, [] {});
        return;
    }
    // A block the counter does not know of was opened by a savepoint. A BEGIN there would not
    // start a new transaction.
    if (!transactions_.physical() && inBlock())
        throw Error(QStringLiteral("Não é possível iniciar uma transação enquanto um ponto de salvamento está aberto."));
    // The counter receives the BEGIN as a callback, with the isolation level of the connection
    // that starts it.
    transactions_.begin(c, [&] { plain(beginStatement(c.isolationLevel()).toLatin1().constData()); });
}

void PostgresSession::beginRead()
{
    // The count rises even when no block is opened, so each beginRead() has its endRead() whatever
    // state it met. A block already open gives the reads their snapshot, and then readOpen_ stays
    // false.
    if (reading_++ > 0 || transactions_.physical() || inBlock())
        return;
    plain("BEGIN ISOLATION LEVEL REPEATABLE READ");
    readOpen_ = true;
}

void PostgresSession::endRead()
{
    // Just the outermost call that finds a block of its own goes on. An endRead() without a
    // beginRead() does nothing and does not take the count below zero.
    if (reading_ == 0 || --reading_ > 0 || !readOpen_)
        return;
    readOpen_ = false;
    // The block may have gained another owner since: a counted transaction or open savepoints.
    // COMMIT is sent only if neither is there, as it would end their work too.
    if (!transactions_.physical() && inBlock() && savepoints_.isEmpty()) {
        ResultPtr r(PQexec(conn_, "COMMIT"));
    }
}

void PostgresSession::commit(Connection &c)
{
    // The counter is given a test for whether the server is still in a block and the action that
    // ends it. The books are cleared before COMMIT, since the savepoints are gone whether it
    // succeeds or not.
    transactions_.commit(
        c, [&] { return inBlock(); },
        [&] {
            savepoints_.clear();
            savepointTransaction_ = false;
            ResultPtr r(PQexec(conn_, "COMMIT"));
            if (!r || PQresultStatus(r.get()) != PGRES_COMMAND_OK) {
                Error e = serverError(r.get(), conn_);
                // A refused COMMIT normally ends the block by itself. If one is still open it is
                // rolled back, so that the next statement does not run inside a dead transaction.
                if (inBlock()) {
                    ResultPtr undo(PQexec(conn_, "ROLLBACK"));
                }
                forgetSettings();
                throw e;
            }
            // a transaction the server had aborted answers COMMIT with ROLLBACK
            if (qstrcmp(PQcmdStatus(r.get()), "ROLLBACK") == 0) {
                forgetSettings();
                throw Error(QStringLiteral("A transação foi desfeita pelo banco de dados"));
            }
        });
}

void PostgresSession::rollback(Connection &c)
{
    transactions_.rollback(c, [&] {
        // The answer is not looked at: if the connection is lost the server undoes the transaction
        // on its own. The savepoints and settings of the transaction are dropped in either case.
        ResultPtr r(PQexec(conn_, "ROLLBACK"));
        savepoints_.clear();
        savepointTransaction_ = false;
        forgetSettings();
    });
}

void PostgresSession::savepoint(const QString &name)
{
    if (!inBlock()) {
        // outside a transaction a savepoint opens one, as it does in the SQLite provider
        plain(beginStatement(IsolationLevel::ReadCommitted).toLatin1().constData());
        // Remembers that the block exists for the savepoints' sake, so that releasing the last of
        // them commits it.
        savepointTransaction_ = true;
    }
    const QString sql = QStringLiteral("SAVEPOINT ") + quoteIdentifier(name);
    plain(sql.toUtf8().constData());
    savepoints_.append(name);
}

void PostgresSession::release(const QString &name)
{
    // The latest of several equal names is meant, as on the server, where a new savepoint hides an
    // older one of the same name.
    const qsizetype at = savepoints_.lastIndexOf(name);
    if (at < 0)
        throw Error(QStringLiteral("Não há ponto de salvamento \"%1\".").arg(name));
    const QString sql = QStringLiteral("RELEASE SAVEPOINT ") + quoteIdentifier(name);
    plain(sql.toUtf8().constData());
    // Releasing one savepoint releases those set after it: with a, b, c open, releasing b leaves
    // a. The list is changed after the server has agreed.
    savepoints_.erase(savepoints_.begin() + at, savepoints_.end());
    // The last savepoint of a block that a savepoint opened ends the block, and its work becomes
    // permanent here.
    if (savepoints_.isEmpty() && savepointTransaction_ && !transactions_.physical()) {
        savepointTransaction_ = false;
        plain("COMMIT");
    }
}

void PostgresSession::rollbackTo(const QString &name)
{
    const qsizetype at = savepoints_.lastIndexOf(name);
    if (at < 0)
        throw Error(QStringLiteral("Não há ponto de salvamento \"%1\".").arg(name));
    const QString sql = QStringLiteral("ROLLBACK TO SAVEPOINT ") + quoteIdentifier(name);
    plain(sql.toUtf8().constData());
    // Unlike release(), the named savepoint stays: with a, b, c open, going back to b leaves a and
    // b. Hence at + 1, and no COMMIT follows.
    savepoints_.erase(savepoints_.begin() + at + 1, savepoints_.end());
    forgetSettings();
}

// ---------------------------------------------------------------------------------------------
// Statements

namespace {

// What the translator asks, answered from the session's catalogue. A translation asks for the
// same tables again and again: each is read once for it.
class Resolver final : public tsql::NameResolver {
public:
    Resolver(PostgresSession &s, Connection &c) : s_(s), c_(c) {}

    std::optional<QString> table(const QString &database, const QString &name) const override
    {
        // The first schema that has the table wins, and its stored spelling is returned, because
        // the quoted name in the translated text must match exactly.
        for (const QString &schema : schemas(database))
            if (auto info = infoOf(schema, name))
                return info->name;
        return std::nullopt;
    }
    std::optional<QString> column(const QString &database, const QString &table, const QString &name) const override
    {
        if (const ColumnInfo *col = columnInfo(database, table, name))
            return col->name;
        return std::nullopt;
    }
    std::optional<QString> columnType(const QString &database, const QString &table, const QString &name) const override
    {
        if (const ColumnInfo *col = columnInfo(database, table, name))
            return col->declaredType;
        // the columns of a function that returns rows, as it declares them
        return tableFunctionColumnType(table, name);
    }
    bool columnNullable(const QString &database, const QString &table, const QString &name) const override
    {
        const ColumnInfo *col = columnInfo(database, table, name);
        // A column that is not found counts as nullable, the answer that promises the translator
        // nothing.
        return !col || col->nullable;
    }
    std::optional<std::pair<QString, int>> tableFunction(const QString &name) const override
    {
        return tableFunctionSignature(name);
    }
    std::vector<std::pair<QString, QString>> tableFunctionColumns(const QString &name) const override
    {
        std::vector<std::pair<QString, QString>> out;
        if (const TableFunction *f = findTableFunction(name))
            for (qsizetype i = 0; i < f->columns.size(); ++i)
                out.emplace_back(f->columns[i], f->columnTypes.value(i));
        return out;
    }
    // The database's own functions live in public, beside the translator's helpers.
    std::optional<QString> function(const QString &name) const override
    {
        const QString wanted = tsql::fold(name);
        const Rowset r = s_.queryNative(
            c_, QStringLiteral("SELECT DISTINCT proname::text FROM pg_catalog.pg_proc WHERE pronamespace = 'public'::regnamespace"), {});
        // Folding is done here and not in the query, so names match by the same rule as tables and
        // columns. The query runs at each call; nothing of it is kept in infos_.
        for (const QVariantList &row : r.rows)
            if (!row.isEmpty() && tsql::fold(row.front().toString()) == wanted)
                return row.front().toString();
        return std::nullopt;
    }
    // An operator's functions live in the company's schema; a T-SQL name matches in any case.
    std::optional<QString> userFunction(const QString &name) const override
    {
        const QString wanted = tsql::fold(name);
        // current_schemas(false) is the search path in force, so the operator's function is looked
        // for where the statement will run. lower() narrows the rows on the server, and the folded
        // comparison below confirms the match.
        const Rowset r = s_.queryNative(
            c_, QStringLiteral("SELECT DISTINCT p.proname::text FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace s ON s.oid = p.pronamespace "
                               "WHERE p.prokind = 'f' AND s.nspname = ANY (pg_catalog.current_schemas(false)) AND s.nspname <> 'public' "
                               "AND lower(p.proname) = lower($1)"),
            {name});
        for (const QVariantList &row : r.rows)
            if (!row.isEmpty() && tsql::fold(row.front().toString()) == wanted)
                return row.front().toString();
        return std::nullopt;
    }
    std::optional<QString> schemaOf(const QString &database) const override { return s_.schemaOf(database, c_); }
    std::optional<QString> schemaOfTable(const QString &database, const QString &table) const override
    {
        const QStringList all = s_.partnerSchemas(database);
        // With one schema there is no choice to make, and schemaOf() already names it. An answer
        // is needed only where a partner's tables are spread over several.
        if (all.size() < 2)
            return std::nullopt;
        for (const QString &schema : all)
            if (infoOf(schema, table))
                return schema;
        return std::nullopt;
    }
    tsql::Engine engine() const override { return tsql::Engine::PostgreSQL; }

private:
    QStringList schemas(const QString &database) const
    {
        // A partner's name is tested first and yields all its schemas, where schemaOf() would give
        // just the first. A database that is named but unknown gives an empty list, so the table
        // is not found by chance in another one; without a name the search order applies.
        if (const QStringList parceiro = s_.partnerSchemas(database); !parceiro.isEmpty())
            return parceiro;
        if (!database.isEmpty()) {
            if (auto schema = s_.schemaOf(database, c_))
                return {*schema};
            return {};
        }
        if (!order_)
            order_ = s_.searchOrder(c_);
        return *order_;
    }
    std::shared_ptr<const TableInfo> infoOf(const QString &schema, const QString &table) const
    {
        const QString key = schema + u'\n' + tsql::fold(table);
        if (auto it = infos_.constFind(key); it != infos_.cend())
            return it.value();
        // A null, for a table that is not there, is kept too, so a missing name is asked about
        // once per schema and translation.
        auto info = s_.tableInfo(schema, table);
        infos_.insert(key, info);
        return info;
    }
    const ColumnInfo *columnInfo(const QString &database, const QString &table, const QString &name) const
    {
        for (const QString &schema : schemas(database))
            if (auto info = infoOf(schema, table)) {
                const QString wanted = tsql::fold(name);
                for (const ColumnInfo &col : info->columns)
                    if (tsql::fold(col.name) == wanted)
                        return &col;
                // The first schema with the table decides. Searching on would take the column from
                // another table of the same name, one the statement does not read.
                return nullptr;
            }
        return nullptr;
    }

    PostgresSession &s_;
    Connection &c_;
    mutable std::optional<QStringList> order_;
    mutable QHash<QString, std::shared_ptr<const TableInfo>> infos_;
};

// The declared type of a result column the server computed, from its type.
QString declaredTypeOfResult(Oid type, int modifier)
{
    switch (type) {
    case 16:
        return QStringLiteral("BIT");
    case 17:
        return QStringLiteral("IMAGE");
    case 20:
        return QStringLiteral("BIGINT");
    case 21:
        return QStringLiteral("SMALLINT");
    case 23:
        return QStringLiteral("INT");
    case 700:
        return QStringLiteral("REAL");
    case 701:
        return QStringLiteral("FLOAT");
    case 1700:
        // The modifier holds precision and scale, plus 4. NUMERIC(10,2) has 10 * 65536 + 2 + 4 =
        // 655366; less 4, the upper half gives 10 and the lower 2. Below 4 no precision was
        // declared.
        if (modifier >= 4)
            return QStringLiteral("NUMERIC(%1,%2)").arg(((modifier - 4) >> 16) & 0xffff).arg((modifier - 4) & 0xffff);
        return QStringLiteral("NUMERIC");
    case 1042:
        // Here the modifier is the length plus 4, so CHAR(10) arrives as 14. Without a declared
        // length it is -1.
        return modifier >= 4 ? QStringLiteral("CHAR(%1)").arg(modifier - 4) : QStringLiteral("CHAR");
    case 1043:
        return modifier >= 4 ? QStringLiteral("VARCHAR(%1)").arg(modifier - 4) : QStringLiteral("VARCHAR(MAX)");
    case 25:
        return QStringLiteral("TEXT");
    case 1082:
        return QStringLiteral("DATE");
    case 1083:
        return QStringLiteral("TIME");
    case 1114:
    case 1184:
        return QStringLiteral("DATETIME");
    default:
        // An unlisted type has no declared name; the caller gets an empty text.
        return {};
    }
}

// The types of a result's columns, read once for all its rows.
std::vector<Oid> columnTypes(const PGresult *r, int columns)
{
    std::vector<Oid> types(size_t(std::max(columns, 0)));
    for (int i = 0; i < columns; ++i)
        types[size_t(i)] = PQftype(r, i);
    return types;
}

PackedRows::Kind kindOfType(Oid type)
{
    // bool counts as an integer because ResultRows::value gives it as 1 or 0. Dates and times fall
    // to Text and are handed on as the server wrote them.
    switch (type) {
    case 16:
    case 20:
    case 21:
    case 23:
    case 26:
        return PackedRows::Kind::Integer;
    case 700:
    case 701:
    case 1700:
        return PackedRows::Kind::Float;
    case 17:
        return PackedRows::Kind::Blob;
    default:
        return PackedRows::Kind::Text;
    }
}

// A result read whole, kept as libpq made it: each value is read where it is, and made a
// number, a text or bytes only then, as a packed copy of it would be.
class ResultRows final : public HeldRows {
public:
    // Takes over the result, which lives as long as the rows are held. rows may be smaller than
    // the result has, when the reader wanted only the first ones; count() then hides the rest.
    ResultRows(ResultPtr r, int rows) : r_(std::move(r)), rows_(rows)
    {
        const int columns = PQnfields(r_.get());
        types_ = columnTypes(r_.get(), columns);
        kinds_.reserve(size_t(std::max(columns, 0)));
        for (Oid t : types_)
            kinds_.push_back(kindOfType(t));
    }

    qsizetype count() const override { return rows_; }

    PackedRows::Kind kind(qsizetype row, int column) const override
    {
        // The kind belongs to the column except for a null, which is found value by value.
        return isNull(int(row), column) ? PackedRows::Kind::Null : kinds_[size_t(column)];
    }

    void locate(qsizetype row, int columns, PackedRows::Located &l) const override
    {
        // Fills in where the texts of a row lie, without copying them. The pointers go into the
        // held result and end with this object. A null pointer stands for a null or for a column
        // that is not text, while an empty text has a pointer and length 0.
        l.texts.resize(size_t(columns));
        l.lengths.resize(size_t(columns));
        const PGresult *r = r_.get();
        const int at = int(row);
        for (int i = 0; i < columns; ++i) {
            const char *text = nullptr;
            int length = 0;
            if (kinds_[size_t(i)] == PackedRows::Kind::Text) {
                // a value of some length is never null: only an empty one asks
                length = PQgetlength(r, at, i);
                if (length > 0 || !PQgetisnull(r, at, i))
                    text = PQgetvalue(r, at, i);
            }
            l.texts[size_t(i)] = text;
            l.lengths[size_t(i)] = length;
        }
    }

    QVariant value(qsizetype row, int column) const override
    {
        const PGresult *r = r_.get();
        const int at = int(row);
        const int length = PQgetlength(r, at, column);
        // A length of 0 fits both a null and an empty text, so the second question is needed to
        // tell them apart.
        if (length == 0 && PQgetisnull(r, at, column))
            return {};
        switch (types_[size_t(column)]) {
        case 16:
            // A number and not a bool, in line with the Integer kind given above; columnValue
            // returns a bool for the same column.
            return QVariant(qlonglong(PQgetvalue(r, at, column)[0] == 't' ? 1 : 0));
        case 20:
        case 21:
        case 23:
        case 26:
            return QVariant(qlonglong(QByteArray::fromRawData(PQgetvalue(r, at, column), length).toLongLong()));
        case 700:
        case 701:
        case 1700:
            return QVariant(columnValue(r, at, column).toDouble());
        case 17:
            return QVariant(columnValue(r, at, column).toByteArray());
        default:
            // Dates land here too and come out as text, where columnValue would give a QDate or
            // QDateTime.
            return QVariant(QString::fromUtf8(PQgetvalue(r, at, column), length));
        }
    }

private:
    bool isNull(int row, int column) const
    {
        return PQgetlength(r_.get(), row, column) == 0 && PQgetisnull(r_.get(), row, column);
    }

    ResultPtr r_;
    int rows_;
    std::vector<Oid> types_;
    std::vector<PackedRows::Kind> kinds_;
};

}

tsql::Translation PostgresSession::translate(Connection &c, const QString &tsql)
{
    try {
        // The Resolver lives for this one translation, so what it remembers of tables cannot
        // outlast a change of definition. Its questions may run queries on this session.
        return tsql::translateShared(tsql, Resolver(*this, c));
    } catch (const tsql::TranslationError &e) {
        // an object the statement may not name is told as one that is not there
        Error error(e.message(), e.number() == 208 ? ErrorCategory::MissingObject : ErrorCategory::Syntax, 0, e.number());
        error.setStatement(tsql);
        error.setSource(kSource);
        throw error;
    }
}

void PostgresSession::useTimeout(int seconds)
{
    // 30 seconds become 30000. Zero and negative values give 0, which turns the server's limit
    // off.
    const int ms = seconds > 0 ? seconds * 1000 : 0;
    // The limit belongs to the server session and stays until changed, so it is sent only when it
    // differs. A rollback may take it back, and forgetSettings() then makes the next call send it
    // again.
    if (ms == timeoutMs_)
        return;
    run(QStringLiteral("SELECT pg_catalog.set_config('statement_timeout', $1, false)"), {QString::number(ms)});
    timeoutMs_ = ms;
}

std::vector<ResultColumn> PostgresSession::resultColumns(const PGresult *r, const QString &sql)
{
    const int n = PQnfields(r);
    std::vector<ResultColumn> out(static_cast<size_t>(n));
    std::vector<std::pair<Oid, int>> from(static_cast<size_t>(n));
    bool anyOrigin = false;
    for (int i = 0; i < n; ++i) {
        out[size_t(i)].name = QString::fromUtf8(PQfname(r, i));
        out[size_t(i)].declaredType = declaredTypeOfResult(PQftype(r, i), PQfmod(r, i));
        // The server names an origin only for a column passed through unchanged; an expression has
        // none. System columns such as ctid have numbers below 1 and are left with their computed
        // type.
        if (PQftable(r, i) != InvalidOid && PQftablecol(r, i) > 0) {
            from[size_t(i)] = {PQftable(r, i), PQftablecol(r, i)};
            anyOrigin = true;
        }
    }
    // With computed columns alone there is nothing to ask the catalogue, and the types derived
    // from the result stand.
    if (!anyOrigin)
        return out;
    auto apply = [&out](const std::vector<ColumnOrigin> &origins) {
        // Overwrites just the columns whose origin was found. out and origins have the same length
        // because the list was built for a result with an equal from.
        for (size_t i = 0; i < out.size(); ++i) {
            if (!origins[i].found)
                continue;
            out[i].database = origins[i].database;
            out[i].table = origins[i].table;
            out[i].column = origins[i].column;
            out[i].declaredType = origins[i].declaredType;
        }
    };
    // What the catalogue said of a statement's columns holds until a definition changes
    // (checkCatalog, definitionsRun); the result's own origins must be those asked about, or a
    // table made again under the same name would keep the old answer.
    checkCatalog();
    if (const auto kept = catalog_.results.find(sql); kept != catalog_.results.end() && kept->second.from == from) {
        apply(kept->second.columns);
        return out;
    }
    QStringList origins;
    // Column 2 of table 16400 becomes (16400::oid,2). These numbers come from libpq, so writing
    // them into the text needs no escaping. A column selected twice is asked about once.
    for (const auto &[table, column] : from)
        if (table != InvalidOid)
            origins << QStringLiteral("(%1::oid,%2)").arg(table).arg(column);
    // where the columns come from, and the declarations the schema wrote for them
    origins.removeDuplicates();
    ResultPtr o = catalogQuery(QStringLiteral("SELECT c.oid, a.attnum, n.nspname, c.relname, a.attname, "
                                              "pg_catalog.format_type(a.atttypid, a.atttypmod), "
                                              "pg_catalog.col_description(c.oid, a.attnum) "
                                              "FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_class c ON c.oid = a.attrelid "
                                              "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                                              "WHERE (c.oid, a.attnum) IN (VALUES %1)")
                                   .arg(origins.join(u',')));
    // Rows come back in no set order, so they are found by "oid,number", the same form the loop
    // below builds.
    QHash<QString, int> at;
    for (int row = 0; row < PQntuples(o.get()); ++row)
        at.insert(QString::fromLatin1(PQgetvalue(o.get(), row, 0)) + u',' + QString::fromLatin1(PQgetvalue(o.get(), row, 1)), row);
    std::vector<ColumnOrigin> found(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        if (from[size_t(i)].first == InvalidOid)
            continue;
        const auto it = at.constFind(QStringLiteral("%1,%2").arg(from[size_t(i)].first).arg(from[size_t(i)].second));
        if (it == at.cend())
            continue;
        ColumnOrigin &col = found[size_t(i)];
        col.found = true;
        col.database = QString::fromUtf8(PQgetvalue(o.get(), *it, 2));
        col.table = QString::fromUtf8(PQgetvalue(o.get(), *it, 3));
        col.column = QString::fromUtf8(PQgetvalue(o.get(), *it, 4));
        // The column's comment goes along with its server type, because a declaration such as a
        // T-SQL type can be told from the two together and not from the type alone.
        col.declaredType = declaredTypeOfColumn(QString::fromUtf8(PQgetvalue(o.get(), *it, 5)),
                                                QString::fromUtf8(PQgetvalue(o.get(), *it, 6)));
    }
    apply(found);
    // statements that write their values into the text would grow it without end
    if (catalog_.results.size() >= kKeptResults)
        catalog_.results.clear();
    // Columns without an answer are kept as not found, so the next run of this text does not ask
    // for them again.
    catalog_.results.insert_or_assign(sql, KeptResult{std::move(from), std::move(found)});
    return out;
}

PostgresCursor::PostgresCursor(PostgresSession &s, QString name, QString sql)
    : session_(&s), name_(std::move(name)), sql_(std::move(sql))
{
    // The session keeps a list of its open cursors so that its destructor can finish them before
    // the connection closes.
    s.cursors_.insert(this);
}

PostgresCursor::~PostgresCursor()
{
    finish();
}

void PostgresCursor::finish()
{
    // Taking the pointer out first makes a second call do nothing, so the destructor, a failed
    // fetch and the session's end may each call this.
    PostgresSession *s = std::exchange(session_, nullptr);
    if (!s)
        return;
    // Removed before CLOSE is sent, so a failing statement cannot leave this address in the
    // session's list.
    s->cursors_.erase(this);
    // a transaction undone has taken it already; nothing may leave a destructor
    try {
        s->run(QStringLiteral("CLOSE ") + name_);
    } catch (...) {
    }
}

ResultPtr PostgresCursor::fetchResult(int rows)
{
    try {
        // Needs an open cursor: fetch() tests session_ first, and runBatch has just made it. A
        // failure closes the cursor, and the error shows the program's statement in place of the
        // FETCH.
        return session_->run(QStringLiteral("FETCH FORWARD %1 FROM %2").arg(rows).arg(name_));
    } catch (Error &e) {
        finish();
        e.setStatement(sql_);
        throw;
    }
}

bool PostgresCursor::fetch(PackedRows &out, int rows)
{
    out.clear();
    if (!session_)
        return false;
    ResultPtr r = fetchResult(rows);
    // Counted before the result is moved into ResultRows, which owns it from the next line on.
    const int n = PQntuples(r.get());
    out.hold(std::make_shared<ResultRows>(std::move(r), n));
    // Fewer rows than asked for means the end. With 250 rows read by 100 the third call brings 50
    // and closes. With 200 the third brings none, closes and returns false.
    if (n < rows)
        finish();
    return n > 0;
}

Result PostgresSession::executeForward(Connection &c, const QString &tsql, const ParamLookup &params, int timeoutSeconds,
                                       int rows, std::unique_ptr<RowCursor> *rest)
{
    rest->reset();
    try {
        // At least one row is asked for, since a FETCH of 0 rows does not advance. rest was
        // emptied before, so it is filled only if the cursor may have more.
        return runBatch(c, tsql, params, timeoutSeconds, true, std::max(rows, 1), rest);
    } catch (Error &e) {
        e.setStatement(tsql);
        throw;
    }
}

Result PostgresSession::runBatch(Connection &c, const QString &tsql, const ParamLookup &params, int timeoutSeconds, bool packed,
                                 int forwardRows, std::unique_ptr<RowCursor> *rest)
{
    CurrentScope scope(*this, &c);
    // The caller's limit is read first and then lifted for the run. It is meant for this batch's
    // own rows; the bodies of functions and procedures run meanwhile must see their results whole.
    const int firstRows = FirstRowsOnly::limit();
    const FirstRowsOnly whole(-1);
    // held for the run: a statement run meanwhile may push it out of the cache
    const tsql::Translation translation = translate(c, tsql);
    const std::vector<tsql::Statement> &statements = *translation;
    // After the translation, because the Resolver's lookups may have attached a schema, which then
    // belongs in the path.
    useSearchPath(c);
    useTimeout(timeoutSeconds);
    Result result;
    for (const tsql::Statement &written : statements) {
        QVariantList values;
        // Values are gathered in the order of the markers, so the first becomes $1. A call without
        // a lookup gives nulls.
        for (const QString &name : written.parameters)
            values.append(params ? params(name) : QVariant());
        tsql::Statement reading;  // what remains once the functions' tables are filled
        if (!written.functions.empty()) {
            // Functions that return rows are run here and their rows put in tables, which the
            // statement then reads. withOwnMarkers() afterwards makes the remaining text and its
            // values fit each other again.
            fillFunctionTables(c, written, values);
            // a body may have run statements of its own
            useSearchPath(c);
            useTimeout(timeoutSeconds);
            reading = withOwnMarkers(written, values);
        }
        const tsql::Statement &st = written.functions.empty() ? written : reading;
        if (!st.condition.isEmpty()) {
            // A guarded statement asks its condition first, with the same values. No row, a null,
            // 0 or f skip the statement and the batch goes on with the next; any other value lets
            // it run.
            ResultPtr holds = run(st.condition, values);
            const bool yes = PQntuples(holds.get()) > 0 && !PQgetisnull(holds.get(), 0, 0)
                             && QByteArray(PQgetvalue(holds.get(), 0, 0)) != "0" && QByteArray(PQgetvalue(holds.get(), 0, 0)) != "f";
            if (!yes)
                continue;
        }
        switch (st.kind) {
        case tsql::Statement::Kind::Ignored:
            break;
        case tsql::Statement::Kind::Table:
            changeTable(c, st.change);
            break;
        case tsql::Statement::Kind::Rights:
            applyRights(c, st.sql);
            break;
        case tsql::Statement::Kind::Procedure: {
            QVariantMap inputs = procedureInputs(st, params), outputs;
            std::vector<Rowset> rowsets;
            // A procedure called within a batch hands back its first rowset; there is no place
            // here for its output values.
            call(c, st.procedure, inputs, outputs, rowsets);
            takeFirstRowset(result, rowsets);
            break;
        }
        case tsql::Statement::Kind::Sql: {
            // A lone query read forward goes through a cursor of the server's; the rows not yet
            // asked for wait there, not here.
            const bool forward = rest && packed && statements.size() == 1 && written.functions.empty()
                                 && (firstRows < 0 || firstRows > forwardRows)
                                 && st.sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
            std::unique_ptr<PostgresCursor> cursor;
            if (forward) {
                // The counter gives each cursor of the session its own name, so several can be
                // read side by side.
                const QString name = QStringLiteral("tessela_leitura_%1").arg(++cursorsMade_);
                // WITH HOLD lets the cursor be declared outside a transaction and read on after a
                // commit. Without it the server would refuse it there, or drop it at the end of
                // the transaction.
                run(QStringLiteral("DECLARE %1 NO SCROLL CURSOR WITH HOLD FOR ").arg(name) + st.sql, values);
                // Wrapped before the first fetch, so an exception from there on closes the cursor
                // on the server.
                cursor = std::make_unique<PostgresCursor>(*this, name, tsql);
            }
            ResultPtr r = forward ? cursor->fetchResult(forwardRows) : run(st.sql, values);
            if (forward) {
                // A short first block is the whole answer, so the cursor is closed at once and
                // rest stays empty. Otherwise the caller takes it over.
                if (PQntuples(r.get()) < forwardRows)
                    cursor->finish();
                else
                    *rest = std::move(cursor);
            }
            // The first rowset of the batch is the one returned. Later queries are still run, but
            // their rows are not kept.
            if (PQresultStatus(r.get()) == PGRES_TUPLES_OK && !result.hasRows) {
                result.hasRows = true;
                // Has to come before the result is moved into ResultRows further down.
                result.columns = resultColumns(r.get(), st.sql);
                const int columns = PQnfields(r.get());
                // a reader that wants only the first rows takes those
                const int rows = firstRows < 0 ? PQntuples(r.get()) : std::min(PQntuples(r.get()), firstRows);
                if (packed) {
                    result.isPacked = true;
                    result.packed.hold(std::make_shared<ResultRows>(std::move(r), rows));
                } else {
                    result.rows.reserve(size_t(rows));
                    for (int row = 0; row < rows; ++row) {
                        QVariantList line;
                        line.reserve(columns);
                        for (int i = 0; i < columns; ++i)
                            line.append(columnValue(r.get(), row, i));
                        result.rows.push_back(std::move(line));
                    }
                }
            } else if (PQresultStatus(r.get()) == PGRES_COMMAND_OK) {
                // Counts are added up over the batch, so two updates of 3 and 4 rows report 7.
                result.rowsAffected += QByteArray(PQcmdTuples(r.get())).toInt();
            }
            break;
        }
        }
    }
    return result;
}

Result PostgresSession::execute(Connection &c, const QString &tsql, const ParamLookup &params, int timeoutSeconds)
{
    try {
        return runBatch(c, tsql, params, timeoutSeconds, false);
    } catch (Error &e) {
        e.setStatement(tsql);  // the program's own text, as the other providers report it
        throw;
    }
}

Result PostgresSession::executePacked(Connection &c, const QString &tsql, const ParamLookup &params, int timeoutSeconds)
{
    try {
        return runBatch(c, tsql, params, timeoutSeconds, true);
    } catch (Error &e) {
        e.setStatement(tsql);
        throw;
    }
}

void PostgresSession::prepare(Connection &c, const QString &tsql)
{
    CurrentScope scope(*this, &c);
    // the server checks the first statement without running it; later ones may name what it makes
    const tsql::Translation translation = translate(c, tsql);
    for (const tsql::Statement &st : *translation) {
        if (st.kind == tsql::Statement::Kind::Procedure) {
            // The program's own procedures are looked for first, as in call(), so preparing and
            // running agree on which one a name means.
            if (!findProcedure(st.procedure) && serverProcedure(c, st.procedure).name.isEmpty()) {
                Error e(QStringLiteral("Não foi possível localizar o procedimento armazenado '%1'.").arg(st.procedure),
                        ErrorCategory::MissingObject, 0, 2812);
                e.setStatement(tsql);
                throw e;
            }
            continue;
        }
        if (st.kind != tsql::Statement::Kind::Sql)
            continue;
        useSearchPath(c);
        makeFunctionTables(st);  // what the statement reads in place of a function
        // Preparing stops after this statement. The next one may read a table it creates, which
        // does not exist yet because nothing has been run.
        prepareUnnamed(st.sql, tsql);
        break;
    }
}

std::vector<tsql::Statement> PostgresSession::translateBatch(Connection &c, const QString &tsql)
{
    CurrentScope scope(*this, &c);
    // Returns a copy, so the caller's statements do not depend on how long the shared translation
    // is kept.
    return *translate(c, tsql);
}

void PostgresSession::prepareNative(Connection &c, const QString &sql)
{
    CurrentScope scope(*this, &c);
    useSearchPath(c);
    prepareUnnamed(sql, sql);
}

void PostgresSession::prepareUnnamed(const QString &sql, const QString &shown)
{
    const bool guarded = inBlock();
    if (guarded)
        plain(kStatementSavepoint);
    // The unnamed statement is replaced by the next one prepared, so nothing has to be freed on
    // the server. Parameter types are left to the server. The savepoint is needed although nothing
    // runs: an error in parsing aborts the transaction as well.
    ResultPtr r(PQprepare(conn_, "", sql.toUtf8().constData(), 0, nullptr));
    if (!r || PQresultStatus(r.get()) != PGRES_COMMAND_OK) {
        Error e = serverError(r.get(), conn_);
        e.setStatement(shown);
        if (guarded) {
            plain(kStatementUndo);
            plain(kStatementRelease);
        }
        throw e;
    }
    if (guarded)
        plain(kStatementRelease);
}

int PostgresSession::executeNative(Connection &c, const QString &sql, const QVariantList &values, qint64 *insertId)
{
    CurrentScope scope(*this, &c);
    useSearchPath(c);
    if (insertId)
        *insertId = 0;
    // Without values or a wanted identity the text may hold several statements and goes as a
    // script, which also drops the cached catalogue. With either, it must be one statement.
    if (values.isEmpty() && !insertId)
        return runScript(sql);
    ResultPtr r = run(sql, values);
    const int changed = QByteArray(PQcmdTuples(r.get())).toInt();
    // The server's own report of what it did is tested. An insert that wrote no row has drawn no
    // identity for the caller, and insertId stays 0.
    if (insertId && changed > 0 && qstrncmp(PQcmdStatus(r.get()), "INSERT", 6) == 0) {
        // the identity of the table inserted into, from its own sequence: lastval() would
        // answer a sequence a trigger moved, or one of an earlier insert elsewhere
        static const QRegularExpression target(
            QStringLiteral(R"(^\s*INSERT\s+INTO\s+((?:"(?:[^"]|"")+"|[\w$]+)(?:\s*\.\s*(?:"(?:[^"]|"")+"|[\w$]+))?))"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
        // Takes the table as it is written, with or without a schema and quotes, and passes it to
        // to_regclass(), which reads such text by the server's rules and the current search path.
        const auto m = target.match(sql);
        if (m.hasMatch()) {
            try {
                // Looks for the first column in table order that owns a sequence. currval() fails
                // if this session has not drawn from it; run()'s savepoint keeps an open
                // transaction alive through that failure.
                ResultPtr id = run(QStringLiteral(
                                       "SELECT pg_catalog.currval(s) FROM (SELECT pg_catalog.pg_get_serial_sequence("
                                       "a.attrelid::regclass::text, a.attname) AS s FROM pg_catalog.pg_attribute a "
                                       "WHERE a.attrelid = pg_catalog.to_regclass($1) AND a.attnum > 0 AND NOT a.attisdropped "
                                       "ORDER BY a.attnum) q WHERE s IS NOT NULL LIMIT 1"),
                                   {m.captured(1)});
                if (PQntuples(id.get()) == 1)
                    *insertId = QByteArray(PQgetvalue(id.get(), 0, 0)).toLongLong();
            } catch (const Error &) {
                // the insert gave the identity itself: the sequence was never drawn in this session
            }
        }
    }
    return changed;
}

Rowset PostgresSession::queryNative(Connection &c, const QString &sql, const QVariantList &values)
{
    CurrentScope scope(*this, &c);
    useSearchPath(c);
    // Values are converted by columnValue, so dates and booleans have their own types here, unlike
    // in packed rows. A statement without a rowset gives no columns and no rows.
    ResultPtr r = run(sql, values);
    Rowset out;
    const int columns = PQnfields(r.get());
    for (int i = 0; i < columns; ++i)
        out.columns << QString::fromUtf8(PQfname(r.get(), i));
    const int rows = PQntuples(r.get());
    out.rows.reserve(size_t(rows));
    for (int row = 0; row < rows; ++row) {
        QVariantList values;
        values.reserve(columns);
        for (int i = 0; i < columns; ++i)
            values.append(columnValue(r.get(), row, i));
        out.rows.push_back(std::move(values));
    }
    return out;
}

void PostgresSession::call(Connection &c, const QString &procedure, QVariantMap &inputs, QVariantMap &outputs,
                           std::vector<Rowset> &results)
{
    // The program's own procedures come before those stored on the server, so a server procedure
    // of the same name is not reached from here.
    const Procedure *p = findProcedure(procedure);
    if (!p) {
        if (callServerProcedure(c, procedure, inputs, outputs))
            return;
        throw Error(QStringLiteral("Não foi possível localizar o procedimento armazenado '%1'.").arg(procedure),
                    ErrorCategory::MissingObject, 0, 2812);
    }
    // No EXECUTE check of the program's own: the procedure is not an object of the server, and
    // what it reads and writes runs under the login's own privileges there.
    CurrentScope scope(*this, &c);
    useSearchPath(c);
    // The session goes into the call, so the procedure's statements run on the same connection and
    // within the caller's transaction.
    ProcedureCall call{*this, c.login(), c.database(), inputs, outputs, {}};
    (*p)(call);
    outputs = call.outputs;
    results = std::move(call.results);
}

PostgresSession::ServerProcedure PostgresSession::serverProcedure(Connection &c, const QString &procedure)
{
    // as the program's own are found: without regard to case or accents, "dbo." or ";1"
    QString bare = procedure.trimmed();
    // Worked for "dbo.Baixa;1": the part from the semicolon goes, then the part up to the last
    // dot, which leaves Baixa. In "[a]]b]" the brackets go and the doubled one becomes single:
    // a]b.
    if (const qsizetype semi = bare.indexOf(u';'); semi >= 0)
        bare = bare.left(semi);
    bare = bare.section(u'.', -1).trimmed();
    if (bare.startsWith(u'[') && bare.endsWith(u']'))
        bare = bare.mid(1, bare.size() - 2).replace(QStringLiteral("]]"), QStringLiteral("]"));
    const QString wanted = tsql::fold(bare);
    CurrentScope scope(*this, &c);
    useSearchPath(c);
    // the procedures an operator's routines made live in the company's schema, never in public
    ResultPtr r = run(QStringLiteral(
        "SELECT n.nspname::text, p.proname::text, x.name, pg_catalog.format_type(x.type, NULL), coalesce(x.mode, 'i') "
        "FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace "
        "LEFT JOIN LATERAL unnest(p.proargnames, p.proargtypes::oid[], p.proargmodes::text[]) WITH ORDINALITY AS x(name, type, mode, i) ON true "
        "WHERE p.prokind = 'p' AND n.nspname = ANY (pg_catalog.current_schemas(false)) AND n.nspname <> 'public' "
        "ORDER BY array_position(pg_catalog.current_schemas(false), n.nspname), p.oid, x.i"));
    ServerProcedure found;
    // There is one row per parameter, in order, and a single row with a null name for a procedure
    // without any, which the left join keeps. The rows follow the search path, so the first name
    // that matches is the one an unqualified call would reach.
    for (int i = 0; i < PQntuples(r.get()); ++i) {
        const QString schema = QString::fromUtf8(PQgetvalue(r.get(), i, 0));
        const QString name = QString::fromUtf8(PQgetvalue(r.get(), i, 1));
        if (tsql::fold(name) != wanted)
            continue;
        if (found.name.isEmpty()) {
            found.schema = schema;
            found.name = name;
        } else if (found.schema != schema || found.name != name) {
            break;  // the first of the search order
        }
        if (!PQgetisnull(r.get(), i, 2))
            found.parameters.push_back({QString::fromUtf8(PQgetvalue(r.get(), i, 2)), QString::fromUtf8(PQgetvalue(r.get(), i, 3)),
                                        QByteArray(PQgetvalue(r.get(), i, 4)) != "i"});
    }
    return found;
}

bool PostgresSession::callServerProcedure(Connection &c, const QString &procedure, QVariantMap &inputs, QVariantMap &outputs)
{
    const ServerProcedure p = serverProcedure(c, procedure);
    if (p.name.isEmpty())
        return false;
    // its parameters are "@name" ("@@name" for the outputs of the calling contract); a call
    // names them without the first "@", or by position
    QStringList arguments;
    QVariantList values;
    QSet<QString> taken;
    for (qsizetype i = 0; i < qsizetype(p.parameters.size()); ++i) {
        const ServerProcedure::Parameter &a = p.parameters[size_t(i)];
        // One "@" is taken off: "@id" is matched by id and "@@msg" by @msg.
        const QString key = a.name.startsWith(u'@') ? a.name.mid(1) : a.name;
        std::optional<QVariant> value;
        // An input fits by name or by its place counted from 1, so "2" fills the second parameter.
        // What was used is noted in taken, which finds the leftovers below.
        for (auto it = inputs.cbegin(); it != inputs.cend(); ++it)
            if (tsql::fold(it.key()) == tsql::fold(key) || it.key() == QString::number(i + 1)) {
                value = it.value();
                taken.insert(it.key());
            }
        if (!value)
            continue;  // its default
        values.append(*value);
        // Gives, for example, "@id" => $1::integer. Naming the parameter lets others be left to
        // their defaults, and the cast settles the type of a value that was sent as untyped text.
        arguments << quoteIdentifier(a.name) + QStringLiteral(" => $") + QString::number(values.size()) + QStringLiteral("::") + a.type;
    }
    // An input that fits no parameter is refused before anything runs; ignoring it would let the
    // procedure work with a default the caller did not mean.
    for (auto it = inputs.cbegin(); it != inputs.cend(); ++it)
        if (!taken.contains(it.key()))
            throw Error(QStringLiteral("@%1 is not a parameter for procedure %2.").arg(it.key(), p.name), ErrorCategory::Syntax, 0, 8145);
    CurrentScope scope(*this, &c);
    useSearchPath(c);
    ResultPtr r = run(QStringLiteral("CALL ") + quoteIdentifier(p.schema) + u'.' + quoteIdentifier(p.name) + u'('
                          + arguments.join(QStringLiteral(", ")) + u')',
                      values);
    // CALL answers with one row that holds the output parameters. A procedure without outputs
    // gives no row, and outputs stays as it was.
    if (PQresultStatus(r.get()) == PGRES_TUPLES_OK && PQntuples(r.get()) == 1)
        for (int i = 0; i < PQnfields(r.get()); ++i) {
            const QString name = QString::fromUtf8(PQfname(r.get(), i));
            outputs.insert(name, columnValue(r.get(), 0, i));  // "@@msg", as a dataset's parameter
        }
    return true;
}

const Dialect &PostgresSession::dialect() const
{
    // The dialect has no state, so one object serves the sessions of the process.
    static const PostgresDialect d;
    return d;
}

RowWritten PostgresSession::writeRow(Connection &c, const RowWrite &w)
{
    // a write without a key would reach every row of the table
    if (w.op != RowWrite::Op::Insert && w.key.isEmpty())
        throw Error(QStringLiteral("Não há colunas que localizem a linha da tabela '%1'").arg(w.table));
    CurrentScope scope(*this, &c);
    const QString table = quoteIdentifier(w.schema) + u'.' + quoteIdentifier(w.table);
    QVariantList values;
    QString sql;
    // Adds a value and returns its marker, which keeps numbers and list in step. An update of two
    // columns by one key gives $1 and $2 in SET and $3 in WHERE.
    auto mark = [&values](const QVariant &v) {
        values.append(v);
        return u'$' + QString::number(values.size());
    };
    auto where = [&] {
        QStringList terms;
        for (qsizetype i = 0; i < w.key.size(); ++i) {
            const QVariant v = w.keyValues.value(i);
            // a null finds a null; "IS NOT DISTINCT FROM" would keep the key's index unused
            terms << (v.isNull() ? quoteIdentifier(w.key[i]) + QStringLiteral(" IS NULL")
                                 : quoteIdentifier(w.key[i]) + QStringLiteral(" = ") + mark(v));
        }
        // The check columns must still have the values given for them. If another workstation
        // changed one, the row is not matched and rowsAffected comes back 0, which is how the
        // caller learns of it.
        for (qsizetype i = 0; i < w.check.size(); ++i) {
            const QVariant v = w.checkValues.value(i);
            terms << (v.isNull() ? quoteIdentifier(w.check[i]) + QStringLiteral(" IS NULL")
                                 : quoteIdentifier(w.check[i]) + QStringLiteral(" = ") + mark(v));
        }
        return terms.join(QStringLiteral(" AND "));
    };
    QString identity;
    switch (w.op) {
    case RowWrite::Op::Insert: {
        // The identity column is known from the catalogue and not from the caller, who need not
        // name it to get its value back.
        if (const auto info = tableInfo(w.schema, w.table))
            for (const ColumnInfo &col : info->columns)
                if (col.identity)
                    identity = col.name;
        QStringList names, marks;
        for (qsizetype i = 0; i < w.columns.size(); ++i) {
            names << quoteIdentifier(w.columns[i]);
            marks << mark(w.values.value(i));
        }
        // An empty column list is not valid SQL here, so a row of defaults alone has its own form.
        // A value missing from w.values is written as a null.
        sql = names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                              : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(u','), marks.join(u','));
        // The identity goes first and the columns to read back follow in the caller's order; the
        // reading at the end counts on exactly this sequence. RETURNING gives what was stored,
        // defaults and trigger changes included, without a second query.
        QStringList returning;
        if (!identity.isEmpty())
            returning << quoteIdentifier(identity);
        for (const QString &n : w.readBack)
            returning << quoteIdentifier(n);
        if (!returning.isEmpty())
            sql += QStringLiteral(" RETURNING ") + returning.join(u',');
        break;
    }
    case RowWrite::Op::Update: {
        QStringList sets;
        for (qsizetype i = 0; i < w.columns.size(); ++i)
            sets << quoteIdentifier(w.columns[i]) + QStringLiteral(" = ") + mark(w.values.value(i));
        // With no column to set the statement would not be valid, so nothing is sent and the
        // result is an empty one.
        if (sets.isEmpty())
            return {};
        // Both texts are put in by one arg() call, so a percent sign in a table or column name is
        // not taken for a place to fill.
        sql = QStringLiteral("UPDATE %1 SET %2").arg(table, sets.join(QStringLiteral(", ")));
        sql += QStringLiteral(" WHERE ") + where();
        break;
    }
    case RowWrite::Op::Delete:
        sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where());
        break;
    }
    ResultPtr r = run(sql, values);
    RowWritten out;
    out.rowsAffected = QByteArray(PQcmdTuples(r.get())).toInt();
    if (w.op == RowWrite::Op::Insert && PQntuples(r.get()) > 0) {
        int column = 0;
        // Steps past the identity if there was one, so the loop below starts at the first column
        // to read back.
        if (!identity.isEmpty())
            out.identity = columnValue(r.get(), 0, column++).toLongLong();
        for (; column < PQnfields(r.get()); ++column)
            out.readBack.append(columnValue(r.get(), 0, column));
    }
    return out;
}

}
