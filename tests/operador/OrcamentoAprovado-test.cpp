// An approved quote opened from "Cadastro" > "Orçamento" > "Edição...": its quantities and items
// stay as approved; in the stage "Manutenção" its product may be replaced; and a new quote takes
// the customer's delivery address through the link of page "Entrega".
#include "operador/Operador.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/janela/CriarForm.h"

#include <QAbstractItemView>
#include <QDate>
#include <QLineEdit>

using namespace operador;

// Checks what the quote form lets an operator change once a quote is approved, and how a new quote
// takes the customer's delivery address. For the first part Aprovado writes the approved quote
// straight into the tables, the test tries the change in the form, and DoItem reads the stored
// items back. The address tests insert just a customer and type the quote themselves. Quote and
// customer numbers differ from test to test, and a dialog's answer is queued in respostas before
// the action that brings the dialog up.
class OrcamentoAprovado : public SuiteConectada {
protected:
    // Quote `numero` of customer `cliente`, approved, with one item of product 81: 1 x 100,00.
    void Aprovado(int numero, int cliente)
    {
        Executar(QStringLiteral("insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD) values (%1, 'Cliente aprovado')").arg(cliente));
        Executar(QStringLiteral("insert into CLIENTE (CLIENTE, LIMCREDIT) values (%1, 100000)").arg(cliente));
        // Product 81 goes into the quote and 82 is there to replace it. One arg fills every %1, so
        // 81 gives the code 'P81' and the name 'Janela 81'.
        for (int produto : {81, 82})
            Executar(QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo, Inativo) values (%1, 'P%1', 'Janela %1', 'G', 'N')")
                         .arg(produto));
        // The header's totals have to agree with the single item inserted below: quantity 1 at 100
        // gives 100 in TOTITENS, VALORLCTO and VALOR. SITORC 'A' is the approved state the tests
        // read back at the end.
        Executar(QString::fromUtf8("insert into Orçamento (NUMORC, CLIENTE, DATAEMI, LOCAL, OPERACAO, SITORC, SITIMP, Tipo, SITPGTO, "
                                   "BASEVENC, TOTITENS, VALORLCTO, VALOR, QuantidadeTotal) values (%1, %2, '%3', '001', 'V01', 'A', "
                                   "'I', 'N', 'P', '1', 100, 100, 100, 1)")
                     .arg(numero)
                     .arg(cliente)
                     .arg(QDate::currentDate().toString(Qt::ISODate)));
        Executar(QString::fromUtf8("insert into Orçamentoit (NUMORC, NUMREF, QTDE, VALORVENDA, ValorBruto, Desconto, IPI, ValorST, Ordem, "
                                   "Item) values (%1, 81, 1, 100, 100, 0, 0, 0, 1, 1)")
                     .arg(numero));
    }
    // The text of coluna goes into the select as it is, so an aggregate such as sum(QTDE) works as
    // well as a column. The query covers the whole quote, so a bare column is meaningful while the
    // quote has one item.
    QVariant DoItem(int numero, const char *coluna)
    {
        return Valor(QString::fromUtf8("select %1 from Orçamentoit where NUMORC = %2").arg(QString::fromLatin1(coluna)).arg(numero));
    }
};

