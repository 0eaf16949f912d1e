#pragma once
// Settling an instalment from the document editor, the instalment grid's colours and the bar
// code of a bill.
#include <QColor>
#include <QString>

class TEdicaoDocFinanceiro;

namespace sf {

// 'N' for a code of exactly 44 characters (read by a scanner), 'S' for the typed line.
QString CodigoDeBarrasDigitado(const QString &codigo);
// Leaving the bar-code edit: the typed flag by the code's length.
void edtCODBARRASExit(TEdicaoDocFinanceiro &e);

struct CorDaParcela {
    QColor Fonte;      // invalid: the grid's own
    QColor Fundo;      // invalid: the grid's own
    bool Negrito = false;
};
// Settled instalments in blue; the contractual-discount one bold on money green.
CorDaParcela CorDaSituacao(const QString &situacao);

// "Quitar": the current instalment through the settlement window, which retains what it must,
// once. The document must be saved; the instalments are read again when it settled.
void QuitarParcela(TEdicaoDocFinanceiro &e);

// The payment form of a payable changed: a bank transfer needs the supplier's bank data and a
// PIX his key, and a form that is not the bank bill drops the bar code, one that is not the PIX
// QR code the QR text; "FATURAMENTO" warns that it is for one bill of several notes. A refusal
// leaves the new form in the field.
void FormaDePagamentoChange(TEdicaoDocFinanceiro &e);

// A payable's cost-centre line whose cost centre is bound to a place (`LocalCC`) refused on a
// document of another place; receivables are not checked.
void VerificarLocalDoCentroDeCusto(TEdicaoDocFinanceiro &e);

// "Emissão própria" ticked on an NF-e (model 55): the branch's default series when the operator
// ticked it himself, and the number locked when the company does not let it be typed; unticked,
// the number is free again.
void EmissaoPropriaClick(TEdicaoDocFinanceiro &e, bool peloOperador);

// "Quitar" on its link.
void LigarQuitacaoDaParcela(TEdicaoDocFinanceiro &e);

} // namespace sf
