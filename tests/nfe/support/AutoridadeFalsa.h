#pragma once
// A stub of the tax authority's web services on 127.0.0.1 over HTTPS (its certificate trusted
// through a CA file): each service of a service code answers the result element set for it,
// wrapped in SOAP 1.2, and every request is kept to be checked: the client certificate its
// connection presented, its SOAP 1.2 envelope and action, its message against the layout's
// schema, the signature of a batch.
#include "nfe/servico/WebServicesNFe.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace httptest {
class Server;
}

namespace testsupport {

struct PedidoAAutoridade {
    QString Sigla;          // the service code the address was set for
    nfe::ServicoWeb Servico;
    QByteArray Mensagem;    // the element inside nfeDadosMsg
};

class AutoridadeFalsa {
public:
    AutoridadeFalsa();
    ~AutoridadeFalsa(); // the addresses set go away with it

    // Points every service of `sigla` (environment `ambiente`) at this stub.
    void Atender(const QString &sigla, int ambiente = 2);
    // The result element the service answers from now on; none answers HTTP 503 without body.
    void Responder(const QString &sigla, nfe::ServicoWeb servico, const QByteArray &retorno);
    void NaoResponder(const QString &sigla, nfe::ServicoWeb servico);
    // A reply that is no SOAP answer at all (HTTP 200).
    void ResponderTexto(const QString &sigla, nfe::ServicoWeb servico, const QByteArray &corpo);

    // Answers of the layout. A batch processed (104) with the invoice's protocol, or a batch's
    // own refusal (cStat other than 104, no protocol); `nProt` empty leaves it out.
    static QByteArray RetEnviNFe(int cStatDoProtocolo, const QString &chave, const QString &nProt = QStringLiteral("135260000000123"),
                                 int cStatDoLote = 104);
    static QByteArray RetConsSitNFe(int cStat, const QString &chave, const QString &nProt = QStringLiteral("135260000000123"));
    static QByteArray RetConsReciNFe(int cStat, int cStatDoProtocolo, const QString &chave,
                                     const QString &nProt = QStringLiteral("135260000000123"));

    // The answer to an event: the batch's code 128 with the event's own answer, or the batch's
    // refusal alone (cStatDoLote other than 128).
    static QByteArray RetEnvEvento(int cStatDoEvento, const QString &chave, const char *tpEvento = "110111", int nSeq = 1,
                                   const QString &nProt = QStringLiteral("135260000000456"), int cStatDoLote = 128);
    // A consultation of a note cancelled (101): its authorisation's protocol first, then the
    // cancellation's event with its own protocol.
    static QByteArray RetConsSitNFeCancelada(const QString &chave, const QString &nProtCancelamento,
                                             const QString &nProtAutorizacao = QStringLiteral("135260000000123"));

    // The answer to a disablement: 102 with its protocol, or a refusal.
    static QByteArray RetInutNFe(int cStat, const QString &nProt = QStringLiteral("135260000000555"));

    // The service's status: 107 in operation, 108 paralysed, ...
    static QByteArray RetConsStatServ(int cStat);

    // The certificate (DER in base64) every connection must present; empty takes any one.
    QByteArray CertificadoEsperado;

    QList<PedidoAAutoridade> Pedidos() const;
    // What any request so far broke; empty when all were sound.
    QStringList Problemas() const;

private:
    QByteArray caminho(const QString &sigla, nfe::ServicoWeb servico) const;
    std::unique_ptr<httptest::Server> servidor_;
};

}
