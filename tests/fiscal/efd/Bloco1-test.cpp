// Block 1's first records from a real company database: 1010's answers across its cut-overs,
// the exports grouped by their data (nulls equal, other branches and periods apart), the fiscal
// credits with their uses, and the card operations as 1600 before 2022 and 1601 from then.
#include "fiscal/efd/blocos/Bloco1.h"
#include "fiscal/efd/blocos/SubApuracao.h"
#include "fiscal/efd/ExportacaoEFD.h"
#include "fiscal/efd/TabelasEFD.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"
#include "../sintegra/ArquivoGerado.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace bloco_1_teste {

using namespace fiscal::efd;
using namespace arquivo_gerado;

// Each test seeds rows in the connected company database, runs the real export through Gerar and
// checks the text lines it wrote. SetUp leaves what the tests share: people, branches, products
// and the options. The helpers then add one period's data, which must be in place before Gerar is
// called, because the export reads it from the database. Branch 01 is the one exported; rows of
// branch 02 are there to show up in the output if a query forgets to filter by branch.
class Bloco1NoArquivo : public ModuloConectado {
protected:
    void SetUp() override
    {
        // A skip or a fatal failure in the base SetUp returns from that function alone, so control
        // comes back here. Without the check below, the inserts would go on through ModuloDados
        // with no usable connection behind it.
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // These tables are reached through the Geral connection, the company's own through Empresa
        // further down. A failed insert ends SetUp through ASSERT_TRUE, and the test body is then
        // not run. The literals hold accented table and column names, hence fromUtf8.
        for (const char *sql : {
                 "insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, INSCEST, ESTADO, CIDADE, ENDERECO, NUMERO, BAIRRO, PAIS) values "
                 "(7, 'Importadora do Porto', '11222333000181', '0620001234', 'SP', 'São Paulo', 'Rua Um', '10', 'Sé', 'Brasil'), "
                 "(8, 'Operadora de Cartões', '22333444000105', '0620005678', 'MG', 'Belo Horizonte', 'Rua B', '2', 'Centro', 'Brasil'), "
                 "(9, 'Intermediadora Nove', '33444555000109', '', 'MG', 'Belo Horizonte', 'Rua C', '3', 'Centro', 'Brasil')",
                 "insert into DOCUMENT (CODDOC, DESCDOC, MODFISCAL) values ('NFE', 'Nota fiscal eletrônica', '55')",
                 "insert into [Municípios] ([CódigoIBGE], Cidade, UF) values (3106200, 'Belo Horizonte', 'MG'), (3550308, 'São Paulo', 'SP')",
                 "insert into [País] ([Código], Nome) values (1058, 'Brasil')",
             })
            ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8(sql), false, &ModuloDados->Geral));
        // FILIAL is emptied first, so that the two branches inserted here are the whole table
        // whatever the database came with. LOCAL ties place 001 to branch 01 and 002 to branch 02,
        // and the documents inserted later keep to that pairing.
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTAB, INCEST, ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, ESTADO, PerfilEFD, AtividadeEFD) values "
                 "('01', 'Loja', '000191', '0623079040081', 'Rua dos Goitacazes', '15', 'Centro', '30190050', 'Belo Horizonte', 'MG', 'A', '1'), "
                 "('02', 'Depósito', '000272', '1860001230099', 'Avenida João César', '400', 'Industrial', '32210000', 'Belo Horizonte', 'MG', "
                 "'A', '1')",
                 "update PEMPRESA set CGC = '12345678000191', RAZAO_SOC = 'Tessela Comércio Exterior Ltda'",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Loja', '01'), ('002', 'Depósito', '02')",
                 "insert into UNIDADE (CODIGO, DESCRICAO) values ('UN', 'Unidade')",
                 "insert into REF (Numref, Ident, Unidade, CodICMS, Codipi, Origem, ICMS, TipoItemEFD) values "
                 "(10, 'Café em grãos', 'UN', '41', '09011110', '0', 0, '00'), (11, 'Café torrado', 'UN', '41', '09012100', '0', 0, '00')",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
        // The dates are left out on purpose: Mes fills them in on a copy, so one test can export
        // several periods from the same base options.
        opcoes.Filial = QStringLiteral("01");
        opcoes.Contabilista = QStringLiteral("8");
        opcoes.Arquivo = pasta.filePath(QStringLiteral("EFD.TXT"));
    }

    // Runs one statement on the company database with its values bound by name. Binding lets a
    // QVariant carry a null or a date without being written into the SQL text. With the default
    // empty list the statement runs as it stands.
    void Executar(const QString &sql, const std::vector<std::pair<QString, QVariant>> &p = {})
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        for (const auto &[n, v] : p)
            d.paramByName(n).setValue(v);
        d.execSQL();
    }

    // Gives the options of the month that starts at inicio, which must be a first day: 2012-07-01
    // goes to 2012-08-01 and back one day to 2012-07-31. From 2012-01-31 the same steps would end
    // on 2012-02-28, since addMonths stops at the last day of a shorter month.
    TOpcoesEFD Mes(QDate inicio) const
    {
        TOpcoesEFD o = opcoes;
        o.DataIni = inicio;
        o.DataFim = inicio.addMonths(1).addDays(-1);
        return o;
    }

    // The ICMS apuração of the period (the run needs it), with its card rows when told.
    void Apuracao(const TOpcoesEFD &o, int numero, bool cartoes = false)
    {
        // The period is stored as midnight of its first and last days, the same form Credito uses.
        // The number has to differ between apurações that stay in the table together; it is also
        // what joins the card row below to its period.
        Executar(QString::fromUtf8("insert into [ApuraçãoICMSEFD] ([NumApuração], Filial, DataInicial, DataFinal) values (:N, :F, :I, :Fim)"),
                 {{QStringLiteral("N"), numero},
                  {QStringLiteral("F"), o.Filial},
                  {QStringLiteral("I"), QDateTime(o.DataIni, QTime(0, 0))},
                  {QStringLiteral("Fim"), QDateTime(o.DataFim, QTime(0, 0))}});
        // One row serves both layouts. Before 2022 it comes out as 1600 with participant 8 and the
        // amounts 1500,5 and 320; from 2022 as 1601 with participants 8 and 9 and the amounts
        // 1820,5, 0 and 12,3. The two sets of amounts differ, so a mix-up between the columns
        // would show.
        if (cartoes)
            Executar(QString::fromUtf8("insert into [ApuraçãoICMSEFD1600] ([NumApuração], Cadastro, Tot_Credito, Tot_Debito, Intermediario, Tot_VS, "
                                       "Tot_ISS, Tot_Outros) values (:N, 8, 1500.5, 320, 9, 1820.5, 0, 12.3)"),
                     {{QStringLiteral("N"), numero}});
    }

    // Three exports averbated in July 2012: two with the same data (one without a registration
    // date, which is null in both), one of its own; and the same data at the other branch and
    // in another month, which stay out.
    void Exportacoes()
    {
        // Documents 21 and 22 agree in each export column and differ in number, date and value, so
        // they must fall into one group. Document 23 has two items, the second with value 0, which
        // still has to be listed. Documents 24 and 25 repeat the data of the first group, so
        // nothing but the branch or the averbation month can keep them out.
        for (const char *sql : {
                 "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, TOTITENS, SITPGTO, CODDOC, NUMDOC, "
                 "SERDOC, CODFIS, TipoDocExportacao, DeclaracaoExportacao, DataDeclaracao, NaturezaExportacao, RegistroExportacao, DataRegistro, "
                 "ConhecimentoEmbarque, DataConhecimento, DataAverbacao, TipoConhecimento, PaisDestino) values "
                 "(21, 'Venda', 'S', 7, '001', '01', '2012-07-02 00:00:00', '2012-07-02 00:00:00', 1000, 1000, 'P', 'NFE', 501, '1', '7101', "
                 "'0', '1200012345', '2012-07-03 00:00:00', '0', '120700001', null, 'BL-77', '2012-07-05 00:00:00', '2012-07-10 00:00:00', "
                 "'01', '0249'), "
                 "(22, 'Venda', 'S', 7, '001', '01', '2012-07-04 00:00:00', '2012-07-04 00:00:00', 500, 500, 'P', 'NFE', 502, '1', '7101', "
                 "'0', '1200012345', '2012-07-03 00:00:00', '0', '120700001', null, 'BL-77', '2012-07-05 00:00:00', '2012-07-10 00:00:00', "
                 "'01', '0249'), "
                 "(23, 'Venda', 'S', 7, '001', '01', '2012-07-06 00:00:00', '2012-07-06 00:00:00', 800, 800, 'P', 'NFE', 503, '1', '7101', "
                 "'1', '1200099999', '2012-07-07 00:00:00', '1', '120700009', '2012-07-08 00:00:00', 'BL-78', '2012-07-08 00:00:00', "
                 "'2012-07-09 00:00:00', '02', '0158'), "
                 "(24, 'Venda', 'S', 7, '002', '02', '2012-07-04 00:00:00', '2012-07-04 00:00:00', 900, 900, 'P', 'NFE', 90, '1', '7101', "
                 "'0', '1200012345', '2012-07-03 00:00:00', '0', '120700001', null, 'BL-77', '2012-07-05 00:00:00', '2012-07-10 00:00:00', "
                 "'01', '0249'), "
                 "(25, 'Venda', 'S', 7, '001', '01', '2012-08-04 00:00:00', '2012-08-04 00:00:00', 900, 900, 'P', 'NFE', 504, '1', '7101', "
                 "'0', '1200012345', '2012-07-03 00:00:00', '0', '120700001', null, 'BL-77', '2012-07-05 00:00:00', '2012-08-01 00:00:00', "
                 "'01', '0249')",
                 "insert into DOCRECIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, CODFIS, CODICMS) values (21, 1, 10, 10, 100, '7101', '41'), "
                 "(22, 2, 11, 5, 100, '7101', '41'), (23, 3, 10, 8, 100, '7101', '41'), (23, 4, 11, 1, 0, '7101', '41'), "
                 "(24, 5, 10, 9, 100, '7101', '41'), (25, 6, 10, 9, 100, '7101', '41')",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }

    // Stores one fiscal credit for the period of o. The branch is a parameter of its own, so that
    // a row can be given to a branch other than the exported one. The amounts are QVariant because
    // a null column is one of the cases: it has to come out as 0.
    void Credito(const TOpcoesEFD &o, int id, const QString &filial, QVariant anterior, QVariant apropriado, QVariant recebido)
    {
        Executar(QStringLiteral("insert into EFDICMSCreditosFiscais (ID, Filial, DataInicial, DataFinal, COD_AJ_APUR, SLD_CRED, CRED_APR, "
                                "CRED_RECEB) values (:ID, :F, :I, :Fim, 'MG020001', :S, :A, :R)"),
                 {{QStringLiteral("ID"), id},
                  {QStringLiteral("F"), filial},
                  {QStringLiteral("I"), QDateTime(o.DataIni, QTime(0, 0))},
                  {QStringLiteral("Fim"), QDateTime(o.DataFim, QTime(0, 0))},
                  {QStringLiteral("S"), anterior},
                  {QStringLiteral("A"), apropriado},
                  {QStringLiteral("R"), recebido}});
    }

    QStringList Gerar(const TOpcoesEFD &o)
    {
        // The callback is the operator's answer when the export has something to ask, and true
        // lets the file be written.
        const TResultadoEFD r = ExecutarExportacaoEFD(ModuloDados->Empresa, o, nullptr, [](const QStringList &) { return true; });
        // A function that returns a value cannot use the ASSERT macros, so a refusal is recorded
        // here and the reading goes on. The export's message is printed because the comparisons
        // that follow would not tell the cause.
        EXPECT_NE(r.desfecho, TDesfechoEFD::Recusado) << r.mensagem.toStdString();
        QStringList l;
        // Keeps the block's own lines and block 9's counts of them, in file order. The tests rely
        // on that order: 1001 is at index 0, 1010 at index 1 when the period has it, and the 9900
        // lines come last.
        for (const QString &x : LinhasDoArquivo(Ler(o.Arquivo)))
            if (x.startsWith(u"|1") || x.startsWith(QStringLiteral("|9900|1")))
                l << x;
        return l;
    }

    // The lines of one record, block 9's count of it apart.
    static QStringList De(const QStringList &linhas, const char *registro)
    {
        // The code is matched with both of its bars and at the start of the line, so the same
        // digits inside a later field do not count. The order of the file is kept, which lets a
        // test compare the result with an ordered list.
        QStringList l;
        for (const QString &x : linhas)
            if (x.startsWith(QStringLiteral("|%1|").arg(QString::fromLatin1(registro))))
                l << x;
        return l;
    }

    // The folder lives as long as the fixture object, one per test, and is deleted with it. Runs
    // within one test write to the same path, so the file holds the last run and must be read
    // before the next one.
    QTemporaryDir pasta;
    TOpcoesEFD opcoes;
};

// 1010 from July 2012 (nine answers), twelve in 2019, thirteen from 2020; IND_EXP, IND_CCRF and
// IND_CART from the period's rows; nothing before July 2012, also in block 9.
TEST_F(Bloco1NoArquivo, QuestionarioNosCortes)
{
    // Here esperado is the start of the block and not the whole of it: the later cases stop before
    // 1990 and the 9900 lines.
    struct Caso {
        QDate inicio;
        bool cartoes;
        QStringList esperado;
    };
    // The two cases of June 2012 differ by the card row alone: without it the block has no data,
    // 1001 says 1 and 1990 counts 2 lines; with it 1001 says 0 and 1990 counts 3. December 2021
    // and January 2022 stand on either side of the change from 1600 to 1601, with the same stored
    // row behind both.
    const Caso casos[] = {
        {QDate(2012, 6, 1), false, {QStringLiteral("|1001|1|"), QStringLiteral("|1990|2|"), QStringLiteral("|9900|1001|1|"), QStringLiteral("|9900|1990|1|")}},
        {QDate(2012, 6, 1), true,
         {QStringLiteral("|1001|0|"), QStringLiteral("|1600|8|1500,5|320|"), QStringLiteral("|1990|3|"), QStringLiteral("|9900|1001|1|"),
          QStringLiteral("|9900|1600|1|"), QStringLiteral("|9900|1990|1|")}},
        {QDate(2019, 5, 1), false, {QStringLiteral("|1001|0|"), QStringLiteral("|1010|N|N|N|N|N|N|N|N|N|N|N|N|")}},
        {QDate(2020, 3, 1), true, {QStringLiteral("|1001|0|"), QStringLiteral("|1010|N|N|N|N|N|N|S|N|N|N|N|N|N|"), QStringLiteral("|1600|8|1500,5|320|")}},
        {QDate(2021, 12, 1), true, {QStringLiteral("|1001|0|"), QStringLiteral("|1010|N|N|N|N|N|N|S|N|N|N|N|N|N|"), QStringLiteral("|1600|8|1500,5|320|")}},
        {QDate(2022, 1, 1), true,
         {QStringLiteral("|1001|0|"), QStringLiteral("|1010|N|N|N|N|N|N|S|N|N|N|N|N|N|"), QStringLiteral("|1601|8|9|1820,5|0|12,3|")}},
    };
    int numero = 0;
    for (const Caso &c : casos) {
        ++numero;
        const TOpcoesEFD o = Mes(c.inicio);
        // The card rows carry the number of their apuração, so they go before it. Clearing both
        // tables leaves each case with its own period and no cards from the case before.
        Executar(QString::fromUtf8("delete from [ApuraçãoICMSEFD1600]"));
        Executar(QString::fromUtf8("delete from [ApuraçãoICMSEFD]"));
        Apuracao(o, numero, c.cartoes);
        const QStringList l = Gerar(o);
        // When the block has fewer lines than expected, mid returns what there is, and the
        // comparison fails with the lines printed instead of reading past the end.
        EXPECT_EQ(l.mid(0, c.esperado.size()), c.esperado) << c.inicio.toString(Qt::ISODate).toStdString() << "\n" << l.join(u'\n').toStdString();
        // The case list shows 1010 itself, and this shows its count in block 9. The expectation
        // comes from Tem1010, so the start of the record is not written a second time here.
        EXPECT_EQ(l.filter(QStringLiteral("|9900|1010|")).size(), Tem1010(c.inicio) ? 1 : 0);
    }
}

// Exports, a fiscal credit with and one without uses, and the card rows of July 2012, byte for
// byte.
TEST_F(Bloco1NoArquivo, ExportacoesCreditosECartoes)
{
    const TOpcoesEFD o = Mes(QDate(2012, 7, 1));
    Apuracao(o, 1, true);
    Exportacoes();
    // Credit 1 has no use: 100 + 50 + 0 leaves 150. Credit 2 has a null in the middle, taken as 0:
    // 1000 + 0 + 25,5 less the 500,25 used below leaves 525,25.
    Credito(o, 1, QStringLiteral("01"), 100, 50, 0);
    Credito(o, 2, QStringLiteral("01"), 1000, QVariant(), 25.5);
    Credito(o, 3, QStringLiteral("02"), 9, 9, 9); // another branch's
    // ID_1200 joins a use to its credit, here both to credit 2: 300 + 200,25 = 500,25. The first
    // has a document key and the second has none, and in 2012 neither line may show a key field.
    Executar(QStringLiteral("insert into EFDICMSCreditosFiscaisUtilizados (ID_1200, TIPO_UTIL, NR_DOC, VL_CRED_UTIL, CHV_DOC) values "
                            "(2, '0', '1234', 300, '31120712345678000191550010000005011000005011'), (2, '2', '77', 200.25, null)"));
    const QStringList l = Gerar(o);
    // The first two answers turn to S with the exports and the credits, and the seventh with the
    // card row, which alone gave S there in the cut-over test. If the line were missing, value
    // would give an empty string and the check would fail without a crash.
    EXPECT_EQ(l.value(1), QStringLiteral("|1010|S|S|N|N|N|N|S|N|N|"));
    // Document 23 was averbated on 9 July and the group of 21 and 22 on 10 July, so the higher
    // number comes first. Its registration number and date are stored but come out empty, because
    // its document type is 1; the group of type 0 shows its number and leaves the null date empty.
    EXPECT_EQ(De(l, "1100"),
              (QStringList{QStringLiteral("|1100|1|1200099999|07072012|1|||BL-78|08072012|09072012|02|0158|"),
                           QStringLiteral("|1100|0|1200012345|03072012|0|120700001||BL-77|05072012|10072012|01|0249|")}))
        << "by the day of averbation; the registration only of a declaration (\"0\")";
    // One line per item: one of document 21, one of 22 and two of 23, including the item with
    // value 0.
    EXPECT_EQ(De(l, "1105").size(), 4) << "both documents of one export data, no other branch's or month's";
    EXPECT_TRUE(l.contains(QStringLiteral("|1200|MG020001|100|50|0|0|150|"))) << "no use: nothing used, and no 1210 under it";
    EXPECT_TRUE(l.contains(QStringLiteral("|1200|MG020001|1000|0|25,5|500,25|525,25|")));
    EXPECT_EQ(De(l, "1210"), (QStringList{QStringLiteral("|1210|0|1234|300|"), QStringLiteral("|1210|2|77|200,25|")}))
        << "four fields before 2017";
    // The checks above name the record that went wrong; this one compares the whole file, so a
    // change in another block or in a total also fails.
    CompararComEsperado(Ler(o.Arquivo), "EFDBloco1.txt");
}

// January 2017 is the first month in which 1210 carries the document key as a fifth field. The
// July 2012 test stores a key too and expects it left out, so the two tests together fix the
// cut-over to the period and not to the data.
TEST_F(Bloco1NoArquivo, UsoComChaveDesde2017)
{
    const TOpcoesEFD o = Mes(QDate(2017, 1, 1));
    Apuracao(o, 1);
    // The balance is 100 + 0 + 0 − 30 = 70, and 1200 has the same fields as in 2012: the cut-over
    // touches 1210 alone.
    Credito(o, 1, QStringLiteral("01"), 100, 0, 0);
    Executar(QStringLiteral("insert into EFDICMSCreditosFiscaisUtilizados (ID_1200, TIPO_UTIL, NR_DOC, VL_CRED_UTIL, CHV_DOC) values "
                            "(1, '0', '1234', 30, '31170112345678000191550010000005011000005011')"));
    const QStringList l = Gerar(o);
    EXPECT_EQ(De(l, "1200"), QStringList{QStringLiteral("|1200|MG020001|100|0|0|30|70|")});
    EXPECT_EQ(De(l, "1210"), QStringList{QStringLiteral("|1210|0|1234|30|31170112345678000191550010000005011000005011|")});
}

// 1920's balance and the computed amounts' form.
TEST(SubApuracaoDoICMS, SaldoEFormaGeral)
{
    // The first row gives 1000 − 500 − 100 = 400, less deductions of 50 = 350 to pay. The second
    // is negative, 100 − 300 = −200: the balance is 0, 200 is carried forward, and the deduction
    // of 20 does not raise it to 220. The third is exactly zero and leaves nothing on either side.
    const std::tuple<double, double, double, double, const char *, const char *, const char *> casos[] = {
        {1000, 500, 100, 50, "400", "350", "0"},
        {100, 300, 0, 20, "0", "0", "200"},
        {100, 100, 0, 0, "0", "0", "0"},
        {1234.56, 0, 0, 1000, "1234,56", "234,56", "0"},
    };
    for (const auto &[debitos, creditos, anterior, deducoes, saldo, recolher, transportar] : casos) {
        // The four arguments are all doubles, so swapping two of them would still compile; the
        // unequal amounts of the first row are what would reveal it.
        const TSaldoDaSubApuracao r = SaldoDaSubApuracao(debitos, creditos, anterior, deducoes);
        // The results are compared as the text the file would show. That tests the decimal comma
        // as well, and keeps the binary rounding of 1234.56 − 1000 out of the comparison.
        EXPECT_EQ(NumeroGeral(r.saldo), QString::fromLatin1(saldo)) << debitos << " " << creditos;
        EXPECT_EQ(NumeroGeral(r.recolher), QString::fromLatin1(recolher)) << debitos << " " << creditos;
        EXPECT_EQ(NumeroGeral(r.credorTransportar), QString::fromLatin1(transportar)) << debitos << " " << creditos;
    }
    // An amount of eleven whole digits goes over to the exponent form, still with a decimal comma,
    // and loses its last digits. The test holds this form as it is, so changing the number of
    // digits in NumeroGeral fails here.
    EXPECT_EQ(NumeroGeral(12345678901.0), QStringLiteral("1,23456789e+10"));
}

// Adds the sub-apuração's data to what the block 1 fixture offers. Preparar stores the rows and
// ComSubApuracao asks for the records; the two are separate so that a test can have the data
// without the request, or the request without the data.
class SubApuracaoNoArquivo : public Bloco1NoArquivo {
protected:
    // The sub-apuração of the period with its stored adjustments, processes, documents, values and
    // obligations; a sale whose observations are a debit and a credit of its own, and a cancelled
    // one whose observation counts nowhere.
    void Preparar(const TOpcoesEFD &o)
    {
        // This takes apuração number 1, so a test that adds a second period must give it another
        // number.
        Apuracao(o, 1);
        // The fifth day of the period, as text for the SQL literals: for March 2017 it is
        // 2017-03-05. The documents therefore follow the period passed in, and the same rows serve
        // March 2016.
        const QString dia = o.DataIni.addDays(4).toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
        Executar(QString::fromUtf8("insert into [ApuraçãoICMSEFDSA] (id, Filial, DataInicial, DataFinal, SaldoCredorAnterior) values (5, :F, :I, :Fim, 100)"),
                 {{QStringLiteral("F"), o.Filial},
                  {QStringLiteral("I"), QDateTime(o.DataIni, QTime(0, 0))},
                  {QStringLiteral("Fim"), QDateTime(o.DataFim, QTime(0, 0))}});
        // Adjustment 51 belongs to sub-apuração 5, and the process and the stored document hang on
        // 51, while the declared values and the obligations hang on 5 itself. In a text with
        // several %1, one arg call fills them all, so both sales get the same day for issue and
        // exit.
        for (const QString &sql : {
                 QString::fromUtf8("insert into [ApuraçãoICMSEFDSAIT] (id, [idApuração], CodAjuste, ComplementoAjuste, ValorAjuste) values "
                                   "(51, 5, 'MG040001', 'Dedução do período', 50)"),
                 QString::fromUtf8("insert into [ApuraçãoICMSEFDSAProcs] ([IdSAIT], [NúmeroDA], [NúmeroProc], Origem, [DescriçãoProcesso], "
                                   "[DescriçãoComplementar]) values (51, 'DA-1', 'PTA-9', '0', 'Regime especial', 'Complemento')"),
                 QString::fromUtf8("insert into [ApuraçãoICMSEFDSADocs] ([idSAIT], NumEmitente, CodDocFiscal, [Série], [SubSérie], [Número], [Emissão], "
                                   "ItemNumref, ValorAjuste, CHV_DOCe) values (51, 7, '55', '2', '', 88, '%1', 11, 50, "
                                   "'31170311222333000181550020000000881000000880')")
                     .arg(dia),
                 QString::fromUtf8("insert into [ApuraçãoICMSEFDSAITValDec] ([idApuração], CodInfoAdicional, Valor, [DescriçãoComplementar]) values "
                                   "(5, 'MG000001', 12.5, 'Valor declaratório')"),
                 QString::fromUtf8("insert into [ApuraçãoICMSEFDSAITOpProp] ([idApuração], CodOR, ValorOR, VencimentoOR, CodReceita, [NúmeroProc], Origem, "
                                   "[DescriçãoProcesso], [DescriçãoComplementar], [MêsReferência]) values "
                                   "(5, '000', 350, '%1', '121-4', '', '1', 'Sem processo', 'Obrigação', '032017')")
                     .arg(o.DataFim.addDays(9).toString(Qt::ISODate) + QStringLiteral(" 00:00:00")),
                 QStringLiteral("update REF set [AlíquotaEfetivaICMSOpInterna] = 15, [AlíquotaEfetivaICMSOpInterestadual] = 12 where NUMREF = 10"),
                 QStringLiteral("insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, Chave) values (701, '5', '31170312345678000191550010000006011000006010')"),
                 QString::fromUtf8("insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, TOTITENS, SITPGTO, CODDOC, "
                                   "NUMDOC, SERDOC, CODFIS, ID_DADOSNFE20) values "
                                   "(31, 'Venda', 'S', 7, '001', '01', '%1', '%1', 10000, 10000, 'P', 'NFE', 601, '1', '5102', 701), "
                                   "(32, 'Venda', 'S', 7, '001', '01', '%1', '%1', 5000, 5000, 'C', 'NFE', 602, '1', '5102', null)")
                     .arg(dia),
                 QStringLiteral("insert into DOCRECIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, CODFIS, CODICMS, ALIQICMS, BASECALC, ICM) values "
                                "(31, 31, 10, 1, 10000, '5102', '00', 18, 10000, 1800), (32, 32, 10, 1, 5000, '5102', '00', 18, 5000, 900)"),
                 QString::fromUtf8("insert into [ObservaçãoFiscalREC] (NUMINT, [Observação], CodAjuste, BaseICMS, [AlíquotaICMS], ValorICMS, ItemNumref) values "
                                   "(31, 'OB1', 'MG23000001', 10000, 18, 1000, 10), (31, 'OB2', 'MG53000001', 0, 0, 200, 10), "
                                   "(32, 'OB1', 'MG23000001', 5000, 18, 999, 10)"),
             })
            Executar(sql);
    }
    // Sets the request on the options and stores nothing; a period without rows from Preparar is
    // refused.
    TOpcoesEFD ComSubApuracao(QDate inicio) const
    {
        TOpcoesEFD o = Mes(inicio);
        o.SubApuracao = true;
        return o;
    }
};

// Not asked: none of the group, also in block 9; asked for a period without it: refused.
TEST_F(SubApuracaoNoArquivo, SoQuandoPedidaERecusadaSemDados)
{
    // The rows exist and the request is missing, so the empty result below can come from the
    // option alone and not from a lack of data.
    TOpcoesEFD o = Mes(QDate(2017, 3, 1));
    Preparar(o);
    const QStringList sem = Gerar(o);
    // The pattern covers 1900 to 1929, on their own lines or counted by 9900. It stops short of
    // 1990, the block's closing line, which is present in any case.
    EXPECT_TRUE(sem.filter(QRegularExpression(QStringLiteral("^\\|(9900\\|)?19[0-2][0-9]\\|"))).isEmpty()) << sem.join(u'\n').toStdString();
    const TOpcoesEFD outroMes = ComSubApuracao(QDate(2017, 4, 1));
    // April gets its ICMS apuração, so the refusal can be about the sub-apuração alone. The export
    // is then called directly, because Gerar would report a refusal as a failure.
    Apuracao(outroMes, 2);
    const TResultadoEFD r = ExecutarExportacaoEFD(ModuloDados->Empresa, outroMes, nullptr, [](const QStringList &) { return true; });
    EXPECT_EQ(r.desfecho, TDesfechoEFD::Recusado);
    EXPECT_EQ(r.mensagem, QString::fromUtf8("Os dados da Sub-Apuração do ICMS desta filial para este período não foram encontrados"));
}

// The stored group and the presumed credit, their balance as the layout asks: debits 1000,
// credits 200 and the credit 300, 100 brought forward, deductions 50.
TEST_F(SubApuracaoNoArquivo, GrupoComOCreditoPresumido)
{
    const TOpcoesEFD o = ComSubApuracao(QDate(2017, 3, 1));
    Preparar(o);
    QStringList l = Gerar(o);
    EXPECT_EQ(De(l, "1900"), QStringList{QString::fromUtf8("|1900|3|Apuração do ICMS; Estorno de débitos para ajuste de apuração ICMS|")});
    EXPECT_EQ(De(l, "1910"), QStringList{QStringLiteral("|1910|01032017|31032017|")});
    // The balance is 1000 − 200 − 300 − 100 = 400, and 400 − 50 = 350 to pay. The presumed credit
    // of 300 is 10000 at 18 − 15 = 3 percent, the 15 being the product's effective rate for an
    // internal operation; the interstate rate of 12 would have given 600.
    EXPECT_EQ(De(l, "1920"), QStringList{QStringLiteral("|1920|1000|0|0|200|300|0|100|400|50|350|0|0|")});
    EXPECT_EQ(De(l, "1921"), (QStringList{QString::fromUtf8("|1921|MG040001|Dedução do período|50|"),
                                          QString::fromUtf8("|1921|MG020002|Crédito presumido - RET ePTA 31700842917-53|300|")}));
    EXPECT_EQ(De(l, "1922"), QStringList{QStringLiteral("|1922|DA-1|PTA-9|0|Regime especial|Complemento|")});
    // The calculated item takes its key from the NFe row joined by 701, and its series 1 is padded
    // to 001, while the stored item keeps its series 2 as typed.
    EXPECT_EQ(De(l, "1923"), (QStringList{QStringLiteral("|1923|7|55|2||88|05032017|11|50|31170311222333000181550020000000881000000880|"),
                                          QStringLiteral("|1923|7|55|001||601|05032017|10|300|31170312345678000191550010000006011000006010|")}))
        << "the stored item under its adjustment, the calculated one after; the cancelled sale in neither";
    EXPECT_EQ(De(l, "1925"), QStringList{QString::fromUtf8("|1925|MG000001|12,5|Valor declaratório|")});
    // The stored row has an origin and a process description, but an empty process number leaves
    // all three fields empty. The due date is nine days after 31 March.
    EXPECT_EQ(De(l, "1926"), QStringList{QString::fromUtf8("|1926|000|350|09042017|121-4||||Obrigação|032017|")}) << "no process: no origin";
    EXPECT_TRUE(l.contains(QStringLiteral("|9900|1923|2|")));
    EXPECT_TRUE(l.contains(QStringLiteral("|9900|1921|2|")));

    // a sample sent out (CFOP 5949): its item is listed but adds no credit
    for (const char *sql : {
             "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, TOTITENS, SITPGTO, CODDOC, NUMDOC, SERDOC, "
             "CODFIS) values (33, 'Remessa', 'S', 7, '001', '01', '2017-03-20 00:00:00', '2017-03-20 00:00:00', 1000, 1000, 'P', 'NFE', 603, '12', '5949')",
             "insert into DOCRECIT (NUMINT, ID_ITEM, NUMREF, QTDE, VALOR, CODFIS, CODICMS, ALIQICMS, BASECALC, ICM) values "
             "(33, 33, 10, 1, 1000, '5949', '00', 18, 1000, 180)",
             "insert into [ObservaçãoFiscalREC] (NUMINT, [Observação], CodAjuste, BaseICMS, [AlíquotaICMS], ValorICMS, ItemNumref) values "
             "(33, 'OB1', 'MG23000001', 1000, 18, 180, 10)",
         })
        Executar(QString::fromUtf8(sql));
    // The second run works on the rows of the first plus document 33, so the differences below
    // come from that document alone.
    l = Gerar(o);
    // The debits grow by 180 to 1180 while the presumed credit stays at 300: 1180 − 200 − 300 −
    // 100 = 580, and 530 after the deductions. Had the item added its 30, the balance would be
    // 550.
    EXPECT_EQ(De(l, "1920"), QStringList{QStringLiteral("|1920|1180|0|0|200|300|0|100|580|50|530|0|0|")});
    // The item's own credit is 1000 at 3 percent = 30. Its key is empty because the document has
    // no NFe row, and series 12 becomes 012.
    EXPECT_TRUE(l.contains(QStringLiteral("|1923|7|55|012||603|20032017|10|30||"))) << De(l, "1923").join(u'\n').toStdString();
}

// Before 2017 a document item has no key field.
TEST_F(SubApuracaoNoArquivo, ItensSemChaveAntesDe2017)
{
    const TOpcoesEFD o = ComSubApuracao(QDate(2016, 3, 1));
    Preparar(o);
    const QStringList l = Gerar(o);
    // Ten bars enclose nine fields, the record code among them; with the key of 2017 there would
    // be eleven.
    for (const QString &x : De(l, "1923"))
        EXPECT_EQ(x.count(u'|'), 10) << x.toStdString();
    // The loop above would pass on an empty list, so the number of items is checked as well.
    EXPECT_EQ(De(l, "1923").size(), 2);
}

}
