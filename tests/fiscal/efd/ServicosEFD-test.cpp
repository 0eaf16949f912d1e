// The EFD file's utility bills (C500, C590) and block D's documents (D100 bought and issued with
// D130, D190, D195 and D197; D500 and D590) from a real company database: every line's field
// count against the layout table across the cut-overs, the cancelled forms, the PIS and COFINS
// rates, the golden files byte for byte.
#include "fiscal/efd/ExportacaoEFD.h"
#include "fiscal/efd/TabelasEFD.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "support/ModuloConectado.h"
#include "../sintegra/ArquivoGerado.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

namespace {

using namespace fiscal::efd;
using namespace arquivo_gerado;

// Fixture for the tests below, and the base of CuponsEFD. SetUp seeds the shared tables and a
// single branch '01', the tests add documents of one month, and Gerar exports that month and hands
// back the lines. GoogleTest builds a new fixture for each TEST_F, so the folder, the options and
// the set of months start afresh, while a loop inside one test keeps adding to the same database.
class ServicosEFD : public ModuloConectado {
protected:
    void SetUp() override
    {
        // A skip or a failed ASSERT in the base SetUp only returns from that function, so its
        // state has to be asked here; without the test below, the inserts would run on a
        // connection that may not have been opened.
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The expected lines lean on these rows. Party 7 has a 14-digit document and lives in São
        // Paulo (3550308); 8 and 9 have 11-digit ones and live in Belo Horizonte (3106200);
        // 'Brasil' gives the country 1058. MODFISCAL is the model the records carry, so a bill
        // entered as 'EE' comes out as model 06 and one entered as 'TEL' as 22. The accents are
        // why the text goes through fromUtf8.
        for (const char *sql : {
                 "insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, INSCEST, ESTADO, CIDADE, ENDERECO, NUMERO, BAIRRO, PAIS) values "
                 "(7, 'Energia Sete', '11222333000181', '0620001234', 'SP', 'São Paulo', 'Rua Um', '10', 'Sé', 'Brasil'), "
                 "(8, 'Maria Cliente', '12345678909', '', 'MG', 'Belo Horizonte', 'Rua B', '2', 'Centro', 'Brasil'), "
                 "(9, 'Carla Contadora', '98765432100', '', 'MG', 'Belo Horizonte', 'Rua C', '3', 'Funcionários', 'Brasil')",
                 "insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('EE', 'Conta de energia', '06'), ('GS', 'Conta de gás', '28'), "
                 "('AG', 'Conta de água', '29'), ('CTE', 'Conhecimento eletrônico', '57'), ('CTR', 'Conhecimento rodoviário', '08'), "
                 "('TEL', 'Conta de telefone', '22')",
                 "insert into [Municípios] ([CódigoIBGE], Cidade, UF) values (3106200, 'Belo Horizonte', 'MG'), (3550308, 'São Paulo', 'SP')",
                 "insert into [País] ([Código], Nome) values (1058, 'Brasil')",
             })
            ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8(sql), false, &ModuloDados->Geral));
        // The delete comes first so that '01' is the sole branch. Its classes resurface in the
        // records: energy '03' and water '01' in C500, connection '3' and voltage group '09' after
        // the COFINS of C500, subscriber type '1' at the end of D500. 'N' in CálculoPISCOFINS
        // selects 1.65 % and 7.6 %. Changing a value here changes the expected strings and the
        // golden files.
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTAB, INCEST, ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, ESTADO, PerfilEFD, AtividadeEFD, "
                 "ClasseConsumoEnergia, [ClasseConsumoGás], [ClasseConsumoÁgua], [TipoLigação], [GrupoTensão], TipoAssinante, [CálculoPISCOFINS]) "
                 "values ('01', 'Matriz', '000191', '0623079040081', 'Rua dos Goitacazes', '15', 'Centro', '30190050', 'Belo Horizonte', 'MG', "
                 "'A', '1', '03', '02', '01', '3', '09', '1', 'N')",
                 "update PEMPRESA set CGC = '12345678000191', RAZAO_SOC = 'Tessela Comércio de Peças Ltda'",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '01')",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
        // Created only when the company database lacks it, since a second create would fail. Gerar
        // and the cancel test insert the month's row here before they export.
        if (!db::Catalog(ModuloDados->Empresa).findTable(QString::fromUtf8("ApuraçãoICMSEFD")))
            ModuloDados->Empresa.execute(QString::fromUtf8("create table [ApuraçãoICMSEFD] ([NumApuração] int not null primary key, Filial varchar(3), "
                                                           "DataInicial datetime, DataFinal datetime, SaldoCredorAnterior float)"));
        // The period is left out on purpose: Gerar fills it in a copy. Contabilista '9' is the
        // party seeded above as Carla Contadora, and the file goes to the temporary folder, which
        // is deleted with the fixture.
        opcoes.Filial = QStringLiteral("01");
        opcoes.Contabilista = QStringLiteral("9");
        opcoes.CRC = QStringLiteral("MG-012345/O");
        opcoes.Arquivo = pasta.filePath(QStringLiteral("EFD.TXT"));
    }

    // The lines of the file of one month, each line's field count checked against the table.
    QStringList Gerar(const QDate &inicio, QByteArray *bytes = nullptr)
    {
        // One row per month, however often the month is generated: the profile loops call this up
        // to four times for March 2026. The number is the count of months so far plus one, so the
        // first month gets 1 and the next 2. Without the test, a second run of a month would add a
        // row 2 and a third run would try 2 again and break the primary key.
        if (!apuradas.contains(inicio))
            ModuloDados->Empresa.execute(QString::fromUtf8("insert into [ApuraçãoICMSEFD] ([NumApuração], Filial, DataInicial, DataFinal, SaldoCredorAnterior) "
                                                       "values (%1, '01', '%2 00:00:00', '%3 00:00:00', 0)")
                                             .arg(apuradas.size() + 1)
                                             .arg(inicio.toString(Qt::ISODate), inicio.addMonths(1).addDays(-1).toString(Qt::ISODate)));
        apuradas.insert(inicio);
        // A copy, so the dates of one run don't linger in the fixture's options for the next.
        TOpcoesEFD o = opcoes;
        o.DataIni = inicio;
        // Going one month on and one day back gives the last day whatever the month's length:
        // 2009-12-01 becomes 2010-01-01 and then 2009-12-31.
        o.DataFim = inicio.addMonths(1).addDays(-1);
        // The null pointer means no progress observer, and the lambda answers true to whatever
        // list it is handed. Outcomes other than Recusado are accepted here, and as the check is
        // an EXPECT the file is still read and its lines still returned after a refusal.
        const TResultadoEFD r = ExecutarExportacaoEFD(ModuloDados->Empresa, o, nullptr, [](const QStringList &) { return true; });
        EXPECT_NE(r.desfecho, TDesfechoEFD::Recusado) << r.mensagem.toStdString();
        const QByteArray b = Ler(o.Arquivo);
        // The raw bytes are handed out before they are split into lines, because the golden
        // comparison is made on bytes.
        if (bytes)
            *bytes = b;
        const QStringList linhas = LinhasDoArquivo(b);
        for (const QString &l : linhas) {
            // The outer bars are cut off first, otherwise the split would yield an empty string at
            // each end: "|C990|5|" becomes "C990|5", two fields.
            const QStringList campos = l.mid(1, l.size() - 2).split(u'|');
            // The first field names the record and the start date picks the layout, as the same
            // record has a different width in different years. An EXPECT rather than an ASSERT, so
            // one run reports every line that is off.
            EXPECT_EQ(campos.size(), CamposDoRegistro(campos.first(), o.DataIni)) << l.toStdString();
        }
        return linhas;
    }

    // The prefix goes into the pattern unescaped, so it may stop anywhere: "D" takes a whole block
    // with its opening and closing lines, "C500" one record, "D500\\|1" the D500 lines whose next
    // field begins with 1. A bar in the prefix must be escaped, or it would mean "or". File order
    // is kept, which the tests rely on when they index the result.
    static QStringList Registros(const QStringList &linhas, const char *prefixo)
    {
        return linhas.filter(QRegularExpression(QStringLiteral("^\\|%1").arg(QString::fromLatin1(prefixo))));
    }

    QTemporaryDir pasta;
    TOpcoesEFD opcoes;
    // Months whose row is already in ApuraçãoICMSEFD by way of Gerar. A test that inserts such a
    // row by hand doesn't show up here, so a later Gerar in that test would take number 1 again
    // and collide.
    QSet<QDate> apuradas;
};

