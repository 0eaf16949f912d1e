// A service invoice of a real company read for its DPS: the provider from its branch, the taker
// from its client, the items' total, rate and national code; the refusals of a document of
// another kind and of one without items.
#include "NFSENacional/xml/LeituraDPS.h"
#include "tests/NFSENacional/xml/NotaDeServicoNoBanco.h"

#include <gtest/gtest.h>

using namespace nfsenacional;

using LeituraDPS = testnfse::NotaDeServicoNoBanco;

TEST_F(LeituraDPS, NotaDeServicoDoBancoMontaADPS)
{
    const DocumentoDPS doc = LerDocumentoDPS(ModuloDados->Empresa, 123);
    ASSERT_TRUE(doc.Movimento);
    ASSERT_EQ(doc.Itens.size(), 2u);
    const ResultadoDPS r = MontarXmlDPS(doc);
    ASSERT_TRUE(r.Ok()) << r.Recusa.toStdString();
    EXPECT_EQ(r.Id, QStringLiteral("DPS310620021122233300018100001000000000000123"));
    for (const char *trecho : {"<tpAmb>2</tpAmb>", "<dhEmi>2026-03-10T09:15:00-03:00</dhEmi>", "<dCompet>2026-03-10</dCompet>",
                               "<cLocEmi>3106200</cLocEmi>", "<prest><CNPJ>11222333000181</CNPJ><IM>1234567</IM>",
                               "<opSimpNac>1</opSimpNac>", "<toma><CNPJ>44555666000199</CNPJ><xNome>Silva &amp; Filhos &lt;Serviços&gt; Ltda</xNome>",
                               "<CEP>30120060</CEP>", "<cTribNac>010701</cTribNac>", "<xDescServ>Manutenção de sistemas; Suporte técnico</xDescServ>",
                               "<vServ>1500.75</vServ>", "<tpRetISSQN>2</tpRetISSQN>", "<pAliq>2.00</pAliq>"})
        EXPECT_TRUE(r.Texto.contains(trecho)) << trecho << "\n" << r.Texto.toStdString();
}

TEST_F(LeituraDPS, SemItensOuDeOutroTipoNaoHaDPS)
{
    EXPECT_EQ(MontarXmlDPS(LerDocumentoDPS(ModuloDados->Empresa, 124)).Recusa, QStringLiteral("A nota de serviço não tem itens"));
    for (qint64 numint : {125, 999})
        EXPECT_EQ(MontarXmlDPS(LerDocumentoDPS(ModuloDados->Empresa, numint)).Recusa, QStringLiteral("Documento não encontrado")) << numint;
}
