// Values as the operator types and reads them: a quote's gross value and the order its approval
// makes, an instalment's prefilled value typed over, and a new payable left untouched.
#include "operador/Operador.h"
#include "platform/db/Connection.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>

using namespace operador;

// Fixture for tests that compare formatted text, such as 2.000,00, with what was typed or stored.
// It adds no set-up of its own; each test inserts the rows it needs.
class ValoresMostrados : public SuiteConectada {
protected:
    // Reads a line edit by object name. A missing field gives a marker text instead of an empty
    // string, so a failed comparison tells an absent field from a blank one.
    QString Texto(QWidget *janela, const char *nome)
    {
        auto *e = janela->findChild<QLineEdit *>(QString::fromLatin1(nome));
        return e ? e->text() : QStringLiteral("(sem campo)");
    }
};

// Types over a cell that already holds a value, by two routes: a click into the cell, and a Tab
// that arrives from the date. In both, the typed text must replace the old value rather than join
// it.
TEST_F(ValoresMostrados, ParcelaPreenchidaClicadaEDigitadaTemOValorTrocado)
{
    Executar(QStringLiteral("insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD) values (611, 'Fornecedor das parcelas')"));
    Executar(QStringLiteral("insert into FORNEC (FORNECEDOR) values (611)"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Cadastro"), {QStringLiteral("Contas a pagar"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Contas a Pagar: Manutenção"));
    ASSERT_NE(janela, nullptr);
    // The labels are filled in this order, each left by Tab before the next. "Valor a pagar" is
    // the total of 1.000,00, while "Valor" and "Vencimento" describe a first instalment of 500,00.
    for (const auto &[rotulo, texto] : QList<std::pair<QString, QString>>{{QString::fromUtf8("Emissão"), QStringLiteral("05/01/2027")},
                                                                         {QStringLiteral("Fornecedor"), QStringLiteral("611")},
                                                                         {QStringLiteral("Valor a pagar"), QStringLiteral("1.000,00")},
                                                                         {QStringLiteral("Valor"), QStringLiteral("500,00")},
                                                                         {QStringLiteral("Vencimento"), QStringLiteral("05/02/2027")}}) {
        Preencher(janela, rotulo, texto);
        Tecla(Qt::Key_Tab);
        respostas.Concluir(300);
    }
    auto *parcelas = janela->findChild<QAbstractItemView *>(QStringLiteral("dbgVencimentos"));
    ASSERT_NE(parcelas, nullptr);
    // The second instalment brings the sum to the total: 500,00 + 500,00 = 1.000,00.
    NovaLinha(parcelas, QStringLiteral("Vencimento"), {QStringLiteral("05/03/2027"), QStringLiteral("500,00")});
    respostas.Concluir(300);
    const int linha = 0;
    // Guards the premise: without a prefilled value in the cell, the typing below would prove
    // nothing about replacement.
    ASSERT_EQ(TextoDaCelula(parcelas, linha, QStringLiteral("Valor")), QStringLiteral("500,00"));
    // a click into the filled cell, then the new value typed: it replaces the old one
    for (const QString &valor : {QStringLiteral("400,00"), QStringLiteral("1.000,00")}) {
        // No key selects or clears the old text first. The two passes go from 500,00 to 400,00, of
        // equal length, and then to 1.000,00, which is longer and has a thousands separator.
        ClicarNaCelula(parcelas, linha, QStringLiteral("Valor"));
        Digitar(valor);
        Tecla(Qt::Key_Tab);
        respostas.Concluir(300);
        EXPECT_EQ(TextoDaCelula(parcelas, linha, QStringLiteral("Valor")), valor) << respostas.TextosMostrados().join(u'\n').toStdString();
    }
    // Tab out of the date opens the value's editor on its own; a click into it selects the value
    ClicarNaCelula(parcelas, linha, QStringLiteral("Vencimento"));
    Digitar(QStringLiteral("10/03/2027"));
    Tecla(Qt::Key_Tab);
    // Taken right after the Tab, with no click on the cell, to get the editor that the Tab itself
    // opened.
    QWidget *editor = QApplication::focusWidget();
    // isAncestorOf is false for the grid itself, so focus resting on the grid without an open
    // editor fails here, as does no focus at all.
    ASSERT_TRUE(editor && parcelas->isAncestorOf(editor));
    ClicarEm(editor);
    // The cell holds 1.000,00 from the loop's last pass, so 300,00 can only come from this typing.
    Digitar(QStringLiteral("300,00"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    EXPECT_EQ(TextoDaCelula(parcelas, linha, QStringLiteral("Valor")), QStringLiteral("300,00")) << respostas.TextosMostrados().join(u'\n').toStdString();
}

// Opens the payables window twice, closing it once as it came up and once after "Novo". Neither
// pass types anything, so nothing may be taken for a pending change.
TEST_F(ValoresMostrados, PagarNovoIntocadoSaiSemPergunta)
{
    // left as it opened and after "Novo": a question would be an unexpected modal
    for (const char *como : {"Fechar", "Novo"}) {
        // Names the pass in any failure message, as both run the same lines.
        SCOPED_TRACE(como);
        QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Cadastro"), {QStringLiteral("Contas a pagar"), QString::fromUtf8("Edição...")},
                                      QString::fromUtf8("Contas a Pagar: Manutenção"));
        ASSERT_NE(janela, nullptr);
        // QByteArray compares the characters; comparing the two char pointers would compare
        // addresses.
        if (QByteArray(como) == "Novo") {
            Clicar(janela, QStringLiteral("Novo"));
            respostas.Concluir(300);
        }
        Clicar(janela, QStringLiteral("Fechar"));
        respostas.Concluir(500);
        // The window must be gone before the next pass, which looks for one with the same title.
        EXPECT_TRUE(Esperar([&] { return JanelaAberta(*principal, QString::fromUtf8("Contas a Pagar: Manutenção")) == nullptr; }, 2000))
            << respostas.TextosMostrados().join(u'\n').toStdString();
    }
}

// 5 × 400,00 typed into a quote shows 2.000,00 as its gross value; the approval's order takes
// the product's category, that category's cost centres, and its number is told.
TEST_F(ValoresMostrados, OrcamentoDeCincoVezesQuatrocentosEOPedidoComAClassificacao)
{
    // The rows form a chain that the approval has to follow: product 78 points to category 101001,
    // that category to the split VEN, and VEN gives 100 percent to cost centre ADM. The client's
    // credit limit of 100000 is far above the 2.000,00 quoted.
    Executar(QStringLiteral("insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD) values (621, 'Cliente dos valores')"));
    Executar(QStringLiteral("insert into CLIENTE (CLIENTE, LIMCREDIT) values (621, 100000)"));
    Executar(QStringLiteral("insert into LCBA9 (CONTACC, A09_DESCST) values ('ADM', 'Administração')"));
    Executar(QString::fromUtf8("insert into RatPorcentuais (\"Código\", \"Centro de Custos\", Porcentual) values ('VEN', 'ADM', 100)"));
    Executar(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO, Rateio) values ('101001', 'Vendas', 'VEN')"));
    Executar(QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo, Inativo, CONTAEV) values (78, 'P78', 'Mesa', 'G', 'N', '101001')"));
    EscolherSistema(QStringLiteral("Vendas"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Orçamento"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Orçamento: Edição"));
    ASSERT_NE(janela, nullptr);
    Preencher(janela, QStringLiteral("Cliente"), QStringLiteral("621"));
    Tecla(Qt::Key_Tab);
    Preencher(janela, QString::fromUtf8("Operação"), QStringLiteral("V01"));
    Preencher(janela, QStringLiteral("Local"), QStringLiteral("001"));
    QAbstractItemView *itens = Grade(janela, 0);
    ASSERT_NE(itens, nullptr);
    NovaLinha(itens, QStringLiteral("Produto"), {QStringLiteral("78"), QStringLiteral("5"), QStringLiteral("400,00")});
    respostas.Concluir(300);
    Aba(janela, QStringLiteral("Financeiro"));
    // Read before "Aplicar", so the total comes from the line just typed and not from a stored
    // row.
    EXPECT_EQ(Texto(janela, "edtTotItens"), QStringLiteral("2.000,00")) << respostas.TextosMostrados().join(u'\n').toStdString();
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    // With no quote saved, max is null and toInt gives 0, which the next check rejects.
    const int orcamento = Valor(QString::fromUtf8("select max(NUMORC) from Orçamento where CLIENTE = 621")).toInt();
    ASSERT_GT(orcamento, 0) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_DOUBLE_EQ(Valor(QString::fromUtf8("select TOTITENS from Orçamento where NUMORC = %1").arg(orcamento)).toDouble(), 2000.00);
    // Saving must leave the figure on screen as it was.
    EXPECT_EQ(Texto(janela, "edtTotItens"), QStringLiteral("2.000,00"));
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir(500);

    QWidget *aprovacao = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Orçamento"), QString::fromUtf8("Aprovação...")},
                                     QString::fromUtf8("Aprovação de orçamento"));
    ASSERT_NE(aprovacao, nullptr);
    Clicar(aprovacao, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    // Fatal, because the approval below acts on this search's result; the first row has to be the
    // quote of 2.000,00.
    ASSERT_EQ(TextoDaCelula(Grade(aprovacao, 0), 0, QStringLiteral("Valor total")), QStringLiteral("2.000,00"));
    // The answers are prepared before the click on "Aprovar", which brings up the order's editor
    // and both messages.
    respostas.Quando([](QWidget *editor) { Clicar(editor, QStringLiteral("OK")); }, QStringLiteral("o pedido do orçamento"));
    // The expected text stops before the order's number, which does not exist yet; the number is
    // checked once the order can be read back.
    respostas.Mensagem(QString::fromUtf8("O orçamento %1 foi aprovado no pedido de venda").arg(orcamento));
    // The approved quote was the only one waiting, so the desk reports that none is left.
    respostas.Mensagem(QString::fromUtf8("Nenhum orçamento em análise"));
    Clicar(aprovacao, QStringLiteral("Aprovar"));
    respostas.Concluir(2000);
    const int pedido = Valor(QStringLiteral("select max(NUMPED) from PEDVENDA where CLIENTE = 621")).toInt();
    ASSERT_GT(pedido, 0) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The full stop closes the number: with order 12, a message about order 123 would not match.
    EXPECT_TRUE(respostas.TextosMostrados().join(u'\n').contains(QString::fromUtf8("pedido de venda %1.").arg(pedido)))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select CONTAEV from PEDVENDAEV where NUMPED = %1").arg(pedido)).toString(), QStringLiteral("101001"));
    // Summed over the order's category rows, which together must carry the whole 5 × 400,00.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select sum(VALOR) from PEDVENDAEV where NUMPED = %1").arg(pedido)).toDouble(), 2000.00);
    EXPECT_EQ(Valor(QStringLiteral("select CONTACC from PEDVENDACC where NUMPED = %1").arg(pedido)).toString(), QStringLiteral("ADM"));
    // VEN gives ADM 100 percent, so the cost centre rows add up to the same 2.000,00.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select sum(VALOR) from PEDVENDACC where NUMPED = %1").arg(pedido)).toDouble(), 2000.00);
}
