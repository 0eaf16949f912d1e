#include "PD/RegistroPD.h"

#include "PD/FichaProducao.h"
#include "PD/consulta/ConsultaProduto.h"
#include "PD/ficha/RelFichaMov.h"
#include "PD/grupos/EdicaoGrupoProdutos.h"
#include "PD/grupos/GruposPorNiveis.h"
#include "PD/produto/AbasDoProdutoRegistradas.h"
#include "PD/produto/EdicaoProduto.h"
#include "mainwindow/servicos/AcoesGenericas.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"

void RegistrarPD()
{
    RegistrarAcoesGenericasDoModulo(QStringLiteral("PD"));
    RegistrarAcoesDoModulo(QStringLiteral("PD"),
                           {{itm::immProducaoFicha, [](const TPedidoDoMenu &p) { AbrirFichaProducao(p.Solicitante()); }},
                            {itm::immProducaoEtiqueta, [](const TPedidoDoMenu &p) { AbrirEtiquetaProducao(p.Solicitante()); }},
                            {itm::GrupoDeProdutoEdicao,
                             [](const TPedidoDoMenu &p) { pd::AbrirEdicaoDeGruposDeProdutos(p.Solicitante()); }},
                            {itm::GrupoProdutosEdicao, [](const TPedidoDoMenu &p) { pd::AbrirEdicaoGrupoProdutos(p.Solicitante()); }},
                            {itm::imcProdutoConsulta, [](const TPedidoDoMenu &p) { pd::AbrirConsultaProduto(p.Solicitante()); }}});
    pd::RegistrarAbasDoProduto();
    pd::RegistrarEdicaoProduto();
    pd::RegistrarFichaDeEstoque();
}
