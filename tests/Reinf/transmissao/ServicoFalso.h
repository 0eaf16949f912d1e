/*
 * Scripts the server side of the conversation: a request to /token raises a counter and answers it
 * as tk-N, and a send or query reaches the scripted replies only with the bearer of the latest N.
 * The replies wait in one queue per key, "envio" for the sends and the batch id for the queries,
 * and the mutex m covers the handlers and the two scripting methods. A test fills the queues,
 * gives its client the settings from Servico, lets it act and then reads Pedidos. The free
 * functions at the end build the JSON bodies for those queues.
 */
#pragma once
// A stub of the EFD-Reinf transmission service on 127.0.0.1 over HTTPS: the token, the send and
// the query of each batch answer scripted JSON replies, one after the other (the last one stays),
// and every request is kept to be checked.
#include "Reinf/transmissao/Transporte.h"
#include "platform/net/servidor/HttpTestServer.h"

#include <QHash>
#include <QList>
#include <deque>
#include <mutex>

class ServicoFalso {
public:
    ServicoFalso()
    {
        servidor.setHandler("/token", [this](const httptest::Request &r) {
            std::lock_guard t(m);
            ++tokens;
            corposDoToken << r.body;
            return httptest::Reply{200, {{"Content-Type", "application/json"}}, QByteArray("{\"token\":\"tk-") + QByteArray::number(tokens) + "\"}"};
        });
        servidor.setHandler("/eventos", [this](const httptest::Request &r) { return proxima(QByteArrayLiteral("envio"), r); });
    }
    // The replies of the sends, in order.
    void Envios(std::deque<QByteArray> respostas)
    {
        std::lock_guard t(m);
        roteiro[QByteArrayLiteral("envio")] = std::move(respostas);
    }
    // The replies of the queries of batch `lote`, in order.
    void Consultas(const QByteArray &lote, std::deque<QByteArray> respostas)
    {
        {
            std::lock_guard t(m);
            roteiro[lote] = std::move(respostas);
        }
        // Registered after the block has released m, with the queue already in place. The handler
        // outlives this call, so it holds its own copy of lote.
        servidor.setHandler("/eventos/" + lote, [this, lote](const httptest::Request &r) { return proxima(lote, r); });
    }
    reinf::ServicoReinf Servico(const QString &senhaCifrada = {}) const
    {
        reinf::ServicoReinf s;
        s.Endereco = servidor.baseUrl();
        s.Usuario = QStringLiteral("qvr");
        s.SenhaCifrada = senhaCifrada;
        s.Autoridades = servidor.caFile();
        s.TempoLimiteSegundos = 10;
        return s;
    }
    QList<httptest::Request> Pedidos(const QByteArray &caminho) const
    {
        QList<httptest::Request> r;
        for (const auto &p : servidor.requests())
            if (p.path == caminho)
                r << p;
        return r;
    }

    httptest::Server servidor;
    mutable std::mutex m;
    int tokens = 0;
    QList<QByteArray> corposDoToken;
    QHash<QByteArray, std::deque<QByteArray>> roteiro;
    // When set, it answers the authorised sends in place of the "envio" queue, which is then not
    // consumed. It runs with m held, so it must not call Envios or Consultas.
    std::function<httptest::Reply(const httptest::Request &)> envioEspecial;

private:
    httptest::Reply proxima(const QByteArray &chave, const httptest::Request &r)
    {
        std::lock_guard t(m);
        if (r.header("Authorization") != "Bearer tk-" + QByteArray::number(tokens))
            return {401, {}, QByteArray()};
        if (chave == "envio" && envioEspecial)
            return envioEspecial(r);
        auto &fila = roteiro[chave];
        if (fila.empty())
            return {404, {}, QByteArray()};
        const QByteArray corpo = fila.front();
        // A queue of A, B answers A, B, B and so on; a single reply therefore keeps a batch in
        // process for as long as it is queried.
        if (fila.size() > 1)
            fila.pop_front();
        return {200, {{"Content-Type", "application/json"}}, corpo};
    }
};

// Replies of the service.
inline QByteArray LoteAceito(const char *id) { return QByteArray("{\"data\":{\"id\":\"") + id + "\",\"status_envio\":{\"codigo\":50,\"mensagem\":\"Lote recebido\"}}}"; }
inline QByteArray EmProcessamento()
{
    return "{\"data\":{\"status_envio\":{\"codigo\":50,\"mensagem\":\"Lote recebido\"},\"status_consulta\":{\"codigo\":1,\"mensagem\":\"Em processamento\"}}}";
}
inline QByteArray Processado(const QByteArray &eventos)
{
    return "{\"data\":{\"status_envio\":{\"codigo\":50,\"mensagem\":\"Lote recebido\"},\"status_consulta\":{\"codigo\":2,\"mensagem\":\"Processado\"},"
           "\"eventos\":[" + eventos + "]}}";
}
// The receipt goes out in two places with different text, "9.9" and "base-9.9", so a test can tell
// which path was stored.
inline QByteArray EventoAceito(const char *id, const char *recibo, const char *tipo = "R-2010")
{
    return QByteArray("{\"id\":\"") + id + "\",\"status\":{\"codigo\":0,\"mensagem\":\"Sucesso\"},\"recibo\":\"" + recibo +
           "\",\"infoRecEv\":{\"tpEv\":\"" + tipo + "\",\"nrRecArqBase\":\"base-" + recibo + "\"}}";
}
inline QByteArray EventoRecusado(const char *id)
{
    return QByteArray("{\"id\":\"") + id + "\",\"status\":{\"codigo\":1,\"mensagem\":\"Erro\"},\"infoRecEv\":{\"tpEv\":\"R-2010\"},"
           "\"ocorrencias\":[{\"codigo\":\"MS0030\", \"descricao\":\"A estrutura do arquivo não obedece ao leiaute\"}]}";
}
