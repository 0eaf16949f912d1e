#pragma once
// Block 1's first records: the questionnaire 1010 (from July 2012) whose answers say which groups
// follow, the exports (1100, 1105), the fiscal credits (1200, 1210) and the card and intermediary
// operations (1600 before 2022, 1601 from then).
#include <QDate>
#include <QString>

namespace fiscal::efd {

class TGeracaoEFD;

// Whether 1001 says "0": from July 2012 always (1010 is written), before that when the period
// has an export, a fiscal credit or a card operation.
bool TemBloco1(TGeracaoEFD &g);
void EscreverBloco1(TGeracaoEFD &g);

// 1010 is written for a period starting on this day or later.
inline bool Tem1010(const QDate &inicio)
{
    return inicio >= QDate(2012, 7, 1);
}

}
