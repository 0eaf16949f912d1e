/*
 * Checks the progress windows of the financial routines, which build on the same base and differ
 * in title, list and columns. One parameterized test compares each window with a table row and,
 * where there is a list, does a short run through the base's methods. The remaining tests cover
 * sorting by header click and the print link, calling the handlers directly or through the
 * header's signal, without showing the window.
 */
#include "Repositorio/forms/evolucao/EvolucoesFinanceiras.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

QStringList colunas(const QTreeWidget *lista)
{
    QStringList t;
    for (int c = 0; c < lista->columnCount(); ++c)
        t << lista->headerItem()->text(c);
    return t;
}

QStringList coluna(const QTreeWidget *lista, int c)
{
    QStringList t;
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        t << lista->topLevelItem(i)->text(c);
    return t;
}

// The list takes ownership of the items, so nothing here deletes them.
void preencher(QTreeWidget *lista, const QList<QStringList> &linhas)
{
    for (const QStringList &linha : linhas)
        lista->addTopLevelItem(new QTreeWidgetItem(linha));
}

// What one window must look like. The factory puts off building the widget until its test runs,
// and lista is the object name to search for, where lstDocs and LstDocs are different names.
struct CasoJanela {
    std::function<TEvolucao *()> criar;
    const char *titulo;
    const char *lista; // null: no list
    QStringList colunas;
    int colunaADireita; // -1: none
};

class EvolucoesFinanceirasTest : public ::testing::TestWithParam<CasoJanela> {};

TEST_P(EvolucoesFinanceirasTest, EachWindowKeepsTheBaseAndAddsItsList)
{
    const CasoJanela &c = GetParam();
    std::unique_ptr<TEvolucao> janela(c.criar());
    // The unique_ptr owns the window, so the close made by Terminar must not free it as well.
    janela->LiberarAoFechar = false;
    EXPECT_EQ(janela->windowTitle(), QString::fromUtf8(c.titulo));
    EXPECT_NE(janela->findChild<QPushButton *>(QStringLiteral("btnCancelar")), nullptr);
    EXPECT_NE(janela->findChild<QLabel *>(QStringLiteral("lblFase")), nullptr);
    auto *lista = c.lista ? janela->findChild<QTreeWidget *>(QString::fromLatin1(c.lista)) : nullptr;
    // A window without a list is checked for having no tree at all, and the test ends here, before
    // the run.
    if (!c.lista) {
        EXPECT_EQ(janela->findChild<QTreeWidget *>(), nullptr);
        return;
    }
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(colunas(lista), c.colunas);
    for (int i = 0; i < lista->columnCount(); ++i) {
        // Exactly the column named by the case may be right-aligned; with -1 no index matches, so
        // none may be.
        EXPECT_EQ(bool(lista->headerItem()->textAlignment(i) & Qt::AlignRight), i == c.colunaADireita) << i;
    }
    EXPECT_EQ(lista->editTriggers(), QAbstractItemView::NoEditTriggers);

    // The run goes on as in the base: the bar moves and the button asks to stop.
    janela->Iniciar();
    janela->Preparar(100, 4, 1);
    janela->AvancarItem();
    EXPECT_EQ(janela->ItensProcessados, 1);
    janela->Terminar(false);
}

INSTANTIATE_TEST_SUITE_P(
    Janelas, EvolucoesFinanceirasTest,
    ::testing::Values(
        CasoJanela{[] { return new TEvolucaoGeracaoCobranca; }, "Geração de cobrança", "lstDocs",
                   {QStringLiteral("Erro"), QStringLiteral("Nº Interno"), QStringLiteral("Nº Cliente"), QStringLiteral("Nome")}, 2},
        CasoJanela{[] { return new TEvolucaoConciliacao; }, "Conciliando saldo ...", nullptr, {}, -1},
        CasoJanela{[] { return new TEvolucaoAgrupamento; }, "Agrupando documentos...", "LstDocs",
                   {QStringLiteral("Número"), QStringLiteral("Valor")}, 1},
        CasoJanela{[] { return new TEvolucaoFaturamento; }, "Faturando documentos...", "lstDocs",
                   {QStringLiteral("N° Interno"), QStringLiteral("Vencimento"), QStringLiteral("Valor")}, 2},
        CasoJanela{[] { return new TEvolucaoQuitacao; }, "Quitando documentos...", "lstDocs",
                   {QStringLiteral("N° Interno"), QStringLiteral("Vencimento"), QStringLiteral("Valor")}, 2},
        CasoJanela{[] { return new TEvolucaoEstornoAgrupamento; }, "Estornado agrupamentos...", "LstDocs",
                   {QStringLiteral("Número")}, -1}));

