#pragma once

// The chart of accounts' menu actions: plans, accounts, cost centres, apportionment templates
// and opening balances.
void RegistrarPlanoContabil();
