#pragma once
// A table's CREATE TABLE statement as SQLite keeps it, read on tokens: the provider edits a
// table's definition through it, and the catalogue finds the names of its constraints.
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace db::tsql {

struct TableText {
    struct Part {
        QString text;        // as written, without the comma between parts
        bool column = false;
        QString name;        // the column's name, or the constraint's (empty when unnamed)
        QString kind;        // a constraint's first word: "PRIMARY", "UNIQUE", "FOREIGN", "CHECK"
        QStringList columns; // a key's own column list
    };
    QString head;            // up to and including the "(" of the definitions
    std::vector<Part> parts;
    QString tail;            // from the closing ")" on
    QString join() const;
};

// None when the text is not a CREATE TABLE with a list of definitions.
std::optional<TableText> splitTableText(const QString &createSql);

// A column definition: its name as written, its type and the clauses after it (each as
// written: "DEFAULT 0", "NOT NULL", "COLLATE PTBR_CI_AI", "REFERENCES T (K)", ...).
struct ColumnText {
    QString name;
    QString type;
    QStringList clauses;
};
std::optional<ColumnText> splitColumnText(const QString &definition);

// The named keys of a table: (name, "PK" | "F" | "UQ" | "C"), in the order written.
std::vector<std::pair<QString, QString>> constraintNames(const QString &createSql);

}
