#pragma once
// The payment authorisation: the company's one switch, the connected operator's payment limit
// and the call of the database routine that sets or withdraws a payable's mark.
#include <QString>

namespace db {
class Connection;
}

// PEMPRESA.UsarAutorizacaoPgto of the data module's company parameters, "S" meaning on.
bool UsarAutorizacaoPgto();

// LIMPGTO of the connected operator, read on the administrator connection; empty reads 0,
// which means no limit. A negative limit lets no document through.
double ObterLimitePagamentoOperador();

// AutorizarPgto on the given connection (the operator's company connection by default), inside
// whatever transaction it has open: the mark 'S' or 'N' of the document NUMINT. Raises what the
// database refuses (no right, value above the limit, no such document).
void AutorizarPgto(int numint, const QString &sitaut, db::Connection *conexao = nullptr);
