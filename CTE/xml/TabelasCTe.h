#pragma once
// The groups of the CT-e text of layout 2.00 as data: each row an element, the column of the
// document query it takes, when it is written and where its value comes from. The builder walks
// these tables; the schema in data/cte is written from them.
#include <QString>
#include <span>

namespace cte {

// When an element is written: always (a null column gives an element without value), when its
// column is not null nor of length zero, or when it holds more than blanks.
enum class Quando { Sempre, NaoVazio, NaoVazioAposAparar };

// Where the value comes from.
enum class Fonte {
    Coluna,          // the column, trimmed
    Constante,       // the text in `Coluna` itself
    Chave,           // cCT, cDV or tpEmis of the access key being built (`Coluna` names which)
    Documento,       // the column is a CNPJ (exactly 14 characters) or else a CPF: the element's name follows
    NomeDaParte,     // the column, or the homologation text when the environment is 2
    MunicipioExterior, // the column, or "9999999" for a party whose state is exactly "EX"
    NomeDoExterior,  // the column, or "EXTERIOR" for a party whose state is exactly "EX"
    Grupo,           // opens a group; the rows of the next level are its elements
    Tomador,         // the taker's group, toma03 or toma4
};

struct ElementoCTe {
    const char *Elemento;
    const char *Coluna;  // the query's column, the constant, or the party's state column for the two abroad sources
    Quando Condicao = Quando::Sempre;
    Fonte De = Fonte::Coluna;
    int Nivel = 0;       // 1 inside the group opened by the row above it of level 0
};

std::span<const ElementoCTe> ElementosDoIde();    // 29, the taker last
std::span<const ElementoCTe> ElementosDoToma4();  // the consignee taker, its address as a group
std::span<const ElementoCTe> ElementosDoEmit();
std::span<const ElementoCTe> ElementosDoRem();
std::span<const ElementoCTe> ElementosDoDest();
std::span<const ElementoCTe> ElementosDoVeiculo();
std::span<const ElementoCTe> ElementosDoProprietario();

// The service's components, written when their amount is above the money tolerance.
struct ComponenteDoServico {
    const char *Nome;   // xNome
    const char *Coluna; // vComp
};
std::span<const ComponenteDoServico> ComponentesDoServico();

// The ICMS situation groups by CST, compared exactly as stored; a code outside them is refused.
struct GrupoDoCst {
    const char *Codigos;  // the codes, separated by blanks
    const char *Grupo;
    const char *Elementos; // the group's elements in order, separated by blanks (their columns of the same names)
};
std::span<const GrupoDoCst> GruposDoCst();
const GrupoDoCst *GrupoDoCstDe(const QString &cst);

// The vehicle's kind to the road modal's tpRod; any other kind gives an empty value.
struct TipoDeRodado {
    const char *Tipo;
    const char *TpRod;
};
std::span<const TipoDeRodado> TiposDeRodado();
QString TpRodDoTipo(const QString &tipo);

// The name the sender and the recipient carry in the homologation environment.
extern const char *const kNomeEmHomologacao;

} // namespace cte
