// A sales quote typed from the menu: its customer and one item, applied, and found again by its
// number; a seller of a new function, and the page "Cobrança" with the customer's position.
#include "operador/Operador.h"
#include "platform/db/Connection.h"
#include "platform/db/FieldFormat.h"
#include "platform/ui/DatasetGrid.h"

#include <QAbstractItemView>
#include <QDate>
#include <QLineEdit>

using namespace operador;

// Drives the quote form from the menu as an operator would, then checks the outcome both in the
// widgets and in the rows read back by SQL. A test first inserts its own customer, chooses the
// system "Vendas", opens the form, fills it and presses "Aplicar". The saved quote is then found
// as the highest NUMORC of that customer, which is why the tests use different customer numbers:
// 501, 502 and 705. An expected dialog is queued in respostas before the click that raises it, and
// Concluir comes before the results are read.
class Orcamento : public SuiteConectada {
protected:
};

TEST_F(Orcamento, DigitadoComClienteEItemEEncontradoDeNovo)
{
    // Customer 501 gets a register row but none in CLIENTE, so he has no credit limit; the
    // question answered at "Aplicar" depends on that.
    Executar(QStringLiteral("insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD) values (501, 'Cliente do orcamento')"));
    EscolherSistema(QStringLiteral("Vendas"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Orçamento"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Orçamento: Edição"));
    ASSERT_NE(janela, nullptr);
    Preencher(janela, QStringLiteral("Cliente"), QStringLiteral("501"));
    Tecla(Qt::Key_Tab);
    // Operation V01, place 001 and product 77 are not inserted by the test, so they have to be in
    // the database beforehand.
    Preencher(janela, QString::fromUtf8("Operação"), QStringLiteral("V01"));
    Preencher(janela, QStringLiteral("Local"), QStringLiteral("001"));
    QAbstractItemView *itens = Grade(janela, 0);
    ASSERT_NE(itens, nullptr);
    ClicarEm(itens);
    Tecla(Qt::Key_Insert);
    // Insert leaves the new row current, so its number is taken from currentIndex instead of being
    // assumed to be 0.
    ClicarNaCelula(itens, itens->currentIndex().row(), QStringLiteral("Produto"));
    // Typing starts in "Produto" and Tab moves on, so the order of this list is the order of the
    // cells: product 77, quantity 3, price 33,333.
    for (const QString &v : {QStringLiteral("77"), QStringLiteral("3"), QStringLiteral("33,333")}) {
        Digitar(v);
        Tecla(Qt::Key_Tab);
    }
    // the customer has no credit limit: the operator goes on
    respostas.Mensagem(QString::fromUtf8("não foi definido ou é zero"), QStringLiteral("Sim"));
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    // With no quote saved, max gives NULL and toInt turns it into 0; the assertion then stops the
    // test and prints the dialogs that were shown.
    const int numero = Valor(QString::fromUtf8("select max(NUMORC) from Orçamento where CLIENTE = 501")).toInt();
    ASSERT_GT(numero, 0) << respostas.TextosMostrados().join(u'\n').toStdString();
    // 3 x 33,333 is 99,999, which has to be stored rounded to cents as 100,00; the unrounded
    // product would fail this comparison.
    EXPECT_DOUBLE_EQ(Valor(QString::fromUtf8("select TOTITENS from Orçamento where NUMORC = %1").arg(numero)).toDouble(), 100.00);
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from Orçamentoit where NUMORC = %1 and NUMREF = 77").arg(numero)).toInt(), 1);

    // a new quote, then the number typed into the key brings the saved one back
    Clicar(janela, QStringLiteral("Novo"));
    respostas.Concluir(500);
    Preencher(janela, QString::fromUtf8("Número"), QString::number(numero));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(500);
    // The grid is looked up again after the reload, and the product in its first row shows that
    // the items came back along with the header.
    EXPECT_EQ(TextoDaCelula(Grade(janela, 0), 0, QStringLiteral("Produto")), QStringLiteral("77"));
}

