// A supplier's signed NF-e of 990 items read for the import (the signature verified, the
// recipient checked, the supplier found, every code's product link looked up), beside the same
// bytes parsed by libxml2 and the same 990 links looked up raw; the same note imported whole as
// a payable, beside the rows it wrote inserted again raw; and a distribution answer of 50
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
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "platform/db/SqliteProvider.h"
#include "nfe/xml/EsquemasNfe.h"
#include "platform/net/Curl.h"
#include "platform/ui/Modal.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"

#include <QDialog>
#include <QFile>

#include <memory>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <sqlite3.h>
#include <zlib.h>

namespace dfebench {

using namespace bench_documento;

// Every loop, total and check takes its count from here, so the note, the seeded links and the
// expected results agree. The cleanup range in `limpar` ends at 9901000, which is room for 1000
// products counted from 9900001; a larger count would need that range widened too.
int itens() { return TamanhoDaBancada(990, 5); }

// The figure's own branch "D9", supplier 99901 and products 9900001 on: it deletes only those.
const QString kFornecedor = QStringLiteral("55666777000181");
// The SQL text in `limpar`, `preparar` and `limparImportacao` writes this number out literally,
// and `limpar` does the same with the first product's. Changing a constant alone would make the
// floors look for a supplier or products that were never seeded.
constexpr int kNumcad = 99901;
constexpr int kPrimeiroProduto = 9900001;

// Builds the 44-digit access key: 43 fixed digits and a modulo 11 check digit. The supplier's CNPJ
// sits at positions 6 to 19, the model 55 at 20 and the eight-digit code at 35, which is where
// `nota` cuts it out again. The result is the same on each call, so the note, the request and the
// cleanup can each ask for it.
QString chaveDaNota()
{
    // 6 + 14 + 23 characters make the 43 digits the check digit is computed over. The pieces must
    // keep these lengths, because `nota` reads the code and the check digit back by position.
    const QString d43 = QStringLiteral("312603") + kFornecedor + QStringLiteral("55001000009901100009901");
    int soma = 0, peso = 2;
    // The weights run from the last digit to the first as 2, 3, ... 9 and then start at 2 again.
    for (int i = d43.size() - 1; i >= 0; --i) {
        soma += d43[i].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    // Remainders 0 and 1 both give digit 0, since 11 minus them would not fit in one digit. For
    // this key the weighted sum is 665, the remainder by 11 is 5 and the digit is 6.
    const int dv = soma % 11 < 2 ? 0 : 11 - soma % 11;
    return d43 + QString::number(dv);
}

// Returns the whole signed note with its protocol. It is built and signed once per process and
// then handed out as a shared copy, so a benchmark that calls it before its loop keeps the
// building out of the clock, and all of them read identical bytes.
QByteArray nota()
{
    static const QByteArray n = [] {
        const QString chave = chaveDaNota();
        // The namespace is declared on `NFe` itself, and `nfeProc` later declares the same one.
        // The signed `infNFe` therefore canonicalizes to the same bytes alone and inside the
        // wrapper, and the signature still verifies there.
        QByteArray x = "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" Id=\"NFe" + chave.toLatin1() +
                       "\"><ide><cUF>31</cUF><cNF>" + chave.mid(35, 8).toLatin1() + "</cNF><natOp>Venda</natOp><mod>55</mod><serie>1</serie>"
                       "<nNF>9901</nNF><dhEmi>2026-03-04T08:00:00-03:00</dhEmi><tpNF>1</tpNF><idDest>1</idDest><cMunFG>3106200</cMunFG>"
                       "<tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>" + chave.right(1).toLatin1() + "</cDV><tpAmb>2</tpAmb><finNFe>1</finNFe>"
                       "<indFinal>0</indFinal><indPres>1</indPres><procEmi>0</procEmi><verProc>1.0</verProc></ide><emit><CNPJ>" +
                       kFornecedor.toLatin1() +
                       "</CNPJ><xNome>Fornecedor da bancada</xNome><enderEmit><xLgr>Rua A</xLgr><nro>1</nro><xBairro>Centro</xBairro>"
                       "<cMun>3106200</cMun><xMun>Belo Horizonte</xMun><UF>MG</UF><CEP>30110000</CEP></enderEmit><IE>0620000000099</IE>"
                       "<CRT>3</CRT></emit><dest><CNPJ>98765432000155</CNPJ><xNome>Bancada</xNome><indIEDest>9</indIEDest></dest>";
        // Item i carries the supplier's code "B" + i, the same text `preparar` stores in CODREF.
        // This match is what lets the import and the floors find a product for each item.
        for (int i = 1; i <= itens(); ++i)
            x += "<det nItem=\"" + QByteArray::number(i) + "\"><prod><cProd>B" + QByteArray::number(i) +
                 "</cProd><cEAN>SEM GTIN</cEAN><xProd>Item da bancada</xProd><NCM>84212300</NCM><CFOP>5102</CFOP><uCom>UN</uCom>"
                 "<qCom>2.0000</qCom><vUnCom>50.00</vUnCom><vProd>100.00</vProd><cEANTrib>SEM GTIN</cEANTrib><uTrib>UN</uTrib>"
                 "<qTrib>2.0000</qTrib><vUnTrib>50.00</vUnTrib><indTot>1</indTot></prod><imposto><ICMS><ICMS10><orig>0</orig>"
                 "<CST>10</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.00</pICMS><vICMS>18.00</vICMS><modBCST>4</modBCST><vBCST>130.00</vBCST>"
                 "<pICMSST>18.00</pICMSST><vICMSST>5.40</vICMSST></ICMS10></ICMS><IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>100.00</vBC>"
                 "<pIPI>5.00</pIPI><vIPI>5.00</vIPI></IPITrib></IPI><PIS><PISNT><CST>07</CST></PISNT></PIS><COFINS><COFINSNT><CST>07</CST>"
                 "</COFINSNT></COFINS></imposto></det>";
        // the totals agree with the items (100.00 and 5.00 of IPI each), as the editor checks them
        const QByteArray vProd = QByteArray::number(itens() * 100) + ".00", vIPI = QByteArray::number(itens() * 5) + ".00",
                         vNF = QByteArray::number(itens() * 105) + ".00";
        // With 990 items the values are 99000.00 of products, 4950.00 of IPI and 103950.00 for the
        // note. The single instalment and the payment repeat the note's value, so the payable is
        // covered by one due date.
        x += "<total><ICMSTot><vBC>0.00</vBC><vICMS>0.00</vICMS><vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP><vBCST>0.00</vBCST>"
             "<vST>0.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet><vProd>" + vProd + "</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg>"
             "<vDesc>0.00</vDesc><vII>0.00</vII><vIPI>" + vIPI + "</vIPI><vIPIDevol>0.00</vIPIDevol><vPIS>0.00</vPIS><vCOFINS>0.00</vCOFINS>"
             "<vOutro>0.00</vOutro><vNF>" + vNF + "</vNF></ICMSTot></total><transp><modFrete>9</modFrete></transp>"
             "<cobr><dup><nDup>001</nDup><dVenc>2026-04-04</dVenc><vDup>" + vNF + "</vDup></dup></cobr>"
             "<pag><detPag><tPag>15</tPag><vPag>" + vNF + "</vPag></detPag></pag></infNFe></NFe>";
        // The note is signed before it is wrapped. The protocol goes beside `NFe`, outside the
        // signed element, and repeats the same key in `chNFe`. The certificate made by `DoPkcs12`
        // is a temporary that lives until the end of the whole expression, long enough for the
        // signing.
        const auto &c = testsupport::CertificadoDoTitular();
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">" +
               nfe::AssinarXml(x, QStringLiteral("infNFe"), *nfe::CertificadoDigital::DoPkcs12(c.Pkcs12, c.Senha)) +
               "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SVRS202603</verAplic><chNFe>" + chave.toLatin1() +
               "</chNFe><dhRecbto>2026-03-04T08:01:00-03:00</dhRecbto><nProt>131260000009901</nProt><cStat>100</cStat>"
               "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>";
    }();
    return n;
}

// Removes the supplier links first and then the products, the supplier and the branch they name.
// It runs before seeding as well as after a benchmark, so rows left by an interrupted run do not
// collide with the new ones.
void limpar(db::Connection &c)
{
    c.execute(QStringLiteral("delete from REFFOR where FORNECEDOR = 99901"));
    c.execute(QStringLiteral("delete from REF where Numref >= 9900001 and Numref <= 9901000"));
    c.execute(QStringLiteral("delete from CADASTRO where NUMCAD = 99901"));
    c.execute(QStringLiteral("delete from FILIAL where FILIAL = 'D9'"));
}

// Seeds what the note refers to: branch D9, whose CNPJ root and establishment form the note's
// recipient, the supplier, and one product with its link for each item. The cleanup runs before
// the transaction opens; the inserts share one transaction and are committed before any reading
// starts.
void preparar(db::Connection &c)
{
    limpar(c);
    c.beginTransaction();
    c.execute(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, ESTADO, RaizCNPJ, ESTAB, AmbienteNFe20) values ('D9', 'Bancada DF-e', 'MG', "
                             "'98765432', '000155', '2')"));
    c.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) values (99901, 'Fornecedor da bancada', '%1')").arg(kFornecedor));
    for (int i = 1; i <= itens(); ++i) {
        // One parameter set serves both inserts, though the first names only `:N`. Item 1 becomes
        // product 9900001 with code B1, and item 990 becomes product 9900990 with code B990.
        db::Params p;
        p.add(db::Param(QStringLiteral("N"))).setValue(kPrimeiroProduto + i - 1);
        p.add(db::Param(QStringLiteral("C"))).setValue(QStringLiteral("B%1").arg(i));
        c.execute(QStringLiteral("insert into REF (Numref, Ident, Unidade, CodICMS) values (:N, 'Item da bancada', 'UN', '10')"), p);
        c.execute(QStringLiteral("insert into REFFOR (NUMREF, FORNECEDOR, CODREF, SITUACAO) values (:N, 99901, :C, 'A')"), p);
    }
    c.commit();
}

