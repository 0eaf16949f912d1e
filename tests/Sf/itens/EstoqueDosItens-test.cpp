// An item's quantity against the stock of its local and the compartment it fills, the sale price
// a quantity asks for, and the document's movement date, on a real company.
#include "Sf/itens/EstoqueDosItens.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/itens/EstoqueDisponivel.h"

#include "Repositorio/core/Personalizacao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Procedures.h"
#include "../ParametroDaEmpresa.h"
#include "support/ModuloConectado.h"

#include <QAction>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace sf;

namespace estoquedositens_teste {

// Two message builders are called here with no database and no editor. An empty string is their
// way of saying that the quantity is accepted, and the texts are compared whole, so a change in
// wording or in the decimal comma of "18,00" fails the test.
TEST(EstoqueDosItens, Avisos)
{
    const QString capacidade = QStringLiteral("A qtde colocada é maior que a capacidade do compartimento para este produto");
    const QString reposicao = QStringLiteral("A qtde colocada é maior que o máximo permitido para reposição deste produto neste "
                                             "compartimento. O máximo para reposição é 18,00");
    const QString troca = QStringLiteral("A qtde colocada é menor que a tolerância de 10% permitida para trocas abaixo da "
                                         "capacidade deste produto neste compartimento. O mínimo para troca é 18,00");
    struct Caso {
        double capacidade, porcentagem, quantidade;
        // "R" is a resupply and "T" an exchange. The rows " r" and "" get the resupply message
        // too, so the mode is read trimmed, in either case, and blank counts as "R". The two modes
        // use the limit 18 in opposite ways: a resupply of 18 is refused and 17.99 passes, while
        // an exchange of 17.99 is refused and 18 passes.
        const char *modo;
        // Empty when nothing is to be said. Above the capacity both modes give the capacity text,
        // yet 20.004 passes as 20. An exchange of 0.5 is silent although it is far below 18. In
        // the last row the percentage is 0, so the limit is the capacity itself, and the text is
        // rebuilt by cutting the five characters of "18,00" and adding "20,00".
        QString aviso;
    };
    // PorcMaxRepo 10 and capacity 20: the limit 18 the lubrication note refuses by
    const Caso casos[] = {
        {20, 10, 17.99, "R", {}},      {20, 10, 18, "R", reposicao},  {20, 10, 18, " r", reposicao},
        {20, 10, 18, "", reposicao},   {20, 10, 20.01, "R", capacidade}, {20, 10, 18, "T", {}},
        {20, 10, 20, "T", {}},         {20, 10, 17.99, "T", troca},   {20, 10, 20.01, "T", capacidade},
        {20, 10, 20.004, "T", {}},     {0, 10, 1, "R", capacidade},   {20, 10, 0.5, "T", {}},
        {20, 0, 19.99, "R", {}},       {20, 0, 20, "R", reposicao.left(reposicao.size() - 5) + QStringLiteral("20,00")},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(AvisoDeCapacidade(c.capacidade, c.porcentagem, c.quantidade, QString::fromLatin1(c.modo)), c.aviso)
            << c.quantidade << c.modo;
    // 10 − 5 = 5 is not above 5
    EXPECT_EQ(AvisoDeEstoqueMinimo(10, 5, 5),
              QStringLiteral("O estoque mínimo de 5 deste produto será atingido com esta movimentação neste local "));
    // 10 − 4 = 6 stays above the minimum of 5, so there is no text.
    EXPECT_EQ(AvisoDeEstoqueMinimo(10, 5, 4), QString());
    // 10 − 9 = 1 is below 2.5. The minimum is printed with a comma and without padding zeros:
    // "2,5" here, plain "5" above.
    EXPECT_TRUE(AvisoDeEstoqueMinimo(10, 2.5, 9).contains(u"de 2,5 deste"));
}

// The answer is "E" when the item moves stock and "N" when it does not. A cancelled document gives
// "N" even with a CFOP marked "S", and types 30 and 43 give "N" with a blank CFOP, although a
// blank CFOP moves stock for type 7.
TEST(EstoqueDosItens, TipoDeMovimentoDoItem)
{
    struct Caso {
        const char *nome;
        bool comItens, cancelado;
        int tipo;
        const char *cfop;
        // Three states have to stay apart: a text is the CFOP's mark, a null of type QString is a
        // registered CFOP with no mark, and an invalid QVariant is a CFOP that was not found. Both
        // of the last two answer true to isNull(), yet the first of them gives "E" and the other
        // "N", so a null test alone cannot decide.
        QVariant eEstoque;
        const char *esperado;
    };
    const Caso casos[] = {
        {"no CFOP moves", true, false, 7, " ", QVariant(), "E"},
        {"a CFOP that moves", true, false, 7, "1102", QStringLiteral("S"), "E"},
        {"a CFOP registered without the mark moves", true, false, 7, "1102", QVariant(QMetaType(QMetaType::QString)), "E"},
        {"a CFOP that does not", true, false, 7, "1949", QStringLiteral("N"), "N"},
        {"a CFOP not registered", true, false, 7, "1999", QVariant(), "N"},
        {"a cancelled document", true, true, 7, "1102", QStringLiteral("S"), "N"},
        {"a billing", true, false, 30, "", QVariant(), "N"},
        {"a billing not taxed", true, false, 43, "", QVariant(), "N"},
        {"a document without items", false, false, 0, "", QVariant(), "N"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TipoDeMovimentoDoItem(c.comItens, c.cancelado, c.tipo, QString::fromLatin1(c.cfop), c.eEstoque),
                  QString::fromLatin1(c.esperado))
            << c.nome;
}

// The type and the receivable flag together choose what happens when a product is put in an item.
// Types 28 and 30 appear both ways: with the flag they set a value or a price, without it only the
// movement type. Type 0 turns nothing on.
TEST(EstoqueDosItens, RegrasDoProdutoPorTipo)
{
    struct Caso {
        int tipo;
        bool receber, custoMedio, ultimaEntrada, preco, movimento;
    };
    const Caso casos[] = {
        {13, true, true, false, false, false},  {28, true, true, false, false, false},
        {28, false, false, false, false, true}, {46, true, true, true, false, false},
        {45, true, false, true, false, false},  {14, true, false, false, true, false},
        {30, true, false, false, true, false},  {30, false, false, false, false, true},
        {7, false, false, false, false, true},  {0, false, false, false, false, false},
    };
    for (const Caso &c : casos) {
        // Type 46 is the row with two value rules on at once, average cost and last entry. Which
        // one wins is not decided by these flags; the lubrication test further down checks that
        // with real items.
        const RegrasDoProduto r = RegrasDoProdutoDoTipo(c.tipo, c.receber);
        EXPECT_EQ(r.CustoMedioComoValor, c.custoMedio) << c.tipo << c.receber;
        EXPECT_EQ(r.UltimaEntradaComoValor, c.ultimaEntrada) << c.tipo << c.receber;
        EXPECT_EQ(r.PrecoDeVenda, c.preco) << c.tipo << c.receber;
        EXPECT_EQ(r.TipoDeMovimento, c.movimento) << c.tipo << c.receber;
    }
}

// Gives each test a company with the same small stock. Product 1 has 10 units at local 001, bought
// at 3, with a minimum of 5 there and its own prices; product 2 has no entry and no price; local
// 002 has neither stock nor a minimum. The quantities and values in the tests are worked out from
// these rows, so changing one changes what they must expect.
class EstoqueNoEditor : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A fatal failure inside the base SetUp only returns from that function, so it has to be
        // asked for here before ModuloDados is used.
        if (HasFatalFailure() || !ModuloDados)
            return;
        DesligarTodasAsPersonalizacoes();
        // A failed ASSERT leaves SetUp at once, and googletest then does not run the test body, so
        // no test runs with half of these parameters set.
        for (const char *coluna : {"DadosFiscaisEmCompraVenda", "DadosFiscaisEmCompra"})
            ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa(coluna, "Nenhum"));
        // The minimum stock warning depends on this parameter: the fuelling test sets it to "N" at
        // its end and then expects silence.
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("ManutençãoIntegrada", "S"));
        // The entry is dated 5 January 2026, before the dates the stock tests use, so its 10 units
        // count for them. The prices of product 1 are 10 from quantity 0 and 9 from quantity 5;
        // the 99 dated 2027 must never be chosen for a sale of 2026.
        Executar(QStringLiteral(
            "insert into FILIAL (FILIAL, DESCFIL, ESTADO) values ('001', 'Matriz', 'SP')\n"
            "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '001')\n"
            "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('002', 'Posto', '001')\n"
            "insert into REF (Numref, Ident, Tipo) values (1, 'Diesel', 'G')\n"
            "insert into REF (Numref, Ident, Tipo) values (2, 'Graxa', 'G')\n"
            "insert into DOCPAG (NUMINT, TIPMOV, LOCAL, DATAEMI, DATENT) values (900, 'E', '001', '2026-01-05', '2026-01-05')\n"
            "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR) values (900, 1, 10, 3)\n"
            "insert into Estloc (LOCAL, NUMREF, Estmin) values ('001', 1, 5)\n"
            "insert into PRECOVENDA (NUMREF, DATA, QTDEMIN, PRECO) values (1, '2026-01-01', 0, 10)\n"
            "insert into PRECOVENDA (NUMREF, DATA, QTDEMIN, PRECO) values (1, '2026-01-01', 5, 9)\n"
            "insert into PRECOVENDA (NUMREF, DATA, QTDEMIN, PRECO) values (1, '2027-01-01', 0, 99)"));
    }
    void TearDown() override
    {
        DesligarTodasAsPersonalizacoes();
        ModuloConectado::TearDown();
    }
    // Runs on the EmpresaAdm connection, which also takes the "alter table" commands of the
    // characteristics test. It needs ModuloDados, so it can be called only after the base SetUp.
    static void Executar(const QString &sql) { ModuloDados->EmpresaAdm.execute(sql); }
    // Writes a field the way the editor's own code would, so its validation and change handlers
    // run. A dataset just appended already counts as editing and is not put in edit again. Since a
    // write can set off item rules, the order of the calls in a test is part of what it tests.
    static void Por(db::Dataset &d, const char *campo, const QVariant &v)
    {
        if (!d.isEditing())
            d.edit();
        d.fieldByName(QString::fromUtf8(campo)).setValue(v);
    }
    // Midnight of a day in 2026, the year in which the seeded entry and the first two prices
    // apply.
    static QDateTime Dia(int mes, int dia) { return QDateTime(QDate(2026, mes, dia), QTime(0, 0)); }
};

