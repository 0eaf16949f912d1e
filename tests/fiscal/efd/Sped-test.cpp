// The SPED writer and the EFD's tables apart from any database: the field formats, a small file
// byte for byte with its closing records, the layout check, the layout versions, the fields'
// cut-overs, the models, the note's situation, the adjustment classes, the E110 balances in
// cents and the expenses included in the base.
#include "fiscal/Sped.h"
#include "fiscal/efd/ExportacaoEFD.h"
#include "fiscal/efd/TabelasEFD.h"

#include <QTemporaryDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace fiscal;
using namespace fiscal::efd;

// Fields are compared as the exact text that reaches the file, so trimmed zeros, rounding and the
// sign matter as much as the value.
TEST(Sped, FormatosDosCampos)
{
    // Centavos takes whole cents, uses a decimal comma without a thousands separator and drops
    // trailing zeros: 123450 gives "1234,5", 100 gives "1" and 7 keeps its leading zero as "0,07".
    // The fourteen-digit amount does not fit in 32 bits, so a narrower type on the way would show
    // here.
    const std::pair<qint64, const char *> centavos[] = {{123450, "1234,5"}, {100, "1"}, {0, "0"}, {-5, "-0,05"}, {12345678901234, "123456789012,34"},
                                                        {7, "0,07"}, {70, "0,7"}};
    for (const auto &[c, texto] : centavos)
        EXPECT_EQ(sped::Centavos(c), QString::fromLatin1(texto)) << c;
    // The lowest qint64 has no positive counterpart, so formatting by negating first would
    // overflow. Checking the two leading characters is enough to see one minus sign followed by
    // the right first digit.
    EXPECT_EQ(sped::Centavos(std::numeric_limits<qint64>::min()).left(2), QStringLiteral("-9"));
    // Numero rounds to the given places before trimming: 1.23456 at four places becomes "1,2346".
    // A negative that rounds to zero, such as -0.001 at two places, must lose its sign and come
    // out as "0", not "-0".
    const std::tuple<double, int, const char *> numeros[] = {{1234.5, 2, "1234,5"}, {18.0, 4, "18"}, {0.005, 2, "0,01"}, {-0.001, 2, "0"}, {1.23456, 4, "1,2346"}};
    for (const auto &[v, casas, texto] : numeros)
        EXPECT_EQ(sped::Numero(v, casas), QString::fromLatin1(texto)) << v;
    EXPECT_EQ(sped::EmCentavos(1234.5), 123450);
    // The pipe separates fields and CR LF ends a record, so either one inside a text would break
    // the line. Replacement is one character for one, which is why CR LF turns into two spaces.
    EXPECT_EQ(sped::Texto(QStringLiteral("a|b|c\r\nd\te")), QStringLiteral("a/b/c  d e"));
    EXPECT_EQ(sped::Data(QDate(2012, 7, 1)), QStringLiteral("01072012"));
    // A null date and a null variant both give an empty field; a missing value must not turn into
    // a zero or an invented date.
    EXPECT_EQ(sped::Data(QDate()), QString());
    EXPECT_EQ(sped::Valor(QVariant()), QString());
    EXPECT_EQ(sped::Valor(QVariant(2.5)), QStringLiteral("2,5"));
}

TEST(Sped, UmArquivoPequenoByteAByte)
{
    // The writer is given the order of the blocks and the list of records to be counted in 9900.
    // It uses them when the content is put together, not when a record is written.
    TEscritorSped w(BlocosDoArquivo(), RegistrosDo9900());
    // block C written before block 0 still lands after it
    w.AbrirBloco(QStringLiteral("C"), false);
    // Opened with false, the block has no data: C001 carries 1, and closing it adds C990 with 2,
    // the opening and closing records themselves.
    w.FecharBloco(QStringLiteral("C"));
    // Raw text goes in on purpose: the writer itself has to turn the pipe into a slash and the tab
    // into a space, as the first expected line shows.
    w.Registro(QStringLiteral("0000"), {QStringLiteral("Peças|Ltda"), QStringLiteral("x\ty")});
    w.Registro(QStringLiteral("0001"), {QStringLiteral("0")});
    w.FecharBloco(QStringLiteral("0"));
    // This has to come after the other blocks are closed, because its 9900 lines and the 9999
    // total count what has been written so far plus block 9's own records.
    w.Bloco9();
    // The closing counts include themselves. Block 0 has 0000, 0001 and 0990, so 3. There are nine
    // 9900 lines, and 9990 says 12: 9001, those nine, 9990 and 9999. The total is 3 + 2 + 12 = 17.
    // The ç is one Latin-1 byte, and its literal is split after \xE7 because the hex escape would
    // otherwise swallow the following "a".
    const QByteArray esperado = QByteArray("|0000|Pe\xE7" "as/Ltda|x y|\r\n"
                                           "|0001|0|\r\n"
                                           "|0990|3|\r\n"
                                           "|C001|1|\r\n"
                                           "|C990|2|\r\n"
                                           "|9001|0|\r\n"
                                           "|9900|0000|1|\r\n"
                                           "|9900|0001|1|\r\n"
                                           "|9900|0990|1|\r\n"
                                           "|9900|C001|1|\r\n"
                                           "|9900|C990|1|\r\n"
                                           "|9900|9001|1|\r\n"
                                           "|9900|9900|9|\r\n"
                                           "|9900|9990|1|\r\n"
                                           "|9900|9999|1|\r\n"
                                           "|9990|12|\r\n"
                                           "|9999|17|\r\n");
    EXPECT_EQ(w.Conteudo(), esperado);
    // The folder is removed with its contents when the test ends, so the listing below sees
    // nothing but what Gravar left there.
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("EFD.TXT"));
    w.Gravar(caminho);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The saved file must hold the same bytes as Conteudo; a text-mode write that changed the line
    // endings would fail here.
    EXPECT_EQ(f.readAll(), esperado);
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("EFD.TXT")}) << "no temporary file left";
    // a folder that is not there raises and writes nothing
    EXPECT_THROW(w.Gravar(pasta.filePath(QStringLiteral("nada/EFD.TXT"))), std::exception);
}

