#pragma once
// The classification of a document filled in bulk on the editor's open datasets: an
// apportionment table spread over the value, the categories linked to the cost centres in their
// proportions, and the transfer of a classified value from one cost centre to others. Nothing
// reaches the database before the document is saved.
#include <QString>

class TEdicaoDocFinanceiro;

namespace sf {

// "Ratear": the cost-centre lines made anew from the table `codigo` over `VALORLCTO`. Each share
// is rounded to the cent and what the shares leave goes to the table's last cost centre. A table
// whose every row names a category makes the category lines anew as well; otherwise they stay.
void RatearPorTabela(TEdicaoDocFinanceiro &e, const QString &codigo);

// Every category spread over the cost centres in the proportions of the cost-centre lines.
void VincularCategoriasAosCentrosDeCusto(TEdicaoDocFinanceiro &e);

// The transfer's destination lines made anew: the value of the first cost-centre line of the
// origin (with the origin's category or none) spread by `codigo`, or by the origin category's
// own table when empty.
void RatearTransferencia(TEdicaoDocFinanceiro &e, const QString &codigo);

// A transfer row about to be written: its direction is the other side's letter ('P' on a
// receivable, 'R' on a payable) and its due date the document's.
void PrepararTransferencia(TEdicaoDocFinanceiro &e);

// The apportionment row of the classification tab: the table's code ("Rateio") and "Ratear".
void LigarRateioDaClassificacao(TEdicaoDocFinanceiro &e);

// The cost-centre transfer tab: the origin's cost centre, category and history, the
// apportionment code with "&Ratear", and the destination lines; the controls are made when the tab
// first shows or one is asked for by name (FilhoPeloNome).
void LigarTransferenciaEntreCentros(TEdicaoDocFinanceiro &e);

} // namespace sf
