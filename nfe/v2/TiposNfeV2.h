#pragma once
// The document kinds the layout 2.00 text treats apart, as one table. Each kind the text names
// is resolved through the financial editor's table of kinds on the document's side, and a
// document's `TIPO` is compared with it as the database compares the column (case and accents
// aside): "Simples Faturamento" in a statement and "Simples faturamento" as the editor saves it
// are one kind, and so are "Nota Complementar" and "Nota complementar".
#include <QString>

namespace nfe::v2 {

// Where the referenced documents (`NFref`) of an output document come from.
enum class FonteDasReferenciasV2 {
    Nenhuma,        // an entry document
    Saidas,         // the output documents its items return (and every kind not below)
    Complementada,  // the one output document a complementary note complements
    Devolvidas,     // the entry documents its items return
    CuponsFiscais,  // the coupons of a note linked to a fiscal printer
    SimplesRemessa, // the entry documents of a simple shipment
};

struct TipoNaNfeV2 {
    int Tipo = -1;                 // the editor's kind the text resolved to (the text's own where
                                   // several store one name); -1 when it names none
    bool Saida = true;             // `tpNF` "1": an output document other than a return
    bool Complementar = false;     // `finNFe` "2"
    bool NotaComplementar = false; // one item, product values "0", ICMS "00", `vNF` the IPI
    bool ComplementoDeValor = false; // a value complement: quantities and unit values "0"
    bool TotalZero = false;        // the document row's `vNF` "0.00"
    bool Transferencia = false;    // the recipient is the destination branch
    bool Cobranca = true;          // may carry `cobr`
    FonteDasReferenciasV2 Fonte = FonteDasReferenciasV2::Saidas;
};

// The list's own kinds: a simple invoicing that complements an output, or one linked to coupons.
extern const char *const kTipoComplementoDeValorV2; // "Nota complementar de valor"
extern const char *const kTipoVinculadaAEcfV2;      // "NF vinculada a ECF"

// What the text makes of a document of table `tabela` ("DOCREC" or "DOCPAG") and kind `tipo`:
// the stored one, or the one the list shows (its own two kinds carry their conditions);
// `estornado` when `DocSaidaEstornado` is set, `cfop` the document's `CODFIS`.
TipoNaNfeV2 TipoNaNfeV2De(const QString &tabela, const QString &tipo, bool estornado = false, const QString &cfop = {});

// The first of the editor's kinds whose stored `Tipo` the text is on that side, -1 for none.
int TipoDoEditorV2(bool receber, const QString &tipo);

} // namespace nfe::v2
