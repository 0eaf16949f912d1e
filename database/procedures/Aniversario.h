#pragma once

namespace database {

// Installs on every new session the scalar function BuscaAniversario(date [, reference]): the
// birthday of a birth date, at midnight. With a reference date it is the first birthday on or
// after the reference's day, so an interval that crosses the new year still finds December and
// January birthdays; without one it is the occurrence nearest to the server's date (a year
// before, the same year or a year after; the earlier one of a tie). A birthday
// on 29 February falls on the 28th in other years. Null for a null or unreadable date. Safe to
// call again.
void RegistrarFuncaoBuscaAniversario();

}
