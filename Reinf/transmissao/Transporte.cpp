/*
 * Sends event texts and batch queries over HTTPS and hands back a JSON object for any status the
 * service answers with. Enviar and Consultar only build the URL and the body; chamar does the work
 * of both, loading the certificate, taking a token, sending, and trying once more after a 401.
 * renovarToken logs in and runs while chamar holds mutex_, so simultaneous calls share token_.
 * servico_ changes only in the constructor and is read without the lock afterwards.
 */
#include "Reinf/transmissao/Transporte.h"

#include "Reinf/tx2/LayoutTx2.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Segredos.h"
#include "platform/net/Error.h"
#include "platform/net/HttpClient.h"
#include "platform/settings/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace reinf {

namespace {

QString Host(const QString &url) { return QUrl(url).host(); }

QByteArray ErroComoJson(const QString &mensagem)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("error"), QJsonObject{{QStringLiteral("message"), mensagem}}}}).toJson(QJsonDocument::Compact);
}

// The object test matters beside the parse error: a body of [1] parses cleanly but is an array,
// and callers are promised an object.
bool EhObjetoJson(const QByteArray &corpo)
{
    QJsonParseError erro;
    const QJsonDocument d = QJsonDocument::fromJson(corpo, &erro);
    return erro.error == QJsonParseError::NoError && d.isObject();
}

}