// Fuelling from a local with 10 in stock and a minimum of 5: taking 5 warns, 4 does not; an item
// of another local, or without a minimum there, says nothing.
TEST_F(EstoqueNoEditor, EstoqueMinimoNoAbastecimento)
{
    TEdicaoDocFinanceiro e(nullptr, 45, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e.NaoInicializado());
    Por(e.TabelaEdicao, "LOCAL", QStringLiteral("001"));
    Por(e.TabelaEdicao, "DATAEMI", Dia(2, 1));
    db::Dataset &itens = *e.ItensDoDocumento();
    struct Caso {
        const char *local; // the item's, blank for the header's
        double quantidade;
        bool avisa;
    };
    // With 10 in stock, taking 5 leaves 5, which reaches the minimum, and taking 4 leaves 6. The
    // row of two spaces shows that a blank local is read as the header's: 10 − 6 = 4 warns. Local
    // 002 has no minimum, so even 9 from an empty stock says nothing.
    const Caso casos[] = {{"", 5, true}, {"", 4, false}, {"  ", 6, true}, {"002", 9, false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.quantidade);
        // Local and product are filled with Interativo off, as program writes. It is turned on
        // just before the quantity, so the messages looked at come from the quantity alone.
        e.Interativo = false;
        itens.append();
        Por(itens, "LOCALIT", QString::fromLatin1(c.local));
        Por(itens, "NUMREF", 1);
        EXPECT_NEAR(e.EstoqueNoLocal(), *c.local == '0' ? 0.0 : 10.0, 1e-9);
        // The presenter keeps the texts of the earlier cases too. Remembering how many there were
        // lets mid() take just the new ones; otherwise the warning of the first case would satisfy
        // the third.
        const qsizetype vistos = presenter.texts().size();
        e.Interativo = true;
        Por(itens, "QTDE", c.quantidade);
        const QString novos = presenter.texts().mid(vistos).join(u'\n');
        EXPECT_EQ(novos.contains(u"O estoque mínimo de 5 deste produto"), c.avisa) << novos.toStdString();
        e.Interativo = false;
        // Dropping the item unposted keeps the stock at the seeded 10 for the next case.
        itens.cancel();
    }
    // The parameter changes while the editor is open, and the warning must stop at once, so its
    // value cannot be one kept from when the editor was created. Taking 9 leaves 1, which would
    // warn under "S".
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("ManutençãoIntegrada", "N"));
    itens.append();
    Por(itens, "NUMREF", 1);
    const qsizetype vistos = presenter.texts().size();
    e.Interativo = true;
    Por(itens, "QTDE", 9.0);
    EXPECT_EQ(presenter.texts().size(), vistos) << presenter.texts().join(u'\n').toStdString();
}

