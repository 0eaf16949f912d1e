#pragma once
#include <QStringList>

#include <functional>
// The routines of a financial document's settlement, classification and accounting entries that
// the checks before saving and the save itself call.
#include "Cb/Lancamentos.h"

#include <QDate>
#include <QString>
#include <QVariant>

class TEdicaoDocFinanceiro;

namespace db {
class Dataset;
}

namespace sf {

// --- Instalments and the bank entry of the settlement.

// A new document's instalments with a blank status become pending ("P").
void MarcarParcelasPendentes(TEdicaoDocFinanceiro &editor);
// The bank entry of a document settled in the editor follows the document: without a bank
// document code it goes with its category lines; otherwise it takes the settlement's date
// (unless reconciled), the paid value, the counterpart as payee, the document's account when it
// has none, and the side.
void AtualizarLancamentoBancario(TEdicaoDocFinanceiro &editor);
// The instalments add up to the document's value and keep the company's minimum term.
void ValidarParcelas(TEdicaoDocFinanceiro &editor, db::Dataset *parcelas);
// The instalments settled by advance, when the company uses advances.
double TotalParcelasBaixadasPorAdiantamento(TEdicaoDocFinanceiro &editor);

// --- Classification.

// The forecast value of each line in proportion to its value; the rounding goes to the last line.
void RatearValorPrevisto(double total, db::Dataset &linhas, double totalPrevisto);
// Categories and cost centres spread again over the document's value.
void RecalcularClassificacao(TEdicaoDocFinanceiro &editor);
// Checks the category or cost-centre lines against the document and returns how many there are.
int ValidarClassificacao(TEdicaoDocFinanceiro &editor, db::Dataset *linhas);
// The cost centres rebuilt under each category in the proportions of their current values.
void RatearPorTabelaCategoria(TEdicaoDocFinanceiro &editor, db::Dataset &centros, db::Dataset &categorias);
// The classification tab of the editor's mode brought forward.
void AlternarAbaClassificacao(TEdicaoDocFinanceiro &editor);

// --- Accounting entries.

// The accounting date of the provision: competence, entry or exit date by the company's rules,
// else the issue date.
QDate DataContabilProvisao(const TEdicaoDocFinanceiro &editor);

// The document carries an invoice number but no row of its own in the invoice tables: it is one
// of the documents an invoice groups, whose entries the invoice posts.
bool EhDestinoDeFatura(TEdicaoDocFinanceiro &editor);
// The entry's check, the chart plan on its lines and the closed-period guard are the
// accounting module's.
using ::AtribuirNUMPLC;
using ::ValidarLancamento;
using ::VerificarFechamentoContabil;
// The reference date of the document's entries and the authoriser of the closed period, as the
// last check before saving left them.
QDate DataReferencia(TEdicaoDocFinanceiro &editor);
QString AutorizadorContabil(TEdicaoDocFinanceiro &editor);
// The reference date of the document shown, by its situation and dates.
QDate DataReferenciaDoDocumento(TEdicaoDocFinanceiro &editor);
// Before a delete: a document dated in a closed period asks for an authoriser, whose answer the
// delete logs; a cancel there ends the delete silently.
void VerificarPeriodoFechadoDaExclusao(TEdicaoDocFinanceiro &editor);

// The requisition priority check of an exit (kinds 10 and 13) with consumption requisitions in
// use, set by purchasing: it stops the save by raising or aborting, and returns the lines the
// operations log keeps of the authorisation, which the save writes inside its transaction with
// the document's key. Until it is set exits follow no requisition.
using VerificacaoDePrioridadeDeRequisicao = std::function<QStringList(TEdicaoDocFinanceiro &)>;
void DefinirVerificacaoDePrioridadeDeRequisicao(VerificacaoDePrioridadeDeRequisicao verificacao);
// What the last check before saving left for the log.
QStringList RegistrosDePrioridadeDeRequisicao(TEdicaoDocFinanceiro &editor);

} // namespace sf
