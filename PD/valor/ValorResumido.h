#pragma once
// The summarised stock value by place and by branch: each product's stock at the end of the
// chosen day read in one statement with the movements summed by place and product (its colour
// rows summed first), valued, and totalled three ways (by manufacturer, by product group and in general) from the
// same rows, so the three pages add up and every page values at the same date.
#include "platform/db/Connection.h"
#include "platform/db/Result.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace pd {

enum class TVarianteDoResumido { PorLocal, PorFilial };

// The items of "Totalizar valores por" (by place).
QStringList TotalizacoesDoResumido();

struct TOpcoesDoResumido {
    QDate Data;
    bool EstoqueAtual = false;  // the stock rows as they stand
    int Totalizar = 0;
    bool UnidadeAuxiliar = false;
};

// One row per product and place (by branch: per product, branch and place of the branch's own):
// the stock Q before ":DATA" (the day after the report date), or the stock row with the current
// stock; the average cost of the branch before ":DATA"; the product's values. `filtro` restricts
// the rows (columns LOCAL, TIPREF, FORNECEDOR, FILIAL). With `totalizar` (an item of
// "Totalizar valores por") only that value is read; the other value columns stand empty.
QString ConsultaDoResumido(TVarianteDoResumido variante, bool estoqueAtual, const QString &filtro, int totalizar = -1);

struct TLinhaDoResumido {
    enum class Tipo { Pagina, Lugar, Titulos, Item, Total } tipo;
    QString Texto;    // the page's or place's caption, the item's name
    double Estoque = 0, Valor = 0;
};

// The three pages over the rows, as maps of their columns or as the statement's result.
std::vector<TLinhaDoResumido> CalcularResumido(TVarianteDoResumido variante, const TOpcoesDoResumido &opcoes,
                                               const std::vector<QVariantMap> &linhas);
std::vector<TLinhaDoResumido> CalcularResumido(TVarianteDoResumido variante, const TOpcoesDoResumido &opcoes, const db::Result &resultado);
QStringList TextoDoResumido(const std::vector<TLinhaDoResumido> &resumido);

// The rows each of the three pages prints, in order (by manufacturer, by group, in general):
// "Lugar" (the place's or branch's caption), "Item", "Estoque" and "Valor" as printed, and the
// place's "TotalEstoque" and "TotalValor" (empty where the page has no footer).
struct TPaginaDoResumido {
    QString Titulo;
    std::vector<QVariantList> Linhas;
};
QStringList CamposDaPaginaDoResumido();
std::vector<TPaginaDoResumido> PaginasDoResumido(const std::vector<TLinhaDoResumido> &resumido);

std::vector<TLinhaDoResumido> LerResumido(db::Connection &empresa, TVarianteDoResumido variante, const TOpcoesDoResumido &opcoes,
                                          const QString &filtro, const QVariantMap &valoresDoFiltro = {});

}
