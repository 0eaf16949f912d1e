// The header's own handlers, registered by name for the wiring.
#include "Sf/impostos/AvulsosDoDocumento.h"
#include "Sf/editor/CamposDoCabecalho.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/LigacoesDoPagamentoEscritural.h"
#include "Sf/impostos/RetencoesDoDocumento.h"
#include "Sf/editor/TransporteDoDocumento.h"
#include "Sf/gravacao/ValorLiquido.h"
#include "Sf/parcelas/ParcelasDoDocumento.h"
#include "Sf/itens/PedidosNoEditor.h"

namespace sf {

void RegistrarManipuladoresDoCabecalho(TEdicaoDocFinanceiro &e)
{
    RegistrarManipuladoresDasDatas(e);
    RegistrarManipuladoresDoLocal(e);
    RegistrarManipuladoresDoCadastro(e);
    RegistrarManipuladoresDaChave(e);
    RegistrarManipuladoresDoConvenio(e);
    // after the agreement's discount, which the items' total brings first
    RegistrarManipuladoresDasRetencoes(e);
    RegistrarManipuladoresDoVeiculo(e);
    RegistrarManipuladoresDoValor(e);
    RegistrarManipuladoresDasParcelas(e);
    RegistrarManipuladoresAvulsos(e);
    RegistrarManipuladoresDosPedidos(e);
    RegistrarLigacoesDoPagamentoEscritural(e);
    RegistrarManipuladoresDoTransporte(e);
    // last: the stock window follows what the handlers above did
    e.LigarEstoqueAosCampos();
}

} // namespace sf
