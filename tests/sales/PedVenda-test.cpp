// The sales-order editor and the quote approval: the rules as tables of cases, then the editor's
// save, its total check and the approval on a real company database.
#include "../Repositorio/reports/ItensPreparados.h"
#include "sales/AprovacaoOrcamento.h"
#include "sales/EdicaoPedVenda.h"
#include "sales/ImpressaoOrcamento.h"
#include "sales/ImpressaoPedVenda.h"
#include "sales/RegrasDoPedVenda.h"
#include "sales/RelacaoPedVenda.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/janela/CriarForm.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Sf/itens/EstoqueDisponivel.h"
#include "Sf/ParametroDaEmpresa.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "support/ModuloConectado.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <gtest/gtest.h>

namespace pedvenda_teste {

using namespace sales;

// The expected 1065.00 is 1000 + 90 - 50 + 10 + 10 + 5, so the third argument lowers the order's
// value while the others around it raise it. The zero in fourth place shows nothing about its
// sign.
TEST(RegrasDoPedVenda, ValorDoPedidoEItens)
{
    EXPECT_DOUBLE_EQ(ValorLctoDoPedVenda(1000, 90, 50, 0, 10, 10, 5), 1065.00);
    // each product of the quantity to the cent: 3 x 3.335 is 10.01
    EXPECT_DOUBLE_EQ(TEdicaoPedVenda::ValorDoItem(3, 3.335, 0, 0), 10.01);
    // The last two arguments are amounts per unit: 2 x 10 is 20, 2 x 1 is 2 and 2 x 0.005 is 0.01,
    // which gives 22.01.
    EXPECT_DOUBLE_EQ(TEdicaoPedVenda::ValorDoItem(2, 10, 1, 0.005), 22.01);
    // Here 2 x 0.0025 is 0.005, a half cent that rounds up to 0.01, so the result equals the line
    // above. Rounding the unit amount first would lose it.
    EXPECT_DOUBLE_EQ(TEdicaoPedVenda::ValorDoItem(2, 10, 1, 0.0025), 22.01);
}

// ReajustarDistribuicao rewrites the vector in place and keeps its size. Rows keep their
// proportions: 30 and 70 add up to 100, so for 110 each is multiplied by 1.1 and becomes 33 and
// 77.
TEST(RegrasDoPedVenda, DivisoesReajustadasAoValorDoPedido)
{
    struct Caso {
        std::vector<double> antes;
        double total;
        std::vector<double> depois;
    };
    // With rows that are all zero there is no proportion to keep, so 100 is shared equally as
    // 33.33 and 33.33, and the last row takes the remaining 33.34. A split that already matches is
    // left alone, and an empty one gains no row.
    const Caso casos[] = {
        {{30, 70}, 110, {33, 77}},
        {{0, 0, 0}, 100, {33.33, 33.33, 33.34}},
        {{100}, 110, {110}},
        {{60, 40}, 100, {60, 40}},
        {{}, 100, {}},
    };
    for (const Caso &c : casos) {
        std::vector<double> v = c.antes;
        ReajustarDistribuicao(v, c.total);
        ASSERT_EQ(v.size(), c.depois.size());
        // The tolerance is far below a cent, so a wrong rounding still fails; it only absorbs the
        // binary form of the decimals.
        for (size_t i = 0; i < v.size(); ++i)
            EXPECT_NEAR(v[i], c.depois[i], 1e-9) << c.total << " row " << i;
    }
}

// The first instalment is passed apart from the others, as in the order itself, where it is the
// header's VALOR and the rest are rows of qryPedvendaVC. Both arguments are changed in place.
TEST(RegrasDoPedVenda, ParcelasReajustadasComORestoNaUltima)
{
    struct Caso {
        double primeira;
        std::vector<double> outras;
        double total, primeiraDepois;
        std::vector<double> outrasDepois;
    };
    // For 100.01, half is 50.005 and rounds to 50.01 in the first instalment; the last one is what
    // is left, 50.00, so the sum stays exact. A first instalment of zero with no others stays at
    // zero, because there is nothing to scale.
    const Caso casos[] = {
        {50, {50}, 101, 50.50, {50.50}},
        {50, {50}, 100.01, 50.01, {50.00}},
        // the first instalment alone keeps the remainder
        {100, {}, 100.01, 100.01, {}},
        {0, {}, 100, 0, {}},
    };
    for (const Caso &c : casos) {
        double p = c.primeira;
        std::vector<double> o = c.outras;
        ReajustarParcelasDoPedVenda(p, o, c.total);
        EXPECT_NEAR(p, c.primeiraDepois, 1e-9) << c.total;
        ASSERT_EQ(o.size(), c.outrasDepois.size());
        for (size_t i = 0; i < o.size(); ++i)
            EXPECT_NEAR(o[i], c.outrasDepois[i], 1e-9) << c.total;
    }
}

// Percentages become amounts in cents and the last row is found by subtraction. Of 99.99, 50% is
// 49.995 and gives 50.00, 30% is 29.997 and gives 30.00, and C receives 99.99 - 80.00 = 19.99, not
// the 20.00 its own 20% would round to.
TEST(RegrasDoPedVenda, RateioPorTabelaAoCentavo)
{
    const auto r = RatearPorTabela({{QStringLiteral("A"), 50}, {QStringLiteral("B"), 30}, {QStringLiteral("C"), 20}}, 99.99);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_DOUBLE_EQ(r[0].Valor, 50.00);
    EXPECT_DOUBLE_EQ(r[1].Valor, 30.00);
    EXPECT_DOUBLE_EQ(r[2].Valor, 19.99);
    EXPECT_EQ(r[2].CentroDeCusto, QStringLiteral("C"));
    // three thirds: the rest goes to the last
    const auto t = RatearPorTabela({{QStringLiteral("A"), 33.3333}, {QStringLiteral("B"), 33.3333}, {QStringLiteral("C"), 33.3334}}, 100);
    ASSERT_EQ(t.size(), 3u);
    // The sum is what counts here: 33.33 + 33.33 leaves 33.34 for the last row, so no cent is lost
    // on the way.
    EXPECT_DOUBLE_EQ(t[0].Valor + t[1].Valor + t[2].Valor, 100.00);
}

// Each case changes one thing in an order that passes, so the message it gets can only come from
// that change. When adding a rule, extend the base so that it still passes, or the first case
// fails.
TEST(RegrasDoPedVenda, VerificacoesAntesDeGravar)
{
    // The base is consistent for a value of 100: categories 60 + 40, one cost centre of 100, and
    // instalments 50 + 50. A new copy is built on each call, so one case cannot leak into the
    // next.
    const auto base = [] {
        DadosDaVerificacaoPedVenda d;
        d.ValorLcto = 100;
        d.Categorias = {60, 40};
        d.CentrosDeCusto = {100};
        d.PrimeiraParcela = 50;
        d.Parcelas = {50};
        return d;
    };
    struct Caso {
        std::function<void(DadosDaVerificacaoPedVenda &)> mudar;
        QString mensagem;
    };
    // The added zero category leaves the sum at 100, yet the invalid row is reported: a matching
    // total does not excuse it. A difference of one cent is enough for refusal, as with a cost
    // centre of 99.99 or instalments of 50 + 49.99.
    const Caso casos[] = {
        {[](auto &) {}, QString()},
        {[](auto &d) { d.ValorLcto = 0; }, QStringLiteral("Valor do documento deve ser maior que zero")},
        // with zero accepted the splits are not compared at all
        {[](auto &d) { d.ValorLcto = 0; d.AceitaValorZero = true; }, QString()},
        {[](auto &d) { d.Categorias.clear(); }, QStringLiteral("Você deve distribuir as categorias")},
        {[](auto &d) { d.Categorias.push_back(0); }, QStringLiteral("Uma das categorias informada está com valor inválido")},
        {[](auto &d) { d.Categorias = {60, 30}; },
         QStringLiteral("Valor total da classificação por categoria não confere com o valor do pedido")},
        {[](auto &d) { d.CentrosDeCusto.clear(); }, QStringLiteral("Você deve distribuir os centros de custo")},
        {[](auto &d) { d.CentrosDeCusto = {100, 0}; }, QStringLiteral("Um dos centros de custo informado está com valor inválido")},
        {[](auto &d) { d.CentrosDeCusto = {99.99}; },
         QStringLiteral("Valor total da classificação por centro de custo não confere com o valor do pedido")},
        {[](auto &d) { d.Parcelas = {49.99}; }, QStringLiteral("Soma dos valores não confere com o valor total do pedido")},
        {[](auto &d) { d.TemDataEmi = false; }, QStringLiteral("A data de emissão deve ser preenchida.")},
        {[](auto &d) { d.TemLocal = false; }, QStringLiteral("O local deve ser preenchido.")},
        {[](auto &d) { d.TemOperacao = false; }, QStringLiteral("A operação deve ser preenchida.")},
        {[](auto &d) { d.TemCliente = false; }, QStringLiteral("O cliente deve ser preenchido.")},
    };
    for (const Caso &c : casos) {
        DadosDaVerificacaoPedVenda d = base();
        c.mudar(d);
        const auto r = VerificarPedVenda(d);
        // An empty result means the order passed and is read as an empty message, so accepted and
        // refused cases share one comparison.
        EXPECT_EQ(r ? r->Mensagem : QString(), c.mensagem);
    }
    // Sellers are checked by a function of their own. An order without sellers passes until the
    // company demands one, and a single seller is then enough.
    DadosDaVerificacaoPedVenda d = base();
    EXPECT_FALSE(VerificarVendedoresDoPedVenda(d));
    d.VendedorObrigatorio = true;
    EXPECT_EQ(VerificarVendedoresDoPedVenda(d)->Mensagem, QStringLiteral("Nenhum vendedor foi definido no pedido"));
    d.Vendedores = 1;
    EXPECT_FALSE(VerificarVendedoresDoPedVenda(d));
}

// The check returns a refusal and a list of warnings separately: suspension refuses, while
// inactivity, a first order and low credit only warn.
TEST(RegrasDoPedVenda, AvisosDoCliente)
{
    // A fixed day is passed in as today, so the day counts do not depend on when the test runs.
    const QDate hoje(2026, 6, 30);
    struct Caso {
        ClienteDoPedVenda cliente;
        double minimo;
        int limite;
        QString recusa;
        QStringList avisos;
    };
    // The inactivity limit is inclusive: 90 days with a limit of 90 is silent, 91 days warns. A
    // customer with no last date is treated as new, but a limit of 0 turns that notice off as
    // well. Credit of 1234.50 is under the minimum of 2000 and warns; 2500 does not.
    const Caso casos[] = {
        {{5, false, std::nullopt, hoje.addDays(-90)}, 0, 90, {}, {}},
        {{5, false, std::nullopt, hoje.addDays(-91)}, 0, 90, {}, {QStringLiteral("Cliente nº 5 está inativo há 91 dias")}},
        {{5, false, std::nullopt, std::nullopt}, 0, 90, {}, {QStringLiteral("Este é o primeiro pedido do cliente nº 5")}},
        {{5, false, std::nullopt, std::nullopt}, 0, 0, {}, {}},
        {{5, true, std::nullopt, hoje}, 0, 90, QStringLiteral("Cliente nº 5 está suspenso"), {}},
        {{5, false, 1234.5, hoje}, 2000, 0, {}, {QStringLiteral("Cliente nº 5 está com crédito de apenas 1.234,50")}},
        {{5, false, 2500, hoje}, 2000, 0, {}, {}},
    };
    for (const Caso &c : casos) {
        const AvisosDoCliente r = VerificarClienteDoPedVenda(c.cliente, c.minimo, c.limite, hoje);
        EXPECT_EQ(r.Recusa, c.recusa);
        EXPECT_EQ(r.Avisos, c.avisos);
    }
    // A difference of one cent is refused, and the text shows both amounts in Brazilian format.
    // Equal totals give an empty text, which callers read as acceptance.
    EXPECT_EQ(RecusaDoTotalDosItens(1234.5, 1234.51),
              QStringLiteral("Total dos itens foi gravado como R$ 1.234,50 não confere com o somatório que é R$ 1.234,51"));
    EXPECT_TRUE(RecusaDoTotalDosItens(10.01, 10.01).isEmpty());
}

// The options are read from the company's parameter text. The two known texts choose asking or
// printing; the other texts tried, the empty one included, mean no printing.
TEST(RegrasDoPedVenda, OpcoesDeImpressaoEFiltroDoTipo)
{
    EXPECT_EQ(ImpressaoDaOpcao(QStringLiteral("2 - Perguntar")), ImpressaoAposInclusao::Perguntar);
    EXPECT_EQ(ImpressaoDaOpcao(QStringLiteral("3 - Imprimir")), ImpressaoAposInclusao::Imprimir);
    for (const char *o : {"", "1 - Não imprimir", "S"})
        EXPECT_EQ(ImpressaoDaOpcao(QString::fromUtf8(o)), ImpressaoAposInclusao::Nenhuma) << o;
    // The filter ends in "and" because it is meant to stand before another condition; used alone
    // it would leave the statement incomplete.
    EXPECT_EQ(FiltroDoTipoDoPedVenda(true), QStringLiteral("Tipo='Produção' and"));
    EXPECT_EQ(FiltroDoTipoDoPedVenda(false), QStringLiteral("Tipo='Comum' and"));
    // the sort column is a name or nothing
    EXPECT_TRUE(SqlDaAprovacaoDeOrcamentos(QString(), QStringLiteral("Valor total"), false).contains(QStringLiteral("[Valor total]")));
    // A closing bracket would end the bracketed column name early, so such a column raises an
    // exception instead of giving a statement.
    EXPECT_THROW(SqlDaAprovacaoDeOrcamentos(QString(), QStringLiteral("Cliente] desc; drop table x --"), false), std::exception);
}

TEST(RegrasDoPedVenda, SituacoesDaRelacao)
{
    const std::pair<const char *, const char *> casos[] = {
        {"Todos", ""}, {"Abertos", "(sitped='A')"}, {"Baixados", "(sitped='B')"}, {"Cancelados", "(sitped='C')"},
        {"Baixados com saldo", "(sitped='S')"}};
    QStringList itens;
    for (const auto &[item, condicao] : casos) {
        itens << QString::fromUtf8(item);
        EXPECT_EQ(CondicaoDaSituacaoDoPedido(QString::fromUtf8(item)), QString::fromUtf8(condicao)) << item;
    }
    EXPECT_EQ(SituacoesDaRelacaoDePedidos(), itens);
    // The joining word depends on the statement received: WHERE when it has none, AND when it
    // already has one, found here in lower case.
    EXPECT_EQ(AcrescentarCondicao(QStringLiteral("select * from p"), QStringLiteral("(sitped='A')")),
              QStringLiteral("select * from p WHERE (sitped='A')"));
    EXPECT_EQ(AcrescentarCondicao(QStringLiteral("select * from p where x=1"), QStringLiteral("(sitped='A')")),
              QStringLiteral("select * from p where x=1 AND (sitped='A')"));
}

// A main window for the tests that allows each item and takes its selected system from a plain
// field. Selecting a system by code does nothing, so the field changes only when a test writes it.
class Sistema : public TJanelaPrincipal {
public:
    // With "PO" the editor opens as a production order, which shows in its title, in the saved
    // Tipo and in the colour list. Set it before building the editor, since the title is already
    // decided by then.
    QString sistema;
    bool ItemLiberado(const QString &) const override { return true; }
    QString ObterSistemaSelecionado() const override { return sistema; }
    void SelecionarSistemaPorCodigo(const QString &) override {}
    bool ManutencaoIntegrada() const override { return true; }
};

// Shared ground for the editor tests: customer 7, product 10 of group G1, and a main window under
// the test's control. Most tests add items with Item, fill the rest with Completar, save with
// Gravar, and then read the tables with Valor.
class PedVendaNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        // The base must run first, because the inserts below need the connections of ModuloDados.
        // Customer 7 is written in two databases: the register row in Geral and the customer row
        // in Empresa.
        ModuloConectado::SetUp();
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (7, 'Cliente Sete')"), false,
                                             &ModuloDados->Geral));
        Executar(QStringLiteral("insert into CLIENTE (CLIENTE, LIMCREDIT) values (7, 100000)"));
        Executar(QStringLiteral("insert into REF (NUMREF, IDENT, TIPREF) values (10, 'Produto dez', 'G1')"));
        // The program keeps a pointer to a member of this fixture, so TearDown has to take it back
        // before the fixture is destroyed.
        DefinirJanelaPrincipal(&sistema);
    }
    void TearDown() override
    {
        DefinirJanelaPrincipal(nullptr);
        ModuloConectado::TearDown();
    }
    // ASSERT_TRUE returns from this helper only. A failed statement marks the test as failed and
    // prints the SQL, but the calling test goes on running.
    static void Executar(const QString &sql) { ASSERT_TRUE(ModuloDados->ExecutarSQL(sql, false, &ModuloDados->Empresa)) << sql.toStdString(); }
    // Reads one value from the tables through a dataset of its own, so the checks see what was
    // written and not what the editor holds. Without a row it gives an empty QVariant, which toInt
    // turns into 0: a missing row and a stored zero look the same there.
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d(QStringLiteral("leitura"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    // Reads the header's current value from the editor's dataset, saved or not; Valor is the one
    // to use for what is in the table.
    static double Num(TEdicaoPedVenda &e, const char *campo) { return e.TabelaEdicao.fieldByName(QString::fromLatin1(campo)).asFloat(); }
    // Adds an item as an operator would, field by field, so the editor's reactions run on each
    // assignment. The product goes first because choosing it can price the item, and the price
    // given here must be the one that stays. The ipi and st arguments are amounts per unit.
    static void Item(TEdicaoPedVenda &e, int produto, double qtde, double valor, double ipi = 0, double st = 0)
    {
        e.qryPedvendaIT.append();
        e.qryPedvendaIT.fieldByName(QStringLiteral("NUMREF")).setValue(produto);
        e.qryPedvendaIT.fieldByName(QStringLiteral("QTDE")).setValue(qtde);
        e.qryPedvendaIT.fieldByName(QStringLiteral("VALORVENDA")).setValue(valor);
        e.qryPedvendaIT.fieldByName(QStringLiteral("IPI")).setValue(ipi);
        e.qryPedvendaIT.fieldByName(QStringLiteral("ValorST")).setValue(st);
        e.qryPedvendaIT.post();
    }
    // Header, splits and instalments matching the value the items gave.
    static void Completar(TEdicaoPedVenda &e)
    {
        e.TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).setValue(7);
        e.TabelaEdicao.fieldByName(QStringLiteral("LOCAL")).setValue(QStringLiteral("001"));
        e.TabelaEdicao.fieldByName(QStringLiteral("OPERACAO")).setValue(QStringLiteral("V1"));
        // The order's value is read once here, so items and freight must be in place before this
        // call. A later change goes through the editor's own readjustment.
        const double valor = Num(e, "VALORLCTO");
        for (db::Dataset *d : {&e.qryPedvendaEV, &e.qryPedvendaCC}) {
            // Filling the header can already have created splits, so both lists are emptied first.
            // Going to the first row before each removal keeps the cursor on a real row.
            while (!d->isEmpty()) {
                d->first();
                d->remove();
            }
            d->append();
            d->fieldByName(d == &e.qryPedvendaEV ? QStringLiteral("CONTAEV") : QStringLiteral("CONTACC")).setValue(QStringLiteral("1"));
            d->fieldByName(QStringLiteral("VALOR")).setValue(valor);
            d->post();
        }
        // With no further instalments, the header's VALOR alone must carry the whole value, or the
        // save refuses the sum.
        while (!e.qryPedvendaVC.isEmpty()) {
            e.qryPedvendaVC.first();
            e.qryPedvendaVC.remove();
        }
        // Aggregates are suspended so that VALOR is stored as given, without the editor reacting
        // to the assignment. They must be turned on again, because later edits in the tests rely
        // on the totals following the items.
        e.DesabilitarAgregadosDoPedido();
        e.TabelaEdicao.fieldByName(QStringLiteral("VALOR")).setValue(valor);
        e.ReabilitarAgregadosDoPedido();
    }
    // Saves and hands back the message alone: empty means saved, anything else is the reason for
    // the refusal. The return value of GravarRegistro is not looked at.
    static QString Gravar(TEdicaoPedVenda &e)
    {
        QString mensagem;
        e.GravarRegistro(false, mensagem, nullptr, true);
        return mensagem;
    }
    // Must live as long as the main-window pointer set in SetUp, hence a member and not a local.
    Sistema sistema;
    // Takes the place of message boxes: it keeps the texts shown and answers questions from a
    // queue that the tests fill. An answer still in the queue proves that the question was not
    // asked.
    ui::RecordingPresenter presenter;
};

