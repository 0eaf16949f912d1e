// The DANFSE over a real company database: the rows of "Movimento" of both prints for a service
// invoice, the withholdings at the company's minimums, the IRRF below 10 on the Contagem print,
// the taker abroad, the selection by the filter text and by the proof models' bound number, the
// options window the desks open, and the text export of each built-in layout against its golden
// file.
#include "Repositorio/core/Excecoes.h"
#include "mainwindow/servicos/OpcoesPaginasFiscaisETransporte.h"
#include "nfe/impressao/Danfse.h"
#include "platform/report/Export.h"
#include "platform/ui/Modal.h"
#include "support/ExportacaoDeTexto.h"
#include "EmpresaDasImpressoes.h"

#include <QBuffer>
#include <QImage>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Fixture of the suite. Its SetUp writes one branch, two takers and four documents, and each test
// then adds its own updates before it reads a print. A form loaded before an update doesn't show
// it, so the tests build a new one after each change.
class Danfse : public EmpresaDasImpressoes {
protected:
    // Fills the general database first (states, cities, takers) and then the company's, whose
    // documents refer to those takers by number and whose branch and incidence name a city and
    // state from there.
    void SetUp() override
    {
        // The qualified call runs the set-up of ModuloConectado itself, whatever a class between
        // it and this one may override.
        ModuloConectado::SetUp();
        // Without a connected module there is nowhere to write the rows. The return leaves only
        // this function; for a skip or a fatal failure GoogleTest itself then leaves out the test
        // body.
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        // MG gets a null state registration so that the branch's own INCEST is the one that
        // prints. Miami is given a code under EX on purpose: the blank code expected for the taker
        // abroad then comes from the state being EX and not from a missing city. Taker 21 has no
        // CGCCPF.
        Geral({
            "delete from Estados where Estado in ('MG', 'EX')",
            "insert into Estados (Estado, Nome, \"InscriçãoEstadual\") values ('MG', 'Minas Gerais', null), ('EX', 'Exterior', null)",
            "insert into \"Municípios\" (\"CódigoIBGE\", Cidade, UF) values (3118601, 'Contagem', 'MG'), (3106200, 'Belo Horizonte', 'MG'), "
            "(9999999, 'Miami', 'EX')",
            "insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, INSCEST, \"InscriçãoMunicipal\", ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, CIDADE, ESTADO, "
            "CEP, TELEFONE, EMAIL) values "
            "(20, 'Construtora Horizonte Ltda', '11222333000181', '0623079040081', '3344556', 'Avenida Afonso Pena', '1500', 'Sala 804', "
            "'Centro', 'Belo Horizonte', 'MG', '30130005', '3132100000', 'obras@horizonte.com.br'), "
            "(21, 'Acme Services Inc', null, null, null, 'Brickell Avenue', '801', null, 'Downtown', 'Miami', 'EX', null, null, "
            "'ap@acme.example')",
        });
        // Document 3001 is the complete one: items 2 × 2,500 + 1 × 1,000 = 6,000 in TOTITENS, less
        // the discount of 100, make the 5,900 of VALORLCTO. The others each differ in one way that
        // matters: 3002 has no ID_DADOSNFE, 3003 has a record but is a "Venda", and 3004 has a
        // record without Chave or DataRecibo and the taker abroad. Changing an amount here changes
        // expected values in several tests and in the golden files.
        Empresa({
            "delete from FILIAL",
            "insert into FILIAL (FILIAL, DESCFIL, ESTAB, RaizCNPJ, INCEST, \"InscriçãoMunicipal\", CNAE, ENDERECO, NUMERO, COMPLEMENT, BAIRRO, CEP, "
            "CIDADE, ESTADO, TELEFONE, Email, OptanteSimplesNacional, IncentivadorCultural, RegimeEspecialTributarioPBH) values "
            "('01', 'Tessela Engenharia Ltda', '000191', '12345678', '1861234560011', '98765', '7112000', 'Rua Tiradentes', '300', 'Loja 2', "
            "'Centro', '32040000', 'Contagem', 'MG', '3133520000', 'fiscal@tessela.com.br', 'S', 'N', '6')",
            "insert into REF (Numref, Ident, Unidade, \"ItemListaServiço\", \"ItemListaServiçoOutrasCidades\", CTISS, CTISSOutrasCidades, CNAE, "
            "\"AlíquotaTributos\", cTribNac, cTribMun) values "
            "(1, 'Consultoria em engenharia', 'UN', '7.03', '07.03', '703', '0703-01', '7112000', 13.45, '070301', '001')",
            "insert into cTribNac (CODIGO, Descricao) values ('070301', 'Engenharia, agronomia, agrimensura, arquitetura, geologia, urbanismo, "
            "paisagismo e congêneres')",
            "insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, \"CódigoDeVerificação\", Chave, DataRecibo) values "
            "(601, '5', 'AB12CD34E', '31186012123456780001910000000000000057250412', '2025-04-10 09:15:00'), "
            "(602, '5', 'ZX98YW76V', null, null)",
            "insert into DOCREC (NUMINT, Tipo, FILIAL, CLIENTE, CODDOC, SERDOC, NUMDOC, DATAEMI, DATACOMP, NatOpeNFSE, DATAVENC, OBSERVACAO, "
            "VALORLCTO, TOTITENS, DESCINC, PIS, COFINS, PISRetido, COFINSRetida, CSLLRetida, ValorSegSocial, IRRF, \"CidadeIncidênciaISSQN\", "
            "\"EstadoIncidênciaISSQN\", ID_DADOSNFE) values "
            "(3001, 'Nota de Serviço', '01', 20, 'NFS', '1', 57, '2025-04-10 09:00:00', '2025-04-01', '1', '2025-05-10', 'Contrato 12/2025', "
            "5900, 6000, 100, 39, 180, 39, 180, 60, 0, 90, 'Contagem', 'MG', 601), "
            "(3002, 'Nota de Serviço', '01', 20, 'NFS', '1', 58, '2025-04-11 10:00:00', null, '3', null, null, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
            "null, null, null), "
            "(3003, 'Venda', '01', 20, 'NFE', '1', 59, '2025-04-11 10:00:00', null, '1', null, null, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
            "null, null, 601), "
            "(3004, 'Nota de Serviço', '01', 21, 'NFS', '1', 60, '2025-04-12 08:00:00', null, '4', null, null, 800, 800, 0, 0, 0, 5.2, 24, "
            "8, 0, 0, null, null, 602)",
            "insert into DOCRECIT (ID_ITEM, NUMINT, NUMREF, QTDE, VALOR, ValorBrutoSV, DescontoSV, ISS, \"DeduçõesISS\", COMPLEMENT) values "
            "(11, 3001, 1, 2, 2500, 2500, 0, 125, 0, 'Projeto estrutural'), "
            "(12, 3001, 1, 1, 1000, 1100, 100, 30, 0, 'Acompanhamento de obra'), "
            "(13, 3002, 1, 1, 10, 10, 0, 0, 0, null), (14, 3003, 1, 1, 10, 10, 0, 0, 0, null), "
            "(15, 3004, 1, 1, 800, 800, 0, 0, 0, 'Laudo técnico')",
        });
        // The updates below change only rows that exist, so the calls for the two parameter tables
        // come before them.
        LinhaDosParametros(QStringLiteral("PARFN"));
        LinhaDosParametros(QStringLiteral("PEMPRESA"));
        // The minimum of 5,000 lies between the two printable documents: the 6,000 of 3001 is
        // above it, the 800 of 3004 below. The CGC differs from the branch's RaizCNPJ and ESTAB,
        // so the CNPJ expected in the prints can only be the branch's.
        Empresa({"update PARFN set \"LimiteMínimoRecolhimentoTF\" = 5000, IRRFMin = 10", "update PEMPRESA set CGC = '98765432000110'"});
    }
    // A column of Movimento and the text it must read as, both in UTF-8 because many column names
    // are accented.
    struct Esperado {
        const char *coluna, *valor;
    };
    // Compares the current record, so the dataset must already be loaded. EXPECT instead of ASSERT
    // lets one run report every differing column, each with its name.
    static void Conferir(const db::Dataset &d, std::span<const Esperado> esperados)
    {
        for (const Esperado &e : esperados)
            EXPECT_EQ(Texto(d, e.coluna), QString::fromUtf8(e.valor)) << e.coluna;
    }
    // Loads one document into a new form of the chosen print. The selection has to come before
    // Carregar, because it changes the statement that Carregar runs. The caller owns the form;
    // when the result is used as a temporary, its Movimento lives until the end of that full
    // expression, which is enough for a call to Conferir.
    template <class Tela>
    static std::unique_ptr<Tela> Ler(qint64 numint)
    {
        auto tela = std::make_unique<Tela>();
        tela->SelecionarDocumento(numint);
        tela->Carregar();
        return tela;
    }
};

