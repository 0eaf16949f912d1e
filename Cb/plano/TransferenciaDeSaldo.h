#pragma once
// The balance transfer between accounts: every origin account with a balance at the date gets
// the line that brings it to nothing, the destination account the opposite total. Dated on the
// working plan's opening-balance date, the origin lines go in the former plan and the destination
// line in the working plan, where the opening-balance fetch finds it.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace ctb {

struct TParametrosDaTransferencia {
    QString Filtro;      // the search text over the origin accounts' codes
    QString Destino;     // the destination account, stored code
    QDate Data;
    QString Historico;
    bool Fechamento = false;  // the entries close the result accounts
};

// The origin plan of a transfer at `data` in the working plan `plano` (the plan in force on its
// opening-balance date when the date is that day, else the working plan); raises "Data só pode
// ser a partir de …" or "Data só pode ser entre … e …" for a date the working plan does not take.
int PlanoDeOrigemDaTransferencia(const QDate &data, int plano);

// What the run tells while it goes: the phase, each line written, and whether the operator asked
// to stop (checked between accounts).
struct TAcompanhamentoDaTransferencia {
    std::function<void(const QString &)> Fase;
    std::function<void(const QString &)> Linha;
    std::function<bool()> Cancelado;
};

struct TResultadoDaTransferencia {
    bool Cancelada = false;
    std::vector<int> Lancamentos;  // the entries written, in order: cost centres, partnerships, the rest
    int LancamentosDasSCP = 0;
    double Saldo = 0;              // the plain step's origin lines summed, debit positive (the destination took the opposite)
    QString Mensagem;              // the closing phase text
};

// Runs the transfer in one transaction of the company connection, after the closed-period guard:
// per cost centre first when the company uses them (else per active partnership, one entry each,
// when it uses those), then the accounts' remaining balances. A
// cancel or any failure leaves nothing written; an entry is written only with its lines.
TResultadoDaTransferencia TransferirSaldos(const TParametrosDaTransferencia &parametros, const TAcompanhamentoDaTransferencia &acompanhamento);

}
