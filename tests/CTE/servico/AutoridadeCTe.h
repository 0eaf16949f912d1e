/*
 * Runs a local HTTPS server in the place of the authority and leads the program's CT-e calls to
 * it. Constructing AutoridadeCTe registers the server's CA and addresses through free functions,
 * so that state lies outside the object and lasts until the destructor clears the addresses. A
 * test then sets answers with Responder, usually from one of the Ret builders below, and runs the
 * code under test. Afterwards it reads the server's one list of requests as names, paths, bodies
 * or broken rules.
 */
#pragma once
// A stub of the tax authority's CT-e services on 127.0.0.1 (the tests' HTTPS server, its CA
// trusted): each service of the sets "MG" and "SCAN" in homologation answers the result element
// set for it (none: HTTP 503), and every request is kept to be checked.
#include "CTE/servico/ServicoCTe.h"
#include "CTE/xml/EsquemaCTe.h"
#include "nfe/servico/AssinaturaXml.h"
#include "nfe/servico/WebServicesNFe.h"
#include "platform/net/servidor/HttpTestServer.h"

#include <string>
#include <vector>

namespace testcte {

using cte::ServicoWebCTe;

// The stub: per service the answer set for it (none: HTTP 503).
class AutoridadeCTe {
public:
    // The options are built in a lambda because servidor_ needs them in the initializer list.
    // Without askClientCertificate the server would not ask for the certificate that Problemas
    // compares.
    AutoridadeCTe() : servidor_([] {
        httptest::Options o;
        o.askClientCertificate = true;
        return o;
    }())
    {
        nfe::DefinirAutoridadesDosServicosWeb(servidor_.caFile());
        for (const char *sigla : {"MG", "SCAN"})
            for (const auto &d : cte::ServicosWebCTe()) {
                // The set is part of the path, so one service has two addresses, such as
                // /MG/CteInutilizacao and /SCAN/CteInutilizacao, and a test can see which set was
                // called.
                cte::DefinirEnderecoDoServicoCTe(QString::fromLatin1(sigla), 2, d.Servico,
                                                 servidor_.baseUrl() + QString::fromLatin1(caminho(d.Servico, sigla)));
                httptest::Reply r;
                r.status = 503;
                servidor_.setReply(caminho(d.Servico, sigla), r);
            }
    }
    // The body runs before servidor_ is destroyed, so the addresses are gone before the server
    // they point to.
    ~AutoridadeCTe() { nfe::LimparEnderecosDosServicosWeb(); }

    // Replaces the 503 for one service of one set; an answer for SCAN needs the sigla given. The
    // retorno goes in as it stands, unescaped, so it must be a well-formed element without an XML
    // declaration.
    void Responder(ServicoWebCTe servico, const QByteArray &retorno, const char *sigla = "MG")
    {
        const auto &d = cte::DescricaoDoServicoWebCTe(servico);
        httptest::Reply r;
        r.headers = {{"Content-Type", "application/soap+xml; charset=utf-8"}};
        // The result element and its namespace are built from the service's own Metodo and Nome,
        // so each service answers under its own names.
        r.body = "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><" +
                 QByteArray(d.Metodo) + "Result xmlns=\"http://www.portalfiscal.inf.br/cte/wsdl/" + d.Nome + "\">" + retorno + "</" + d.Metodo +
                 "Result></soap:Body></soap:Envelope>";
        servidor_.setReply(caminho(servico, sigla), r);
    }

    // The services called, in order.
    std::vector<std::string> Chamados() const
    {
        std::vector<std::string> r;
        // Keeps what follows the last slash: /SCAN/CteInutilizacao becomes CteInutilizacao, and
        // the set is lost.
        for (const auto &p : servidor_.requests())
            r.push_back(p.path.mid(p.path.lastIndexOf('/') + 1).toStdString());
        return r;
    }

    // The paths called, with their set ("/SCAN/CteInutilizacao"), and the messages sent, in order.
    std::vector<std::string> Caminhos() const
    {
        std::vector<std::string> r;
        for (const auto &p : servidor_.requests())
            r.push_back(p.path.toStdString());
        return r;
    }
    // The bodies follow the same order as Caminhos, so equal positions belong to the same request.
    QByteArrayList Corpos() const
    {
        QByteArrayList r;
        for (const auto &p : servidor_.requests())
            r << p.body;
        return r;
    }