// Follows one order from entry to reopening. The header totals move with each field change, before
// any post, so a cancel has to undo exactly what the edit added.
TEST_F(PedVendaNoBanco, ItensMantemOsTotaisEOPedidoEGravadoEEncontradoDeNovo)
{
    TEdicaoPedVenda e(nullptr);
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Pedido de venda: Edição"));
    e.btnIncluirClick();
    Item(e, 10, 3, 3.335);
    // 3 x 3.335 is 10.005, rounded to 10.01.
    EXPECT_DOUBLE_EQ(Num(e, "TOTITENS"), 10.01);
    // The second item is worth 2 x 50 plus 2 x 5 of ST, 110.00 in all. TOTITENS becomes 120.01,
    // and the ST part is also kept apart in ICMSSTINC as 10.00.
    Item(e, 10, 2, 50, 0, 5);
    EXPECT_DOUBLE_EQ(Num(e, "TOTITENS"), 120.01);
    EXPECT_DOUBLE_EQ(Num(e, "ICMSSTINC"), 10.00);
    // a changed item moves the total by its difference; the cancel restores it
    e.qryPedvendaIT.edit();
    // One more unit adds 50 + 5, so the total goes from 120.01 to 175.01 while the row is still
    // being edited.
    e.qryPedvendaIT.fieldByName(QStringLiteral("QTDE")).setValue(3);
    EXPECT_DOUBLE_EQ(Num(e, "TOTITENS"), 175.01);
    e.qryPedvendaIT.cancel();
    EXPECT_DOUBLE_EQ(Num(e, "TOTITENS"), 120.01);
    EXPECT_DOUBLE_EQ(Num(e, "ICMSSTINC"), 10.00);
    // a new item cancelled leaves nothing behind
    e.qryPedvendaIT.append();
    e.qryPedvendaIT.fieldByName(QStringLiteral("QTDE")).setValue(2);
    e.qryPedvendaIT.fieldByName(QStringLiteral("VALORVENDA")).setValue(7);
    // The unposted row already counts 2 x 7, which is the 14.00 above 120.01.
    EXPECT_DOUBLE_EQ(Num(e, "TOTITENS"), 134.01);
    e.qryPedvendaIT.cancel();
    EXPECT_DOUBLE_EQ(Num(e, "TOTITENS"), 120.01);
    e.qryPedvendaIT.last();
    // Removing the row takes its 110.00 out of the total and its 10.00 out of the ST, leaving the
    // first item alone.
    e.qryPedvendaIT.remove();
    EXPECT_DOUBLE_EQ(Num(e, "TOTITENS"), 10.01);
    EXPECT_DOUBLE_EQ(Num(e, "ICMSSTINC"), 0.00);
    // Freight goes into the order's value but not into TOTITENS: 10.01 + 90.00 is 100.01. It is
    // set before Completar, so the splits are made for that value.
    e.TabelaEdicao.fieldByName(QStringLiteral("FRETE")).setValue(90.0);
    EXPECT_DOUBLE_EQ(Num(e, "VALORLCTO"), 100.01);
    Completar(e);
    const QString m = Gravar(e);
    ASSERT_TRUE(m.isEmpty()) << m.toStdString();
    // The number is read after the save and used for the checks on the tables.
    const int numero = e.TabelaEdicao.fieldByName(QStringLiteral("NUMPED")).asInteger();
    ASSERT_GT(numero, 0);
    EXPECT_EQ(Valor(QStringLiteral("select Tipo from PEDVENDA where NUMPED=%1").arg(numero)).toString(), QStringLiteral("Comum"));
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select TOTITENS from PEDVENDA where NUMPED=%1").arg(numero)).toDouble(), 10.01);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select sum(VALOR) from PEDVENDAEV where NUMPED=%1").arg(numero)).toDouble(), 100.01);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDVENDAIT where NUMPED=%1").arg(numero)).toInt(), 1);

    // found again by its number
    TEdicaoPedVenda outro(nullptr, numero);
    // Given a number, the constructor opens the editor on that order, with its items loaded and no
    // search needed.
    EXPECT_EQ(outro.TabelaEdicao.fieldByName(QStringLiteral("NUMPED")).asInteger(), numero);
    EXPECT_EQ(outro.qryPedvendaIT.recordCount(), 1);
    EXPECT_EQ(outro.btnAplicar->text(), QStringLiteral("OK"));
    // isHidden is used because the editor is not shown: isVisible would be false for each of its
    // controls and prove nothing.
    EXPECT_TRUE(outro.btnLocalizar->isHidden());
}

