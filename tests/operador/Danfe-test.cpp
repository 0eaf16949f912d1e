// The DANFE from "Movimento" > "Nota Fiscal Eletrônica V4.0" > "DANFE...": the internal number of
// an authorised note typed and the print exported to PDF, which shows the note's own text: its
// recipient, item, total and access key.
#include "operador/Operador.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>

using namespace operador;

namespace {

// Checks that the DANFE is printed from the XML stored with the note. The recipient, the item and
// the total appear in that XML and in none of the table rows seeded, so finding them in the PDF
// shows where they came from. The XML, the batch row and the document row must agree on the key
// and the number 9201 for the note to be found and printed. The window is handled in a callback
// registered before the menu item is chosen.
class Danfe : public SuiteConectada {};

// The text the note's record keeps, as the generation wrote it.
const char *const kTexto =
    "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe35250312345678000191550010000009211000092014\" versao=\"4.00\">"
    "<ide><cUF>35</cUF><cNF>00009201</cNF><natOp>Venda de mercadoria</natOp><mod>55</mod><serie>1</serie><nNF>921</nNF>"
    "<dhEmi>2025-03-05T14:07:09-03:00</dhEmi><tpNF>1</tpNF><tpEmis>1</tpEmis><cDV>4</cDV><tpAmb>1</tpAmb><finNFe>1</finNFe></ide>"
    "<emit><CNPJ>12345678000191</CNPJ><xNome>Filial Nove</xNome><enderEmit><xLgr>Rua Augusta</xLgr><nro>1500</nro>"
    "<xBairro>Consolação</xBairro><xMun>São Paulo</xMun><UF>SP</UF></enderEmit><IE>110042490115</IE><CRT>3</CRT></emit>"
    "<dest><CNPJ>11222333000181</CNPJ><xNome>Cliente do Danfe Ltda</xNome><enderDest><xLgr>Avenida Paulista</xLgr><nro>1000</nro>"
    "<xMun>São Paulo</xMun><UF>SP</UF></enderDest><IE>110042490114</IE></dest>"
    "<det nItem=\"1\"><prod><cProd>77</cProd><xProd>Parafuso de ensaio</xProd><NCM>73181500</NCM><CFOP>5102</CFOP><uCom>UN</uCom>"
    "<qCom>2.0000</qCom><vUnCom>617.2500000000</vUnCom><vProd>1234.50</vProd></prod><imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST>"
    "<vBC>1234.50</vBC><pICMS>18.00</pICMS><vICMS>222.21</vICMS></ICMS00></ICMS></imposto></det>"
    "<total><ICMSTot><vBC>1234.50</vBC><vICMS>222.21</vICMS><vST>0.00</vST><vProd>1234.50</vProd><vNF>1234.50</vNF></ICMSTot></total>"
    "<transp><modFrete>9</modFrete></transp></infNFe></NFe>";

TEST_F(Danfe, ANotaAutorizadaImprimeOSeuTexto)
{
    Executar(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, ESTADO, ESTAB) values ('09', 'Filial Nove', 'SP', '91')"));
    Executar(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('091', 'Depósito Nove', '09')"));
    db::Params p;
    // The literal is UTF-8 and has accents, such as São Paulo, so it is decoded explicitly.
    // Binding it as a parameter keeps the XML's quotes and colons out of the SQL text.
    p.add(db::Param(QStringLiteral("X"))).setValue(QString::fromUtf8(kTexto));
    // Inserted before the update that adds the XML, which would otherwise match no row. Chave
    // repeats the Id of infNFe without its NFe prefix.
    Executar(QStringLiteral("insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, StatusSEFAZ, Chave, Protocolo) values "
                            "(9201, '5', '150', '35250312345678000191550010000009211000092014', '135250000012345')"));
    Executar(QStringLiteral("update LoteEnvioNFE set XML_Envio = :X where ID_DadosNFE = 9201"), p);
    // Carries no customer, item or value on purpose of the check: 9201 is the number typed in the
    // window, and ID_DADOSNFE20 leads from it to the stored XML.
    Executar(QStringLiteral("insert into DOCREC (NUMINT, Tipo, LOCAL, FILIAL, DATAEMI, CODDOC, SERDOC, NUMDOC, CODFIS, ID_DADOSNFE20) values "
                            "(9201, 'Venda', '091', '09', '2025-03-05 14:07:09', 'NFE', '1', 921, '5102', 9201)"));
    const QString pasta = tmp.caminho(QStringLiteral("danfe"));
    // The folder must exist before the export writes into it, so a failure to create it ends the
    // test here.
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString pdf = QDir(pasta).filePath(QStringLiteral("Danfe.pdf"));

    EscolherSistema(QStringLiteral("Estoque"));
    respostas.Quando(
        [&](QWidget *janela) {
            // The window's title differs from the menu's wording, which says V4.0; the test
            // expects the title exactly as written here.
            EXPECT_EQ(janela->windowTitle(), QStringLiteral("DanfeV3"));
            Ativar(janela);
            Preencher(janela, QString::fromUtf8("Número interno"), QStringLiteral("9201"));
            // Guards against the export having destroyed the window: the pointer is then null and
            // the closing click is skipped.
            QPointer<QWidget> aberta(janela);
            ExportarEmPdf(janela, pdf);
            if (aberta && aberta->isVisible())
                Clicar(aberta, QStringLiteral("Fechar"));
        },
        QStringLiteral("a janela do DANFE"));
    Menu(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Nota Fiscal Eletrônica V4.0"), QStringLiteral("DANFE...")});
    respostas.Concluir(20000);
    // Checked before the PDF is read, so a failed export is reported with the messages shown to
    // the operator and not as missing text.
    ASSERT_TRUE(QFile::exists(pdf)) << respostas.TextosMostrados().join(u'\n').toStdString();
    const QString texto = TextoDoPdf(pdf);
    // The total is 2 x 617.25 = 1234.50 in the XML and must print as 1.234,50. The last string is
    // the access key with separators, ending in 921, 100.009.201 and the check digit 4.
    for (const char *t : {"Cliente do Danfe Ltda", "Parafuso de ensaio", "1.234,50", "35.25.03.12.34.567.800/0191-55-001.000.000-921-100.009.201-4"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
}

}
