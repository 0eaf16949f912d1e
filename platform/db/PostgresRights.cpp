// GRANT, DENY and REVOKE on a PostgreSQL server: the privileges of the schema's tables, views
// and functions, given to the server's roles (logins and the roles the program makes).
// PostgreSQL has no DENY: a DENY revokes the privilege from the grantee and is refused, with
// nothing changed, when a login it names still holds the privilege some other way.
#include "platform/db/PostgresSession_p.h"

#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "platform/db/RightsStatement_p.h"
#include "platform/db/tsql/Functions.h"

namespace db::postgres {

namespace {

// What ALL expands to, in this order. The names are compared exactly, so a permission has to
// arrive here in capitals.
const char *const kTablePrivileges[] = {"SELECT", "INSERT", "UPDATE", "DELETE", "REFERENCES"};

bool isTablePrivilege(const QString &p)
{
    for (const char *t : kTablePrivileges)
        if (p == QLatin1String(t))
            return true;
    return false;
}

Error rightsRefusal(const QString &text, ErrorCategory category = ErrorCategory::Permission, int number = 0)
{
    Error e(text, category, 0, number);
    e.setSource(QStringLiteral("PostgreSQL"));
    return e;
}

// A missing row and an SQL null both read as empty text, so callers test for an empty string to
// learn that nothing was found.
QString text0(const PGresult *r, int row = 0, int column = 0)
{
    return PQntuples(r) > row ? QString::fromUtf8(PQgetvalue(r, row, column)) : QString();
}

// No row, a null and false all count as no, so a check without an answer does not pass.
bool yes(const PGresult *r)
{
    return PQntuples(r) > 0 && !PQgetisnull(r, 0, 0) && PQgetvalue(r, 0, 0)[0] == 't';
}

}

// Works in two stages. The first resolves the statement against the server: schema, target, right
// to grant, grantees, columns, and the list of steps; an unknown name or an inapplicable
// permission is refused there, before a privilege has changed. The second applies each step to
// each grantee inside a transaction or savepoint. For a DENY it also asks the server, after each
// revoke, whether the roles concerned still hold the privilege, and undoes the whole statement if
// one does.
void PostgresSession::applyRights(Connection &c, const QString &statement)
{
    const auto parsed = parseRights(statement);
    if (!parsed)
        throw rightsRefusal(QStringLiteral("Instrução de permissão não reconhecida: %1").arg(statement.simplified()),
                            ErrorCategory::Syntax, 102);
    const RightsStatement &r = *parsed;
    // A database named in the statement takes precedence over the connection's own. The session's
    // temporary schema is refused just like one that does not exist.
    const QString database = r.database.isEmpty() ? c.database() : r.database;
    const auto found = schemaOf(database, c);
    if (!found || *found == u"pg_temp")
        throw rightsRefusal(QStringLiteral("O banco de dados \"%1\" não existe.").arg(database), ErrorCategory::MissingObject, 911);
    const QString schema = *found;
    const QString qs = quoteIdentifier(schema);

    // What the statement is on: the schema as a whole, a table or view, functions of the
    // server, or a procedure of the program (no object of the server).
    enum class Target { Database, Relation, Function, Procedure } target = Target::Database;
    QString relation, relationOid, ownerOid;
    QStringList functions;  // regprocedure texts
    if (!r.object.isEmpty()) {
        // Relations are looked up before functions, so a table hides a function of the same name
        // in a rights statement.
        if (const auto o = object(schema, r.object)) {
            target = Target::Relation;
            relation = qs + u'.' + quoteIdentifier(o->name);
            relationOid = o->oid;
            ownerOid = text0(run(QStringLiteral("SELECT relowner FROM pg_catalog.pg_class WHERE oid = $1::oid"), {o->oid}).get());
        } else {
            // The regprocedure text carries the argument types, which tells overloads apart. The
            // comparison below is by name alone, so all overloads found in the schema or in public
            // are collected and changed together.
            ResultPtr f = run(QStringLiteral("SELECT p.oid::regprocedure::text, p.proname, p.proowner FROM pg_catalog.pg_proc p "
                                             "WHERE p.pronamespace IN (SELECT oid FROM pg_catalog.pg_namespace WHERE nspname = $1 "
                                             "UNION ALL SELECT 'public'::regnamespace)"),
                              {schema});
            const QString wanted = tsql::fold(r.object);
            for (int i = 0; i < PQntuples(f.get()); ++i)
                if (tsql::fold(text0(f.get(), i, 1)) == wanted) {
                    functions << text0(f.get(), i, 0);
                    ownerOid = text0(f.get(), i, 2);
                }
            if (!functions.isEmpty())
                target = Target::Function;
            else if (findProcedure(r.object))
                target = Target::Procedure;
            else
                throw rightsRefusal(
                    QStringLiteral("Cannot find the object '%1', because it does not exist or you do not have permission.").arg(r.object),
                    ErrorCategory::MissingObject, 15151);
        }
    }
    // The whole schema and the program's procedures have no owner of their own yet; the schema's
    // owner stands in, and reached() later leaves out the roles that act as it.
    if (ownerOid.isEmpty())
        ownerOid = text0(run(QStringLiteral("SELECT nspowner FROM pg_catalog.pg_namespace WHERE nspname = $1"), {schema}).get());
    // The tables made later are the schema owner's, or the administrator's the schema was handed
    // to with the grant option: that role's defaults are the ones that apply.
    ResultPtr owner = run(QStringLiteral("SELECT pg_catalog.pg_get_userbyid(nspowner), coalesce((SELECT rolsuper FROM pg_catalog.pg_roles "
                                         "WHERE rolname = current_user), false) OR pg_catalog.pg_has_role(current_user, nspowner, 'USAGE'), "
                                         "current_user, pg_catalog.has_schema_privilege(current_user, oid, 'USAGE WITH GRANT OPTION') "
                                         "FROM pg_catalog.pg_namespace WHERE nspname = $1"),
                          {schema});
    const bool actsAsOwner = PQntuples(owner.get()) == 1 && PQgetvalue(owner.get(), 0, 1)[0] == 't';
    const bool handedOver = PQntuples(owner.get()) == 1 && PQgetvalue(owner.get(), 0, 3)[0] == 't';
    // ALTER DEFAULT PRIVILEGES FOR ROLE needs a role the session may act as. If the schema belongs
    // to "dono" and the session runs as "admin" without membership in "dono", the defaults changed
    // are those of "admin".
    const QString schemaOwner = quoteIdentifier(text0(owner.get(), 0, actsAsOwner ? 0 : 2));

    // Only who owns what the rights are on (or acts as its owner) changes them: the server
    // would otherwise grant what it can and only warn.
    const bool mayGrant = target == Target::Database || target == Target::Procedure
                              ? actsAsOwner || handedOver
                              : yes(run(QStringLiteral("SELECT coalesce((SELECT rolsuper FROM pg_catalog.pg_roles WHERE rolname = "
                                                       "current_user), false) OR pg_catalog.pg_has_role(current_user, $1::oid, 'USAGE')"),
                                        {ownerOid})
                                        .get());
    // For a table, view or function the test is being a superuser or having the rights of its
    // owner; a grant option on the object does not suffice. For the schema or a procedure, USAGE
    // on the schema with grant option does.
    if (!mayGrant)
        throw rightsRefusal(QStringLiteral("Grantor does not have GRANT permission."), ErrorCategory::Permission, 4613);

    // The grantees as the server spells them; public is PUBLIC.
    struct Grantee {
        // Ready to be placed in a statement: a quoted name or the bare keyword PUBLIC, which
        // quoting would turn into the name of a role.
        QString sql;
        // The unquoted name, sent as a query parameter to the privilege functions.
        QString role;  // empty: public
    };
    std::vector<Grantee> grantees;
    {
        ResultPtr roles = run(QStringLiteral("SELECT rolname FROM pg_catalog.pg_roles"));
        for (const QString &g : r.grantees) {
            if (tsql::fold(g) == u"public") {
                grantees.push_back({QStringLiteral("PUBLIC"), {}});
                continue;
            }
            QString spelled;
            for (int i = 0; i < PQntuples(roles.get()); ++i) {
                const QString n = text0(roles.get(), i);
                // An exact spelling wins over a folded one. With roles "Ana" and "ana", the
                // grantee "ana" first picks up "Ana" and then replaces it with "ana".
                if (n == g) {
                    spelled = n;
                    break;
                }
                if (spelled.isEmpty() && tsql::fold(n) == tsql::fold(g))
                    spelled = n;
            }
            // One unknown grantee refuses the statement for all of them.
            if (spelled.isEmpty())
                throw rightsRefusal(
                    QStringLiteral("Cannot find the user '%1', because it does not exist or you do not have permission.").arg(g),
                    ErrorCategory::MissingObject, 15151);
            grantees.push_back({quoteIdentifier(spelled), spelled});
        }
    }

    // The relation's columns as the server spells them.
    QStringList allColumns;
    // Other targets leave the list empty; a column list given for them is refused before
    // spellColumn is called.
    if (target == Target::Relation) {
        ResultPtr a = run(QStringLiteral("SELECT attname FROM pg_catalog.pg_attribute WHERE attrelid = $1::oid AND attnum > 0 "
                                         "AND NOT attisdropped ORDER BY attnum"),
                          {relationOid});
        for (int i = 0; i < PQntuples(a.get()); ++i)
            allColumns << text0(a.get(), i);
    }
    // Names are quoted in the statements and quoted names are case-sensitive, so "nome" has to
    // become "Nome" when that is the column's spelling.
    auto spellColumn = [&](const QString &name) {
        for (const QString &col : allColumns)
            if (tsql::fold(col) == tsql::fold(name))
                return col;
        throw rightsRefusal(QStringLiteral("Invalid column name '%1'.").arg(name), ErrorCategory::MissingObject, 207);
    };

    // One privilege to change for each grantee. An empty column list means the whole object or
    // schema.
    struct Step {
        QString privilege;  // SELECT ..., EXECUTE, CREATE (on the schema)
        QStringList columns;
    };
    std::vector<Step> steps;
    const bool deny = r.action == u"DENY";
    for (qsizetype i = 0; i < r.permissions.size(); ++i) {
        const QString p = r.permissions[i];
        // The column list at a position belongs to the permission at the same position; value()
        // gives an empty list when there is none.
        const QStringList cols = r.columns.value(i);
        QStringList expanded{p};
        // On a table ALL becomes the five table privileges, or four with a column list, since
        // DELETE has no column form. On the schema it is those five and EXECUTE; on a function or
        // procedure, EXECUTE alone.
        if (p == u"ALL") {
            expanded.clear();
            if (target != Target::Function && target != Target::Procedure)
                for (const char *t : kTablePrivileges)
                    if (cols.isEmpty() || qstrcmp(t, "DELETE") != 0)
                        expanded << QString::fromLatin1(t);
            if (target != Target::Relation && cols.isEmpty())
                expanded << QStringLiteral("EXECUTE");
        }
        for (const QString &e : expanded) {
            Step s{e, {}};
            // Table privileges are accepted for one relation or for the whole schema, and a column
            // list for one relation alone.
            if (isTablePrivilege(e)) {
                if (target != Target::Relation && target != Target::Database)
                    throw rightsRefusal(QStringLiteral("A permissão %1 não se aplica a '%2'.").arg(e, r.object), ErrorCategory::Syntax, 102);
                if (!cols.isEmpty()) {
                    if (target != Target::Relation || e == u"DELETE")
                        throw rightsRefusal(QStringLiteral("A permissão %1 não se dá por coluna.").arg(e), ErrorCategory::Syntax, 102);
                    for (const QString &col : cols)
                        s.columns << spellColumn(col);
                }
            } else if (e == u"EXECUTE") {
                if (target == Target::Relation)
                    throw rightsRefusal(QStringLiteral("A permissão EXECUTE não se aplica a '%1'.").arg(r.object), ErrorCategory::Syntax, 102);
                // the program's procedures are not objects of the server: anyone may call them,
                // and what they read and write is checked against the caller's privileges
                if (deny && target != Target::Function)
                    throw rightsRefusal(QStringLiteral("O PostgreSQL não guarda permissões dos procedimentos do programa: "
                                                       "não é possível negar EXECUTE%1. Negue as tabelas que o procedimento usa.")
                                            .arg(target == Target::Procedure ? QStringLiteral(" em '%1'").arg(r.object) : QString()),
                                        ErrorCategory::Permission, 4613);
                // A GRANT or REVOKE on a program procedure is accepted without a step, so a
                // statement that holds nothing else ends without changing the server.
                if (target == Target::Procedure)
                    continue;
            } else if (e.startsWith(QLatin1String("CREATE ")) && target == Target::Database) {
                // A PostgreSQL schema has one CREATE privilege for every kind of object. CREATE
                // TABLE and CREATE VIEW therefore become the same step, and revoking one takes
                // away the other.
                s.privilege = QStringLiteral("CREATE");
            } else {
                throw rightsRefusal(QStringLiteral("A permissão %1 não tem correspondente no PostgreSQL.").arg(e), ErrorCategory::Syntax, 102);
            }
            steps.push_back(s);
        }
    }
    if (steps.empty())
        return;

    // Gives ("Nome", "Cidade") with a leading blank, or nothing for an empty list. Without a list
    // the statement covers the whole table, so a caller must not pass an empty list to mean no
    // columns.
    auto columnList = [](const QStringList &cols) {
        QStringList q;
        for (const QString &col : cols)
            q << quoteIdentifier(col);
        return q.isEmpty() ? QString() : QStringLiteral(" (") + q.join(QStringLiteral(", ")) + u')';
    };
    // GRANT or REVOKE of one step to one grantee.
    auto change = [&](bool grant, const Step &s, const QStringList &cols, const Grantee &g) {
        // The columns come as a separate argument because a DENY also uses this to grant back
        // columns other than the step's own.
        const QString verb = grant ? QStringLiteral("GRANT ") : QStringLiteral("REVOKE ");
        const QString to = grant ? QStringLiteral(" TO ") : QStringLiteral(" FROM ");
        QStringList sql;
        if (s.privilege == u"CREATE") {
            sql << verb + QStringLiteral("CREATE ON SCHEMA ") + qs + to + g.sql;
        } else if (s.privilege == u"EXECUTE") {
            if (target == Target::Function) {
                // ROUTINE accepts both functions and procedures of the server; one statement goes
                // out for each overload.
                for (const QString &f : functions)
                    sql << verb + QStringLiteral("EXECUTE ON ROUTINE ") + f + to + g.sql;
            } else {
                // ON ALL FUNCTIONS reaches the functions that exist now and default privileges
                // those created later, so both statements are needed.
                sql << verb + QStringLiteral("EXECUTE ON ALL FUNCTIONS IN SCHEMA ") + qs + to + g.sql;
                sql << QStringLiteral("ALTER DEFAULT PRIVILEGES FOR ROLE ") + schemaOwner + QStringLiteral(" IN SCHEMA ") + qs + u' ' + verb + QStringLiteral("EXECUTE ON FUNCTIONS") + to + g.sql;
            }
        } else if (target == Target::Relation) {
            // For example: GRANT SELECT ("Nome") ON TABLE "empresa"."Clientes" TO "ana".
            sql << verb + s.privilege + columnList(cols) + QStringLiteral(" ON TABLE ") + relation + to + g.sql;
        } else {
            // the schema as a whole: its tables now, and those made later
            sql << verb + s.privilege + QStringLiteral(" ON ALL TABLES IN SCHEMA ") + qs + to + g.sql;
            sql << QStringLiteral("ALTER DEFAULT PRIVILEGES FOR ROLE ") + schemaOwner + QStringLiteral(" IN SCHEMA ") + qs + u' ' + verb + s.privilege + QStringLiteral(" ON TABLES") + to + g.sql;
        }
        for (const QString &one : sql)
            run(one);
    };
    // Whether a role still holds what a DENY of the step took away.
    auto stillHolds = [&](const Step &s, const QString &role) {
        // The has_..._privilege functions count what a role inherits from other roles and from
        // PUBLIC, which is exactly what a revoke from the grantee leaves in place.
        if (s.privilege == u"CREATE")
            return yes(run(QStringLiteral("SELECT pg_catalog.has_schema_privilege($1, $2, 'CREATE')"), {role, schema}).get());
        // The list holds at least one function here, since a DENY of EXECUTE on another target was
        // refused while the steps were built.
        if (s.privilege == u"EXECUTE") {
            for (const QString &f : functions)
                if (yes(run(QStringLiteral("SELECT pg_catalog.has_function_privilege($1, $2::regprocedure, 'EXECUTE')"), {role, f}).get()))
                    return true;
            return false;
        }
        if (target == Target::Relation) {
            // Holding one of the named columns is enough. A table-wide privilege counts as well,
            // because has_column_privilege is true when the whole table is granted.
            if (!s.columns.isEmpty()) {
                for (const QString &col : s.columns)
                    if (yes(run(QStringLiteral("SELECT pg_catalog.has_column_privilege($1, $2::oid, $3, $4)"),
                                {role, relationOid, col, s.privilege})
                                .get()))
                        return true;
                return false;
            }
            // A grant left on a single column still counts as holding the privilege, hence the
            // any-column test. DELETE has no column form and that function does not accept it.
            return yes(run(s.privilege == u"DELETE"
                               ? QStringLiteral("SELECT pg_catalog.has_table_privilege($1, $2::oid, $3)")
                               : QStringLiteral("SELECT pg_catalog.has_any_column_privilege($1, $2::oid, $3)"),
                           {role, relationOid, s.privilege})
                           .get());
        }
        // One query covers the schema's tables and views; a single relation still open to the role
        // makes it true. bool_or over no rows is null, which coalesce turns into false for an
        // empty schema.
        return yes(run(QStringLiteral("SELECT coalesce(bool_or(CASE WHEN $2 = 'DELETE' THEN pg_catalog.has_table_privilege($1, c.oid, $2) "
                                      "ELSE pg_catalog.has_any_column_privilege($1, c.oid, $2) END), false) "
                                      "FROM pg_catalog.pg_class c WHERE c.relnamespace = (SELECT n.oid FROM pg_catalog.pg_namespace n WHERE n.nspname = $3) "
                                      "AND c.relkind IN ('r', 'v', 'm', 'p', 'f')"),
                       {role, s.privilege, schema})
                       .get());
    };
    // The logins and roles a DENY to the grantee must reach: the grantee and its members
    // (every role for public), but not superusers nor who acts as the owner.
    auto reached = [&](const Grantee &g) {
        // For public, the roles with a pg_ prefix, which the server reserves for its own, are left
        // out. For a role the recursion follows memberships to any depth, and UNION drops repeated
        // roles so that it ends. The grantee sorts first, so a refusal names it before one of its
        // members.
        ResultPtr m = g.role.isEmpty()
                          ? run(QStringLiteral("SELECT rolname FROM pg_catalog.pg_roles WHERE NOT rolsuper AND rolname NOT LIKE 'pg\\_%' "
                                               "AND NOT pg_catalog.pg_has_role(oid, $1::oid, 'USAGE') ORDER BY rolname"),
                                {ownerOid})
                          : run(QStringLiteral("WITH RECURSIVE m(oid) AS (SELECT oid FROM pg_catalog.pg_roles WHERE rolname = $1 "
                                               "UNION SELECT a.member FROM pg_catalog.pg_auth_members a JOIN m ON a.roleid = m.oid) "
                                               "SELECT r.rolname FROM pg_catalog.pg_roles r JOIN m ON m.oid = r.oid WHERE NOT r.rolsuper "
                                               "AND NOT pg_catalog.pg_has_role(r.oid, $2::oid, 'USAGE') ORDER BY r.rolname = $1 DESC, r.rolname"),
                                {g.role, ownerOid});
        QStringList out;
        for (int i = 0; i < PQntuples(m.get()); ++i)
            out << text0(m.get(), i);
        return out;
    };

    // All of the statement or nothing of it.
    const bool nested = inBlock();
    // Inside a block the caller already opened, the savepoint limits an undo to this statement's
    // changes and keeps the caller's earlier work.
    plain(nested ? "SAVEPOINT tessela_rights" : "BEGIN");
    try {
        for (const Grantee &g : grantees)
            for (const Step &s : steps) {
                if (!deny) {
                    change(r.action == u"GRANT", s, s.columns, g);
                    continue;
                }
                // A column revoke alone has no effect while the same privilege is held on the
                // table, so the grantee's own entry in the table's access list is looked up.
                // PUBLIC appears there as grantee 0, which the coalesce supplies for the null
                // role.
                if (!s.columns.isEmpty()) {
                    // a table-wide privilege of the grantee's own outlives a column revoke: it is
                    // narrowed to the other columns
                    const bool tableWide = yes(run(QStringLiteral("SELECT EXISTS (SELECT 1 FROM pg_catalog.pg_class c, "
                                                                  "pg_catalog.aclexplode(c.relacl) a WHERE c.oid = $1::oid "
                                                                  "AND a.privilege_type = $2 AND a.grantee = coalesce("
                                                                  "(SELECT oid FROM pg_catalog.pg_roles WHERE rolname = $3), 0))"),
                                                   {relationOid, s.privilege, g.role.isEmpty() ? QVariant() : QVariant(g.role)})
                                                   .get());
                    change(false, s, s.columns, g);
                    if (tableWide) {
                        // With columns Id, Nome and Salario, a DENY of SELECT on Salario revokes
                        // SELECT on the table and grants it on Id and Nome. The table-wide revoke
                        // also removes column grants of that privilege, so the grant has to come
                        // after it. Columns added to the table later are not included.
                        QStringList others;
                        for (const QString &col : allColumns)
                            if (!s.columns.contains(col))
                                others << col;
                        change(false, Step{s.privilege, {}}, {}, g);
                        // When the DENY names every column there is nothing to give back, and an
                        // empty list would grant the whole table again.
                        if (!others.isEmpty())
                            change(true, s, others, g);
                    }
                } else {
                    change(false, s, {}, g);
                }
                // Runs inside the transaction, so the checks see the revokes just made. The first
                // role that still holds the privilege raises the refusal, and the handler below
                // undoes what was changed.
                for (const QString &role : reached(g))
                    if (stillHolds(s, role)) {
                        const QString where = target == Target::Database ? QStringLiteral("no banco de dados \"%1\"").arg(database)
                                                                         : QStringLiteral("em '%1'").arg(r.object);
                        throw rightsRefusal(
                            QStringLiteral("O PostgreSQL não tem DENY: negar %1 %2 a '%3' não foi feito, porque '%4' ainda recebe "
                                           "essa permissão por outro papel, por public ou por uma concessão própria. Revogue-a "
                                           "onde foi concedida.")
                                .arg(s.privilege + columnList(s.columns), where, g.role.isEmpty() ? QStringLiteral("public") : g.role, role),
                            ErrorCategory::Permission, 4613);
                    }
            }
        if (nested)
            plain("RELEASE SAVEPOINT tessela_rights");
        else
            plain("COMMIT");
    } catch (...) {
        // An idle connection has no open transaction, so there is nothing to roll back, as after a
        // COMMIT that failed.
        if (PQtransactionStatus(conn_) != PQTRANS_IDLE) {
            if (nested) {
                // PQexec is called directly and its result dropped, so a failure while undoing
                // does not take the place of the error being reported. Rolling back to a savepoint
                // leaves it defined, which is why it is released next.
                ResultPtr undo(PQexec(conn_, "ROLLBACK TO SAVEPOINT tessela_rights"));
                ResultPtr release(PQexec(conn_, "RELEASE SAVEPOINT tessela_rights"));
            } else {
                ResultPtr undo(PQexec(conn_, "ROLLBACK"));
            }
        }
        forgetSettings();
        throw;
    }
}

}
