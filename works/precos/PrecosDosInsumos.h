#pragma once
#include <QDate>
#include <QString>
#include <functional>
#include <vector>

namespace db {
class Connection;
}

// An input of a works as the quotation lists it: the smallest value among its items (a missing
// one counting 0), or the smallest unproductive cost.
struct TInsumoDaObra {
    int insumo = 0;
    QString codigo, descricao, unidade, tipo;
    double valor = 0;
};
// Every input of the works' items but those that carry an auxiliary row, by code; `tipo` empty
// for every kind. The unproductive cost lists equipment only.
std::vector<TInsumoDaObra> InsumosDaObra(db::Connection &conexao, int obra, bool custoImprodutivo, const QString &tipo = {});

// In one transaction with the works row locked: each input's new value into every item of it in
// the works (`Valor` and `Data`, or `CustoImprodutivo` alone), then the auxiliary rows priced
// again from the bottom up.
void AlterarValoresDosInsumos(db::Connection &conexao, int obra, const std::vector<std::pair<int, double>> &novos, const QDate &data, bool custoImprodutivo);
// In the caller's transaction: every item that carries an auxiliary row takes that row's unit cost,
// deepest first.
void RecalcularServicosAuxiliares(db::Connection &conexao, int obra);
// In one transaction: the input out of every composition of the works (with any auxiliary row
// an item of it carried), or replaced by another plain active input priced for the works.
// Raises "Insumo para substituição não encontrado" for a replacement of no such input.
void ExcluirInsumoDaObra(db::Connection &conexao, int obra, int insumo);
void SubstituirInsumoDaObra(db::Connection &conexao, int obra, int insumo, int substituto);

// For tests: runs inside the transactions after the items are written.
extern std::function<void()> GanchoDosPrecos;
