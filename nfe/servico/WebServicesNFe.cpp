#include "nfe/servico/WebServicesNFe.h"

#include "Repositorio/core/Excecoes.h"
#include "nfe/servico/CertificadoNFe.h"
#include "platform/net/Error.h"
#include "platform/net/HttpClient.h"
#include "platform/settings/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QUrl>
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace nfe {

namespace {

constexpr DescricaoDoServicoWeb wsKServicos[] = {
    {ServicoWeb::Autorizacao, "NFeAutorizacao4", "nfeAutorizacaoLote"},
    {ServicoWeb::RetornoAutorizacao, "NFeRetAutorizacao4", "nfeRetAutorizacaoLote"},
    {ServicoWeb::ConsultaProtocolo, "NFeConsultaProtocolo4", "nfeConsultaNF"},
    {ServicoWeb::StatusServico, "NFeStatusServico4", "nfeStatusServicoNF"},
    {ServicoWeb::Inutilizacao, "NFeInutilizacao4", "nfeInutilizacaoNF"},
    {ServicoWeb::RecepcaoEvento, "NFeRecepcaoEvento4", "nfeRecepcaoEvento"},
    {ServicoWeb::Recepcao2, "NfeRecepcao2", "nfeRecepcaoLote2"},
    {ServicoWeb::RetRecepcao2, "NfeRetRecepcao2", "nfeRetRecepcao2"},
};

QHash<QString, QString> &wsEnderecosDefinidos()
{
    static QHash<QString, QString> h;
    return h;
}

QString &wsAutoridadesDefinidas()
{
    static QString a;
    return a;
}

QString wsChaveDoEndereco(const QString &sigla, int ambiente, ServicoWeb servico)
{
    return QStringLiteral("%1.%2.%3").arg(sigla.trimmed().toUpper()).arg(ambiente).arg(QString::fromLatin1(DescricaoDoServico(servico).Nome));
}

QString wsTexto(const xmlChar *t) { return t ? QString::fromUtf8(reinterpret_cast<const char *>(t)) : QString(); }

xmlNodePtr wsFilho(xmlNodePtr no, const char *nome)
{
    for (xmlNodePtr n = no ? no->children : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST nome))
            return n;
    return nullptr;
}

xmlNodePtr wsProcurar(xmlNodePtr no, const char *nome)
{
    for (xmlNodePtr n = no; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (xmlStrEqual(n->name, BAD_CAST nome))
            return n;
        if (xmlNodePtr f = wsProcurar(n->children, nome))
            return f;
    }
    return nullptr;
}

QString wsConteudo(xmlNodePtr no)
{
    if (!no)
        return {};
    xmlChar *c = xmlNodeGetContent(no);
    QString s = wsTexto(c).trimmed();
    xmlFree(c);
    return s;
}

QByteArray wsSerializar(xmlDocPtr doc, xmlNodePtr no)
{
    xmlBufferPtr buf = xmlBufferCreate();
    xmlNodeDump(buf, doc, no, 0, 0);
    QByteArray b(reinterpret_cast<const char *>(xmlBufferContent(buf)), xmlBufferLength(buf));
    xmlBufferFree(buf);
    return b;
}

QByteArray wsSemDeclaracao(QByteArray xml)
{
    xml = xml.trimmed();
    if (xml.startsWith("<?xml")) {
        const qsizetype fim = xml.indexOf("?>");
        xml = fim < 0 ? QByteArray() : xml.mid(fim + 2).trimmed();
    }
    return xml;
}

}

std::span<const DescricaoDoServicoWeb> ServicosWeb() { return wsKServicos; }

const DescricaoDoServicoWeb &DescricaoDoServico(ServicoWeb servico)
{
    for (const auto &d : wsKServicos)
        if (d.Servico == servico)
            return d;
    return wsKServicos[0];
}

QString EnderecoDoServicoWeb(const QString &sigla, int ambiente, ServicoWeb servico)
{
    return EnderecoDaInstalacao(QStringLiteral("NFe"), wsChaveDoEndereco(sigla, ambiente, servico));
}

