// The purchase suggestion: the shortfall spread over the places by last month's consumption as
// a table of cases, and the window over a real company: the branch's products at their
// replenishment point with stock and transit, what orders and quotes cover, the place typed,
// and "Gerar" making the branch's map.
#include "CM/mapas/EdicaoMapaCotacao.h"
#include "CM/reposicao/SugestaoCompra.h"
#include "CM/reposicao/SugestaoCompraListagem.h"
#include "../../Repositorio/reports/ItensPreparados.h"
#include "database/procedures/Compras.h"
#include "database/procedures/Numeracao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/Modal.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/DatasetModel.h"
#include "support/ModuloConectado.h"

#include <QBrush>
#include <QColor>
#include <QLineEdit>
#include <QPushButton>

namespace {

using cm::TLocalDaSugestao;

// One row of the table: what goes into the distribution and the places expected afterwards, with
// their suggestions.
struct CasoDaSugestao {
    const char *nome;
    double defasagem;
    // Places that take part, with consumption as the third value, then the quantities already
    // ordered and quoted there.
    std::vector<TLocalDaSugestao> locais;
    // The stock place that receives the whole quantity when there is no place to share it; nullopt
    // when the product has none.
    std::optional<TLocalDaSugestao> primeiro;
    const char *local;
    // Order and length count too: a place dropped by the distribution must be absent here, not
    // listed with zero.
    std::vector<std::pair<const char *, double>> esperado;
};

// Orders and quotes of the places are first taken from the shortfall, and the net quantity is then
// shared by consumption in whole units, with the rounding difference going to the largest
// consumer.
TEST(DistribuirSugestao, Casos)
{
    // A consumes 30 of 40 and B 10 of 40, so a shortfall of 10 splits into 7.5 and 2.5, which end
    // as 8 and 2 and still add up to 10.
    const TLocalDaSugestao a{QStringLiteral("A"), {}, 30, 0, 0, 0}, b{QStringLiteral("B"), {}, 10, 0, 0, 0};
    // In the second row 4 ordered at A and 6 quoted at B use up the 10, so both get zero. In the
    // last row B keeps the 2 it had beside A: the split is made over both places before A is
    // dropped, so B does not inherit the full 10.
    const std::vector<CasoDaSugestao> casos{
        {"remainder to the largest consumer", 10, {a, b}, {}, "", {{"A", 8}, {"B", 2}}},
        {"orders and quotes cover it", 10, {{QStringLiteral("A"), {}, 30, 4, 0, 0}, {QStringLiteral("B"), {}, 10, 0, 6, 0}}, {}, "",
         {{"A", 0}, {"B", 0}}},
        {"no consumption, an order at A", 3, {{QStringLiteral("A"), {}, 0, 1, 0, 0}}, {}, "", {{"A", 2}}},
        {"a half gives one", 1, {{QStringLiteral("A"), {}, 50, 0, 0, 0}, {QStringLiteral("B"), {}, 50, 0, 0, 0}}, {}, "",
         {{"A", 1}, {"B", 0}}},
        {"no place: the first stock place, half to even", 2.5, {}, TLocalDaSugestao{QStringLiteral("C"), {}, 0, 0, 0, 0}, "", {{"C", 2}}},
        {"3.5 to even", 3.5, {}, TLocalDaSugestao{QStringLiteral("C"), {}, 0, 0, 0, 0}, "", {{"C", 4}}},
        {"no place and no stock place", 4, {}, {}, "", {}},
        {"the place typed keeps only itself", 10, {a, b}, {}, "B", {{"B", 2}}},
    };
    for (const CasoDaSugestao &c : casos) {
        // The distribution changes the vector it is given, writing Sugestao and adding or removing
        // places, so it works on a copy of the constant case.
        std::vector<TLocalDaSugestao> locais = c.locais;
        cm::DistribuirSugestao(c.defasagem, locais, c.primeiro, QString::fromLatin1(c.local));
        std::vector<std::pair<QString, double>> obtido, esperado;
        for (const TLocalDaSugestao &l : locais)
            obtido.emplace_back(l.Local, l.Sugestao);
        for (const auto &[local, s] : c.esperado)
            esperado.emplace_back(QString::fromLatin1(local), s);
        // Comparing the whole vectors checks the names, their order and the quantities in one
        // step.
        EXPECT_EQ(obtido, esperado) << c.nome;
    }
}

// A company where each product shows one rule: 10 is shared by consumption, 20 has enough stock,
// 30 is covered by a quotation map and 40 has goods in transit. The helpers write documents
// straight into the tables and read the window's lists back as short strings.
class SugestaoCompra : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Both sets of procedures are registered before a test opens the window.
        database::RegistrarProcedimentosDasCompras();
        database::RegistrarProcedimentosDeNumeracao();
        const QDate hoje = QDate::currentDate();
        // The fifth day of last month at 10:00, counted from the first of this month so that the
        // length of the months does not matter: on 31 March it gives 5 February. Consumption is
        // taken from last month, so a fixed date would stop counting as time passes.
        mesPassado = QDateTime(QDate(hoje.year(), hoje.month(), 1).addMonths(-1).addDays(4), QTime(10, 0));
        // Place 010 belongs to branch 02, and its limits of 100 for product 10 must not enter the
        // figures of branch 01.
        empresa(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Almoxarifado', '01'), ('002', 'Obra', '01'), "
                                  "('010', 'Outra filial', '02')"));
        empresa(QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo, TIPREF) values (10, 'P10', 'Parafuso', 'G', 'FER'), "
                               "(20, 'P20', 'Porca', 'G', 'FER'), (30, 'P30', 'Arruela', 'G', 'FER'), (40, 'P40', 'Rebite', 'G', 'OUT')"));
        // The branch's shortfall is the sum of ESTMAX over its places less stock and transit. For
        // product 10 that is 20 + 10 - 0 = 30; for product 40 it is 10 - 3 - 2 = 5.
        empresa(QStringLiteral("insert into Estloc (LOCAL, NUMREF, Estmin, RESSUP, ESTMAX) values ('001', 10, 0, 5, 20), ('002', 10, 0, 5, 10), "
                               "('001', 20, 0, 2, 4), ('001', 30, 0, 5, 5), ('001', 40, 0, 5, 10), ('010', 10, 0, 100, 100)"));
        // 10: 40 in, 30 and 10 out last month: no stock, shortfall 30, an order of 5 at 001
        entrada(1, QStringLiteral("001"), {{10, 40}, {20, 3}, {40, 3}}, mesPassado.addMonths(-1));
        // Last month's exits of 30 and 10 do two things: they bring the branch's stock of product
        // 10 to zero and they set the shares of 001 and 002 at 3 to 1.
        saida(101, QStringLiteral("001"), 10, 30, mesPassado);
        saida(102, QStringLiteral("002"), 10, 10, mesPassado);
        // The order leaves the shortfall shown at 30 but lowers what is shared among the places to
        // 25.
        empresa(QStringLiteral("insert into PEDIDO (NUMPED, LOCAL, FORNECEDOR, SITPED, Tipo) values (1, '001', 5, 'A', 'Estoque')"));
        empresa(QStringLiteral("insert into Pedidoit (NUMPED, NUMREF, QTDE) values (1, 10, 5)"));
        // 30: a recent map covers it
        executar(QStringLiteral("insert into MAPCOT (NUMMAP, LOCAL, Tipo, DATFECMAP) values (7, '001', 'Comum', :D)"),
                 {{QStringLiteral("D"), QDateTime::currentDateTime().addDays(-10)}});
        // The 5 quoted equal the whole shortfall of product 30, ESTMAX 5 with no stock, so the
        // product leaves the list.
        empresa(QStringLiteral("insert into MapcotIt (NUMMAP, NUMREF, QTDE) values (7, 30, 5)"));
        // 40: a transfer of 15 March 2005, even late that day, never counts; a recent one does
        transferencia(201, 40, 100, QDateTime(QDate(2005, 3, 15), QTime(18, 0)));
        // These 2 units in transit bring product 40 to 3 + 2 = 5, exactly its RESSUP, and it is
        // still listed: this window includes the point itself.
        transferencia(202, 40, 2, mesPassado);
    }
    static void empresa(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    // Runs one statement with named parameters, which lets the dates go in as QDateTime values
    // instead of text.
    static void executar(const QString &sql, const QVariantMap &p)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        // A name used twice in the statement, such as :D below, is filled by one entry of the map.
        for (auto it = p.cbegin(); it != p.cend(); ++it)
            d.paramByName(it.key()).setValue(it.value());
        d.execSQL();
    }
    // Writes an entry document with one item per pair of product and quantity, using the same
    // instant for entry and issue.
    static void entrada(int numint, const QString &local, const std::vector<std::pair<int, double>> &itens, const QDateTime &quando)
    {
        executar(QStringLiteral("insert into DOCPAG (NUMINT, Tipo, TIPMOV, LOCAL, DATENT, DATAEMI, SITPGTO) values (:N, 'Entrada', 'E', :L, :D, :D, 'P')"),
                 {{QStringLiteral("N"), numint}, {QStringLiteral("L"), local}, {QStringLiteral("D"), quando}});
        for (const auto &[produto, qtde] : itens)
            executar(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE) values (:N, :R, :Q)"),
                     {{QStringLiteral("N"), numint}, {QStringLiteral("R"), produto}, {QStringLiteral("Q"), qtde}});
    }
    // Writes an exit with a single item; its place and date decide whose consumption it is and in
    // which month.
    static void saida(int numint, const QString &local, int produto, double qtde, const QDateTime &quando)
    {
        executar(QString::fromUtf8("insert into DOCREC (NUMINT, Tipo, TIPMOV, LOCAL, DATSAI, DATAEMI, SITPGTO) values (:N, 'Saída', 'S', :L, :D, :D, 'P')"),
                 {{QStringLiteral("N"), numint}, {QStringLiteral("L"), local}, {QStringLiteral("D"), quando}});
        executar(QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE) values (:N, :R, :Q)"),
                 {{QStringLiteral("N"), numint}, {QStringLiteral("R"), produto}, {QStringLiteral("Q"), qtde}});
    }
    // Writes a transfer from 010, in the other branch, to 001, so for branch 01 it can appear only
    // as goods on the way in.
    static void transferencia(int numint, int produto, double qtde, const QDateTime &quando)
    {
        executar(QString::fromUtf8("insert into DOCREC (NUMINT, Tipo, TIPMOV, LOCAL, DESTINO, DATSAI, DATAEMI, SITPGTO) "
                                   "values (:N, 'Transferência', 'T', '010', '001', :D, :D, 'I')"),
                 {{QStringLiteral("N"), numint}, {QStringLiteral("D"), quando}});
        executar(QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE) values (:N, :R, :Q)"),
                 {{QStringLiteral("N"), numint}, {QStringLiteral("R"), produto}, {QStringLiteral("Q"), qtde}});
    }
    // Reads the first column of the first row, or an invalid QVariant when there is none. It uses
    // a dataset of its own, so the tests see what is stored and not what a window holds.
    static QVariant valor(const QString &sql)
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.field(0).value();
    }
    // Renders the list as product:stock+transit>shortfall, so "40:3+2>5" reads as 3 in stock, 2 on
    // the way and 5 missing.
    static QStringList produtos(TMontarSugestaoCompra &j)
    {
        QStringList p;
        db::Dataset &r = j.Ressuprimento();
        for (r.first(); !r.eof(); r.next())
            p << r.fieldByName(QStringLiteral("NUMREF")).asString() + u':' + QString::number(r.fieldByName(QStringLiteral("Estoque")).asFloat()) + u'+'
                     + QString::number(r.fieldByName(QStringLiteral("EstoqueEmTransito")).asFloat()) + u'>'
                     + QString::number(r.fieldByName(QStringLiteral("Defasagem")).asFloat());
        // The walk moves the window's own cursor, so it is put back on the first product.
        r.first();
        return p;
    }
    // Gives the places of one product as place=suggestion. The places follow the current product,
    // so the list has to be positioned on it first.
    static QStringList locais(TMontarSugestaoCompra &j, int produto)
    {
        db::Dataset &r = j.Ressuprimento();
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(r.locate(QStringLiteral("NUMREF"), produto));
        QStringList l;
        db::Dataset &d = j.Locais();
        for (d.first(); !d.eof(); d.next())
            l << d.fieldByName(QStringLiteral("LOCAL")).asString() + u'=' + QString::number(d.fieldByName(QString::fromUtf8("Sugestão")).asFloat());
        return l;
    }
    // Moment given to the documents that must count as last month's consumption; set anew for each
    // test by SetUp.
    QDateTime mesPassado;
};

