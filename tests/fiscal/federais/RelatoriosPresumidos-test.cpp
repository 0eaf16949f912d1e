// The IRPJ and CSLL reports over a fixture: the two lines whatever the period holds, the
// additional above 60,000.00 of base, the IRRF withheld on the notes issued in the period and the
// CSLL withheld on those settled in it; the IRPJ text file byte for byte.
#include "fiscal/federais/RelatoriosPresumidos.h"

#include "../../Repositorio/reports/ItensPreparados.h"
#include "../livros/LivroNoBanco.h"

#include "platform/report/ReportDataset.h"

#include <QGroupBox>
#include <QLabel>

using testsupport::textos;

namespace {

// Checks how the presumed-profit reports turn a period's service notes into base, tax,
// withholdings and amount due, and which names they offer to a report model. Two notes are enough:
// one issued in March and still open, the other issued in February and settled in March, so the
// issue date and the settlement date pick different notes. One window class serves both taxes,
// chosen by its second argument, and the period has to be set before the report is prepared.
class RelatoriosPresumidos : public LivroNoBanco {
protected:
    // Note 51 has both an IRRF of 99 and a CSLL of 10, so a report that picked its notes by the
    // wrong date would show it in the withholdings. Its 1000 must stay out of the base as well,
    // being issued before the period.
    void Preencher() override
    {
        // services of 281,250.00: a base of 90,000.00 for the IRPJ; a note issued in February settled in March
        ModuloDados->Empresa.execute(QString::fromUtf8(
            "insert into DOCREC (NUMINT, Tipo, DATAEMI, DATAPGTO, SITPGTO, TOTITENS, IRRF, \"CSLLRetidaNaQuitação\") values "
            "(50, 'Nota de Serviço', '2026-03-05 00:00:00', null, 'A', 281250, 150, null), "
            "(51, 'Nota de Serviço', '2026-02-20 00:00:00', '2026-03-10 00:00:00', 'Q', 1000, 99, 10)"));
    }
};

TEST_F(RelatoriosPresumidos, LinhasAdicionalERetencoes)
{
    {
        fiscal::federais::TApuracaoPresumidaRelatorio janela(nullptr, fiscal::federais::TTributoPresumido::IRPJ);
        EXPECT_EQ(janela.windowTitle(), QStringLiteral("Apuracao IRPJ"));
        Periodo(janela);
        std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
        ASSERT_TRUE(tela);
        const report::PreparedReport &r = tela->Preparado();
        EXPECT_EQ(textos(r, QStringLiteral("DetTipo")), (QStringList{QString::fromUtf8("Saídas"), QString::fromUtf8("Serviços")}))
            << "the sales line without documents too";
        // 281.250,00 × 32% = 90.000,00; the 1000 of the February note would have raised it by
        // 320,00.
        EXPECT_EQ(textos(r, QStringLiteral("DetBase")), (QStringList{"0,00", "90.000,00"}));
        EXPECT_EQ(textos(r, QStringLiteral("DetPercBase")), (QStringList{"8%", "32%"}));
        // Only the part of the base above the limit bears the additional: (90.000,00 − 60.000,00)
        // × 10% = 3.000,00.
        EXPECT_EQ(textos(r, QStringLiteral("ValAdicional")), QStringList{"3.000,00"});
        EXPECT_EQ(textos(r, QStringLiteral("ValRetencoes")), QStringList{"150,00"}) << "the IRRF of the notes issued in the period";
        // 15% of 90.000,00 is 13.500,00; with the additional of 3.000,00 and less the 150,00
        // withheld, 16.350,00 remains.
        EXPECT_EQ(textos(r, QStringLiteral("ValARecolher")), QStringList{"16.350,00"});
    }
    {
        fiscal::federais::TApuracaoPresumidaRelatorio janela(nullptr, fiscal::federais::TTributoPresumido::CSLL);
        Periodo(janela);
        std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
        ASSERT_TRUE(tela);
        const report::PreparedReport &r = tela->Preparado();
        // The presumed rate of the sales line depends on the tax, 8% for the IRPJ and 12% for the
        // CSLL; services take 32% in both.
        EXPECT_EQ(textos(r, QStringLiteral("DetPercBase")), (QStringList{"12%", "32%"}));
        EXPECT_EQ(textos(r, QStringLiteral("DetDebito")), (QStringList{"0,00", "8.100,00"}));
        EXPECT_EQ(textos(r, QStringLiteral("ValRetencoes")), QStringList{"10,00"}) << "the CSLL of the notes settled in the period";
        // 90.000,00 × 9% = 8.100,00, less the 10,00 withheld on the note settled in March.
        EXPECT_EQ(textos(r, QStringLiteral("ValARecolher")), QStringList{"8.090,00"});
        // The additional belongs to the IRPJ alone, so here the object must be missing, not
        // printed as zero.
        EXPECT_TRUE(textos(r, QStringLiteral("ValAdicional")).isEmpty());
    }
}

// A model of the operator's finds the apuração as "frpCampos" (or "Apuracao") with the fields
// `Tipo`, `Saídas`, `PercBase`, `Base`, `Aliq` and `Debito`, and the withholding as "Retenção";
// the options keep the period as "edtDataIni.Date" and "edtDataFim.Date".
TEST_F(RelatoriosPresumidos, ConjuntosEOpcoesDoModelo)
{
    fiscal::federais::TApuracaoPresumidaRelatorio janela(nullptr, fiscal::federais::TTributoPresumido::CSLL);
    auto *periodo = janela.pgnOpcoes->findChild<QGroupBox *>(QStringLiteral("grpPeriodo"));
    ASSERT_NE(periodo, nullptr);
    EXPECT_EQ(periodo->title(), QStringLiteral("Periodo"));
    QStringList rotulos;
    for (QLabel *l : periodo->findChildren<QLabel *>())
        rotulos << l->text();
    EXPECT_EQ(rotulos, (QStringList{"De:", QString::fromUtf8("Até:")}));
    // The object name, not the member's name, forms the key under which the option is saved;
    // renaming the object would lose the operators' stored periods.
    EXPECT_EQ(janela.edtDataInicial->objectName(), QStringLiteral("edtDataIni"));
    Periodo(janela);
    // Saving has to follow the setting of the period, since the two reads below look up what was
    // stored. The dates are kept in ISO form, whatever the screen shows.
    janela.MemoriaLocal.save();
    EXPECT_EQ(janela.MemoriaLocal.readText(QStringLiteral("edtDataIni.Date")), QStringLiteral("2026-03-01"));
    EXPECT_EQ(janela.MemoriaLocal.readText(QStringLiteral("edtDataFim.Date")), QStringLiteral("2026-03-31"));

    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
    ASSERT_TRUE(tela);
    report::ReportDataset *apuracao = tela->Relatorio.findDataset(QStringLiteral("Apuracao"));
    ASSERT_NE(apuracao, nullptr);
    // Both names must lead to the very same object, not to two equal ones, so that a model may use
    // either.
    EXPECT_EQ(apuracao, tela->Relatorio.findDataset(QStringLiteral("frpCampos")));
    // The order counts too, because the rows read below are joined in it.
    EXPECT_EQ(apuracao->fieldNames(), (QStringList{"Tipo", QString::fromUtf8("Saídas"), "PercBase", "Base", "Aliq", "Debito"}));
    QStringList lidas;
    for (apuracao->first(); !apuracao->eof(); apuracao->next()) {
        QStringList l;
        for (const QString &c : apuracao->fieldNames()) {
            QVariant v;
            // A fresh variant for each field keeps a failed read from repeating the previous
            // value.
            apuracao->fieldValue(c, v);
            l << v.toString();
        }
        lidas << l.join(u'/');
    }
    // The dataset hands over plain numbers where the report prints formatted text: 32 and not
    // "32%". The services row reads 281250 × 32% = 90000, then × 9% = 8100.
    EXPECT_EQ(lidas, (QStringList{QString::fromUtf8("Saídas/0/12/0/9/0"), QString::fromUtf8("Serviços/281250/32/90000/9/8100")}));
    report::ReportDataset *retencao = tela->Relatorio.findDataset(QString::fromUtf8("Retenção"));
    ASSERT_NE(retencao, nullptr);
    retencao->first();
    QVariant v;
    // The success of the read is asserted first, because an unset variant would turn into 0 and
    // hide a wrong field name.
    ASSERT_TRUE(retencao->fieldValue(QString::fromUtf8("Retenção"), v));
    EXPECT_DOUBLE_EQ(v.toDouble(), 10);
}

TEST_F(RelatoriosPresumidos, ArquivoTexto)
{
    fiscal::federais::TApuracaoPresumidaRelatorio janela(nullptr, fiscal::federais::TTributoPresumido::IRPJ);
    Periodo(janela);
    CompararComOEsperado(janela, QStringLiteral("ApuracaoIRPJ.txt"));
}

}
