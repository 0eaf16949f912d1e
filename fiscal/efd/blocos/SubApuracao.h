#pragma once
// Block 1's ICMS sub-apuração (1900 to 1926), written when the run asks for it: the stored
// sub-apuração of the branch and period (its adjustments with their processes and documents, its
// additional values and obligations) and a presumed credit worked out from the documents'
// observations, whose balance 1920 carries.
#include <QString>

namespace fiscal::efd {

class TGeracaoEFD;

// The refusal of a run that asks for the sub-apuração of a branch and period that has none.
QString VerificarSubApuracao(TGeracaoEFD &g);
void EscreverSubApuracao(TGeracaoEFD &g);

// 1920's balance from its totals: the balance (0 when the credits exceed the debits), the ICMS to
// pay after the deductions (never below 0) and the credit carried forward.
struct TSaldoDaSubApuracao {
    double saldo = 0, recolher = 0, credorTransportar = 0;
};
TSaldoDaSubApuracao SaldoDaSubApuracao(double debitos, double creditos, double saldoCredorAnterior, double deducoes);
// A computed amount of 1920: at most 10 significant digits, a decimal comma, no trailing zeros.
QString NumeroGeral(double valor);

}
