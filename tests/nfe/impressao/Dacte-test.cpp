// The DACTE of a CT-e and the DAMDFE of a manifest over a real company database: the rows equal
// to the document's and the manifest's columns, the free mode's check, the caption in
// contingency, homologation, the carried invoices' keys, the trailers' own owners and the text
// exports against their golden files.
#include "Repositorio/core/Excecoes.h"
#include "mainwindow/servicos/OpcoesPaginasFiscaisETransporte.h"
#include "nfe/impressao/DadosDoDacte.h"
#include "nfe/impressao/Dacte.h"
#include "platform/report/Export.h"
#include "support/ExportacaoDeTexto.h"
#include "support/ModuloConectado.h"
#include "LeituraCode128.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

// ---- the words, without database ----

TEST(DadosDoDacte, OTomadorEAFormaDePagamentoPorExtenso)
{
    // Codes 2 and 3 are accepted but have no word, so they give the same empty text as an empty
    // code.
    const char *const tomadores[][2] = {{"0", "Remetente"}, {"1", "Destinatário"}, {"2", ""}, {"3", ""}, {"4", "Outros"}, {"", ""}};
    for (const auto &t : tomadores)
        EXPECT_EQ(nfe::TomadorPorExtenso(QString::fromLatin1(t[0])), QString::fromUtf8(t[1])) << t[0];
    // Here the fallback is a word: C and an empty code both give "Outros", unlike the taker's,
    // which falls back to nothing.
    const char *const pagamentos[][2] = {{"P", "A pagar"}, {"Q", "Pago"}, {"C", "Outros"}, {"", "Outros"}};
    for (const auto &p : pagamentos)
        EXPECT_EQ(nfe::FormaDePagamentoDoCte(QString::fromLatin1(p[0])), QString::fromUtf8(p[1])) << p[0];
}

// ---- over a company database ----

void Rodar(db::Connection &conexao, std::initializer_list<const char *> sqls)
{
    // Statements run one at a time in list order, so a later one can count on the rows of an
    // earlier one. They are decoded as UTF-8 because table names, column names and values carry
    // accents.
    for (const char *sql : sqls)
        conexao.execute(QString::fromUtf8(sql));
}

// The key stored in record 601, which the CT-e 2001 points to. Its 44 digits split into state 35,
// year and month 2503, the issuer's CNPJ 12345678000191, model 57, series 001, number 000000456,
// emission type 1, code 00000456 and check digit 7. It must stay equal to the literal in SetUp,
// because the bar code and the manifest's documents are compared with it.
constexpr const char *kChaveDoCte = "35250312345678000191570010000004561000004567";

