#pragma once
#include <QString>

namespace database {

// What the preventive generation and the oil analyses ask of the service orders:
// - ObterUltimaIntervencao(Equipamento, Intervenção, Horas, Serviço, Compartimento): one row of
//   integers. `Horas` the interval asked; `Acumulado` the vehicle's latest accumulated value;
//   `AcumUltRealizacao` the accumulated value at which the service (of that intervention and
//   compartment, null equal to null) was last done in one of the equipment's orders under an
//   interval at least as long, 0 when never; `HorasAcumNaSeq` how far that realisation ran past
//   the point it was due, so the next one keeps the plan's steps (0 without one, below the
//   interval).
// - ObterAcumuladoUltimaTroca(Equipamento, COMPARTIMENTO, Data): the accumulated value at which
//   the compartment's oil was last changed through that day (a done item whose service changes
//   oil), 0 when never.
// - ObterAcumuladoSubconjuntoUltimaTroca(Subconjunto, Data): the subassembly's accumulated mark
//   on the day of its last oil change through that day, 0 when never.
// - the procedure ExcluirOSdoMT(NUMOS, SoTabelasVinculadas): the order's checks, history, items
//   and waiting services made of them, and the order itself unless "S"; the services it took
//   wait again; refused while another order holds a copy of its items.
// The first is a row builder on both engines; the other two have PL/pgSQL bodies on PostgreSQL.
void RegistrarFuncoesDasOrdensDeServico();
QString FuncoesDasOrdensDeServicoPostgres();

}
