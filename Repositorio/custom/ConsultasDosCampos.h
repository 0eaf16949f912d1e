#pragma once
#include <QString>

namespace db {
class Field;
}

// The mask field of the chart of accounts in force when `nome` is "MASCPCONTA" (in any case)
// and the plan has one filled; null otherwise, also while no plan is installed.
db::Field *ObterCampoMascaraDoPlanoAtual(const QString &nome);