// A received electricity bill with its key and two CSTs, a cancelled gas bill and an issued
// complementary water bill, in the same month of each layout: 25 fields to 2009, 27 to 2019, 33
// to 2021, 40 after; the cancelled one as wide, with no C590.
TEST_F(ServicosEFD, ContasDeConsumoNosCortesDoLeiaute)
{
    struct Caso {
        QDate inicio;
        int campos;
        // Null where the month is checked by field counts and line contents alone, with no file to
        // compare.
        const char *golden;
    };
    const Caso casos[] = {
        {QDate(2009, 12, 1), 25, nullptr},
        {QDate(2010, 1, 1), 27, nullptr},
        {QDate(2021, 3, 1), 33, "EFDContasDeConsumo2021.txt"},
        {QDate(2022, 1, 1), 40, "EFDContasDeConsumo.txt"},
    };
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.inicio.toString(Qt::ISODate).toStdString());
        const QString dia = QStringLiteral("'%1 00:00:00'").arg(c.inicio.addDays(4).toString(Qt::ISODate));
        // Each month gets its own hundred: 100, 101 and 102 in the first pass, 200 to 202 in the
        // second. The rows of earlier months stay in the tables, so the numbers must not meet, and
        // the count of three C500 below also shows that the other months are left out.
        const int base = 100 * ++n;
        // The PIS base is 1000 while the bill is worth 300, so the expected 16,5 and 76 can come
        // only from that column and not from the total. The total of the items is null, and the
        // record still shows 300 as the value supplied.
        ModuloDados->Empresa.execute(
            QString::fromUtf8("insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, TOTITENS, SITPGTO, CODDOC, "
                              "NUMDOC, SERDOC, CODFIS, CST_ICMS, ORIGEM_ICMS, BASECALC, ALIQICMS, ICM, DESCINC, [Base PIS], ChaveNFE, CODOBS) values "
                              "(%1, 'Comum', 'E', 7, '001', '01', %2, %2, 300, NULL, 'P', 'EE', 9001, 'U', '1253', '00', '0', 250, 18, 45, 0, 1000, "
                              "'35220111222333000181660010000090011000090012', NULL), "
                              "(%3, 'Comum', 'E', 7, '001', '01', %2, %2, 80, 80, 'C', 'GS', 9002, '1', '1253', '00', '0', 80, 18, 14.4, 0, 80, NULL, NULL)")
                .arg(base)
                .arg(dia)
                .arg(base + 1));
        // Three items but two CSTs: 250 taxed at 18 %, then 30 and 20 under CST 40, which must
        // merge into one C590 of 50. The item ids are computed in the SQL from the same base.
        ModuloDados->Empresa.execute(QString::fromUtf8(
            "insert into DOCPAGIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, IPI, ALIQICMS, BASECALC, ICMS, CODFIS, CODICMS) values "
            "(%1, %1, NULL, 1, 250, 0, 18, 250, 45, '1253', '00'), (%1, %1 + 1, NULL, 1, 30, 0, 0, 0, 0, '1253', '40'), "
            "(%1, %1 + 2, NULL, 1, 20, 0, 0, 0, 0, '1253', '40')")
                                         .arg(base));
        // No items are inserted for this bill, so its C590, the third of the month, has to come
        // from the values in the document row itself. The type 'Nota Complementar' is what turns
        // into situation 06.
        ModuloDados->Empresa.execute(
            QString::fromUtf8("insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, TOTITENS, SITPGTO, CODDOC, "
                              "NUMDOC, SERDOC, CODFIS, CST_ICMS, ORIGEM_ICMS, BASECALC, ALIQICMS, ICM, [Base PIS], CODOBS) values "
                              "(%1, 'Nota Complementar', 'S', 8, '001', '01', %2, %2, 40, 35, 'P', 'AG', 77, '1', '5253', '00', '0', 40, 18, 7.2, 40, NULL)")
                .arg(base + 2)
                .arg(dia));
        QByteArray bytes;
        const QStringList linhas = Gerar(c.inicio, &bytes);
        const QStringList c500 = Registros(linhas, "C500");
        // An ASSERT, because the lines are indexed from here on. The bills received come first in
        // order of number, then the one issued.
        ASSERT_EQ(c500.size(), 3) << Registros(linhas, "C").join(u'\n').toStdString();
        for (const QString &l : c500)
            EXPECT_EQ(l.count(u'|') - 1, c.campos) << l.toStdString();
        const QString data = c.inicio.addDays(4).toString(QStringLiteral("ddMMyyyy"));
        // Of a cancelled bill the direction, model, situation 02, series, number and date remain;
        // the participant, the class of consumption and the values are blank.
        EXPECT_TRUE(c500[1].startsWith(QStringLiteral("|C500|0|1||28|02|1|||9002|%1|||").arg(data))) << "cancelled: " << c500[1].toStdString();
        // The date is the 11th field, so the other campos - 11 are empty. In the 25-field layout
        // that is 14 more bars after the one that closes the date.
        EXPECT_TRUE(c500[1].endsWith(QStringLiteral("|%1|").arg(data) + QString(c.campos - 11, u'|'))) << c500[1].toStdString();
        // The 50 after the value supplied is what isn't taxed: 300 less the ICMS base of 250. PIS
        // and COFINS are 1000 x 1.65 % = 16.5 and 1000 x 7.6 % = 76, written with a decimal comma
        // and no trailing zeros.
        EXPECT_TRUE(c500[0].startsWith(QStringLiteral("|C500|0|1|7|06|00|U||03|9001|%1|%1|300|0|300|50|||250|45||||16,5|76|").arg(data)))
            << c500[0].toStdString();
        EXPECT_TRUE(c500[2].startsWith(QStringLiteral("|C500|1|0|8|29|06|1||01|77|"))) << c500[2].toStdString();
        // the bill of two CSTs: one C590 per CST, whatever the number of its items
        const QStringList c590 = Registros(linhas, "C590");
        ASSERT_EQ(c590.size(), 3) << c590.join(u'\n').toStdString();
        // The CST has three digits, the origin '0' in front of the two stored, so '00' becomes 000
        // and '40' becomes 040.
        EXPECT_EQ(c590[0], QStringLiteral("|C590|000|1253|18|250|250|45|0|0|0||"));
        EXPECT_EQ(c590[1], QStringLiteral("|C590|040|1253|0|50|0|0|0|0|0||"));
        // These fields are looked at only in the 33- and 40-field cases: the connection type and
        // voltage group of the branch, then the bill's key.
        if (c.inicio >= QDate(2021, 1, 1)) {
            EXPECT_TRUE(c500[0].contains(QStringLiteral("|16,5|76|3|09|35220111222333000181660010000090011000090012|1|||||"))) << c500[0].toStdString();
            EXPECT_TRUE(c500[2].contains(QStringLiteral("|||||1|3106200||"))) << "issued: the branch's city" << c500[2].toStdString();
        }
        EXPECT_EQ(Registros(linhas, "C001").value(0), QStringLiteral("|C001|0|"));
        // The closing record counts itself and the opening one, which is why the expected number
        // is the size of everything that starts with C. Taking value(0) gives an empty string when
        // the record is missing, so the test fails without reading past the list.
        EXPECT_EQ(Registros(linhas, "C990").value(0), QStringLiteral("|C990|%1|").arg(Registros(linhas, "C").size()));
        EXPECT_TRUE(linhas.contains(QStringLiteral("|9900|C500|3|")));
        EXPECT_TRUE(linhas.contains(QStringLiteral("|0150|7|Energia Sete|1058|11222333000181||0620001234|3550308||Rua Um|10||Sé|")))
            << Registros(linhas, "0150").join(u'\n').toStdString();
        if (c.golden)
            CompararComEsperado(bytes, c.golden);
    }
}

