// A supplier's signed NF-e of 990 items read for the import (the signature verified, the
// recipient checked, the supplier found, every code's product link looked up), beside the same
// bytes parsed by libxml2 and the same 990 links looked up raw; and a distribution answer of 50
// lines asked of a stub on 127.0.0.1 and kept in `DFe`, beside the same exchanges made through
// libcurl alone, the answers parsed by libxml2 and the rows inserted raw.
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "dfe/AutoridadeDFe.h"
#include "dfe/distribuicao/DistribuicaoDFe.h"
#include "dfe/importacao/ImportacaoNFe.h"
#include "nfe/servico/AssinaturaXml.h"
#include "nfe/servico/CertificadoNFe.h"
#include "nfe/support/CertificadoDeTeste.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"
#include "platform/db/SqliteProvider.h"
#include "nfe/xml/EsquemasNfe.h"
#include "platform/net/Curl.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <sqlite3.h>
#include <zlib.h>

namespace dfebench {

using namespace bench_documento;

int itens() { return TamanhoDaBancada(990, 5); }

// The figure's own branch "D9", supplier 99901 and products 9900001 on: it deletes only those.
const QString kFornecedor = QStringLiteral("55666777000181");
constexpr int kNumcad = 99901;
constexpr int kPrimeiroProduto = 9900001;

QByteArray nota()
{
    static const QByteArray n = [] {
        const QString d43 = QStringLiteral("312603") + kFornecedor + QStringLiteral("55001000009901100009901");
        int soma = 0, peso = 2;
        for (int i = d43.size() - 1; i >= 0; --i) {
            soma += d43[i].digitValue() * peso;
            peso = peso == 9 ? 2 : peso + 1;
        }
        const int dv = soma % 11 < 2 ? 0 : 11 - soma % 11;
        const QString chave = d43 + QString::number(dv);
        QByteArray x = "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" Id=\"NFe" + chave.toLatin1() +
                       "\"><ide><cUF>31</cUF><natOp>Venda</natOp><mod>55</mod><serie>1</serie><nNF>9901</nNF><dhEmi>2026-03-04T08:00:00-03:00</dhEmi>"
                       "<tpNF>1</tpNF><finNFe>1</finNFe></ide><emit><CNPJ>" +
                       kFornecedor.toLatin1() +
                       "</CNPJ><xNome>Fornecedor da bancada</xNome><enderEmit><xLgr>Rua A</xLgr><nro>1</nro><xBairro>Centro</xBairro>"
                       "<cMun>3106200</cMun><xMun>Belo Horizonte</xMun><UF>MG</UF><CEP>30110000</CEP></enderEmit><IE>1</IE></emit>"
                       "<dest><CNPJ>98765432000155</CNPJ></dest>";
        for (int i = 1; i <= itens(); ++i)
            x += "<det nItem=\"" + QByteArray::number(i) + "\"><prod><cProd>B" + QByteArray::number(i) +
                 "</cProd><cEAN>SEM GTIN</cEAN><xProd>Item da bancada</xProd><NCM>84212300</NCM><CFOP>5102</CFOP><uCom>UN</uCom>"
                 "<qCom>2.0000</qCom><vUnCom>50.00</vUnCom><vProd>100.00</vProd><indTot>1</indTot></prod><imposto><ICMS><ICMS10><orig>0</orig>"
                 "<CST>10</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.00</pICMS><vICMS>18.00</vICMS><modBCST>4</modBCST><vBCST>130.00</vBCST>"
                 "<pICMSST>18.00</pICMSST><vICMSST>5.40</vICMSST></ICMS10></ICMS><IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>100.00</vBC>"
                 "<pIPI>5.00</pIPI><vIPI>5.00</vIPI></IPITrib></IPI></imposto></det>";
        x += "<total><ICMSTot><vBC>0.00</vBC><vICMS>0.00</vICMS><vBCST>0.00</vBCST><vST>0.00</vST><vProd>0.00</vProd><vFrete>0.00</vFrete>"
             "<vSeg>0.00</vSeg><vDesc>0.00</vDesc><vIPI>0.00</vIPI><vOutro>0.00</vOutro><vNF>100.00</vNF></ICMSTot></total>"
             "<cobr><dup><nDup>001</nDup><dVenc>2026-04-04</dVenc><vDup>100.00</vDup></dup></cobr></infNFe></NFe>";
        const auto &c = testsupport::CertificadoDoTitular();
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">" +
               nfe::AssinarXml(x, QStringLiteral("infNFe"), *nfe::CertificadoDigital::DoPkcs12(c.Pkcs12, c.Senha)) + "</nfeProc>";
    }();
    return n;
}

void limpar(db::Connection &c)
{
    c.execute(QStringLiteral("delete from REFFOR where FORNECEDOR = 99901"));
    c.execute(QStringLiteral("delete from REF where Numref >= 9900001 and Numref <= 9901000"));
    c.execute(QStringLiteral("delete from CADASTRO where NUMCAD = 99901"));
    c.execute(QStringLiteral("delete from FILIAL where FILIAL = 'D9'"));
}

void preparar(db::Connection &c)
{
    limpar(c);
    c.beginTransaction();
    c.execute(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, ESTADO, RaizCNPJ, ESTAB, AmbienteNFe20) values ('D9', 'Bancada DF-e', 'MG', "
                             "'98765432', '000155', '2')"));
    c.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) values (99901, 'Fornecedor da bancada', '%1')").arg(kFornecedor));
    for (int i = 1; i <= itens(); ++i) {
        db::Params p;
        p.add(db::Param(QStringLiteral("N"))).setValue(kPrimeiroProduto + i - 1);
        p.add(db::Param(QStringLiteral("C"))).setValue(QStringLiteral("B%1").arg(i));
        c.execute(QStringLiteral("insert into REF (Numref, Ident, Unidade, CodICMS) values (:N, 'Item da bancada', 'UN', '10')"), p);
        c.execute(QStringLiteral("insert into REFFOR (NUMREF, FORNECEDOR, CODREF, SITUACAO) values (:N, 99901, :C, 'A')"), p);
    }
    c.commit();
}