// Once a field-count function is set, Registro refuses a record whose number of values does not
// fit the layout in force at the start of the period.
TEST(Sped, OLeiauteDeCadaRegistroEConferido)
{
    TEscritorSped w(BlocosDoArquivo(), RegistrosDo9900());
    const QDate inicio(2016, 12, 1);
    // The count returned for a record includes its own code, while Registro receives the values
    // without it. For 0200 in December 2016 the function gives 12, so 11 values pass and 12 are
    // refused.
    w.DefinirContagemDeCampos([inicio](const QString &r) { return CamposDoRegistro(r, inicio); });
    // 0001 takes a single value after its code, so the second one here makes the record too long.
    EXPECT_THROW(w.Registro(QStringLiteral("0001"), {QStringLiteral("0"), QStringLiteral("1")}), std::exception);
    EXPECT_NO_THROW(w.Registro(QStringLiteral("0200"), QStringList(11)));
    EXPECT_THROW(w.Registro(QStringLiteral("0200"), QStringList(12)), std::exception) << "no CEST before 2017";
    // Two attempts at 0200 were made and one was refused. The counter stays at 1, so a refused
    // record must not reach the totals of block 9.
    EXPECT_EQ(w.Contador(QStringLiteral("0200")), 1);
}

TEST(TabelasEFD, VersaoDoLeiaute)
{
    // This is an ASSERT because front() and back() on an empty table would be undefined behaviour.
    // A new layout version changes both this size and the last code checked below.
    ASSERT_EQ(VersoesDoLeiaute().size(), 18u);
    EXPECT_EQ(QString::fromLatin1(VersoesDoLeiaute().front().versao), QStringLiteral("002"));
    EXPECT_EQ(QString::fromLatin1(VersoesDoLeiaute().back().versao), QStringLiteral("019"));
    // the mid-year limit of 2012 separates "005" from "006", as the published layouts do
    const std::pair<QDate, const char *> casos[] = {{QDate(2009, 12, 31), "002"}, {QDate(2011, 12, 31), "004"}, {QDate(2012, 6, 30), "005"},
                                                    {QDate(2012, 7, 1), "006"},
                                                    {QDate(2024, 12, 31), "018"}, {QDate(2025, 1, 1), "019"}, {QDate(2026, 12, 31), "019"},
                                                    {QDate(2027, 1, 1), "019"}, {QDate(2031, 5, 1), "019"}};
    // Dates sit on both sides of a limit, such as 30 June and 1 July 2012. From 2027 on the
    // version is still "019" but is no longer reported as known, so a caller can tell a dated
    // answer from a carried-over one.
    for (const auto &[d, v] : casos) {
        EXPECT_EQ(VersaoDoLeiaute(d), QString::fromLatin1(v)) << d.toString(Qt::ISODate).toStdString();
        // the table ends with its last dated row: past it the version is only the last one known
        EXPECT_EQ(VersaoDoLeiauteConhecida(d), d < QDate(2027, 1, 1)) << d.toString(Qt::ISODate).toStdString();
    }
}