TEST_F(SugestaoCompra, ProdutosDaFilialESuasSugestoesPorLocal)
{
    TMontarSugestaoCompra janela;
    // The first search is made with no branch filled in and must answer with the message instead
    // of listing products of every branch.
    janela.btnPesquisarClick();
    EXPECT_TRUE(presenter.texts().contains(QStringLiteral("Nenhum produto com necessidade de ressuprimento foi encontrado")))
        << "without a branch the list is empty";

    janela.edtFilial->setText(QStringLiteral("01"));
    janela.btnPesquisarClick();
    // 20 has stock above its point; 30 is covered by the map; the old transfer of 40 never counts
    EXPECT_EQ(produtos(janela), (QStringList{QStringLiteral("10:0+0>30"), QStringLiteral("40:3+2>5")}));
    // 30 less the order of 5 leaves 25: 001 gets 18.75, rounded to 19, and 002 gets 6.25, rounded
    // to 6.
    EXPECT_EQ(locais(janela, 10), (QStringList{QStringLiteral("001=19"), QStringLiteral("002=6")}));
    EXPECT_EQ(locais(janela, 40), (QStringList{QStringLiteral("001=5")})) << "no consumption: the first stock place";
    // the title clicked orders the list and is painted money green
    janela.grdRessuprimentoTitleButtonClick(QStringLiteral("NUMREF"));
    ui::DatasetModel *m = janela.grdRessuprimento->datasetModel();
    EXPECT_EQ(m->headerData(m->columnOf(QStringLiteral("NUMREF")), Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color(), QColor(192, 220, 192));
    // The title of a column that was not clicked carries no colour of its own.
    EXPECT_FALSE(m->headerData(m->columnOf(QStringLiteral("IDENT")), Qt::Horizontal, Qt::BackgroundRole).isValid());

    // A place narrows the search: products with no suggestion there disappear, and the others show
    // that place alone.
    janela.edtLocal->setText(QStringLiteral("002"));
    janela.btnPesquisarClick();
    EXPECT_EQ(produtos(janela), (QStringList{QStringLiteral("10:0+0>30")})) << "40 goes only to another place";
    // Still 6, the same share as before, since the consumption of 001 goes on counting in the
    // split.
    EXPECT_EQ(locais(janela, 10), (QStringList{QStringLiteral("002=6")}));

    // the group typed
    janela.edtLocal->clear();
    // With the place cleared and the branch kept, the group leaves product 40 as the one listed.
    janela.edtGrupo->setText(QStringLiteral("OUT"));
    janela.btnPesquisarClick();
    EXPECT_EQ(produtos(janela), (QStringList{QStringLiteral("40:3+2>5")}));
}

// The listing walks the list as the window shows it: each product with its places, spread again
// as the product is reached, and the places' sums under it.
TEST_F(SugestaoCompra, ListagemDosProdutosESeusLocais)
{
    TMontarSugestaoCompra janela;
    janela.edtFilial->setText(QStringLiteral("01"));
    janela.btnPesquisarClick();
    EXPECT_TRUE(janela.btnListar->isVisible() || !janela.isVisible());
    // The listing is built on the window's own datasets and is declared after the window, so it is
    // destroyed before them.
    TMontarSugestaoCompraVisualizacao tela(nullptr, janela.Ressuprimento(), janela.Locais());
    ASSERT_TRUE(tela.Preparar());
    const report::PreparedReport &r = tela.Preparado();
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("memProduto")).size(), 2);
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("detLocal")).size(), 3) << "two places of 10, one of 40";
    // One sum for each product: 19 + 6 = 25 for product 10 and 5 for product 40.
    EXPECT_EQ(testsupport::textos(r, QStringLiteral("sumSugestao")), (QStringList{QStringLiteral("25"), QStringLiteral("5")}));
}