void ler(benchmark::State &estado)
{
    TConexaoDoDocumento conexao;
    db::Connection &c = ModuloDados->Empresa;
    preparar(c);
    dfe::PedidoDaImportacao pedido;
    pedido.Filial = dfe::LerFilialDFe(c, QStringLiteral("D9"));
    pedido.Local = QStringLiteral("D99");
    pedido.Xml = nota();
    for (auto _ : estado) {
        const dfe::DadosDaImportacao d = dfe::LerXML(c, pedido, {}, {});
        if (int(d.Itens.size()) != itens()) {
            estado.SkipWithError("itens não lidos");
            break;
        }
        benchmark::DoNotOptimize(d.Itens.back().Numref);
    }
    limpar(c);
}

// The floor: the bytes parsed, each det's code taken, its link and product code selected.
void piso(benchmark::State &estado)
{
    TConexaoDoDocumento conexao;
    db::Connection &c = ModuloDados->Empresa;
    preparar(c);
    const QByteArray bytes = nota();
    const auto filho = [](xmlNodePtr n, const char *nome) {
        for (xmlNodePtr f = n ? n->children : nullptr; f; f = f->next)
            if (f->type == XML_ELEMENT_NODE && xmlStrEqual(f->name, BAD_CAST nome))
                return f;
        return xmlNodePtr(nullptr);
    };
    for (auto _ : estado) {
        xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr, XML_PARSE_NONET);
        xmlNodePtr inf = filho(filho(xmlDocGetRootElement(doc), "NFe"), "infNFe");
        qint64 soma = 0;
        for (xmlNodePtr det = inf ? inf->children : nullptr; det; det = det->next) {
            if (det->type != XML_ELEMENT_NODE || !xmlStrEqual(det->name, BAD_CAST "det"))
                continue;
            xmlChar *codigo = xmlNodeGetContent(filho(filho(det, "prod"), "cProd"));
            db::Dataset d;
            d.setConnection(&c);
            d.setLockType(db::LockType::ReadOnly);
            d.setSql(QStringLiteral("select rf.NUMREF, r.CODICMS from REFFOR rf left join REF r on r.NUMREF = rf.NUMREF "
                                    "where rf.FORNECEDOR = :F and rf.CODREF = :C"));
            d.paramByName(QStringLiteral("F")).setValue(kNumcad);
            d.paramByName(QStringLiteral("C")).setValue(QString::fromUtf8(reinterpret_cast<const char *>(codigo)));
            d.open();
            soma += d.field(0).value().toLongLong();
            xmlFree(codigo);
        }
        xmlFreeDoc(doc);
        benchmark::DoNotOptimize(soma);
    }
    limpar(c);
}