// The presumed credit's 1921 by branch: a listed branch its own row, any other (also a blank one)
// the row without a branch; the shipped table's default is the one every installation had.
TEST(TabelasEFD, AjusteDoCreditoPresumidoPorFilial)
{
    // The default row has a blank branch and stands in the middle, so the lookup cannot rely on
    // its position. The third row's branch has a trailing space and must still match "03".
    const std::vector<TAjusteDoCreditoPresumido> tabela = {
        {"02", "MG020003", "Outro regime"}, {"", "MG020002", "Padrão"}, {"03 ", "MG020004", "Terceira"}};
    // Branches are trimmed and then compared as text, not as numbers: " 02 " finds the row of
    // "02", while "2" does not and falls to the default.
    const std::pair<const char *, const char *> casos[] = {{"02", "MG020003"}, {" 02 ", "MG020003"}, {"03", "MG020004"},
                                                           {"01", "MG020002"}, {"", "MG020002"}, {"2", "MG020002"}};
    for (const auto &[filial, codigo] : casos)
        EXPECT_STREQ(AjusteDoCreditoPresumido(QString::fromLatin1(filial), tabela).codigo, codigo) << filial;
    // Called without a table, the function uses the shipped one.
    const TAjusteDoCreditoPresumido &padrao = AjusteDoCreditoPresumido(QStringLiteral("01"));
    EXPECT_STREQ(padrao.codigo, "MG020002");
    EXPECT_EQ(QString::fromUtf8(padrao.texto), QString::fromUtf8("Crédito presumido - RET ePTA 31700842917-53"));
    // Branch "01" matches nothing here and there is no blank row to fall to, so the answer has to
    // come from the shipped table instead of being empty.
    EXPECT_STREQ(AjusteDoCreditoPresumido(QStringLiteral("01"), {{"02", "MG020003", "Outro"}}).codigo, "MG020002")
        << "a table without a default falls back to the shipped one";
}

TEST(TabelasEFD, CortesDosCampos)
{
    // Counts include the record's code. Most changes are tested on both sides of the cut-over,
    // such as 0200 going from 12 to 13 fields on 1 January 2017; H005 changes in the middle of a
    // year. C500 passes through 25, 27, 33 and 40. An unknown record gives 0.
    const std::tuple<const char *, QDate, int> casos[] = {
        {"0200", QDate(2016, 12, 31), 12}, {"0200", QDate(2017, 1, 1), 13}, {"C170", QDate(2018, 12, 1), 37}, {"C170", QDate(2019, 1, 1), 38},
        {"C190", QDate(2009, 12, 1), 11},  {"C190", QDate(2010, 1, 1), 12},  {"E113", QDate(2016, 12, 1), 9},   {"E113", QDate(2017, 1, 1), 10},
        {"E116", QDate(2010, 12, 1), 9},   {"E116", QDate(2011, 1, 1), 10},  {"C100", QDate(2026, 3, 1), 29},   {"ZZZZ", QDate(2026, 3, 1), 0},
        {"C113", QDate(2016, 12, 1), 9},   {"C113", QDate(2017, 1, 1), 10},  {"C120", QDate(2009, 12, 1), 5},   {"C120", QDate(2010, 1, 1), 6},
        {"C115", QDate(2026, 3, 1), 10},   {"C141", QDate(2026, 3, 1), 4},   {"C160", QDate(2026, 3, 1), 7},
        {"H005", QDate(2012, 6, 1), 3},    {"H005", QDate(2012, 7, 1), 4},   {"H010", QDate(2014, 12, 1), 10},  {"H010", QDate(2015, 1, 1), 11},
        {"K200", QDate(2016, 1, 1), 6},    {"K235", QDate(2016, 1, 1), 5},   {"K290", QDate(2016, 1, 1), 4},
        {"C500", QDate(2009, 12, 31), 25}, {"C500", QDate(2010, 1, 1), 27},  {"C500", QDate(2019, 12, 31), 27}, {"C500", QDate(2020, 1, 1), 33},
        {"C500", QDate(2021, 12, 31), 33}, {"C500", QDate(2022, 1, 1), 40},  {"D500", QDate(2026, 3, 1), 24},  {"D130", QDate(2026, 3, 1), 14},
    };
    for (const auto &[r, d, n] : casos)
        EXPECT_EQ(CamposDoRegistro(QString::fromLatin1(r), d), n) << r << " " << d.toString(Qt::ISODate).toStdString();
}

