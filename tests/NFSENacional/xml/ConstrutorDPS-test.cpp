// The DPS of the national NFS-e from a service invoice's rows: the golden file byte for byte,
// well-formed under libxml2 with its declared encoding equal to its bytes, its identifier and
// its refusals.
#include "NFSENacional/xml/ConstrutorDPS.h"
#include "tests/NFSENacional/xml/DocumentoDPSDeTeste.h"

#include <QFile>
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

using namespace nfsenacional;
using testnfse::NotaDeServico;

namespace {

// Compared with the golden file beside the tests; TESSELA_GRAVAR_ESPERADOS writes it anew.
void CompararComEsperado(const QByteArray &texto, const QString &nome)
{
    const QString esperado = qEnvironmentVariable("TESSELA_SOURCE_DIR") + QStringLiteral("/tests/NFSENacional/xml/golden/") + nome;
    if (qEnvironmentVariableIsSet("TESSELA_GRAVAR_ESPERADOS")) {
        QFile f(esperado);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    }
    QFile f(esperado);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << esperado.toStdString();
    EXPECT_EQ(f.readAll(), texto);
}

QString TextoDe(xmlNodePtr raiz, const char *nome)
{
    for (xmlNodePtr n = raiz; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST nome)) {
            xmlChar *c = xmlNodeGetContent(n);
            const QString r = QString::fromUtf8(reinterpret_cast<const char *>(c));
            xmlFree(c);
            return r;
        }
        if (const QString r = TextoDe(n->children, nome); !r.isNull())
            return r;
    }
    return QString();
}

} // namespace

TEST(ConstrutorDPS, DocumentoDeDoisItensComIssRetidoIgualAoEsperado)
{
    const ResultadoDPS r = MontarXmlDPS(NotaDeServico());
    ASSERT_TRUE(r.Ok()) << r.Recusa.toStdString();
    CompararComEsperado(r.Texto, QStringLiteral("123-env-dpsNaoAssinado.xml"));

    // well-formed, declared UTF-8 and holding UTF-8: the parser reads back every text as it was
    xmlDocPtr doc = xmlReadMemory(r.Texto.constData(), int(r.Texto.size()), nullptr, nullptr, XML_PARSE_NONET);
    ASSERT_NE(doc, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char *>(doc->encoding), "UTF-8");
    xmlNodePtr raiz = xmlDocGetRootElement(doc);
    EXPECT_STREQ(reinterpret_cast<const char *>(raiz->ns->href), kNamespaceDPS);
    EXPECT_EQ(TextoDe(raiz, "xNome"), QString::fromUtf8("Silva & Filhos <Serviços> Ltda"));
    EXPECT_EQ(TextoDe(raiz, "xLgr"), QString::fromUtf8("Rua dos Carijós"));
    EXPECT_EQ(TextoDe(raiz, "xInfComp"), QString::fromUtf8("Contrato nº 7 \"anual\""));
    EXPECT_EQ(TextoDe(raiz, "xDescServ"), QString::fromUtf8("Manutenção de sistemas; Suporte técnico"));
    // the total of the items, the rate as the ISS over its base, withheld by the taker
    EXPECT_EQ(TextoDe(raiz, "vServ"), QStringLiteral("1500.75"));
    EXPECT_EQ(TextoDe(raiz, "pAliq"), QStringLiteral("2.00"));
    EXPECT_EQ(TextoDe(raiz, "tpRetISSQN"), QStringLiteral("2"));
    xmlFreeDoc(doc);
}

TEST(ConstrutorDPS, IdentificadorDe45CaracteresNaTagDoInfDPS)
{
    struct Caso {
        testnfse::Colunas Mudancas;
        const char *Id;
    } casos[] = {
        {{}, "DPS310620021122233300018100001000000000000123"},
        {{{"CNPJPrest", ""}, {"CPFPrest", "123.456.789-09"}}, "DPS310620010001234567890900001000000000000123"},
        {{{"serie", "12345"}, {"nDPS", "999999999999999"}}, "DPS310620021122233300018112345999999999999999"},
    };
    for (const auto &c : casos) {
        const auto doc = NotaDeServico(c.Mudancas);
        const QString id = GerarIdDPS(*doc.Movimento);
        EXPECT_EQ(id, QString::fromLatin1(c.Id));
        EXPECT_EQ(id.size(), kTamanhoIdDPS);
        // the desk reads characters 13 to 57 of the tag
        EXPECT_EQ(TagInfDPS(id).mid(12, kTamanhoIdDPS), id);
        const ResultadoDPS r = MontarXmlDPS(doc);
        ASSERT_TRUE(r.Ok()) << r.Recusa.toStdString();
        EXPECT_TRUE(r.Texto.contains(TagInfDPS(id).toUtf8()));
    }
}

