// Procedures, functions and triggers written in T-SQL, made on PostgreSQL as PL/pgSQL. The body
// is read statement by statement; the statements of data inside it go through the same reading
// as any other, with the routine's variables standing where T-SQL names them. A construct
// outside what is read here is refused before anything is made.
#include "platform/db/tsql/Emitter_p.h"
#include "platform/db/tsql/Functions.h"
#include "platform/db/tsql/TranslationError.h"

namespace db::tsql::detail {

namespace {

// Every rejection of a construct goes through here, so the message has one form and ends with the
// construct's name. It throws and never returns, which lets methods with a result call it as their
// last step on a path.
[[noreturn]] void refuse(const QString &construct)
{
    throw TranslationError(QStringLiteral("Construção de T-SQL não aceita numa rotina do PostgreSQL: ") + construct);
}

QString pad(int indent)
{
    return QString(indent * 4, QLatin1Char(' '));
}

// A dollar quote that the text it holds does not contain, so no literal typed in the body
// can end it.
QString dollarQuoted(const QString &body)
{
    QString tag = QStringLiteral("$tsql$");
    // A body that holds $tsql$ gets $tsql1$, one that holds both gets $tsql2$, and so on. The
    // search ends because a finite text can contain only finitely many of these tags.
    for (int n = 1; body.contains(tag); ++n)
        tag = QStringLiteral("$tsql%1$").arg(n);
    return tag + body + tag;
}

// The events of a trigger, each its own trigger on the server: a statement-level trigger
// takes its transition tables for one event only.
struct Event {
    const char *word;    // INSERT, UPDATE, DELETE
    const char *suffix;  // of the trigger's and its function's names
    // An empty string means both tables have rows, as for UPDATE; transitionTable compares a
    // folded name with this word, and no table name it accepts equals the empty string.
    const char *missing; // the T-SQL table that is empty for this event
    // It starts with a space because createRoutine appends it straight after the table's name.
    const char *referencing;
};
// The order here is the order in which createRoutine makes the triggers, since it sorts pointers
// into this array. dropRoutine builds the names it looks for from the same suffixes, so a changed
// suffix would put triggers already on a server out of its reach.
const Event kEvents[] = {
    {"INSERT", "$insert", "deleted", " REFERENCING NEW TABLE AS inserted"},
    {"UPDATE", "$update", "", " REFERENCING OLD TABLE AS deleted NEW TABLE AS inserted"},
    {"DELETE", "$delete", "inserted", " REFERENCING OLD TABLE AS deleted"},
};

}

// Returns null both outside a routine and for a name not declared so far, so a caller that needs
// the variable has to test the result. The pointer goes into the routine's vector and is good only
// until another variable is added.
const Parser::RoutineVariable *Parser::routineVariable(const Token &t) const
{
    if (!routine_)
        return nullptr;
    // The extra @ keeps @@x apart from @x. routineParameter builds its names by the same rule, and
    // the two must stay alike or the lookup would miss.
    const QString key = (t.is(Token::Kind::Global) ? QStringLiteral("@") : QString()) + fold(t.text);
    for (const RoutineVariable &v : routine_->variables)
        if (v.name == key)
            return &v;
    return nullptr;
}

// Looks the variable up before it consumes the token, so on an undeclared name it throws with the
// parser still standing on that name. The value's SQL is just the variable's quoted name.
Ex Parser::routineVariableValue(const Token &t)
{
    const RoutineVariable *v = routineVariable(t);
    if (!v)
        throw TranslationError(QStringLiteral("Must declare the scalar variable \"@%1%2\".")
                                   .arg(t.is(Token::Kind::Global) ? QStringLiteral("@") : QString(), t.text),
                               137);
    next();
    return Ex{v->sql, v->ty, 10, known(declaredType(v->type).kind, declaredType(v->type).p, declaredType(v->type).s)};
}

// Recognises inserted and deleted only as one-part names in a trigger's body; with a qualifier, as
// in dbo.inserted, the name is left to the caller. routine_ must be set, as it is read here
// without a test.
std::optional<Parser::TableRef> Parser::transitionTable(const QStringList &parts) const
{
    if (routine_->kind != Routine::Kind::Trigger || parts.size() != 1)
        return std::nullopt;
    const QString name = fold(parts.first());
    if (name != QLatin1String("inserted") && name != QLatin1String("deleted"))
        return std::nullopt;
    TableRef r;
    // the rows of the other event's table: none
    r.sql = name == routine_->transition ? QStringLiteral("(SELECT * FROM ") + routine_->targetSql + QStringLiteral(" WHERE false)")
                                         : quoteName(name);
    r.binding.table = routine_->target;  // its columns are the table's
    // The exposed name stays inserted or deleted even where the SQL is the empty subquery, so a
    // column qualified with that name reads the same in each event's copy of the body.
    r.binding.exposed = quoteName(name);
    r.binding.rendered = r.sql;
    r.binding.real = true;
    return r;
}

// Reads one parameter in the order name, optional AS, type, optional default, optional OUTPUT. It
// leaves two results: a variable that the body can look up, and a piece of the signature that
// createRoutine joins with commas.
void Parser::routineParameter(QStringList &signature)
{
    const Token t = peek();
    if (!(t.is(Token::Kind::Variable) || t.is(Token::Kind::Global)))
        syntax();
    next();
    acceptWord("AS");
    if (atWord("TABLE") || atWord("CURSOR"))
        refuse(QStringLiteral("parâmetro do tipo ") + peek().text.toUpper());
    Ty ty = Ty::Unknown;
    const QString type = typeName(&ty);
    const bool text = declaredType(type).kind == SqlType::Kind::Text;
    QString byDefault = QStringLiteral("NULL");
    const bool hasDefault = acceptSymbol("=");
    // The default is read before the parameter is added to the variables, so routineVariable
    // cannot find the parameter inside its own default, though it does find those before it.
    if (hasDefault)
        byDefault = expr().s;
    bool output = false;
    if (acceptWord("OUTPUT") || acceptWord("OUT"))
        output = true;
    if (atWord("READONLY"))
        refuse(QStringLiteral("READONLY"));
    const QString written = (t.is(Token::Kind::Global) ? QStringLiteral("@@") : QStringLiteral("@")) + t.text;
    RoutineVariable v{(t.is(Token::Kind::Global) ? QStringLiteral("@") : QString()) + fold(t.text), quoteName(written), type, ty};
    for (const RoutineVariable &other : routine_->variables)
        if (other.name == v.name)
            throw TranslationError(QStringLiteral("The variable name '%1' has already been declared. Variable names must be unique within a "
                                                  "query batch or stored procedure.")
                                       .arg(written),
                                   134);
    routine_->variables.push_back(v);
    (void)text;
    // every parameter has a default, so that a call may name any of them in any order; an input
    // of a procedure that has none is refused, naming it, when a call leaves it out
    if (!output && byDefault == QLatin1String("NULL") && routine_->kind == Routine::Kind::Procedure && !hasDefault)
        byDefault = QStringLiteral("public.tsql_missing_parameter(") + quoteString(routine_->name) + QStringLiteral(", ")
                    + quoteString(written) + QStringLiteral(", NULL::") + em_.columnType(type, false) + QLatin1Char(')');
    // OUTPUT becomes INOUT rather than OUT because a T-SQL output parameter also carries the
    // caller's value in.
    QString one = (output ? QStringLiteral("INOUT ") : QString()) + v.sql + QLatin1Char(' ') + em_.columnType(type, false);
    // PostgreSQL wants a default on every input parameter that follows one with a default. In a
    // procedure each parameter gets the clause, so the order in which they were written does not
    // matter.
    if (routine_->kind != Routine::Kind::Function || byDefault != QLatin1String("NULL"))
        one += QStringLiteral(" DEFAULT ") + byDefault;
    signature << one;
}

// Reads the rest of the batch as one routine and appends the statements that make it. A trigger
// gives two statements per event and returns early; a procedure or function gives one. Nothing is
// appended for a procedure or function until its whole body has been read.
void Parser::createRoutine(std::vector<Statement> &into, const QString &word)
{
    const QString kindWord = word == QLatin1String("PROC") ? QStringLiteral("PROCEDURE") : word;
    if (names_.engine() != Engine::PostgreSQL)
        unsupported(QStringLiteral("CREATE ") + kindWord);
    // Nesting must be stopped before the guard below is set up: an inner routine would take over
    // routine_ and leave it null for the rest of the outer body.
    if (routine_)
        refuse(QStringLiteral("CREATE ") + kindWord + QStringLiteral(" dentro de outra rotina"));
    Routine routine;
    routine.kind = kindWord == QLatin1String("FUNCTION") ? Routine::Kind::Function
                   : kindWord == QLatin1String("TRIGGER") ? Routine::Kind::Trigger
                                                           : Routine::Kind::Procedure;
    // routine_ points at a local object, so it has to be cleared on each way out, including the
    // exceptions thrown by refuse and syntax. Otherwise the parser would keep a dangling pointer
    // and treat the next statement as part of a routine. Being declared after routine, the guard
    // is also destroyed before it.
    struct Reset {
        Routine *&r;
        ~Reset() { r = nullptr; }
    } reset{routine_};
    routine_ = &routine;

    const QStringList parts = multipartName();
    // Only a bare name or one under dbo passes, and the dbo is dropped: dbo.Total is made as
    // Total, while sales.Total and a three-part name are refused.
    if (parts.size() > 2 || (parts.size() == 2 && fold(parts.first()) != QLatin1String("dbo")))
        refuse(QStringLiteral("nome de rotina com esquema ou banco de dados (") + parts.join(QLatin1Char('.')) + QLatin1Char(')'));
    const QString name = parts.last();
    if (name.contains(QLatin1Char(';')) || name.startsWith(QLatin1Char('#')))
        refuse(QStringLiteral("rotina temporária ou numerada"));
    routine.name = name;

    if (routine.kind == Routine::Kind::Trigger) {
        expectWord("ON");
        const TableRef target = tableName(multipartName(), false);
        if (target.temp)
            refuse(QStringLiteral("gatilho numa tabela temporária"));
        // Kept for transitionTable, which gives inserted and deleted this table's columns and
        // selects from it, with WHERE false, for the one that has no rows.
        routine.target = target.binding.table;
        routine.targetSql = target.sql;
        if (atWord("INSTEAD"))
            refuse(QStringLiteral("INSTEAD OF"));
        if (atWord("WITH"))
            refuse(QStringLiteral("CREATE TRIGGER ... WITH"));
        if (!(acceptWord("FOR") || acceptWord("AFTER")))
            syntax();
        std::vector<const Event *> events;
        do {
            const Token e = next();
            const Event *found = nullptr;
            for (const Event &k : kEvents)
                if (e.word(k.word))
                    found = &k;
            if (!found)
                syntax();
            // An event written twice counts once; a second copy would try to create the same
            // function and trigger names again.
            if (std::find(events.begin(), events.end(), found) == events.end())
                events.push_back(found);
        } while (acceptSymbol(","));
        if (atWord("NOT")) {
            next();
            expectWord("FOR");
            expectWord("REPLICATION");
        }
        expectWord("AS");
        // one function and one trigger per event, the body read again for each: the table the
        // event has no rows for is read as an empty one
        const size_t body = p_;
        // All the pointers lead into kEvents, so this sorts by position in that array: AFTER
        // DELETE, INSERT makes the INSERT pair first.
        std::sort(events.begin(), events.end());
        for (const Event *e : events) {
            p_ = body;
            // Variables and declarations belong to one reading of the body. Left in place, the
            // second event would find each DECLARE already taken and fail as a duplicate.
            routine.variables.clear();
            routine.declarations.clear();
            routine.transition = QString::fromLatin1(e->missing);
            QString statements;
            while (acceptSymbol(";")) {}
            // A trigger's body has no closing mark of its own: it runs to the end of the batch.
            while (!peek().is(Token::Kind::End)) {
                statements += routineStatement(1);
                while (acceptSymbol(";")) {}
            }
            const QString function = quoteName(name + QString::fromLatin1(e->suffix));
            QString text = routine.declarations.isEmpty() ? QString()
                                                          : QStringLiteral("DECLARE\n") + routine.declarations.join(QString()) ;
            // PL/pgSQL raises an error when a trigger function reaches its end without a RETURN.
            // The value itself is ignored for an AFTER trigger, so NULL serves.
            text += QStringLiteral("BEGIN\n") + statements + pad(1) + QStringLiteral("RETURN NULL;\nEND\n");
            routineMadeAlone();
            text = resolve(text);
            // The function goes first because CREATE TRIGGER names it. Both carry the same name: a
            // trigger T for INSERT, DELETE gives four statements, a function and a trigger
            // T$insert, then a function and a trigger T$delete.
            into.push_back(sqlStatement(QStringLiteral("CREATE FUNCTION ") + function + QStringLiteral("() RETURNS trigger LANGUAGE plpgsql AS ")
                                        + dollarQuoted(QLatin1Char('\n') + text)));
            into.push_back(sqlStatement(QStringLiteral("CREATE TRIGGER ") + function + QStringLiteral(" AFTER ") + QString::fromLatin1(e->word)
                                        + QStringLiteral(" ON ") + routine.targetSql + QString::fromLatin1(e->referencing)
                                        + QStringLiteral(" FOR EACH STATEMENT EXECUTE FUNCTION ") + function + QStringLiteral("()")));
        }
        return;
    }

    QStringList signature;
    const bool parenthesised = acceptSymbol("(");
    // The parameter list may stand without parentheses, and may be absent. With them, only a
    // closing one means an empty list; without them, the word that follows the name tells whether
    // there are parameters.
    if (!(parenthesised ? atSymbol(")") : (atWord("AS") || atWord("RETURNS") || atWord("WITH")))) {
        do {
            routineParameter(signature);
        } while (acceptSymbol(","));
    }
    // A function needs its parentheses even when it takes no parameters, whereas a procedure may
    // leave them out.
    if (parenthesised)
        expectSymbol(")");
    else if (routine.kind == Routine::Kind::Function)
        syntax();
    QString returns;
    if (routine.kind == Routine::Kind::Function) {
        expectWord("RETURNS");
        if (atWord("TABLE") || peek().is(Token::Kind::Variable))
            refuse(QStringLiteral("função que devolve uma tabela"));
        returns = em_.columnType(typeName(), false);
    }
    if (atWord("WITH"))
        refuse(QStringLiteral("CREATE ") + kindWord + QStringLiteral(" ... WITH"));
    if (atWord("FOR") && atWord("REPLICATION", 1))
        refuse(QStringLiteral("FOR REPLICATION"));
    expectWord("AS");
    QString statements;
    while (acceptSymbol(";")) {}
    if (routine.kind == Routine::Kind::Function) {
        // a scalar function's body is one block, and the batch ends with it
        if (!atWord("BEGIN"))
            refuse(QStringLiteral("função sem BEGIN ... END"));
        // The word BEGIN has just been checked, so this goes on to routineBlock, which returns the
        // statements without their BEGIN and END; the outer pair is added below.
        statements = routineStatement(1);
        while (acceptSymbol(";")) {}
        if (!peek().is(Token::Kind::End))
            syntax();
    } else {
        while (!peek().is(Token::Kind::End)) {
            statements += routineStatement(1);
            while (acceptSymbol(";")) {}
        }
    }
    // The DECLARE section can be put together only now, because routineDeclare and routineQuery
    // add to it while the body is being read.
    QString text = routine.declarations.isEmpty() ? QString() : QStringLiteral("DECLARE\n") + routine.declarations.join(QString());
    text += QStringLiteral("BEGIN\n") + statements + QStringLiteral("END\n");
    routineMadeAlone();
    // The text is resolved before it is quoted, so that the dollar tag is chosen against the final
    // text.
    text = resolve(text);
    QString sql = QStringLiteral("CREATE ") + (routine.kind == Routine::Kind::Function ? QStringLiteral("FUNCTION ") : QStringLiteral("PROCEDURE "))
                  + quoteName(name) + QLatin1Char('(') + signature.join(QStringLiteral(", ")) + QLatin1Char(')');
    if (!returns.isEmpty())
        sql += QStringLiteral(" RETURNS ") + returns;
    sql += QStringLiteral(" LANGUAGE plpgsql AS ") + dollarQuoted(QLatin1Char('\n') + text);
    into.push_back(sqlStatement(sql));
}

// Must run after the whole body is read, since reading is what fills both lists. It looks at all
// that was gathered, so it also covers expressions in SET, IF or a parameter's default, which do
// not pass through routineSql.
void Parser::routineMadeAlone() const
{
    // the object is made once: nothing of the call that makes it can stand in its body
    if (!params_.isEmpty())
        refuse(QStringLiteral("parâmetro :") + params_.first());
    if (!functionUses_.empty())
        refuse(QStringLiteral("função ") + functionUses_.front().function);
}

// Returns the statements without a BEGIN and END of their own. That is enough because variables
// are declared at the head of the routine, so a nested block needs no scope, and IF and LOOP have
// their own closing words.
QString Parser::routineBlock(int indent)
{
    expectWord("BEGIN");
    QString out;
    while (acceptSymbol(";")) {}
    while (!atWord("END")) {
        // A batch that ends before END is a syntax error here; without this test the loop would
        // ask for a statement where no token is left.
        if (peek().is(Token::Kind::End))
            syntax();
        out += routineStatement(indent);
        while (acceptSymbol(";")) {}
    }
    next();
    return out;
}

// Reads exactly one statement and returns it as PL/pgSQL lines at the given indent, or an empty
// text for a SET option that is ignored. The semicolons after it are left to the caller. Blocks,
// IF and WHILE come back here for their inner statements.
QString Parser::routineStatement(int indent)
{
    const Token &t = peek();
    const QString at = pad(indent);
    if (t.word("BEGIN")) {
        // These need a look at the second word, because BEGIN alone opens a plain block.
        if (atWord("TRAN", 1) || atWord("TRANSACTION", 1) || atWord("DISTRIBUTED", 1))
            refuse(QStringLiteral("BEGIN TRANSACTION"));
        if (atWord("TRY", 1))
            refuse(QStringLiteral("BEGIN TRY ... END CATCH"));
        return routineBlock(indent);
    }
    if (t.word("DECLARE"))
        return routineDeclare(indent);
    if (t.word("SET")) {
        // Without a variable after it, SET changes a session option. An option that setStatement
        // marks as ignored vanishes from the body, and any other stops the translation.
        if (!(peek(1).is(Token::Kind::Variable) || peek(1).is(Token::Kind::Global))) {
            std::vector<Statement> options;
            setStatement(options);
            for (const Statement &s : options)
                if (s.kind != Statement::Kind::Ignored)
                    refuse(QStringLiteral("SET ") + s.sql);
            return {};
        }
        next();
        const Token v = peek();
        const RoutineVariable *target = routineVariable(v);
        // Called only for its exception: the lookup has just failed, so it fails there too and
        // reports the undeclared variable.
        if (!target)
            routineVariableValue(v);
        next();
        // Only plain assignment is read; a compound one such as SET @n += 1 is refused.
        if (!atSymbol("="))
            refuse(QStringLiteral("SET @variável ") + peek().text);
        next();
        const Ex e = expr();
        // A name left in assigned means a SELECT inside the expression tried to set a variable,
        // which a single := cannot carry. IF and WHILE make the same test on their conditions.
        if (!routine_->assigned.empty())
            refuse(QStringLiteral("SELECT @variável = ... dentro de uma expressão"));
        return at + target->sql + QStringLiteral(" := ") + e.s + QStringLiteral(";\n");
    }
    if (t.word("SELECT") || t.symbol("("))
        return routineQuery(indent);
    if (t.word("INSERT") || t.word("UPDATE") || t.word("DELETE"))
        return routineSql(indent);
    if (t.word("IF")) {
        next();
        if (atWord("UPDATE") && atSymbol("(", 1))
            refuse(QStringLiteral("UPDATE() num gatilho"));
        const Ex cond = expr();
        if (!routine_->assigned.empty())
            refuse(QStringLiteral("SELECT @variável = ... dentro de uma expressão"));
        while (acceptSymbol(";")) {}
        QString out = at + QStringLiteral("IF ") + cond.s + QStringLiteral(" THEN\n") + routineStatement(indent + 1);
        // In T-SQL a semicolon may stand between the first branch and ELSE, as in IF @a = 1 SET @b
        // = 2; ELSE SET @b = 3. It has to be passed over here or the ELSE would be taken for a new
        // statement.
        while (acceptSymbol(";")) {}
        // With nested IFs the inner call reaches this line first, so an ELSE goes to the nearest
        // IF, as T-SQL has it.
        if (acceptWord("ELSE"))
            out += at + QStringLiteral("ELSE\n") + routineStatement(indent + 1);
        return out + at + QStringLiteral("END IF;\n");
    }
    if (t.word("WHILE")) {
        next();
        const Ex cond = expr();
        if (!routine_->assigned.empty())
            refuse(QStringLiteral("SELECT @variável = ... dentro de uma expressão"));
        while (acceptSymbol(";")) {}
        return at + QStringLiteral("WHILE ") + cond.s + QStringLiteral(" LOOP\n") + routineStatement(indent + 1) + at
               + QStringLiteral("END LOOP;\n");
    }
    // EXIT without a label leaves the innermost loop. The loops that routineQuery writes hold
    // nothing but assignments, so a BREAK from the body cannot land in one of them.
    if (t.word("BREAK")) {
        next();
        return at + QStringLiteral("EXIT;\n");
    }
    if (t.word("CONTINUE")) {
        next();
        return at + QStringLiteral("CONTINUE;\n");
    }
    if (t.word("RETURN")) {
        next();
        // T-SQL needs no semicolon after RETURN, so the next token decides: RETURN followed by
        // SELECT on the next line is a bare one, while RETURN (SELECT ...) starts with a
        // parenthesis and has a value.
        const bool value = !(peek().is(Token::Kind::End) || atSymbol(";") || oneOfStatementStart());
        switch (routine_->kind) {
        case Routine::Kind::Function: {
            if (!value)
                syntax();
            const Ex e = expr();
            return at + QStringLiteral("RETURN ") + e.s + QStringLiteral(";\n");
        }
        case Routine::Kind::Trigger:
            if (value)
                syntax();
            return at + QStringLiteral("RETURN NULL;\n");
        case Routine::Kind::Procedure:
            // a procedure's status is read by no caller here
            if (value)
                expr();
            // The status expression, if there was one, has been read only to move past it: RETURN
            // in a PL/pgSQL procedure takes no value.
            return at + QStringLiteral("RETURN;\n");
        }
    }
    if (t.word("RAISERROR") || t.word("THROW"))
        return routineRaise(indent);
    if (t.word("PRINT")) {
        next();
        const Ex e = expr();
        // The text is passed as an argument to a fixed '%' format, so a percent sign in the
        // message is printed and not taken as a placeholder.
        return at + QStringLiteral("RAISE NOTICE '%', ") + e.s + QStringLiteral(";\n");
    }
    if (t.word("CREATE") || t.word("ALTER") || t.word("DROP"))
        refuse(t.text.toUpper() + QLatin1Char(' ') + peek(1).text.toUpper());
    if (t.word("EXEC") || t.word("EXECUTE"))
        refuse(QStringLiteral("EXEC"));
    if (t.word("WITH") || t.word("MERGE") || t.word("TRUNCATE") || t.word("GOTO") || t.word("WAITFOR") || t.word("COMMIT")
        || t.word("ROLLBACK") || t.word("SAVE") || t.word("OPEN") || t.word("FETCH") || t.word("CLOSE") || t.word("DEALLOCATE")
        || t.word("USE") || t.word("GRANT") || t.word("DENY") || t.word("REVOKE"))
        refuse(t.text.toUpper());
    // A word not handled above is refused by name. A word followed by a colon, which is a label,
    // falls through to the syntax error.
    if (t.is(Token::Kind::Word) && !peek(1).symbol(":"))
        refuse(t.text.toUpper());
    syntax();
}

bool Parser::oneOfStatementStart() const
{
    // END and ELSE start no statement, but they are here because a bare RETURN may stand just
    // before them, as in BEGIN RETURN END.
    static const char *const words[] = {"SELECT", "INSERT", "UPDATE", "DELETE", "SET", "IF", "WHILE", "BEGIN", "END", "ELSE",
                                        "DECLARE", "RETURN", "RAISERROR", "THROW", "PRINT", "BREAK", "CONTINUE", "EXEC", "EXECUTE"};
    for (const char *w : words)
        if (atWord(w))
            return true;
    return false;
}

// Splits each variable in two: its type goes to the head of the routine and its value stays here.
// DECLARE @n INT = 5 adds a declaration of @n to the list and returns an assignment of 5 at this
// point in the body.
QString Parser::routineDeclare(int indent)
{
    next();
    QString out;
    do {
        const Token t = peek();
        if (!t.is(Token::Kind::Variable)) {
            // A cursor is declared without the @, so its name comes first and the word that gives
            // it away is the second one.
            if (peek(1).word("CURSOR") || peek(1).word("SCROLL") || peek(1).word("INSENSITIVE"))
                refuse(QStringLiteral("CURSOR"));
            syntax();
        }
        next();
        acceptWord("AS");
        if (atWord("TABLE") || atWord("CURSOR"))
            refuse(QStringLiteral("DECLARE @variável ") + peek().text.toUpper());
        Ty ty = Ty::Unknown;
        const QString type = typeName(&ty);
        const bool text = declaredType(type).kind == SqlType::Kind::Text;
        RoutineVariable v{fold(t.text), quoteName(QStringLiteral("@") + t.text), type, ty};
        // Names must be unique over the whole routine, parameters included, even between two
        // branches of an IF, since all the declarations end up in one section.
        for (const RoutineVariable &other : routine_->variables)
            if (other.name == v.name)
                throw TranslationError(QStringLiteral("The variable name '@%1' has already been declared. Variable names must be unique "
                                                      "within a query batch or stored procedure.")
                                           .arg(t.text),
                                       134);
        // declared at the head of the function (a T-SQL variable lives to the end of the batch),
        // set where the body declares it
        routine_->declarations << pad(1) + v.sql + QLatin1Char(' ') + em_.columnType(type, text) + QStringLiteral(";\n");
        QString value = QStringLiteral("NULL");
        if (acceptSymbol("="))
            value = expr().s;
        // Added only after its value is read, so a later variable of the same DECLARE can use it:
        // in DECLARE @a INT = 1, @b INT = @a the lookup of @a succeeds.
        routine_->variables.push_back(v);
        out += pad(indent) + v.sql + QStringLiteral(" := ") + value + QStringLiteral(";\n");
    } while (acceptSymbol(","));
    return out;
}

QString Parser::routineQuery(int indent)
{
    routine_->assigned.clear();
    const QString q = query();
    std::vector<QString> targets;
    // Taking the list leaves assigned empty again, and the tests in SET, IF and WHILE depend on
    // that: a leftover name would make them refuse the next expression.
    std::swap(targets, routine_->assigned);
    if (targets.empty())
        refuse(QStringLiteral("SELECT que devolve linhas"));
    // The counts differ when a column has no variable: SELECT @a = x, y has one target and two
    // columns.
    if (targets.size() != selectColumns_.size())
        throw TranslationError(QStringLiteral("A SELECT statement that assigns a value to a variable must not be combined with "
                                              "data-retrieval operations."),
                               141);
    // T-SQL assigns row after row, so the last row's values stay, and no row leaves the
    // variables as they were: a loop does both where SELECT INTO takes the first or sets NULL
    const QString row = QStringLiteral("\"$fila\"");
    const QString declaration = pad(1) + row + QStringLiteral(" record;\n");
    // One record serves every such loop of the routine, so it is declared once. Sharing it is
    // possible because these loops never nest.
    if (!routine_->declarations.contains(declaration))
        routine_->declarations << declaration;
    QStringList columns, assignments;
    for (size_t i = 0; i < targets.size(); ++i) {
        // Columns are renamed by position, since an expression may have no name and two columns
        // may share one; the record could not be read by name otherwise.
        const QString column = quoteName(QLatin1Char('$') + QString::number(i + 1));
        columns << column;
        assignments << pad(indent + 1) + targets[i] + QStringLiteral(" := ") + row + QLatin1Char('.') + column + QStringLiteral(";\n");
    }
    // SELECT @a = x, @b = y FROM t becomes a loop over that query whose columns are called $1 and
    // $2, and each pass sets @a from $1 and @b from $2. With no rows the loop body does not run.
    return pad(indent) + QStringLiteral("FOR ") + row + QStringLiteral(" IN SELECT * FROM (") + q + QStringLiteral(") AS \"$consulta\" (")
           + columns.join(QStringLiteral(", ")) + QStringLiteral(") LOOP\n") + assignments.join(QString()) + pad(indent)
           + QStringLiteral("END LOOP;\n");
}

// Hands the statement to the general reading and accepts the result only if it is a single,
// unconditional SQL statement, because the body has room for just its text and nothing to carry a
// condition.
QString Parser::routineSql(int indent)
{
    std::vector<Statement> produced;
    // The count is taken first so that a parameter added by this very statement can be detected
    // and named.
    const qsizetype markers = params_.size();
    statement(produced);
    if (params_.size() != markers)
        refuse(QStringLiteral("parâmetro :") + params_.last());
    if (produced.size() != 1 || produced.front().kind != Statement::Kind::Sql || !produced.front().condition.isEmpty())
        refuse(QStringLiteral("comando que o PostgreSQL não faz numa só instrução"));
    if (!functionUses_.empty())
        refuse(QStringLiteral("função ") + functionUses_.front().function);
    return pad(indent) + produced.front().sql + QStringLiteral(";\n");
}

// Only the message reaches PostgreSQL. The number and state of THROW, and the state of RAISERROR,
// are read to move past them and then dropped; the severity does no more than choose between an
// error and a notice.
QString Parser::routineRaise(int indent)
{
    const Token t = next();
    QString message;
    bool error = true;
    if (t.word("THROW")) {
        if (atStatementEnd())
            refuse(QStringLiteral("THROW sem argumentos"));
        expr();
        expectSymbol(",");
        message = expr().s;
        expectSymbol(",");
        expr();
    } else {
        expectSymbol("(");
        message = expr().s;
        expectSymbol(",");
        // The token is kept before expr() consumes it, because the choice rests on a number
        // written in the call. Severity 10 gives a notice and 16 an exception; a variable here
        // leaves it an exception.
        const Token severity = peek();
        expr();
        // below 11 the server only informs
        if (severity.is(Token::Kind::Number) && severity.text.toInt() <= 10)
            error = false;
        expectSymbol(",");
        expr();
        if (atSymbol(","))
            refuse(QStringLiteral("RAISERROR com argumentos"));
        expectSymbol(")");
        if (atWord("WITH"))
            refuse(QStringLiteral("RAISERROR ... WITH"));
    }
    return pad(indent) + (error ? QStringLiteral("RAISE EXCEPTION '%', ") : QStringLiteral("RAISE NOTICE '%', ")) + message
           + QStringLiteral(";\n");
}

// Writes one DO block for each name. The block searches the catalog when it runs and drops what it
// finds, so whether the routine exists is decided on the server and not during translation.
void Parser::dropRoutine(std::vector<Statement> &into, const QString &word)
{
    const QString kindWord = word == QLatin1String("PROC") ? QStringLiteral("PROCEDURE") : word;
    if (names_.engine() != Engine::PostgreSQL)
        unsupported(QStringLiteral("DROP ") + kindWord);
    bool ifExists = false;
    if (atWord("IF") && atWord("EXISTS", 1)) {
        next();
        next();
        ifExists = true;
    }
    do {
        const QStringList parts = multipartName();
        if (parts.size() > 2 || (parts.size() == 2 && fold(parts.first()) != QLatin1String("dbo")))
            refuse(QStringLiteral("nome de rotina com esquema ou banco de dados (") + parts.join(QLatin1Char('.')) + QLatin1Char(')'));
        const QString name = parts.last();
        // the routines an operator made live in the company's schema, never in public beside the
        // program's own
        const QString inSchemas = QStringLiteral("s.nspname = ANY (pg_catalog.current_schemas(false)) AND s.nspname <> 'public'");
        // n counts what was dropped, and the check at the end of the block reads it.
        QString body = QStringLiteral("DECLARE r record; n integer := 0; BEGIN ");
        // Names are compared in lower case on both sides, because createRoutine keeps the case in
        // which the name was typed.
        const QString wanted = quoteString(name.toLower());
        if (kindWord == QLatin1String("TRIGGER")) {
            // One T-SQL trigger may stand on the server as up to three, so all the suffixed names
            // are searched and those that were never made simply do not match.
            QStringList names;
            for (const Event &e : kEvents)
                names << quoteString((name + QString::fromLatin1(e.suffix)).toLower());
            const QString list = QLatin1Char('(') + names.join(QStringLiteral(", ")) + QLatin1Char(')');
            // Triggers go first, then their functions, because PostgreSQL will not drop a function
            // that a trigger still uses. The trigger's name is quoted by %I, while the table's
            // comes from regclass, already quoted where needed, and so goes in with %s.
            body += QStringLiteral("FOR r IN SELECT t.tgname::text AS g, c.oid::regclass::text AS tab FROM pg_catalog.pg_trigger t "
                                   "JOIN pg_catalog.pg_class c ON c.oid = t.tgrelid JOIN pg_catalog.pg_namespace s ON s.oid = c.relnamespace "
                                   "WHERE NOT t.tgisinternal AND ")
                    + inSchemas + QStringLiteral(" AND lower(t.tgname) IN ") + list
                    + QStringLiteral(" LOOP EXECUTE pg_catalog.format('DROP TRIGGER %I ON %s', r.g, r.tab); n := n + 1; END LOOP; "
                                     "FOR r IN SELECT p.oid::regprocedure::text AS f FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace s "
                                     "ON s.oid = p.pronamespace WHERE p.prorettype = 'pg_catalog.trigger'::pg_catalog.regtype AND ")
                    + inSchemas + QStringLiteral(" AND lower(p.proname) IN ") + list
                    + QStringLiteral(" LOOP EXECUTE 'DROP FUNCTION ' || r.f; END LOOP; ");
        } else {
            const bool procedure = kindWord == QLatin1String("PROCEDURE");
            // The regprocedure text includes the argument types, so the DROP is exact even when
            // several routines share the name, and the loop drops each of them. Trigger functions
            // are kept out of DROP FUNCTION by their return type.
            body += QStringLiteral("FOR r IN SELECT p.oid::regprocedure::text AS f FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace s "
                                   "ON s.oid = p.pronamespace WHERE ")
                    + (procedure ? QStringLiteral("p.prokind = 'p'")
                                 : QStringLiteral("p.prokind = 'f' AND p.prorettype <> 'pg_catalog.trigger'::pg_catalog.regtype"))
                    + QStringLiteral(" AND ") + inSchemas + QStringLiteral(" AND lower(p.proname) = ") + wanted
                    + QStringLiteral(" LOOP EXECUTE 'DROP ") + (procedure ? QStringLiteral("PROCEDURE") : QStringLiteral("FUNCTION"))
                    + QStringLiteral(" ' || r.f; n := n + 1; END LOOP; ");
        }
        if (!ifExists) {
            const QString what = kindWord == QLatin1String("TRIGGER") ? QStringLiteral("trigger")
                                 : kindWord == QLatin1String("FUNCTION") ? QStringLiteral("function")
                                                                         : QStringLiteral("procedure");
            // Both values go to a single arg() call, which replaces them in one pass, so a name
            // that itself contains %1 or %2 stays as typed.
            body += QStringLiteral("IF n = 0 THEN RAISE EXCEPTION '%', ")
                    + quoteString(QStringLiteral("Cannot drop the %1 '%2', because it does not exist or you do not have permission.").arg(what, name))
                    + QStringLiteral(" USING ERRCODE = '42883'; END IF; ");
        }
        body += QStringLiteral("END");
        // The spaces around the body keep its first and last characters from running into the
        // dollar tag.
        into.push_back(sqlStatement(QStringLiteral("DO ") + dollarQuoted(QLatin1Char(' ') + body + QLatin1Char(' '))));
    } while (acceptSymbol(","));
}

}
