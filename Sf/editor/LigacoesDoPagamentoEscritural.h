#pragma once

class TEdicaoDocFinanceiro;

namespace sf {

// The links "Código de barras" and "qrCode do PIX" open their dialogs over the document.
void RegistrarLigacoesDoPagamentoEscritural(TEdicaoDocFinanceiro &e);

} // namespace sf
