// "Cadastro" > "Pedido" / "Orçamento" > "Consulta": a document found in the list by a click, its
// tabs walked, each showing what the database holds for it.
#include "operador/Operador.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>

using namespace operador;

// Opens the order and quotation consultations on seeded rows and compares their tabs with what was
// inserted. Both tests insert, open the window, find the document by number in the first grid and
// click it; the tabs then follow that row, so the later checks need it to stay selected. Grid 0 is
// the list and grid 1 is the one on the tab just opened, so it is fetched again after a change of
// tab.
class ConsultasDeVendasPeloMenu : public SuiteConectada {
protected:
    // Clicks the list's row of the document numbered `numero`; false when it is not listed.
    static bool ClicarNoDocumento(QAbstractItemView *grade, int numero)
    {
        // Stops at the first row with the number. A cell that is not a number converts to 0, which
        // matches neither 8893 nor 8894.
        for (int linha = 0; linha < grade->model()->rowCount(); ++linha)
            if (TextoDaCelula(grade, linha, QString::fromUtf8("Número")).toInt() == numero) {
                ClicarNaCelula(grade, linha, QString::fromUtf8("Número"));
                return true;
            }
        return false;
    }
    static QString Texto(QWidget *janela, const QString &rotulo)
    {
        // When the label leads to no line edit, the cast gives null and the text returned names
        // the label and lists those of the window, so the failed comparison explains itself.
        auto *e = qobject_cast<QLineEdit *>(Campo(janela, rotulo));
        return e ? e->text() : QStringLiteral("<sem caixa '%1': %2>").arg(rotulo, Rotulos(janela).join(u'|'));
    }
    static bool Mostrado(QWidget *janela, const QString &texto)
    {
        // The text must match whole, final stop included, and the label must be visible: a notice
        // that exists but is hidden does not count, so its tab has to be opened first.
        for (QLabel *l : janela->findChildren<QLabel *>())
            if (l->isVisible() && l->text() == texto)
                return true;
        return false;
    }
};