TEST_F(Danfse, OMovimentoNacionalTemOsValoresDoDocumentoEDosItens)
{
    auto tela = Ler<TDanfeNFSeVisualizacao>(3001);
    // The two items of 3001 come out as a single row, so the values below are sums, maxima or the
    // first item's. ASSERT stops here because without a record the comparisons mean nothing.
    ASSERT_EQ(tela->Movimento.recordCount(), 1);
    // The net is 5,900 − 60 − 39 − 180 = 5,621: neither the IRRF of 90 nor the retained ISS of 280
    // is taken off here, unlike on the Contagem print. The federal boxes are 39 + 180 + 60 + 90 =
    // 369, 90 + 60 = 150 and 39 + 180 = 219. The ISS rates are 125 / 2,500 = 5 % and 30 / 1,000 =
    // 3 %, of which the larger prints. The flags stored as S and N read as 1 and 2.
    const Esperado esperados[] = {
        {"Id_Dadosnfe", "601"}, {"CódigoDeVerificação", "AB12CD34E"}, {"Chave", "31186012123456780001910000000000000057250412"},
        {"Data emissão NFSe", "2025-04-10T09:15:00"},
        // the branch's root and establishment, the branch's registration where its state has none
        {"CNPJ", "12345678000191"}, {"InscEst", "1861234560011"}, {"InscriçãoMunicipal", "98765"}, {"Filial", "01"},
        {"RegimeEspecial", "6"}, {"OptanteSimplesNacional", "1"}, {"IncentivadorCultural", "2"},
        {"Numint", "3001"}, {"Numdoc", "57"}, {"serdoc", "1"}, {"TipoRps", "1"}, {"DataEmi", "2025-04-10T09:00:00"},
        {"DataComp", "2025-04-01T00:00:00"}, {"Natureza", "1"}, {"Status", "1"}, {"Ano", "2025"}, {"Vencimento", "2025-05-10T00:00:00"},
        {"Observacao", "Contrato 12/2025"},
        // gross 2 × 2,500 + 1,100; the items' discount; the document's included discount
        {"Valor", "6100"}, {"Deduções", "0"}, {"Valorlcto", "5900"}, {"DescontoCondicionado", "100"}, {"DescontoIncondicionado", "100"},
        // the items' 6,000 are above the minimum of 5,000: the retained values print
        {"PISRetido", "39"}, {"COFINSRetida", "180"}, {"CSLLRetida", "60"}, {"PIS", "39"}, {"COFINS", "180"}, {"INSS", "0"},
        {"IRRF", "90"}, {"OutrasRetenções", ""},
        // ISS 2 × 125 + 30 with no payable ISS document: retained, at the largest rate of 5 %
        {"ISSRetido", "ISS Retido"}, {"ISS", "280"}, {"BaseISS", "6000"}, {"AliqISS", "5"},
        // retained for a taker with a CNPJ: the product's codes for other cities
        {"ItemListaServiço", "07.03"}, {"CNAE", "7112000"}, {"CodigoTributação", "703"}, {"CodigoTributaçãoMunicipio", "0703-01"},
        {"TributaçãoISS", "Operação tributável"}, {"CódigoMunicipioPrestação", "3118601"}, {"MunicípioPrestação", "Contagem"},
        {"MunicípioIncidência", "Contagem"}, {"CódigoMunicípioIncidência", "3118601"},
        {"Discriminação", "Projeto estrutural"}, {"cTribNac", "070301"}, {"cTribMun", "001"},
        {"Descricao", "Engenharia, agronomia, agrimensura, arquitetura, geologia, urbanismo, paisagismo e congêneres"},
        {"CGCCNPJTomador", "11222333000181"}, {"nomecad", "Construtora Horizonte Ltda"}, {"EnderecoTomador", "Avenida Afonso Pena"},
        {"NumeroTomador", "1500"}, {"ComplementoTomador", "Sala 804"}, {"BairroTomador", "Centro"}, {"Cidade", "Belo Horizonte"},
        {"CodigoMunícipioTomador", "3106200"}, {"UFTomador", "MG"}, {"CEPTomador", "30130005"}, {"InscEstTomador", "0623079040081"},
        {"InscMunicTomador", "3344556"}, {"Telefone", "3132100000"}, {"Email", "obras@horizonte.com.br"},
        // 13.45 % of 5,000 and of 1,000, each rounded
        {"vTotTrib", "807"},
        // 5,900 less CSLL, PIS and COFINS retained; the federal boxes
        {"ValorLiquido", "5621"}, {"TotalTributacaoFederal", "369"}, {"IRRFCPCSLLRetidos", "150"}, {"PISCOFINSRetidos", "219"},
    };
    Conferir(tela->Movimento, esperados);

    // the branch and its Simples Nacional option, the document's QR code, its instalment
    for (db::Dataset *d : tela->DataSets())
        d->open();
    ASSERT_EQ(tela->Filial.recordCount(), 1);
    EXPECT_EQ(tela->Filial.fieldByName(QStringLiteral("DESCFIL")).asString(), QStringLiteral("Tessela Engenharia Ltda"));
    // The same OptanteSimplesNacional of the branch appears twice in different forms: as the code
    // 1 in Movimento and as this sentence in Filial.
    EXPECT_EQ(tela->Filial.fieldByName(QStringLiteral("Optante")).asString(), QStringLiteral("Optante pelo Simples nacional"));
    // The row is there even though SetUp stores no picture in QrCodeNFCe; only the export test
    // does.
    EXPECT_EQ(tela->qryQrCode.recordCount(), 1);
    ASSERT_EQ(tela->Vencimentos.recordCount(), 0) << "a document of no value lists no instalment";

    // a payable ISS document made of this one: not retained, the product's own codes
    Empresa({"insert into DOCPAG (NUMINT, Tipo, FILIAL, DespesaRec) values (7001, 'ISS', '01', 3001)",
             "update FILIAL set OptanteSimplesNacional = 'N'"});
    // A new form is needed to see the two changes above. Its datasets are its own, so Filial is
    // opened again further down.
    tela = Ler<TDanfeNFSeVisualizacao>(3001);
    // With the DOCPAG row of type ISS pointing at 3001 through DespesaRec, the same document
    // counts as not retained. The service item then comes from ItemListaServiço (7.03 instead of
    // 07.03) and the municipal code from CTISS (703 instead of 0703-01).
    const Esperado semRetencao[] = {{"ISSRetido", "Sem retenção"}, {"ItemListaServiço", "7.03"}, {"CodigoTributaçãoMunicipio", "703"},
                                    {"OptanteSimplesNacional", "2"}};
    Conferir(tela->Movimento, semRetencao);
    tela->Filial.open();
    EXPECT_EQ(tela->Filial.fieldByName(QStringLiteral("Optante")).asString(), QStringLiteral("-"));
}

