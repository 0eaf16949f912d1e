#pragma once
// The reversal of a cheque's issue: the bank entry (or every entry of a grouping) loses its
// cheque number and issue date; a number that will not be used again is first kept in DIACAN,
// in the same transaction.
#include <QDate>
#include <functional>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

struct TChequeEmitido {
    int Agrupamento = 0; // NUMCHQ; below 1 for a single entry
    int Lancamento = 0;  // NUMLAN
};

// The answers of "Confirmação de estorno", to "Você vai usar este nº de cheque novamente ?".
enum class TRespostaDoCheque { Sim, Nao, Cancelar, SimParaTodos, NaoParaTodos };

// Inside the caller's transaction. A cheque whose issue was already reversed is refused.
void EstornarEmissaoDeCheque(db::Connection &conexao, const TChequeEmitido &cheque, bool cancelar, int operador, const QDate &hoje);

// The run over the marked cheques: each answer is asked with the count of cheques left after it,
// until a "para todos" answer stands for the rest; Cancel stops. Each cheque is one transaction.
// Returns how many were reversed.
int EstornarEmissoesDeCheque(db::Connection &conexao, const std::vector<TChequeEmitido> &cheques,
                             const std::function<TRespostaDoCheque(const TChequeEmitido &, int restantes)> &perguntar, int operador,
                             const QDate &hoje);
