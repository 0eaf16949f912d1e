#pragma once
// The invoice printed right after a new sale or transfer is saved, as the company's print
// options say: "2" asks first, "3" prints at once, anything else prints nothing.
#include <QString>

class TEdicaoDocFinanceiro;

namespace sf {

struct OfertaDeImpressao {
    bool Imprimir = false;
    QString Pergunta; // empty: printed without asking
    int Modo = 0;     // the issuing window's mode: 5 the invoice, 11 the transfer note
};

// What a new document of that kind offers, given the first characters of
// `ImprimirVendaAposInclusao` and `ImprimirTrfAposInclusao`.
OfertaDeImpressao OfertaDeImpressaoAposIncluir(int tipo, char venda, char transferencia);

// Asks when the offer says so, then prints the saved document through the issuing window
// without showing it, numbering it when it has no number yet.
void OferecerImpressaoDoDocumento(TEdicaoDocFinanceiro &editor);

} // namespace sf
