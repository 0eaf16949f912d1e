#pragma once
#include <QString>

// One key of an OLE DB connection string ("Key=Value;..."). Keys compare case-sensitively,
// as the program always writes them the same way. Values are written quoted as OLE DB reads
// them (Password="ab;cd", a double quote inside doubled) and read back the same way.
// The value "Remover" removes the key, except for a password, which is always the text typed.
void DefinirValorConexao(QString &conexao, const QString &chave, const QString &valor);
QString ObterValorConexao(const QString &conexao, const QString &chave);

// The general database's connection string as the data module uses it. For the SQLite
// provider the general database always lies in the company's own server folder, whatever
// folder PEMPRESA.Geral names (".", or the absolute folder older servers wrote): both databases
// then stand on one handle and a save over both stays one transaction, also in a copied or
// restored folder. On a PostgreSQL server the general schema is likewise the one of that name
// in the company's PostgreSQL database on the company's server (one session per login there).
// Other providers' strings are kept as they are.
QString ConexaoGeralNaPastaDaEmpresa(const QString &geral, const QString &empresa);
// Why a typed password cannot reach the server in a connection string, or empty when it can.
QString MotivoSenhaRecusada(const QString &senha);
