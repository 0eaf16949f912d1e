#pragma once

// A menu item by its place in the menu table; the constants of mainwindow/servicos/ItensDoMenu.h name
// every item, so a misspelt item does not compile.
struct TIdDoItem {
    int Indice;
};
