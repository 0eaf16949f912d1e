#pragma once
#include <QString>

class QObject;
class QAction;

// Runs a user routine (a PrgAgr row) the way its kind asks: a converted table item edits,
// browses or lists its entity; a screen is created and shown; a converted report runs from
// RELGER; a routine may run a main-menu item, or run as a Pascal routine to its end. The owner
// is the component that asked (a user menu item, the main window when null). Errors are raised.
void ExecutarPrograma(QObject *dono, int idPrgAgr, const QString &nomeSolicitante);

// The entity items of converted routines: kind "Edição", "Consulta" or "Listagem" over the
// table of the TabAgr row named `entidade`. The program's own tables are refused.
void ExecutarEntidade(const QString &entidade, const QString &tipo);

// The creator that runs a user SQL report of RELGER ("RelatorioSQLcomFr", "ListaBaseFrp4",
// "Fastreport3", "Fastreport", "ListaBase", "ListaBaseFr2"); empty when it cannot run.
QString ObterExecutorDoRelger(int numero);

// The main window's menu item of that component name (case ignored), or null.
QAction *ObterItemDeMenuPorNome(const QString &nome);