// Times `dfe::LerXML` alone. The branch and the note are loaded into the request before the loop,
// so a pass pays only for reading, verifying and linking the same bytes.
void ler(benchmark::State &estado)
{
    // Declared ahead of the reference to `ModuloDados->Empresa`, so it is destroyed after
    // everything below that uses the connection, the closing cleanup included. The other
    // benchmarks keep the same order.
    TConexaoDoDocumento conexao;
    db::Connection &c = ModuloDados->Empresa;
    preparar(c);
    dfe::PedidoDaImportacao pedido;
    pedido.Filial = dfe::LerFilialDFe(c, QStringLiteral("D9"));
    pedido.Local = QStringLiteral("D99");
    pedido.Xml = nota();
    for (auto _ : estado) {
        const dfe::DadosDaImportacao d = dfe::LerXML(c, pedido, {}, {});
        // The count is checked before `back()` is used below. A short reading ends the benchmark
        // with an error instead of reporting a flattering time, and the `break` is needed because
        // `SkipWithError` does not leave the loop by itself.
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
    // Finds the first child element with this local name, ignoring text nodes. It accepts a null
    // parent and then returns null, so calls can be nested without a test at each level.
    const auto filho = [](xmlNodePtr n, const char *nome) {
        for (xmlNodePtr f = n ? n->children : nullptr; f; f = f->next)
            if (f->type == XML_ELEMENT_NODE && xmlStrEqual(f->name, BAD_CAST nome))
                return f;
        return xmlNodePtr(nullptr);
    };
    for (auto _ : estado) {
        // The root is `nfeProc`, so the path goes through `NFe` to `infNFe`. `XML_PARSE_NONET`
        // keeps libxml2 from fetching anything over the network during a timed pass.
        xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr, XML_PARSE_NONET);
        xmlNodePtr inf = filho(filho(xmlDocGetRootElement(doc), "NFe"), "infNFe");
        qint64 soma = 0;
        for (xmlNodePtr det = inf ? inf->children : nullptr; det; det = det->next) {
            // The items share their parent with `ide`, `emit`, `total` and other groups, so
            // anything not named `det` is passed over.
            if (det->type != XML_ELEMENT_NODE || !xmlStrEqual(det->name, BAD_CAST "det"))
                continue;
            // `xmlNodeGetContent` allocates a copy that belongs to the caller. It is converted to
            // a `QString` for the parameter before `xmlFree` releases it at the end of the pass.
            xmlChar *codigo = xmlNodeGetContent(filho(filho(det, "prod"), "cProd"));
            // A data set is created, opened and destroyed for each item, so this floor includes
            // the cost of the connection layer. `lerELigarItens` differs here: it reuses one
            // statement prepared directly on the engine.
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
        // The sum of the product numbers exists so that the lookups have a result the compiler
        // must keep.
        benchmark::DoNotOptimize(soma);
    }
    limpar(c);
}

// The import whole: the same note read, the payable of kind 7 with its 990 items, instalment,
// category and cost-centre lines saved by the editor in the import's transaction with the
// `DocXML` row; the operator's part (the category and cost centre, "Gravar") done by the modal
// runner. Between passes the document's key is cleared, outside the clock, so the next pass is
// not refused as already imported.
namespace importacao {

// The floor's and the probe's reading of the note: its items' codes parsed and each one's
// link selected, the links' sum returned.
qint64 lerELigarItens(const QByteArray &bytes, sqlite3_stmt *link)
{
    const auto filho = [](xmlNodePtr n, const char *nome) {
        for (xmlNodePtr f = n ? n->children : nullptr; f; f = f->next)
            if (f->type == XML_ELEMENT_NODE && xmlStrEqual(f->name, BAD_CAST nome))
                return f;
        return xmlNodePtr(nullptr);
    };
    xmlDocPtr d = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr, XML_PARSE_NONET);
    xmlNodePtr inf = filho(filho(xmlDocGetRootElement(d), "NFe"), "infNFe");
    // Links found for all 990 items add up to 9801490545, beyond 32 bits, hence the 64-bit sum.
    // Both callers take a sum of 0 to mean that no link was found.
    qint64 soma = 0;
    for (xmlNodePtr det = inf ? inf->children : nullptr; det; det = det->next) {
        if (det->type != XML_ELEMENT_NODE || !xmlStrEqual(det->name, BAD_CAST "det"))
            continue;
        xmlChar *codigo = xmlNodeGetContent(filho(filho(det, "prod"), "cProd"));
        sqlite3_bind_int(link, 1, kNumcad);
        // `SQLITE_TRANSIENT` makes the engine take its own copy. `sqlite3_reset` leaves bindings
        // in place, so without the copy the statement would still point at `codigo` after
        // `xmlFree`.
        sqlite3_bind_text(link, 2, reinterpret_cast<const char *>(codigo), -1, SQLITE_TRANSIENT);
        // Only the first row counts, and a code without a link adds nothing.
        if (sqlite3_step(link) == SQLITE_ROW)
            soma += sqlite3_column_int64(link, 0);
        // A stepped statement refuses new bindings until it is reset, so this must happen before
        // the next item.
        sqlite3_reset(link);
        xmlFree(codigo);
    }
    xmlFreeDoc(d);
    return soma;
}

const QString kDocumento = QStringLiteral("D9N");

// Works by supplier and by key rather than by document number, so it also releases the key held by
// payables of earlier passes or of an interrupted run. The payables themselves stay; they only
// lose their key.
void limparImportacao(db::Connection &c)
{
    c.execute(QStringLiteral("update DOCPAG set ChaveNFE = null where FORNECEDOR = 99901"));
    c.execute(QStringLiteral("delete from DocXML where ChaveNFe = '%1'").arg(chaveDaNota()));
}

// Adds to the common seed the stock location and the document type the import needs. `limpar` does
// not remove these two, so each is deleted here before being inserted. The leftovers of earlier
// imports are cleared last.
void prepararImportacao(db::Connection &c)
{
    preparar(c);
    c.execute(QStringLiteral("delete from LOCAL where LOCAL = 'D99'"));
    c.execute(QStringLiteral("delete from DOCUMENT where CODDOC = '%1'").arg(kDocumento));
    c.execute(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('D99', 'Depósito da bancada', 'D9')"));
    c.execute(QString::fromUtf8("insert into DOCUMENT (CODDOC, DESCDOC, TIPO, MODFISCAL) values ('%1', 'NF-e da bancada', 'Nota de estoque', '55')")
                  .arg(kDocumento));
    limparImportacao(c);
}

// What the operator completes before "Gravar": the whole value on one category and cost centre.
void classificarEGravar(TEdicaoDocFinanceiro &e, QString &mensagem)
{
    // Read once, before any line is appended, so that the category and the cost centre carry
    // exactly the same total.
    const QVariant valor = e.TabelaEdicao.fieldByName(QStringLiteral("VALORLCTO")).value();
    db::Dataset *ev = e.Conjunto(QStringLiteral("qryDocpagev"));
    db::Dataset *cc = e.Conjunto(QStringLiteral("qryDocpagcc"));
    // The category line is posted before the cost-centre line that names the same account. Account
    // 2.01 and centre CC1 are not created by the preparation above, so the database must already
    // hold them.
    ev->append();
    ev->fieldByName(QStringLiteral("CONTAEV")).setValue(QStringLiteral("2.01"));
    ev->fieldByName(QStringLiteral("VALOR")).setValue(valor);
    ev->post();
    cc->append();
    cc->fieldByName(QStringLiteral("CONTAEV")).setValue(QStringLiteral("2.01"));
    cc->fieldByName(QStringLiteral("CONTACC")).setValue(QStringLiteral("CC1"));
    cc->fieldByName(QStringLiteral("VALOR")).setValue(valor);
    cc->post();
    // `mensagem` travels back through `importarUmaVez` to the benchmark, which shows it as the
    // reason when no document number comes out.
    e.GravarRegistro(false, mensagem, nullptr, true);
}

// Assembled inside each import, so reading the branch and computing the key are part of the timed
// pass. The key given here must be the one inside the note, and both come from `chaveDaNota`.
dfe::PedidoDaImportacao pedidoDaBancada(db::Connection &c)
{
    dfe::PedidoDaImportacao p;
    p.Filial = dfe::LerFilialDFe(c, QStringLiteral("D9"));
    p.Local = QStringLiteral("D99");
    p.Chave = chaveDaNota();
    p.Tipo = dfe::TipoDaImportacaoDe(0);
    p.Aplicacao = QStringLiteral("Revenda");
    p.Xml = nota();
    return p;
}

// Gives the first column of the first row as a number. No row and a null value both read as 0, so
// callers can test identities with `< 1` and use counts directly.
qint64 valorDe(db::Connection &c, const QString &sql)
{
    db::Dataset d;
    d.setConnection(&c);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    d.open();
    return d.eof() ? 0 : d.field(0).value().toLongLong();
}

// One import through the program; the document's number, 0 when not saved.
qint64 importarUmaVez(db::Connection &c, QString &mensagem)
{
    // The runner takes the place of the person at the screen, so it has to remain in scope while
    // `ImportarNFe` runs. When the payable's editor appears, the lambda fills and saves it within
    // that call and then answers as accepted.
    ui::ScopedModalRunner operador([&mensagem](QWidget *janela) {
        if (auto *e = qobject_cast<TEdicaoDocFinanceiro *>(janela)) {
            classificarEGravar(*e, mensagem);
            return int(QDialog::Accepted);
        }
        // A window other than the editor is rejected, so an unexpected dialog gets an answer
        // instead of holding the benchmark.
        return int(QDialog::Rejected);
    });
    return dfe::ImportarNFe(nullptr, pedidoDaBancada(c)).Numint;
}

// The note imported once for a floor or a probe to copy: its document's number and its stored
// XML's, false (the benchmark skipped with the reason) when the import did not save it.
bool importadoParaCopiar(benchmark::State &estado, db::Connection &c, qint64 &numint, qint64 &idXml)
{
    // This import runs before the caller's loop and is never timed. On failure the caller returns
    // at once, since there would be no rows to copy.
    prepararImportacao(c);
    QString mensagem;
    numint = importarUmaVez(c, mensagem);
    if (numint < 1) {
        estado.SkipWithError(("documento não gravado: " + mensagem).toStdString().c_str());
        return false;
    }
    // The payable points at its stored XML, so the identity is read from there rather than
    // searched by key.
    idXml = valorDe(c, QStringLiteral("select ID_DocXML from DOCPAG where NUMINT = %1").arg(numint));
    return true;
}

// Times the import from the request to the saved payable. A result counts only if a document
// number came back and the item lines are really in the table.
void importar(benchmark::State &estado)
{
    TConexaoDoDocumento conexao;
    db::Connection &c = ModuloDados->Empresa;
    prepararImportacao(c);
    for (auto _ : estado) {
        QString mensagem;
        qint64 numint = 0;
        try {
            numint = importarUmaVez(c, mensagem);
        } catch (const std::exception &e) {
            estado.SkipWithError(e.what());
            break;
        }
        // The check and the release of the key stay off the clock. They come before the test
        // below, so the key is released on the failing path too.
        estado.PauseTiming();
        // This local hides the function of the same name, which is why the comparison below writes
        // `dfebench::itens()` in full.
        const qint64 itens = valorDe(c, QStringLiteral("select count(*) from DOCPAGIT where NUMINT = %1").arg(numint));
        limparImportacao(c);
        estado.ResumeTiming();
        if (numint < 1 || itens != dfebench::itens()) {
            estado.SkipWithError(("documento não gravado: " + mensagem).toStdString().c_str());
            break;
        }
    }
    limpar(c);
}

// The rows one import wrote, read back once with their values, to be inserted again raw.
struct TabelaCopiada {
    std::string tabela;
    std::vector<std::string> colunas; // without the row's own identity
    int colunaDoDocumento = -1;       // NUMINT's place among them, -1 for the document itself
    int colunaDoXml = -1;             // ID_DocXML's place in the document
    // One vector per row, in the order of `colunas`. The values are duplicates owned by hand: the
    // struct has no destructor, and `pisoDaImportacao` frees them after its loop.
    std::vector<std::vector<sqlite3_value *>> linhas;
};

// Copies the rows selected by `onde`, keeping the engine's own value types. The places it records
// count within the reduced column list, not the table: for columns (ID, NUMINT, ITEM) with
// identity ID, `colunaDoDocumento` is 0 and `lugares` is {1, 2}. An empty `identidade` matches no
// name, so all columns are kept.
TabelaCopiada copiar(sqlite3 *db, const std::string &tabela, const std::string &onde, const std::string &identidade,
                     const QString &doDocumento = QStringLiteral("NUMINT"))
{
    TabelaCopiada t;
    t.tabela = tabela;
    sqlite3_stmt *st = nullptr;
    // A failed prepare leaves `st` null. The engine then reports no columns and no rows, so the
    // copy comes back empty after the warning.
    if (sqlite3_prepare_v2(db, ("select * from " + tabela + " where " + onde).c_str(), -1, &st, nullptr) != SQLITE_OK)
        qWarning("%s: %s", tabela.c_str(), sqlite3_errmsg(db));
    const int n = sqlite3_column_count(st);
    std::vector<int> lugares;
    for (int i = 0; i < n; ++i) {
        const std::string nome = sqlite3_column_name(st, i);
        // This test comes before the document's one. For DOCPAG both names are NUMINT, so the
        // column is dropped and `colunaDoDocumento` stays -1.
        if (QString::fromStdString(nome).compare(QString::fromStdString(identidade), Qt::CaseInsensitive) == 0)
            continue;
        if (QString::fromStdString(nome).compare(doDocumento, Qt::CaseInsensitive) == 0)
            t.colunaDoDocumento = int(t.colunas.size());
        if (QString::fromStdString(nome).compare(u"ID_DocXML", Qt::CaseInsensitive) == 0 && tabela == "DOCPAG")
            t.colunaDoXml = int(t.colunas.size());
        t.colunas.push_back(nome);
        lugares.push_back(i);
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<sqlite3_value *> v;
        // A column's value is valid only until the next step or the finalize, so it is duplicated
        // to survive into the timed loop.
        for (int i : lugares)
            v.push_back(sqlite3_value_dup(sqlite3_column_value(st, i)));
        t.linhas.push_back(std::move(v));
    }
    sqlite3_finalize(st);
    return t;
}

// Columns (A, B) of T give `insert into T ("A", "B") values (?, ?)`. Placeholder i + 1 always
// belongs to column i, which `inserir` relies on, and the quotes let names with accents or
// reserved words through.
std::string insercao(const TabelaCopiada &t)
{
    std::string cols, marcas;
    for (const std::string &c : t.colunas) {
        cols += (cols.empty() ? "\"" : ", \"") + c + '"';
        marcas += marcas.empty() ? "?" : ", ?";
    }
    return "insert into " + t.tabela + " (" + cols + ") values (" + marcas + ")";
}

// The floor: the bytes parsed and each item's link selected, as the reading's floor does, then
// the rows the program's import wrote (the document, its items, instalments, category and
// cost-centre lines, the stored XML) inserted again by the engine in one transaction, the
// statements prepared once.
void pisoDaImportacao(benchmark::State &estado)
{
    TConexaoDoDocumento conexao;
    db::Connection &c = ModuloDados->Empresa;
    qint64 numint = 0, idXml = 0;
    if (!importadoParaCopiar(estado, c, numint, idXml))
        return;
    // the engine's own handle of the connection: its collations and functions installed
    sqlite3 *db = db::sqlite::handleOf(c.session());
    const std::string doc = "NUMINT = " + std::to_string(numint);
    // The copies are taken while the payable still has its key, so the rows inserted later carry
    // it as the program's did.
    TabelaCopiada xml = copiar(db, "DocXML", "ID_DocXML = " + std::to_string(idXml), "ID_DocXML");
    TabelaCopiada documento = copiar(db, "DOCPAG", doc, "NUMINT");
    std::vector<TabelaCopiada> detalhes;
    // The first two tables refer to the payable by NUMINT, the last two by NUMDOC. The items come
    // first because the check below compares the front table with the expected count.
    for (const auto &[t, pai] : {std::pair{"DOCPAGIT", "NUMINT"}, {"DOCPAGVC", "NUMINT"}, {"DOCPAGEV", "NUMDOC"}, {"DOCPAGCC", "NUMDOC"}}) {
        sqlite3_stmt *pk = nullptr;
        // Looks for a key made of one integer column, which the engine can number by itself. `pk`
        // is a column's position within the key and 0 outside it, so a key of two columns counts
        // 2, returns no name, and all its columns are copied as they are.
        sqlite3_prepare_v2(db, (std::string("select name from pragma_table_info('") + t + "') where pk = 1 and lower(type) = 'integer' "
                                "and (select count(*) from pragma_table_info('" + t + "') where pk > 0) = 1").c_str(), -1, &pk, nullptr);
        // The name is copied into a string here because the text belongs to the statement and
        // disappears with the finalize.
        const std::string identidade = sqlite3_step(pk) == SQLITE_ROW ? reinterpret_cast<const char *>(sqlite3_column_text(pk, 0)) : "";
        sqlite3_finalize(pk);
        // In this `if`, `c` is the copied table and hides the connection. Tables without rows are
        // left out, so no insert is prepared for them.
        if (TabelaCopiada c = copiar(db, t, QString::fromLatin1(pai).toStdString() + " = " + std::to_string(numint), identidade, QString::fromLatin1(pai));
            !c.linhas.empty())
            detalhes.push_back(std::move(c));
    }
    if (xml.linhas.size() != 1 || documento.linhas.size() != 1 || detalhes.front().linhas.size() != size_t(itens())) {
        estado.SkipWithError(QStringLiteral("linhas da importação não encontradas: %1 %2 %3 %4")
                                 .arg(idXml).arg(xml.linhas.size()).arg(documento.linhas.size()).arg(detalhes.front().linhas.size())
                                 .toStdString().c_str());
        return;
    }
    // The original gives up its key after being copied, so the re-inserted document is the one
    // that holds it.
    c.execute(QStringLiteral("update DOCPAG set ChaveNFE = null where NUMINT = %1").arg(numint));
    sqlite3_stmt *insXml = nullptr, *insDoc = nullptr, *link = nullptr;
    std::string recusa;
    // The first refusal is kept in `recusa` and ends the run before the clock starts. The link
    // statement is not part of this test; were it not prepared, its lookups would return nothing
    // and the zero sum in the loop would report it.
    if (sqlite3_prepare_v2(db, insercao(xml).c_str(), -1, &insXml, nullptr) != SQLITE_OK
        || sqlite3_prepare_v2(db, insercao(documento).c_str(), -1, &insDoc, nullptr) != SQLITE_OK)
        recusa = sqlite3_errmsg(db);
    sqlite3_prepare_v2(db, "select rf.NUMREF, r.CODICMS from REFFOR rf left join REF r on r.NUMREF = rf.NUMREF where rf.FORNECEDOR = ? and rf.CODREF = ?",
                       -1, &link, nullptr);
    std::vector<sqlite3_stmt *> insDetalhes;
    for (const TabelaCopiada &t : detalhes) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, insercao(t).c_str(), -1, &st, nullptr) != SQLITE_OK && recusa.empty())
            recusa = t.tabela + ": " + sqlite3_errmsg(db);
        insDetalhes.push_back(st);
    }
    if (!recusa.empty()) {
        estado.SkipWithError(recusa.c_str());
        return;
    }
    const QByteArray bytes = nota();
    // Binds one copied row, putting `valor` in place of the column at `lugar`; -1 replaces
    // nothing. Columns count from 0 and parameters from 1, so `lugar` 0 with `valor` 77 binds 77
    // to the first placeholder. The statement is reset after each row, ready for the next.
    const auto inserir = [](sqlite3_stmt *st, const std::vector<sqlite3_value *> &linha, int lugar, sqlite3_int64 valor) {
        for (int i = 0; i < int(linha.size()); ++i) {
            if (i == lugar)
                sqlite3_bind_int64(st, i + 1, valor);
            else
                sqlite3_bind_value(st, i + 1, linha[size_t(i)]);
        }
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_DONE)
            qWarning("%s", sqlite3_errmsg(sqlite3_db_handle(st)));
        sqlite3_reset(st);
        return rc == SQLITE_DONE;
    };
    for (auto _ : estado) {
        const qint64 soma = lerELigarItens(bytes, link);
        bool ok = true;
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        // The order follows the references: the XML first, then the payable that points at it,
        // then the lines that point at the payable. After a refusal `ok` stops any further insert
        // of the pass.
        ok = ok && inserir(insXml, xml.linhas.front(), -1, 0);
        // Read right after its own insert, because the next insert on the connection replaces it.
        // The same holds for the payable's number below.
        const sqlite3_int64 novoXml = sqlite3_last_insert_rowid(db);
        ok = ok && inserir(insDoc, documento.linhas.front(), documento.colunaDoXml, novoXml);
        const sqlite3_int64 novo = sqlite3_last_insert_rowid(db);
        for (size_t t = 0; t < detalhes.size(); ++t)
            for (const auto &linha : detalhes[t].linhas)
                ok = ok && inserir(insDetalhes[t], linha, detalhes[t].colunaDoDocumento, novo);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        benchmark::DoNotOptimize(soma);
        // A sum of 0 means that the links were not there, which would make the floor look cheaper
        // than the work it stands for.
        if (!ok || soma == 0) {
            estado.SkipWithError(ok ? "vínculos não encontrados" : sqlite3_errmsg(db));
            break;
        }
        estado.PauseTiming();
        // Releases the key and removes the pass's XML off the clock. The payable and its lines
        // stay, as they do between passes of `importar`, so the tables grow alike on both sides.
        sqlite3_exec(db, ("update DOCPAG set ChaveNFE = null where NUMINT = " + std::to_string(novo)).c_str(), nullptr, nullptr, nullptr);
        sqlite3_exec(db, ("delete from DocXML where ID_DocXML = " + std::to_string(novoXml)).c_str(), nullptr, nullptr, nullptr);
        estado.ResumeTiming();
    }
    // The statements and the duplicated values are released by hand while the connection is still
    // open.
    for (sqlite3_stmt *st : insDetalhes)
        sqlite3_finalize(st);
    sqlite3_finalize(insXml);
    sqlite3_finalize(insDoc);
    sqlite3_finalize(link);
    for (TabelaCopiada *t : {&xml, &documento})
        for (auto &l : t->linhas)
            for (sqlite3_value *v : l)
                sqlite3_value_free(v);
    for (TabelaCopiada &t : detalhes)
        for (auto &l : t.linhas)
            for (sqlite3_value *v : l)
                sqlite3_value_free(v);
    limparImportacao(c);
    limpar(c);
}