// Fixture over the connected module: SetUp writes one small, consistent company, and the static
// helpers read it back. The expected values in the tests are tied to these rows, so changing a row
// here means going through all the tests that load it, and the golden files too.
class Dacte : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A skip or a fatal failure in the base's SetUp only returns from that function, so this
        // one would carry on and use a module that may not exist. The test body does not run after
        // either of them.
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        // The shared database holds people and places. Municipality codes are later found by name
        // and state: Campinas in SP must give 3509502. Person 20 names the country and 21 leaves
        // it null, which covers both ways to code 1058. Owner 40 has a 14-digit CNPJ and owner 41
        // an 11-digit CPF, so the columns for each kind of document can be told apart.
        Rodar(ModuloDados->Geral, {
            "delete from Estados where Estado in ('SP', 'MG')",
            "insert into Estados (Estado, Nome) values ('SP', 'São Paulo'), ('MG', 'Minas Gerais')",
            "insert into \"Municípios\" (\"CódigoIBGE\", Cidade, UF) values (3550308, 'São Paulo', 'SP'), (3509502, 'Campinas', 'SP'), "
            "(3106200, 'Belo Horizonte', 'MG'), (3118601, 'Contagem', 'MG')",
            "insert into \"País\" (\"Código\", Nome) values (1058, 'Brasil')",
            "insert into CODFIS (CODFIS, DESCCOD) values ('5353', 'Prestação de serviço de transporte a estabelecimento')",
            "insert into CADASTRO (NUMCAD, NOMECAD, IDENT, CGCCPF, INSCEST, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, CIDADE, ESTADO, CEP, PAIS, TELEFONE, EMAIL) values "
            "(20, 'Indústria Alfa Ltda', 'Alfa', '11222333000181', '244123456119', 'Rodovia Anhanguera', 'km 95', null, 'Distrito Industrial', 'Campinas', 'SP', '13069000', 'Brasil', '1932000000', 'fiscal@alfa.com.br'), "
            "(21, 'Comércio Beta Ltda', 'Beta', '44555666000199', '0623079040081', 'Avenida Amazonas', '3000', 'Loja 2', 'Centro', 'Belo Horizonte', 'MG', '30180001', null, '3133000000', null), "
            "(22, 'Distribuidora Gama S/A', null, '77888999000155', null, 'Rua da Bahia', '100', null, 'Funcionários', 'Belo Horizonte', 'MG', '30160011', 'Brasil', null, 'pagar@gama.com.br'), "
            "(30, 'José da Silva', null, '12345678909', null, null, null, null, null, 'Campinas', 'SP', null, null, null, null), "
            "(40, 'Transportes Delta Ltda', null, '99888777000166', '110042490114', null, null, null, null, 'São Paulo', 'SP', null, null, null, null), "
            "(41, 'Maria Souza', null, '98765432100', '999', null, null, null, null, 'Contagem', 'MG', null, null, null, null)",
        });
        // The company database holds the documents. CT-e 2001 is complete and points to record
        // 601, with statuses 5 and 100. 2002 has no record at all. 2003 and 2004 point to 602 (4
        // and 100) and 603 (5 and 150), each with just one of the two statuses of an authorised
        // document. The branch has environment 2 for the NF-e but 1 for the CT-e and the manifest,
        // so reading the wrong column shows. Vehicle 9 has no owner, vehicles 7 and 10 belong to
        // 40 and vehicle 8 to 41.
        Rodar(ModuloDados->Empresa, {
            "delete from FILIAL",
            "insert into FILIAL (FILIAL, DESCFIL, Fantasia, ESTAB, RaizCNPJ, INCEST, ENDERECO, NUMERO, COMPLEMENT, BAIRRO, CEP, CIDADE, ESTADO, TELEFONE, Email, "
            "AmbienteNFe20, AmbienteCTe, AmbienteMDFe, SeguradoraCTE, \"ApóliceCTE\", \"AverbaçãoCTE\", RNTRCCTE) values "
            "('01', 'Tessela Transportes Ltda', 'Tessela', '000191', '12345678', '110042490115', 'Rua Augusta', null, 'Sala 3', 'Consolação', "
            "'01304001', 'São Paulo', 'SP', '1132100000', 'fiscal@tessela.com.br', '2', '1', '1', 'Seguradora Ômega', 'AP-778899', 'AV-0001', '44556677')",
            "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Matriz', '01')",
            "insert into TRANSPORTADORA (Transportadora, RNTRC, tpProp, tpTranspMDFe) values (40, '12345678', '0', '2'), (41, '87654321', '1', '3')",
            "insert into \"Veículo\" (\"Veículo\", \"Descrição\", Tipo, Placa, UFPlaca, Renavam, Tara, CapKg, CapM3, tpVeic, tpCar, tpRodadoMDFe, \"Proprietário\") values "
            "(7, 'Cavalo mecânico', 'Cav', 'ABC1D23', 'SP', '00123456789', 8500, 30000, 90, '07', '02', '03', 40), "
            "(8, 'Carreta 1', 'Car', 'REB1A11', 'MG', '00987654321', 6000, 25000, 80, '07', '02', '06', 41), "
            "(9, 'Carreta 2', 'Car', 'REB2B22', 'SP', null, 5500, 20000, 70, '07', '02', '06', null), "
            "(10, 'Carreta 3', 'Bit', 'REB3C33', 'SP', null, 5000, 20000, 70, '07', '02', '06', 40)",
            "insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, StatusSEFAZ, Protocolo, \"Contigência\", Chave, DataProtocolo) values "
            "(601, '5', '100', '135250000045678', 'N', '35250312345678000191570010000004561000004567', '2025-03-10 09:20:00'), "
            "(602, '4', '100', null, 'N', null, null), (603, '5', '150', null, 'N', null, null)",
            "insert into DOCREC (NUMINT, Tipo, LOCAL, FILIAL, CODFIS, CODDOC, SERDOC, NUMDOC, CLIENTE, REMETENTE, DESTINAT, DATAEMI, SITPGTO, TomadorCTE, "
            "LOCCOLETA, UFColeta, LOCENTREGA, UFEntrega, VALORLCTO, ICMSSTINC, FreteUnitario, PESOLIQ, PEDAGIO, SEGURO, DESPESAS, CST_ICMS, BASECALC, "
            "ALIQICMS, ICM, BASESTRIB, ICMSSTRIB, OBSERVACAO, ProdutoPredominanteCTE, NATUREZA, UnidadeMedidaCTE, QtdeTotalCTE, ESPECIE, QTDETRP, "
            "PrevisaoChegada, CodMotorista, \"Veículo\", ONUCTE, NomeAECTE, ClasseRiscoCTE, ID_DADOSNFE20) values "
            "(2001, 'Conhecimento de transporte', '001', '01', '5353', 'CTE', '1', 456, 22, 20, 21, '2025-03-10 09:15:00', 'P', '4', "
            "'Campinas', 'SP', 'Belo Horizonte', 'MG', 1500, 30.5, 0.125, 10000.5, 45.3, 12, 8.7, '00', 1500, 12, 180, 200, 36, "
            "'Carga paletizada', 'Autopeças', 'Caixas', '01', 10000.5, 'PESO BRUTO', 3, '2025-03-12', 30, 7, '1203', 'GASOLINA', '3', 601), "
            "(2002, 'Conhecimento de transporte', '001', '01', '5353', 'CTE', '1', 457, 22, 20, 21, '2025-03-11 10:00:00', 'Q', '2', "
            "'Campinas', 'SP', 'Contagem', 'MG', 800, null, null, null, null, null, null, '40', null, null, null, null, null, "
            "null, null, null, '07', null, null, null, null, null, 9, null, null, null, null), "
            "(2003, 'Conhecimento de transporte', '001', '01', '5353', 'CTE', '1', 458, 22, 20, 21, '2025-03-11 10:00:00', 'Q', '3', "
            "null, null, null, null, 800, null, null, null, null, null, null, '60', null, null, null, null, null, "
            "null, null, null, null, null, null, null, null, null, null, null, null, null, 602), "
            "(2004, 'Conhecimento de transporte', '001', '01', '5353', 'CTE', '1', 459, 22, 20, 21, '2025-03-11 10:00:00', 'Q', '0', "
            "null, null, null, null, 800, null, null, null, null, null, null, '90', null, null, null, null, null, "
            "null, null, null, null, null, null, null, null, null, null, null, null, null, 603)",
            "insert into docori (NUMINT, CODDOC, NUMDOC, SERDOC, VALOR, ChaveNFE) values "
            "(2001, 'NFE', 1234, '1', 25000, '35250311222333000181550010000012341000012345'), "
            "(2001, 'NFE', 9876, '2', 13000, '31250344555666000199550020000098761000098762')",
            "insert into MDFe (id, FILIAL, Serie, nMDF, chave, dhEmi, UFIni, UFFim, dhIniViagem, \"Veículo\", Reboque1, Reboque2, Reboque3, Motorista, "
            "vCarga, cUnid, qCarga, infAdFisco, infCpl, Protocolo, DataProtocolo) values "
            "(31, '01', null, 88, '35250312345678000191580000000000881000000319', '2025-03-10 10:00:00', 'SP', 'MG', '2025-03-10 11:00:00', 7, 8, 9, 10, 30, "
            "38000.456, '01', 12500.12345, 'Fisco: carga lacrada', 'Entregar pela manhã', '935250000001111', '2025-03-10 10:05:00')",
            "insert into MDFeDocumentos (idMDFe, cMunDescarga, xMunDescarga, NUMINT) values (31, '3118601', 'Contagem', 2002), (31, '3106200', 'Belo Horizonte', 2001)",
            "insert into MDFePercurso (idMDFe, UFPer) values (31, 'SP'), (31, 'MG')",
            "insert into MDFeMunCarregamento (idMDFe, cMunCarrega, xMunCarrega) values (31, '3509502', 'Campinas')",
            "insert into MDFeSeguro (idMDFe, respSeg, CGCCPFResponsavel, xSeg, CNPJSeguradora, nApol, nAver) values "
            "(31, '1', '12345678000191', 'Seguradora Ômega', '55443322000110', 'AP-778899', 'AV-0001'), (31, '2', '12345678909', null, null, null, null)",
        });
        // Only 2001 gets a seal, so the manifest's two documents show one row with a seal and one
        // without.
        ModuloDados->Empresa.execute(QStringLiteral("update DOCREC set Lacre = 'L-77' where NUMINT = 2001"));
    }
    // A column as the layout reads it: amounts in their natural places, dates as the layout's.
    static QString Texto(const db::Dataset &d, const char *campo)
    {
        const db::Field &f = d.fieldByName(QString::fromUtf8(campo));
        // Null is tested before the type, and has a text of its own, so an expected "<nulo>" can't
        // be met by an empty string or a zero.
        if (f.isNull())
            return QStringLiteral("<nulo>");
        // Four fixed places show rounding done in the dataset: a value cut to two places ends in
        // 00, as 0.1300 does, while an unrounded 0.125 would read 0.1250.
        if (f.dataType() == db::FieldType::Float)
            return QString::number(f.asFloat(), 'f', 4);
        if (f.dataType() == db::FieldType::DateTime)
            return f.asDateTime().toString(Qt::ISODate);
        return f.asString();
    }
    // Column name and expected text, both UTF-8 literals. The text is in the form Texto gives, not
    // in the form printed on the page.
    struct Esperado {
        const char *coluna, *valor;
    };
    // Compares the current record only, so the caller places the cursor first. It uses EXPECT, so
    // one wrong column doesn't hide the others, and each failure names its column.
    static void Conferir(const db::Dataset &d, std::initializer_list<Esperado> esperados)
    {
        for (const Esperado &e : esperados)
            EXPECT_EQ(Texto(d, e.coluna), QString::fromUtf8(e.valor)) << e.coluna;
    }
    // Exports the pages already prepared, so the view must have been prepared before the call. The
    // bytes are read back at once, while the caller's folder still exists. If the file can't be
    // opened the result is empty, which the callers then compare with their golden text.
    static QByteArray ExportarTexto(TVisualizacaoDeRelatorio &tela, const QString &pasta, const QString &nome)
    {
        const QString arquivo = QDir(pasta).filePath(nome);
        report::exportReport(tela.Preparado(), report::ExportType::Text, arquivo);
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(Dacte, OsConjuntosTrazemOsValoresDoConhecimento)
{
    // The data form is used directly, without the DACTE window: CarregarCte alone fills the
    // datasets, and nothing is laid out in this test.
    TDacteVisualizacao tela;
    tela.CarregarCte(2001);
    // Fatal on purpose of order: the column checks below read the current row, which must exist
    // first.
    ASSERT_EQ(tela.Movimento.recordCount(), 1);
    // Worked values: vTPrest is 1500 + 30.5 = 1530.50, while vRec stays at 1500. Frete is 0.125 ×
    // 10000.5 = 1250.0625, rounded to 1250.06; the unit freight is rounded to 0.13 for display
    // only, since multiplying by 0.13 would give about 1300.07. pICMSSRRet is 36 over 200, or 18
    // per cent. cCT is the document's NUMINT padded to eight digits, whereas Chave is the stored
    // one and isn't rebuilt from these columns. infAdFisco keeps a blank after the observation.
    Conferir(tela.Movimento, {
        // identification: the numbers padded, the nature from the CFOP when the document has none
        {"Numdoc", "000000456"}, {"cCT", "00002001"}, {"nCT", "456"}, {"serie", "1"}, {"cUF", "35"}, {"CFOP", "5353"},
        {"natOp", "Prestação de serviço de transporte a estabelecimento"}, {"forPag", "A pagar"},
        {"dhEmi", "2025-03-10T09:15:00"}, {"tpImp", "1"}, {"tpAmb", "1"}, {"tpCTe", "0"}, {"procEmi", "0"},
        {"cMunEnv", "3550308"}, {"xMunEnv", "São Paulo"}, {"UFEnv", "SP"}, {"cMunIni", "3509502"}, {"xMunIni", "Campinas"},
        {"UFIni", "SP"}, {"cMunFim", "3106200"}, {"xMunFim", "Belo Horizonte"}, {"UFFim", "MG"}, {"toma", "4"}, {"TomadorCTE", "Outros"},
        // the record
        {"Chave", kChaveDoCte}, {"ChaveFormatada", "35.25.03.12.34.567.800/0191-57-001.000.000-456-100.000.456-7"},
        {"Protocolo", "135250000045678"}, {"DataProtocolo", "2025-03-10T09:20:00"}, {"StatusInterno", "5"}, {"StatusSEFAZ", "100"},
        // issuer: its number "S/N" when it has none
        {"CNPJ", "12345678000191"}, {"IE", "110042490115"}, {"xNome", "Tessela Transportes Ltda"}, {"nro", "S/N"}, {"cMun", "3550308"},
        // parties: the country's code found by its name, Brazil for none
        {"CNPJRemetente", "11222333000181"}, {"xNomeRemetente", "Indústria Alfa Ltda"}, {"xFantRemetente", "Alfa"},
        {"nroRemetente", "km 95"}, {"cMunRemetente", "3509502"}, {"cPaisRemetente", "1058"}, {"emailRemetente", "fiscal@alfa.com.br"},
        {"CNPJDestinatario", "44555666000199"}, {"xNomeDestinatario", "Comércio Beta Ltda"}, {"cMunDestinatario", "3106200"},
        {"xPaisDestinatario", "Brasil"}, {"cPaisDestinatario", "1058"}, {"CNPJOutros", "77888999000155"},
        {"xNomeOutros", "Distribuidora Gama S/A"}, {"CNPJOutrosFormatado", "77.888.999/0001-55"},
        // values: the service with its included ST, the freight as unit freight times net weight
        {"vTPrest", "1530.5000"}, {"vRec", "1500.0000"}, {"Frete", "1250.0600"}, {"Frete unitário", "0.1300"},
        {"Pedagio", "45.3000"}, {"Seguro", "12.0000"}, {"Outros", "8.7000"},
        // tax
        {"CST", "00"}, {"SituacaoTributaria", "Tributada integralmente"}, {"vBC", "1500.0000"}, {"pICMS", "12.0000"},
        {"vICMS", "180.0000"}, {"pRedBC", "<nulo>"}, {"vBCSTRet", "200.0000"}, {"vICMSSTRet", "36.0000"}, {"pICMSSRRet", "18.0000"},
        {"vCred", "30.5000"}, {"infAdFisco", "Carga paletizada "},
        // cargo and insurance: the branch's insurer
        {"proPred", "Autopeças"}, {"xOutCat", "Caixas"}, {"cUnid", "01"}, {"UnidadeDaCarga", "KG"}, {"tpMed", "PESO BRUTO"},
        {"qCarga", "10000.5000"}, {"respSeg", "Emitente"}, {"xSeg", "Seguradora Ômega"}, {"nApol", "AP-778899"}, {"rnAver", "AV-0001"},
        // road modal: the vehicle's plate without the document's, a third party's vehicle
        {"RNTRC", "44556677"}, {"dPrev", "2025-03-12"}, {"Lota", "1"}, {"xNomeMoto", "José da Silva"}, {"CPFMoto", "12345678909"},
        {"cInt", "7"}, {"RENAVAM", "00123456789"}, {"Placa", "ABC1D23"}, {"Tara", "8500.0000"}, {"capKG", "30000.0000"},
        {"capM3", "90.0000"}, {"tpProp", "3"}, {"tpVeic", "07"}, {"tpRod", "03"}, {"tpCar", "02"}, {"UFVeic", "SP"},
        {"CNPJProp", "99888777000166"}, {"CPFProp", "<nulo>"}, {"RNTRCProp", "12345678"}, {"xNomeProp", "Transportes Delta Ltda"},
        {"IEProp", "110042490114"}, {"UFProp", "SP"}, {"tpProprietário", "0"},
        // dangerous goods
        {"nONU", "1203"}, {"xNomeAE", "GASOLINA"}, {"xClaRisco", "3"}, {"qTotProd", "3.0000"},
    });

    // the carried invoices and the parts of their keys
    ASSERT_EQ(tela.NotasTransportadas.recordCount(), 2);
    // The expected parts are slices of each ChaveNFE. In 3525031122233300018155001000001234...,
    // the CNPJ follows the first six digits, then come model 55, series 001 and number 000001234.
    // The series keeps its zeros while the number loses them.
    const Esperado notas[][5] = {
        {{"CNPJChave", "11222333000181"}, {"ModeloChave", "55"}, {"SérieChave", "001"}, {"NúmeroChave", "1234"}, {"CODDOC", "NFE"}},
        {{"CNPJChave", "44555666000199"}, {"ModeloChave", "55"}, {"SérieChave", "002"}, {"NúmeroChave", "9876"}, {"CODDOC", "NFE"}},
    };
    // The loop walks the dataset and the expected table in step, so the order of the rows is part
    // of what is checked.
    tela.NotasTransportadas.first();
    for (const auto &nota : notas) {
        for (const Esperado &e : nota)
            EXPECT_EQ(Texto(tela.NotasTransportadas, e.coluna), QString::fromUtf8(e.valor)) << e.coluna;
        tela.NotasTransportadas.next();
    }

    // a document without its record gives no row; taker, vehicle type and payment words
    tela.CarregarCte(2002);
    // The same view held 2001 a moment ago, so empty datasets also show that a new load drops the
    // former document's row and its two invoices.
    EXPECT_TRUE(tela.Movimento.isEmpty());
    EXPECT_TRUE(tela.NotasTransportadas.isEmpty());
}

TEST_F(Dacte, OTomadorORodadoEAHomologacao)
{
    // taker '2' and '3' have no word; a vehicle type out of the list no wheel type
    ModuloDados->Empresa.execute(QStringLiteral("update DOCREC set ID_DADOSNFE20 = 601 where NUMINT = 2002"));
    // 2002 now shares record 601 with 2001, which is enough for it to load. Most of its optional
    // columns are null, so this test covers what stands in for missing values.
    TDacteVisualizacao tela;
    tela.CarregarCte(2002);
    ASSERT_EQ(tela.Movimento.recordCount(), 1);
    // Vehicle 9 has no owner, so tpProp is "1" and the owner's columns are null, against "3" and a
    // filled owner for vehicle 7 in 2001. Null freight and toll come out as 0.0000 rather than
    // null, and a missing observation as an empty string.
    Conferir(tela.Movimento, {{"toma", "2"}, {"TomadorCTE", ""}, {"forPag", "Pago"}, {"cInt", "9"}, {"Placa", "REB2B22"}, {"tpProp", "1"},
                              {"CNPJProp", "<nulo>"}, {"xNomeProp", "<nulo>"}, {"tpRod", "06"}, {"cMunFim", "3118601"},
                              {"natOp", "Prestação de serviço de transporte a estabelecimento"}, {"vTPrest", "800.0000"},
                              {"Frete", "0.0000"}, {"Pedagio", "0.0000"}, {"CST", "40"}, {"SituacaoTributaria", "Isenta"}, {"infAdFisco", ""}});
    // Only Tipo changes; the vehicle's tpRodadoMDFe stays "06". The empty tpRod that follows shows
    // that Tipo decides it.
    ModuloDados->Empresa.execute(QStringLiteral("update \"Veículo\" set Tipo = 'Bit' where \"Veículo\" = 9"));
    ModuloDados->Empresa.execute(QStringLiteral("update DOCREC set TomadorCTE = '3' where NUMINT = 2002"));
    // The datasets keep what they read at the last load, so each change in the tables needs a new
    // load before it can be seen.
    tela.CarregarCte(2002);
    Conferir(tela.Movimento, {{"tpRod", ""}, {"TomadorCTE", ""}});

    // in homologation the recipient is the environment's and the observation for the tax office
    ModuloDados->Empresa.execute(QStringLiteral("update FILIAL set AmbienteCTe = '2'"));
    tela.CarregarCte(2001);
    // Only the recipient and the observation are replaced: the sender keeps its own CNPJ, and
    // "Carga paletizada" gives way to the notice.
    Conferir(tela.Movimento, {{"tpAmb", "2"}, {"CNPJDestinatario", "99999999000191"},
                              {"xNomeDestinatario", "CT-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"},
                              {"infAdFisco", "SEM VALOR FISCAL"}, {"CNPJRemetente", "11222333000181"}});
    // a branch without the CT-e's environment takes its NF-e's
    ModuloDados->Empresa.execute(QStringLiteral("update FILIAL set AmbienteCTe = null"));
    tela.CarregarCte(2001);
    // The 2 now comes from AmbienteNFe20, which SetUp wrote as "2". The CT-e's own column is null
    // by this point, so it can't be the source.
    Conferir(tela.Movimento, {{"tpAmb", "2"}});
}

TEST_F(Dacte, OModoLivreSoImprimeOConhecimentoAutorizado)
{
    // The second member says whether a refusal is due. Only 2001 has both statuses right; 2003 and
    // 2004 miss one each, 2002 has no record and 9999 no document, and all four get the same
    // message.
    const std::pair<qint64, bool> casos[] = {{2001, false}, {2003, true}, {2004, true}, {2002, true}, {9999, true}};
    for (const auto &[numint, recusa] : casos) {
        // Adds the document's number to any failure inside this turn, the shared message check
        // included.
        SCOPED_TRACE(numint);
        // A new window for each case, so no field or flag is carried over from the one before.
        TDacte janela;
        EXPECT_EQ(janela.windowTitle(), QStringLiteral("DACTE"));
        // Typing the number without calling Predefinir is what leaves the window in free mode,
        // where the authorisation is checked.
        janela.edtNumint->setText(QString::number(numint));
        if (recusa) {
            try {
                janela.PrepararTelaDeVisualizacao();
                // Reached only when nothing was thrown. It records a failure without leaving the
                // test, so the remaining documents are still tried.
                ADD_FAILURE() << "sem recusa";
            } catch (const EErro &e) {
                EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("DACTE não pode ser emitido para CTe não autorizado"));
            }
        } else {
            EXPECT_NO_THROW(janela.PrepararTelaDeVisualizacao());
            EXPECT_EQ(janela.Contingencia, QStringLiteral("N"));
        }
    }
    // preset mode makes no check; contingency changes the caption
    for (const char *c : {"S", "N"}) {
        TDacte janela;
        // 2003 is one of the documents refused above, so getting through
        // PrepararTelaDeVisualizacao here can only mean that the check is skipped for a preset
        // document.
        janela.Predefinir(2003, QStringLiteral("DOCREC"), QString::fromLatin1(c), QStringLiteral("Conhecimento de transporte"));
        EXPECT_EQ(janela.windowTitle(), QString::fromUtf8(qstrcmp(c, "N") == 0 ? "DACTE" : "DACTE Contigência")) << c;
        // In preset mode the number and the contingency come from the caller, so neither can be
        // edited in the window.
        EXPECT_FALSE(janela.edtNumint->isEnabled());
        EXPECT_FALSE(janela.chkContigencia->isEnabled());
        EXPECT_NO_THROW(janela.PrepararTelaDeVisualizacao());
    }
    // a CT-e without its record asks before printing nothing; No abandons the run
    TDacte semRegistro;
    semRegistro.Predefinir(2002, QStringLiteral("DOCREC"), QStringLiteral("N"), QStringLiteral("Conhecimento de transporte"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela;
    // Abandoning may show itself either as EAbort or as a null result. Both leave tela empty,
    // which is what the test asks for, while an exception of another type still fails it.
    try {
        tela.reset(semRegistro.Visualizar());
    } catch (const EAbort &) {
    }
    EXPECT_FALSE(tela);
    // The presenter keeps the texts it was asked to show, so the question can be checked without a
    // dialog. The list is printed on failure to show what was asked instead.
    EXPECT_TRUE(presenter.texts().contains(QStringLiteral("Nenhum registro foi selecionado. Continuar ?"))) << presenter.texts().join(u'\n').toStdString();
}

TEST_F(Dacte, AExportacaoEmTextoEAEsperada)
{
    TDacte janela;
    janela.Predefinir(2001, QStringLiteral("DOCREC"), QStringLiteral("N"), QStringLiteral("Conhecimento de transporte"));
    // Visualizar hands over a raw pointer; the unique_ptr takes ownership and frees the view even
    // when an assertion below leaves the test early.
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    // the key's bar code carries its 44 digits
    bool codigo = false;
    // Looks at the prepared items, before any drawing: each bar code found must carry the key. The
    // flag is needed because a layout with no bar code would otherwise pass with nothing compared.
    for (const report::PreparedPage &p : tela->Preparado().pages)
        for (const report::PreparedItem &i : p.items)
            if (i.kind == report::PreparedItem::Kind::BarCode) {
                EXPECT_EQ(i.graphic().data, QString::fromLatin1(kChaveDoCte));
                codigo = true;
            }
    EXPECT_TRUE(codigo);
    // and a reader takes them from the drawn page, as Code 128 subset C
    bool desenhado = false;
    // Reads the bars as drawn, which the check on the item's data can't cover. A page where no
    // code is read gives a negative inicio and is passed over, so the flag again demands at least
    // one.
    for (const report::PreparedPage &p : tela->Preparado().pages)
        if (const LidoDoCodigo l = LerCodigoDaPagina(p); l.inicio >= 0) {
            // 105 is the Code 128 start symbol for subset C, which packs two digits in each
            // symbol: the 44 digits take 22 symbols. Another start symbol would mean a longer
            // code.
            EXPECT_EQ(l.inicio, 105);
            EXPECT_EQ(l.digitos, QString::fromLatin1(kChaveDoCte));
            desenhado = true;
        }
    EXPECT_TRUE(desenhado);
    // The folder and its files go away at the end of the scope, so everything exported must be
    // read before then.
    QTemporaryDir saida;
    const QByteArray texto = ExportarTexto(*tela, saida.path(), QStringLiteral("dacte.txt"));
    // The whole text is compared, so a change in the layout or in the rows of SetUp calls for a
    // new golden file.
    testsupport::CompararComOEsperado(texto, QStringLiteral("nfe/impressao/golden/dacte.txt"));

    // the PDF's text read back
    const QString lido = testsupport::TextoDoPdfDasPaginas(tela->Preparado(), QDir(saida.path()).filePath(QStringLiteral("dacte.pdf")));
    // These are the printed forms, not the dataset's: vTPrest 1530.5 appears as R$ 1.530,50 and
    // the sender's CNPJ with its punctuation. Accented words also show that the text can be taken
    // back from the PDF intact.
    for (const char *t : {"Declaro que Recebi(emos)", "DACTE", "35.25.03.12.34.567.800/0191-57-001.000.000-456-100.000.456-7",
                          "Indústria Alfa Ltda", "R$ 1.530,50", "DOCUMENTOS ORIGINÁRIOS", "11.222.333/0001-81", "RESERVADO AO FISCO",
                          "Tributada integralmente"})
        EXPECT_TRUE(lido.contains(QString::fromUtf8(t))) << t;
}

// The correction letter: the record's last letter with the CT-e's issuer, key and recipient;
// a CT-e without a letter, or without its record, is refused before anything is laid out.
TEST_F(Dacte, ACartaDeCorrecaoImprimeAUltimaCartaDoRegistro)
{
    // 2001 has a record but no letter yet, and 2002 has no record. Both must end in the same
    // message, so this loop has to run before the update that follows it.
    for (qint64 numint : {2001, 2002}) {
        try {
            nfe::CartaDeCorrecaoDoCte(numint);
            ADD_FAILURE() << "sem recusa " << numint;
        } catch (const EErro &e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8("Este CTe não tem carta de correção registrada")) << numint;
        }
    }
    // Writes the letter into the existing record 601. The ampersand in the text must reach the
    // page as it is, neither dropped nor turned into an escape.
    ModuloDados->Empresa.execute(QString::fromUtf8(
        "update LoteEnvioNFE set \"CCeTextoCorreção\" = 'O peso bruto da carga é 10.000,5 kg & não 1.000 kg', \"CCeNumeroCorreção\" = 3, "
        "CCeProtocolo = '135250000077777', \"CCeDataCorreção\" = '2025-03-11 14:30:00' where ID_DadosNFE = 601"));
    std::unique_ptr<TDacteVisualizacao> tela = nfe::CartaDeCorrecaoDoCte(2001);
    // Fatal when the count differs, since the lines below take the first page without asking
    // whether there is one.
    ASSERT_EQ(tela->Preparado().pageCount(), 1);
    QStringList linhas;
    for (const report::PreparedItem &i : tela->Preparado().pages.front().items)
        linhas << i.lines;
    // contains on a QStringList matches whole entries, so each text must be a printed line by
    // itself. That is what gives "3", the letter's number, its meaning: as a search inside a
    // longer text it would be found in almost any line.
    for (const char *t : {"Carta de Correção Eletrônica", "Tessela Transportes Ltda", "CT-e: 456", "Série 1", "CNPJ: 12.345.678/0001-91",
                          "35.25.03.12.34.567.800/0191-57-001.000.000-456-100.000.456-7", "Nome: Comércio Beta Ltda",
                          "CNPJ/CPF: 44.555.666/0001-99", "O peso bruto da carga é 10.000,5 kg & não 1.000 kg", "3", "11/03/2025 14:30",
                          "135250000077777"})
        EXPECT_TRUE(linhas.contains(QString::fromUtf8(t))) << t << "\n" << linhas.join(u'\n').toStdString();
    QTemporaryDir saida;
    testsupport::CompararComOEsperado(ExportarTexto(*tela, saida.path(), QStringLiteral("dacte-cce.txt")),
                                      QStringLiteral("nfe/impressao/golden/dacte-cce.txt"));
}

TEST_F(Dacte, AConferenciaDoBalcaoUsaOModeloGuardadoEmParametros)
{
    db::Dataset parametros(QStringLiteral("parametros"));
    parametros.setConnection(&ModuloDados->Empresa);
    // The model is later stored with an update that has no where clause, and an update changes
    // nothing in an empty table. So a row is made sure of first, without adding another if there
    // is one already.
    parametros.setSql(QStringLiteral("select count(*) from PARFN"));
    parametros.open();
    if (parametros.field(0).asInteger() == 0)
        ModuloDados->Empresa.execute(QStringLiteral("insert into PARFN default values"));
    // without a kept model the built-in layout
    EXPECT_TRUE(nfe::ConferenciaDoDacte(2001)->Preparado().pageCount() == 2);

    // The smallest model that proves itself: one band over Movimento with one memo mixing fixed
    // text and two columns. It gives one page where the built-in layout gives two, so the page
    // count alone tells which was used.
    const QByteArray modelo = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TesselaReport version=\"1\">\n<Page paper=\"9\" orientation=\"portrait\">\n"
                              "<Band type=\"MasterData\" name=\"bnd\" left=\"0\" top=\"0\" width=\"600\" height=\"20\" dataset=\"Movimento\">\n"
                              "<Memo name=\"memConferencia\" left=\"0\" top=\"0\" width=\"600\" height=\"16\"><Text>CONFERIR [Movimento.\"nCT\"] "
                              "[Movimento.\"xNomeOutros\"]</Text></Memo>\n</Band>\n</Page>\n</TesselaReport>\n";
    db::Dataset gravar(QStringLiteral("gravar"));
    gravar.setConnection(&ModuloDados->Empresa);
    gravar.setSql(QStringLiteral("update PARFN set ModeloDacteConferencia = :M"));
    // Bound as a parameter, so the quotes and line breaks of the XML need no escaping inside the
    // SQL text.
    gravar.paramByName(QStringLiteral("M")).setValue(modelo);
    gravar.execSQL();
    // The same call as before the update, now with another result: the model is looked up at the
    // time of the call.
    std::unique_ptr<TDacteVisualizacao> tela = nfe::ConferenciaDoDacte(2001);
    ASSERT_EQ(tela->Preparado().pageCount(), 1);
    QStringList linhas;
    for (const report::PreparedItem &i : tela->Preparado().pages.front().items)
        linhas << i.lines;
    // Compares the whole list, so a leftover line from the built-in layout would fail it. The name
    // is the one in xNomeOutros, person 22, who is the document's client.
    EXPECT_EQ(linhas, QStringList{QStringLiteral("CONFERIR 456 Distribuidora Gama S/A")});

    // a kept model that cannot be read stops the proof naming it
    gravar.paramByName(QStringLiteral("M")).setValue(QByteArray("<outro/>"));
    gravar.execSQL();
    try {
        nfe::ConferenciaDoDacte(2001);
        ADD_FAILURE() << "sem recusa";
    } catch (const EErro &e) {
        // Only the start of the message is fixed, which leaves room for details after it.
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QString::fromUtf8("Modelo de DACTE para conferência não pôde ser lido"))) << e.what();
    }
}

