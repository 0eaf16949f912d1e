// "Movimento" > "Cheques": a grouping found in "Consulta agrupamento" with its total, then
// reversed in "Estorno do agrupamento..." by its typed number behind the progress window, and
// searched for again in vain.
#include "operador/Operador.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/evolucao/EvolucoesFinanceiras.h"

#include <QApplication>
#include <QLabel>
#include <QTreeWidget>

using namespace operador;

namespace {

// Both tests seed account 7 with two DIARIO rows under NUMCHQ 5, search for that number, select
// all and click "Estornar". They differ in NUMDOC, which only the second fills. The outcome is
// read from the database as well as from the screen: no row keeps NUMCHQ 5 in the first test,
// while both keep it in the second. The first test also passes through the consultation window
// before reversing, and searches once more afterwards.
class EstornoDeAgrupamentoPeloMenu : public SuiteConectada {};

TEST_F(EstornoDeAgrupamentoPeloMenu, AgrupamentoConsultadoEEstornado)
{
    Executar(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (7, 'Banco da Praça')"));
    // Each literal is a ready piece of SQL holding date, value and text, so the single %1 fills
    // the first three columns. The shared 5 in NUMCHQ is what makes the two rows one grouping.
    for (const char *linha : {"'2026-03-03', 10, 'Aluguel'", "'2026-03-05', 20, 'Luz'"})
        Executar(QStringLiteral("insert into DIARIO (DATALAN, VALOR, HISTORICO, CODCONTA, CODDOC, D_C, TICADO, NUMCHQ) values (%1, 7, 'CHQ', 'S', 'N', 5)")
                     .arg(QString::fromLatin1(linha)));
    EscolherSistema(QStringLiteral("Tesouraria"));

    QWidget *consulta = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QStringLiteral("Cheques"), QStringLiteral("Consulta agrupamento")},
                                    QStringLiteral("Agrupamento: Consulta"));
    ASSERT_NE(consulta, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    QAbstractItemView *grupos = Grade(consulta, 0);
    ASSERT_NE(grupos, nullptr);
    // One grouping stands for both entries, and its value is their sum: 10 + 20 shown as 30,00.
    EXPECT_EQ(TextoDaCelula(grupos, 0, QString::fromUtf8("Número")), QStringLiteral("5"));
    EXPECT_EQ(TextoDaCelula(grupos, 0, QStringLiteral("Valor")), QStringLiteral("30,00"));

    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QStringLiteral("Cheques"), QStringLiteral("Estorno do agrupamento...")},
                                  QStringLiteral("Estorno do Agrupamento"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The number typed is the NUMCHQ of the seeded rows.
    Preencher(janela, QString::fromUtf8("Número do agrupamento"), QStringLiteral("5"));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    auto *lista = janela->findChild<QTreeWidget *>(QStringLiteral("LstDocs"));
    ASSERT_NE(lista, nullptr);
    // The two entries are listed as a single item, so this counts groupings and not DIARIO rows.
    // It has to hold before the next lines, since topLevelItem(0) is null in an empty tree.
    ASSERT_EQ(lista->topLevelItemCount(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The grouping takes its text from the entry of 03/03, with "e outros" standing for the other
    // one.
    EXPECT_EQ(lista->topLevelItem(0)->text(0), QStringLiteral("Aluguel e outros"));
    // visualItemRect gives viewport coordinates, which is why the menu is asked for on the
    // viewport: its position falls on the item itself.
    MenuDeContexto(lista->viewport(), QStringLiteral("Selecionar Tudo"), lista->visualItemRect(lista->topLevelItem(0)).center());
    EXPECT_EQ(lista->selectedItems().size(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();

    // the progress window stays up, modal, until the operator's OK
    respostas.Quando([](QWidget *) {}, QStringLiteral("Estorno do agrupamento"));
    Clicar(janela, QStringLiteral("Estornar"));
    respostas.Concluir();
    // The test is handed no pointer to the progress window, so it looks for it among the top-level
    // widgets. It stays null until one of that class is visible.
    TEvolucaoEstornoAgrupamento *evolucao = nullptr;
    ASSERT_TRUE(Esperar([&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *e = qobject_cast<TEvolucaoEstornoAgrupamento *>(w); e && e->isVisible())
                evolucao = e;
        return evolucao != nullptr;
    }, 5000)) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(evolucao->windowTitle(), QString::fromUtf8("Estorno concluído"));
    EXPECT_EQ(evolucao->lblFase->text(), QStringLiteral("Foi estornado 1 agrupamento"));
    // Taken before the click because OK may delete the window. QPointer turns null when its object
    // is destroyed, so the wait below accepts a window that was deleted as well as one merely
    // hidden, without touching a dangling pointer.
    QPointer<TEvolucaoEstornoAgrupamento> aberta(evolucao);
    Clicar(evolucao, QStringLiteral("OK"));
    EXPECT_TRUE(Esperar([&] { return !aberta || !aberta->isVisible(); }, 3000));
    // Counting by number holds whether the entries were deleted or only released from the
    // grouping.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DIARIO where NUMCHQ = 5")).toInt(), 0);

    // searched again: nothing grouped under that number
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    // The number is not typed again, so this search relies on the 5 entered before the reversal.
    auto *painel = janela->findChild<QLabel *>(QStringLiteral("Painel0"));
    ASSERT_NE(painel, nullptr);
    EXPECT_EQ(painel->text(), QStringLiteral("Nenhum documento agrupado foi encontrado"));
}

// A grouping whose cheque "0000102" was printed is found by its number, but its reversal is
// refused naming the cheque, and both entries stay under it.
TEST_F(EstornoDeAgrupamentoPeloMenu, AgrupamentoComChequeImpressoNaoEstorna)
{
    Executar(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (7, 'Banco da Praça')"));
    // Same two entries as in the test above, except that NUMDOC carries the cheque number on both.
    // That column alone turns the reversal into a refusal.
    for (const char *linha : {"'2026-03-03', 10, 'Aluguel'", "'2026-03-05', 20, 'Luz'"})
        Executar(QStringLiteral("insert into DIARIO (DATALAN, VALOR, HISTORICO, CODCONTA, CODDOC, D_C, TICADO, NUMCHQ, NUMDOC) "
                                "values (%1, 7, 'CHQ', 'S', 'N', 5, '0000102')")
                     .arg(QString::fromLatin1(linha)));
    EscolherSistema(QStringLiteral("Tesouraria"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QStringLiteral("Cheques"), QStringLiteral("Estorno do agrupamento...")},
                                  QStringLiteral("Estorno do Agrupamento"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QString::fromUtf8("Número do agrupamento"), QStringLiteral("5"));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    auto *lista = janela->findChild<QTreeWidget *>(QStringLiteral("LstDocs"));
    ASSERT_NE(lista, nullptr);
    // A printed cheque does not hide the grouping from the search; the refusal comes only with
    // "Estornar".
    ASSERT_EQ(lista->topLevelItemCount(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    MenuDeContexto(lista->viewport(), QStringLiteral("Selecionar Tudo"), lista->visualItemRect(lista->topLevelItem(0)).center());
    // the refusal comes over the progress window, which is up only while the run looks at the
    // grouping (seen by the answers or not), and the window closes with the run
    respostas.Deixar(QStringLiteral("Estornado agrupamentos..."));
    respostas.Mensagem(QStringLiteral("O agrupamento 5 não pode ser estornado: o cheque 0000102 já foi impresso"));
    Clicar(janela, QStringLiteral("Estornar"));
    respostas.Concluir();
    // Nobody clicks OK here, unlike after a successful reversal, so the window has to go by
    // itself. An instance that still exists but is hidden passes.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<TEvolucaoEstornoAgrupamento *>(w))
            EXPECT_FALSE(w->isVisible());
    // Filtering on NUMCHQ and NUMDOC together makes the 2 prove that both entries kept their
    // grouping and their cheque.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DIARIO where NUMCHQ = 5 and NUMDOC = '0000102'")).toInt(), 2);
}

} // namespace
