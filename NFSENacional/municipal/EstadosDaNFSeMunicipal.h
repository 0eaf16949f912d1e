#pragma once
// The municipal (ABRASF) NFS-e desk's tables without widgets: its statuses and their texts, the
// controls per status and the moves a step may make from one status to another.
#include <QString>
#include <array>
#include <span>

namespace nfsenacional::municipal {

// `LoteEnvioNFE.StatusInterno` on this desk: the municipal NFS-e's own meanings ("5" issued, "6"
// cancelled, "9" the batch refused).
namespace estado {
inline const QString NaoGerado = QStringLiteral("0");
inline const QString Gerado = QStringLiteral("1");
inline const QString Validado = QStringLiteral("3");
inline const QString EmProcessamento = QStringLiteral("4");
inline const QString Emitida = QStringLiteral("5");
inline const QString Cancelada = QStringLiteral("6");
inline const QString Denegada = QStringLiteral("9");
}

struct SituacaoMunicipal {
    const char *Status;
    const char *Texto; // the list's `Situação`
};
std::span<const SituacaoMunicipal> SituacoesNFSeMunicipal(); // the 8 with a text
QString SituacaoMunicipalDoStatus(const QString &status);   // "" and null read as "0"; others none

enum class ControleMunicipal {
    Gerar, EnviarRps, BuscarResultado, Consultar, Cancelar, Imprimir, ConferirImpressao, VisualizarXml, AutorizacaoForcada
};
inline constexpr int kControlesMunicipais = 9;
// `LoteEnvioNFE.CódigoDeVerificação` holds this many characters; longer codes are cut to it.
inline constexpr int kTamanhoDoCodigoDeVerificacao = 9;
// `LoteEnvioNFE.Protocolo`'s width: the batch's protocol is cut to it.
inline constexpr int kTamanhoDoProtocolo = 50;
using EstadoDosControlesMunicipais = std::array<bool, kControlesMunicipais>;
// The controls of a row of the status: "0"; "1", "2"; "3"; "4", "7" and any other above "3";
// "5"; "6"; "9". "Conferir Impressão" of "0" needs a row in the list (`haLinha`).
EstadoDosControlesMunicipais ControlesMunicipaisDoStatus(const QString &status, bool haLinha = true);

enum class EventoMunicipal {
    GerarCriaLinha,       // no row yet
    LoteGerado,           // the component built the batch (5800)
    EnvioAceito,
    ResultadoNaoRecebido, // situação 1
    ResultadoComErros,    // situação 3
    ResultadoEmitida,     // situação 4 with an NFS-e number above 0
    CancelamentoAceito,
    ConsultaCancelada,    // the city reports it cancelled
    AutorizacaoForcada
};
struct TransicaoMunicipal {
    const char *De; // the statuses it leaves from, each one character
    EventoMunicipal Evento;
    const char *Para;
};
std::span<const TransicaoMunicipal> TransicoesMunicipais(); // the 9
// The status the event leads to from `status`; empty when the event does not apply to it.
QString ProximoStatusMunicipal(const QString &status, EventoMunicipal evento);

} // namespace nfsenacional::municipal
