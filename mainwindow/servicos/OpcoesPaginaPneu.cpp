/*
 * Describes the tyre options page as a single PARFROTA group with two service lookups, leaving the
 * building to the base class.
 */
#include "mainwindow/servicos/OpcoesPaginaEstoque.h"

namespace {
using T = TTipoDeOpcao;

// CODIGO has to stay in the select list, since both fields name it as their key column. The
// services are offered sorted by description.
const char *const kPesquisaServicoPneu = "select DESCRICAO,CODIGO from TABSER ORDER BY DESCRICAO";

const TCampoDeOpcao kServicosPneu[] = {
    {"ServRecapagem", "Serviço de recapagem", T::Pesquisa, nullptr, kPesquisaServicoPneu, "CODIGO"},
    {"ServConserto", "Serviço de conserto", T::Pesquisa, nullptr, kPesquisaServicoPneu, "CODIGO"},
};

const TGrupoDeOpcoes kGruposPneu[] = {
    {nullptr, nullptr, "PARFROTA", kServicosPneu},
};

class TPaginaPneu : public TPaginaDeCampos {
public:
    QString Titulo() const override { return QStringLiteral("Pneu"); }
    QString Nome() const override { return QStringLiteral("tbsPneu"); }
    std::span<const TGrupoDeOpcoes> Grupos() const override { return kGruposPneu; }
};
}

std::unique_ptr<TPaginaDeOpcoes> CriarPaginaPneu()
{
    return std::make_unique<TPaginaPneu>();
}
