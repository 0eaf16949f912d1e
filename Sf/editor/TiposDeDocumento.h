#pragma once
// The kinds of financial document: one editor serves them all, and what differs from one kind
// to another is read from the table below, never from lists of numbers in the code.
#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <span>

namespace sf {

// The number of a kind from the module code and the kind name the menu items and user programs
// pass. Names compare exactly. An unknown name is 0 under "SF" and "SV", 21 under "TS" and an
// error under "ES", "LI", "PO", "AB" and "MT"; an unknown module is 0.
int TipoDocumentoFinanceiro(const QString &modulo, const QString &nome);

enum class Lado : std::uint8_t { Receber, Pagar };

// "DOCREC" and "DOCPAG" in any letter case; any other table name is refused, so a misspelt
// name never builds the payable side by accident.
Lado LadoDaTabela(const QString &tabela);
QString TabelaDoLado(Lado lado);

// The document types a kind offers (`DOCUMENT.TIPO`), as bits; TextosDosDocumentos gives their
// texts in this order.
enum Documento : std::uint16_t {
    DocContaPagarReceber = 1 << 0, // "Conta a pagar/receber"
    DocCobranca = 1 << 1,          // "Cobrança"
    DocDespesa = 1 << 2,           // "Despesa"
    DocCartaoDeCredito = 1 << 3,   // "Cartão de crédito"
    DocNotaDeEstoque = 1 << 4,     // "Nota de estoque"
    DocNotaDeServico = 1 << 5,     // "Nota de serviço"
    DocRPA = 1 << 6,               // "RPA"
    DocTransferencia = 1 << 7,     // "Transferência"
};
inline constexpr std::uint16_t DocumentosPadrao = DocContaPagarReceber | DocCobranca | DocDespesa | DocCartaoDeCredito;
QStringList TextosDosDocumentos(std::uint16_t documentos);

// Which operations (`MODOCTRL`) the operation lookup keeps.
enum class Operacoes : std::uint8_t {
    Padrao,      // null, blank or "E"
    SoE,         // "E"
    SoEDeVenda,  // "E" and `eVenda` null or "S"
    SoI,         // "I"
    SemCondicao, // a stock kind of the receivable side the table does not list
};

// Output CFOPs (`NATUREZA` "S") or entry CFOPs ("E").
enum class NaturezaCfop : std::uint8_t { Saida, Entrada };
// The CFOP lookup lists codes of 3 digits for a date before 2003 and of 4 from then on, when
// the codes changed.
int DigitosDoCfop(const QDate &data);

enum class Financeiro : std::uint8_t {
    Nao,
    Sim,
    SeDevolucaoComFinanceiro, // only when the company parameter `DevoluçãoComFinanceiro` is "S"
};

// When the window is locked on its document (key field disabled, no Localizar).
enum class Trava : std::uint8_t {
    Nunca,
    Sempre,                     // the automatic outputs that follow an entry
    SemPersonalizacao17,        // unless `PersonalizacaoCliente17` is on
    Modo1ComPersonalizacao11,   // in entry mode under `PersonalizacaoCliente11`
    Modo1ComRestricaoSRemessa,  // in entry mode when `RestEdEdicaoDocSaidaSRemessa` is "S"
};

// The objects the editor of a kind owns besides those every kind has.
enum Objeto : std::uint8_t {
    ObjTributos = 1 << 0,         // the tax-data module
    ObjDocsAEstornar = 1 << 1,    // the picker of documents to reverse
    ObjClassificacao = 1 << 2,    // the classification dialog
};

// One kind on one side. A null text means the form's own: no window key, the form's default
// title, the plain document's `Tipo` and filter.
struct TipoDeDocumento {
    int Tipo;
    Lado LadoDoTipo;
    const char *Chave;        // the window key the component name is built from
    const char *Legenda;      // the title before the mode suffix
    const char *TipoGravado;  // written to `Tipo` on a new document
    const char *TipoDoFiltro; // compared by the master filter line; differs from TipoGravado only in case
    std::uint16_t Documentos;
    Operacoes OperacoesOferecidas;
    NaturezaCfop Cfop;
    char TipMov; // `TIPMOV` of a stock kind, 0 for none
    Financeiro ParteFinanceira;
    bool DeEstoque;
    bool SoFiscal;
    int AjudaModo1, AjudaModo2; // help contexts, 0 for none
    std::uint8_t Objetos;
    Trava TravaNoDocumento;
    bool EscFecha;
    // The facts of the construction, the data sets, the header and the tabs go here as they
    // are built, one member per fact, filled in the same table.

    bool Plano() const { return TipoGravado == nullptr; }
    // "and (Tipo is null or Tipo='Comum')" for the plain document, else "AND Tipo='<Tipo>'".
    QString LinhaDoFiltro() const;
    // The component name before it is made a valid and unique identifier; empty without a key.
    QString NomeDaJanela(int modo) const;
    // The title with its mode suffix; `tituloDoForm` when the kind has no caption of its own.
    QString TituloDaJanela(int modo, const QString &tituloDoForm) const;
};

// The whole table, receivable side first, each side in the order of the kinds.
std::span<const TipoDeDocumento> TiposDeDocumento();
// The kind on a side, or null when the side has no such kind.
const TipoDeDocumento *BuscarTipoDeDocumento(int tipo, Lado lado);
// The kind as the editor builds it: the table's entry, or for a kind the side does not list
// the plain document of the side (no key, caption or filter of its own) with the stock and
// fiscal-only flags of the number.
TipoDeDocumento TipoDeDocumentoDoEditor(int tipo, Lado lado);

// A named group of kinds.
struct ConjuntoDeTipos {
    std::uint64_t Bits;
    constexpr ConjuntoDeTipos(std::initializer_list<int> tipos) : Bits(0)
    {
        for (int t : tipos)
            Bits |= std::uint64_t(1) << t;
    }
    constexpr bool Contem(int tipo) const { return tipo >= 0 && tipo < 64 && (Bits >> tipo) & 1; }
};

// Kinds that move stock.
inline constexpr ConjuntoDeTipos TiposDeEstoque{7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                                28, 29, 30, 31, 32, 33, 37, 42, 43, 45, 46, 47};
// Fiscal records without a financial part or stock.
inline constexpr ConjuntoDeTipos TiposSoFiscais{22, 23, 24, 25, 26, 27};
// The entries that are followed by an automatic output, and those outputs.
inline constexpr ConjuntoDeTipos TiposDeEntradaComConsumo{8, 9};
inline constexpr ConjuntoDeTipos TiposDeSaidaAutomatica{10, 11, 12};
// Kinds 8 to 12 name their window by the key alone and have no mode suffix.
inline constexpr ConjuntoDeTipos TiposComNomeSemModo{8, 9, 10, 11, 12};
// Kinds without the tax-data module.
inline constexpr ConjuntoDeTipos TiposSemTributos{0, 21, 22, 23, 24, 25, 26, 27, 34, 35, 36, 40, 41, 44};
// Kinds without the classification dialog.
inline constexpr ConjuntoDeTipos TiposSemClassificacao{17, 41};
// Kinds whose receivable editor picks documents to reverse (30 only there too).
inline constexpr ConjuntoDeTipos TiposComDocsAEstornar{15, 18, 19, 20, 28, 30};
// Forecasts and standards.
inline constexpr ConjuntoDeTipos TiposDePrevisao{35, 36};
// Advances and credits.
inline constexpr ConjuntoDeTipos TiposDeAdiantamento{40, 41};
// Kinds whose CFOPs are entries on the receivable side.
inline constexpr ConjuntoDeTipos TiposDeRetorno{18, 19};

} // namespace sf