// One editor goes through several refused saves and then a good one, so each refusal must leave
// the typed order ready to be corrected.
TEST_F(PedVendaNoBanco, VerificacoesEOTotalDosItensRecusamEDesfazem)
{
    TEdicaoPedVenda e(nullptr);
    e.btnIncluirClick();
    Item(e, 10, 1, 100);
    Completar(e);
    // a category row of zero beside a matching sum
    e.qryPedvendaEV.append();
    e.qryPedvendaEV.fieldByName(QStringLiteral("CONTAEV")).setValue(QStringLiteral("2"));
    e.qryPedvendaEV.fieldByName(QStringLiteral("VALOR")).setValue(0.0);
    e.qryPedvendaEV.post();
    EXPECT_EQ(Gravar(e), QStringLiteral("Uma das categorias informada está com valor inválido"));
    // The order must be valid again before the next check, or this same message would hide the one
    // expected there.
    e.qryPedvendaEV.last();
    e.qryPedvendaEV.remove();
    // a suspended customer refuses the save
    Executar(QStringLiteral("update CLIENTE set Suspenso='S' where CLIENTE=7"));
    // The customer is suspended after being chosen, so the save has to read the customer again
    // rather than rely on what was known at the choice.
    EXPECT_EQ(Gravar(e), QStringLiteral("Cliente nº 7 está suspenso"));
    Executar(QStringLiteral("update CLIENTE set Suspenso='N' where CLIENTE=7"));
    // a header total the items do not give is refused inside the transaction and rolled back
    e.DesabilitarAgregadosDoPedido();
    // With the aggregates suspended, the header can hold 100.50 while the single item gives
    // 100.00, a state that normal editing would correct at once.
    e.TabelaEdicao.fieldByName(QStringLiteral("TOTITENS")).setValue(100.5);
    e.ReabilitarAgregadosDoPedido();
    EXPECT_EQ(Gravar(e), QStringLiteral("Total dos itens foi gravado como R$ 100,50 não confere com o somatório que é R$ 100,00"));
    // The total is checked after the rows are written, so the header, the items and the categories
    // must each be gone after the rollback.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDVENDA")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDVENDAIT")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDVENDAEV")).toInt(), 0);
    e.DesabilitarAgregadosDoPedido();
    e.TabelaEdicao.fieldByName(QStringLiteral("TOTITENS")).setValue(100.0);
    e.ReabilitarAgregadosDoPedido();
    // The same editor saves once the total is right: the failed attempt did not mark its rows as
    // already saved.
    EXPECT_TRUE(Gravar(e).isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDVENDA")).toInt(), 1);
}

// A change in the order's value carries over to the categories, the cost centres and the
// instalments in proportion, and the result can be saved without touching them by hand.
TEST_F(PedVendaNoBanco, ValorDoPedidoReajustaDivisoesEParcelas)
{
    TEdicaoPedVenda e(nullptr);
    e.btnIncluirClick();
    Item(e, 10, 1, 100);
    Completar(e);
    // Turns the single category of 100 into 30 and 70, so that the proportion is visible after the
    // change.
    e.qryPedvendaEV.first();
    e.qryPedvendaEV.edit();
    e.qryPedvendaEV.fieldByName(QStringLiteral("VALOR")).setValue(30.0);
    e.qryPedvendaEV.post();
    e.qryPedvendaEV.append();
    e.qryPedvendaEV.fieldByName(QStringLiteral("CONTAEV")).setValue(QStringLiteral("2"));
    e.qryPedvendaEV.fieldByName(QStringLiteral("VALOR")).setValue(70.0);
    e.qryPedvendaEV.post();
    // The value is halved between the header and one further instalment. The header is written
    // with the aggregates suspended, so it keeps exactly 50.
    e.DesabilitarAgregadosDoPedido();
    e.TabelaEdicao.fieldByName(QStringLiteral("VALOR")).setValue(50.0);
    e.ReabilitarAgregadosDoPedido();
    e.qryPedvendaVC.append();
    e.qryPedvendaVC.fieldByName(QStringLiteral("VALOR")).setValue(50.0);
    e.qryPedvendaVC.post();
    // The value goes from 100 to 110, a factor of 1.1: categories 30 and 70 become 33 and 77, and
    // both instalments of 50 become 55.
    e.TabelaEdicao.fieldByName(QStringLiteral("FRETE")).setValue(10.0);
    EXPECT_DOUBLE_EQ(Num(e, "VALORLCTO"), 110.00);
    e.qryPedvendaEV.first();
    EXPECT_DOUBLE_EQ(e.qryPedvendaEV.fieldByName(QStringLiteral("VALOR")).asFloat(), 33.00);
    e.qryPedvendaEV.next();
    EXPECT_DOUBLE_EQ(e.qryPedvendaEV.fieldByName(QStringLiteral("VALOR")).asFloat(), 77.00);
    EXPECT_DOUBLE_EQ(Num(e, "VALOR"), 55.00);
    e.qryPedvendaVC.first();
    EXPECT_DOUBLE_EQ(e.qryPedvendaVC.fieldByName(QStringLiteral("VALOR")).asFloat(), 55.00);
    EXPECT_TRUE(Gravar(e).isEmpty());
    // the apportionment table writes cents, the rest on the last cost centre
    Executar(QStringLiteral("insert into RatPorcentuais ([Código], [Centro de Custos], Porcentual) values "
                            "('R1', 'A', 50), ('R1', 'B', 30), ('R1', 'C', 20)"));
    // Without a table code there is nothing to apportion by, and the call raises EErro.
    EXPECT_THROW(e.RatearCentrosPelaTabela(QString()), EErro);
    // Replaces the one cost centre row with one for each row of the table: 50%, 30% and 20% of 110
    // are 55.00, 33.00 and 22.00.
    e.RatearCentrosPelaTabela(QStringLiteral("R1"));
    std::vector<double> centros;
    for (e.qryPedvendaCC.first(); !e.qryPedvendaCC.eof(); e.qryPedvendaCC.next())
        centros.push_back(e.qryPedvendaCC.fieldByName(QStringLiteral("VALOR")).asFloat());
    EXPECT_EQ(centros, (std::vector<double>{55.00, 33.00, 22.00}));
}

// For a production order, the save works out the components of each item from the product's
// formulas and writes them as item rows with ComponenteDE filled. The same transaction covers the
// order and its components.
TEST_F(PedVendaNoBanco, ComponentesDaProducaoRefeitosACadaGravacao)
{
    // Must come before the editor is built, as its title is already that of a production order.
    sistema.sistema = QStringLiteral("PO");
    Executar(QStringLiteral("insert into REF (NUMREF, IDENT, TIPREF) values (20, 'Chapa', 'G2'), (21, 'Parafuso', 'G2')"));
    // Product 10 has two components: 20 goes by the variable V, while 21, marked as an accessory,
    // uses the item's quantity directly.
    Executar(QStringLiteral("insert into FORMULA (NUMREF, Produto, [Fórmula], [Acessório]) values (10, 20, 'V*2', 'N'), "
                            "(10, 21, 'pedvendait.QTDE*4', 'S')"));
    // V belongs to group G1, the group of product 10, and is itself a formula over the item: with
    // a quantity of 3 it is 4.
    Executar(QStringLiteral("insert into VARIAVEL (TIPREF, VARIAVEL, FORMCOMP) values ('G1', 'V', 'pedvendait.QTDE+1')"));
    TEdicaoPedVenda e(nullptr);
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Pedido para produção: Edição"));
    e.btnIncluirClick();
    Item(e, 10, 3, 10);
    Completar(e);
    const QString primeira = Gravar(e);
    ASSERT_TRUE(primeira.isEmpty()) << primeira.toStdString();
    const int numero = e.TabelaEdicao.fieldByName(QStringLiteral("NUMPED")).asInteger();
    EXPECT_EQ(Valor(QStringLiteral("select Tipo from PEDVENDA where NUMPED=%1").arg(numero)).toString(), QStringLiteral("Produção"));
    // V*2 is (QTDE+1)*2
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select QTDE from PEDVENDAIT where NUMPED=%1 and NUMREF=20").arg(numero)).toDouble(), 8);
    // The item has a quantity of 3, so the accessory's formula gives 3 x 4 = 12.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select QTDE from PEDVENDAIT where NUMPED=%1 and NUMREF=21").arg(numero)).toDouble(), 12);
    // saved again, the components are replaced, not doubled
    e.TabelaEdicao.edit();
    // Changes a header field that has nothing to do with the items, so the second save still works
    // the components out again. The value also tells later which save reached the table.
    e.TabelaEdicao.fieldByName(QStringLiteral("PEDCLI")).setValue(QStringLiteral("X1"));
    ASSERT_TRUE(Gravar(e).isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDVENDAIT where NUMPED=%1 and ComponenteDE is not null").arg(numero)).toInt(), 2);
    // a formula that is more than one expression saves nothing
    Executar(QStringLiteral("update FORMULA set [Fórmula]='1; delete from REF' where Produto=21"));
    e.TabelaEdicao.edit();
    e.TabelaEdicao.fieldByName(QStringLiteral("PEDCLI")).setValue(QStringLiteral("X2"));
    const QString m = Gravar(e);
    // The formula is refused as an expression and quoted in the message.
    EXPECT_TRUE(m.startsWith(QStringLiteral("Erro na expressão {1; delete from REF}"))) << m.toStdString();
    // X1 shows that the header kept the previous save. The three products and the two earlier
    // components are still there too, so replacing the components was undone along with the rest.
    EXPECT_EQ(Valor(QStringLiteral("select PEDCLI from PEDVENDA where NUMPED=%1").arg(numero)).toString(), QStringLiteral("X1"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from REF")).toInt(), 3);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDVENDAIT where NUMPED=%1 and ComponenteDE is not null").arg(numero)).toInt(), 2);
}

// The items' colours and specifications show their descriptions; each list narrows to the item's
// product while its cell is edited (colours only for production), and the columns follow what
// the company uses.
TEST_F(PedVendaNoBanco, CoresEEspecificacoesDosItens)
{
    // The parameter is read when the editor builds its columns, so it is set before any editor
    // here.
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("UsarEspecificacaoProduto", "S"));
    Executar(QStringLiteral("insert into REF (NUMREF, IDENT, TIPREF) values (11, 'Produto onze', 'G1')"));
    Executar(QStringLiteral("insert into REFESP (NUMREF, CLIENTE, Largura) values (10, null, 30), (10, 8, 99), (11, 7, 40), (10, 7, null)"));
    Executar(QStringLiteral("update REFESP set Peso = 2 where Largura = 30"));
    Executar(QStringLiteral("insert into COR ([Código], [Descrição], Linha) values ('AZ', 'Azul', 'L1'), ('VM', 'Vermelho', null)"));
    Executar(QStringLiteral("insert into CORPROD (NUMREF, COR) values (10, 'AZ')"));
    // NUMESP is not given in the insert, so the row is found by its width, which is unique among
    // the four.
    const int especificacao = Valor(QStringLiteral("select NUMESP from REFESP where Largura = 30")).toInt();
    {
        TEdicaoPedVenda e(nullptr);
        QStringList campos;
        // Each entry of selected() is a tab-separated text that begins with the field name.
        for (const QString &c : e.dbgItens->selected())
            campos << c.section(u'\t', 0, 0);
        for (const char *c : {"COR", "DescricaoCor", "NUMESP", "Especificacao"})
            EXPECT_TRUE(campos.contains(QString::fromUtf8(c), Qt::CaseInsensitive)) << c;
        // the grid shows the product specification's description
        for (int coluna = 0; coluna < e.dbgItens->model()->columnCount(); ++coluna)
            if (const db::Field *f = e.dbgItens->fieldAtColumn(coluna); f && f->fieldName() == u"Especificacao")
                campos << QStringLiteral("mostrada");
        EXPECT_TRUE(campos.contains(QStringLiteral("mostrada")));
        e.btnIncluirClick();
        e.TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).setValue(7);
        e.qryPedvendaIT.append();
        e.qryPedvendaIT.fieldByName(QStringLiteral("NUMREF")).setValue(10);
        // Colour VM is not bound to product 10 in CORPROD; an ordinary order accepts it all the
        // same.
        e.qryPedvendaIT.fieldByName(QStringLiteral("COR")).setValue(QStringLiteral("VM"));
        e.qryPedvendaIT.fieldByName(QStringLiteral("NUMESP")).setValue(especificacao);
        e.qryPedvendaIT.post();
        EXPECT_EQ(e.qryPedvendaIT.fieldByName(QStringLiteral("DescricaoCor")).asString(), QStringLiteral("Vermelho"));
        // The text names the filled measures with four decimals, looked up from NUMESP.
        EXPECT_EQ(e.qryPedvendaIT.fieldByName(QStringLiteral("Especificacao")).asString(), QStringLiteral("Peso=2.0000; Largura=30.0000"));
        // the product's specifications of this customer or of none; then every product's
        e.cbxNumespEnter();
        // Of the four rows, product 10 has three: one without a customer, one of customer 7 and
        // one of customer 8. The last is left out, which gives 2.
        EXPECT_EQ(e.qryREFESP.recordCount(), 2);
        e.cbxNumespExit();
        // Leaving the cell brings back the row of product 11 for customer 7, so 3; the row of
        // customer 8 stays out. The wide list is needed because the descriptions of the other
        // items are looked up in it.
        EXPECT_EQ(e.qryREFESP.recordCount(), 3);
        EXPECT_EQ(e.qryPedvendaIT.fieldByName(QStringLiteral("Especificacao")).asString(), QStringLiteral("Peso=2.0000; Largura=30.0000"));
        // an ordinary order offers every colour
        e.AjustarQueryCodcor();
        // Both colours are offered although CORPROD binds just AZ to the product.
        EXPECT_EQ(e.qryCor.recordCount(), 2);
    }
    {
        // Set before the second editor is built, so that one is a production order.
        sistema.sistema = QStringLiteral("PO");
        TEdicaoPedVenda e(nullptr);
        e.btnIncluirClick();
        e.qryPedvendaIT.append();
        e.qryPedvendaIT.fieldByName(QStringLiteral("NUMREF")).setValue(10);
        e.AjustarQueryCodcor();
        // For production the list keeps the colours that CORPROD gives the product, here AZ alone.
        ASSERT_EQ(e.qryCor.recordCount(), 1);
        // A colour with a line has the line added to its description; VM, which has none, shows
        // its plain name below.
        EXPECT_EQ(e.qryCor.fieldByName(QStringLiteral("Descrição")).asString(), QStringLiteral("Azul Linha L1"));
        // The full list has to return after the edit, or an item with another colour, such as VM
        // below, would have no description to show.
        e.LiberarQueryCodcor();
        EXPECT_EQ(e.qryCor.recordCount(), 2);
        e.qryPedvendaIT.fieldByName(QStringLiteral("COR")).setValue(QStringLiteral("VM"));
        EXPECT_EQ(e.qryPedvendaIT.fieldByName(QStringLiteral("DescricaoCor")).asString(), QStringLiteral("Vermelho"));
        // Back to an ordinary order for the editor built at the end of the test.
        sistema.sistema.clear();
    }
    // no colours and no specifications: their columns go
    Executar(QStringLiteral("delete from CORPROD"));
    Executar(QStringLiteral("delete from COR"));
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("UsarEspecificacaoProduto", "N"));
    // A new editor is needed, because the columns are chosen while it is being built.
    TEdicaoPedVenda e(nullptr);
    for (const QString &c : e.dbgItens->selected())
        for (const char *fora : {"COR", "DescricaoCor", "NUMESP", "Especificacao"})
            EXPECT_NE(c.section(u'\t', 0, 0).compare(QString::fromUtf8(fora), Qt::CaseInsensitive), 0) << fora;
}

