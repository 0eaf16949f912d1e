#pragma once
// The CT-e desk's list `qryPesquisa`: the receivable documents of one branch and period whose
// document type is of model 57, with the state of their `LoteEnvioNFE` rows. Its filter and
// order go in at named markers; the order column must be one of the list's own.
#include <QString>
#include <span>

namespace cte {

struct ColunaDaListaCTe {
    const char *Nome;
    const char *Titulo; // empty: not shown in the grid
};
// The 17 the grid shows in its order, then the others.
std::span<const ColunaDaListaCTe> ColunasDaListaCTe();

// The statement (parameters Dataini, Datafim, FILIAL), with "/*FILTRO*/" and "/*ORDEM*/" on
// lines of their own.
QString SqlDaListaCTe();
// "ORDER BY NUMINT" for none or NUMINT, else "ORDER BY [column], NUMINT "; a name that is not a
// column of the list raises EErro, so a title or a stored option never reaches the statement.
QString ClausulaDeOrdemCTe(const QString &coluna);
// The statement with the filter's line ("where " and the condition the filter builder made,
// quoting its values) and the order.
QString SqlComFiltroEOrdemCTe(const QString &condicao, const QString &clausulaDeOrdem);

} // namespace cte
