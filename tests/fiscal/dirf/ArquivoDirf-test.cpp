// The DIRF files from 2011 over a real database, byte for byte: a service invoice with its IRRF
// and a joint withholding grossed up, RPAs with their INSS and IRRF, a reduced base, the minimum
// that a total of exactly 1,000.00 does not pass, a code shared by a person and a company; the
// fields of the reference years; the refusal of a supplier without a code.
#include "fiscal/dirf/ArquivoDirf.h"
#include "fiscal/dirf/ArquivoDirfAte2010.h"
#include "fiscal/dirf/DirfVisualizacao.h"
#include "fiscal/dirf/JanelasDaDirf.h"
#include "platform/ui/Modal.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/janela/CriarForm.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "platform/db/Dataset.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/ReportDataset.h"
#include "platform/db/Connection.h"
#include "support/ModuloConectado.h"

#include <QFile>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <QTemporaryDir>

using namespace fiscal::dirf;

namespace {

// Fixture shared by the files from 2011 and those up to 2010. SetUp seeds one set of documents,
// the two option builders describe the same year 2026 and branch 01, and the remaining helpers
// change the seed, save a layout or look into the lines. The expected amounts in the tests are
// derived from the rows inserted here, so a changed row changes several expectations and the
// expected files.
class ArquivoDirf : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone. Without
        // this test the inserts below would run on a module that may have no connection.
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char *sql : {
                 "update PEMPRESA set CGC = '11222333000181', RAZAO_SOC = 'Empresa Declarante'",
                 "insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, TELEFONE, FAX, EMAIL) values "
                 "(1, 'Ana Responsável', '12345678909', '3132221234', '3132225678', 'ana@exemplo.com'), "
                 "(2, 'Bruno Sócio', '98765432100', null, null, null), "
                 "(10, 'Fornecedora Dez', '11111111000191', null, null, null), "
                 "(11, 'Carla Autônoma', '22233344405', null, null, null), "
                 "(12, 'Davi Bolsista', '33344455566', null, null, null), "
                 "(13, 'Eva Autônoma', '44455566677', null, null, null)",
                 "insert into FORNEC (FORNECEDOR, \"CódigoRetençãoIRRF\", \"CódigoRetençãoTF\") values "
                 "(10, '1708', '5952'), (11, '0588', null), (12, '0588', null), (13, '1708', null)",
                 // 100: a service invoice, its IRRF and a joint withholding of 46.50 a month later;
                 // 150: another branch's invoice
                 "insert into DOCPAG (NUMINT, Tipo, FILIAL, FORNECEDOR, DATAEMI, DATAVENC, DATAPGTO, TOTITENS, VALORLCTO, DespesaPag, "
                 "\"ReduçãoBaseIRRFRPA\") values "
                 "(100, 'Nota de serviço', '01', 10, '2026-03-10 00:00:00', null, null, 2000, 2000, null, null), "
                 "(101, 'IRRF', '01', null, '2026-03-10 00:00:00', null, null, 30, 30, 100, null), "
                 "(102, 'RetençãoCSLL_COFINS_PIS', '01', null, '2026-04-05 00:00:00', null, null, 46.50, 46.50, 100, null), "
                 "(150, 'Nota de serviço', '02', 10, '2026-03-11 00:00:00', null, null, 700, 700, null, null), "
                 // 110: an RPA of 1,000.00 reduced by 20 %, paid in June, INSS 110.00 and IRRF 0.29 in May;
                 // 140: issued in December, paid in January
                 "(110, 'RPA', '01', 11, '2026-05-20 00:00:00', '2026-05-30 00:00:00', '2026-06-02 00:00:00', 1000, 1000, null, 20), "
                 "(111, 'INSSRPA', '01', null, '2026-05-20 00:00:00', null, null, 110, 110, 110, null), "
                 "(112, 'IRRF', '01', null, '2026-05-20 00:00:00', null, null, 0.29, 0.29, 110, null), "
                 "(140, 'RPA', '01', 11, '2025-12-20 00:00:00', '2025-12-30 00:00:00', '2026-01-05 00:00:00', 500, 500, null, null), "
                 // 120 and 121: a grant and an RPA of exactly 1,000.00 together, one unpaid
                 "(120, 'BolsaComIRRF', '01', 12, '2026-07-01 00:00:00', '2026-07-10 00:00:00', null, 600, 600, null, null), "
                 "(121, 'RPA', '01', 12, '2026-08-01 00:00:00', '2026-08-10 00:00:00', '2026-08-10 00:00:00', 400, 400, null, null), "
                 // 130: a person under the company's code
                 "(130, 'RPA', '01', 13, '2026-09-01 00:00:00', '2026-09-15 00:00:00', '2026-09-15 00:00:00', 1500, 1500, null, null)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }

    // `ano` changes the reference year and nothing else. The period stays in 2026, so tests for
    // different years compare the layout of the same data.
    static TOpcoesDaDirf Opcoes(int ano)
    {
        TOpcoesDaDirf o;
        o.Filial = QStringLiteral("01");
        o.DataInicial = QDate(2026, 1, 1);
        o.DataFinal = QDate(2026, 12, 31);
        o.AnoReferencia = ano;
        // The limit is exclusive: a beneficiary must exceed 1,000.00. Supplier 12, with 600 + 400
        // = 1,000.00, is there to stand exactly on it.
        o.ValorMinimo = 1000;
        // Five digits, so that the padding shows: the file carries 123450000000, filled with zeros
        // on the right up to twelve.
        o.Recibo = QStringLiteral("12345");
        o.Responsavel = 1;
        o.ResponsavelPelaEmpresa = 2;
        o.BaseReduzida = true;
        return o;
    }

    // The lines go through GravarDirf into a temporary file and are read back, so the comparison
    // covers the encoding and line ends that the writer puts in, not just the text of the lines.
    // An ASSERT here leaves this helper; the calling test goes on with its own checks.
    static void CompararComEsperado(const QStringList &linhas, const char *nome)
    {
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("DIRF.TXT"));
        GravarDirf(linhas, arquivo);
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The expected files are found from TESSELA_SOURCE_DIR. When it is not set the path does
        // not start at the source tree, and the open below fails showing the path tried.
        const QString esperado = qEnvironmentVariable("TESSELA_SOURCE_DIR") + QStringLiteral("/tests/fiscal/golden/") + QString::fromLatin1(nome);
        // With this variable set the expected file is rewritten from the current output before the
        // comparison, which then has nothing left to detect. The inner `g` is closed at the end of
        // the block, so its bytes are on disk when the outer one reads them.
        if (qEnvironmentVariableIsSet("TESSELA_GRAVAR_ESPERADOS")) {
            QFile g(esperado);
            ASSERT_TRUE(g.open(QIODevice::WriteOnly));
            g.write(bytes);
        }
        QFile g(esperado);
        ASSERT_TRUE(g.open(QIODevice::ReadOnly)) << esperado.toStdString();
        EXPECT_EQ(bytes, g.readAll());
    }

