/*
 * Wraps the SQLite C interface: prepared statements, conversion between QVariant and the engine's
 * values, checks of database files, and the turning of engine errors into Error. Failed calls end
 * in fail or exec, which throw what engineError builds from SQLite's code and English message.
 * When the code means a damaged file, engineError goes on to checkDatabaseFile, through
 * damagedFilesOf, to find which of the handle's files is the bad one. The file checks themselves
 * return their problems as texts.
 */
#include "platform/db/Sqlite_p.h"

#include "platform/db/Dialect.h"
#include "platform/db/Procedures.h"
#include "platform/db/SqliteProvider.h"
#include "platform/db/SqliteServer.h"
#include "platform/db/tsql/Functions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace db::sqlite {

// Only the first statement of the text is prepared, since the tail is not asked for. A text of
// nothing but spaces or comments gives a null stmt_ without an error; step() then returns false
// and columnCount() 0. When fail throws here the destructor does not run, and need not: SQLite
// leaves the handle null on an error.
Stmt::Stmt(sqlite3 *db, const QString &sql) : db_(db)
{
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &stmt_, nullptr) != SQLITE_OK)
        fail(db);
}

Stmt::~Stmt()
{
    sqlite3_finalize(stmt_);
}

// The index counts from 1, as SQLite's parameters do, and the return value lets binds be chained.
// Once stepped, the statement must be reset before it is bound again, or SQLite refuses and
// bindValue throws.
Stmt &Stmt::bind(int index, const QVariant &v)
{
    bindValue(stmt_, index, v);
    return *this;
}

// True with a row to read, false at the end; any other code, a busy database included, throws
// through fail.
bool Stmt::step()
{
    if (!stmt_)
        return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail(db_);
}

// The bindings are cleared too: a parameter not bound again before the next step is NULL, not its
// last value.
void Stmt::reset()
{
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

QVariant Stmt::value(int column) const
{
    return columnValue(stmt_, column);
}

// sqlite3_column_text comes before sqlite3_column_bytes because it may convert the value, and the
// length must be that of the converted text. A NULL comes out as an empty text.
QString Stmt::text(int column) const
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt_, column));
    return QString::fromUtf8(text, text ? sqlite3_column_bytes(stmt_, column) : 0);
}

int Stmt::columnCount() const
{
    return stmt_ ? sqlite3_column_count(stmt_) : 0;
}

namespace {

// "no such table: main.DOCREC" with its prefix gives "DOCREC"; a schema name other than main
// stays.
QString afterColon(const QString &msg, const char *prefix)
{
    QString rest = msg.mid(int(qstrlen(prefix))).trimmed();
    if (rest.startsWith(QLatin1String("main.")))
        rest = rest.mid(5);
    return rest;
}

// "T.A, T.B" (what a unique or not-null refusal names) -> the table T and the columns A, B.
void constraintColumns(const QString &list, QString &table, QStringList &columns)
{
    for (const QString &part : list.split(u',', Qt::SkipEmptyParts)) {
        const QString item = part.trimmed();
        // The last dot parts off the column, and of what stands before it only the last part is
        // the table, so "main.T.A" also gives T and A. The first item that has a dot sets the
        // table.
        const qsizetype dot = item.lastIndexOf(u'.');
        if (dot <= 0)
            continue;
        if (table.isEmpty())
            table = item.left(dot).section(u'.', -1);
        columns << item.mid(dot + 1);
    }
}

}

// The text follows the number of files: with none it names no file, with one it calls that file
// damaged, with several it says that one of them is. The engine's own message is kept apart from
// the text shown.
Error damagedFileError(const QStringList &files, int code, const QString &engineMessage)
{
    QStringList shown;
    for (const QString &f : files)
        shown << u'"' + QDir::toNativeSeparators(QFileInfo(f).absoluteFilePath()) + u'"';
    const QString text =
        shown.isEmpty() ? QStringLiteral("Um arquivo do banco de dados está danificado. Verifique a pasta do servidor com o "
                                         "programa do servidor e restaure o danificado de uma cópia de segurança.")
        : shown.size() == 1
            ? QStringLiteral("O arquivo do banco de dados %1 está danificado. Restaure-o de uma cópia de segurança.").arg(shown.front())
            : QStringLiteral("Um dos arquivos do banco de dados (%1) está danificado. Verifique-os com o programa do servidor "
                             "e restaure o danificado de uma cópia de segurança.")
                  .arg(shown.join(QStringLiteral(", ")));
    Error e(text, ErrorCategory::Damaged, code, 824);
    e.setEngineMessage(engineMessage);
    e.setSource(QStringLiteral("SQLite"));
    return e;
}

