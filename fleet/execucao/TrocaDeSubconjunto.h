#pragma once
// The subassemblies an order's service takes off or puts on its machine, moved when the service
// is done and put back when it is reopened, through the one writer of their history.
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db {
class Connection;
}

// One service as it was saved, and the status it had before.
struct TItemComTroca {
    int item = 0;                // ID_ITOSINTERNA
    QString servico;             // CODSERVICO
    QString status;              // STATUS as saved
    QString statusAnterior;      // as read before ("P" for a new item)
    int subconjunto = 0;         // SUBCONJUNTO: the one taken off
    int novoSubconjunto = 0;     // NovoSubconjunto: the one put on
    QDateTime dataReal, dataPrev;
    QVariant marcReal;
};

// Done by this save ("R" from anything else): with a subassembly service, the removed unit goes
// to the stock ("Estoque") and the placed one on the machine ("Veículo"), as the service's kind
// allows (T both, R the removal, C the placement). Reopened ("R" to anything else): the
// service's moves are undone. Runs on the caller's connection, inside its transaction; raises
// when a unit is not where the move expects it.
void MoverSubconjuntosDoItem(db::Connection &conexao, const TItemComTroca &item);
