/*
 * Holds the layout as constant tables and hands them out as read-only views, so that the builder
 * needs no element names of its own for these groups. The order of the rows is the order of the
 * elements, and the column names must agree with those the document reader defines. Two lookups
 * sit beside the tables, turning a CST into its ICMS group and a vehicle kind into a tpRod code;
 * both compare whole texts exactly. Nothing here changes at run time, so the views and pointers
 * stay valid for the whole program.
 */
#include "CTE/xml/TabelasCTe.h"

#include <QStringList>

namespace cte {

namespace {

using Q = Quando;
using F = Fonte;

// Rows giving only two names take the defaults: always written, from the column. The key rows have
// no database column behind them, since their values exist only once the access key is formed.
constexpr ElementoCTe kIde[] = {
    {"cUF", "cUF"},
    {"cCT", "cCT", Q::Sempre, F::Chave},
    {"CFOP", "CFOP"},
    {"natOp", "natOp"},
    {"forPag", "forPag"},
    {"mod", "57", Q::Sempre, F::Constante},
    {"serie", "serie"},
    {"nCT", "nCT"},
    {"dhEmi", "dhEmi"},
    {"tpImp", "tpImp"},
    {"tpEmis", "tpEmis", Q::Sempre, F::Chave},
    {"cDV", "cDV", Q::Sempre, F::Chave},
    {"tpAmb", "tpAmb"},
    {"tpCTe", "0", Q::Sempre, F::Constante},
    {"procEmi", "0", Q::Sempre, F::Constante},
    {"verProc", "Tessela 1.2a", Q::Sempre, F::Constante},
    {"cMunEnv", "cMunEnv"},
    {"xMunEnv", "xMunEnv"},
    {"UFEnv", "UFEnv"},
    {"modal", "01", Q::Sempre, F::Constante},
    {"tpServ", "0", Q::Sempre, F::Constante},
    {"cMunIni", "cMunIni"},
    {"xMunIni", "xMunIni"},
    {"UFIni", "UFIni"},
    {"cMunFim", "cMunFim"},
    {"xMunFim", "xMunFim"},
    {"UFFim", "UFFim"},
    {"retira", "1", Q::Sempre, F::Constante},
    {"toma", "toma", Q::Sempre, F::Tomador},
};

// The group row has no column, so its null pointer must not be read as a name. The level 1 rows
// after it are its children, and the return to level 0 at email closes the address.
constexpr ElementoCTe kToma4[] = {
    {"toma", "toma"},
    {"CNPJ", "CNPJToma", Q::Sempre, F::Documento},
    {"IE", "IEToma", Q::NaoVazio},
    {"xNome", "xNomeToma"},
    {"xFant", "xFantToma", Q::NaoVazio},
    {"fone", "foneToma", Q::NaoVazio},
    {"enderToma", nullptr, Q::Sempre, F::Grupo},
    {"xLgr", "xLgrToma", Q::Sempre, F::Coluna, 1},
    {"nro", "nroToma", Q::Sempre, F::Coluna, 1},
    {"xCpl", "xCplToma", Q::NaoVazio, F::Coluna, 1},
    {"xBairro", "xBairroToma", Q::Sempre, F::Coluna, 1},
    {"cMun", "cMunToma", Q::Sempre, F::Coluna, 1},
    {"xMun", "xMunToma", Q::Sempre, F::Coluna, 1},
    {"CEP", "CEPToma", Q::NaoVazio, F::Coluna, 1},
    {"UF", "UFToma", Q::Sempre, F::Coluna, 1},
    {"cPais", "cPaisToma", Q::Sempre, F::Coluna, 1},
    {"xPais", "xPaisToma", Q::Sempre, F::Coluna, 1},
    {"email", "emailToma", Q::NaoVazio},
};

// The emitter's columns carry no suffix. Its phone belongs inside the address, unlike the parties'
// phone, which stands before theirs; moving the row or changing its level would change the
// structure of the text.
constexpr ElementoCTe kEmit[] = {
    {"CNPJ", "CNPJ"},
    {"IE", "IE"},
    {"xNome", "xNome"},
    {"enderEmit", nullptr, Q::Sempre, F::Grupo},
    {"xLgr", "xLgr", Q::Sempre, F::Coluna, 1},
    {"nro", "nro", Q::Sempre, F::Coluna, 1},
    {"xCpl", "xcpl", Q::NaoVazioAposAparar, F::Coluna, 1},
    {"xBairro", "xBairro", Q::Sempre, F::Coluna, 1},
    {"cMun", "cMun", Q::Sempre, F::Coluna, 1},
    {"xMun", "xMun", Q::Sempre, F::Coluna, 1},
    {"CEP", "CEP", Q::NaoVazioAposAparar, F::Coluna, 1},
    {"UF", "UF", Q::Sempre, F::Coluna, 1},
    {"fone", "fone", Q::NaoVazioAposAparar, F::Coluna, 1},
};

// The sender's state registration is written even when empty, whereas kDest leaves it out.
constexpr ElementoCTe kRem[] = {
    {"CNPJ", "CNPJRem", Q::Sempre, F::Documento},
    {"IE", "IERem"},
    {"xNome", "xNomeRem", Q::Sempre, F::NomeDaParte},
    {"xFant", "xFantRem", Q::NaoVazio},
    {"fone", "foneRem", Q::NaoVazio},
    {"enderReme", nullptr, Q::Sempre, F::Grupo},
    {"xLgr", "xLgrRem", Q::Sempre, F::Coluna, 1},
    {"nro", "nroRem", Q::Sempre, F::Coluna, 1},
    {"xCpl", "xCplRem", Q::NaoVazioAposAparar, F::Coluna, 1},
    {"xBairro", "xBairroRem", Q::Sempre, F::Coluna, 1},
    {"cMun", "cMunRem", Q::Sempre, F::MunicipioExterior, 1},
    {"xMun", "xMunRem", Q::Sempre, F::NomeDoExterior, 1},
    {"CEP", "CEPRem", Q::NaoVazio, F::Coluna, 1},
    {"UF", "UFRem", Q::Sempre, F::Coluna, 1},
    {"cPais", "cPaisRem", Q::NaoVazio, F::Coluna, 1},
    {"xPais", "xPaisRem", Q::NaoVazio, F::Coluna, 1},
    {"email", "emailRem", Q::NaoVazio},
};

// There is no trade name row here, although the reader defines that column for every party;
// district and municipality code may also be left out, which kRem does not allow.
constexpr ElementoCTe kDest[] = {
    {"CNPJ", "CNPJdest", Q::Sempre, F::Documento},
    {"IE", "IEdest", Q::NaoVazio},
    {"xNome", "xNomedest", Q::Sempre, F::NomeDaParte},
    {"fone", "fonedest", Q::NaoVazio},
    {"enderDest", nullptr, Q::Sempre, F::Grupo},
    {"xLgr", "xLgrdest", Q::Sempre, F::Coluna, 1},
    {"nro", "nrodest", Q::Sempre, F::Coluna, 1},
    {"xCpl", "xCpldest", Q::NaoVazioAposAparar, F::Coluna, 1},
    {"xBairro", "xBairrodest", Q::NaoVazio, F::Coluna, 1},
    {"cMun", "cMundest", Q::NaoVazio, F::MunicipioExterior, 1},
    {"xMun", "xMundest", Q::Sempre, F::NomeDoExterior, 1},
    {"CEP", "CEPdest", Q::NaoVazio, F::Coluna, 1},
    {"UF", "UFdest", Q::Sempre, F::Coluna, 1},
    {"cPais", "cPaisdest", Q::NaoVazio, F::Coluna, 1},
    {"xPais", "xPaisdest", Q::NaoVazio, F::Coluna, 1},
    {"email", "emaildest", Q::NaoVazio},
};

// Every row is unconditional, so an unknown measure gives an empty element and not a missing one.
constexpr ElementoCTe kVeic[] = {
    {"cInt", "cInt"},     {"RENAVAM", "RENAVAM"}, {"placa", "Placa"}, {"tara", "Tara"},
    {"capKG", "capKG"},   {"capM3", "capM3"},     {"tpProp", "tpProp"}, {"tpVeic", "tpVeic"},
    {"tpRod", "tpRod"},   {"tpCar", "tpCar"},     {"UF", "UFVeic"},
};

// CPF and CNPJ are conditional because the reader fills at most one of them; the other rows are
// written regardless.
constexpr ElementoCTe kProp[] = {
    {"CPF", "CPFProp", Q::NaoVazio}, {"CNPJ", "CNPJProp", Q::NaoVazio}, {"RNTRC", "RNTRCProp"}, {"xNome", "xNomeProp"},
    {"IE", "IEProp"},                {"UF", "UFProp"},                  {"tpProp", "tpProprietário"},
};

// The first text is the component's printed name, accents included; the second is the reader's
// column.
constexpr ComponenteDoServico kComponentes[] = {
    {"Frete Peso", "Frete"},
    {"Pedágio", "Pedagio"},
    {"Seguro", "Seguro"},
    {"Outros Valores", "Outros"},
};

// Three codes share ICMS45, which carries the CST alone. The element names double as column names,
// so a new element also needs a column of that name in the reader. Codes must be separated by
// exactly one blank for the search below.
constexpr GrupoDoCst kGruposDoCst[] = {
    {"00", "ICMS00", "CST vBC pICMS vICMS"},
    {"20", "ICMS20", "CST pRedBC vBC pICMS vICMS"},
    {"40 41 51", "ICMS45", "CST"},
    {"60", "ICMS60", "CST vBCSTRet vICMSSTRet pICMSSTRet vCred"},
    {"90", "ICMS90", "CST vBC pICMS vICMS vCred"},
};

// Several kinds may lead to one code, but each kind must appear once, as the first match is taken.
constexpr TipoDeRodado kTiposDeRodado[] = {
    {"Não", "00"}, {"Tru", "01"}, {"Toc", "02"}, {"Cav", "03"}, {"C.T", "03"},
    {"Fur", "04"}, {"Out", "06"}, {"Car", "06"}, {"3/4", "06"},
};

}

// The extern declaration in the header gives this constant external linkage; without it a const at
// namespace scope would be private to this unit.
const char *const kNomeEmHomologacao = "CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";

std::span<const ElementoCTe> ElementosDoIde() { return kIde; }
std::span<const ElementoCTe> ElementosDoToma4() { return kToma4; }
std::span<const ElementoCTe> ElementosDoEmit() { return kEmit; }
std::span<const ElementoCTe> ElementosDoRem() { return kRem; }
std::span<const ElementoCTe> ElementosDoDest() { return kDest; }
std::span<const ElementoCTe> ElementosDoVeiculo() { return kVeic; }
std::span<const ElementoCTe> ElementosDoProprietario() { return kProp; }
std::span<const ComponenteDoServico> ComponentesDoServico() { return kComponentes; }
std::span<const GrupoDoCst> GruposDoCst() { return kGruposDoCst; }
std::span<const TipoDeRodado> TiposDeRodado() { return kTiposDeRodado; }

// Looks through the code lists one whole word at a time. For "41" it compares "40", steps over the
// blank, matches "41" and returns the ICMS45 row. A part such as "4", a padded code or an empty
// text matches nothing and gives null, which the caller must test.
const GrupoDoCst *GrupoDoCstDe(const QString &cst)
{
    for (const auto &g : kGruposDoCst)
        for (const char *c = g.Codigos; *c;) {
            const char *f = c;
            while (*f && *f != ' ')
                ++f;
            if (QAnyStringView::equal(cst, QLatin1StringView(c, f - c)))
                return &g;
            // Skips the blank, or stays on the terminator so that the loop ends without reading
            // past the text.
            c = *f ? f + 1 : f;
        }
    return nullptr;
}

QString TpRodDoTipo(const QString &tipo)
{
    // The kinds are read as UTF-8 because "Não" is not plain ASCII. "Cav" gives "03", while "cav"
    // or "Cavalo" gives an empty text.
    for (const auto &t : kTiposDeRodado)
        if (QAnyStringView::equal(tipo, QUtf8StringView(t.Tipo)))
            return QString::fromLatin1(t.TpRod);
    return {};
}

} // namespace cte
