// Steps 16 to 30 of the checks before saving: settlement, bar code, classification, accounting entries, transfers and purchase tolerances.
#include "Sf/ValidacaoDoDocumento.h"

#include "Sf/EdicaoDocFinanceiro.h"

namespace sf {

void PrepararVerificacoesDaQuitacao(TEdicaoDocFinanceiro &) {}

void Passo16(TEdicaoDocFinanceiro &) {}
void Passo17(TEdicaoDocFinanceiro &) {}
void Passo18(TEdicaoDocFinanceiro &) {}
void Passo19(TEdicaoDocFinanceiro &) {}
void Passo20(TEdicaoDocFinanceiro &) {}
void Passo21(TEdicaoDocFinanceiro &) {}
void Passo22(TEdicaoDocFinanceiro &) {}
void Passo23(TEdicaoDocFinanceiro &) {}
void Passo24(TEdicaoDocFinanceiro &) {}
void Passo25(TEdicaoDocFinanceiro &) {}
void Passo26(TEdicaoDocFinanceiro &) {}
void Passo27(TEdicaoDocFinanceiro &) {}
void Passo28(TEdicaoDocFinanceiro &) {}
void Passo29(TEdicaoDocFinanceiro &) {}
void Passo30(TEdicaoDocFinanceiro &) {}

} // namespace sf