// "Mostrar estoque": the item's stock in the order's place, with the resupply and the purchases
// to receive, "Disponível" hidden; unticked, the window closes; ticked again, the same window
// comes back refreshed. A product without stock limits nor purchases shows zeros.
TEST_F(PedVendaNoBanco, EstoqueDoItemNoLocalDoPedido)
{
    // The two places hold different stock, and only 001 has a resupply level and a purchase to
    // receive, so the figures tell which place was read.
    Executar(QStringLiteral("insert into ESTOQUE (LOCAL, NUMREF, ESTINST) values ('001', 10, 50), ('002', 10, 7)"));
    Executar(QStringLiteral("insert into Estloc (LOCAL, NUMREF, RESSUP) values ('001', 10, 12)"));
    Executar(QStringLiteral("insert into PEDVENDA (NUMPED, CLIENTE, LOCAL, SITPED) values (1, 7, '001', 'A'), (2, 7, '001', 'B'), "
                            "(3, 7, '002', 'A')"));
    // These sales orders hold 8, 5 and 1 of the product. None of the three figures checked below
    // is reduced by them: stock stays at 50.
    Executar(QStringLiteral("insert into PEDVENDAIT (NUMPED, NUMREF, QTDE) values (1, 10, 8), (2, 10, 5), (3, 10, 1)"));
    Executar(QStringLiteral("insert into PEDIDO (NUMPED, FORNECEDOR, LOCAL) values (1, 500, '001')"));
    Executar(QStringLiteral("insert into PEDIDOIT (NUMPED, NUMREF, QTDE) values (1, 10, 6)"));
    TEdicaoPedVenda e(nullptr);
    e.btnIncluirClick();
    e.TabelaEdicao.fieldByName(QStringLiteral("LOCAL")).setValue(QStringLiteral("001"));
    // not ticked: no window
    Item(e, 10, 1, 10);
    // The window is made when the option is first ticked, not with the editor, so the pointer is
    // null until then.
    EXPECT_EQ(e.JanelaEstoqueDisponivel, nullptr);
    ASSERT_NE(e.itmMostrarEstoque, nullptr);
    e.itmMostrarEstoque->trigger();
    ASSERT_NE(e.JanelaEstoqueDisponivel, nullptr);
    // The reference stays valid through the ticks below, because unticking hides the window
    // without destroying it.
    TEdicaoDocFinanceiroMostrarEstoque &j = *e.JanelaEstoqueDisponivel;
    EXPECT_TRUE(j.isVisible());
    EXPECT_EQ(j.edtEstoque->text(), QStringLiteral("50,000"));
    EXPECT_EQ(j.edtRessuprimento->text(), QStringLiteral("12,000"));
    EXPECT_EQ(j.edtPedidoPendente->text(), QStringLiteral("6,000"));
    EXPECT_TRUE(j.edtDisponivel->isHidden());
    EXPECT_TRUE(j.lblDisponivel->isHidden());
    EXPECT_EQ(j.size(), QSize(132, 182));
    // the order's place moves the window
    e.TabelaEdicao.fieldByName(QStringLiteral("LOCAL")).setValue(QStringLiteral("002"));
    // The change of LOCAL alone refreshes the open window. Place 002 has 7 in stock and no row for
    // resupply or purchases, which read as zero.
    EXPECT_EQ(j.edtEstoque->text(), QStringLiteral("7,000"));
    EXPECT_EQ(j.edtRessuprimento->text(), QStringLiteral("0,000"));
    EXPECT_EQ(j.edtPedidoPendente->text(), QStringLiteral("0,000"));
    e.itmMostrarEstoque->trigger();
    EXPECT_FALSE(j.isVisible());
    // Changed while the window is hidden: showing 9,000 afterwards proves that the figures are
    // read again, not kept from before.
    Executar(QStringLiteral("update ESTOQUE set ESTINST = 9 where LOCAL = '002'"));
    e.itmMostrarEstoque->trigger();
    EXPECT_EQ(e.JanelaEstoqueDisponivel, &j) << "the window made once is shown again";
    EXPECT_TRUE(j.isVisible());
    EXPECT_EQ(j.edtEstoque->text(), QStringLiteral("9,000"));
    // an inactive product has no stock
    Executar(QStringLiteral("update REF set INATIVO = 'S' where NUMREF = 10"));
    // Going back to 001 makes the window read again. An inactive product loses its stock figure,
    // while the resupply level of 12 is still shown.
    e.TabelaEdicao.fieldByName(QStringLiteral("LOCAL")).setValue(QStringLiteral("001"));
    EXPECT_EQ(j.edtEstoque->text(), QStringLiteral("0,000"));
    EXPECT_EQ(j.edtRessuprimento->text(), QStringLiteral("12,000"));
}

// The characteristics the company uses on orders become the items' columns before the quantity,
// "Exibir" ones read-only; a characteristic bound to other groups is stepped over for the item's
// product; the item's colour prices it by the characteristic price table; the value is saved.
TEST_F(PedVendaNoBanco, CaracteristicasDosItens)
{
    // The characteristics become real columns of the items table, so they must exist before the
    // editor opens its item query.
    Executar(QStringLiteral("alter table PEDVENDAIT add Medida int"));
    Executar(QStringLiteral("alter table PEDVENDAIT add Acabamento varchar(10)"));
    // One row for each way of use: "Editar" and "Exibir" give a column, "Ocultar" and "Não usar"
    // do not.
    Executar(QStringLiteral("insert into [Características] ([idCaracterísticas], Nome, Tipo, Tamanho, Decimais, Ordem, [Pedido de venda], "
                            "[CalcPreço]) values (1, 'Medida', 'I', 4, 0, 1, 'Editar', 'N'), (2, 'Acabamento', 'C', 10, 0, 2, 'Exibir', 'N'), "
                            "(3, 'Oculta', 'C', 10, 0, 3, 'Ocultar', 'N'), (4, 'Nenhuma', 'C', 10, 0, 4, 'Não usar', 'N')"));
    // The group is matched by its beginning. Product 10 is of group G1, which starts with "G" but
    // not with "G9", so Medida applies to it and Acabamento does not.
    Executar(QStringLiteral("insert into CaracGrupo ([idCaracterísticas], Grupo) values (1, 'G'), (2, 'G9')"));
    Executar(QStringLiteral("insert into COR ([Código], [Descrição]) values ('AZ', 'Azul')"));
    Executar(QStringLiteral("insert into [Preço] (Produto, COR, Preco) values (10, 'AZ', 77)"));
    TEdicaoPedVenda e(nullptr);
    QStringList campos;
    for (const QString &c : e.dbgItens->selected())
        campos << c.section(u'\t', 0, 0);
    const qsizetype medida = campos.indexOf(QStringLiteral("Medida")), qtde = campos.indexOf(QStringLiteral("QTDE"));
    ASSERT_GE(medida, 0) << campos.join(u',').toStdString();
    EXPECT_LT(medida, qtde);
    EXPECT_TRUE(campos.contains(QStringLiteral("Acabamento")));
    EXPECT_FALSE(campos.contains(QStringLiteral("Oculta")));
    EXPECT_FALSE(campos.contains(QStringLiteral("Nenhuma")));
    EXPECT_TRUE(e.qryPedvendaIT.fieldByName(QStringLiteral("Acabamento")).readOnly());

    e.btnIncluirClick();
    e.qryPedvendaIT.append();
    e.qryPedvendaIT.fieldByName(QStringLiteral("COR")).setValue(QStringLiteral("AZ"));
    // The colour is already set when the product is chosen, so the price for product 10 in colour
    // AZ is found at this point.
    e.qryPedvendaIT.fieldByName(QStringLiteral("NUMREF")).setValue(10);
    EXPECT_DOUBLE_EQ(e.qryPedvendaIT.fieldByName(QStringLiteral("ValorBruto")).asFloat(), 77);
    e.qryPedvendaIT.fieldByName(QStringLiteral("Medida")).setValue(5);
    e.qryPedvendaIT.post();
    // product 10 is of group G1: "Acabamento" (G9 only) is stepped over, "Medida" (every group "G…") is not
    const int colunaAcabamento = int(campos.indexOf(QStringLiteral("Acabamento")));
    // Tries to stand on the column that does not apply to this product.
    e.dbgItens->setSelectedIndex(colunaAcabamento);
    // The grid moves on while pending events are handled, so they must run before the selected
    // column is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(e.dbgItens->selectedIndex(), colunaAcabamento + 1);
    e.dbgItens->setSelectedIndex(int(medida));
    QCoreApplication::processEvents();
    // The control case: a column that applies to the product keeps the selection.
    EXPECT_EQ(e.dbgItens->selectedIndex(), int(medida));

    Completar(e);
    const QString m = Gravar(e);
    ASSERT_TRUE(m.isEmpty()) << m.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select Medida from PEDVENDAIT")).toInt(), 5);
}

// A user program's answer to "Ao abrir tela de clientes em atraso", here the test's own.
class PedidoComProgramaDeAtraso : public TEdicaoPedVenda {
public:
    using TEdicaoPedVenda::TEdicaoPedVenda;
    // The answer the program will give. It is read at the moment the customer is chosen, so tests
    // set it after building the editor and before that choice.
    bool executar = false;
    // Keeps the customer passed on each call, which shows both that the program was asked and how
    // many times.
    QList<QVariant> clientes;
    // The base runs first for any event. For the overdue event, the first argument is the customer
    // and the second works both ways: it arrives false and carries the answer back, so it must be
    // written in the caller's list.
    void ExecutarEventoDeScript(const QString &evento, QVariantList *argumentos, bool atualizar) override
    {
        TEdicaoPedVenda::ExecutarEventoDeScript(evento, argumentos, atualizar);
        if (evento != u"AoAbrirTelaClientesEmAtraso" || !argumentos || argumentos->size() != 2)
            return;
        clientes << argumentos->at(0);
        EXPECT_FALSE(argumentos->at(1).toBool());
        (*argumentos)[1] = executar;
    }
};

// A customer chosen asks the user program; only when it says so and the company manages overdue
// customers, the overdue documents beyond the tolerance are shown, with a warning unless OK.
TEST_F(PedVendaNoBanco, ClienteEmAtrasoPeloProgramaDoUsuario)
{
    // The document fell due 20 days before the server's date, the clock the program uses, so it
    // stays overdue whatever day the test runs.
    Executar(QStringLiteral("insert into DOCREC (NUMINT, CLIENTE, DATAEMI, DATAVENC, VALOR, SITPGTO) values (1, 7, '%1', '%1', 100, 'P')")
                 .arg(ModuloDados->ObterDataServidor().addDays(-20).toString(QStringLiteral("yyyy-MM-dd 00:00:00"))));
    int mostradas = 0;
    int resposta = QDialog::Rejected;
    // Answers for the overdue window and rejects any other dialog without counting it. The answer
    // is captured by reference, so each case can change it.
    ui::ScopedModalRunner dialogo([&](QWidget *w) {
        if (w->objectName() != u"ConsultaClientesEmAtraso")
            return int(QDialog::Rejected);
        ++mostradas;
        EXPECT_FALSE(w->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->isVisibleTo(w));
        return resposta;
    });
    const QString aviso = QStringLiteral("Este cliente possui débitos em atraso");
    struct Caso {
        const char *nome;
        bool programa, gerenciar;
        int resposta;
        int mostradas;
        bool avisado;
    };
    // The window needs both the program's answer and the company's parameter; with either missing
    // it does not open. Once open, closing it without OK leads to the warning, and OK leads to
    // none.
    for (const Caso &c : {Caso{"no program", false, true, QDialog::Rejected, 0, false},
                          Caso{"not managed", true, false, QDialog::Rejected, 0, false},
                          Caso{"closed without OK", true, true, QDialog::Rejected, 1, true},
                          Caso{"OK", true, true, QDialog::Accepted, 1, false}}) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("GerenciarClientesEmAtraso", c.gerenciar ? "S" : "N"));
        mostradas = 0;
        resposta = c.resposta;
        // Clears the texts of the previous case, so the warning found below belongs to this one.
        presenter.shown.clear();
        PedidoComProgramaDeAtraso e(nullptr);
        e.executar = c.programa;
        e.btnIncluirClick();
        e.TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).setValue(7);
        // The program is asked once in each case, even where the company does not manage overdue
        // customers: the parameter is applied to the answer.
        EXPECT_EQ(e.clientes, QList<QVariant>{7});
        EXPECT_EQ(mostradas, c.mostradas);
        EXPECT_EQ(presenter.texts().contains(aviso), c.avisado) << presenter.texts().join(u'\n').toStdString();
    }
}

// The warning's release is logged by the order's save, inside its transaction: a save that rolls
// back leaves no log row, the next one writes it with the order's number and the release is done.
TEST_F(PedVendaNoBanco, AvisoDeAtrasoRegistradoNaGravacaoDoPedido)
{
    Executar(QStringLiteral("insert into DOCREC (NUMINT, CLIENTE, DATAEMI, DATAVENC, VALOR, SITPGTO) values (1, 7, '%1', '%1', 100, 'P')")
                 .arg(ModuloDados->ObterDataServidor().addDays(-20).toString(QStringLiteral("yyyy-MM-dd 00:00:00"))));
    // Both conditions must hold for a release to exist: this parameter and the program's answer
    // set below.
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("GerenciarClientesEmAtraso", "S"));
    // Accepting the overdue window stands for the operator who goes on with the order, which is
    // what creates the release.
    ui::ScopedModalRunner dialogo([](QWidget *w) { return w->objectName() == u"ConsultaClientesEmAtraso" ? int(QDialog::Accepted) : int(QDialog::Rejected); });
    // Counts the log rows of a warned release for customer 7, whatever the order number at the end
    // of the reason.
    const auto registros = [] {
        return Valor(QStringLiteral("select count(*) from RegAutorizacao where Direito = 'ClienteEmAtrasoLiberado' and Autorizado = 'S' "
                                    "and Motivo like 'Cliente 7 avisado, PEDVENDA %'"))
            .toInt();
    };
    PedidoComProgramaDeAtraso e(nullptr);
    e.executar = true;
    e.btnIncluirClick();
    Item(e, 10, 1, 100);
    Completar(e);
    // The release is created when Completar sets the customer and waits in the editor until a
    // save; nothing is logged yet.
    ASSERT_TRUE(e.LiberacaoDeAtraso.Liberacao().has_value());
    EXPECT_TRUE(e.LiberacaoDeAtraso.Liberacao()->Aviso);
    EXPECT_EQ(e.LiberacaoDeAtraso.Liberacao()->Operador, ModuloDados->ObterNomeOperador());
    e.DesabilitarAgregadosDoPedido();
    // Forces a mismatch with the item sum, which is detected inside the save's transaction, so the
    // log row has to be undone with the order.
    e.TabelaEdicao.fieldByName(QStringLiteral("TOTITENS")).setValue(100.5);
    e.ReabilitarAgregadosDoPedido();
    EXPECT_FALSE(Gravar(e).isEmpty());
    EXPECT_EQ(registros(), 0);
    e.DesabilitarAgregadosDoPedido();
    e.TabelaEdicao.fieldByName(QStringLiteral("TOTITENS")).setValue(100.0);
    e.ReabilitarAgregadosDoPedido();
    // The release survived the failed save, so correcting the total is enough: the customer is not
    // chosen again.
    const QString m = Gravar(e);
    ASSERT_TRUE(m.isEmpty()) << m.toStdString();
    const int numero = e.TabelaEdicao.fieldByName(QStringLiteral("NUMPED")).asInteger();
    EXPECT_EQ(registros(), 1);
    // The reason ends with the order's number, so the row has to be written once that number is
    // known.
    EXPECT_EQ(Valor(QStringLiteral("select Motivo from RegAutorizacao where Direito = 'ClienteEmAtrasoLiberado'")).toString(),
              QStringLiteral("Cliente 7 avisado, PEDVENDA %1").arg(numero));
    // done with the commit: the order's next save has nothing to log
    EXPECT_FALSE(e.LiberacaoDeAtraso.Liberacao().has_value());
}

