#pragma once
// The groupable cash flow's values: the six sources (documents, the previous period's monthly
// average, orders, overdue instalments, forecasts, and payables by supplier) gathered into one
// table of amounts by category, kind and period. Every table is a connection-local one of a
// name of this run's own on the company connection, dropped when the run ends.
#include "platform/db/Connection.h"

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <vector>

namespace sf {

// `CentroDeCusto`: one key, the cost centre, over the days of the period.
enum class AgrupamentoDoFluxo { Diario = 0, Mensal = 1, Anual = 2, CentroDeCusto = 3 };

// The key of an overdue receivable, of an overdue payable and of the previous period's average,
// in every key column; the average has a key of its own so that it never falls together with the
// overdue payables.
constexpr int kChaveVencidosAReceber = 99999;
constexpr int kChaveVencidosAPagar = 0;
constexpr int kChaveMedia = -1;

struct OpcoesDoFluxoAgrupavel {
    AgrupamentoDoFluxo Agrupamento = AgrupamentoDoFluxo::Mensal;
    QDate Inicio, Fim;
    bool ContasAPagar = false, ContasAReceber = false;
    bool PedidosDeCompra = false, PedidosDeVenda = false;
    bool PrevisoesDePagamentos = false, PrevisoesDeRecebimentos = false;
    bool Quitados = false, Pendentes = false;
    bool VencidosAPagar = false, VencidosAReceber = false;
    // Both count only when the window shows them enabled and checked.
    bool Competencia = false, ValorOriginal = false;
    // Monthly grouping only.
    bool Media = false;
    QDate InicioDaMedia, FimDaMedia;
    // The operator's filter as a condition over the sources' columns, with its bound values;
    // an empty one, or the framework's "no filter" text, leaves the sources whole.
    QString Filtro;
    QVariantMap ParametrosDoFiltro;
};

// The key columns of a grouping: "Ano", "[Mês]" and "Dia" as far as it uses them, or "Contacc".
QStringList ColunasDaChave(AgrupamentoDoFluxo a);

// The filter put into a source's statement at its "/*WHERE*/" marker (found without regard to
// case): the cost centre and party columns are qualified with the source's view.
QString AplicarFiltroNaConsulta(const QString &sql, const QString &filtro, const QString &visao);

class TValoresDoFluxoAgrupavel {
public:
    explicit TValoresDoFluxoAgrupavel(db::Connection *empresa);
    ~TValoresDoFluxoAgrupavel();
    TValoresDoFluxoAgrupavel(const TValoresDoFluxoAgrupavel &) = delete;
    TValoresDoFluxoAgrupavel &operator=(const TValoresDoFluxoAgrupavel &) = delete;

    // Drops what a previous run left and builds the sources the options ask for, then the
    // values table. A failure drops everything this run built.
    void Reunir(const OpcoesDoFluxoAgrupavel &opcoes);
    void Largar();

    // The tables' names: "Docfin", "Media", "Pedidos", "Vencidos", "Previsoes",
    // "DocfinPorFornecedor" and "Valores"; empty for a source this run did not build.
    QString Tabela(const QString &fonte) const;
    // The sources built, in their building order.
    QStringList Construidas() const;

private:
    void Construir(const QString &fonte, const QString &sql, const OpcoesDoFluxoAgrupavel &o, const QDate &inicio,
                   const QDate &fim);
    db::Connection *empresa_;
    QString sufixo_;
    std::vector<std::pair<QString, QString>> tabelas_;
};

} // namespace sf
