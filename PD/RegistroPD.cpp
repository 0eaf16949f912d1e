/*
 * Connects the production and stock screens to the application. A few menu items are tied here
 * directly to functions that open a window; the remaining screens and reports are registered by
 * functions of their own, called one after another. The direct handlers open nothing during
 * registration: each runs when its menu action is requested and passes the request's Solicitante
 * on to the window.
 */
#include "PD/RegistroPD.h"

#include "PD/FichaProducao.h"
#include "PD/componentes/AnaliseComposto.h"
#include "PD/consulta/ConsultaEstoque.h"
#include "PD/consulta/ConsultaProduto.h"
#include "PD/copias/EspelhoDocEstoqueCopia.h"
#include "PD/consumo/RelConsumo.h"
#include "PD/controle/RelControleDeProducao.h"
#include "PD/custo/RelCustoMedio.h"
#include "PD/estoque/AtualizacaoDoCustoMedio.h"
#include "PD/estoque/MontarTransferencia.h"
#include "PD/ficha/RelFichaMov.h"
#include "PD/formulas/EdicaoComponente.h"
#include "PD/grupos/EdicaoGrupoProdutos.h"
#include "PD/grupos/GruposPorNiveis.h"
#include "PD/produto/AbasDoProdutoRegistradas.h"
#include "PD/produto/EdicaoProduto.h"
#include "PD/produto/PrecosDoProduto.h"
#include "PD/ressuprimento/RelRessuprimento.h"
#include "PD/resumo/RelResumoMov.h"
#include "PD/embalagem/RelEmbalagens.h"
#include "PD/resumo/RelResumoMovGeral.h"
#include "PD/similares/EdicaoSimilar.h"
#include "PD/tabelas/EdicoesDeTabelas.h"
#include "PD/valor/RelValorEstoque.h"
#include "PD/valor/RelValorResumido.h"
#include "mainwindow/servicos/AcoesGenericas.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"

void RegistrarPD()
{
    // The generic actions and the specific ones below are registered under the same module key,
    // "PD", so the two strings have to stay equal.
    RegistrarAcoesGenericasDoModulo(QStringLiteral("PD"));
    // The handlers capture nothing, so they can be kept and called long after this function
    // returns. For the sheet and the label, the Solicitante ends up in a unique_ptr parameter, so
    // the opening function owns it from then on.
    RegistrarAcoesDoModulo(QStringLiteral("PD"),
                           {{itm::immProducaoFicha, [](const TPedidoDoMenu &p) { AbrirFichaProducao(p.Solicitante()); }},
                            {itm::immProducaoEtiqueta, [](const TPedidoDoMenu &p) { AbrirEtiquetaProducao(p.Solicitante()); }},
                            {itm::GrupoDeProdutoEdicao,
                             [](const TPedidoDoMenu &p) { pd::AbrirEdicaoDeGruposDeProdutos(p.Solicitante()); }},
                            {itm::GrupoProdutosEdicao, [](const TPedidoDoMenu &p) { pd::AbrirEdicaoGrupoProdutos(p.Solicitante()); }},
                            {itm::imcProdutoConsulta, [](const TPedidoDoMenu &p) { pd::AbrirConsultaProduto(p.Solicitante()); }}});
    // These functions take no arguments and return nothing used here.
    pd::RegistrarAbasDoProduto();
    pd::RegistrarEdicaoProduto();
    pd::RegistrarFichaDeEstoque();
    pd::RegistrarEdicoesDeTabelas();
    pd::RegistrarPrecosDoProduto();
    pd::RegistrarEdicaoSimilar();
    pd::RegistrarAtualizacaoDoCustoMedio();
    pd::RegistrarMontarTransferencia();
    pd::RegistrarEdicaoComponente();
    pd::RegistrarAnaliseComposto();
    pd::RegistrarValorDoEstoque();
    pd::RegistrarConsultaEstoque();
    pd::RegistrarResumoMovGeral();
    pd::RegistrarCustoMedio();
    pd::RegistrarValorResumido();
    pd::RegistrarRessuprimento();
    pd::RegistrarResumoMov();
    pd::RegistrarEmbalagens();
    pd::RegistrarConsumo();
    pd::RegistrarEspelhoDocEstoqueCopia();
    pd::RegistrarControleDeProducao();
}
