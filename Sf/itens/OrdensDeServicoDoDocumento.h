#pragma once
// The service orders a receivable service document bills (its `DOCRECos` rows): the link "Buscar
// OS" opens the sales module's window of open orders, and the save refuses an order another
// document already bills.
#include <functional>

class TEdicaoDocFinanceiro;

namespace sf {

// The window of open service orders on the editor; set by the sales module at start-up. Until
// set, "Buscar OS" says the window is not part of the program yet.
void DefinirAbrirEdicaoDocFinanceirosOSs(std::function<void(TEdicaoDocFinanceiro &)> abrir);
void AbrirEdicaoDocFinanceirosOSs(TEdicaoDocFinanceiro &editor);

// Inside the save's transaction: each order the document links is locked and read again; one
// linked to another document stops the save with "A OS <n> já está vinculada ao documento <m>.".
void RecusarOrdensDeServicoJaVinculadas(TEdicaoDocFinanceiro &editor);

}
