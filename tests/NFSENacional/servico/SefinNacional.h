#pragma once
// A stub of the national NFS-e system on 127.0.0.1 (the tests' HTTPS server, its CA trusted):
// each path answers the JSON set for it (none: 404), and every request is kept to be checked.
#include "NFSENacional/servico/ServicoNFSeNacional.h"
#include "NFSENacional/xml/ConstrutorDPS.h"
#include "nfe/servico/WebServicesNFe.h"
#include "platform/net/servidor/HttpTestServer.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace testnfse {

inline const QString kChaveNFSe = QStringLiteral("31062002112223330001810000000000004226030000000123");

// An issued NFS-e as the national system returns it, gzip in base64.
inline QString NFSeGzipB64(const QString &chave, qint64 numero, const char *cStat = "100")
{
    const QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFSe xmlns=\"" + QByteArray(nfsenacional::kNamespaceDPS) +
                           "\" versao=\"1.01\"><infNFSe Id=\"NFS" + chave.toLatin1() + "\"><nNFSe>" + QByteArray::number(numero) +
                           "</nNFSe><cStat>" + cStat + "</cStat></infNFSe></NFSe>";
    return QString::fromLatin1(nfsenacional::Gzip(xml).toBase64());
}

class SefinNacional {
public:
    SefinNacional() : servidor_([] {
        httptest::Options o;
        o.askClientCertificate = true;
        return o;
    }())
    {
        nfe::DefinirAutoridadesDosServicosWeb(servidor_.caFile());
        nfsenacional::DefinirEnderecoDaSefinNacional(2, servidor_.baseUrl() + QStringLiteral("/SefinNacional"));
    }
    ~SefinNacional() { nfe::LimparEnderecosDosServicosWeb(); }

    void Responder(const QByteArray &caminho, int status, const QJsonObject &corpo, int demoraMs = 0)
    {
        httptest::Reply r;
        r.status = status;
        r.headers = {{"Content-Type", "application/json"}};
        r.body = QJsonDocument(corpo).toJson(QJsonDocument::Compact);
        r.delayMs = demoraMs;
        servidor_.setReply("/SefinNacional" + caminho, r);
    }
    QList<httptest::Request> Pedidos() const { return servidor_.requests(); }

private:
    httptest::Server servidor_;
};

} // namespace testnfse