namespace {

// A single constant, because damagedFilesOf recognises a busy file by comparing this very text,
// and a busy file must not be reported as damaged.
const QString kEmUso = QStringLiteral("o arquivo está em uso por outra estação e não pôde ser verificado");

// The files of a handle (its main database and those attached), and among them the ones
// that fail their check, each on a handle of its own so the session's rights and locks stay
// out of it.
QStringList damagedFilesOf(sqlite3 *db)
{
    QStringList files;
    // sqlite3_db_name gives null past the last database, which ends the loop. The temp schema is
    // passed over, and so is a database with an empty file name, such as one held in memory.
    for (int i = 0; const char *schema = sqlite3_db_name(db, i); ++i) {
        const char *file = sqlite3_db_filename(db, schema);
        if (qstrcmp(schema, "temp") != 0 && file && *file)
            files << QFile::decodeName(file);
    }
    // A single file needs no check: the error can only have come from it.
    if (files.size() <= 1)
        return files;
    QStringList damaged;
    for (const QString &f : files) {
        const QStringList problems = checkDatabaseFile(f);
        if (!problems.isEmpty() && problems != QStringList{kEmUso})
            damaged << f;
    }
    // When the checks single out no file, all are returned and the message speaks of one among
    // them.
    return damaged.isEmpty() ? files : damaged;
}

}

// Lets a caller tell a busy file from a damaged one by comparing a problem with this text.
const QString &fileInUseProblem() { return kEmUso; }

// Goes from the cheap tests to the engine's own check, and returns the first obstacle or the list
// of what quick_check found. An empty list means that nothing was found or that the abandon flag
// turned true; a caller that passes the flag must look at it to tell the two apart.
QStringList checkDatabaseFile(const QString &file, int maxProblems, const std::atomic<bool> *abandon)
{
    if (abandon && abandon->load())
        return {};
    const QFileInfo info(file);
    if (!info.isFile())
        return {QStringLiteral("o arquivo não existe")};
    // SQLite takes a file of 0 bytes for a new, empty database, so the engine's check would find
    // nothing wrong with it.
    if (info.size() == 0)
        return {QStringLiteral("o arquivo está vazio (0 bytes)")};
    {
        QFile f(file);
        // The length is given because the header ends in a NUL: 15 characters and the NUL make the
        // 16 bytes compared.
        static const QByteArray magic("SQLite format 3\0", 16);
        if (!f.open(QIODevice::ReadOnly))
            return {QStringLiteral("o arquivo não pode ser lido")};
        if (f.read(magic.size()) != magic)
            return {QStringLiteral("o arquivo não é um banco de dados SQLite")};
    }
    sqlite3 *h = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 can hand back a handle even when it fails, and that handle must be
        // closed.
        sqlite3_close(h);
        return {QStringLiteral("o arquivo não pode ser aberto")};
    }
    sqlite3_busy_timeout(h, 2000);
    // The engine calls the handler about every 1000 of its instructions, and a 1 returned
    // interrupts the running step, so a long check stops soon after the flag is set. The flag must
    // outlive the check.
    if (abandon)
        sqlite3_progress_handler(
            h, 1000, [](void *flag) { return static_cast<const std::atomic<bool> *>(flag)->load() ? 1 : 0; },
            const_cast<std::atomic<bool> *>(abandon));
    // the indexes are ordered by the program's collation, and checked with it
    tsql::installFunctions(h);
    for (const FunctionInstaller &install : functionInstallers())
        install(h);
    QStringList problems;
    sqlite3_stmt *s = nullptr;
    // A limit of 0 or less is raised to 1. quick_check answers with the one row "ok" when it finds
    // nothing, which the loop skips.
    const QByteArray sql = "PRAGMA quick_check(" + QByteArray::number(std::max(1, maxProblems)) + ")";
    int rc = sqlite3_prepare_v2(h, sql.constData(), -1, &s, nullptr);
    static const QRegularExpression pagina(QStringLiteral("[Pp]age (\\d+)"));
    if (rc == SQLITE_OK)
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            const QString line = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)));
            if (line == QLatin1String("ok"))
                continue;
            // "Page 7: never used" becomes "página 7 danificada (Page 7: never used)"; a line with
            // no page number is reported as damaged structure. Only the first page a line names is
            // picked out.
            const QRegularExpressionMatch m = pagina.match(line);
            problems << (m.hasMatch() ? QStringLiteral("página %1 danificada (%2)").arg(m.captured(1), line)
                                      : QStringLiteral("estrutura danificada (%1)").arg(line));
        }
    // rc holds the prepare's error when the check never started, or the step's when it broke off.
    // After an abandon the interruption is no problem of the file, and what was found until then
    // is returned.
    if (rc != SQLITE_DONE && !(abandon && abandon->load())) {
        // The low byte is the primary code: SQLITE_BUSY_RECOVERY is 261, and 261 & 0xff is 5,
        // SQLITE_BUSY.
        const int code = sqlite3_extended_errcode(h) & 0xff;
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
            problems << kEmUso;
        else if (code == SQLITE_NOTADB)
            problems << QStringLiteral("o arquivo não é um banco de dados SQLite");
        else
            problems << QStringLiteral("o arquivo não pode ser lido inteiro (%1)").arg(QString::fromUtf8(sqlite3_errmsg(h)));
    }
    sqlite3_finalize(s);
    sqlite3_close(h);
    return problems;
}