// Adds quote 5 to the customer and product of the base. The tests open the approval window, list
// the quote with Pesquisar, and replace MostrarEditor, which receives the editor already filled
// from the quote. What the hook returns decides whether btnAplicarClick counts it as approved.
class AprovacaoNoBanco : public PedVendaNoBanco {
protected:
    // A quote under analysis issued `dias` ago: two items, an instalment and a seller.
    int Orcamento(int dias)
    {
        const QDate hoje = ModuloDados->ObterDataServidor();
        // the form the program writes its dates in
        const QString emissao = hoje.addDays(-dias).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        // The figures agree with each other: items 2 x 20 + 3 x 20 make 100, and instalments 40 +
        // 60 make 100. They need to, since the save checks both sums. SITORC 'E' means under
        // analysis, and the delivery term is 4 days.
        Executar(QStringLiteral("insert into [Orçamento] (NUMORC, CLIENTE, OPERACAO, LOCAL, DATAEMI, PRAZOENTREGA, SITORC, BASEVENC, "
                                "TOTITENS, VALORLCTO, VALOR, DATAVENC) values (5, 7, 'V1', '001', '%1', 4, 'E', '1', 100, 100, 40, '%2')")
                     .arg(emissao, hoje.addDays(-dias + 30).toString(Qt::ISODate)));
        Executar(QStringLiteral("insert into [Orçamentoit] (NUMORC, NUMREF, QTDE, VALORVENDA, COMPLEMENTO) values "
                                "(5, 10, 2, 20, 'azul'), (5, 10, 3, 20, null)"));
        Executar(QStringLiteral("insert into [OrçamentoVC] (NUMORC, DATAVENC, VALOR) values (5, '%1', 60)")
                     .arg(hoje.addDays(-dias + 60).toString(Qt::ISODate)));
        Executar(QStringLiteral("insert into [OrçamentoVnd] (NUMORC, Vendedor, [Participação]) values (5, 7, 100)"));
        // the order's category is its product's
        Executar(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('1', 'Vendas')"));
        // Gives product 10 the category that the order will use. Cases that need another source
        // clear or replace it after calling Orcamento.
        Executar(QStringLiteral("update REF set CONTAEV = '1' where NUMREF = 10"));
        return 5;
    }
};

// The order's classification from the quote's products: the product's category, or its group's;
// a product without either leaves its share to the operator, never the mask's placeholder; a
// single category's own apportionment gives the cost centres.
TEST_F(AprovacaoNoBanco, ClassificacaoPelosProdutosDoOrcamento)
{
    // The preparo text holds statements separated by semicolons, run after the quote is inserted.
    // The expected lists are "account=value" texts.
    struct Caso {
        const char *nome;
        const char *preparo;
        QStringList categorias, centros;
    };
    // The quote is worth 100, so a single category shows as "1=100", and the VEN table of 60% and
    // 40% gives the two cost centres. In the "none" case the groups table is empty, so there is no
    // category to fall back on.
    const Caso casos[] = {
        {"the product's", "update EVENTO set Rateio = null", {"1=100"}, {}},
        {"the group's", "update REF set CONTAEV = null; insert into TIPREF (TIPREF, DESCTIPO, CONTAEV) values ('G1', 'Grupo', '1')",
         {"1=100"}, {}},
        {"none", "update REF set CONTAEV = null", {}, {}},
        {"with its apportionment",
         "update EVENTO set Rateio = 'VEN'; insert into RatPorcentuais ([Código], [Centro de Custos], Porcentual) values "
         "('VEN', 'ADM', 60), ('VEN', 'VND', 40)",
         {"1=100"}, {"ADM=60", "VND=40"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one database, so the rows of the previous one go first. The product's
        // category is set again by Orcamento, not here.
        for (const char *tabela : {"[Orçamento]", "[Orçamentoit]", "[OrçamentoVC]", "[OrçamentoVnd]", "EVENTO", "TIPREF", "RatPorcentuais"})
            Executar(QStringLiteral("delete from ") + QString::fromUtf8(tabela));
        Orcamento(0);
        for (const QString &sql : QString::fromUtf8(c.preparo).split(u';'))
            Executar(sql.trimmed());
        TMontarAprovacaoOrcamento janela(nullptr);
        janela.Pesquisar(QString());
        ASSERT_EQ(janela.qryOrcamento().recordCount(), 1);
        QStringList categorias, centros;
        // The hook reads the splits as the operator would find them and returns false, so no order
        // is saved.
        janela.MostrarEditor = [&](TEdicaoPedVenda &e) {
            const auto linhas = [](db::Dataset &d, const char *conta) {
                // Walks the dataset from its first row, so the expected lists depend on the order
                // of the rows.
                QStringList l;
                for (d.first(); !d.eof(); d.next())
                    l << d.fieldByName(QString::fromLatin1(conta)).asString() + u'=' + QString::number(d.fieldByName(QStringLiteral("VALOR")).asFloat());
                return l;
            };
            categorias = linhas(e.qryPedvendaEV, "CONTAEV");
            centros = linhas(e.qryPedvendaCC, "CONTACC");
            return false;
        };
        janela.btnAplicarClick();
        EXPECT_EQ(categorias, c.categorias);
        EXPECT_EQ(centros, c.centros);
    }
}

// The whole approval: a cancelled attempt, then a successful one with the same window. The order
// and the quote's new situation are written together.
TEST_F(AprovacaoNoBanco, OrcamentoViraPedidoNaMesmaTransacao)
{
    // Issued ten days ago, so that dates moved with the emission can be told from dates that stay.
    const int orcamento = Orcamento(10);
    const QDate hoje = ModuloDados->ObterDataServidor();
    TMontarAprovacaoOrcamento janela(nullptr);
    EXPECT_TRUE(janela.qryOrcamento().isEmpty());
    // The starting date goes back 30 days to include a quote issued 10 days ago.
    janela.edtDe->setDate(hoje.addDays(-30));
    janela.Pesquisar(QString());
    ASSERT_EQ(janela.qryOrcamento().recordCount(), 1);

    // cancelling the editor leaves the quote under analysis
    janela.MostrarEditor = [](TEdicaoPedVenda &) { return false; };
    // The hook's false comes back from btnAplicarClick, and the quote and the orders table stay as
    // they were.
    EXPECT_FALSE(janela.btnAplicarClick());
    EXPECT_EQ(Valor(QStringLiteral("select SITORC from [Orçamento] where NUMORC=5")).toString(), QStringLiteral("E"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDVENDA")).toInt(), 0);

    int numero = 0;
    janela.MostrarEditor = [&](TEdicaoPedVenda &e) {
        EXPECT_TRUE(e.Aprovacao);
        EXPECT_TRUE(e.cbxRepetir->isHidden());
        EXPECT_DOUBLE_EQ(Num(e, "TOTITENS"), 100.00);
        EXPECT_DOUBLE_EQ(Num(e, "VALORLCTO"), 100.00);
        // dates counted from the emission move by the ten days
        EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("DATAVENC")).value().toDate(), hoje.addDays(30));
        e.qryPedvendaVC.first();
        EXPECT_EQ(e.qryPedvendaVC.fieldByName(QStringLiteral("DATAVENC")).value().toDate(), hoje.addDays(60));
        // Delivery does not move with the emission: 4 days after a date ten days ago is 6 days
        // ago.
        EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("ENTREGA")).value().toDate(), hoje.addDays(-10 + 4));
        EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("DATAEMI")).value().toDate(), hoje);
        // the cost centre is the operator's
        e.qryPedvendaCC.append();
        e.qryPedvendaCC.fieldByName(QStringLiteral("CONTACC")).setValue(QStringLiteral("1"));
        e.qryPedvendaCC.fieldByName(QStringLiteral("VALOR")).setValue(100.0);
        e.qryPedvendaCC.post();
        const QString m = Gravar(e);
        EXPECT_TRUE(m.isEmpty()) << m.toStdString();
        numero = e.TabelaEdicao.fieldByName(QStringLiteral("NUMPED")).asInteger();
        // True only when the save worked, so the window does not count a refused order as
        // approved.
        return m.isEmpty();
    };
    EXPECT_TRUE(janela.btnAplicarClick());
    ASSERT_GT(numero, 0);
    EXPECT_EQ(Valor(QStringLiteral("select SITORC from [Orçamento] where NUMORC=%1").arg(orcamento)).toString(), QStringLiteral("A"));
    // Each order item keeps the number of the quote it came from.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDVENDAIT where NUMPED=%1 and NUMORC=5").arg(numero)).toInt(), 2);
    // The first item's complement was "azul"; the second had none, so the order by Id_item
    // matters.
    EXPECT_EQ(Valor(QStringLiteral("select COMPLEMENT from PEDVENDAIT where NUMPED=%1 order by Id_item").arg(numero)).toString(),
              QStringLiteral("azul"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PedVendaVnd where NUMPED=%1 and Vendedor=7").arg(numero)).toInt(), 1);
    // the approved quote is no longer listed
    EXPECT_TRUE(janela.qryOrcamento().isEmpty());
}

// The quote's user fields go to the order's of the same name when both use them.
TEST_F(AprovacaoNoBanco, CamposExtrasDoOrcamentoNoPedido)
{
    // Both parameters are needed, one for the quote's fields and one for the order's.
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("UsarCamposExtrasOrçamento", "S"));
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("UsarCamposExtrasPedVenda", "S"));
    Executar(QStringLiteral("alter table [OrçamentoX] add Obra varchar(20)"));
    // A field that exists only on the quote has no place to go, and must not disturb the copy of
    // the other one.
    Executar(QStringLiteral("alter table [OrçamentoX] add SoDoOrcamento varchar(20)"));
    Executar(QStringLiteral("alter table PedVendaX add Obra varchar(20)"));
    Orcamento(0);
    // The extra fields live in a table of their own, tied to the quote by NUMORCX.
    Executar(QStringLiteral("insert into [OrçamentoX] (NUMORCX, Obra, SoDoOrcamento) values (5, 'Casa da praia', 'x')"));
    TMontarAprovacaoOrcamento janela(nullptr);
    janela.Pesquisar(QString());
    ASSERT_EQ(janela.qryOrcamento().recordCount(), 1);
    int numero = 0;
    janela.MostrarEditor = [&](TEdicaoPedVenda &e) {
        EXPECT_TRUE(e.qryPedVendaX.isActive());
        e.qryPedvendaCC.append();
        e.qryPedvendaCC.fieldByName(QStringLiteral("CONTACC")).setValue(QStringLiteral("1"));
        e.qryPedvendaCC.fieldByName(QStringLiteral("VALOR")).setValue(100.0);
        e.qryPedvendaCC.post();
        const QString m = Gravar(e);
        EXPECT_TRUE(m.isEmpty()) << m.toStdString();
        numero = e.TabelaEdicao.fieldByName(QStringLiteral("NUMPED")).asInteger();
        return m.isEmpty();
    };
    EXPECT_TRUE(janela.btnAplicarClick());
    ASSERT_GT(numero, 0);
    // Read from the table after the approval, so the copied value was saved with the order and not
    // merely shown.
    EXPECT_EQ(Valor(QStringLiteral("select Obra from PedVendaX where NUMPEDX=%1").arg(numero)).toString(), QStringLiteral("Casa da praia"));
}

// Each item's product specification (REFESP) is set while the list holds the product's own, and
// the list covers every product again afterwards, so every item shows its description; a company
// without product specifications copies none.
TEST_F(AprovacaoNoBanco, EspecificacoesDosItensPelaListaDoProduto)
{
    // Two products with one specification each, so a list narrowed to one product would lack the
    // description of the other.
    Executar(QStringLiteral("insert into REF (NUMREF, IDENT, TIPREF) values (11, 'Produto onze', 'G1')"));
    Executar(QStringLiteral("insert into REFESP (NUMREF, CLIENTE, Largura) values (10, null, 30), (11, null, 40)"));
    const int de10 = Valor(QStringLiteral("select NUMESP from REFESP where Largura = 30")).toInt();
    const int de11 = Valor(QStringLiteral("select NUMESP from REFESP where Largura = 40")).toInt();
    Orcamento(0);
    // The quantities 2 and 3 tell the two quote items apart; the second is moved to product 11.
    Executar(QStringLiteral("update [Orçamentoit] set NUMESP = %1 where QTDE = 2").arg(de10));
    Executar(QStringLiteral("update [Orçamentoit] set NUMREF = 11, NUMESP = %1 where QTDE = 3").arg(de11));
    for (const bool usar : {true, false}) {
        SCOPED_TRACE(usar);
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("UsarEspecificacaoProduto", usar ? "S" : "N"));
        TMontarAprovacaoOrcamento janela(nullptr);
        janela.Pesquisar(QString());
        ASSERT_EQ(janela.qryOrcamento().recordCount(), 1);
        QStringList numeros, descricoes;
        // Starts at -1 so that a hook that did not run is not taken for an empty list.
        int listados = -1;
        janela.MostrarEditor = [&](TEdicaoPedVenda &e) {
            // Walks the items after the copy is finished. The descriptions are looked up at this
            // moment, so both products must be in the list again.
            for (e.qryPedvendaIT.first(); !e.qryPedvendaIT.eof(); e.qryPedvendaIT.next()) {
                numeros << e.qryPedvendaIT.fieldByName(QStringLiteral("NUMESP")).asString();
                descricoes << e.qryPedvendaIT.fieldByName(QStringLiteral("Especificacao")).asString();
            }
            listados = e.qryREFESP.isActive() ? e.qryREFESP.recordCount() : 0;
            return false;
        };
        // The hook returns false, so the quote stays under analysis and the second pass of the
        // loop can list it again.
        EXPECT_FALSE(janela.btnAplicarClick());
        if (usar) {
            EXPECT_EQ(numeros, (QStringList{QString::number(de10), QString::number(de11)}));
            EXPECT_EQ(descricoes, (QStringList{QStringLiteral("; Largura=30.0000"), QStringLiteral("; Largura=40.0000")}));
            EXPECT_EQ(listados, 2) << "every product's REFESP rows again";
        } else {
            // With the parameter off, the numbers stored on the quote stay there and the order's
            // items are left without one.
            EXPECT_EQ(numeros, (QStringList{QString(), QString()}));
        }
    }
}

