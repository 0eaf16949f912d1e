#pragma once
// The fixed tables of the tax routines, kept as data so each rule names the table it reads.
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace tributos {

// The tolerance of every test of an amount against zero.
inline constexpr double Tolerancia = 0.0000004;

// Where an item's ICMS base goes by its CST (the working amounts of the item calculation).
enum class ParcelaICMS { Nenhuma, Tributada, Isenta, Suspensa, Substituida, NaoIncidente, Reduzida, Diferida, Outras };
// The part of the base a plain CST puts whole into one column ("60" then adds its ST); the CSTs
// with a reduction or an ST base of their own ("10", "20", "30", "70") are worked out by the
// calculation itself.
ParcelaICMS ParcelaDoCSTDoItem(QStringView cst);
// A document valued by its own CST: the column that takes its value and whether its ICMS rate
// is kept (false: the rate becomes 0). Nothing for a CST outside the table.
struct ColunaDoCSTDoDocumento {
    ParcelaICMS Parcela;
    bool MantemAliquota;
};
std::optional<ColunaDoCSTDoDocumento> ColunaDoCSTDoDocumento_(QStringView cst);

// An item's IPI CST: the book column that takes the unit value.
enum class ColunaIPI { Base, Isentas, Outras };
// "50" is a base only for an IPI taxpayer (and not a return of sale under option 16); its IPI
// is the product's rate, the others' 0.
struct ColunaDoCSTIPI {
    ColunaIPI Coluna;
    bool CalculaIPI;
};
ColunaDoCSTIPI ColunaDoCSTIPI_(QStringView cst, bool contribuinteIPI);

// The PIS and COFINS CSTs that carry a base and a rate.
bool CSTPISCOFINSTributado(QStringView cst);
// The default header rates of the kinds without items: non-cumulative 1.65 and 7.6; cumulative
// 0.65 and 3.0 on receivables, nothing on payables.
struct AliquotasPISCOFINS {
    double PIS, COFINS;
};
AliquotasPISCOFINS AliquotasPadraoPISCOFINS(bool naoCumulativo, bool receber);
// The CST both contributions take where the document bears none.
inline constexpr const char *CSTSemPISCOFINS = "74";

// The groups of `cClassTrib` by its first three characters.
struct GrupoClassTrib {
    bool SemBase, AliquotaZero, AliquotaReduzida, Diferido;
};
GrupoClassTrib GrupoDoClassTrib(QStringView cClassTrib);
// CBS and the two IBS shares, in percent.
inline constexpr double AliquotaCBS = 0.9, AliquotaIBSUF = 0.1, AliquotaIBSMunicipio = 0;

// The destination state's share of the DIFAL by the year of the document.
double PartilhaDIFALDoDestino(int ano);

// The 27 federative units by their abbreviation and IBGE code (the first two digits of every
// fiscal document's access key).
struct UnidadeFederativa {
    const char *Sigla;
    int CodigoIBGE;
};
inline constexpr std::array<UnidadeFederativa, 27> UnidadesFederativas{{
    {"RO", 11}, {"AC", 12}, {"AM", 13}, {"RR", 14}, {"PA", 15}, {"AP", 16}, {"TO", 17}, {"MA", 21}, {"PI", 22},
    {"CE", 23}, {"RN", 24}, {"PB", 25}, {"PE", 26}, {"AL", 27}, {"SE", 28}, {"BA", 29}, {"MG", 31}, {"ES", 32},
    {"RJ", 33}, {"SP", 35}, {"PR", 41}, {"SC", 42}, {"RS", 43}, {"MS", 50}, {"MT", 51}, {"GO", 52}, {"DF", 53},
}};
// The IBGE code of a state typed in any case and with blanks around it, empty for no state.
QString CodigoIBGEDaUF(QStringView uf);

// The six states whose interstate sales to the others take the 7 % rate (`ICMS3`).
inline constexpr std::array<const char *, 6> EstadosDeSeteDoze{"MG", "SP", "RJ", "PR", "SC", "RS"};
bool EstadoDeSeteDoze(QStringView uf);
// Which of the product's rates an operation between two states takes.
enum class FaixaICMS { Interna, Doze, Sete };
FaixaICMS FaixaICMSEntre(const QString &ufOrigem, const QString &ufDestino);

// The sub-apuração adjustment codes and the CFOPs that write them, by the branch's state.
struct SubApuracaoDoEstado {
    const char *Estado;
    const char *CodigoDebito, *CodigoCredito, *CodigoEstorno;
    std::array<const char *, 4> CFOPs;
};
const SubApuracaoDoEstado *SubApuracaoDe(QStringView uf);
inline constexpr const char *PrefixoDebitoSubApuracao = "Débito para sub-apuração do produto ";
inline constexpr const char *PrefixoCreditoSubApuracao = "Crédito para sub-apuração do produto ";
inline constexpr const char *PrefixoEstornoSubApuracao = "Estorno de crédito para sub-apuração do produto ";

}
