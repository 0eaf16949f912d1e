#pragma once
// The company parameters the financial document editor reads when it is built, as a table: the
// column, how its text is tested, which kinds, side and mode read it, and the member it sets.
// A parameter a kind does not read leaves its member off, whatever the company has.
#include "Sf/impostos/ConstantesFiscais.h"
#include "Sf/editor/TiposDeDocumento.h"

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <span>

namespace db {
class Dataset;
}

namespace sf {

// Every kind, 0 to 47.
inline constexpr ConjuntoDeTipos TodosOsTipos = [] {
    ConjuntoDeTipos c{};
    c.Bits = (std::uint64_t(1) << 48) - 1;
    return c;
}();
constexpr ConjuntoDeTipos Exceto(ConjuntoDeTipos de, ConjuntoDeTipos tirar)
{
    de.Bits &= ~tirar.Bits;
    return de;
}

// Kinds without accounting integration.
inline constexpr ConjuntoDeTipos TiposSemContabilizacao{17, 35, 36, 44, 45};
// Kinds that keep a place per item (8 and 9 read the parameter only to check kind 9).
inline constexpr ConjuntoDeTipos TiposComLocalPorItem{7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 28, 30, 45, 46, 47};
inline constexpr ConjuntoDeTipos TiposComCategoriaPorItem{1, 2, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                                                          18, 19, 20, 28, 29, 30, 37, 43, 46, 47};
inline constexpr ConjuntoDeTipos TiposComFretePorItem{14, 28, 29, 30, 37, 43};
inline constexpr ConjuntoDeTipos TiposComComposicao{7, 14, 28, 29, 30, 37, 43};
inline constexpr ConjuntoDeTipos TiposComFaturamentoTerceirizado{4, 7, 47};
inline constexpr ConjuntoDeTipos TiposComCategorizacaoDespesas{4, 5, 47};
inline constexpr ConjuntoDeTipos TiposComBemNaContratacao{4, 47};
inline constexpr ConjuntoDeTipos TiposDeProdutosDeVenda{14, 19, 30, 37, 43};
inline constexpr ConjuntoDeTipos TiposDeTransporte{21};
inline constexpr ConjuntoDeTipos TiposComCamposExtrasVenda{14, 28, 29, 30, 33, 37, 43};
inline constexpr ConjuntoDeTipos TiposComCMV{14, 19, 28, 33, 37};
inline constexpr ConjuntoDeTipos TiposComTransfEntreCentros{0, 6, 34, 40, 41};
inline constexpr ConjuntoDeTipos TiposComEspecificacaoProduto{13, 14, 18, 19, 28, 29, 30, 37, 43};
// Kinds that never show the PIS/COFINS tab.
inline constexpr ConjuntoDeTipos TiposSemAbaPISCOFINS{10, 12, 13, 16, 17, 18, 22, 23, 24, 25, 26, 27,
                                                      29, 35, 36, 40, 41, 43, 44, 46};
// Kinds that take the ANP operation code.
inline constexpr ConjuntoDeTipos TiposComDPMP = Exceto(TiposDeEstoque, {46});

// The editor's members that come from the company parameters. Texts and numbers keep the
// parameter's value; a char is the parameter's first character, 0 when it is empty.
struct ParametrosDoEditor {
    bool MovimentacoesAutomaticas = false;
    bool CalcularICMSPorEstados = false;
    bool UsarLocalPorItem = false;
    bool UsarCategoriaPorItem = false; // category and cost centre per item
    bool UsarFretePorItem = false;
    bool PedirBemConsumidor = false;
    char ImprimirVendaAposInclusao = 0;
    char ImprimirTrfAposInclusao = 0;
    bool UsarComposicaoProduto = false;
    bool ContabilizaDocumento = false; // accounting integration, "S" or "O"
    bool IntegracaoO = false;          // the "O" variant of the integration
    bool UsarCentroDeCustoNaCtb = false;
    bool ContabilizarPISCOFINS = false;
    bool ContabilizarRetencaoFornecedor = false;
    bool UsarAdiantamento = false;
    bool SubstitutoTributario = false;
    char IPINasEntradas = 0;
    bool UsarServicoeMercadoria = false;
    bool InformarCFOPNaContratacao = false;
    bool RetemISS = false;
    bool RetentorTributosContratacao = false;
    bool RetemCSLLVenda = false;
    bool RetemCOFINSVenda = false;
    bool RetemPISVenda = false;
    bool RetemSestSenatRPA = false;
    bool ICMSSTCTConfigurado = false; // supplier, document type and category of its payable
    bool TratarTributosFederais = false;
    bool UsarSimplificacaoOperacional = false;
    bool UsarFaturamentoTerceirizado = false;
    bool UsarCategorizacaoDespesasCS = false;
    bool UsarBemContratacaoServicos = false;
    bool MostrarApenasProdutosDeVenda = false;
    bool UsarCamposExtrasConTrp = false;
    bool SeguroCTNFVinculadas = false;
    bool TravarNoDocumento = false; // `RestEdEdicaoDocSaidaSRemessa`
    bool DevolucaoComFinanceiro = false;
    bool UsarEmbalagem = false;
    QString DadosFiscaisEmCompra;
    QString DadosFiscaisEmCompraVenda;
    bool UsarCFOPPorItem = false;
    bool CalcularPIS = false; // the PIS/COFINS tab
    bool UsarCamposExtrasVenda = false;
    double IRRFMin = 0;
    QString CatINSSVenda;
    bool ChequeNaQuitacao = false; // `CMPEXTCHQ`
    bool UsarCCVincCat = false;
    int MaximoItensVendaProdutos = 0;
    bool UsarValorPrevisao = false;
    bool UsarDataDeCompetencia = false;
    bool CompetenciaLivre = false; // "L": the competence date is not held to the last day
    int DiaLimiteDaCompetencia = 0;
    bool ClassificacaoDocSoFiscal = false;
    bool ContabilizarCMV = false;
    QString LANCARBCO;
    bool LancamentoBancarioNaQuitacao = false; // `LANCARBCO` "S" or "O"
    bool UsarTransfEntreCentroCusto = false;
    bool UsarEspecificacaoProduto = false;
    bool GerarDPMP = false;