// The distribution's figure: branch "D8" of the recorded answer's root (12345678), its rows
// and hours deleted before each pass, outside the clock.
namespace distribuicao {

void limpar(db::Connection &c)
{
    c.execute(QStringLiteral("delete from DFe where Filial = 'D8'"));
    c.execute(QStringLiteral("delete from HoraBuscaDFe where Filial = 'D8'"));
    c.execute(QStringLiteral("update FILIAL set ultNSURecebido = null where FILIAL = 'D8'"));
}

void preparar(db::Connection &c)
{
    c.execute(QStringLiteral("delete from FILIAL where FILIAL = 'D8'"));
    c.execute(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, ESTADO, RaizCNPJ, ESTAB, AmbienteNFe20) values ('D8', 'Bancada DF-e', 'MG', "
                             "'12345678', '000191', '2')"));
    limpar(c);
}

void desfazer(db::Connection &c)
{
    limpar(c);
    c.execute(QStringLiteral("delete from FILIAL where FILIAL = 'D8'"));
}

std::shared_ptr<const nfe::CertificadoDigital> certificado()
{
    const auto &c = testsupport::CertificadoDoTitular();
    return nfe::CertificadoDigital::DoPkcs12(c.Pkcs12, c.Senha);
}

// The stub with the recorded answer; a new one for each run, each pass 46 connections.
struct Autoridade {
    testdfe::AutoridadeDFe servico{1 << 30};
    std::vector<std::string> esperado;
    Autoridade()
    {
        nfe::DefinirPastaDosEsquemasNfe(QStringLiteral(TESSELA_BENCH_FONTE "/data/nfe/nfe-4.00-PL_010_V1.30"));
        servico.Distribuicao(testdfe::RetDistribuicao(138, QStringLiteral("150"), testdfe::RespostaGravada(servico, esperado)));
    }
};

void buscar(benchmark::State &estado)
{
    TConexaoDoDocumento conexao;
    db::Connection &c = ModuloDados->Empresa;
    preparar(c);
    Autoridade autoridade;
    const dfe::ServicoDFe servico(certificado());
    QDateTime agora(QDate(2026, 3, 5), QTime(11, 0));
    for (auto _ : estado) {
        estado.PauseTiming();
        limpar(c);
        agora = agora.addSecs(7200);
        estado.ResumeTiming();
        const auto r = dfe::BuscarNovosDocumentos(c, servico, {QStringLiteral("D8"), agora, {}, {}});
        if (r.Inseridas != int(autoridade.esperado.size()) || r.UltimoNSU != u"150") {
            estado.SkipWithError(r.Mensagens.join(u' ').toStdString().c_str());
            break;
        }
    }
    desfazer(c);
}

// One POST through libcurl as the program's client sets it (the server's certificate trusted,
// the holder's PKCS#12 presented), on the pass's one handle: the stub closes every connection,
// and the handle resumes its TLS session on the next.
QByteArray postar(const net::Curl &api, CURL *h, const QByteArray &url, const QByteArray &ca, const nfe::CertificadoDigital &cert,
                  const QByteArray &corpo)
{
    static const char *const kAcao =
        "Content-Type: application/soap+xml; charset=utf-8; action=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeDistribuicaoDFe/nfeDistDFeInteresse\"";
    curl_slist *cabecalhos = api.slist_append(api.slist_append(nullptr, kAcao), "Expect:");
    QByteArray resposta;
    curl_blob p12{const_cast<char *>(cert.Pkcs12().constData()), size_t(cert.Pkcs12().size()), CURL_BLOB_NOCOPY};
    api.easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    api.easy_setopt(h, CURLOPT_URL, url.constData());
    api.easy_setopt(h, CURLOPT_CAINFO, ca.constData());
    api.easy_setopt(h, CURLOPT_SSLCERT_BLOB, &p12);
    api.easy_setopt(h, CURLOPT_SSLCERTTYPE, "P12");
    api.easy_setopt(h, CURLOPT_KEYPASSWD, cert.SenhaUtf8().constData());
    api.easy_setopt(h, CURLOPT_HTTPHEADER, cabecalhos);
    api.easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(corpo.size()));
    api.easy_setopt(h, CURLOPT_POSTFIELDS, corpo.constData());
    api.easy_setopt(h, CURLOPT_WRITEFUNCTION, +[](char *d, size_t n, size_t m, void *u) {
        static_cast<QByteArray *>(u)->append(d, qsizetype(n * m));
        return n * m;
    });
    api.easy_setopt(h, CURLOPT_WRITEDATA, &resposta);
    api.easy_perform(h);
    api.slist_free_all(cabecalhos);
    return resposta;
}