// A table's rows one import wrote, read back once through a data set: every column but the
// row's identity, to be posted again through a data set.
struct LinhasDoConjunto {
    QString tabela, chave;   // the statement's key column for an empty open
    QString identidade;      // left to the engine
    QString doDocumento;     // the document's key among them, empty for the document itself
    QStringList colunas;
    // Each list follows the order of `colunas`. The `QVariant`s own their data, so nothing has to
    // be freed by hand as with `TabelaCopiada`.
    std::vector<QVariantList> linhas;
};

// Reads rows through the connection layer instead of the engine's handle. The column names are
// settled first and each value is then fetched by name, so a row always lines up with `colunas`.
// An empty `identidade` keeps every column.
LinhasDoConjunto lerLinhas(db::Connection &c, const QString &tabela, const QString &chave, const QString &identidade,
                           const QString &onde, const QString &doDocumento = {})
{
    LinhasDoConjunto l{tabela, chave, identidade, doDocumento, {}, {}};
    db::Dataset d;
    d.setConnection(&c);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(QStringLiteral("select * from %1 where %2").arg(tabela, onde));
    d.open();
    for (int i = 0; i < d.fieldCount(); ++i)
        if (d.field(i).fieldName().compare(identidade, Qt::CaseInsensitive) != 0)
            l.colunas << d.field(i).fieldName();
    for (; !d.eof(); d.next()) {
        QVariantList v;
        for (const QString &col : std::as_const(l.colunas))
            v << d.fieldByName(col).value();
        l.linhas.push_back(v);
    }
    return l;
}

