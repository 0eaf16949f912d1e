/*
 * Describes the options page titled "Shopping" purely as data: one table of lookup fields, placed
 * in a single titled group kept in PARFN. The page class only gives its title, its name and that
 * group table to its base class, so a further option here is one more row in the field table.
 */
#include "mainwindow/servicos/OpcoesPaginaEstoque.h"

namespace {
using T = TTipoDeOpcao;

const char *const kPesquisaCategoriaShopping = PesquisaDeOpcao::Categorias;

// The first string of a row is the column name, accents included, so it has to match the table's
// column exactly.
const TCampoDeOpcao kCategoriasCondominio[] = {
    {"CatAluguelMínimo", "Aluguel mínimo:", T::Pesquisa, nullptr, kPesquisaCategoriaShopping, "CONTAEV"},
    {"CatEncargoComum", "Encargo comum:", T::Pesquisa, nullptr, kPesquisaCategoriaShopping, "CONTAEV"},
    {"CatAluguelPercentual", "Aluguel percentual:", T::Pesquisa, nullptr, kPesquisaCategoriaShopping, "CONTAEV"},
    {"CatFPPMapa1", "FPP - Mapa 1:", T::Pesquisa, nullptr, kPesquisaCategoriaShopping, "CONTAEV"},
    {"CatFPPMapa2", "FPP - Mapa 2:", T::Pesquisa, nullptr, kPesquisaCategoriaShopping, "CONTAEV"},
    {"CatCondiçãoEspecial", "Condições especiais:", T::Pesquisa, nullptr, kPesquisaCategoriaShopping, "CONTAEV"},
};

const TGrupoDeOpcoes kGruposShopping[] = {
    {"grpCategoriasCondominio", "Categorias para geração de cobrança de condomínio", "PARFN", kCategoriasCondominio},
};

class TPaginaShopping : public TPaginaDeCampos {
public:
    QString Titulo() const override { return QStringLiteral("Shopping"); }
    QString Nome() const override { return QStringLiteral("tbsShopping"); }
    // The span refers to an array with static storage, so it stays valid after the call returns.
    std::span<const TGrupoDeOpcoes> Grupos() const override { return kGruposShopping; }
};
}

std::unique_ptr<TPaginaDeOpcoes> CriarPaginaShopping()
{
    return std::make_unique<TPaginaShopping>();
}
