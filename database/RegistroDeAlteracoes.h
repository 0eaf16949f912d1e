#pragma once
// The change log of chosen tables (RegTab), written by the database itself: after each insert,
// change or delete of a row, triggers write one RegTab row per column, so no writer, the
// program or another, goes unrecorded.
//
// What the triggers write, per row the statement touches:
//   insert  one row "I", the table's first column with its new value;
//   update  one row "U" per column whose value changed (null on one side only counts), with the
//           value before the change;
//   delete  one row "D" per column that was not null, with its value.
// The value goes to ValorEmTexto for long text (memo, or text over 50 characters), to
// ValorEmBinario for bytes, else to ValorEmString as text cut to 50 characters. Data (to the
// second) and Operador (the connection's login) are the table's defaults: the rows one operator
// wrote in one second are one event.
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace database {

class AlvoDoEsquema;

// (Re)installs the triggers of each table, dropping the ones it already had, so the columns
// added or removed since are followed. Run again it changes nothing. A table must exist and have
// a one-column integer key: "O objeto não existe neste banco de dados", "O objeto não tem campo
// chave inteiro". `schema` is the quoted schema name as the revisions use it.
void InstalarRegistroDeAlteracoes(AlvoDoEsquema &alvo, const QString &schema, const QStringList &tabelas);
// The same on the database `banco` of a connection (its own when empty).
void InstalarRegistroDeAlteracoes(db::Connection &conexao, const QStringList &tabelas, const QString &banco = {});

// The tables whose changes are logged now, and the removal of a table's triggers (its log rows stay).
QStringList TabelasComRegistroDeAlteracoes(AlvoDoEsquema &alvo, const QString &schema);
void RemoverRegistroDeAlteracoes(AlvoDoEsquema &alvo, const QString &schema, const QString &tabela);

}
