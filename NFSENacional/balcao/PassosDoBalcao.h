#pragma once
// The national desk's tables and decisions without widgets: the statuses and their texts, the
// controls per status, and what "Enviar DPS", "Cancelar NFSe" and "Consultar NFSe" make of the
// national system's answers (the status to write, the row's texts, the result lines).
#include "NFSENacional/servico/ServicoNFSeNacional.h"

#include <QString>
#include <array>
#include <functional>
#include <span>

namespace nfsenacional {

// `LoteEnvioNFE.StatusInterno` on this desk: the national NFS-e's own meanings.
namespace estado {
inline const QString NaoGerado = QStringLiteral("0");
inline const QString Gerado = QStringLiteral("1");
inline const QString Emitida = QStringLiteral("6");
inline const QString Cancelada = QStringLiteral("7");
inline const QString Erro = QStringLiteral("9");
}

struct SituacaoNFSe {
    const char *Status;
    const char *Texto; // the list's `Situação`
};
std::span<const SituacaoNFSe> SituacoesNFSeNacional(); // the 8 statuses
// The text of a status ("" and null read as "0"); any other value has none.
QString SituacaoDoStatus(const QString &status);

// The desk's controls in the order of the table.
enum class Controle { Gerar, Enviar, Consultar, Cancelar, Danfse, ConferirImpressao, VisualizarXml };
inline constexpr int kControles = 7;
enum class Regra { Liga, Desliga, Mantem }; // Mantem: as it was for the previous row
using RegrasDosControles = std::array<Regra, kControles>;
using EstadoDosControles = std::array<bool, kControles>;
// The rules of a status: "0", "1", "2"/"3", "6", "7", "9", any other from "4" up.
RegrasDosControles RegrasDoStatus(const QString &status);
EstadoDosControles ControlesDoStatus(const QString &status, const EstadoDosControles &anterior);

// The row's columns are cut to their width in the schema.
inline constexpr int kLarguraMotivo = 256;
inline constexpr int kLarguraJustificativa = 256;

struct LinhasDoResultado {
    QString Linha1, Linha2, Linha3;
};

// "Enviar DPS": what the answer (and, after "E0014", the queries) make of the row.
enum class AcaoDoEnvio {
    RegistrarEmissao, // "6" from `Retorno`: NUMDOC, key, XML, cStat, date, QR code
    Recusar,          // "9" with `Motivo`
    Manter            // "1" stays: a refusal "E0014" whose queries fail, or no answer at all
};
struct DecisaoDoEnvio {
    AcaoDoEnvio Acao = AcaoDoEnvio::Manter;
    RetornoNFSe Retorno; // the answer the issue is recorded from
    QString Motivo;
    LinhasDoResultado Linhas;
};
DecisaoDoEnvio DecidirEnvio(const RetornoNFSe &envio, const QString &idDps, const std::function<RetornoNFSe(const QString &)> &consultarDps,
                            const std::function<RetornoNFSe(const QString &)> &consultarNFSe);

// "Cancelar NFSe".
enum class AcaoDoCancelamento {
    Cancelar,               // "7" with the event's XML and date
    CancelarSemXmlNemData,  // "7" after "E0840": the NFS-e already was cancelled
    Nada
};
struct DecisaoDoCancelamento {
    AcaoDoCancelamento Acao = AcaoDoCancelamento::Nada;
    QString Justificativa; // what `JustificativaCancelamento` receives
    QString Motivo;        // what `Motivo` receives
    LinhasDoResultado Linhas;
};
DecisaoDoCancelamento DecidirCancelamento(const RetornoNFSe &resposta, const QString &motivo, const QString &justificativa);

// "Consultar NFSe": it only reports; `GerarQrCode` when the NFS-e was found.
struct DecisaoDaConsulta {
    bool Encontrada = false;
    QString ChaveAcesso;
    LinhasDoResultado Linhas;
};
DecisaoDaConsulta DecidirConsulta(const RetornoNFSe &consulta, const std::function<RetornoNFSe(const QString &)> &consultarCancelamento);

} // namespace nfsenacional
