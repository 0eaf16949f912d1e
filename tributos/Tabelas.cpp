/*
 * Answers the tax routines' questions about CSTs, states, years and classification codes by
 * searching small constant tables. The lookups trim the text they receive and then need an exact
 * match, and a code that is not found gets a defined fallback: an empty result, a null pointer or
 * a default value. Nothing here changes at run time, so the results depend on the arguments alone.
 */
#include "tributos/Tabelas.h"

namespace tributos {

namespace {

// The size is a template parameter so that each table keeps its own length. Only blanks are
// ignored; letter case counts, so callers that accept lower case convert first.
template <std::size_t N>
bool entre(QStringView codigo, const std::array<const char *, N> &lista)
{
    const QStringView t = codigo.trimmed();
    for (const char *c : lista)
        if (t == QLatin1StringView(c))
            return true;
    return false;
}

struct CSTDoItem {
    const char *CST;
    ParcelaICMS Parcela;
};
// CSTs 10, 20, 30 and 70 are absent on purpose of the lookup: they come out as Nenhuma, which
// tells the calculation to work them out itself.
constexpr std::array<CSTDoItem, 7> cstsDoItem{{
    {"00", ParcelaICMS::Tributada},
    {"40", ParcelaICMS::Isenta},
    {"41", ParcelaICMS::NaoIncidente},
    {"50", ParcelaICMS::Suspensa},
    {"51", ParcelaICMS::Diferida},
    {"90", ParcelaICMS::Outras},
    {"60", ParcelaICMS::Substituida},
}};

struct CSTDoDocumento {
    const char *CST;
    ColunaDoCSTDoDocumento Coluna;
};
constexpr std::array<CSTDoDocumento, 11> cstsDoDocumento{{
    {"00", {ParcelaICMS::Tributada, true}},
    {"10", {ParcelaICMS::Tributada, true}},
    {"20", {ParcelaICMS::Tributada, true}},
    {"70", {ParcelaICMS::Tributada, true}},
    {"30", {ParcelaICMS::Isenta, false}},
    {"40", {ParcelaICMS::Isenta, false}},
    {"41", {ParcelaICMS::NaoIncidente, false}},
    {"50", {ParcelaICMS::Suspensa, false}},
    {"51", {ParcelaICMS::Diferida, false}},
    {"60", {ParcelaICMS::Substituida, true}},
    {"90", {ParcelaICMS::Outras, false}},
}};

constexpr std::array<const char *, 12> cstsPISCOFINSTributados{"01", "02", "03", "04", "06", "50",
                                                                "51", "52", "53", "54", "55", "56"};
constexpr std::array<const char *, 10> classTribSemBase{"010", "011", "221", "400", "410",
                                                        "620", "800", "810", "811", "820"};
constexpr std::array<const char *, 2> classTribAliquotaZero{"550", "830"};
// 515 is both here and among the deferred codes, so one code can set two flags of the group.
constexpr std::array<const char *, 2> classTribReduzida{"200", "515"};
constexpr std::array<const char *, 2> classTribDiferido{"510", "515"};

struct PartilhaDoAno {
    int Ano;
    double Destino;
};
// Percentages for the destination state; a year that is not listed gives 100.
constexpr std::array<PartilhaDoAno, 3> partilhas{{{2016, 40}, {2017, 60}, {2018, 80}}};

constexpr std::array<SubApuracaoDoEstado, 1> subApuracoes{{
    {"MG", "MG23000999", "MG53000999", "MG50000999", {"5101", "6101", "1201", "2201"}},
}};

}

ParcelaICMS ParcelaDoCSTDoItem(QStringView cst)
{
    const QStringView t = cst.trimmed();
    for (const CSTDoItem &c : cstsDoItem)
        if (t == QLatin1StringView(c.CST))
            return c.Parcela;
    return ParcelaICMS::Nenhuma;
}

std::optional<ColunaDoCSTDoDocumento> ColunaDoCSTDoDocumento_(QStringView cst)
{
    const QStringView t = cst.trimmed();
    for (const CSTDoDocumento &c : cstsDoDocumento)
        if (t == QLatin1StringView(c.CST))
            return c.Coluna;
    return std::nullopt;
}

// A 50 from someone who is not an IPI taxpayer falls through to Outras, as do unknown and empty
// codes.
ColunaDoCSTIPI ColunaDoCSTIPI_(QStringView cst, bool contribuinteIPI)
{
    const QStringView t = cst.trimmed();
    if (t == u"50" && contribuinteIPI)
        return {ColunaIPI::Base, true};
    if (t == u"51")
        return {ColunaIPI::Base, false};
    if (t == u"52")
        return {ColunaIPI::Isentas, false};
    return {ColunaIPI::Outras, false};
}

bool CSTPISCOFINSTributado(QStringView cst) { return entre(cst, cstsPISCOFINSTributados); }

// The non-cumulative regime is tested first, so its rates apply to receivables and payables alike.
AliquotasPISCOFINS AliquotasPadraoPISCOFINS(bool naoCumulativo, bool receber)
{
    if (naoCumulativo)
        return {1.65, 7.6};
    if (receber)
        return {0.65, 3.0};
    return {0, 0};
}

GrupoClassTrib GrupoDoClassTrib(QStringView cClassTrib)
{
    const QStringView g = cClassTrib.trimmed().left(3);
    return {entre(g, classTribSemBase), entre(g, classTribAliquotaZero), entre(g, classTribReduzida),
            entre(g, classTribDiferido)};
}

double PartilhaDIFALDoDestino(int ano)
{
    for (const PartilhaDoAno &p : partilhas)
        if (p.Ano == ano)
            return p.Destino;
    return 100;
}

QString CodigoIBGEDaUF(QStringView uf)
{
    const QString e = uf.trimmed().toString().toUpper();
    for (const UnidadeFederativa &u : UnidadesFederativas)
        if (e == QLatin1String(u.Sigla))
            return QString::number(u.CodigoIBGE);
    return {};
}

// The upper-case copy is a temporary, but it lives until the call ends, so the view passed to
// `entre` stays valid.
bool EstadoDeSeteDoze(QStringView uf) { return entre(uf.trimmed().toString().toUpper(), EstadosDeSeteDoze); }

// SP to BA gives Sete, while SP to RJ and BA to SP give Doze. Equal states must be tested first,
// or SP to SP would come out as Doze. An origin of EX counts as internal whatever the destination.
FaixaICMS FaixaICMSEntre(const QString &ufOrigem, const QString &ufDestino)
{
    const QString o = ufOrigem.trimmed().toUpper(), d = ufDestino.trimmed().toUpper();
    if (o == d || o == u"EX")
        return FaixaICMS::Interna;
    // 7 % only leaves one of the six states for a state outside them
    if (EstadoDeSeteDoze(o) && !EstadoDeSeteDoze(d))
        return FaixaICMS::Sete;
    return FaixaICMS::Doze;
}

// The pointer leads into a constant table that lasts as long as the program, so callers may keep
// it and must not free it. They have to test for null.
const SubApuracaoDoEstado *SubApuracaoDe(QStringView uf)
{
    const QString u = uf.trimmed().toString().toUpper();
    for (const SubApuracaoDoEstado &s : subApuracoes)
        if (u == QLatin1StringView(s.Estado))
            return &s;
    return nullptr;
}

}
