#pragma once
// A CFOP against the states of the operation: a CFOP whose `DESTORIG` is "P" serves operations
// inside the state only, any other one operations outside it.
#include <QString>

namespace tributos {

enum class EstadosDoCFOP { Atende, SemOrigem, SemDestino, SoDentroDoEstado, SoForaDoEstado };

EstadosDoCFOP VerificarEstadosDoCFOP(const QString &ufOrigem, const QString &ufDestino, const QString &destorig);

// The message of a refusal; the header asks it as a question ending in " ?", the item states it.
QString MensagemDosEstadosDoCFOP(EstadosDoCFOP r, bool pergunta);

}
