#pragma once
// The JSON replies of the transmission service read by dotted paths: a missing text reads as
// empty, a missing number as 0, an object or array as its compact JSON text (letters outside
// ASCII as they are).
#include <QByteArray>
#include <QJsonArray>
#include <QJsonValue>
#include <QString>
#include <span>

namespace reinf {

// The paths the program reads, and in which replies.
struct CaminhoDaResposta {
    const char *Caminho;
    bool Numero;          // read as an integer
    bool NoEnvio, NaConsulta, NoEvento;  // in the send's reply, the query's, or in one of its events
};
std::span<const CaminhoDaResposta> CaminhosDaResposta();

namespace caminho {
inline constexpr const char *Erro = "error";
inline constexpr const char *MensagemDoErro = "error.message";
inline constexpr const char *IdDoLote = "data.id";
inline constexpr const char *CodigoDoEnvio = "data.status_envio.codigo";
inline constexpr const char *MensagemDoEnvio = "data.status_envio.mensagem";
inline constexpr const char *CodigoDaConsulta = "data.status_consulta.codigo";
inline constexpr const char *MensagemDaConsulta = "data.status_consulta.mensagem";
inline constexpr const char *Eventos = "data.eventos";
inline constexpr const char *Id = "id";
inline constexpr const char *CodigoDoEvento = "status.codigo";
inline constexpr const char *MensagemDoEvento = "status.mensagem";
inline constexpr const char *TipoDoEvento = "infoRecEv.tpEv";
inline constexpr const char *Recibo = "recibo";
inline constexpr const char *ReciboDoFechamento = "infoRecEv.nrRecArqBase";
inline constexpr const char *Ocorrencias = "ocorrencias";
inline constexpr const char *Mensagem = "message";  // the closing query's own line
}

QString TextoDoCaminho(const QJsonValue &raiz, const char *caminho);
qint64 NumeroDoCaminho(const QJsonValue &raiz, const char *caminho);
QJsonArray ListaDoCaminho(const QJsonValue &raiz, const char *caminho);

// A reply as a JSON value: EErro when it is not JSON; an empty body reads as an empty value.
QJsonValue LerResposta(const QByteArray &json);
bool RespostaVazia(const QJsonValue &v);

}
