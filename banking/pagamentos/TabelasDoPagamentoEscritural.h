#pragma once
// Where each origin of an electronic payment keeps its row, and the marks both remittances
// (the fixed layout and the account's own model) write on the rows and on the account.
#include <QDate>
#include <QDateTime>
#include <QString>

namespace db {
class Connection;
}

// "PG" a payable, "VC" an instalment, "DI" a transfer: its table, send-date column, paid-value
// column and key.
struct TTabelaDoPagamento {
    const char *Tabela, *Envio, *Valor, *Chave;
};
// Null for any other origin: each caller names the refusal its own way.
const TTabelaDoPagamento *TabelaDoPagamento(const QString &origem);

// The statement that marks one row of the origin sent on :DATA (:ID its key), only while it is
// still waiting: another desk may have sent it since it was read.
QString ComandoDeMarcarEnviado(const TTabelaDoPagamento &t);
// Raises "Pagamento <origem> <id> já foi enviado por outro usuário" when that statement marked
// no row.
void ConferirMarcado(int linhas, const QString &origem, qint64 id);

// The number the account's next file of the day takes: one after the day's last in `gerunibp`.
int ProximoArquivoDePagamentoDoDia(db::Connection &empresa, int conta, const QDate &data);

// The file in `gerunibp`, whose key refuses a number another desk has just taken for the same
// account and day, and the account's `NUMSEQBR` stepped only from the value read (`seqVista`).
void RegistrarArquivoDePagamento(db::Connection &empresa, int conta, const QDate &data, int numero, const QDateTime &inicio,
                                 const QDateTime &termino, qint64 seqVista);
