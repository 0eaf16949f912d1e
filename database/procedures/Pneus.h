#pragma once
#include <QString>

// The tyre functions, on both engines:
// - ObterStatusPneu(ID_Pneu): the situation the last movement stored in the tyre (its last
//   history row's when none is stored, "Estoque" for a tyre without either); null for no tyre.
// - ObterUltPneuHis(ID_Pneu): the key of the tyre's last history row (by date, then key).
// - ObterUltRecapPneuHis(ID_Pneu): the key of its last row entering "Recapagem".
// - ObterDataRecapagem(ID_Pneu, n): the date of its n-th entry into "Recapagem" (1 the first).
// - ObterAcumuladoPneuNaData(Código, date): the running of the tyre of that code (the newest
//   one) through the day, or through all for null: the accumulated value of its last event then,
//   plus what its vehicle ran since, while that event left it mounted; the register's value, or
//   0, before any event.
// - ObterProximoAcumuladoPneuHis(ID_PneuHis): the accumulated value of the tyre's next event
//   after that row; its running until now after its last.
namespace database {

void RegistrarFuncoesDosPneus();
QString FuncoesDosPneusPostgres();

}
