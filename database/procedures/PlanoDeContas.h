#pragma once

namespace database {

// Installs on every new session the scalar function ObterNUMPLC(date): the number of the
// chart-of-accounts plan (LCBA1Hdr) valid at the date, null when the date comes before every
// plan or the database has no plans; and the table function ListaCCeCat(DataInicial, DataFinal,
// CentroDeCusto, NUMINT, Lado, Valor): a document's split by cost centre and category ("R" a
// receivable, "P" a payable), its cost-centre rows scaled to Valor (the rounding rest on the last
// row), or without them its categories, or without either one row of the whole value; columns
// NUMINT, CentroDeCusto, VALOR, Categoria, ID, Obra, Tipo (the side) and Data. A cost centre given
// keeps the rows under it. Without a document it lists, for one cost centre, the documents
// issued from the first day up to the second (that day left out: callers pass the day after the
// last) and not cancelled, split the same way, a payable's
// value negative, each with its issue date. Call before the connections open; safe to call again.
void RegistrarFuncoesDoPlanoDeContas();

}