TEST_F(Danfse, OMovimentoDeContagemTemSuasProprias)
{
    auto tela = Ler<TDanfeNFSeContagemVisualizacao>(3001);
    ASSERT_EQ(tela->Movimento.recordCount(), 1);
    // This net starts from the gross and takes off the ISS and the IRRF too: 6,100 − 280 − 279 −
    // 90 = 5,451, where 279 is 39 + 180 + 60. The rate is (5 + 3) / 2 = 4, and both items'
    // complements print, joined by a line break. The trailing spaces of CodigoTributacaoMunicipio
    // are part of the value, since the comparison is exact.
    const Esperado esperados[] = {
        {"Chave", "<ausente>"}, {"DataComp", "<ausente>"}, {"TributaçãoISS", "<ausente>"}, {"PISRetido", "<ausente>"},
        {"PIS", "39"}, {"COFINS", "180"}, {"CSLL", "60"}, {"IRRF", "90"}, {"ISSRETIDO", "1"}, {"ISS", "280"},
        // only items with ISS; the average of the items' rates 5 and 3
        {"BaseISS", "6000"}, {"AliqISS", "4"}, {"ItemListaServiço", "7.03"}, {"CodigoTributacaoMunicipio", "703                 "},
        {"Discriminação", "Projeto estrutural\r\nAcompanhamento de obra"}, {"CódigoMunicipio", "3118601"},
        {"LinhasDaDiscriminacao", "IR: R$ 90,00\r\nPIS/COFINS/CSLL: R$ 279,00\r\nValor líquido a pagar: R$ 5.451,00"},
        {"ValorLiquido", "5451"},
    };
    Conferir(tela->Movimento, esperados);
    for (db::Dataset *d : tela->DataSets())
        d->open();
    // The QR code query is not among the datasets of this print, so the loop above doesn't open
    // it, and its Filial lacks the Simples Nacional sentence of the national one.
    EXPECT_FALSE(tela->DataSets().contains(&tela->qryQrCode));
    EXPECT_FALSE(tela->Filial.findField(QStringLiteral("Optante")));
}