// ---- the DAMDFE ----

TEST_F(Dacte, OManifestoTrazOsVeiculosCadaUmComOSeuProprietario)
{
    // The manifest has a data form of its own; id 31 is the row of the MDFe table, not the printed
    // number, which is 88.
    TDAMDFEVisualizacao tela;
    tela.CarregarManifesto(31);
    ASSERT_EQ(tela.Movimento.recordCount(), 1);
    // Worked values: the null Serie becomes "0" and, padded, "000"; nMDF 88 becomes 000.000.088;
    // cMDF is the id 31 padded to eight digits; cDV is the last digit of the key, 9. Vehicle 9,
    // the second trailer, has no owner, so its owner's documents are null and RNTRCReboque2 takes
    // the branch's 44556677. vCarga 38000.456 is rounded to 38000.46. Owner 41 has a registration
    // of 999 in the table, yet IEPropReboque1 is expected null.
    Conferir(tela.Movimento, {
        {"chave", "35250312345678000191580000000000881000000319"}, {"cUF", "35"}, {"tpAmb", "1"}, {"tpEmit", "2"},
        {"tpTransp", "2"}, {"mod", "58"}, {"serie", "0"}, {"SerieFormatada", "000"}, {"nMDF", "88"}, {"NumeroFormatado", "000.000.088"},
        {"cMDF", "00000031"}, {"cDV", "9"}, {"modal", "1"}, {"procEmi", "0"}, {"verProc", "13.5.22"}, {"UFIni", "SP"}, {"UFFim", "MG"},
        {"dhIniViagem", "2025-03-10T11:00:00"}, {"CNPJEmitente", "12345678000191"}, {"xFantEmitente", "Tessela"},
        {"nroEmitente", "S/N"}, {"cMunEmitente", "3550308"}, {"emailEmitente", "fiscal@tessela.com.br"}, {"versaoModal", "3.00"},
        // the traction vehicle and each trailer with its own owner: CNPJ or CPF by its length
        {"placaTracao", "ABC1D23"}, {"CNPJPropTracao", "99888777000166"}, {"CPFPropTracao", "<nulo>"}, {"RNTRCTracao", "12345678"},
        {"tpRodTracao", "03"}, {"taraTracao", "8500.0000"}, {"placaReboque1", "REB1A11"}, {"CPFPropReboque1", "98765432100"},
        {"CNPJPropReboque1", "<nulo>"}, {"IEPropReboque1", "<nulo>"}, {"RNTRCPropReboque1", "87654321"}, {"tpPropReboque1", "1"},
        {"UFReboque1", "MG"}, {"placaReboque2", "REB2B22"}, {"CPFPropReboque2", "<nulo>"}, {"CNPJPropReboque2", "<nulo>"},
        {"RNTRCReboque2", "44556677"}, {"placaReboque3", "REB3C33"}, {"CNPJPropReboque3", "99888777000166"},
        {"CPFCondutor", "12345678909"}, {"xNomeCondutor", "José da Silva"}, {"vCarga", "38000.4600"}, {"cUnid", "01"},
        {"qCarga", "12500.1235"}, {"qNFe", "2"}, {"infAdFisco", "Fisco: carga lacrada"}, {"infCpl", "Entregar pela manhã"},
        {"Protocolo", "935250000001111"}, {"DataProtocolo", "2025-03-10T10:05:00"},
    });
    // the documents by unloading municipality, with their invoice's key and seal
    ASSERT_EQ(tela.Documentos.recordCount(), 2);
    // SetUp inserted Contagem first, but the rows come out by municipality code, 3106200 before
    // 3118601. The grouping by unloading place depends on that order.
    tela.Documentos.first();
    // Despite its name, chNFe holds here the key of the CT-e's own record, not those of the two
    // invoices it carries.
    Conferir(tela.Documentos, {{"cMunDescarga", "3106200"}, {"chNFe", kChaveDoCte}, {"Lacre", "L-77"}});
    tela.Documentos.next();
    // 2002 has no record and no seal, yet it stays in the list with nulls: a document isn't
    // dropped from the manifest for lacking a key.
    Conferir(tela.Documentos, {{"cMunDescarga", "3118601"}, {"chNFe", "<nulo>"}, {"Lacre", "<nulo>"}});
    ASSERT_EQ(tela.Percurso.recordCount(), 2);
    EXPECT_EQ(Texto(tela.Percurso, "UFPer"), QStringLiteral("SP"));
    ASSERT_EQ(tela.MunCarregamento.recordCount(), 1);
    Conferir(tela.MunCarregamento, {{"cMunCarrega", "3509502"}, {"xMunCarrega", "Campinas"}});
    ASSERT_EQ(tela.Seguros.recordCount(), 2);
    tela.Seguros.first();
    // The responsible party is stored in a single column and split by length: 14 digits go to CNPJ
    // and 11 to CPF, with the other one left null.
    Conferir(tela.Seguros, {{"respSeg", "1"}, {"CNPJ", "12345678000191"}, {"CPF", "<nulo>"}, {"xSeg", "Seguradora Ômega"}, {"nAver", "AV-0001"}});
    tela.Seguros.next();
    Conferir(tela.Seguros, {{"respSeg", "2"}, {"CNPJ", "<nulo>"}, {"CPF", "12345678909"}});

    // an own traction vehicle runs as "1"; a manifest not found leaves nothing
    ModuloDados->Empresa.execute(QStringLiteral("update \"Veículo\" set \"Proprietário\" = null where \"Veículo\" = 7"));
    tela.CarregarManifesto(31);
    // Without an owner the traction vehicle counts as the issuer's: tpTransp goes from the owner's
    // "2" to "1", and the RNTRC from the owner's 12345678 to the branch's 44556677.
    Conferir(tela.Movimento, {{"tpTransp", "1"}, {"CNPJPropTracao", "<nulo>"}, {"RNTRCTracao", "44556677"}});
    tela.CarregarManifesto(32);
    // Manifest 31 was loaded just before, so this also shows that a failed search clears the
    // earlier rows and their documents.
    EXPECT_TRUE(tela.Movimento.isEmpty());
    EXPECT_TRUE(tela.Documentos.isEmpty());
}

