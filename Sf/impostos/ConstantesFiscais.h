#pragma once
// The fixed codes the financial document editor tests documents against: CFOPs, CSTs, fiscal
// models, the municipal service-tax lists and the bar-code value positions. Kept as data so a
// rule names the list it reads instead of repeating its literals.
#include "Sf/editor/TiposDeDocumento.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>

#include <array>
#include <cstddef>

namespace sf {

// A fixed list of codes. A code is found when, trimmed, it equals one of the list exactly
// (fixed-width columns come back padded; the letter case is part of the code, as in "8B").
template <std::size_t N>
struct ConjuntoDeCodigos {
    std::array<const char *, N> Codigos;

    static constexpr std::size_t Tamanho() { return N; }
    bool Contem(QStringView codigo) const
    {
        const QStringView t = codigo.trimmed();
        for (const char *c : Codigos)
            if (t == QLatin1StringView(c))
                return true;
        return false;
    }
};
template <class... T>
ConjuntoDeCodigos(T...) -> ConjuntoDeCodigos<sizeof...(T)>;

// The interstate CFOPs that bear no DIFAL.
inline constexpr ConjuntoDeCodigos CFOPsSemDIFAL{
    "6414", "6415", "6501", "6502", "6504", "6505", "6552", "6554", "6657", "6663", "6664", "6665", "6666",
    "6901", "6902", "6903", "6904", "6905", "6906", "6907", "6908", "6909", "6910", "6911", "6912", "6913",
    "6914", "6915", "6916", "6917", "6920", "6922", "6923", "6924", "6925", "6929", "6934"};
// The CFOPs of a note issued for a sale already made with a coupon: they enable the linked
// coupon and the reference date of the coupon.
inline constexpr ConjuntoDeCodigos CFOPsDeCupom{"5929", "6929"};
// False under `PersonalizacaoCliente38`, which charges DIFAL on every interstate CFOP.
bool CFOPSemDIFAL(QStringView cfop, bool personalizacaoCliente38);

// The PIS and COFINS CSTs that carry a calculation base and a rate.
inline constexpr ConjuntoDeCodigos CSTsComBaseCalculo{"01", "02", "03", "04", "06", "50", "51",
                                                      "52", "53", "54", "55", "56"};
bool CSTComBaseCalculo(QStringView cst);

// Fiscal models (`DOCUMENT.MODFISCAL`) the editor tells apart.
// Transport documents: the payable shows the transport-entry panel instead of the services one.
inline constexpr ConjuntoDeCodigos ModelosDeTransporte{"07", "08", "8B", "09", "10", "11", "26", "27", "57"};
// Notes of the NF-e layout: a payable of one of them marks the NF-e model.
inline constexpr ConjuntoDeCodigos ModelosNFe{"01", "1B", "04", "55"};
// Electronic transport and passage documents: the transport panel of kinds 0 and 30.
inline constexpr ConjuntoDeCodigos ModelosDoPainelDeTransporte{"57", "63", "67"};
// Electronic documents whose access key is typed for a third party's issue.
inline constexpr ConjuntoDeCodigos ModelosComChaveEletronica{"55", "57", "65", "67"};
// Coupons whose items total is not checked on save under `PersonalizacaoCliente16`.
inline constexpr ConjuntoDeCodigos ModelosSemConferenciaDeItens{"2B", "2C", "2D"};
inline constexpr const char *ModeloNFe = "55";
inline constexpr const char *ModeloNFCe = "65";
// `ContribuinteICMS` of a counterpart an NFC-e may not be issued to.
inline constexpr ConjuntoDeCodigos ContribuintesSemNFCe{"S", "C"};

// Kinds whose receivable is a sale that may owe DIFAL and final-consumer ST: 14 on either
// side, 28 and 30 only on the receivable side.
inline constexpr ConjuntoDeTipos TiposDeVendaComDIFAL{14};
inline constexpr ConjuntoDeTipos TiposDeVendaComDIFALNoReceber{28, 30};
bool TipoDeVendaComDIFAL(int tipo, Lado lado);
// Payable kinds that may retain ICMS ST on an acquired transport service.
inline constexpr ConjuntoDeTipos TiposComICMSSTCT{23, 30};
// Kinds whose PIS and COFINS codes are checked against their base and rate.
inline constexpr ConjuntoDeTipos TiposComCSTPISCOFINS{0, 21, 34, 44};
// Payable kinds that never take the transport-entry panel whatever the model.
inline constexpr ConjuntoDeTipos TiposSemEntradaDeTransporte{0, 34, 44};
// Payable kinds that show the transport panel.
inline constexpr ConjuntoDeTipos TiposComPainelDeTransporte{0, 30};
// Kinds with the municipal service-tax tab.
inline constexpr ConjuntoDeTipos TiposComBHISSDigital{1, 2, 4, 5, 42, 47};

// `OptanteSimplesNacional` of a branch in the simplified regime.
inline constexpr ConjuntoDeCodigos RegimesDoSimplesNacional{"S", "E"};

// What the final-consumer ST test reads: the document, the counterpart loaded with the UFs,
// and the branch of `LOCAL`.
struct DadosSTConsumidorFinal {
    int Tipo = 0;
    Lado LadoDoTipo = Lado::Receber;
    QString CODFIS;
    QString ContribuinteICMS;
    QString indFinal;
    QString UFOrigem, UFDestino;
    QString OptanteSimplesNacional; // of the branch
    QString LimiteSimplesEstourado; // of the branch
    bool PersonalizacaoCliente38 = false;
};
bool TemSTConsumidorFinal(const DadosSTConsumidorFinal &dados);

// ICMS ST on acquired transport is configured for the editor: a payable of kind 23 or 30 with
// the supplier (`ForICMSSTCT`, not null), document type and category of its payable set.
bool ICMSSTCTConfigurado(int tipo, Lado lado, const QVariant &forICMSSTCT, const QString &docICMSSTCT,
                         const QString &catICMSSTCT);
// The CFOPs of acquired transport services, compared as text.
inline constexpr const char *PrimeiroCFOPServicoTransporte = "1351";
inline constexpr const char *UltimoCFOPServicoTransporte = "1356";
bool EhAquisicaoServicoTransporte(bool icmsSTCTConfigurado, const QString &codfis);

// The reference date: the payment date of a settled document ("Q"), the status date of a
// written-off one ("B"), else the document's default date.
QDate DefinirDataReferencia(const QString &sitpgto, const QDate &datapgto, const QDate &datasit,
                            const QDate &dataPadrao);

// The municipal service-tax tab by the IBGE code of the local's branch city.
inline constexpr const char *MunicipioDES = "3106200";           // the DES and its models
inline constexpr const char *MunicipioComTributacaoRPS = "3550308"; // kind 1 asks the RPS taxation
inline constexpr const char *MunicipioComNaturezaNFSE = "3118601";  // kind 1 shows the NFS-e nature
inline constexpr const char *CidadeDES = "Revo Ruvizozav";
// The DES model a payable from a supplier outside the city takes.
inline constexpr const char *ModeloDESForaDoMunicipio = "16";

// One item of a combo: the text shown and the code stored.
struct ItemDeCombo {
    const char *Texto; // UTF-8
    const char *Codigo;
};
// The reasons for not retaining (`MotivoNãoRetenção`) a payable may give: only two for a
// supplier outside the city, all of them (there is no code 11) inside it.
inline constexpr std::array<ItemDeCombo, 2> ExigibilidadesForaDoMunicipio{{
    {"05-Tributação fora de BH", "05"},
    {"16-ISSQN Retido", "16"},
}};
inline constexpr std::array<ItemDeCombo, 17> ExigibilidadesNoMunicipio{{
    {"  -Indefinido", "  "},
    {"01-Não retido", "01"},
    {"02-Imunidade Tributária", "02"},
    {"03-Regime de Estimativa em BH", "03"},
    {"04-Isenta do ISSQN em BH", "04"},
    {"05-Tributação fora de BH", "05"},
    {"06-SPL - Sociedade de Profissionais Liberais", "06"},
    {"07-Incentivador Cultural em BH", "07"},
    {"08-Exigibilidade do ISSQN Suspensa por Decisão Judicial", "08"},
    {"09-Profissional Autônomo inscrito na PBH", "09"},
    {"10-Não Incidência/Reembolso/Repasse", "10"},
    {"12-Cartórios", "12"},
    {"13-PROEMP", "13"},
    {"14-MEI – Microempreendedor Individual", "14"},
    {"15-Desobrigado legalmente", "15"},
    {"16-ISSQN Retido", "16"},
    {"17-Exportação", "17"},
}};
// The combo's items as it takes them: text and code separated by a tab.
QStringList ItensDeExigibilidadeDES(bool fornecedorNoMunicipio);

// Where the value lies in a bar code (`CODBARRAS`): 1-based position and count of digits, by
// `TipoCodigoDeBarras` ("B" bank collection, any other utility and tax collection) and by
// whether the typeable line was typed (`CodBarraDigitado` "S"). A utility's typed line splits
// its value around the check digit of the second block.
struct TrechoDoCodigo {
    int Posicao;
    int Digitos;
};
inline constexpr TrechoDoCodigo ValorBoletoDigitado{38, 10};
inline constexpr TrechoDoCodigo ValorBoletoLido{10, 10};
inline constexpr std::array<TrechoDoCodigo, 2> ValorConvenioDigitado{{{5, 7}, {13, 4}}};
inline constexpr TrechoDoCodigo ValorConvenioLido{5, 11};
inline constexpr const char *CodigoDeBarrasBancario = "B";

// The digits of the value, cut at fixed positions of the trimmed code; short where the code is
// short.
QString DigitosDoValorDoCodigo(const QString &codbarras, const QString &tipoCodigoDeBarras,
                               const QString &codBarraDigitado);
// The value in currency units (the digits are hundredths); 0 when the code carries none or
// its value positions hold anything but digits.
double ValorDoCodigoDeBarras(const QString &codbarras, const QString &tipoCodigoDeBarras,
                             const QString &codBarraDigitado);

} // namespace sf
