#pragma once
// What one item adds to its document: one table of contributions (the item's column on each
// side, how it is measured, when it counts, where it goes). The entry hook reads the item's
// contributions into a snapshot, the exit hook reads them again and moves every target by the
// difference, and taking an item out is the same move towards nothing: adding and removing
// share one rule, so they cannot drift apart.
#include "Sf/impostos/ImpostosNoEditor.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <span>

namespace sf {

enum class Contribuicao : std::uint8_t {
    ISS, IRRF, ValorSegSocial, BaseSegSocial, CSLLRetida, COFINSRetida, PISRetido, CMV,
    IPI, BASEIPI, ISENTASIPI, OUTRASIPI,
    ICMS, BASECALC, BASESTRIB, ICMSSTINC, FCP, IcmsSemIsencao, LF_ISENCAO, LF_SUSPENS, LF_SUBSTRB,
    LF_NAOINCI, LF_BASEREDUZIDA, LF_DIFERIM, LF_OUTRAS,
    PesoBruto, PesoLiquido, Frete, Total, NaoFinanceiro,
    Quantas
};
inline constexpr int NumeroDeContribuicoes = int(Contribuicao::Quantas);

// How a contribution is measured on the item.
enum class Medida : std::uint8_t {
    Produto,       // Arredondar(QTDE × column)
    Tal,           // the column as it stands (the weights are item totals already)
    Total,         // Arredondar(QTDE × VALOR) + Arredondar(QTDE × IPI)
    NaoFinanceiro, // the total when the item's CFOP is not financial, else 0
};

// The withholding payables a document generates.
enum class Pagavel : std::uint8_t { ISS, IRRF, INSS };
QString TipoDoPagavel(Pagavel p); // "ISS", "IRRF", "INSS"

enum class Destino : std::uint8_t {
    Cabecalho, // a header column
    Acumulado, // a running total of the editor
    Pagavel,   // the VALORLCTO of a pending withholding payable
};

// What the conditions of the table read, fixed for one document.
struct CondicoesDoItem {
    int Tipo = 0;
    bool Receber = false;
    bool CalculaICMS = false, CalculaIPI = false, ContabilizaCMV = false, UsaEmbalagem = false;
    bool UsarFretePorItem = false, UsarCategoriaPorItem = false;
    bool RetemISSNaContratacao = false, RetentorTributosContratacao = false;
    bool ISSRetido = false;             // the customer withholds the ISS
    bool IRRFRecolhido = false, TFRecolhido = false; // the header's "S"
    bool FornecedorRetemCSLL = false, FornecedorRetemCOFINS = false, FornecedorRetemPIS = false;
    bool CFOPNoCabecalho = false;       // the header's CODFIS, trimmed, is not empty
};

namespace marca {
inline constexpr std::uint8_t Retencao = 1;          // a withholding moved
inline constexpr std::uint8_t Reclassifica = 2;      // items with their own category are reclassified
inline constexpr std::uint8_t ReclassificaSempre = 4; // reclassified whatever the setting
inline constexpr std::uint8_t ZeraSemRetencao = 8;   // the header column is 0 unless the supplier retains
inline constexpr std::uint8_t RestauraIRRF = 16;     // a zeroed IRRF payable first takes the items' IRRF back
inline constexpr std::uint8_t TOTITENS = 32;         // the header's TOTITENS follows the running sum, rounded
}

struct EntradaDeContribuicao {
    Contribuicao Qual;
    const char *ColunaReceber, *ColunaPagar; // the item's columns; null when the side has none
    Medida Como;
    bool (*Conta)(const CondicoesDoItem &);
    Destino Para;
    const char *ColunaDoCabecalho;                // Destino::Cabecalho
    double MembrosDosTributos::*Acumulado;        // Destino::Acumulado, or the payable's own running sum
    Pagavel QualPagavel;                          // Destino::Pagavel
    std::uint8_t Marcas;
};
std::span<const EntradaDeContribuicao> TabelaDeContribuicoes();

// The snapshot of one item: every contribution, and its category and cost centre.
struct ValoresDoItem {
    std::array<double, NumeroDeContribuicoes> Valor{};
    QString CategoriaIT, CentroCustoIT;
    double &operator[](Contribuicao c) { return Valor[std::size_t(c)]; }
    double operator[](Contribuicao c) const { return Valor[std::size_t(c)]; }
};

// The item row as the contributions read it.
struct LeitorDoItem {
    std::function<double(const QString &)> Numero;
    std::function<QString(const QString &)> Texto;
    // The CFOP is known and not financial (`EFinanceiro` other than "S").
    std::function<bool(const QString &)> CFOPNaoFinanceiro;
    QString CFOPDoCabecalho;
};
ValoresDoItem LerContribuicoes(const CondicoesDoItem &c, const LeitorDoItem &item);

// Where the differences land. The editor reads and writes its header and payables through it;
// a column the header lacks reads 0 and takes nothing.
class AlvosDoItem {
public:
    virtual ~AlvosDoItem() = default;
    virtual MembrosDosTributos &Acumulados() = 0;
    virtual double Cabecalho(const char *coluna) = 0;
    virtual void DefinirCabecalho(const char *coluna, double valor) = 0;
    // Open and found: the payable exists; pending: its SITPGTO is blank or "P".
    virtual bool PagavelExiste(Pagavel p) = 0;
    virtual bool PagavelPendente(Pagavel p) = 0;
    virtual double ValorDoPagavel(Pagavel p) = 0;
    virtual void DefinirPagavel(Pagavel p, double valor) = 0;
    // A settled payable whose share could not be applied.
    virtual void PagavelQuitado(Pagavel p) = 0;
};

struct EfeitoNoDocumento {
    bool Reclassificar = false;
    bool RetencaoAlterada = false;
    bool TotalAlterado = false;
};
// Every target moves by (depois − antes) for the contributions that count and changed beyond
// the money tolerance. Taking an item out is AplicarDiferencas(antes, {}).
EfeitoNoDocumento AplicarDiferencas(const CondicoesDoItem &c, const ValoresDoItem &antes,
                                    const ValoresDoItem &depois, AlvosDoItem &alvos);

// The running totals from all items at once, for an opened document.
void SomarAcumulados(const CondicoesDoItem &c, const ValoresDoItem &item, MembrosDosTributos &acumulados);
void ZerarAcumulados(const CondicoesDoItem &c, MembrosDosTributos &acumulados);

} // namespace sf
