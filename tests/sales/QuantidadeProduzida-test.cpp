// The produced quantities of sales-order items: the order slot and running total as tables, then
// the three windows and the apply on a real company database, with a second desk applying to
// the same item.
#include "sales/QuantidadeProduzida.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace cqp_teste {

using namespace sales;

// A named column goes first in brackets, with [Prazo] after it to order rows that tie. An empty
// name, or prazo in any of the letter cases tried here, gives [Prazo] alone, so the column never
// appears twice.
TEST(QuantidadeProduzida, OrdemPelaColunaEDepoisPeloPrazo)
{
    const std::pair<const char *, const char *> casos[] = {
        {"", "ORDER BY [Prazo]"},
        {"prazo", "ORDER BY [Prazo]"},
        {"PRAZO", "ORDER BY [Prazo]"},
        {"Cliente", "ORDER BY [Cliente],[Prazo]"},
        {"Dimensões", "ORDER BY [Dimensões],[Prazo]"},
    };
    for (const auto &[coluna, ordem] : casos)
        EXPECT_EQ(OrdemDoCQP(QString::fromUtf8(coluna)), QString::fromUtf8(ordem)) << coluna;
    // a stored column is a name, never statement text
    EXPECT_THROW(OrdemDoCQP(QStringLiteral("Cliente]; delete from PEDVENDAIT; --")), EErro);
}

TEST(QuantidadeProduzida, AcumuladoContaCadaItemUmaVezPorSequencia)
{
    // In each pair the first number is the item and the second its pending quantity; the result
    // has one total per row. An item's quantity is added only when the row above belongs to a
    // different item, so 40, 40, 5 for items 1, 1, 2 gives 40, 40, 45. The totals therefore depend
    // on the row order.
    struct Caso {
        std::vector<std::pair<int, double>> linhas;
        std::vector<double> acumulado;
    };
    const Caso casos[] = {
        {{}, {}},
        {{{1, 10}}, {10}},
        // two entries of one item, side by side: its pending quantity counts once
        {{{1, 40}, {1, 40}, {2, 5}}, {40, 40, 45}},
        // apart, it counts again
        {{{1, 40}, {2, 5}, {1, 40}}, {40, 45, 85}},
    };
    // The vectors are compared exactly, without a tolerance, which holds because the sums are of
    // small whole numbers.
    for (const Caso &c : casos)
        EXPECT_EQ(AcumuladoDoCQP(c.linhas), c.acumulado);
}

