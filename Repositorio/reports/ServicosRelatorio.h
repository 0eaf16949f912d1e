#pragma once
#include "Repositorio/core/RotinasTexto.h" // RemoverAcentos and the line splitter of the FTO printer
#include "Repositorio/reports/ListagemGenerica.h" // ImprimirLista of a list view or a dataset

#include <QString>

class QTreeWidget;
namespace db {
class Dataset;
}

// The buttons of Perguntar, with the values of the Windows message-box flags that the
// system's code passes.
inline constexpr int pbOK = 0x0;
inline constexpr int pbOKCancelar = 0x1;
inline constexpr int pbAbortarRepetirIgnorar = 0x2;
inline constexpr int pbSimNaoCancelar = 0x3;
inline constexpr int pbSimNao = 0x4;
inline constexpr int pbRepetirCancelar = 0x5;
inline constexpr int pbSegundoBotaoPadrao = 0x100;
inline constexpr int pbTerceiroBotaoPadrao = 0x200;

// The answers (as ui::ModalResult): 1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No.
inline constexpr int rpOK = 1;
inline constexpr int rpCancelar = 2;
inline constexpr int rpSim = 6;
inline constexpr int rpNao = 7;

// A question to the operator under the application's title, after the pending events have
// been processed; returns the button pressed.
int Perguntar(const QString &texto, int flags);


// Makes the report framework the one the forms print their lists through, adds the
// program's functions to report expressions and to the xBase expressions of text layouts, and
// sends the pages of a text print to the screen to the report page window; the program calls
// it once at start.
void RegistrarRelatorios();
