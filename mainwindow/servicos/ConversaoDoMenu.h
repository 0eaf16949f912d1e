#pragma once
#include <QString>

// The steps every build of the user menu items runs first: the one-time conversion of the
// former report (RELGER) and table (TabAgr) menus into MenuAgr items with PrgAgr routines,
// the link of stored screen changes to their routine, and a step kept for old installations.
void ConverterMenuAntigo();
void VincularFormAgrAosProgramas();
void GarantirColunaReembolsavel();

// A routine name of that language not used yet: the base, or base + "_" + the count of names
// that begin with it; an empty base is "Indefinido".
QString ObterNomeDePrograma(const QString &base, const QString &linguagem);