// Seeds a company database with five order items, one for each reason a window lists or leaves out
// a row. The tests then drive the windows through their datasets and read the tables back with
// separate queries, so what a window shows and what was stored are checked independently.
class QuantidadeNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the lines below already work through ModuloDados.
        ModuloConectado::SetUp();
        // The customer goes into the Geral connection, while the products, orders and entries go
        // into Empresa through Executar.
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (7, 'Cliente Sete')"), false,
                                             &ModuloDados->Geral));
        // The server's date, not the desk's clock, is used for the seeded deliveries and for the
        // entries typed later, so both fall on the same day.
        hoje = ModuloDados->ObterDataServidor();
        Executar(QStringLiteral("insert into REF (NUMREF, IDENT, TIPREF, Unidade) values (10, 'Filme', 'G1', 'KG'), "
                                "(11, 'Bobina', 'G1', 'UN')"));
        // These figures come back in the inclusion test: the weight 2.5 turns coils into kilos,
        // and 300 and 0.05 make up the Dimensões text.
        Executar(QStringLiteral("insert into REFESP (NUMESP, NUMREF, Peso, Largura, Espessura) values (1, 11, 2.5, 300, 0.05)"));
        Executar(QStringLiteral("insert into PEDVENDA (NUMPED, CLIENTE, LOCAL, SITPED) values (1, 7, '001', 'A'), (2, 7, '001', 'B')"));
        // the form the program writes its dates in
        const QString entrega = hoje.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        // 1 pending; 2 concluded; 3 of a closed order; 4 made in full; 5 of another product, in coils
        Executar(QStringLiteral("insert into PEDVENDAIT (Id_item, NUMPED, NUMREF, QTDE, ENTREGA, [Concluído]) values "
                                "(1, 1, 10, 100, '%1', 'N'), (2, 1, 10, 50, '%1', 'S'), (3, 2, 10, 80, '%1', 'N'), "
                                "(4, 1, 10, 30, '%1', 'N')")
                     .arg(entrega));
        // Item 5 is inserted without a value for [Concluído]; the conclusion test relies on it
        // being listed as not concluded.
        Executar(QStringLiteral("insert into PEDVENDAIT (Id_item, NUMPED, NUMREF, QTDE, ENTREGA, NUMESP) values (5, 1, 11, 8, '%1', 1)")
                     .arg(entrega));
        // One entry of 30 against the 30 ordered leaves item 4 with nothing pending. The inclusion
        // window leaves it out, while the alteration and conclusion windows still list it.
        Executar(QStringLiteral("insert into PedVendaitCQP (Id_PedVendait, Data, Quantidade) values (4, '%1', 30)").arg(entrega));
    }
    // ASSERT_TRUE returns from the function it stands in, so the helper has to be void.
    static void Executar(const QString &sql) { ASSERT_TRUE(ModuloDados->ExecutarSQL(sql, false, &ModuloDados->Empresa)) << sql.toStdString(); }
    // Reads the first field of the first row through its own read-only dataset, apart from the
    // window's. No row gives a null QVariant.
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d(QStringLiteral("leitura"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    // The coalesce turns the null sum of an item without entries into 0, so "nothing written" can
    // be compared as a number.
    static double Produzido(int item)
    {
        return Valor(QStringLiteral("select coalesce(sum(Quantidade), 0) from PedVendaitCQP where Id_PedVendait = %1").arg(item)).toDouble();
    }
    // Lists the items in the dataset's own order and keeps repeats, so a comparison checks the
    // sort and the number of rows too. It moves the cursor and leaves it on the first row; call
    // Linha afterwards to edit another one.
    static QList<int> Itens(TMontarCQP &j)
    {
        QList<int> r;
        for (j.qryItens().first(); !j.qryItens().eof(); j.qryItens().next())
            r << j.qryItens().fieldByName(QStringLiteral("Id_Item")).asInteger();
        j.qryItens().first();
        return r;
    }
    // Moves the cursor to the item's row. Digitar edits whichever row is current, so this comes
    // before it.
    static void Linha(TMontarCQP &j, int item)
    {
        ASSERT_TRUE(j.qryItens().locate(QStringLiteral("Id_Item"), item));
    }
    // Edits and posts the current row as a user would. Nothing reaches the tables here: that waits
    // for btnAplicarClick.
    void Digitar(TMontarCQP &j, const QVariant &data, const QVariant &pronto)
    {
        db::Dataset &d = j.qryItens();
        d.edit();
        d.fieldByName(QStringLiteral("Extrusão")).setValue(data);
        d.fieldByName(QStringLiteral("Pronto")).setValue(pronto);
        d.post();
    }
    QDate hoje;
    // Records the messages shown and gives the queued answers. Tests clear shown before a step so
    // that an earlier message can't satisfy the check.
    ui::RecordingPresenter presenter;
};

TEST_F(QuantidadeNoBanco, InclusaoListaSoPendentesDeAbertosNaoConcluidos)
{
    TMontarCQPInclusao j;
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Controle de quantidade produzida - Inclusão"));
    EXPECT_FALSE(j.btnAplicar->isEnabled());
    EXPECT_THROW(j.Pesquisar(QString()), EErro) << "no product";
    j.edtProduto->setText(QStringLiteral("10"));
    j.Pesquisar(QString());
    // Of product 10's four items, 2 is concluded, 3 is in the closed order and 4 has nothing
    // pending, which leaves item 1 with its 100.
    EXPECT_EQ(Itens(j), QList<int>{1});
    EXPECT_TRUE(j.qryItens().fieldByName(QStringLiteral("Pronto")).isNull()) << "the new entry's cells start empty";
    EXPECT_DOUBLE_EQ(j.qryItens().fieldByName(QStringLiteral("Acumulado")).asFloat(), 100);

    // coils weigh their specification's weight each
    j.edtProduto->setText(QStringLiteral("11"));
    j.Pesquisar(QStringLiteral("prazo"));
    ASSERT_EQ(Itens(j), QList<int>{5});
    // 8 coils of 2.5 each make 20.
    EXPECT_DOUBLE_EQ(j.qryItens().fieldByName(QStringLiteral("Quantidade")).asFloat(), 20);
    EXPECT_EQ(j.qryItens().fieldByName(QStringLiteral("Dimensões")).asString(), QStringLiteral("300.000 X    0.050"));
    EXPECT_DOUBLE_EQ(j.qryItens().fieldByName(QStringLiteral("KGBobina")).asFloat(), 2.5);
    // Ordem keeps the text as it was passed, lower case included.
    EXPECT_EQ(j.Ordem, QStringLiteral("prazo"));

    // nothing of another period
    j.edtDe->setDate(hoje.addDays(1));
    j.edtAte->setDate(hoje.addDays(2));
    presenter.shown.clear();
    j.Pesquisar(QString());
    EXPECT_TRUE(j.qryItens().isEmpty());
    EXPECT_TRUE(presenter.texts().contains(QStringLiteral("Nenhum pedido foi encontrado")));
}

TEST_F(QuantidadeNoBanco, TotalIgualAoPedidoAceitoEAcimaRecusado)
{
    TMontarCQPInclusao j;
    j.edtProduto->setText(QStringLiteral("10"));
    j.Pesquisar(QString());
    Linha(j, 1);
    Digitar(j, QDateTime(hoje, QTime()), 60.0);
    EXPECT_TRUE(j.btnAplicar->isEnabled());
    EXPECT_DOUBLE_EQ(j.qryItens().fieldByName(QStringLiteral("Fabricado")).asFloat(), 60);
    // The pending total follows the typed value before anything is applied: 100 ordered less 60 is
    // 40.
    EXPECT_DOUBLE_EQ(j.qryItens().fieldByName(QStringLiteral("Acumulado")).asFloat(), 40);
    ASSERT_TRUE(j.btnAplicarClick());
    EXPECT_TRUE(presenter.texts().contains(QStringLiteral("Alterações efetuadas com sucesso")));
    EXPECT_DOUBLE_EQ(Produzido(1), 60);
    EXPECT_FALSE(j.btnAplicar->isEnabled()) << "searched again";

    Linha(j, 1);
    db::Dataset &d = j.qryItens();
    d.edit();
    d.fieldByName(QStringLiteral("Extrusão")).setValue(QDateTime(hoje, QTime()));
    try {
        // With 60 already stored, 40.001 would make 100.001 of 100. The refusal comes from
        // setValue itself, before any post, and the row stays in edit, so the values below go into
        // the same edit.
        d.fieldByName(QStringLiteral("Pronto")).setValue(40.001);
        ADD_FAILURE() << "a total above the order was accepted";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Quantidade produzida não pode exceder a quantidade pedida"));
    }
    EXPECT_THROW(d.fieldByName(QStringLiteral("Pronto")).setValue(0.0), EErro) << "zero is refused in the inclusion";
    // 60 + 40 is exactly the 100 ordered, and the limit itself is accepted.
    d.fieldByName(QStringLiteral("Pronto")).setValue(40.0);
    d.post();
    // a filled date alone writes nothing: the second row has none
    ASSERT_TRUE(j.btnAplicarClick());
    EXPECT_DOUBLE_EQ(Produzido(1), 100);
    EXPECT_TRUE(j.qryItens().isEmpty()) << "made in full, the item leaves the list";
}

TEST_F(QuantidadeNoBanco, DuasMesasNoMesmoItemUmaGravaAOutraNada)
{
    const std::vector<MudancaCQP> sessenta = {{MudancaCQP::Incluir, 1, 0, QDateTime(hoje, QTime()), 60}};
    GravarQuantidadesProduzidas(ModuloDados->Empresa, sessenta);
    db::Connection outra(QStringLiteral("outraMesa"));
    // The same connection string opens a second session on the same database, as another desk
    // would.
    outra.setConnectionString(ModuloDados->Empresa.connectionString());
    outra.open();
    // the second desk's totals were read before the first applied; the write reads them again
    const std::vector<MudancaCQP> outros = {{MudancaCQP::Incluir, 5, 0, QDateTime(hoje, QTime()), 1},
                                            {MudancaCQP::Incluir, 1, 0, QDateTime(hoje, QTime()), 60}};
    try {
        // The acceptable change to item 5 comes first on purpose. Item 1 then fails, as 60 + 60 is
        // over 100, and the write to item 5 must be undone with it.
        GravarQuantidadesProduzidas(outra, outros);
        ADD_FAILURE() << "the second desk went over the order";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Quantidade produzida não pode exceder a quantidade pedida"));
    }
    outra.close();
    EXPECT_DOUBLE_EQ(Produzido(1), 60);
    EXPECT_DOUBLE_EQ(Produzido(5), 0) << "the refused apply wrote nothing";
}

TEST_F(QuantidadeNoBanco, AplicacaoRecusadaNaoMostraSucessoEPesquisaDeNovo)
{
    TMontarCQPInclusao j;
    j.edtProduto->setText(QStringLiteral("10"));
    j.Pesquisar(QString());
    Linha(j, 1);
    // 70 fits the 100 ordered when typed; it is the 50 stored next that makes the total 120 by the
    // time of the apply.
    Digitar(j, QDateTime(hoje, QTime()), 70.0);
    // another desk applies meanwhile
    GravarQuantidadesProduzidas(ModuloDados->Empresa, {{MudancaCQP::Incluir, 1, 0, QDateTime(hoje, QTime()), 50}});
    presenter.shown.clear();
    // The refusal arrives as a false result and a message, not as an exception, and the new search
    // replaces the typed 70 with the stored 50.
    EXPECT_FALSE(j.btnAplicarClick());
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QStringLiteral("Quantidade produzida não pode exceder a quantidade pedida")))
        << presenter.texts().join(u'\n').toStdString();
    EXPECT_FALSE(presenter.texts().contains(QStringLiteral("Alterações efetuadas com sucesso")));
    EXPECT_DOUBLE_EQ(Produzido(1), 50);
    Linha(j, 1);
    EXPECT_DOUBLE_EQ(j.qryItens().fieldByName(QStringLiteral("Fabricado")).asFloat(), 50) << "searched again";
}

