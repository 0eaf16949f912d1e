// "Movimento" > "Consulta" > "Movimentos": a grouped entry found in the browser, its group's
// other entry on the page "Agrupamento", and an entry of its own showing the page's empty text.
#include "operador/Operador.h"

#include "Repositorio/core/ModuloDados.h"

#include <QAbstractItemView>
#include <QLabel>

using namespace operador;

namespace {

// One test inserts three entries on the same account, two sharing a group number and one with
// zero, and follows them through two grids of the same window. Selecting a row in the first grid
// decides what the page "Agrupamento" shows: the rest of the group in the second grid, or a label
// when there is none. Rows are found by their text, so the test doesn't depend on the browser's
// order.
class LancamentosPeloMenu : public SuiteConectada {};

TEST_F(LancamentosPeloMenu, AgrupamentoDoLancamentoNaPagina)
{
    Executar(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (8, 'Banco Oito')"));
    // Each string fills the last two columns, HISTORICO and NUMCHQ. "Aluguel" and "Luz" share 4
    // and so form a group; "Tarifa" has 0 and is expected to belong to none.
    for (const char *linha : {"'Aluguel', 4", "'Luz', 4", "'Tarifa', 0"})
        Executar(QStringLiteral("insert into DIARIO (DATALAN, VALOR, CODCONTA, CODDOC, D_C, TICADO, HISTORICO, NUMCHQ) values ('2026-03-05', 10, 8, 'CHQ', 'S', 'N', %1)")
                     .arg(QString::fromLatin1(linha)));
    EscolherSistema(QStringLiteral("Tesouraria"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QStringLiteral("Consulta"), QStringLiteral("Movimentos")},
                                  QString::fromUtf8("Lançamento Bancário: Consulta"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    QAbstractItemView *lista = Grade(janela, 0);
    ASSERT_NE(lista, nullptr);
    ASSERT_GE(lista->model()->rowCount(), 3);
    // -1 means not found; the assertions after the loop stop the test before a missing row is
    // clicked.
    int aluguel = -1, tarifa = -1;
    for (int i = 0; i < lista->model()->rowCount(); ++i) {
        const QString h = TextoDaCelula(lista, i, QString::fromUtf8("Histórico")).trimmed();
        if (h == u"Aluguel")
            aluguel = i;
        if (h == u"Tarifa")
            tarifa = i;
    }
    ASSERT_GE(aluguel, 0);
    ASSERT_GE(tarifa, 0);
    ClicarNaCelula(lista, aluguel, QString::fromUtf8("Histórico"));
    Aba(janela, QStringLiteral("Agrupamento"));
    respostas.Concluir(300);
    QAbstractItemView *grupo = Grade(janela, 1);
    ASSERT_NE(grupo, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The group has two entries but the page lists one: the entry selected in the browser is left
    // out of its own group's list.
    ASSERT_EQ(grupo->model()->rowCount(), 1);
    EXPECT_EQ(TextoDaCelula(grupo, 0, QString::fromUtf8("Histórico")).trimmed(), QStringLiteral("Luz"));
    // The page stays open while the selection moves, so this also checks that it follows the
    // current row and not just the one it was opened on.
    ClicarNaCelula(lista, tarifa, QString::fromUtf8("Histórico"));
    respostas.Concluir(300);
    auto *vazio = janela->findChild<QLabel *>(QStringLiteral("grdAgrupamentoVazio"));
    ASSERT_NE(vazio, nullptr);
    // findChild returns hidden widgets too, so finding the label proves nothing about what the
    // operator sees; its visibility has to be checked.
    EXPECT_TRUE(vazio->isVisible());
}

} // namespace
