#pragma once
// The desk's list `qryPesquisa`: the documents of one branch, period and fiscal model that are
// to become electronic notes, with the state of their records. Its filter and order go in at
// named markers; the order column must be one of the list's own.
#include "Repositorio/core/FiltroSQL.h"

#include <QString>
#include <QStringList>

#include <span>
#include <vector>

namespace nfe {

struct ColunaDaLista {
    const char *Nome;
    const char *Titulo; // empty: hidden
    int Largura;
};
// 18 shown in this order, then 10 hidden.
std::span<const ColunaDaLista> ColunasDaLista();
// The grid's entries "field\twidth\ttitle" of the shown columns.
QStringList ColunasDaGrade();
QStringList ColunasDaGradeDe(std::span<const ColunaDaLista> colunas);

// The fields a filter line may name: each column by its title (a hidden one by its name), as
// the outer select's column in brackets, with its type.
std::vector<TInfoCampoFiltro> CamposDoFiltro();
std::vector<TInfoCampoFiltro> CamposDoFiltroDe(std::span<const ColunaDaLista> colunas);

// The statement, with the markers "/*FILTRO*/" and "/*ORDEM*/" on lines of their own.
QString SqlDaLista();
// The filter's line: "where " and the condition, empty for none.
QString LinhaDoFiltro(const QString &condicao);
// "ORDER BY NUMINT" for none or NUMINT, else "ORDER BY [column], NUMINT "; a name that is not a
// column of the list raises EErro.
QString ClausulaDeOrdem(const QString &coluna);
// The statement with both lines in place.
QString SqlComFiltroEOrdem(const QString &condicao, const QString &clausulaDeOrdem);

} // namespace nfe