// Tries two forbidden changes one after the other, a new quantity and a new item. Each must bring
// up its own message and leave the stored quote as it was.
TEST_F(OrcamentoAprovado, DoMenuRecusaQuantidadeENovoItem)
{
    Aprovado(9701, 701);
    EscolherSistema(QStringLiteral("Vendas"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Cadastro"), {QString::fromUtf8("Orçamento"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Orçamento: Edição"));
    ASSERT_NE(janela, nullptr);
    Preencher(janela, QString::fromUtf8("Número"), QStringLiteral("9701"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(500);
    QAbstractItemView *itens = Grade(janela, 0);
    ASSERT_NE(itens, nullptr);
    // Makes sure the approved quote was loaded by its number; without its item on screen the
    // refusals below would prove nothing.
    ASSERT_EQ(TextoDaCelula(itens, 0, QStringLiteral("Produto")), QStringLiteral("81"));

    respostas.Mensagem(QString::fromUtf8("não pode ter a quantidade dos itens alterada"));
    ClicarNaCelula(itens, 0, QStringLiteral("Quantidade"));
    DigitarSobre(QStringLiteral("5"));
    // Leaving the cell is what submits the 5 typed over the quantity 1, so the message has to be
    // queued before this key.
    Tecla(Qt::Key_Tab);
    respostas.Concluir();
    ClicarEm(itens);
    // Escape drops the refused edit, so that it does not get in the way of the next attempt.
    Tecla(Qt::Key_Escape);

    respostas.Mensagem(QString::fromUtf8("não pode ter produtos incluídos"));
    ClicarNaCelula(itens, 0, QStringLiteral("Produto"));
    // Here Insert alone has to be refused, before any product is typed.
    Tecla(Qt::Key_Insert);
    respostas.Concluir();
    ClicarEm(itens);
    Tecla(Qt::Key_Escape);

    // Read from the table and not from the grid: the sum would be 5 if the quantity had gone
    // through, and the count 2 if an item had been added.
    EXPECT_DOUBLE_EQ(DoItem(9701, "sum(QTDE)").toDouble(), 1.0);
    EXPECT_EQ(DoItem(9701, "count(*)").toInt(), 1);
    EXPECT_EQ(Valor(QString::fromUtf8("select SITORC from Orçamento where NUMORC = 9701")).toString(), QStringLiteral("A"));
}

// The counterpart of the refusals above: in this stage the product of an approved item can be
// exchanged, while its quantity and the quote's approval stay.
TEST_F(OrcamentoAprovado, NaManutencaoOProdutoESubstituido)
{
    Aprovado(9702, 702);
    EscolherSistema(QStringLiteral("Vendas"));
    // the stage "Manutenção" is opened by its name, as the user programs open it
    QWidget *janela = CriarFormPorNome(QStringLiteral("EdicaoOrcamentoManutencao"), principal.get(),
                                       {QString::fromUtf8("Modo=Manutenção"), QStringLiteral("Orcamento=9702")}, 2);
    ASSERT_NE(janela, nullptr);
    MostrarForm(janela);
    // The form was created by name and not through AbrirNaArea, so the test itself has to show it,
    // wait until it is visible and activate it before sending clicks and keys.
    ASSERT_TRUE(Esperar([&] { return janela->isVisible(); }));
    Ativar(janela);
    QAbstractItemView *itens = Grade(janela, 0);
    ASSERT_NE(itens, nullptr);
    ASSERT_EQ(TextoDaCelula(itens, 0, QStringLiteral("Produto")), QStringLiteral("81"));
    ClicarNaCelula(itens, 0, QStringLiteral("Produto"));
    DigitarSobre(QStringLiteral("82"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(500);
    // This stage is closed with "OK", where the other tests save with "Aplicar".
    Clicar(janela, QStringLiteral("OK"));
    respostas.Concluir(500);
    // The item is still the only one, now with product 82 in place of 81; on failure the dialogs
    // shown are printed to tell why.
    EXPECT_EQ(DoItem(9702, "NUMREF").toInt(), 82) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_DOUBLE_EQ(DoItem(9702, "QTDE").toDouble(), 1.0);
    // Replacing the product must not send the quote back for approval.
    EXPECT_EQ(Valor(QString::fromUtf8("select SITORC from Orçamento where NUMORC = 9702")).toString(), QStringLiteral("A"));
}

TEST_F(OrcamentoAprovado, NovoOrcamentoBuscaOEnderecoDeEntregaDoCliente)
{
    // The state MG stands in the general register; the CLIENTE row below gives a delivery address
    // without a state, which sets up the fallback checked at the end.
    Executar(QStringLiteral("insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD, ESTADO) values (703, 'Cliente com entrega', 'MG')"));
    Executar(QStringLiteral("insert into CLIENTE (CLIENTE, LIMCREDIT, ENDENT, NUMENT, BAIRROENT, CIDADEENT, CEPENT, REFENT) values "
                            "(703, 100000, 'Rua das Flores', '12', 'Centro', 'Uberaba', '38010000', 'Perto da praça')"));
    EscolherSistema(QStringLiteral("Vendas"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Orçamento"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Orçamento: Edição"));
    ASSERT_NE(janela, nullptr);
    Preencher(janela, QStringLiteral("Cliente"), QStringLiteral("703"));
    Tecla(Qt::Key_Tab);
    Preencher(janela, QString::fromUtf8("Operação"), QStringLiteral("V01"));
    Preencher(janela, QStringLiteral("Local"), QStringLiteral("001"));
    QAbstractItemView *itens = Grade(janela, 0);
    ASSERT_NE(itens, nullptr);
    NovaLinha(itens, QStringLiteral("Produto"), {QStringLiteral("77"), QStringLiteral("2"), QStringLiteral("50")});
    Aba(janela, QStringLiteral("Entrega"));
    // The edit is looked up once and read again after each use of the link, so it has to remain
    // the same widget all along.
    auto *rua = janela->findChild<QLineEdit *>(QStringLiteral("edtENDENT"));
    ASSERT_NE(rua, nullptr);
    // the customer chosen brought the street already; the link brings the reference point too
    EXPECT_EQ(rua->text(), QStringLiteral("Rua das Flores"));
    // The question comes up because the street is already filled in; it is answered "Sim" here, so
    // the address is taken again from the register.
    respostas.Mensagem(QString::fromUtf8("será substituído. Deseja continuar?"), QStringLiteral("Sim"));
    Clicar(janela, QString::fromUtf8("Buscar endereço de entrega do cadastro do cliente"));
    respostas.Concluir(500);
    EXPECT_EQ(rua->text(), QStringLiteral("Rua das Flores"));
    // again over the address taken: asked first, and "Não" leaves it
    respostas.Mensagem(QString::fromUtf8("será substituído. Deseja continuar?"), QString::fromUtf8("Não"));
    Clicar(janela, QString::fromUtf8("Buscar endereço de entrega do cadastro do cliente"));
    respostas.Concluir();
    // The street reads the same after "Sim" and after "Não", since the register holds that very
    // address; what the two rounds exercise is the question and both of its answers.
    EXPECT_EQ(rua->text(), QStringLiteral("Rua das Flores"));
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    const int numero = Valor(QString::fromUtf8("select max(NUMORC) from Orçamento where CLIENTE = 703")).toInt();
    ASSERT_GT(numero, 0) << respostas.TextosMostrados().join(u'\n').toStdString();
    // Returns the column as text, which suits the address fields compared below, including the
    // house number '12'.
    const auto coluna = [&](const char *c) {
        return Valor(QString::fromUtf8("select %1 from Orçamento where NUMORC = %2").arg(QString::fromLatin1(c)).arg(numero)).toString();
    };
    EXPECT_EQ(coluna("ENDENT"), QStringLiteral("Rua das Flores"));
    EXPECT_EQ(coluna("NUMENT"), QStringLiteral("12"));
    EXPECT_EQ(coluna("CIDADEENT"), QStringLiteral("Uberaba"));
    // the register has no delivery state: its own state stands for it
    EXPECT_EQ(coluna("ESTADOENT"), QStringLiteral("MG"));
    EXPECT_EQ(coluna("REFENT"), QString::fromUtf8("Perto da praça"));
}

// The customer has a CLIENTE row but no delivery columns filled. The link must then say so and
// leave the page blank; no quote is saved here.
TEST_F(OrcamentoAprovado, ClienteSemEnderecoDeEntregaNoCadastro)
{
    Executar(QStringLiteral("insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD) values (704, 'Cliente sem entrega')"));
    Executar(QStringLiteral("insert into CLIENTE (CLIENTE, LIMCREDIT) values (704, 100000)"));
    EscolherSistema(QStringLiteral("Vendas"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Orçamento"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Orçamento: Edição"));
    ASSERT_NE(janela, nullptr);
    Preencher(janela, QStringLiteral("Cliente"), QStringLiteral("704"));
    Tecla(Qt::Key_Tab);
    // The link is on this page, so the page has to be open before the click.
    Aba(janela, QStringLiteral("Entrega"));
    respostas.Mensagem(QString::fromUtf8("O endereço de entrega ainda não foi preenchido no cadastro do cliente"));
    Clicar(janela, QString::fromUtf8("Buscar endereço de entrega do cadastro do cliente"));
    respostas.Concluir();
    auto *rua = janela->findChild<QLineEdit *>(QStringLiteral("edtENDENT"));
    ASSERT_NE(rua, nullptr);
    // An empty street shows that nothing was filled in, neither when the customer was chosen nor
    // by the link.
    EXPECT_TRUE(rua->text().isEmpty());
}