    // The base year is 2027 for income of 2026; the layout sees the two as "Ano Base" 2027 and
    // "Ano Referencia" 2026. ValorMinimo keeps its default, which lets small beneficiaries
    // through: the tests set it when they need a limit.
    static TOpcoesDaDirf2010 Opcoes2010()
    {
        TOpcoesDaDirf2010 o;
        o.Filial = QStringLiteral("01");
        o.DataInicial = QDate(2026, 1, 1);
        o.DataFinal = QDate(2026, 12, 31);
        o.AnoBase = 2027;
        o.Responsavel = 1;
        return o;
    }

    // The RPA's IRRF in two rows: its income still once.
    static void IRRFRPADoRecibo()
    {
        // Joins the 0.29 of row 112 on the same RPA 110, making 1.00 of tax in May. Tests that
        // need it call it before generating, since SetUp leaves it out.
        ModuloDados->Empresa.execute(QString::fromUtf8("insert into DOCPAG (NUMINT, Tipo, FILIAL, DATAEMI, TOTITENS, VALORLCTO, DespesaPag) "
                                                       "values (113, 'IRRFRPA', '01', '2026-05-20 00:00:00', 0.71, 0.71, 110)"));
    }

    // The layout is bound as a parameter because it is a block of bytes that cannot be written
    // inside the SQL text. The update has no condition, so every row of PARFN takes it.
    static void GravarModeloDaDirf(const QByteArray &modelo)
    {
        db::Dataset d(QStringLiteral("Gravar"));
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("update PARFN set ModeloDirf = :Modelo"));
        d.paramByName(QStringLiteral("Modelo")).setValue(modelo);
        d.execSQL();
    }

    // The built-in layout changed by `mudar`, as the designer would save it.
    static QByteArray ModeloMudado(const std::function<void(report::Report &)> &mudar)
    {
        // Each call begins with a new form and therefore with the built-in layout, so changes made
        // for one case do not add up with those of another. Nothing is saved until the result is
        // given to GravarModeloDaDirf.
        TDirfVisualizacao tela(nullptr, &ModuloDados->Empresa);
        mudar(tela.Relatorio);
        return ModeloDoRelatorio(tela.Relatorio);
    }

    // `vez` picks the occurrence, counted from zero: it is decremented just for lines that match
    // the prefix, as && stops before it on the others. With no match the result is an empty text,
    // which makes the caller's comparison fail without indexing past the list.
    static QString Linha(const QStringList &linhas, const QString &inicio, int vez = 0)
    {
        for (const QString &l : linhas)
            if (l.startsWith(inicio) && vez-- == 0)
                return l;
        return {};
    }
};

}