TEST(TabelasEFD, DiaDoInventarioPosseEBlocoK)
{
    // The day of the month makes no difference: 1 and 15 May both give 31 March. May, August and
    // November take the quarter that ended two months before; February reaches back into the
    // previous year. January and December also give 31 December of the year before.
    const std::pair<QDate, QDate> dias[] = {
        {QDate(2019, 5, 1), QDate(2019, 3, 31)},  {QDate(2019, 5, 15), QDate(2019, 3, 31)}, {QDate(2019, 8, 1), QDate(2019, 6, 30)},
        {QDate(2019, 11, 1), QDate(2019, 9, 30)}, {QDate(2019, 2, 1), QDate(2018, 12, 31)}, {QDate(2019, 1, 1), QDate(2018, 12, 31)},
        {QDate(2019, 12, 1), QDate(2018, 12, 31)},
    };
    for (const auto &[inicio, dia] : dias)
        EXPECT_EQ(DataDoInventario(inicio), dia) << inicio.toString(Qt::ISODate).toStdString();
    // The stored code counts from 1 and the file's indicator from 0, so each of the three is one
    // lower.
    EXPECT_EQ(IndicadorDaPosse(QStringLiteral("1")), QStringLiteral("0"));
    EXPECT_EQ(IndicadorDaPosse(QStringLiteral("2")), QStringLiteral("1"));
    EXPECT_EQ(IndicadorDaPosse(QStringLiteral("3")), QStringLiteral("2"));
    // Block K starts with 2016 and its K010 record with 2023; the month before each start is
    // tested as well.
    EXPECT_FALSE(TemBlocoK(QDate(2015, 12, 1)));
    EXPECT_TRUE(TemBlocoK(QDate(2016, 1, 1)));
    EXPECT_FALSE(TemK010(QDate(2022, 12, 1)));
    EXPECT_TRUE(TemK010(QDate(2023, 1, 1)));
}

// The partial totals of a fiscal printer: the seven kinds, letters by their canonical code, a
// rate's CST by the full rates of the branch's state.
TEST(TabelasEFD, TotalizadoresDoECF)
{
    // Four digits are a rate in hundredths: "0816" is 8.16%. The CST is 00 when that is a full
    // rate in the state and 20 when it is not, so 17% is 00 in ES but 20 in SP. Letters take a
    // fixed code whatever their case ("Canc" and "CANC" both give "Can-T"), and a discount has an
    // empty CST.
    const std::tuple<const char *, const char *, const char *, const char *, double, bool> casos[] = {
        {"1700", "ES", "T1700", "00", 17, true}, {"1700", "SP", "T1700", "20", 17, true}, {"1200", "SP", "T1200", "00", 12, true},
        {"1800", "SP", "T1800", "00", 18, true}, {"0816", "MG", "T0816", "20", 8.16, true}, {"2050", "BA", "T2050", "00", 20.5, true},
        {"2300", "MA", "T2300", "00", 23, true}, {"2300", "SP", "T2300", "20", 23, true},
        {"F", "MG", "F1", "60", 0, false},       {"I", "MG", "I1", "40", 0, false},       {"N", "MG", "N1", "50", 0, false},
        {"Canc", "MG", "Can-T", "CANC", 0, false}, {"CANC", "MG", "Can-T", "CANC", 0, false}, {"DESC", "MG", "DT", "", 0, false},
        {"Desc", "MG", "DT", "", 0, false},      {"AT", "MG", "AT", "20", 0, true},
    };
    for (const auto &[situacao, uf, codigo, cst, aliquota, numerado] : casos) {
        const TTotalizadorDoECF t = TotalizadorDoECF(QString::fromLatin1(situacao), QString::fromLatin1(uf));
        EXPECT_EQ(t.codigo, QString::fromLatin1(codigo)) << situacao << " " << uf;
        EXPECT_EQ(t.cst, QString::fromLatin1(cst)) << situacao << " " << uf;
        EXPECT_DOUBLE_EQ(t.aliquota, aliquota) << situacao;
        // The numbered flag is true for the rates and for "AT", and false for the other letters,
        // so a zero rate does not imply an unnumbered total.
        EXPECT_EQ(t.numerado, numerado) << situacao;
    }
    // the rate a reduced base really carries; a whole or an empty base keeps the nominal one
    for (const auto &[aliquota, base, valor, efetiva] : {std::tuple{12.0, 58.33, 100.0, 7.0}, std::tuple{18.0, 100.0, 100.0, 18.0},
                                                         std::tuple{18.0, 0.0, 100.0, 18.0}, std::tuple{17.0, 10.0, 0.0, 17.0},
                                                         std::tuple{18.0, 61.11, 100.0, 11.0}})
        EXPECT_DOUBLE_EQ(AliquotaEfetiva(aliquota, base, valor), efetiva) << aliquota << " " << base << " " << valor;
    // Cancellation is looked at before the type: the same complementary note is 02 when cancelled
    // and 06 otherwise.
    EXPECT_EQ(SituacaoDoServico(QStringLiteral("C"), QStringLiteral("Nota Complementar")), QStringLiteral("02"));
    EXPECT_EQ(SituacaoDoServico(QStringLiteral("P"), QStringLiteral("Nota Complementar")), QStringLiteral("06"));
    EXPECT_EQ(SituacaoDoServico(QStringLiteral("P"), QStringLiteral("Comum")), QStringLiteral("00"));
    // The flag picks both rates together: true gives the higher pair, 1.65 and 7.6, and false
    // gives 0.65 and 3.0.
    EXPECT_DOUBLE_EQ(AliquotasPISCOFINS(true).pis, 1.65);
    EXPECT_DOUBLE_EQ(AliquotasPISCOFINS(true).cofins, 7.6);
    EXPECT_DOUBLE_EQ(AliquotasPISCOFINS(false).pis, 0.65);
    EXPECT_DOUBLE_EQ(AliquotasPISCOFINS(false).cofins, 3.0);
}

