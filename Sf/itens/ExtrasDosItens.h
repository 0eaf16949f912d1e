#pragma once
// The small item features around the item grid: the focus leaving a sale's grid at the item
// limit, the "%" of a service item's discount, the cost centre an item takes from its asset,
// the net weight of a sale item, the copy of a simple-remittance entry into its return, and
// the characteristics' least form.
#include <QString>
#include <QStringList>

#include <functional>

class QChar;
class QWidget;
class TEdicaoDocFinanceiro;
namespace db {
class Dataset;
class Field;
}

namespace sf {

// The new line makes the limit of a sale's items: receivables of kinds 14, 28, 29, 30, 33, 37
// and 43, a limit above 0, exactly that many lines.
bool ItemNoLimiteDaVenda(int tipo, bool receber, int maximo, int linhas);
// After a new item line, while the handlers work: the focus leaves the grid at the limit and
// the available-stock window follows the line.
void qryDocfinitAfterInsert(TEdicaoDocFinanceiro &e, db::Dataset &itens);

// `texto` per cent of the gross value, to the cent; a text that is not a number counts as 0.
double DescontoPercentualDoServico(const QString &texto, double valorBruto);
// "%" typed in the service discount edit: consumed, the discount is that share of the gross value.
void edtDescontoSVItemKeyPress(TEdicaoDocFinanceiro &e, const QString &texto, QChar &tecla);

// The asset of an item changed: with categories per item, a blank cost centre takes the asset's.
void qryDocfinitBEMChange(TEdicaoDocFinanceiro &e);
// The gross weight of a sale item changed: the net weight follows (no packagings window here).
void qryDocrecitPesoBrutoChange(TEdicaoDocFinanceiro &e);
// The items' lists (`qryCor`, `qryCaracteristicas`, `qryREFESP`), opened on first use; null when
// the document has no items, and the specifications only where the item grid offers them.
db::Dataset *ListaDosItens(TEdicaoDocFinanceiro &e, const char *nome);
// A characteristic column of an item (kinds 7 and 14): its value is checked by the
// characteristic's validation over the item ("Item.") and its product with the product's user
// fields ("Produto."); an invalid value is refused with the characteristic's message.
void ValidarCaracteristicaDoItem(TEdicaoDocFinanceiro &e, db::Field &campo);
// The item's colour (when the document lists colours) and its characteristics (when it lists
// them) from the order item it comes from, the characteristics as the kind uses them ("Venda"
// for sales, "Compra" otherwise); the copy is not validated again.
void CopiarCorECaracteristicasDoPedido(TEdicaoDocFinanceiro &e, db::Dataset &item, db::Dataset &pedido);

// The item grids step over the characteristic columns (or their lookup twins "CpLkUp…") the
// current item's product group does not use, while the document lists characteristics.
void PularCaracteristicasForaDoGrupoNosItens(TEdicaoDocFinanceiro &e);

// "Buscar entrada": the customer's simple-remittance entries, newest first; the chosen one's
// history, items, categories and cost centres copied into the document (date and local only
// when blank). Nothing copied without a customer ("Não há cliente definido").
inline const QString kSqlEntradaSimplesRemessa = QString::fromUtf8(
    "select d.NUMINT as Interno, ltrim(coalesce(rtrim(d.CODDOC), '') + ' ' + coalesce(ltrim(str(d.NUMDOC)), '') + ' ' + coalesce(rtrim(d.SERDOC), '')) as Documento,\n"
    "  d.DATAEMI as \"Emissão\", d.LOCAL as Local, l.DESCLOC as \"Descrição do local\", d.FORNECEDOR as Fornecedor,\n"
    "  c.NOMECAD as \"Nome do fornecedor\", d.VALORLCTO as Valor, d.HISTORICO as Historico, d.MARCA as Marca, d.NUMERO as Numero,\n"
    "  d.ESPECIE as Especie, d.PESOLIQ as \"Peso líquido\", d.PESOBRT as \"Peso bruto\"\n"
    "from DOCPAG d left join LOCAL l on l.LOCAL = d.LOCAL left join CADASTRO c on c.NUMCAD = d.FORNECEDOR\n"
    "where d.TIPO in ('Simples remessa', 'Simples remessa não tributada') and d.FORNECEDOR = :FORNECEDOR\n"
    "order by d.DATAEMI desc, d.NUMINT desc");
void LblbscentClick(TEdicaoDocFinanceiro &e);
// Copies entry `numint` into the open document, as the choice above does.
void CopiarEntradaSimplesRemessa(TEdicaoDocFinanceiro &e, int numint);

// The specifications list of an item: the customer's and those of no customer; while its combo
// has the focus (between Enter and Exit) only those of the item's product. The product filter
// takes the fifth line of the statement, its value bound.
QStringList SqlDasEspecificacoes();
void cbxNumespEnter(TEdicaoDocFinanceiro &e, db::Dataset &especificacoes);
void cbxNumespExit(TEdicaoDocFinanceiro &e, db::Dataset &especificacoes);
// The end products of production documents: the sales-order items that are no components, by
// description ("<product> Cor: <colour>"); while their combo has the focus, only those of the
// current item's order (kind 32: its `PedVenda`; other kinds: its `PEDIDO`), in the fifth line.
QStringList SqlDosProdutosFinais();
void AjustarQryProdutoFinal(TEdicaoDocFinanceiro &e, db::Dataset &produtos);
void LiberarQryProdutoFinal(TEdicaoDocFinanceiro &e, db::Dataset &produtos);

// A link of the editor runs `acao` when clicked, its errors shown under `metodo`.
void AoClicarNaLigacao(TEdicaoDocFinanceiro &e, QWidget *ligacao, const QString &metodo, std::function<void()> acao);

// "Endereço de entrega": the delivery columns of the document edited in place in their window.
void lblEnderecoDeEntregaClick(TEdicaoDocFinanceiro &e);

// The controls the item grid lends to its cells: the product specification (`cbxNumesp`, the
// item's NUMESP) and, on production documents, the end product (`cbxProdutoFinal`, the item's
// PedVendaIt), each list filtered while its combo has the focus.
void CriarControlesDosItens(TEdicaoDocFinanceiro &e);
// The free fields of the NF-e: a grid of names and values on the fiscal tab, the name chosen
// among those already used (`cbxxCampos`) or typed anew. The page is made at once, its grid and
// combo when it first shows or either is asked for by name.
void CriarCamposLivres(TEdicaoDocFinanceiro &e);

void LigarExtrasDosItens(TEdicaoDocFinanceiro &e);

} // namespace sf
