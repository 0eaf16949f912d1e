#pragma once
// The average cost reports by branch, by place and by group: each product's stock and average
// cost at a date asked of the database once per product and branch or place (its colour rows
// summed first), the value they give, and the totals, all computed before anything prints.
#include "platform/db/Connection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

namespace pd {

enum class TVarianteDoCusto { PorFilial, PorLocal, PorGrupo };

// The items of "Ordem" and the line each appends.
const std::vector<std::pair<const char *, const char *>> &OrdensDoCusto(TVarianteDoCusto variante);

struct TOpcoesDoCusto {
    QDate Data;
    bool FiltrarQuantidade = false;  // by place
    double QuantidadeMinima = 0;
    bool FiltrarCusto = false;       // by place
    double CustoMinimo = 0;
    bool SoPositivo = false;         // by branch and by group
    bool UnidadeAuxiliar = false;
};

QString ConsultaDoCusto(TVarianteDoCusto variante, const QString &filtro, int ordem);

struct TLinhaDoCusto {
    enum class Tipo { Titulos, Filial, Item, TotalDoGrupo, TotalDoLugar, TotalGeral } tipo;
    QVariantMap Valores;
    bool MostrarProduto = false, MostrarLocal = false, MostrarGrupo = false;
    double Quantidade = 0, Custo = 0, Total = 0;
};

// What the report asks of the database for one row: the stock and the average cost.
using TPerguntaDoCusto = std::function<std::pair<double, double>(const QVariantMap &)>;

// Whether a row prints under the options.
bool LinhaDoCustoImpressa(TVarianteDoCusto variante, const TOpcoesDoCusto &opcoes, double quantidade, double custo);

std::vector<TLinhaDoCusto> CalcularCusto(TVarianteDoCusto variante, const TOpcoesDoCusto &opcoes, const std::vector<QVariantMap> &linhas,
                                         const TPerguntaDoCusto &perguntar);
QStringList TextoDoCusto(TVarianteDoCusto variante, const TOpcoesDoCusto &opcoes, const std::vector<TLinhaDoCusto> &custo);

std::vector<TLinhaDoCusto> CalcularCustoLido(db::Connection &empresa, TVarianteDoCusto variante, const TOpcoesDoCusto &opcoes,
                                             const std::vector<QVariantMap> &linhas);
std::vector<TLinhaDoCusto> LerCusto(db::Connection &empresa, TVarianteDoCusto variante, const TOpcoesDoCusto &opcoes, const QString &filtro,
                                    int ordem);

}