// Marking the quote is part of the order's save, so both happen or neither does, and a quote that
// is already approved stops the save.
TEST_F(AprovacaoNoBanco, UmOrcamentoAprovadoUmaSoVezESemPedidoNaFalha)
{
    Orcamento(0);
    TMontarAprovacaoOrcamento janela(nullptr);
    janela.Pesquisar(QString());
    ASSERT_EQ(janela.qryOrcamento().recordCount(), 1);
    // Adds the cost centre the quote cannot supply, so the saves below are not refused earlier for
    // lacking it.
    const auto completarCentro = [](TEdicaoPedVenda &e) {
        e.qryPedvendaCC.append();
        e.qryPedvendaCC.fieldByName(QStringLiteral("CONTACC")).setValue(QStringLiteral("1"));
        e.qryPedvendaCC.fieldByName(QStringLiteral("VALOR")).setValue(100.0);
        e.qryPedvendaCC.post();
    };
    // a failure after the quote was marked leaves no order and the quote under analysis
    janela.MostrarEditor = [&](TEdicaoPedVenda &e) {
        completarCentro(e);
        // The window's own callback, which marks the quote, is copied before being replaced. The
        // new one runs it and then fails, which puts the error after the mark and still inside the
        // transaction. The copy is captured by value because the member is being overwritten.
        auto marcar = e.AoGravarNaTransacao;
        e.AoGravarNaTransacao = [marcar] {
            marcar();
            throw EErro(QStringLiteral("falha simulada"));
        };
        // The error raised in the callback reaches the caller as the save's message.
        EXPECT_EQ(Gravar(e), QStringLiteral("falha simulada"));
        return false;
    };
    janela.btnAplicarClick();
    // The situation is 'E' again, so the mark was undone along with the order.
    EXPECT_EQ(Valor(QStringLiteral("select SITORC from [Orçamento] where NUMORC=5")).toString(), QStringLiteral("E"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDVENDA")).toInt(), 0);
    // another desk approves it while this one has the editor open: this save is refused
    janela.MostrarEditor = [&](TEdicaoPedVenda &e) {
        completarCentro(e);
        // The quote was under analysis when the editor opened, so the situation must be tested at
        // the save and not just when listing.
        Executar(QStringLiteral("update [Orçamento] set SITORC='A' where NUMORC=5"));
        EXPECT_EQ(Gravar(e), QStringLiteral("O orçamento 5 já foi aprovado."));
        return false;
    };
    janela.btnAplicarClick();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDVENDA")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDVENDAIT")).toInt(), 0);
}

// The form can be opened by name, with its arguments as a list, from code that does not know its
// class.
TEST_F(PedVendaNoBanco, CriadoPorNomeParaUmPedido)
{
    int numero = 0;
    {
        // The first editor is closed by this block before the form is created for the same order.
        TEdicaoPedVenda e(nullptr);
        e.btnIncluirClick();
        Item(e, 10, 1, 100);
        Completar(e);
        ASSERT_TRUE(Gravar(e).isEmpty());
        numero = e.TabelaEdicao.fieldByName(QStringLiteral("NUMPED")).asInteger();
    }
    // Registers the form's name; it must come before the creation by name below.
    RegistrarEdicaoPedVendaNoMenu();
    std::unique_ptr<QWidget> w(CriarFormPorNome(QStringLiteral("EdicaoPedVenda"), nullptr, {true, numero}, 2));
    // Creation returns a plain widget, so the cast both checks the type and gives access to the
    // order. The unique_ptr keeps the ownership.
    auto *e = qobject_cast<TEdicaoPedVenda *>(w.get());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("NUMPED")).asInteger(), numero);
    EXPECT_EQ(e->btnAplicar->text(), QStringLiteral("OK"));
    // Opened for one order, the form does not let another number be typed.
    EXPECT_FALSE(e->edtNumped->isEnabled());
}

// A run collects the orders it prints; only a job that printed asks, and Yes records "J" for
// the orders still waiting; No, a failed job and a reprint record nothing.
// The printouts' and the listings' own layouts: each document with its number, its items and its
// totals; a closed order with a balance reads "Baixado".
TEST_F(PedVendaNoBanco, LeiautesDasImpressoes)
{
    Executar(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC) values ('001', 'Matriz')"));
    // Items come to 2 x 5 + 1 x 10 = 20, and the IPI to 2 x 0.5 = 1. The printed total of 18 is
    // the quote's VALORLCTO, which is stored here with the discount of 2 already taken.
    Executar(QStringLiteral("insert into [Orçamento] (NUMORC, CLIENTE, LOCAL, SITIMP, SITORC, DESCONTO, VALORLCTO) values "
                            "(1, 7, '001', 'I', 'A', 2, 18)"));
    Executar(QStringLiteral("insert into [Orçamentoit] (NUMORC, NUMREF, QTDE, VALORVENDA, IPI) values (1, 10, 2, 5, 0.5), (1, 10, 1, 10, 0)"));
    // The order has the same items plus a freight of 3, with 23 stored as its value. Its situation
    // 'S' is the closed one with a balance.
    Executar(QStringLiteral("insert into PEDVENDA (NUMPED, CLIENTE, LOCAL, SITIMP, SITPED, FRETE, VALORLCTO) values "
                            "(1, 7, '001', 'I', 'S', 3, 23)"));
    Executar(QStringLiteral("insert into PEDVENDAIT (NUMPED, NUMREF, QTDE, VALORVENDA, IPI) values (1, 10, 2, 5, 0.5), (1, 10, 1, 10, 0)"));
    TImpressaoOrcamento orcamentos(nullptr);
    TImpressaoPedVenda pedidos(nullptr);
    TRelacaoOrcamento relacao(nullptr, false);
    TRelacaoPedVenda relacaoDePedidos(nullptr, false);
    // Names and expected texts are paired by position, so a memo added to one list needs its text
    // at the same place in the other.
    const struct {
        TRelatorioBase *janela;
        QStringList memos, esperados;
    } casos[] = {
        {&orcamentos, {"memTitulo", "DetQuantidade", "SumTotal", "SumIPI", "memTotal"}, {"ORÇAMENTO: 1", "2", "20,00", "1,00", "18,00"}},
        {&pedidos, {"memTitulo", "memFrete", "SumTotal", "memTotal"}, {"PEDIDO DE VENDA: 1", "3,00", "20,00", "23,00"}},
        {&relacao, {"memOrcamento", "memSituacao", "DetIdentificacao"}, {"Orçamento: 1", "Situação: Aprovado", "Produto dez"}},
        {&relacaoDePedidos, {"memPedido", "memSituacao", "DetIdentificacao", "memFrete"}, {"Pedido: 1", "Situação: Baixado", "Produto dez", "Frete: 3,00"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.janela->windowTitle().toStdString());
        // A null result means that no preview was made; the messages shown are then printed as the
        // reason.
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(c.janela->Visualizar());
        ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
        QStringList lidos;
        for (const QString &m : c.memos)
            lidos << testsupport::textos(tela->Preparado(), m).value(0);
        EXPECT_EQ(lidos, c.esperados);
    }
}

// The order listing: an item served by two invoices is listed twice, each time with its invoice,
// one not invoiced once with no invoice; the totals count every row; the categories and cost
// centres side by side with their descriptions, as many rows as the longer list.
TEST_F(PedVendaNoBanco, ListagemComAsNotasDosItensEAsDescricoes)
{
    Executar(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC) values ('001', 'Matriz')"));
    Executar(QStringLiteral("insert into PEDVENDA (NUMPED, CLIENTE, LOCAL, SITIMP, SITPED, VALORLCTO) values (1, 7, '001', 'I', 'A', 30)"));
    Executar(QStringLiteral("insert into REF (NUMREF, IDENT, TIPREF) values (11, 'Produto onze', 'G1')"));
    // The item of product 10 will have two invoices and that of product 11 none.
    Executar(QStringLiteral("insert into PEDVENDAIT (Id_item, NUMPED, NUMREF, QTDE, VALORVENDA) values (1, 1, 10, 2, 5), (2, 1, 11, 4, 5)"));
    Executar(QStringLiteral("insert into DOCREC (NUMINT, CODDOC, NUMDOC, SERDOC, DATAEMI, DATSAI) values "
                            "(71, 'NF', 501, '1', '2026-03-02', '2026-03-03'), (72, 'NF', 502, '1', '2026-03-05', '2026-03-06')"));
    // Each invoice line points to the sales order by PEDIDO and to the product by NUMREF, which is
    // how it finds its item.
    Executar(QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, PEDIDO) values (71, 10, 1, 5, 1), (72, 10, 1, 4.5, 1)"));
    Executar(QString::fromUtf8("insert into EVENTO (CONTAEV, DESCEVENTO) values ('1.01', 'Vendas à vista')"));
    Executar(QString::fromUtf8("insert into LCBA9 (CONTACC, A09_DESCST) values ('CC1', 'Comercial')"));
    Executar(QString::fromUtf8("insert into EVENTO (CONTAEV, DESCEVENTO) values ('1.02', 'Serviços')"));
    Executar(QString::fromUtf8("insert into LCBA9 (CONTACC, A09_DESCST) values ('CC2', 'Oficina')"));
    // side by side: order 1 has more categories, order 2 more cost centres
    Executar(QStringLiteral("insert into PEDVENDA (NUMPED, CLIENTE, LOCAL, SITIMP, SITPED, VALORLCTO) values (2, 7, '001', 'I', 'A', 10)"));
    // Order 1 has two categories and one cost centre, order 2 one category and two cost centres,
    // so each list is once the longer one and once the one filled with blanks.
    Executar(QStringLiteral("insert into PEDVENDAEV (NUMPED, CONTAEV, VALOR) values (1, '1.01', 20), (1, '1.02', 10), (2, '1.02', 10)"));
    Executar(QStringLiteral("insert into PEDVENDACC (NUMPED, CONTACC, VALOR) values (1, 'CC1', 30), (2, 'CC1', 4), (2, 'CC2', 6)"));
    TRelacaoPedVenda listagem(nullptr, true);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(listagem.Visualizar());
    ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
    // The rows appear as invoice 501, invoice 502 and the item without invoice. The quantity of
    // the first item is counted on both of its rows: 2 + 2 + 4 gives 8.
    const struct {
        const char *memo;
        QStringList textos;
    } casos[] = {
        {"DetIdentificacao", {"Produto dez", "Produto dez", "Produto onze"}},
        {"DetNumdoc", {"501", "502", ""}},
        {"DetDataNota", {"02/03/2026", "05/03/2026", ""}},
        {"DetValorNota", {"5,00", "4,50", ""}},
        {"DetEntradaNota", {"03/03/2026", "06/03/2026", ""}},
        {"memSomaQtde", {"Qtde pedida: 8"}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QString::fromLatin1(c.memo)), c.textos) << c.memo;
    // without an order chosen the orders come in the engine's natural order: each order's rows
    // are checked as a block, in whichever order the two were printed
    const struct {
        const char *memo;
        // The texts of each order separately; an empty text marks the row where the shorter list
        // has ended.
        QStringList doPrimeiro, doSegundo;
    } ladoALado[] = {
        {"DetCategoria", {"1.01", "1.02"}, {"1.02", ""}},
        {"DetDescricaoEv", {QString::fromUtf8("Vendas à vista"), QString::fromUtf8("Serviços")}, {QString::fromUtf8("Serviços"), ""}},
        {"DetValorEv", {"20,00", "10,00"}, {"10,00", ""}},
        {"DetCentro", {"CC1", ""}, {"CC1", "CC2"}},
        {"DetDescricaoCc", {"Comercial", ""}, {"Comercial", "Oficina"}},
        {"DetValorCc", {"30,00", ""}, {"4,00", "6,00"}},
    };
    // Category 1.01 belongs to order 1 alone, so finding it first tells that order 1 was printed
    // first.
    const bool primeiroAntes = testsupport::textos(tela->Preparado(), QStringLiteral("DetCategoria")).value(0) == u"1.01";
    for (const auto &c : ladoALado)
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QString::fromLatin1(c.memo)),
                  primeiroAntes ? c.doPrimeiro + c.doSegundo : c.doSegundo + c.doPrimeiro)
            << c.memo;
}

TEST_F(PedVendaNoBanco, ImpressaoRegistraSoAposUmTrabalhoImpresso)
{
    Executar(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC) values ('001', 'Matriz')"));
    // Orders 1 and 2 wait to be printed with 'I', order 3 is recorded as printed with 'J', and
    // order 4 has 'N', which neither a first run nor a reprint may change.
    Executar(QStringLiteral("insert into PEDVENDA (NUMPED, CLIENTE, LOCAL, SITIMP) values (1, 7, '001', 'I'), (2, 7, '001', 'I'), "
                            "(3, 7, '001', 'J'), (4, 7, '001', 'N')"));
    // Gives the four situations in one text, so a change in an order that should be untouched also
    // shows.
    const auto situacoes = [] {
        QStringList s;
        for (int i = 1; i <= 4; ++i)
            s << Valor(QStringLiteral("select SITIMP from PEDVENDA where NUMPED = %1").arg(i)).toString();
        return s.join(u',');
    };
    TImpressaoPedVenda janela(nullptr);
    EXPECT_FALSE(janela.cbxReimpressao->isChecked());
    // Runs the steps of a print without a printer, in the order they need: the screen, its
    // parameters, the data, and then the calls before and after the job. The numbers are copied
    // before AposImprimir, and ok says whether the job printed.
    const auto imprimir = [&](bool ok) {
        janela.TelaDeVisualizacao = janela.CriarTelaDeVisualizacao();
        janela.PrepararTelaDeVisualizacao();
        janela.PassarParametros();
        janela.AbrirDataSets();
        janela.AntesDeImprimir();
        const QList<int> numeros = janela.NumerosImpressos;
        janela.AposImprimir(ok);
        janela.EncerrarTelaDeVisualizacao();
        return numeros;
    };
    // The job printed and the question was answered No, so the situations stay as they were.
    presenter.answers = {ui::ModalResult::No};
    EXPECT_EQ(imprimir(true), (QList<int>{1, 2}));
    EXPECT_EQ(situacoes(), QStringLiteral("I,I,J,N"));
    presenter.answers = {ui::ModalResult::Yes};
    imprimir(false);
    EXPECT_EQ(situacoes(), QStringLiteral("I,I,J,N"));
    // The failed job did not ask: the Yes is still in the queue and serves the next run.
    EXPECT_EQ(presenter.answers.size(), 1);
    imprimir(true);
    // Orders 1 and 2 are recorded; 3 and 4 were not part of the run.
    EXPECT_EQ(situacoes(), QStringLiteral("J,J,J,N"));
    // a reprint lists the printed ones and records nothing
    janela.cbxReimpressao->setChecked(true);
    presenter.answers = {ui::ModalResult::Yes};
    // A reprint collects no numbers, so there is nothing to record and no question; the answer
    // stays in the queue.
    EXPECT_TRUE(imprimir(true).isEmpty());
    EXPECT_EQ(presenter.answers.size(), 1);
    // an order another desk recorded meanwhile is not written again
    Executar(QStringLiteral("update PEDVENDA set SITIMP='N' where NUMPED = 1"));
    // Called with a number that is no longer waiting: order 1 keeps the 'N' written meanwhile, so
    // the situation is tested at the moment of writing.
    RegistrarImpressaoDosPedidos({1, 2});
    EXPECT_EQ(situacoes(), QStringLiteral("N,J,J,N"));
}

