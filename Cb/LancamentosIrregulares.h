#pragma once
#include "mainwindow/servicos/AcoesGenericas.h"

// The statement of the listing of unbalanced accounting entries: each entry's debits and credits
// summed, kept when the signed sum (credits negative) is off by more than the money tolerance,
// which comes bound; amounts are binary reals, so an exact comparison with zero would list
// balanced entries too.
TInstrucaoDoItem InstrucaoDosLancamentosIrregulares();

// The accounting module's menu actions (its browse and listing rows and the listing of
// unbalanced entries) and the rule dialog of the options window's posting rules.
void RegistrarContabilidade();
