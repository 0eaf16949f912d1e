#pragma once
// Payments sent to Bradesco and not yet confirmed: the operator changes what the bank is told
// (inclusion, change, exclusion or a new inclusion), which clears the send date so that the
// next remittance sends the row again.
#include "banking/pagamentos/LeiauteBradesco.h"

#include <QStringList>
#include <vector>

namespace db {
class Connection;
}

struct TPendenciaDePagamento {
    TPagamentoEscritural Pagamento;  // as read: its movement type and send date are what was seen
    QString Tipo;                    // as edited: "0", "5", "9" or "N" (a new inclusion)
    QDate Envio;                     // as edited: cleared when the type changes
    // What only the window of one account shows: the document's value, its due and paid dates.
    double ValorDoDocumento = 0;
    QDate Vencimento, Pago;
    bool Alterada() const { return Tipo != Pagamento.Tipo || Envio != Pagamento.Envio; }
};

// Sent up to `ate` (inclusive) and not confirmed, every Bradesco-enabled account.
std::vector<TPendenciaDePagamento> PesquisarPendenciasBradesco(db::Connection &empresa, const QDate &ate);
// The same of one account, for the banks whose layout the account keeps.
std::vector<TPendenciaDePagamento> PesquisarPendenciasDaConta(db::Connection &empresa, int conta, const QDate &ate);

// The windows' statement: the three origins under the columns the windows show and filter by
// ("Emissão", "Número", "Código", "CNPJ ou CPF", "DataEnvioPgtoEsc"...), its last two lines
// the filter and the order. With `umaConta` the parameter :CONTA chooses the account, else every
// Bradesco-enabled account's rows; :ATE is the day after the chosen date.
QStringList SqlDasPendencias(bool umaConta);
inline constexpr int kLinhaDoFiltroDasPendencias = 1, kLinhaDaOrdemDasPendencias = 2;
// The field names a search may be ordered by: the Bradesco window's columns in order, then the
// document's value and its due and paid dates.
QStringList CamposOrdenaveisDasPendencias();

// A search of the windows: `conta` 0 for every Bradesco-enabled account; `condicao` (the filter's
// SQL over the statement's columns, empty for none) and `ordem` (one of the orderable fields, or
// empty) after the send date. An `ordem` not in the list raises.
std::vector<TPendenciaDePagamento> PesquisarPendencias(db::Connection &empresa, int conta, const QDate &ate, const QString &condicao = {},
                                                       const QString &ordem = {});

// The type the operator chose; the row will be sent again.
void DefinirTipo(TPendenciaDePagamento &p, const QString &tipo);

// Writes the changed rows only, in one transaction, each after reading it again: a row another
// desk has sent, confirmed or changed since the search aborts the whole with "Campo <coluna>
// foi alterado por outro usuário de '<visto>' para '<atual>'. Refaça a pesquisa". A new
// inclusion is written as "0". Returns the rows written.
int AplicarPendencias(db::Connection &empresa, const std::vector<TPendenciaDePagamento> &pendencias);