// The two passwords stay enciphered in the result and are deciphered only where they are used.
// TempoLimiteSegundos is not read from the file and keeps its default of 60.
ServicoReinf ServicoReinfDaInstalacao()
{
    const settings::IniFile ini(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tessela.instalacao.ini")));
    const QString s = QStringLiteral("Reinf");
    ServicoReinf r;
    r.Endereco = ini.value(s, QStringLiteral("Endereco")).trimmed();
    r.Usuario = ini.value(s, QStringLiteral("Usuario")).trimmed();
    r.SenhaCifrada = ini.value(s, QStringLiteral("Senha")).trimmed();
    r.Certificado = ini.value(s, QStringLiteral("Certificado")).trimmed();
    r.SenhaDoCertificadoCifrada = ini.value(s, QStringLiteral("SenhaDoCertificado")).trimmed();
    r.Autoridades = ini.value(s, QStringLiteral("Autoridades")).trimmed();
    return r;
}

TransporteReinfHttps::TransporteReinfHttps(ServicoReinf servico) : servico_(std::move(servico))
{
    while (servico_.Endereco.endsWith(u'/'))
        servico_.Endereco.chop(1);
}

// The caller must hold mutex_, which is not recursive, so it is not locked again here. The token
// is returned, and storing it is left to the caller.
QByteArray TransporteReinfHttps::renovarToken()
{
    if (servico_.Endereco.isEmpty())
        throw EErro(QString::fromUtf8("O serviço de transmissão do EFD-Reinf não está configurado na instalação ([Reinf] Endereco)."));
    // Checked before the password is deciphered, so the login never leaves over plain http.
    if (QUrl(servico_.Endereco).scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        throw EErro(QString::fromUtf8("O endereço do serviço de transmissão do EFD-Reinf precisa ser https."));
    const QString senha = servico_.SenhaCifrada.isEmpty() ? QString() : DecifrarSegredo(servico_.SenhaCifrada);
    const QByteArray corpo = QJsonDocument(QJsonObject{{QStringLiteral("usuario"), servico_.Usuario}, {QStringLiteral("senha"), senha}})
                                 .toJson(QJsonDocument::Compact);
    net::ClientSettings c;
    c.caFile = servico_.Autoridades;
    c.timeoutSeconds = servico_.TempoLimiteSegundos;
    const net::Response r = net::HttpClient(c).post(servico_.Endereco + QStringLiteral("/token"),
                                                    {{"Content-Type", "application/json"}}, corpo);
    QJsonParseError erro;
    const QJsonDocument d = QJsonDocument::fromJson(r.body, &erro);
    // A body that is not an object, or whose token is missing or not a string, gives an empty
    // token, and that counts as a refusal even with HTTP 200.
    const QByteArray token = d.isObject() ? d.object().value(QStringLiteral("token")).toString().toUtf8() : QByteArray();
    if (!r.ok() || token.isEmpty())
        throw EErro(QString::fromUtf8("O serviço de transmissão do EFD-Reinf (%1) recusou o acesso (HTTP %2).").arg(Host(servico_.Endereco)).arg(r.status));
    return token;
}

QByteArray TransporteReinfHttps::chamar(const QByteArray &metodo, const QString &url, const QString &cnpj, const QByteArray &corpo)
{
    net::ClientSettings c;
    c.caFile = servico_.Autoridades;
    c.timeoutSeconds = servico_.TempoLimiteSegundos;
    if (!servico_.Certificado.isEmpty()) {
        QFile f(servico_.Certificado);
        if (!f.open(QIODevice::ReadOnly))
            throw EErro(QString::fromUtf8("O certificado do EFD-Reinf não pôde ser lido."));
        c.clientPkcs12 = f.readAll();
        if (!servico_.SenhaDoCertificadoCifrada.isEmpty())
            c.clientPkcs12Password = DecifrarSegredo(servico_.SenhaDoCertificadoCifrada).toUtf8();
    }
    try {
        // The loop has no end condition of its own: only a 401 on attempt 0 continues, so there
        // are at most two sends.
        for (int tentativa = 0;; ++tentativa) {
            QByteArray token;
            {
                // The lock covers the login, so threads that find no token wait for one login and
                // reuse its result. It is released before the send, so a slow reply holds up
                // nobody else.
                std::lock_guard trava(mutex_);
                if (token_.isEmpty())
                    token_ = renovarToken();
                token = token_;
            }
            net::Request pedido;
            pedido.method = metodo;
            pedido.url = url;
            pedido.headers = {{"Authorization", "Bearer " + token}, {"cnpj", cnpj.toLatin1()}};
            // Null means no body, as in Consultar; an empty but non-null body still gets its
            // content type.
            if (!corpo.isNull())
                pedido.headers.append(net::Header("Content-Type", "text/plain; charset=windows-1252"));
            pedido.body = corpo;
            const net::Response r = net::HttpClient(c).send(pedido);
            if (r.status == 401 && tentativa == 0) {
                // the token expired: one new token and one more try
                std::lock_guard trava(mutex_);
                // Another thread may have renewed the token since this one copied it; clearing
                // only the rejected value keeps the newer one.
                if (token_ == token)
                    token_.clear();
                continue;
            }
            // A second 401 also ends here, and its JSON body goes to the caller like any other
            // reply.
            if (EhObjetoJson(r.body))
                return r.body;
            return ErroComoJson(QString::fromUtf8("O serviço de transmissão do EFD-Reinf respondeu HTTP %1 sem uma resposta legível.").arg(r.status));
        }
    } catch (const net::Error &e) {
        throw EErro(QString::fromUtf8("O serviço de transmissão do EFD-Reinf não respondeu: %1").arg(QString::fromUtf8(e.what())));
    }
}

QByteArray TransporteReinfHttps::Enviar(const QString &cnpj, const QByteArray &tx2)
{
    // A null text becomes an empty non-null one, so chamar still treats the call as one with a
    // body.
    return chamar("POST", servico_.Endereco + QStringLiteral("/eventos"), cnpj, tx2.isNull() ? QByteArray("") : tx2);
}

QByteArray TransporteReinfHttps::Consultar(const QString &cnpj, const QString &idLote, const QString &ambiente)
{
    // the batch is read back in the manual's version its texts were written in
    return chamar("GET",
                  net::buildUrl(servico_.Endereco, {QStringLiteral("eventos"), idLote},
                                {{QStringLiteral("versao"), VersaoDoManual()}, {QStringLiteral("ambiente"), ambiente}}),
                  cnpj, QByteArray());
}

}