// The whole file is compared first; the checks after it name the rule behind particular lines, so
// a difference can be understood without reading the expected file. Monthly records have thirteen
// amounts in cents, the first twelve being January to December.
TEST_F(ArquivoDirf, De2013ByteAByte)
{
    const QStringList linhas = LinhasDaDirf(ModuloDados->Empresa, TGeracaoDirf::De2013, Opcoes(2026));
    CompararComEsperado(linhas, "Dirf2013.txt");
    EXPECT_EQ(linhas.first(), QStringLiteral("Dirf|2026|2026|N|123450000000||")) << "2026 has no version identifier";
    // Code 1708 belongs to supplier 10, a company, and to supplier 13, a person with 1,500.00, so
    // it opens two blocks.
    EXPECT_EQ(linhas.count(QStringLiteral("IDREC|1708|")), 2) << "the persons' block, then the companies'";
    // The amount is in the fourth position, April, because the joint withholding is dated 5 April
    // although its invoice is from March.
    EXPECT_EQ(Linha(linhas, QStringLiteral("RTRT|0|0|0|100000|")), QStringLiteral("RTRT|0|0|0|100000|0|0|0|0|0|0|0|0|0|"))
        << "46.50 at 4.65 % is an income of 1,000.00";
    EXPECT_TRUE(linhas.contains(QStringLiteral("RTIRF|0|0|0|4650|0|0|0|0|0|0|0|0|0|")));
    // 0.29 cannot be held exactly in a double: multiplied by 100 and cut it would give 28. The
    // fifth position is May, the issue month of the RPA's tax.
    EXPECT_TRUE(linhas.contains(QStringLiteral("RTIRF|0|0|0|0|29|0|0|0|0|0|0|0|0|"))) << "0.29 is 29 cents";
    // Two RPAs of the same person: 500.00 issued in December 2025 and paid on 5 January is 50000
    // in January; 1,000.00 less 20 % is 80000 in June, when it was paid, not in May when it was
    // issued.
    EXPECT_TRUE(linhas.contains(QStringLiteral("RTRT|50000|0|0|0|0|80000|0|0|0|0|0|0|0|")))
        << "the reduced base by the payment month; December's RPA paid in January";
    // contains() on the list compares whole lines, so the lines are joined to look for a CPF or an
    // amount anywhere in the file.
    EXPECT_FALSE(linhas.join(u'\n').contains(QStringLiteral("33344455566"))) << "exactly 1,000.00 does not pass a minimum of 1,000";
    EXPECT_FALSE(linhas.join(u'\n').contains(QStringLiteral("|70000|"))) << "another branch's invoice";
}

