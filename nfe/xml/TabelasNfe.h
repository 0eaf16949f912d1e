#pragma once
// The layout's choices the builder makes from the document, as tables.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <span>

namespace nfe {

// `finNFe` of a document: 1 normal, 2 complementary, 3 adjustment, 4 return.
struct RegraFinNFe {
    bool Receber;             // DOCREC, else DOCPAG
    const char16_t *Tipo;     // the stored type, compared without regard to case or accents
    int FinNfeDoDocumento;    // the document's own FinNfe it needs, 0 for any
    const char16_t *CFOP;     // the CFOP it needs, empty for any
    int Estorno;              // 0 any, 1 DocSaidaEstornado set, 2 DocEntradaEstornado set
    const char16_t *FinNFe;
};
std::span<const RegraFinNFe> RegrasFinNFe();
QString FinNFe(bool receber, const QString &tipo, int finNfeDoDocumento, const QString &cfop,
               bool docSaidaEstornado, bool docEntradaEstornado);

// `idDest` by the CFOP's first digit; empty for any other.
QString IdDest(const QString &cfop);

// `indIEDest` of the recipient.
struct SituacaoDoDestinatario {
    bool Receber = true;
    QString ContribuinteCliente;    // CLIENTE.Conticms, empty when no row
    QString ContribuinteFornecedor; // FORNEC.Conticms, empty when no row
    bool Transferencia = false;
    QString InscricaoDaFilialDestino;
};
QString IndIEDest(const SituacaoDoDestinatario &s);

// The 60 fuel CFOPs; compared as whole texts.
std::span<const QStringView> CFOPsDeCombustivel();
bool CFOPDeCombustivel(const QString &cfop);

// The reference query and the item statement per kind of document.
struct EscolhaDeReferencia {
    QString Referencias; // NFrefAux, NFrefRetorno, NFrefComplementar, NFrefDevolucao, ECFref,
                         // NFrefSaidaSimplesRemessa, NFrefComplementarRetorno
    QString Itens;       // ItensOriginal, ItensNFComplementar, ItensNFComplementarRetorno
};
EscolhaDeReferencia EscolherReferencia(bool receber, const QString &tipo, bool complementoRetornoDeVenda);

// The dates that switch groups on: each holds for an issue date-time later than the day's start.
enum class ChaveDeData {
    IndIntermed,           // `indIntermed`: after 01/09/2021
    PagamentoHomologacao,  // the payment's description in homologation: after 01/05/2021
    Pagamento,             // the payment's description everywhere: after 31/08/2021
    IBSCBS,                // the IBS/CBS groups, `vItem`, `vNFTot`: after 31/12/2025
    IBSCBSNosValores,      // the IBS and CBS amounts inside `vItem` and `vNFTot`: after 31/12/2026
};
struct DataDeCorte {
    ChaveDeData Chave;
    int Ano, Mes, Dia;
};
std::span<const DataDeCorte> DatasDeCorte();
bool DataVale(ChaveDeData chave, const QDateTime &emissao);

} // namespace nfe

namespace nfe {

// The ICMS group of an item under the normal regime by its CST, compared as the whole text
// ("40", "41" and "50" share one group); empty for a code that has none.
struct GrupoDoCst {
    QStringView Cst;
    QStringView Grupo;
};
std::span<const GrupoDoCst> GruposDoCst();
QString GrupoIcmsDoCst(const QString &cst);

// The Simples Nacional group by the item's CSOSN; empty for a code that has none.
struct GrupoDoCsosn {
    QStringView Csosn;
    QStringView Grupo;
};
std::span<const GrupoDoCsosn> GruposDoCsosn();
QString GrupoIcmsDoCsosn(const QString &csosn);

// The IPI CSTs written in `IPITrib`; every other code is `IPINT`.
std::span<const QStringView> CstsDeIpiTributado();
// The family of a two-digit PIS or COFINS CST: Aliq, Qtde, NT (CST 05 too, where the layout puts
// it) or Outr.
QString FamiliaDePisCofins(const QString &cst);

} // namespace nfe

namespace nfe {

// Billing and payment. A document is billed in these payment statuses ("P" open, "Q" settled,
// "T" grouped into an invoice); the card group goes with these payment means of an NFC-e.
std::span<const QStringView> SituacoesFaturadas();
std::span<const QStringView> MeiosDeCartao();
// `nDup`: the instalment's counter in three digits, the plain number from 100 on.
QString NumeroDaDuplicata(int contador);
// The layout's most instalments (`dup`), payment details (`detPag`) and free fields (`obsCont`).
inline constexpr int MaximoDeDuplicatas = 120, MaximoDePagamentos = 100, MaximoDeCamposLivres = 10;
// The fixed texts of the payment and additional-information groups.
inline constexpr const char16_t *PagamentoADefinir = u"Pagamento a definir";
inline constexpr const char16_t *SemValorFiscal = u"SEM VALOR FISCAL";

// Texts of the operator's data that the layout limits, by the element and the group it is in:
// a longer one refuses the note naming it (never cut, so nothing said is lost unseen).
struct LimiteDoLeiaute {
    QStringView Grupo;  // the element's parent
    QStringView Tag;
    int Maximo;
    QStringView Rotulo; // what the operator calls it
};
std::span<const LimiteDoLeiaute> LimitesDoLeiaute();
// The first text of `xml` over its limit, as the refusal's message; empty when none is.
QString TextoAcimaDoLimite(const QByteArray &xml);

} // namespace nfe