// Block D in March 2026: a CT-e issued (its key from the NF-e batch), a road consignment note
// issued with its freight, two observations (one with two adjustments, one with none), a
// cancelled CT-e, a communication bill received, a complementary one issued and a cancelled
// one; the branch's PIS and COFINS non-cumulative, then cumulative.
TEST_F(ServicosEFD, TransportesEmitidosEComunicacoes)
{
    // Three ways to a key: document 300 finds its own through batch row 601, 302 carries it in
    // ChaveNFEEntrada, and 301 has none. In 301 the freight adds up as 0.5 x 1000 = 500, plus a
    // toll of 12 and 3 + 2 of expenses and insurance, 517 in all. It also has three observation
    // rows, which must not multiply its D100 or D130.
    for (const char *sql : {
             "insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, Chave) values (601, '5', '31260312345678000191570010000003001000003000')",
             "insert into OBSERV (CODOBS, DESCOBS) values ('OB2', 'Ajuste de frete'), ('OB3', 'Transporte a ordem')",
             "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, REMETENTE, CONSIGNAT, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, TOTITENS, SITPGTO, "
             "CODDOC, NUMDOC, SERDOC, CODFIS, CST_ICMS, ORIGEM_ICMS, BASECALC, ALIQICMS, ICM, ICMSSTINC, RESPFRETE, ID_DADOSNFE, ChaveNFEEntrada, "
             "PLACA, UFPLACA, VALUNITRP, PESOLIQ, PEDAGIO, DESPESAS, SEGURO) values "
             "(300, 'Comum', 'S', 8, 7, NULL, '001', '01', '2026-03-04 00:00:00', '2026-03-04 00:00:00', 150, NULL, 'P', 'CTE', 300, '1', '5353', "
             "'00', '0', 150, 12, 18, 4, '0', 601, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
             "(301, 'Comum', 'S', 8, 7, 9, '001', '01', '2026-03-05 00:00:00', '2026-03-05 00:00:00', 517, 500, 'P', 'CTR', 301, '1', '5353', "
             "'00', '0', 517, 12, 62.04, NULL, '1', NULL, NULL, 'ABC1D23', 'MG', 0.5, 1000, 12, 3, 2), "
             "(302, 'Comum', 'S', 8, 7, NULL, '001', '01', '2026-03-06 00:00:00', '2026-03-06 00:00:00', 90, NULL, 'C', 'CTE', 302, '1', '5353', "
             "'00', '0', 90, 12, 10.8, NULL, '0', NULL, '31260312345678000191570010000003021000003021', NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
             "insert into [ObservaçãoFiscalREC] (NUMINT, [Observação], CodAjuste, BaseICMS, [AlíquotaICMS], ValorICMS, ValorOutros, ItemNumref, "
             "[ComplementoObservação], ComplementoAjuste) values "
             "(301, 'OB2', 'MG50000001', 517, 12, 2.5, 0, NULL, 'Frete', 'Primeiro'), (301, 'OB2', 'MG50000002', 517, 12, 1.5, 0, NULL, 'Frete', 'Segundo'), "
             "(301, 'OB3', NULL, NULL, NULL, NULL, NULL, NULL, 'Ordem', NULL)",
             "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, TOTITENS, SITPGTO, CODDOC, NUMDOC, SERDOC, "
             "CODFIS, CST_ICMS, ORIGEM_ICMS, BASECALC, ALIQICMS, ICM, DESCINC, [Base PIS], CODOBS) values "
             "(303, 'Comum', 'E', 7, '001', '01', '2026-03-07 00:00:00', '2026-03-08 00:00:00', 1200, NULL, 'P', 'TEL', 5001, '1', '1303', '00', '0', "
             "1000, 25, 250, 0, 1000, 'OB3'), "
             "(305, 'Comum', 'E', 7, '001', '01', '2026-03-09 00:00:00', '2026-03-09 00:00:00', 60, NULL, 'C', 'TEL', 5002, '1', '1303', '00', '0', "
             "60, 25, 15, 0, 60, NULL)",
             "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, TOTITENS, SITPGTO, CODDOC, NUMDOC, SERDOC, "
             "CODFIS, CST_ICMS, ORIGEM_ICMS, BASECALC, ALIQICMS, ICM, [Base PIS]) values "
             "(304, 'Nota Complementar', 'S', 8, '001', '01', '2026-03-10 00:00:00', '2026-03-10 00:00:00', 30, 30, 'P', 'TEL', 88, '1', '5303', "
             "'00', '0', 40, 25, 10, 30)",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    QByteArray bytes;
    // Not const, since the same month is generated again at the end with another PIS and COFINS
    // regime.
    QStringList linhas = Gerar(QDate(2026, 3, 1), &bytes);
    const QStringList d = Registros(linhas, "D");
    // One D001, three D100, two D190, one D130, two D195, two D197, three D500, two D590 and the
    // D990 make 17. The indexes below depend on it, so the test stops here if the number differs.
    ASSERT_EQ(d.size(), 17) << d.join(u'\n').toStdString();
    EXPECT_EQ(d[0], QStringLiteral("|D001|0|"));
    // The total of the items is null in this document, and the service value falls back to the
    // document's 150; the next D100 has both and shows 517 for the document and 500 for the
    // service.
    EXPECT_EQ(d[1], QStringLiteral("|D100|1|0|8|57|00|1||300|31260312345678000191570010000003001000003000|04032026|04032026|0||150|0|2|150|150|18|4|||||"))
        << "issued: the key of its batch, the ST it included in VL_NT, no cities";
    EXPECT_EQ(d[2], QStringLiteral("|D190|000|5353|12|150|150|18|0||"));
    EXPECT_EQ(d[3], QStringLiteral("|D100|1|0|8|08|00|1||301||05032026|05032026|||517|0|0|500|517|62,04|0|||||"));
    // Toll 12 and other charges 5 stand apart, and the last amount is the whole freight: 500 + 12
    // + 5 = 517.
    EXPECT_EQ(d[4], QStringLiteral("|D130|9||0|3550308|3106200|ABC1D23|500|0|0|12|5|517|MG|")) << "once, the sender's and the recipient's cities";
    EXPECT_EQ(d[5], QStringLiteral("|D190|000|5353|12|517|517|62,04|0||"));
    // The two rows of OB2 share one D195 and become two D197 under it, so rows are grouped by
    // observation before the adjustments are written.
    EXPECT_EQ(d[6], QStringLiteral("|D195|OB2|Frete|"));
    EXPECT_EQ(d[7], QStringLiteral("|D197|MG50000001|Primeiro||517|12|2,5|0|"));
    EXPECT_EQ(d[8], QStringLiteral("|D197|MG50000002|Segundo||517|12|1,5|0|"));
    EXPECT_EQ(d[9], QStringLiteral("|D195|OB3|Ordem|")) << "no adjustment, no D197";
    // The key is the 10th field and the 15 bars after it are empty fields, which keeps the
    // cancelled record at the 25 fields of the others.
    EXPECT_EQ(d[10], QStringLiteral("|D100|1|0||57|02|1||302|31260312345678000191570010000003021000003021|") + QString(15, u'|'));
    // Issue and entry dates differ on purpose, 7 and 8 March, to show which goes where. The
    // untaxed part is 1200 - 1000 = 200, and the OB3 of the document goes in the field before PIS.
    EXPECT_EQ(d[11], QStringLiteral("|D500|0|1|7|22|00|1||5001|07032026|08032026|1200|0|1200|200|||1000|250|OB3|16,5|76||1|"));
    EXPECT_EQ(d[12], QStringLiteral("|D590|000|1303|25|1200|1000|250|0|0|0||"));
    // The date of issue is kept as the 10th field and 14 empty ones follow, 24 in all as in a
    // valid D500.
    EXPECT_EQ(d[13], QStringLiteral("|D500|0|1||22|02|1||5002|09032026|") + QString(14, u'|')) << "cancelled";
    // The 1 after the escaped bar is the direction, so the two received bills drop out and only
    // the issued one is left.
    const QStringList d500 = Registros(linhas, "D500\\|1");
    ASSERT_EQ(d500.size(), 1);
    // The value is 30 and the ICMS base 40, so the untaxed part is held at 0 instead of going to
    // -10. PIS is 30 x 1.65 % = 0.495, rounded to 0,5, and COFINS 30 x 7.6 % = 2,28.
    EXPECT_EQ(d500[0], QStringLiteral("|D500|1|0|8|22|06|1||88|10032026|10032026|30||30|0|||40|10||0,5|2,28||1|"))
        << "complementary, below its base";
    EXPECT_EQ(Registros(linhas, "D990").value(0), QStringLiteral("|D990|%1|").arg(d.size()));
    for (const char *r : {"|9900|D100|3|", "|9900|D130|1|", "|9900|D190|2|", "|9900|D195|2|", "|9900|D197|2|", "|9900|D500|3|", "|9900|D590|2|"})
        EXPECT_TRUE(linhas.contains(QString::fromLatin1(r))) << r;
    // An 11-digit document goes in the CPF field and leaves the CNPJ one empty; the energy
    // supplier's 14 digits do the reverse.
    EXPECT_TRUE(linhas.contains(QStringLiteral("|0150|9|Carla Contadora|1058||98765432100||3106200||Rua C|3||Funcionários|"))) << "the consignee";
    // OB3 is used by a D195 and by a D500 but is described once, beside OB2.
    EXPECT_EQ(Registros(linhas, "0460").size(), 2);
    // Compared before the regime changes below, as the golden file holds the non-cumulative
    // amounts.
    CompararComEsperado(bytes, "EFDBlocoD.txt");

    // With 'S' the rates become 0.65 % and 3 %, so the same base of 1000 gives 6,5 and 30. The
    // second run writes over the first file and reuses the month's row.
    ModuloDados->Empresa.execute(QString::fromUtf8("update FILIAL set [CálculoPISCOFINS] = 'S'"));
    linhas = Gerar(QDate(2026, 3, 1));
    EXPECT_TRUE(Registros(linhas, "D500").value(0).contains(QStringLiteral("|OB3|6,5|30||1|"))) << Registros(linhas, "D500").value(0).toStdString();
}

// A fiscal printer with two day reductions in March 2026, in a branch of Espírito Santo (17 % a
// full rate): on the first day "1700", "AT", "1200", "F", "Canc" and "DESC" with a coupon of
// three items and a cancelled one, on the second "1800" with one coupon.
class CuponsEFD : public ServicosEFD {
protected:
    void SetUp() override
    {
        // The base rows come first: the branch updated below and customer 8 on the first coupon
        // are seeded there.
        ServicosEFD::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8("insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL, ECF_Modelo, [ECF_Série], ECF_Caixa) values "
                                                               "('ECF', 'Cupom fiscal', '2D', 'ECF-IF', 'BE091010100011200001', '001')"),
                                             false, &ModuloDados->Geral));
        // The numbers tie together. The first day's totalizers, 100 + 5 + 50 + 20 + 3 + 1, make
        // its gross sale of 179, and the grand total goes from 10179 to 10209 with the 30 of the
        // second day. VALOR, BASECALC and ICM are per unit: item 4001 is 2 x 50 = 100 with 2 x 8.5
        // = 17 of tax, which brings coupon 400 to 100 + 50 + 20 = 170. The cancelled coupon's 3
        // matches 'Canc'.
        for (const char *sql : {
                 "insert into [Municípios] ([CódigoIBGE], Cidade, UF) values (3205309, 'Vitória', 'ES'), (2927408, 'Salvador', 'BA')",
                 "update FILIAL set CIDADE = 'Vitória', ESTADO = 'ES'",
                 "insert into UNIDADE (CODIGO, DESCRICAO) values ('UN', 'Unidade'), ('CX', 'Caixa')",
                 "insert into REF (Numref, Ident, Unidade, CodICMS, Codipi, Origem, ICMS, TipoItemEFD) values "
                 "(10, 'Parafuso sextavado M8', 'UN', '00', '73181500', '0', 17, '00'), (11, 'Arruela lisa 8 mm', 'CX', '00', '73182200', '0', 12, '00'), "
                 "(12, 'Óleo lubrificante', 'UN', '60', '27101932', '0', 0, '00')",
                 "insert into Registro60M ([Emissão], Filial, Coddoc, ContadorInicioDia, ContadorFimDia, ContadorRZ, ContadorRO, VendaBruta, TotalizadorGeral) "
                 "values ('2026-03-02 00:00:00', '01', 'ECF', 10, 14, 101, 2, 179, 10179), ('2026-03-03 00:00:00', '01', 'ECF', 15, 15, 102, 2, 30, 10209)",
                 "insert into Registro60A ([Emissão], Filial, Coddoc, Ordem, [SituaçãoAlíquota], TotalizadorParcial) values "
                 "('2026-03-02 00:00:00', '01', 'ECF', 1, '1700', 100), ('2026-03-02 00:00:00', '01', 'ECF', 2, 'AT', 5), "
                 "('2026-03-02 00:00:00', '01', 'ECF', 3, '1200', 50), ('2026-03-02 00:00:00', '01', 'ECF', 4, 'F', 20), "
                 "('2026-03-02 00:00:00', '01', 'ECF', 5, 'Canc', 3), ('2026-03-02 00:00:00', '01', 'ECF', 6, 'DESC', 1), "
                 "('2026-03-03 00:00:00', '01', 'ECF', 1, '1800', 30)",
                 "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, TOTITENS, SITPGTO, CODDOC, NUMDOC, SERDOC, "
                 "CODFIS) values "
                 "(400, 'Venda', 'S', 8, '001', '01', '2026-03-02 00:00:00', '2026-03-02 00:00:00', 170, 170, 'P', 'ECF', 11, '', '5102'), "
                 "(401, 'Venda', 'S', NULL, '001', '01', '2026-03-02 00:00:00', '2026-03-02 00:00:00', 3, 3, 'C', 'ECF', 12, '', '5102'), "
                 "(402, 'Venda', 'S', NULL, '001', '01', '2026-03-03 00:00:00', '2026-03-03 00:00:00', 30, 30, 'P', 'ECF', 15, '', '5102')",
                 "insert into DOCRECIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, IPI, ALIQICMS, BASECALC, LF_SUBSTRB, ICM, CODFIS, CODICMS) values "
                 "(400, 4001, 10, 2, 50, 0, 17, 50, 0, 8.5, '5102', '00'), (400, 4002, 11, 1, 50, 0, 12, 50, 0, 6, '5102', '00'), "
                 "(400, 4003, 12, 1, 20, 0, 0, 0, 20, 0, '5405', '60'), (401, 4011, 10, 1, 3, 0, 17, 3, 0, 0.51, '5102', '00'), "
                 "(402, 4021, 10, 1, 30, 0, 18, 30, 0, 5.4, '5102', '00')",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
};

// The profile and the state decide the records under each reduction: C420 and C425 in profile
// B, C460 and C470 in profile A outside Bahia, C400, C405 and C490 always; each reduction lists
// the coupons of its own day.
TEST_F(CuponsEFD, RegistrosPorPerfilEEstado)
{
    struct Caso {
        const char *perfil, *uf;
        int c420, c425, c460, c470;
        const char *golden;
    };
    // In profile B, 7 is the six totalizers of the first day plus one of the second, and 4 is
    // three products plus one, the cancelled coupon giving none. In profile A, three coupons
    // include the cancelled one, while its item is missing from the four C470.
    const Caso casos[] = {
        {"A", "ES", 0, 0, 3, 4, "EFDCuponsPerfilA.txt"},
        {"B", "ES", 7, 4, 0, 0, "EFDCuponsPerfilB.txt"},
        {"C", "ES", 0, 0, 0, 0, nullptr},
        {"A", "BA", 0, 0, 0, 0, nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.perfil) + " " + c.uf);
        // City and state change together so that the branch stays consistent. The text is wrapped
        // in QByteArray because comparing two const char pointers would compare addresses.
        ModuloDados->Empresa.execute(QString::fromUtf8("update FILIAL set PerfilEFD = '%1', ESTADO = '%2', CIDADE = '%3'")
                                         .arg(QString::fromLatin1(c.perfil), QString::fromLatin1(c.uf),
                                              QString::fromUtf8(QByteArray(c.uf) == "BA" ? "Salvador" : "Vitória")));
        QByteArray bytes;
        const QStringList linhas = Gerar(QDate(2026, 3, 1), &bytes);
        EXPECT_EQ(Registros(linhas, "C400"), QStringList{QStringLiteral("|C400|2D|ECF-IF|BE091010100011200001|001|")});
        EXPECT_EQ(Registros(linhas, "C405"), (QStringList{QStringLiteral("|C405|02032026|2|101|14|10179|179|"), QStringLiteral("|C405|03032026|2|102|15|10209|30|")}));
        EXPECT_EQ(Registros(linhas, "C420").size(), c.c420);
        EXPECT_EQ(Registros(linhas, "C425").size(), c.c425);
        EXPECT_EQ(Registros(linhas, "C460").size(), c.c460);
        EXPECT_EQ(Registros(linhas, "C470").size(), c.c470);
        // The 17 % line shows quantity times unit values, 100 of base and 17 of tax. Had the
        // cancelled coupon been counted, it would read 103.
        EXPECT_EQ(Registros(linhas, "C490"),
                  (QStringList{QStringLiteral("|C490|000|5102|12|50|50|6||"), QStringLiteral("|C490|000|5102|17|100|100|17||"),
                               QStringLiteral("|C490|060|5405|0|20|0|0||"), QStringLiteral("|C490|000|5102|18|30|30|5,4||")}))
            << "by day, CST, CFOP and rate, the cancelled coupon out";
        EXPECT_EQ(Registros(linhas, "C001").value(0), QStringLiteral("|C001|0|"));
        EXPECT_EQ(Registros(linhas, "C990").value(0), QStringLiteral("|C990|%1|").arg(Registros(linhas, "C").size()));
        if (QByteArray(c.perfil) == "B") {
            // The ten lines right after the first C405: nine of totalizers and products, then the
            // first C490. The number in C420 runs over the taxed totalizers in order, so "1700" is
            // 1, "AT" 2 and "1200" 3, and it goes into the code 03T1200. Exempt, cancelled and
            // discount totals get no number, and a product follows the totalizer of its own rate.
            const QStringList dia1 = linhas.mid(linhas.indexOf(QStringLiteral("|C405|02032026|2|101|14|10179|179|")) + 1, 10);
            EXPECT_EQ(dia1, (QStringList{QStringLiteral("|C420|01T1700|100|1||"), QStringLiteral("|C425|10|2|UN|100|0|0|"),
                                         QStringLiteral("|C420|AT|5|2||"), QStringLiteral("|C420|03T1200|50|3||"), QStringLiteral("|C425|11|1|CX|50|0|0|"),
                                         QStringLiteral("|C420|F1|20|||"), QStringLiteral("|C425|12|1|UN|20|0|0|"), QStringLiteral("|C420|Can-T|3|||"),
                                         QStringLiteral("|C420|DT|1|||"), QStringLiteral("|C490|000|5102|12|50|50|6||")}))
                << "the full 17 % keeps its products; AT numbered, its code kept";
            EXPECT_TRUE(linhas.contains(QStringLiteral("|C420|01T1800|30|1||"))) << "numbered anew in each reduction";
        }
        if (QByteArray(c.perfil) == "A" && QByteArray(c.uf) == "ES") {
            EXPECT_TRUE(linhas.contains(QStringLiteral("|C460|2D|00|11|02032026|170|||12345678909|Maria Cliente|")));
            // Only the model, situation 02 and number remain, so the 3 of the cancelled coupon
            // doesn't appear here.
            EXPECT_TRUE(linhas.contains(QStringLiteral("|C460|2D|02|12|||||||"))) << "cancelled: no C470";
            EXPECT_TRUE(linhas.contains(QStringLiteral("|C470|12|1|0|UN|20|060|5405|0|0|0|")));
            // Looking at the line directly after the second reduction catches coupons listed by
            // month instead of by day: coupon 11 would then stand there in place of 15.
            const int z2 = linhas.indexOf(QStringLiteral("|C405|03032026|2|102|15|10209|30|"));
            EXPECT_EQ(linhas.value(z2 + 1), QStringLiteral("|C460|2D|00|15|03032026|30|||||")) << "the second day lists only its own coupon";
        }
        if (c.golden)
            CompararComEsperado(bytes, c.golden);
    }
}

// A coupon sold on a reduced base is summed in C490 at the rate it was really taxed at, with the
// document's observation, which block 0 then describes.
TEST_F(CuponsEFD, BaseReduzidaPelaAliquotaEfetivaComObservacao)
{
    // Item 4021 sells for 30 on a base of 18.33 with 3.3 of tax. The nominal rate is still 18, but
    // 3.3 / 30 is 11 %, and that is the rate C490 must show while the base stays 18,33.
    for (const char *sql : {"insert into OBSERV (CODOBS, DESCOBS) values ('OB7', 'Redução de base art. 70')",
                            "update DOCREC set CODOBS = 'OB7' where NUMINT = 402",
                            "update DOCRECIT set BASECALC = 18.33, ICM = 3.3 where ID_ITEM = 4021"})
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    const QStringList linhas = Gerar(QDate(2026, 3, 1), nullptr);
    EXPECT_TRUE(linhas.contains(QStringLiteral("|C490|000|5102|11|30|18,33|3,3|OB7|"))) << Registros(linhas, "C490").join(u'\n').toStdString();
    EXPECT_TRUE(linhas.contains(QString::fromUtf8("|0460|OB7|Redução de base art. 70|")));
    // the other day's coupons keep their nominal rates and no observation
    EXPECT_TRUE(linhas.contains(QStringLiteral("|C490|000|5102|12|50|50|6||")));
}

// A cancel while the reductions are written leaves no file and the older one whole.
TEST_F(CuponsEFD, CancelarNasReducoes)
{
    // An observer that cancels by throwing from inside the export. It knows the phase by its
    // title, compared with the third entry of FasesDaGeracao, so reordering that list would move
    // the cancel to another phase.
    class Cancela : public TAcompanhamentoEFD {
    public:
        void Fase(const QString &t) override { reducoes_ = t == FasesDaGeracao()[2]; }
        void Item() override
        {
            // The && keeps items of other phases from being counted, so the throw comes at the
            // third item reported during the reductions, with output already under way.
            if (reducoes_ && ++itens_ == 3)
                throw EAbort();
        }

    private:
        bool reducoes_ = false;
        int itens_ = 0;
    };
    // The month's row is inserted by hand because Gerar passes no observer and expects the export
    // to finish.
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into [ApuraçãoICMSEFD] ([NumApuração], Filial, DataInicial, DataFinal, SaldoCredorAnterior) "
                                                   "values (1, '01', '2026-03-01 00:00:00', '2026-03-31 00:00:00', 0)"));
    // Stands for the file of an earlier run at the very path the export will write to. It is
    // closed before the export so that its bytes are on disk and no handle is left open.
    QFile antigo(opcoes.Arquivo);
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("antigo");
    antigo.close();
    TOpcoesEFD o = opcoes;
    o.DataIni = QDate(2026, 3, 1);
    o.DataFim = QDate(2026, 3, 31);
    Cancela cancela;
    // The EAbort must reach the caller, not be turned into a result; the two checks after it then
    // look at what is left in the folder.
    EXPECT_THROW(ExecutarExportacaoEFD(ModuloDados->Empresa, o, &cancela, [](const QStringList &) { return true; }), EAbort);
    EXPECT_EQ(Ler(opcoes.Arquivo), QByteArray("antigo"));
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("EFD.TXT")}) << "no temporary file";
}

