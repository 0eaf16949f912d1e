#pragma once
// The IPI apuração of block E (E500 to E530): the period, the IPI fiscal rows by CST and CFOP,
// the balance and the operator's adjustments, written only for an industrial branch.
#include <QtGlobal>

namespace fiscal::efd {

class TGeracaoEFD;

// The E520 balances in cents: what the period leaves to carry forward and what it leaves to pay.
struct TSaldosE520 {
    qint64 credor = 0, devedor = 0;
};
TSaldosE520 SaldosE520(qint64 debitos, qint64 outrosDebitos, qint64 creditos, qint64 outrosCreditos, qint64 saldoCredorAnterior);

// E500, E510, E520 and E530 of the run's branch and period; nothing when the branch's EFD
// activity is not "0".
void EscreverApuracaoIPI(TGeracaoEFD &g);

}
