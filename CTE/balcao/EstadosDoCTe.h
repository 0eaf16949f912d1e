#pragma once
// The CT-e desk's statuses (`LoteEnvioNFE.StatusInterno` as this desk gives them meaning), their
// texts, the contingency marks as listed, and the controls each status leaves on, as tables.
#include <QString>
#include <span>

namespace cte {

struct StatusDoCTe {
    char Codigo;
    const char *Texto;
};
std::span<const StatusDoCTe> StatusDoBalcao(); // the nine: 0 to 7 and 9
// The list's "Situação"; an unknown status has none.
QString TextoDoStatus(const QString &status);
// The list's "Contingência": 'N' (also none) "N", 'S' "2", '3', '4' and '5' themselves.
QString ContingenciaListada(const QString &marca);

// The desk's controls in the order of the rows below.
enum class Controle { Gerar, Contingencia, Enviar, BuscarResultado, ConsultarCTe, CancelarCTe, CartaDeCorrecao,
                      ImprimirCartaDeCorrecao, GerarProcCTe, DACTE, PreVisualizarDACTE, EnviarEmailCTe };
inline constexpr int kQuantidadeDeControles = 12;

// Whether a control is on: always, never, or by the selected row.
enum class Ligado : char {
    Nao,
    Sim,
    PelaGeracao,      // "Gerar" off and "Contingência" on in contingency; else both on when numbered or to be numbered
    EmContingenciaFS, // on when the listed contingency is "2" or "5"
    ComCartaDeCorrecao, // on when the row has a correction letter
    ComDocumento,     // on when the row has its document (NUMINT ≥ 1)
};

struct BotoesDoStatus {
    char Status;
    Ligado Controles[kQuantidadeDeControles];
};
std::span<const BotoesDoStatus> BotoesPorStatus(); // ten rows: one per status, and "8"

// The selected row as the rule reads it.
struct LinhaDoBalcao {
    QString StatusInterno = QStringLiteral("0");
    QString Contingencia = QStringLiteral("N"); // as listed
    qint64 NUMINT = 0, NUMDOC = 0;
    int CCeNumeroCorrecao = 0;
};

struct EstadoDosControles {
    bool Ligados[kQuantidadeDeControles] = {};
    bool NumerarNotas = false; // "Numerar notas" enabled: only for a row without number
    bool Ligado(Controle c) const { return Ligados[int(c)]; }
};
// `numerarNotas`: "Numerar notas" checked. A status outside the table leaves every control off.
EstadoDosControles ControlesDaLinha(const LinhaDoBalcao &linha, bool numerarNotas);

} // namespace cte
