#pragma once
// The net value of a document (`VALORLCTO`): the items total, the header's added values and the
// retentions, each kind group with its own signed terms.
#include <QString>

#include <array>

class TEdicaoDocFinanceiro;

namespace sf {

enum class TermoDoValor {
    Frete, DescontoIncluso, Seguro, ICMSSTIncluso, FCP, Despesas, IPIDespesas,
    DescontoNaoIncluso,     // rounded to cents first
    ICMSSTDoFrete,          // only on the acquisition of a transport service
    IRRF, CSLL, COFINS, PIS, CSLLCOFINSPIS, SegSocial, INSS, INSSRPA, SESTSENAT,
    ISSDoCliente,           // only when the customer withholds the ISS
    ISSDaContratacao,       // only when the company withholds the ISS of services it hires
    ISS,                    // always
    Quantos
};

// What the net value reads: the master's values and the retentions, by term.
struct EntradasDoValor {
    double TotalDosItens = 0;
    std::array<double, size_t(TermoDoValor::Quantos)> Termos{};
    bool ISSRetidoPeloCliente = false;
    bool RetemISSNaContratacao = false;
    bool AquisicaoServicoTransporte = false;
    double &operator[](TermoDoValor t) { return Termos[size_t(t)]; }
    double operator[](TermoDoValor t) const { return Termos[size_t(t)]; }
};

// The net value of a kind; false when the kind keeps the value typed.
bool ValorLiquidoDoTipo(int tipo, const EntradasDoValor &entradas, double &valor);

// The master's values and retentions as the editor holds them now.
EntradasDoValor EntradasDoDocumento(TEdicaoDocFinanceiro &editor);

// Writes `VALORLCTO` while the master is inserted or edited, only when it changes by the
// tolerance or more, so an unchanged value fires no change of the field.
void CalcularValorLancamento(TEdicaoDocFinanceiro &editor);

// A value with its share of the header's added values other than the IPI on expenses and the
// ICMS ST included, in proportion to the items total net of the discount.
double ValorComAcrescimosProporcionais(double valor, double acrescimos, double totitens, double descinc);

// CSLL + COFINS + PIS retained. A sale's only when its customer retains them and they are not
// settled at issue; at settlement its columns of the settlement. A payable's only when the
// company retains them and the supplier has one of them retained; at settlement the retention
// payables the document generated.
double TotalTributosFederaisRetidos(TEdicaoDocFinanceiro &editor, bool naQuitacao);

// The header's value fields that change the net value by themselves bring it up to date.
void RegistrarManipuladoresDoValor(TEdicaoDocFinanceiro &editor);

} // namespace sf