// The same data under several reference years. From 2017 to 2018 the empty extension changes from
// 000000 to nothing, DECPJ gains one N, and BPFDEC gains two. The phone 3132221234 is split into
// the area code 31 and the number 32221234 in both.
TEST_F(ArquivoDirf, CamposQueMudamComOAno)
{
    const struct {
        int Ano;
        const char *Dirf, *Respo, *Decpj, *Bpfdec;
    } casos[] = {
        {2017, "Dirf|2017|2026|N|123450000000|P49VS72|", "RESPO|12345678909|Ana Responsável|31|32221234|000000|32225678|ana@exemplo.com|",
         "DECPJ|11222333000181|Empresa Declarante|0|98765432100|N|N|N|N|N|N|N||", "BPFDEC|22233344405|Carla Autônoma||"},
        {2018, "Dirf|2018|2026|N|123450000000|Q84FV63|", "RESPO|12345678909|Ana Responsável|31|32221234||32225678|ana@exemplo.com|",
         "DECPJ|11222333000181|Empresa Declarante|0|98765432100|N|N|N|N|N|N|N|N||", "BPFDEC|22233344405|Carla Autônoma||N|N|"},
        {2025, "Dirf|2025|2026|N|123450000000|R6GP3ZA|", nullptr, nullptr, nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.Ano);
        const QStringList linhas = LinhasDaDirf(ModuloDados->Empresa, TGeracaoDirf::De2013, Opcoes(c.Ano));
        EXPECT_EQ(linhas[0], QString::fromUtf8(c.Dirf));
        // The 2025 case has null pointers for the other records, so it checks the first line
        // alone; building texts from them is left out.
        if (c.Respo) {
            EXPECT_EQ(linhas[1], QString::fromUtf8(c.Respo));
            EXPECT_EQ(linhas[2], QString::fromUtf8(c.Decpj));
            EXPECT_EQ(Linha(linhas, QStringLiteral("BPFDEC|222")), QString::fromUtf8(c.Bpfdec));
        }
    }
    // The receipt is fitted to twelve digits from the left: an empty one becomes twelve zeros, and
    // one of thirteen digits loses its last.
    EXPECT_EQ(ReciboDaDirf(QString()), QStringLiteral("000000000000"));
    EXPECT_EQ(ReciboDaDirf(QStringLiteral("1234567890123")), QStringLiteral("123456789012"));
}

// The options are changed step by step on the same object, so the second generation also runs with
// BaseReduzida off.
TEST_F(ArquivoDirf, BaseReduzidaMinimoEFiliais)
{
    TOpcoesDaDirf o = Opcoes(2026);
    o.BaseReduzida = false;
    EXPECT_TRUE(LinhasDaDirf(ModuloDados->Empresa, TGeracaoDirf::De2013, o).contains(QStringLiteral("RTRT|50000|0|0|0|0|100000|0|0|0|0|0|0|0|")))
        << "without the option the whole income";
    // With the minimum at zero, supplier 12 enters with its total of exactly 1,000.00, and
    // "Nenhuma" as the branch adds branch 02. March of supplier 10 becomes 2,000.00 + 700.00 =
    // 270000 cents.
    o.ValorMinimo = 0;
    o.Filial = QStringLiteral("Nenhuma");
    const QStringList todas = LinhasDaDirf(ModuloDados->Empresa, TGeracaoDirf::De2013, o);
    EXPECT_TRUE(todas.contains(QStringLiteral("BPFDEC|33344455566|Davi Bolsista||N|N|"))) << "no minimum: every person";
    EXPECT_TRUE(todas.contains(QStringLiteral("RTRT|0|0|270000|0|0|0|0|0|0|0|0|0|0|"))) << "every branch's invoices";
}

// Opcoes() still asks for the reduced base, yet this generation writes the RPA's full 1,000.00,
// and writes it in May by its issue date. Its rules for month and reduction differ from those of
// De2013, so the two must not be merged without separate expectations.
TEST_F(ArquivoDirf, De2011PeloDiaDeEmissao)
{
    TOpcoesDaDirf o = Opcoes(2012);
    o.ValorMinimo = 0;
    const QStringList linhas = LinhasDaDirf(ModuloDados->Empresa, TGeracaoDirf::De2011, o);
    CompararComEsperado(linhas, "Dirf2011.txt");
    EXPECT_EQ(linhas.first(), QStringLiteral("Dirf|2012|2026|N|123450000000|6E0E0AF|"));
    EXPECT_EQ(linhas[2], QStringLiteral("DECPJ|11222333000181|Empresa Declarante|0|98765432100|N|N|N|N|N|N||"));
    EXPECT_TRUE(linhas.contains(QStringLiteral("RTRT|0|0|0|0|100000|0|0|0|0|0|0|0|0|")))
        << "the issue month, no reduction, December's RPA left in its year";
    // indexOf finds the first 1708 block, the one of the person, seven lines after 0588. If
    // neither block existed, -1 would be compared with 6 and the check would still fail.
    EXPECT_EQ(linhas.indexOf(QStringLiteral("IDREC|1708|")), linhas.indexOf(QStringLiteral("IDREC|0588|")) + 7)
        << "all persons first, then the companies";
}