// Model-02 notes of one day in two series, each with a cancelled one: profile A writes each valid
// note with its items numbered and its totals, profile B one group per series with its own
// cancelled numbers, totals and products, profile C none.
TEST_F(ServicosEFD, NotasDeConsumidorPorPerfil)
{
    ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8("insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('NC', 'Nota de venda a consumidor', '02')"),
                                         false, &ModuloDados->Geral));
    // Note 500 is 2 x 10 + 1 x 5 = 25. Its third item, 4 x 1, is marked as a component and must
    // not show in any record, while 'N' and null both count as ordinary items. The discount of 0.5
    // is per unit, so it appears as 1 for the two pieces.
    for (const char *sql : {
             "insert into UNIDADE (CODIGO, DESCRICAO) values ('UN', 'Unidade'), ('CX', 'Caixa')",
             "insert into REF (Numref, Ident, Unidade, CodICMS, Codipi, Origem, ICMS, TipoItemEFD) values "
             "(10, 'Parafuso sextavado M8', 'UN', '00', '73181500', '0', 18, '00'), (11, 'Arruela lisa 8 mm', 'CX', '40', '73182200', '0', 0, '00'), "
             "(12, 'Porca M8', 'UN', '00', '73181600', '0', 18, '00')",
             "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, TOTITENS, SITPGTO, CODDOC, NUMDOC, SERDOC, "
             "CODFIS, DESCINC, PIS, COFINS) values "
             "(500, 'Venda', 'S', 8, '001', '01', '2026-03-02 00:00:00', '2026-03-02 00:00:00', 25, 25, 'P', 'NC', 31, 'D', '5102', 0, 0.41, 1.9), "
             "(501, 'Venda', 'S', NULL, '001', '01', '2026-03-02 00:00:00', '2026-03-02 00:00:00', 7, 7, 'C', 'NC', 32, 'D', '5102', 0, 0.12, 0.53), "
             "(502, 'Venda', 'S', NULL, '001', '01', '2026-03-02 00:00:00', '2026-03-02 00:00:00', 10, 10, 'P', 'NC', 8, 'E', '5102', 0, 0.17, 0.76), "
             "(503, 'Venda', 'S', NULL, '001', '01', '2026-03-02 00:00:00', '2026-03-02 00:00:00', 4, 4, 'C', 'NC', 9, 'E', '5102', 0, 0, 0)",
             "insert into DOCRECIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, IPI, ALIQICMS, BASECALC, ICM, CODFIS, CODICMS, Componente, DescontoItem) values "
             "(500, 5001, 10, 2, 10, 0, 18, 10, 1.8, '5102', '00', NULL, 0.5), (500, 5002, 11, 1, 5, 0, 0, 0, 0, '5102', '40', 'N', 0), "
             "(500, 5003, 12, 4, 1, 0, 18, 1, 0.18, '5102', '00', 'S', 0), (501, 5011, 10, 1, 7, 0, 18, 7, 1.26, '5102', '00', NULL, 0), "
             "(502, 5021, 10, 1, 10, 0, 18, 10, 1.8, '5102', '00', NULL, 0), (503, 5031, 11, 1, 4, 0, 0, 0, 0, '5102', '40', NULL, 0)",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    struct Caso {
        const char *perfil;
        QStringList linhas;
        const char *golden;
    };
    // The whole list of C3 lines is given, so order and absence are checked too. In profile B the
    // first group spans notes 31 to 32 and names 32 as cancelled, yet its 25 and its PIS of 0,41
    // leave out the 7 and 0,12 of that note. In profile A the items are numbered anew in each
    // note, and note 8, sold to no registered customer, has an empty CPF.
    const Caso casos[] = {
        {"A",
         {QStringLiteral("|C350|D||31|02032026|12345678909|25|25|0|0,41|1,9||"), QStringLiteral("|C370|1|10|2|UN|20|1|"),
          QStringLiteral("|C370|2|11|1|CX|5|0|"), QStringLiteral("|C390|000|5102|18|20|20|3,6|0||"), QStringLiteral("|C390|040|5102|0|5|0|0|0||"),
          QStringLiteral("|C350|E||8|02032026||10|10|0|0,17|0,76||"), QStringLiteral("|C370|1|10|1|UN|10|0|"),
          QStringLiteral("|C390|000|5102|18|10|10|1,8|0||")},
         "EFDNotasDeConsumidorPerfilA.txt"},
        {"B",
         {QStringLiteral("|C300|02|D||31|32|02032026|25|0,41|1,9||"), QStringLiteral("|C310|32|"), QStringLiteral("|C320|000|5102|18|20|20|3,6|0||"),
          QStringLiteral("|C321|10|2|UN|20|1|20|3,6|0|0|"), QStringLiteral("|C320|040|5102|0|5|0|0|0||"), QStringLiteral("|C321|11|1|CX|5|0|0|0|0|0|"),
          QStringLiteral("|C300|02|E||8|9|02032026|10|0,17|0,76||"), QStringLiteral("|C310|9|"), QStringLiteral("|C320|000|5102|18|10|10|1,8|0||"),
          QStringLiteral("|C321|10|1|UN|10|0|10|1,8|0|0|")},
         "EFDNotasDeConsumidorPerfilB.txt"},
        {"C", {}, nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.perfil);
        ModuloDados->Empresa.execute(QStringLiteral("update FILIAL set PerfilEFD = '%1'").arg(QString::fromLatin1(c.perfil)));
        QByteArray bytes;
        const QStringList linhas = Gerar(QDate(2026, 3, 1), &bytes);
        // For profile C the expected list is empty, so a single stray C3 line fails the
        // comparison.
        EXPECT_EQ(linhas.filter(QRegularExpression(QStringLiteral("^\\|C3"))), c.linhas);
        EXPECT_EQ(Registros(linhas, "C990").value(0), QStringLiteral("|C990|%1|").arg(Registros(linhas, "C").size()));
        if (c.golden)
            CompararComEsperado(bytes, c.golden);
    }
}

}
