#pragma once
// The production and stock control book ("Registro de controle da produção e estoque") of one
// branch and period: per product every entry and exit with its document, the balance from the
// stock before the period, the day's and the period's sums, and the values by entry and exit
// code (1, 2, 3). "Apenas documentos fiscais" reads the documents' fiscal rows and the untaxed
// simple shipments; "Toda movimentação" every stock movement. Computed whole before it prints.
#include "platform/db/Connection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

namespace pd {

enum class TVarianteDoControle { DocumentosFiscais, TodaMovimentacao };

struct TOpcoesDoControle {
    QDate Inicio, Fim;
    QString Filial;
    bool UnidadeAuxiliar = false;  // "Toda movimentação" only
};

// The movement rows, ordered by product and day: ":DATAINI" the first day, ":DEPOISDOFIM" the
// day after the last (both days whole), ":FILIAL"; `condicao`, the operator's filter over the
// rows' columns (alias "t"), empty for none.
QString ConsultaDoControle(TVarianteDoControle variante, const QString &condicao);
// The columns the filter offers, as the statement names them.
QStringList CamposDoControle(TVarianteDoControle variante);

// The stock of a product at the branch before the first day.
using TEstoqueAntesDoPeriodo = std::function<double(int produto)>;

// The book's printed lines. `linhas` are the rows the operator's filter kept, in order; `todas`
// every row of the branch and period, from which the day's, the period's and the codes' sums
// are made, so a filter narrows the lines listed, never the sums under them.
QStringList CalcularControle(TVarianteDoControle variante, const TOpcoesDoControle &opcoes, const std::vector<QVariantMap> &linhas,
                             const std::vector<QVariantMap> &todas, const TEstoqueAntesDoPeriodo &estoqueInicial);

// Reads the rows on the company connection (the filter's values as parameters), asks the opening
// stock of BuscarEstoqueInicialNaFilial once per product and computes the book. "Toda
// movimentação" without a branch raises "Filial deve ser preenchida".
QStringList LerControle(db::Connection &empresa, TVarianteDoControle variante, const TOpcoesDoControle &opcoes, const QString &filtro = {},
                        const QVariantMap &valoresDoFiltro = {});

// The book's head of the branch: `Firma`, `CNPJ` (the company's root with the branch's
// establishment, "12.345.678/0001-95"), `Inscrição`; ":FILIAL".
QString ConsultaDaFirmaDoControle();

}
