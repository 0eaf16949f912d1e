#pragma once
#include <span>

// A row of the menu table by its name case-folded (names are ASCII identifiers).
struct TChaveDoItem {
    const char *Chave;
    int Linha;
};
// Every row, in the order of their keys (generated with the table).
std::span<const TChaveDoItem> ChavesDoMenu();
// "Menu" and the systems' main menus, case-folded.
std::span<const char *const> MenusPrincipaisDaTabela();
// Each row's parent: its row, or -1 - k for the main menu k of MenusPrincipaisDaTabela().
std::span<const short> PaisDasLinhas();
// Each key's place in ChavesDoMenu() by an open-addressing table (-1: empty) over the FNV-1a
// hash of the key, a power of two in size.
std::span<const short> DispersaoDasChaves();