TEST_F(Dacte, ODamdfeImprimeDoisReboquesEOModeloEDesenhadoNoSeuFormulario)
{
    TDAMDFEVisualizacao tela;
    tela.CarregarManifesto(31);
    // No window surrounds this view, so the test opens the datasets itself before Preparar lays
    // out the pages.
    for (db::Dataset *d : tela.DataSets())
        d->open();
    ASSERT_TRUE(tela.Preparar());
    QTemporaryDir saida;
    const QByteArray texto = ExportarTexto(tela, saida.path(), QStringLiteral("damdfe.txt"));
    // the first two trailers under the traction vehicle; the third only in the data
    for (const char *placa : {"ABC1D23", "REB1A11", "REB2B22"})
        EXPECT_TRUE(texto.contains(placa)) << placa;
    // The third plate is in Movimento as placaReboque3, as the previous test checks, so its
    // absence here is a matter of the layout and not of the data.
    EXPECT_FALSE(texto.contains("REB3C33"));
    testsupport::CompararComOEsperado(texto, QStringLiteral("nfe/impressao/golden/damdfe.txt"));
    ASSERT_GE(tela.Preparado().pageCount(), 1);
    // The key is read from the drawn bars of the first page, which the assertion above makes sure
    // exists. Its model digits are 58, where the CT-e's key has 57.
    const LidoDoCodigo chave = LerCodigoDaPagina(tela.Preparado().pages.front());
    EXPECT_EQ(chave.inicio, 105);
    EXPECT_EQ(chave.digitos, QStringLiteral("35250312345678000191580000000000881000000319"));

    // the options window designs the proof model on this data form, its datasets by name
    nfe::RegistrarDacte();
    // The form is asked for by the model's name, so it comes after RegistrarDacte. The caller owns
    // the form it gets back.
    std::unique_ptr<TVisualizacaoDeRelatorio> formulario = FormularioDoModelo(QStringLiteral("ModeloDamdfeConferencia"));
    ASSERT_TRUE(formulario);
    EXPECT_TRUE(qobject_cast<TDAMDFEVisualizacao *>(formulario.get()));
    // A stored model refers to its data by these names, as in [Movimento."nCT"], so renaming a
    // dataset would break models already kept in the database.
    for (const char *nome : {"Movimento", "Documentos", "Percurso", "MunCarregamento", "Seguros"})
        EXPECT_TRUE(formulario->Relatorio.findDataset(QString::fromLatin1(nome))) << nome;
}

}