// The edge cases: the IRRF around 10 on the Contagem print, the withholdings at the minimum,
// the taker abroad.
TEST_F(Danfse, OsLimitesDasRetencoesEOTomadorDoExterior)
{
    // A company minimum of 0 takes that rule out of play, so what the cases below show is the
    // Contagem print's own limit of 10.
    Empresa({"update PARFN set IRRFMin = 0"});
    // The amount as SQL text, the lines expected and the net. Before IRRF the net is 6,100 − 280 −
    // 279 = 5,541. At 9.99 there is no IR line and nothing is taken off; at 10.00 the line appears
    // and the net drops to 5,531. The limit itself therefore counts as withheld.
    struct Caso {
        const char *irrf, *linhas, *liquido;
    } casos[] = {
        {"9.99", "PIS/COFINS/CSLL: R$ 279,00\r\nValor líquido a pagar: R$ 5.541,00", "5541"},
        {"10.00", "IR: R$ 10,00\r\nPIS/COFINS/CSLL: R$ 279,00\r\nValor líquido a pagar: R$ 5.531,00", "5531"},
    };
    for (const Caso &c : casos) {
        ModuloDados->Empresa.execute(QStringLiteral("update DOCREC set IRRF = %1 where NUMINT = 3001").arg(QString::fromLatin1(c.irrf)));
        auto tela = Ler<TDanfeNFSeContagemVisualizacao>(3001);
        // The IRRF column keeps 9.99 although the lines and the net leave it out. The stored 10.00
        // reads back as "10", hence the choice by first digit.
        const Esperado e[] = {{"IRRF", c.irrf[0] == '9' ? "9.99" : "10"}, {"LinhasDaDiscriminacao", c.linhas}, {"ValorLiquido", c.liquido}};
        Conferir(tela->Movimento, e);
    }
    // the company's IRRF minimum leaves 9.99 out of the national print too
    Empresa({"update PARFN set IRRFMin = 10", "update DOCREC set IRRF = 9.99 where NUMINT = 3001"});
    // Here the company's IRRFMin decides: 9.99 is under 10, so the column itself becomes 0.
    EXPECT_EQ(Texto(Ler<TDanfeNFSeVisualizacao>(3001)->Movimento, "IRRF"), QStringLiteral("0"));

    // the items' total (national) and TOTITENS (Contagem) exactly at the minimum: 0
    Empresa({"update PARFN set \"LimiteMínimoRecolhimentoTF\" = 6000"});
    // The total must exceed the minimum, so 6,000 against 6,000 withholds nothing. On the national
    // print the PIS column still shows the tax of 39 and only the retained columns fall to 0,
    // which leaves the net at the full 5,900. On the Contagem print the PIS, COFINS and CSLL
    // columns carry the retained amounts and become 0 themselves.
    const Esperado nacional[] = {{"PISRetido", "0"}, {"COFINSRetida", "0"}, {"CSLLRetida", "0"}, {"PIS", "39"}, {"ValorLiquido", "5900"}};
    Conferir(Ler<TDanfeNFSeVisualizacao>(3001)->Movimento, nacional);
    const Esperado contagem[] = {{"PIS", "0"}, {"COFINS", "0"}, {"CSLL", "0"}};
    Conferir(Ler<TDanfeNFSeContagemVisualizacao>(3001)->Movimento, contagem);

    // abroad: no municipality code though the city is registered under "EX"
    auto exterior = Ler<TDanfeNFSeVisualizacao>(3004);
    // Record 602 has no DataRecibo and the document no DATACOMP, so both dates fall back to
    // DATAEMI. Natureza 4 reads as "Imune". The PIS of 5.2 stored as retained prints as 0 because
    // the 800 of the document is below the minimum.
    const Esperado tomador[] = {{"UFTomador", "EX"}, {"Cidade", "Miami"}, {"CodigoMunícipioTomador", ""}, {"ISSRetido", "Sem retenção"},
                                {"TributaçãoISS", "Imune"}, {"Data emissão NFSe", "2025-04-12T08:00:00"}, {"DataComp", "2025-04-12T08:00:00"},
                                {"PISRetido", "0"}, {"AliqISS", "0"}};
    Conferir(exterior->Movimento, tomador);
    EXPECT_EQ(Texto(Ler<TDanfeNFSeContagemVisualizacao>(3004)->Movimento, "CodigoMunícipioTomador"), QString());
}