QString EnderecoDaInstalacao(const QString &secao, const QString &chave)
{
    QString endereco = wsEnderecosDefinidos().value(secao + u'/' + chave);
    if (endereco.isEmpty()) {
        const settings::IniFile ini(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tessela.instalacao.ini")));
        endereco = ini.value(secao, chave).trimmed();
    }
    if (endereco.isEmpty())
        throw EErro(QStringLiteral("O endereço do serviço da SEFAZ \"%1\" não está configurado na instalação ([%2] %1).").arg(chave, secao));
    if (QUrl(endereco).scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        throw EErro(QStringLiteral("O endereço do serviço da SEFAZ \"%1\" precisa ser https.").arg(chave));
    return endereco;
}

void DefinirEnderecoDaInstalacao(const QString &secao, const QString &chave, const QString &endereco)
{
    if (endereco.isEmpty())
        wsEnderecosDefinidos().remove(secao + u'/' + chave);
    else
        wsEnderecosDefinidos().insert(secao + u'/' + chave, endereco);
}

void DefinirEnderecoDoServicoWeb(const QString &sigla, int ambiente, ServicoWeb servico, const QString &endereco)
{
    DefinirEnderecoDaInstalacao(QStringLiteral("NFe"), wsChaveDoEndereco(sigla, ambiente, servico), endereco);
}

void LimparEnderecosDosServicosWeb()
{
    wsEnderecosDefinidos().clear();
    wsAutoridadesDefinidas().clear();
}

void DefinirAutoridadesDosServicosWeb(const QString &arquivoPem) { wsAutoridadesDefinidas() = arquivoPem; }
QString AutoridadesDosServicosWeb() { return wsAutoridadesDefinidas(); }

QByteArray EnvelopeSoap12(ServicoWeb servico, const QByteArray &mensagem)
{
    const QByteArray ns = QByteArray("http://www.portalfiscal.inf.br/nfe/wsdl/") + DescricaoDoServico(servico).Nome;
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
           "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body><nfeDadosMsg xmlns=\"" +
           ns + "\">" + wsSemDeclaracao(mensagem) + "</nfeDadosMsg></soap12:Body></soap12:Envelope>";
}

RespostaSoap ChamarServicoWeb(ServicoWeb servico, const ContextoDoServico &contexto, const CertificadoDigital *certificado,
                              const QByteArray &mensagem)
{
    const auto &d = DescricaoDoServico(servico);
    const QString endereco = EnderecoDoServicoWeb(contexto.Servico, contexto.Ambiente, servico);
    const QByteArray acao = QByteArray("http://www.portalfiscal.inf.br/nfe/wsdl/") + d.Nome + '/' + d.Metodo;
    return ChamarSoap12(endereco, acao, EnvelopeSoap12(servico, mensagem), contexto.Proxy, certificado, "nfeResultMsg",
                        QString::fromLatin1(d.Nome));
}

RespostaSoap ChamarSoap12(const QString &endereco, const QByteArray &acao, const QByteArray &envelope, const ProxyDoServico &proxy,
                          const CertificadoDigital *certificado, const char *resultadoDoCorpo, const QString &nomeDoServico)
{
    RespostaSoap r;
    r.Envelope = envelope;
    net::ClientSettings s;
    s.caFile = wsAutoridadesDefinidas();
    s.connectTimeoutSeconds = 15;
    s.timeoutSeconds = 60;
    if (certificado) {
        s.clientPkcs12 = certificado->Pkcs12();
        s.clientPkcs12Password = certificado->SenhaUtf8();
    }
    s.proxy = proxy.Endereco;
    s.proxyUser = proxy.Usuario;
    s.proxyPassword = proxy.Senha;
    net::Response resposta;
    try {
        resposta = net::HttpClient(s).post(endereco, {{"Content-Type", "application/soap+xml; charset=utf-8; action=\"" + acao + '"'}},
                                           r.Envelope);
    } catch (const net::Error &e) {
        r.Erro = e.message();
        return r;
    }
    xmlDocPtr doc = xmlReadMemory(resposta.body.constData(), int(resposta.body.size()), nullptr, "UTF-8", XML_PARSE_NONET);
    xmlNodePtr resultado = doc ? wsProcurar(xmlDocGetRootElement(doc), resultadoDoCorpo) : nullptr;
    xmlNodePtr elemento = nullptr;
    for (xmlNodePtr n = resultado ? resultado->children : nullptr; n && !elemento; n = n->next)
        if (n->type == XML_ELEMENT_NODE)
            elemento = n;
    if (elemento) {
        // Its namespace declared on it, so the text stands alone.
        xmlReconciliateNs(doc, elemento);
        xmlNodePtr copia = xmlDocCopyNode(elemento, doc, 1);
        if (!copia->nsDef && copia->ns)
            xmlNewNs(copia, copia->ns->href, copia->ns->prefix);
        r.Retorno = wsSerializar(doc, copia);
        xmlFreeNode(copia);
        r.Respondeu = true;
    } else {
        r.Ilegivel = resposta.ok();
        r.Erro = QStringLiteral("a resposta de %1 (HTTP %2) não trouxe o resultado do serviço %3")
                     .arg(QUrl(endereco).host())
                     .arg(resposta.status)
                     .arg(nomeDoServico);
    }
    xmlFreeDoc(doc);
    return r;
}

RetornoDoServico LerRetornoDoServico(const QByteArray &xml)
{
    RetornoDoServico r;
    xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), nullptr, "UTF-8", XML_PARSE_NONET);
    if (!doc)
        return r;
    xmlNodePtr raiz = xmlDocGetRootElement(doc);
    bool ok = false;
    r.cStat = wsConteudo(wsFilho(raiz, "cStat")).toInt(&ok);
    r.Lido = ok;
    r.xMotivo = wsConteudo(wsFilho(raiz, "xMotivo"));
    r.nRec = wsConteudo(wsProcurar(raiz ? raiz->children : nullptr, "nRec"));
    if (xmlNodePtr prot = wsProcurar(raiz, "protNFe")) {
        xmlNodePtr inf = wsFilho(prot, "infProt");
        r.TemProtocolo = inf != nullptr;
        r.cStatDoProtocolo = wsConteudo(wsFilho(inf, "cStat")).toInt();
        r.xMotivoDoProtocolo = wsConteudo(wsFilho(inf, "xMotivo"));
        r.nProt = wsConteudo(wsFilho(inf, "nProt"));
        r.dhRecbto = wsConteudo(wsFilho(inf, "dhRecbto"));
        r.chNFe = wsConteudo(wsFilho(inf, "chNFe"));
        xmlNodePtr copia = xmlDocCopyNode(prot, doc, 1);
        if (!copia->nsDef && copia->ns)
            xmlNewNs(copia, copia->ns->href, nullptr);
        r.protNFe = wsSerializar(doc, copia);
        xmlFreeNode(copia);
    }
    xmlFreeDoc(doc);
    return r;
}

QByteArray MontarNfeProc(const QByteArray &nfeAssinada, const QByteArray &protNFe, const QByteArray &versao)
{
    QByteArray nfe = nfeAssinada.trimmed();
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"" + versao + "\">\r\n" + nfe +
           "\r\n" + protNFe + "\r\n</nfeProc>\r\n";
}

QString PrimeiroValorDoXml(const QByteArray &xml, const char *elemento)
{
    xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), nullptr, "UTF-8", XML_PARSE_NONET | XML_PARSE_HUGE);
    if (!doc)
        return {};
    const QString v = wsConteudo(wsProcurar(xmlDocGetRootElement(doc), elemento));
    xmlFreeDoc(doc);
    return v;
}

QString ChaveDoXml(const QByteArray &xml)
{
    const qsizetype i = xml.indexOf("Id=\"NFe");
    if (i < 0)
        return {};
    const QByteArray chave = xml.mid(i + 7, 44);
    for (char c : chave)
        if (c < '0' || c > '9')
            return {};
    return chave.size() == 44 ? QString::fromLatin1(chave) : QString();
}

} // namespace nfe
