// The ABRASF batch of the fixture invoice's RPS record: the golden file byte for byte,
// well-formed under libxml2 with its declared encoding equal to its bytes, the taker's name
// escaped and read back whole; a record of another length is refused.
#include "NFSENacional/municipal/LoteAbrasf.h"
#include "NFSENacional/rps/RegistroRPS.h"
#include "tests/NFSENacional/xml/NotaDeServicoNoBanco.h"

#include <QFile>
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

using namespace nfsenacional;

namespace {

// Takes invoice 123 through MontarRegistroRPS and MontarLoteAbrasf and checks the resulting XML
// twice: as bytes against the golden file, then as a parsed tree whose element texts are read
// back. SetUp first rewrites the amounts of the invoice and its two items, and the expected values
// follow from those updates. The second test passes hand-made records straight to MontarLoteAbrasf
// and expects a refusal with no XML.
class LoteAbrasf : public testnfse::NotaDeServicoNoBanco {
protected:
    void SetUp() override
    {
        NotaDeServicoNoBanco::SetUp();
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        // 1500.75 of services and an ISS of 30.00 over 1500.00: 2 %
        for (const char *sql : {
                 "update DOCREC set VALORLCTO = 1500.75 where NUMINT = 123",
                 "update DOCRECIT set QTDE = 1, VALOR = 1000, ValorBrutoSV = 1000, ISS = 20, COMPLEMENT = 'Manutenção mensal' "
                 "where NUMINT = 123 and NUMREF = 501",
                 "update DOCRECIT set QTDE = 1, VALOR = 500.75, ValorBrutoSV = 500.75, [DeduçõesISS] = 0.75, ISS = 10, COMPLEMENT = 'Suporte' "
                 "where NUMINT = 123 and NUMREF = 502",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
};

// Searches depth first in document order and returns the text of the first element with that name,
// so "Numero" gives whichever one comes first in the batch. A null QString means not found; an
// element that exists but is empty gives an empty, non-null one and ends the search too.
QString TextoDoElemento(xmlNodePtr no, const char *nome)
{
    for (; no; no = no->next) {
        if (no->type == XML_ELEMENT_NODE && xmlStrEqual(no->name, BAD_CAST nome)) {
            // The string is a copy owned by the caller, with entities already resolved, so it goes
            // into the QString before xmlFree.
            xmlChar *c = xmlNodeGetContent(no);
            const QString r = QString::fromUtf8(reinterpret_cast<const char *>(c));
            xmlFree(c);
            return r;
        }
        if (const QString r = TextoDoElemento(no->children, nome); !r.isNull())
            return r;
    }
    return QString();
}

TEST_F(LoteAbrasf, OLoteDoRegistroIgualAoEsperado)
{
    const ResultadoRPS rps = MontarRegistroRPS(ModuloDados->Empresa, 123);
    ASSERT_TRUE(rps.Recusa.isEmpty()) << rps.Recusa.toStdString();
    const municipal::ResultadoDoLote r = municipal::MontarLoteAbrasf(rps.Registro, 7001);
    ASSERT_TRUE(r.Recusa.isEmpty()) << r.Recusa.toStdString();

    const QString esperado = qEnvironmentVariable("TESSELA_SOURCE_DIR") + QStringLiteral("/tests/NFSENacional/municipal/golden/123-env-lot.xml");
    // With this variable set, the golden file is rewritten from the current output before it is
    // read, so the comparison below then passes by construction.
    if (qEnvironmentVariableIsSet("TESSELA_GRAVAR_ESPERADOS")) {
        QFile f(esperado);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(r.Xml);
    }
    QFile f(esperado);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << esperado.toStdString();
    EXPECT_EQ(f.readAll(), r.Xml);

    xmlDocPtr doc = xmlReadMemory(r.Xml.constData(), int(r.Xml.size()), nullptr, nullptr, XML_PARSE_NONET);
    ASSERT_NE(doc, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char *>(doc->encoding), "UTF-8");
    xmlNodePtr raiz = xmlDocGetRootElement(doc);
    EXPECT_STREQ(reinterpret_cast<const char *>(raiz->ns->href), municipal::kNamespaceAbrasf);
    EXPECT_EQ(TextoDoElemento(raiz, "RazaoSocial"), QString::fromUtf8("Silva & Filhos <Serviços> Ltda"));
    EXPECT_EQ(TextoDoElemento(raiz, "ValorServicos"), QStringLiteral("1500.75"));
    EXPECT_EQ(TextoDoElemento(raiz, "NumeroLote"), QStringLiteral("7001"));
    EXPECT_EQ(TextoDoElemento(raiz, "Numero"), QStringLiteral("123"));
    // ISS of 20 + 10 over 1500.75 - 0.75 = 1500.00 gives 0.02, written as a fraction with four
    // decimals and not as a percentage.
    EXPECT_EQ(TextoDoElemento(raiz, "Aliquota"), QStringLiteral("0.0200"));
    EXPECT_EQ(TextoDoElemento(raiz, "Discriminacao"), QString::fromUtf8("Manutenção mensal|Suporte|"));
    xmlFreeDoc(doc);
}

TEST_F(LoteAbrasf, RegistroForaDoTamanhoRecusado)
{
    // The record's last field starts at 3024 and takes 30, so a record ends at 3053: the fourth
    // case has the right length and is refused for being blank.
    for (const QString &registro : {QString(), QString(3052, u' '), QString(3054, u' '), QString(3053, u' ')}) {
        const municipal::ResultadoDoLote r = municipal::MontarLoteAbrasf(registro, 1);
        EXPECT_TRUE(r.Xml.isEmpty()) << registro.size();
        EXPECT_FALSE(r.Recusa.isEmpty()) << registro.size();
    }
}

} // namespace
