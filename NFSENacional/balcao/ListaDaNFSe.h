#pragma once
// The national desk's list `qryPesquisa`: the service invoices of one branch and period with the
// state of their `LoteEnvioNFE` rows. Its filter and order go in at named markers; the order
// column must be one of the list's own, so neither a title nor a stored option writes SQL.
#include <QString>
#include <QStringList>
#include <span>

namespace nfsenacional {

struct ColunaDaListaNFSe {
    const char *Nome;
    const char *Titulo; // empty: not shown in the grid
};
// The 11 the grid shows in their order, then the others; the municipal desk's list shows 12
// (its batch's protocol and the verification code in place of the key) and its own status texts.
std::span<const ColunaDaListaNFSe> ColunasDaListaNFSe(bool municipal = false);
// The grid's entries "field\twidth\ttitle" of the shown columns.
QStringList ColunasDaGradeNFSe(bool municipal = false);

// The statement (parameters Dataini, Datafim, FILIAL), with "/*FILTRO*/" and "/*ORDEM*/" on
// lines of their own.
QString SqlDaListaNFSe(bool municipal = false);
// "ORDER BY NUMINT" for none or NUMINT, else "ORDER BY [column], NUMINT "; a name that is not a
// column of the list raises EErro.
QString ClausulaDeOrdemNFSe(const QString &coluna);
// The statement with the filter's line ("where " and the condition) and the order.
QString SqlComFiltroEOrdemNFSe(const QString &condicao, const QString &clausulaDeOrdem, bool municipal = false);

} // namespace nfsenacional