TEST(TabelasEFD, SituacaoEChaveDoTransporte)
{
    // Order decides the result: a cancelled document is 02 although it is also complementary, and
    // complementary (06) wins over status 7. Status 7 gives 04 for model 57 but has no effect on
    // model 08.
    const std::tuple<const char *, const char *, const char *, const char *, const char *> casos[] = {
        {"C", "Nota Complementar", "57", "7", "02"}, {"P", "Nota Complementar", "57", "7", "06"}, {"P", "Comum", "57", "7", "04"},
        {"P", "Comum", "08", "7", "00"},             {"P", "Comum", "57", "5", "00"},
    };
    for (const auto &[sit, tipo, modelo, status, esperado] : casos)
        EXPECT_EQ(SituacaoDoTransporte(QString::fromUtf8(sit), QString::fromUtf8(tipo), QString::fromUtf8(modelo), QString::fromUtf8(status)),
                  QString::fromUtf8(esperado))
            << sit << " " << tipo << " " << modelo << " " << status;
    // The last digit is a modulo 11 check with weights 2 to 9 from the right. Here the weighted
    // sum is 368, the remainder is 5, and 11 - 5 gives the final 6.
    EXPECT_TRUE(ChaveDeAcessoValida(QStringLiteral("35260311222333000181570010000001231000001236")));
    EXPECT_FALSE(ChaveDeAcessoValida(QStringLiteral("35260311222333000181570010000001231000001235"))) << "check digit";
    EXPECT_FALSE(ChaveDeAcessoValida(QStringLiteral("3526031122233300018157001000000123100000123"))) << "43 digits";
    // The length is right at 44 characters, but a letter stands in the check position, so testing
    // the length alone would not be enough.
    EXPECT_FALSE(ChaveDeAcessoValida(QStringLiteral("3526031122233300018157001000000123100000123A")));
    EXPECT_EQ(CamposDoRegistro(QStringLiteral("D100"), QDate(2017, 12, 31)), 23);
    EXPECT_EQ(CamposDoRegistro(QStringLiteral("D100"), QDate(2018, 1, 1)), 25);
}

