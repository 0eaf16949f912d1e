// The approval report of the quotation maps: every quote of an item with the item's
// situation, the choice of situations as a table, and the built-in layout's totals.
#include "CM/relatorios/RelatorioAprovacaoMapas.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "support/ModuloConectado.h"

#include "../../Repositorio/reports/ItensPreparados.h"

#include <QApplication>
#include <QComboBox>

using testsupport::textos;

namespace {

// Checks the approval report end to end: SetUp fills three quotation maps, a test picks a
// situation in the window's combo, Visualizar builds the preview and Preparar renders it, and
// textos reads the printed texts back by layout object name. The seeded rows are shared by both
// tests, so a change to one quote moves the expected lists and the totals together. The base SetUp
// must succeed before the tables are filled, and previews are deleted before the base TearDown
// runs.
class RelatorioAprovacaoMapas : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be tested here or the inserts would run without a usable company.
        if (IsSkipped() || HasFatalFailure())
            return;
        RegistrarRelatorios();
        // The items cover four cases of SITAUT: 'L' (501, 521), 'P' (502), 'N' (503) and null
        // (511). Quotes hang on the item, so 521 yields no line although its status is 'L'.
        for (const char *sql : {
                 "insert into CADASTRO (NUMCAD, NOMECAD) values (7, 'Fornecedora Sete'), (8, 'Oito Materiais')",
                 "insert into REF (NUMREF, CODREF, IDENT) values (1, 'CIM', 'Cimento'), (2, 'ARE', 'Areia'), (3, 'BRI', 'Brita')",
                 "insert into MAPCOT (NUMMAP, LOCAL, Tipo) values (50, '001', 'Comum'), (51, '001', 'Comum'), (52, '001', 'Comum')",
                 "insert into MapcotIt (NUMMAPIT, NUMMAP, NUMREF, QTDE, SITAUT) values (501, 50, 1, 10, 'L'), (502, 50, 2, 4, 'P'), "
                 "(503, 50, 3, 1, 'N'), (511, 51, 1, 2, null), (521, 52, 1, 1, 'L')",
                 // 501 has three quotes; map 52 has none
                 "insert into MapcotSI (NUMMAPIT, FORNECEDOR, VALORUNI, VALOR, VENCEDOR) values (501, 7, 30, 300, 'S'), (501, 8, 29, 290, 'N'), "
                 "(501, 8, 31, 310, 'N'), (502, 8, 12.5, 50, 'S'), (503, 7, 5, 5, 'S'), (511, 7, 1, 2, 'S')"})
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        // topLevelWidgets returns its own list, so deleting a preview does not disturb the loop.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TVisualizacaoDeRelatorio *>(w))
                delete w;
        ModuloConectado::TearDown();
    }
    // Runs the report for one choice and returns the product text of each printed quote. The
    // optional lists receive texts of the same run, so they can be compared with one another.
    QStringList produtos(const QString &escolha, QStringList *situacoes = nullptr, QStringList *totais = nullptr)
    {
        TRelatorioAprovacaoMapas janela(nullptr);
        // findText matches the caption and gives -1 when there is none, which leaves the combo
        // with no selection; a choice must be spelled as the window shows it.
        janela.cbxSituacao->setCurrentIndex(janela.cbxSituacao->findText(escolha));
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        EXPECT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
        // A function that returns a value cannot use ASSERT, so a failed preview or preparation
        // comes back as "falhou", which matches no expected list.
        if (!tela || !tela->Preparar())
            return {QStringLiteral("falhou")};
        const report::PreparedReport &r = tela->Preparado();
        if (situacoes)
            *situacoes = textos(r, QStringLiteral("DetAutorizacao"));
        // The totals are joined object by object, not in page order: map title, map sum, grand
        // sum, record count.
        if (totais)
            *totais = textos(r, QStringLiteral("memTotalMapa")) + textos(r, QStringLiteral("SumMapa")) + textos(r, QStringLiteral("SumGeral"))
                      + textos(r, QStringLiteral("memRegistros"));
        return textos(r, QStringLiteral("DetProduto"));
    }
};

TEST_F(RelatorioAprovacaoMapas, SituacoesEscolhidas)
{
    struct Caso {
        const char *escolha;
        QStringList produtos;
    };
    // Status 'L' gives the three quotes of item 501 and 'P' the one of 502, so the combined choice
    // prints 3 + 1 = 4 lines. Item 511, with a null status, appears only under "Todas". There the
    // expected order follows map, then supplier, then item: supplier 7 has Cimento and Brita,
    // supplier 8 has Cimento twice and Areia, and map 51 comes last. The comparison is exact,
    // trailing spaces included.
    const Caso casos[] = {
        {"Compra e pagamento autorizados", {"1 Cimento ", "1 Cimento ", "1 Cimento ", "2 Areia "}},
        {"Pagamento pendente", {"2 Areia "}},
        {"Pagamento autorizado", {"1 Cimento ", "1 Cimento ", "1 Cimento "}},
        {"Não autorizada", {"3 Brita "}},
        {"Todas", {"1 Cimento ", "3 Brita ", "1 Cimento ", "1 Cimento ", "2 Areia ", "1 Cimento "}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(produtos(QString::fromUtf8(c.escolha)), c.produtos) << c.escolha;
}

TEST_F(RelatorioAprovacaoMapas, TextosDaSituacaoETotais)
{
    // Item 502 has a single quote, so exactly one due date is expected under the pending choice.
    ModuloDados->Empresa.execute(QStringLiteral("update MapcotSI set DATAVENC = '2026-04-10' where NUMMAPIT = 502"));
    QStringList situacoes, totais;
    TRelatorioAprovacaoMapas janela(nullptr);
    janela.cbxSituacao->setCurrentIndex(janela.cbxSituacao->findText(QStringLiteral("Pagamento pendente")));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela && tela->Preparar());
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memVencimento")), QStringList{QStringLiteral("Vencimento: 10/04/2026")});
    produtos(QString::fromUtf8("Compra e pagamento autorizados"), &situacoes, &totais);
    EXPECT_EQ(situacoes, (QStringList{"Pagamento autorizado", "Pagamento autorizado", "Pagamento autorizado", "Pagamento pendente"}))
        << "an item with three quotes shows its situation on each";
    // 300 + 290 + 310 for item 501 and 50 for item 502 make 950. Only map 50 is printed, so its
    // sum equals the grand sum.
    EXPECT_EQ(totais, (QStringList{QString::fromUtf8("Totalização do mapa de cotação nº 50"), "950,00", "950,00", "Total de registros = 4"}));
}

}
