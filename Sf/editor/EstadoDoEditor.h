#pragma once
// The state the financial document editor fixes when it is built, before any window exists:
// from the kind, the side, the mode and the company parameters.
#include "Sf/editor/ParametrosDoEditor.h"
#include "Sf/editor/TiposDeDocumento.h"

#include <QString>

namespace db {
class Dataset;
}

namespace sf {

struct EstadoDoEditor {
    int TipoDocumento = 0;
    int Modo = 1;
    QString NomeTabela;  // "DOCREC" or "DOCPAG"
    bool Receber = false;
    QString Tipo;        // written to `Tipo` on a new document; empty for the plain document
    char TipMov = 0;     // 0 for kinds that do not move stock
    bool Financeiro = false;
    bool DocumentoDeEstoque = false; // the stock kinds, apart from `DocumentoComItens`
    bool SoFiscal = false;
    bool ObrasEmUso = true;          // construction works are always available
    bool EscFecha = true;            // Escape closes the window
    // Entry keeps no Excluir button nor maintenance tab; maintenance keeps both.
    bool MostrarExcluir = false;
    bool MostrarManutencao = false;
    // Entry classifies by category (`tbsCategoria`) instead of by cost centre
    // (`tbsClassificacao`) when cost centres are bound to categories.
    bool ClassificacaoPorCategoria = false;
    // Set later by the save and by an editor that builds a document by program.
    bool Inclusao = false;
    bool GeracaoAutomatica = false;
    // The next IRRF computation reads again the IRRF already retained in the month.
    bool RecalcularIRRFDoMes = true;
    ParametrosDoEditor Parametros;

    bool ContabilizaDocumento() const { return Parametros.ContabilizaDocumento; }
    bool UsarEmbalagem() const { return Parametros.UsarEmbalagem; }
    bool UsarLocalPorItem() const { return Parametros.UsarLocalPorItem; }
};

// The state of the editor of a kind on the side of the table, in the mode. Raises the
// operator's message for a kind the company is not set up for, as the editor refuses to open,
// and refuses a table that is neither side.
EstadoDoEditor MontarEstadoDoEditor(const ContextoDosParametros &contexto, const QString &tabela,
                                    const db::Dataset &parametros);
// The same with the installation's switches and the data module's company parameters.
EstadoDoEditor MontarEstadoDoEditor(int tipo, int modo, const QString &tabela);

} // namespace sf
