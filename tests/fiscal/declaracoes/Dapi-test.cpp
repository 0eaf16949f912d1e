// The DAPI aid: the CFOP natures as tables of cases; over a fixture, the values without credit,
// the summary by origin and nature and the states (or municipalities), cancelled documents and
// the payables' substitution blocks left out, the run's own work table dropped with its run;
// the text file.
#include "fiscal/declaracoes/Dapi.h"

#include "../../Repositorio/reports/ItensPreparados.h"
#include "../livros/LivroNoBanco.h"

#include "platform/db/Connection.h"

#include <QCheckBox>

using testsupport::textos;

namespace {

// Checks the classification without a database: a CFOP and its direction give the name of a
// nature, by one set of ranges for four-digit codes and another for three-digit ones.
TEST(NaturezasDaDapi, FaixasDoCFOP)
{
    EXPECT_EQ(fiscal::FaixasDaDapi().size(), 13u);
    EXPECT_EQ(fiscal::FaixasAntigasDaDapi().size(), 7u);
    // The direction is part of the key: 1406 as an entry is Imobilizado, while 5406 as an exit is
    // Substituição Tributária. Codes outside the ranges (1650, 171), an empty code and one of five
    // digits give an empty name. Names are compared exactly, so the differing spelling of the
    // transfer between entries and exits has to be kept.
    const struct {
        const char *cfop;
        bool saida;
        const char *natureza;
    } casos[] = {
        {"1102", false, "Compras"},         {"5102", true, "Vendas"},          {"1152", false, "Transferência"},
        {"5152", true, "Transfêrencia"},    {"2202", false, "Devoluções"},     {"1253", false, "Energia Elétrica"},
        {"1303", false, "Comunicação"},     {"1353", false, "Transportes"},    {"1401", false, "Substituição Tributária"},
        {"1406", false, "Imobilizado"},     {"1407", false, "Consumo"},        {"5406", true, "Substituição Tributária"},
        {"1451", false, "Integração"},      {"7501", true, "Exportação"},      {"1555", false, "Imobilizado"},
        {"1556", false, "Consumo"},         {"1601", false, "Crédito de ICMS"}, {"1949", false, "Outras"},
        {"1650", false, ""},                {"112", false, "Compras"},         {"522", true, "Transfêrencia"},
        {"133", false, "Devoluções"},       {"143", false, "Energia Elétrica"}, {"155", false, "Comunicação"},
        {"165", false, "Transportes"},      {"199", false, "Outras"},          {"171", false, ""},
        {"", false, ""},                    {"12345", false, ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(fiscal::NaturezaDaDapi(QString::fromUtf8(c.cfop), c.saida), QString::fromUtf8(c.natureza)) << c.cfop << " " << c.saida;
    EXPECT_EQ(fiscal::OrigemDaDapi(QStringLiteral("P")), QString::fromUtf8("Do próprio estado"));
    EXPECT_EQ(fiscal::OrigemDaDapi(QStringLiteral("O")), QStringLiteral("De outro estado"));
    EXPECT_EQ(fiscal::OrigemDaDapi(QStringLiteral("E")), QStringLiteral("Do exterior"));
}

// The fixture holds two branches, and the reports are run for branch '01'. Among its payables are
// a supplier of the same state, one of another state and a cancelled document; one payable belongs
// to branch '02', and one sale supplies the exits. The amounts are chosen so that a document
// wrongly included changes a figure the tests compare.
class Dapi : public LivroNoBanco {
protected:
    void Preencher() override
    {
        // Parties and states live in the general database, the documents in the company's.
        // ExecutarSQL reports failure by its result, hence the assertion, whereas execute, used
        // for the documents, throws.
        for (const char *sql : {"insert into CADASTRO (NUMCAD, NOMECAD, ESTADO, CIDADE) values (7, 'Fornecedor Mineiro', 'MG', 'Contagem'), "
                                "(8, 'Fornecedor Paulista', 'SP', 'Campinas'), (9, 'Cliente Mineiro', 'MG', 'Betim')",
                                "insert into Estados (Estado, Nome) values ('MG', 'Minas Gerais'), ('SP', 'São Paulo')"})
            ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8(sql), false, &ModuloDados->Geral));
        // Document 70 has two CFOPs and substitution values in its header, 71 comes from another
        // state, 72 is cancelled (SITPGTO 'C') and 73 belongs to branch '02'. The last two carry
        // an exemption of 9, so counting either would turn the exempt 50,00 into 59,00.
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTAB, INCEST, CIDADE, ESTADO) values ('01', 'Matriz', '000191', '062.123', 'Belo Horizonte', 'MG'), "
                 "('02', 'Filial', '000272', '', 'Uberaba', 'MG')",
                 "update PEMPRESA set CGC = '12345678000191'",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Sede', '01'), ('002', 'Loja', '02')",
                 "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, SITPGTO, CODDOC, NUMDOC, SERDOC, CODFIS, BASESTRIB, ICMSSTRIB) values "
                 "(70, 'Entrada', 'E', 7, '001', '01', '2026-03-05 00:00:00', '2026-03-05 00:00:00', 1080, 'P', 'NF', 1, '1', '1102', 500, 90), "
                 "(71, 'Entrada', 'E', 8, '001', '01', '2026-03-06 00:00:00', '2026-03-06 00:00:00', 530, 'P', 'NF', 2, '1', '2102', null, null), "
                 "(72, 'Entrada', 'E', 7, '001', '01', '2026-03-07 00:00:00', '2026-03-07 00:00:00', 999, 'C', 'NF', 3, '1', '1102', null, null), "
                 "(73, 'Entrada', 'E', 7, '002', '02', '2026-03-07 00:00:00', '2026-03-07 00:00:00', 999, 'P', 'NF', 4, '1', '1102', null, null)",
                 "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, ALIQICMS, BASECALC, CODFIS, LF_ISENCAO, LF_OUTRAS, LF_DIFERIM, LF_SUSPENS) values "
                 "(70, null, 1, 1000, 18, 1000, '1102', null, null, null, null), (70, null, 1, 80, 0, 0, '1556', 50, 30, null, null), "
                 "(71, null, 1, 530, 12, 500, '2102', null, null, 20, 10), (72, null, 1, 999, 18, 999, '1102', 9, null, null, null), "
                 "(73, null, 1, 999, 18, 999, '1102', 9, null, null, null)",
                 "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, SITPGTO, CODDOC, SERDOC, NUMDOC, CODFIS) values "
                 "(80, 'Venda', 'S', 9, '001', '01', '2026-03-10 00:00:00', '2026-03-10 00:00:00', 840, 'P', 'NF', '1', 500, '5102')",
                 "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, ALIQICMS, BASECALC, CODFIS, LF_ISENCAO, LF_SUBSTRB) values "
                 "(80, null, 1, 700, 18, 700, '5102', null, null), (80, null, 1, 140, 0, 0, '5405', 100, 40)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
};

TEST_F(Dapi, SemCreditoPorCodigoEPorEstado)
{
    fiscal::TDapi janela(nullptr);
    Periodo(janela);
    // The returned view owns the prepared report and, through its work table, data in the
    // database. The reference r below is valid only while this view lives.
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    // The amounts come from the items' LF_ columns: deferred 20 and suspended 10 from document 71,
    // exempt 50 and others 30 from document 70. Together they make the 110,00 of the total.
    EXPECT_EQ(textos(r, QStringLiteral("DapiEntradas_Valor")), (QStringList{"0,00", "20,00", "10,00", "50,00", "30,00", "0,00"}))
        << "no cancelled document, no other branch";
    EXPECT_EQ(textos(r, QStringLiteral("DapiEntradas_T_Valor")), QStringList{"110,00"});
    // Both amounts come from the second item of sale 80: 40 from LF_SUBSTRB and 100 from
    // LF_ISENCAO.
    EXPECT_EQ(textos(r, QStringLiteral("DapiSaidas_Valor")), (QStringList{"40,00", "0,00", "0,00", "100,00", "0,00", "0,00"}));
    EXPECT_EQ(textos(r, QStringLiteral("DapiEntradasPorCodigo_Grupo")), (QStringList{"De outro estado", "Do próprio estado"}));
    EXPECT_EQ(textos(r, QStringLiteral("DapiEntradasPorCodigo_Natureza")), (QStringList{"Compras", "Compras", "Consumo"}));
    EXPECT_EQ(textos(r, QStringLiteral("DapiEntradasPorCodigo_ValorContabil")), (QStringList{"530,00", "1.000,00", "80,00"}));
    // Document 71 has 530 of accounting value over a base of 500, which leaves 30 without credit.
    // In document 70 the 1102 item is fully taxed and leaves nothing, while the 1556 item has no
    // base and leaves its whole 80.
    EXPECT_EQ(textos(r, QStringLiteral("DapiEntradasPorCodigo_SemCredito")), (QStringList{"30,00", "0,00", "80,00"}));
    EXPECT_EQ(textos(r, QStringLiteral("DapiEntradasPorCodigo_G_ValorContabil")), (QStringList{"530,00", "1.080,00"}));
    // 18 % of 1,000 is 180 and 12 % of 500 is 60, which makes 240,00 for the two origins together.
    EXPECT_EQ(textos(r, QStringLiteral("DapiEntradasPorCodigo_T_ICMS")), QStringList{"240,00"});
    // The sale's codes are 5102 and 5405. By code Vendas would come first; by name it comes last.
    EXPECT_EQ(textos(r, QStringLiteral("DapiSaidasPorCodigo_Natureza")), (QStringList{"Substituição Tributária", "Vendas"})) << "by nature's name";
    EXPECT_EQ(textos(r, QStringLiteral("DapiSaidasPorCodigo_Cab_ICMS")), QStringList{"[3] Imposto Debitado"});
    EXPECT_EQ(textos(r, QStringLiteral("DapiEntradasPorEstado_Estado")), (QStringList{"Minas Gerais", "São Paulo"}));
    // The same entries grouped by the supplier's state: document 70 gives Minas Gerais 1,000 taxed
    // and 80 not taxed, document 71 gives São Paulo 500 and 30.
    EXPECT_EQ(textos(r, QStringLiteral("DapiEntradasPorEstado_Tributadas")), (QStringList{"1.000,00", "500,00"}));
    EXPECT_EQ(textos(r, QStringLiteral("DapiEntradasPorEstado_NaoTributadas")), (QStringList{"80,00", "30,00"}));

    // the run's work table holds the branch's rows without the payables' substitution blocks
    auto *dapi = qobject_cast<fiscal::TDapiVisualizacao *>(tela.get());
    ASSERT_TRUE(dapi);
    // The name is kept as a string of its own because it is needed again after the view that owns
    // the table has been destroyed.
    const QString tabela = dapi->Trabalho.Nome();
    db::Dataset q(QStringLiteral("q"));
    q.setConnection(&ModuloDados->Empresa);
    q.setSql(QStringLiteral("select count(*) as N, sum(case when Bloco = 'ICMS ST DOCPAG ENTRADA' then 1 else 0 end) as ST from ") + tabela);
    q.open();
    // Documents 70 and 80 give two rows each, one per CFOP, and 71 and 72 one each, which makes 6.
    // Document 73 is of the other branch. The cancelled 72 is in the table, so it is left out
    // later, when the report's figures are taken from it.
    EXPECT_EQ(q.fieldByName(QStringLiteral("N")).value().toInt(), 6) << "a row per document and CFOP, the cancelled one too";
    // Document 70 was given a substitution base of 500 and a tax of 90, so this zero is tested
    // against a payable that does have such values.
    EXPECT_EQ(q.fieldByName(QStringLiteral("ST")).value().toInt(), 0);
    q.close();

    // by municipality; a second run has a table of its own, the first one's goes with its run
    janela.cbxMunicipio->setChecked(true);
    // The first view is still alive here, so both work tables exist at once and a shared name
    // would collide.
    std::unique_ptr<TVisualizacaoDeRelatorio> segunda = Preparado(janela);
    ASSERT_TRUE(segunda);
    // The cities are those of the suppliers in CADASTRO, not of the branch. Sorted by city, the
    // São Paulo supplier now comes before the Minas Gerais one.
    EXPECT_EQ(textos(segunda->Preparado(), QStringLiteral("DapiEntradasPorEstado_Estado")), (QStringList{"Campinas", "Contagem"}));
    EXPECT_EQ(textos(segunda->Preparado(), QStringLiteral("DapiEntradasPorEstado_Cab_Estado")), QStringList{"Municipio"});
    const QString outra = qobject_cast<fiscal::TDapiVisualizacao *>(segunda.get())->Trabalho.Nome();
    EXPECT_NE(outra, tabela);
    // Destroying a view drops its work table. From here on r and dapi refer to a destroyed object
    // and must not be used.
    tela.reset();
    segunda.reset();
    // Selecting from a table that no longer exists throws, which is how the test sees that both
    // are gone.
    for (const QString &t : {tabela, outra})
        EXPECT_THROW(ModuloDados->Empresa.execute(QStringLiteral("select count(*) from ") + t), std::exception) << t.toStdString();
}

// Two workstations at once: each run's table, named apart on its own connection, holds only its
// branch's rows, and neither is left behind.
TEST_F(Dapi, DuasEstacoesCadaUmaComSuaTabela)
{
    // A second connection to the same database stands for the second workstation. It has its own
    // name so that it stays apart from the company's connection.
    db::Connection outra(QStringLiteral("Outra"));
    outra.setConnectionString(ModuloDados->Empresa.connectionString());
    outra.open();
    // Declared outside the inner block so that the names outlive the tables they belong to.
    QStringList tabelas;
    {
        // Both tables exist together within this block and are dropped as the objects go out of
        // scope. The connections were created outside it, so they are still open when that
        // happens.
        fiscal::TTabelaFiscalDeTrabalho um(&ModuloDados->Empresa), dois(&outra);
        um.Criar(QDate(2026, 3, 1), QDate(2026, 3, 31), QStringLiteral("01"), {});
        dois.Criar(QDate(2026, 3, 1), QDate(2026, 3, 31), QStringLiteral("02"), {});
        tabelas << um.Nome() << dois.Nome();
        EXPECT_NE(tabelas[0], tabelas[1]);
        // Reduces a table's rows to its distinct branch codes. Branch '01' has several rows, yet
        // the list must come down to one entry; a row of the other branch would add a second.
        const auto filiais = [](fiscal::TTabelaFiscalDeTrabalho &t) {
            QStringList f;
            for (const fiscal::TLinhaDoLivro &l : t.Linhas())
                f << l.Valor(QStringLiteral("FILIAL")).toString();
            f.removeDuplicates();
            return f;
        };
        EXPECT_EQ(filiais(um), QStringList{"01"});
        EXPECT_EQ(filiais(dois), QStringList{"02"});
    }
    // Each name is tried on each connection, four queries in all, so a table left behind but
    // visible only to the connection that created it would be noticed too.
    for (db::Connection *c : {&ModuloDados->Empresa, &outra})
        for (const QString &t : tabelas)
            EXPECT_THROW(c->execute(QStringLiteral("select count(*) from ") + t), std::exception) << t.toStdString();
}

TEST_F(Dapi, ArquivoTexto)
{
    fiscal::TDapi janela(nullptr);
    Periodo(janela);
    // The expected file reflects the rows of Preencher, so a change to the seeded documents needs
    // a matching change there.
    CompararComOEsperado(janela, QStringLiteral("Dapi.txt"));
}

}
