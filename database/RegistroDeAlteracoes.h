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

#include <functional>
#include <vector>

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

// The classes of tables (names compared ignoring letter case): the business tables, logged in
// RegTab (a fixed list and the tables of TabelasRegistro), the parameter tables and the
// customisation tables, logged in RegVer, which keeps each value after its change, all values
// of an inserted row, the first column of a deleted one, and "B" rows with the content a table
// had when its logging began. A parameter table without an integer key logs its row count as
// the key.
bool TabelaDoRegTab(AlvoDoEsquema &alvo, const QString &schema, const QString &tabela);
bool TabelaDoRegTab(const QString &tabela, db::Connection &conexao);
bool TabelaDeParametros(const QString &tabela);
bool TabelaDeCustomizacao(const QString &tabela);
// False for the columns never logged: bookkeeping stamps and edit marks (table compared exactly).
bool CampoRegistrado(const QString &tabela, const QString &campo);

// One table of a regeneration: the error that refused it, empty when it was (re)installed.
struct TResultadoDoRegistro {
    QString Tabela;
    QString Erro;
};
// Reinstalls the triggers of every table of a class, in one transaction: "F" the business
// tables, "P" the parameter tables, "C" the customisation ones (these two with their "B" rows).
// A table refused keeps the triggers it had; the others go on. `aoInstalar` runs after each
// table's objects are made, inside its savepoint (a failure there refuses the table).
std::vector<TResultadoDoRegistro> AtualizarTriggersRegistro(AlvoDoEsquema &alvo, const QString &schema, QChar modo,
                                                            const std::function<void(const QString &)> &aoInstalar = {});
std::vector<TResultadoDoRegistro> AtualizarTriggersRegistro(db::Connection &conexao, QChar modo,
                                                            const std::function<void(const QString &)> &aoInstalar = {});

// A table the log can follow: its name as the catalogue spells it and its integer key, the one
// its triggers log as idTabela. Raises the refusals of InstalarRegistroDeAlteracoes.
struct TChaveDoRegistro {
    QString Tabela, Chave;
};
TChaveDoRegistro ChaveDoRegistro(AlvoDoEsquema &alvo, const QString &schema, const QString &tabela);
TChaveDoRegistro ChaveDoRegistro(db::Connection &conexao, const QString &tabela);

// The tables whose changes are logged now, and the removal of a table's triggers (its log rows stay).
QStringList TabelasComRegistroDeAlteracoes(AlvoDoEsquema &alvo, const QString &schema);
void RemoverRegistroDeAlteracoes(AlvoDoEsquema &alvo, const QString &schema, const QString &tabela);

}