// The probe of what the import cannot save the note with less: the bytes parsed and each item's
// link selected as the floor does, then every row the program's import wrote (the stored XML,
// the document, its items, instalments, category and cost-centre lines) a new row of a data set
// on its table, every column set and posted (its insert and identity read back), with no rule
// nor reading back, in one transaction. Beside the same floor.
void sondaSemEditor(benchmark::State &estado)
{
    TConexaoDoDocumento conexao;
    db::Connection &c = ModuloDados->Empresa;
    qint64 numint = 0, idXml = 0;
    if (!importadoParaCopiar(estado, c, numint, idXml))
        return;
    const QString doc = QStringLiteral("NUMINT = %1").arg(numint);
    LinhasDoConjunto xml = lerLinhas(c, QStringLiteral("DocXML"), QStringLiteral("ID_DocXML"), QStringLiteral("ID_DocXML"),
                                     QStringLiteral("ID_DocXML = %1").arg(idXml));
    LinhasDoConjunto documento = lerLinhas(c, QStringLiteral("DOCPAG"), QStringLiteral("NUMINT"), QStringLiteral("NUMINT"), doc);
    std::vector<LinhasDoConjunto> detalhes;
    for (const auto &[t, pai] : {std::pair{"DOCPAGIT", "NUMINT"}, {"DOCPAGVC", "NUMINT"}, {"DOCPAGEV", "NUMDOC"}, {"DOCPAGCC", "NUMDOC"}}) {
        // The parent column serves twice: as the condition that opens the table empty and as the
        // column that receives the new document's number.
        const QString tabela = QString::fromLatin1(t), chave = QString::fromLatin1(pai);
        // the table's own integer identity, as the floor finds it
        const QString identidade = [&] {
            sqlite3_stmt *pk = nullptr;
            sqlite3_prepare_v2(db::sqlite::handleOf(c.session()),
                               QStringLiteral("select name from pragma_table_info('%1') where pk = 1 and lower(type) = 'integer' "
                                              "and (select count(*) from pragma_table_info('%1') where pk > 0) = 1").arg(tabela).toUtf8().constData(),
                               -1, &pk, nullptr);
            const QString nome = sqlite3_step(pk) == SQLITE_ROW ? QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(pk, 0))) : QString();
            sqlite3_finalize(pk);
            return nome;
        }();
        if (LinhasDoConjunto l = lerLinhas(c, tabela, chave, identidade, QStringLiteral("%1 = %2").arg(chave).arg(numint), chave); !l.linhas.empty())
            detalhes.push_back(std::move(l));
    }
    // As in the floor, the original releases the key only after its row has been read.
    c.execute(QStringLiteral("update DOCPAG set ChaveNFE = null where NUMINT = %1").arg(numint));
    sqlite3 *db = db::sqlite::handleOf(c.session());
    sqlite3_stmt *link = nullptr;
    sqlite3_prepare_v2(db, "select rf.NUMREF, r.CODICMS from REFFOR rf left join REF r on r.NUMREF = rf.NUMREF where rf.FORNECEDOR = ? and rf.CODREF = ?",
                       -1, &link, nullptr);
    const QByteArray bytes = nota();
    // Opens a data set on a condition no document meets, key = -1: the columns become known and
    // rows can be appended, without loading any. One is opened per table in each pass, so this
    // cost is inside the clock.
    const auto conjunto = [&c](const LinhasDoConjunto &l) {
        auto d = std::make_unique<db::Dataset>(l.tabela);
        d->setConnection(&c);
        d->setLockType(db::LockType::Optimistic);
        d->setSql(QStringLiteral("select * from %1 where %2 = -1").arg(l.tabela, l.chave));
        d->open();
        return d;
    };
    // Appends one row, giving `valor` to the column named `trocada` and the copied value to the
    // others. An empty `trocada` matches no column, so the row goes in unchanged. The returned
    // identity is what links the next table.
    const auto postar = [](db::Dataset &d, const LinhasDoConjunto &l, const QVariantList &linha, const QString &trocada, const QVariant &valor) {
        d.append();
        for (int i = 0; i < l.colunas.size(); ++i)
            d.fieldByName(l.colunas[i]).setValue(l.colunas[i].compare(trocada, Qt::CaseInsensitive) == 0 ? valor : linha[i]);
        d.post();
        return d.lastIdentity();
    };
    // Declared outside the loop because the check and the cleanup need both numbers after the
    // `try` block has closed.
    qint64 novo = 0, novoXml = 0;
    for (auto _ : estado) {
        const qint64 soma = lerELigarItens(bytes, link);
        try {
            // The data sets are declared after the guard and so are destroyed before it. An
            // exception leaves the block without reaching `commit`, and the benchmark ends with
            // its text.
            db::TransactionGuard t(c);
            auto dx = conjunto(xml);
            novoXml = postar(*dx, xml, xml.linhas.front(), {}, {}).toLongLong();
            auto dd = conjunto(documento);
            // The payable's pointer to the XML is replaced with the row just inserted; the lines
            // below receive the new payable's number in the same way.
            novo = postar(*dd, documento, documento.linhas.front(), QStringLiteral("ID_DocXML"), novoXml).toLongLong();
            for (const LinhasDoConjunto &l : detalhes) {
                auto dt = conjunto(l);
                for (const QVariantList &linha : l.linhas)
                    postar(*dt, l, linha, l.doDocumento, novo);
            }
            t.commit();
        } catch (const std::exception &e) {
            estado.SkipWithError(e.what());
            break;
        }
        benchmark::DoNotOptimize(soma);
        if (soma == 0 || novo < 1) {
            estado.SkipWithError("vínculos ou documento não encontrados");
            break;
        }
        estado.PauseTiming();
        // The item lines are counted off the clock, to confirm that the posts reached the table
        // and not only the data sets.
        if (valorDe(c, QStringLiteral("select count(*) from DOCPAGIT where NUMINT = %1").arg(novo)) != itens()) {
            estado.SkipWithError("itens não gravados");
            break;
        }
        c.execute(QStringLiteral("update DOCPAG set ChaveNFE = null where NUMINT = %1").arg(novo));
        c.execute(QStringLiteral("delete from DocXML where ID_DocXML = %1").arg(novoXml));
        estado.ResumeTiming();
    }
    sqlite3_finalize(link);
    limparImportacao(c);
    limpar(c);
}

} // namespace importacao

