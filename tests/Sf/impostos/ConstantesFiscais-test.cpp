/*
 * Checks the fiscal code tables and the rules built on them through GoogleTest, mostly with tables
 * of cases run in a loop. Membership tests pair the codes a table holds with nearby codes that
 * must be refused, so a table that grows or shrinks by mistake fails. Rule tests start from known
 * input and change it row by row. The bar code tests build typed and printed lines from two
 * scanned codes and expect the value to be read by position. The helpers and sample codes live in
 * an unnamed namespace, so they stay private to this translation unit.
 */
#include "Sf/impostos/ConstantesFiscais.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace sf;

namespace {

// Copies a table into a vector of strings, so tables of different sizes N, which are different
// types, can sit in the same field of a case or be compared by content.
template <std::size_t N>
std::vector<std::string> Lista(const ConjuntoDeCodigos<N> &c)
{
    return {c.Codigos.begin(), c.Codigos.end()};
}

// The CFOPs as the rule gives them, ranges and all; the table must hold exactly these.
std::set<std::string> CFOPsDaRegra()
{
    std::set<std::string> r{"6414", "6415", "6501", "6502", "6504", "6505", "6552", "6554", "6657",
                            "6663", "6664", "6665", "6666", "6920", "6922", "6923", "6924", "6925",
                            "6929", "6934"};
    // The upper bound is included: 6901 to 6917 adds 17 codes to the 20 listed above, which gives
    // the 37 the test expects.
    for (int c = 6901; c <= 6917; ++c)
        r.insert(std::to_string(c));
    return r;
}

TEST(ConstantesFiscais, CFOPsSemDIFAL)
{
    const std::vector<std::string> lista = Lista(CFOPsSemDIFAL);
    // The size is checked on the list because the set comparison below would hide a code entered
    // twice.
    EXPECT_EQ(lista.size(), 37u);
    EXPECT_EQ(std::set<std::string>(lista.begin(), lista.end()), CFOPsDaRegra());
    for (const std::string &c : lista) {
        const QString cfop = QString::fromStdString(c);
        EXPECT_TRUE(CFOPSemDIFAL(cfop, false)) << c;
        EXPECT_TRUE(CFOPSemDIFAL(QStringLiteral(" ") + cfop + u' ', false)) << c;
        // The second argument switches the exclusion off: with true, even a listed CFOP is not
        // reported as exempt.
        EXPECT_FALSE(CFOPSemDIFAL(cfop, true)) << c; // PersonalizacaoCliente38
    }
    // The neighbours of each run, the gaps inside them and the same codes within the state.
    for (const char *c : {"6413", "6416", "6500", "6503", "6506", "6551", "6553", "6555", "6656", "6658",
                          "6662", "6667", "6900", "6918", "6919", "6921", "6926", "6928", "6930", "6933",
                          "6935", "5414", "2414", "5901", "641", "64140", "", "6102"})
        EXPECT_FALSE(CFOPSemDIFAL(QString::fromLatin1(c), false)) << c;
}

TEST(ConstantesFiscais, CSTComBaseCalculo)
{
    // The loop below takes its codes from the table itself, so it cannot notice one that was
    // removed. The fixed count does that.
    EXPECT_EQ(CSTsComBaseCalculo.Tamanho(), 12u);
    for (const char *c : CSTsComBaseCalculo.Codigos)
        EXPECT_TRUE(CSTComBaseCalculo(QString::fromLatin1(c))) << c;
    // Padding is ignored, but the refused codes below show that the rest must match whole: "5" and
    // "501" are out although "50" is in.
    EXPECT_TRUE(CSTComBaseCalculo(u"50 "));
    for (const char *c : {"00", "05", "07", "08", "49", "57", "60", "70", "73", "98", "99", "1", "5", "501", ""})
        EXPECT_FALSE(CSTComBaseCalculo(QString::fromLatin1(c))) << c;
}

// Every fiscal-model set: its members in, the codes next to them out.
TEST(ConstantesFiscais, ModelosFiscais)
{
    // One row per table. Since each table has its own type, the lookup is held as a plain function
    // pointer; the lambdas can convert to it because they capture nothing and name the tables
    // directly.
    struct Caso {
        const char *nome;
        std::vector<std::string> membros, vizinhos;
        bool (*contem)(QStringView);
    };
    // The neighbours are written by hand and include lower-case forms such as "8b", "1b" and "2c",
    // which must stay out. Folding case in the lookup could let them in.
    const Caso casos[] = {
        {"transporte", Lista(ModelosDeTransporte), {"06", "8A", "8b", "12", "13", "25", "28", "55", "67", ""},
         [](QStringView m) { return ModelosDeTransporte.Contem(m); }},
        {"NF-e", Lista(ModelosNFe), {"02", "1A", "1b", "03", "05", "54", "56", "65", ""},
         [](QStringView m) { return ModelosNFe.Contem(m); }},
        {"painel de transporte", Lista(ModelosDoPainelDeTransporte), {"55", "56", "58", "62", "64", "65", "66", "68", "07"},
         [](QStringView m) { return ModelosDoPainelDeTransporte.Contem(m); }},
        {"chave eletrônica", Lista(ModelosComChaveEletronica), {"01", "54", "56", "59", "63", "66", "68"},
         [](QStringView m) { return ModelosComChaveEletronica.Contem(m); }},
        {"sem conferência", Lista(ModelosSemConferenciaDeItens), {"02", "2A", "2E", "2c", "1B"},
         [](QStringView m) { return ModelosSemConferenciaDeItens.Contem(m); }},
    };
    for (const Caso &c : casos) {
        // Adds the table's name to failures in this pass of the loop; the messages below print
        // only the code, and the same code may appear under several tables.
        SCOPED_TRACE(c.nome);
        for (const std::string &m : c.membros) {
            // The view passed to the lookup points into a temporary QString that lives until the
            // end of this statement, so the lookup may use it but must not keep it.
            EXPECT_TRUE(c.contem(QString::fromStdString(m))) << m;
            EXPECT_TRUE(c.contem(QString::fromStdString(m + "  "))) << m; // a padded column
        }
        for (const std::string &m : c.vizinhos)
            EXPECT_FALSE(c.contem(QString::fromStdString(m))) << m;
    }
    // Members are read from the table under test, so a dropped one is caught here by the count and
    // not by the loop.
    EXPECT_EQ(ModelosDeTransporte.Tamanho(), 9u);
    // Ties the named model constants to the table, so changing one without the other fails.
    EXPECT_TRUE(ModelosComChaveEletronica.Contem(QString::fromLatin1(ModeloNFe)));
    EXPECT_TRUE(ModelosComChaveEletronica.Contem(QString::fromLatin1(ModeloNFCe)));
}

TEST(ConstantesFiscais, ConjuntosDeTipos)
{
    // A type number means nothing without its side: 28 and 30 count as sales only under Receber,
    // while 14 counts on both sides.
    struct Caso {
        int tipo;
        Lado lado;
        bool venda;
    };
    const Caso casos[] = {{14, Lado::Receber, true}, {14, Lado::Pagar, true},  {28, Lado::Receber, true},
                          {28, Lado::Pagar, false},  {30, Lado::Receber, true}, {30, Lado::Pagar, false},
                          {0, Lado::Receber, false}, {19, Lado::Receber, false}, {29, Lado::Receber, false}};
    for (const Caso &c : casos)
        EXPECT_EQ(TipoDeVendaComDIFAL(c.tipo, c.lado), c.venda) << c.tipo << int(c.lado);
}

// The baseline for the cases below, for which the rule holds. PersonalizacaoCliente38 is not set
// here, and the plain 6414 row expects false, so the tests rely on that field defaulting to false.
DadosSTConsumidorFinal VendaInterestadual()
{
    DadosSTConsumidorFinal d;
    d.Tipo = 14;
    d.LadoDoTipo = Lado::Receber;
    d.CODFIS = QStringLiteral("6102");
    d.ContribuinteICMS = QStringLiteral("S");
    d.indFinal = QStringLiteral("1");
    d.UFOrigem = QStringLiteral("MG");
    d.UFDestino = QStringLiteral("SP");
    d.OptanteSimplesNacional = QStringLiteral("N");
    d.LimiteSimplesEstourado = QStringLiteral("N");
    return d;
}

// An interstate sale to a final consumer holds; each condition broken alone undoes it.
TEST(ConstantesFiscais, TemSTConsumidorFinal)
{
    // Stops the test if the baseline fails. Otherwise the rows that expect false would pass
    // whatever their change did.
    ASSERT_TRUE(TemSTConsumidorFinal(VendaInterestadual()));
    struct Caso {
        const char *nome;
        void (*mudar)(DadosSTConsumidorFinal &);
        bool tem;
    };
    // Rows expecting true mark how far a condition reaches. Only "N" as ContribuinteICMS undoes
    // the result, while blank and "I" keep it; a blank indFinal counts as not final. States are
    // compared without regard to case, so "MG" to "mg" is the same state. "S" in
    // OptanteSimplesNacional blocks the result unless LimiteSimplesEstourado is also "S".
    const Caso casos[] = {
        {"tipo 14 a pagar", [](DadosSTConsumidorFinal &d) { d.LadoDoTipo = Lado::Pagar; }, true},
        {"tipo 28", [](DadosSTConsumidorFinal &d) { d.Tipo = 28; }, true},
        {"tipo 30", [](DadosSTConsumidorFinal &d) { d.Tipo = 30; }, true},
        {"tipo 28 a pagar", [](DadosSTConsumidorFinal &d) { d.Tipo = 28; d.LadoDoTipo = Lado::Pagar; }, false},
        {"tipo 30 a pagar", [](DadosSTConsumidorFinal &d) { d.Tipo = 30; d.LadoDoTipo = Lado::Pagar; }, false},
        {"tipo 0", [](DadosSTConsumidorFinal &d) { d.Tipo = 0; }, false},
        {"tipo 19", [](DadosSTConsumidorFinal &d) { d.Tipo = 19; }, false},
        {"CFOP sem DIFAL", [](DadosSTConsumidorFinal &d) { d.CODFIS = QStringLiteral("6414"); }, false},
        {"CFOP sem DIFAL na venda 28", [](DadosSTConsumidorFinal &d) { d.Tipo = 28; d.CODFIS = QStringLiteral("6910"); }, false},
        {"CFOP sem DIFAL com PersonalizacaoCliente38",
         [](DadosSTConsumidorFinal &d) { d.CODFIS = QStringLiteral("6414"); d.PersonalizacaoCliente38 = true; }, true},
        {"não contribuinte", [](DadosSTConsumidorFinal &d) { d.ContribuinteICMS = QStringLiteral("N"); }, false},
        {"contribuinte em branco", [](DadosSTConsumidorFinal &d) { d.ContribuinteICMS.clear(); }, true},
        {"isento", [](DadosSTConsumidorFinal &d) { d.ContribuinteICMS = QStringLiteral("I"); }, true},
        {"não é consumidor final", [](DadosSTConsumidorFinal &d) { d.indFinal = QStringLiteral("0"); }, false},
        {"consumidor final em branco", [](DadosSTConsumidorFinal &d) { d.indFinal.clear(); }, false},
        {"mesma UF em outra caixa", [](DadosSTConsumidorFinal &d) { d.UFDestino = QStringLiteral("mg"); }, false},
        {"UF de destino em minúsculas", [](DadosSTConsumidorFinal &d) { d.UFDestino = QStringLiteral("sp"); }, true},
        {"CFOP dentro do estado", [](DadosSTConsumidorFinal &d) { d.CODFIS = QStringLiteral("5102"); }, false},
        {"CFOP do exterior", [](DadosSTConsumidorFinal &d) { d.CODFIS = QStringLiteral("7102"); }, false},
        {"CFOP vazio", [](DadosSTConsumidorFinal &d) { d.CODFIS.clear(); }, false},
        {"simples", [](DadosSTConsumidorFinal &d) { d.OptanteSimplesNacional = QStringLiteral("S"); }, false},
        {"simples com excesso de sublimite",
         [](DadosSTConsumidorFinal &d) { d.OptanteSimplesNacional = QStringLiteral("E"); }, false},
        {"simples com limite estourado",
         [](DadosSTConsumidorFinal &d) { d.OptanteSimplesNacional = QStringLiteral("S"); d.LimiteSimplesEstourado = QStringLiteral("S"); }, true},
        {"regime normal com limite estourado", [](DadosSTConsumidorFinal &d) { d.LimiteSimplesEstourado = QStringLiteral("S"); }, true},
        {"regime em branco", [](DadosSTConsumidorFinal &d) { d.OptanteSimplesNacional.clear(); }, true},
    };
    for (const Caso &c : casos) {
        // A fresh baseline for each row keeps changes from piling up, so a row differs from it
        // only by what its own function sets.
        DadosSTConsumidorFinal d = VendaInterestadual();
        c.mudar(d);
        EXPECT_EQ(TemSTConsumidorFinal(d), c.tem) << c.nome;
    }
}

TEST(ConstantesFiscais, AquisicaoServicoTransporte)
{
    // The value only has to be present; an empty QVariant stands for a supplier that was not
    // filled in.
    const QVariant fornecedor(1234);
    struct Config {
        int tipo;
        Lado lado;
        QVariant forn;
        const char *doc, *cat;
        bool configurado;
    };
    // The first two rows are complete and the others spoil one thing each: side, type, supplier,
    // document or category. The document "  " shows that text made only of spaces counts as empty.
    const Config configs[] = {
        {23, Lado::Pagar, fornecedor, "CTE", "2.01", true},
        {30, Lado::Pagar, fornecedor, "CTE", "2.01", true},
        {23, Lado::Receber, fornecedor, "CTE", "2.01", false},
        {30, Lado::Receber, fornecedor, "CTE", "2.01", false},
        {22, Lado::Pagar, fornecedor, "CTE", "2.01", false},
        {0, Lado::Pagar, fornecedor, "CTE", "2.01", false},
        {23, Lado::Pagar, QVariant(), "CTE", "2.01", false},
        {23, Lado::Pagar, fornecedor, "  ", "2.01", false},
        {23, Lado::Pagar, fornecedor, "CTE", "", false},
    };
    for (const Config &c : configs)
        EXPECT_EQ(ICMSSTCTConfigurado(c.tipo, c.lado, c.forn, QString::fromLatin1(c.doc), QString::fromLatin1(c.cat)),
                  c.configurado)
            << c.tipo << int(c.lado) << c.doc << c.cat;

    // The CFOP decides only when the flag is true; with false, the same codes are refused. " 1353
    // " shows that spaces around the code are dropped.
    for (const char *cfop : {"1351", "1352", "1353", "1354", "1355", "1356", " 1353 "}) {
        EXPECT_TRUE(EhAquisicaoServicoTransporte(true, QString::fromLatin1(cfop))) << cfop;
        EXPECT_FALSE(EhAquisicaoServicoTransporte(false, QString::fromLatin1(cfop))) << cfop;
    }
    // 1350 and 1357 sit just outside the accepted run. 2353 and 6353 differ from 1353 only in the
    // first digit, so that digit must be compared too.
    for (const char *cfop : {"1350", "1357", "2351", "2353", "135", "1360", "", "6353"})
        EXPECT_FALSE(EhAquisicaoServicoTransporte(true, QString::fromLatin1(cfop))) << cfop;
}

TEST(ConstantesFiscais, DefinirDataReferencia)
{
    // Three different dates, so the result shows which argument was chosen.
    const QDate pagamento(2026, 3, 10), situacao(2026, 3, 20), padrao(2026, 3, 1);
    struct Caso {
        const char *sitpgto;
        QDate esperada;
    };
    // "Q" picks the payment date, "B" the situation date and the other values the default.
    // Trailing spaces are ignored but case is not: "Q " works as "Q", while "q" falls to the
    // default.
    const Caso casos[] = {{"Q", pagamento}, {"B", situacao}, {"A", padrao}, {"", padrao},
                          {"q", padrao},    {"Q ", pagamento}, {"T", padrao}};
    for (const Caso &c : casos)
        EXPECT_EQ(DefinirDataReferencia(QString::fromLatin1(c.sitpgto), pagamento, situacao, padrao), c.esperada)
            << c.sitpgto;
    // A settled document without a payment date has none: the default is not put in its place.
    EXPECT_FALSE(DefinirDataReferencia(QStringLiteral("Q"), QDate(), situacao, padrao).isValid());
}

TEST(ConstantesFiscais, ExigibilidadesDaDES)
{
    const QStringList fora = ItensDeExigibilidadeDES(false), dentro = ItensDeExigibilidadeDES(true);
    // Compares order as well as text. An item is the visible text, a tab and then the code to
    // store.
    EXPECT_EQ(fora, QStringList({QStringLiteral("05-Tributação fora de BH\t05"), QStringLiteral("16-ISSQN Retido\t16")}));
    // Must stop the test on failure, because the fixed positions read below would be out of range
    // in a shorter list.
    ASSERT_EQ(dentro.size(), 17);
    EXPECT_EQ(dentro.front(), QStringLiteral("  -Indefinido\t  "));
    // The blank entry takes index 0 and code 11 is left out, so code 14 is at index 13 and the
    // list ends at 17 with 17 entries.
    EXPECT_EQ(dentro.at(13), QStringLiteral("14-MEI – Microempreendedor Individual\t14"));
    QStringList codigos;
    for (const QString &item : dentro) {
        const QStringList partes = item.split(u'\t');
        // Without exactly two parts, reading the second one below could go out of range. The split
        // does not trim, so the blank code stays as two spaces and still matches the start of "
        // -Indefinido".
        ASSERT_EQ(partes.size(), 2) << item.toStdString();
        // The text begins with the code it stores.
        EXPECT_TRUE(partes[0].startsWith(partes[1] + u'-')) << item.toStdString();
        codigos << partes[1];
    }
    EXPECT_FALSE(codigos.contains(QStringLiteral("11")));
    EXPECT_EQ(codigos.last(), QStringLiteral("17"));
    for (const QString &item : fora)
        EXPECT_TRUE(dentro.contains(item)) << item.toStdString();
    // Going through string_view compares characters, not addresses. The position matters:
    // reordering this table breaks the check.
    EXPECT_TRUE(ExigibilidadesForaDoMunicipio[1].Codigo == std::string_view(ModeloDESForaDoMunicipio));
}

// A bank collection bar code: bank, currency, check digit, due factor, value, free field.
const QString BoletoLido = QStringLiteral("2379") + u'1' + QStringLiteral("9876") + QStringLiteral("0000123456") +
                           QStringLiteral("1234567890123456789012345");

// Its typeable line: three fields of the free field with their check digits (zeros here,
// the value does not read them), the general check digit, the factor and the value.
QString LinhaDoBoleto(const QString &b)
{
    // The three fields take 10, 11 and 11 characters and the general check digit is at 32, so the
    // factor starts at 33 and the value fills positions 37 to 46.
    return b.mid(0, 4) + b.mid(19, 5) + u'0' + b.mid(24, 10) + u'0' + b.mid(34, 10) + u'0' + b.mid(4, 1) +
           b.mid(5, 4) + b.mid(9, 10);
}

// A utility bill's bar code: product, segment, value kind, check digit, value, the rest.
const QString ConvenioLido = QStringLiteral("836") + u'4' + QStringLiteral("00000789012") +
                             QStringLiteral("34567890123456789012345678901");

// Its typeable line: four blocks of eleven digits, each with a check digit.
QString LinhaDoConvenio(const QString &b)
{
    QString linha;
    // Blocks start at 0, 11, 22 and 33 and use up all 44 digits. The fixed 9 ends up at 11, 23, 35
    // and 47, so the first one falls inside the value.
    for (int i = 0; i < 4; ++i)
        linha += b.mid(i * 11, 11) + u'9';
    return linha;
}

// The lines as printed on the documents: "23791.23456 ... 1 98760000123456" and
// "83640000007-9 89012345678-9 ...".
QString LinhaImpressa(const QString &l)
{
    // Seven separators stretch the 47 digits to 54 characters, so position 37 now holds the space
    // before the general check digit.
    return l.mid(0, 5) + u'.' + l.mid(5, 5) + u' ' + l.mid(10, 5) + u'.' + l.mid(15, 6) + u' ' + l.mid(21, 5) + u'.' +
           l.mid(26, 6) + u' ' + l.mid(32, 1) + u' ' + l.mid(33, 14);
}
QString LinhaImpressaDoConvenio(const QString &l)
{
    // The first seven digits of the value stay at position 4, but the hyphen at 11 pushes the rest
    // along, so a read from position 12 gives "9 90" instead of "9012".
    return l.mid(0, 11) + u'-' + l.mid(11, 1) + u' ' + l.mid(12, 11) + u'-' + l.mid(23, 1) + u' ' + l.mid(24, 11) + u'-' +
           l.mid(35, 1) + u' ' + l.mid(36, 11) + u'-' + l.mid(47, 1);
}

TEST(ConstantesFiscais, ValorDoCodigoDeBarras)
{
    // The layouts work by position, so a sample of the wrong length would shift the later fields
    // and make the cases below meaningless.
    ASSERT_EQ(BoletoLido.size(), 44);
    ASSERT_EQ(ConvenioLido.size(), 44);
    // Both lines are derived from the scanned codes, so the scanned and typed forms must lead to
    // the same value.
    const QString boletoDigitado = LinhaDoBoleto(BoletoLido), convenioDigitado = LinhaDoConvenio(ConvenioLido);
    ASSERT_EQ(boletoDigitado.size(), 47);
    ASSERT_EQ(convenioDigitado.size(), 48);
    // The characters cut out and the amount are expected separately, which tells a wrong position
    // from a wrong conversion. The last two digits are cents: "0000123456" is 1234.56.
    struct Caso {
        const char *nome;
        QString codigo;
        const char *tipo, *digitado;
        const char *digitos;
        double valor;
    };
    // In a typed utility line the value is split by a check digit: "0000078" from position 4 and
    // "9012" from 12 give 7890.12, while eleven characters in a row would give 7899.01. A blank
    // mark reads as scanned, and a blank type uses the utility layout here. A non-digit stays in
    // the cut text but makes the amount 0; a short code yields what is left, "0000123" or 1.23.
    const Caso casos[] = {
        {"boleto lido", BoletoLido, "B", "N", "0000123456", 1234.56},
        {"boleto lido sem marca", BoletoLido, "B", "", "0000123456", 1234.56},
        {"boleto digitado", boletoDigitado, "B", "S", "0000123456", 1234.56},
        {"boleto digitado com espaços", QStringLiteral("  ") + boletoDigitado + u' ', "B", "S", "0000123456", 1234.56},
        {"convênio lido", ConvenioLido, "C", "N", "00000789012", 7890.12},
        {"convênio digitado", convenioDigitado, "C", "S", "00000789012", 7890.12},
        {"convênio sem tipo", convenioDigitado, "", "S", "00000789012", 7890.12},
        {"boleto sem valor", BoletoLido.left(9) + QStringLiteral("0000000000") + BoletoLido.mid(19), "B", "N", "0000000000", 0.0},
        {"outro sinal na posição do valor", BoletoLido.left(12) + u'/' + BoletoLido.mid(13), "B", "N", "000/123456", 0.0},
        {"código curto", QStringLiteral("2379198760000123"), "B", "N", "0000123", 1.23},
        {"código vazio", QString(), "B", "S", "", 0.0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString tipo = QString::fromLatin1(c.tipo), digitado = QString::fromLatin1(c.digitado);
        EXPECT_EQ(DigitosDoValorDoCodigo(c.codigo, tipo, digitado), QString::fromLatin1(c.digitos));
        EXPECT_DOUBLE_EQ(ValorDoCodigoDeBarras(c.codigo, tipo, digitado), c.valor);
    }
    // The positions count characters of the trimmed text as typed: a line typed in its printed
    // groups has separators there, and so no value ("2599" once the separators were dropped).
    const struct {
        const char *nome;
        QString codigo;
        const char *tipo;
        // The stretch of printed text that must come back unchanged: ten characters from 37, " 1
        // 9876000", or seven from 4, "0000078". Only seven are compared for the utility bill
        // because its value is read in two pieces.
        qsizetype inicio, digitos;
    } impressas[] = {
        {"linha impressa", LinhaImpressa(boletoDigitado), "B", 37, 10},
        {"convênio impresso", LinhaImpressaDoConvenio(convenioDigitado), "C", 4, 7},
    };
    for (const auto &c : impressas) {
        SCOPED_TRACE(c.nome);
        const QString tipo = QString::fromLatin1(c.tipo);
        EXPECT_EQ(DigitosDoValorDoCodigo(c.codigo, tipo, QStringLiteral("S")).left(c.digitos), c.codigo.mid(c.inicio, c.digitos));
        // The cut text contains a separator, so the amount must be 0 and not a number made from
        // the remaining digits.
        EXPECT_DOUBLE_EQ(ValorDoCodigoDeBarras(c.codigo, tipo, QStringLiteral("S")), 0.0);
    }
    // Read with the other layout, the same code gives another value: the marks decide.
    EXPECT_NE(ValorDoCodigoDeBarras(BoletoLido, QStringLiteral("B"), QStringLiteral("S")), 1234.56);
    // The bank layout takes ten digits from position 9, here "7890123456", which would be
    // 78901234.56. The result looks plausible, so a wrong type does not show by itself.
    EXPECT_NE(ValorDoCodigoDeBarras(ConvenioLido, QStringLiteral("B"), QStringLiteral("N")), 7890.12);
}

} // namespace
