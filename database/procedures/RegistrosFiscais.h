#pragma once
#include <QStringList>

namespace database {

// `FDocfinRegFisNova`(DataIni, DataFim): one row per fiscal block of every financial document
// whose movement date falls in the period, both days whole: a block per document and CFOP of
// its items (the document's own values when it has none), and a tax-substitution block for a
// document with a substitution base. Built in the program on both engines; each statement that
// reads it gets rows of its own, so two workstations never see each other's.
void RegistrarRegistrosFiscais();

// The columns of the rows, in order, and their declared types.
const QStringList &ColunasDosRegistrosFiscais();
const QStringList &TiposDosRegistrosFiscais();

}