// A lubrication item takes its product's last entry as its value, else the place's average cost,
// written once: the average cost it replaces is never stored on the way.
TEST_F(EstoqueNoEditor, LubrificacaoValeAUltimaEntradaEscritaUmaVez)
{
    TEdicaoDocFinanceiro e(nullptr, 46, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e.NaoInicializado());
    Por(e.TabelaEdicao, "LOCAL", QStringLiteral("001"));
    Por(e.TabelaEdicao, "DATAEMI", Dia(2, 1));
    db::Dataset &itens = *e.ItensDoDocumento();
    e.Interativo = true;
    QVariantList escritos;
    // The listener records each value VALOR receives. Looking at the final value alone would not
    // show an average cost written first and then replaced by the last entry.
    itens.fieldByName(QStringLiteral("VALOR")).onChange.chain([&](db::Field &f) { escritos << f.value(); });
    itens.append();
    Por(itens, "NUMREF", 1);
    // A list of exactly one value: the 3 of the seeded entry. A second write would fail here even
    // if it ended at 3.
    EXPECT_EQ(escritos, QVariantList{3.0});
    EXPECT_DOUBLE_EQ(itens.fieldByName(QStringLiteral("VALOR")).asFloat(), 3);
    itens.cancel();
    // Cleared after the cancel, so that the list holds just what the second item writes.
    escritos.clear();
    itens.append();
    Por(itens, "NUMREF", 2);
    // Product 2 has no entry, so the rule falls back to the average cost. The figure is asked of
    // the editor while the item is still current, because it depends on the item's product and
    // local.
    const double custo = e.CustoMedioNoLocal();
    EXPECT_EQ(escritos, QVariantList{custo}) << "no entry of its own";
    EXPECT_DOUBLE_EQ(itens.fieldByName(QStringLiteral("VALOR")).asFloat(), custo);
    itens.cancel();
}

