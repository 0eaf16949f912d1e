// The customer lookup of the sales menu on a real company: the price table's words, the three
// latest receivables, and each item's order and quote found by its link or by its order,
// product and complement.
#include "sales/ConsultaClienteComVendas.h"

#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace consulta_clientes_com_vendas_teste {

// Checks the customer lookup window against three customers, five receivables of customer 7 and
// three items on the latest of them. The window's datasets form a chain: the row of tblBase
// decides what qryVendas holds, and the row of qryVendas decides qryItens. The test therefore
// places the cursor at one level before it reads the next. The rows must be seeded before the
// window is built, because tblBase is expected to be active straight after construction.
class ConsultaClientesNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // Person 50 is a seller and gets no CLIENTE row, which is why the list holds three
        // customers and not four.
        ASSERT_TRUE(ModuloDados->ExecutarSQL(
            QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, IDENT) values (7, 'Cliente Sete', 'Sete'), "
                           "(8, 'Cliente Oito', 'Oito'), (9, 'Cliente Nove', null), (50, 'Vendedor A', null)"),
            false, &ModuloDados->Geral));
        Executar(QStringLiteral("insert into OPERACAO (OPERACAO, DESCOPE) values ('V1', 'Venda')"));
        // Customer 7 has every optional value, 8 has a class but no operation or seller, and 9 has
        // none, so both the filled and the null texts are covered.
        Executar(QStringLiteral("insert into CLIENTE (CLIENTE, CLASSIFIC, [Código da Operação], Vendedor) values "
                                "(7, 'A', 'V1', 50), (8, 'C', null, null), (9, null, null, null)"));
        Executar(QStringLiteral("insert into REF (NUMREF, IDENT, CODREF, Unidade) values (10, 'Filme', 'F', 'KG')"));
        // Dates count back from today: document 1 falls nine days ago and document 5 five days
        // ago, so a higher number is also a later date.
        const QDate hoje = QDate::currentDate();
        QStringList docs;
        // Read from the end by 5 - n: document 5 takes P, 4 takes Q and 3 takes X, the three that
        // the window shows.
        const char *situacoes[] = {"'P'", "'Q'", "'X'", "'P'", "'Q'"};
        for (int n = 1; n <= 5; ++n)
            docs << QStringLiteral("(%1, 'Venda', %2, '%3', 7, %4)")
                        .arg(n)
                        .arg(QString::fromLatin1(situacoes[5 - n]))
                        .arg(hoje.addDays(n - 10).toString(QStringLiteral("yyyy-MM-dd 00:00:00")))
                        .arg(n * 10);
        Executar(QStringLiteral("insert into DOCREC (NUMINT, TIPO, SITPGTO, DATAEMI, CLIENTE, VALORLCTO) values ") + docs.join(u','));
        Executar(QStringLiteral("insert into PEDVENDA (NUMPED, CLIENTE, SITPED) values (1, 7, 'A')"));
        // Both items share order, product and quantity. They differ in complement and quote
        // number, so 77 or 78 tells which one was matched.
        Executar(QStringLiteral("insert into PEDVENDAIT (Id_item, NUMPED, NUMREF, QTDE, VALORVENDA, COMPLEMENT, NUMORC) values "
                                "(100, 1, 10, 3, 1, 'azul', 77), (101, 1, 10, 3, 1, null, 78)"));
        // by its link; by order, product and (empty) complement; by nothing
        Executar(QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, IPI, PedVendaIt, PEDIDO, COMPLEMENTO) values "
                                "(5, 10, 3, 1.005, 0.333, 100, null, null), (5, 10, 1, 2, null, null, 1, null), "
                                "(5, 10, 1, 1, null, null, null, 'verde')"));
    }
    static void Executar(const QString &sql) { ASSERT_TRUE(ModuloDados->ExecutarSQL(sql, false, &ModuloDados->Empresa)) << sql.toStdString(); }
    // Rewinds the dataset and leaves it past its last row, so a caller that needs a current row
    // must position it again.
    static QList<QVariantList> Linhas(db::Dataset &d, const QStringList &campos)
    {
        QList<QVariantList> r;
        for (d.first(); !d.eof(); d.next()) {
            QVariantList l;
            for (const QString &c : campos)
                l << d.fieldByName(c).value();
            r << l;
        }
        return r;
    }
    ui::RecordingPresenter presenter;
};

