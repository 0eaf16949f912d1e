// "Tabela" > "Categoria" > "Edição..." with the cost centres bound to the categories: a new
// category's apportionment typed in its own list, the cost centre picked by its name in the
// description cell, and applied.
#include "operador/Operador.h"

#include <QAbstractItemView>

using namespace operador;

namespace {

// Types a new category and its one apportionment line into the real window, then reads the saved
// line back by SQL. The parameter and the cost centres go into the database before the window
// opens. The grid steps depend on each other: the inserted row must be current before its cells
// can be clicked, and Tab ends each cell's edit before the next step.
class RateioDaCategoria : public SuiteConectada {};

TEST_F(RateioDaCategoria, CentroDeCustoEscolhidoPeloNome)
{
    Executar(QStringLiteral("update PARFN set UsarCCVincCat = 'S'"));
    // With two centres registered, picking the second shows that the name typed decides the code,
    // not the first entry.
    Executar(QString::fromUtf8("insert into LCBA9 (CONTACC, A09_DESCST) values ('01', 'Administração'), ('02', 'Obras')"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Tabela"), {QStringLiteral("Categoria"), QStringLiteral("Edição...")},
                                  QStringLiteral("Categoria: Edição"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Clicar(janela, QStringLiteral("Nova"));
    Preencher(janela, QStringLiteral("Código"), QStringLiteral("1"));
    Preencher(janela, QStringLiteral("Descrição"), QStringLiteral("Despesas"));
    auto *lista = janela->findChild<QAbstractItemView *>(QStringLiteral("grdCCPorCategoria"));
    ASSERT_NE(lista, nullptr);
    ClicarEm(lista);
    Tecla(Qt::Key_Insert);
    // An invalid index reports row -1, so the cell clicks below need a row that really exists.
    ASSERT_TRUE(lista->currentIndex().isValid());
    ClicarNaCelula(lista, lista->currentIndex().row(), QString::fromUtf8("Descrição"));
    Digitar(QStringLiteral("Obras"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    // The code was never typed: "Obras" in the description cell must bring 02 into this one.
    EXPECT_EQ(TextoDaCelula(lista, lista->currentIndex().row(), QStringLiteral("Centro de Custo")), QStringLiteral("02"));
    ClicarNaCelula(lista, lista->currentIndex().row(), QStringLiteral("Porcentual"));
    Digitar(QStringLiteral("100"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    EXPECT_EQ(Valor(QStringLiteral("select CONTACC from RatCCCat where CONTAEV = '1'")).toString(), QStringLiteral("02"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select PERCENTUAL from RatCCCat where CONTAEV = '1'")).toDouble(), 100.0);
}

}