// The quantity re-prices a sale item by whole quantities; a price not in force, an order's item
// and a product without a price leave the price the item has.
TEST_F(EstoqueNoEditor, PrecoDeVendaPelaQuantidade)
{
    TEdicaoDocFinanceiro e(nullptr, 14, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e.NaoInicializado());
    Por(e.TabelaEdicao, "LOCAL", QStringLiteral("001"));
    // On 1 March 2026 both prices of January are in force and the one of 2027 is not.
    Por(e.TabelaEdicao, "DATAEMI", Dia(3, 1));
    db::Dataset &itens = *e.ItensDoDocumento();
    // the order as a program links it, its own check detached
    itens.fieldByName(QStringLiteral("PEDIDO")).onValidate.clear();
    struct Caso {
        const char *nome;
        int produto;
        double quantidade;
        QVariant pedido;
        // The typed value is 12, which is neither of the two prices, so an untouched value can be
        // told from a new one. 4.9 counts as 4 and gets 10; 5.9 counts as 5 and gets 9. The
        // order's item has quantity 6, which would ask for 9, but stays at 12.
        double valor;
    };
    const Caso casos[] = {
        {"below the step", 1, 4.9, {}, 10},
        {"5.9 asks for 5", 1, 5.9, {}, 9},
        {"an order's item keeps its price", 1, 6, 7, 12},
        {"a product without a price keeps the typed one", 2, 6, {}, 12},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        e.Interativo = false;
        itens.append();
        Por(itens, "NUMREF", c.produto);
        Por(itens, "VALOR", 12.0);
        Por(itens, "PEDIDO", c.pedido);
        // Product, value and order are in place before this point. The quantity is the one field
        // written as the operator, so a new price can only come from it.
        e.Interativo = true;
        Por(itens, "QTDE", c.quantidade);
        EXPECT_NEAR(itens.fieldByName(QStringLiteral("VALOR")).asFloat(), c.valor, 1e-9);
        e.Interativo = false;
        itens.cancel();
    }
}