// One entry for each *.db file directly in the folder, sorted by name; a file without problems is
// there too, with an empty list. A folder that does not exist gives an empty vector.
std::vector<FileCheck> checkFolder(const QString &folder)
{
    std::vector<FileCheck> out;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("*.db")}, QDir::Files, QDir::Name)) {
        const QString file = dir.filePath(name);
        out.push_back({file, checkDatabaseFile(file)});
    }
    return out;
}

// Needs the extended code: the switch tells the kinds of constraint apart by it, and only the
// default case goes by its low byte. The table, columns and constraint stay empty where the
// message does not name them. db serves only to find the files of a damaged database and may be
// null.
Error engineError(int code, const QString &engineMessage, sqlite3 *db)
{
    // Whatever statement met it, a damaged file is the operator's news, never the engine's text.
    if ((code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB)
        return damagedFileError(db ? damagedFilesOf(db) : QStringList{}, code, engineMessage);

    const QString &msg = engineMessage;
    ErrorCategory category = ErrorCategory::Other;
    int number = 0;
    QString text = msg;
    QString table, constraint;
    QStringList columnList;
    switch (code) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE: {
        category = ErrorCategory::UniqueKey;
        number = 2627;
        // "UNIQUE constraint failed: T.A, T.B", or "...: index 'X'" for an index on expressions
        const QString columns = msg.section(u':', 1).trimmed();
        // The seven characters of "index '" are skipped and the closing quote is cut, so "index
        // 'X'" gives X. Such a message names no table, and the index takes its place in the text.
        if (columns.startsWith(QLatin1String("index '"))) {
            constraint = columns.mid(7).chopped(columns.endsWith(u'\'') ? 1 : 0);
        } else {
            constraintColumns(columns, table, columnList);
        }
        // For "T.A, T.B" the text ends in "object 'dbo.T' (T.A, T.B)." All three texts go in with
        // one arg call, so a % in a name is not taken for a place to fill.
        text = QStringLiteral("Violation of %1 constraint. Cannot insert duplicate key in object 'dbo.%2' (%3).")
                   .arg(code == SQLITE_CONSTRAINT_PRIMARYKEY ? QStringLiteral("PRIMARY KEY") : QStringLiteral("UNIQUE KEY"),
                        table.isEmpty() ? constraint : table, columns);
        break;
    }
    // SQLite's message for a foreign key names neither table nor constraint, so the text covers
    // both directions and the names stay empty.
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        category = ErrorCategory::ForeignKey;
        number = 547;
        text = QStringLiteral("The statement conflicted with a FOREIGN KEY constraint: the row refers to a row that does "
                              "not exist, or other rows still refer to it.");
        break;
    case SQLITE_CONSTRAINT_NOTNULL: {
        category = ErrorCategory::NotNull;
        number = 515;
        // "NOT NULL constraint failed: T.A" gives the table T and the column A; with no column in
        // the message, value(0) below yields an empty text.
        constraintColumns(msg.section(u':', 1).trimmed(), table, columnList);
        text = QStringLiteral("Cannot insert the value NULL into column '%1', table '%2'; column does not allow nulls.")
                   .arg(columnList.value(0), table);
        break;
    }
    case SQLITE_CONSTRAINT_CHECK:
        category = ErrorCategory::Check;
        number = 547;
        constraint = msg.section(u':', 1).trimmed();
        text = QStringLiteral("The statement conflicted with the CHECK constraint '%1'.").arg(constraint);
        break;
    case SQLITE_AUTH:
        category = ErrorCategory::Permission;
        number = 229;
        text = QStringLiteral("Permissão negada.");
        break;
    default:
        // Constraint kinds without a case above keep the engine's text. A RAISE(ABORT, ...) in a
        // trigger comes this way, so its own words become the message: 1811 & 0xff is 19,
        // SQLITE_CONSTRAINT.
        if ((code & 0xff) == SQLITE_CONSTRAINT) {
            category = ErrorCategory::Constraint;
            number = 547;
        } else if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED) {
            category = ErrorCategory::Busy;
            number = 1222;
            text = QStringLiteral("O banco de dados está sendo usado por outra estação de trabalho. "
                                  "Aguarde alguns instantes e tente novamente.");
        } else if ((code & 0xff) == SQLITE_FULL) {
            // neither names a field: the operator reads them as they are
            number = 1105;
            text = QStringLiteral("Não há espaço em disco para gravar no banco de dados. "
                                  "Libere espaço no disco do servidor e tente novamente.");
        } else if ((code & 0xff) == SQLITE_READONLY) {
            number = 3906;
            text = QStringLiteral("O banco de dados está somente para leitura: não foi possível gravar. "
                                  "Verifique a permissão de gravação na pasta do servidor.");
        } else if (msg.startsWith(QLatin1String("no such table:"))) {
            // Missing objects and syntax errors share the plain SQLITE_ERROR code, so from here on
            // the wording of the message is all that tells them apart.
            category = ErrorCategory::MissingObject;
            number = 208;
            text = QStringLiteral("Invalid object name '%1'.").arg(afterColon(msg, "no such table:"));
        } else if (msg.startsWith(QLatin1String("no such column:"))) {
            category = ErrorCategory::MissingObject;
            number = 207;
            // "no such column: c.NOME" gives NOME: whatever stands before the last dot is dropped.
            text = QStringLiteral("Invalid column name '%1'.").arg(afterColon(msg, "no such column:").section(u'.', -1));
        } else if (msg.startsWith(QLatin1String("ambiguous column name:"))) {
            category = ErrorCategory::Syntax;
            number = 209;
            text = QStringLiteral("Ambiguous column name '%1'.").arg(afterColon(msg, "ambiguous column name:").section(u'.', -1));
        } else if (msg.startsWith(QLatin1String("no such function:"))) {
            category = ErrorCategory::MissingObject;
            number = 195;
            text = QStringLiteral("'%1' is not a recognized built-in function name.").arg(afterColon(msg, "no such function:"));
        } else if (msg.contains(QLatin1String("syntax error")) || msg.startsWith(QLatin1String("incomplete input"))) {
            // Only the category and number are set; the text stays the engine's.
            category = ErrorCategory::Syntax;
            number = 102;
        }
    }
    Error e(text, category, code, number);
    e.setEngineMessage(msg);
    e.setSource(QStringLiteral("SQLite"));
    e.setConstraint(table, columnList, constraint);
    return e;
}