QByteArray envelope(const QByteArray &mensagem)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
           "<nfeDistDFeInteresse xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeDistribuicaoDFe\"><nfeDadosMsg>" +
           mensagem + "</nfeDadosMsg></nfeDistDFeInteresse></soap12:Body></soap12:Envelope>";
}

xmlNodePtr procurar(xmlNodePtr n, const char *nome)
{
    for (; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST nome))
            return n;
        if (xmlNodePtr f = procurar(n->children, nome))
            return f;
    }
    return nullptr;
}

QByteArray gunzip(const QByteArray &z)
{
    z_stream s{};
    inflateInit2(&s, 16 + MAX_WBITS);
    QByteArray saida(z.size() * 8 + 256, '\0');
    s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(z.constData()));
    s.avail_in = uInt(z.size());
    s.next_out = reinterpret_cast<Bytef *>(saida.data());
    s.avail_out = uInt(saida.size());
    inflate(&s, Z_FINISH);
    saida.resize(qsizetype(s.total_out));
    inflateEnd(&s);
    return saida;
}

// The text after `abre` up to `fecha`.
QByteArray trecho(const QByteArray &xml, const QByteArray &abre, const QByteArray &fecha)
{
    const qsizetype a = xml.indexOf(abre);
    const qsizetype b = a < 0 ? -1 : xml.indexOf(fecha, a + abre.size());
    return b < 0 ? QByteArray() : xml.mid(a + abre.size(), b - a - abre.size());
}

