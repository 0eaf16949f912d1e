// A sale typed in the stock menu with the company's packagings on: the operator gives the item's
// packagings from the items' menu, the net weight drops by the box not charged, and the sale is
// saved with them.
#include "operador/Operador.h"

#include "platform/db/Connection.h"

#include <QAbstractItemView>
#include <QMdiSubWindow>

#include <tuple>

using namespace operador;

namespace {

// Seeds the company's rows and turns the packaging option on before the login, then takes one sale
// from its header through items, packagings and classification to the save. The codes typed in the
// test are those inserted in SetUp: product 902, packaging 950, customer 11, category 1 and centre
// ADM. The closing queries find the sale by its "Histórico", so that text must be the same where
// it is typed and in the SQL.
class Embalagens : public SuiteDoOperador {
protected:
    void SetUp() override
    {
        SuiteDoOperador::SetUp();
        // The lines go to the server as one batch. The branch and the place are inserted only when
        // absent, while the other inserts expect their keys to be free. The price of 5 matters
        // later: two units make the 10,00 typed in the classification.
        Executar(QString::fromUtf8(
            "insert into FILIAL (FILIAL, DESCFIL, ESTADO) select '001', 'Matriz', 'SP' where not exists (select 1 from FILIAL where FILIAL = '001')\n"
            "insert into LOCAL (LOCAL, DESCLOC, FILIAL) select '001', 'Depósito', '001' where not exists (select 1 from LOCAL where LOCAL = '001')\n"
            "insert into REF (Numref, Ident, Tipo) values (902, 'Tinta acrílica', 'G')\n"
            "insert into REF (Numref, Ident, Tipo, Embalagem) values (950, 'Caixa de papelão', 'G', 'S')\n"
            "insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) values (11, 'Casa das Tintas', 'N')\n"
            "insert into EVENTO (CONTAEV, DESCEVENTO) values ('1', 'Vendas')\n"
            "insert into LCBA9 (CONTACC, A09_DESCST) values ('ADM', 'Administração')\n"
            "insert into PRECOVENDA (NUMREF, DATA, PRECO) values (902, '2026-01-01', 5)\n"
            "update PARFN set UsarEmbalagem = 'S'"));
        Iniciar();
        EntrarNaSuite();
        respostas.Concluir();
    }
    // Opens a connection of its own on each call, as administrator, so SetUp can use it before
    // Iniciar. Being a member, it is found ahead of any Executar from outside the class.
    void Executar(const QString &sql)
    {
        db::Connection c(QStringLiteral("preparo"));
        c.setConnectionString(Conexao(kAdmin, kSenha));
        c.open();
        c.execute(sql);
    }
};

TEST_F(Embalagens, VendaComAsEmbalagensDoItem)
{
    EscolherSistema(QStringLiteral("Estoque"));
    Menu(*principal, QStringLiteral("Cadastro"), {QStringLiteral("Nota de estoque"), QString::fromUtf8("Saída"), QStringLiteral("Venda...")});
    respostas.Concluir(500);
    QMdiSubWindow *sub = JanelaDaArea(*principal);
    ASSERT_NE(sub, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    QWidget *venda = sub->widget();
    for (const auto &[rotulo, texto] : {std::pair{QString::fromUtf8("Emissão"), QStringLiteral("05/01/2027")},
                                        std::pair{QStringLiteral("Local"), QStringLiteral("001")},
                                        std::pair{QStringLiteral("Cliente"), QStringLiteral("11")},
                                        std::pair{QString::fromUtf8("Histórico"), QStringLiteral("Venda com embalagens")}}) {
        Preencher(venda, rotulo, texto);
        Tecla(Qt::Key_Tab);
        respostas.Concluir(300);
    }
    auto *itens = venda->findChild<QAbstractItemView *>(QStringLiteral("dbgDocfinit"));
    ASSERT_NE(itens, nullptr);
    ClicarEm(itens);
    Tecla(Qt::Key_Insert);
    // The loop below takes its row from the current index, so Insert must have left a valid one.
    ASSERT_TRUE(itens->currentIndex().isValid());
    for (const auto &[coluna, texto] : {std::pair{QStringLiteral("Produto"), QStringLiteral("902")},
                                        std::pair{QStringLiteral("Quantidade"), QStringLiteral("2")},
                                        std::pair{QStringLiteral("Peso bruto"), QStringLiteral("40")}}) {
        // The row is read again on each pass, because Tab moves the current cell.
        ClicarNaCelula(itens, itens->currentIndex().row(), coluna);
        Digitar(texto);
        Tecla(Qt::Key_Tab);
        respostas.Concluir(300);
    }
    // "Embalagens": a box of 1,5 not charged
    respostas.Quando(
        [](QWidget *janela) {
            // Only the product and the weight are filled in. Nothing here touches whether the box
            // is charged, and the query at the end expects Cobrado 'N'.
            auto *g = janela->findChild<QAbstractItemView *>(QStringLiteral("grdEmbalagem"));
            ASSERT_NE(g, nullptr);
            ClicarEm(g);
            Tecla(Qt::Key_Insert);
            ClicarNaCelula(g, g->currentIndex().row(), QStringLiteral("Embalagem"));
            Digitar(QStringLiteral("950"));
            Tecla(Qt::Key_Tab);
            ClicarNaCelula(g, g->currentIndex().row(), QStringLiteral("Peso"));
            Digitar(QStringLiteral("1,5"));
            Tecla(Qt::Key_Tab);
            Clicar(janela, QStringLiteral("OK"));
        },
        QStringLiteral("Embalagens"));
    // visualRect answers in viewport coordinates, so the menu has to be asked of the viewport and
    // not of the grid itself.
    MenuDeContexto(itens->viewport(), QStringLiteral("Informar embalagens"), itens->visualRect(itens->currentIndex()).center());
    respostas.Concluir(2000);
    Aba(venda, QString::fromUtf8("Classificação"));
    // Category and cost centre each take the whole 10,00 of the sale, 2 units at 5.
    for (const auto &[grade, coluna, codigo] : {std::tuple{"grdDocpagev", "Categoria", "1"}, std::tuple{"grdDocpagcc", "Centro de custo", "ADM"}}) {
        auto *g = venda->findChild<QAbstractItemView *>(QString::fromLatin1(grade));
        ASSERT_NE(g, nullptr) << grade;
        ClicarEm(g);
        Tecla(Qt::Key_Insert);
        ClicarNaCelula(g, g->currentIndex().row(), QString::fromLatin1(coluna));
        // The amount is typed with no click of its own: it goes into the cell that Tab reaches
        // after the code.
        for (const QString &v : {QString::fromLatin1(codigo), QStringLiteral("10,00")}) {
            Digitar(v);
            Tecla(Qt::Key_Tab);
        }
        respostas.Concluir(300);
    }
    Clicar(venda, QStringLiteral("Aplicar"));
    respostas.Concluir(3000);
    const QString venda_ = QStringLiteral("(select NUMINT from DOCREC where HISTORICO = 'Venda com embalagens')");
    // Exactly one sale must exist before the queries below run, since they compare NUMINT with a
    // subquery that may give only one row.
    ASSERT_EQ(Valor(QStringLiteral("select count(*) from DOCREC where HISTORICO = 'Venda com embalagens'")).toInt(), 1)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // Gross 40 less the box of 1,5 gives 38,5. The box counts once, not once for each of the 2
    // units, which would give 37.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select PesoLiquido from DOCRECIT where NUMINT = %1").arg(venda_)).toDouble(), 38.5);
    // The "1,5" typed with a decimal comma must be stored as 1.5, on the packaging row tied to
    // this sale's item.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from docrecitEmb e join DOCRECIT i on i.ID_ITEM = e.ID_Item "
                                   "where i.NUMINT = %1 and e.Embalagem = 950 and e.Peso = 1.5 and e.Cobrado = 'N'").arg(venda_)).toInt(), 1);
    Clicar(venda, QStringLiteral("Fechar"));
    respostas.Concluir(500);
}

} // namespace
