#pragma once
// The consumption reports by product and by product with the variation month to month: what
// left stock on the internal consumption documents, computed whole before anything prints.
#include "platform/db/Connection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <vector>

namespace pd {

// The variation from one month to the next, in percent; 0 when the first is 0.
double VariacaoDoConsumo(double anterior, double seguinte);
// A month's heading: its abbreviation, "/" and the year.
QString MesDoConsumo(const QDate &data);

// By product: every product, with its consumption and value on the 'Saída' documents of the days
// from ":DATAINI" to before ":DATAFIM" (the last day whole), of the place ":LOCAL" when asked.
QString ConsultaDoConsumoPorProduto(bool porLocal, const QString &filtro);
QStringList TextoDoConsumoPorProduto(const std::vector<QVariantMap> &linhas);
QStringList LerConsumoPorProduto(db::Connection &empresa, const QDate &inicio, const QDate &fim, const QString &local, const QString &filtro,
                                 const QVariantMap &valoresDoFiltro = {});

// By product and place: per product and place with consumption in the period, grouped by branch
// and product with their totals.
QString ConsultaDoConsumoPorProdutoPorLocal(const QString &filtro);
QStringList LerConsumoPorProdutoPorLocal(db::Connection &empresa, const QDate &inicio, const QDate &fim, const QString &filtro,
                                         const QVariantMap &valoresDoFiltro = {});

// Summarised: one row per place's stock limits of a product, with the consumption of that place
// (the document's) in the period.
QString ConsultaDoConsumoResumido(const QString &filtro);
QStringList LerConsumoResumido(db::Connection &empresa, const QDate &inicio, const QDate &fim, const QString &filtro,
                               const QVariantMap &valoresDoFiltro = {});

// With variation: per product, the values of five calendar months from the start date's.
QString ConsultaDoConsumoComVariacao(const QString &filtro);
struct TLinhaDaVariacao {
    enum class Tipo { Grupo, Titulos, Produto, TotalDoGrupo, TotalGeral } tipo;
    QString Texto;
    std::array<double, 5> Meses{};
    std::array<double, 4> Variacoes{};
    double Total = 0;
};
std::vector<TLinhaDaVariacao> CalcularConsumoComVariacao(const std::vector<QVariantMap> &linhas, const QDate &inicio);
QStringList TextoDoConsumoComVariacao(const std::vector<TLinhaDaVariacao> &linhas);
// By requester: per registration, the totals of its consumption documents in each of `meses`
// calendar months from the start date's (12, or 5 with the variations), only requesters with
// consumption, and the general total of every column.
QString ConsultaDoConsumoPorRequisitante(int meses, const QString &filtro);
QStringList LerConsumoPorRequisitante(db::Connection &empresa, const QDate &inicio, int meses, const QString &filtro,
                                      const QVariantMap &valoresDoFiltro = {});

// By category: a cross table of the categories of the items that name an asset with a cost
// centre, one column a month of the period (whole days) in calendar order, with the totals.
QString ConsultaDoConsumoPorCategoria();
QStringList LerConsumoPorCategoria(db::Connection &empresa, const QDate &inicio, const QDate &fim);

std::vector<TLinhaDaVariacao> LerConsumoComVariacao(db::Connection &empresa, const QDate &inicio, const QString &filtro,
                                                    const QVariantMap &valoresDoFiltro = {});

}
