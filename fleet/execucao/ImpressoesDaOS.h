#pragma once
// The prints of one service order by its code, which the consultations open. The printing
// windows set their own here as they register; until then each says its window is not part of
// the program yet.
#include <QString>
#include <functional>

struct TImpressoesDaOS {
    std::function<void(const QString &codigo)> AbrirImpressaoOS;
    std::function<void(const QString &codigo)> AbrirImpressaoOSCorretiva;
};
TImpressoesDaOS &ImpressoesDaOS();
void RestaurarImpressoesDaOS();
