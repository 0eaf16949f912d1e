#pragma once
// The money of a document while it is edited: the instalments follow its value and operation,
// the settlement of the first instalment stays coherent (paid value, categories of surcharge,
// discount and others, bank entry), and settled instalments are locked.
#include <QString>

class TEdicaoDocFinanceiro;

namespace db {
class Dataset;
class Field;
}

namespace sf {

// Makes the VALOR column of any rows add up to the total, each row in proportion to its value
// (an all-zero list split evenly), the rounding left on the last row. Rows already adding up
// are left alone.
void RatearValorProporcional(double total, db::Dataset &linhas);
// The same over the document's classification lines, except for kind 26, which keeps them.
void RatearValorDoDocumento(TEdicaoDocFinanceiro &e, double total, db::Dataset &linhas);

// Replaces every instalment by the calculator's current list: the first in the header, the
// others as rows (kind 6 keeps one pending instalment of the whole value). Settlement data follow.
void CopiarVencimentos(TEdicaoDocFinanceiro &e);
// The calculator's list for the document's operation, issue date and value.
void GerarVencimentosDoValor(TEdicaoDocFinanceiro &e);

// The paid value of a settled first instalment: value + surcharge - discount + others.
void CalcularValorPago(TEdicaoDocFinanceiro &e);
// A settled first instalment gets its payment date and paid value; an unsettled one loses every
// settlement amount and the bank entry its cheque data.
void AjustarDadosDeQuitacao(TEdicaoDocFinanceiro &e);
// The payment date follows the due date when empty, still the one last computed, or forced;
// a date typed by the user stays.
void AjustarDataPagamento(TEdicaoDocFinanceiro &e, bool forcar);

// The header's handlers.
void DocfinVALORLCTOChange(TEdicaoDocFinanceiro &e);
void DocfinSITPGTOChange(TEdicaoDocFinanceiro &e, db::Field &campo);
void DocfinDESCONTOChange(TEdicaoDocFinanceiro &e);
void DocfinDATAVENCChange(TEdicaoDocFinanceiro &e);
void DocfinOPERACAOChange(TEdicaoDocFinanceiro &e);
void DocfinSITPGTOValidate(TEdicaoDocFinanceiro &e, db::Field &campo);
// The calculator dialog on the value: its schedule replaces the instalments and its total the value.
void AbrirCalculadoraDoValor(TEdicaoDocFinanceiro &e);

// The locks of an instalment row: settled with a bank entry, or of a document in an invoice.
void VerificarParcelaAlteravel(TEdicaoDocFinanceiro &e, const db::Dataset &parcela, bool excluir);
// Some instalment (the header's included) is settled and tied to a bank entry.
bool TemVencimentoQuitadoComLancamento(TEdicaoDocFinanceiro &e);

// Inside the save: every advance the instalments use still covers them, with what the other
// documents already took of it; refused with the advance's number otherwise.
void VerificarSaldoDosAdiantamentos(TEdicaoDocFinanceiro &e);

// "Recalcula totais" (where the installation uses it): TOTITENS from the items, each line's
// value and its IPI rounded on their own.
void RecalcularTotalDosItens(TEdicaoDocFinanceiro &e);

void RegistrarManipuladoresDasParcelas(TEdicaoDocFinanceiro &e);

} // namespace sf
