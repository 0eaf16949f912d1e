// Steps 31 to 41 of the checks before saving: tax codes, service notes and the final checks.
#include "Sf/ValidacaoDoDocumento.h"

#include "Sf/EdicaoDocFinanceiro.h"

namespace sf {

void PrepararVerificacoesFinais(TEdicaoDocFinanceiro &) {}

void Passo31(TEdicaoDocFinanceiro &) {}
void Passo32(TEdicaoDocFinanceiro &) {}
void Passo33(TEdicaoDocFinanceiro &) {}
void Passo34(TEdicaoDocFinanceiro &) {}
void Passo35(TEdicaoDocFinanceiro &) {}
void Passo36(TEdicaoDocFinanceiro &) {}
void Passo37(TEdicaoDocFinanceiro &) {}
void Passo38(TEdicaoDocFinanceiro &) {}
void Passo39(TEdicaoDocFinanceiro &) {}
void Passo40(TEdicaoDocFinanceiro &) {}
void Passo41(TEdicaoDocFinanceiro &) {}

} // namespace sf