TEST_F(Orcamento, VendedorDeFuncaoNovaECobrancaComAPosicaoDoCliente)
{
    Executar(QStringLiteral("insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD) values (502, 'Cliente em atraso')"));
    // The limit of 100000 is far above the quote's 2 x 50 = 100, so no answer about credit is
    // queued in this test.
    Executar(QStringLiteral("insert into CLIENTE (CLIENTE, LIMCREDIT) values (502, 100000)"));
    EscolherSistema(QStringLiteral("Vendas"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Orçamento"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Orçamento: Edição"));
    ASSERT_NE(janela, nullptr);
    Preencher(janela, QStringLiteral("Cliente"), QStringLiteral("502"));
    Tecla(Qt::Key_Tab);
    Preencher(janela, QString::fromUtf8("Operação"), QStringLiteral("V01"));
    Preencher(janela, QStringLiteral("Local"), QStringLiteral("001"));
    QAbstractItemView *itens = Grade(janela, 0);
    ASSERT_NE(itens, nullptr);
    NovaLinha(itens, QStringLiteral("Produto"), {QStringLiteral("77"), QStringLiteral("2"), QStringLiteral("50")});
    // a participant whose function no saved quote has yet
    auto *vendedores = janela->findChild<QAbstractItemView *>(QStringLiteral("grdVendedores"));
    ASSERT_NE(vendedores, nullptr);
    ClicarEm(vendedores);
    Tecla(Qt::Key_Insert);
    ClicarNaCelula(vendedores, vendedores->currentIndex().row(), QStringLiteral("Vendedor"));
    // Registration 502 is the customer himself, used as seller too, which saves inserting a second
    // person.
    Digitar(QStringLiteral("502"));
    Tecla(Qt::Key_Tab);
    // The Tab above has moved on to the function's cell. The name is typed in full, and the count
    // after "Aplicar" proves that a function not yet known is accepted and saved.
    DigitarSobre(QStringLiteral("Projetista"));
    Tecla(Qt::Key_Tab);
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    const int numero = Valor(QString::fromUtf8("select max(NUMORC) from Orçamento where CLIENTE = 502")).toInt();
    ASSERT_GT(numero, 0) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from OrçamentoVnd where NUMORC = %1 and Função = 'Projetista'").arg(numero)).toInt(), 1)
        << respostas.TextosMostrados().join(u'\n').toStdString();

    // the customer's sales and an overdue instalment, then the page that shows them
    const QDate hoje = QDate::fromString(Valor(QStringLiteral("select convert(varchar(10), getdate(), 120)")).toString(), Qt::ISODate);
    // Days are counted from the server's date, not from this machine's, so the two clocks may
    // differ. Example: dia(-12) is twelve days before the server's today, as yyyy-MM-dd.
    const auto dia = [&](int dias) { return hoje.addDays(dias).toString(Qt::ISODate); };
    // A sale of 250 in two instalments: 100 here, due 12 days ago, and 150 in DOCRECVC, due 2 days
    // ago. Both are unpaid, so 250 is overdue.
    Executar(QStringLiteral("insert into DOCREC (NUMINT, CODDOC, NUMDOC, CLIENTE, DATAEMI, VALORLCTO, VALOR, SITPGTO, DATAVENC) "
                            "values (9501, 'DP', 1, 502, '%1', 250, 100, 'P', '%2')").arg(dia(-40), dia(-12)));
    Executar(QStringLiteral("insert into DOCRECVC (NUMINT, DATAVENC, VALOR, SITPGTO) values (9501, '%1', 150, 'P')").arg(dia(-2)));
    // A sale of 80 issued, due and paid on the same day; the single arg fills all three %1. It is
    // smaller than 250 and already paid, so it must change neither the largest sale nor the
    // pending sum.
    Executar(QStringLiteral("insert into DOCREC (NUMINT, CODDOC, NUMDOC, CLIENTE, DATAEMI, VALORLCTO, VALOR, SITPGTO, DATAVENC, DATAPGTO) "
                            "values (9502, 'DP', 2, 502, '%1', 80, 80, 'Q', '%1', '%1')").arg(dia(-20)));
    // The customer was typed before these documents existed, so the figures can match only if they
    // are read after the inserts.
    Aba(janela, QString::fromUtf8("Cobrança"));
    // A field that is missing or hidden gives an empty text, so a page that did not open fails the
    // comparisons with amounts instead of crashing the test.
    const auto texto = [&](const char *nome) {
        auto *x = janela->findChild<QLineEdit *>(QString::fromLatin1(nome));
        return x && x->isVisible() ? x->text() : QString();
    };
    // Reads one column of the customer's position and formats it as the form is expected to. The
    // brackets are needed because the column names contain spaces; the second half of the format
    // puts negative amounts in parentheses.
    const auto dinheiro = [&](const QString &coluna) {
        return db::formatFloat(QStringLiteral("#,##0.00;(#,##0.00)"),
                               Valor(QStringLiteral("select [%1] from POSICAOFINANCEIRACliente where Cliente = 502").arg(coluna)).toDouble());
    };
    EXPECT_EQ(texto("edtMaiorVenda"), dinheiro(QStringLiteral("Maior Venda")));
    // The literal pins the amount itself: comparing only with the database would also pass if the
    // position were wrong there and the form repeated it.
    EXPECT_EQ(texto("edtMaiorVenda"), QStringLiteral("250,00"));
    EXPECT_EQ(texto("edtValorVendasAVista"), dinheiro(QStringLiteral("Valor Vendas a vista")));
    EXPECT_EQ(texto("edtValorVendasAPrazo"), dinheiro(QStringLiteral("Valor Vendas a prazo")));
    EXPECT_EQ(texto("edtAtrasos"), Valor(QStringLiteral("select Atrasos from POSICAOFINANCEIRACliente where Cliente = 502")).toString());
    // The longest delay counts, from the instalment due 12 days ago, not the 2 days of the other
    // one.
    EXPECT_EQ(texto("edtDiasMaiorAtraso"), QStringLiteral("12"));
    auto *pendentes = janela->findChild<ui::DatasetGrid *>(QStringLiteral("grdValoresPendentes"));
    ASSERT_NE(pendentes, nullptr);
    ASSERT_TRUE(pendentes->isVisible());
    // 100 + 150 = 250: both instalments are summed and the paid 80 is left out.
    const double emAtraso = Valor(QStringLiteral("select sum(VALOR) from dbo.ValoresPendentesCliente(502)")).toDouble();
    EXPECT_DOUBLE_EQ(emAtraso, 250.0);
    EXPECT_EQ(pendentes->footerText(4), db::formatFloat(QStringLiteral("#,##0.00"), emAtraso));
}

