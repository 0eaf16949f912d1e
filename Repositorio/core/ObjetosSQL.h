#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {
class Connection;
class Dataset;
}

// Objects of the company database kept by the customisation repository and the audit
// triggers, the indexes of user tables, and the automatic search condition of a statement.
//
// Kinds: "Procedimento", "Cálculo", "Validação", "Propagação" (procedures), "Gatilho"
// (trigger), "Função" (function), "Vista" (view), or the SQL words themselves in lower case.

// The lines of a statement that AdicionarFiltroEOrdem fills.
QString MarcadorDoWhereAutomatico();
QString MarcadorDoOrderByAutomatico();

// Runs a script on the connection; batches separated by "GO" lines run one after the other.
// The first error stops the script and propagates; with several batches its message says
// which batch failed. Constructs the database cannot create (procedures, functions, T-SQL
// triggers) are refused with a message naming them.
void ExecutarScriptSQL(const QString &script, db::Connection &conexao);

// Drops the object when it exists; kinds that are no object do nothing.
void ExcluirObjetoSQL(const QString &nome, const QString &tipo, db::Connection &conexao);
// Grants the use of the object to every database user (execute or select by kind).
void ConcederPermissaoObjetoSQL(const QString &nome, const QString &tipo, db::Connection &conexao);
// Drop, script and grant, in this order, all or nothing: the first error stops, the old
// object stays, and the error propagates.
void RecriarObjetoSQL(const QString &nome, const QString &script, const QString &tipo, db::Connection &conexao);

// Drops every index of the table, all or none.
void ExcluirIndicesDaTabela(const QString &tabela, db::Connection &conexao);
// Drops every index of the table and makes one per non-blank line of `definicoes`: the
// columns, separated by commas, optionally followed by options in parentheses ("(único)"
// makes it unique). Indexes are named <tabela>Idx1, Idx2, ... over the non-blank lines.
// One transaction: a failure leaves every index as it was.
void RecriarIndicesDaTabela(const QString &tabela, const QString &definicoes, db::Connection &conexao);
// The statements RecriarIndicesDaTabela runs after the drop, in order.
QStringList ComandosDosIndicesDaTabela(const QString &tabela, const QString &definicoes);

// The dataset's statement with a condition matching `texto` against its fields (open it
// first, so that they are known) on the where-marker line and "order by [ordem]" on the
// order-marker line; markers missing are appended. The dataset itself is not changed.
QString AdicionarFiltroEOrdem(const db::Dataset &dataset, const QString &texto, const QString &ordem);
// The same with the text as bound values: `valores` gets the parameters the statement names
// ("TextoDaBusca1", …) with their values; an `ordem` that is no column of the dataset raises.
QString AdicionarFiltroEOrdem(const db::Dataset &dataset, const QString &texto, const QString &ordem,
                              QList<QPair<QString, QVariant>> &valores);