TEST_F(QuantidadeNoBanco, AlteracaoUmaLinhaPorEntradaEZeroExclui)
{
    Executar(QStringLiteral("insert into PedVendaitCQP (Id_PedVendait, Data, Quantidade) values (1, '%1', 20), (1, '%1', 25)")
                 .arg(hoje.toString(QStringLiteral("yyyy-MM-dd 00:00:00"))));
    TMontarCQPAlteracao j;
    j.edtProduto->setText(QStringLiteral("10"));
    j.Pesquisar(QStringLiteral("Pronto"));
    // Here a row is an entry, not an item. Sorted by Pronto the entries are 20 and 25 of item 1,
    // then the seeded 30 of item 4.
    EXPECT_EQ(Itens(j), (QList<int>{1, 1, 4}));
    db::Dataset &d = j.qryItens();
    EXPECT_DOUBLE_EQ(d.fieldByName(QStringLiteral("Pronto")).asFloat(), 20);
    EXPECT_DOUBLE_EQ(d.fieldByName(QStringLiteral("Fabricado")).asFloat(), 45);
    // the item's pending quantity counts once for its two rows
    d.last();
    // Item 1 has 100 - 45 = 55 pending and item 4 has 0, so the last row shows 55 and not 110.
    EXPECT_DOUBLE_EQ(d.fieldByName(QStringLiteral("Acumulado")).asFloat(), 55);

    d.first();
    d.edit();
    d.fieldByName(QStringLiteral("Pronto")).setValue(65.0);
    d.post();
    d.next();
    // The first entry is now 65 and the second still 25, hence 90.
    EXPECT_DOUBLE_EQ(d.fieldByName(QStringLiteral("Fabricado")).asFloat(), 90) << "both rows of the item follow";
    d.edit();
    // The limit covers the item's entries together: 65 + 35.001 passes 100.
    EXPECT_THROW(d.fieldByName(QStringLiteral("Pronto")).setValue(35.001), EErro);
    presenter.shown.clear();
    // Zero, refused in the inclusion, is accepted here and marks the entry for deletion, with a
    // warning.
    d.fieldByName(QStringLiteral("Pronto")).setValue(0.0);
    d.post();
    EXPECT_TRUE(presenter.texts().contains(QStringLiteral("Registros sem quantidade produzida serão excluidos")));
    ASSERT_TRUE(j.btnAplicarClick());
    EXPECT_DOUBLE_EQ(Produzido(1), 65);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PedVendaitCQP where Id_PedVendait = 1")).toInt(), 1);
    // The search after the apply keeps the Pronto order: item 4's 30 now comes before item 1's 65.
    EXPECT_EQ(Itens(j), (QList<int>{4, 1}));
}

