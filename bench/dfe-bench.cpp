// A supplier's signed NF-e of 990 items read for the import (the signature verified, the
// recipient checked, the supplier found, every code's product link looked up), beside the same
// bytes parsed by libxml2 and the same 990 links looked up raw.
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "dfe/importacao/ImportacaoNFe.h"
#include "nfe/servico/AssinaturaXml.h"
#include "nfe/servico/CertificadoNFe.h"
#include "nfe/support/CertificadoDeTeste.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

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

} // namespace dfebench

void RegistrarBenchmarksDoDFe()
{
    RegistrarComPiso("DFe/LerNFeDe990Itens", dfebench::ler, dfebench::piso);
}
