#pragma once
#include <QString>

namespace database {

// The fleet's meters and maintenance, answered from the meter history: each vehicle's readings
// are rows of RegMarcV (reading `Medidor`, accumulated value `Acumulado`), and the rows with
// `Tabela` "TROCAMARCADOR" install a meter whose capacity is in that table. A date stands for
// its whole day; a null date for the vehicle's latest state.
// - ObterAcumuladoVeiculoNaData(vehicle, date), ObterMedidorVeiculoNaData(vehicle, date): the
//   accumulated value and the reading of the latest row through that day; null without one.
// - ObterCapacidadeMedidorVeiculoNaData(vehicle, date): the capacity of the meter installed
//   through that day; -1 when none was.
// - ObterAcumuladoVeiculo(vehicle, reading, date): the previous row's accumulated value plus the
//   meter's advance from its reading, a reading below it having rolled over at the capacity;
//   the reading itself for a vehicle without readings.
// - ObterMedidorVeiculo(vehicle, accumulated): the reading from the latest meter installed at or
//   below that accumulated value, rolled over at its capacity; the value itself without one.
// - ObterStatusSubconj(ID_SUBCONJ): the latest history operation, else the subassembly's own
//   `Situação`, else "Montado" on an equipment and "Estoque" off one.
// - ObterAcumuladoSubconjuntoNaData(code, date): the latest accumulated mark through that day
//   (RegMarcSub, kind 'S'); 0 without one.
// - BuscaUltimaMedicao(vehicle, compartment, date): the last measurement taken in the
//   compartment before that day, "value em dd/mm/yyyy"; null without one.
// - FBuscarPlanoIntervencao(vehicle): the variant plan of the vehicle's model whose year,
//   environment and complement each are empty or the machine's, the most qualified first and
//   then the lowest number; 0, the basic plan, when none fits.
// - the procedure ExcluirModeloSM(Modelo, SoTabelasVinculadas): removes what hangs on a model
//   (plans and their items, compartments and their components, tyre sizes, measurement bands)
//   and, unless only the linked tables are asked for, the model; refused while a vehicle has it.
// PL/pgSQL bodies on PostgreSQL give the same answers.
// The functions of the fleet's listings and reports are in ListagensDaFrota.h, installed with these.
void RegistrarFuncoesDaFrota();
QString FuncoesDaFrotaPostgres();

}
