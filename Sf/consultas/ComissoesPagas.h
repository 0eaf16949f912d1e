#pragma once
// The sales commissions a sales agent's company is paid through a contracted service (kind 4
// with outsourced billing): the sales whose commissions are still open for the agent's company,
// how much of each this document pays, and the lines of DOCRECVNDPAG the save writes.
#include <QColor>
#include <QString>
#include <QVariant>

class TEdicaoDocFinanceiro;

namespace db {
class Dataset;
}

namespace sf {

// The grid, the open commissions list and its handlers, on the "Terceirizado" tab.
void LigarComissoesPagas(TEdicaoDocFinanceiro &e);
// Whether the editor keeps commissions at all: kind 4 under outsourced billing.
bool UsaComissoesPagas(const TEdicaoDocFinanceiro &e);

// Reopens the list for the document and its supplier.
void AbrirComissoesEmAberto(TEdicaoDocFinanceiro &e);
// Set when the list is edited or reloaded for another supplier; cleared at every load.
bool &ComissoesAlteradas(TEdicaoDocFinanceiro &e);
// Every row checked against what is due, and the total against the document's value.
void VerificarComissoesPagas(TEdicaoDocFinanceiro &e);
// The payment's DOCRECVNDPAG lines rebuilt from the rows that pay something.
void GravarComissoesPagas(TEdicaoDocFinanceiro &e);
// The open commissions list, when the editor has one.
db::Dataset *VendasComComissaoEmAberto(TEdicaoDocFinanceiro &e);

// The refusal of a value above what is still due to the seller; empty when it fits.
QString ExcessoDaComissao(const QVariant &valor, double comissao, double jaPago, const QString &nome);
// The refusal of a total above the document's value; empty when it fits.
QString ExcessoDoTotalDasComissoes(double soma, double valorDoDocumento);

// How a row shows: paid in full, paid short, or as any other.
enum class SituacaoDaComissao { Padrao, Paga, Faltando };
SituacaoDaComissao SituacaoDaComissaoPaga(const QVariant &valor, double comissao, double jaPago);

} // namespace sf