// The selection: the filter text as a condition over the options window's fields, its words
// checked; the proof models' number as a bound parameter; no record, another kind or no item
// gives no row.
TEST_F(Danfse, ASelecaoPeloFiltroEPeloNumeroLigado)
{
    // Follows the path of the options window without showing it and returns the numbers of the
    // documents found, in the order of the rows. The text must be set before the filter is
    // applied, and the filter applied before Carregar. An exception from a refused filter passes
    // through to the caller, and the local window is destroyed on the way.
    auto selecionados = [](const QString &filtro) {
        TDanfeNFSe janela;
        janela.memFiltro->setPlainText(filtro);
        // the window owns its data form
        janela.TelaDeVisualizacao = janela.CriarTelaDeVisualizacao();
        janela.AplicarFiltroNaQueryPrincipal();
        // The window holds its form by a more general type. The cast is unchecked and relies on
        // TDanfeNFSe creating a form derived from TDanfseVisualizacao.
        auto *danfse = static_cast<TDanfseVisualizacao *>(janela.TelaDeVisualizacao);
        // The marker is an SQL comment, so if it were left in place the statement would still run,
        // but without the user's condition.
        EXPECT_FALSE(danfse->qryMovimento.sqlText().contains(QStringLiteral("/*Where*/"), Qt::CaseInsensitive));
        danfse->Carregar();
        QStringList l;
        for (danfse->Movimento.first(); !danfse->Movimento.eof(); danfse->Movimento.next())
            l << danfse->Movimento.fieldByName(QStringLiteral("Numint")).asString();
        return l;
    };
    // FiltroDoDanfse writes the same "Interno: 3001" that a user could type, so the desks and the
    // typed filter share one path.
    EXPECT_EQ(selecionados(nfe::FiltroDoDanfse(3001)), QStringList{QStringLiteral("3001")});
    // The semicolon separates alternatives, and each of them selects its own document.
    EXPECT_EQ(selecionados(QStringLiteral("Interno: 3001;3004")), (QStringList{QStringLiteral("3001"), QStringLiteral("3004")}));
    // without a record (3002) or of another kind (3003) nothing prints
    EXPECT_TRUE(selecionados(QStringLiteral("Interno: 3002;3003")).isEmpty());
    // what is not a number is refused, never put into the statement
    EXPECT_THROW(selecionados(QStringLiteral("Interno: 3001 or 1=1")), EErro);
    // a date typed goes as a bound value
    EXPECT_EQ(selecionados(QString::fromUtf8("Emissão: 10/04/2025:11/04/2025")), QStringList{QStringLiteral("3001")});

    // The second way in needs no window: the form is built directly and receives the number
    // itself.
    TDanfeNFSeVisualizacao tela;
    tela.SelecionarDocumento(3004);
    // The condition carries only the parameter's name, and the check after it proves that the
    // number is not written into the text. The value still takes effect, as the single row of 3004
    // shows.
    EXPECT_TRUE(tela.qryMovimento.sqlText().contains(QStringLiteral("and docrec.numint = :NUMINT_DANFSE")));
    EXPECT_FALSE(tela.qryMovimento.sqlText().contains(QStringLiteral("3004")));
    tela.Carregar();
    ASSERT_EQ(tela.Movimento.recordCount(), 1);
    EXPECT_EQ(tela.Movimento.fieldByName(QStringLiteral("Numint")).asLargeInt(), 3004);
}

