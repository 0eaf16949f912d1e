#pragma once
#include <span>

// A row of the menu table by its name case-folded (names are ASCII identifiers).
struct TChaveDoItem {
    const char *Chave;
    int Linha;
};
// Every row, in the order of their keys (generated with the table).
std::span<const TChaveDoItem> ChavesDoMenu();
