#pragma once
// The events of an authorised note without widgets: the cancellation and the correction letter,
// their request (`envEvento` with the signed `infEvento`), the answers' tables and each step on
// the company's connection, the record and the event's file kept in step.
#include "nfe/servico/EnvioDaNota.h"

#include <QDateTime>
#include <QTimeZone>
#include <functional>
#include <span>

namespace nfe {

class CertificadoDigital;

// The event date-time of the layout: the server's day and time with the offset its zone has at
// that moment ("2026-03-05T10:30:00-03:00").
QString DataHoraDoEvento(const QDateTime &servidor, const QTimeZone &fuso);

inline constexpr const char *kTipoCancelamento = "110111";
inline constexpr const char *kTipoCartaDeCorrecao = "110110";

// One event of the note whose key is `chave`: its `evento` with `infEvento` (Id "ID", the type,
// the key and the sequence in two digits), unsigned.
QByteArray MontarEvento(const QString &tipo, const QString &chave, int ambiente, const QString &dataHora, int sequencia,
                        const QByteArray &detalhe);
// The detail groups of the two events, their texts escaped.
QByteArray DetalheDoCancelamento(const QString &protocolo, const QString &justificativa);
QByteArray DetalheDaCartaDeCorrecao(const QString &texto);

// Signs the event, sends it in `envEvento` and reads `retEnvEvento`: the code is the event's
// own (retEvento) when there is one, else the batch's; a registered event comes back with its
// `procEventoNFe` in Xml, the protocol and its date-time.
Resposta EnviarEvento(const ContextoDoServico &contexto, const CertificadoDigital *certificado, const QByteArray &eventoSemAssinatura);

// What an answer to the cancellation does.
enum class RegraDoCancelamento { Registra, Consulta, Nada };
struct CodigoDoCancelamento {
    int Codigo;
    RegraDoCancelamento Regra;
};
std::span<const CodigoDoCancelamento> TabelaDoCancelamento();
RegraDoCancelamento RegraDaRespostaDoCancelamento(int cStat);
// The codes of the consultation that settle a cancellation the authority already holds.
bool ConsultaConfirmaCancelamento(int cStat);

extern const char *const kDocumentoNaoCancelado;
extern const char *const kCartaNaoPermitida;

// Whether the operator connected may work on the desk of the model (its menu item); raises
// EErro saying not. Without a main window (a step run alone) every operator may.
void VerificarDireitoDoBalcao(bool nfce);

extern const char *const kCancelamentoNaoPermitido;

// What another layout's desk changes in the events: their version, the cancellation's service
// of a record's mark and its query, whether the desk's menu right applies, and the file a
// cancellation the authority already held keeps.
struct LeiauteDoEvento {
    QString VersaoDoEvento = QStringLiteral("4.00");
    QString VersaoDaConsulta;                         // empty: 3.10 for RS, else 4.00
    std::function<QString(const QString &marca)> Servico; // empty: SiglaDoServicoDaNota
    bool VerificarDireito = true;
    // After 420 the file is the cancellation's own procEventoNFe out of the query, not the reply.
    bool EventoDaConsulta = false;
    const char *Recusa = kCancelamentoNaoPermitido; // the record not authorised
};

struct PedidoDoEvento {
    PedidoDoPasso Passo;
    LeiauteDoEvento Leiaute;
    QString Texto;      // the justification or the correction
    QDateTime Agora;    // the server's date and time
    QTimeZone Fuso = QTimeZone::systemTimeZone();
};

// What "Cancelar NFe" asks before the justification: the right, the record authorised ("5"),
// its document cancelled in the system. Raises EErro with the operator's message.
void VerificarCancelamento(db::Connection &empresa, const PedidoDoPasso &passo, const LeiauteDoEvento &leiaute = {});
// "Cancelar NFe": an authorised record ("5") whose document is cancelled in the system, the
// justification checked again; the answer recorded by `where StatusInterno = '5'` and the
// "-procCancNFe.xml" file renamed into place after the commit.
ResultadoDoPasso CancelarNota(db::Connection &empresa, ServicoNFe &servico, const PedidoDoEvento &pedido);

// The letter a new correction proposes: the last registered one's text and the next sequence.
struct ProximaCarta {
    QString Texto;
    int Sequencia = 1;
};
ProximaCarta ProximaCartaDeCorrecao(db::Connection &empresa, qint64 idDadosNfe);
// "Carta de Correção": an authorised record's letter; registered (135), the record keeps it as
// the last one and the "CCe#<n>_<key>-procEventoNFe.xml" file is renamed into place after the
// commit; refused, nothing changes.
ResultadoDoPasso EnviarCartaDeCorrecao(db::Connection &empresa, ServicoNFe &servico, const PedidoDoEvento &pedido, int sequencia);

} // namespace nfe