// A sale whose items have characteristics asks the price by the item's colour and characteristic
// values as well; a characteristic the sale does not use is not passed.
TEST_F(EstoqueNoEditor, PrecoDeVendaPelaCorEPelasCaracteristicas)
{
    // The columns are added before the editor is created, so its item dataset opens with them.
    // Both exist in the items; only "Venda" differs, 'Editar' against 'Não usar', so a missing
    // Lote in the call comes from that setting and not from a missing column.
    Executar(QString::fromUtf8("alter table DOCRECIT add Acabamento varchar(10)\n"
                               "alter table DOCRECIT add Lote varchar(10)\n"
                               "insert into [Características] ([idCaracterísticas], Nome, Tipo, Tamanho, Ordem, Venda, Compra) values "
                               "(1, 'Acabamento', 'C', 10, 1, 'Editar', 'Editar'), (2, 'Lote', 'C', 10, 2, 'Não usar', 'Editar')"));
    const db::Procedure *original = db::findProcedure(QStringLiteral("BuscarPrecoVenda"));
    ASSERT_TRUE(original);
    // Copied by value before the name is registered again, since the pointer leads to the
    // registration that is about to be replaced.
    const db::Procedure guardado = *original;
    QVariantMap recebidos;
    // The replacement keeps the inputs it was called with and answers 7.5, a price that no seeded
    // row has, so finding 7.5 in VALOR proves that this call supplied it.
    db::registerProcedure(QStringLiteral("BuscarPrecoVenda"), [&](db::ProcedureCall &c) {
        recebidos = c.inputs;
        c.outputs.insert(QStringLiteral("Preco"), 7.5);
    });
    // The destructor puts the real procedure back even when an ASSERT leaves the test early.
    // Without it later tests would still call the lambda, which refers to a local variable that no
    // longer exists. Declared before the editor, it is destroyed after it.
    struct Restaurar {
        db::Procedure p;
        ~Restaurar() { db::registerProcedure(QStringLiteral("BuscarPrecoVenda"), p); }
    } restaurar{guardado};
    TEdicaoDocFinanceiro e(nullptr, 14, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e.NaoInicializado());
    Por(e.TabelaEdicao, "LOCAL", QStringLiteral("001"));
    Por(e.TabelaEdicao, "DATAEMI", Dia(3, 1));
    db::Dataset &itens = *e.ItensDoDocumento();
    e.Interativo = false;
    itens.append();
    Por(itens, "NUMREF", 1);
    Por(itens, "COR", QStringLiteral("AZ"));
    Por(itens, "Acabamento", QStringLiteral("Fosco"));
    Por(itens, "Lote", QStringLiteral("L1"));
    e.Interativo = true;
    Por(itens, "QTDE", 2.0);
    EXPECT_NEAR(itens.fieldByName(QStringLiteral("VALOR")).asFloat(), 7.5, 1e-9);
    // Holds the inputs received, with their names in upper case, so the checks below do not depend
    // on how the caller spells a parameter.
    QVariantMap esperados;
    for (const auto &[k, v] : recebidos.asKeyValueRange())
        esperados.insert(k.toUpper(), v);
    EXPECT_EQ(esperados.value(QStringLiteral("COR")).toString().trimmed(), QStringLiteral("AZ"));
    EXPECT_EQ(esperados.value(QStringLiteral("ACABAMENTO")).toString(), QStringLiteral("Fosco"));
    EXPECT_FALSE(esperados.contains(QStringLiteral("LOTE")));
    EXPECT_NEAR(esperados.value(QStringLiteral("QTDE")).toDouble(), 2.0, 1e-9);
    e.Interativo = false;
    itens.cancel();
}

