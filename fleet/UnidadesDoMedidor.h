#pragma once
#include <QString>
#include <optional>
#include <span>

// The kinds of meter a vehicle may have, as `Veículo.UnidadeMedidor` keeps them: the new-machine
// dialog's caption, the code, the capacity it proposes (none without a meter), the unit the
// meter service's messages give and the one the meter exchange shows.
struct TUnidadeDoMedidor {
    const char *legenda;
    const char *codigo;
    std::optional<double> capacidade;
    const char *unidadeDasMensagens;
    const char *unidadeDaTroca;
};

std::span<const TUnidadeDoMedidor> UnidadesDoMedidor();
// By its code: "H" and "D" as they are, anything else a kilometre meter, except "S" with none.
const TUnidadeDoMedidor &UnidadeDoMedidor(const QString &codigo);
// The capacity the exchange proposes for a new meter: a kilometre meter's, else an hour meter's.
double CapacidadeDaTroca(const QString &unidadeDasMensagens);
