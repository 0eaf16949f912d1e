#pragma once
// The warnings an item's quantity gives about the stock of its local and the compartment it
// fills. They inform and never refuse: the quantity stays as typed.
#include <QString>
#include <QVariant>

namespace sf {

// Empty when the stock left stays above the minimum.
QString AvisoDeEstoqueMinimo(double estoque, double estoqueMinimo, double quantidade);
// The lubrication note's one limit L = C - P x C (L = C without a percentage), to the cent: the
// capacity message above C; a top-up (any mode but "T") reaching L, or an exchange ("T") below
// it, gives its own. A quantity up to 0.5 is not measured.
QString AvisoDeCapacidade(double capacidade, double porcentagemMaximaDeReposicao, double quantidade,
                          const QString &modoDeLubrificacao);

// The same limit as a verdict, for a check that words its own messages: which bound a quantity
// breaks (an exchange is mode "T"), and in `limite` the L it was compared with.
enum class ForaDoCompartimento { Nao, Capacidade, Reposicao, Troca };
double LimiteDoCompartimento(double capacidade, double porcentagemMaximaDeReposicao);
ForaDoCompartimento QuantidadeNoCompartimento(double capacidade, double porcentagemMaximaDeReposicao, double quantidade,
                                              const QString &modoDeLubrificacao);

} // namespace sf

namespace sf {

// What the product of an item fills, by kind and side.
struct RegrasDoProduto {
    bool CustoMedioComoValor = false; // the local's average cost is the unit value; local and date required
    bool UltimaEntradaComoValor = false; // fuelling and lubrication: the last entry's value, else the average cost
    bool PrecoDeVenda = false;
    bool EstoqueMinimo = false;
    bool TipoDeMovimento = false;        // a payable's goods item: whether it moves stock
};
RegrasDoProduto RegrasDoProdutoDoTipo(int tipo, bool receber);

inline constexpr const char *MensagemLocalEDataAntesDosProdutos =
    "É preciso informar local e data de emissão antes de informar os produtos.";

// TIPMOVIT of a payable item: "N" for a document without items, cancelled, or of kind 30 or 43;
// otherwise by the CFOP (the item's, else the header's): none moves ("E"), one that is found and
// moves stock ("E"), any other ("N"). `eEstoque` is the CFOP's `EEstoque`, null when the CFOP
// is not registered, empty text when registered without it.
QString TipoDeMovimentoDoItem(bool documentoComItens, bool cancelado, int tipo, const QString &cfop,
                              const QVariant &eEstoque);

} // namespace sf