TEST(TabelasEFD, ModelosSituacaoSerieEFrete)
{
    // The lists are compared in order as well as by content, so rearranging the models of a group
    // fails the test.
    EXPECT_EQ(ModelosDoGrupo(TGrupoDeModelo::NotaFiscal), (QStringList{"01", "1B", "04", "55", "65"}));
    EXPECT_EQ(ModelosDoGrupo(TGrupoDeModelo::ContaDeConsumo), (QStringList{"06", "28", "29"}));
    EXPECT_EQ(ModelosDoGrupo(TGrupoDeModelo::Transporte).size(), 10);
    EXPECT_EQ(ModelosDoGrupo(TGrupoDeModelo::Comunicacao), (QStringList{"21", "22"}));
    EXPECT_EQ(ModelosDoGrupo(TGrupoDeModelo::Cupom), (QStringList{"2D"}));
    // A model that belongs to no group gives an empty result, which callers must test before using
    // it.
    EXPECT_FALSE(GrupoDoModelo(QStringLiteral("99")));

    struct Caso {
        TSituacaoDaNota nota;
        const char *codigo;
    };
    // Neighbouring rows differ in the value that decides. A cancelled note is 02 even with status
    // 7; status 7 is 04 for models 55 and 65 but 00 for 01; and "890" is 08 for model 55 but not
    // for 01. The last two rows differ in the table alone: DOCREC gives 08 and DOCPAG gives 00.
    const Caso casos[] = {
        {{"C", "55", "7", "890", "Venda", "DOCREC", "5102"}, "02"},
        {{"P", "55", "7", "1", "Venda", "DOCREC", "5102"}, "04"},
        {{"P", "65", "7", "1", "Venda", "DOCREC", "5102"}, "04"},
        {{"P", "01", "7", "1", "Venda", "DOCREC", "5102"}, "00"},
        {{"P", "55", "", "890", "Venda", "DOCREC", "5102"}, "08"},
        {{"P", "01", "", "890", "Venda", "DOCREC", "5102"}, "00"},
        {{"P", "01", "", "1", "Nota Complementar", "DOCPAG", "1102"}, "06"},
        {{"P", "01", "", "1", "Simples Faturamento", "DOCREC", "5929"}, "08"},
        {{"P", "01", "", "1", "Simples Faturamento", "DOCPAG", "5929"}, "00"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(CodigoDaSituacao(c.nota), QString::fromLatin1(c.codigo)) << c.nota.modelo.toStdString() << "/" << c.nota.tipo.toStdString();
    EXPECT_TRUE(FormaCurta(QStringLiteral("04")));
    EXPECT_FALSE(FormaCurta(QStringLiteral("08")));

    // Model 55 has its series padded to three digits, so "1" becomes "001" and an empty one "000".
    // Model 01 keeps the series as stored, with "0" when it is empty.
    EXPECT_EQ(SerieDoDocumento(QStringLiteral("55"), QStringLiteral("1")), QStringLiteral("001"));
    EXPECT_EQ(SerieDoDocumento(QStringLiteral("01"), QStringLiteral("1")), QStringLiteral("1"));
    EXPECT_EQ(SerieDoDocumento(QStringLiteral("55"), QString()), QStringLiteral("000"));
    EXPECT_EQ(SerieDoDocumento(QStringLiteral("01"), QString()), QStringLiteral("0"));

    // From 1 July 2011 the stored values are remapped: 0 becomes 2, 1 becomes 0, 2 becomes 1, and
    // 9 stays. One day earlier 0 is still written as 0. A null value gives "2", like a stored 0
    // under the later rule.
    const std::tuple<QVariant, QDate, const char *> fretes[] = {{0, QDate(2011, 7, 1), "2"}, {0, QDate(2011, 6, 30), "0"}, {1, QDate(2011, 7, 1), "0"},
                                                                {2, QDate(2011, 7, 1), "1"}, {9, QDate(2011, 7, 1), "9"}, {QVariant(), QDate(2020, 1, 1), "2"}};
    for (const auto &[v, d, t] : fretes)
        EXPECT_EQ(IndicadorDoFrete(v, d), QString::fromLatin1(t));
}

TEST(TabelasEFD, ClassesDosAjustesESaldosDoE110)
{
    using C = TClasseDoAjuste;
    // The digit after the state usually decides the class, but not alone: MG30000001 is a debit
    // while MG39000001 has no class. The three-character "MG9" checks that a short code gets no
    // class instead of failing.
    const std::pair<const char *, C> doDocumento[] = {{"MG30000001", C::AjustesDeb}, {"MG50000001", C::AjustesDeb}, {"MG10000001", C::AjustesCred},
                                                      {"MG20800001", C::AjustesCred}, {"MG60000001", C::Deducoes}, {"MG70000001", C::DebEspeciais},
                                                      {"MG39000001", C::Nenhuma}, {"MG9", C::Nenhuma}};
    for (const auto &[cod, classe] : doDocumento)
        EXPECT_EQ(ClasseDoAjusteDoDocumento(QString::fromLatin1(cod)), classe) << cod;
    // Codes of the apuração are classed by their fourth character, 0 to 5 in these rows; 6 belongs
    // to no class and is left out of the balances.
    const std::pair<const char *, C> daApuracao[] = {{"MG000001", C::TotalAjusteDeb}, {"MG010001", C::EstornosCred}, {"MG020001", C::TotalAjusteCred},
                                                     {"MG030001", C::EstornosDeb},    {"MG040001", C::Deducoes},     {"MG050001", C::DebEspeciais},
                                                     {"MG060001", C::Nenhuma}};
    for (const auto &[cod, classe] : daApuracao)
        EXPECT_EQ(ClasseDoAjusteDaApuracao(QString::fromLatin1(cod)), classe) << cod;

    // debits 1234.50 over nothing: balance 1234,5
    TSaldosE110 s = SaldosE110(123450, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    // The balance stays in whole cents until it is formatted, which is what keeps the larger
    // amount below exact.
    EXPECT_EQ(sped::Centavos(s.saldo), QStringLiteral("1234,5"));
    s = SaldosE110(12345678901234, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(sped::Centavos(s.saldo), QStringLiteral("123456789012,34")) << "exact at any size";
    // credits above the debits, with deductions: the credit carried is the excess of the credits
    s = SaldosE110(1000, 0, 0, 0, 1500, 0, 0, 0, 200, 300);
    // 1000 of debits against 1500 + 200 of credits leaves a 700 excess. Balance and amount to
    // collect stop at zero instead of going negative, and the 300 of deductions does not increase
    // the credit carried.
    EXPECT_EQ(s.saldo, 0);
    EXPECT_EQ(s.aRecolher, 0);
    EXPECT_EQ(s.credorATransportar, 700);
    // deductions above a positive balance collect nothing and carry nothing
    s = SaldosE110(1000, 0, 0, 0, 400, 0, 0, 0, 0, 900);
    // 1000 - 400 leaves 600. The 900 of deductions brings the amount to collect to zero, not to
    // -300, and the unused 300 is lost instead of becoming a credit.
    EXPECT_EQ(s.saldo, 600);
    EXPECT_EQ(s.aRecolher, 0);
    EXPECT_EQ(s.credorATransportar, 0);
}

TEST(TabelasEFD, DespesasIncluidasVaoAoPrimeiroItemDaAliquota)
{
    // Each item holds its rate, base and tax. Two items share the 18% rate so that the test can
    // tell adding to the first one from adding to both.
    std::vector<TItemComDespesas> itens = {{12, 50, 6}, {18, 100, 18}, {18, 100, 18}};
    // The rate is a double and differs from 18 by a tiny fraction, so matching needs a tolerance;
    // an exact comparison would add nothing.
    DistribuirDespesas(itens, 18.0000001, 100, 18);
    EXPECT_DOUBLE_EQ(itens[0].base, 50);
    EXPECT_DOUBLE_EQ(itens[1].base, 200);
    EXPECT_DOUBLE_EQ(itens[1].icms, 36);
    EXPECT_DOUBLE_EQ(itens[2].base, 100);
    std::vector<TItemComDespesas> outros = {{12, 50, 6}, {7, 100, 7}};
    DistribuirDespesas(outros, 18, 100, 18);
    EXPECT_DOUBLE_EQ(outros[0].base + outros[1].base, 150) << "no item at the document's rate: nothing is added";
}

TEST(TabelasEFD, PISCOFINSESimplesLidosDeUmaSoForma)
{
    // A null or "N" means non-cumulative and "S" cumulative, so a company that never filled in the
    // field counts as non-cumulative.
    EXPECT_TRUE(PISCOFINSNaoCumulativo(QString()));
    EXPECT_TRUE(PISCOFINSNaoCumulativo(QStringLiteral("N")));
    EXPECT_FALSE(PISCOFINSNaoCumulativo(QStringLiteral("S")));
    // Both "S" and "E" count as opting for the Simples, unless the limit flag is "S", which
    // cancels the option.
    const std::tuple<const char *, const char *, bool> casos[] = {{"S", "", true}, {"E", "N", true}, {"S", "S", false}, {"N", "", false}, {"", "", false}};
    for (const auto &[optante, limite, sim] : casos)
        EXPECT_EQ(OptanteDoSimples(QString::fromLatin1(optante), QString::fromLatin1(limite)), sim) << optante << "/" << limite;
}

// The CSTs of an item that stores none, case by case: null columns fall to the next rule, a
// stored blank is kept (and listed as missing by the run).
TEST(TabelasEFD, CSTsDoFornecedorDoClienteEDoProduto)
{
    // An empty literal gives an empty but non-null QString, which is what lets a stored blank be
    // told from a null column here.
    const auto t = [](const char *s) { return QString::fromUtf8(s); };
    struct Caso {
        const char *nome;
        TDadosDoCST d;
        const char *ipi, *pis, *cofins;
    };
    // Both bases leave the other texts null, so each case sets just the fields its rule needs and
    // the rest fall through.
    TDadosDoCST compra;
    compra.pagar = true;
    TDadosDoCST venda;
    venda.tipo = t("Venda");
    std::vector<Caso> casos;
    {
        TDadosDoCST d = compra;
        d.cstIpi = t("49");
        d.cstPis = t("70");
        d.cstCofins = t("71");
        casos.push_back({"the item's own", d, "49", "70", "71"});
    }
    {
        // The supplier's "N" wins over the product's entry code 50 and settles COFINS as well as
        // PIS. With IPI charged and no code stored, IPI becomes 00.
        TDadosDoCST d = compra;
        d.ipi = 5;
        d.fornecedorCreditoPis = t("N");
        d.produtoCstPisEntrada = t("50");
        casos.push_back({"IPI charged, a supplier without PIS credit", d, "00", "74", "74"});
    }
    {
        TDadosDoCST d = compra;
        d.fornecedorCreditoPis = t("S");
        d.produtoCstIpiEntrada = t("03");
        d.produtoCstPisEntrada = t("56");
        d.produtoCstCofinsEntrada = t("53");
        casos.push_back({"the product's entry codes", d, "03", "56", "53"});
    }
    {
        // With credit but no code, PIS and COFINS fall to 50; without credit, as in the next case,
        // they fall to 74. IPI has no such fallback and stays empty.
        TDadosDoCST d = compra;
        d.produtoCreditoPis = t("S");
        casos.push_back({"a product with PIS credit and no codes", d, "", "50", "50"});
    }
    casos.push_back({"a product without credit", compra, "", "74", "74"});
    {
        TDadosDoCST d = venda;
        d.ipi = 1;
        casos.push_back({"a sale with IPI", d, "50", "08", "08"});
    }
    {
        // The customer's codes come before the product's: 53 beats 99 for IPI and 06 beats 01 for
        // PIS. They apply because both flags are "N"; in the next case the IPI flag is "S" and the
        // customer's 53 is ignored.
        TDadosDoCST d = venda;
        d.clienteContribuinteIpi = t("N");
        d.clienteCstIpi = t("53");
        d.clienteRetemPisCofins = t("N");
        d.clienteCstPisCofins = t("06");
        d.produtoCstIpiSaida = t("99");
        d.produtoCstPis = t("01");
        casos.push_back({"a customer outside IPI who does not withhold", d, "53", "06", "06"});
    }
    {
        TDadosDoCST d = venda;
        d.clienteContribuinteIpi = t("S");
        d.clienteCstIpi = t("53");
        d.produtoCstIpiSaida = t("99");
        d.produtoCstPis = t("01");
        d.produtoCstCofins = t("02");
        casos.push_back({"the product's exit codes", d, "99", "01", "02"});
    }
    {
        // The product's code 01 is not used because the type is not a sale, so PIS and COFINS are
        // both 08.
        TDadosDoCST d = venda;
        d.tipo = t("Simples remessa");
        d.produtoCstPis = t("01");
        casos.push_back({"a shipment is not a sale", d, "", "08", "08"});
    }
    {
        // The credit flag is read without regard to case: a lower-case "s" gives 01 where a sale
        // without it gives 08.
        TDadosDoCST d = venda;
        d.produtoCreditoPis = t("s");
        casos.push_back({"a sale of a product with credit", d, "", "01", "01"});
    }
    {
        // A transfer received is read as an entry although its type says sale: the stored IPI code
        // 50 gives way to the product's entry code 02. PIS uses the transfer's own code, and
        // COFINS, with none, takes the product's entry code.
        TDadosDoCST d = venda;
        d.transferenciaRecebida = true;
        d.cstIpi = t("50");
        d.cstPisTransferencia = t("73");
        d.produtoCstCofinsEntrada = t("98");
        d.produtoCstIpiEntrada = t("02");
        casos.push_back({"a transfer received", d, "02", "73", "98"});
    }
    {
        // Blank is not null: the empty codes stop the search, so the product's 50 is not used.
        TDadosDoCST d = compra;
        d.cstPis = t("");
        d.cstCofins = t("");
        d.produtoCstPisEntrada = t("50");
        casos.push_back({"a stored blank is kept", d, "", "", ""});
    }
    {
        // Without items the supplier's flag and the product's code no longer count, so PIS falls
        // to 08. COFINS takes the complementary code, and IPI still follows from the amount
        // charged.
        TDadosDoCST d = compra;
        d.semItens = true;
        d.ipi = 2;
        d.fornecedorCreditoPis = t("N");
        d.complementarCstCofins = t("51");
        d.produtoCstPis = t("01");
        casos.push_back({"a purchase without items", d, "00", "08", "51"});
    }
    {
        TDadosDoCST d = venda;
        d.semItens = true;
        d.cstPis = t("07");
        d.clienteRetemPisCofins = t("N");
        d.clienteCstPisCofins = t("04");
        casos.push_back({"a sale without items", d, "", "07", "04"});
    }
    // QString treats null and empty as equal in a comparison, so an expected "" accepts either
    // result.
    for (const Caso &c : casos) {
        EXPECT_EQ(CSTDoIPI(c.d), t(c.ipi)) << c.nome;
        EXPECT_EQ(CSTDoPIS(c.d), t(c.pis)) << c.nome;
        EXPECT_EQ(CSTDaCOFINS(c.d), t(c.cofins)) << c.nome;
    }
}

TEST(TabelasEFD, FasesRecusasELista9900)
{
    // These sizes are fixed on purpose: adding or removing a phase, a refusal or a record must be
    // a deliberate change here too.
    EXPECT_EQ(FasesDaGeracao().size(), 13);
    EXPECT_EQ(RecusasDaGeracao().size(), 6);
    EXPECT_EQ(RegistrosDo9900().size(), 127);
    EXPECT_EQ(RegistrosDo9900().first(), QStringLiteral("0000"));
    // The list ends at 9001 because block 9 adds the 9900, 9990 and 9999 lines itself, as the
    // small file above shows.
    EXPECT_EQ(RegistrosDo9900().last(), QStringLiteral("9001"));
}

}
