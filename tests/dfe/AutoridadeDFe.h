/*
 * Builds electronic invoice XML and serves it from a local HTTPS server that takes the place of
 * the tax authority. The free functions make keys, summaries, signed notes and the return
 * documents; AutoridadeDFe wraps those returns in SOAP and points the program's service addresses
 * at itself. A test sets the replies first, runs the client, then reads Chamados and Problemas,
 * which work from the requests the server kept. Setters and handlers share the reply fields under
 * one mutex. RespostaGravada prepares a batch of documents with its expected result, and the
 * caller still has to pass them through RetDistribuicao to Distribuicao.
 */
#pragma once
// A stub of the national distribution and event services on 127.0.0.1 (the tests' HTTPS server,
// its CA trusted): the distribution answers by what each request asks (by NSU: the recorded
// answer set; by key: the code set for that key, else 138), the event service the code set.
// Every request is kept, with the certificate presented, to be checked.
#include "CTE/xml/ChaveCTe.h"
#include "dfe/servico/ServicoDFe.h"
#include "nfe/servico/AssinaturaXml.h"
#include "nfe/servico/CertificadoNFe.h"
#include "nfe/support/CertificadoDeTeste.h"
#include "nfe/servico/WebServicesNFe.h"
#include "nfe/xml/EsquemasNfe.h"
#include "platform/net/servidor/HttpTestServer.h"

#include <functional>
#include <QHash>
#include <QMutex>
#include <map>
#include <string>
#include <vector>
#include <zlib.h>

