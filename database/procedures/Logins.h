#pragma once
#include <QString>

namespace database {
void RegistrarProcedimentosDeLogin();

// A LIKE pattern of the server (% and _; empty matches all), compared as the server
// compares names: without regard to case or accents.
bool CombinaComPadrao(const QString &padrao, const QString &nome);
}
