#pragma once
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace db {
class Dataset;
}

// Empties every line that names a lookup parameter (CNS_STRING, CNS_INTEGER, CNS_DATETIME);
// the number of lines stays.
void RemoverLinhasCNS(QStringList &linhas);

// The table that an SQL text reads, in the dictionary's spelling when the dictionary knows it.
QString ExtrairTabelaDoSQL(const QString &sql);

// Values bound to the statement's parameters of those names at every opening of the dataset,
// whatever its statement becomes in between; a name the statement lacks is passed over.
void FixarParametros(db::Dataset &dataset, const QVariantMap &parametros);

// Where a result column comes from: "TABELA.CAMPO" (table or alias), or the column alone.
QString ObterCampoOrigemSQL(const QString &sql, const QString &campo);

// The "Initial Catalog" of a connection string; empty when it has none.
QString ObterNomeBanco(const QString &conexao);

// Rewrites the "TABELASQVR.." prefix of the shared tables to the general database's name.
void SubstituirTabelasQVR(QStringList &linhas, const QString &nomeBancoGeral);

// The edit mask of a field from a dictionary mask ("NNLNN;  /  "): N -> 9, L -> the literal,
// X -> a; text fields get ";0;_" after it. Empty when there is no mask.
QString ConverterMascara(const QString &mascara, bool campoTexto);

// A dataset over a table, or a query that selects all columns of one.
bool EhDataSetTipoTabela(const QString &nomeTabela, const QString &sql);

// Raises EErro(recusa) unless `comando` is exactly one SELECT that only reads data, as the
// translator would run it (no second statement, no "select ... into"); parentheses nested
// deeper than `limiteDeParenteses` are refused before anything walks them.
void VerificarSelectUnico(const QString &comando, const QString &recusa, int limiteDeParenteses = 64);