TEST_F(ConsultaClientesNoBanco, ClientesVendasEItens)
{
    TConsultaClienteComVendas janela;
    EXPECT_TRUE(janela.windowTitle().startsWith(QStringLiteral("Consulta de clientes"))) << janela.windowTitle().toStdString();
    ASSERT_TRUE(janela.tblBase.isActive());
    const auto clientes = Linhas(janela.tblBase, {QStringLiteral("Numero"), QStringLiteral("Tabela"), QStringLiteral("Forma de pagamento"),
                                                  QStringLiteral("Vendedor"), QStringLiteral("Nome fantasia")});
    ASSERT_EQ(clientes.size(), 3);
    // by name: Nove, Oito, Sete
    EXPECT_EQ(clientes[0][0].toInt(), 9);
    EXPECT_TRUE(clientes[0][1].isNull()) << "no class, no table";
    EXPECT_EQ(clientes[1][1].toString(), QStringLiteral("C-Tabela N"));
    EXPECT_TRUE(clientes[1][2].isNull());
    EXPECT_EQ(clientes[2][1].toString(), QStringLiteral("A-Atacado"));
    EXPECT_EQ(clientes[2][2].toString(), QStringLiteral("V1-Venda"));
    EXPECT_EQ(clientes[2][3].toString(), QStringLiteral("Vendedor A"));
    EXPECT_EQ(clientes[2][4].toString(), QStringLiteral("Sete"));

    ASSERT_TRUE(janela.tblBase.locate(QStringLiteral("Numero"), 7));
    const auto vendas = Linhas(janela.qryVendas, {QStringLiteral("NUMINT"), QStringLiteral("Situação"), QStringLiteral("Valor total")});
    ASSERT_EQ(vendas.size(), 3) << "the three latest of five";
    EXPECT_EQ(vendas[0][0].toInt(), 5);
    EXPECT_EQ(vendas[1][0].toInt(), 4);
    EXPECT_EQ(vendas[2][0].toInt(), 3);
    EXPECT_EQ(vendas[0][1].toString(), QStringLiteral("Pendente"));
    EXPECT_EQ(vendas[1][1].toString(), QStringLiteral("Quitado"));
    EXPECT_EQ(vendas[2][1].toString(), QStringLiteral("X")) << "another code as it stands";
    EXPECT_EQ(janela.qryVendas.fieldByName(QStringLiteral("Valor total")).displayFormat(), QStringLiteral("#,0.00"));

    janela.qryVendas.first();
    // The first total tells cutting from rounding at the end: 3.01 + 0.99 gives 4.00, while the
    // uncut 4.014 would show as 4.01.
    const auto itens = Linhas(janela.qryItens, {QStringLiteral("NUMPED"), QStringLiteral("NUMORC"), QStringLiteral("Valor total"),
                                                QStringLiteral("Produto")});
    ASSERT_EQ(itens.size(), 3);
    EXPECT_EQ(itens[0][0].toInt(), 1);
    EXPECT_EQ(itens[0][1].toInt(), 77) << "the order item it names";
    // 3 x 1.005 = 3.015 and 3 x 0.333 = 0.999, each cut to the cent
    EXPECT_NEAR(itens[0][2].toDouble(), 4.00, 1e-9);
    EXPECT_EQ(itens[0][3].toString(), QStringLiteral("Filme"));
    EXPECT_EQ(itens[1][0].toInt(), 1);
    // Order 1 and product 10 fit both order items; the null complement rules out the one with
    // azul.
    EXPECT_EQ(itens[1][1].toInt(), 78) << "its order's item of the same product and empty complement";
    // One unit at 2 with a null IPI: the null must count as zero and not turn the whole total
    // null.
    EXPECT_NEAR(itens[1][2].toDouble(), 2.00, 1e-9);
    // With no link and no order the item still appears, with both numbers null, so the matching
    // must not drop unmatched rows.
    EXPECT_TRUE(itens[2][0].isNull());
    EXPECT_TRUE(itens[2][1].isNull());

    // Customer 8 has no receivables. Both levels must empty, or the items of customer 7 would stay
    // on view.
    janela.tblBase.locate(QStringLiteral("Numero"), 8);
    EXPECT_TRUE(janela.qryVendas.isEmpty());
    EXPECT_TRUE(janela.qryItens.isEmpty());
}

}
