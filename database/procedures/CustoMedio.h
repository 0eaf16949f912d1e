#pragma once
#include <exception>
#include <functional>

namespace db {
class Connection;
}

namespace database {

// The average cost of every product at every place recomputed from its movements (the view
// MovEstoque, a day's entries before its exits): CustoMedioLocal holds, after each moment that
// moved it, the place's balance and its average cost, an entry weighing its value for the average
// cost (CalcularValorDoCustoMedio over the item's amounts) against the positive balance before it.
// Runs in the caller's transaction. `continuar` is asked after each product and place with the
// count done and the total; false stops the run by raising CancelamentoDoCustoMedio, and the
// caller's rollback leaves the costs as they were.
void AtualizarCustoMedio(db::Connection &conexao, const std::function<bool(int feitos, int total)> &continuar = {});

struct CancelamentoDoCustoMedio : std::exception {
    const char *what() const noexcept override { return "Atualização do custo médio cancelada"; }
};

// The procedure AtualizarCustoMedio (no parameters) over the caller's connection.
void RegistrarAtualizacaoDoCustoMedio();

}