namespace testdfe {

// Compresses in one call, with no loop, so the output buffer must hold the whole result before
// deflate starts.
inline QByteArray Gzip(const QByteArray &dados)
{
    z_stream z{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own
    // zlib wrapper.
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound depends on the settings in z, so it comes after deflateInit2. Its upper bound
    // is what lets a single Z_FINISH call complete.
    QByteArray saida(int(deflateBound(&z, uLong(dados.size()))) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(dados.constData()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef *>(saida.data());
    z.avail_out = uInt(saida.size());
    deflate(&z, Z_FINISH);
    // The buffer was sized for the worst case; it is cut to the bytes really written, or trailing
    // zeros would end up in the base64 text.
    saida.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return saida;
}

// Must have 14 digits, as the key's fields are later cut out by fixed position.
inline const QString kFornecedor = QStringLiteral("11222333000181");

// A sound key of the issuer `cnpj` (14 digits) for the note `numero`.
inline QString Chave(const QString &cnpj, int numero)
{
    // The parts add up to 43 digits: 6 for state and year-month, 14 for the CNPJ, 5 for model and
    // series, 9 for the number, 1 for the emission type and 8 for the numeric code. Note 4321
    // gives 000004321 and the code 10004321. The number therefore starts at position 25 and the
    // code at 35, which other functions here rely on.
    const QString d43 = QStringLiteral("312603") + cnpj + QStringLiteral("55001") + QString::number(numero).rightJustified(9, u'0') +
                        QStringLiteral("1") + QString::number(10000000 + numero);
    // The 44th digit is the check digit computed over the other 43.
    return d43 + QString::number(cte::DigitoDaChave(d43));
}

// One entry of a distribution answer. Xml is kept as plain text; RetDistribuicao compresses and
// encodes it.
struct Documento {
    qint64 NSU;
    QByteArray Schema; // "resNFe_v1.01.xsd", "procNFe_v4.00.xsd", "resEvento_v1.01.xsd"
    QByteArray Xml;
};

// Makes the summary of a note. The name is escaped, so it may hold an ampersand, but chave, cnpj
// and valor go in as they are. The situation is fixed at 1, so a cancelled or denied note can't be
// told from its summary, only from the code answered for its key.
inline QByteArray Resumo(const QString &chave, const QString &cnpj, const QString &nome, const QString &valor)
{
    return "<resNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><chNFe>" + chave.toLatin1() + "</chNFe><CNPJ>" + cnpj.toLatin1() +
           "</CNPJ><xNome>" + nome.toHtmlEscaped().toUtf8() + "</xNome><IE>123456789</IE><dhEmi>2026-03-05T10:30:00-03:00</dhEmi><tpNF>1</tpNF><vNF>" +
           valor.toLatin1() + "</vNF><digVal>AAAAAAAAAAAAAAAAAAAAAAAAAAA=</digVal><dhRecbto>2026-03-05T10:31:00-03:00</dhRecbto><nProt>131260000000001</nProt>"
                              "<cSitNFe>1</cSitNFe></resNFe>";
}

// ultNSU and maxNSU get the same value, so the answer says that nothing is left to fetch after it.
// The message text tells only 137 apart from the other codes.
inline QByteArray RetDistribuicao(int cStat, const QString &ultNSU, const std::vector<Documento> &documentos)
{
    QByteArray r = "<retDistDFeInt xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><tpAmb>2</tpAmb><verAplic>1.4.0</verAplic><cStat>" +
                   QByteArray::number(cStat) + "</cStat><xMotivo>" + (cStat == 137 ? "Nenhum documento localizado" : "Documento localizado") +
                   "</xMotivo><dhResp>2026-03-05T11:00:00-03:00</dhResp><ultNSU>" + ultNSU.rightJustified(15, u'0').toLatin1() + "</ultNSU><maxNSU>" +
                   ultNSU.rightJustified(15, u'0').toLatin1() + "</maxNSU>";
    // With no documents the batch element is left out altogether instead of being written empty.
    if (!documentos.empty()) {
        r += "<loteDistDFeInt>";
        // Each document is gzipped and then base64 encoded, and its NSU is padded to 15 digits:
        // 101 becomes 000000000000101.
        for (const Documento &d : documentos)
            r += "<docZip NSU=\"" + QByteArray::number(d.NSU).rightJustified(15, '0') + "\" schema=\"" + d.Schema + "\">" + Gzip(d.Xml).toBase64() +
                 "</docZip>";
        r += "</loteDistDFeInt>";
    }
    return r + "</retDistDFeInt>";
}

// The outer 128 says the batch was processed and never changes; cStat goes to the event inside it.
// A refusal set by a test is therefore a refusal of the event, not of the batch.
inline QByteArray RetEvento(int cStat, const QString &chave)
{
    return "<retEnvEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>1</idLote><tpAmb>2</tpAmb><verAplic>AN_1.0</verAplic>"
           "<cOrgao>91</cOrgao><cStat>128</cStat><xMotivo>Lote de evento processado</xMotivo><retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb>"
           "<verAplic>AN_1.0</verAplic><cOrgao>91</cOrgao><cStat>" +
           QByteArray::number(cStat) + "</cStat><xMotivo>Evento</xMotivo><chNFe>" + chave.toLatin1() +
           "</chNFe><tpEvento>210210</tpEvento><nSeqEvento>1</nSeqEvento><dhRegEvento>2026-03-05T11:00:00-03:00</dhRegEvento>"
           "<nProt>891260000000123</nProt></infEvento></retEvento></retEnvEvento>";
}

inline QByteArray Item(int n, const char *grupo, const char *cst, const char *st)
{
    const QByteArray g(grupo);
    QByteArray icms = "<orig>0</orig><CST>" + QByteArray(cst) + "</CST>";
    // Group 60 carries no base, rate or tax of its own here, and just 20 and 70 have the base
    // reduction.
    if (g != "ICMS60")
        icms += "<modBC>3</modBC>" + QByteArray(g == "ICMS20" || g == "ICMS70" ? "<pRedBC>10.00</pRedBC>" : "") +
                "<vBC>100.00</vBC><pICMS>18.00</pICMS><vICMS>18.00</vICMS>";
    // An empty st means no tax substitution; the pointer is read at once, so it must not be null.
    if (*st)
        icms += "<modBCST>4</modBCST><vBCST>130.00</vBCST><pICMSST>18.00</pICMSST><vICMSST>" + QByteArray(st) + "</vICMSST>";
    return "<det nItem=\"" + QByteArray::number(n) + "\"><prod><cProd>P" + QByteArray::number(n) + "</cProd><cEAN>SEM GTIN</cEAN><xProd>Peça &amp; " +
           QByteArray::number(n) + "</xProd><NCM>84212300</NCM><CFOP>5102</CFOP><uCom>UN</uCom><qCom>2.0000</qCom><vUnCom>50.0000000000</vUnCom>"
           "<vProd>100.00</vProd><cEANTrib>SEM GTIN</cEANTrib><uTrib>UN</uTrib><qTrib>2.0000</qTrib><vUnTrib>50.0000000000</vUnTrib>"
           "<vFrete>3.00</vFrete><vSeg>1.50</vSeg><vDesc>2.00</vDesc><indTot>1</indTot></prod><imposto><ICMS><" +
           grupo + ">" + icms + "</" + grupo + "></ICMS><IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>100.00</vBC><pIPI>5.00</pIPI><vIPI>5.00</vIPI>"
           "</IPITrib></IPI><PIS><PISNT><CST>07</CST></PISNT></PIS><COFINS><COFINSNT><CST>07</CST></COFINSNT></COFINS></imposto></det>";
}

// A signed 4.00 procNFe of the supplier to `destinatario`, valid against procNFe_v4.00.xsd: ICMS
// 00, 10, 20, 60 and 70, ST, freight, insurance, discount and three instalments. `mudar` changes
// the note before it is signed.
inline QByteArray NFeAssinada(int numero = 4321, const QByteArray &destinatario = "12345678000191",
                              const std::function<void(QByteArray &)> &mudar = {})
{
    // The Id, cNF and cDV below all come from this key, which keeps them in agreement for any
    // numero.
    const QString chave = Chave(kFornecedor, numero);
    QByteArray nfe = "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" Id=\"NFe" + chave.toLatin1() +
                     "\"><ide><cUF>31</cUF><cNF>" + chave.mid(35, 8).toLatin1() + "</cNF><natOp>Venda</natOp><mod>55</mod><serie>1</serie><nNF>" +
                     QByteArray::number(numero) + "</nNF><dhEmi>2026-03-04T08:00:00-03:00</dhEmi><tpNF>1</tpNF><idDest>1</idDest>"
                     "<cMunFG>3106200</cMunFG><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>" + chave.right(1).toLatin1() +
                     "</cDV><tpAmb>2</tpAmb><finNFe>1</finNFe><indFinal>0</indFinal><indPres>1</indPres><procEmi>0</procEmi><verProc>1.0</verProc>"
                     "</ide><emit><CNPJ>" + kFornecedor.toLatin1() +
                     "</CNPJ><xNome>Fornecedor &amp; Filhos Ltda</xNome><xFant>Fornecedor</xFant><enderEmit><xLgr>Rua A</xLgr><nro>10</nro>"
                     "<xBairro>Centro</xBairro><cMun>3106200</cMun><xMun>Belo Horizonte</xMun><UF>MG</UF><CEP>30110000</CEP>"
                     "<cPais>1058</cPais><xPais>Brasil</xPais></enderEmit><IE>0620000000099</IE><CRT>3</CRT></emit><dest><CNPJ>" +
                     destinatario + "</CNPJ><xNome>Tessela Ltda</xNome><indIEDest>9</indIEDest></dest>";
    nfe += Item(1, "ICMS00", "00", "") + Item(2, "ICMS10", "10", "5.40") + Item(3, "ICMS20", "20", "") + Item(4, "ICMS60", "60", "") +
           Item(5, "ICMS70", "70", "7.20");
    // Sums of the five items: the ICMS base is 400.00 because item 4 has none, and ST is 5.40 +
    // 7.20 = 12.60. The note comes to 500.00 + 15.00 + 7.50 - 10.00 + 25.00 + 12.60 = 550.10, and
    // the instalments 183.36 + 183.37 + 183.37 give the same.
    nfe += "<total><ICMSTot><vBC>400.00</vBC><vICMS>72.00</vICMS><vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP><vBCST>260.00</vBCST>"
           "<vST>12.60</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet><vProd>500.00</vProd><vFrete>15.00</vFrete><vSeg>7.50</vSeg>"
           "<vDesc>10.00</vDesc><vII>0.00</vII><vIPI>25.00</vIPI><vIPIDevol>0.00</vIPIDevol><vPIS>0.00</vPIS><vCOFINS>0.00</vCOFINS>"
           "<vOutro>0.00</vOutro><vNF>550.10</vNF></ICMSTot></total><transp><modFrete>0</modFrete></transp>"
           "<cobr><fat><nFat>4321</nFat></fat><dup><nDup>001</nDup><dVenc>2026-04-04</dVenc><vDup>183.36</vDup></dup>"
           "<dup><nDup>002</nDup><dVenc>2026-05-04</dVenc><vDup>183.37</vDup></dup><dup><nDup>003</nDup><dVenc>2026-06-04</dVenc>"
           "<vDup>183.37</vDup></dup></cobr><pag><detPag><tPag>15</tPag><vPag>550.10</vPag></detPag></pag></infNFe></NFe>";
    // Has to run before signing, since a later change to infNFe would no longer match the
    // signature's digest. The protocol further down keeps the key computed from numero, even if
    // the callback alters the one in the note.
    if (mudar)
        mudar(nfe);
    const auto &c = testsupport::CertificadoDoTitular();
    const QByteArray assinada = nfe::AssinarXml(nfe, QStringLiteral("infNFe"), *nfe::CertificadoDigital::DoPkcs12(c.Pkcs12, c.Senha));
    // The protocol is added around the signed note and lies outside the signed element, so it
    // doesn't disturb the signature.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">" + assinada +
           "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SVRS202603</verAplic><chNFe>" + chave.toLatin1() +
           "</chNFe><dhRecbto>2026-03-04T08:01:00-03:00</dhRecbto><nProt>131260000004321</nProt><digVal>AAAAAAAAAAAAAAAAAAAAAAAAAAA=</digVal>"
           "<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>";
}

// The constructor redirects the nfe and dfe services through free functions, not through the
// object, so two instances alive together would compete for the same addresses. Create it before
// the client makes its first request.
class AutoridadeDFe {
public:
    // One connection per status query of a 50-line answer, several answers a test (a benchmark
    // asks for more).
    explicit AutoridadeDFe(int conexoes = 1000) : servidor_([conexoes] {
        httptest::Options o;
        // Without asking for it, the server would receive no client certificate for Problemas to
        // compare.
        o.askClientCertificate = true;
        o.maxConnections = conexoes;
        return o;
    }())
    {
        // The server's CA must be accepted before any client connects, or the TLS handshake would
        // fail.
        nfe::DefinirAutoridadesDosServicosWeb(servidor_.caFile());
        // Both addresses are set for environment 2, the same tpAmb that the answers carry.
        dfe::DefinirEnderecoDaDistribuicao(2, servidor_.baseUrl() + QStringLiteral("/AN/NFeDistribuicaoDFe"));
        nfe::DefinirEnderecoDoServicoWeb(QStringLiteral("AN"), 2, nfe::ServicoWeb::RecepcaoEvento, servidor_.baseUrl() + QStringLiteral("/AN/NFeRecepcaoEvento4"));
        // Handlers are installed in the constructor's body, when the mutex and reply fields they
        // use already exist. The kind of query is recognised by the tag in the body; the NSU asked
        // for isn't looked at, so the same reply is repeated until a setter changes it.
        servidor_.setHandler("/AN/NFeDistribuicaoDFe", [this](const httptest::Request &r) {
            QMutexLocker l(&mutex_);
            QByteArray corpo;
            if (r.body.contains("<distNSU>"))
                corpo = distribuicao_.isEmpty() ? RetDistribuicao(137, QStringLiteral("0"), {}) : distribuicao_;
            else if (r.body.contains("<consNSU>"))
                corpo = consNSU_.isEmpty() ? RetDistribuicao(137, QStringLiteral("0"), {}) : consNSU_;
            else {
                // Skips the 7 characters of the opening tag and takes the 44 digits of the key.
                const qsizetype a = r.body.indexOf("<chNFe>");
                const QString chave = QString::fromLatin1(r.body.mid(a + 7, 44));
                // A whole reply set for the key wins over a bare code, and a key with neither gets
                // 138. The answers built from a code carry no documents.
                corpo = retornos_.contains(chave) ? retornos_.value(chave) : RetDistribuicao(codigos_.value(chave, 138), QStringLiteral("0"), {});
            }
            return Envelope("nfeDistDFeInteresse", "NFeDistribuicaoDFe", corpo);
        });
        // Echoes the key found in the request, so the client can match the result to its note,
        // with the code currently in evento_.
        servidor_.setHandler("/AN/NFeRecepcaoEvento4", [this](const httptest::Request &r) {
            QMutexLocker l(&mutex_);
            const qsizetype a = r.body.indexOf("<chNFe>");
            return EnvelopeNfe(RetEvento(evento_, QString::fromLatin1(r.body.mid(a + 7, 44))));
        });
    }
    // Runs while servidor_ still exists, so the web service addresses are cleared before the
    // server goes away.
    ~AutoridadeDFe() { nfe::LimparEnderecosDosServicosWeb(); }

    // The distribution's address and the server's certificate, for a client of one's own.
    QString EnderecoDaDistribuicao() const { return servidor_.baseUrl() + QStringLiteral("/AN/NFeDistribuicaoDFe"); }
    QString Autoridade() const { return servidor_.caFile(); }

    // Takes a complete retDistDFeInt, without the SOAP envelope. An empty array brings back the
    // default answer 137.
    void Distribuicao(const QByteArray &retorno)
    {
        QMutexLocker l(&mutex_);
        distribuicao_ = retorno;
    }
    // Setting the same key again replaces its code; a reply given through ConsultaPorChave still
    // takes precedence.
    void CodigoDaChave(const QString &chave, int cStat)
    {
        QMutexLocker l(&mutex_);
        codigos_.insert(chave, cStat);
    }
    void ConsultaPorNSU(const QByteArray &retorno)
    {
        QMutexLocker l(&mutex_);
        consNSU_ = retorno;
    }
    void ConsultaPorChave(const QString &chave, const QByteArray &retorno)
    {
        QMutexLocker l(&mutex_);
        retornos_.insert(chave, retorno);
    }
    // Applies to every event from now on, whatever its key.
    void CodigoDoEvento(int cStat)
    {
        QMutexLocker l(&mutex_);
        evento_ = cStat;
    }

    // The requests: "distNSU", "consChNFe", "consNSU" or "evento", in order.
    std::vector<std::string> Chamados() const
    {
        std::vector<std::string> r;
        // The last case is a fallback: a body with none of the three query tags is counted as an
        // event.
        for (const auto &p : servidor_.requests())
            r.push_back(p.body.contains("<distNSU>")     ? "distNSU"
                        : p.body.contains("<consChNFe>") ? "consChNFe"
                        : p.body.contains("<consNSU>")   ? "consNSU"
                                                          : "evento");
        return r;
    }

    // What the requests broke: the certificate, the action, the schema, the signature.
    std::vector<std::string> Problemas(const QByteArray &certificadoDer) const
    {
        std::vector<std::string> p;
        for (const auto &r : servidor_.requests()) {
            const std::string onde = r.path.toStdString() + ": ";
            // Compared byte for byte in DER form, so a different certificate or none at all is
            // reported.
            if (r.clientCertificate != certificadoDer)
                p.push_back(onde + "certificado do cliente");
            // SOAP 1.2 carries the action as a parameter of Content-Type, not in a separate
            // header.
            if (!r.header("Content-Type").contains("action=\"http://www.portalfiscal.inf.br/nfe/wsdl/"))
                p.push_back(onde + "ação SOAP");
            const bool ev = r.path.endsWith("NFeRecepcaoEvento4");
            const QByteArray raiz = ev ? "envEvento" : "distDFeInt";
            // The space after the root name requires an opening tag with attributes and keeps
            // longer names with the same beginning from matching.
            const qsizetype a = r.body.indexOf("<" + raiz + " "), b = r.body.indexOf("</" + raiz + ">");
            // The 3 counts the characters of the closing tag besides the name: for distDFeInt it
            // is 13 long. If either end is missing, an empty document goes to the schema check.
            const QByteArray doc = a < 0 || b < 0 ? QByteArray() : r.body.mid(a, b + raiz.size() + 3 - a);
            if (!nfe::ValidarContraEsquema(doc, ev ? QStringLiteral("envConfRecebto_v1.00.xsd") : QStringLiteral("distDFeInt_v1.01.xsd")).isEmpty())
                p.push_back(onde + "esquema");
            // Only events are expected to be signed. The search for the word comes first, so
            // verification is skipped when there is no signature.
            if (ev && (!doc.contains("Signature") || !nfe::VerificarAssinaturaXml(doc).Valida))
                p.push_back(onde + "assinatura");
        }
        return p;
    }

private:
    // The body is inserted as XML without escaping, inside Response and Result elements named
    // after the method.
    static httptest::Reply Envelope(const QByteArray &metodo, const QByteArray &servico, const QByteArray &corpo)
    {
        httptest::Reply r;
        r.headers = {{"Content-Type", "application/soap+xml; charset=utf-8"}};
        r.body = "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><" +
                 metodo + "Response xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/" + servico + "\"><" + metodo + "Result>" + corpo + "</" +
                 metodo + "Result></" + metodo + "Response></soap:Body></soap:Envelope>";
        return r;
    }
    // The event service answers with a single nfeResultMsg element, with no method name around it.
    static httptest::Reply EnvelopeNfe(const QByteArray &corpo)
    {
        httptest::Reply r;
        r.headers = {{"Content-Type", "application/soap+xml; charset=utf-8"}};
        r.body = "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
                 "<nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeRecepcaoEvento4\">" +
                 corpo + "</nfeResultMsg></soap:Body></soap:Envelope>";
        return r;
    }

    httptest::Server servidor_;
    // Guards the five reply fields below, which the test writes and the server's handlers read.
    mutable QMutex mutex_;
    // Empty means nothing was set, and the handler then answers 137; the same holds for consNSU_.
    QByteArray distribuicao_;
    QHash<QString, int> codigos_;
    QByteArray consNSU_;
    QHash<QString, QByteArray> retornos_;
    // Starts as 135, event registered and linked to the note, so tests that don't set a code see
    // success.
    int evento_ = 135;
};

// The recorded answer: 50 lines from NSU 101 on. Summaries, full documents, events, notes of the
// company's own root (12345678), a summary and then its full document under another NSU, cancelled and
// denied keys.
inline std::vector<Documento> RespostaGravada(AutoridadeDFe &autoridade, std::vector<std::string> &esperado)
{
    std::vector<Documento> docs;
    for (int i = 0; i < 50; ++i) {
        // The NSUs run from 101 to 150 with no gaps, while the note numbers run from 1000 to 1049.
        const qint64 nsu = 101 + i;
        const int numero = 1000 + i;
        const QString chave = Chave(kFornecedor, numero);
        // The nine digits of the note number inside the key, 000001000 for the first one.
        const std::string fim = chave.mid(25, 9).toStdString();
        QByteArray xml = Resumo(chave, kFornecedor, QStringLiteral("Fornecedor %1").arg(i), QStringLiteral("%1.50").arg(100 + i));
        // Happens at 3, 13, 23, 33 and 43. Events take up an NSU but add nothing to esperado.
        if (i % 10 == 3) { // an event of a note
            docs.push_back({nsu, "resEvento_v1.01.xsd", "<resEvento><chNFe>" + chave.toLatin1() + "</chNFe></resEvento>"});
            continue;
        }
        // Another branch of the company: the root 12345678 is the same but the full CNPJ differs,
        // so ignoring these takes a comparison of the root. They too are absent from esperado,
        // which leaves 40 of the 50 lines expected.
        if (i % 10 == 7) { // a note issued by the company itself
            const QString propria = QStringLiteral("12345678000272");
            docs.push_back({nsu, "resNFe_v1.01.xsd", Resumo(Chave(propria, numero), propria, QStringLiteral("Nós"), QStringLiteral("1.00"))});
            continue;
        }
        // The full note has the same key as the summary it replaces, as both are built from
        // kFornecedor and numero.
        const bool cheio = i % 10 == 5;
        if (cheio)
            xml = NFeAssinada(numero);
        QString status = QStringLiteral("A");
        // The document itself still looks authorised; the status C comes only from the 653
        // answered when this key is queried. The next case does the same with 654 and D.
        if (i == 8) {
            autoridade.CodigoDaChave(chave, 653);
            status = QStringLiteral("C");
        }
        if (i == 9) {
            autoridade.CodigoDaChave(chave, 654);
            status = QStringLiteral("D");
        }
        docs.push_back({nsu, cheio ? "procNFe_v4.00.xsd" : "resNFe_v1.01.xsd", xml});
        // Appends without clearing, in NSU order. The parts are NSU, number, S for a full document
        // or N for a summary, two spaces and the status: "106 000001005 S  A" at 5, "109 000001008
        // N  C" at 8.
        esperado.push_back(QStringLiteral("%1 %2 %3  %4").arg(nsu).arg(QString::fromStdString(fim), cheio ? u"S" : u"N", status).toStdString());
    }
    return docs;
}

} // namespace testdfe
