/*
 * Plays back answers that the test queues before the code under test runs, and keeps a log the
 * test reads afterwards. Operations returning nfe::Resposta share one path, proxima, which logs
 * the call and takes the oldest answer queued under the operation's name. ValidaXML and
 * PrepararXML return other types, so each has its own queue and logs for itself. An empty queue is
 * no error: the caller gets a default result.
 */
#pragma once
// A scripted fiscal-document component for the tests: each operation answers the next answer
// queued for it (or "not available" when none is), and every call is recorded with its inputs.
#include "nfe/servico/ServicoNFe.h"

#include <QMap>
#include <QQueue>
#include <QStringList>

namespace testsupport {

class ServicoNFeFalso : public nfe::ServicoNFe {
public:
    QString VersaoFalsa = QStringLiteral("Falso 1.0");
    // The key must be spelled exactly as the override passes it to proxima; an answer queued under
    // another spelling is never taken.
    QMap<QString, QQueue<nfe::Resposta>> Respostas;
    QQueue<nfe::ResultadoDaPreparacao> Preparacoes;
    QQueue<nfe::ResultadoDaValidacao> Validacoes;
    QStringList Chamadas; // "Operação|primeira entrada"

    // Answers for one operation come out in the order queued: after codes 1 and 2 are queued, the
    // first call gets 1 and the second 2.
    void Responder(const QString &operacao, int codigo, const QString &mensagem = {}, const QString &xml = {})
    {
        nfe::Resposta r;
        r.Codigo = codigo;
        r.Mensagem = mensagem;
        r.Xml = xml;
        Respostas[operacao].enqueue(r);
    }

    QString Versao() override { return VersaoFalsa; }
    nfe::Resposta PegaNomeCertificado(const QString &nome) override { return proxima(QStringLiteral("PegaNomeCertificado"), nome); }
    nfe::Resposta Assinar(const QString &xml, const QString &, const QString &) override { return proxima(QStringLiteral("Assinar"), xml); }
    nfe::ResultadoDaValidacao ValidaXML(const QString &xml) override
    {
        Chamadas << QStringLiteral("ValidaXML|") + xml;
        return Validacoes.isEmpty() ? nfe::ResultadoDaValidacao{} : Validacoes.dequeue();
    }
    // With nothing queued, this answers 5001 and gives the input back unchanged, so a test that is
    // not about preparation needs no script for it.
    nfe::ResultadoDaPreparacao PrepararXML(const QString &xml) override
    {
        Chamadas << QStringLiteral("PrepararXML|") + xml;
        if (!Preparacoes.isEmpty())
            return Preparacoes.dequeue();
        nfe::ResultadoDaPreparacao r;
        r.Numero = 5001;
        r.Mensagem = QStringLiteral("5001 - XML preparado");
        r.XmlPreparado = xml;
        return r;
    }
    nfe::Resposta AssinarNFCe400(const nfe::PedidoNFCe &p) override { return proxima(QStringLiteral("AssinarNFCe400"), p.Xml); }
    nfe::Resposta EnviaNFSincrono(const nfe::ContextoDoServico &, const QString &xml) override { return proxima(QStringLiteral("EnviaNFSincrono"), xml); }
    nfe::Resposta EnviaNFe2G(const nfe::ContextoDoServico &, const QString &xml) override { return proxima(QStringLiteral("EnviaNFe2G"), xml); }
    // Logs the receipt, not the XML that comes before it in the arguments.
    nfe::Resposta BuscaNFe2G(const nfe::ContextoDoServico &, const QString &, const QString &recibo) override { return proxima(QStringLiteral("BuscaNFe2G"), recibo); }
    nfe::Resposta ConsultaNF2G(const nfe::ContextoDoServico &, const QString &chave) override { return proxima(QStringLiteral("ConsultaNF2G"), chave); }
    nfe::Resposta CriaProcNFe2G(const nfe::ContextoDoServico &, const QString &xml, const QString &, const QString &) override { return proxima(QStringLiteral("CriaProcNFe2G"), xml); }
    nfe::Resposta CancelaNFEvento(const nfe::ContextoDoServico &, const nfe::PedidoDeEvento &p) override { return proxima(QStringLiteral("CancelaNFEvento"), p.Chave); }
    nfe::Resposta EnviaCCe2G(const nfe::ContextoDoServico &, const nfe::PedidoDeEvento &p) override { return proxima(QStringLiteral("EnviaCCe2G"), p.Chave); }
    nfe::Resposta InutilizaNroNF2G(const nfe::ContextoDoServico &, const nfe::PedidoDeInutilizacao &p) override { return proxima(QStringLiteral("InutilizaNroNF2G"), p.NumeroInicial); }
    nfe::Resposta ConsultaStatus2G(const nfe::ContextoDoServico &, const QString &uf) override { return proxima(QStringLiteral("ConsultaStatus2G"), uf); }
    nfe::Resposta EnvEmail(const nfe::PedidoDeEmail &p) override { return proxima(QStringLiteral("EnvEmail"), p.Destinatario); }

private:
    nfe::Resposta proxima(const QString &operacao, const QString &entrada)
    {
        // Logged before the queue is looked at, so a call without an answer shows in Chamadas too.
        Chamadas << operacao + u'|' + entrada;
        // A reference, so that dequeue takes the answer out of the stored queue; operator[] adds
        // an empty queue for an operation not scripted.
        auto &fila = Respostas[operacao];
        if (fila.isEmpty()) {
            nfe::Resposta r;
            r.Mensagem = QStringLiteral("sem resposta roteirizada");
            return r;
        }
        return fila.dequeue();
    }
};

}