// The quote printout: what waits is printed, recorded only on Yes after a job that printed; a
// quote without a customer row is not printed; the items carry their specification's text.
TEST_F(PedVendaNoBanco, ImpressaoDeOrcamentosRegistraSoAposUmTrabalhoImpresso)
{
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("UsarEspecificacaoProduto", "S"));
    Executar(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC) values ('001', 'Matriz')"));
    // Quotes 1 and 2 are the ones to print. Quote 5 also waits, but its customer 99 does not
    // exist, so it must keep its 'I' to the end.
    Executar(QStringLiteral("insert into [Orçamento] (NUMORC, CLIENTE, LOCAL, SITIMP) values (1, 7, '001', 'I'), (2, 7, '001', 'I'), "
                            "(3, 7, '001', 'J'), (4, 7, '001', 'N'), (5, 99, '001', 'I')"));
    Executar(QStringLiteral("insert into REFESP (NUMREF, Largura) values (10, 30)"));
    const int especificacao = Valor(QStringLiteral("select NUMESP from REFESP")).toInt();
    // One item with a specification and one without, to see the filled and the empty text.
    Executar(QStringLiteral("insert into [Orçamentoit] (NUMORC, NUMREF, QTDE, VALORVENDA, NUMESP) values (1, 10, 2, 5, %1), (1, 10, 1, 5, null)")
                 .arg(especificacao));
    const auto situacoes = [] {
        QStringList s;
        for (int i = 1; i <= 5; ++i)
            s << Valor(QStringLiteral("select SITIMP from [Orçamento] where NUMORC = %1").arg(i)).toString();
        return s.join(u',');
    };
    TImpressaoOrcamento janela(nullptr);
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Impressão de orçamentos"));
    EXPECT_FALSE(janela.cbxReimpressao->isChecked());
    QStringList especificacoes;
    // The same steps as in the order printout, with the item texts read while the datasets are
    // open, before the screen is closed.
    const auto imprimir = [&](bool ok) {
        janela.TelaDeVisualizacao = janela.CriarTelaDeVisualizacao();
        janela.PrepararTelaDeVisualizacao();
        janela.PassarParametros();
        janela.AbrirDataSets();
        // The preview is held by its base type; this window creates this concrete one, which gives
        // access to the datasets.
        auto *tela = static_cast<TImpressaoOrcamentoVisualizacao *>(janela.TelaDeVisualizacao);
        especificacoes.clear();
        // The items follow the current quote, so the cursor goes to quote 1 before they are read.
        if (tela->Orcamentos.locate(QStringLiteral("NUMORC"), 1))
            for (tela->Itens->first(); !tela->Itens->eof(); tela->Itens->next())
                especificacoes << tela->Itens->fieldByName(QStringLiteral("Especificação")).asString();
        janela.AntesDeImprimir();
        QList<int> numeros = janela.NumerosImpressos;
        // The order in which the quotes are read is not part of this check, so the numbers are
        // sorted before the comparison.
        std::sort(numeros.begin(), numeros.end());
        janela.AposImprimir(ok);
        janela.EncerrarTelaDeVisualizacao();
        return numeros;
    };
    presenter.answers = {ui::ModalResult::No};
    EXPECT_EQ(imprimir(true), (QList<int>{1, 2}));
    EXPECT_EQ(especificacoes, (QStringList{QStringLiteral("; refesp.Largura=30.0000"), QString()}));
    EXPECT_EQ(situacoes(), QStringLiteral("I,I,J,N,I"));
    presenter.answers = {ui::ModalResult::Yes};
    // The job failed, so the Yes waits and is used by the next run.
    imprimir(false);
    EXPECT_EQ(situacoes(), QStringLiteral("I,I,J,N,I"));
    imprimir(true);
    EXPECT_EQ(situacoes(), QStringLiteral("J,J,J,N,I"));
    // The question gives the number of quotes in the run: two, without the one that lacks a
    // customer.
    EXPECT_TRUE(presenter.texts().contains(QStringLiteral("Foram impressos 2 Orcamentos. Você deseja registrar a impressão ?")));
    janela.cbxReimpressao->setChecked(true);
    presenter.answers = {ui::ModalResult::Yes};
    EXPECT_TRUE(imprimir(true).isEmpty());
    EXPECT_EQ(presenter.answers.size(), 1);
}

// What the printouts and the order listing give a model besides the document: the customer's
// contact channels and purchasing contact, the item's specification, the agreement and billing
// address, the order's categories, cost centres and deliveries.
TEST_F(PedVendaNoBanco, ImpressoesTrazemContatoEspecificacaoConvenioEClassificacao)
{
    // Contact channels belong to the general register, a different database from the one with the
    // quotes and orders.
    ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("update CADASTRO set FAX='3133', EMAIL='sete@x.br', PAGINAWEB='sete.br', "
                                                        "CELULAR='9999' where NUMCAD=7"),
                                         false, &ModuloDados->Geral));
    Executar(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC) values ('001', 'Matriz')"));
    // Two contacts in different sectors: only the one of "Compras" is to reach the printout.
    Executar(QStringLiteral("insert into CONTATOS (Numcad, Nome, Setor) values (7, 'Ana', 'Vendas'), (7, 'Bia', 'Compras')"));
    Executar(QStringLiteral("insert into REFESP (NUMREF, Largura) values (10, 30)"));
    const int especificacao = Valor(QStringLiteral("select NUMESP from REFESP")).toInt();
    Executar(QStringLiteral("insert into [Orçamento] (NUMORC, CLIENTE, LOCAL, SITIMP) values (1, 7, '001', 'I')"));
    Executar(QStringLiteral("insert into [Orçamentoit] (NUMORC, NUMREF, QTDE, VALORVENDA, NUMESP) values (1, 10, 2, 5, %1)").arg(especificacao));
    {
        TImpressaoOrcamento janela(nullptr);
        // The calls depend on one another: the screen is created and prepared, receives its
        // parameters, and then opens its data. EncerrarTelaDeVisualizacao ends each use, after the
        // last read through tela.
        janela.TelaDeVisualizacao = janela.CriarTelaDeVisualizacao();
        janela.PrepararTelaDeVisualizacao();
        janela.PassarParametros();
        janela.AbrirDataSets();
        auto *tela = static_cast<TImpressaoOrcamentoVisualizacao *>(janela.TelaDeVisualizacao);
        ASSERT_EQ(tela->Orcamentos.recordCount(), 1);
        for (const auto &[campo, valor] : {std::pair{"FAX", "3133"}, std::pair{"Celular", "9999"}, std::pair{"Email", "sete@x.br"},
                                           std::pair{"Paginaweb", "sete.br"}})
            EXPECT_EQ(tela->Orcamentos.fieldByName(QString::fromLatin1(campo)).asString(), QString::fromLatin1(valor)) << campo;
        ASSERT_TRUE(tela->Contatos->isActive());
        EXPECT_EQ(tela->Contatos->recordCount(), 1);
        EXPECT_EQ(tela->Contatos->fieldByName(QStringLiteral("Nome")).asString(), QStringLiteral("Bia"));
        ASSERT_TRUE(tela->Especificacao->isActive());
        // The specification dataset follows the current item, whose NUMESP points to the width of
        // 30.
        EXPECT_DOUBLE_EQ(tela->Especificacao->fieldByName(QStringLiteral("Largura")).asFloat(), 30);
        janela.EncerrarTelaDeVisualizacao();
    }

    Executar(QString::fromUtf8("insert into [Convênio] ([Número], Nome, [Observações], Desconto) values (5, 'Conv Cinco', 'Só à vista', 3)"));
    // The agreement is tied to the customer, not to the order, so it is written before the order
    // is read.
    Executar(QString::fromUtf8("update CLIENTE set [Convênio]=5, ENDCOB='Rua da Cobrança', CIDADECOB='Contagem', RAMO='Varejo' where CLIENTE=7"));
    Executar(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('3.1', 'Vendas')"));
    Executar(QStringLiteral("insert into LCBA9 (CONTACC, A09_DESCST) values ('01', 'Loja')"));
    Executar(QStringLiteral("insert into PEDVENDA (NUMPED, CLIENTE, LOCAL, SITIMP, SITPED) values (1, 7, '001', 'I', 'A')"));
    // Three items of the same product with two delivery dates, one of them shared, to see how
    // deliveries are grouped.
    Executar(QStringLiteral("insert into PEDVENDAIT (NUMPED, NUMREF, QTDE, VALORVENDA, NUMESP, ENTREGA) values "
                            "(1, 10, 2, 5, %1, '2026-03-01'), (1, 10, 3, 5, null, '2026-03-01'), (1, 10, 1, 5, null, '2026-04-01')")
                 .arg(especificacao));
    Executar(QStringLiteral("insert into PEDVENDAEV (NUMPED, CONTAEV, VALOR) values (1, '3.1', 30)"));
    Executar(QStringLiteral("insert into PEDVENDACC (NUMPED, CONTACC, VALOR) values (1, '01', 30)"));
    {
        TImpressaoPedVenda janela(nullptr);
        janela.TelaDeVisualizacao = janela.CriarTelaDeVisualizacao();
        janela.PrepararTelaDeVisualizacao();
        janela.PassarParametros();
        janela.AbrirDataSets();
        auto *tela = static_cast<TImpressaoPedVendaVisualizacao *>(janela.TelaDeVisualizacao);
        ASSERT_EQ(tela->Pedidos.recordCount(), 1);
        for (const auto &[campo, valor] : {std::pair{"Nome", "Conv Cinco"}, std::pair{"Observações do convênio", "Só à vista"},
                                           std::pair{"ENDCOB", "Rua da Cobrança"}, std::pair{"CIDADECOB", "Contagem"},
                                           std::pair{"Segmento de mercado", "Varejo"}, std::pair{"Email", "sete@x.br"}})
            EXPECT_EQ(tela->Pedidos.fieldByName(QString::fromUtf8(campo)).asString(), QString::fromUtf8(valor)) << campo;
        EXPECT_DOUBLE_EQ(tela->Pedidos.fieldByName(QString::fromUtf8("Desconto Convênio")).asFloat(), 3);
        EXPECT_EQ(tela->Categorias->fieldByName(QString::fromUtf8("Descrição da categoria")).asString(), QStringLiteral("Vendas"));
        EXPECT_EQ(tela->CentrosDeCustos->fieldByName(QString::fromUtf8("Descrição do centro de custo")).asString(), QStringLiteral("Loja"));
        // The first item is the one with a specification, so the cursor must be there before the
        // width is read.
        tela->Itens->first();
        EXPECT_DOUBLE_EQ(tela->Especificacao->fieldByName(QStringLiteral("Largura")).asFloat(), 30);
        QStringList entregas;
        for (tela->Entrega->first(); !tela->Entrega->eof(); tela->Entrega->next())
            entregas << tela->Entrega->fieldByName(QStringLiteral("entrega")).asString() + u'=' +
                            tela->Entrega->fieldByName(QStringLiteral("Quantidade a Entregar")).asString();
        // Quantities are added up by product and date: 2 + 3 for the first date and 1 for the
        // second.
        EXPECT_EQ(entregas, (QStringList{QStringLiteral("Produto dez=5"), QStringLiteral("Produto dez=1")}));
        janela.EncerrarTelaDeVisualizacao();
    }
    // The relation takes its conditions through AplicarFiltroNaQueryPrincipal, which must come
    // before the data is opened.
    TRelacaoPedVenda relacao(nullptr, false);
    relacao.TelaDeVisualizacao = relacao.CriarTelaDeVisualizacao();
    relacao.PrepararTelaDeVisualizacao();
    relacao.AplicarFiltroNaQueryPrincipal();
    relacao.AbrirDataSets();
    auto *tela = static_cast<TRelacaoPedVendaVisualizacao *>(relacao.TelaDeVisualizacao);
    ASSERT_EQ(tela->Pedidos.recordCount(), 1);
    EXPECT_EQ(tela->Pedidos.fieldByName(QStringLiteral("Nome")).asString(), QStringLiteral("Conv Cinco"));
    EXPECT_EQ(tela->Pedidos.fieldByName(QString::fromUtf8("Convênio")).asInteger(), 5);
    // nothing delivered, nothing listed as delivered past its invoices
    db::Dataset *naoPedidos = nullptr;
    // The query is found by its name in the preview's list, so renaming it would break this check.
    for (db::Dataset *d : tela->Consultas)
        if (d->name() == u"ProdutosNaoPedidos")
            naoPedidos = d;
    ASSERT_NE(naoPedidos, nullptr);
    ASSERT_TRUE(naoPedidos->isActive());
    EXPECT_TRUE(naoPedidos->isEmpty());
    // A layout needs these columns even when the result has no rows, so they are checked on the
    // empty dataset.
    for (const char *coluna : {"NUMREF", "codref", "ident", "Quantidade"})
        EXPECT_NE(naoPedidos->findField(QString::fromLatin1(coluna)), nullptr) << coluna;
    relacao.EncerrarTelaDeVisualizacao();
}