// The floor: the same 46 messages posted to the stub on one handle, the answer's lines unpacked and each
// note's status read by libxml2, the 40 rows looked up and inserted by the engine in one
// transaction, the statements prepared once.
void piso(benchmark::State &estado)
{
    TConexaoDoDocumento conexao;
    db::Connection &c = ModuloDados->Empresa;
    preparar(c);
    Autoridade autoridade;
    const auto cert = certificado();
    const net::Curl &api = *net::curl();
    const QByteArray url = autoridade.servico.EnderecoDaDistribuicao().toUtf8(), ca = autoridade.servico.Autoridade().toLocal8Bit();
    const dfe::ContextoDFe contexto{2, QStringLiteral("12345678000191"), QStringLiteral("31"), {}};
    const QByteArray pedido = envelope(dfe::MontarDistNSU(contexto, QStringLiteral("0")));
    sqlite3 *db = db::sqlite::handleOf(c.session());
    sqlite3_stmt *achar = nullptr, *inserir = nullptr, *nsu = nullptr;
    sqlite3_prepare_v2(db, "SELECT id FROM DFe WHERE Filial = 'D8' AND (NSU = ? OR Chave = ?)", -1, &achar, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO DFe (NSU, Chave, Modelo, Filial, CienciaConfirmada, CNPJ, Nome, \"Emissão\", Valor, Status) "
                           "VALUES (?, ?, ?, 'D8', ?, ?, ?, ?, ?, ?)", -1, &inserir, nullptr);
    sqlite3_prepare_v2(db, "UPDATE FILIAL SET ultNSURecebido = ? WHERE FILIAL = 'D8'", -1, &nsu, nullptr);
    struct Linha {
        qint64 NSU;
        bool cheio;
        QByteArray xml, chave, status;
    };
    const auto texto = [](sqlite3_stmt *s, int i, const QByteArray &t) { sqlite3_bind_text(s, i, t.constData(), int(t.size()), SQLITE_TRANSIENT); };
    for (auto _ : estado) {
        estado.PauseTiming();
        limpar(c);
        estado.ResumeTiming();
        CURL *h = api.easy_init();
        const QByteArray resposta = postar(api, h, url, ca, *cert, pedido);
        xmlDocPtr doc = xmlReadMemory(resposta.constData(), int(resposta.size()), nullptr, "UTF-8", XML_PARSE_NONET);
        std::vector<Linha> linhas;
        for (xmlNodePtr z = procurar(xmlDocGetRootElement(doc), "docZip"); z; z = z->next) {
            xmlChar *n = xmlGetProp(z, BAD_CAST "NSU"), *esquema = xmlGetProp(z, BAD_CAST "schema"), *conteudo = xmlNodeGetContent(z);
            Linha l{QByteArray(reinterpret_cast<const char *>(n)).toLongLong(), xmlStrncmp(esquema, BAD_CAST "procNFe", 7) == 0,
                    gunzip(QByteArray::fromBase64(QByteArray(reinterpret_cast<const char *>(conteudo)))), {}, "A"};
            if (xmlStrncmp(esquema, BAD_CAST "resEvento", 9) != 0) {
                const qsizetype a = l.xml.indexOf("<chNFe>");
                l.chave = a < 0 ? QByteArray() : l.xml.mid(a + 7, 44);
            }
            xmlFree(n);
            xmlFree(esquema);
            xmlFree(conteudo);
            if (l.chave.size() == 44) {
                const QByteArray st = postar(api, h, url, ca, *cert, envelope(dfe::MontarConsChNFe(contexto, QString::fromLatin1(l.chave))));
                xmlDocPtr d = xmlReadMemory(st.constData(), int(st.size()), nullptr, "UTF-8", XML_PARSE_NONET);
                xmlChar *cStat = xmlNodeGetContent(procurar(xmlDocGetRootElement(d), "cStat"));
                l.status = xmlStrEqual(cStat, BAD_CAST "653") ? "C" : xmlStrEqual(cStat, BAD_CAST "654") ? "D" : "A";
                xmlFree(cStat);
                xmlFreeDoc(d);
            }
            linhas.push_back(std::move(l));
        }
        xmlFreeDoc(doc);
        api.easy_cleanup(h);
        int inseridas = 0;
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (const Linha &l : linhas) {
            const QByteArray cnpj = trecho(l.xml, "<CNPJ>", "</CNPJ>");
            if (l.chave.size() != 44 || cnpj.startsWith("12345678"))
                continue;
            sqlite3_bind_int64(achar, 1, l.NSU);
            texto(achar, 2, l.chave);
            const bool existe = sqlite3_step(achar) == SQLITE_ROW;
            sqlite3_reset(achar);
            if (existe)
                continue;
            sqlite3_bind_int64(inserir, 1, l.NSU);
            texto(inserir, 2, l.chave);
            texto(inserir, 3, l.chave.mid(20, 2));
            texto(inserir, 4, l.cheio ? "S" : "N");
            texto(inserir, 5, cnpj);
            texto(inserir, 6, trecho(l.xml, "<xNome>", "</xNome>"));
            texto(inserir, 7, trecho(l.xml, "<dhEmi>", "</dhEmi>").left(10) + " 00:00:00");
            sqlite3_bind_double(inserir, 8, trecho(l.xml, "<vNF>", "</vNF>").toDouble());
            texto(inserir, 9, l.status);
            inseridas += sqlite3_step(inserir) == SQLITE_DONE;
            sqlite3_reset(inserir);
        }
        texto(nsu, 1, QByteArray::number(linhas.empty() ? 0 : linhas.back().NSU));
        sqlite3_step(nsu);
        sqlite3_reset(nsu);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        if (inseridas != int(autoridade.esperado.size())) {
            estado.SkipWithError("linhas não inseridas");
            break;
        }
    }
    sqlite3_finalize(achar);
    sqlite3_finalize(inserir);
    sqlite3_finalize(nsu);
    desfazer(c);
}

} // namespace distribuicao

} // namespace dfebench

void RegistrarBenchmarksDoDFe()
{
    RegistrarComPiso("DFe/LerNFeDe990Itens", dfebench::ler, dfebench::piso);
    RegistrarComPiso("DFe/RespostaDe50Linhas", dfebench::distribuicao::buscar, dfebench::distribuicao::piso);
}
