#include "banking/RegistroBanking.h"

#include "Repositorio/reports/DigitoDoBanco.h"
#include "banking/DigitoDoBanco.h"

void RegistrarBanking() { DefinirCalculoDoDigitoDoBanco(CalcularDigitoDoBanco); }
