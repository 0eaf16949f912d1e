#pragma once
// The list of the layout 2.00 desk: the documents of one branch and period that are issued as
// NF-e (model 55), with the state of their records. Its filter and order go in at named
// markers; the order column must be one of the list's own.
#include "Repositorio/core/FiltroSQL.h"
#include "nfe/balcao/ListaDeDocumentos.h"

#include <QString>
#include <QStringList>

#include <span>
#include <vector>

namespace nfe::v2 {

// 22 shown in this order, then the hidden ones.
std::span<const ColunaDaLista> ColunasDaListaV2();
QStringList ColunasDaGradeV2();
std::vector<TInfoCampoFiltro> CamposDoFiltroV2();

// The statement, with "/*FILTRO*/" and "/*ORDEM*/" on lines of their own.
QString SqlDaListaV2();
// "ORDER BY NUMINT" for none or NUMINT, else "ORDER BY [column], NUMINT "; a name that is not a
// column of the list raises EErro.
QString ClausulaDeOrdemV2(const QString &coluna);
QString SqlComFiltroEOrdemV2(const QString &condicao, const QString &clausulaDeOrdem);

} // namespace nfe::v2
