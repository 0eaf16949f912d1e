// The NF-e and NFC-e text built from documents of a real company database: golden files byte for
// byte, each valid against the official layout 4.00 schemas; the refusals that name the field or
// the item; the real offset of the server's time zone; the writers' registration; the key's
// check digit and the layout's tables.
#include "nfe/xml/ConstrutorNfe.h"
#include "nfe/xml/EsquemasNfe.h"
#include "nfe/xml/TabelasNfe.h"
#include "support/ModuloConectado.h"
#include "tributos/DigitoNFe.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <map>
#include <set>

namespace {

using nfe::PedidoDeXmlNfe;
using nfe::TabelaDoDocumento;

// Gives empty bytes when the file can't be opened, so a golden file that is missing shows up in
// CompararComEsperado as a mismatch against the whole generated text. The caller gets no separate
// error for it.
QByteArray Ler(const QString &caminho)
{
    // Opened without text mode on purpose of the comparison: the expected texts carry \r\n at the
    // line ends, and a translated read would turn them into \n on some platforms and break a
    // byte-for-byte match.
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Compared with the golden file beside the tests; TESSELA_GRAVAR_ESPERADOS writes it anew.
void CompararComEsperado(const QByteArray &gerado, const QString &nome)
{
    // The path hangs on TESSELA_SOURCE_DIR. With the variable unset the string starts at
    // "/tests/nfe/xml/golden/", so the file isn't found and the comparison fails.
    const QString esperado = qEnvironmentVariable("TESSELA_SOURCE_DIR") + QStringLiteral("/tests/nfe/xml/golden/") + nome;
    // What counts is that the variable exists, not its value: setting it to 0 still records. A
    // recording run then compares the text with what it has just written, so it proves nothing
    // about the layout; the changed golden files have to be read as a diff before they are kept.
    if (qEnvironmentVariableIsSet("TESSELA_GRAVAR_ESPERADOS")) {
        QFile f(esperado);
        // ASSERT leaves this helper only, since a fatal failure returns from the function it is
        // in. The calling test goes on to its next step. QFile doesn't create directories, so the
        // golden folder must already exist.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << esperado.toStdString();
        // WriteOnly cuts the old content first, so a shorter text leaves no tail behind. The file
        // object ends with this block, which flushes and closes it before Ler opens the same path
        // below; without that scope the read could see an incomplete file.
        f.write(gerado);
    }
    EXPECT_EQ(gerado, Ler(esperado)) << esperado.toStdString();
}

// Declared here because the first tests call it, while its body stands further down with the ICMS
// tests. Both must stay in the same unnamed namespace, or the declaration would name a different
// function.
void TotaisIguaisASomaDosItens(const QByteArray &xml);

// Fills the two databases with a small set of documents that the tests build by internal number:
// 1001 to 1005 on the receivable side, 2001 and 2002 on the payable side. The fixtures derived
// from it run this setup first and add documents numbered from 1010 up, so a new document here
// needs a number that none of them takes.
class ConstrutorNfe : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A skip or a fatal failure inside the base setup returns from that setup only. Without
        // this test the inserts below would still run, on a module that may not be connected. The
        // derived fixtures repeat the check after calling this one, for the same reason.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The general rows go in before the company's because documents, customers and suppliers
        // point at them by number or code. Registration 14 is the accountant the branch names, and
        // its 11-digit number is what comes out as a CPF in autXML. Registration 13 has state EX,
        // which is what makes document 2002 an import from abroad.
        Geral({
            "delete from Estados where Estado in ('SP', 'MG', 'EX')",
            "insert into Estados (Estado, Nome) values ('SP', 'São Paulo'), ('MG', 'Minas Gerais'), ('EX', 'Exterior')",
            "insert into \"Municípios\" (\"CódigoIBGE\", Cidade, UF) values (3550308, 'São Paulo', 'SP'), (3106200, 'Belo Horizonte', 'MG')",
            "insert into \"País\" (\"Código\", Nome) values (1058, 'Brasil'), (2496, 'Estados Unidos')",
            "insert into CODFIS (CODFIS, DESCCOD) values ('5102', 'Venda de mercadoria adquirida de terceiros'), "
            "('5656', 'Venda de combustível adquirido de terceiros'), ('5202', 'Devolução de compra para comercialização'), "
            "('3102', 'Compra para comercialização'), ('1102', 'Compra para comercialização')",
            "insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('NFE', 'Nota fiscal eletrônica', '55'), "
            "('NFC', 'Nota fiscal do consumidor', '65'), ('NFP', 'Nota fiscal de produtor', '04')",
            "insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, INSCEST, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, CIDADE, ESTADO, CEP, PAIS, TELEFONE, EMAIL) values "
            "(10, 'Silva & Filhos Ltda', '11222333000181', '110042490114', 'Avenida Paulista', '1000', 'Conjunto 12', 'Bela Vista', 'São Paulo', 'SP', '01310100', 'Brasil', '1130000000', 'compras@silvaefilhos.com.br'), "
            "(11, 'Consumidor', null, null, null, null, null, null, 'São Paulo', 'SP', null, 'Brasil', null, null), "
            "(12, 'João Produtor', '12345678909', null, 'Sítio Boa Vista', null, null, 'Zona Rural', 'Belo Horizonte', 'MG', '30000000', 'Brasil', null, null), "
            "(13, 'Overseas Trading Inc', null, null, '5th Avenue', '200', null, 'Manhattan', 'New York', 'EX', '10001', 'Estados Unidos', null, null), "
            "(14, 'Contábil Souza', '98765432100', null, null, null, null, null, null, 'SP', null, 'Brasil', null, null)",
        });
        // The table of branches is emptied first, so 01 is the one branch a document can resolve
        // to; its root 12345678 and 000191 join into the CNPJ of 14 digits. The sale 1001 adds up
        // as 1 x 12345678901.23 plus 2.5 x 10.10, that is 12345678926.48, and 50 of freight makes
        // the vNF 12345678976.48. The component with ID_ITEM 6 would add 4.00 if it were counted.
        Empresa({
            "delete from FILIAL",
            "insert into FILIAL (FILIAL, DESCFIL, ESTAB, RaizCNPJ, INCEST, \"InscriçãoMunicipal\", CNAE, ENDERECO, NUMERO, COMPLEMENT, BAIRRO, CEP, "
            "CIDADE, ESTADO, TELEFONE, AmbienteNFe20, AmbienteNFCe, \"TipoImpressãoDANFE\", OptanteSimplesNacional, Contabilista) values "
            "('01', 'Tessela Comércio Ltda', '000191', '12345678', '110042490115', '12345', '4789099', 'Rua Augusta', '1500', 'Sala 3', "
            "'Consolação', '01304001', 'São Paulo', 'SP', '1132100000', '1', '1', '1', 'N', 14)",
            "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Loja', '01')",
            "insert into CLIENTE (CLIENTE, CONTICMS) values (10, 'S'), (11, 'N')",
            "insert into FORNEC (FORNECEDOR, CONTICMS, eProdutorRural) values (12, 'N', 'S'), (13, 'N', 'N')",
            "insert into REF (Numref, Ident, Unidade, Codipi, Origem, CEST, Fornecedor, ProdutoANP, EnquadramentoIPI, \"CST_IPISaída\", \"CST_IPIEntrada\") values "
            "(1, 'Parafuso sextavado', 'UN', '73181500', '0', null, null, null, '999', '53', '03'), "
            "(2, 'Porca sextavada', 'UN', '73181600', '0', '0100100', null, null, '999', '53', '03'), "
            "(3, 'Óleo diesel S10', 'L', '27101921', '0', null, null, '820101034', '999', '53', '03'), "
            "(4, 'Rolamento de esferas', 'UN', '84821010', '1', null, 13, null, '999', '53', '03'), "
            "(5, 'Gasolina comum', 'L', '27101259', '0', null, null, null, '999', '53', '03')",
            "insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, Chave) values (501, '6', '35250312345678000191550010000001201000010017')",
            // The sale: two items (the key orders them), a component that is no item, freight on the
            // item at the document's rate, an amount of eleven integer digits.
            "insert into DOCREC (NUMINT, Tipo, LOCAL, FILIAL, CODFIS, CODDOC, SERDOC, NUMDOC, CLIENTE, DATAEMI, DATSAI, ComplementoCodobs, FRETE, "
            "ALIQICMS, indFinal, IndPres, ENDENT, NUMENT, BAIRROENT, CIDADEENT, ESTADOENT, ID_DADOSNFE20) values "
            "(1001, 'Venda', '001', '01', '5102', 'NFE', '1', 120, 10, '2025-03-05 14:07:09', '2025-03-05 15:30:00', "
            "'Entregar na doca 2; altura < 4m', 50, 18, '0', '1', 'Rua da Entrega', '10', 'Brás', 'São Paulo', 'SP', 501)",
            "insert into DOCRECIT (ID_ITEM, NUMINT, NUMREF, QTDE, VALOR, CODICMS, ALIQICMS, BASECALC, ICM, CST_PIS, BasePIS, \"AlíquotaPIS\", PIS, "
            "CST_COFINS, BaseCOFINS, \"AlíquotaCOFINS\", COFINS, Componente, COMPLEMENTO) values "
            "(7, 1001, 2, 2.5, 10.1, '00', 12, 10.1, 1.21, '01', 10.1, 1.65, 0.1667, '01', 10.1, 7.6, 0.7676, null, null), "
            "(5, 1001, 1, 1, 12345678901.23, '00', 18, 12345678901.23, 2222222202.22, '01', 12345678901.23, 1.65, 203703686.87, "
            "'01', 12345678901.23, 7.6, 938271596.49, 'N', 'M8'), "
            "(6, 1001, 2, 4, 1, '00', 18, 1, 0.18, '01', 1, 1.65, 0.0165, '01', 1, 7.6, 0.076, 'S', null)",
            // The complementary note of the sale's ICMS.
            "insert into DOCREC (NUMINT, Tipo, LOCAL, FILIAL, CODFIS, CODDOC, SERDOC, NUMDOC, CLIENTE, DATAEMI, DocSaidaEstornado, "
            "NumrefNFComplementar, CST_ICMS, ORIGEM_ICMS, BASECALC, ALIQICMS, ICM) values "
            "(1002, 'Nota complementar', '001', '01', '5102', 'NFE', '1', 121, 10, '2025-03-10 09:00:00', 1001, 1, '00', '0', 100, 18, 18)",
            // A return of a rural producer's invoice that has no key.
            "insert into DOCPAG (NUMINT, Tipo, LOCAL, FILIAL, CODFIS, CODDOC, SERDOC, NUMDOC, FORNECEDOR, DATAEMI) values "
            "(2001, 'Compra', '001', '01', '1102', 'NFP', '1', 77, 12, '2025-02-10')",
            "insert into DOCREC (NUMINT, Tipo, LOCAL, FILIAL, CODFIS, CODDOC, SERDOC, NUMDOC, CLIENTE, DATAEMI, DocEntradaEstornado) values "
            "(1003, 'Devolução', '001', '01', '5202', 'NFE', '1', 122, 12, '2025-03-11 10:00:00', 2001)",
            "insert into DOCRECIT (ID_ITEM, NUMINT, NUMREF, QTDE, VALOR, CODICMS, CST_PIS, CST_COFINS) values (20, 1003, 1, 3, 9.99, '41', '07', '07')",
            // A consumer who gives no CPF.
            "insert into DOCREC (NUMINT, Tipo, LOCAL, FILIAL, CODFIS, CODDOC, SERDOC, NUMDOC, CLIENTE, DATAEMI, DATSAI, indFinal, IndPres) values "
            "(1004, 'Venda', '001', '01', '5102', 'NFC', '1', 33, 11, '2025-03-12', '2025-03-12 11:45:10', '1', '1')",
            "insert into DOCRECIT (ID_ITEM, NUMINT, NUMREF, QTDE, VALOR, CODICMS, ALIQICMS, BASECALC, ICM, CST_PIS, CST_COFINS) values "
            "(30, 1004, 2, 3, 0.5, '00', 18, 0.5, 0.09, '49', '49')",
            // An import with its declaration, by sea.
            "insert into DOCPAG (NUMINT, Tipo, LOCAL, FILIAL, CODFIS, CODDOC, SERDOC, NUMDOC, FORNECEDOR, DATAEMI, DATENT, \"DocumentoImportação\", "
            "DataRegistroDI, \"LocalDesembaraço\", \"UFDesembaraço\", \"DataDesembaraço\", \"CódigoExportador\", tpViaTransp, vAFRMM, tpIntermedio) values "
            "(2002, 'Compra', '001', '01', '3102', 'NFE', '1', 55, 13, '2025-02-26 08:00:00', '2025-02-26 08:00:00', '2501234567', '2025-02-20', "
            "'Porto de Santos', 'SP', '2025-02-25', 'OVT01', '1', 125.5, '1')",
            "insert into DOCPAGIT (ID_ITEM, NUMINT, NUMREF, QTDE, VALOR, CODICMS, ALIQICMS, BASECALC, ICMS, CST_PIS, BasePIS, \"AlíquotaPIS\", PIS, "
            "CST_COFINS, BaseCOFINS, \"AlíquotaCOFINS\", COFINS) values "
            "(40, 2002, 4, 10, 45.5, '00', 18, 45.5, 8.19, '50', 45.5, 2.1, 0.9555, '50', 45.5, 9.65, 4.3908)",
            "update DOCPAGIT set \"BaseImpostoImportação\" = 40, DespesasAduaneiras = 1.5, \"ImpostoImportação\" = 5.2, \"IOFImportação\" = 0.1 where ID_ITEM = 40",
            // Fuel, with its ANP code.
            "insert into DOCREC (NUMINT, Tipo, LOCAL, FILIAL, CODFIS, CODDOC, SERDOC, NUMDOC, CLIENTE, DATAEMI, indFinal, IndPres) values "
            "(1005, 'Venda', '001', '01', '5656', 'NFE', '1', 123, 10, '2025-03-13 16:20:00', '0', '1')",
            "insert into DOCRECIT (ID_ITEM, NUMINT, NUMREF, QTDE, VALOR, CODICMS, ALIQICMS, BASECALC, ICM, CST_PIS, CST_COFINS) values "
            "(50, 1005, 3, 100, 5.89, '00', 18, 5.89, 1.06, '04', '04')",
        });
    }
    // Runs the statements in the order given, on the general database. Statements that need each
    // other, such as a delete before the insert of the same rows, rely on that order.
    void Geral(std::initializer_list<const char *> sqls)
    {
        // The SQL holds accented table and column names in UTF-8, so it has to be decoded as such.
        // Read as Latin-1, a name like "Municípios" would not match the table.
        for (const char *sql : sqls)
            ModuloDados->Geral.execute(QString::fromUtf8(sql));
    }
    // Same as Geral but on the company connection. What a test changes here inside an open
    // transaction is to be read on this very connection, which is why those tests point the
    // request's Conexao at ModuloDados->Empresa before building.
    void Empresa(std::initializer_list<const char *> sqls)
    {
        for (const char *sql : sqls)
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    // Builds the request with the values most tests share. The type is passed by the caller and
    // not looked up in the row, so a test can build one stored document as another type: 1020 is
    // stored as "Venda" and is also built as "Devolução". Emission type, contingency data and the
    // Validar callback stay at their defaults.
    PedidoDeXmlNfe Pedido(qint64 numint, const QString &tipo, TabelaDoDocumento tabela = TabelaDoDocumento::DOCREC, int modelo = 55)
    {
        PedidoDeXmlNfe p;
        // The default connection is not the one Empresa() writes on. It suits tests that change
        // rows outside a transaction; a test that opens one must replace it, or the builder may
        // read the data as it was before the change.
        p.Conexao = &ModuloDados->EmpresaAdm;
        p.Tabela = tabela;
        p.Numint = numint;
        p.Tipo = tipo;
        p.Modelo = modelo;
        p.Serie = QStringLiteral("1");
        // A fixed offset of -10800 seconds, so the expected texts end in -03:00 on a machine in
        // any zone and need no time zone database. The test of the server's real zone replaces it.
        p.Fuso = QTimeZone(-3 * 3600);
        return p;
    }
};

// One document to build, the golden file it must equal and the pieces of text that show what the
// case is about. The pieces repeat part of the golden file, so that recording new files can't
// silently lose them.
struct CasoDeGolden {
    const char *Arquivo;
    qint64 Numint;
    // UTF-16 because types such as "Devolução" have accents, and QString::fromUtf16 takes them as
    // they are whatever the encoding of narrow strings.
    const char16_t *Tipo;
    TabelaDoDocumento Tabela;
    // The fiscal model, 55 for the NF-e and 65 for the NFC-e. It is part of the request and has to
    // agree with the document's CODDOC in the setup, as in 1004, whose NFC maps to 65.
    int Modelo;
    std::initializer_list<const char *> Contem; // what the case is about, beside the bytes
};

// For each document: build, check the key, validate against the schema, look for the telling
// pieces, add up the totals and at last compare the bytes. The general checks come before the
// golden file so that a wrong text is reported by its cause as well as by a long difference.
TEST_F(ConstrutorNfe, CadaNotaSaiComoOEsperadoEValidaNoLeiaute)
{
    // The references are followed through the data: note 1002 names sale 1001, whose ID_DADOSNFE20
    // is 501, and row 501 of LoteEnvioNFE holds the key in refNFe. Return 1003 names entry 2001,
    // of model 04 and without a key, so its supplier's CPF is written instead, with ISENTO for the
    // missing registration. NFC-e 1004 has an issue date without a time, and 11:45:10 comes from
    // DATSAI.
    const CasoDeGolden casos[] = {
        {"venda-duas-linhas.xml", 1001, u"Venda", TabelaDoDocumento::DOCREC, 55,
         {"<xNome>Silva &amp; Filhos Ltda</xNome>", "<infCpl>Entregar na doca 2; altura &lt; 4m</infCpl>",
          "<vUnCom>12345678901.2300000000</vUnCom>", "<vProd>12345678901.23</vProd>", "<det nItem=\"1\">\r\n         <prod>\r\n             <cProd>1</cProd>",
          "<det nItem=\"2\">\r\n         <prod>\r\n             <cProd>2</cProd>", "<vFrete>50.00</vFrete>", "<vNF>12345678976.48</vNF>",
          "<dhEmi>2025-03-05T14:07:09-03:00</dhEmi>", "<entrega>", "<autXML>\r\n            <CPF>98765432100</CPF>"}},
        {"nota-complementar.xml", 1002, u"Nota complementar", TabelaDoDocumento::DOCREC, 55,
         {"<finNFe>2</finNFe>", "<refNFe>35250312345678000191550010000001201000010017</refNFe>", "<qCom>0</qCom>"}},
        {"devolucao-produtor-rural.xml", 1003, u"Devolução", TabelaDoDocumento::DOCREC, 55,
         {"<refNFP>", "<CPF>12345678909</CPF>", "<IE>ISENTO</IE>", "<mod>04</mod>", "<finNFe>4</finNFe>"}},
        {"nfce-consumidor.xml", 1004, u"Venda", TabelaDoDocumento::DOCREC, 65,
         {"<mod>65</mod>", "<tpImp>4</tpImp>", "<dhEmi>2025-03-12T11:45:10-03:00</dhEmi>"}},
        {"importacao-di.xml", 2002, u"Compra", TabelaDoDocumento::DOCPAG, 55,
         {"<nDI>2501234567</nDI>", "<vAFRMM>125.50</vAFRMM>", "<cMun>9999999</cMun>", "<tpNF>0</tpNF>", "<cFabricante>13</cFabricante>"}},
        {"combustivel.xml", 1005, u"Venda", TabelaDoDocumento::DOCREC, 55,
         {"<comb>", "<cProdANP>820101034</cProdANP>", "<UFCons>SP</UFCons>"}},
    };
    for (const CasoDeGolden &caso : casos) {
        SCOPED_TRACE(caso.Arquivo);
        const auto r = nfe::MontarXmlNfe(Pedido(caso.Numint, QString::fromUtf16(caso.Tipo), caso.Tabela, caso.Modelo));
        // A refusal ends the whole test, since the checks below would all fail on an empty text.
        // The cases after the refused one are then not run.
        ASSERT_TRUE(r.Ok()) << r.Recusa.toStdString();
        // The key is the 43 digits of Chave43 plus the check digit. Recomputing the digit from
        // Chave43 ties the three results together, and the Id attribute checked next must carry
        // the same key after the letters NFe.
        EXPECT_EQ(r.Chave.size(), 44);
        EXPECT_EQ(CalculaDigitoNFe(r.Chave43), r.DigitoVerificador);
        EXPECT_TRUE(r.Xml.contains(("Id=\"NFe" + r.Chave + "\"").toUtf8()));
        // The list holds the schema's complaints, so an empty list means a valid text. It is
        // compared as a list, not by its size, so that a failure prints the complaints themselves.
        EXPECT_EQ(nfe::ValidarNfeNaoAssinada(r.Xml), QStringList());
        for (const char *trecho : caso.Contem)
            EXPECT_TRUE(r.Xml.contains(trecho)) << trecho;
        // The recipient's name has an ampersand that must be escaped once. Escaping a text that
        // was escaped already would give &amp;amp;, which still passes the schema, so it needs
        // this check of its own.
        EXPECT_FALSE(r.Xml.contains("&amp;amp;"));
        // Reads the totals back from the text and compares them with the items. It holds for
        // documents of the payable side too, so it runs for each case without regard to the table.
        TotaisIguaisASomaDosItens(r.Xml);
        CompararComEsperado(r.Xml, QString::fromLatin1(caso.Arquivo));
    }
    // The NFC-e's consumer without CPF or CNPJ has no recipient group at all.
    const auto nfce = nfe::MontarXmlNfe(Pedido(1004, QStringLiteral("Venda"), TabelaDoDocumento::DOCREC, 65));
    EXPECT_FALSE(nfce.Xml.contains("<dest>"));
}

// A change to the shared data and what it must add to or take from the text. Tipo and Tabela come
// last with defaults, so that cases about an ordinary sale can leave them out; a new member
// without a default has to go before them.
struct CasoDeGrupo {
    const char *Descricao;
    // The statements for the general and the company database are kept apart because they run on
    // different connections, each in its own transaction.
    std::initializer_list<const char *> Geral, Empresa; // what the case changes, undone after it
    qint64 Numint;
    int Modelo;
    const char *TipoEmissao;
    // Pieces that must be there and pieces that must not. Where an element occurs in more than one
    // group, the piece includes its neighbours with their exact indentation, so that it can match
    // in one place only.
    std::initializer_list<const char *> Contem, NaoContem;
    const char16_t *Tipo = u"Venda";
    TabelaDoDocumento Tabela = TabelaDoDocumento::DOCREC;
};

// Each case changes the data inside transactions, builds, undoes the change and then checks. The
// cases don't see one another's changes, so their order doesn't matter and one can be added
// anywhere in the table.
TEST_F(ConstrutorNfe, CadaGrupoSegueOsDadosDoDocumentoEOTextoContinuaValido)
{
    // Some expected values are derived. Root 12345678 and establishment 909 give the CPF
    // 12345678909, which the key fills to 14 places: 35, 2503, 00012345678909, 55. A foreign
    // postal code 10001 becomes 00010001. The document's expense rate is 18, so with ID_ITEM 5 set
    // to 12 and ID_ITEM 7 set to 18 the freight moves to the second item; with both at 12 no rate
    // matches and the first item takes it.
    const CasoDeGrupo casos[] = {
        {"emitente de 11 dígitos é um CPF e a chave o completa com zeros", {}, {"update FILIAL set RaizCNPJ = '12345678', ESTAB = '909'"}, 1001, 55, "1",
         {"<CPF>12345678909</CPF>\r\n            <xNome>Tessela", "Id=\"NFe3525030001234567890955"}, {}},
        {"inscrição municipal sem CNAE", {}, {"update FILIAL set CNAE = null"}, 1001, 55, "1", {"<IM>12345</IM>\r\n            <CRT>"}, {"<CNAE>"}},
        {"sem inscrição municipal, nem CNAE", {}, {"update FILIAL set \"InscriçãoMunicipal\" = null"}, 1001, 55, "1", {}, {"<IM>", "<CNAE>"}},
        {"filial sem complemento nem telefone", {}, {"update FILIAL set COMPLEMENT = '  ', TELEFONE = null"}, 1001, 55, "1",
         {"<CEP>01304001</CEP>\r\n                <cPais>1058</cPais>\r\n                <xPais>Brasil</xPais>\r\n            </enderEmit>"}, {"<fone>1132100000</fone>", "<xCpl>Sala 3</xCpl>"}},
        {"homologação", {}, {"update FILIAL set AmbienteNFe20 = '2'"}, 1001, 55, "1",
         {"<xNome>NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xNome>\r\n            <enderDest>", "<xLgr>Avenida Paulista</xLgr>", "<xProd>Parafuso sextavado M8</xProd>"}, {}},
        {"NFC-e em homologação com consumidor de CPF", {"update CADASTRO set CGCCPF = '12345678909' where NUMCAD = 11"}, {"update FILIAL set AmbienteNFCe = '2'"}, 1004, 65, "1",
         {"<dest>\r\n            <CPF>12345678909</CPF>", "<xProd>NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xProd>"}, {"<dhSaiEnt>", "<enderDest>"}},
        {"destinatário no exterior", {"insert into CODFIS (CODFIS, DESCCOD) values ('7102', 'Venda de mercadoria ao exterior')", "update CADASTRO set ESTADO = 'EX', CGCCPF = null, CEP = '10001', PAIS = 'Estados Unidos' where NUMCAD = 10"},
         {"update DOCREC set CODFIS = '7102', ENDENT = null where NUMINT = 1001", "update DOCRECIT set CODFIS = '7102' where NUMINT = 1001"}, 1001, 55, "1",
         {"<idEstrangeiro>110042490114</idEstrangeiro>", "<cMun>9999999</cMun>", "<xMun>EXTERIOR</xMun>", "<UF>EX</UF>", "<CEP>00010001</CEP>", "<cPais>2496</cPais>", "<idDest>3</idDest>"},
         {"<IE>110042490114</IE>", "<CNPJ>11222333000181</CNPJ>"}},
        {"não contribuinte com inscrição", {}, {"update CLIENTE set CONTICMS = 'N' where CLIENTE = 10"}, 1001, 55, "1", {"<indIEDest>9</indIEDest>\r\n            <IE>110042490114</IE>"}, {}},
        {"contribuinte isento", {}, {"update CLIENTE set CONTICMS = 'C' where CLIENTE = 10"}, 1001, 55, "1", {"<indIEDest>2</indIEDest>"}, {"<IE>110042490114</IE>"}},
        {"sem item na alíquota das despesas, o primeiro as leva", {}, {"update DOCRECIT set ALIQICMS = 12 where NUMINT = 1001"}, 1001, 55, "1",
         {"<vUnTrib>12345678901.2300000000</vUnTrib>\r\n             <vFrete>50.00</vFrete>", "<vFrete>50.00</vFrete>\r\n                <vSeg>"}, {}},
        {"a primeira de mesma alíquota leva as despesas", {}, {"update DOCRECIT set ALIQICMS = 12 where ID_ITEM = 5", "update DOCRECIT set ALIQICMS = 18 where ID_ITEM = 7"}, 1001, 55, "1",
         {"<vUnTrib>10.1000000000</vUnTrib>\r\n             <vFrete>50.00</vFrete>"}, {"<vUnTrib>12345678901.2300000000</vUnTrib>\r\n             <vFrete>"}},
        {"filial da Bahia com contabilista", {"insert into Estados (Estado, Nome) values ('BA', 'Bahia')", "insert into \"Municípios\" (\"CódigoIBGE\", Cidade, UF) values (2927408, 'Salvador', 'BA')"},
         {"update FILIAL set ESTADO = 'BA', CIDADE = 'Salvador'"}, 1001, 55, "1",
         {"<autXML>\r\n            <CNPJ>13937073000156</CNPJ>\r\n        </autXML>\r\n        <autXML>\r\n            <CPF>98765432100</CPF>", "<cUF>29</cUF>"}, {}},
        {"contabilista que é o destinatário", {"update CADASTRO set CGCCPF = '98765432100' where NUMCAD = 10"}, {}, 1001, 55, "1", {}, {"<autXML>"}},
        {"entrega a uma pessoa", {"update CADASTRO set CGCCPF = '12345678909' where NUMCAD = 10"}, {}, 1001, 55, "1", {"<entrega>\r\n            <CPF>12345678909</CPF>"}, {}},
        {"intermediador depois de setembro de 2021", {}, {"update DOCREC set IndPres = '2' where NUMINT = 1001"}, 1001, 55, "1",
         {"<indPres>2</indPres>\r\n            <indIntermed>0</indIntermed>"}, {}},
        {"presencial não tem intermediador", {}, {}, 1001, 55, "1", {}, {"<indIntermed>"}},
        {"contingência SCAN", {}, {}, 1001, 55, "3", {"<tpEmis>3</tpEmis>", "<dhCont>2025-03-05T16:00:00-03:00</dhCont>", "<xJust>Servidor da SEFAZ fora do ar desde a tarde</xJust>"}, {}},
        {"normal sem contingência", {}, {}, 1001, 55, "1", {"<tpEmis>1</tpEmis>"}, {"<dhCont>", "<xJust>"}},
        {"medicamento isento de registro", {}, {"update REF set \"xMotivoIsencao\" = 'Isento de registro na ANVISA' where Numref = 2"}, 1001, 55, "1",
         {"<med>\r\n                <cProdANVISA>ISENTO</cProdANVISA>\r\n                <xMotivoIsencao>Isento de registro na ANVISA</xMotivoIsencao>\r\n                <vPMC>0.00</vPMC>\r\n             </med>"}, {}},
        {"combustível nunca é medicamento", {}, {"update REF set \"cProdANVISA\" = '1234567890123' where Numref = 3"}, 1005, 55, "1", {"<comb>"}, {"<med>"}},
        {"nota vinculada a cupom fiscal", {},
         {"insert into CupomFiscalRefREC (ID, NUMINT, \"Número\", ECF_CX, CodDocFiscal) values (1, 1001, '4521', '3', '2D'), (2, 1001, '4522', null, '2D')"},
         1001, 55, "1",
         {"<NFref>\r\n                <refECF>\r\n                    <mod>2D</mod>\r\n                    <nECF>3</nECF>\r\n                    <nCOO>4521</nCOO>", "<nECF>1</nECF>\r\n                    <nCOO>4522</nCOO>"},
         {}, u"NF vinculada a ECF"},
        {"importação por conta de terceiro", {}, {"update DOCPAG set tpIntermedio = '2', CNPJNFeImp = '11222333000181', UFTerceiroNfeImp = 'SP', tpViaTransp = '4' where NUMINT = 2002"},
         2002, 55, "1",
         {"<tpIntermedio>2</tpIntermedio>\r\n             <CNPJ>11222333000181</CNPJ>\r\n             <UFTerceiro>SP</UFTerceiro>"}, {"<vAFRMM>"}, u"Compra", TabelaDoDocumento::DOCPAG},
        {"item que retorna uma nota de papel", {"insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('NF', 'Nota fiscal', '01')"},
         {"update DOCREC set CODDOC = 'NF', ID_DADOSNFE20 = null where NUMINT = 1005", "update DOCRECIT set DocSaidaEstornadoIT = 1005 where NUMINT = 1001"}, 1001, 55, "1",
         {"<NFref>\r\n                <refNF>\r\n                    <cUF>35</cUF>\r\n                    <AAMM>2503</AAMM>\r\n                    <CNPJ>12345678000191</CNPJ>\r\n                    <mod>01</mod>\r\n                    <serie>1</serie>\r\n                    <nNF>123</nNF>"},
         {}},
        {"remessa que nomeia a nota de entrada", {},
         {"update DOCPAG set ChaveNFE = '35250299888777000166550010000000551000020021' where NUMINT = 2002",
          "insert into DocFiscalRefREC (ID, NUMINT, \"Número\", \"Série\", \"Operação\", NumEmitente, CodDocFiscal, \"Emissão\") values (1, 1001, 55, '1', '0', 13, '55', '2025-02-26')"},
         1001, 55, "1", {"<NFref>\r\n                <refNFe>35250299888777000166550010000000551000020021</refNFe>\r\n            </NFref>"}, {}, u"Simples remessa"},
        {"sem rua de entrega não há entrega", {}, {"update DOCREC set ENDENT = null where NUMINT = 1001"}, 1001, 55, "1", {}, {"<entrega>"}},
        {"transferência a outra filial", {},
         {"insert into FILIAL (FILIAL, DESCFIL, ESTAB, ENDERECO, NUMERO, BAIRRO, CIDADE, ESTADO, CEP, INCEST) values "
          "('02', 'Depósito Belo Horizonte', '000272', 'Rua Guaicurus', null, 'Centro', 'Belo Horizonte', 'MG', '30111000', 'ISENTO')",
          "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('002', 'Depósito', '02')",
          "update DOCREC set Tipo = 'Transferência', DESTINO = '002', ENDENT = null where NUMINT = 1001", "update CLIENTE set CONTICMS = 'N' where CLIENTE = 10"},
         1001, 55, "1",
         {"<CNPJ>12345678000272</CNPJ>\r\n            <xNome>Depósito Belo Horizonte</xNome>", "<nro>S/N</nro>", "<cMun>3106200</cMun>", "<indIEDest>9</indIEDest>\r\n                <email>"}, {"<IE>ISENTO</IE>"}},
    };
    for (const CasoDeGrupo &caso : casos) {
        SCOPED_TRACE(caso.Descricao);
        // Both databases get a transaction even when a case touches one of them, so that the
        // rollbacks below need no condition. The changes are made after both have begun; one made
        // earlier would stay for the next cases.
        ModuloDados->Geral.beginTransaction();
        ModuloDados->Empresa.beginTransaction();
        Geral(caso.Geral);
        Empresa(caso.Empresa);
        auto p = Pedido(caso.Numint, QString::fromUtf16(caso.Tipo), caso.Tabela, caso.Modelo);
        if (QString::fromLatin1(caso.Descricao).startsWith(u"transferência"))
            p.Tipo = QStringLiteral("Transferência");
        // The case's rows are not committed, so the builder has to read on the connection that
        // holds them. The general database needs no such step here: the request made by Pedido
        // names no connection for it.
        p.Conexao = &ModuloDados->Empresa;
        p.TipoEmissao = QString::fromLatin1(caso.TipoEmissao);
        // The contingency time and reason are given just for an emission type other than 1. The
        // normal case leaves them out and checks that dhCont and xJust are absent; the case of
        // type 3 expects 16:00 with the request's own offset, 2025-03-05T16:00:00-03:00.
        if (p.TipoEmissao != u"1") {
            p.DataHoraContingencia = QDateTime(QDate(2025, 3, 5), QTime(16, 0));
            p.JustificativaContingencia = QStringLiteral("Servidor da SEFAZ fora do ar desde a tarde");
        }
        const auto r = nfe::MontarXmlNfe(p);
        // Undone right after the build and before the checks. The result is a value of its own by
        // then, so the checks don't need the rows, and the next case starts from the setup's data
        // whatever they find.
        ModuloDados->Empresa.rollback();
        ModuloDados->Geral.rollback();
        // Not fatal, unlike in the golden test: a refused case is reported and the loop goes on,
        // so one run shows the state of the whole table. Its text is empty, so the checks for
        // missing pieces fail along with it.
        EXPECT_TRUE(r.Ok()) << r.Recusa.toStdString();
        EXPECT_EQ(nfe::ValidarNfeNaoAssinada(r.Xml), QStringList());
        for (const char *trecho : caso.Contem)
            EXPECT_TRUE(r.Xml.contains(trecho)) << trecho << "\n" << r.Xml.toStdString();
        for (const char *trecho : caso.NaoContem)
            EXPECT_FALSE(r.Xml.contains(trecho)) << trecho;
    }
}

// A change that must make the builder refuse the document and the part of the message that proves
// the reason. The refusals of the ICMS tests use the same type, but that test keeps the series set
// by Pedido and doesn't read Serie.
struct CasoDeRecusa {
    const char *Descricao;
    // Pointers to the statements, not copies. A statement put together at run time must live in a
    // string that outlasts the table, as the long texts below do.
    std::initializer_list<const char *> Preparo;
    qint64 Numint;
    const char16_t *Serie;
    const char16_t *Esperado; // a part of the refusal, naming the field or the item
    const char16_t *Tipo = u"Venda";
};

// The refusal must name what the operator can correct: the field, or the item by its position in
// the note. That position follows ID_ITEM and skips components, so ID_ITEM 5 is item 1 and ID_ITEM
// 7 is item 2, although 7 was inserted first.
TEST_F(ConstrutorNfe, UmDadoQueNaoCabeOuFaltaRecusaANotaNomeandoOCampoOuOItem)
{
    // Held in a variable of its own because the table keeps just the pointer from c_str(); a
    // temporary would be gone before the loop runs. The 5001 characters are one more than the note
    // takes, so the case sits right at the limit.
    const std::string complementoLongo = "update DOCREC set ComplementoCodobs = '" + std::string(5001, 'x') + "' where NUMINT = 1001";
    // The amounts are at the edge too. The items add up to 12345678926.48, so a stored total of
    // 12345678926.49 is one cent off and is already refused, and so is a discount of 0.01 that no
    // item has. The lengths count characters, not bytes: "Referência do cliente final" has 27,
    // though it takes 28 bytes in UTF-8.
    const CasoDeRecusa casos[] = {
        {"série de quatro dígitos", {}, 1001, u"1234", u"A série \"1234\""},
        {"número de dez dígitos", {"update DOCREC set NUMDOC = 1234567890 where NUMINT = 1001"}, 1001, u"1", u"O número 1234567890"},
        {"número interno de nove dígitos",
         {"insert into DOCREC (NUMINT, Tipo, LOCAL, CODFIS, CODDOC, NUMDOC, CLIENTE, DATAEMI) values (123456789, 'Venda', '001', '5102', 'NFE', 9, 10, '2025-03-05')"},
         123456789, u"1", u"O número interno 123456789"},
        {"item sem produto", {"update DOCRECIT set NUMREF = 999 where ID_ITEM = 7"}, 1001, u"1", u"O item 2 do documento não tem produto"},
        {"item sem CFOP", {"update DOCRECIT set CODFIS = '5999' where ID_ITEM = 5"}, 1001, u"1", u"O item 1 do documento (produto 1) não tem CFOP"},
        {"documento sem itens", {"delete from DOCRECIT where NUMINT = 1001"}, 1001, u"1", u"não tem itens"},
        {"combustível sem código ANP", {"update DOCRECIT set NUMREF = 5 where ID_ITEM = 50"}, 1005, u"1",
         u"O CFOP utilizado é de combustíveis, e o código ANP do produto 5 não está preenchido."},
        {"total dos produtos do documento um centavo acima dos itens", {"update DOCREC set TOTITENS = 12345678926.49 where NUMINT = 1001"}, 1001, u"1",
         u"O total dos produtos do documento (12345678926.49) difere da soma dos itens (12345678926.48)."},
        {"desconto do documento sem desconto nos itens", {"update DOCREC set DESCINC = 0.01 where NUMINT = 1001"}, 1001, u"1",
         u"O total dos descontos do documento (0.01) difere da soma dos itens (0.00)."},
        {"devolução de nota eletrônica sem chave", {"update DOCPAG set CODDOC = 'NFE' where NUMINT = 2001"}, 1003, u"1",
         u"Erro na geração do XML: a nota fiscal de entrada (número interno 2001) referenciada neste documento é eletrônica", u"Devolução"},
        // The expenses no item could carry would be missing from the note's total.
        {"frete negativo", {"update DOCREC set FRETE = -5 where NUMINT = 1001"}, 1001, u"1", u"O total do frete do documento (-5.00) difere da soma dos itens (0.00)."},
        {"outras despesas negativas", {"update DOCREC set DESPESAS = -1 where NUMINT = 1001"}, 1001, u"1",
         u"O total das outras despesas do documento (-1.00) difere da soma dos itens (0.00)."},
        // Texts longer than the layout takes, named by what the operator calls them.
        {"complemento de 5001 caracteres", {complementoLongo.c_str()}, 1001, u"1",
         u"O complemento das observações do documento tem 5001 caracteres; a nota aceita até 5000."},
        {"nome de campo livre de 27 caracteres", {"insert into CamposLivresRec (Numint, xCampo, xValor) values (1001, 'Referência do cliente final', 'X')"}, 1001, u"1",
         u"O nome do campo livre \"Referência do cliente final\" do documento tem 27 caracteres; a nota aceita até 20."},
        {"onze campos livres", {"insert into CamposLivresRec (Numint, xCampo, xValor) values (1001, 'C1', 'V'), (1001, 'C2', 'V'), (1001, 'C3', 'V'), "
                                "(1001, 'C4', 'V'), (1001, 'C5', 'V'), (1001, 'C6', 'V'), (1001, 'C7', 'V'), (1001, 'C8', 'V'), (1001, 'C9', 'V'), "
                                "(1001, 'C10', 'V'), (1001, 'C11', 'V')"}, 1001, u"1", u"O documento tem 11 campos livres; a nota aceita até 10."},
        {"exportação sem estado de embarque", {"update DOCREC set LocalEmbarque = 'Porto de Santos' where NUMINT = 1001"}, 1001, u"1",
         u"O documento tem o local de embarque \"Porto de Santos\" e não tem o estado de embarque, que a nota de exportação exige."},
    };
    for (const CasoDeRecusa &caso : casos) {
        SCOPED_TRACE(caso.Descricao);
        ModuloDados->Empresa.beginTransaction();
        Empresa(caso.Preparo);
        auto p = Pedido(caso.Numint, QString::fromUtf16(caso.Tipo));
        p.Conexao = &ModuloDados->Empresa;
        // The series comes from the request and not from the document's SERDOC, so the case of
        // four digits needs no statement at all: it passes 1234 here and leaves the rows alone.
        p.Serie = QString::fromUtf16(caso.Serie);
        const auto r = nfe::MontarXmlNfe(p);
        ModuloDados->Empresa.rollback();
        EXPECT_FALSE(r.Ok());
        // Looks for the reason anywhere in the message, so a text put around it doesn't break the
        // case. The ICMS refusals are stricter and want the message to start with it.
        EXPECT_TRUE(r.Recusa.contains(QString::fromUtf16(caso.Esperado))) << r.Recusa.toStdString();
        // A refused document must leave nothing that could be taken for a result. A caller that
        // looked at the text or the key without asking Ok() first would find both empty.
        EXPECT_TRUE(r.Xml.isEmpty());
        EXPECT_TRUE(r.Chave.isEmpty());
    }
}

// A writer that throws must become a refusal, not an exception that leaves MontarXmlNfe: the lines
// after the call rely on it, because the one that takes the failing writer out again would not be
// reached otherwise.
TEST_F(ConstrutorNfe, UmGrupoQueFalhaNaoDeixaTextoNemMudaODocumento)
{
    // Its order puts it just after the transport group, so a good part of the text exists when it
    // throws. That is what gives the empty result its meaning: the groups written so far have to
    // be dropped.
    nfe::RegistrarEscritorDoDocumento(nfe::ordem::Transporte + 1, QStringLiteral("falha-de-teste"),
                                      [](nfe::EstadoDoConstrutor &) { throw std::runtime_error("disco cheio"); });
    const auto r = nfe::MontarXmlNfe(Pedido(1001, QStringLiteral("Venda")));
    // The list of writers is shared by the whole process and outlives the test. The failing writer
    // is taken out before the checks, or the later tests would be refused as well.
    nfe::RemoverEscritorDoDocumento(QStringLiteral("falha-de-teste"));
    EXPECT_FALSE(r.Ok());
    EXPECT_TRUE(r.Recusa.contains(u"disco cheio")) << r.Recusa.toStdString();
    EXPECT_TRUE(r.Xml.isEmpty());
    // The row is read again from the database to see that a failed build wrote nothing to it: the
    // number 120 and the link 501 to the sending record are still those of the setup.
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(QStringLiteral("select NUMDOC, ID_DADOSNFE20 from DOCREC where NUMINT = 1001"));
    d.open();
    EXPECT_EQ(d.fieldByName(QStringLiteral("NUMDOC")).value().toInt(), 120);
    EXPECT_EQ(d.fieldByName(QStringLiteral("ID_DADOSNFE20")).value().toInt(), 501);
    // Taken out again, the same document builds whole.
    EXPECT_TRUE(nfe::MontarXmlNfe(Pedido(1001, QStringLiteral("Venda"))).Ok());
}

// The caller's own checks get the rows that the builder has already worked out, such as indIEDest
// and CRT, and not the raw columns. The test writes down what the callback can read and then lets
// it refuse the document.
TEST_F(ConstrutorNfe, AsVerificacoesDaGeracaoLeemAsLinhasDoConstrutorEAsSuasRecusasVoltamComoEstao)
{
    auto p = Pedido(1001, QStringLiteral("Venda"));
    // Counts the calls because the callback must run once per document. It gets the items together
    // in one vector, so a call for each item would show here as 2.
    int chamadas = 0;
    QStringList lidos;
    // Captures by reference, so the callback fills the locals declared above while MontarXmlNfe
    // runs. They have to outlive the request, and the request must not be used after they are
    // gone.
    p.Validar = [&](const nfe::Registro &m, const std::vector<nfe::Registro> &itens) {
        ++chamadas;
        for (const char *c : {"CNPJdest", "CPFdest", "UFdest", "indIEDest", "IEdest", "eProdutorRural", "CRT"})
            lidos << QString::fromLatin1(c) + u'=' + m.Texto(QString::fromLatin1(c));
        for (const nfe::Registro &i : itens)
            for (const char *c : {"cProd", "CSOSN", "EnquadramentoIPI", "NCM", "CSTPIS", "CSTCOFINS"})
                lidos << QString::fromLatin1(c) + u'=' + i.Texto(QString::fromLatin1(c));
    };
    ASSERT_TRUE(nfe::MontarXmlNfe(p).Ok());
    EXPECT_EQ(chamadas, 1);
    // The order of the items is part of the expectation: product 1 comes first, then product 2,
    // and the component row is not passed on. CPFdest is empty because the customer's number has
    // 14 digits, and CSOSN is empty because the items are classified by CST under regime 3.
    EXPECT_EQ(lidos, (QStringList{"CNPJdest=11222333000181", "CPFdest=", "UFdest=SP", "indIEDest=1", "IEdest=110042490114",
                                  "eProdutorRural=N", "CRT=3", "cProd=1", "CSOSN=", "EnquadramentoIPI=999", "NCM=73181500",
                                  "CSTPIS=01", "CSTCOFINS=01", "cProd=2", "CSOSN=", "EnquadramentoIPI=999", "NCM=73181600",
                                  "CSTPIS=01", "CSTCOFINS=01"}));
    // The accented message goes through std::runtime_error as UTF-8 bytes. The comparison below
    // therefore also proves that the builder decodes them as UTF-8 on the way back.
    p.Validar = [](const nfe::Registro &, const std::vector<nfe::Registro> &) {
        throw std::runtime_error(QStringLiteral("Inscrição estadual inválida para SP.").toStdString());
    };
    const auto r = nfe::MontarXmlNfe(p);
    // Equal, not contained: the message of the caller's check is meant for the operator and gets
    // no prefix. A failure in an item's writer does get one, with the item and the group, as the
    // last test shows.
    EXPECT_EQ(r.Recusa, QStringLiteral("Inscrição estadual inválida para SP."));
    EXPECT_TRUE(r.Xml.isEmpty());
}

// The writers are found by name and run by order number. The test first adds an item writer under
// a new name and then registers one under a name that is taken, which must replace the entry
// instead of adding a second.
TEST_F(ConstrutorNfe, UmGrupoRegistradoEntraNaSuaOrdemESubstituiOutroDeMesmoNome)
{
    // One above InfAdProd, so it runs after the item's additional information. The second item has
    // none, and the new element therefore follows directly on the end of the taxes: 2.5 x 10.10
    // gives the 25.25 expected below.
    nfe::RegistrarEscritorDoItem(nfe::ordem::InfAdProd + 1, QStringLiteral("teste-vItem"), [](nfe::EstadoDoConstrutor &e) {
        e.Xml.Valor(9, QStringLiteral("vItem"), e.Item->Texto(QStringLiteral("vProd")));
    });
    const auto r = nfe::MontarXmlNfe(Pedido(1001, QStringLiteral("Venda")));
    // Taken out before the ASSERT that follows, so that a failure there can't leave the extra
    // element in the text of later tests.
    nfe::RemoverEscritorDoItem(QStringLiteral("teste-vItem"));
    ASSERT_TRUE(r.Ok()) << r.Recusa.toStdString();
    EXPECT_TRUE(r.Xml.contains("         </imposto>\r\n         <vItem>25.25</vItem>\r\n     </det>"));
    const auto &antes = nfe::EscritoresDoDocumento();
    // The number is taken before the replacement, as a copy, since the list itself may change when
    // a writer is registered.
    const size_t quantos = antes.size();
    // The builder's own transport writer goes back after the case, so later tests see it.
    const auto proprio = std::find_if(antes.begin(), antes.end(), [](const auto &w) { return w.Nome == u"transp"; });
    // Must hold before anything is replaced: without the builder's own entry there would be
    // nothing to put back at the end.
    ASSERT_NE(proprio, antes.end());
    // Copied out of the list, because the iterator points into it and the next registration
    // replaces that entry. With a reference here, the last line would put the test's writer back
    // in place of the builder's own.
    const nfe::EscritorRegistrado original = *proprio;
    // The same name and the same order as the builder's writer. The text is literal and holds
    // modFrete 0, where the builder writes 9 for this sale, so the checks below can tell which of
    // the two ran.
    nfe::RegistrarEscritorDoDocumento(nfe::ordem::Transporte, QStringLiteral("transp"), [](nfe::EstadoDoConstrutor &e) {
        e.Xml.Literal(QStringLiteral("        <transp>\r\n            <modFrete>0</modFrete>\r\n        </transp>"));
    });
    // The same number as before proves a replacement. Had the writer been added, the text would
    // hold two transport groups.
    EXPECT_EQ(nfe::EscritoresDoDocumento().size(), quantos);
    const auto trocado = nfe::MontarXmlNfe(Pedido(1001, QStringLiteral("Venda")));
    EXPECT_TRUE(trocado.Xml.contains("<modFrete>0</modFrete>"));
    EXPECT_FALSE(trocado.Xml.contains("<modFrete>9</modFrete>"));
    // Restores the order, the name and the function together. The checks since the replacement
    // don't end the test when they fail, so this line is still reached after a failed one; a fatal
    // check put between them would break that.
    nfe::RegistrarEscritorDoDocumento(original.Ordem, original.Nome, original.Escrever);
}

// The offset has to be the one in force on the day of issue, not today's and not a fixed one. The
// same zone must give -02:00 in January 2018 and -03:00 in January 2025.
TEST_F(ConstrutorNfe, AsDatasSaemComODeslocamentoRealDoFusoDoServidor)
{
    const QTimeZone saoPaulo("America/Sao_Paulo");
    // Without time zone data on the machine the zone is invalid and the expected offsets can't be
    // worked out. The test is then skipped, since the fault would lie with the machine and not
    // with the builder.
    if (!saoPaulo.isValid())
        GTEST_SKIP() << "sem a base de fusos horários";
    // Summer time in 2018 (-02:00), none in winter, and none at all since 2019.
    const struct {
        const char *Emissao;
        const char *Esperado;
    } casos[] = {
        {"2018-01-15 10:00:00", "<dhEmi>2018-01-15T10:00:00-02:00</dhEmi>"},
        {"2018-06-15 10:00:00", "<dhEmi>2018-06-15T10:00:00-03:00</dhEmi>"},
        {"2025-01-15 10:00:00", "<dhEmi>2025-01-15T10:00:00-03:00</dhEmi>"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.Emissao);
        // Runs outside a transaction, so the builder can read it on the default connection of
        // Pedido. Each pass overwrites the date of the one before. DATSAI is cleared too, because
        // the exit time would otherwise be written, which the last check rules out.
        ModuloDados->Empresa.execute(QStringLiteral("update DOCREC set DATAEMI = '%1', DATSAI = null where NUMINT = 1001").arg(QLatin1StringView(caso.Emissao)));
        auto p = Pedido(1001, QStringLiteral("Venda"));
        // Replaces the fixed offset of Pedido. The stored dates have no zone: 10:00 stays 10:00 in
        // the text, and the zone decides the suffix alone.
        p.Fuso = saoPaulo;
        const auto r = nfe::MontarXmlNfe(p);
        ASSERT_TRUE(r.Ok()) << r.Recusa.toStdString();
        EXPECT_TRUE(r.Xml.contains(caso.Esperado)) << r.Xml.left(1200).toStdString();
        EXPECT_FALSE(r.Xml.contains("<dhSaiEnt>"));
    }
}

// The digit weighs the 43 digits from the right with 2 to 9, over and over, and takes the sum
// modulo 11. For 43 ones the sum is 5 x 44 + 2 + 3 + 4 = 229, the remainder is 9, and 11 - 9 gives
// 2.
TEST(DigitoNFe, ODigitoDaChaveEODoModulo11DoLeiaute)
{
    // The three keys that differ in their last digit show the edge. That digit has weight 2:
    // ending in 1 the remainder is 4 and the digit 7; ending in 4 it is 10 and the digit 1; ending
    // in 5 it wraps round to 1, where 11 - 1 would be 10, and the digit is 0. A key of the wrong
    // length or with a letter gives -1, which no valid key can have.
    const struct {
        const char *Chave43;
        int Digito;
    } casos[] = {
        {"5206043300991100250655012000000780026730161", 5}, // the example of the taxpayer's guide
        {"3525031234567800019155001000000120100001001", 7},
        {"3525031234567800019155001000000120100001004", 1},
        {"3525031234567800019155001000000120100001005", 0}, // remainder 1
        {"0000000000000000000000000000000000000000000", 0}, // remainder 0
        {"1111111111111111111111111111111111111111111", 2},
        {"352503123456780001915500100000012010000100", -1},  // 42 digits
        {"352503123456780001915500100000012010000100A", -1}, // not a digit
    };
    for (const auto &c : casos)
        EXPECT_EQ(CalculaDigitoNFe(QString::fromLatin1(c.Chave43)), c.Digito) << c.Chave43;
}

// Checks the choices that need no database: plain functions from the document's data to the code
// in the layout. An empty result stands for data that match none of the codes.
TEST(TabelasNfe, AsEscolhasDoLeiauteSeguemOsDadosDoDocumento)
{
    // finNFe: receivable, then payable, first match wins.
    const struct {
        // True for a document of the receivable side, false for the payable one. The two sides
        // have rules of their own, so one type can give different results: "Simples remessa" gives
        // 3 by CFOP 1603 on the payable side and by the stored number 3 on the receivable one.
        bool Receber;
        const char16_t *Tipo;
        // The number stored in the document, with 0 for none. Among these cases it decides just
        // for "Simples remessa"; the complementary note and the return get 2 and 4 from their type
        // while it is 0.
        int FinNfe;
        const char *Cfop;
        // Whether the document names a sale or an entry that it reverses. For "Simples remessa"
        // this turns the note into a return, 4; for "Simples Faturamento" a reversed sale makes it
        // complementary, 2, where the same type without one gives 1.
        bool SaidaEstornada, EntradaEstornada;
        const char *Esperado;
    } fins[] = {
        {true, u"SIMPLES REMESSA", 3, "5949", false, false, "3"}, {true, u"Nota complementar", 0, "5102", false, false, "2"},
        {true, u"Saida so fiscal", 0, "5102", false, false, "2"},  {true, u"Simples Faturamento", 0, "5102", true, false, "2"},
        {true, u"Simples Faturamento", 0, "5102", false, false, "1"}, {true, u"Retorno", 0, "5102", false, false, "4"},
        {true, u"devolução", 0, "5202", false, false, "4"},       {true, u"Simples remessa", 0, "5949", false, true, "4"},
        {true, u"Venda", 0, "5102", false, false, "1"},           {false, u"Nota complementar", 0, "1102", false, false, "2"},
        {false, u"Entrada só fiscal", 0, "1102", false, false, "2"}, {false, u"Simples remessa", 0, "1603", false, false, "3"},
        {false, u"Simples remessa", 0, "1949", true, false, "4"}, {false, u"Compra", 0, "1102", false, false, "1"},
    };
    // The types are given in other cases and without accents, such as "SIMPLES REMESSA", "Saida so
    // fiscal" and "devolução", because the comparison must not depend on how the stored text was
    // typed.
    for (const auto &f : fins)
        EXPECT_EQ(nfe::FinNFe(f.Receber, QString::fromUtf16(f.Tipo), f.FinNfe, QString::fromLatin1(f.Cfop), f.SaidaEstornada, f.EntradaEstornada),
                  QString::fromLatin1(f.Esperado))
            << QString::fromUtf16(f.Tipo).toStdString();

    // The first digit of the CFOP decides: 1 and 5 are inside the state, 2 and 6 between states, 3
    // and 7 abroad. Another first digit, such as the 4 of 4102, gives an empty text, as does an
    // empty CFOP.
    for (const auto &[cfop, esperado] : {std::pair{"5102", "1"}, std::pair{"1102", "1"}, std::pair{"6102", "2"}, std::pair{"2102", "2"},
                                         std::pair{"7101", "3"}, std::pair{"3102", "3"}, std::pair{"4102", ""}, std::pair{"", ""}})
        EXPECT_EQ(nfe::IdDest(QString::fromLatin1(cfop)), QString::fromLatin1(esperado)) << cfop;

    using S = nfe::SituacaoDoDestinatario;
    // With the first member true the customer's mark decides, with false the supplier's, which
    // comes third: {false, "N", "S"} gives 1 and {false, "S", "N"} gives 9. A mark left blank
    // counts as a contributor like S, while an unknown one such as X gives an empty text. A
    // customer marked N still gives 1 when the fourth member is true and the registration is a
    // number, but not when it is ISENTO.
    const struct {
        S Situacao;
        const char *Esperado;
    } ies[] = {
        {S{true, "S", "", false, ""}, "1"},       {S{true, "", "", false, ""}, "1"},          {S{true, "N", "", true, "123"}, "1"},
        {S{true, "N", "", true, "ISENTO"}, "9"},  {S{true, "N", "", false, ""}, "9"},         {S{true, "C", "", false, ""}, "2"},
        {S{true, "X", "", false, ""}, ""},        {S{false, "N", "S", false, ""}, "1"},       {S{false, "S", "N", false, ""}, "9"},
        {S{false, "", "", false, ""}, "1"},
    };
    for (const auto &c : ies)
        EXPECT_EQ(nfe::IndIEDest(c.Situacao), QString::fromLatin1(c.Esperado)) << c.Situacao.ContribuinteCliente.toStdString();

    // The size is fixed so that a CFOP added or lost by accident is noticed. A wanted change to
    // the table has to change this number and should add its code to the lists below.
    EXPECT_EQ(nfe::CFOPsDeCombustivel().size(), 60u);
    for (const char *c : {"1651", "1664", "2658", "3653", "5651", "5667", "6651", "6667", "7651", "7654", "7667"})
        EXPECT_TRUE(nfe::CFOPDeCombustivel(QString::fromLatin1(c))) << c;
    // The codes are members of a table, not a range: 1654 lies between 1651 and 1664 and is still
    // not one of them, and 7652 lies between 7651 and 7654. The text is compared whole, so 565
    // doesn't match as the start of 5651.
    for (const char *c : {"1654", "1665", "3654", "5668", "7652", "5102", "565"})
        EXPECT_FALSE(nfe::CFOPDeCombustivel(QString::fromLatin1(c))) << c;

    // The document's type picks two names: where the referenced notes are read from and where the
    // items are read from. The names select the builder's queries, so they must match its spelling
    // exactly.
    const struct {
        bool Receber;
        const char16_t *Tipo;
        // Matters in the cases of a complementary note on the payable side: the references are the
        // same with and without it, but the items come from ItensNFComplementarRetorno when it is
        // true and from ItensOriginal when it is false.
        bool RetornoDeVenda;
        const char *Referencias, *Itens;
    } refs[] = {
        {true, u"Retorno", false, "NFrefRetorno", "ItensOriginal"},
        {true, u"Nota complementar", false, "NFrefComplementar", "ItensNFComplementar"},
        {true, u"Simples Remessa Devolução", false, "NFrefDevolucao", "ItensOriginal"},
        {true, u"NF vinculada a ECF", false, "ECFref", "ItensOriginal"},
        {true, u"Simples remessa", false, "NFrefSaidaSimplesRemessa", "ItensOriginal"},
        {true, u"Venda", false, "NFrefAux", "ItensOriginal"},
        {false, u"Nota complementar", true, "NFrefComplementarRetorno", "ItensNFComplementarRetorno"},
        {false, u"Nota complementar", false, "NFrefComplementarRetorno", "ItensOriginal"},
    };
    for (const auto &r : refs) {
        const auto e = nfe::EscolherReferencia(r.Receber, QString::fromUtf16(r.Tipo), r.RetornoDeVenda);
        EXPECT_EQ(e.Referencias, QString::fromLatin1(r.Referencias)) << QString::fromUtf16(r.Tipo).toStdString();
        EXPECT_EQ(e.Itens, QString::fromLatin1(r.Itens)) << QString::fromUtf16(r.Tipo).toStdString();
    }

    using nfe::ChaveDeData;
    // The pairs stand on both sides of a date and show where its first moment falls. IndIntermed
    // does not hold yet at midnight of 2021-09-01 but does at 10:00 that day, while Pagamento
    // holds from that same midnight. Changing one comparison from later than to not earlier than
    // would fail here.
    const struct {
        ChaveDeData Chave;
        const char *Emissao;
        bool Vale;
    } datas[] = {
        {ChaveDeData::IndIntermed, "2021-09-01T00:00:00", false}, {ChaveDeData::IndIntermed, "2021-09-01T10:00:00", true},
        {ChaveDeData::PagamentoHomologacao, "2021-05-01T00:00:00", false}, {ChaveDeData::PagamentoHomologacao, "2021-05-02T00:00:00", true},
        {ChaveDeData::Pagamento, "2021-08-31T00:00:00", false},   {ChaveDeData::Pagamento, "2021-09-01T00:00:00", true},
        {ChaveDeData::IBSCBS, "2025-12-31T00:00:00", false},      {ChaveDeData::IBSCBS, "2026-01-01T00:00:00", true},
        {ChaveDeData::IBSCBSNosValores, "2026-12-31T00:00:00", false}, {ChaveDeData::IBSCBSNosValores, "2027-01-01T08:00:00", true},
    };
    EXPECT_EQ(nfe::DatasDeCorte().size(), 5u);
    for (const auto &d : datas)
        EXPECT_EQ(nfe::DataVale(d.Chave, QDateTime::fromString(QString::fromLatin1(d.Emissao), Qt::ISODate)), d.Vale) << d.Emissao;
}

// The amounts are decimals so that a cent is exact at eleven integer digits and a half cent rounds
// in a known direction. Both the conversion to the layout's places and the arithmetic that feeds
// it are checked through the text.
TEST(DecimalNfe, OsValoresSaemExatosComAsCasasDoLeiaute)
{
    using nfe::Decimal;
    // A half rounds away from zero on both sides: 0.005 gives 0.01 and -0.005 gives -0.01, while
    // 0.0049 gives 0.00. The value 49.995 is taken as written, not as the nearest binary fraction,
    // so it is an exact half and gives 50.00. Missing places are filled with zeros, and a text
    // with an exponent such as 1e3 is accepted.
    const struct {
        Decimal Valor;
        int Casas;
        const char *Texto;
    } casos[] = {
        {Decimal::DeDouble(12345678901.23), 2, "12345678901.23"},
        {Decimal::DeDouble(234567890.12), 2, "234567890.12"},
        {Decimal::DeTexto(u"1234.5"), 2, "1234.50"},
        {Decimal(), 2, "0.00"},
        {Decimal::DeDouble(-0.005), 2, "-0.01"},
        {Decimal::DeDouble(0.005), 2, "0.01"},
        {Decimal::DeDouble(0.0049), 2, "0.00"},
        {Decimal::DeDouble(49.995), 2, "50.00"},
        {Decimal::DeDouble(2.5) * Decimal::DeDouble(10.1), 2, "25.25"},
        {Decimal::DeDouble(10.1), 10, "10.1000000000"},
        {Decimal::DeTexto(u"1e3"), 2, "1000.00"},
        {Decimal::Dividir(Decimal::DeTexto(u"1"), Decimal::DeTexto(u"3"), 4), 4, "0.3333"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(c.Valor.Texto(c.Casas), QString::fromLatin1(c.Texto)) << c.Texto;
    // What counts as positive has a threshold: five ten-millionths pass and four don't, as if the
    // value were first rounded to six places. A tiny remainder of a calculation is thus not taken
    // for an amount.
    EXPECT_TRUE(Decimal::DeTexto(u"0.0000005").Positivo());
    EXPECT_FALSE(Decimal::DeTexto(u"0.0000004").Positivo());
    // A text that is no number gives a value marked as invalid, which is different from the zero
    // of a default Decimal. Code that reads an amount from a text can tell the two apart through
    // Valido().
    EXPECT_FALSE(Decimal::DeTexto(u"abc").Valido());
}

// The short ways between doubles and decimals give what the text would: the shortest form a
// stored double reads back as, and the double that text reads as.
TEST(DecimalNfe, OsAtalhosDoDoubleDaoOQueOTextoDaria)
{
    using nfe::Decimal;
    // Values where a shortcut is likely to slip: both zeros, fractions with no exact binary form,
    // a very small number and the end of the exact integers. 9007199254740993 is one more than 2
    // to the power of 53 and has no double of its own, so the compiler stores its neighbour
    // 9007199254740992.
    std::vector<double> valores{0.0, -0.0, 1.0, -1.0, 0.1, 0.2, 0.3, 1.25, 0.63, 49.995, -0.005, 1e-7, 123456789.123,
                                9007199254740991.0, 9007199254740993.0, 1e15, 12345678901.23};
    // a fixed sweep of amounts with up to 10 places and of doubles of every binary fraction
    std::uint64_t semente = 0x9E3779B97F4A7C15ull;
    // A small generator with a fixed start, so each run tests the same values and a failure can be
    // repeated. A start of zero would give zeros for good, because shifting and combining zero
    // yields zero again.
    auto proximo = [&semente] {
        semente ^= semente << 13, semente ^= semente >> 7, semente ^= semente << 17;
        return semente;
    };
    // Two values a pass, so 8000 in addition to the 17 listed above. The index modulo 5 picks the
    // scale, which gives each of the five scales the same share.
    for (int i = 0; i < 4000; ++i) {
        const double casas[] = {1, 10, 100, 1e4, 1e10};
        // The remainder lies between 0 and 2000000000, and taking off 1000000000 centres it on
        // zero, so both signs occur. Divided by the scale it becomes an amount of 0 to 10 places:
        // 123456789 at the scale 1e10 is 0.0123456789.
        valores.push_back(double(std::int64_t(proximo() % 2000000001) - 1000000000) / casas[i % 5]);
        // Dropping 11 of the 64 bits leaves 53, as many as a double holds exactly. Divided by 2 to
        // the power of 53 they lie from 0 up to but not including 1, and the shift by 0.5 gives
        // both signs. These values use the full precision, unlike the decimal amounts of the line
        // before.
        valores.push_back((double(proximo() >> 11) / 9007199254740992.0 - 0.5) * casas[i % 5] * 1000);
    }
    for (const double x : valores) {
        // The shortest text that reads back as the same double: 0.1 gives "0.1" and not its long
        // binary expansion. It is the slow way whose result the direct conversion has to
        // reproduce.
        const QString texto = QString::number(x, 'g', QLocale::FloatingPointShortest);
        const Decimal d = Decimal::DeDouble(x), lido = Decimal::DeTexto(texto);
        // Validity first, because a double outside the range of Decimal must be refused by both
        // ways alike. Comparing the values says nothing when one of the two is invalid.
        ASSERT_EQ(d.Valido(), lido.Valido()) << texto.toStdString();
        ASSERT_TRUE(d == lido) << texto.toStdString();
        // The product and the quotient bring in decimals that did not come from a double and may
        // have more digits than one can hold. That is where a shortcut back to double could round
        // otherwise than the text does.
        for (const Decimal &v : {d, d * Decimal::DeTexto(u"3"), Decimal::Dividir(d, Decimal::DeTexto(u"7"), 10)}) {
            const QString t = v.TextoNatural();
            // Compared exactly, with no tolerance: a difference in the last bit is already a
            // failure, since the two ways have to be interchangeable.
            ASSERT_EQ(v.ParaDouble(), t.toDouble()) << t.toStdString();
        }
    }
}

// ---- the item's ICMS ----

// Each `ICMSTot` line that the items feed equals the sum of the items' elements of that name,
// read back from the text.
void TotaisIguaisASomaDosItens(const QByteArray &xml)
{
    // Works on the finished text alone and asks the builder nothing, so an error in the builder's
    // own adding up can't hide. Each amount is read with the two places it was written with, so
    // the totals must be the sum of the rounded amounts, as a reader of the note would add them.
    QXmlStreamReader r(xml);
    // A name that was not met yet starts as a Decimal of zero. A total line that stays at zero
    // therefore agrees with items that don't carry the element, and no case for missing groups is
    // needed.
    std::map<QString, nfe::Decimal> itens, total;
    // The names of the open elements, outermost first. The last one is the element whose text is
    // being read; the ones before it tell which group it belongs to, which the name alone can't,
    // as vBC occurs in several groups.
    QStringList pilha;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            pilha << r.name().toString();
        } else if (r.isEndElement()) {
            pilha.removeLast();
        } else if (r.isCharacters() && !r.isWhitespace() && pilha.size() >= 2) {
            // The whitespace between elements has been left out by now, so this is the content of
            // a leaf. Texts such as names get here as well; they matter only if a branch below
            // takes them, and those are limited to groups of amounts.
            const QString tag = pilha.last();
            const auto d = nfe::Decimal::DeTexto(r.text());
            // The totals are tested first and assigned, the items are added up. The reform's names
            // get a prefix, because its vBC would otherwise mix with that of the ICMS. Its vDif
            // occurs once for each tax, so the tax's element joins the name: the direct parent in
            // the totals, but the one above gDif in the items, which gives reforma.gIBSUF.vDif on
            // both sides. From IPI, II, PIS and COFINS just the amount is taken, as their vBC
            // would swell the ICMS base.
            if (pilha.contains(u"ICMSTot"))
                total[tag] = d;
            else if (pilha.contains(u"IBSCBSTot"))
                total[QStringLiteral("reforma.") + (tag == u"vDif" ? pilha.at(pilha.size() - 2) + u'.' + tag : tag)] = d;
            else if (pilha.contains(u"gIBSCBS"))
                itens[QStringLiteral("reforma.") + (tag == u"vDif" ? pilha.at(pilha.size() - 3) + u'.' + tag : tag)]
                    = itens[QStringLiteral("reforma.") + (tag == u"vDif" ? pilha.at(pilha.size() - 3) + u'.' + tag : tag)] + d;
            else if (pilha.contains(u"ICMS") || pilha.contains(u"ICMSUFDest"))
                itens[tag] = itens[tag] + d;
            else if ((pilha.contains(u"IPI") && tag == u"vIPI") || (pilha.contains(u"II") && tag == u"vII") || (pilha.contains(u"PIS") && tag == u"vPIS")
                     || (pilha.contains(u"COFINS") && tag == u"vCOFINS"))
                itens[tag] = itens[tag] + d;
            else if (pilha.contains(u"prod") && (tag == u"vProd"))
                itens[tag] = itens[tag] + d;
        }
    }
    // From the line of the total to the element of the item that feeds it. Most have the same
    // name, but the total's vST is the sum of vICMSST. The lines for freight, insurance, discount
    // and vNF are not in the table, so they are left to the golden files.
    const std::map<QString, QString> fontes = {{"vBC", "vBC"}, {"vICMS", "vICMS"}, {"vFCP", "vFCP"}, {"vBCST", "vBCST"},
                                               {"vST", "vICMSST"}, {"vFCPST", "vFCPST"}, {"vFCPSTRet", "vFCPSTRet"}, {"vProd", "vProd"},
                                               {"vFCPUFDest", "vFCPUFDest"}, {"vICMSUFDest", "vICMSUFDest"}, {"vICMSUFRemet", "vICMSUFRemet"},
                                               {"vII", "vII"}, {"vIPI", "vIPI"}, {"vPIS", "vPIS"}, {"vCOFINS", "vCOFINS"}};
    // Indexing creates a zero for a name that the text doesn't have, so both sides can be turned
    // into text without a test for presence. Texts are compared so that a failure shows the two
    // amounts.
    for (const auto &[linha, elemento] : fontes)
        EXPECT_EQ(total[linha].Texto(2), itens[elemento].Texto(2)) << linha.toStdString();
    // The reform's totals, when the invoice has them: each the sum of the items' elements.
    if (xml.contains("<IBSCBSTot>")) {
        // Here too one pair differs by name: the total's base vBCIBSCBS is the sum of the items'
        // vBC. The three vDif lines are kept apart by tax, since their sum alone would hide an
        // amount put under the wrong one.
        const std::map<QString, QString> reforma = {{"reforma.vBCIBSCBS", "reforma.vBC"}, {"reforma.vIBSUF", "reforma.vIBSUF"}, {"reforma.vIBSMun", "reforma.vIBSMun"},
                                                    {"reforma.vIBS", "reforma.vIBS"}, {"reforma.vCBS", "reforma.vCBS"}, {"reforma.gIBSUF.vDif", "reforma.gIBSUF.vDif"},
                                                    {"reforma.gIBSMun.vDif", "reforma.gIBSMun.vDif"}, {"reforma.gCBS.vDif", "reforma.gCBS.vDif"}};
        for (const auto &[linha, elemento] : reforma)
            EXPECT_EQ(total[linha].Texto(2), itens[elemento].Texto(2)) << linha.toStdString();
    }
}

// Adds documents whose items go through the tax groups: 1010 under the normal regime, 2010 as an
// entry and 1011 for the Simples Nacional. They get no regime of their own, because it belongs to
// the branch; the tests switch the branch for a case.
class IcmsDoItem : public ConstrutorNfe {
protected:
    void SetUp() override
    {
        ConstrutorNfe::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The amounts in the rows are for one unit, and the builder multiplies them by QTDE. Item
        // 60 has a quantity of 1.5 and a base of 100, which gives 150; the expenses' base of 100
        // makes it 250.00. Its ICMS is 18 x 1.5 + 18 = 45.00. The quantities of 1.5 are there so
        // that the rounding of the product matters, as in 0.67 x 1.5 = 1.005.
        Empresa({
            // A sale of every CST group; the expenses' ICMS falls on the first 18 % item with a base.
            "insert into DOCREC (NUMINT, Tipo, LOCAL, FILIAL, CODFIS, CODDOC, SERDOC, NUMDOC, CLIENTE, DATAEMI, ALIQICMS, BaseICMSDespInc, ICMSDespInc, indFinal, IndPres) values "
            "(1010, 'Venda', '001', '01', '5102', 'NFE', '1', 130, 10, '2025-04-01 10:00:00', 18, 100, 18, '0', '1')",
            "insert into DOCRECIT (ID_ITEM, NUMINT, NUMREF, QTDE, VALOR, CODICMS, ALIQICMS, REDICMS, BASECALC, ICM, BASESTRIB, ICMSSTINC, MVA, FEM, FCP, "
            "BCSTRet, ICMSSTRet, Diferimento, AliqDiferimento, CST_PIS, CST_COFINS) values "
            "(60, 1010, 1, 1.5, 100, '10', 18, null, 100, 18, 140, 7.2, 40, 2, 0.67, null, null, null, null, '07', '07'), "
            "(61, 1010, 2, 1.5, 50, '60', 18, null, null, null, null, null, null, 2, 0.67, 40, 7.2, null, null, '07', '07'), "
            "(62, 1010, 1, 2, 10, '41', null, null, null, null, null, null, null, null, null, null, null, null, null, '07', '07'), "
            "(63, 1010, 2, 1, 200, '70', 12, 33.33, 133.34, 16, 180, 5.6, 0, null, null, null, null, null, null, '07', '07'), "
            "(64, 1010, 1, 1, 100, '20', 12, 10, 90, 10.8, null, null, null, 1, 0.9, null, null, null, null, '07', '07'), "
            "(65, 1010, 2, 1, 100, '51', 12, 0, 0, 0, null, null, null, null, null, null, null, 12, 33.3333, '07', '07'), "
            "(66, 1010, 1, 1, 10, '90', 0, null, 0, 0, null, null, null, null, null, null, null, null, null, '07', '07'), "
            "(67, 1010, 2, 1.5, 10, '00', 12, null, 10, 1.2, null, null, null, 2, 0.67, null, null, null, null, '07', '07')",
            // An entry with substitution: method 0, the unit base as it stands.
            "insert into DOCPAG (NUMINT, Tipo, LOCAL, FILIAL, CODFIS, CODDOC, SERDOC, NUMDOC, FORNECEDOR, DATAEMI, DATENT) values "
            "(2010, 'Compra', '001', '01', '1102', 'NFE', '1', 88, 12, '2025-04-02 08:00:00', '2025-04-02 08:00:00')",
            "insert into DOCPAGIT (ID_ITEM, NUMINT, NUMREF, QTDE, VALOR, CODICMS, ALIQICMS, BASECALC, ICMS, BASESTRIB, LF_SUBTRIB, MVA, CST_PIS, CST_COFINS) values "
            "(70, 2010, 1, 2, 25, '10', 18, 25, 4.5, 50, 9, 30, '07', '07')",
            // A Simples Nacional sale of the four groups with values.
            "insert into DOCREC (NUMINT, Tipo, LOCAL, FILIAL, CODFIS, CODDOC, SERDOC, NUMDOC, CLIENTE, DATAEMI, indFinal, IndPres) values "
            "(1011, 'Venda', '001', '01', '5102', 'NFE', '1', 131, 10, '2025-04-03 10:00:00', '0', '1')",
            "insert into DOCRECIT (ID_ITEM, NUMINT, NUMREF, QTDE, VALOR, CSOSN, ALIQICMS, BASECALC, ICM, BASESTRIB, ICMSSTINC, MVA, FEM, FCP, "
            "BCSTRet, ICMSSTRet, \"AlíquotaAplicávelSN\", CST_PIS, CST_COFINS) values "
            "(80, 1011, 1, 2, 50, '101', null, null, null, null, null, null, null, null, null, null, 2.5, '49', '49'), "
            "(81, 1011, 2, 1, 50, '201', null, null, null, 60, 3, 30, 2, 0.6, null, null, 2.5, '49', '49'), "
            "(82, 1011, 1, 1.5, 20, '500', 18, null, null, null, null, null, 2, 0.83, 30, 5.4, null, '49', '49'), "
            "(83, 1011, 2, 1, 100, '900', 7, 100, 7, null, null, null, null, null, null, null, null, '49', '49')",
        });
    }
};

// One note for each regime with items of many codes, so the groups are seen next to one another
// and their sums are worth checking. Totals that took in an amount that no group writes would fail
// here.
TEST_F(IcmsDoItem, CadaCstECsosnEscreveOSeuGrupoEOsTotaisSomamOQueFoiEscrito)
{
    struct Caso {
        const char *Arquivo;
        qint64 Numint;
        const char16_t *Tipo;
        TabelaDoDocumento Tabela;
        // The regime given to the branch for this case. When the case names none, the branch keeps
        // the N from the setup, which comes out as CRT 3; S comes out as CRT 1 and makes the CSOSN
        // pick the group.
        const char *Filial; // the branch's regime for the case
        std::initializer_list<const char *> Contem, NaoContem;
    };
    const char *vazio = "";
    // The total base is 250.00 + 133.34 + 90.00 + 15.00 = 488.34 and the ICMS 45.00 + 16.00 +
    // 10.80 + 1.80 = 73.60. The rate of the substitution is derived backwards from the amounts,
    // 10.80 / 210.00 = 5.14 %. In the Simples note the credit is 2.5 % of 2 x 50, that is 2.50,
    // and the retained FCP 0.83 x 1.5 = 1.245 is written as 1.25.
    const Caso casos[] = {
        {"icms-regime-normal.xml", 1010, u"Venda", TabelaDoDocumento::DOCREC, vazio,
         {// CST 10 with the expenses' ICMS, FCP 1.005 written 1.01
          "<ICMS10>\r\n                     <orig>0</orig>\r\n                     <CST>10</CST>\r\n                     <modBC>3</modBC>\r\n"
          "                     <vBC>250.00</vBC>\r\n                     <pICMS>18.00</pICMS>\r\n                     <vICMS>45.00</vICMS>\r\n"
          "                     <modBCST>4</modBCST>\r\n                     <pMVAST>40.00</pMVAST>\r\n                     <vBCST>210.00</vBCST>\r\n"
          "                     <pICMSST>5.14</pICMSST>\r\n                     <vICMSST>10.80</vICMSST>\r\n                     <vBCFCPST>210.00</vBCFCPST>\r\n"
          "                     <pFCPST>2.00</pFCPST>\r\n                     <vFCPST>1.01</vFCPST>\r\n                 </ICMS10>",
          "<vICMSSubstituto>10.80</vICMSSubstituto>\r\n                     <vICMSSTRet>10.80</vICMSSTRet>\r\n                     <vBCFCPSTRet>0.00</vBCFCPSTRet>\r\n"
          "                     <pFCPSTRet>2.00</pFCPSTRet>\r\n                     <vFCPSTRet>1.01</vFCPSTRet>",
          "<ICMS40>\r\n                     <orig>0</orig>\r\n                     <CST>41</CST>\r\n                 </ICMS40>",
          "<pRedBC>33.33</pRedBC>\r\n                     <vBC>133.34</vBC>", "<pMVAST>0.00</pMVAST>\r\n                     <pRedBCST>33.33</pRedBCST>",
          "<vBCFCP>90.00</vBCFCP>\r\n                     <pFCP>1.00</pFCP>\r\n                     <vFCP>0.90</vFCP>",
          "<CST>51</CST>\r\n                     <modBC>3</modBC>\r\n                     <pRedBC>0.00</pRedBC>\r\n                     <pICMS>12.00</pICMS>\r\n"
          "                     <pDif>33.3333</pDif>\r\n                     <vICMSDif>12.00</vICMSDif>\r\n                 </ICMS51>",
          "<CST>00</CST>\r\n                     <modBC>3</modBC>\r\n                     <vBC>15.00</vBC>\r\n                     <pICMS>12.00</pICMS>\r\n"
          "                     <vICMS>1.80</vICMS>\r\n                     <pFCP>2.00</pFCP>\r\n                     <vFCP>1.01</vFCP>",
          "<vFCP>1.91</vFCP>", "<vFCPST>1.01</vFCPST>\r\n                <vFCPSTRet>1.01</vFCPSTRet>", "<vBC>488.34</vBC>\r\n                <vICMS>73.60</vICMS>"},
         {"<vICMSOp>"}},
        {"icms-entrada-st.xml", 2010, u"Compra", TabelaDoDocumento::DOCPAG, vazio,
         {"<modBC>1</modBC>", "<modBCST>0</modBCST>\r\n                     <vBCST>50.00</vBCST>\r\n                     <pICMSST>0.00</pICMSST>\r\n                     <vICMSST>9.00</vICMSST>"},
         {"<pMVAST>"}},
        {"icms-simples-nacional.xml", 1011, u"Venda", TabelaDoDocumento::DOCREC, "S",
         {"<CRT>1</CRT>",
          "<ICMSSN101>\r\n                     <orig>0</orig>\r\n                     <CSOSN>101</CSOSN>\r\n                     <pCredSN>2.50</pCredSN>\r\n"
          "                     <vCredICMSSN>2.50</vCredICMSSN>\r\n                 </ICMSSN101>",
          "<vFCPST>0.60</vFCPST>\r\n                     <pCredSN>2.50</pCredSN>",
          "<vFCPSTRet>1.25</vFCPSTRet>\r\n                 </ICMSSN500>",
          "<CSOSN>900</CSOSN>\r\n                     <modBC>3</modBC>\r\n                     <vBC>100.00</vBC>\r\n                     <pICMS>7.00</pICMS>\r\n"
          "                     <vICMS>7.00</vICMS>\r\n                     <modBCST>4</modBCST>",
          "<vFCPST>0.60</vFCPST>\r\n                <vFCPSTRet>1.25</vFCPSTRet>"},
         {"<ICMS00>", "<pRedBC>"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.Arquivo);
        ModuloDados->Empresa.beginTransaction();
        // Made inside the transaction, like the changes of the other tests, since the branch is
        // shared by the cases: a regime that stayed would change the groups of the next one.
        if (*caso.Filial)
            ModuloDados->Empresa.execute(QStringLiteral("update FILIAL set OptanteSimplesNacional = '%1'").arg(QString::fromLatin1(caso.Filial)));
        auto p = Pedido(caso.Numint, QString::fromUtf16(caso.Tipo), caso.Tabela);
        p.Conexao = &ModuloDados->Empresa;
        const auto r = nfe::MontarXmlNfe(p);
        // Comes before the fatal check below. If the ASSERT ended the test first, the transaction
        // would stay open on the shared connection.
        ModuloDados->Empresa.rollback();
        ASSERT_TRUE(r.Ok()) << r.Recusa.toStdString();
        EXPECT_EQ(nfe::ValidarNfeNaoAssinada(r.Xml), QStringList());
        for (const char *trecho : caso.Contem)
            EXPECT_TRUE(r.Xml.contains(trecho)) << trecho;
        for (const char *trecho : caso.NaoContem)
            EXPECT_FALSE(r.Xml.contains(trecho)) << trecho;
        TotaisIguaisASomaDosItens(r.Xml);
        CompararComEsperado(r.Xml, QString::fromLatin1(caso.Arquivo));
    }
}

// Codes that have no group in the layout must stop the note. Leaving the group out would give an
// item without ICMS, and picking a similar one would state a tax that the document doesn't have.
TEST_F(IcmsDoItem, UmCodigoSemGrupoOuORegimeDoSublimiteRecusamANota)
{
    // Kept alive for the table, which stores the pointer alone. With 501 characters it is one over
    // the limit of the item's additional information.
    const std::string longo = "update DOCRECIT set COMPLEMENT = '" + std::string(501, 'x') + "' where ID_ITEM = 61";
    // The number in the message is the position and not the key: ID_ITEM 62 is item 3 of note 1010
    // and ID_ITEM 82 is item 3 of note 1011. The case of the CSOSN first moves the branch to the
    // Simples Nacional, since the CSOSN doesn't choose the group under the normal regime.
    const CasoDeRecusa casos[] = {
        {"CST sem grupo", {"update DOCRECIT set CODICMS = '07' where ID_ITEM = 62"}, 1010, u"1",
         u"O item 3 (produto 1) tem CST de ICMS \"07\", que não tem grupo de ICMS na NF-e."},
        {"CST vazio", {"update DOCRECIT set CODICMS = null where ID_ITEM = 60"}, 1010, u"1", u"O item 1 (produto 1) tem CST de ICMS \"\""},
        {"CSOSN sem grupo", {"update FILIAL set OptanteSimplesNacional = 'S'", "update DOCRECIT set CSOSN = '104' where ID_ITEM = 82"}, 1011, u"1",
         u"O item 3 (produto 1) tem CSOSN \"104\", que não tem grupo de ICMS na NF-e."},
        {"regime do sublimite", {"update FILIAL set OptanteSimplesNacional = 'E'"}, 1011, u"1",
         u"Regime tributário 2 (Simples Nacional, excesso de sublimite) não é suportado pela geração"},
        {"informação adicional de 501 caracteres", {longo.c_str()}, 1010, u"1",
         u"O item 2 (produto 2) tem informações adicionais de 501 caracteres; a nota aceita até 500."},
    };
    for (const CasoDeRecusa &caso : casos) {
        SCOPED_TRACE(caso.Descricao);
        ModuloDados->Empresa.beginTransaction();
        Empresa(caso.Preparo);
        auto p = Pedido(caso.Numint, QString::fromUtf16(caso.Tipo));
        p.Conexao = &ModuloDados->Empresa;
        const auto r = nfe::MontarXmlNfe(p);
        ModuloDados->Empresa.rollback();
        EXPECT_FALSE(r.Ok());
        // The message must begin with the reason. These refusals are raised with a full sentence
        // for the operator and don't get the prefix that an unexpected failure in a writer gets.
        EXPECT_TRUE(r.Recusa.startsWith(QString::fromUtf16(caso.Esperado))) << r.Recusa.toStdString();
        EXPECT_TRUE(r.Xml.isEmpty());
    }
}

// Several codes share a group, so there are more rows than group names: 41 and 50 both lead to
// ICMS40, 400 to ICMSSN102 and 203 to ICMSSN202.
TEST(TabelasNfe, OsGruposDeIcmsSaoOsDoLeiaute)
{
    EXPECT_EQ(nfe::GruposDoCst().size(), 11u);
    EXPECT_EQ(nfe::GruposDoCsosn().size(), 10u);
    // Sets, so a name repeated in the rows counts once. Their sizes below are thus the number of
    // different groups, 9 for the 11 CST rows and 6 for the 10 CSOSN rows.
    std::set<QString> cst, csosn;
    for (const auto &g : nfe::GruposDoCst())
        cst.insert(g.Grupo.toString());
    for (const auto &g : nfe::GruposDoCsosn())
        csosn.insert(g.Grupo.toString());
    EXPECT_EQ(cst.size(), 9u);
    EXPECT_EQ(csosn.size(), 6u);
    // The code is compared as it stands: neither 0 nor 000 is taken for 00, and 0101 is not 101. A
    // code that is not found gives an empty name, which the builder turns into the refusals tested
    // above.
    const std::pair<const char *, const char *> casos[] = {
        {"00", "ICMS00"}, {"41", "ICMS40"}, {"50", "ICMS40"}, {"90", "ICMS90"}, {"0", ""}, {"000", ""}, {"02", ""}, {"61", ""}, {"", ""}};
    for (const auto &[codigo, grupo] : casos)
        EXPECT_EQ(nfe::GrupoIcmsDoCst(QString::fromLatin1(codigo)), QString::fromLatin1(grupo)) << codigo;
    const std::pair<const char *, const char *> simples[] = {
        {"101", "ICMSSN101"}, {"400", "ICMSSN102"}, {"203", "ICMSSN202"}, {"500", "ICMSSN500"}, {"900", "ICMSSN900"}, {"104", ""}, {"0101", ""}, {"", ""}};
    for (const auto &[codigo, grupo] : simples)
        EXPECT_EQ(nfe::GrupoIcmsDoCsosn(QString::fromLatin1(codigo)), QString::fromLatin1(grupo)) << codigo;
}

// An interstate sale to a final consumer who is no contributor: SP to MG.
class IcmsDoDestino : public ConstrutorNfe {
protected:
    void SetUp() override
    {
        ConstrutorNfe::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The CFOP has to exist before the document that uses it: an item whose CFOP is not in the
        // table is refused. Its first digit 6 is what marks the sale as one between states.
        Geral({"insert into CODFIS (CODFIS, DESCCOD) values ('6108', 'Venda a não contribuinte de outro estado')"});
        // Registration 12 is in MG and is a supplier in the base setup; here it becomes a customer
        // as well. The note has goods of 2 x 200 + 600 = 1000, which equals the stored TOTITENS,
        // and 100 of freight. The second item has no destination amounts at all, to see what the
        // group does with nothing in it.
        Empresa({
            "insert into CLIENTE (CLIENTE, CONTICMS) values (12, 'N')",
            "insert into DOCREC (NUMINT, Tipo, LOCAL, FILIAL, CODFIS, CODDOC, SERDOC, NUMDOC, CLIENTE, DATAEMI, ALIQICMS, FRETE, TOTITENS, DESCINC, indFinal, IndPres) values "
            "(1012, 'Venda', '001', '01', '6108', 'NFE', '1', 132, 12, '2025-04-04 10:00:00', 12, 100, 1000, 0, '1', '1')",
            "insert into DOCRECIT (ID_ITEM, NUMINT, NUMREF, QTDE, VALOR, CODICMS, ALIQICMS, BASECALC, ICM, AliquotaDifAliq, FEM, ICMSFCPUFDest, ICMSUFDest, ICMSUFRemet, "
            "PercICMSInterPart, CST_PIS, CST_COFINS) values "
            "(90, 1012, 1, 2, 200, '00', 12, 200, 24, 6, 2, 4, 2.55, 0, null, '07', '07'), "
            "(91, 1012, 2, 1, 600, '41', 12, null, null, null, null, null, null, null, null, '07', '07')",
        });
    }
};

// The conditions are tested one at a time: starting from a sale that has the group, each later
// case changes a single circumstance, such as the customer's state, the contributor mark or the
// final consumer, and the group must go.
TEST_F(IcmsDoDestino, OGrupoSoVaiNaVendaInterestadualAoConsumidorFinalNaoContribuinte)
{
    struct Caso {
        const char *Descricao;
        std::initializer_list<const char *> Preparo, PreparoGeral;
        const char16_t *Tipo;
        // Counted in the text and not just looked for, because an ordinary sale puts the group on
        // both items and a "Simples remessa" just on the one with an amount.
        int Grupos; // how many items carry the group
        std::initializer_list<const char *> Contem;
        // Left null where the count and the pieces say enough. The golden files are kept for two
        // cases.
        const char *Arquivo = nullptr;
    };
    // The first item's base is its goods plus its share of the freight: 400 + 100 x 400 / 1000 =
    // 440.00. The destination rate is 12 + 6 = 18.00, the FCP 4 x 2 = 8.00 and the ICMS 2.55 x 2 =
    // 5.10. The state "SP " with a space at the end must count as SP, or a sale inside the state
    // would get the group. For the note of 2018 the share without a stored value is 0.00, and for
    // 2025 it is 100.00.
    const Caso casos[] = {
        {"venda a outro estado: todo item, também o de valor zero", {}, {}, u"Venda", 2,
         {"<ICMSUFDest>\r\n                 <vBCUFDest>440.00</vBCUFDest>\r\n                 <vBCFCPUFDest>440.00</vBCFCPUFDest>\r\n                 <pFCPUFDest>2.00</pFCPUFDest>\r\n"
          "                 <pICMSUFDest>18.00</pICMSUFDest>\r\n                 <pICMSInter>12.00</pICMSInter>\r\n                 <pICMSInterPart>100.00</pICMSInterPart>\r\n"
          "                 <vFCPUFDest>8.00</vFCPUFDest>\r\n                 <vICMSUFDest>5.10</vICMSUFDest>\r\n                 <vICMSUFRemet>0.00</vICMSUFRemet>",
          "<vBCUFDest>0.00</vBCUFDest>", "<vFCPUFDest>8.00</vFCPUFDest>\r\n                <vICMSUFDest>5.10</vICMSUFDest>\r\n                <vICMSUFRemet>0.00</vICMSUFRemet>"},
         "icms-uf-destino.xml"},
        {"filial do Simples de tipo 3", {"update FILIAL set TipoSimplesNacional = '3'"}, {}, u"Venda", 0,
         {"<vFCPUFDest>0.00</vFCPUFDest>\r\n                <vICMSUFDest>0.00</vICMSUFDest>"}},
        {"simples remessa: só o item de valor, sem carga tributária", {}, {}, u"Simples remessa", 1,
         {"<vICMSUFDest>5.10</vICMSUFDest>\r\n                <vICMSUFRemet>", "<vNF>1100.00</vNF>\r\n            </ICMSTot>"},
         "icms-uf-destino-remessa.xml"},
        {"SP contra \"SP \"", {"update DOCRECIT set CODFIS = null where NUMINT = 1012", "update DOCREC set CODFIS = '5102' where NUMINT = 1012"},
         {"update CADASTRO set ESTADO = 'SP ', CIDADE = 'São Paulo' where NUMCAD = 12"}, u"Venda", 0, {}},
        {"contribuinte", {"update CLIENTE set CONTICMS = 'S' where CLIENTE = 12"}, {"update CADASTRO set INSCEST = '0623079040081' where NUMCAD = 12"}, u"Venda", 0, {}},
        {"não é consumidor final", {"update DOCREC set indFinal = '0' where NUMINT = 1012"}, {}, u"Venda", 0, {}},
        {"nota de 2018", {"update DOCREC set DATAEMI = '2018-06-01 10:00:00' where NUMINT = 1012"}, {}, u"Venda", 2, {"<pICMSInterPart>0.00</pICMSInterPart>"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.Descricao);
        ModuloDados->Geral.beginTransaction();
        ModuloDados->Empresa.beginTransaction();
        Empresa(caso.Preparo);
        Geral(caso.PreparoGeral);
        auto p = Pedido(1012, QString::fromUtf16(caso.Tipo));
        p.Conexao = &ModuloDados->Empresa;
        const auto r = nfe::MontarXmlNfe(p);
        ModuloDados->Empresa.rollback();
        ModuloDados->Geral.rollback();
        ASSERT_TRUE(r.Ok()) << r.Recusa.toStdString();
        EXPECT_EQ(nfe::ValidarNfeNaoAssinada(r.Xml), QStringList());
        EXPECT_EQ(r.Xml.count("<ICMSUFDest>"), caso.Grupos);
        for (const char *trecho : caso.Contem)
            EXPECT_TRUE(r.Xml.contains(trecho)) << trecho << "\n" << r.Xml.toStdString();
        // Runs for the cases without the group too: there the destination totals must be zero, so
        // an amount added to a total without being written on an item is caught.
        TotaisIguaisASomaDosItens(r.Xml);
        if (caso.Arquivo)
            CompararComEsperado(r.Xml, QString::fromLatin1(caso.Arquivo));
    }
}

// IPI taxed and not, and PIS and COFINS of each family, on one sale.
TEST_F(ConstrutorNfe, IpiPisECofinsSeguemOsSeusCsts)
{
    // Five items, each with another family of CST. Item 100 has the COFINS code stored as "1",
    // which must come out as "01". Item 101 is taxed by quantity and has PIS and COFINS amounts
    // stored that its group doesn't write.
    Empresa({
        "insert into DOCREC (NUMINT, Tipo, LOCAL, FILIAL, CODFIS, CODDOC, SERDOC, NUMDOC, CLIENTE, DATAEMI, indFinal, IndPres) values "
        "(1013, 'Venda', '001', '01', '5102', 'NFE', '1', 133, 10, '2025-04-05 10:00:00', '0', '1')",
        "insert into DOCRECIT (ID_ITEM, NUMINT, NUMREF, QTDE, VALOR, CODICMS, IPI, BASEIPI, CST_IPI, CST_PIS, BasePIS, \"AlíquotaPIS\", PIS, "
        "CST_COFINS, BaseCOFINS, \"AlíquotaCOFINS\", COFINS) values "
        "(100, 1013, 1, 4, 25, '41', 1.5, 10, null, '01', 25, 1.65, 0.4125, '1', 25, 7.6, 1.9), "
        "(101, 1013, 2, 1, 10, '41', null, null, null, '03', 10, 1.65, 0.165, '03', 10, 7.6, 0.76), "
        "(102, 1013, 1, 1, 10, '41', null, null, '99', '06', null, null, null, '06', null, null, null), "
        "(103, 1013, 2, 1, 10, '41', null, null, null, '49', 10, 0.65, 0.065, '49', 10, 3, 0.3), "
        "(104, 1013, 1, 1, 10, '41', null, null, null, '05', null, null, null, '05', null, null, null)",
    });
    const auto r = nfe::MontarXmlNfe(Pedido(1013, QStringLiteral("Venda")));
    ASSERT_TRUE(r.Ok()) << r.Recusa.toStdString();
    EXPECT_EQ(nfe::ValidarNfeNaoAssinada(r.Xml), QStringList());
    // For item 100 the IPI is 1.5 x 4 = 6.00 on a base of 10 x 4 = 40.00, and the rate is worked
    // back from them, 15.00. The PIS total is 1.65 from item 100 plus 0.07 from item 103, that is
    // 1.72. The 0.165 stored for item 101 is not in it, since its group was written with zeros.
    for (const char *trecho : {
             "<IPITrib>\r\n                     <CST>50</CST>\r\n                     <vBC>40.00</vBC>\r\n                     <pIPI>15.00</pIPI>\r\n                     <vIPI>6.00</vIPI>",
             "<IPINT>\r\n                     <CST>53</CST>", "<IPITrib>\r\n                     <CST>99</CST>",
             "<PISAliq>\r\n                     <CST>01</CST>\r\n                     <vBC>100.00</vBC>\r\n                     <pPIS>1.65</pPIS>\r\n                     <vPIS>1.65</vPIS>",
             "<COFINSAliq>\r\n                     <CST>01</CST>", "<pCOFINS>7.60</pCOFINS>",
             "<PISQtde>\r\n                     <CST>03</CST>\r\n                     <qBCProd>0.00</qBCProd>\r\n                     <vAliqProd>0.00</vAliqProd>\r\n                     <vPIS>0.00</vPIS>",
             "<PISNT>\r\n                     <CST>06</CST>\r\n                 </PISNT>", "<PISOutr>\r\n                     <CST>49</CST>", "<COFINSNT>\r\n                     <CST>05</CST>",
             "<vIPI>6.00</vIPI>\r\n                <vIPIDevol>0.00</vIPIDevol>\r\n                <vPIS>1.72</vPIS>\r\n                <vCOFINS>7.90</vCOFINS>"})
        EXPECT_TRUE(r.Xml.contains(trecho)) << trecho;
    TotaisIguaisASomaDosItens(r.Xml);
    CompararComEsperado(r.Xml, QStringLiteral("ipi-pis-cofins.xml"));
    // An item without IPI whose product names no IPI CST has no IPI group (the product's other
    // items keep theirs: one has an IPI amount, one a CST of its own).
    ModuloDados->Empresa.beginTransaction();
    // Changes the product and not the items. Items 100, 102 and 104 use product 1: the first has
    // an IPI amount and the second a CST of its own, so just 104 depended on the product's code.
    Empresa({"update REF set \"CST_IPISaída\" = null where Numref = 1"});
    // The product table belongs to the company database, so this request has to read on the
    // connection with the open transaction.
    auto pedidoSemCst = Pedido(1013, QStringLiteral("Venda"));
    pedidoSemCst.Conexao = &ModuloDados->Empresa;
    const auto semCst = nfe::MontarXmlNfe(pedidoSemCst);
    ModuloDados->Empresa.rollback();
    ASSERT_TRUE(semCst.Ok()) << semCst.Recusa.toStdString();
    // Five items less the one that lost its code. The elements are counted by their opening tag,
    // which IPITrib and IPINT don't match because of the closing bracket.
    EXPECT_EQ(semCst.Xml.count("<IPI>"), 4);
    EXPECT_EQ(nfe::ValidarNfeNaoAssinada(semCst.Xml), QStringList());
    // An NFC-e has no IPI; an import carries `II` on each item.
    const auto nfce = nfe::MontarXmlNfe(Pedido(1004, QStringLiteral("Venda"), TabelaDoDocumento::DOCREC, 65));
    EXPECT_FALSE(nfce.Xml.contains("<IPI>"));
    const auto di = nfe::MontarXmlNfe(Pedido(2002, QStringLiteral("Compra"), TabelaDoDocumento::DOCPAG));
    // The stored values are for one unit of the ten imported: 40 x 10 = 400.00 for the base, 1.5 x
    // 10 = 15.00 for customs expenses, 5.2 x 10 = 52.00 for the tax and 0.1 x 10 = 1.00 for the
    // IOF.
    EXPECT_TRUE(di.Xml.contains("<II>\r\n                 <vBC>400.00</vBC>\r\n                 <vDespAdu>15.00</vDespAdu>\r\n                 <vII>52.00</vII>\r\n                 <vIOF>1.00</vIOF>"));
    EXPECT_TRUE(di.Xml.contains("<vII>52.00</vII>\r\n                <vIPI>"));
    TotaisIguaisASomaDosItens(di.Xml);
    // The same document with its supplier moved into the country. Import amounts are still in its
    // items, so this shows that the supplier's state decides on the group and not the amounts.
    ModuloDados->Geral.beginTransaction();
    Geral({"update CADASTRO set ESTADO = 'SP', CIDADE = 'São Paulo' where NUMCAD = 13"});
    const auto domestica = nfe::MontarXmlNfe(Pedido(2002, QStringLiteral("Compra"), TabelaDoDocumento::DOCPAG));
    ModuloDados->Geral.rollback();
    ASSERT_TRUE(domestica.Ok()) << domestica.Recusa.toStdString();
    EXPECT_FALSE(domestica.Xml.contains("<II>"));
    EXPECT_EQ(nfe::CstsDeIpiTributado().size(), 4u);
    // A code that belongs to none of the listed families goes to Outr, and so does an empty one.
    // That differs from the ICMS, where a code without a group refuses the note.
    const std::pair<const char *, const char *> familias[] = {{"01", "Aliq"}, {"02", "Aliq"}, {"03", "Qtde"}, {"04", "NT"}, {"05", "NT"}, {"09", "NT"}, {"49", "Outr"}, {"99", "Outr"}, {"", "Outr"}};
    for (const auto &[cst, familia] : familias)
        EXPECT_EQ(nfe::FamiliaDePisCofins(QString::fromLatin1(cst)), QString::fromLatin1(familia)) << cst;
}

// The reform's groups and the item total by the issue date, compared as dates.
TEST_F(ConstrutorNfe, AReformaEOTotalDoItemSeguemADataDeEmissao)
{
    // The first item has a reduced rate: the row stores the rate after the reduction, 0.06, and
    // the reduction of 40 %, so the full rate is 0.06 / 0.60 = 0.10. The second has its taxes
    // deferred in full, and its value of 49.995 must round to 50.00.
    Empresa({
        "insert into DOCREC (NUMINT, Tipo, LOCAL, FILIAL, CODFIS, CODDOC, SERDOC, NUMDOC, CLIENTE, DATAEMI, ALIQICMS, FRETE, indFinal, IndPres) values "
        "(1014, 'Venda', '001', '01', '5102', 'NFE', '1', 134, 10, '2026-01-02 10:00:00', 18, 20, '0', '1')",
        "insert into DOCRECIT (ID_ITEM, NUMINT, NUMREF, QTDE, VALOR, DescontoItem, CODICMS, ALIQICMS, BASECALC, ICM, FEM, FCP, IPI, BASEIPI, CST_PIS, CST_COFINS, "
        "cClassTrib, vBCIBSCBS, \"AlíquotaIBS_UF\", \"ReduçãoAliquotaIBS_UF\", ValorIBS_UF, \"AlíquotaIBS_Municipio\", ValorIBS_Municipio, AliquotaCBS, ValorCBS, "
        "pDifIBS_UF, vDifIBS_UF, pDifIBS_Municipio, vDifIBS_Municipio, pDifCBS, vDifCBS) values "
        "(110, 1014, 1, 1, 100, 10, '00', 18, 90, 16.2, 1, 1, 5, 100, '07', '07', '000001', 90, 0.06, 40, 0.1, 0, 0, 1, 0.9, null, null, null, null, null, null), "
        "(111, 1014, 2, 1, 49.995, null, '41', 12, null, null, null, null, null, null, '07', '07', '510001', 50, 0.1, null, 0.05, 0.05, 0.03, 0.9, 0.45, "
        "100, 0.05, 100, 0.03, 100, 0.45)",
    });
    struct Caso {
        const char *Data;
        // Null for the date before the reform, where the case is about groups that are absent and
        // the golden files of the other dates have nothing to add.
        const char *Arquivo;
        std::initializer_list<const char *> Contem, NaoContem;
    };
    // In 2026 the first item's total is 100 - 10 + 20 + 5 + 1 = 116.00, from value, discount,
    // freight, IPI and FCP. From 2027 its IBS of 0.10 and CBS of 0.90 are added, which gives
    // 117.00; the second goes from 50.00 to 50.53 by 0.05 + 0.03 + 0.45. The note's total rises by
    // 1.00 only, since the deferred taxes are left out of it. The CST 510 is the start of the
    // class 510001.
    const Caso casos[] = {
        {"2025-12-31 23:59:59", nullptr, {}, {"<IBSCBS>", "<vItem>", "<IBSCBSTot>", "<vNFTot>"}},
        {"2026-01-02 00:00:00", "reforma-2026.xml",
         {"<vItem>116.00</vItem>\r\n     </det>", "<vItem>50.00</vItem>\r\n     </det>",
          "<gIBSUF>\r\n                       <pIBSUF>0.10</pIBSUF>\r\n                       <gRed>\r\n                          <pRedAliq>40.00</pRedAliq>\r\n"
          "                          <pAliqEfet>0.06</pAliqEfet>\r\n                       </gRed>\r\n                        <vIBSUF>0.10</vIBSUF>",
          "<CST>510</CST>", "<gDif>\r\n                           <pDif>100.00</pDif>\r\n                           <vDif>0.05</vDif>",
          "<vIBS>0.10</vIBS>\r\n                    <vCredPres>", "<vNFTot>165.00</vNFTot>"},
         {}},
        {"2027-01-05 10:00:00", "reforma-2027.xml", {"<vItem>117.00</vItem>", "<vItem>50.53</vItem>", "<vNFTot>166.00</vNFTot>"}, {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.Data);
        ModuloDados->Empresa.beginTransaction();
        // The one difference between the cases is this date. The first is one second before the
        // year 2026 and the second its first moment, so a comparison that dropped or shifted the
        // time would put one of them on the wrong side.
        ModuloDados->Empresa.execute(QStringLiteral("update DOCREC set DATAEMI = '%1' where NUMINT = 1014").arg(QString::fromLatin1(caso.Data)));
        auto p = Pedido(1014, QStringLiteral("Venda"));
        p.Conexao = &ModuloDados->Empresa;
        const auto r = nfe::MontarXmlNfe(p);
        ModuloDados->Empresa.rollback();
        ASSERT_TRUE(r.Ok()) << r.Recusa.toStdString();
        EXPECT_EQ(nfe::ValidarNfeNaoAssinada(r.Xml), QStringList());
        for (const char *trecho : caso.Contem)
            EXPECT_TRUE(r.Xml.contains(trecho)) << trecho << "\n" << r.Xml.toStdString();
        for (const char *trecho : caso.NaoContem)
            EXPECT_FALSE(r.Xml.contains(trecho)) << trecho;
        TotaisIguaisASomaDosItens(r.Xml);
        if (caso.Arquivo)
            CompararComEsperado(r.Xml, QString::fromLatin1(caso.Arquivo));
    }
}

// Transport with a carrier, a vehicle and two sealed volumes; a registration typed with its marks
// (the column holds 14 characters, so a CNPJ's 18 never reach it; a CPF's 14 do).
TEST_F(ConstrutorNfe, OTransporteLevaATransportadoraOVeiculoEOVolume)
{
    // The carrier has to be registered before the document names it by number. Its street, number
    // and complement are stored apart and come out as one line, "Rua do Porto, 55 Galpão 2".
    Geral({"insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, INSCEST, ENDERECO, NUMERO, COMPLEMENTO, CIDADE, ESTADO) values "
           "(15, 'Transportes Rápidos Ltda', '11222333000181', '110042490114', 'Rua do Porto', '55', 'Galpão 2', 'São Paulo', 'SP')"});
    // Not undone, so the builds further down start from this sale with its carrier and volume. The
    // cases of the volume clear what they don't want, and the seal stays in place unless a case
    // says otherwise.
    Empresa({"update DOCREC set TRANSPORTE = 15, RESPFRETE = '0', PLACA = 'ABC1D23', UFPLACA = 'SP', QTDETRP = 2, ESPECIE = 'CAIXA', MARCA = 'TESSELA', "
             "NUMERO = '1', PESOLIQ = 10.5, PESOBRT = 11.25, Lacre = 'L-0001' where NUMINT = 1001"});
    const auto r = nfe::MontarXmlNfe(Pedido(1001, QStringLiteral("Venda")));
    ASSERT_TRUE(r.Ok()) << r.Recusa.toStdString();
    EXPECT_EQ(nfe::ValidarNfeNaoAssinada(r.Xml), QStringList());
    // The weights have three places, 10.5 becoming 10.500, where amounts have two. The seal stands
    // inside the volume, so the piece runs from the weights to the seal to show the nesting.
    for (const char *trecho : {"<modFrete>0</modFrete>\r\n            <transporta>\r\n                <CNPJ>11222333000181</CNPJ>\r\n                <xNome>Transportes Rápidos Ltda</xNome>",
                               "<xEnder>Rua do Porto, 55 Galpão 2</xEnder>", "<veicTransp>\r\n                <placa>ABC1D23</placa>\r\n                <UF>SP</UF>",
                               "<qVol>2</qVol>", "<pesoL>10.500</pesoL>\r\n                 <pesoB>11.250</pesoB>\r\n                 <lacres>\r\n                     <nLacre>L-0001</nLacre>"})
        EXPECT_TRUE(r.Xml.contains(trecho)) << trecho;
    CompararComEsperado(r.Xml, QStringLiteral("transporte.xml"));
    // A person's CPF typed with its marks has 14 characters, yet it is a CPF: its digits decide,
    // and a person has no state registration.
    ModuloDados->Geral.execute(QStringLiteral("update CADASTRO set CGCCPF = '123.456.789-09' where NUMCAD = 15"));
    const auto pessoa = nfe::MontarXmlNfe(Pedido(1001, QStringLiteral("Venda")));
    EXPECT_TRUE(pessoa.Xml.contains("<transporta>\r\n                <CPF>12345678909</CPF>"));
    // The same registration number also stands in the recipient's group. The piece therefore goes
    // on to xEnder with the carrier's indentation, which limits the check to the carrier.
    EXPECT_FALSE(pessoa.Xml.contains("<IE>110042490114</IE>\r\n                <xEnder>"));
    EXPECT_EQ(nfe::ValidarNfeNaoAssinada(pessoa.Xml), QStringList());
    // The volume opens on any of its data, and its weights are then never empty; a seal alone
    // opens none.
    const struct {
        // Null marks the case about the address, which changes the carrier in the general database
        // instead of the document. The loop uses the same test again to expect a refusal.
        const char *Descricao, *Preparo;
        std::initializer_list<const char *> Contem, NaoContem;
    } volumes[] = {
        {"só a espécie", "update DOCREC set QTDETRP = null, MARCA = null, NUMERO = null, PESOLIQ = null, PESOBRT = null where NUMINT = 1001",
         {"<vol>\r\n                 <esp>CAIXA</esp>\r\n                 <pesoL>0.000</pesoL>\r\n                 <pesoB>0.000</pesoB>\r\n                 <lacres>"}, {"<qVol>"}},
        {"só o lacre", "update DOCREC set QTDETRP = null, ESPECIE = null, MARCA = null, NUMERO = null, PESOLIQ = null, PESOBRT = null where NUMINT = 1001", {}, {"<vol>", "<nLacre>"}},
        {"endereço da transportadora acima de 60", nullptr, {}, {}},
    };
    for (const auto &caso : volumes) {
        SCOPED_TRACE(caso.Descricao);
        // The address lies in the general database and the volume in the company's, so both are
        // opened and both rolled back, whichever of them the case changes.
        ModuloDados->Geral.beginTransaction();
        ModuloDados->Empresa.beginTransaction();
        if (caso.Preparo)
            ModuloDados->Empresa.execute(QString::fromUtf8(caso.Preparo));
        else
            ModuloDados->Geral.execute(QString::fromUtf8("update CADASTRO set ENDERECO = 'Rodovia Presidente Dutra, quilômetro 225, pista sul' where NUMCAD = 15"));
        auto p = Pedido(1001, QStringLiteral("Venda"));
        p.Conexao = &ModuloDados->Empresa;
        const auto v = nfe::MontarXmlNfe(p);
        ModuloDados->Empresa.rollback();
        ModuloDados->Geral.rollback();
        // The street has 51 characters, ", 55" adds 4 and " Galpão 2" adds 9, which makes 64. None
        // of the three is too long by itself: the limit applies to the joined line, so the refusal
        // must give the joined length.
        if (!caso.Preparo) {
            // The address and number are joined for the layout's one line, which takes 60.
            EXPECT_EQ(v.Recusa, QStringLiteral("O endereço da transportadora tem 64 caracteres; a nota aceita até 60."));
            EXPECT_TRUE(v.Xml.isEmpty());
            // The other checks expect a valid text, and a refused document has none.
            continue;
        }
        ASSERT_TRUE(v.Ok()) << v.Recusa.toStdString();
        EXPECT_EQ(nfe::ValidarNfeNaoAssinada(v.Xml), QStringList());
        for (const char *trecho : caso.Contem)
            EXPECT_TRUE(v.Xml.contains(trecho)) << trecho << "\n" << v.Xml.toStdString();
        for (const char *trecho : caso.NaoContem)
            EXPECT_FALSE(v.Xml.contains(trecho)) << trecho;
    }
}

// Billing and payment from the document's due dates: its own and its instalments, each with the
// means of payment its document type names for the layout.
class CobrancaEPagamento : public ConstrutorNfe {
protected:
    void SetUp() override
    {
        ConstrutorNfe::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The means of payment are document types whose TipoNFe holds the layout's code. OUT has
        // none and ERR has one digit instead of two, for the fallback to 99 and for the refusal.
        Geral({"insert into DOCUMENT (CODDOC, DESCDOC, TipoNFe) values ('BOL', 'Boleto bancário', '15'), ('DIN', 'Dinheiro', '01'), "
               "('CDB', 'Cartão de débito', '04'), ('CCR', 'Cartão de crédito', '03'), ('OUT', 'Outros', null), ('ERR', 'Errado', '1')"});
        // The document holds its first due date itself, and further ones are rows of DOCRECVC. The
        // two rows are inserted with July before June, so that a text in the right order must come
        // from sorting by due date. The three amounts of 100 add up to the 300 of the item and of
        // VALORLCTO.
        Empresa({
            "insert into DOCREC (NUMINT, Tipo, LOCAL, FILIAL, CODFIS, CODDOC, SERDOC, NUMDOC, CLIENTE, DATAEMI, indFinal, IndPres, SITPGTO, VALORLCTO, "
            "DATAVENC, VALOR, MeioPagamentoNFe) values "
            "(1020, 'Venda', '001', '01', '5102', 'NFE', '1', 140, 10, '2025-04-05 10:00:00', '0', '1', 'P', 300, '2025-05-05', 100, 'BOL')",
            "insert into DOCRECIT (ID_ITEM, NUMINT, NUMREF, QTDE, VALOR, CODICMS, CST_PIS, CST_COFINS) values (120, 1020, 1, 3, 100, '41', '07', '07')",
            "insert into DOCRECVC (NUMINT, DATAVENC, VALOR, MeioPagamentoNFe) values (1020, '2025-07-05', 100, 'DIN'), (1020, '2025-06-05', 100, 'BOL')",
        });
    }
};

// The billing and the payment group read the same due dates, so the test checks them against each
// other: three duplicates numbered by date and three payment details, of which the first two are
// bank slips and the last is cash.
TEST_F(CobrancaEPagamento, TresParcelasEmDoisMeiosSaemNaCobrancaENoPagamento)
{
    const auto r = nfe::MontarXmlNfe(Pedido(1020, QStringLiteral("Venda")));
    ASSERT_TRUE(r.Ok()) << r.Recusa.toStdString();
    EXPECT_EQ(nfe::ValidarNfeNaoAssinada(r.Xml), QStringList());
    // Original and net amount are both 300.00, the document's total and not the 100 of its own due
    // date. The piece stops inside the second duplicate; the third is checked next together with
    // the end of the group, which shows that nothing follows it.
    EXPECT_TRUE(r.Xml.contains("        <cobr>\r\n            <fat>\r\n                <nFat>140</nFat>\r\n                <vOrig>300.00</vOrig>\r\n"
                               "                <vDesc>0.00</vDesc>\r\n                <vLiq>300.00</vLiq>\r\n            </fat>\r\n"
                               "            <dup>\r\n                <nDup>001</nDup>\r\n                <dVenc>2025-05-05</dVenc>\r\n                <vDup>100.00</vDup>\r\n"
                               "            </dup>\r\n            <dup>\r\n                <nDup>002</nDup>\r\n                <dVenc>2025-06-05</dVenc>\r\n"));
    EXPECT_TRUE(r.Xml.contains("<nDup>003</nDup>\r\n                <dVenc>2025-07-05</dVenc>\r\n                <vDup>100.00</vDup>\r\n            </dup>\r\n        </cobr>\r\n        <pag>"));
    // One detail a due date, in due-date order, each with its own means.
    EXPECT_EQ(r.Xml.count("<detPag>"), 3);
    EXPECT_TRUE(r.Xml.contains("<indPag>1</indPag>\r\n                <tPag>15</tPag>\r\n                <vPag>100.00</vPag>\r\n            </detPag>\r\n"
                               "            <detPag>\r\n                <indPag>1</indPag>\r\n                <tPag>15</tPag>"));
    EXPECT_TRUE(r.Xml.contains("<tPag>01</tPag>\r\n                <vPag>100.00</vPag>\r\n            </detPag>\r\n        </pag>"));
    EXPECT_FALSE(r.Xml.contains("<card>"));
    TotaisIguaisASomaDosItens(r.Xml);
    CompararComEsperado(r.Xml, QStringLiteral("cobranca-tres-parcelas.xml"));
}

// The document's situation, its type, the purpose of the note, the model and the issue date each
// have a say in whether there is billing and how payment is written. The cases change one at a
// time from the open sale of three instalments.
TEST_F(CobrancaEPagamento, CadaDocumentoTemASuaCobrancaESeuPagamento)
{
    struct Caso {
        const char *Descricao;
        std::initializer_list<const char *> Preparo;
        qint64 Numint;
        const char16_t *Tipo;
        int Modelo;
        // The expected numbers of dup and detPag. They are apart because the two groups don't run
        // in step: an instalment of zero gives a payment detail and no duplicate, and a note
        // without billing still has one payment detail.
        int Duplicatas, Pagamentos;
        std::initializer_list<const char *> Contem, NaoContem;
        TabelaDoDocumento Tabela = TabelaDoDocumento::DOCREC;
    };
    // A due date on the day of issue is at sight even though its midnight lies before the issue at
    // 10:00, so the days are compared and not the times. With instalments of 100, 0 and 200 the
    // last one is numbered 002, leaving no gap. In June 2021 the description xPag is already
    // written in homologation, whose date is in May, but not in production, whose date is in
    // September.
    const Caso casos[] = {
        {"em aberto, vencendo 30 dias depois", {"delete from DOCRECVC where NUMINT = 1020", "update DOCREC set VALOR = 300 where NUMINT = 1020"}, 1020, u"Venda", 55, 1, 1,
         {"<nDup>001</nDup>\r\n                <dVenc>2025-05-05</dVenc>\r\n                <vDup>300.00</vDup>", "<indPag>1</indPag>"}, {}},
        {"vencendo no dia da emissão, antes da hora", {"delete from DOCRECVC where NUMINT = 1020", "update DOCREC set VALOR = 300, DATAVENC = '2025-04-05 00:00:00' where NUMINT = 1020"},
         1020, u"Venda", 55, 0, 1, {"</fat>\r\n        </cobr>", "<indPag>0</indPag>\r\n                <tPag>15</tPag>\r\n                <vPag>300.00</vPag>"}, {}},
        {"parcelas de 100, 0 e 200", {"update DOCRECVC set VALOR = 0 where NUMINT = 1020 and DATAVENC = '2025-06-05'", "update DOCRECVC set VALOR = 200 where NUMINT = 1020 and DATAVENC = '2025-07-05'"},
         1020, u"Venda", 55, 2, 3,
         {"<nDup>002</nDup>\r\n                <dVenc>2025-07-05</dVenc>\r\n                <vDup>200.00</vDup>", "<tPag>15</tPag>\r\n                <vPag>0.00</vPag>"}, {"<nDup>003</nDup>"}},
        {"quitado", {"update DOCREC set SITPGTO = 'Q' where NUMINT = 1020"}, 1020, u"Venda", 55, 3, 3, {}, {}},
        {"cancelado", {"update DOCREC set SITPGTO = 'C' where NUMINT = 1020"}, 1020, u"Venda", 55, 0, 1,
         {"<pag>\r\n            <detPag>\r\n                <tPag>90</tPag>\r\n                <vPag>0.00</vPag>\r\n            </detPag>\r\n        </pag>"}, {"<cobr>", "<indPag>"}},
        {"devolução em aberto", {}, 1020, u"Devolução", 55, 0, 1, {"<tPag>90</tPag>"}, {"<cobr>"}},
        {"ajuste em aberto", {"update DOCREC set Tipo = 'Simples Remessa', FinNfe = 3 where NUMINT = 1020"}, 1020, u"Simples remessa", 55, 0, 1,
         {"<finNFe>3</finNFe>", "<tPag>90</tPag>"}, {"<cobr>"}},
        {"faturada no cartão não tem grupo de cartão", {"update DOCREC set MeioPagamentoNFe = 'CDB' where NUMINT = 1020", "update DOCRECVC set MeioPagamentoNFe = 'CCR' where NUMINT = 1020"},
         1020, u"Venda", 55, 3, 3, {"<tPag>04</tPag>", "<tPag>03</tPag>"}, {"<card>"}},
        {"meio sem código NF-e", {"update DOCREC set MeioPagamentoNFe = 'OUT' where NUMINT = 1020", "update DOCRECVC set MeioPagamentoNFe = null where NUMINT = 1020"},
         1020, u"Venda", 55, 3, 3, {"<tPag>99</tPag>\r\n                <xPag>Pagamento a definir</xPag>\r\n                <vPag>100.00</vPag>"}, {"<tPag>15</tPag>"}},
        {"junho de 2021 em produção", {"update DOCREC set MeioPagamentoNFe = 'OUT', DATAEMI = '2021-06-15 10:00:00' where NUMINT = 1020"}, 1020, u"Venda", 55, 3, 3,
         {"<tPag>99</tPag>\r\n                <vPag>100.00</vPag>"}, {"<xPag>"}},
        {"junho de 2021 em homologação", {"update DOCREC set MeioPagamentoNFe = 'OUT', DATAEMI = '2021-06-15 10:00:00' where NUMINT = 1020", "update FILIAL set AmbienteNFe20 = '2'"},
         1020, u"Venda", 55, 3, 3, {"<tPag>99</tPag>\r\n                <xPag>Pagamento a definir</xPag>"}, {}},
        {"NFC-e no cartão de débito", {"update DOCREC set SITPGTO = 'P', DATAVENC = '2025-03-12', VALOR = 1.5, MeioPagamentoNFe = 'CDB' where NUMINT = 1004"}, 1004, u"Venda", 65, 0, 1,
         {"<detPag>\r\n                <indPag>0</indPag>\r\n                <tPag>04</tPag>\r\n                <vPag>1.50</vPag>\r\n               <card>\r\n"
          "                  <tpIntegra>2</tpIntegra>\r\n               </card>\r\n            </detPag>"}, {"<cobr>"}},
        {"NFC-e de situação cancelada ainda paga", {"update DOCREC set SITPGTO = 'C', DATAVENC = '2025-03-12', VALOR = 1.5, MeioPagamentoNFe = 'DIN' where NUMINT = 1004"}, 1004, u"Venda", 65, 0, 1,
         {"<tPag>01</tPag>\r\n                <vPag>1.50</vPag>\r\n            </detPag>"}, {"<card>"}},
        {"entrada com parcela", {"update DOCPAG set SITPGTO = 'P', VALORLCTO = 100, DATAVENC = '2025-03-26', VALOR = 60, MeioPagamentoNFe = 'DIN' where NUMINT = 2002",
                                 "insert into DOCPAGVC (NUMINT, DATAVENC, VALOR, MeioPagamentoNFe) values (2002, '2025-04-26', 40, 'BOL')"},
         2002, u"Compra", 55, 2, 2, {"<tPag>01</tPag>\r\n                <vPag>60.00</vPag>", "<tPag>15</tPag>\r\n                <vPag>40.00</vPag>", "<vOrig>100.00</vOrig>"}, {},
         TabelaDoDocumento::DOCPAG},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.Descricao);
        ModuloDados->Empresa.beginTransaction();
        Empresa(caso.Preparo);
        // The type given here wins over the stored one: the return case passes "Devolução" for a
        // row that says "Venda", with no statement of its own, and expects no billing.
        auto p = Pedido(caso.Numint, QString::fromUtf16(caso.Tipo), caso.Tabela, caso.Modelo);
        p.Conexao = &ModuloDados->Empresa;
        const auto r = nfe::MontarXmlNfe(p);
        ModuloDados->Empresa.rollback();
        ASSERT_TRUE(r.Ok()) << r.Recusa.toStdString();
        EXPECT_EQ(nfe::ValidarNfeNaoAssinada(r.Xml), QStringList());
        EXPECT_EQ(r.Xml.count("<dup>"), caso.Duplicatas);
        // The count includes the detail with code 90 that stands for no payment, so a cancelled
        // document or a return expects 1 here and not 0.
        EXPECT_EQ(r.Xml.count("<detPag>"), caso.Pagamentos);
        for (const char *trecho : caso.Contem)
            EXPECT_TRUE(r.Xml.contains(trecho)) << trecho << "\n" << r.Xml.toStdString();
        for (const char *trecho : caso.NaoContem)
            EXPECT_FALSE(r.Xml.contains(trecho)) << trecho;
    }
}

// Two refusals with different causes, a code that the layout doesn't know and more payments than
// it takes. Both compare the whole message, as it tells the operator where to make the correction.
TEST_F(CobrancaEPagamento, UmPagamentoQueOLeiauteNaoAceitaRecusaANota)
{
    // A means whose layout code is not two digits.
    ModuloDados->Empresa.beginTransaction();
    // Both rows of DOCRECVC get the wrong means and the document's own due date keeps a good one,
    // so the check must reach the instalments and not stop at the first payment.
    Empresa({"update DOCRECVC set MeioPagamentoNFe = 'ERR' where NUMINT = 1020"});
    auto p = Pedido(1020, QStringLiteral("Venda"));
    p.Conexao = &ModuloDados->Empresa;
    auto r = nfe::MontarXmlNfe(p);
    ModuloDados->Empresa.rollback();
    EXPECT_EQ(r.Recusa, QStringLiteral("O meio de pagamento \"ERR\" tem o tipo NF-e \"1\", que não é um código de dois dígitos do leiaute. "
                                       "Favor corrigir em Tabela / Documento, e retornar para gerar a NFe."));
    EXPECT_TRUE(r.Xml.isEmpty());
    // 120 instalments of value are numbered to the layout's last, but their 120 payment details
    // are more than it takes.
    for (int i = 4; i <= 120; ++i)
        ModuloDados->Empresa.execute(QStringLiteral("insert into DOCRECVC (NUMINT, DATAVENC, VALOR, MeioPagamentoNFe) values (1020, '2026-%1-01', 1, 'BOL')")
                                         .arg(i % 12 + 1, 2, 10, QLatin1Char('0')));
    // The loop adds 117 rows to the two of the setup, and the document's own due date makes 120.
    // The rows were added outside a transaction, so the default connection of the request reads
    // them.
    r = nfe::MontarXmlNfe(Pedido(1020, QStringLiteral("Venda")));
    EXPECT_EQ(r.Recusa, QStringLiteral("O documento tem 120 vencimentos; a nota aceita até 100 formas de pagamento."));
    EXPECT_TRUE(r.Xml.isEmpty());
    // At least three digits, filled with zeros on the left. The edges are where the number gains a
    // digit, at 10 and at 100, and the last value is the highest number of the billing group.
    const std::pair<int, const char *> numeros[] = {{1, "001"}, {9, "009"}, {10, "010"}, {99, "099"}, {100, "100"}, {120, "120"}};
    for (const auto &[n, texto] : numeros)
        EXPECT_EQ(nfe::NumeroDaDuplicata(n), QString::fromLatin1(texto)) << n;
    EXPECT_EQ(nfe::SituacoesFaturadas().size(), 3u);
    EXPECT_EQ(nfe::MeiosDeCartao().size(), 2u);
}

// The fiscal and complementary texts, the free fields, export and purchase, and the end.
TEST_F(ConstrutorNfe, AsInformacoesAdicionaisAExportacaoEACompraFechamANota)
{
    // The observation texts are found by code, and the documents get these codes in the cases.
    // They go in once, before the loop, and the transactions of the cases don't undo them.
    Empresa({"insert into OBSERV (CODOBS, DESCOBS) values ('1', 'ICMS diferido conforme o regulamento'), ('2', 'IPI suspenso')"});
    struct Caso {
        const char *Descricao;
        std::initializer_list<const char *> Preparo;
        qint64 Numint;
        std::initializer_list<const char *> Contem, NaoContem;
        const char *Arquivo = nullptr;
    };
    // In homologation the fixed notice is written whether or not the document has texts; in
    // production a document without any has no infAdic at all. A free field without a value is
    // left out with its name. The two observation codes are joined by a space, the leading space
    // of ' PED-778' is cut, and in an attribute the quotation marks are escaped as well as the
    // ampersand.
    const Caso casos[] = {
        {"homologação sem observações", {"update FILIAL set AmbienteNFe20 = '2'"}, 1005,
         {"        <infAdic>\r\n            <infAdFisco>SEM VALOR FISCAL</infAdFisco>\r\n        </infAdic>\r\n    </infNFe>"}, {}},
        {"homologação com complemento", {"update FILIAL set AmbienteNFe20 = '2'"}, 1001,
         {"<infAdFisco>SEM VALOR FISCAL</infAdFisco>\r\n            <infCpl>Entregar na doca 2; altura &lt; 4m</infCpl>\r\n        </infAdic>"}, {}},
        {"produção só com complemento", {}, 1001, {"<infAdic>\r\n            <infCpl>Entregar na doca 2; altura &lt; 4m</infCpl>\r\n        </infAdic>"}, {"<infAdFisco>"}},
        {"produção sem nada", {}, 1005, {"        </pag>\r\n    </infNFe>\r\n</NFe>\r\n"}, {"<infAdic>"}},
        {"só o código do IPI", {"update DOCREC set CODOBSIPI = '2' where NUMINT = 1005"}, 1005, {"<infAdFisco>IPI suspenso</infAdFisco>"}, {}},
        {"só campos livres", {"insert into CamposLivresRec (Numint, xCampo, xValor) values (1005, 'Cor', 'Azul'), (1005, 'Vazio', null), (1005, 'Lote', 'L-77')"}, 1005,
         {"        <infAdic>\r\n            <obsCont xCampo=\"Cor\">\r\n                <xTexto>Azul</xTexto>\r\n            </obsCont>\r\n"
          "            <obsCont xCampo=\"Lote\">\r\n                <xTexto>L-77</xTexto>\r\n            </obsCont>\r\n        </infAdic>"},
         {"Vazio", "<infAdFisco>"}},
        {"exportação, compra e os dois códigos", {"update DOCREC set CODOBS = '1', CODOBSIPI = '2', ComplementoCodobs = 'Embarque em 10 dias', "
                                                  "LocalEmbarque = 'Porto de Santos', UFEmbarque = 'SP', PEDCLI = ' PED-778' where NUMINT = 1005",
                                                  "insert into CamposLivresRec (Numint, xCampo, xValor) values (1005, 'Pedido \"A\" & B', 'P&D')"}, 1005,
         {"<infAdFisco>ICMS diferido conforme o regulamento IPI suspenso</infAdFisco>\r\n            <infCpl>Embarque em 10 dias</infCpl>",
          "<obsCont xCampo=\"Pedido &quot;A&quot; &amp; B\">\r\n                <xTexto>P&amp;D</xTexto>",
          "        <exporta>\r\n            <UFSaidaPais>SP</UFSaidaPais>\r\n            <xLocExporta>Porto de Santos</xLocExporta>\r\n        </exporta>\r\n"
          "        <compra>\r\n            <xPed>PED-778</xPed>\r\n        </compra>\r\n    </infNFe>\r\n</NFe>\r\n"},
         {}, "informacoes-exportacao-compra.xml"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.Descricao);
        ModuloDados->Empresa.beginTransaction();
        Empresa(caso.Preparo);
        auto p = Pedido(caso.Numint, QStringLiteral("Venda"));
        p.Conexao = &ModuloDados->Empresa;
        const auto r = nfe::MontarXmlNfe(p);
        ModuloDados->Empresa.rollback();
        ASSERT_TRUE(r.Ok()) << r.Recusa.toStdString();
        EXPECT_EQ(nfe::ValidarNfeNaoAssinada(r.Xml), QStringList());
        // The text ends with a line break after the closing tag and has nothing behind it. It is
        // checked for each case, because the last group before the end differs from one to the
        // next.
        EXPECT_TRUE(r.Xml.endsWith("    </infNFe>\r\n</NFe>\r\n"));
        for (const char *trecho : caso.Contem)
            EXPECT_TRUE(r.Xml.contains(trecho)) << trecho << "\n" << r.Xml.toStdString();
        for (const char *trecho : caso.NaoContem)
            EXPECT_FALSE(r.Xml.contains(trecho)) << trecho;
        TotaisIguaisASomaDosItens(r.Xml);
        if (caso.Arquivo)
            CompararComEsperado(r.Xml, QString::fromLatin1(caso.Arquivo));
    }
    // An entry document has neither export nor purchase data.
    const auto entrada = nfe::MontarXmlNfe(Pedido(2002, QStringLiteral("Compra"), TabelaDoDocumento::DOCPAG));
    ASSERT_TRUE(entrada.Ok()) << entrada.Recusa.toStdString();
    EXPECT_FALSE(entrada.Xml.contains("<exporta>"));
    EXPECT_FALSE(entrada.Xml.contains("<compra>"));
}

// A writer that fails inside an item names the item, and nothing is built.
TEST_F(ConstrutorNfe, UmaFalhaNoIcmsDoTerceiroItemNomeiaOItem)
{
    // The new row has the highest ID_ITEM of the sale, so it becomes item 3 after 5 and 7. The
    // component 6 gets no number, or the new row would be item 4 and the failing writer would hit
    // another one.
    Empresa({"insert into DOCRECIT (ID_ITEM, NUMINT, NUMREF, QTDE, VALOR, CODICMS, ALIQICMS, BASECALC, ICM, CST_PIS, CST_COFINS) values "
             "(8, 1001, 1, 1, 5, '00', 18, 5, 0.9, '07', '07')"});
    // The order of the ICMS group but a name of its own, so the builder's ICMS writer stays
    // registered and this one is added beside it. The name is what the refusal reports as the
    // group.
    nfe::RegistrarEscritorDoItem(nfe::ordem::ICMS, QStringLiteral("falha-no-icms"), [](nfe::EstadoDoConstrutor &e) {
        // The first two items pass and are written in full before the third fails. The empty text
        // checked below thus means that finished items are dropped too.
        if (e.NumeroDoItem == 3)
            throw std::runtime_error("alíquota interna não encontrada");
    });
    // The extra item adds 5.00 to the sum of the items. A stored total would then differ and could
    // refuse the document by itself; without one, the writer's failure is the reason that is left.
    ModuloDados->Empresa.execute(QStringLiteral("update DOCREC set TOTITENS = null where NUMINT = 1001"));
    const auto r = nfe::MontarXmlNfe(Pedido(1001, QStringLiteral("Venda")));
    nfe::RemoverEscritorDoItem(QStringLiteral("falha-no-icms"));
    // The prefix gives the item's position, its product and the group, and the exception's own
    // text follows at the end. The position is 3 and the product 1, so mixing up the two numbers
    // would be seen.
    EXPECT_EQ(r.Recusa, QStringLiteral("Erro na geração do XML no item 3 (produto 1), grupo falha-no-icms: alíquota interna não encontrada"));
    EXPECT_TRUE(r.Xml.isEmpty());
    EXPECT_TRUE(r.Chave.isEmpty());
}

} // namespace