// The exit date comes first, then the issue date, and an issue date of today becomes the present
// moment. Each step changes one field of the same new document, so the order of the steps matters.
TEST_F(EstoqueNoEditor, DataDoMovimento)
{
    TEdicaoDocFinanceiro venda(nullptr, 14, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(venda.NaoInicializado());
    ASSERT_EQ(venda.TabelaEdicao.state(), db::DatasetState::Insert);
    Por(venda.TabelaEdicao, "DATAEMI", Dia(3, 1));
    EXPECT_EQ(venda.DataMovimento(), Dia(3, 1));
    // a new document of today moves its stock now
    const QDateTime antes = ModuloDados->ObterDataHoraServidor();
    // Today is taken from the server and not from this machine, whose clock may differ. The second
    // subtracted in the check below leaves room for rounding of the time; a result of midnight
    // would still fail at almost any hour.
    Por(venda.TabelaEdicao, "DATAEMI", QDateTime(ModuloDados->ObterDataServidor(), QTime(0, 0)));
    EXPECT_GE(venda.DataMovimento(), antes.addSecs(-1));
    // The issue date is still today here, so 2 March shows that DATSAI wins over the "now" rule.
    Por(venda.TabelaEdicao, "DATSAI", Dia(3, 2));
    EXPECT_EQ(venda.DataMovimento(), Dia(3, 2));
    // a document without items has no movement date
    TEdicaoDocFinanceiro conta(nullptr, 0, 1, QStringLiteral("DOCPAG"));
    ASSERT_FALSE(conta.NaoInicializado());
    EXPECT_FALSE(conta.DataMovimento().isValid());
}

// An output without its local cannot take a product: the item's edit is given up with the
// message; with the local, the product's average cost there is the unit value.
TEST_F(EstoqueNoEditor, ProdutoDeUmaSaidaPedeLocalEData)
{
    TEdicaoDocFinanceiro e(nullptr, 13, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e.NaoInicializado());
    Por(e.TabelaEdicao, "DATAEMI", Dia(2, 1));
    db::Dataset &itens = *e.ItensDoDocumento();
    e.Interativo = false;
    itens.append();
    e.Interativo = true;
    // The refusal arrives as an exception out of setValue. Reaching the line after the write means
    // that the product was accepted, and that is reported as a failure.
    try {
        Por(itens, "NUMREF", 1);
        ADD_FAILURE() << "the product was taken";
    } catch (const std::exception &erro) {
        EXPECT_EQ(QString::fromUtf8(erro.what()), QString::fromUtf8(MensagemLocalEDataAntesDosProdutos));
    }
    // The whole new item is dropped, not just the value, so no empty line is left behind and the
    // second attempt has to append again.
    EXPECT_FALSE(itens.isEditing());
    EXPECT_EQ(itens.recordCount(), 0);
    e.Interativo = false;
    Por(e.TabelaEdicao, "LOCAL", QStringLiteral("001"));
    itens.append();
    e.Interativo = true;
    Por(itens, "NUMREF", 1);
    EXPECT_TRUE(itens.isEditing());
    EXPECT_FALSE(itens.fieldByName(QStringLiteral("VALOR")).isNull());
}

// A payable item moves stock by its CFOP, or the header's when it has none.
TEST_F(EstoqueNoEditor, TipoDeMovimentoDaEntradaPeloCFOP)
{
    ModuloDados->Geral.execute(QStringLiteral(
        "insert into CODFIS (CODFIS, DESCCOD, NATUREZA, EEstoque) values ('1102', 'Compra', 'E', 'S')\n"
        "insert into CODFIS (CODFIS, DESCCOD, NATUREZA, EEstoque) values ('1949', 'Outra', 'E', 'N')"));
    TEdicaoDocFinanceiro e(nullptr, 7, 1, QStringLiteral("DOCPAG"));
    ASSERT_FALSE(e.NaoInicializado());
    db::Dataset &itens = *e.ItensDoDocumento();
    e.Interativo = false;
    itens.append();
    struct Caso {
        const char *cabecalho, *item, *esperado;
    };
    // The item's own code decides when it has one: header 1949 with item 1102 gives "E". An
    // unregistered 1999 in the item gives "N" and does not fall back to the header's 1102. With
    // both blank the item moves stock.
    for (const Caso &c : {Caso{"", "", "E"}, Caso{"1949", "", "N"}, Caso{"1949", "1102", "E"}, Caso{"1102", "1999", "N"}}) {
        Por(e.TabelaEdicao, "CODFIS", QString::fromLatin1(c.cabecalho));
        Por(itens, "CODFIS", QString::fromLatin1(c.item));
        e.DefinirTipoMovimentoItem();
        EXPECT_EQ(itens.fieldByName(QStringLiteral("TIPMOVIT")).asString(), QString::fromLatin1(c.esperado))
            << c.cabecalho << "/" << c.item;
    }
}

// "Mostrar estoque" ticked shows the floating window for the current item: its stock at the
// movement date, the local's resupply and what open purchase orders of the local still bring;
// another item or local refreshes it, unticked it closes.
TEST_F(EstoqueNoEditor, JanelaDoEstoqueDisponivelSegueOItem)
{
    // Estloc already has its row from SetUp and only gains the resupply. The order is at local 001
    // with 8 units of product 1, the amount the window has to show as pending.
    Executar(QStringLiteral("update Estloc set RESSUP = 1234.5 where LOCAL = '001' and NUMREF = 1\n"
                            "insert into PEDIDO (NUMPED, FORNECEDOR, DATAEMI, LOCAL, SITPED) values (70, 1, '2026-01-10', '001', 'A')\n"
                            "insert into Pedidoit (NUMPED, NUMREF, QTDE, VALOR) values (70, 1, 8, 3)"));
    TEdicaoDocFinanceiro e(nullptr, 45, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e.NaoInicializado());
    ASSERT_NE(e.itmMostrarEstoque, nullptr);
    EXPECT_EQ(e.itmMostrarEstoque->text(), QStringLiteral("Mostrar estoque"));
    e.Interativo = false;
    Por(e.TabelaEdicao, "LOCAL", QStringLiteral("001"));
    Por(e.TabelaEdicao, "DATAEMI", Dia(2, 1));
    db::Dataset &itens = *e.ItensDoDocumento();
    itens.append();
    Por(itens, "NUMREF", 1);
    EXPECT_EQ(e.JanelaEstoqueDisponivel, nullptr) << "nothing until the operator asks for it";
    e.itmMostrarEstoque->trigger();
    ASSERT_NE(e.JanelaEstoqueDisponivel, nullptr) << presenter.texts().join(u'\n').toStdString();
    // The reference is used again after the action is unticked, so closing must hide the window
    // and not destroy it.
    TEdicaoDocFinanceiroMostrarEstoque &janela = *e.JanelaEstoqueDisponivel;
    EXPECT_TRUE(janela.isVisible());
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Estoque disponível"));
    EXPECT_EQ(janela.edtEstoque->text(), QStringLiteral("10,000"));
    EXPECT_EQ(janela.edtRessuprimento->text(), QStringLiteral("1.234,500"));
    EXPECT_EQ(janela.edtPedidoPendente->text(), QStringLiteral("8,000"));
    // isHidden() is true only for a widget hidden on purpose, whereas isVisible() would also be
    // false because of a hidden parent.
    EXPECT_TRUE(janela.edtDisponivel->isHidden());
    // the item moved to the other local
    Por(itens, "LOCALIT", QStringLiteral("002"));
    // The stock and the order both belong to local 001, so both figures fall to zero, and they do
    // so without the action being triggered again.
    EXPECT_EQ(janela.edtEstoque->text(), QStringLiteral("0,000"));
    EXPECT_EQ(janela.edtPedidoPendente->text(), QStringLiteral("0,000"));
    e.itmMostrarEstoque->trigger();
    EXPECT_FALSE(janela.isVisible());
}

} // namespace estoquedositens_teste
