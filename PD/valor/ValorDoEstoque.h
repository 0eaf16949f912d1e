#pragma once
// The stock value by place and by branch: every product of kind "G" with its stock rows (one per
// place or branch and colour), the quantity at the report date asked of the database once per
// row, valued by the chosen cost or price. The whole report is computed from the statement's rows
// before anything prints, so preview, print and export show the same lines and a second pass
// changes nothing.
#include "platform/db/Connection.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

namespace pd {

enum class TVarianteDoValor { PorLocal, PorFilial };

// The items of "Totalizar valores por": eight by place, seven by branch (the last one differs).
QStringList TotalizacoesDoValor(TVarianteDoValor variante);

// The items of "Ordem" and the line each appends, by place and by branch.
struct TOrdemDoValor {
    const char *Item;
    const char *PorLocal;
    const char *PorFilial;
};
const std::vector<TOrdemDoValor> &OrdensDoValor();

struct TOpcoesDoValor {
    int Totalizar = 0;
    QDateTime Data;             // the report date (with its time under ConsiderarHora)
    QString Moeda;              // the index of "Custo corrigido"
    bool FiltrarQuantidade = false;
    double QuantidadeMinima = 0;
    bool EstoqueFinal = false;  // the stock row's current stock, after every movement
    bool ConsiderarHora = false;
    bool MostrarNegativo = false;
    bool UnidadeAuxiliar = false;
};

// The main statement: `condicao`, the operator's filter over the columns of the derived table
// (empty: none), goes where the statement's marker stands; `ordem` an index of OrdensDoValor().
// By place, with the kinds "Custo Líquido" and "Custo Original" the statement takes ":Data".
QString ConsultaDoValor(TVarianteDoValor variante, int totalizar, const QString &condicao, int ordem);

// One printed line.
struct TLinhaDoValor {
    enum class Tipo { Titulos, Item, TotalDoProduto, TotalGeral } tipo;
    QVariantMap Valores;           // the row's columns
    bool MostrarProduto = false;   // the product's columns: its first printed row only
    double Quantidade = 0, Unitario = 0, Total = 0;
};

// What the report asks of the database for one row.
struct TPerguntasDoValor {
    std::function<double(const QVariantMap &)> Quantidade;     // at the report date
    std::function<double(const QVariantMap &)> CustoMedio;     // kind 1
    std::function<double(const QVariantMap &)> CustoCorrigido; // kind 2
};

// The report over the statement's rows in their order.
std::vector<TLinhaDoValor> CalcularValor(TVarianteDoValor variante, const TOpcoesDoValor &opcoes, const std::vector<QVariantMap> &linhas,
                                         const TPerguntasDoValor &perguntas);

// The report as text lines, one per printed line, as the text export writes them.
QStringList TextoDoValor(TVarianteDoValor variante, const TOpcoesDoValor &opcoes, const std::vector<TLinhaDoValor> &valor);

// The date the run values at: the report date; with the final stock, the day after the latest
// movement, or the server's moment when that is later.
QDateTime DataDoValor(db::Connection &empresa, const TOpcoesDoValor &opcoes, const QDateTime &agora);

// The report over rows already read, asking the database's procedures on the company connection.
std::vector<TLinhaDoValor> CalcularValorLido(db::Connection &empresa, TVarianteDoValor variante, const TOpcoesDoValor &opcoes,
                                             const std::vector<QVariantMap> &linhas, const QDateTime &agora);

// Runs the statement with its parameters and computes the report.
std::vector<TLinhaDoValor> LerValor(db::Connection &empresa, TVarianteDoValor variante, const TOpcoesDoValor &opcoes,
                                    const QString &condicao, int ordem, const QDateTime &agora);

// The last exit of each product (one row each: NUMREF, valor, datsai), for the joins of the
// stock value statements.
QString UltimaSaidaPorProduto();
// The last entry of each product that moves stock (NUMREF, valor, Qtde, datent), as the view
// UltimaEntrada gives it.
QString UltimaEntradaPorProduto();

// Thousands separators and the given decimals, comma as the decimal sign; a value that rounds to
// zero prints without sign.
QString FormatarValor(double v, int decimais);

// Whether a quantity or a product's total prints under the quantity filter.
bool QuantidadeImpressa(const TOpcoesDoValor &opcoes, double quantidade);
bool TotalDoProdutoImpresso(const TOpcoesDoValor &opcoes, double total);

}