TEST_F(ConsultasDeVendasPeloMenu, UmPedidoDeVenda)
{
    Executar(QString::fromUtf8("insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD) values (9301, 'Cliente da consulta'), "
                               "(9302, 'Transportes da consulta')"));
    // The order gets one item and one category but no cost centre and no invoice; those two gaps
    // are what bring up the notices checked below.
    Executar(QString::fromUtf8("insert into PEDVENDA (NUMPED, CLIENTE, SITPED, OBSERVACAO, Transportadora, ENDENT, CIDADEENT) "
                               "values (8893, 9301, 'A', 'Pedido da consulta', 9302, 'Rua da consulta', 'Recife')"));
    Executar(QStringLiteral("insert into PEDVENDAIT (NUMPED, NUMREF, QTDE) values (8893, 77, 4)"));
    Executar(QStringLiteral("insert into PEDVENDAEV (NUMPED, CONTAEV, VALOR) values (8893, 'C93', 40)"));
    EscolherSistema(QStringLiteral("Vendas"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Cadastro"), {QStringLiteral("Pedido"), QStringLiteral("Consulta")},
                                  QStringLiteral("Pedido de venda"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    QAbstractItemView *lista = Grade(janela, 0);
    ASSERT_NE(lista, nullptr);
    ASSERT_TRUE(ClicarNoDocumento(lista, 8893));
    // The click made the row current. The order stores only customer number 9301, so the name
    // comes from the party table.
    EXPECT_EQ(TextoDaCelula(lista, lista->currentIndex().row(), QStringLiteral("Nome do cliente")), QStringLiteral("Cliente da consulta"));

    EXPECT_EQ(Texto(janela, QString::fromUtf8("Observações")), Valor(QStringLiteral("select OBSERVACAO from PEDVENDA where NUMPED = 8893")).toString());

    // no cost centres: the label; the one category in its grid
    Aba(janela, QString::fromUtf8("Classificação"));
    EXPECT_TRUE(Mostrado(janela, QString::fromUtf8("Este documento não possui Centros de Custos")));
    EXPECT_FALSE(Mostrado(janela, QStringLiteral("Este documento não possui Categorias")));
    QAbstractItemView *categorias = Grade(janela, 1);
    ASSERT_NE(categorias, nullptr);
    EXPECT_EQ(TextoDaCelula(categorias, 0, QStringLiteral("Categoria")), QStringLiteral("C93"));

    Aba(janela, QStringLiteral("Entrega"));
    EXPECT_EQ(Texto(janela, QStringLiteral("Transportadora")), QStringLiteral("9302"));
    EXPECT_EQ(Texto(janela, QString::fromUtf8("Endereço")), QStringLiteral("Rua da consulta"));
    EXPECT_EQ(Texto(janela, QStringLiteral("Cidade")), QStringLiteral("Recife"));

    Aba(janela, QStringLiteral("Itens"));
    QAbstractItemView *itens = Grade(janela, 1);
    ASSERT_NE(itens, nullptr);
    EXPECT_EQ(TextoDaCelula(itens, 0, QStringLiteral("Produto")), QStringLiteral("77"));

    // the served quantities: 4 ordered, none delivered
    Aba(janela, QStringLiteral("Atendimento"));
    QAbstractItemView *atendimento = Grade(janela, 1);
    ASSERT_NE(atendimento, nullptr);
    EXPECT_EQ(TextoDaCelula(atendimento, 0, QStringLiteral("Produto")), QStringLiteral("77"));
    EXPECT_EQ(TextoDaCelula(atendimento, 0, QStringLiteral("Qtde pedida")).replace(u',', u'.').toDouble(), 4);
    // Compared as text, so the decimal comma and the single decimal place are checked too: 0 of 4
    // is "0,0".
    EXPECT_EQ(TextoDaCelula(atendimento, 0, QStringLiteral("%")), QStringLiteral("0,0"));

    Aba(janela, QString::fromUtf8("Notas de saída"));
    EXPECT_TRUE(Mostrado(janela, QString::fromUtf8("Este pedido de venda não possui nota de saída relacionada.")));
    respostas.Concluir(300);
}

TEST_F(ConsultasDeVendasPeloMenu, UmOrcamentoComResponsavel)
{
    Executar(QString::fromUtf8("insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD) values (9311, 'Cliente do orçamento'), "
                               "(9313, 'Responsável do orçamento')"));
    // The two limits differ, so a figure taken from customer 9311 instead of 9313 would show.
    Executar(QStringLiteral("insert into CLIENTE (CLIENTE, LIMCREDIT) values (9311, 2000), (9313, 500)"));
    // Due in 2020, so the document is overdue whatever day the test runs.
    Executar(QStringLiteral("insert into DOCREC (NUMINT, TIPO, CLIENTE, SITPGTO, DATAEMI, DATAVENC, VALOR, VALORLCTO, CODDOC, NUMDOC) "
                            "values (89301, 'Venda', 9313, 'P', '2020-01-01', '2020-02-01', 120, 120, 'NF', 931)"));
    // The delivery and billing tabs both have a box labelled "Endereço"; the two addresses differ,
    // so a box read from the wrong tab fails.
    Executar(QString::fromUtf8("insert into \"Orçamento\" (NUMORC, CLIENTE, RESPONSAVEL, ENDENT, ENDCOB) "
                               "values (8894, 9311, 9313, 'Rua de entrega', 'Rua de cobrança')"));
    EscolherSistema(QStringLiteral("Vendas"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Cadastro"), {QString::fromUtf8("Orçamento"), QStringLiteral("Consulta")},
                                  QString::fromUtf8("Orçamento"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    QAbstractItemView *lista = Grade(janela, 0);
    ASSERT_NE(lista, nullptr);
    ASSERT_TRUE(ClicarNoDocumento(lista, 8894));

    Aba(janela, QStringLiteral("Entrega"));
    EXPECT_EQ(Texto(janela, QString::fromUtf8("Endereço")), QStringLiteral("Rua de entrega"));

    // the responsible party's credit and overdue documents, not the customer's
    Aba(janela, QString::fromUtf8("Cobrança"));
    EXPECT_EQ(Texto(janela, QString::fromUtf8("Endereço")), QString::fromUtf8("Rua de cobrança"));
    EXPECT_EQ(Texto(janela, QString::fromUtf8("Responsável para cobrança")), QStringLiteral("9313"));
    // The limit of 500 less the open document of 120 leaves 380. The function's result is pinned
    // to that figure first, so the box is then compared with a value known to be right.
    const double saldo = Valor(QStringLiteral("select dbo.CalcularSaldoLimiteCredito(9313)")).toDouble();
    EXPECT_DOUBLE_EQ(saldo, 380);
    EXPECT_EQ(Texto(janela, QString::fromUtf8("Limite de Crédito")).replace(u',', u'.').toDouble(), saldo);
    EXPECT_EQ(Texto(janela, QStringLiteral("Atrasos")), QStringLiteral("1"));
    QAbstractItemView *atrasados = Grade(janela, 1);
    ASSERT_NE(atrasados, nullptr);
    // The grid must name the seeded document itself, which the count of 1 above does not prove.
    EXPECT_EQ(TextoDaCelula(atrasados, 0, QString::fromUtf8("N° Interno")), QStringLiteral("89301"));
    respostas.Concluir(300);
}
