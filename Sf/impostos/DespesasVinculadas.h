#pragma once
// The payables a document generates for the taxes it withholds or owes (INSS, ISS, IRRF, the
// autonomous worker's INSS, SEST/SENAT, the ICMS-ST of freight, the federal retentions, the
// reimbursement of a sale return and the DIFAL of a sale): one mechanism over the editor's
// linked-payable groups, each member a row of one table of what differs between them. The save
// completes each child inside the document's transaction, or removes it when it carries no value.
#include <QDate>
#include <QString>
#include <QVariant>

#include <span>

class TEdicaoDocFinanceiro;
namespace db {
class Dataset;
class Field;
}

namespace sf {

// How a member's due date is filled when it is empty.
enum class VencimentoDaDespesa : std::uint8_t {
    Nenhum,
    FederalDaEmissao,     // day 20 of the next month from `DATAEMI`, back to a business day
    FederalDoVencimento,  // the same from the parent's `DATAVENC`
    ISSDoLocal,           // the local's ISS day of the next month, from `DATAEMI` or `DATENT`
    ISSDia15DaEntrada,    // day 15 of the next month from `DATENT`
    DataDoServidor,
    EmissaoDoDocumento,   // the parent's `DATAEMI`
};

struct MembroVinculado {
    const char *Tipo;            // `DOCPAG.Tipo` of the child, as the plan's group names it
    const char *CampoDoValor;    // `VALORLCTO`, or `TOTITENS` for the federal retentions
    const char *Destino;         // company parameter of the receiver; null when it is taken elsewhere
    const char *Documento;       // company parameter of the document type
    const char *CategoriaVenda;  // default category on a sale (kinds 1, 2, 42)
    const char *Categoria;       // default category otherwise
    const char *CategoriaTerc;   // instead, for a supplier that is a third party
    VencimentoDaDespesa Vencimento;
    bool ReescalaQuitacao;       // the settlement's journal lines follow the parent's value
};

// The members, in the order the plan lists its groups.
std::span<const MembroVinculado> MembrosVinculados();
const MembroVinculado *MembroDoTipo(const QString &tipo);

// The member's data sets in the editor: the payable, its category row and its cost centres;
// null when the kind's plan leaves the group out.
struct ConjuntosDaDespesa {
    db::Dataset *Despesa = nullptr, *Categorias = nullptr, *Centros = nullptr;
    explicit operator bool() const { return Despesa && Categorias && Centros; }
};
ConjuntosDaDespesa ConjuntosDoMembro(const TEdicaoDocFinanceiro &e, const QString &tipo);

// The member's payable when the editor holds it open, without opening a closed one.
db::Dataset *DespesaAberta(const TEdicaoDocFinanceiro &e, const QString &tipo);

// The supplier's categories are the third parties' ones.
bool CategoriasDeTerceiro(const TEdicaoDocFinanceiro &e);
// The IRRF a service entry retains now: its items' IRRF with what the supplier's other service
// notes of the day owe, less what they withheld (`recolhido`); for a stored entry, or once the
// operator kept a value of their own, `atual`.
double IRRFAReterNaContratacao(TEdicaoDocFinanceiro &e, double atual, double *recolhido);

// The default category of a member for the document shown.
QString CategoriaPadrao(const TEdicaoDocFinanceiro &e, const MembroVinculado &m);
// The due date of a member by its rule; invalid when the member has none.
QDate VencimentoPadrao(const TEdicaoDocFinanceiro &e, const MembroVinculado &m);

// The save's steps, inside the transaction and before the master is posted. Each raises the
// operator's message when a child carrying a value lacks its destination, category or document
// type, or when a child already settled would be changed or removed.
void CompletarDespesaVinculada(TEdicaoDocFinanceiro &e, const QString &tipo, const QString &documento, const QVariant &destino);
void GravarValorCategoria(double valor, db::Dataset &categorias);
// The document's cost centres summed per centre, each naming the month's forecast of the category
// and centre (on the payable side, by the payable's due date) while the editor uses forecasts.
void CopiarCentrosDeCusto(TEdicaoDocFinanceiro &e, double valor, db::Dataset &centros, const QString &categoria,
                          const QDate &vencimento = {});
void GerarDespesasVinculadas(TEdicaoDocFinanceiro &e);
void PrepararDespesaICMSSTFrete(TEdicaoDocFinanceiro &e);
// The ISS payable completed with the receiver chosen or kept (the municipal data's handlers).
void PrepararDespesaISS(TEdicaoDocFinanceiro &e);
// Who collects the document's ISS: the supplier of its ISS payable, else the receiver that
// payable would get (the city hall chosen, the location's or branch's, the company's); 0 for none.
int ColetorDoISS(TEdicaoDocFinanceiro &e);
void PrepararReembolsoRetornoVenda(TEdicaoDocFinanceiro &e);
void PrepararDespesaDIFAL(TEdicaoDocFinanceiro &e);
// The header's freight, insurance, expenses and included taxes spread over the items.
void RatearDespesasNosItens(TEdicaoDocFinanceiro &e);

// The total spread over the rows' `VALOR` in proportion to them, the rounding left on the last.
void RatearNasLinhas(double total, db::Dataset &linhas);

} // namespace sf

namespace sf {

// The change handler of every member's amount but the DIFAL's, which has its own, and the ISS
// receiver kept from a stored ISS payable; bound at every open of the member's payable.
void LigarDespesasVinculadas(TEdicaoDocFinanceiro &e);
void AlterarValorDaDespesa(TEdicaoDocFinanceiro &e, const QString &tipo, db::Field &campo);

} // namespace sf