// Supplier 10 loses the code its joint withholding needs, while keeping the one for income tax,
// and supplier 12 loses its only code. One missing code is thus enough for a supplier to be
// listed.
TEST_F(ArquivoDirf, FornecedorSemCodigoRecusaAGeracao)
{
    ModuloDados->Empresa.execute(QString::fromUtf8("update FORNEC set \"CódigoRetençãoTF\" = null where FORNECEDOR = 10"));
    ModuloDados->Empresa.execute(QString::fromUtf8("update FORNEC set \"CódigoRetençãoIRRF\" = null where FORNECEDOR = 12"));
    EXPECT_EQ(FornecedoresSemCodigoDeRetencao(ModuloDados->Empresa, TGeracaoDirf::De2013, Opcoes(2026)),
              QStringList({QStringLiteral("10 - Fornecedora Dez")}))
        << "a person below the minimum is not declared";
    // With no minimum, supplier 12 must be declared and so needs a code. Branch 02 has no document
    // of that supplier, which shows that the check does not follow the chosen branch.
    TOpcoesDaDirf o = Opcoes(2026);
    o.ValorMinimo = 0;
    o.Filial = QStringLiteral("02");
    // A try block and not EXPECT_THROW, because the message must name both suppliers. ADD_FAILURE
    // catches the case where no exception comes.
    try {
        LinhasDaDirf(ModuloDados->Empresa, TGeracaoDirf::De2013, o);
        ADD_FAILURE() << "generated";
    } catch (const EErro &e) {
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("10 - Fornecedora Dez"))) << "checked over every branch";
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("12 - Davi Bolsista"))) << "persons too";
    }
}

TEST(TabelasDaDirf, CodigosTaxasEValores)
{
    // The sizes are fixed numbers, so a row added to one of these tables, such as the identifier
    // of a new year, must be counted here too.
    EXPECT_EQ(TiposDaDirf().size(), 9u);
    EXPECT_EQ(LinhasDaColeta().size(), 13u);
    EXPECT_EQ(CodVersoesDaDirf().size(), 13u);
    EXPECT_EQ(CodVersaoDaDirf(2013), QStringLiteral("7C2DE7J"));
    EXPECT_EQ(CodVersaoDaDirf(2026), QString());
    // Rates are in hundredths of a percent and results in cents. 46.50 at 465 is 4650 * 10000 /
    // 465 = 100000, and 0.10 at 300 is 333.33, shown as 333. A rate of 0 means the amount is not
    // grossed up, so 0.29 stays 29. The kind in small letters shows that the search ignores case.
    const struct {
        const char *Tipo;
        int Taxa;
        double Retido;
        std::int64_t Bruto;
    } casos[] = {
        {"RetençãoCSLL_COFINS_PIS", 465, 46.50, 100000}, {"retençãopis", 65, 6.50, 100000}, {"RetençãoCOFINS", 300, 0.10, 333},
        {"RetençãoCSLL", 100, 0.29, 2900}, {"IRRF", 0, 0.29, 29},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.Tipo);
        const int taxa = TaxaDaRetencao(QString::fromUtf8(c.Tipo));
        EXPECT_EQ(taxa, c.Taxa);
        EXPECT_EQ(TValorDaDirf::DeReais(c.Retido).Bruto(taxa).Centavos(), c.Bruto);
    }
    // three thirds of a cent add up to the cent they make
    TValorDaDirf soma;
    // Each 0.01 at 3 % is 33.33 cents. The sum keeps the fraction and gives 100; cutting each part
    // before adding would give 99.
    for (int i = 0; i < 3; ++i)
        soma += TValorDaDirf::DeReais(0.01).Bruto(300);
    EXPECT_EQ(soma.Centavos(), 100);
    EXPECT_EQ(TValorDaDirf::DeReais(1000).Reduzido(20).Centavos(), 80000);
    // 1,000.00 less 33.3333 % is 66666.7 cents, and the fraction is cut, not rounded up to 66667.
    EXPECT_EQ(TValorDaDirf::DeReais(1000).Reduzido(33.3333).Centavos(), 66666);
}

