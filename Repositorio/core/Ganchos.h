#pragma once
#include <QString>
#include <functional>

// What the core needs from higher code, registered by it at start-up.
struct GanchosDoNucleo {
    // The system picked in the main window ("" before one is picked).
    std::function<QString()> obterSistemaSelecionado;
    // The company database's name; empty while disconnected.
    std::function<QString()> obterNomeBancoEmpresa;
};

GanchosDoNucleo &Ganchos();
