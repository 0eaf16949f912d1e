// Closing sales orders in bulk: the list of open orders, and the close of the chosen ones as one
// transaction on a real company database.
#include "sales/BaixaPedidoVenda.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetGrid.h"
#include "support/ModuloConectado.h"

#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace baixa_pedido_venda_teste {

using namespace sales;

// Runs the bulk close of sales orders on a real company database seeded with six orders. SetUp
// writes through the connections of ModuloDados; the tests then act through the window or call
// BaixarPedidosDeVenda directly. Results are read back from the table with Situacoes and from the
// window's dataset with Listados. The expected strings and lists rest on the seeded rows, so
// changing one order's state or items moves several of them.
class BaixaNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // People go to the Geral connection, orders to Empresa. The names run against the numbers
        // (7 is Zeta, 8 is Alfa), so a sort by name cannot pass for one by number.
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (7, 'Zeta'), (8, 'Alfa')"), false,
                                             &ModuloDados->Geral));
        Executar(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC) values ('L1', 'Loja')"));
        Executar(QStringLiteral("insert into OPERACAO (OPERACAO, DESCOPE) values ('V1', 'A vista')"));
        // 1 to 4 open with items; 5 closed; 6 open without items
        Executar(QStringLiteral("insert into PEDVENDA (NUMPED, CLIENTE, LOCAL, OPERACAO, SITPED) values (1, 7, 'L1', 'V1', 'A'), "
                                "(2, 8, 'L1', 'V1', 'A'), (3, 7, 'L1', 'V1', 'A'), (4, 8, 'L1', 'V1', 'A'), (5, 7, 'L1', 'V1', 'B'), "
                                "(6, 7, 'L1', 'V1', 'A')"));
        // Order 5 has an item too, so only its closed state can keep it off the list; order 6 is
        // left out here for the opposite case.
        Executar(QStringLiteral("insert into PEDVENDAIT (NUMPED, NUMREF, QTDE) values (1, 10, 2), (2, 10, 3), (3, 10, 1), (4, 10, 5), (5, 10, 1)"));
    }
    static void Executar(const QString &sql) { ASSERT_TRUE(ModuloDados->ExecutarSQL(sql, false, &ModuloDados->Empresa)) << sql.toStdString(); }
    // Gives one letter per order in number order, so the letter's position is the order's number:
    // BBBABA means 1, 2, 3 and 5 are closed.
    static QString Situacoes()
    {
        db::Dataset d(QStringLiteral("leitura"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(QStringLiteral("select SITPED from PEDVENDA order by NUMPED"));
        d.open();
        QString s;
        for (; !d.eof(); d.next())
            s += d.field(0).asString();
        return s;
    }
    static QList<int> Listados(TMontarBaixaPedidoVenda &j)
    {
        QList<int> r;
        for (j.qryPedidosAbertos().first(); !j.qryPedidosAbertos().eof(); j.qryPedidosAbertos().next())
            r << j.qryPedidosAbertos().fieldByName(QStringLiteral("Número")).asInteger();
        return r;
    }
    ui::RecordingPresenter presenter;
};

TEST_F(BaixaNoBanco, ListaAbertosFiltraEOrdena)
{
    TMontarBaixaPedidoVenda j;
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Baixa de pedidos de venda"));
    EXPECT_TRUE(j.qryPedidosAbertos().isEmpty()) << "nothing before the first search";
    j.btnPesquisarClick();
    EXPECT_EQ(Listados(j), (QList<int>{1, 2, 3, 4})) << "closed and item-less orders are not listed";
    j.Ordenar(QStringLiteral("Nome"));
    EXPECT_EQ(Listados(j).mid(0, 2), (QList<int>{2, 4})) << "Alfa first";
    j.memFiltro->setPlainText(QStringLiteral("Cliente: 7"));
    j.btnPesquisarClick();
    // Customer 7 also owns orders 5 and 6, which the filter must still leave out.
    EXPECT_EQ(Listados(j), (QList<int>{1, 3})) << "the order stays with the filter";
    // a column is a name, never statement text
    EXPECT_THROW(j.Ordenar(QStringLiteral("Nome]; delete from PEDVENDA; --")), EErro);
    EXPECT_EQ(Listados(j), (QList<int>{1, 3}));
}

TEST_F(BaixaNoBanco, TresPedidosJuntosOuNenhum)
{
    // The callback throws on its third call, after it has already run for two orders, so a close
    // that kept partial work would show a B among the first three letters.
    int vez = 0;
    EXPECT_THROW(BaixarPedidosDeVenda({1, 2, 3}, [&](int) {
                     if (++vez == 3)
                         throw EErro(QStringLiteral("falha no terceiro"));
                 }),
                 EErro);
    EXPECT_EQ(Situacoes(), QStringLiteral("AAAAB" "A"));
    EXPECT_EQ(BaixarPedidosDeVenda({1, 2, 3}), 3);
    EXPECT_EQ(Situacoes(), QStringLiteral("BBBABA"));
    // closed meanwhile: not counted, left as it is
    EXPECT_EQ(BaixarPedidosDeVenda({3, 4}), 1);
}

TEST_F(BaixaNoBanco, SelecionadosNaGradeSaemDaLista)
{
    TMontarBaixaPedidoVenda j;
    j.btnPesquisarClick();
    j.SelecionarTudoClick();
    j.btnBaixarClick();
    // Order 5 was seeded closed and order 6 was never listed, so selecting everything closes just
    // 1 to 4.
    EXPECT_EQ(Situacoes(), QStringLiteral("BBBBBA"));
    EXPECT_TRUE(j.qryPedidosAbertos().isEmpty());
}

}
