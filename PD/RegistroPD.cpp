#include "PD/RegistroPD.h"

#include "PD/FichaProducao.h"
#include "PD/componentes/AnaliseComposto.h"
#include "PD/estoque/AtualizacaoDoCustoMedio.h"
#include "PD/estoque/MontarTransferencia.h"
#include "PD/formulas/EdicaoComponente.h"
#include "PD/ficha/RelFichaMov.h"
#include "PD/produto/EdicaoProduto.h"
#include "PD/produto/PrecosDoProduto.h"
#include "PD/similares/EdicaoSimilar.h"
#include "PD/tabelas/EdicoesDeTabelas.h"
#include "mainwindow/servicos/AcoesGenericas.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"

void RegistrarPD()
{
    RegistrarAcoesGenericasDoModulo(QStringLiteral("PD"));
    RegistrarAcoesDoModulo(QStringLiteral("PD"),
                           {{itm::immProducaoFicha, [](const TPedidoDoMenu &p) { AbrirFichaProducao(p.Solicitante()); }},
                            {itm::immProducaoEtiqueta, [](const TPedidoDoMenu &p) { AbrirEtiquetaProducao(p.Solicitante()); }}});
    pd::RegistrarEdicaoProduto();
    pd::RegistrarFichaDeEstoque();
    pd::RegistrarEdicoesDeTabelas();
    pd::RegistrarPrecosDoProduto();
    pd::RegistrarEdicaoSimilar();
    pd::RegistrarAtualizacaoDoCustoMedio();
    pd::RegistrarMontarTransferencia();
    pd::RegistrarEdicaoComponente();
    pd::RegistrarAnaliseComposto();
}
