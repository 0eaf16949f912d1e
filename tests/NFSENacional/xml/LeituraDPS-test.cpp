// A service invoice of a real company read for its DPS: the provider from its branch, the taker
// from its client, the items' total, rate and national code; the refusals of a document of
// another kind and of one without items.
#include "NFSENacional/xml/LeituraDPS.h"
#include "support/ModuloConectado.h"

#include <gtest/gtest.h>

using namespace nfsenacional;

namespace {

class LeituraDPS : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        for (const char *sql : {
                 "delete from Estados where Estado = 'MG'",
                 "insert into Estados (Estado, Nome) values ('MG', 'Minas Gerais')",
                 "insert into \"Municípios\" (\"CódigoIBGE\", Cidade, UF) values (3106200, 'Belo Horizonte', 'MG')",
             })
            ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8(sql), false, &ModuloDados->Geral)) << sql;
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTADO, CIDADE, RaizCNPJ, ESTAB, [InscriçãoMunicipal], AmbienteNFSe, OptanteSimplesNacional) "
                 "values ('01', 'Serviços Silva', 'MG', 'Belo Horizonte', '11222333', '000181', '1234567', '2', 'N')",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Escritório', '01')",
                 "insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, ENDERECO, NUMERO, BAIRRO, CIDADE, ESTADO, CEP, EMAIL) values "
                 "(10, 'Silva & Filhos <Serviços> Ltda', '44555666000199', 'Rua dos Carijós', '100', 'Centro', 'Belo Horizonte', 'MG', '30120060', "
                 "'fiscal@silva.com.br')",
                 "insert into REF (NUMREF, IDENT, [ItemListaServiço]) values (501, 'Manutenção de sistemas', '0107'), (502, 'Suporte técnico', '0107')",
                 "insert into DOCREC (NUMINT, Tipo, CLIENTE, LOCAL, DATAEMI, DATAVENC, SERDOC, SITPGTO, VALOR, RetemIss) values "
                 "(123, 'Nota de serviço', 10, '001', '2026-03-10 09:15:00', '2026-04-10 00:00:00', '1', 'P', 1500.75, 'S'), "
                 "(124, 'Nota de Serviço', 10, '001', '2026-03-10 09:15:00', '2026-04-10 00:00:00', '1', 'P', 0, 'N'), "
                 "(125, 'Conhecimento de transporte', 10, '001', '2026-03-10 09:15:00', '2026-04-10 00:00:00', '1', 'P', 0, 'N')",
                 "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, ISS) values (123, 501, 2, 500.25, 20.01), (123, 502, 1, 500.25, 10.01)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
};

} // namespace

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