TEST_F(QuantidadeNoBanco, ConclusaoEEstornoDaConclusao)
{
    TMontarCQPConclusao j;
    // This window has no product field, so the search needs no product and lists items of both.
    EXPECT_EQ(j.edtProduto, nullptr);
    EXPECT_TRUE(j.rdbConcluir->isChecked());
    j.Pesquisar(QString());
    // an item added before the flag existed, or without it, is not concluded
    EXPECT_EQ(Itens(j), (QList<int>{1, 4, 5}));
    Linha(j, 4);
    j.qryItens().edit();
    j.qryItens().fieldByName(QStringLiteral("Concluído")).setValue(QStringLiteral("S"));
    j.qryItens().post();
    EXPECT_TRUE(j.btnAplicar->isEnabled());
    ASSERT_TRUE(j.btnAplicarClick());
    EXPECT_EQ(Valor(QStringLiteral("select [Concluído] from PEDVENDAIT where Id_item = 4")).toString(), QStringLiteral("S"));
    EXPECT_EQ(Valor(QStringLiteral("select [Concluído] from PEDVENDAIT where Id_item = 1")).toString(), QStringLiteral("N"));

    // Reversal lists the concluded items instead: 2 from the seed and 4 from the apply above. Once
    // item 2 goes back to N, only 4 is left.
    j.rdbEstornar->setChecked(true);
    j.Pesquisar(QString());
    EXPECT_EQ(Itens(j), (QList<int>{2, 4}));
    Linha(j, 2);
    j.qryItens().edit();
    j.qryItens().fieldByName(QStringLiteral("Concluído")).setValue(QStringLiteral("N"));
    j.qryItens().post();
    ASSERT_TRUE(j.btnAplicarClick());
    EXPECT_EQ(Valor(QStringLiteral("select [Concluído] from PEDVENDAIT where Id_item = 2")).toString(), QStringLiteral("N"));
    EXPECT_EQ(Itens(j), QList<int>{4});
}