TEST(ConstrutorDPS, RecusasSemTexto)
{
    struct Caso {
        const char *Nome;
        DocumentoDPS Documento;
        const char *Motivo;
    };
    auto semItens = NotaDeServico();
    semItens.Itens.clear();
    const Caso casos[] = {
        {"sem documento", DocumentoDPS{}, "Documento não encontrado"},
        {"sem itens", semItens, "A nota de serviço não tem itens"},
        {"cidade", NotaDeServico({{"cLocEmi", "310620"}}), "O código IBGE do município emissor deve ter 7 dígitos"},
        {"prestador", NotaDeServico({{"CNPJPrest", "1122233300018"}}), "O prestador deve ter CNPJ de 14 ou CPF de 11 dígitos"},
        {"série", NotaDeServico({{"serie", "123456"}}), "A série da DPS deve ter de 1 a 5 dígitos"},
        {"número", NotaDeServico({{"nDPS", "0"}}), "O número da DPS deve ter de 1 a 15 dígitos e não ser zero"},
        {"nome do tomador", NotaDeServico({{"xNomeToma", "  "}}), "Falta o valor de infDPS/toma/xNome"},
        {"serviço", NotaDeServico({{"cTribNac", QVariant()}}), "Falta o valor de infDPS/serv/cServ/cTribNac"},
    };
    for (const auto &c : casos) {
        const ResultadoDPS r = MontarXmlDPS(c.Documento);
        EXPECT_EQ(r.Recusa, QString::fromUtf8(c.Motivo)) << c.Nome;
        EXPECT_TRUE(r.Texto.isEmpty()) << c.Nome;
        EXPECT_TRUE(r.Id.isEmpty()) << c.Nome;
    }
}

TEST(ConstrutorDPS, GruposOpcionaisSemValorFicamDeFora)
{
    // a taker without registration, address or contact: only its name; no complement
    const ResultadoDPS r = MontarXmlDPS(NotaDeServico({{"CNPJToma", ""}, {"cMunToma", ""}, {"CEPToma", ""}, {"xLgrToma", ""},
                                                      {"nroToma", ""}, {"xBairroToma", ""}, {"emailToma", ""}, {"xInfComp", ""}}));
    ASSERT_TRUE(r.Ok()) << r.Recusa.toStdString();
    EXPECT_FALSE(r.Texto.contains("<end>"));
    EXPECT_FALSE(r.Texto.contains("<infComp>"));
    EXPECT_TRUE(r.Texto.contains("<toma><xNome>"));
}

// Each value is written as UTF-8 as it is escaped: a run of line breaks, tabs or other control
// characters is one blank, the four marks are entities, the blanks at both ends go.
TEST(ConstrutorDPS, TextosEscapadosEmUtf8)
{
    struct Caso {
        QString Valor;
        const char *Elemento;
    } casos[] = {
        {QString::fromUtf8(" Linha 1\r\n\tLinha 2 \"x\" & <y> \n"), "<xInfComp>Linha 1 Linha 2 &quot;x&quot; &amp; &lt;y&gt;</xInfComp>"},
        {QString::fromUtf8("ç\u0085ã\u007fé fim"), "<xInfComp>ç ã é fim</xInfComp>"},
        {QString::fromUtf8("Serviço 𝄞 nº"), "<xInfComp>Serviço 𝄞 nº</xInfComp>"},
    };
    for (const auto &c : casos) {
        const ResultadoDPS r = MontarXmlDPS(NotaDeServico({{"xInfComp", c.Valor}}));
        ASSERT_TRUE(r.Ok()) << r.Recusa.toStdString();
        EXPECT_TRUE(r.Texto.contains(QByteArray(c.Elemento))) << r.Texto.toStdString();
    }
}

// A column's name folded and hashed once finds it in any row, whatever its case or accents.
TEST(ConstrutorDPS, ColunaPeloNomeDobradoUmaVez)
{
    const nfe::Registro linha = testnfse::Linha({{"Município", "Contagem"}, {"CNPJDest", "1"}});
    const struct {
        const char *Nome;
        const char *Valor; // nullptr: no such column
    } casos[] = {{"MUNICIPIO", "Contagem"}, {"município", "Contagem"}, {"cnpjdest", "1"}, {"CNPJ", nullptr}};
    for (const auto &c : casos) {
        const QVariant *v = linha.Achar(nfe::Registro::Nome(c.Nome));
        if (c.Valor)
            ASSERT_TRUE(v && v->toString() == QString::fromUtf8(c.Valor)) << c.Nome;
        else
            EXPECT_EQ(v, nullptr) << c.Nome;
    }
    EXPECT_EQ(nfe::Registro().Achar(nfe::Registro::Nome("Município")), nullptr);
}
