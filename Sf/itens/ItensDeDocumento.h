#pragma once
// The main-menu items that open a financial document, with what each passes to the opener:
// the side's table, the menu group that decides the mode, and the module code and kind name
// that give the kind.
#include "mainwindow/servicos/IdDoItem.h"

#include <QLatin1StringView>

#include <span>

namespace sf {

struct ItemDeDocumento {
    TIdDoItem Item;
    const char *Tabela; // "DOCREC" or "DOCPAG"
    const char *Grupo;  // "Cadastro" opens in mode 2, anything else in mode 1
    const char *Modulo;
    const char *NomeDoTipo; // empty for the plain document and for the transport document
    int Modo() const { return QLatin1StringView(Grupo) == QLatin1StringView("Cadastro") ? 2 : 1; }
};

std::span<const ItemDeDocumento> ItensDeDocumento();
// The item's arguments, or null when the item opens no financial document.
const ItemDeDocumento *BuscarItemDeDocumento(TIdDoItem item);

} // namespace sf
