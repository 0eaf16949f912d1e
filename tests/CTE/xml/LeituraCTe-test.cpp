// A transport document of a real company read into the builder's rows: the text it gives is
// valid against the schema and carries the document's own data (parties, amounts, vehicle and
// owner, transported NF-e, due dates). Both engines.
#include "CTE/xml/EsquemaCTe.h"
#include "CTE/xml/LeituraCTe.h"
#include "platform/db/Connection.h"
#include "CTE/xml/TransportadoraNoBanco.h"

namespace {

using LeituraCTe = testcte::TransportadoraNoBanco;

TEST_F(LeituraCTe, DocumentoDoBancoDaUmTextoValido)
{
    const auto documento = cte::LerDocumentoCTe(ModuloDados->Empresa, 77, 0, QStringLiteral("1"));
    ASSERT_TRUE(documento.Movimento.has_value());
    const auto r = cte::MontarXmlCTe(documento, {QStringLiteral("1"), QStringLiteral("12345678")});
    ASSERT_TRUE(r.Ok()) << r.Recusa.toStdString();
    EXPECT_EQ(cte::ValidarCTe(r.Texto).join(u'\n').toStdString(), "") << r.Texto.toStdString();
    EXPECT_EQ(r.Chave.Chave, QStringLiteral("31240111222333000181570010000001231123456789"));
    const QString t = QString::fromUtf8(r.Texto);
    for (const char *trecho : {"<xNome>CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xNome>", "<CPF>12345678909</CPF>",
                               "<nro>S/N</nro>", "<vComp>1200.00</vComp>", "<cMunIni>3106200</cMunIni>", "<cMunFim>3550308</cMunFim>",
                               "<tpRod>03</tpRod>", "<CNPJ>99888777000166</CNPJ>", "<RNTRC>87654321</RNTRC>", "<tara>9000</tara>",
                               "<infAdFisco>Transporte conforme contrato</infAdFisco>", "<nDup>1231</nDup>", "<dPrev>2024-01-18</dPrev>",
                               "<chave>31240144555666000199550010000045671000045678</chave>"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(trecho))) << trecho;
    // no place, branch or CFOP: no row, and nothing built
    ModuloDados->Empresa.execute(QStringLiteral("update DOCREC set CODFIS = null where NUMINT = 77"));
    EXPECT_FALSE(cte::LerDocumentoCTe(ModuloDados->Empresa, 77, 0, QStringLiteral("1")).Movimento.has_value());
}

// The branch's state is an inner join: a state missing from the state table gives no row, and
// the builder says why instead of writing a key with a code the company does not have.
TEST_F(LeituraCTe, EstadoDaFilialForaDaTabelaNaoDaLinha)
{
    ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("delete from Estados where Estado = 'MG'"), false, &ModuloDados->Geral));
    const auto documento = cte::LerDocumentoCTe(ModuloDados->Empresa, 77, 0, QStringLiteral("1"));
    EXPECT_FALSE(documento.Movimento.has_value());
    const auto r = cte::MontarXmlCTe(documento, {QStringLiteral("1"), QStringLiteral("12345678")});
    EXPECT_FALSE(r.Ok());
    EXPECT_TRUE(r.Texto.isEmpty());
    EXPECT_EQ(r.Recusa, QStringLiteral("O documento do CT-e não foi encontrado (sem CFOP, local, filial ou estado da filial): nada foi montado."));
}

// The owner is a third party as soon as the vehicle names one, whether or not the code finds a
// registration; a vehicle without owner, or no vehicle, is the carrier's own.
TEST_F(LeituraCTe, TipoDoProprietarioPeloVeiculo)
{
    struct Caso {
        const char *nome;
        const char *sql;
        const char *tpProp;
    };
    for (const Caso &c : {Caso{"owner registered", nullptr, "T"},
                          Caso{"owner code without registration", "update [Veículo] set [Proprietário] = 999 where [Veículo] = 7", "T"},
                          Caso{"vehicle without owner", "update [Veículo] set [Proprietário] = null where [Veículo] = 7", "P"},
                          Caso{"no vehicle", "update DOCREC set [Veículo] = null where NUMINT = 77", "P"}}) {
        SCOPED_TRACE(c.nome);
        if (c.sql)
            ModuloDados->Empresa.execute(QString::fromUtf8(c.sql));
        const auto documento = cte::LerDocumentoCTe(ModuloDados->Empresa, 77, 0, QStringLiteral("1"));
        ASSERT_TRUE(documento.Movimento.has_value());
        EXPECT_EQ(documento.Movimento->Bruto("tpProp"), QString::fromUtf8(c.tpProp));
        const auto r = cte::MontarXmlCTe(documento, {QStringLiteral("1"), QStringLiteral("12345678")});
        ASSERT_TRUE(r.Ok()) << r.Recusa.toStdString();
        const QString t = QString::fromUtf8(r.Texto);
        EXPECT_TRUE(t.contains(QStringLiteral("<tpProp>%1</tpProp>").arg(QString::fromUtf8(c.tpProp))));
        EXPECT_EQ(t.contains(QStringLiteral("<prop>")), *c.tpProp == 'T');
    }
}

} // namespace