// Runs the whole path from the list to the stored map, with the map editor answered by code in
// place of a user.
TEST_F(SugestaoCompra, GerarFazOMapaDaFilial)
{
    TMontarSugestaoCompra janela;
    janela.edtFilial->setText(QStringLiteral("01"));
    janela.btnPesquisarClick();
    int editores = 0;
    // While this object lives, modal windows are answered by the function. A window that is not
    // the map editor is cancelled, so an unexpected prompt cannot hold up the test.
    ui::ScopedModalRunner comprador([&](QWidget *w) {
        auto *editor = qobject_cast<TEdicaoMapaCotacao *>(w);
        if (!editor)
            return int(ui::ModalResult::Cancel);
        ++editores;
        editor->btnNovo->click();   // "Continuar" keeps the map
        // Returns the result the click left in the editor, so the caller goes on as if the user
        // had closed it with that button.
        return ui::modalResult(editor);
    });
    janela.btnGerarClick();
    EXPECT_EQ(editores, 1) << "one map for the branch";
    // Map 7 comes from SetUp, so the checks on new maps leave it out.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from MAPCOT where NUMMAP <> 7")).toInt(), 1);
    // Product 10 has one item per place, hence the sum: 19 + 6 = 25.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select sum(QTDE) from MapcotIt where NUMMAP <> 7 and NUMREF = 10")).toDouble(), 25);
    // LOCALIT keeps the place each quantity is meant for, although the map is made for the branch.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select QTDE from MapcotIt where NUMMAP <> 7 and NUMREF = 10 and LOCALIT = '002'")).toDouble(), 6);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select QTDE from MapcotIt where NUMMAP <> 7 and NUMREF = 40")).toDouble(), 5);
    EXPECT_TRUE(janela.Ressuprimento().isEmpty()) << "the list is emptied after a run";
}

}
