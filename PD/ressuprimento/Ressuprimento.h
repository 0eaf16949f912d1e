#pragma once
// The reorder point by place and by branch: each place's limits of a product beside its stock
// (by place asked of the database at the moment of the run; by branch the stock rows of the
// branch's places) and, by branch, the consumption of a period, each place's counted once,
// with its monthly and daily averages. Computed whole before anything prints.
#include "platform/db/Connection.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace pd {

enum class TVarianteDoRessuprimento { PorLocal, PorFilial };

struct TOpcoesDoRessuprimento {
    QDateTime Agora;            // the moment of the run
    QDate Inicio, Fim;          // by branch: the consumption period
    bool SoAtingidos = false;   // "Mostrar apenas os produtos que atingiram o ponto de ressuprimento"
    bool OrdemAlfabetica = false;
    bool SemLimites = false;    // "Mostrar itens mesmo sem estoque mínimo ou ressuprimento"
};

// The divisors of the averages: the month and the day boundaries between the two dates, 1 when
// there is none.
int MesesDoPeriodo(const QDate &inicio, const QDate &fim);
int DiasDoPeriodo(const QDate &inicio, const QDate &fim);

// The statement of the rows (one per place's limits of a product; by branch without limits also
// one per product and place with consumption); `filtro` over the derived table's columns.
QString ConsultaDoRessuprimento(TVarianteDoRessuprimento variante, const TOpcoesDoRessuprimento &opcoes, const QString &filtro);

struct TLinhaDoRessuprimento {
    enum class Tipo { Filial, Titulos, Item } tipo;
    QVariantMap Valores;
    double Estoque = 0, Consumo = 0, ConsumoMedio = 0, ConsumoMedioDiario = 0;
};

std::vector<TLinhaDoRessuprimento> LerRessuprimento(db::Connection &empresa, TVarianteDoRessuprimento variante,
                                                    const TOpcoesDoRessuprimento &opcoes, const QString &filtro,
                                                    const QVariantMap &valoresDoFiltro = {});
QStringList TextoDoRessuprimento(TVarianteDoRessuprimento variante, const std::vector<TLinhaDoRessuprimento> &linhas);

}
