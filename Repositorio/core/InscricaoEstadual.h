#pragma once
#include <QString>

// The check of a state registration (inscrição estadual) by the check-digit rules of its state.
// `inscricao` may carry the mask (points, dashes, slashes, blanks); "ISENTO" is valid for
// every state. Returns 0 when the number is valid for the state, 1 when it is not, and 2
// when the parameters are unusable (an unknown state, or an empty registration).
int ConsisteInscricaoEstadual(const QString &inscricao, const QString &uf);
