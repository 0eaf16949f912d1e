#pragma once
// The entries the accountant types by hand: a double entry of one debit and one credit account,
// and the checks the multiple-entry editor keeps on every value and on its totals. Every line is
// written by the posting engine, checked against the plan in force at the entry's date.
#include <QDate>
#include <QString>

namespace ctb {

// A value of a typed line: above zero and of at most two decimals.
void ValidarValorDaPartida(double valor);

// The footer of the value column of an entry's lines, by its debit and credit totals.
QString RodapeDosTotais(double debito, double credito);
// An entry may be saved when its debits are above zero and equal to its credits.
bool PodeGravarTotais(double debito, double credito);

// A double entry as the operator typed it; the person, history, value and note go on both
// lines. A template (`Rateio`) on a side splits that side over the template's cost centres,
// the rounding rest on its last one; without it the side's own cost centre is used.
struct TPartidaDobrada {
    QDate Data;
    QString Filial;
    int SCP = 0;
    QString ContaDebito, ContaCredito;
    QString CentroDeCustoDebito, CentroDeCustoCredito;
    QString RateioDebito, RateioCredito;
    double Valor = 0;
    int Cadastro = 0;
    QString Historico, Observacao;
};

// Writes the entry ("Comum") in one transaction of the company connection after the closed-period
// guard, and logs it when its date is in the closed period. Returns NUMLCT.
int GravarPartidaDobrada(const TPartidaDobrada &partida);

}
