// The price table from the sales menu: the products searched, a percentage typed and every
// listed price readjusted after the question; without price characteristics a column of the
// table added and dropped through its dialog, with them a characteristic of the product's group
// priced, and a product of no such group told so.
#include "operador/Operador.h"

#include <QAbstractItemView>
#include <QHeaderView>

using namespace operador;

namespace {

// Hands back whatever AbrirNaArea finds, so a caller checks the pointer for null before touching
// the window, as the three tests here do. The sales system has to be chosen first, since the path
// starts at that system's "Movimento".
QWidget *AbrirTabela(TMenuPrincipalSF &principal)
{
    return AbrirNaArea(principal, QStringLiteral("Movimento"), {QString::fromUtf8("Preço"), QString::fromUtf8("Tabela de formação...")},
                       QString::fromUtf8("Formação do preço"));
}

// The search goes by object name, not by title, and reaches widgets at any depth below the window.
// It gives null when no view has that name.
QAbstractItemView *GradeDe(QWidget *janela, const char *nome)
{
    return janela->findChild<QAbstractItemView *>(QString::fromLatin1(nome));
}

// The titles of the price grid's columns as the operator reads them.
QStringList Titulos(QAbstractItemView *grade)
{
    QStringList r;
    // A null grid ends the loop before its first pass, so the caller gets an empty list instead of
    // a crash.
    for (int i = 0; grade && i < grade->model()->columnCount(); ++i)
        r << grade->model()->headerData(i, Qt::Horizontal).toString();
    return r;
}

}

class FormacaoPreco : public SuiteConectada {};

