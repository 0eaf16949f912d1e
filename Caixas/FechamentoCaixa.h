#pragma once
// The closing of a cash desk and its reversal. A closing turns the desk's open, conferred
// entries up to the batch date into one settled payable of its expenses (settled from the
// desk's own account), typed into a hidden document editor so that its instalment, bank entry,
// accounting entries and period check are the editor's, a transfer of its transfer entries to the desk's transfer account, the
// entries marked closed (Pgto, Lcto) and the desk's date and balance moved on, all in one
// transaction; the CaixaFechamento row keeps what the closing replaced, so that the reversal
// puts back exactly what was there. Closed means Pgto set: an entry dated on the last closing
// day that was left out closes next time.
#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace db {
class Connection;
}

namespace caixas {

struct TPropostaFatura {
    QString Local;          // LOCAL
    QString Documento;      // CODDOC of the payable's settlement and of the transfer
    int Fornecedor = 0;     // 0: the desk's responsible person
    int NumeroDocumento = 0;
    QString Historico;      // empty: composed
    // The desk's date and balance as the closing window listed them; unset: as read on closing.
    // The closing is refused whole when the desk no longer has them.
    std::optional<QVariant> DataLida;
    std::optional<double> SaldoLido;
};

struct TResultadoFechamento {
    int Pgto = 0;           // NUMINT of the payable
    int Lcto = 0;           // NUMLAN of the transfer's outgoing entry, 0 when none
    double Despesas = 0;
    double Transferencias = 0;
    double Saldo = 0;       // the desk's balance after the closing
    QDate Data;             // the date of the last closed entry
};

// "Faturamento do caixa <n> de <responsável> (<nome>)", or "Fechamento ..." without expenses.
QString HistoricoDoFechamento(db::Connection &conexao, int idCaixa, double despesas, int fornecedor);

// Closes the open entries dated up to `dataLote`. Refused before anything is written when none
// is open, when one is not conferred or when the batch date is after the last open entry.
TResultadoFechamento FecharCaixa(db::Connection &conexao, int idCaixa, const QDate &dataLote, const TPropostaFatura &proposta);

// The payable of the desk's last closing, 0 when its last closing was reversed or it never closed.
int FaturaDoUltimoFechamento(db::Connection &conexao, int idCaixa);

// Undoes the closing whose payable is `numint`, in one transaction: the entries open again and
// conferred, the desk's date and balance as before it, the payable unsettled and deleted by the
// editor with its entries, and the transfer gone. Refused when the desk moved since the closing. Only the desk's last closing may be reversed.
void EstornarFechamentoCaixa(db::Connection &conexao, int numint);

}
