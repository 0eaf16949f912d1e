#pragma once
// What the openers of the financial document editor hand to its constructor, read from a menu
// item's arguments or from the parameters a user program passes by name.
#include "Sf/editor/TiposDeDocumento.h"
#include "mainwindow/servicos/IdDoItem.h"

#include <QString>
#include <QVariantList>

#include <vector>

namespace sf {

struct ArgumentosDoEditor {
    Lado LadoDoDocumento = Lado::Pagar;
    int Tipo = 0;
    int Modo = 1;    // 1 entry, 2 maintenance
    int Chave = -1;  // `NUMINT` to load; 0 opens the dialog without a document; below 0 neither
};

// A menu item's arguments: mode 2 for the "Cadastro" group, else 1.
ArgumentosDoEditor ArgumentosDoMenu(const QString &tabela, const QString &grupo, const QString &modulo, const QString &nome);
// A user program's parameters: the table, the module code and the kind name by position, then
// "Modo" ("Manutenção" for mode 2) and "NUMINT" by name. The table defaults to "DOCPAG" and
// the module to "SF".
ArgumentosDoEditor ArgumentosPorNome(const QVariantList &parametros, int quantidade);

// The menu items that open the kind on its side in the mode, whose rights govern opening it
// by other ways.
std::vector<TIdDoItem> ItensDoEditor(int tipo, Lado lado, int modo);

} // namespace sf