TEST_F(Danfse, OBalcaoAbreAJanelaComOInternoNoFiltro)
{
    QString classe, filtro, titulo;
    // Each flag starts as the opposite of what is expected below, so a callback that never ran
    // makes the test fail instead of passing unnoticed.
    bool filtroVisivel = false, botaoDoFiltro = true, ignorar = true, campos = true, elementos = true, tituloVazio = false;
    // While this object lives, the callback receives the window that would otherwise wait for the
    // user. It copies the state into the locals above, so the checks don't need the window after
    // the opening function returns.
    ui::ScopedModalRunner executar([&](QWidget *w) {
        auto *janela = qobject_cast<TDanfse *>(w);
        // An ASSERT would not compile here, because it returns void from a lambda that returns a
        // number; the if below guards the null pointer instead.
        EXPECT_TRUE(janela);
        // The cast above accepts both windows, so the class name is what tells the national one
        // from the Contagem one.
        classe = QString::fromLatin1(w->metaObject()->className());
        if (janela) {
            titulo = janela->windowTitle();
            filtro = janela->memFiltro->toPlainText();
            // isHidden asks about the control's own setting. isVisible would also be false
            // whenever the window itself isn't on screen.
            filtroVisivel = !janela->memFiltro->isHidden();
            botaoDoFiltro = janela->btnFiltro->isEnabled();
            ignorar = janela->cbxIgnorarFiltro->isEnabled();
            campos = !janela->clbCampos->isHidden();
            elementos = janela->pgnElementos->isEnabled();
            tituloVazio = janela->edtTitulo->toPlainText().isEmpty();
        }
        return 0;
    });
    // The locals are not reset between the two rounds. The class name differs in each, so values
    // left over from the first can't satisfy the second.
    for (const auto &[abrir, nome] : {std::pair{&nfe::ImprimirDanfeNFSe, "TDanfeNFSe"}, std::pair{&nfe::ImprimirDanfeNFSeContagem, "TDanfeNFSeContagem"}}) {
        abrir(3001);
        EXPECT_EQ(classe, QString::fromLatin1(nome));
        EXPECT_EQ(titulo, QString::fromUtf8("Emissão da Nota Fiscal Eletrônica de Serviços"));
        EXPECT_EQ(filtro, QStringLiteral("Interno: 3001"));
        EXPECT_TRUE(filtroVisivel);
        EXPECT_FALSE(botaoDoFiltro);
        EXPECT_FALSE(ignorar);
        EXPECT_FALSE(campos);
        EXPECT_FALSE(elementos);
        EXPECT_TRUE(tituloVazio);
    }
}

