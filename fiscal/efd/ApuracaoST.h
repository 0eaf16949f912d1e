#pragma once
// The ST apuração of block E (E200 to E250), one group per state: the states the branch's ST
// movement names and those the operator keeps an ST apuração for, in the states' order.
#include <QString>
#include <QtGlobal>

namespace fiscal::efd {

class TGeracaoEFD;

// Where an adjustment counts in E210, by the third and fourth characters of its code.
enum class TClasseDoAjusteST { Nenhuma, TotalAjusteDeb, TotalAjusteCred, EstornosDeb, EstornosCred, Deducoes, DebEspeciais };
// A document's adjustment line (C197 and the like): "31", "41", "51" debits, "01", "11", "21"
// credits, "61" deductions, "71" special debits.
TClasseDoAjusteST ClasseDoAjusteSTDoDocumento(const QString &codAjuste);
// An adjustment of the ST apuração: "10", "11" credit reversals, "12", "13" debit reversals, "14"
// deductions, "15" special debits.
TClasseDoAjusteST ClasseDoAjusteSTDaApuracao(const QString &codAjuste);

// The ST returns (12 CFOPs) and refunds (2 CFOPs) that count as credits of E210.
bool CFOPDeDevolucaoST(const QString &cfop);
bool CFOPDeRessarcimentoST(const QString &cfop);

// The E210 balances in cents. The balance is what the debits exceed the credits by, the credit to
// carry what the credits exceed them by; the ST to collect is the balance less the deductions and
// never below zero (`deducoesExcedem` says the deductions went beyond the balance).
struct TSaldosE210 {
    qint64 saldo = 0, aRecolher = 0, credorATransportar = 0;
    bool deducoesExcedem = false;
};
TSaldosE210 SaldosE210(qint64 retencao, qint64 totalAjusteDeb, qint64 estornosCred, qint64 devolucao, qint64 ressarcimento, qint64 totalAjusteCred,
                       qint64 estornosDeb, qint64 saldoCredorAnterior, qint64 deducoes);

// E200 to E250 of the run's branch and period.
void EscreverApuracaoST(TGeracaoEFD &g);

}
