#pragma once
#include <QString>

// One key of an OLE DB connection string ("Key=Value;..."). Keys compare case-sensitively,
// as the program always writes them the same way. Values are written quoted as OLE DB reads
// them (Password="ab;cd", a double quote inside doubled) and read back the same way.
// The value "Remover" removes the key, except for a password, which is always the text typed.
void DefinirValorConexao(QString &conexao, const QString &chave, const QString &valor);
QString ObterValorConexao(const QString &conexao, const QString &chave);

// Why a typed password cannot reach the server in a connection string, or empty when it can.
QString MotivoSenhaRecusada(const QString &senha);
