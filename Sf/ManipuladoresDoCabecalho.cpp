// The header's own handlers, registered by name for the wiring.
#include "Sf/AvulsosDoDocumento.h"
#include "Sf/CamposDoCabecalho.h"
#include "Sf/EdicaoDocFinanceiro.h"
#include "Sf/LigacoesDoPagamentoEscritural.h"
#include "Sf/RetencoesDoDocumento.h"
#include "Sf/TransporteDoDocumento.h"
#include "Sf/ValorLiquido.h"
#include "Sf/ParcelasDoDocumento.h"
#include "Sf/PedidosNoEditor.h"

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