// Offsets here count from zero: the sequence is at 0 with eight digits, the record type at 8, the
// code at 23 and, in a total record, the number of beneficiary records at 27.
TEST_F(ArquivoDirf, Ate2010EmRegistrosDe730)
{
    // Runs before the first generation, so that RPA 110 has two tax rows and the income could be
    // counted twice.
    IRRFRPADoRecibo();
    TOpcoesDaDirf2010 o = Opcoes2010();
    const QStringList linhas = LinhasDaDirf2010(ModuloDados->Empresa, o);
    CompararComEsperado(linhas, "Dirf2010.txt");
    QString tipos;
    for (int i = 0; i < linhas.size(); ++i) {
        EXPECT_EQ(linhas[i].size(), 730) << i;
        EXPECT_EQ(linhas[i].right(1), QStringLiteral("9")) << i;
        EXPECT_EQ(linhas[i].left(8), QString::number(i + 1).rightJustified(8, u'0')) << "a running sequence";
        tipos += linhas[i][8];
    }
    EXPECT_EQ(tipos, QStringLiteral("1222322323"));
    EXPECT_EQ(linhas[4].mid(27, 8), QStringLiteral("00000003")) << "the person's IRRF and INSS records and another person";
    const QString carla = linhas[1];
    // A month takes 45 characters, from position 102 on. May is the fifth, so 102 + 4 * 45 = 282;
    // the income has the first 15 digits of the block and the tax the last 15, at +30.
    const int maio = 102 + 4 * 45;
    EXPECT_EQ(carla.mid(maio, 15), QStringLiteral("000000000100000")) << "one income where IRRF and IRRFRPA meet";
    EXPECT_EQ(carla.mid(maio + 30, 15), QStringLiteral("000000000000100")) << "both taxes";
    EXPECT_EQ(linhas[2].mid(maio, 15), QStringLiteral("000000000011000")) << "the INSS record carries it as income";

    // From ten records to eight: Carla's INSS record with 110.00 and Davi's with 1,000.00 leave,
    // while their group keeps its total because Carla's tax record remains.
    o.ValorMinimo = 1000;
    const QStringList comMinimo = LinhasDaDirf2010(ModuloDados->Empresa, o);
    EXPECT_EQ(comMinimo.size(), 8) << "without tax, 110.00 and exactly 1,000.00 do not pass 1,000";
    // The minimum of 1,000 is still in force. Supplier 10 passes it under both codes, giving a
    // header and two pairs of beneficiary and total.
    o.Beneficiario = 10;
    const QStringList um = LinhasDaDirf2010(ModuloDados->Empresa, o);
    // An ASSERT, because the lines below index into the list.
    ASSERT_EQ(um.size(), 5);
    EXPECT_EQ(um[2].mid(23, 4), QStringLiteral("1708"));
    EXPECT_EQ(um[2].mid(27, 8), QStringLiteral("00000001"));

    // The positions in the table count from 1. Each field must begin where the one before it
    // ended, so a gap or an overlap fails at its field, and a record of 730 characters ends with
    // the next position at 731.
    for (int tipo = 1; tipo <= 3; ++tipo) {
        int proxima = 1;
        for (const TCampo2010 &c : CamposDaDirf2010(tipo)) {
            EXPECT_EQ(c.Posicao, proxima) << "record " << tipo;
            proxima = c.Posicao + c.Tamanho;
        }
        EXPECT_EQ(proxima, 731) << "record " << tipo;
    }
}

TEST_F(ArquivoDirf, RetencaoSemDataNoMesDoDocumento)
{
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into DOCPAG (NUMINT, Tipo, FILIAL, DATAEMI, TOTITENS, VALORLCTO, DespesaPag) values "
                                                   "(103, 'IRRF', '01', null, 10, 10, 100)"));
    EXPECT_TRUE(LinhasDaDirf(ModuloDados->Empresa, TGeracaoDirf::De2013, Opcoes(2026)).contains(QStringLiteral("RTIRF|0|0|4000|0|0|0|0|0|0|0|0|0|0|")));
    TOpcoesDaDirf2010 o;
    o.Filial = QStringLiteral("01");
    o.DataInicial = QDate(2026, 1, 1);
    o.DataFinal = QDate(2026, 12, 31);
    o.AnoBase = 2027;
    o.Responsavel = 1;
    const int marco = 102 + 2 * 45;
    // Counting the matches keeps the loop from passing when no record fits the filter, and also
    // shows that the two taxes are in one record and not in two.
    int achados = 0;
    for (const QString &l : LinhasDaDirf2010(ModuloDados->Empresa, o))
        if (l[8] == u'2' && l.mid(28, 14) == u"11111111000191" && l.mid(23, 4) == u"1708") {
            EXPECT_EQ(l.mid(marco + 30, 15), QStringLiteral("000000000004000"));
            ++achados;
        }
    EXPECT_EQ(achados, 1);
}