// Each built-in layout run from the options window on the document of its filter, exported as
// text and compared line by line with its golden text; the national one's PDF read back.
TEST_F(Danfse, AExportacaoDeCadaLeiauteEAEsperada)
{
    // A plain one-colour picture is enough, since the test looks for a picture on the page and
    // doesn't read a code from it. It is encoded as PNG in memory, and the buffer must be open for
    // writing before the save.
    QImage qr(21, 21, QImage::Format_Mono);
    qr.fill(1);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    qr.save(&buffer, "PNG");
    db::Dataset d(QStringLiteral("qr"));
    d.setConnection(&ModuloDados->Empresa);
    // The image is binary data, so it goes in as a bound parameter and not as statement text. Both
    // layouts are run after this update.
    d.setSql(QStringLiteral("update DOCREC set QrCodeNFCe = :Q where NUMINT = 3001"));
    d.paramByName(QStringLiteral("Q")).setValue(png);
    d.execSQL();

    // One built-in layout: how to create its window, its golden file and the phrases that must
    // appear. The window comes from a function so that each round gets a new one.
    struct Leiaute {
        std::function<std::unique_ptr<TDanfse>()> janela;
        const char *golden;
        std::vector<const char *> textos;
    } leiautes[] = {
        {[] { return std::make_unique<TDanfeNFSe>(); }, "nfe/impressao/golden/danfse-nacional.txt",
         {"DANFSe V1.0", "Construtora Horizonte Ltda", "Operação tributável", "ISS Retido", "5.621,00", "INTERMEDIÁRIO DO SERVIÇO NÃO INFORMADO NA NFS-e",
          "Optante pelo Simples nacional"}},
        {[] { return std::make_unique<TDanfeNFSeContagem>(); }, "nfe/impressao/golden/danfse-contagem.txt",
         {"NOTA FISCAL DE SERVIÇOS ELETRÔNICA  - NFS-E", "AB12CD34E", "Acompanhamento de obra", "IR: R$ 90,00", "Valor líquido a pagar: R$ 5.451,00",
          "VALOR TOTAL DOS SERVIÇOS = R$ 6.100,00"}},
    };
    for (const Leiaute &l : leiautes) {
        SCOPED_TRACE(l.golden);
        auto janela = l.janela();
        janela->memFiltro->setPlainText(nfe::FiltroDoDanfse(3001));
        // The pointer returned by Visualizar is owned here. Being declared after janela, the form
        // is destroyed before the window that produced it.
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela->Visualizar());
        // A null form ends the whole test, and the messages gathered by the presenter are printed
        // to tell why.
        ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
        // The phrases are looked for before the golden comparison because a missing one names the
        // problem more directly than a differing line.
        const QString tudo = TextosDasPaginas(tela->Preparado()).join(u'\n');
        for (const char *t : l.textos)
            EXPECT_TRUE(tudo.contains(QString::fromUtf8(t))) << t << "\n" << tudo.toStdString();
        CompararExportacao(tela->Preparado(), QString::fromLatin1(l.golden));
        // This compares addresses, not text, and works because l refers to the array element
        // itself. Only the national layout goes on to the picture and PDF checks, as the QR code
        // query is not among the Contagem print's datasets.
        if (l.golden == leiautes[0].golden) {
            bool quadro = false;
            for (const report::PreparedPage &p : tela->Preparado().pages)
                for (const report::PreparedItem &i : p.items)
                    quadro = quadro || i.kind == report::PreparedItem::Kind::Picture;
            EXPECT_TRUE(quadro) << "the QR code picture of the document";
            // Reads the text from the finished PDF, which covers the writing of the file as well
            // as the prepared pages.
            const QString lido = TextoDoPdf(tela->Preparado());
            for (const char *t : {"Construtora Horizonte Ltda", "5.621,00", "Tessela Engenharia Ltda"})
                EXPECT_TRUE(lido.contains(QString::fromUtf8(t))) << t;
        }
    }
}

