#pragma once
#include <QDate>

#include <vector>

namespace db {
class Connection;
}

namespace database {

// Registers the database's procedures (ProximoDiaUtil, DiaUtilAnterior, ...) and its functions
// that answer from outside sources (FBuscaCNPJ, FConsulta_CEP) with the
// provider's registry. Safe to call more than once.
void RegistrarProcedimentos();

// The business days from `inicio` to `fim`, both included, in order, by the rule of
// ProximoDiaUtil (no Saturday, Sunday or holiday of FERIADOS), with one read of the holidays for
// the whole span: a window counting many days asks once, not once a day.
std::vector<QDate> DiasUteisDoPeriodo(db::Connection &conexao, const QDate &inicio, const QDate &fim);

}