// Takes one price through search and readjustment: 10 in the database, 10 typed as the percentage,
// 11 read back.
TEST_F(FormacaoPreco, PesquisadosEReajustados)
{
    // The product and its price are tied by 8831. Both rows go in before the window opens, so that
    // the search has a price to list.
    Executar(QStringLiteral("insert into REF (NUMREF, IDENT, TIPREF) values (8831, 'Produto do preço', 'G1')"));
    Executar(QString::fromUtf8("insert into [Preço] (Produto, COR, Preco) values (8831, 'AZ', 10)"));
    EscolherSistema(QStringLiteral("Vendas"));
    QWidget *janela = AbrirTabela(*principal);
    ASSERT_NE(janela, nullptr);
    Preencher(janela, QStringLiteral("Produto"), QStringLiteral("8831"));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    // The readjustment works on the listed prices, so the test stops here if the product is not in
    // the first row. On failure the texts shown to the operator are printed with the assertion.
    ASSERT_EQ(TextoDaCelula(GradeDe(janela, "grdRef"), 0, QString::fromUtf8("Número")), QStringLiteral("8831"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QStringLiteral("em"), QStringLiteral("10"));
    // The answer is registered before the click that brings the question up. The expected text
    // names the column 'Preco', the same one read back below.
    respostas.Mensagem(QStringLiteral("Toda a coluna 'Preco'"), QString::fromUtf8("Sim"));
    Clicar(janela, QStringLiteral("Reajustar"));
    respostas.Concluir(500);
    // 10 plus 10 percent is 11. The value comes from the database and not from the grid, so it
    // shows that the readjustment was written.
    EXPECT_DOUBLE_EQ(Valor(QString::fromUtf8("select Preco from [Preço] where Produto = 8831")).toDouble(), 11.0)
        << respostas.TextosMostrados().join(u'\n').toStdString();
}

// Two products differ in their type: 8833 gets a price by finish, and 8834 meets the message in
// place of a price grid.
TEST_F(FormacaoPreco, PorCaracteristicaDoGrupo)
{
    // 'G1' begins with the group 'G' that the characteristic is linked to further down, while no
    // row links a characteristic to the 'H' of 'H1'.
    Executar(QStringLiteral("insert into REF (NUMREF, IDENT, TIPREF) values (8833, 'Chapa', 'G1'), (8834, 'Parafuso', 'H1')"));
    // The column has the name that the characteristic below carries in Nome, and the varchar(10)
    // agrees with its Tamanho of 10. A change to one has to be made in the other too.
    Executar(QString::fromUtf8("alter table [Preço] add Acabamento varchar(10) null"));
    Executar(QString::fromUtf8("insert into [Características] ([idCaracterísticas], Nome, Titulo, Tipo, Tamanho, Decimais, Ordem, "
                               "[Tabela de preço]) values (881, 'Acabamento', 'Acabamento', 'C', 10, 0, 1, 'Editar')"));
    // The id 881 joins this link to the characteristic inserted just above.
    Executar(QString::fromUtf8("insert into CaracGrupo ([idCaracterísticas], Grupo) values (881, 'G')"));
    EscolherSistema(QStringLiteral("Vendas"));
    QWidget *janela = AbrirTabela(*principal);
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(Botao(janela, QStringLiteral("Nova coluna...")), nullptr) << "the columns are the characteristics'";
    Preencher(janela, QStringLiteral("Produto"), QStringLiteral("8833"));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    QAbstractItemView *precos = GradeDe(janela, "grdPreco");
    ASSERT_NE(precos, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The whole list is compared, so order matters and an extra column such as COR would fail. The
    // values typed next follow the same order.
    EXPECT_EQ(Titulos(precos), (QStringList{QStringLiteral("Acabamento"), QStringLiteral("Preco")}));
    // No price was inserted for 8833, so this row is the first one it has. The comma is the
    // decimal separator the operator types, and 12,5 must reach the database as 12.5.
    NovaLinha(precos, QStringLiteral("Acabamento"), {QStringLiteral("Fosco"), QStringLiteral("12,5")});
    // searching again keeps the row just typed
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    // The filter on Acabamento makes sure the price was stored together with the finish typed
    // beside it, not just under the product.
    EXPECT_DOUBLE_EQ(Valor(QString::fromUtf8("select Preco from [Preço] where Produto = 8833 and Acabamento = 'Fosco'")).toDouble(), 12.5)
        << respostas.TextosMostrados().join(u'\n').toStdString();

    // The same window is used again, so this also covers going from a product with a price grid to
    // one without.
    Preencher(janela, QStringLiteral("Produto"), QStringLiteral("8834"));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    // The notice is looked for among the window's labels, not as a message box, so no answer is
    // registered for it.
    EXPECT_TRUE(Rotulos(janela).contains(QString::fromUtf8("Não há característica de preço relacionada a este produto")))
        << Rotulos(janela).join(u'\n').toStdString();
    EXPECT_EQ(Botao(janela, QStringLiteral("Reajustar")), nullptr);
}

// Changing the table's structure is the administrator's.
class FormacaoPrecoColunas : public SuiteDoAdministrador {};

// Adds a numeric column, prices a product in it and drops it again, checking that the older price
// column is left as it was.
TEST_F(FormacaoPrecoColunas, AcrescentadaERemovida)
{
    Executar(QStringLiteral("insert into REF (NUMREF, IDENT, TIPREF) values (8832, 'Telha', 'G1')"));
    Executar(QString::fromUtf8("insert into [Preço] (Produto, COR, Preco) values (8832, 'AZ', 10)"));
    EscolherSistema(QStringLiteral("Vendas"));
    QWidget *janela = AbrirTabela(*principal);
    ASSERT_NE(janela, nullptr);
    Preencher(janela, QStringLiteral("Produto"), QStringLiteral("8832"));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);

    // The dialog is filled in by this function, registered before the click on "Nova coluna...".
    // It captures nothing and works through the dialog it is handed.
    respostas.Quando(
        [](QWidget *dialogo) {
            EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Nova coluna"));
            Preencher(dialogo, QStringLiteral("Nome"), QStringLiteral("Atacado"));
            // the arrow moves the type to "Numérico"; Enter would be the dialog's OK
            ClicarEm(Campo(dialogo, QStringLiteral("Tipo")));
            Tecla(Qt::Key_Down);
            // A length of 10 with 2 decimals leaves room for the 8,75 typed into the column later.
            Preencher(dialogo, QStringLiteral("Comprimento"), QStringLiteral("10"));
            Preencher(dialogo, QStringLiteral("Decimais"), QStringLiteral("2"));
            Clicar(dialogo, QStringLiteral("OK"));
        },
        QStringLiteral("a nova coluna"));
    Clicar(janela, QStringLiteral("Nova coluna..."));
    respostas.Concluir(300);
    QAbstractItemView *precos = GradeDe(janela, "grdPreco");
    ASSERT_NE(precos, nullptr);
    // The cell click below finds its column by this title, so there is no point in going on
    // without it.
    ASSERT_TRUE(Titulos(precos).contains(QStringLiteral("Atacado"))) << respostas.TextosMostrados().join(u'\n').toStdString();
    ClicarNaCelula(precos, 0, QStringLiteral("Atacado"));
    Digitar(QStringLiteral("8,75"));
    // Return ends the editing of the cell before the next search, after which the price is read
    // from the database.
    Tecla(Qt::Key_Return);
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    EXPECT_DOUBLE_EQ(Valor(QString::fromUtf8("select Atacado from [Preço] where Produto = 8832")).toDouble(), 8.75)
        << respostas.TextosMostrados().join(u'\n').toStdString();

    // The removal passes through two windows, the choice of the column and then the warning about
    // its data. Both answers are in place before the button is clicked.
    respostas.Quando(
        [](QWidget *dialogo) {
            EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Remover coluna"));
            // the last column offered is the one just added
            ClicarEm(Campo(dialogo, QStringLiteral("Nome")));
            Tecla(Qt::Key_End);
            Clicar(dialogo, QStringLiteral("OK"));
        },
        QStringLiteral("a coluna a remover"));
    respostas.Mensagem(QStringLiteral("será removida com todos os seus dados"), QStringLiteral("Sim"));
    Clicar(janela, QStringLiteral("Remover coluna"));
    respostas.Concluir(300);
    // The grid is looked up again instead of through the earlier pointer, so the titles are those
    // the window has after the removal.
    EXPECT_FALSE(Titulos(GradeDe(janela, "grdPreco")).contains(QStringLiteral("Atacado"))) << respostas.TextosMostrados().join(u'\n').toStdString();
    // Dropping Atacado must not disturb its neighbour: Preco still holds the 10 inserted at the
    // start.
    EXPECT_DOUBLE_EQ(Valor(QString::fromUtf8("select Preco from [Preço] where Produto = 8832")).toDouble(), 10.0);
}
