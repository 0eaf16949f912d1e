/*
 * Declares the decoration page of the options window as constant lists of fields, all kept in the
 * table PARAMPI. The page class hands these lists to TPaginaDeCampos, which builds the controls in
 * list order and then calls MontarExtras for the link at the bottom. A new option needs just a new
 * line in the right list, as no code here reads an option by name.
 */
#include "mainwindow/servicos/OpcoesPaginaEstoque.h"

#include <QLabel>

namespace {
using T = TTipoDeOpcao;

const char *const kPesquisaCategoriaDecoracao = PesquisaDeOpcao::Categorias;

// Entries that stop after the caption take the default field type, while lookups name theirs along
// with the list they search. This run has no box, so its rows sit straight on the page.
const TCampoDeOpcao kDecoracaoInicio[] = {
    {"CRVISTA", "Venda a vista:", T::Pesquisa, nullptr, kPesquisaCategoriaDecoracao, "CONTAEV"},
    {"CRPRAZO", "Venda a prazo:", T::Pesquisa, nullptr, kPesquisaCategoriaDecoracao, "CONTAEV"},
    {"CATPEDCOMPRA", "Pedido de Compra:", T::Pesquisa, nullptr, kPesquisaCategoriaDecoracao, "CONTAEV"},
    {"CATCOMISVEND", "Comissão vendedor:", T::Pesquisa, nullptr, kPesquisaCategoriaDecoracao, "CONTAEV"},
    {"CATCOMISDECO", "Comissão Decorador:", T::Pesquisa, nullptr, kPesquisaCategoriaDecoracao, "CONTAEV"},
    {"GerarPedidoCompraSeEntradaQuitada", "Gerar pedido de compra apenas com primera parcela quitada"},
    {"UsarTipoVenda", "Usar tipos de venda nos orçamentos"},
    {"UsarSeparacao", "Usar separação de produtos para permitir entregas"},
    {"UsaGrupoPedido", "Não usar grupo de pedido para  a geração dos pedidos de compra"},
    {"ValoresComDuasCasasDecimais", "Usar duas casas decimais nos valores dos itens dos orçamentos"},
    {"QuantidadeComDecimais", "Não usar casas decimais nas quantidades dos orçamentos"},
    {"PrazoDeEntregaInformado", "Prazo de entrega informado pelo vendedor"},
    {"NaoUsarCor", "Não usar cores nos produtos"},
};
// The seller's days have no column of their own: no box for them.
const TCampoDeOpcao kDiasDeComissao[] = {
    {"DIAPGCONF", "Confirmador:", T::Texto},
    {"DIAPGENT", "Entregador:", T::Texto},
    {"DIAPGINST", "Instalador:", T::Texto},
};
const TCampoDeOpcao kDecoracaoMeio[] = {
    {"GARANTIA", "Prazo de garantia dos orçamentos:", T::Texto},
    {"VALIDADE", "Validade dos orçamentos:", T::Texto},
    {"ORCAM_OP", "Operação padrão nos orçamentos", T::Pesquisa, nullptr,
     PesquisaDeOpcao::Operacoes,
     "OPERACAO"},
};
// Each pair in the list is the text shown, an equals sign and the code behind it: "2 - Terça"
// stands for the code 2.
const TCampoDeOpcao kComissaoDecorador[] = {
    {"DIAPGDEC", "Dias após aprovação:", T::Texto},
    {"DIASEMPGDEC", "Dia da semana", T::Lista,
     "1 - Segunda=1;2 - Terça=2;3 - Quarta=3;4 - Quinta=4;5- Sexta=5"},
};
const TCampoDeOpcao kDecoracaoFim[] = {
    {"FretePadrao", "Frete padrão nos orçamentos", T::Texto},
    {"ValidadeOrcamento", "Número de dias, após os quais o sistema pergunta se é para reajustar os preços dos itens:",
     T::Texto},
    {"ReajusteOrcamento", "Número de dias, após os quais o sistema reajusta obrigatoriamente os preços dos itens:",
     T::Texto},
};

// The order here is the order on screen. Each run without a name gets its own form, which is what
// lets a titled box stand between two of them.
const TGrupoDeOpcoes kGruposDecoracao[] = {
    {nullptr, nullptr, "PARAMPI", kDecoracaoInicio},
    {"grpDiasDeComissao", "Dias de pamento de comissões:", "PARAMPI", kDiasDeComissao},
    {nullptr, nullptr, "PARAMPI", kDecoracaoMeio},
    {"grpComissaoDecorador", "Comissão  de decorador:", "PARAMPI", kComissaoDecorador},
    {nullptr, nullptr, "PARAMPI", kDecoracaoFim},
};

class TPaginaDecoracao : public TPaginaDeCampos {
public:
    QString Titulo() const override { return QStringLiteral("Decoração"); }
    QString Nome() const override { return QStringLiteral("tbsDecoracao"); }
    std::span<const TGrupoDeOpcoes> Grupos() const override { return kGruposDecoracao; }

protected:
    // Passing a hint makes Link disable the label, so nothing is connected to its click. With no
    // option given to sit beside, it lands under the last group.
    void MontarExtras(TOpcoesSF &) override
    {
        // The fragile label has no model to edit.
        Link(QStringLiteral("lnkModeloEtiquetaFragil"), QStringLiteral("Editar modelo da etiqueta de frágil"),
             QStringLiteral("A etiqueta de frágil não tem modelo editável."));
    }
};
}

std::unique_ptr<TPaginaDeOpcoes> CriarPaginaDecoracao()
{
    return std::make_unique<TPaginaDecoracao>();
}
