#pragma once
// The tables of the document records, apart from any run: the situation code, the document's
// kind, the transport mode, the freight indicator, the series, the payment indicator, the CST
// chains of PIS and COFINS and the fourteen tax lines of an item.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>
#include <span>
#include <vector>

namespace reinf::taf {

// The kinds the export compares, by their number in the document kinds' table; the text is the
// one the editor writes, compared in any letter case as the column compares.
enum class TipoTaf { NotaDeServico, NotaComplementar, SimplesFaturamento, NFEInutilizada, Transferencia, Devolucao, RPA, SimplesRemessa };
QString TextoDoTipo(TipoTaf tipo);
bool EDoTipo(const QString &tipo, TipoTaf t);

// What the situation code of a fiscal-book document depends on.
struct SituacaoTaf {
    bool cancelado = false; // SITPGTO "C"
    QString tipo, modelo, statusNFe, serie, tabela, cfop;
};
// The first of six rules; "00" when none applies.
QString CodSitTaf(const SituacaoTaf &s);
// "02", "03", "04" and "05" write no participant.
bool SemParticipante(const QString &codSit);

// "01" a return, "02" a complementary note, "06" a service note, else "00".
QString TipoDocTaf(const QString &tipo);
// "1" road (07, 08, 26, 57), "4" (09), "6" (10), "2" (11, 27), else null.
QVariant ModalTaf(const QString &modelo);
// The freight indicator as read (null as 0), translated for notes issued after 30/06/2011:
// 0 → 2, 1 → 0, 2 → 1, any other as it is.
int FreteTaf(const QVariant &respFrete, const QDateTime &emissao);
// Models 55 and 65 write the series with three digits ("1" → "001"); a null series is "0".
QString SerieTaf(const QString &serie, const QString &modelo);
// "1" with an invoice or instalments, "2" a payment in hand from 07/2012, "9" before, else "0".
QString IndPgtoTaf(bool faturaOuParcelas, const QString &sitpgto, const QDate &movimento);

// Where an item line comes from: an item of a fiscal-book document, the one pseudo-item of a
// fiscal-book document without items, an item of a service note.
enum class OrigemDoItemTaf { Livro, SemItens, Servico };

// What the CST of PIS (or of COFINS, with its own columns) of an item line is chosen from.
struct CstTaf {
    OrigemDoItemTaf origem = OrigemDoItemTaf::Livro;
    bool pagar = false;
    bool transferenciaDeEntrada = false;
    QString item, documento, transferencia; // the item's, the document's, the receivable's CST_PIS_TRF
    QString tipoDoDocumento;
    QString creditoDoFornecedor;            // the supplier's [Crédito PIS]
    QString retemDoCliente, cstDoCliente;   // the customer's RetemPISCOFINS and CSTPISCOFINS
    QString produtoEntrada, produtoSaida;   // the product's CST_PISEntrada and CST_PIS
    QString creditoDoProduto;               // the product's [Crédito PIS]
};
// The first value that applies of the item's chain (seven chains by origin and side).
QString CstPisCofinsTaf(const CstTaf &c);

// The values of one item a tax line reads: numbers null as 0 unless kept as they are stored.
struct ItemTaf {
    bool servico = false;  // an item of a service note
    bool pagar = false;
    bool simplesNacional = false; // the branch's OptanteSimplesNacional "S" or "E"
    double qtde = 0, valor = 0;
    QString csosn, codicms, cstPis, cstCofins, cstIpi;
    QVariant baseCalc, aliqIcms, icms, basePis, aliqPis, pis, baseCofins, aliqCofins, cofins;
    double pisRetido = 0, cofinsRetida = 0, csllRetida = 0, irrf = 0, baseSegSocial = 0, valorSegSocial = 0, iss = 0;
    QString retemIss; // the receivable's RetemISS
    double baseST = 0, icmsST = 0, ipi = 0;
    double isencao = 0, naoIncidencia = 0, outras = 0, diferimento = 0, substituicao = 0, baseReduzida = 0;
    QVariant icmsUfDestino, mva, reducao;
};

// One tax line's columns, as the record writes them (null: an empty field).
struct LinhaDeImpostoTaf {
    QString codigo;
    QVariant cst, modbc, mva, reducao, base, baseNt, aliquota, valor, isento, outros, icmsUf, scred;
};
// The fourteen rows in file order: {code, CST, base, rate, value, condition}.
struct ImpostoTaf {
    const char *codigo;
    bool doLivro; // the fiscal-book items' lines; the others are the service notes'
    std::function<bool(const ItemTaf &)> condicao;
    std::function<void(const ItemTaf &, LinhaDeImpostoTaf &)> preencher;
};
std::span<const ImpostoTaf> ImpostosTaf();
// The lines of one item, in that order.
std::vector<LinhaDeImpostoTaf> LinhasDeImpostoTaf(const ItemTaf &item);

// One select of a register record's union: which work rows it reads and what it gives.
struct SelecaoTaf {
    const char *registro;  // "T003", "T007", "T009", "T001AK"
    int numero;            // its place in the record's union, from 1
    bool servicos;         // the service notes' work rows instead of the fiscal book's
    const char *tabela;    // "DOCREC" or "DOCPAG"; null: either
    enum Junta { Linha, Documento, Itens, Parametros } junta; // d, i or pa beside the work row e
    const char *valor;     // what it gives, over those
    const char *modelos;   // the models it takes ("01,1B"), empty for any
    bool nfeDeTerceiro;    // and model "55" issued by a third party
    const char *condicao;  // the rest over e, d or i; "%SERVICO%" and "%TRANSFERENCIA%" stand for the kinds
};
// The selects in record and union order: participants seven, products six (their units are
// T005's), natures two, observations two.
std::span<const SelecaoTaf> SelecoesTaf();
// Whether a select takes a work row of this model and issuer ("T" a third party).
bool SelecaoAdmite(const SelecaoTaf &s, const QString &modelo, const QString &emitente);
// One select alone, giving Valor and Tabela over the work tables %TEMPEFD% and %TEMPNFS%; only
// documents that count (the fiscal book's rows "Ativo", every service note).
QString ConsultaDaSelecaoTaf(const SelecaoTaf &s);
// A record's selects in union order, and their union: its rows once each, with a value.
std::vector<SelecaoTaf> SelecoesDoRegistroTaf(const char *registro);
QString UniaoDasSelecoesTaf(const std::vector<SelecaoTaf> &selecoes);

}
