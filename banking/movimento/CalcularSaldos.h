#pragma once
// The balance service: the one place every window asks an account's or a cost centre's balance,
// through the database's procedures.
#include "platform/db/Dataset.h"

#include <QDateTime>
#include <QObject>

class TCalcularSaldos : public QObject {
    Q_OBJECT
public:
    explicit TCalcularSaldos(QObject *dono);
    ~TCalcularSaldos() override;

    db::Dataset stpCalcularSaldos{QStringLiteral("stpCalcularSaldos")};
    db::Dataset stpCalcularSaldoCentroCusto{QStringLiteral("stpCalcularSaldoCentroCusto")};
};

// The global instance while the operator is connected: made with the data module as its owner
// the first time a balance is asked, and gone (null again) with it. Null while disconnected.
extern TCalcularSaldos *CalcularSaldos;

// The balance and the reconciled balance of account `conta` at the close of the day of `data`.
// Both outputs are 0 before the call, so a database error that propagates leaves them 0.
void CalcularSaldo(const QDateTime &data, int conta, double &saldo, double &saldoTicado);
// The balance of a cost centre at the date.
void CalcularSaldoCentroCusto(const QDateTime &data, const QString &centroDeCusto, double &saldo);