    // What the requests broke: the certificate, the envelope's header and action, the signature.
    std::vector<std::string> Problemas(const QByteArray &certificadoDer) const
    {
        // An empty result means that no rule was broken. The checks go on after a failure, so one
        // request can add several entries, each opening with its path.
        std::vector<std::string> p;
        for (const auto &r : servidor_.requests()) {
            const std::string onde = r.path.toStdString() + ": ";
            if (r.clientCertificate != certificadoDer)
                p.push_back(onde + "certificado do cliente");
            // SOAP 1.2 carries the action as a parameter of Content-Type, not in a header of its
            // own.
            if (!r.header("Content-Type").contains("action=\"http://www.portalfiscal.inf.br/cte/wsdl/"))
                p.push_back(onde + "ação SOAP");
            // The event service has its own layout version, 1.00; the others are expected to send
            // 2.00.
            const QByteArray versao = r.path.endsWith("CteRecepcaoEvento") ? "1.00" : "2.00";
            if (!r.body.contains("<cteCabecMsg") || !r.body.contains("<cUF>31</cUF><versaoDados>" + versao + "</versaoDados>"))
                p.push_back(onde + "cabeçalho");
            // the signed documents: the CT-e in its batch, the cancellation, the disablement
            for (const auto &[servico, raiz] : {std::pair{"CteRecepcao", QByteArray("CTe")}, std::pair{"CteCancelamento", QByteArray("cancCTe")},
                                                std::pair{"CteInutilizacao", QByteArray("inutCTe")},
                                                std::pair{"CteRecepcaoEvento", QByteArray("eventoCTe")}}) {
                // CteRecepcaoEvento does not end with CteRecepcao, so an event is not taken for a
                // batch. Services outside this table, such as the status query, carry no signed
                // document and pass by.
                if (!r.path.endsWith(servico))
                    continue;
                const qsizetype a = r.body.indexOf("<" + raiz + " "), b = r.body.indexOf("</" + raiz + ">");
                // The document is cut out byte for byte, since a signature holds only for the
                // exact content. The closing tag is three characters longer than the name: for
                // CTe, six. If either tag is missing, doc stays empty and is reported as a
                // signature problem by the next check.
                const QByteArray doc = a < 0 || b < 0 ? QByteArray() : r.body.mid(a, b + raiz.size() + 3 - a);
                if (!nfe::VerificarAssinaturaXml(doc).Valida || !doc.contains("Signature"))
                    p.push_back(onde + "assinatura");
                if (!cte::ValidarCTe(doc).isEmpty())
                    p.push_back(onde + "esquema");
            }
        }
        return p;
    }

private:
    // The addresses and the answers both take their path from here, so they cannot drift apart.
    static QByteArray caminho(ServicoWebCTe s, const char *sigla)
    {
        return '/' + QByteArray(sigla) + '/' + cte::DescricaoDoServicoWebCTe(s).Nome;
    }
    httptest::Server servidor_;
};

inline QByteArray RetStatus(int cStat) { return "<retConsStatServCte versao=\"2.00\"><tpAmb>2</tpAmb><cStat>" + QByteArray::number(cStat) + "</cStat><xMotivo>Status</xMotivo></retConsStatServCte>"; }
// The receipt number is the one RetRecibo answers with, so sending and then querying the batch fit
// together.
inline QByteArray RetEnvi(int cStat) { return "<retEnviCte versao=\"2.00\"><tpAmb>2</tpAmb><cStat>" + QByteArray::number(cStat) + "</cStat><xMotivo>Lote recebido</xMotivo><infRec><nRec>311000000012345</nRec></infRec></retEnviCte>"; }
inline QByteArray RetRecibo(int cStat)
{
    // The batch's own status is fixed at 104 and cStat goes into the protocol: RetRecibo(100) is a
    // processed batch whose CT-e has status 100.
    return "<retConsReciCTe versao=\"2.00\"><tpAmb>2</tpAmb><nRec>311000000012345</nRec><cStat>104</cStat><xMotivo>Lote processado</xMotivo>"
           "<protCTe versao=\"2.00\"><infProt><tpAmb>2</tpAmb><chCTe>31240111222333000181570010000001231123456789</chCTe>"
           "<dhRecbto>2024-01-15T10:25:00</dhRecbto><nProt>131240000000777</nProt><cStat>" + QByteArray::number(cStat) +
           "</cStat><xMotivo>Resultado</xMotivo></infProt></protCTe></retConsReciCTe>";
}
// Carries no protocol, whatever the status; RetSitAutorizado and RetSitCancelado do.
inline QByteArray RetSit(int cStat) { return "<retConsSitCTe versao=\"2.00\"><tpAmb>2</tpAmb><cStat>" + QByteArray::number(cStat) + "</cStat><xMotivo>Consulta</xMotivo></retConsSitCTe>"; }

inline QByteArray RetCanc(int cStat)
{
    // The protocol ends in 888, unlike the authorisation's 777 and the 889 in RetSitCancelado, so
    // a test can tell which answer a stored number came from.
    return "<retCancCTe versao=\"2.00\"><infCanc><tpAmb>2</tpAmb><verAplic>MG-2.00</verAplic><cStat>" + QByteArray::number(cStat) +
           "</cStat><xMotivo>Cancelamento</xMotivo><cUF>31</cUF><chCTe>31240111222333000181570010000001231123456789</chCTe>"
           "<dhRecbto>2024-01-16T09:00:00</dhRecbto><nProt>131240000000888</nProt></infCanc></retCancCTe>";
}
inline QByteArray RetInut(int cStat)
{
    // Series 1 and the range 5 to 7 are fixed, whatever the request asked for.
    return "<retInutCTe versao=\"2.00\"><infInut><tpAmb>2</tpAmb><verAplic>MG-2.00</verAplic><cStat>" + QByteArray::number(cStat) +
           "</cStat><xMotivo>Inutilização</xMotivo><cUF>31</cUF><ano>24</ano><CNPJ>11222333000181</CNPJ><mod>57</mod><serie>1</serie>"
           "<nCTIni>5</nCTIni><nCTFin>7</nCTFin><dhRecbto>2024-01-16T09:00:00</dhRecbto><nProt>131240000000999</nProt></infInut></retInutCTe>";
}
inline QByteArray RetEvento(int cStat)
{
    // The event's time carries an offset, -03:00, which the other answers' times do not.
    return "<retEventoCTe versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><verAplic>MG-1.00</verAplic><cOrgao>31</cOrgao><cStat>" + QByteArray::number(cStat) +
           "</cStat><xMotivo>Evento registrado</xMotivo><chCTe>31240111222333000181570010000001231123456789</chCTe><tpEvento>110110</tpEvento>"
           "<nSeqEvento>1</nSeqEvento><dhRegEvento>2024-01-16T09:31:00-03:00</dhRegEvento><nProt>131240000001000</nProt></infEvento></retEventoCTe>";
}

// The query of an authorised CT-e, with its protocol.
inline QByteArray RetSitAutorizado()
{
    // Key, time and protocol number equal those of RetRecibo, so the query and the receipt
    // describe the same authorisation.
    return "<retConsSitCTe versao=\"2.00\"><tpAmb>2</tpAmb><cStat>100</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo>"
           "<protCTe versao=\"2.00\"><infProt><tpAmb>2</tpAmb><chCTe>31240111222333000181570010000001231123456789</chCTe>"
           "<dhRecbto>2024-01-15T10:25:00</dhRecbto><nProt>131240000000777</nProt><cStat>100</cStat><xMotivo>Autorizado</xMotivo></infProt></protCTe>"
           "</retConsSitCTe>";
}

// The query of a cancelled CT-e: its authorisation and its cancellation.
inline QByteArray RetSitCancelado()
{
    // Three statuses stand in one answer: 101 for the query, 100 in the protocol that is still
    // included, and 101 in the cancellation. The protocol's 100 alone does not tell the document's
    // present state.
    return "<retConsSitCTe versao=\"2.00\"><tpAmb>2</tpAmb><cStat>101</cStat><xMotivo>Cancelamento de CT-e homologado</xMotivo>"
           "<protCTe versao=\"2.00\"><infProt><tpAmb>2</tpAmb><chCTe>31240111222333000181570010000001231123456789</chCTe>"
           "<dhRecbto>2024-01-15T10:25:00</dhRecbto><nProt>131240000000777</nProt><cStat>100</cStat><xMotivo>Autorizado</xMotivo></infProt></protCTe>"
           "<retCancCTe versao=\"2.00\"><infCanc><tpAmb>2</tpAmb><cStat>101</cStat><xMotivo>Cancelamento homologado</xMotivo><cUF>31</cUF>"
           "<chCTe>31240111222333000181570010000001231123456789</chCTe><dhRecbto>2024-01-16T08:00:00</dhRecbto><nProt>131240000000889</nProt>"
           "</infCanc></retCancCTe></retConsSitCTe>";
}

} // namespace testcte
