#pragma once
#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

namespace db {
class Connection;
}

// A closing bulletin: what a works produced in a period inside one month and what that
// production consumed. Every write here runs in one transaction with the works row locked first,
// so a bulletin and an approval's reversal, a month's closing or another bulletin's consumption
// of the same works wait for each other.

// Raises when the period is reversed or spans two months.
void ConferirPeriodoDoBoletim(const QDate &inicio, const QDate &final);
// Saves the header (a new bulletin when numero is 0 or unknown: the typed number when above 0,
// else PrxNumBoletim) and returns its number. Refuses a works that is not approved, a month the
// works has closed, a period that overlaps another bulletin of the works and a change of works.
int GravarBoletim(db::Connection &conexao, int numero, int obra, const QDate &inicio, const QDate &final);
// A production row of one of the works' own spreadsheet rows; returns its identifier.
int IncluirProducao(db::Connection &conexao, int boletim, int servico, double qtde);
// A new quantity for a production row; refused while the bulletin has consumption.
void AlterarProducao(db::Connection &conexao, int producao, double qtde);
// Deletes a production row; refused while the bulletin has consumption.
void ExcluirProducao(db::Connection &conexao, int producao);
// Builds the consumption of a bulletin that has none: the predicted quantities of every input of
// the produced services (auxiliary compositions multiplied out to their innermost inputs), the
// stock the works bought and no bulletin consumed yet, and the equipment at a thirtieth of its
// monthly depreciation. False when the bulletin already had consumption.
bool MontarConsumo(db::Connection &conexao, int boletim);
void LimparConsumo(db::Connection &conexao, int boletim);
// The bulletin with its production and consumption.
void ExcluirBoletim(db::Connection &conexao, int boletim);

// One consumption row of an input as the distribution window edits it.
struct TLinhaDeConsumo {
    int id = 0;  // 0: a new row
    QVariant producao, equipamento, classificacao;
    double qtde = 0;
};
// Raises "Estoque final não pode ser negativo" when typing q over the row's earlier quantity
// leaves the stock below 0 (an equipment's stock is not limited).
void ConferirConsumoDistribuido(double estoque, double consumo, double antes, double q, bool equipamento);
// Writes one row of the input's distribution in one transaction and returns its identifier: a
// new row takes the input's unit value in the bulletin; a row charged to an equipment that has no
// row in the bulletin brings one for it at a thirtieth of its depreciation.
int GravarConsumoDistribuido(db::Connection &conexao, int boletim, int insumo, const TLinhaDeConsumo &linha);
// Deletes one row of the input's distribution.
void ExcluirConsumoDistribuido(db::Connection &conexao, int boletim, int insumo, int id);

// For tests: runs inside the bulletin's transaction after the works row is locked.
extern std::function<void()> GanchoDoBoletim;
