// Steps 1 to 15 of the checks before saving: payment form, purchase links and fiscal totals.
#include "Sf/ValidacaoDoDocumento.h"

#include "Sf/EdicaoDocFinanceiro.h"

namespace sf {

void PrepararVerificacoesDoPagamento(TEdicaoDocFinanceiro &) {}

void Passo01(TEdicaoDocFinanceiro &) {}
void Passo02(TEdicaoDocFinanceiro &) {}
void Passo03(TEdicaoDocFinanceiro &) {}
void Passo04(TEdicaoDocFinanceiro &) {}
void Passo05(TEdicaoDocFinanceiro &) {}
void Passo06(TEdicaoDocFinanceiro &) {}
void Passo07(TEdicaoDocFinanceiro &) {}
void Passo08(TEdicaoDocFinanceiro &) {}
void Passo09(TEdicaoDocFinanceiro &) {}
void Passo10(TEdicaoDocFinanceiro &) {}
void Passo11(TEdicaoDocFinanceiro &) {}
void Passo12(TEdicaoDocFinanceiro &) {}
void Passo13(TEdicaoDocFinanceiro &) {}
void Passo14(TEdicaoDocFinanceiro &) {}
void Passo15(TEdicaoDocFinanceiro &) {}

} // namespace sf
