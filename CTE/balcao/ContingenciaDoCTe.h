#pragma once
// "Contingência" of the CT-e desk without widgets: when a document may enter it, its current
// type read from its mark, the dialog's entries read by their value (FS, FS-DA, SVC-AN, SVC-RS)
// as the emission type they give, and the number a document gives back to take one of the
// contingency (SCAN) series.
#include <QString>
#include <span>

namespace db {
class Connection;
}

namespace cte {

extern const char *const kContingenciaNaoPermitida;

// Status below "4" or "9", and "Numerar notas" checked or the document numbered.
bool ContingenciaPermitida(const QString &status, bool numerarNotas, qint64 numdoc);
// The row's mark as its type: 'N' or none 1 (normal), 'S' 2, '3' 3, '5' 5, any other -1.
int TipoDaMarca(const QString &marca);

struct EntradaDeContingencia {
    const char *Nome;        // as the dialog lists it
    const char *TipoEmissao; // "2" FS, "5" FS-DA, "3" the national service (SCAN)
};
std::span<const EntradaDeContingencia> EntradasDeContingencia();
// The emission type of the entry the dialog names; empty for none.
QString TipoEmissaoDaEntrada(const QString &nome);
// The dialog's own preselection for a current type: 2 FS, 5 FS-DA, 6 SVC-AN for SCAN.
int TipoParaODialogo(int tipoAtual);

// Gives the document's number back (NUMDOC 0) so the generation numbers it from the SCAN series;
// only while the authority has not taken it (status below "4" or "9").
void LiberarNumeroParaSCAN(db::Connection &empresa, qint64 numint);

} // namespace cte
