// The CT-e text of layout 2.00 from a document's rows: golden files byte for byte, each valid
// against the schema of data/cte; what changes per taker, party abroad, CST, owner and billing;
// the refusals; the access key.
#include "CTE/xml/ConstrutorCTe.h"
#include "nfe/xml/ConstrutorNfe.h"
#include "CTE/xml/EsquemaCTe.h"
#include "CTE/xml/TabelasCTe.h"
#include "CTE/xml/DocumentoDeTeste.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using testcte::Colunas;
using testcte::Documento;

// Fixes the part of the access key that is otherwise drawn at random; without it no golden file
// could match twice.
const QString kCodigo = QStringLiteral("12345678");

// A file that cannot be read gives an empty array and no error; the comparison with the generated
// text then fails.
QByteArray Ler(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Compared with the golden file beside the tests; TESSELA_GRAVAR_ESPERADOS writes it anew.
void CompararComEsperado(const QByteArray &gerado, const QString &nome)
{
    const QString esperado = qEnvironmentVariable("TESSELA_SOURCE_DIR") + QStringLiteral("/tests/CTE/xml/golden/") + nome;
    // With the variable set, the file is written first and then read back, so the comparison
    // cannot fail on content. The inner QFile closes at the end of the block, before Ler opens the
    // same path.
    if (qEnvironmentVariableIsSet("TESSELA_GRAVAR_ESPERADOS")) {
        QFile f(esperado);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << esperado.toStdString();
        f.write(gerado);
    }
    EXPECT_EQ(gerado.toStdString(), Ler(esperado).toStdString()) << esperado.toStdString();
}

// The emission type goes into the request and not into the columns, as the document's rows do not
// hold it. From there it reaches both tpEmis and the key.
cte::ResultadoXmlCTe Montar(const Colunas &mudancas = {}, const QString &tipoEmissao = QStringLiteral("1"))
{
    cte::PedidoDeXmlCTe p;
    p.TipoEmissao = tipoEmissao;
    p.cCT = kCodigo;
    return cte::MontarXmlCTe(Documento(mudancas), p);
}

// The changes of b come after those of a, and Documento applies them in order, so b wins where
// both name a column. That is how a case replaces the xNomeToma that Toma4 already sets.
Colunas Juntar(Colunas a, const Colunas &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct CasoDourado {
    const char *Arquivo;
    Colunas Mudancas;
};

TEST(ConstrutorCTe, TextosIguaisAosEsperadosEValidosNoEsquema)
{
    // An empty list of changes is the base document. In the last row the blank at the end of
    // infAdFisco is there to be trimmed.
    const CasoDourado casos[] = {
        {"toma03-cst00-cobr.xml", {}},
        {"toma4-cst20-exterior.xml", testcte::Toma4()},
        {"cst40.xml", {{"CST", "40"}, {"Sitpgto", "A"}}},
        {"cst60.xml", {{"CST", "60"}, {"vCred", "25.00"}, {"tpProp", "P"}}},
        {"cst90-homologacao.xml", {{"CST", "90"}, {"tpAmb", "2"}, {"infAdFisco", "Base reduzida conforme convênio "}}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.Arquivo);
        const auto r = Montar(c.Mudancas);
        // A refused case ends the whole test here, so the rows after it are not run.
        ASSERT_TRUE(r.Ok()) << r.Recusa.toStdString();
        CompararComEsperado(r.Texto, QString::fromLatin1(c.Arquivo));
        // An unsigned CT-e passes this validation, whereas the cancellation and the disablement
        // pass only once signed. A missing signature on a CT-e must therefore be caught by another
        // check before sending.
        EXPECT_EQ(cte::ValidarCTe(r.Texto).join(u'\n').toStdString(), "");
    }
}

TEST(ConstrutorCTe, TextoEscapadoEmUtf8SemBom)
{
    const auto r = Montar();
    ASSERT_TRUE(r.Ok());
    // Starting directly with the CTe element rules out both a byte order mark and an XML
    // declaration. Lines end in CR LF, and the golden files hold those bytes.
    EXPECT_TRUE(r.Texto.startsWith("<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\">\r\n"));
    EXPECT_TRUE(r.Texto.contains("<xNome>Transportes Silva &amp; Filhos Ltda</xNome>"));
    EXPECT_TRUE(r.Texto.contains("<xNome>Indústria &lt;Alfa&gt; S.A.</xNome>"));
    EXPECT_TRUE(r.Texto.contains("<infCte Id=\"CTe31240111222333000181570010000001231123456789\" versao=\"2.00\">"));
    EXPECT_TRUE(r.Texto.endsWith("</CTe>\r\n"));
}

// The text is written straight as UTF-8: every value comes out as the notes' lines escape it
// (entities, a run of control characters as one blank, accents, a pair of surrogates, a lone one).
TEST(ConstrutorCTe, CadaValorEscapadoComoNasNotas)
{
    // In the fifth value the high and the low surrogate are kept apart by other characters, so
    // neither finds its partner; joined, they would be one valid character.
    const QString valores[] = {
        QString::fromUtf8("Transportes Ação & Cia <ME> \"Matriz\""),
        QString::fromUtf8("Linha um\r\n\tLinha dois\x01\x7f fim"),
        QString::fromUtf8("Ã\u0085Õ\u0090ü"),
        QString::fromUtf8("Frota \U0001F69A Ltda"),
        QString(QChar(0xD83D)) + QStringLiteral("x&") + QChar(0xDE9A),
        QStringLiteral("&&<<>>"),
    };
    for (const QString &v : valores) {
        SCOPED_TRACE(v.toStdString());
        const auto r = Montar({{"xNome", v}});
        ASSERT_TRUE(r.Ok()) << r.Recusa.toStdString();
        // The expected text takes the notes' route: trim, escape as QString, then convert to
        // UTF-8. The builder has to reach the same bytes, including whatever toUtf8 puts in place
        // of a lone surrogate.
        const QByteArray esperado = "<xNome>" + nfe::LinhasXml::Escapar(nfe::Aparar(v)).toUtf8() + "</xNome>";
        EXPECT_TRUE(r.Texto.contains(esperado)) << esperado.toStdString();
    }
}

// What one column changes in the text, as a table: (changes, expected in the text, absent from it).
TEST(ConstrutorCTe, GruposPelosDadosDoDocumento)
{
    // Only an upper-case EX counts as abroad; an 11-digit number in CNPJRem comes out as CPF; a
    // toll of 0.00 is left out and one of 0.01 stays. For the recipient without a town the absent
    // text runs on to the postcode, since the sender has the same town code. Keep its line ends
    // and indentation in step with the builder, because a text that can never occur always counts
    // as absent.
    const struct {
        const char *Nome;
        Colunas Mudancas;
        std::vector<const char *> Presentes, Ausentes;
    } casos[] = {
        {"remetente no exterior", {{"UFRem", "EX"}, {"cMunRem", QString()}},
         {"<cMun>9999999</cMun>", "<xMun>EXTERIOR</xMun>"}, {}},
        {"ex minúsculo não é exterior", {{"UFRem", "ex"}}, {"<UF>ex</UF>"}, {"9999999"}},
        {"remetente pessoa física", {{"CNPJRem", "12345678909"}}, {"<CPF>12345678909</CPF>"}, {"<CNPJ>44555666000199</CNPJ>"}},
        {"complemento em branco da filial", {{"xcpl", "   "}, {"CEP", "  "}}, {}, {"<xCpl>Sala 2</xCpl>", "<CEP>30120060</CEP>"}},
        {"cep em branco do remetente", {{"CEPRem", "  "}}, {"<CEP></CEP>"}, {}},
        {"destinatário sem município", {{"cMundest", QString()}}, {}, {"<cMun>3550308</cMun>\r\n                    <xMun>São Paulo</xMun>\r\n                    <CEP>04001000"}},
        {"pedágio zero e seguro arredondado", {{"Pedagio", "0.00"}, {"Seguro", "0.00"}}, {"Frete Peso"}, {"Pedágio", "<xNome>Seguro</xNome>"}},
        {"pedágio de um centavo", {{"Pedagio", "0.01"}}, {"<vComp>0.01</vComp>"}, {}},
        {"CST 41 no grupo 45", {{"CST", "41"}}, {"<ICMS45>", "<CST>41</CST>"}, {"<vBC>"}},
        {"sem perigosos sem ONU", {{"nONU", QString()}}, {}, {"<peri>"}},
        {"veículo próprio sem proprietário", {{"tpProp", "P"}}, {"<tpProp>P</tpProp>"}, {"<prop>"}},
        {"proprietário pessoa física", {{"CNPJProp", QString()}, {"CPFProp", "11122233344"}, {"IEProp", QString()}},
         {"<CPF>11122233344</CPF>", "<IE></IE>"}, {"99888777000166"}},
        {"carreta de tipo C.T", {{"TipoVeiculo", "C.T"}}, {"<tpRod>03</tpRod>"}, {}},
        {"tipo fora da tabela", {{"TipoVeiculo", "Xyz"}}, {"<tpRod></tpRod>"}, {}},
        {"quitado sem cobrança", {{"Sitpgto", "A"}}, {}, {"<cobr>"}},
        {"observação do fisco", {{"infAdFisco", "Texto do fisco "}}, {"<infAdFisco>Texto do fisco</infAdFisco>"}, {}},
        {"homologação troca os nomes das partes", Juntar(testcte::Toma4(), {{"tpAmb", "2"}, {"xNomeToma", "Tomador Real"}}),
         {"<xNome>CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xNome>", "<xNome>Tomador Real</xNome>"},
         {"José da Silva"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.Nome);
        const auto r = Montar(c.Mudancas);
        // The builder accepts all of these rows, even those that leave an element empty, such as
        // tpRod for an unknown vehicle type. Whether such a text suits the schema is not asked
        // here.
        ASSERT_TRUE(r.Ok()) << r.Recusa.toStdString();
        const QString t = QString::fromUtf8(r.Texto);
        for (const char *p : c.Presentes)
            EXPECT_TRUE(t.contains(QString::fromUtf8(p))) << p;
        for (const char *a : c.Ausentes)
            EXPECT_FALSE(t.contains(QString::fromUtf8(a))) << a;
    }
    const auto dup = QString::fromUtf8(Montar().Texto);
    // The base document has three instalments, but the first is worth 0 and gets no dup.
    EXPECT_EQ(dup.count(QStringLiteral("<dup>")), 2);
    EXPECT_EQ(dup.count(QStringLiteral("<infNFe>")), 2);
    const auto scan = Montar({}, QStringLiteral("3"));
    ASSERT_TRUE(scan.Ok());
    EXPECT_TRUE(scan.Texto.contains("<tpEmis>3</tpEmis>"));
    // The emission type is the 35th digit of the key, index 34: 2 digits of state, 4 of year and
    // month, 14 of CNPJ, 2 of model, 3 of series and 9 of number come before it.
    EXPECT_EQ(scan.Chave.Chave.mid(34, 1), QStringLiteral("3"));
}

TEST(ConstrutorCTe, RecusasAntesDoEnvio)
{
    {
        // A document with no rows at all must be refused like any other, with the default request.
        cte::DocumentoCTe vazio;
        const auto r = cte::MontarXmlCTe(vazio);
        EXPECT_FALSE(r.Ok());
        EXPECT_TRUE(r.Texto.isEmpty());
    }
    // Trecho is a piece the refusal must contain: the column or value at fault. The CST is
    // compared as it stands, so "00 " with a blank is not taken for 00. CST 20 fails because the
    // base document has a null pRedBC, and taker 4 because the base has no consignee columns.
    const struct {
        const char *Nome;
        Colunas Mudancas;
        const char *Trecho;
    } casos[] = {
        {"sem estado na chave", {{"cUF", QString()}}, "cUF"},
        {"CNPJ curto", {{"CNPJ", "1122233300018"}}, "CNPJ"},
        {"CST desconhecido", {{"CST", "99"}}, "99"},
        {"CST com branco", {{"CST", "00 "}}, "00 "},
        {"CST vazio", {{"CST", QString()}}, "CST"},
        {"CST 20 sem redução", {{"CST", "20"}}, "redução"},
        {"tomador 4 sem as colunas do consignatário", {{"toma", "4"}}, "CNPJToma"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.Nome);
        const auto r = Montar(c.Mudancas);
        EXPECT_FALSE(r.Ok());
        // A refusal never comes with a partial text, so nothing half built can be signed or sent.
        EXPECT_TRUE(r.Texto.isEmpty());
        EXPECT_TRUE(r.Recusa.contains(QString::fromUtf8(c.Trecho))) << r.Recusa.toStdString();
    }
}

// These faults pass the builder, which does not check formats, and only the schema stops them. A
// text therefore needs both steps before it is sent.
TEST(ConstrutorCTe, EsquemaRecusaTextoForaDoLeiaute)
{
    const struct {
        const char *Nome;
        Colunas Mudancas;
    } casos[] = {
        {"placa minúscula", {{"Placa", "abc1234"}}},
        {"sem previsão de entrega", {{"dPrev", QString()}}},
        {"nome da filial longo", {{"xNome", QString(61, u'A')}}},
        {"valor com vírgula", {{"vTPrest", "1500,00"}}},
        {"emitente no exterior", {{"UF", "EX"}}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.Nome);
        const auto r = Montar(c.Mudancas);
        // The text must have been built: validating the empty text of a refusal would say nothing
        // about the fault under test.
        ASSERT_TRUE(r.Ok());
        EXPECT_FALSE(cte::ValidarCTe(r.Texto).isEmpty());
    }
}

TEST(ChaveCTe, DigitoCodigoERecusas)
{
    // The weights 2 to 9 are repeated from the right over the 43 digits and the products add up to
    // 464. Divided by 11 that leaves 2, and 11 - 2 gives the digit 9.
    EXPECT_EQ(cte::DigitoDaChave(QStringLiteral("3124011122233300018157001000000123112345678")), 9);
    // The fields come unpadded: month 1 becomes 01, series 1 becomes 001 and number 123 becomes
    // 000000123 in the key.
    cte::CamposDaChave c{QStringLiteral("31"), QStringLiteral("24"), QStringLiteral("1"), QStringLiteral("11222333000181"),
                         QStringLiteral("57"), QStringLiteral("1"), QStringLiteral("123"), QStringLiteral("1")};
    const auto fixa = cte::MontarChaveCTe(c, kCodigo);
    EXPECT_EQ(fixa.Chave, QStringLiteral("31240111222333000181570010000001231123456789"));
    EXPECT_TRUE(cte::ChaveValida(fixa.Chave));
    const auto a = cte::MontarChaveCTe(c), b = cte::MontarChaveCTe(c);
    EXPECT_EQ(a.cCT.size(), 8);
    EXPECT_NE(a.cCT, b.cCT); // drawn, not one code for every CT-e
    EXPECT_TRUE(cte::ChaveValida(a.Chave));
    EXPECT_FALSE(cte::ChaveValida(fixa.Chave.left(43) + u'0'));
    // Ten digits do not fit the nine of the number. The key comes back empty instead of cut short,
    // since a cut number would name another document.
    c.Numero = QStringLiteral("1234567890");
    EXPECT_TRUE(cte::MontarChaveCTe(c, kCodigo).Chave.isEmpty());
}

TEST(TabelasCTe, LinhasDosGrupos)
{
    // Counts only the elements directly under the group; those nested deeper, with a Nivel above
    // 0, are left out.
    auto primeiroNivel = [](std::span<const cte::ElementoCTe> t) {
        return std::count_if(t.begin(), t.end(), [](const auto &e) { return e.Nivel == 0; });
    };
    // The counts pin the tables: adding or removing a row must be matched by a new number here.
    EXPECT_EQ(cte::ElementosDoIde().size(), 29u);
    EXPECT_EQ(primeiroNivel(cte::ElementosDoToma4()), 8);
    EXPECT_EQ(cte::ElementosDoEmit().size(), 13u);
    EXPECT_EQ(cte::ElementosDoRem().size(), 17u);
    EXPECT_EQ(cte::ElementosDoDest().size(), 16u);
    EXPECT_EQ(cte::ComponentesDoServico().size(), 4u);
    EXPECT_EQ(cte::TiposDeRodado().size(), 9u);
    // A null group means the CST is not known. Codes are not normalised, so 0 and 000 do not stand
    // for 00, while 40, 41 and 51 share one group.
    const struct {
        const char *Cst, *Grupo;
    } csts[] = {{"00", "ICMS00"}, {"20", "ICMS20"}, {"40", "ICMS45"}, {"41", "ICMS45"}, {"51", "ICMS45"},
                {"60", "ICMS60"}, {"90", "ICMS90"}, {"10", nullptr}, {"0", nullptr}, {"000", nullptr}};
    for (const auto &c : csts) {
        const auto *g = cte::GrupoDoCstDe(QString::fromLatin1(c.Cst));
        // The pointer is tested before its use, as an unknown CST returns null. Both sides then
        // become a null QString and compare equal.
        EXPECT_EQ(g ? QString::fromLatin1(g->Grupo) : QString(), c.Grupo ? QString::fromLatin1(c.Grupo) : QString()) << c.Cst;
    }
    EXPECT_EQ(cte::TpRodDoTipo(QStringLiteral("3/4")), QStringLiteral("06"));
    EXPECT_EQ(cte::TpRodDoTipo(QStringLiteral("não")), QString());
}

} // namespace
