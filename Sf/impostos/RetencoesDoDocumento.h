#pragma once
// What a document withholds: the value of each withholding as the editor holds it, the category
// each is posted under, the total of the provision entry by kind, and the change of the items'
// total with the autonomous worker's INSS and IRRF that follow it.
#include <QString>

class TEdicaoDocFinanceiro;
namespace db {
class Dataset;
class Field;
}

namespace sf {

// --- Each withholding, rounded to the cent.
double ValorIRRFRetido(TEdicaoDocFinanceiro &e);
double ValorCSLLCOFINSPISRetidos(const TEdicaoDocFinanceiro &e);
double ValorCSLLRetida(const TEdicaoDocFinanceiro &e);
double ValorCOFINSRetida(const TEdicaoDocFinanceiro &e);
double ValorPISRetido(const TEdicaoDocFinanceiro &e);
double ValorISSRetido(const TEdicaoDocFinanceiro &e);
double ValorINSSRetido(const TEdicaoDocFinanceiro &e);
double ValorINSSRPA(const TEdicaoDocFinanceiro &e);
double ValorICMSSTFrete(const TEdicaoDocFinanceiro &e);
double ValorSESTSENAT(const TEdicaoDocFinanceiro &e);

// --- The category each is posted under in the provision; empty when the kind has none.
QString CategoriaIRRFRetido(const TEdicaoDocFinanceiro &e);
QString CategoriaTFRetidos(const TEdicaoDocFinanceiro &e);
QString CategoriaCSLLRetida(const TEdicaoDocFinanceiro &e);
QString CategoriaCOFINSRetida(const TEdicaoDocFinanceiro &e);
QString CategoriaPISRetido(const TEdicaoDocFinanceiro &e);
QString CategoriaISSRetido(const TEdicaoDocFinanceiro &e);
QString CategoriaINSSRetido(const TEdicaoDocFinanceiro &e);
QString CategoriaINSSRPA(const TEdicaoDocFinanceiro &e);
QString CategoriaICMSSTFrete(const TEdicaoDocFinanceiro &e);
QString CategoriaSESTSENAT(const TEdicaoDocFinanceiro &e);

// --- The total of the provision entry.
struct EntradasDoLiquido {
    int Tipo = 0;
    bool Receber = false;
    double Base = 0;        // ValorBaseDoDocumento
    double Acessorias = 0;  // ValorDespesasAcessorias
    double ISS = 0, IRRF = 0, CSLLCOFINSPIS = 0, CSLL = 0, COFINS = 0, PIS = 0, INSS = 0, INSSRPA = 0, SESTSENAT = 0;
    double DESCINC = 0, SEGURO = 0, DESPESAS = 0, ICM = 0, IPI = 0, PISDoc = 0, COFINSDoc = 0, ICMSSTINC = 0;
    double CMV = 0;                          // the items' cost
    bool ProvisaoContabilizada = true;       // the party's `Contabilizar Provisão` is not "N"
    bool ContabilizarRetencaoFornecedor = false;
    bool RetemSestSenatRPA = false;
    bool SubstitutoTributario = false;
    bool ClienteRetemISS = false;
    bool LocalDeTerceiro = false;            // kind 28 on a third party's local
    bool PersonalizacaoCliente12 = false;
    double Retencoes() const { return ISS + IRRF + CSLLCOFINSPIS + CSLL + COFINS + PIS + INSS; }
};
double ValorLiquidoDaProvisao(const EntradasDoLiquido &entradas);
EntradasDoLiquido EntradasDoLiquidoDoDocumento(TEdicaoDocFinanceiro &e);

// --- CSLL, COFINS and PIS retained on an item's value.
struct EntradasDaRetencaoTF {
    int Tipo = 0;
    double Valor = 0;
    double AliquotaCSLL = 0, AliquotaCOFINS = 0, AliquotaPIS = 0; // the company's rates
    bool ProdutoSujeito = false;                                   // the product's `SujeitoRetencaoTFFonte`
    bool RetentorNaContratacao = false;                            // `RetentorTributosContratacao`
    bool FornecedorCSLL = false, FornecedorCOFINS = false, FornecedorPIS = false;
    bool ClienteRetentor = false;                                  // `RetentorCSLL_COFINS_PIS`
    bool VendaCSLL = false, VendaCOFINS = false, VendaPIS = false; // the company's `Retem...Venda`
    bool ClienteCSLL = false, ClienteCOFINS = false, ClientePIS = false;
};
struct RetencaoTFDoItem {
    double CSLL = 0, COFINS = 0, PIS = 0, Conjunta = 0;
};
RetencaoTFDoItem CalcularRetencaoTF(const EntradasDaRetencaoTF &entradas);
// The current item's `CSLLRetida`, `COFINSRetida`, `PISRetido` (and `TF` of a service entry)
// for `valor`.
void CalcularRetencoesTFItem(TEdicaoDocFinanceiro &e, db::Dataset &itens, double valor);

// --- The change of the items' total (inert while the editor's handlers are off).
void DocfinTOTITENSChange(TEdicaoDocFinanceiro &e);
// A sale's federal retentions and social security change its value; an autonomous worker's
// SEST/SENAT base its SEST/SENAT payable.
void DocfinTFRetidaChange(TEdicaoDocFinanceiro &e);
void DocfinValorSegSocialChange(TEdicaoDocFinanceiro &e);
void DocfinBaseSestSenatChange(TEdicaoDocFinanceiro &e);

// The party typed in the header: the lookup's own check, then an autonomous worker's receipt
// (kind 5) takes only a register classed 'Autônomo'. Inert while the editor's handlers are off.
void DocfinCADASTROValidate(TEdicaoDocFinanceiro &e, db::Field &campo);

// "Base de cálculo do IRRF" of an autonomous worker's receipt: the reduction of the IRRF's base
// asked in a dialog (`TPedeReducaoBaseIRRFRPA`, edit `edtReducaoBase`) and stored on OK; OK or
// not, a pending IRRF is computed again.
void lblRedBaseIRRFClick(TEdicaoDocFinanceiro &e);

// The withholdings' edits of an autonomous worker's receipt and of a service entry, each bound
// to its member's payable (amount, due date) and category row, with the base edits on the
// document and the link "Redução da base de cálculo". Run once the editor's data sets exist.
void MontarPaineisDasRetencoes(TEdicaoDocFinanceiro &e);
// "Reembolso a pagar" of a sale's return: ticked, the reimbursement's edits open and it takes the
// document's value; cleared, they close and it goes to 0.
void lblReembolsoRetVendaClick(TEdicaoDocFinanceiro &e, bool marcado);

// The '%' typed after a number in a withholding's edit: the number is a rate of the value the
// edit's amount is taken from. False when the edit is none of them.
bool PorcentagemDaRetencao(TEdicaoDocFinanceiro &e, const QString &edicao, const QString &digitado);
// Binds '%' to every such edit the form has.
void LigarPorcentagensDasRetencoes(TEdicaoDocFinanceiro &e);
void RegistrarManipuladoresDasRetencoes(TEdicaoDocFinanceiro &e);

} // namespace sf