// The distribution's figure: branch "D8" of the recorded answer's root (12345678), its rows
// and hours deleted before each pass, outside the clock.
namespace distribuicao {

// Puts the branch back to the state of never having asked: no rows, no recorded hours and no last
// NSU. Without this the second pass would find its lines already kept and insert none.
void limpar(db::Connection &c)
{
    c.execute(QStringLiteral("delete from DFe where Filial = 'D8'"));
    c.execute(QStringLiteral("delete from HoraBuscaDFe where Filial = 'D8'"));
    c.execute(QStringLiteral("update FILIAL set ultNSURecebido = null where FILIAL = 'D8'"));
}

// The branch's root and establishment form the same CNPJ that the floor puts in its own context,
// and both use environment 2, so program and floor ask the same question.
void preparar(db::Connection &c)
{
    c.execute(QStringLiteral("delete from FILIAL where FILIAL = 'D8'"));
    c.execute(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, ESTADO, RaizCNPJ, ESTAB, AmbienteNFe20) values ('D8', 'Bancada DF-e', 'MG', "
                             "'12345678', '000191', '2')"));
    limpar(c);
}

// The rows that name the branch go before the branch itself.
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
        // `RespostaGravada` fills `esperado` while the answer is being built, so both members must
        // already exist; they do, since the constructor's body runs after them. The program and
        // the floor each compare their inserted rows with its size.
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
    // The hour is supplied by the benchmark and moves 7200 seconds before each pass: the first
    // search happens at 13:00, the second at 15:00. The result therefore does not depend on the
    // machine's clock.
    QDateTime agora(QDate(2026, 3, 5), QTime(11, 0));
    for (auto _ : estado) {
        estado.PauseTiming();
        limpar(c);
        agora = agora.addSecs(7200);
        estado.ResumeTiming();
        const auto r = dfe::BuscarNovosDocumentos(c, servico, {QStringLiteral("D8"), agora, {}, {}});
        // Both the number of inserted rows and the last NSU must match the recorded answer;
        // otherwise the program's own messages become the error text.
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
    // The empty `Expect:` header stops libcurl from announcing larger bodies and waiting for a
    // 100-continue. The list is used during the transfer, so it is freed only after
    // `easy_perform`.
    curl_slist *cabecalhos = api.slist_append(api.slist_append(nullptr, kAcao), "Expect:");
    QByteArray resposta;
    // With `CURL_BLOB_NOCOPY` libcurl reads the certificate's own bytes, so `cert` must outlive
    // the transfer. The blob, the headers and the response belong to this call, which is why the
    // options are set again each time although the handle is reused.
    curl_blob p12{const_cast<char *>(cert.Pkcs12().constData()), size_t(cert.Pkcs12().size()), CURL_BLOB_NOCOPY};
    api.easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    api.easy_setopt(h, CURLOPT_URL, url.constData());
    api.easy_setopt(h, CURLOPT_CAINFO, ca.constData());
    api.easy_setopt(h, CURLOPT_SSLCERT_BLOB, &p12);
    api.easy_setopt(h, CURLOPT_SSLCERTTYPE, "P12");
    api.easy_setopt(h, CURLOPT_KEYPASSWD, cert.SenhaUtf8().constData());
    api.easy_setopt(h, CURLOPT_HTTPHEADER, cabecalhos);
    api.easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(corpo.size()));
    // libcurl keeps this pointer without copying the body, so `corpo` must live until the transfer
    // ends. The explicit size spares it from measuring the text.
    api.easy_setopt(h, CURLOPT_POSTFIELDS, corpo.constData());
    // The `+` turns the lambda into the plain C function pointer that libcurl expects. It may be
    // called several times for one answer, so it appends, and returning anything other than the
    // bytes received would abort the transfer.
    api.easy_setopt(h, CURLOPT_WRITEFUNCTION, +[](char *d, size_t n, size_t m, void *u) {
        static_cast<QByteArray *>(u)->append(d, qsizetype(n * m));
        return n * m;
    });
    api.easy_setopt(h, CURLOPT_WRITEDATA, &resposta);
    // A failed transfer returns whatever had arrived, possibly nothing.
    api.easy_perform(h);
    api.slist_free_all(cabecalhos);
    return resposta;
}