// The quote relation lists the quotes of the situation chosen; the listing is a window of its own.
TEST_F(PedVendaNoBanco, RelacaoDeOrcamentosPorSituacao)
{
    // Two quotes under analysis, one approved and one refused, so each situation gives a different
    // list.
    Executar(QStringLiteral("insert into [Orçamento] (NUMORC, CLIENTE, LOCAL, SITORC) values (1, 7, '001', 'E'), (2, 7, '001', 'A'), "
                            "(3, 7, '001', 'R'), (4, 7, '001', 'E')"));
    TRelacaoOrcamento relacao(nullptr, false);
    EXPECT_EQ(relacao.windowTitle(), QStringLiteral("Relação de orçamentos"));
    // Builds a new preview for each situation, because the condition is applied before the data is
    // opened. The numbers are sorted as text, so the result does not depend on the database's
    // order.
    const auto listados = [&](const QString &situacao) {
        relacao.cbxImprimirOrcamentos->setCurrentText(situacao);
        relacao.TelaDeVisualizacao = relacao.CriarTelaDeVisualizacao();
        relacao.PrepararTelaDeVisualizacao();
        relacao.AplicarFiltroNaQueryPrincipal();
        relacao.AbrirDataSets();
        auto *tela = static_cast<TRelacaoOrcamentoVisualizacao *>(relacao.TelaDeVisualizacao);
        QStringList n;
        for (tela->Orcamentos.first(); !tela->Orcamentos.eof(); tela->Orcamentos.next())
            n << tela->Orcamentos.fieldByName(QStringLiteral("NUMORC")).asString();
        relacao.EncerrarTelaDeVisualizacao();
        n.sort();
        return n.join(u',');
    };
    EXPECT_EQ(listados(QStringLiteral("Todos")), QStringLiteral("1,2,3,4"));
    EXPECT_EQ(listados(QStringLiteral("Em análise")), QStringLiteral("1,4"));
    EXPECT_EQ(listados(QStringLiteral("Aprovados")), QStringLiteral("2"));
    EXPECT_EQ(listados(QStringLiteral("Reprovados")), QStringLiteral("3"));
    // The description follows the last choice made in the combo, which was the refused quotes.
    EXPECT_EQ(relacao.DescricaoDasOpcoes(), QStringLiteral("Imprimir orçamentos: Reprovados"));
    TRelacaoOrcamento listagem(nullptr, true);
    EXPECT_EQ(listagem.windowTitle(), QStringLiteral("Listagem de orçamentos"));
    // The same class serves as relation and as listing; the second argument of the constructor
    // chooses, and the name differs with it.
    EXPECT_EQ(listagem.objectName(), QStringLiteral("RelacaoOrcamentoLst"));
}

// The print after a new order: "3" prints it at once, "2" asks, later saves print nothing.
TEST_F(PedVendaNoBanco, NovoPedidoImpressoAposAPrimeiraGravacao)
{
    QList<int> impressos;
    // The printing function is a shared hook returned by reference. The lambda here captures a
    // local by reference, so the hook must be cleared before the test ends.
    ImprimirPedVendaDireto() = [&](int n) { impressos << n; };
    for (const char *opcao : {"3 - Imprimir", "2 - Perguntar"}) {
        SCOPED_TRACE(opcao);
        impressos.clear();
        // Set before the editor is built, once for each option.
        ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("ImprimirPedVendaAposInclusao", opcao));
        TEdicaoPedVenda e(nullptr);
        e.btnIncluirClick();
        Item(e, 10, 1, 100);
        Completar(e);
        // Answers the question of option 2. With option 3 nothing is asked and the order prints in
        // spite of this No.
        presenter.answers = {ui::ModalResult::No};
        ASSERT_TRUE(Gravar(e).isEmpty());
        const int numero = e.TabelaEdicao.fieldByName(QStringLiteral("NUMPED")).asInteger();
        // The first character of the option tells the cases apart: with '3' the new number is
        // printed, with '2' the No prevents it.
        EXPECT_EQ(impressos, opcao[0] == '3' ? QList<int>{numero} : QList<int>{});
        e.TabelaEdicao.edit();
        e.TabelaEdicao.fieldByName(QStringLiteral("PEDCLI")).setValue(QStringLiteral("X"));
        // Saves the same order again; the number of prints must stay what it was after the first
        // save.
        ASSERT_TRUE(Gravar(e).isEmpty());
        EXPECT_EQ(impressos.size(), opcao[0] == '3' ? 1 : 0);
    }
    // asked and answered Yes, the new order prints
    impressos.clear();
    // The parameter still holds "2 - Perguntar" from the last pass of the loop, so this editor
    // asks too.
    TEdicaoPedVenda e(nullptr);
    e.btnIncluirClick();
    Item(e, 10, 1, 100);
    Completar(e);
    presenter.answers = {ui::ModalResult::Yes};
    ASSERT_TRUE(Gravar(e).isEmpty());
    EXPECT_EQ(impressos, QList<int>{e.TabelaEdicao.fieldByName(QStringLiteral("NUMPED")).asInteger()});
    // Cleared because the lambda refers to a list that ends with this test.
    ImprimirPedVendaDireto() = nullptr;
}

// "Repetir": the new order starts with the items, splits, sellers and the item total of the one
// on screen, as new rows of its own.
TEST_F(PedVendaNoBanco, RepetirCopiaItensDivisoesEVendedores)
{
    TEdicaoPedVenda e(nullptr);
    e.btnIncluirClick();
    // Two items, 2 x 25 and 1 x 50, make the total of 100 that the copy must show again.
    Item(e, 10, 2, 25);
    Item(e, 10, 1, 50);
    Completar(e);
    // Completar adds no seller, so one is put in by hand to have something to copy.
    e.qryPedVendaVnd.append();
    e.qryPedVendaVnd.fieldByName(QStringLiteral("Vendedor")).setValue(7);
    e.qryPedVendaVnd.post();
    ASSERT_TRUE(Gravar(e).isEmpty());
    const int primeiro = e.TabelaEdicao.fieldByName(QStringLiteral("NUMPED")).asInteger();
    e.cbxRepetir->setChecked(true);
    // Starts the new order from the saved one still on screen, with the option already ticked.
    e.btnIncluirPedVendaClick();
    // A new row is being inserted, so the first order is not being edited in its place.
    ASSERT_EQ(e.TabelaEdicao.state(), db::DatasetState::Insert);
    EXPECT_EQ(e.qryPedvendaIT.recordCount(), 2);
    EXPECT_DOUBLE_EQ(Num(e, "TOTITENS"), 100.00);
    EXPECT_EQ(e.qryPedvendaEV.recordCount(), 1);
    EXPECT_EQ(e.qryPedvendaCC.recordCount(), 1);
    EXPECT_EQ(e.qryPedVendaVnd.recordCount(), 1);
    // The customer is copied as well, and the new order can be saved without calling Completar
    // again.
    EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).asInteger(), 7);
    const QString m = Gravar(e);
    ASSERT_TRUE(m.isEmpty()) << m.toStdString();
    const int segundo = e.TabelaEdicao.fieldByName(QStringLiteral("NUMPED")).asInteger();
    EXPECT_NE(segundo, primeiro);
    // Counts for both orders are compared table by table: equal counts show that the rows were
    // copied and that the first order did not lose its own.
    for (const char *t : {"PEDVENDAIT", "PEDVENDAEV", "PEDVENDACC", "PedVendaVnd"})
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from %1 where NUMPED=%2").arg(QString::fromLatin1(t)).arg(primeiro)),
                  Valor(QStringLiteral("select count(*) from %1 where NUMPED=%2").arg(QString::fromLatin1(t)).arg(segundo)))
            << t;
}

// Two desks approve one quote: a second connection marks it first, inside its own transaction
// and committed; this desk's save is then refused and leaves no order.
TEST_F(AprovacaoNoBanco, OutraConexaoAprovaPrimeiro)
{
    Orcamento(0);
    TMontarAprovacaoOrcamento janela(nullptr);
    janela.Pesquisar(QString());
    ASSERT_EQ(janela.qryOrcamento().recordCount(), 1);
    // The editor is already filled when the hook runs, so the other desk gets in between the
    // opening of the editor and its save.
    janela.MostrarEditor = [&](TEdicaoPedVenda &e) {
        e.qryPedvendaCC.append();
        e.qryPedvendaCC.fieldByName(QStringLiteral("CONTACC")).setValue(QStringLiteral("1"));
        e.qryPedvendaCC.fieldByName(QStringLiteral("VALOR")).setValue(100.0);
        e.qryPedvendaCC.post();
        // A real second connection, unlike the update on the shared one in the earlier test. It
        // commits and closes before the save, so no open transaction of its own can hold the
        // quote's row.
        db::Connection outra(QStringLiteral("outraMesa"));
        outra.setConnectionString(ModuloDados->Empresa.connectionString());
        outra.open();
        outra.beginTransaction();
        // The condition on 'E' makes the mark take effect only for a quote still under analysis;
        // the desk that comes second finds no such row.
        outra.execute(QStringLiteral("update [Orçamento] set SITORC='A' where NUMORC=5 and SITORC='E'"));
        outra.commit();
        outra.close();
        EXPECT_EQ(Gravar(e), QStringLiteral("O orçamento 5 já foi aprovado."));
        return false;
    };
    janela.btnAplicarClick();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PEDVENDA")).toInt(), 0);
    // The situation stays as the other desk left it: the refused save rolls back its own work and
    // not the committed approval.
    EXPECT_EQ(Valor(QStringLiteral("select SITORC from [Orçamento] where NUMORC=5")).toString(), QStringLiteral("A"));
}

// The relation lists the orders of the situation chosen; the listing is a window of its own.
TEST_F(PedVendaNoBanco, RelacaoPorSituacao)
{
    // Two open orders and one closed, so each choice gives a list of its own.
    Executar(QStringLiteral("insert into PEDVENDA (NUMPED, CLIENTE, LOCAL, SITPED) values (1, 7, '001', 'A'), (2, 7, '001', 'B'), "
                            "(3, 7, '001', 'A')"));
    TRelacaoPedVenda relacao(nullptr, false);
    EXPECT_EQ(relacao.windowTitle(), QStringLiteral("Relação de pedidos"));
    // Makes one complete run for each situation: choice, preview, filter, data, and closing. The
    // numbers are sorted because no order was asked of the query.
    const auto listados = [&](const QString &situacao) {
        relacao.cbxImprimirPedidos->setCurrentText(situacao);
        relacao.TelaDeVisualizacao = relacao.CriarTelaDeVisualizacao();
        relacao.PrepararTelaDeVisualizacao();
        relacao.AplicarFiltroNaQueryPrincipal();
        relacao.AbrirDataSets();
        auto *tela = static_cast<TRelacaoPedVendaVisualizacao *>(relacao.TelaDeVisualizacao);
        QStringList n;
        for (tela->Pedidos.first(); !tela->Pedidos.eof(); tela->Pedidos.next())
            n << tela->Pedidos.fieldByName(QStringLiteral("NUMPED")).asString();
        relacao.EncerrarTelaDeVisualizacao();
        n.sort();
        return n.join(u',');
    };
    EXPECT_EQ(listados(QStringLiteral("Todos")), QStringLiteral("1,2,3"));
    EXPECT_EQ(listados(QStringLiteral("Abertos")), QStringLiteral("1,3"));
    EXPECT_EQ(listados(QStringLiteral("Baixados")), QStringLiteral("2"));
    EXPECT_EQ(relacao.DescricaoDasOpcoes(), QStringLiteral("Imprimir pedidos: Baixados"));
    TRelacaoPedVenda listagem(nullptr, true);
    EXPECT_EQ(listagem.windowTitle(), QStringLiteral("Listagem de pedidos"));
    EXPECT_EQ(listagem.objectName(), QStringLiteral("RelacaoPedVendaLst"));
    // every listing open beside another has a name of its own, and with it its own options
    QWidget dono;
    // The listing made above is still open and holds the plain name, so these take the suffixes _1
    // and _2. Both belong to dono, which deletes them.
    auto *segunda = new TRelacaoPedVenda(&dono, true);
    auto *terceira = new TRelacaoPedVenda(&dono, true);
    EXPECT_EQ(segunda->objectName(), QStringLiteral("RelacaoPedVendaLst_1"));
    EXPECT_EQ(terceira->objectName(), QStringLiteral("RelacaoPedVendaLst_2"));
    auto *orcamentos = new TRelacaoOrcamento(&dono, true);
    auto *maisOrcamentos = new TRelacaoOrcamento(&dono, true);
    // The names are counted for each kind of listing: no quote listing is open here, so the first
    // one gets the plain name.
    EXPECT_EQ(orcamentos->objectName(), QStringLiteral("RelacaoOrcamentoLst"));
    EXPECT_EQ(maisOrcamentos->objectName(), QStringLiteral("RelacaoOrcamentoLst_1"));
}

// A customer chosen for a new order fills what is empty and the delivery address; a header the
// operator filled takes nothing.
TEST_F(PedVendaNoBanco, ClienteEscolhidoPreencheOQueEstaVazio)
{
    // Gives the customer a value for each header field that the choice can fill, and a seller.
    Executar(QStringLiteral("update CLIENTE set [Código da Operação]='V9', ANOTACOES='Nota', Transportadora=8, RESPONSAVEL=9, "
                            "Vendedor=7, [Código Fiscal]='5102', ENDENT='Rua Um', CIDADEENT='Campinas' where CLIENTE=7"));
    TEdicaoPedVenda e(nullptr);
    e.btnIncluirClick();
    // Typed before the customer is chosen, so the customer's own note must not replace it.
    e.TabelaEdicao.fieldByName(QStringLiteral("OBSERVACAO")).setValue(QStringLiteral("Digitado"));
    e.TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).setValue(7);
    // Reads the header as text. The names include accented ones, hence fromUtf8.
    const auto texto = [&](const char *c) { return e.TabelaEdicao.fieldByName(QString::fromUtf8(c)).asString(); };
    EXPECT_EQ(texto("OPERACAO"), QStringLiteral("V9"));
    EXPECT_EQ(texto("OBSERVACAO"), QStringLiteral("Digitado"));
    EXPECT_EQ(texto("Transportadora"), QStringLiteral("8"));
    EXPECT_EQ(texto("Responsável"), QStringLiteral("9"));
    EXPECT_EQ(texto("CODFIS"), QStringLiteral("5102"));
    EXPECT_EQ(texto("ENDENT"), QStringLiteral("Rua Um"));
    EXPECT_EQ(texto("CIDADEENT"), QStringLiteral("Campinas"));
    // The customer's seller becomes a row of the order's sellers.
    EXPECT_EQ(e.qryPedVendaVnd.recordCount(), 1);
    // everything filled: another customer changes nothing, not even the address
    ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (8, 'Outro')"), false,
                                         &ModuloDados->Geral));
    // Customer 8 differs in operation and address, so a value taken from it would be noticed.
    Executar(QStringLiteral("insert into CLIENTE (CLIENTE, ENDENT, [Código da Operação]) values (8, 'Rua Dois', 'V8')"));
    e.TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).setValue(8);
    EXPECT_EQ(texto("OPERACAO"), QStringLiteral("V9"));
    EXPECT_EQ(texto("ENDENT"), QStringLiteral("Rua Um"));
    // Customer 8 brings no seller, and the one already on the order is neither removed nor
    // doubled.
    EXPECT_EQ(e.qryPedVendaVnd.recordCount(), 1);
}

} // namespace pedvenda_teste