// Checks what the form fills in by itself. Choosing the customer brings operation, delivery
// address and seller from his register, and choosing the region brings its price as installation
// fee and freight. None of these is typed, so the saved values prove where they came from.
TEST_F(Orcamento, ClienteEscolhidoTrazOperacaoEnderecoEVendedorEARegiaoOFrete)
{
    // The state is given here and not among the delivery columns of CLIENTE, so the MG expected in
    // ESTADOENT has to come from this row.
    Executar(QStringLiteral("insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD, ESTADO) values (705, 'Cliente com cadastro', 'MG')"));
    Executar(QStringLiteral("insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD) values (706, 'Vendedor do cliente')"));
    Executar(QString::fromUtf8("insert into CLIENTE (CLIENTE, LIMCREDIT, [Código da Operação], Vendedor, ENDENT, NUMENT, BAIRROENT, CIDADEENT, "
                               "CEPENT) values (705, 100000, 'V01', 706, 'Rua das Acácias', '45', 'Centro', 'Uberaba', '38010000')"));
    Executar(QStringLiteral("insert into REGIAO (CODREGIAO, DESCRICAO, PRECOFRETE) values ('CENTRO', 'Centro', 25.5)"));
    EscolherSistema(QStringLiteral("Vendas"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Orçamento"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Orçamento: Edição"));
    ASSERT_NE(janela, nullptr);
    Preencher(janela, QStringLiteral("Cliente"), QStringLiteral("705"));
    Tecla(Qt::Key_Tab);
    // The fields brought by the customer are read next, so the form has to finish with the choice
    // first.
    respostas.Concluir(500);
    const auto texto = [&](const char *nome) {
        auto *x = janela->findChild<QLineEdit *>(QString::fromLatin1(nome));
        return x ? x->text() : QString();
    };
    // the operation came from the register: only the place is typed
    EXPECT_EQ(texto("edtOperacao"), QStringLiteral("V01"));
    Preencher(janela, QStringLiteral("Local"), QStringLiteral("001"));
    QAbstractItemView *itens = Grade(janela, 0);
    ASSERT_NE(itens, nullptr);
    NovaLinha(itens, QStringLiteral("Produto"), {QStringLiteral("77"), QStringLiteral("2"), QStringLiteral("50")});
    Aba(janela, QStringLiteral("Entrega"));
    EXPECT_EQ(texto("edtENDENT"), QString::fromUtf8("Rua das Acácias"));
    Aba(janela, QStringLiteral("Complemento"));
    Clicar(janela, QStringLiteral("Entregar produtos"));
    Preencher(janela, QString::fromUtf8("Região de entrega"), QStringLiteral("CENTRO"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(500);
    // The region's PRECOFRETE of 25.5 shows here as 25,50, and again as the freight on page
    // "Financeiro".
    EXPECT_EQ(texto("edtTaxaInstalacao"), QStringLiteral("25,50"));
    Aba(janela, QStringLiteral("Financeiro"));
    // the money edit shows the header's own places
    EXPECT_TRUE(texto("edtFrete").startsWith(QStringLiteral("25,50"))) << texto("edtFrete").toStdString();
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    const int numero = Valor(QString::fromUtf8("select max(NUMORC) from Orçamento where CLIENTE = 705")).toInt();
    ASSERT_GT(numero, 0) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The column name is pasted into the query, and the value is returned unconverted so that each
    // check below picks its own type.
    const auto coluna = [&](const char *c) {
        return Valor(QString::fromUtf8("select %1 from Orçamento where NUMORC = %2").arg(QString::fromLatin1(c)).arg(numero));
    };
    EXPECT_EQ(coluna("OPERACAO").toString(), QStringLiteral("V01"));
    EXPECT_EQ(coluna("ENDENT").toString(), QString::fromUtf8("Rua das Acácias"));
    EXPECT_EQ(coluna("ESTADOENT").toString(), QStringLiteral("MG"));
    EXPECT_DOUBLE_EQ(coluna("FRETE").toDouble(), 25.5);
    // Items 2 x 50 = 100 plus freight 25,50 make 125,50. The same 25,50 is also stored as
    // TXINSTALA, but it must enter the total once; twice would give 151,00.
    EXPECT_DOUBLE_EQ(coluna("VALORLCTO").toDouble(), 125.5);
    // Seller 706 was never typed in the grid of sellers; he comes from the customer's row in
    // CLIENTE.
    EXPECT_EQ(Valor(QString::fromUtf8("select Vendedor from OrçamentoVnd where NUMORC = %1").arg(numero)).toInt(), 706);
    EXPECT_DOUBLE_EQ(Valor(QString::fromUtf8("select TXINSTALA from ORCAM where NUMORC = %1").arg(numero)).toDouble(), 25.5);
    EXPECT_EQ(Valor(QString::fromUtf8("select REGIAOENTREGA from ORCAM where NUMORC = %1").arg(numero)).toString(), QStringLiteral("CENTRO"));
}
