/*
 * Runs two stored procedures through datasets that are set up once and reused. Each balance
 * function fetches the shared instance, fills the parameters by name, executes, then copies the
 * output parameters to its reference arguments. The instance is built by the first balance asked
 * and clears the global pointer in its destructor, so a later call builds a new one instead of
 * using a dead object.
 */
#include "banking/movimento/CalcularSaldos.h"

#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Error.h"
#include "platform/db/Param.h"

TCalcularSaldos *CalcularSaldos = nullptr;

namespace {

void Parametro(db::Dataset &d, const char *nome, db::FieldType tipo, db::ParamDirection direcao = db::ParamDirection::Input)
{
    d.params().add(db::Param(QString::fromLatin1(nome), tipo, direcao));
}

// Without a data module there is neither a connection nor an owner to give the instance, so the
// call raises before anything is created.
TCalcularSaldos &Instancia()
{
    if (!CalcularSaldos) {
        if (!ModuloDados)
            throw db::Error(QStringLiteral("Não há conexão com o banco de dados para calcular saldos"));
        CalcularSaldos = new TCalcularSaldos(ModuloDados);
    }
    return *CalcularSaldos;
}

}

TCalcularSaldos::TCalcularSaldos(QObject *dono) : QObject(dono)
{
    setObjectName(QStringLiteral("CalcularSaldos"));
    for (db::Dataset *d : {&stpCalcularSaldos, &stpCalcularSaldoCentroCusto}) {
        if (ModuloDados)
            d->setConnection(&ModuloDados->Empresa);
        d->setCommandTimeout(0);
    }
    // The parameters are declared here with type and direction; the balance functions just set
    // values and read the outputs by these same names, so a rename must be made in both places.
    stpCalcularSaldos.setProcedureName(QStringLiteral("CalcularSaldo;1"));
    Parametro(stpCalcularSaldos, "Data", db::FieldType::DateTime);
    Parametro(stpCalcularSaldos, "Conta", db::FieldType::Integer);
    Parametro(stpCalcularSaldos, "Saldo", db::FieldType::Float, db::ParamDirection::Output);
    Parametro(stpCalcularSaldos, "SaldoTicado", db::FieldType::Float, db::ParamDirection::Output);
    stpCalcularSaldoCentroCusto.setProcedureName(QStringLiteral("CalcularSaldoCentroCusto;1"));
    Parametro(stpCalcularSaldoCentroCusto, "Data", db::FieldType::DateTime);
    // A cost centre is keyed by text, although its parameter shares the name of the account's
    // integer one.
    Parametro(stpCalcularSaldoCentroCusto, "Conta", db::FieldType::String);
    Parametro(stpCalcularSaldoCentroCusto, "Saldo", db::FieldType::Float, db::ParamDirection::Output);
}

TCalcularSaldos::~TCalcularSaldos()
{
    // The comparison keeps the destruction of some other instance from clearing the pointer to the
    // registered one.
    if (CalcularSaldos == this)
        CalcularSaldos = nullptr;
}

void CalcularSaldo(const QDateTime &data, int conta, double &saldo, double &saldoTicado)
{
    // Zeroed before the instance is fetched, so the error for a missing connection also leaves
    // both at 0.
    saldo = 0;
    saldoTicado = 0;
    db::Dataset &p = Instancia().stpCalcularSaldos;
    p.paramByName(QStringLiteral("Conta")).setValue(conta);
    p.paramByName(QStringLiteral("Data")).setValue(data);
    p.execProc();
    saldo = p.paramByName(QStringLiteral("Saldo")).value().toDouble();
    saldoTicado = p.paramByName(QStringLiteral("SaldoTicado")).value().toDouble();
}

void CalcularSaldoCentroCusto(const QDateTime &data, const QString &centroDeCusto, double &saldo)
{
    saldo = 0;
    db::Dataset &p = Instancia().stpCalcularSaldoCentroCusto;
    p.paramByName(QStringLiteral("Conta")).setValue(centroDeCusto);
    p.paramByName(QStringLiteral("Data")).setValue(data);
    p.execProc();
    saldo = p.paramByName(QStringLiteral("Saldo")).value().toDouble();
}
