#pragma once
// The DIFAL and FCP apuração of block E (E300 to E316), one group per state: the destination and
// origin states of the interstate sales' shares and the states the operator keeps a DIFAL
// apuração for, in the states' order.
#include <QString>

namespace fiscal::efd {

class TGeracaoEFD;

// Where an adjustment of the DIFAL apuração counts in E310, by the third and fourth characters of
// its code: "20" to "25" the DIFAL, "30" to "35" the FCP.
enum class TClasseDoAjusteDifal { Nenhuma, TotalAjusteDeb, TotalAjusteCred, Deducoes, DebEspeciais };
struct TDestinoDoAjusteDifal {
    bool fcp = false;
    TClasseDoAjusteDifal classe = TClasseDoAjusteDifal::Nenhuma;
};
TDestinoDoAjusteDifal ClasseDoAjusteDifal(const QString &codAjuste);

// E300 to E316 of the run's branch and period.
void EscreverApuracaoDifal(TGeracaoEFD &g);

}
