#pragma once
// The transport document's freight: its value from the weight, the price and the expenses (or
// the company's formula), the value of the goods carried kept by the invoices it lists, its
// customer from the taker of the service, the price of its route, and the extra-data inspectors.
#include <QString>
#include <QVariant>

class TEdicaoDocFinanceiro;
class TInspetorDeDados;
namespace db {
class Dataset;
class Field;
}

namespace sf {

struct FreteDoConhecimento {
    double Peso = 0, Frete = 0, Despesas = 0, Pedagio = 0, Seguro = 0, ICMSSTIncluso = 0, AliquotaICMS = 0;
};

// Weight times price plus expenses, tolls and insurance, less the ICMS ST included; to the cent.
double ValorDoConhecimento(const FreteDoConhecimento &f);
// The company's formula over the document's own values ("Peso", "Frete", "Seguro", "Pedágio",
// "ICMS" the rate, "Outros") and the extra fields of `extras` after its link. The evaluator's
// error reaches the caller.
double ValorDoConhecimentoPorExpressao(const QString &formula, const FreteDoConhecimento &f, const db::Dataset *extras);
// The registration that takes the service: consignee for "4", sender for "0", recipient for
// "3"; 0 for any other indicator or an empty party.
int TomadorDoConhecimento(const QString &indicador, const QVariant &remetente, const QVariant &destinatario,
                          const QVariant &consignatario);

// The handlers of a kind-21 document.
void CalcValorTotalCTransp(TEdicaoDocFinanceiro &e, const db::Field *alterado);
void IniciarClienteDoConhecimentoTransp(TEdicaoDocFinanceiro &e);
void BuscarValorDoFrete(TEdicaoDocFinanceiro &e);
// Around a change of an origin invoice's value (the grid's editors, or a generator that changes
// the row): the difference goes into VALMERCTRP, so editing only the key changes nothing.
void ExecutarAntesDeAlterarDocori(TEdicaoDocFinanceiro &e);
void ExecutarDepoisDeAlterarDocori(TEdicaoDocFinanceiro &e);
// The footer of the origin grid's value column: VALMERCTRP with thousands and two decimals.
QString AtualizarTotalizadorDocori(TEdicaoDocFinanceiro &e);

// One line per field of the data set from `primeiro` on, caption and field its name, over the
// inspector's data source; the lines before are cleared.
void PreencherInspetorDeCampos(db::Dataset &d, TInspetorDeDados &inspetor, int primeiro);

// The inspectors of the transport's and the sale's extra data ("dtiConTrpX", "dtiVendaX"), made
// on their tab when the kind keeps that data: filled at each open of their data set, which
// entering them puts in edit (an empty one starts its single row). Each is made when its tab first
// shows or it is asked for by name.
void LigarInspetoresDeExtras(TEdicaoDocFinanceiro &e);

// Fills the wiring's transport handlers.
void RegistrarManipuladoresDoTransporte(TEdicaoDocFinanceiro &e);

// The transport documents no payment receipt pays yet, as a lookup: number, document text
// (code, number and series), date, value, sender and recipient with their names, local.
QString SqlDosConhecimentosSemRPA();
void edtNumintCTRPAMenuLookup(TEdicaoDocFinanceiro &e);

} // namespace sf