// Always throws, and step() relies on that to end there. The code and message are those of the
// last call on the handle, so nothing else may run on db between the failure and this call, or
// another error is reported.
void fail(sqlite3 *db, const QString &context)
{
    Error e = db ? engineError(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)), db)
                 : Error(QStringLiteral("falha do SQLite"));
    if (!context.isEmpty()) {
        // A context needs a new Error with the longer message, and the details are copied over one
        // by one: one left out here would be lost whenever a context is given.
        Error withContext(context + QStringLiteral(": ") + e.message(), e.category(), e.nativeCode(), e.number());
        withContext.setEngineMessage(e.engineMessage());
        withContext.setSource(e.source());
        withContext.setConstraint(e.table(), e.columns(), e.constraintName());
        throw withContext;
    }
    throw e;
}

// Runs the statements of the text in turn and stops at the first that fails; those before it keep
// their effect unless a surrounding transaction is rolled back. Rows are dropped, as no callback
// is given.
void exec(sqlite3 *db, const QString &sql)
{
    char *err = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        // err is SQLite's memory: it is copied into msg and freed before the throw leaves the
        // function.
        const QString msg = QString::fromUtf8(err ? err : sqlite3_errmsg(db));
        sqlite3_free(err);
        throw engineError(sqlite3_extended_errcode(db), msg, db);
    }
}

