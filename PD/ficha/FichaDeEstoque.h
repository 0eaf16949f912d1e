#pragma once
// The movement card ("Ficha com movimentação") by branch and by place: every stock movement of a
// period per product, with the balance before the period, the balance after each movement and,
// by branch, the average cost. The card is computed whole from the rows of its statement before
// anything prints, so preview, print and export of one run show the same lines and a second pass
// changes nothing.
#include "platform/db/Connection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

namespace pd {

enum class TVarianteDaFicha { PorFilial, PorLocal };

// The items of "Ordem" and the line each appends to the statement, by branch and by place.
struct TOrdemDaFicha {
    const char *ItemPorFilial;
    const char *ItemPorLocal;
    const char *OrdemPorFilial;
    const char *OrdemPorLocal;
};
const std::vector<TOrdemDaFicha> &OrdensDaFicha();

// The main statement: ":DATAINI" the first day, ":DATAFIN" the day after the last (the last day
// is taken whole); `condicao`, the operator's filter over the card's fields (empty: none), goes
// into the inner select before the balances are run; `ordem` an index of OrdensDaFicha().
QString ConsultaDaFicha(TVarianteDaFicha variante, const QString &condicao, int ordem);

// A quantity rounded to 4 decimals, a remainder above 0.4999 of the last place raising it.
double ArredondarQuantidade(double q);

// One printed line of the card.
struct TLinhaDaFicha {
    enum class Tipo { Produto, Lugar, Titulos, Movimento } tipo;
    QVariantMap Valores;              // the row's columns
    double Saldo = 0, CustoMedio = 0; // after the movement; for the place header, the opening ones
};

// The opening balance (and cost) of a product at a branch or place, before the first day.
using TValorInicial = std::function<double(const QString &lugar, int produto)>;

// The card over the statement's rows in their order: a product header once per product, a
// branch (place) header on each change of product or branch (place) with its opening balance,
// asked once per group; a group without movements and with an opening of 0 prints nothing.
// `custoInicial` is asked by branch only (null by place).
std::vector<TLinhaDaFicha> CalcularFicha(TVarianteDaFicha variante, const std::vector<QVariantMap> &linhas,
                                         const TValorInicial &estoqueInicial, const TValorInicial &custoInicial);

// The card as text lines, one per printed line, as the text export writes them.
QStringList TextoDaFicha(TVarianteDaFicha variante, const std::vector<TLinhaDaFicha> &ficha);

// The card over rows already read: by place each place's rows by day, entries first; the opening
// balances (and by branch costs) asked of the database's procedures before `inicio`.
std::vector<TLinhaDaFicha> CalcularFichaLida(db::Connection &empresa, TVarianteDaFicha variante, std::vector<QVariantMap> linhas,
                                             const QDate &inicio);

// Runs the statement on the company connection with the period as parameters, asks the opening
// balances of the database's procedures and computes the card.
std::vector<TLinhaDaFicha> LerFicha(db::Connection &empresa, TVarianteDaFicha variante, const QDate &inicio, const QDate &fim,
                                    const QString &condicao, int ordem);

// General format (as many decimals as needed), comma as the decimal sign.
QString FormatarSaldo(double v);
// Thousands separators and 4 decimals.
QString FormatarCusto(double v);

}
