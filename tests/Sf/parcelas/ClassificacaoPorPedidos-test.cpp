// A document's classification from the purchase orders of its items: each order's split weighted
// by the item's share of the order, then spread over the document's total.
#include "Sf/parcelas/ClassificacaoPorPedidos.h"

#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QLabel>
#include <QTest>

namespace classificacaoporpedidos_teste {

// Orders, their splits and the items that refer to them are inserted by SQL, and the categories
// and cost centres produced from them are compared as text. The first test calls the distribution
// function directly with its own item dataset and several totals. The second goes through the
// editor, adding an item and clicking the label on either tab. Linhas turns a dataset into one
// string per row for both tests.
class ClassificacaoPorPedidos : public ModuloConectado {
protected:
    static void Sql(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    static QStringList Linhas(db::Dataset &d, const QStringList &colunas)
    {
        QStringList r;
        for (d.first(); !d.eof(); d.next()) {
            QStringList c;
            // Values are trimmed before joining, so padding from the database does not affect the
            // comparison.
            for (const QString &n : colunas)
                c << d.fieldByName(n).asString().trimmed();
            r << c.join(u' ');
        }
        // Sorting makes the comparison independent of the order in which the rows were written.
        r.sort();
        return r;
    }
};

TEST_F(ClassificacaoPorPedidos, OsPedidosDosItensPesadosPelaParteDeCadaItem)
{
    // The cost centre rows name category 9.99, which no PEDIDOEV row has. It must not appear in
    // the result: the categories come from the order's own category split.
    Sql(QStringLiteral("insert into PEDIDO (NUMPED, SITPED) values (1, 'A'), (2, 'A'), (3, 'A')\n"
                       // order 1: 600/400 between two categories, one cost centre
                       "insert into PEDIDOEV (NUMPED, CONTAEV, VALOR) values (1, '3.01', 600), (1, '3.02', 400)\n"
                       "insert into PEDIDOCC (NUMPED, CONTAEV, CONTACC, VALOR) values (1, '9.99', 'ADM', 1000)\n"
                       // order 2: one category, two cost centres naming another one
                       "insert into PEDIDOEV (NUMPED, CONTAEV, VALOR) values (2, '4.01', 100)\n"
                       "insert into PEDIDOCC (NUMPED, CONTAEV, CONTACC, VALOR) values (2, '9.99', 'OBR', 30), (2, '9.99', 'LOJ', 70)"));
    TEdicaoDocFinanceiro e(nullptr, 4, 1, QStringLiteral("DOCPAG"));
    ASSERT_FALSE(e.NaoInicializado());
    e.Interativo = false;
    db::Dataset *categorias = e.Conjunto(QStringLiteral("qryDocpagev"));
    db::Dataset *centros = e.Conjunto(QStringLiteral("qryDocpagcc"));
    ASSERT_TRUE(categorias && centros);
    // the items of a saved entry
    Sql(QStringLiteral("insert into DOCPAG (NUMINT, TIPO) values (50, 'Entrada')\n"
                       "insert into DOCPAGIT (NUMINT, PEDIDO, QTDE, VALOR) values (50, 1, 3, 100), (50, 1, 7, 100), (50, 2, 1, 50), "
                       "(50, NULL, 1, 5)"));
    db::Dataset lidos;
    lidos.setConnection(&ModuloDados->Empresa);
    lidos.setSql(QStringLiteral("select * from DOCPAGIT where NUMINT = 50 order by ID_ITEM"));
    lidos.open();
    db::Dataset *itens = &lidos;
    // the document's own total: the orders' parts, 1,000 and 50
    sf::DistribuirClassificacaoConformePedidos(e, *itens, *centros, *categorias, 1050);
    // Order 1 brings 1000, split 600/400 as in the order itself. Order 2 brings 50 to its one
    // category, and its cost centres in the proportion 30 to 70 take 15 for OBR and 35 for LOJ.
    // The total of 1050 equals 1000 + 50, so nothing is scaled.
    EXPECT_EQ(Linhas(*categorias, {"CONTAEV", "VALOR"}), (QStringList{"3.01 600", "3.02 400", "4.01 50"}));
    // one cost centre: one row per category; two: the order's one category over each
    EXPECT_EQ(Linhas(*centros, {"CONTAEV", "CONTACC", "VALOR"}),
              (QStringList{"3.01 ADM 600", "3.02 ADM 400", "4.01 LOJ 35", "4.01 OBR 15"}));

    // spread over another total; items without orders leave both lists empty
    sf::DistribuirClassificacaoConformePedidos(e, *itens, *centros, *categorias, 2100);
    // 2100 is twice 1050, so the amounts double. The second run must also replace the rows of the
    // first; added to them, 3.01 would not stand alone at 1200.
    EXPECT_EQ(Linhas(*categorias, {"CONTAEV", "VALOR"}), (QStringList{"3.01 1200", "3.02 800", "4.01 100"}));
    // The order is cleared in the open dataset, which is what the function is given. Both lists
    // still hold rows from the run before, so finding them empty shows that old rows are removed
    // even when nothing replaces them.
    for (itens->first(); !itens->eof(); itens->next()) {
        itens->edit();
        itens->fieldByName(QStringLiteral("PEDIDO")).clear();
        itens->post();
    }
    sf::DistribuirClassificacaoConformePedidos(e, *itens, *centros, *categorias, 1050);
    EXPECT_TRUE(categorias->isEmpty());
    EXPECT_TRUE(centros->isEmpty());
}

// Either classification tab's "Distribuir conforme pedidos" rebuilds the payable's classification
// from its items' orders.
TEST_F(ClassificacaoPorPedidos, AsDuasAbasDistribuemConformePedidos)
{
    // The order's line is worth 10 x 100 = 1000, the same as its categories 600 + 400. It has no
    // cost centres, so just the categories are compared.
    Sql(QStringLiteral("insert into FORNEC (FORNECEDOR, SIGLAFOR) values (10, 'FOR')\n"
                       "insert into REF (Numref, Ident, Tipo) values (5, 'Chapa', 'G')\n"
                       "insert into PEDIDO (NUMPED, SITPED, FORNECEDOR) values (1, 'A', 10)\n"
                       "insert into Pedidoit (NUMPED, NUMREF, QTDE, Valor) values (1, 5, 10, 100)\n"
                       "insert into PEDIDOEV (NUMPED, CONTAEV, VALOR) values (1, '3.01', 600), (1, '3.02', 400)"));
    // Each label gets a new editor, so the second cannot pass on rows left by the first.
    for (const char *nome : {"lblDistribuirConformePedidos", "lblDistribuirConformePedidosCls"}) {
        SCOPED_TRACE(nome);
        TEdicaoDocFinanceiro e(nullptr, 7, 1, QStringLiteral("DOCPAG"));
        ASSERT_FALSE(e.NaoInicializado());
        e.Interativo = false;
        // Fields can be set only while the dataset is in an editing state, so one is entered if
        // the new editor is not already in it.
        if (!e.TabelaEdicao.isEditing())
            e.TabelaEdicao.edit();
        e.TabelaEdicao.fieldByName(QStringLiteral("FORNECEDOR")).setValue(10);
        e.TabelaEdicao.fieldByName(QStringLiteral("VALORLCTO")).setValue(1000.0);
        // The item matches the order in product, quantity and value, and its 1000 equals the
        // document's value. The expected amounts are therefore the order's own 600 and 400.
        e.AlterarItemDoDocumento(true, [](db::Dataset &d) {
            d.fieldByName(QStringLiteral("NUMREF")).setValue(5);
            d.fieldByName(QStringLiteral("PEDIDO")).setValue(1);
            d.fieldByName(QStringLiteral("QTDE")).setValue(10);
            d.fieldByName(QStringLiteral("VALOR")).setValue(100.0);
        });
        auto *rotulo = e.findChild<QLabel *>(QString::fromLatin1(nome));
        ASSERT_NE(rotulo, nullptr);
        EXPECT_EQ(rotulo->text(), QStringLiteral("Distribuir conforme pedidos"));
        // The click goes to the label rather than to the function, so the connection between the
        // two is tested as well.
        QTest::mouseClick(rotulo, Qt::LeftButton);
        db::Dataset *categorias = e.Conjunto(QStringLiteral("qryDocpagev"));
        ASSERT_TRUE(categorias);
        EXPECT_EQ(Linhas(*categorias, {"CONTAEV", "VALOR"}), (QStringList{"3.01 600", "3.02 400"}));
    }
}

} // namespace classificacaoporpedidos_teste
