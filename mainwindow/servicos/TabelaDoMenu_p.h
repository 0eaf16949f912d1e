#pragma once
// What tessela-menu works out of the menu table beside ItensDoMenu(), row by row in the same
// order, so that a start neither converts nor folds the table's texts, nor makes an index of them.

#include <QString>
#include <span>

struct TTextoGerado {
    const char16_t *Texto;
    int Tamanho;
};

// The table's own storage, never copied.
inline QString TextoGerado(const TTextoGerado &t)
{
    return QString::fromRawData(reinterpret_cast<const QChar *>(t.Texto), t.Tamanho);
}

// A row's name, its key as ChaveDoItemDoMenu gives it (names are ASCII identifiers), its
// caption, its tooltip and status text (the tip's parts before and after "|", the whole tip for
// both without one), and its children: FilhosGeradosDoMenu()[PrimeiroFilho, + Filhos), rows in
// menu order.
struct TLinhaGeradaDoMenu {
    TTextoGerado Nome;
    TTextoGerado Chave;
    TTextoGerado Legenda;
    TTextoGerado Dica;
    TTextoGerado DicaLonga;
    int PrimeiroFilho;
    int Filhos;
};

// "Menu" and the systems' main menus, by their keys, with their children.
struct TMenuPrincipalGerado {
    TTextoGerado Chave;
    int PrimeiroFilho;
    int Filhos;
};

std::span<const TLinhaGeradaDoMenu> LinhasGeradasDoMenu();
std::span<const TMenuPrincipalGerado> MenusPrincipaisGerados();
std::span<const short> FilhosGeradosDoMenu();
// Each row by its key in an open-addressing table (-1: empty) over the FNV-1a hash of the key,
// a power of two in size.
std::span<const short> DispersaoDasChaves();
