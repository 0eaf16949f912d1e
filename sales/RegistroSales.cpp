/*
 * Joins the sales module to the rest of the program with one function, which calls the
 * registration function of each sales screen, report and query in turn. The module's generic
 * actions are registered first, under the module's name, and the last step fills in a printing
 * hook with a function that comes from PD.
 */
#include "sales/RegistroSales.h"

#include "PD/FichaProducao.h"
#include "mainwindow/servicos/AcoesGenericas.h"
#include "sales/AprovacaoOrcamento.h"
#include "sales/BaixaPedidoVenda.h"
#include "sales/ConsultaClienteComVendas.h"
#include "sales/ConsultasDeVendas.h"
#include "sales/EdicaoConvenio.h"
#include "sales/EdicaoEtapa.h"
#include "sales/EdicaoOrcamento.h"
#include "sales/EdicaoOrdemServico.h"
#include "sales/EmissaoOrdemServico.h"
#include "sales/EdicaoPedVenda.h"
#include "sales/HistoricoDeVendas.h"
#include "sales/OrdensDeServicoAbertas.h"
#include "sales/FormacaoPreco.h"
#include "sales/ImpressaoOrcamento.h"
#include "sales/ImpressaoPedVenda.h"
#include "sales/QuantidadeProduzida.h"
#include "sales/RelatoriosDeVendas.h"
#include "sales/RelacaoPedVenda.h"

void RegistrarSales()
{
    RegistrarAcoesGenericasDoModulo(QStringLiteral("sales"));
    sales::RegistrarEdicaoOrcamento();
    sales::RegistrarEdicaoPedVendaNoMenu();
    sales::RegistrarAprovacaoOrcamento();
    sales::RegistrarImpressaoPedVenda();
    sales::RegistrarRelacaoPedVendaNoMenu();
    sales::RegistrarQuantidadeProduzida();
    sales::RegistrarRelatoriosDeVendas();
    sales::RegistrarBaixaPedidoVenda();
    sales::RegistrarEdicaoConvenio();
    sales::RegistrarEdicaoEtapa();
    sales::RegistrarConsultaClienteComVendas();
    sales::RegistrarFormacaoPreco();
    sales::RegistrarImpressaoOrcamentoNoMenu();
    sales::RegistrarOrdensDeServicoAbertas();
    sales::RegistrarHistoricoDeVendas();
    sales::RegistrarEdicaoOrdemServico();
    sales::RegistrarConsultasDeVendas();
    sales::RegistrarEmissaoOrdemServico();
    // ImprimirFichaDeProducaoDireto() returns a reference to a stored callable, so this assigns
    // the function without printing anything. The sales code can then print through the hook with
    // no include of PD.
    sales::ImprimirFichaDeProducaoDireto() = ImprimirFichaProducao;
}
