#pragma once
// The minimum stock (each place's stock of a product beside its minimum, with the shortfall and
// the product's net cost) and the products a branch holds without an exit in a period, read
// whole before anything prints.
#include "platform/db/Connection.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace pd {

// The order choices of the minimum stock: the item shown and the statement's order.
struct TOrdemDoEstoqueMinimo {
    const char *Item;
    const char *Ordem;
};
const std::vector<TOrdemDoEstoqueMinimo> &OrdensDoEstoqueMinimo();

// One row per product and place with limits and a minimum (a place's stock rows, one per colour
// for instance, summed first); `filtro` over the outer table's columns (u.*), `ordem` an index
// into OrdensDoEstoqueMinimo.
QString ConsultaDoEstoqueMinimo(const QString &filtro, int ordem);

struct TLinhaDoEstoqueMinimo {
    QVariantMap Valores;
    double Estoque = 0, Minimo = 0, Custo = 0, Defasagem = 0;
};

std::vector<TLinhaDoEstoqueMinimo> LerEstoqueMinimo(db::Connection &empresa, const QDateTime &agora, const QString &filtro, int ordem,
                                                    const QVariantMap &valoresDoFiltro = {});
// The printed lines: the titles, then one line a row; the group with the product-group mask.
QStringList TextoDoEstoqueMinimo(const std::vector<TLinhaDoEstoqueMinimo> &linhas, const QString &mascaraDoGrupo);

struct TOpcoesSemSaida {
    QDate Inicio, Fim, Base;
    QString Filial;  // empty: every place
};

struct TLinhaSemSaida {
    qint64 Produto = 0;
    QString Identificacao, Unidade;
    QDateTime Movimento;
    double Estoque = 0;
};

std::vector<TLinhaSemSaida> LerProdutosSemSaida(db::Connection &empresa, const TOpcoesSemSaida &opcoes);
QStringList TextoDosProdutosSemSaida(const std::vector<TLinhaSemSaida> &linhas);

}