    bool operator==(const ParametrosDoEditor &) const = default;
};

// How a parameter's text is tested. Exact tests compare the text as stored; the upper-case ones
// convert it first. A null reads as empty text.
enum class Teste : std::uint8_t {
    Igual,          // equals Valor
    IgualMaiusculo, // equals Valor after converting to upper case
    UmDe,           // its text is one character of Valor
    Diferente,      // anything but Valor, null included
    NaoNulo,
    NaoVazio,         // not blank after trimming
    PrimeiroCaractere, // into a char member
    Texto,             // into a text member
    Numero,            // into a decimal member
    Inteiro,           // into an integer member
};

// What else must hold for a kind to read the parameter.
enum class Condicao : std::uint8_t {
    Nenhuma,
    ComParteFinanceira,     // the document has instalments
    ComIntegracao,          // the accounting integration read above is on
    ComAbaFiscal,           // the fiscal tab is shown
    ComCompetenciaFixa,     // the competence date is used and held to its last day
    ComICMSSTCT,            // the parts of the ICMS ST of transport read above are set
};

enum class SoNoLado : std::uint8_t { Ambos, Receber, Pagar };

struct ParametroDoEditor {
    const char *Coluna;
    Teste TesteDoValor;
    const char *Valor; // for the tests that compare; null otherwise
    ConjuntoDeTipos Tipos;
    SoNoLado LadoDoParametro = SoNoLado::Ambos;
    int Modo = 0; // 0 both modes
    Condicao Requer = Condicao::Nenhuma;
    // The member it sets: one of these, by the test.
    bool ParametrosDoEditor::*Marca = nullptr;
    char ParametrosDoEditor::*Caractere = nullptr;
    QString ParametrosDoEditor::*TextoDoParametro = nullptr;
    double ParametrosDoEditor::*NumeroDoParametro = nullptr;
    int ParametrosDoEditor::*InteiroDoParametro = nullptr;

    bool LidoPor(int tipo, Lado lado, int modo) const;
};

// The whole table, in the order the editor reads it: a row's condition looks at rows above it.
std::span<const ParametroDoEditor> ParametrosLidosPeloEditor();

// What the parameters depend on besides the company's row.
struct ContextoDosParametros {
    int Tipo = 0;
    Lado LadoDoDocumento = Lado::Pagar;
    int Modo = 1;
    bool AbaFiscal = false;          // decided from the fiscal groups of the kind
    bool Personalizacao17 = false;   // `PersonalizacaoCliente17`
    bool Personalizacao26 = false;   // `PersonalizacaoCliente26`
    // The installation's switches.
    static ContextoDosParametros DaInstalacao(int tipo, Lado lado, int modo);
};

// Whether the kind has a financial part once `DevoluçãoComFinanceiro` is known.
bool TemParteFinanceira(const TipoDeDocumento &tipo, bool devolucaoComFinanceiro);

// Reads the parameters for the kind, side and mode from the company's parameter row. A column
// the database does not have reads as null.
ParametrosDoEditor LerParametrosDoEditor(const ContextoDosParametros &contexto, const db::Dataset &parametros);

} // namespace sf