// A double quote inside the name is doubled: a"b gives "a""b". Names cannot be bound as
// parameters, so one that goes into SQL text has to be quoted.
QString quoteIdentifier(const QString &name)
{
    QString n = name;
    n.replace(u'"', QLatin1String("\"\""));
    return u'"' + n + u'"';
}

// The same for a text value, with single quotes: d'agua gives 'd''agua'.
QString quoteLiteral(const QString &text)
{
    QString t = text;
    t.replace(u'\'', QLatin1String("''"));
    return u'\'' + t + u'\'';
}

namespace {

// With its length: a text holding a NUL reaches SQLite whole. A short text's UTF-8 is made
// on the stack, so the engine's copy is its only allocation; a lone surrogate is left to
// QString::toUtf8, so every text reaches the engine as that makes it.
int bindText(sqlite3_stmt *stmt, int index, QStringView text)
{
    constexpr qsizetype kOnStack = 256;
    if (text.size() <= kOnStack) {
        // Three bytes a unit are enough: a unit alone takes at most 3, and a surrogate pair takes
        // 4 for its two units, so 256 units never pass 768 bytes.
        char buffer[kOnStack * 3];
        char *out = buffer;
        const char16_t *p = text.utf16();
        const char16_t *const end = p + text.size();
        for (; p < end; ++p) {
            const char32_t u = *p;
            if (u < 0x80) {
                *out++ = char(u);
            } else if (u < 0x800) {
                *out++ = char(0xC0 | (u >> 6));
                *out++ = char(0x80 | (u & 0x3F));
            } else if (u < 0xD800 || u > 0xDFFF) {
                *out++ = char(0xE0 | (u >> 12));
                *out++ = char(0x80 | ((u >> 6) & 0x3F));
                *out++ = char(0x80 | (u & 0x3F));
            } else if (u < 0xDC00 && p + 1 < end && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
                // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600; the extra ++p steps
                // over its second half.
                const char32_t c = 0x10000 + ((u - 0xD800) << 10) + (char32_t(p[1]) - 0xDC00);
                ++p;
                *out++ = char(0xF0 | (c >> 18));
                *out++ = char(0x80 | ((c >> 12) & 0x3F));
                *out++ = char(0x80 | ((c >> 6) & 0x3F));
                *out++ = char(0x80 | (c & 0x3F));
            } else {
                // Leaves p short of end, so the bytes made so far are dropped and the whole text
                // is converted again below.
                break;
            }
        }
        // An empty text is bound as '' and not as NULL, because buffer is never a null pointer.
        // SQLITE_TRANSIENT makes the engine copy the bytes at once, before the buffer goes out of
        // scope.
        if (p == end)
            return sqlite3_bind_text64(stmt, index, buffer, sqlite3_uint64(out - buffer), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    const QByteArray utf8 = text.toUtf8();
    return sqlite3_bind_text64(stmt, index, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// The engine's count of the memory it holds takes a lock of the whole process at every
// allocation and release; nothing here reads it or sets a heap limit. Set before its first use.
[[maybe_unused]] const int kEngineConfigured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);

}

// A null or invalid variant becomes NULL whatever its type; the others go by their type. A bind
// the engine refuses, such as an index out of range, throws.
void bindValue(sqlite3_stmt *stmt, int index, const QVariant &v)
{
    int rc = SQLITE_OK;
    if (!v.isValid() || v.isNull()) {
        rc = sqlite3_bind_null(stmt, index);
    } else {
        switch (v.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int(stmt, index, v.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
            rc = sqlite3_bind_int64(stmt, index, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt, index, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            rc = sqlite3_bind_blob64(stmt, index, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDate:
            // A date goes in as the start of its day, in the text form of a QDateTime, so bound
            // dates and moments share one form.
            rc = bindText(stmt, index, isoDateTime(v.toDate().startOfDay()));
            break;
        case QMetaType::QDateTime:
            rc = bindText(stmt, index, isoDateTime(v.toDateTime()));
            break;
        case QMetaType::QTime:
            rc = bindText(stmt, index, v.toTime().toString(QStringLiteral("HH:mm:ss")));
            break;
        case QMetaType::QString:
            // typeId() has just shown that the variant holds a QString, so it is read in place
            // without a copy.
            rc = bindText(stmt, index, *static_cast<const QString *>(v.constData()));
            break;
        default:
            rc = bindText(stmt, index, v.toString());
        }
    }
    if (rc != SQLITE_OK)
        fail(sqlite3_db_handle(stmt));
}

// Goes by the storage class of the value in this row, not by the column's declared type, so one
// column may give different types from row to row. A bool written through bindValue does not come
// back as a bool, nor a date as a date. Texts and blobs are copied, because the engine's memory
// for them is good only until the next step.
QVariant columnValue(sqlite3_stmt *stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, column));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, column)),
                                          sqlite3_column_bytes(stmt, column)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, column)),
                                   sqlite3_column_bytes(stmt, column)));
    default:
        return QVariant();
    }
}