// The layout kept in PARFN.ModeloDirf makes the file: the built-in one saved there writes the
// same bytes, also laid out on pages where every band takes a page of its own; an edited one
// writes what it prints; a blank one is none; another engine's is refused.
TEST_F(ArquivoDirf, Ate2010PeloModeloGravado)
{
    IRRFRPADoRecibo();
    const TOpcoesDaDirf2010 o = Opcoes2010();
    // Saves the built-in layout itself, so the path through PARFN must reproduce the file made
    // without a saved layout.
    GravarModeloDaDirf(ModeloPadraoDaDirf2010());
    CompararComEsperado(LinhasDaDirf2010(ModuloDados->Empresa, o), "Dirf2010.txt");

    GravarModeloDaDirf(ModeloMudado([](report::Report &r) {
        report::Page &p = *r.page(0);
        // A page of fixed height forces page breaks between the records. Neither the sequence nor
        // the totals may restart because of them, so the expected file is the same.
        p.setEndlessHeight(false);
        for (const auto &b : p.bands()) {
            // Bands without height are left alone, as giving them one would put something new on
            // the page.
            if (b->height() > 0)
                b->setBounds(QRectF(b->bounds().left(), b->top(), b->bounds().width(), 500));
        }
    }));
    CompararComEsperado(LinhasDaDirf2010(ModuloDados->Empresa, o), "Dirf2010.txt");

    GravarModeloDaDirf(ModeloMudado([](report::Report &r) {
        // The amounts test CENTAVOS at its edges: 1234567890123.45 keeps all fifteen digits, and
        // 0.009 is less than a cent and gives 0. INT(0.29 * 100) stands beside them to show the
        // difference.
        static_cast<report::Memo *>(r.findObject(QStringLiteral("memCabecalho")))
            ->setText(QStringLiteral("[Sequencial]|[frpEmpresa.\"Ano Base\"]|[frpEmpresa.\"Ano Referencia\"]|[frpResponsavel.\"NOMECAD\"]|"
                                     "[CENTAVOS(0.29)]|[CENTAVOS(46.5)]|[CENTAVOS(1234567890123.45)]|[CENTAVOS(0.009)]|[INT(0.29 * 100)]"));
        static_cast<report::Memo *>(r.findObject(QStringLiteral("memBeneficiario")))
            ->setText(QStringLiteral("[Sequencial];[frpCadastro.\"NOMECAD\"];[CENTAVOS([Movimento.\"IMPOSTO Maio\"])]"));
        // The aggregates run over the data band of the group: three records, whose May incomes are
        // 100000, 11000 and 0 cents.
        static_cast<report::Memo *>(r.findObject(QStringLiteral("memTotais")))
            ->setText(QStringLiteral("[Sequencial];[COUNT(bndDados)]\n[SUM(CENTAVOS([frpCampos.\"Valor Maio\"]), bndDados)]"));
    }));
    const QStringList editado = LinhasDaDirf2010(ModuloDados->Empresa, o);
    ASSERT_GE(editado.size(), 5);
    EXPECT_EQ(editado[0], QString::fromUtf8("1|2027|2026|Ana Responsável|29|4650|123456789012345|0|28"))
        << "exact cents, where the float times 100 gives 28";
    EXPECT_EQ(editado[1], QString::fromUtf8("2;Carla Autônoma;100")) << "the row's registration; 0.29 and 0.71 of IRRF";
    EXPECT_EQ(editado[4], QStringLiteral("5;3\r\n111000")) << "a text of two lines; the code's May: 1,000.00 and the INSS 110.00";

    // An empty text and one of spaces both count as no saved layout, so the generator goes back to
    // the built-in one instead of failing to read them.
    for (const char *branco : {"", "   "}) {
        GravarModeloDaDirf(QByteArray(branco));
        CompararComEsperado(LinhasDaDirf2010(ModuloDados->Empresa, o), "Dirf2010.txt");
    }
    GravarModeloDaDirf(QByteArray("FRF2\x01\x02 not a model of ours"));
    EXPECT_THROW(LinhasDaDirf2010(ModuloDados->Empresa, o), EErro);
}

