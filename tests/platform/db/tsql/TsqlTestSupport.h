/*
 * Gives the translator's tests a schema held in memory and a way to compare translations as text.
 * The resolver answers questions about tables, columns, functions and schemas from fixed data, and
 * the PostgreSQL one inherits those answers, changing the engine and the schema names. A test
 * passes one of them to translate and gives the resulting statements to render, whose string it
 * compares with the expected one.
 */
#pragma once
#include "platform/db/tsql/Functions.h"
#include "platform/db/tsql/Translator.h"
#include <QMap>
#include <QStringList>

namespace tsqltest {

// A small schema known by name: the company database ("Empresa", schema main) and the
// general one ("Geral", attached as "Geral").
class Names : public db::tsql::NameResolver {
public:
    // A database is keyed by its folded name, the main one by the empty string, and lookups must
    // build the key in the same way. Tables and columns are stored with their accents and case,
    // because that spelling is what the lookups give back.
    Names()
    {
        tables_[QString()] = {
            {QStringLiteral("PEMPRESA"), {QStringLiteral("RAZAO_SOC"), QStringLiteral("RevisaoDoBD"), QStringLiteral("RevisaoDoSistema"), QStringLiteral("Geral")}},
            {QStringLiteral("Opções"), {QStringLiteral("Identificador"), QStringLiteral("Opções")}},
            {QStringLiteral("Veículo"), {QStringLiteral("Código"), QStringLiteral("Placa"), QStringLiteral("AlíquotaICMS")}},
            {QStringLiteral("DOCREC"), {QStringLiteral("NUMINT"), QStringLiteral("VALOR"), QStringLiteral("DATVENC"), QStringLiteral("NOME"),
                                        QStringLiteral("HISTORICO"), QStringLiteral("DATAVENC"), QStringLiteral("DATAEMI"),
                                        QStringLiteral("NUMDOC"), QStringLiteral("Tipo")}},
            {QStringLiteral("CONFIG"), {QStringLiteral("PRINCIPAL")}},
            {QStringLiteral("PARFN"), {QStringLiteral("IRRFMin"), QStringLiteral("CMPEXTCHQ")}},
            {QStringLiteral("PARHIS"), {QStringLiteral("RetencaoCSLLVenda")}},
        };
        tables_[QStringLiteral("geral")] = {
            {QStringLiteral("Feriados"), {QStringLiteral("Data"), QStringLiteral("Descrição")}},
        };
    }
    // Compares folded names and returns the stored spelling: "veiculo" gives "Veículo". An unknown
    // database or table gives nullopt.
    std::optional<QString> table(const QString &database, const QString &name) const override
    {
        const auto db = tables_.constFind(database.isEmpty() ? QString() : db::tsql::fold(database));
        if (db == tables_.cend())
            return std::nullopt;
        for (auto it = db->cbegin(); it != db->cend(); ++it)
            if (db::tsql::fold(it.key()) == db::tsql::fold(name))
                return it.key();
        return std::nullopt;
    }
    // The table name is folded again here, so the caller may pass it as the batch wrote it or as
    // table() returned it. An unknown database, table or column gives nullopt alike.
    std::optional<QString> column(const QString &database, const QString &table, const QString &name) const override
    {
        const auto db = tables_.constFind(database.isEmpty() ? QString() : db::tsql::fold(database));
        if (db == tables_.cend())
            return std::nullopt;
        for (auto it = db->cbegin(); it != db->cend(); ++it)
            if (db::tsql::fold(it.key()) == db::tsql::fold(table))
                for (const QString &c : it.value())
                    if (db::tsql::fold(c) == db::tsql::fold(name))
                        return c;
        return std::nullopt;
    }
    // the keys are NOT NULL, as the schema declares them
    bool columnNullable(const QString &database, const QString &table, const QString &name) const override
    {
        // Whatever is not one of these two columns of the main database counts as nullable,
        // unknown names included. The ORDER BY tests for PostgreSQL depend on this answer.
        const QString t = db::tsql::fold(table), n = db::tsql::fold(name);
        return !(database.isEmpty() && ((t == u"docrec" && n == u"numint") || (t == u"veiculo" && n == u"codigo")));
    }
    std::optional<QString> function(const QString &name) const override
    {
        for (const QString &f : {QStringLiteral("FDocFinRegFisNova"), QStringLiteral("FConsulta_CEP"), QStringLiteral("ProximoDiaUtil")})
            if (db::tsql::fold(f) == db::tsql::fold(name))
                return f;
        return std::nullopt;
    }
    // one function of the database that returns rows
    std::optional<std::pair<QString, int>> tableFunction(const QString &name) const override
    {
        if (db::tsql::fold(name) == QLatin1String("fconsulta_cep"))
            return std::pair<QString, int>{QStringLiteral("FConsulta_CEP"), 1};
        return std::nullopt;
    }
    // The types are given as T-SQL writes them; the translator turns them into the engine's own,
    // so INT is expected as integer on PostgreSQL.
    std::vector<std::pair<QString, QString>> tableFunctionColumns(const QString &name) const override
    {
        if (db::tsql::fold(name) != QLatin1String("fconsulta_cep"))
            return {};
        return {{QStringLiteral("cep"), QStringLiteral("VARCHAR(10)")}, {QStringLiteral("uf"), QStringLiteral("CHAR(2)")},
                {QStringLiteral("ibge"), QStringLiteral("INT")}};
    }
    // Here the main database is known by its name, "Empresa", while the table map has it under the
    // empty string. Other names, such as Outro, give nullopt.
    std::optional<QString> schemaOf(const QString &database) const override
    {
        if (db::tsql::fold(database) == QLatin1String("empresa"))
            return QStringLiteral("main");
        if (db::tsql::fold(database) == QLatin1String("geral"))
            return QStringLiteral("Geral");
        return std::nullopt;
    }

private:
    // Folded database name, then table, then its columns in order; filled in the constructor and
    // not changed afterwards.
    QMap<QString, QMap<QString, QStringList>> tables_;
};

// The same schema on PostgreSQL, where each logical database is a schema of one database.
class PgNames : public Names {
public:
    db::tsql::Engine engine() const override { return db::tsql::Engine::PostgreSQL; }
    std::optional<QString> schemaOf(const QString &database) const override
    {
        // PostgreSQL compares quoted names by case, so this lower-case spelling is the one that
        // expected SQL must show, as in "geral"."Feriados".
        if (db::tsql::fold(database) == QLatin1String("empresa"))
            return QStringLiteral("empresa");
        if (db::tsql::fold(database) == QLatin1String("geral"))
            return QStringLiteral("geral");
        return std::nullopt;
    }
};

// A translated batch as one line per statement, the form the corpus writes.
inline QString render(const std::vector<db::tsql::Statement> &statements)
{
    using K = db::tsql::Statement::Kind;
    QStringList lines;
    for (const auto &s : statements) {
        QString line;
        switch (s.kind) {
        case K::Sql: line = s.sql; break;
        case K::Ignored: line = QStringLiteral("IGNORED"); break;
        case K::Rights: line = QStringLiteral("RIGHTS ") + s.sql; break;
        case K::Table: {
            using C = db::tsql::TableChange::Kind;
            const db::tsql::TableChange &t = s.change;
            // The prefix takes T-SQL's form with the owner left out: database Geral and table
            // Feriados give Geral..Feriados.
            const QString table = (t.database.isEmpty() ? QString() : t.database + QStringLiteral("..")) + t.table;
            // The last branch takes whatever kind is neither of the two tested, so a new kind of
            // change needs its own branch before it.
            if (t.kind == C::AlterColumn)
                line = QStringLiteral("TABLE %1 ALTER COLUMN %2 %3%4").arg(table, t.column, t.type, t.notNull ? QStringLiteral(" NOT NULL") : QString());
            else if (t.kind == C::AddForeignKey)
                line = QStringLiteral("TABLE %1 ADD FOREIGN KEY %2 (%3) REFERENCES %4 (%5)%6%7")
                           .arg(table, t.constraint, t.columns.join(QLatin1Char(',')),
                                (t.referencedDatabase.isEmpty() ? QString() : t.referencedDatabase + QStringLiteral("..")) + t.referencedTable,
                                t.referencedColumns.join(QLatin1Char(',')), t.actions, t.check ? QString() : QStringLiteral(" NOCHECK"));
            else
                line = QStringLiteral("TABLE %1 DROP CONSTRAINT %2").arg(table, t.constraint);
            break;
        }
        case K::Procedure: {
            QStringList args;
            // An argument passed by position has an empty name and is written as its value alone;
            // a named one becomes name=value.
            for (const auto &[n, v] : s.arguments)
                args << (n.isEmpty() ? v : n + QLatin1Char('=') + v);
            line = QStringLiteral("PROCEDURE ") + s.procedure + QLatin1Char('(') + args.join(QStringLiteral(", ")) + QLatin1Char(')');
            break;
        }
        }
        // The condition goes in front once the line is complete, whatever the kind of statement.
        // The parameters come last, after two spaces that belong to the expected text, and their
        // order is that of the marker numbers: the first is $1 or ?1.
        if (!s.condition.isEmpty())
            line = QStringLiteral("IF ") + s.condition + QStringLiteral(" THEN ") + line;
        if (!s.parameters.isEmpty())
            line += QStringLiteral("  PARAMS ") + s.parameters.join(QStringLiteral(","));
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

}