// The options window designs the NFS-e's proof models on the national DANFSE's data form, with
// its datasets under their names.
TEST_F(Danfse, OsModelosDeConferenciaSaoDesenhadosNoFormularioDoDanfse)
{
    // The registration comes before the first model form is requested.
    nfe::RegistrarDanfse();
    for (const char *coluna : {"ModeloDanfeNfseConferencia", "ModeloDanfeNfseCancelado"}) {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela = FormularioDoModelo(QString::fromLatin1(coluna));
        // Gives null for any other class, so a model attached to the Contagem form would stop the
        // test at the next line.
        auto *danfse = qobject_cast<TDanfeNFSeVisualizacao *>(tela.get());
        ASSERT_TRUE(danfse) << coluna;
        // These are the names by which a model finds its data, and they need not match the
        // members: the query qryQrCode is known as QrCode. Renaming one in the report breaks the
        // models that use it.
        for (const char *conjunto : {"Movimento", "Filial", "QrCode", "Vencimentos", "Vendedores"})
            EXPECT_TRUE(danfse->Relatorio.findDataset(QString::fromLatin1(conjunto))) << conjunto;
        // The Contagem print has no such column, so this also confirms that the fields are those
        // of the national Movimento.
        EXPECT_TRUE(danfse->Movimento.findField(QString::fromUtf8("TributaçãoISS")));
    }
}

}