// What the designer of "Modelo de arquivo da DIRF" offers: the data form made by name, its
// datasets' fields read before any run, and the built-in layout to start from.
TEST_F(ArquivoDirf, OFormularioDoModeloOfereceOsConjuntos)
{
    // The class must be registered before it can be created by name, as below. The form is made
    // without a parent, so the unique_ptr owns it.
    RegistrarDirfVisualizacao();
    std::unique_ptr<QWidget> forma(CriarFormPorNome(QStringLiteral("DirfVisualizacao"), nullptr, {}, 0));
    auto *tela = qobject_cast<TDirfVisualizacao *>(forma.get());
    ASSERT_NE(tela, nullptr);
    EXPECT_EQ(tela->windowTitle(), QString::fromUtf8("Emissão de DIRF -  Visualização"));
    // One field from each dataset. Nothing has been generated at this point, so the names must be
    // known without running a report; they are compared without regard to case.
    const struct {
        const char *Conjunto, *Campo;
    } casos[] = {{"frpCampos", "Código da Retenção"}, {"Movimento", "IMPOSTO Dezembro"}, {"frpEmpresa", "Ano Referencia"},
                 {"frpFilial", "FILIAL"},         {"frpCadastro", "NOMECAD"},        {"frpResponsavel", "EMAIL"}};
    for (const auto &c : casos) {
        report::ReportDataset *d = tela->Relatorio.findDataset(QString::fromUtf8(c.Conjunto));
        ASSERT_NE(d, nullptr) << c.Conjunto;
        EXPECT_TRUE(d->fieldNames().contains(QString::fromUtf8(c.Campo), Qt::CaseInsensitive)) << c.Conjunto;
    }
    EXPECT_FALSE(tela->Relatorio.findDataset(QStringLiteral("Parfn"))) << "the layout's own table is not offered";
    for (const char *banda : {"bndTitulo", "bndGrupo", "bndDados", "bndTotais"})
        EXPECT_TRUE(tela->Relatorio.findBand(QString::fromUtf8(banda))) << banda;
}

// The file of the DIRF from 2013 is chosen among text files, and a name without an extension
// takes ".txt".
TEST_F(ArquivoDirf, OSeletorDoArquivoDe2013)
{
    fiscal::dirf::TDirf2013 janela(nullptr, fiscal::dirf::TGeracaoDirf::De2013);
    QStringList filtros;
    QString sufixo;
    bool salvar = false;
    // Answers the modal dialog in place of a user: the function receives the dialog, notes its
    // settings and returns Rejected, so no file is chosen. It must exist before the click, which
    // would otherwise wait for someone to close the dialog.
    ui::ScopedModalRunner escolher([&](QWidget *w) {
        if (auto *d = qobject_cast<QFileDialog *>(w)) {
            filtros = d->nameFilters();
            sufixo = d->defaultSuffix();
            salvar = d->acceptMode() == QFileDialog::AcceptSave;
        }
        return int(QDialog::Rejected);
    });
    auto *procurar = janela.findChild<QPushButton *>(QStringLiteral("btnProcurar"));
    ASSERT_NE(procurar, nullptr);
    procurar->click();
    EXPECT_EQ(filtros, QStringList{QStringLiteral("Arquivos texto (*.txt)")});
    EXPECT_EQ(sufixo, QStringLiteral("txt"));
    EXPECT_TRUE(salvar) << "the file to write may be a new one";
}

// The hidden beneficiary of the 2013 window: never shown, "0" with "Todos os Cadastro" when the
// responsible is left with it empty, and nothing in the options the generation reads.
TEST_F(ArquivoDirf, BeneficiarioEscondidoDe2013)
{
    fiscal::dirf::TDirf2013 janela(nullptr, fiscal::dirf::TGeracaoDirf::De2013);
    auto *codigo = janela.findChild<QLineEdit *>(QStringLiteral("edtCadastro"));
    auto *nome = janela.findChild<QComboBox *>(QStringLiteral("cbxCadastro"));
    ASSERT_NE(codigo, nullptr);
    ASSERT_NE(nome, nullptr);
    // isVisibleTo asks whether the field would appear once the window is shown. isVisible would be
    // false for every field here, since the window is never opened.
    EXPECT_FALSE(codigo->isVisibleTo(&janela));
    EXPECT_FALSE(nome->isVisibleTo(&janela));
    EXPECT_EQ(codigo->text(), QStringLiteral("0"));
    codigo->clear();
    // Setting the text by program does not emit editingFinished, so the test emits it, as leaving
    // the responsible's field would do.
    emit janela.Responsavel.Codigo->editingFinished();
    EXPECT_EQ(codigo->text(), QStringLiteral("0"));
    EXPECT_EQ(nome->currentText(), QStringLiteral("Todos os Cadastro"));
}
