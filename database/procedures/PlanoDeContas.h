#pragma once

namespace database {

// Installs on every new session the scalar function ObterNUMPLC(date): the number of the
// chart-of-accounts plan (LCBA1Hdr) valid at the date, null when the date comes before every
// plan or the database has no plans. Call before the connections open; safe to call again.
void RegistrarFuncoesDoPlanoDeContas();

}
