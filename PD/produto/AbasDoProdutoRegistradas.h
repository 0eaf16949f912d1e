#pragma once
// The tabs of the product editor filled by the parts of the register that hang on it: the tax
// data, the detail grids with their columns, the designer and the extra fields.
#include <QString>

class TEdicaoProduto;
class QWidget;

namespace pd {

// Registers every filler once.
void RegistrarAbasDoProduto();

// The tax rules the window applies while the operator types, callable without the window.
// "CST" then leaving the list: whether "MVA (%)" is enabled for the product's type.
bool MVAHabilitadoParaOProduto(const QString &cst, const QString &tipo);
// The ANVISA pair: what a filled code does to the exemption reason, and the reverse.
struct TParANVISA {
    bool motivoHabilitado = true;
    bool codigoHabilitado = true;
    bool limparMotivo = false;
    bool limparCodigo = false;
};
TParANVISA AoSairDoCodigoANVISA(const QString &codigo);
TParANVISA AoSairDoMotivoANVISA(const QString &motivo);
// The service-entry box's caption, by whether a service contract moves stock.
QString LegendaDaEntradaComoServico(bool estoqueNaContratacao);
// "Sujeito à retenção dos tributos federais na fonte" is enabled when the company withholds any
// of them: the parameters' values in any case.
bool RetencaoHabilitada(const QStringList &parametrosDeRetencao);

}
