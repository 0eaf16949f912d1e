#include "platform/db/tsql/Emitter_p.h"
#include "platform/db/tsql/Functions.h"
#include "platform/db/tsql/TranslationError.h"
#include <QRegularExpression>
#include <sqlite3.h>

namespace db::tsql::detail {

namespace {

bool plainWord(const QString &s)
{
    if (s.isEmpty() || !(s[0].isLetter() || s[0] == u'_'))
        return false;
    for (QChar c : s)
        if (!(c.isLetterOrNumber() || c == u'_'))
            return false;
    return true;
}

bool oneOf(const Token &t, std::initializer_list<const char *> words)
{
    for (const char *w : words)
        if (t.word(w))
            return true;
    return false;
}

// Words that end an expression or a clause and so never stand as an implicit alias.
const std::initializer_list<const char *> kReserved = {
    "FROM", "WHERE", "GROUP", "HAVING", "ORDER", "UNION", "EXCEPT", "INTERSECT", "INTO", "ON",
    "JOIN", "INNER", "LEFT", "RIGHT", "FULL", "CROSS", "OUTER", "AND", "OR", "NOT", "WITH",
    "OPTION", "FOR", "SELECT", "INSERT", "UPDATE", "DELETE", "SET", "VALUES", "WHEN", "THEN",
    "ELSE", "END", "AS", "ASC", "DESC", "EXEC", "EXECUTE", "CREATE", "DROP", "ALTER", "GRANT",
    "DENY", "REVOKE", "IF", "DECLARE", "BEGIN", "COMMIT", "ROLLBACK", "TRUNCATE", "PRINT",
    "WHILE", "RETURN", "COLLATE", "IS", "IN", "LIKE", "BETWEEN", "APPLY", "USE", "DEFAULT",
    "OUTPUT", "OUT", "GO", "BY", "CASE", "NULL", "TO", "ALL", "DISTINCT", "TOP", "CURSOR",
    "FETCH", "OPEN", "CLOSE", "DEALLOCATE", "RAISERROR", "GOTO", "WAITFOR", "BREAK", "CONTINUE",
    "MERGE", "SAVE", "EXISTS", "ESCAPE", "TRAN", "TRANSACTION"};

// Words that begin a statement of their own.
const std::initializer_list<const char *> kStatementStart = {
    "SELECT", "INSERT", "UPDATE", "DELETE", "CREATE", "DROP", "ALTER", "GRANT", "DENY",
    "REVOKE", "SET", "EXEC", "EXECUTE", "DECLARE", "IF", "WHILE", "BEGIN", "COMMIT",
    "ROLLBACK", "TRUNCATE", "PRINT", "RETURN", "USE", "WITH", "RAISERROR", "GOTO", "OPEN",
    "CLOSE", "FETCH", "DEALLOCATE", "WAITFOR", "BREAK", "CONTINUE", "MERGE", "SAVE", "ELSE",
    "END", "BACKUP", "RESTORE", "DBCC", "KILL", "SHUTDOWN", "BULK", "CHECKPOINT", "RECONFIGURE",
    "READTEXT", "WRITETEXT", "UPDATETEXT"};

}

QString quoteName(const QString &name)
{
    if (name.contains(QChar(0)))
        throw TranslationError(QStringLiteral("Nome inválido no comando SQL: contém o caractere nulo"));
    const QByteArray utf8 = name.toUtf8();
    // SQLite reads a bare true or false that names no column as a constant; the server has
    // no such constant, so the name is quoted and an unknown one stays an error
    const bool constante = name.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0;
    if (plainWord(name) && !constante && !sqlite3_keyword_check(utf8.constData(), int(utf8.size())))
        return name;
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString quoteSchema(const QString &schema)
{
    QString q = schema;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString quoteArgument(const QString &value)
{
    QString q = value;
    q.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

QString quoteString(const QString &value)
{
    if (!value.contains(QChar(0)))
        return quoteArgument(value);
    QStringList parts;
    const QStringList pieces = value.split(QChar(0));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            parts << QStringLiteral("char(0)");
        if (!pieces[i].isEmpty())
            parts << quoteArgument(pieces[i]);
    }
    return QLatin1Char('(') + parts.join(QStringLiteral(" || ")) + QLatin1Char(')');
}

Parser::Nest::Nest(Parser &p) : p_(p)
{
    if (++p_.depth_ > kMaxDepth) {
        --p_.depth_;
        throw TranslationError(QStringLiteral("Comando SQL aninhado demais (mais de %1 níveis): reescreva a consulta ou "
                                              "divida-a em consultas menores")
                                   .arg(kMaxDepth));
    }
}

// ---------------------------------------------------------------- the batch's own tables

void BatchNames::made(const QString &database, const QString &table, const QStringList &columns)
{
    made_.insert(fold(database) + u'\n' + fold(table), Made{table, columns});
}

const BatchNames::Made *BatchNames::find(const QString &database, const QString &table) const
{
    if (made_.isEmpty())
        return nullptr;
    const auto it = made_.constFind(fold(database) + u'\n' + fold(table));
    return it == made_.cend() ? nullptr : &it.value();
}

std::optional<QString> BatchNames::table(const QString &database, const QString &name) const
{
    if (auto known = names_.table(database, name))
        return known;
    if (const Made *m = find(database, name))
        return m->table;
    return std::nullopt;
}

std::optional<QString> BatchNames::column(const QString &database, const QString &table, const QString &name) const
{
    if (auto known = names_.column(database, table, name))
        return known;
    if (const Made *m = find(database, table))
        for (const QString &c : m->columns)
            if (fold(c) == fold(name))
                return c;
    return std::nullopt;
}

void BatchNames::altered(const QString &database, const QString &table)
{
    altered_.insert(fold(database) + u'\n' + fold(table));
}

bool BatchNames::columnNullable(const QString &database, const QString &table, const QString &name) const
{
    // what the batch makes or alters is not yet as the catalogue has it
    if (find(database, table) || (!altered_.isEmpty() && altered_.contains(fold(database) + u'\n' + fold(table))))
        return true;
    return names_.columnNullable(database, table, name);
}

// ---------------------------------------------------------------- tokens

Parser::Parser(const QString &sql, const NameResolver &names)
    : source_(sql), t_(tokenize(sql)), names_(names), em_(emitterFor(names.engine())) {}

QString Parser::quoteName(const QString &name) const
{
    return em_.name(name);
}

QString Parser::quoteString(const QString &value) const
{
    return em_.text(value);
}

const Token &Parser::peek(int k) const
{
    const size_t i = std::min(p_ + size_t(k), t_.size() - 1);
    return t_[i];
}

Token Parser::next()
{
    Token t = peek();
    if (p_ < t_.size() - 1)
        ++p_;
    return t;
}

bool Parser::acceptWord(const char *w)
{
    if (!atWord(w))
        return false;
    next();
    return true;
}

bool Parser::acceptSymbol(const char *s)
{
    if (!atSymbol(s))
        return false;
    next();
    return true;
}

void Parser::expectWord(const char *w)
{
    if (!acceptWord(w))
        syntax();
}

void Parser::expectSymbol(const char *s)
{
    if (!acceptSymbol(s))
        syntax();
}

bool Parser::atName(int k) const
{
    const Token &t = peek(k);
    return t.is(Token::Kind::Quoted) || t.is(Token::Kind::Temp) || (t.is(Token::Kind::Word) && !atReserved(k));
}

bool Parser::atReserved(int k) const
{
    return oneOf(peek(k), kReserved);
}

bool Parser::atStatementEnd() const
{
    return peek().is(Token::Kind::End) || atSymbol(";") || oneOf(peek(), kStatementStart);
}

void Parser::syntax() const
{
    const Token &t = peek();
    if (t.is(Token::Kind::End))
        throw TranslationError(QStringLiteral("Erro de sintaxe no comando SQL: fim inesperado"));
    throw TranslationError(QStringLiteral("Erro de sintaxe no comando SQL perto de '%1' (linha %2)")
                               .arg(source_.mid(t.pos, 30).section(QLatin1Char('\n'), 0, 0))
                               .arg(t.line));
}

void Parser::unsupported(const QString &construct)
{
    throw TranslationError::unsupported(construct);
}

// ---------------------------------------------------------------- statements

std::vector<Statement> Parser::run()
{
    std::vector<Statement> out;
    for (;;) {
        while (acceptSymbol(";")) {}
        if (peek().is(Token::Kind::End))
            break;
        params_.clear();
        refs_.clear();
        deferred_.clear();
        scopes_.clear();
        scope_ = -1;
        functionUses_.clear();
        std::vector<Statement> produced;
        statement(produced);
        for (Statement &s : produced) {
            s.sql = resolve(s.sql);
            s.condition = resolve(s.condition);
            for (const TableFunctionUse &use : functionUses_)
                if (s.sql.contains(use.table) || s.condition.contains(use.table)) {
                    TableFunctionUse resolved = use;
                    for (QString &a : resolved.arguments)
                        a = resolve(a);
                    s.functions.push_back(std::move(resolved));
                }
            s.parameters = params_;
            out.push_back(std::move(s));
        }
        tellMadeByInto();
    }
    return out;
}

void Parser::tellMadeByInto()
{
    if (!madeByInto_)
        return;
    // a column read as it stands is named as the schema spells it, any other by its alias
    QStringList columns;
    for (const DerivedColumn &c : madeByInto_->columns) {
        if (c.star || c.name.isEmpty())
            continue;
        const bool bare = c.type && c.type->op == TypeNode::Op::Column && size_t(c.type->ref) < refs_.size()
                          && c.order == kRefOpen + QString::number(c.type->ref) + kRefClose;
        if (bare) {
            const auto [binding, spelled] = bindingOf(refs_[size_t(c.type->ref)]);
            columns << (binding ? spelled : c.name);
        } else {
            columns << c.name;
        }
    }
    names_.made(madeByInto_->database, madeByInto_->table, columns);
    madeByInto_.reset();
}

Statement Parser::sqlStatement(const QString &sql) const
{
    Statement s;
    s.kind = Statement::Kind::Sql;
    s.sql = sql;
    return s;
}

void Parser::statement(std::vector<Statement> &into)
{
    const Token &t = peek();
    if (t.word("SELECT") || t.symbol("("))
        return selectStatement(into);
    if (t.word("INSERT"))
        return insertStatement(into);
    if (t.word("UPDATE"))
        return updateStatement(into);
    if (t.word("DELETE"))
        return deleteStatement(into);
    if (t.word("CREATE"))
        return createStatement(into);
    if (t.word("DROP"))
        return dropStatement(into);
    if (t.word("ALTER"))
        return alterStatement(into);
    if (t.word("SET"))
        return setStatement(into);
    if (t.word("GRANT") || t.word("DENY") || t.word("REVOKE"))
        return rightsStatement(into);
    if (t.word("EXEC") || t.word("EXECUTE"))
        return procedureCall(into);
    if (t.word("IF"))
        return ifStatement(into);
    if (t.word("WITH"))
        return withStatement(into);
    if (t.word("TRUNCATE")) {
        next();
        expectWord("TABLE");
        const TableRef ref = tableName(multipartName(), false);
        into.push_back(sqlStatement(QStringLiteral("DELETE FROM ") + ref.sql));
        return;
    }
    if (t.word("PRINT")) {
        next();
        expr();
        Statement s;
        s.kind = Statement::Kind::Ignored;
        into.push_back(s);
        return;
    }
    if (t.word("BEGIN") && (atWord("TRAN", 1) || atWord("TRANSACTION", 1)))
        unsupported(QStringLiteral("BEGIN TRANSACTION"));
    if (t.word("BEGIN"))
        unsupported(QStringLiteral("BEGIN ... END"));
    if (t.word("DECLARE") && atWord("CURSOR", 2))
        unsupported(QStringLiteral("CURSOR"));
    if (oneOf(t, kStatementStart))
        unsupported(t.text.toUpper());
    if (t.is(Token::Kind::Word) || t.is(Token::Kind::Quoted))
        return procedureCall(into);
    syntax();
}

void Parser::selectStatement(std::vector<Statement> &into)
{
    QString target;
    bool temp = false;
    const QString q = query(&target, &temp);
    if (target.isEmpty())
        into.push_back(sqlStatement(q));
    else
        into.push_back(sqlStatement((temp ? QStringLiteral("CREATE TEMP TABLE ") : QStringLiteral("CREATE TABLE "))
                                    + target + QStringLiteral(" AS ") + q));
}

void Parser::withStatement(std::vector<Statement> &into)
{
    next();
    QStringList ctes;
    bool recursiva = false;
    do {
        if (!atName())
            syntax();
        ctes_.insert(fold(peek().text));
        const QString nome = quoteName(next().text);
        QString c = nome;
        if (acceptSymbol("(")) {
            QStringList cols;
            do {
                cols << quoteName(next().text);
            } while (acceptSymbol(","));
            expectSymbol(")");
            c += QLatin1Char('(') + cols.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        expectWord("AS");
        expectSymbol("(");
        const QString corpo = query();
        // a CTE that reads itself (a calendar of days) is recursive: PostgreSQL wants the word
        recursiva = recursiva
                    || corpo.contains(QRegularExpression(QStringLiteral("(^|[^\\w\"])") + QRegularExpression::escape(nome)
                                                         + QStringLiteral("($|[^\\w\"])"), QRegularExpression::CaseInsensitiveOption));
        c += QStringLiteral(" AS (") + corpo + QLatin1Char(')');
        expectSymbol(")");
        ctes << c;
    } while (acceptSymbol(","));
    if (!atWord("SELECT"))
        unsupported(QStringLiteral("WITH ... ") + peek().text.toUpper());
    const QString q = query();
    into.push_back(sqlStatement((recursiva ? QStringLiteral("WITH RECURSIVE ") : QStringLiteral("WITH ")) + ctes.join(QStringLiteral(", "))
                                + QLatin1Char(' ') + q));
}

void Parser::insertStatement(std::vector<Statement> &into)
{
    next();
    if (atWord("TOP"))
        unsupported(QStringLiteral("INSERT TOP"));
    acceptWord("INTO");
    const TableRef ref = tableName(multipartName(), false);
    const int previous = scope_;
    const int sc = pushScope();
    current().tables.push_back(ref.binding);
    tableHints();
    QString sql = QStringLiteral("INSERT INTO ") + ref.sql;
    if (atSymbol("(") && !atWord("SELECT", 1)) {
        next();
        QStringList cols;
        do {
            const QStringList parts = multipartName();
            cols << columnRef({}, parts.last(), sc);
        } while (acceptSymbol(","));
        expectSymbol(")");
        sql += QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    if (atWord("OUTPUT"))
        unsupported(QStringLiteral("INSERT ... OUTPUT"));
    popScope(previous);
    if (acceptWord("DEFAULT")) {
        expectWord("VALUES");
        sql += QStringLiteral(" DEFAULT VALUES");
    } else if (acceptWord("VALUES")) {
        QStringList rows;
        do {
            expectSymbol("(");
            QStringList vals;
            do {
                if (acceptWord("DEFAULT"))
                    unsupported(QStringLiteral("DEFAULT em VALUES"));
                vals << expr().s;
            } while (acceptSymbol(","));
            expectSymbol(")");
            rows << QLatin1Char('(') + vals.join(QStringLiteral(", ")) + QLatin1Char(')');
        } while (acceptSymbol(","));
        sql += QStringLiteral(" VALUES ") + rows.join(QStringLiteral(", "));
    } else if (atWord("SELECT") || atSymbol("(")) {
        sql += QLatin1Char(' ') + query();
    } else if (atWord("EXEC") || atWord("EXECUTE")) {
        unsupported(QStringLiteral("INSERT ... EXEC"));
    } else {
        syntax();
    }
    into.push_back(sqlStatement(sql));
}

// Renders the FROM of an UPDATE/DELETE without the target, the target's inner joins moved
// into the conditions; SQLite does not allow the target to repeat in its FROM.
static QString fromWithoutTarget(const std::vector<FromItem> &items, int target, QStringList &conditions)
{
    QString out;
    bool first = true;
    for (size_t i = 0; i < items.size(); ++i) {
        const FromItem &it = items[i];
        const bool inner = it.join.isEmpty() || it.join == QLatin1String(",") || it.join == QLatin1String("INNER JOIN")
                           || it.join == QLatin1String("JOIN") || it.join == QLatin1String("CROSS JOIN");
        if (int(i) == target) {
            if (!inner)
                throw TranslationError::unsupported(QStringLiteral("UPDATE/DELETE com ") + it.join + QStringLiteral(" da tabela alterada"));
            if (!it.on.isEmpty())
                conditions << QLatin1Char('(') + it.on + QLatin1Char(')');
            continue;
        }
        // the item joined to the target: an outer join would keep rows the rewrite drops
        if (!inner && size_t(target) + 1 == i)
            throw TranslationError::unsupported(QStringLiteral("UPDATE/DELETE com ") + it.join + QStringLiteral(" da tabela alterada"));
        if (first) {
            out = it.source;
            if (!it.on.isEmpty())
                conditions << QLatin1Char('(') + it.on + QLatin1Char(')');
            first = false;
            continue;
        }
        if (inner && size_t(target) + 1 == i) {
            // the item joined to the target: its condition may name the target
            out += QStringLiteral(", ") + it.source;
            if (!it.on.isEmpty())
                conditions << QLatin1Char('(') + it.on + QLatin1Char(')');
            continue;
        }
        if (inner) {
            out += QStringLiteral(", ") + it.source;
            if (!it.on.isEmpty())
                conditions << QLatin1Char('(') + it.on + QLatin1Char(')');
        } else {
            out += QLatin1Char(' ') + it.join + QLatin1Char(' ') + it.source;
            if (!it.on.isEmpty())
                out += QStringLiteral(" ON ") + it.on;
        }
    }
    return out;
}

void Parser::updateStatement(std::vector<Statement> &into)
{
    next();
    if (atWord("TOP"))
        unsupported(QStringLiteral("UPDATE TOP"));
    const QStringList targetParts = multipartName();
    const int previous = scope_;
    const int sc = pushScope();
    tableHints();
    expectWord("SET");
    // The SET list is read before FROM; its columns are resolved against the target once known.
    struct Assign { QString column; Ex value; };
    std::vector<Assign> sets;
    const int setScope = pushScope();
    scopes_[size_t(setScope)].parent = -1;
    popScope(sc);
    do {
        if (peek().is(Token::Kind::Variable))
            unsupported(QStringLiteral("UPDATE ... SET @variável"));
        const QStringList parts = multipartName();
        QString col = columnRef({}, parts.last(), setScope);
        QString op = next().text;
        Ex value = expr();
        if (op == QLatin1String("+=") || op == QLatin1String("-=")) {
            // compound assignments of later servers
            unsupported(QStringLiteral("UPDATE ... SET ") + op);
        } else if (op != QLatin1String("=")) {
            syntax();
        }
        sets.push_back({col, value});
    } while (acceptSymbol(","));

    std::vector<FromItem> from;
    if (acceptWord("FROM"))
        from = fromList();
    QString where;
    if (acceptWord("WHERE")) {
        if (atWord("CURRENT"))
            unsupported(QStringLiteral("WHERE CURRENT OF"));
        where = expr().s;
    }
    if (atWord("OPTION"))
        unsupported(QStringLiteral("OPTION"));

    // Which FROM item is the target: its alias or, without alias, its table.
    int target = -1;
    const QString wanted = fold(targetParts.last());
    if (targetParts.size() == 1) {
        for (size_t i = 0; i < from.size() && target < 0; ++i) {
            const FromItem &it = from[i];
            if (it.binding < 0)
                continue;
            const Binding &b = current().tables[size_t(it.binding)];
            if (!b.alias.isEmpty() && fold(b.alias) == wanted)
                target = int(i);
        }
    }
    for (size_t i = 0; i < from.size() && target < 0; ++i) {
        const FromItem &it = from[i];
        if (it.binding < 0)
            continue;
        const Binding &b = current().tables[size_t(it.binding)];
        if (b.alias.isEmpty() && fold(b.table) == fold(tableName(targetParts, false).binding.table))
            target = int(i);
    }

    QString head;
    Binding targetBinding;
    if (target >= 0) {
        targetBinding = current().tables[size_t(from[size_t(target)].binding)];
        if (targetBinding.rendered.isEmpty())
            unsupported(QStringLiteral("UPDATE de uma subconsulta"));
        head = targetBinding.rendered;
        if (!targetBinding.alias.isEmpty())
            head += QStringLiteral(" AS ") + quoteName(targetBinding.alias);
    } else {
        const TableRef ref = tableName(targetParts, false);
        targetBinding = ref.binding;
        head = ref.sql;
        current().tables.push_back(targetBinding);
    }
    scopes_[size_t(setScope)].tables = {targetBinding};

    QStringList conditions;
    QString fromSql;
    if (!from.empty())
        fromSql = target >= 0 ? fromWithoutTarget(from, target, conditions) : joinedFrom(from);
    if (!where.isEmpty())
        conditions << (conditions.isEmpty() ? where : QLatin1Char('(') + where + QLatin1Char(')'));

    QStringList assigns;
    for (const Assign &a : sets)
        assigns << a.column + QStringLiteral(" = ") + a.value.s;
    QString sql = QStringLiteral("UPDATE ") + head + QStringLiteral(" SET ") + assigns.join(QStringLiteral(", "));
    if (!fromSql.isEmpty())
        sql += QStringLiteral(" FROM ") + fromSql;
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    popScope(previous);
    into.push_back(sqlStatement(sql));
}

void Parser::deleteStatement(std::vector<Statement> &into)
{
    next();
    if (atWord("TOP"))
        unsupported(QStringLiteral("DELETE TOP"));
    acceptWord("FROM");
    const QStringList targetParts = multipartName();
    const int previous = scope_;
    pushScope();
    tableHints();
    std::vector<FromItem> from;
    if (acceptWord("FROM"))
        from = fromList();
    QString where;
    if (acceptWord("WHERE")) {
        if (atWord("CURRENT"))
            unsupported(QStringLiteral("WHERE CURRENT OF"));
        where = expr().s;
    }
    const TableRef ref = tableName(targetParts, false);
    QString sql;
    if (from.empty()) {
        current().tables.push_back(ref.binding);
        sql = QStringLiteral("DELETE FROM ") + ref.sql;
        if (!where.isEmpty())
            sql += QStringLiteral(" WHERE ") + where;
    } else {
        // the rows to delete are those the join finds, by their own address
        QString exposed, table = ref.sql;
        const QString wanted = fold(targetParts.last());
        for (const Binding &b : current().tables) {
            if (exposed.isEmpty() && targetParts.size() == 1 && !b.alias.isEmpty() && fold(b.alias) == wanted && !b.rendered.isEmpty()) {
                exposed = b.exposed;
                table = b.rendered;
            }
        }
        for (const Binding &b : current().tables)
            if (exposed.isEmpty() && b.alias.isEmpty() && fold(b.table) == fold(ref.binding.table))
                exposed = b.exposed;
        QString select = QStringLiteral("SELECT ");
        if (exposed.isEmpty()) {
            current().tables.push_back(ref.binding);
            select += QStringLiteral("1 FROM ") + joinedFrom(from) + QStringLiteral(" WHERE ");
            // target outside the join: a correlated existence test
            sql = QStringLiteral("DELETE FROM ") + ref.sql + QStringLiteral(" WHERE EXISTS (") + select
                  + (where.isEmpty() ? QStringLiteral("1") : where) + QLatin1Char(')');
        } else {
            select += exposed + QLatin1Char('.') + em_.rowid() + QStringLiteral(" FROM ") + joinedFrom(from);
            if (!where.isEmpty())
                select += QStringLiteral(" WHERE ") + where;
            sql = QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + em_.rowid() + QStringLiteral(" IN (") + select + QLatin1Char(')');
        }
    }
    popScope(previous);
    into.push_back(sqlStatement(sql));
}

void Parser::dropStatement(std::vector<Statement> &into)
{
    next();
    const Token kind = next();
    if (kind.word("PROCEDURE") || kind.word("PROC") || kind.word("FUNCTION")
        || (kind.word("TRIGGER") && names_.engine() == Engine::PostgreSQL))
        return dropRoutine(into, kind.text.toUpper());
    if (!(kind.word("TABLE") || kind.word("VIEW") || kind.word("TRIGGER") || kind.word("INDEX")))
        unsupported(QStringLiteral("DROP ") + kind.text.toUpper());
    const QString word = kind.text.toUpper();
    QString ifExists;
    if (atWord("IF") && atWord("EXISTS", 1)) {
        next();
        next();
        ifExists = QStringLiteral("IF EXISTS ");
    }
    do {
        QStringList parts = multipartName();
        QString sql = QStringLiteral("DROP ") + word + QLatin1Char(' ') + ifExists;
        if (word == QLatin1String("INDEX")) {
            // [table].[index], or index ON table
            QString index = parts.last();
            QStringList table = parts.mid(0, parts.size() - 1);
            if (acceptWord("ON"))
                table = multipartName();
            QString schema;
            if (table.size() >= 3)
                schema = schemaOf(table.first());
            sql += (schema.isEmpty() ? QString() : quoteSchema(schema) + QLatin1Char('.')) + quoteName(index);
        } else if (word == QLatin1String("TABLE")) {
            sql += tableName(parts, false).sql;
        } else {
            QString schema;
            if (parts.size() >= 3)
                schema = schemaOf(parts.first());
            sql += (schema.isEmpty() ? QString() : quoteSchema(schema) + QLatin1Char('.')) + quoteName(parts.last());
        }
        into.push_back(sqlStatement(sql));
    } while (acceptSymbol(","));
}

void Parser::setStatement(std::vector<Statement> &into)
{
    next();
    if (peek().is(Token::Kind::Variable))
        unsupported(QStringLiteral("SET @variável"));
    static const std::initializer_list<const char *> ignored = {
        "DATEFORMAT", "LANGUAGE", "ANSI_WARNINGS", "NOCOUNT", "ANSI_NULLS", "ANSI_PADDING",
        "ANSI_NULL_DFLT_ON", "ANSI_NULL_DFLT_OFF", "ANSI_DEFAULTS", "QUOTED_IDENTIFIER", "ARITHABORT",
        "ARITHIGNORE", "CONCAT_NULL_YIELDS_NULL", "NUMERIC_ROUNDABORT", "XACT_ABORT",
        "DEADLOCK_PRIORITY", "LOCK_TIMEOUT", "TRANSACTION", "IDENTITY_INSERT", "TEXTSIZE", "DATEFIRST",
        "CURSOR_CLOSE_ON_COMMIT", "STATISTICS", "FORCEPLAN", "QUERY_GOVERNOR_COST_LIMIT", "CONTEXT_INFO"};
    const Token option = peek();
    if (option.word("ROWCOUNT")) {
        next();
        if (!(peek().is(Token::Kind::Number) && peek().text == QLatin1String("0")))
            unsupported(QStringLiteral("SET ROWCOUNT"));
        next();
    } else if (oneOf(option, ignored)) {
        if (option.word("TRANSACTION")) {
            next();
            expectWord("ISOLATION");
            expectWord("LEVEL");
            while (peek().is(Token::Kind::Word) && !atStatementEnd())
                next();
        } else if (option.word("IDENTITY_INSERT")) {
            next();
            multipartName();
            next();
        } else {
            // one or more options, then a value
            while (peek().is(Token::Kind::Word) && oneOf(peek(), ignored)) {
                next();
                if (!acceptSymbol(","))
                    break;
            }
            if (atStatementEnd() && !peek().word("SET"))
                syntax();
            if (!(peek().is(Token::Kind::End) || atSymbol(";")))
                next();
            // SET STATISTICS IO ON and the like
            while (peek().is(Token::Kind::Word) && (atWord("ON") || atWord("OFF")))
                next();
        }
    } else {
        unsupported(QStringLiteral("SET ") + option.text.toUpper());
    }
    Statement s;
    s.kind = Statement::Kind::Ignored;
    into.push_back(s);
}

void Parser::rightsStatement(std::vector<Statement> &into)
{
    // Kept as a readable statement for the provider: names without brackets or "dbo.".
    QStringList words;
    words << next().text.toUpper();
    bool principals = false;
    while (!peek().is(Token::Kind::End) && !atSymbol(";")) {
        if (principals && !atSymbol(",") && oneOf(peek(), kStatementStart))
            break;
        const Token t = peek();
        if (t.word("TO") || (t.word("FROM") && words.first() == QLatin1String("REVOKE"))) {
            principals = true;
            words << next().text.toUpper();
            continue;
        }
        if (t.symbol(",")) {
            next();
            words.last() += QLatin1Char(',');
            continue;
        }
        if (t.symbol("(") || t.symbol(")")) {
            words << next().text;
            continue;
        }
        if (t.is(Token::Kind::Word) || t.is(Token::Kind::Quoted) || t.is(Token::Kind::Temp)) {
            if (principals && t.is(Token::Kind::Word) && (t.word("WITH") || t.word("CASCADE") || t.word("AS"))) {
                while (!peek().is(Token::Kind::End) && !atSymbol(";") && (peek().is(Token::Kind::Word) || peek().is(Token::Kind::Quoted))
                       && !(oneOf(peek(), kStatementStart) && !peek().word("WITH")))
                    words << next().text.toUpper();
                break;
            }
            const QStringList parts = multipartName();
            if (principals || t.is(Token::Kind::Quoted) || parts.size() > 1) {
                QString name = parts.last();
                if (!principals) {
                    const TableRef ref = tableName(parts, false);
                    name = ref.sql;
                } else {
                    name = quoteName(name);
                }
                words << name;
            } else {
                words << (oneOf(t, kReserved) || oneOf(t, kStatementStart) || t.word("EXECUTE") || t.word("PUBLIC")
                                  || t.word("REFERENCES") || t.word("PRIVILEGES")
                              ? parts.last().toUpper()
                              : tableName(parts, false).sql);
            }
            continue;
        }
        syntax();
    }
    if (!principals)
        syntax();
    Statement s;
    s.kind = Statement::Kind::Rights;
    s.sql = words.join(QLatin1Char(' ')).replace(QStringLiteral("( "), QStringLiteral("(")).replace(QStringLiteral(" )"), QStringLiteral(")"));
    into.push_back(s);
}

void Parser::procedureCall(std::vector<Statement> &into)
{
    if (acceptWord("EXEC") || acceptWord("EXECUTE")) {
        if (atSymbol("("))
            unsupported(QStringLiteral("EXEC dinâmico"));
        if (peek().is(Token::Kind::Variable))
            unsupported(QStringLiteral("EXEC @variável"));
    }
    const QStringList parts = multipartName();
    Statement s;
    s.kind = Statement::Kind::Procedure;
    s.procedure = parts.last();
    if (atSymbol(";") && peek(1).is(Token::Kind::Number)) {
        next();
        next();
    }
    if (s.procedure.startsWith(QLatin1Char('#')))
        unsupported(QStringLiteral("procedimento temporário"));
    if (const auto f = names_.function(s.procedure))
        s.procedure = *f;
    if (!atStatementEnd() || atWord("DEFAULT") || atWord("NULL")) {
        do {
            QString name;
            if (peek().is(Token::Kind::Variable) && atSymbol("=", 1)) {
                name = next().text;
                next();
            }
            const Token v = peek();
            QString value;
            if (v.is(Token::Kind::String)) {
                value = quoteArgument(next().text);
            } else if (v.is(Token::Kind::Number)) {
                value = next().text;
            } else if (v.symbol("-") && peek(1).is(Token::Kind::Number)) {
                next();
                value = QLatin1Char('-') + next().text;
            } else if (v.is(Token::Kind::Parameter)) {
                value = parameter(next().text);
            } else if (v.word("NULL") || v.word("DEFAULT")) {
                value = next().text.toUpper();
            } else if (v.is(Token::Kind::Variable)) {
                unsupported(QStringLiteral("variável @") + v.text + QStringLiteral(" como argumento"));
            } else if (v.is(Token::Kind::Word) || v.is(Token::Kind::Quoted)) {
                // a bare name passed to a procedure is a text
                value = quoteArgument(next().text);
            } else {
                syntax();
            }
            if (atWord("OUTPUT") || atWord("OUT"))
                next();
            s.arguments.emplace_back(name, value);
        } while (acceptSymbol(","));
    }
    into.push_back(s);
}

void Parser::ifStatement(std::vector<Statement> &into)
{
    next();
    const Ex cond = expr();
    if (atWord("BEGIN"))
        unsupported(QStringLiteral("IF ... BEGIN ... END"));
    if (atWord("IF"))
        unsupported(QStringLiteral("IF aninhado"));
    std::vector<Statement> body;
    statement(body);
    while (acceptSymbol(";")) {}
    if (atWord("ELSE"))
        unsupported(QStringLiteral("IF ... ELSE"));
    if (body.size() != 1)
        unsupported(QStringLiteral("IF com vários comandos"));
    Statement s = body.front();
    if (s.kind == Statement::Kind::Ignored)
        return into.push_back(s);
    if (!s.condition.isEmpty())
        unsupported(QStringLiteral("IF aninhado"));
    s.condition = QStringLiteral("SELECT ") + cond.s;
    into.push_back(s);
}

// ---------------------------------------------------------------- DDL

void Parser::createStatement(std::vector<Statement> &into)
{
    next();
    if (atWord("TABLE"))
        return createTable(into);
    bool unique = acceptWord("UNIQUE");
    acceptWord("CLUSTERED") || acceptWord("NONCLUSTERED");
    if (atWord("INDEX"))
        return createIndex(into, unique);
    if (acceptWord("VIEW")) {
        const QStringList parts = multipartName();
        QString schema;
        if (parts.size() >= 3)
            schema = schemaOf(parts.first());
        QString name = (schema.isEmpty() ? QString() : quoteSchema(schema) + QLatin1Char('.')) + quoteName(parts.last());
        if (atWord("WITH"))
            unsupported(QStringLiteral("CREATE VIEW ... WITH"));
        expectWord("AS");
        const QString q = query();
        if (atWord("WITH"))
            unsupported(QStringLiteral("WITH CHECK OPTION"));
        // the table the function's rows are read from is the session's, filled per statement
        if (!functionUses_.empty())
            throw TranslationError(QStringLiteral("A função %1 não pode ser usada na definição de uma visão no PostgreSQL.")
                                       .arg(functionUses_.front().function));
        into.push_back(sqlStatement(QStringLiteral("CREATE VIEW ") + name + QStringLiteral(" AS ") + q));
        return;
    }
    if (atWord("LOGIN")) {
        // the provider keeps the logins: a call of its procedure
        next();
        Statement s;
        s.kind = Statement::Kind::Procedure;
        s.procedure = QStringLiteral("sp_addlogin");
        s.arguments.emplace_back(QStringLiteral("loginame"), quoteArgument(next().text));
        if (acceptWord("WITH")) {
            do {
                const Token opt = next();
                expectSymbol("=");
                const Token v = next();
                if (opt.word("PASSWORD")) {
                    s.arguments.emplace_back(QStringLiteral("passwd"), v.is(Token::Kind::Parameter) ? parameter(v.text) : quoteArgument(v.text));
                    while (atWord("MUST_CHANGE") || atWord("HASHED"))
                        next();
                } else if (opt.word("DEFAULT_DATABASE")) {
                    s.arguments.emplace_back(QStringLiteral("defdb"), quoteArgument(v.text));
                }
            } while (acceptSymbol(","));
        } else if (acceptWord("FROM")) {
            unsupported(QStringLiteral("CREATE LOGIN ... FROM"));
        }
        into.push_back(s);
        return;
    }
    if (atWord("PROCEDURE") || atWord("PROC") || atWord("FUNCTION") || atWord("TRIGGER"))
        return createRoutine(into, next().text.toUpper());
    unsupported(QStringLiteral("CREATE ") + peek().text.toUpper());
}

void Parser::createIndex(std::vector<Statement> &into, bool unique)
{
    expectWord("INDEX");
    if (!atName())
        syntax();
    const QString index = next().text;
    expectWord("ON");
    const QStringList tparts = multipartName();
    const TableRef ref = tableName(tparts, false);
    const int previous = scope_;
    const int sc = pushScope();
    current().tables.push_back(ref.binding);
    expectSymbol("(");
    QStringList cols;
    do {
        const QStringList parts = multipartName();
        QString c = columnRef({}, parts.last(), sc);
        if (acceptWord("DESC"))
            c += QStringLiteral(" DESC");
        else
            acceptWord("ASC");
        cols << c;
    } while (acceptSymbol(","));
    expectSymbol(")");
    popScope(previous);
    if (atWord("INCLUDE") || atWord("WHERE"))
        unsupported(QStringLiteral("CREATE INDEX ... ") + peek().text.toUpper());
    // WITH (options), ON filegroup: storage details with no meaning here
    if (acceptWord("WITH")) {
        if (acceptSymbol("(")) {
            int depth = 1;
            while (depth > 0 && !peek().is(Token::Kind::End)) {
                if (atSymbol("(")) ++depth;
                if (atSymbol(")")) --depth;
                next();
            }
        } else {
            while (peek().is(Token::Kind::Word) && !atStatementEnd() && !atWord("ON")) {
                next();
                acceptSymbol(",");
            }
        }
    }
    if (acceptWord("ON"))
        next();
    QString schemaPrefix;
    QString table = ref.sql;
    const int dot = ref.sql.indexOf(QStringLiteral("\"."));
    if (ref.sql.startsWith(QLatin1Char('"')) && dot > 0 && tparts.size() >= 3) {
        schemaPrefix = ref.sql.left(dot + 2);
        table = ref.sql.mid(dot + 2);
    }
    if (ref.temp) {
        schemaPrefix = em_.tempIndexPrefix();
        table = quoteName(ref.binding.table);
    }
    into.push_back(sqlStatement(QStringLiteral("CREATE ") + (unique ? QStringLiteral("UNIQUE ") : QString()) + QStringLiteral("INDEX ")
                                + schemaPrefix + quoteName(index) + QStringLiteral(" ON ") + table + QStringLiteral(" (")
                                + cols.join(QStringLiteral(", ")) + QLatin1Char(')')));
}

void Parser::createTable(std::vector<Statement> &into)
{
    expectWord("TABLE");
    const QStringList parts = multipartName();
    const TableRef ref = tableName(parts, false);
    const int previous = scope_;
    const int sc = pushScope();
    current().tables.push_back(ref.binding);
    expectSymbol("(");

    struct Column { QString sql; bool identity = false; bool primary = false; };
    std::vector<Column> columns;
    QStringList constraints, madeColumns;
    bool hasIdentity = false;
    auto columnList = [&] {
        expectSymbol("(");
        QStringList cols;
        do {
            const QStringList p = multipartName();
            cols << columnRef({}, p.last(), sc);
            acceptWord("ASC") || acceptWord("DESC");
        } while (acceptSymbol(","));
        expectSymbol(")");
        return cols.join(QStringLiteral(", "));
    };
    auto references = [&] {
        const TableRef other = tableName(multipartName(), false);
        QString r = QStringLiteral("REFERENCES ") + other.sql;
        if (atSymbol("(")) {
            const int prev = scope_;
            const int os = pushScope();
            current().tables.push_back(other.binding);
            r += QStringLiteral(" (") + columnList() + QLatin1Char(')');
            (void)os;
            popScope(prev);
        }
        while (acceptWord("ON")) {
            QString action = QStringLiteral(" ON ") + next().text.toUpper();
            action += QLatin1Char(' ') + next().text.toUpper();
            if (atWord("ACTION") || atWord("NULL") || atWord("DEFAULT"))
                action += QLatin1Char(' ') + next().text.toUpper();
            r += action;
        }
        if (atWord("NOT") && atWord("FOR", 1)) {
            next(); next(); expectWord("REPLICATION");
        }
        return r;
    };
    auto skipStorage = [&] {
        while (acceptWord("CLUSTERED") || acceptWord("NONCLUSTERED")) {}
        if (atWord("WITH") && atSymbol("(", 1)) {
            next();
            int depth = 0;
            do {
                if (atSymbol("(")) ++depth;
                if (atSymbol(")")) --depth;
                next();
            } while (depth > 0 && !peek().is(Token::Kind::End));
        }
        if (atWord("ON") && (peek(1).is(Token::Kind::Quoted) || peek(1).word("PRIMARY")))
            next(), next();
    };

    do {
        if (atSymbol(")"))
            break;
        QString constraintName;
        if (acceptWord("CONSTRAINT"))
            constraintName = next().text;
        if (atWord("PRIMARY") || atWord("UNIQUE") || atWord("FOREIGN") || atWord("CHECK")) {
            QString c = constraintName.isEmpty() ? QString() : QStringLiteral("CONSTRAINT ") + quoteName(constraintName) + QLatin1Char(' ');
            if (acceptWord("PRIMARY")) {
                expectWord("KEY");
                skipStorage();
                c += QStringLiteral("PRIMARY KEY (") + columnList() + QLatin1Char(')');
            } else if (acceptWord("UNIQUE")) {
                skipStorage();
                c += QStringLiteral("UNIQUE (") + columnList() + QLatin1Char(')');
            } else if (acceptWord("FOREIGN")) {
                expectWord("KEY");
                c += QStringLiteral("FOREIGN KEY (") + columnList() + QStringLiteral(") ") + references();
            } else {
                next();
                expectSymbol("(");
                c += QStringLiteral("CHECK (") + expr().s + QLatin1Char(')');
                expectSymbol(")");
            }
            skipStorage();
            constraints << c;
            continue;
        }
        if (!atName() && !peek().is(Token::Kind::Word))
            syntax();
        const QString name = next().text;
        madeColumns << name;
        if (atWord("AS"))
            unsupported(QStringLiteral("coluna calculada"));
        Ty ty = Ty::Unknown;
        QString type = typeName(&ty);
        Column col;
        QStringList extras;
        bool collated = false;
        for (;;) {
            if (acceptWord("IDENTITY")) {
                if (acceptSymbol("(")) {
                    while (!atSymbol(")") && !peek().is(Token::Kind::End))
                        next();
                    expectSymbol(")");
                }
                col.identity = true;
                hasIdentity = true;
            } else if (atWord("NOT") && atWord("NULL", 1)) {
                next(); next();
                extras << QStringLiteral("NOT NULL");
            } else if (acceptWord("NULL")) {
            } else if (acceptWord("DEFAULT")) {
                const Ex d = unary();
                const bool literal = d.prec == 10 && (d.s.startsWith(QLatin1Char('\'')) || d.s.at(0).isDigit() || d.s == QLatin1String("NULL"))
                                     && !d.s.startsWith(QLatin1Char('('));
                QString value = d.s;
                if (value.startsWith(QLatin1Char('(')) && value.endsWith(QLatin1Char(')')))
                    extras << QStringLiteral("DEFAULT ") + value;
                else
                    extras << QStringLiteral("DEFAULT ") + (literal ? value : QLatin1Char('(') + value + QLatin1Char(')'));
            } else if (acceptWord("CONSTRAINT")) {
                next();
            } else if (acceptWord("PRIMARY")) {
                expectWord("KEY");
                skipStorage();
                col.primary = true;
            } else if (acceptWord("UNIQUE")) {
                skipStorage();
                extras << QStringLiteral("UNIQUE");
            } else if (acceptWord("COLLATE")) {
                const QString c = next().text.toUpper();
                collated = true;
                extras << QStringLiteral("COLLATE ") + em_.collation(c.contains(QLatin1String("_CS")) || c.contains(QLatin1String("BIN")));
            } else if (atWord("REFERENCES") || atWord("FOREIGN")) {
                if (acceptWord("FOREIGN"))
                    expectWord("KEY");
                next();
                extras << references();
            } else if (acceptWord("CHECK")) {
                expectSymbol("(");
                extras << QStringLiteral("CHECK (") + expr().s + QLatin1Char(')');
                expectSymbol(")");
            } else if (acceptWord("ROWGUIDCOL") || acceptWord("SPARSE")) {
            } else {
                break;
            }
        }
        QString sql = quoteName(name) + QLatin1Char(' ');
        if (col.identity) {
            sql += em_.identityColumn();
            extras.removeAll(QStringLiteral("NOT NULL"));
            extras.removeAll(QStringLiteral("UNIQUE"));
        } else {
            sql += em_.columnType(type, ty == Ty::Text && !collated);
        }
        if (!extras.isEmpty())
            sql += QLatin1Char(' ') + extras.join(QLatin1Char(' '));
        col.sql = sql;
        columns.push_back(col);
    } while (acceptSymbol(","));
    expectSymbol(")");
    skipStorage();
    if (acceptWord("TEXTIMAGE_ON"))
        next();
    popScope(previous);

    QStringList defs;
    const bool identityKey = hasIdentity && em_.identityIsKey();
    // an identity that is not the engine's own key keeps the PRIMARY KEY it was given
    for (const Column &c : columns)
        defs << (c.primary && (c.identity ? !em_.identityIsKey() : !identityKey) ? c.sql + QStringLiteral(" PRIMARY KEY")
                 : c.primary && !c.identity                                      ? c.sql + QStringLiteral(" UNIQUE")
                                                                                 : c.sql);
    for (QString c : constraints) {
        // SQLite's identity is the rowid: another primary key of the table stays a unique key
        if (identityKey && c.contains(QLatin1String("PRIMARY KEY (")))
            c.replace(QStringLiteral("PRIMARY KEY ("), QStringLiteral("UNIQUE ("));
        defs << c;
    }
    const QString head = ref.temp ? QStringLiteral("CREATE TEMP TABLE ") + quoteName(ref.binding.table) : QStringLiteral("CREATE TABLE ") + ref.sql;
    // its own keys and the batch's later statements name it and its columns as it spells them
    if (em_.resolvesTemporaryTables())
        names_.made(ref.binding.database, ref.binding.table, madeColumns);
    into.push_back(sqlStatement(head + QStringLiteral(" (") + defs.join(QStringLiteral(", ")) + QLatin1Char(')')));
}

void Parser::alterStatement(std::vector<Statement> &into)
{
    next();
    if (!acceptWord("TABLE"))
        unsupported(QStringLiteral("ALTER ") + peek().text.toUpper());
    const QStringList parts = multipartName();
    const TableRef ref = tableName(parts, false);
    if (ref.temp)
        unsupported(QStringLiteral("ALTER TABLE de tabela temporária"));
    names_.altered(ref.binding.database, ref.binding.table);
    const int previous = scope_;
    const int sc = pushScope();
    current().tables.push_back(ref.binding);
    Statement change;
    change.kind = Statement::Kind::Table;
    change.change.database = ref.binding.database;
    change.change.table = ref.binding.table;
    // the name as read, for the provider: bare, one name at a time
    auto name = [&] {
        if (!(peek().is(Token::Kind::Word) || peek().is(Token::Kind::Quoted)))
            syntax();
        const QString n = next().text;
        if (n.contains(QChar(0)))
            throw TranslationError(QStringLiteral("Nome inválido no comando SQL: contém o caractere nulo"));
        return n;
    };
    auto nameList = [&] {
        QStringList names;
        expectSymbol("(");
        do {
            names << name();
        } while (acceptSymbol(","));
        expectSymbol(")");
        return names;
    };
    bool nocheck = false;
    if (acceptWord("WITH")) {
        if (acceptWord("NOCHECK"))
            nocheck = true;
        else
            expectWord("CHECK");
        if (!atWord("ADD"))
            unsupported(QStringLiteral("ALTER TABLE ... ") + QString::fromLatin1(nocheck ? "NOCHECK " : "CHECK ") + peek().text.toUpper());
    } else if (atWord("CHECK") || atWord("NOCHECK")) {
        unsupported(QStringLiteral("ALTER TABLE ... ") + peek().text.toUpper() + QStringLiteral(" CONSTRAINT"));
    }
    if (acceptWord("ADD")) {
        if (atWord("CONSTRAINT") || atWord("PRIMARY") || atWord("FOREIGN") || atWord("UNIQUE") || atWord("CHECK")) {
            if (!acceptWord("CONSTRAINT"))
                unsupported(QStringLiteral("ALTER TABLE ... ADD ") + peek().text.toUpper() + QStringLiteral(" sem CONSTRAINT <nome>"));
            TableChange &c = change.change;
            c.kind = TableChange::Kind::AddForeignKey;
            c.constraint = name();
            if (!acceptWord("FOREIGN"))
                unsupported(QStringLiteral("ALTER TABLE ... ADD CONSTRAINT ... ") + peek().text.toUpper());
            expectWord("KEY");
            c.columns = nameList();
            expectWord("REFERENCES");
            const QStringList other = multipartName();
            const TableRef target = tableName(other, false);
            if (target.temp)
                unsupported(QStringLiteral("FOREIGN KEY para tabela temporária"));
            c.referencedDatabase = target.binding.database;
            c.referencedTable = target.binding.table;
            if (atSymbol("("))
                c.referencedColumns = nameList();
            while (acceptWord("ON")) {
                QString action = QStringLiteral(" ON ");
                if (!(atWord("DELETE") || atWord("UPDATE")))
                    syntax();
                action += next().text.toUpper();
                if (acceptWord("CASCADE"))
                    action += QStringLiteral(" CASCADE");
                else if (acceptWord("NO"))
                    expectWord("ACTION"), action += QStringLiteral(" NO ACTION");
                else if (acceptWord("SET")) {
                    if (acceptWord("NULL"))
                        action += QStringLiteral(" SET NULL");
                    else
                        expectWord("DEFAULT"), action += QStringLiteral(" SET DEFAULT");
                } else
                    syntax();
                c.actions += action;
            }
            if (atWord("NOT") && atWord("FOR", 1)) {
                next(); next(); expectWord("REPLICATION");
            }
            c.check = !nocheck;
            if (!atStatementEnd())
                unsupported(QStringLiteral("ALTER TABLE ... ADD CONSTRAINT ... ") + peek().text.toUpper());
            into.push_back(change);
            popScope(previous);
            return;
        }
        if (nocheck)
            unsupported(QStringLiteral("ALTER TABLE ... WITH NOCHECK ADD coluna"));
        // one statement per column: SQLite adds one at a time
        do {
            const size_t mark = p_;
            // reuse the column grammar of CREATE TABLE on a one-column list
            int depth = 0;
            while (!peek().is(Token::Kind::End) && !(depth == 0 && (atSymbol(",") || atSymbol(";") || (atStatementEnd() && p_ != mark && !atWord("NULL") && !atWord("DEFAULT"))))) {
                if (atSymbol("(")) ++depth;
                if (atSymbol(")")) --depth;
                next();
            }
            const size_t end = p_;
            const QString text = source_.mid(t_[mark].pos, t_[end].pos - t_[mark].pos);
            // the column is parsed as the only column of a table of the same name
            Parser inner(QStringLiteral("CREATE TABLE ") + QStringList(parts).replaceInStrings(QStringLiteral("\""), QStringLiteral("\"\"")).join(QStringLiteral("\".\"")).prepend(QLatin1Char('"')).append(QLatin1Char('"')) + QStringLiteral(" (") + text + QLatin1Char(')'), names_);
            std::vector<Statement> made;
            inner.next();
            inner.createTable(made);
            QString def = inner.resolve(made.front().sql);
            def = def.mid(def.indexOf(QStringLiteral(" (")) + 2);
            def.chop(1);
            if (def.contains(QLatin1String("PRIMARY KEY")) || def.contains(em_.identityColumn()))
                unsupported(QStringLiteral("ALTER TABLE ... ADD coluna IDENTITY"));
            // the column name keeps the schema's spelling when it exists already
            into.push_back(sqlStatement(QStringLiteral("ALTER TABLE ") + ref.sql + QStringLiteral(" ADD COLUMN ") + def));
        } while (acceptSymbol(","));
    } else if (nocheck) {
        unsupported(QStringLiteral("ALTER TABLE ... WITH NOCHECK ") + peek().text.toUpper());
    } else if (acceptWord("DROP")) {
        if (acceptWord("CONSTRAINT")) {
            if (atWord("IF"))
                unsupported(QStringLiteral("ALTER TABLE ... DROP CONSTRAINT IF EXISTS"));
            change.change.kind = TableChange::Kind::DropConstraint;
            change.change.constraint = name();
            if (atSymbol(","))
                unsupported(QStringLiteral("ALTER TABLE ... DROP CONSTRAINT de vários nomes"));
            into.push_back(change);
            popScope(previous);
            return;
        }
        if (!acceptWord("COLUMN"))
            unsupported(QStringLiteral("ALTER TABLE ... DROP ") + peek().text.toUpper());
        do {
            const QStringList c = multipartName();
            into.push_back(sqlStatement(QStringLiteral("ALTER TABLE ") + ref.sql + QStringLiteral(" DROP COLUMN ") + columnRef({}, c.last(), sc)));
        } while (acceptSymbol(","));
    } else if (acceptWord("ALTER")) {
        expectWord("COLUMN");
        TableChange &c = change.change;
        c.kind = TableChange::Kind::AlterColumn;
        c.column = name();
        if (atWord("ADD") || atWord("DROP"))
            unsupported(QStringLiteral("ALTER TABLE ... ALTER COLUMN ... ") + peek().text.toUpper());
        Ty ty = Ty::Unknown;
        c.typeName = typeName(&ty);
        QString collation;
        if (acceptWord("COLLATE")) {
            const QString w = name().toUpper();
            collation = em_.collation(w.contains(QLatin1String("_CS")) || w.contains(QLatin1String("BIN")));
        }
        if (atWord("NOT") && atWord("NULL", 1)) {
            next(); next();
            c.notNull = true;
        } else {
            acceptWord("NULL");
        }
        if (!atStatementEnd())
            unsupported(QStringLiteral("ALTER TABLE ... ALTER COLUMN ... ") + peek().text.toUpper());
        if (!collation.isEmpty() && ty != Ty::Text)
            throw TranslationError(QStringLiteral("Expression type %1 is invalid for COLLATE clause.").arg(c.typeName), 447);
        c.type = em_.alteredType(c.typeName, ty == Ty::Text, collation);
        into.push_back(change);
    } else {
        unsupported(QStringLiteral("ALTER TABLE ... ") + peek().text.toUpper());
    }
    popScope(previous);
}

}
