#pragma once
// The import of a supplier's NF-e as a payable: the XML read by the one reader (its signature
// verified), the supplier found or registered, the recipient checked, each supplier code linked
// to a product, then the document editor filled with the header, items, totals and instalments,
// the XML kept in `DocXML` inside the editor's save transaction. A key that a payable already
// carries is refused, before anything is written and again before the save is committed.
#include "dfe/distribuicao/DistribuicaoDFe.h"
#include "dfe/leitura/LeituraNFe.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <span>
#include <vector>

class QWidget;

namespace db {
class Connection;
}

namespace dfe {

// "A NF-e <chave> já foi importada no documento <numint>" when a payable other than `exceto`
// carries the key; empty otherwise.
QString RecusaDaNFeJaImportada(db::Connection &empresa, const QString &chave, qint64 exceto = 0);

// The kinds of "Tipo a ser importado", in the radio's order.
struct TipoDaImportacao {
    const char *Item;          // the radio's caption
    int Tipo;                  // the editor's kind
    const char *TipoDocumento; // `Tipo` of DOCUMENT
    const char *Sufixo;        // of the editor's caption
    bool CopiaItens;
    bool TrocaParcelas;
};
std::span<const TipoDaImportacao> TiposDaImportacao();
// Out of range: the first.
const TipoDaImportacao &TipoDaImportacaoDe(int indice);

// The applications of "Aplicação", in the combo's order; the items take the first character.
std::span<const char *const> AplicacoesDaImportacao();

struct PedidoDaImportacao {
    FilialDFe Filial;
    QString Local, Chave;
    TipoDaImportacao Tipo = TipoDaImportacaoDe(0);
    QString Aplicacao;
    QByteArray Xml;
    bool ItensDeContasAPagar = false; // the key window asks links for "Contas a Pagar" too
};

struct ItemDaImportacao {
    qint64 Numref = 0;
    QString Aplicacao, CodIcms, Codigo, Descricao;
    nfe::Decimal Quantidade, Valor, Desconto, IPI, ICMSST; // per unit, but the discount
};

struct ParcelaDaImportacao {
    QString Numero;
    QDate Vencimento;
    nfe::Decimal Valor;
};

// What the XML gives the document.
struct DadosDaImportacao {
    NotaLida Nota;
    QString CodDoc;
    qint64 Fornecedor = 0;
    bool TemParcelas = false;
    nfe::Decimal PrimeiraParcela;
    QDate PrimeiroVencimento;
    std::vector<ParcelaDaImportacao> Parcelas; // after the first
    std::vector<ItemDaImportacao> Itens;
};

// The instalment's number of `nDup`: "." made ",", cut before its first "/"; empty without "/".
QString NumeroDaParcela(const QString &nDup);

// The product of a supplier code without link: the operator's choice (0 for none), the link
// written by the caller's dialog.
using VincularProduto = std::function<qint64(qint64 fornecedor, const ItemLido &item)>;
// Asked when the issuer is not registered: true registers it.
using PerguntarCadastro = std::function<bool()>;

inline constexpr const char *kXmlMalFormado =
    "O XML está mal formado e pode ter se corrompido. Favor tentar buscar o XML novamente. Caso o erro persista poderá significar que o "
    "XML está corrompido no servidor da receita.";

// Reads the XML for the import; raises EErro with the text the operator sees.
DadosDaImportacao LerXML(db::Connection &empresa, const PedidoDaImportacao &pedido, const PerguntarCadastro &cadastrar,
                         const VincularProduto &vincular);

// The issuer as a supplier: CADASTRO, its class "Fornecedor" and FORNEC with CONTICMS "S", in one
// transaction; its new number.
qint64 CadastrarFornecedor(db::Connection &empresa, const EmitenteLido &emitente);

struct ResultadoDaImportacao {
    QStringList Mensagens;
    qint64 Numint = 0; // the document saved; 0 when none
    int IdDocXML = 0;
};

// The whole import: the checks, the reading, the editor shown modally over `dono`. Refusals raise
// EErro; a document not saved leaves no `DocXML` row.
ResultadoDaImportacao ImportarNFe(QWidget *dono, const PedidoDaImportacao &pedido);

} // namespace dfe
