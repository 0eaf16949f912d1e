// The service-tax listing over a fixture: the notes settled, pending or invoiced with their
// service items' ISS, the IRRF counted only where it was printed as withheld unless the box says
// otherwise, the summary by rate with an item of no value in the ISS group without a rate, and
// the text file byte for byte.
#include "fiscal/federais/TributosServicos.h"

#include "../../Repositorio/reports/ItensPreparados.h"
#include "../livros/LivroNoBanco.h"

#include <QCheckBox>

using testsupport::textos;

namespace {

class TributosServicos : public LivroNoBanco {
protected:
    void Preencher() override
    {
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8("insert into CADASTRO (NUMCAD, NOMECAD) values (7, 'Cliente Tomador')"), false,
                                             &ModuloDados->Geral));
        for (const char *sql : {
                 "insert into REF (Numref, Ident, Tipo, irrf) values (1, 'Consultoria', 'S', 1.5), (2, 'Peça', 'G', null)",
                 // 60 withheld and printed, 61 withheld but not printed, 62 cancelled
                 "insert into DOCREC (NUMINT, Tipo, CLIENTE, FILIAL, DATAEMI, SITPGTO, CODDOC, NUMDOC, SERDOC, VALORLCTO, TOTITENS, IRRF, IRRFRecolhido) values "
                 "(60, 'Nota de serviço', 7, '01', '2026-03-05 00:00:00', 'Q', 'NFS', 60, '1', 985, 1000, 15, 'S'), "
                 "(61, 'Nota de serviço', 7, '01', '2026-03-06 00:00:00', 'P', 'NFS', 61, '1', 500, 500, 7.5, 'N'), "
                 "(62, 'Nota de serviço', 7, '01', '2026-03-07 00:00:00', 'C', 'NFS', 62, '1', 900, 900, 0, 'N')",
                 "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, ISS, IRRF) values "
                 "(60, 1, 2, 500, 25, 7.5), (60, 2, 1, 300, 0, 0), (61, 1, 1, 500, 25, 7.5), (61, 1, 1, 0, 0, 0), (62, 1, 1, 900, 45, 0)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
};

TEST_F(TributosServicos, NotasEResumoPorAliquota)
{
    {
        fiscal::federais::TRelatorioTributosServicos janela(nullptr);
        std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
        ASSERT_TRUE(tela);
        const report::PreparedReport &r = tela->Preparado();
        EXPECT_EQ(textos(r, QStringLiteral("DetDocumento")), (QStringList{"NFS 60 1", "NFS 61 1"})) << "no cancelled note";
        EXPECT_EQ(textos(r, QStringLiteral("DetIRRF")), (QStringList{"15,00", "0,00"})) << "the IRRF printed as withheld only";
        EXPECT_EQ(textos(r, QStringLiteral("DetISS")), (QStringList{"50,00", "25,00"})) << "the service items only";
        EXPECT_EQ(textos(r, QStringLiteral("TotIRRF")), QStringList{"15,00"});
        EXPECT_EQ(textos(r, QStringLiteral("ResAliquota")), (QStringList{"", "Aliquota", "5,0%", "", "", "1,5%", "", ""}))
            << "an item of no value has no ISS rate";
        EXPECT_EQ(textos(r, QStringLiteral("ResValor")), (QStringList{"", "Valor", "75,00", "0,00", "75,00", "15,00", "15,00", "90,00"}));
    }
    {
        fiscal::federais::TRelatorioTributosServicos janela(nullptr);
        janela.cbxConsiderarNaoImpressas->setChecked(true);
        std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
        ASSERT_TRUE(tela);
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetIRRF")), (QStringList{"15,00", "7,50"}));
    }
}

TEST_F(TributosServicos, ArquivoTexto)
{
    fiscal::federais::TRelatorioTributosServicos janela(nullptr);
    CompararComOEsperado(janela, QStringLiteral("TributosServicos.txt"));
}

}
