#pragma once

namespace database {

// The fuel reports' figures of the meter history:
// - RodadoPorPeriodo(inicio, fim): one row per vehicle with a reading in the period. `Rodado`
//   is the accumulated value of its latest reading through the end's day less that of its
//   latest reading before the start (the first reading of the period when there is none);
//   `Dias` the days of the period, both ends counted; `DiasAbastecidos` the days of the period
//   with one of its internal fuellings, lubrications or external fuellings; `Media` and
//   `MediaAbastecidos` the distance run per day of each kind, 0 without days.
void RegistrarFuncoesDoCombustivel();

}