// The message is placed inside the envelope as markup, not escaped, so it must be a well-formed
// element without an XML declaration of its own.
QByteArray envelope(const QByteArray &mensagem)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
           "<nfeDistDFeInteresse xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeDistribuicaoDFe\"><nfeDadosMsg>" +
           mensagem + "</nfeDadosMsg></nfeDistDFeInteresse></soap12:Body></soap12:Envelope>";
}

// Searches depth first in document order, through `n`, its following siblings and all their
// descendants, and returns the first match. A null start gives null, so an answer that could not
// be parsed simply yields nothing.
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
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer rather than its own
    // format.
    inflateInit2(&s, 16 + MAX_WBITS);
    // The output is inflated in a single call, so it has to fit here: 1000 compressed bytes get
    // room for 8256. Text that grows more than this would end at the buffer's size. The resize
    // below cuts the unused tail.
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
    // Plain text search for the first occurrence, with an empty result when either mark is
    // missing. In `<a><CNPJ>12</CNPJ>` the marks are at 3 and 11, so two characters are taken from
    // position 9.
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
    // Asks from NSU 0, in keeping with the branch whose last NSU `limpar` erases before each pass.
    // The message does not change, so it is built once outside the loop.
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
    // Many of the texts bound below are temporaries that vanish with the statement, so the engine
    // has to copy them.
    const auto texto = [](sqlite3_stmt *s, int i, const QByteArray &t) { sqlite3_bind_text(s, i, t.constData(), int(t.size()), SQLITE_TRANSIENT); };
    for (auto _ : estado) {
        estado.PauseTiming();
        limpar(c);
        estado.ResumeTiming();
        // Each pass starts with a new handle and therefore pays for one full TLS handshake; the
        // later messages of the pass can resume that session.
        CURL *h = api.easy_init();
        const QByteArray resposta = postar(api, h, url, ca, *cert, pedido);
        xmlDocPtr doc = xmlReadMemory(resposta.constData(), int(resposta.size()), nullptr, "UTF-8", XML_PARSE_NONET);
        std::vector<Linha> linhas;
        for (xmlNodePtr z = procurar(xmlDocGetRootElement(doc), "docZip"); z; z = z->next) {
            xmlChar *n = xmlGetProp(z, BAD_CAST "NSU"), *esquema = xmlGetProp(z, BAD_CAST "schema"), *conteudo = xmlNodeGetContent(z);
            // Only the beginning of the schema's name is compared, so its version suffix does not
            // matter. The content is base64 over gzip and is unpacked here; the status starts as
            // "A" and changes only through the consultation below.
            Linha l{QByteArray(reinterpret_cast<const char *>(n)).toLongLong(), xmlStrncmp(esquema, BAD_CAST "procNFe", 7) == 0,
                    gunzip(QByteArray::fromBase64(QByteArray(reinterpret_cast<const char *>(conteudo)))), {}, "A"};
            // An event summary names the note it concerns, not one of its own. Its key stays
            // empty, so it is neither consulted nor inserted.
            if (xmlStrncmp(esquema, BAD_CAST "resEvento", 9) != 0) {
                const qsizetype a = l.xml.indexOf("<chNFe>");
                // The opening mark is 7 characters long and the key 44. A text that ends sooner
                // gives a shorter key, which the tests for 44 turn away.
                l.chave = a < 0 ? QByteArray() : l.xml.mid(a + 7, 44);
            }
            xmlFree(n);
            xmlFree(esquema);
            xmlFree(conteudo);
            if (l.chave.size() == 44) {
                // The status is asked for each line with a full key, even if the line is dropped
                // later. With the first request this makes the 46 messages of a pass.
                const QByteArray st = postar(api, h, url, ca, *cert, envelope(dfe::MontarConsChNFe(contexto, QString::fromLatin1(l.chave))));
                xmlDocPtr d = xmlReadMemory(st.constData(), int(st.size()), nullptr, "UTF-8", XML_PARSE_NONET);
                xmlChar *cStat = xmlNodeGetContent(procurar(xmlDocGetRootElement(d), "cStat"));
                // 653 gives "C", 654 gives "D", and anything else gives "A", including an answer
                // without `cStat`.
                l.status = xmlStrEqual(cStat, BAD_CAST "653") ? "C" : xmlStrEqual(cStat, BAD_CAST "654") ? "D" : "A";
                xmlFree(cStat);
                xmlFreeDoc(d);
            }
            linhas.push_back(std::move(l));
        }
        xmlFreeDoc(doc);
        api.easy_cleanup(h);
        int inseridas = 0;
        // The transaction opens after the last exchange, so it never stays open waiting for the
        // network.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (const Linha &l : linhas) {
            const QByteArray cnpj = trecho(l.xml, "<CNPJ>", "</CNPJ>");
            // Lines whose first CNPJ has the branch's own root are left out, as are those without
            // a key.
            if (l.chave.size() != 44 || cnpj.startsWith("12345678"))
                continue;
            sqlite3_bind_int64(achar, 1, l.NSU);
            texto(achar, 2, l.chave);
            // The lookup runs inside the same transaction as the inserts, so a line repeated
            // within the answer finds the first one and is skipped. The reset comes before the
            // `continue`, leaving the statement ready either way.
            const bool existe = sqlite3_step(achar) == SQLITE_ROW;
            sqlite3_reset(achar);
            if (existe)
                continue;
            sqlite3_bind_int64(inserir, 1, l.NSU);
            texto(inserir, 2, l.chave);
            // Positions 20 and 21 of an access key hold the document's model, after the state, the
            // year and month and the CNPJ.
            texto(inserir, 3, l.chave.mid(20, 2));
            texto(inserir, 4, l.cheio ? "S" : "N");
            texto(inserir, 5, cnpj);
            texto(inserir, 6, trecho(l.xml, "<xNome>", "</xNome>"));
            // Keeps the ten characters of the date and replaces the hour and zone with midnight:
            // `T08:00:00-03:00` becomes ` 00:00:00`.
            texto(inserir, 7, trecho(l.xml, "<dhEmi>", "</dhEmi>").left(10) + " 00:00:00");
            sqlite3_bind_double(inserir, 8, trecho(l.xml, "<vNF>", "</vNF>").toDouble());
            texto(inserir, 9, l.status);
            inseridas += sqlite3_step(inserir) == SQLITE_DONE;
            sqlite3_reset(inserir);
        }
        // The last NSU comes from the last line received, whether or not it was inserted, and is 0
        // for an answer without lines.
        texto(nsu, 1, QByteArray::number(linhas.empty() ? 0 : linhas.back().NSU));
        sqlite3_step(nsu);
        sqlite3_reset(nsu);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        // Counts the inserts the engine confirmed; a lost exchange or a skipped line would
        // otherwise pass for speed.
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

// Only registers: each figure pairs the program's function with its floor under one name. The
// probe reuses the import's name, so that it is set beside the same floor. The schema folder is
// chosen first, before any of these functions can run.
void RegistrarBenchmarksDoDFe()
{
    // the reader and the service validate against the source's schema package
    nfe::DefinirPastaDosEsquemasNfe(QStringLiteral(TESSELA_BENCH_FONTE "/data/nfe/nfe-4.00-PL_010_V1.30"));
    RegistrarComPiso("DFe/LerNFeDe990Itens", dfebench::ler, dfebench::piso);
    RegistrarComPiso("DFe/ImportarNFeDe990Itens", dfebench::importacao::importar, dfebench::importacao::pisoDaImportacao);
    RegistrarSondaDoPiso("DFe/ImportarNFeDe990Itens", dfebench::importacao::sondaSemEditor);
    RegistrarComPiso("DFe/RespostaDe50Linhas", dfebench::distribuicao::buscar, dfebench::distribuicao::piso);
}
