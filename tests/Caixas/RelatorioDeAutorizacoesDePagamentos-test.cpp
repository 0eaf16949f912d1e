// The report of payment authorisations and their withdrawals, on a real main window: the
// period's last day counts until 23:59 and the next day's midnight is out, either kind or both,
// the instalment half showing its document, the operator without his domain.
#include "support/JanelaConectada.h"

#include "../Repositorio/reports/ItensPreparados.h"
#include "Caixas/RelatorioDeAutorizacoesDePagamentos.h"
#include "Repositorio/reports/ServicosRelatorio.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>

using testsupport::textos;

namespace {

// Registers the reports and opens the main window before a case runs, so that a case can write
// rows to RegMov, ask the report window for a preview and compare the texts it prints.
class AutorizacoesDePagamento : public JanelaConectada {
protected:
    void SetUp() override
    {
        JanelaConectada::SetUp();
        RegistrarRelatorios();
        abrir();
        ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    }
    void TearDown() override
    {
        // Previews still alive as top-level windows go before the base fixture tears down.
        // topLevelWidgets() returns its list by value, so deleting a preview does not disturb the
        // loop.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TVisualizacaoDeRelatorio *>(w))
                delete w;
        JanelaConectada::TearDown();
    }
    void registro(const char *hora, const char *tipo, const char *tabela, const QString &complemento, const char *operador = "EMPRESA\\ana")
    {
        // The five texts go in through one arg() call, which fills the places in a single pass, so
        // a percent sign inside complemento is not taken for another place. tipo is read as UTF-8
        // because of its accents.
        executar(QStringLiteral("insert into RegMov (Hora, Operador, Tipo, Tabela, Complemento) values ('%1', '%2', '%3', '%4', '%5')")
                     .arg(QLatin1String(hora), QLatin1String(operador), QString::fromUtf8(tipo), QLatin1String(tabela), complemento));
    }
    static QStringList impressos(TVisualizacaoDeRelatorio &tela, const char *memo)
    {
        QStringList t = textos(tela.Preparado(), QLatin1String(memo));
        // Sorted, so the expectations do not depend on the printed order; duplicates stay, so the
        // number of lines is checked as well.
        t.sort();
        return t;
    }
};

TEST_F(AutorizacoesDePagamento, PeriodoTipoEDocumentoDeCadaMetade)
{
    executar(QStringLiteral("insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD) values (7, 'Fornecedora Sete')"));
    executar(QStringLiteral("insert into DOCPAG (CODDOC, NUMDOC, SERDOC, TIPO, FORNECEDOR, HISTORICO, VALOR) values ('NF', 123, '1', 'Comum', 7, 'Aluguel', 50)"));
    // The insert gives no NUMINT, so the new key is read back as the highest one.
    const int interno = valor(QStringLiteral("select max(NUMINT) from DOCPAG")).toInt();
    executar(QStringLiteral("insert into DOCPAGVC (NUMINT, VALOR, SITPGTO) values (%1, 20, 'P')").arg(interno));
    const int parcela = valor(QStringLiteral("select max(Id) from DOCPAGVC")).toInt();
    // With the period 1 to 31 May, three of these five rows count: 31 May at 23:59, 1 May at
    // midnight, and 10 May with number 999999, which matches no payable and so prints a blank
    // document. 1 June at midnight is outside, and the budget approval is another kind of record.
    registro("2026-05-31 23:59:00", "Autorização de pgto", "DOCPAG", QStringLiteral("Número=%1,Parcela=%1").arg(interno));
    registro("2026-06-01 00:00:00", "Autorização de pgto", "DOCPAG", QStringLiteral("Número=%1").arg(interno));
    registro("2026-05-01 00:00:00", "Desautorização de pgto", "DOCPAGVC", QStringLiteral("Parcela=%1").arg(parcela), "joao");
    registro("2026-05-10 00:00:00", "Desautorização de pgto", "Docpag", QStringLiteral("Número=999999"));
    registro("2026-05-10 00:00:00", "Aprovação de orçamento", "DOCPAG", QStringLiteral("Número=%1").arg(interno));

    TRelatorioDeAutorizacoesDePagamentos janela(nullptr);
    janela.edtDataInicial->setDate({2026, 5, 1});
    janela.edtDataFinal->setDate({2026, 5, 31});
    // The instalment's row names just a Parcela, yet prints this same text: its DOCPAGVC row leads
    // to the payable through NUMINT.
    const QString doc = QStringLiteral("N°Int. %1 NF 123 1").arg(interno);
    // Both boxes clear must give the same as both ticked. The blank document sorts first because a
    // space comes before a digit.
    struct Caso {
        bool autorizados, desautorizados;
        QStringList tipos, documentos;
    } casos[] = {
        {false, false, {QStringLiteral("Autorização"), QStringLiteral("Desautorização"), QStringLiteral("Desautorização")},
         {QStringLiteral("N°Int.    "), doc, doc}},
        {true, true, {QStringLiteral("Autorização"), QStringLiteral("Desautorização"), QStringLiteral("Desautorização")},
         {QStringLiteral("N°Int.    "), doc, doc}},
        {true, false, {QStringLiteral("Autorização")}, {doc}},
        {false, true, {QStringLiteral("Desautorização"), QStringLiteral("Desautorização")}, {QStringLiteral("N°Int.    "), doc}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.autorizados) + "/" + std::to_string(c.desautorizados));
        janela.cbxAprovados->setChecked(c.autorizados);
        janela.cbxEstornados->setChecked(c.desautorizados);
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        ASSERT_TRUE(tela) << mostrado().toStdString();
        ASSERT_TRUE(tela->Preparar());
        EXPECT_EQ(impressos(*tela, "DetTipo"), c.tipos);
        EXPECT_EQ(impressos(*tela, "DetDocumento"), c.documentos);
    }
    janela.cbxAprovados->setChecked(false);
    janela.cbxEstornados->setChecked(false);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela && tela->Preparar());
    // The default operator EMPRESA\ana loses his domain; joao is stored without one and prints
    // unchanged.
    EXPECT_EQ(impressos(*tela, "DetAutorizador"), (QStringList{QStringLiteral("ana"), QStringLiteral("ana"), QStringLiteral("joao")}));
    EXPECT_TRUE(impressos(*tela, "DetData").contains(QStringLiteral("31/05/26")));
    EXPECT_TRUE(impressos(*tela, "DetFornecedor").contains(QStringLiteral("Fornecedora Sete")));
}

}