TEST_F(QuantidadeNoBanco, FiltroEOrdemGuardadosEFechamentoPergunta)
{
    {
        TMontarCQPInclusao j;
        // The window is a local variable, so closing it must not free it as well.
        j.LiberarAoFechar = false;
        j.edtProduto->setText(QStringLiteral("10"));
        // Order 2 is the closed one, so filtering by it leaves nothing to list.
        j.memFiltro->setPlainText(QStringLiteral("Pedido: 2"));
        j.Pesquisar(QStringLiteral("Cliente"));
        EXPECT_TRUE(j.qryItens().isEmpty());
        // a filter cleared: the next search is unfiltered
        j.memFiltro->clear();
        j.Pesquisar(QStringLiteral("Cliente"));
        EXPECT_EQ(Itens(j), QList<int>{1});
        // Set after the last search, so the next window finding this text shows that the filter is
        // kept as it stood, not as last searched. Changing it doesn't count as an unsaved change
        // either.
        j.memFiltro->setPlainText(QStringLiteral("Pedido: 1"));
        // untouched, the window closes without asking
        presenter.shown.clear();
        EXPECT_TRUE(j.close());
        EXPECT_TRUE(presenter.shown.empty());
    }
    TMontarCQPInclusao j;
    j.LiberarAoFechar = false;
    EXPECT_EQ(j.Ordem, QStringLiteral("Cliente"));
    EXPECT_EQ(j.memFiltro->toPlainText(), QStringLiteral("Pedido: 1"));
    j.edtProduto->setText(QStringLiteral("10"));
    j.Pesquisar(j.Ordem);
    Linha(j, 1);
    Digitar(j, QDateTime(hoje, QTime()), 5.0);
    // The answer is queued before close() because the question is asked during the call. No keeps
    // the window open, and the typed 5 stays unwritten.
    presenter.answers << ui::ModalResult::No;
    EXPECT_FALSE(j.close());
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QStringLiteral("Você deseja fechar e perder as alterações ?")));
    EXPECT_DOUBLE_EQ(Produzido(1), 0);
}

}