// The same mapping as columnValue for the arguments of an SQL function; the copies let the
// QVariant outlive the call, which the engine's values do not.
QVariant functionArgument(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(v));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_value_blob(v)), sqlite3_value_bytes(v)));
    default:
        return QVariant();
    }
}

// Sets the result of an SQL function from a QVariant, the way back from functionArgument. Each
// branch ends in one sqlite3_result call, after which the engine holds its own copy or owns the
// buffer.
void resultValue(sqlite3_context *ctx, const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return sqlite3_result_null(ctx);
    switch (v.typeId()) {
    case QMetaType::Bool:
        return sqlite3_result_int(ctx, v.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return sqlite3_result_int64(ctx, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_result_double(ctx, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return sqlite3_result_blob64(ctx, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QDate:
        // Dates and moments are turned into their text and passed through this function again.
        return resultValue(ctx, isoDate(v.toDate()));
    case QMetaType::QDateTime:
        return resultValue(ctx, isoDateTime(v.toDateTime()));
    case QMetaType::QString: {
        // a plain ASCII text goes straight into the engine's own buffer, which it frees
        const QString &s = *static_cast<const QString *>(v.constData());
        const qsizetype n = s.size();
        // One byte for each character and one for the closing NUL. If the memory cannot be had,
        // the conversion through toUtf8 below serves instead.
        if (char *p = static_cast<char *>(sqlite3_malloc64(sqlite3_uint64(n) + 1))) {
            const char16_t *u = reinterpret_cast<const char16_t *>(s.utf16());
            qsizetype i = 0;
            for (; i < n && u[i] < 0x80; ++i)
                p[i] = char(u[i]);
            // Passing sqlite3_free gives p to the engine, so only the other path frees it here.
            // "São" stops at i = 1: p is freed and the text goes through toUtf8 as 4 bytes.
            if (i == n) {
                p[n] = '\0';
                return sqlite3_result_text64(ctx, p, sqlite3_uint64(n), sqlite3_free, SQLITE_UTF8);
            }
            sqlite3_free(p);
        }
        const QByteArray t = s.toUtf8();
        // t is gone once this returns, so the engine is told to take a copy.
        return sqlite3_result_text(ctx, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray t = v.toString().toUtf8();
        return sqlite3_result_text(ctx, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    }
}

}
