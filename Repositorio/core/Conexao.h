#pragma once
#include <QString>

// One key of an OLE DB connection string ("Key=Value;..."). Keys compare case-sensitively,
// as the program always writes them the same way.
void DefinirValorConexao(QString &conexao, const QString &chave, const QString &valor);
QString ObterValorConexao(const QString &conexao, const QString &chave);