TEST(EvolucaoAgrupamentoTest, HeaderClicksSortNumbersAsNumbersAndAmountsAsAmounts)
{
    // The rows are chosen so that text order would fail: as texts, 10 and 100 come before 2 and 9.
    TEvolucaoAgrupamento janela;
    preencher(janela.LstDocs, {{QStringLiteral("10"), QStringLiteral("1.234,56")},
                               {QStringLiteral("9"), QStringLiteral("10,90")},
                               {QStringLiteral("100"), QStringLiteral("10,50")},
                               {QStringLiteral("2"), QStringLiteral("-3,00")}});
    janela.LstDocsColumnClick(0);
    EXPECT_EQ(coluna(janela.LstDocs, 0),
              (QStringList{QStringLiteral("2"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("100")}));
    // Amounts less than one apart are ordered too (10,50 before 10,90).
    emit janela.LstDocs->header()->sectionClicked(1);
    // The dot groups thousands and the comma marks decimals, so 1.234,56 is the largest amount and
    // -3,00 the smallest. Emitting the signal also proves that the header is connected to the
    // sort.
    EXPECT_EQ(coluna(janela.LstDocs, 1), (QStringList{QStringLiteral("-3,00"), QStringLiteral("10,50"),
                                                      QStringLiteral("10,90"), QStringLiteral("1.234,56")}));
    janela.LstDocsColumnClick(1);
    // A second click on the same column must not turn the order round: the first row is still
    // number 2, the one with -3,00.
    EXPECT_EQ(coluna(janela.LstDocs, 0).first(), QStringLiteral("2")) << "always ascending";
}

TEST(EvolucaoEstornoAgrupamentoTest, HeaderClicksSortTheNumbersAndTheTexts)
{
    TEvolucaoEstornoAgrupamento janela;
    // The window itself comes with the single column Número, so a second one is added to have
    // texts to sort.
    janela.LstDocs->setColumnCount(2);
    preencher(janela.LstDocs, {{QStringLiteral("30"), QStringLiteral("beta")},
                               {QStringLiteral("4"), QStringLiteral("Alfa")},
                               {QStringLiteral("x"), QStringLiteral("gama")}});
    janela.LstDocsColumnClick(0);
    // By value 4 comes before 30, where text order would put 30 first.
    EXPECT_EQ(coluna(janela.LstDocs, 0), (QStringList{QStringLiteral("4"), QStringLiteral("30"), QStringLiteral("x")}))
        << "a text that is not a number goes after the numbers";
    janela.LstDocsColumnClick(1);
    EXPECT_EQ(coluna(janela.LstDocs, 1), (QStringList{QStringLiteral("Alfa"), QStringLiteral("beta"), QStringLiteral("gama")}));
}

TEST(EvolucaoGeracaoCobrancaTest, ThePrintLinkPrintsTheDocumentsUnderItsTitle)
{
    QString titulo;
    // Captures titulo by reference, so the hook is cleared as soon as the call returns.
    GanchosEvolucao().imprimirLista = [&](const QString &t, const QTreeWidget &) { titulo = t; };
    TEvolucaoGeracaoCobranca janela;
    // isHidden reads the label's own flag, which works although the window was never shown.
    EXPECT_TRUE(janela.lblImprimir->isHidden());
    EXPECT_TRUE(janela.lblHaErros->isHidden());
    // Calls the handler directly because the label is hidden at this point.
    janela.lblImprimirClick();
    GanchosEvolucao().imprimirLista = nullptr;
    // The heading is the window's title, a colon and a fixed text.
    EXPECT_EQ(titulo, QStringLiteral("Geração de cobrança: Documentos gerados"));
}

}
