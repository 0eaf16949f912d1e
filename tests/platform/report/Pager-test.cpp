// The pager over a real database: page breaks with repeated headers, totals, page numbers
// out of two passes, groups, stretching memos, and the hooks the framework sets.
#include "ReportFixture.h"

#include "platform/report/Expression.h"
#include "platform/report/MeasuringCanvas.h"
#include "platform/report/PageSpool.h"
#include "platform/report/Printing.h"
#include "platform/report/Run.h"
#include "platform/report/Error.h"
#include "platform/report/ReportXml.h"

#include <QImage>

#include <QPrinter>
#include <QProcess>
#include <functional>
#include <memory>

using namespace report;

namespace {

// The shape of the framework's generated listing: objects placed on the page, bands as
// strips holding them.
void listing(Report &r, double detailHeight)
{
    Page &p = r.addPage();
    Band &cab = p.addBand(BandType::MasterHeader, QStringLiteral("bndCabecalho"), QRectF(36, 40, 684, 20));
    cab.setRepeatOnEveryPage(true);
    p.addMemo(QStringLiteral("cabNome"), QRectF(36, 42, 200, 14), QStringLiteral("Nome"));
    p.addBand(BandType::MasterData, QStringLiteral("bndDetalhe"), QRectF(36, 70, 684, detailHeight))
        .setDataset(QStringLiteral("frpCampos"));
    p.addMemo(QStringLiteral("detNome"), QRectF(36, 72, 200, 14), QStringLiteral("[Campos.\"NOME\"]"));
    p.addMemo(QStringLiteral("detValor"), QRectF(240, 72, 100, 14), QStringLiteral("[Campos.\"VALOR\" #N#,##0,00]"))
        .setAlignment(Qt::AlignRight);
    p.addBand(BandType::MasterFooter, QStringLiteral("bndSomatorio"), QRectF(36, 300, 684, 20));
    p.addMemo(QStringLiteral("sumValor"), QRectF(240, 302, 100, 14), QStringLiteral("[SUM([Campos.\"VALOR\"]) #N#,##0,00]"));
    p.addMemo(QStringLiteral("Contador"), QRectF(360, 302, 60, 14), QStringLiteral("[Count(bndDetalhe)]"));
    p.addBand(BandType::PageFooter, QStringLiteral("bndPeDePagina"), QRectF(36, 400, 684, 20));
    p.addMemo(QStringLiteral("ctdPagina"), QRectF(600, 402, 120, 14),
              QStringLiteral("[['Página ']+STR([PAGE#])] de [TotalPages#]"));
    // Outside every band: never printed.
    p.addMemo(QStringLiteral("nota"), QRectF(36, 800, 100, 14), QStringLiteral("não sai"));
}

TEST_F(ReportFixture, PageBreaksRepeatTheHeaderAndNumberPagesOfTheTotal)
{
    for (int i = 1; i <= 20; ++i)
        insert(i, QStringLiteral("G"), QStringLiteral("Cliente %1").arg(i), i * 100.25);
    Report r;
    listing(r, 100);
    publish(r);
    int passes = 0;
    r.hooks().beginReport = [&](report::Run &) { ++passes; };
    ASSERT_TRUE(r.prepare());
    const PreparedReport &out = r.prepared();

    // A4 less margins and the page footer holds the header and nine records.
    ASSERT_EQ(out.pageCount(), 3);
    EXPECT_EQ(passes, 2);
    const int perPage[] = {9, 9, 2};
    for (int i = 0; i < 3; ++i) {
        const PreparedPage &pg = out.pages[size_t(i)];
        EXPECT_EQ(textsOf(pg, QStringLiteral("cabNome")), QStringList{QStringLiteral("Nome")}) << i;
        EXPECT_EQ(textsOf(pg, QStringLiteral("detNome")).size(), perPage[i]) << i;
        EXPECT_EQ(textsOf(pg, QStringLiteral("ctdPagina")), QStringList{QStringLiteral("Página %1 de 3").arg(i + 1)});
        // The page footer stands at the bottom margin; the first record right below the header.
        EXPECT_DOUBLE_EQ(pg.findItem(QStringLiteral("ctdPagina"))->rect.top(), 1069.2 - 36 - 20 + 2);
        EXPECT_DOUBLE_EQ(pg.findItem(QStringLiteral("detNome"))->rect.top(), 36 + 20 + 2);
        EXPECT_TRUE(textsOf(pg, QStringLiteral("nota")).isEmpty());
    }
    EXPECT_EQ(textsOf(out.pages[0], QStringLiteral("detNome")).first(), QStringLiteral("Cliente 1"));
    EXPECT_EQ(textsOf(out.pages[1], QStringLiteral("detNome")).first(), QStringLiteral("Cliente 10"));
    EXPECT_EQ(textsOf(out.pages[0], QStringLiteral("detValor"))[1], QStringLiteral("200,50"));
    EXPECT_EQ(textsOf(out.pages[2], QStringLiteral("sumValor")), QStringList{QStringLiteral("21.052,50")});
    EXPECT_EQ(textsOf(out.pages[2], QStringLiteral("Contador")), QStringList{QStringLiteral("20")});
    EXPECT_TRUE(textsOf(out.pages[0], QStringLiteral("sumValor")).isEmpty());
}

TEST_F(ReportFixture, FooterThatNoLongerFitsMovesToANewPage)
{
    for (int i = 1; i <= 9; ++i)
        insert(i, QStringLiteral("G"), QStringLiteral("C%1").arg(i), 1);
    Report r;
    listing(r, 105);
    publish(r);
    ASSERT_TRUE(r.prepare());
    // Nine records leave less than the footer's height; the totals go to a second page, under the
    // repeated header.
    ASSERT_EQ(r.prepared().pageCount(), 2);
    const PreparedPage &second = r.prepared().pages[1];
    EXPECT_TRUE(textsOf(second, QStringLiteral("detNome")).isEmpty());
    EXPECT_EQ(textsOf(second, QStringLiteral("cabNome")).size(), 1);
    EXPECT_DOUBLE_EQ(second.findItem(QStringLiteral("sumValor"))->rect.top(), 36 + 20 + 2);
}

// A band that asks for room below it starts a new page when no more than that is left, and
// prints where it stands otherwise; the records before it stay on their page.
TEST_F(ReportFixture, ABandThatNeedsRoomBelowItStartsANewPage)
{
    for (int i = 1; i <= 9; ++i)
        insert(i, QStringLiteral("G"), QStringLiteral("C%1").arg(i), 1);
    // nine records of 100 under the header leave 57.2 above the page footer
    const struct {
        double minimo;
        int paginas;
    } casos[] = {{0, 1}, {50, 1}, {57.2, 2}, {300, 2}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.minimo);
        Report r;
        listing(r, 100);
        r.findBand(QStringLiteral("bndSomatorio"))->setMinimumSpace(c.minimo);
        publish(r);
        ASSERT_TRUE(r.prepare());
        ASSERT_EQ(r.prepared().pageCount(), c.paginas);
        EXPECT_EQ(textsOf(r.prepared().pages[0], QStringLiteral("detNome")).size(), 9);
        const PreparedPage &ultima = r.prepared().pages[size_t(c.paginas - 1)];
        EXPECT_EQ(textsOf(ultima, QStringLiteral("sumValor")), QStringList{QStringLiteral("9,00")});
        if (c.paginas == 2)
            EXPECT_DOUBLE_EQ(ultima.findItem(QStringLiteral("sumValor"))->rect.top(), 36 + 20 + 2);
    }
}

// A band placed above the page's foot prints with its top that far above it wherever the rows
// end, on the next page when they have passed its line; the page footer keeps its place, and a
// roll, which has no foot, prints it in the flow.
TEST_F(ReportFixture, ABandPlacedAboveTheFootPrintsThereWhateverTheRows)
{
    for (int i = 1; i <= 8; ++i)
        insert(i, QStringLiteral("G"), QStringLiteral("C%1").arg(i), 1);
    // the foot of A4 is 1069.2 less the margin of 36; 230 above it the band's top is 803.2
    const struct {
        int registros;
        double acima;
        bool rolo;
        int pagina;
        double topo;
    } casos[] = {// fewer records each case: each deletes the rest
                 {8, 230, false, 2, 803.2 + 2}, {7, 230, false, 1, 803.2 + 2}, {3, 0, false, 1, 36 + 20 + 300 + 2},
                 {3, 230, false, 1, 803.2 + 2}, {3, 230, true, 1, 36 + 20 + 300 + 2}};
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 registros, %2 acima").arg(c.registros).arg(c.acima).toStdString());
        con.execute(QStringLiteral("delete from Venda where Numero > %1").arg(c.registros));
        Report r;
        listing(r, 100);
        r.page(0)->setEndlessHeight(c.rolo);
        r.findBand(QStringLiteral("bndSomatorio"))->setAboveFoot(c.acima);
        publish(r);
        ASSERT_TRUE(r.prepare());
        ASSERT_EQ(r.prepared().pageCount(), c.pagina);
        EXPECT_EQ(textsOf(r.prepared().pages[0], QStringLiteral("detNome")).size(), c.registros);
        const PreparedPage &ultima = r.prepared().pages[size_t(c.pagina - 1)];
        EXPECT_EQ(textsOf(ultima, QStringLiteral("sumValor")), QStringList{QString::number(c.registros) + QStringLiteral(",00")});
        EXPECT_DOUBLE_EQ(ultima.findItem(QStringLiteral("sumValor"))->rect.top(), c.topo);
        if (!c.rolo)
            EXPECT_DOUBLE_EQ(ultima.findItem(QStringLiteral("ctdPagina"))->rect.top(), 1033.2 - 20 + 2);
        campos.close();
    }
}

// A roll's page grows with its records and never breaks; its footer follows the last band, and a
// short roll keeps the paper's height.
TEST_F(ReportFixture, AnEndlessPageGrowsWithItsContentAndNeverBreaks)
{
    for (int i = 1; i <= 20; ++i)
        insert(i, QStringLiteral("G"), QStringLiteral("Cliente %1").arg(i), 1);
    Report r;
    listing(r, 100);
    r.page(0)->setEndlessHeight(true);
    publish(r);
    ASSERT_TRUE(r.prepare());
    ASSERT_EQ(r.prepared().pageCount(), 1);
    const PreparedPage &pg = r.prepared().pages[0];
    EXPECT_EQ(textsOf(pg, QStringLiteral("detNome")).size(), 20);
    EXPECT_EQ(textsOf(pg, QStringLiteral("ctdPagina")), QStringList{QStringLiteral("Página 1 de 1")});
    // header 20, twenty records of 100, totals 20, footer 20, between the margins of 36
    EXPECT_DOUBLE_EQ(pg.findItem(QStringLiteral("ctdPagina"))->rect.top(), 36 + 20 + 2000 + 20 + 2);
    EXPECT_DOUBLE_EQ(pg.size.height(), 36 + 20 + 2000 + 20 + 20 + 36);

    campos.close();
    con.execute(QStringLiteral("delete from Venda where Numero > 2"));
    ASSERT_TRUE(r.prepare());
    ASSERT_EQ(r.prepared().pageCount(), 1);
    EXPECT_DOUBLE_EQ(r.prepared().pages[0].size.height(), 1069.2);
    EXPECT_DOUBLE_EQ(r.prepared().pages[0].findItem(QStringLiteral("ctdPagina"))->rect.top(), 36 + 20 + 200 + 20 + 2);
}

TEST_F(ReportFixture, GroupsCloseOnTheirLastRecordAndResetTheirTotals)
{
    insert(1, QStringLiteral("A"), QStringLiteral("a1"), 10);
    insert(2, QStringLiteral("A"), QStringLiteral("a2"), 20);
    insert(3, QStringLiteral("B"), QStringLiteral("b1"), 30);
    insert(4, QStringLiteral("B"), QStringLiteral("b2"), 40);
    insert(5, QStringLiteral("B"), QStringLiteral("b3"), 50);
    insert(6, QStringLiteral("C"), QStringLiteral("c1"), 60);
    Report r;
    Page &p = r.addPage();
    Band &gh = p.addBand(BandType::GroupHeader, QStringLiteral("bndGrupo"), QRectF(36, 40, 684, 20));
    gh.setCondition(QStringLiteral("[Campos.\"GRUPO\"]"));
    gh.addMemo(QStringLiteral("ghNome"), QRectF(0, 0, 200, 14), QStringLiteral("Grupo [Campos.\"GRUPO\"]"));
    Band &d = p.addBand(BandType::MasterData, QStringLiteral("bndDetalhe"), QRectF(36, 70, 684, 20));
    d.setDataset(QStringLiteral("frpCampos"));
    d.addMemo(QStringLiteral("det"), QRectF(0, 0, 200, 14), QStringLiteral("[LINE#] [Campos.\"NOME\"]"));
    Band &gf = p.addBand(BandType::GroupFooter, QStringLiteral("bndFimGrupo"), QRectF(36, 100, 684, 20));
    gf.addMemo(QStringLiteral("gf"), QRectF(0, 0, 300, 14),
               QStringLiteral("[Campos.\"GRUPO\"]: [SUM([Campos.\"VALOR\"])] / [COUNT(bndDetalhe)]"));
    Band &mf = p.addBand(BandType::MasterFooter, QStringLiteral("bndTotal"), QRectF(36, 130, 684, 20));
    mf.addMemo(QStringLiteral("total"), QRectF(0, 0, 300, 14), QStringLiteral("[SUM([Campos.\"VALOR\"], bndDetalhe)]"));
    publish(r, QStringLiteral("Grupo, Numero"));
    ASSERT_TRUE(r.prepare());
    ASSERT_EQ(r.prepared().pageCount(), 1);
    const PreparedPage &pg = r.prepared().pages[0];

    QStringList order;
    for (const auto &it : pg.items)
        order << it.text();
    EXPECT_EQ(order, (QStringList{"Grupo A", "1 a1", "2 a2", "A: 30 / 2", "Grupo B", "3 b1", "4 b2", "5 b3",
                                  "B: 120 / 3", "Grupo C", "6 c1", "C: 60 / 1", "210"}));
}

TEST_F(ReportFixture, WordWrapStretchesTheMemoAndItsBand)
{
    const QString longName = QStringLiteral("Uma descrição bem comprida que não cabe em uma linha só do relatório");
    insert(1, QStringLiteral("G"), longName, 1);
    insert(2, QStringLiteral("G"), QStringLiteral("Curta"), 2);
    Report r;
    Page &p = r.addPage();
    Band &d = p.addBand(BandType::MasterData, QStringLiteral("bndDetalhe"), QRectF(36, 40, 684, 20));
    d.setDataset(QStringLiteral("frpCampos"));
    d.setStretch(true);
    Memo &m = d.addMemo(QStringLiteral("detNome"), QRectF(0, 2, 120, 14), QStringLiteral("[Campos.\"NOME\"]"));
    m.setWordWrap(true);
    m.setStretch(true);
    Memo &fixed = d.addMemo(QStringLiteral("detFixo"), QRectF(200, 2, 60, 14), QStringLiteral("[Campos.\"NOME\"]"));
    fixed.setWordWrap(true); // no stretch: one line, cut to its height
    Memo &column = d.addMemo(QStringLiteral("detColuna"), QRectF(300, 0, 60, 20), QStringLiteral("[Campos.\"NUMERO\"]"));
    column.setStretchToBand(true);
    publish(r);
    ASSERT_TRUE(r.prepare());
    const PreparedPage &pg = r.prepared().pages[0];

    MeasuringCanvas canvas(m.font());
    const QStringList lines = canvas.wrap(longName, 120);
    ASSERT_GT(lines.size(), 2);
    const PreparedItem *first = pg.findItem(QStringLiteral("detNome"), 0);
    const PreparedItem *second = pg.findItem(QStringLiteral("detNome"), 1);
    EXPECT_EQ(first->lines, lines);
    EXPECT_DOUBLE_EQ(first->rect.height(), lines.size() * canvas.lineHeight());
    // The band grew to the memo's bottom, so the next record starts below it.
    EXPECT_DOUBLE_EQ(second->rect.top(), 36 + 2 + lines.size() * canvas.lineHeight() + 2);
    EXPECT_EQ(pg.findItem(QStringLiteral("detFixo"), 0)->lines.size(), 1);
    EXPECT_DOUBLE_EQ(pg.findItem(QStringLiteral("detFixo"), 0)->rect.height(), 14);
    // A framed column reaches the grown band's bottom; on a short record it keeps its height.
    EXPECT_DOUBLE_EQ(pg.findItem(QStringLiteral("detColuna"), 0)->rect.bottom(), second->rect.top() - 2);
    EXPECT_DOUBLE_EQ(pg.findItem(QStringLiteral("detColuna"), 1)->rect.height(), 20);
}

TEST_F(ReportFixture, HooksHideBandsSupplyValuesAndVariablesStayAsSet)
{
    for (int i = 1; i <= 6; ++i)
        insert(i, QStringLiteral("G"), QStringLiteral("n%1").arg(i), i);
    Report r;
    Page &p = r.addPage();
    Band &t = p.addBand(BandType::ReportTitle, QStringLiteral("bndTitulo"), QRectF(36, 40, 684, 20));
    t.addMemo(QStringLiteral("titulo"), QRectF(0, 0, 400, 14), QStringLiteral("[Empresa] - [Titulo] - [DATE]"));
    Band &ph = p.addBand(BandType::PageHeader, QStringLiteral("bndCab"), QRectF(36, 60, 684, 20));
    ph.addMemo(QStringLiteral("cab"), QRectF(0, 0, 400, 14), QStringLiteral("cabeçalho"));
    Band &d = p.addBand(BandType::MasterData, QStringLiteral("bndDetalhe"), QRectF(36, 90, 684, 20));
    d.setDataset(QStringLiteral("frpCampos"));
    d.addMemo(QStringLiteral("det"), QRectF(0, 0, 200, 14), QStringLiteral("[Campos.\"NOME\"]"));
    Band &s = p.addBand(BandType::ReportSummary, QStringLiteral("bndResumo"), QRectF(36, 120, 684, 20));
    s.addMemo(QStringLiteral("qtd"), QRectF(0, 0, 200, 14), QStringLiteral("[COUNT(bndDetalhe)] [SUM([Campos.\"VALOR\"], bndDetalhe)]"));
    publish(r);

    r.variables().setValue(QStringLiteral("Titulo"), QStringLiteral("O'Brien \"x\" [y]"), QStringLiteral("Relatório"));
    r.setNow(QDateTime(QDate(2024, 5, 6), QTime(10, 0)));
    r.hooks().beforeBand = [](report::Run &run, Band &b, bool &print) {
        if (b.name() == QLatin1String("bndDetalhe"))
            print = run.evaluate(QStringLiteral("[Campos.\"NUMERO\"] mod 2 = 0")).toBool();
    };
    r.hooks().memoValue = [](report::Run &, Memo &m, QString &text) {
        if (m.name() == QLatin1String("det"))
            text = text.toUpper();
    };
    r.hooks().getValue = [](report::Run &, const QString &name, QVariant &v) {
        if (name.compare(QLatin1String("Empresa"), Qt::CaseInsensitive) != 0)
            return false;
        v = QStringLiteral("Exemplo Ltda");
        return true;
    };
    ASSERT_TRUE(r.prepare());
    QStringList order;
    for (const auto &it : r.prepared().pages[0].items)
        order << it.text();
    // The title comes before the page header; hidden records neither print nor count.
    EXPECT_EQ(order, (QStringList{"Exemplo Ltda - O'Brien \"x\" [y] - 06/05/2024", "cabeçalho", "N2", "N4", "N6", "3 12"}));
}

TEST_F(ReportFixture, GlobalVariablesAnswerWhatTheReportDoesNot)
{
    insert(1, QStringLiteral("G"), QStringLiteral("registro"), 1);
    Report r;
    Page &p = r.addPage();
    Band &d = p.addBand(BandType::MasterData, QStringLiteral("bndDetalhe"), QRectF(36, 90, 684, 20));
    d.setDataset(QStringLiteral("frpCampos"));
    d.addMemo(QStringLiteral("det"), QRectF(0, 0, 600, 14),
              QStringLiteral("[Titulo]|[Campos.\"NOME\"]|[Balancete.\"Conta\"]|[Avulsa]"));
    publish(r);
    r.variables().setValue(QStringLiteral("Titulo"), QStringLiteral("do relatório"));
    report::Variables &globais = report::globalVariables();
    globais.setValue(QStringLiteral("Titulo"), QStringLiteral("global"));
    globais.setValue(QStringLiteral("CamposNOME"), QStringLiteral("global"));
    globais.setValue(QStringLiteral("BalanceteConta"), QStringLiteral("1.01"));
    globais.setValue(QStringLiteral("Avulsa"), QStringLiteral("avulsa"));
    const bool preparado = r.prepare();
    for (const char *n : {"Titulo", "CamposNOME", "BalanceteConta", "Avulsa"})
        globais.remove(QString::fromLatin1(n));
    ASSERT_TRUE(preparado);
    // The report's own variables and fields come first; a name without a dataset of that
    // name reads the global without its quotes and full stops.
    EXPECT_EQ(r.prepared().pages[0].items[0].text(), QStringLiteral("do relatório|registro|1.01|avulsa"));
}

TEST_F(ReportFixture, ErrorsOfTheModelAreReported)
{
    Report r;
    Page &p = r.addPage();
    p.addBand(BandType::MasterData, QStringLiteral("bndDetalhe"), QRectF(36, 40, 684, 20))
        .setDataset(QStringLiteral("frpOutro"));
    try {
        r.prepare();
        ADD_FAILURE() << "prepared without its dataset";
    } catch (const report::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("O conjunto de dados \"frpOutro\" da banda bndDetalhe não foi publicado no relatório"));
    }
    p.band(0)->setDataset(QStringLiteral("2"));
    p.band(0)->addMemo(QStringLiteral("m"), QRectF(0, 0, 10, 10), QStringLiteral("[Campos.\"XPTO\"]"));
    publish(r);
    try {
        r.prepare();
        ADD_FAILURE() << "prepared with a missing field";
    } catch (const report::ExpressionError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Erro na expressão \"Campos.\"XPTO\"\": campo \"XPTO\" não encontrado em "
                                              "Campos (objeto m da banda bndDetalhe)"));
    }
}

TEST_F(ReportFixture, APageDoneHookStopsTheRun)
{
    for (int i = 1; i <= 20; ++i)
        insert(i, QStringLiteral("G"), QStringLiteral("C%1").arg(i), 1);
    Report r;
    listing(r, 100);
    publish(r);
    r.hooks().pageDone = [](report::Run &, int page) { return page < 2; };
    EXPECT_FALSE(r.prepare());
}

}

namespace {

TEST_F(ReportFixture, DetailBandsFollowTheirMasterAndTotalPerMaster)
{
    con.executeNative(QStringLiteral("create table Item (Pedido integer, Produto varchar(20), Valor float)"));
    insert(1, QStringLiteral("G"), QStringLiteral("Pedido um"), 0);
    insert(2, QStringLiteral("G"), QStringLiteral("Pedido dois"), 0);
    insert(3, QStringLiteral("G"), QStringLiteral("Pedido três"), 0);
    con.execute(QStringLiteral("insert into Item values (1, 'parafuso', 1.5)"));
    con.execute(QStringLiteral("insert into Item values (1, 'porca', 2.25)"));
    con.execute(QStringLiteral("insert into Item values (3, 'arruela', 10)"));
    Report r;
    publish(r);
    db::DataSource fonte(&campos);
    db::Dataset itens(QStringLiteral("Itens"));
    itens.setConnection(&con);
    itens.setSql(QStringLiteral("select * from Item where Pedido = :Numero order by Produto"));
    itens.setMasterSource(&fonte);
    itens.open();
    r.addDataset(QStringLiteral("frpItens"), itens);

    Page &p = r.addPage();
    auto band = [&](BandType t, const QString &name, double top, const QString &text) -> Band & {
        Band &b = p.addBand(t, name, QRectF(36, top, 684, 16));
        b.addMemo(name + QStringLiteral("Txt"), QRectF(0, 0, 400, 14), text);
        return b;
    };
    band(BandType::MasterData, QStringLiteral("bndPedido"), 40, QStringLiteral("[Campos.\"NOME\"]"))
        .setDataset(QStringLiteral("frpCampos"));
    band(BandType::DetailHeader, QStringLiteral("bndCabItens"), 60, QStringLiteral("itens:"));
    band(BandType::DetailData, QStringLiteral("bndItem"), 80, QStringLiteral("- [LINE#] [Itens.\"PRODUTO\"]"))
        .setDataset(QStringLiteral("frpItens"));
    band(BandType::DetailFooter, QStringLiteral("bndFimItens"), 100,
         QStringLiteral("soma [SUM([Itens.\"VALOR\"]) #N0.00] em [COUNT(bndItem)]"));
    band(BandType::MasterFooter, QStringLiteral("bndFim"), 120,
         QStringLiteral("[COUNT(bndPedido)] pedidos, [SUM([Itens.\"VALOR\"], bndItem) #N0.00]"));
    ASSERT_TRUE(r.prepare());
    QStringList order;
    for (const auto &it : r.prepared().pages[0].items)
        order << it.text();
    // An order without items prints neither the items' header nor their footer.
    EXPECT_EQ(order, (QStringList{"Pedido um", "itens:", "- 1 parafuso", "- 2 porca", "soma 3,75 em 2", "Pedido dois",
                                  "Pedido três", "itens:", "- 1 arruela", "soma 10,00 em 1", "3 pedidos, 13,75"}));
}

}

// The prepared report is handed out, never copied: what the preview and the outputs hold is
// the report's own, and a later run makes new pages instead of changing those.
TEST_F(ReportFixture, PagesHandedOutStayAsTheyWereWhenTheReportRunsAgain)
{
    for (int i = 1; i <= 20; ++i)
        insert(i, QStringLiteral("G"), QStringLiteral("Cliente %1").arg(i), i * 100.25);
    Report r;
    listing(r, 100);
    publish(r);
    ASSERT_TRUE(r.prepare());
    const SharedPreparedReport first = r.sharedPrepared();
    EXPECT_EQ(first.get(), &r.prepared());
    ASSERT_EQ(first->pageCount(), 3);

    con.execute(QStringLiteral("delete from Venda where Numero > 5"));
    campos.close();
    campos.open();
    ASSERT_TRUE(r.prepare());
    EXPECT_EQ(r.prepared().pageCount(), 1);
    EXPECT_EQ(first->pageCount(), 3);
    EXPECT_EQ(textsOf(first->pages[2], QStringLiteral("Contador")), QStringList{QStringLiteral("20")});

    // Taken when nobody else holds it, the report is moved out, its items where they were.
    const PreparedItem *item = &r.prepared().pages[0].items[0];
    const PreparedReport taken = r.takePrepared();
    EXPECT_EQ(&taken.pages[0].items[0], item);
    EXPECT_EQ(r.prepared().pageCount(), 0);
}

// A memo's highlight condition, read for each record as its [expressions] are: the rows where
// it holds print on the highlight colour, the others on the memo's own fill.
TEST_F(ReportFixture, AHighlightConditionColoursTheRecordsWhereItHolds)
{
    for (int i = 1; i <= 20; ++i)
        insert(i, QStringLiteral("G"), QStringLiteral("Cliente %1").arg(i), i * 100.25);
    const QColor own(240, 240, 240), highlight(255, 255, 0);
    struct Case {
        const char *condition;
        std::function<bool(int)> holds; // for the record's number
    } cases[] = {
        {"<Line#> mod 2 = 0", [](int n) { return n % 2 == 0; }},
        {"<line#> MOD 2 = 0", [](int n) { return n % 2 == 0; }},
        {"[LINE#] mod 2 = 0", [](int n) { return n % 2 == 0; }},
        {"Campos.\"VALOR\" > 1000", [](int n) { return n >= 10; }},
        // The running total of the band's records, this one included.
        {"SUM([Campos.\"VALOR\"]) > 500", [](int n) { return n >= 3; }},
        // Known only in the second pass: the last page has records 19 and 20.
        {"<Page#> = <TotalPages#>", [](int n) { return n >= 19; }},
        // Quoted text stays as written.
        {"'<Line#>' = ' Line# '", [](int) { return false; }},
        {"  ", [](int) { return false; }},
    };
    for (const Case &c : cases) {
        Report r;
        listing(r, 100);
        publish(r);
        auto &nome = static_cast<Memo &>(*r.findObject(QStringLiteral("detNome")));
        nome.setFillColor(own);
        nome.setHighlightCondition(QString::fromUtf8(c.condition));
        nome.setHighlightColor(highlight);
        // Only the condition may ask for the total of pages.
        static_cast<Memo &>(*r.findObject(QStringLiteral("ctdPagina"))).setText(QStringLiteral("[PAGE#]"));
        ASSERT_TRUE(r.prepare()) << c.condition;
        ASSERT_EQ(r.prepared().pageCount(), 3) << c.condition;
        int record = 0;
        for (const PreparedPage &pg : r.prepared().pages)
            for (const PreparedItem &it : pg.items) {
                if (it.name == QLatin1String("detNome")) {
                    ++record;
                    EXPECT_EQ(it.fill.name(QColor::HexArgb).toStdString(),
                              (c.holds(record) ? highlight : own).name(QColor::HexArgb).toStdString())
                        << c.condition << ", record " << record;
                    EXPECT_EQ(it.text(), QStringLiteral("Cliente %1").arg(record));
                }
                // Its neighbour has no condition and no fill of its own.
                if (it.name == QLatin1String("detValor")) {
                    EXPECT_FALSE(it.fill.isValid()) << c.condition;
                }
            }
        EXPECT_EQ(record, 20) << c.condition;
    }
}

// A condition that can't be read or evaluated stops the report with the engine's message,
// naming the object and its band; one that doesn't parse stops it before the run begins.
TEST_F(ReportFixture, AFaultyHighlightConditionIsReportedWithItsObjectAndBand)
{
    insert(1, QStringLiteral("G"), QStringLiteral("Cliente"), 1);
    struct Case {
        const char *condition;
        const char *message;
        int runs; // begun before the fault
    } cases[] = {
        {"<line#> mod", "Erro na expressão \"<line#> mod\": ", 0},
        {"<Line#> = 1 and Campos.\"XPTO\" = 1",
         "Erro na expressão \"<Line#> = 1 and Campos.\"XPTO\" = 1\": campo \"XPTO\" não encontrado em Campos", 1},
    };
    for (const Case &c : cases) {
        Report r;
        listing(r, 100);
        publish(r);
        auto &nome = static_cast<Memo &>(*r.findObject(QStringLiteral("detNome")));
        nome.setHighlightCondition(QString::fromUtf8(c.condition));
        nome.setHighlightColor(Qt::yellow);
        int runs = 0;
        r.hooks().beginReport = [&](report::Run &) { ++runs; };
        try {
            r.prepare();
            ADD_FAILURE() << "prepared with " << c.condition;
        } catch (const report::ExpressionError &e) {
            const QString m = e.message();
            EXPECT_TRUE(m.startsWith(QString::fromUtf8(c.message))) << m.toStdString();
            EXPECT_TRUE(m.endsWith(QStringLiteral(" (objeto detNome da banda bndDetalhe)"))) << m.toStdString();
            EXPECT_EQ(e.expression(), QString::fromUtf8(c.condition));
        }
        EXPECT_EQ(runs, c.runs) << c.condition;
    }
}

namespace {

// Pages handed to a sink as they are made, copied to be compared afterwards.
struct Collector : report::PageSink {
    bool textOnlyRun = false;
    int stopAt = 0; // refuses that page (from 1)
    int begun = -1;
    int firstPass = 0;
    std::vector<PreparedPage> pages;
    void firstPassPage(const PreparedPage &) override { ++firstPass; }
    bool begin(int pageCount) override
    {
        begun = pageCount;
        return true;
    }
    bool page(const PreparedPage &page) override
    {
        pages.push_back(page);
        return int(pages.size()) != stopAt;
    }
    bool textOnly() const override { return textOnlyRun; }
};

QStringList describe(const PreparedPage &page, bool textsOnly)
{
    QStringList out;
    for (const PreparedItem &it : page.items)
        if (!textsOnly || it.kind == PreparedItem::Kind::Text)
            out << QStringLiteral("%1 %2,%3 %4x%5 %6")
                       .arg(it.name)
                       .arg(it.rect.left())
                       .arg(it.rect.top())
                       .arg(it.rect.width())
                       .arg(it.rect.height())
                       .arg(it.text());
    return out;
}

}

// Page by page into a sink the report gives the pages it gives whole: the total of pages
// counted by a first pass that keeps none, the totals on the last page; a text-only run leaves
// the graphics out and still stretches the band to them.
TEST_F(ReportFixture, PagesStreamedToASinkAreThoseOfTheWholeReport)
{
    for (int i = 1; i <= 47; ++i)
        insert(i, QStringLiteral("G"), QStringLiteral("Cliente %1").arg(i), i * 10.5);
    auto make = [this](Report &r) {
        listing(r, 100);
        Band *detalhe = r.findBand(QStringLiteral("bndDetalhe"));
        detalhe->setStretch(true);
        // Below the memos: the band grows to it.
        detalhe->addLine(QStringLiteral("linha"), QRectF(0, 110, 600, 0));
        publish(r);
    };
    Report whole;
    make(whole);
    ASSERT_TRUE(whole.prepare());
    const PreparedReport &held = whole.prepared();
    ASSERT_GT(held.pageCount(), 3);
    for (const bool textOnly : {false, true}) {
        SCOPED_TRACE(textOnly);
        Report r;
        make(r);
        Collector sink;
        sink.textOnlyRun = textOnly;
        ASSERT_TRUE(r.prepare(sink));
        EXPECT_TRUE(r.prepared().pages.empty());
        EXPECT_EQ(sink.begun, held.pageCount());
        EXPECT_EQ(sink.firstPass, held.pageCount());
        ASSERT_EQ(int(sink.pages.size()), held.pageCount());
        for (size_t i = 0; i < sink.pages.size(); ++i) {
            EXPECT_EQ(describe(sink.pages[i], textOnly), describe(held.pages[i], textOnly)) << i;
            const bool anyGraphic = std::any_of(sink.pages[i].items.begin(), sink.pages[i].items.end(),
                                                [](const PreparedItem &it) { return it.kind != PreparedItem::Kind::Text; });
            EXPECT_EQ(anyGraphic, !textOnly) << i;
        }
        EXPECT_EQ(textsOf(sink.pages.back(), QStringLiteral("ctdPagina")),
                  QStringList{QStringLiteral("Página %1 de %1").arg(held.pageCount())});
        EXPECT_EQ(textsOf(sink.pages.back(), QStringLiteral("Contador")), QStringList{QStringLiteral("47")});
    }

    // A sink that refuses a page stops the run there.
    Report r;
    make(r);
    Collector sink;
    sink.stopAt = 2;
    EXPECT_FALSE(r.prepare(sink));
    EXPECT_EQ(sink.pages.size(), 2u);
}

// A spool gives back, page by page, what the pager laid out: every item with its font, frame
// and graphic, the total of pages and the totals of the last page; asked out of order, a page
// is the same as asked in order, and a second run starts the spool again.
TEST_F(ReportFixture, SpooledPagesAreThoseOfTheWholeReport)
{
    for (int i = 1; i <= 47; ++i)
        insert(i, QStringLiteral("G"), QStringLiteral("Cliente %1").arg(i), i * 10.5);
    auto make = [this](Report &r) {
        listing(r, 100);
        Band *detalhe = r.findBand(QStringLiteral("bndDetalhe"));
        auto &linha = detalhe->addLine(QStringLiteral("linha"), QRectF(0, 40, 600, 0));
        linha.setPenWidth(2.5);
        publish(r);
    };
    Report whole;
    make(whole);
    ASSERT_TRUE(whole.prepare());
    const PreparedReport &held = whole.prepared();
    ASSERT_GT(held.pageCount(), 3);
    auto full = [](const PreparedPage &page) {
        QStringList out;
        out << QStringLiteral("%1x%2 %3").arg(page.size.width()).arg(page.size.height()).arg(int(page.orientation));
        for (const PreparedItem &it : page.items)
            out << QStringLiteral("%1 %2 %3,%4 %5x%6 [%7] %8 %9 %10 %11 %12 %13")
                       .arg(int(it.kind))
                       .arg(it.name)
                       .arg(it.rect.left())
                       .arg(it.rect.top())
                       .arg(it.rect.width())
                       .arg(it.rect.height())
                       .arg(it.text(), it.font.toString(), it.textColor.name())
                       .arg(int(it.alignment))
                       .arg(it.frame.sides)
                       .arg(it.lineHeight)
                       .arg(it.graphic().penWidth);
        return out;
    };
    Report r;
    make(r);
    PageSpool spool(QStringLiteral("Vendas"), 2);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(r.prepare(spool));
        ASSERT_EQ(spool.pageCount(), held.pageCount());
        EXPECT_EQ(spool.largestPageSize(), held.pages[0].size);
        const int last = held.pageCount() - 1;
        for (const int i : {last, 0, 2, 1, last, 2})
            EXPECT_EQ(full(*spool.page(i)), full(held.pages[size_t(i)])) << "página " << i + 1;
        EXPECT_EQ(textsOf(*spool.page(last), QStringLiteral("ctdPagina")),
                  QStringList{QStringLiteral("Página %1 de %1").arg(held.pageCount())});
        EXPECT_EQ(textsOf(*spool.page(last), QStringLiteral("Contador")), QStringList{QStringLiteral("47")});
    }
    EXPECT_THROW(spool.page(held.pageCount()), Error);
}

// A report printed as it is laid out prints the pages of the whole report's print: a range
// asked for counts the pages first and prints only those.
TEST_F(ReportFixture, PagesStreamedToThePrinterAreThoseOfTheWholeReport)
{
    for (int i = 1; i <= 47; ++i)
        insert(i, QStringLiteral("G"), QStringLiteral("Cliente %1").arg(i), i * 10.5);
    auto pdfText = [](const QString &path) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        return p.waitForFinished() ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
    };
    auto printer = [](const QString &path) {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(path);
        return p;
    };
    struct Case {
        int from, to;
        int pages;
    } cases[] = {{0, 0, 6}, {2, 3, 2}, {5, 0, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.from);
        PrintOptions options;
        options.fromPage = c.from;
        options.toPage = c.to;
        Report whole;
        listing(whole, 100);
        publish(whole);
        ASSERT_TRUE(whole.prepare());
        ASSERT_EQ(whole.prepared().pageCount(), 6);
        const QString held = tmp.caminho(QStringLiteral("held.pdf")), streamed = tmp.caminho(QStringLiteral("streamed.pdf"));
        EXPECT_TRUE(printReport(whole.prepared(), *printer(held), options));

        Report r;
        listing(r, 100);
        publish(r);
        auto device = printer(streamed);
        PrintPageWriter writer(*device, r.title(), options);
        ASSERT_TRUE(r.prepare(writer));
        EXPECT_TRUE(writer.finish());
        device.reset();
        const QString text = pdfText(streamed);
        EXPECT_EQ(text.count(u'\f'), c.pages);
        EXPECT_EQ(text, pdfText(held));
        EXPECT_TRUE(text.contains(QStringLiteral("Página %1 de 6").arg(c.from > 0 ? c.from : 1))) << text.toStdString();
    }
}

// A memo that hides repeated values prints a group's value on its first row only: again when the
// next group starts (though its value is the last one's), on the first row of a page, and on a
// detail list's first row; the same whether the pages are held, streamed or laid out as text.
TEST_F(ReportFixture, RepeatedValuesPrintOnAGroupsFirstRowAndAPagesFirstRow)
{
    // Group A runs onto a second page (nine records a page); "x" ends A and starts B.
    for (int i = 1; i <= 11; ++i)
        insert(i, QStringLiteral("A"), i <= 2 ? QStringLiteral("w") : QStringLiteral("x"), i);
    insert(12, QStringLiteral("B"), QStringLiteral("x"), 12);
    insert(13, QStringLiteral("B"), QStringLiteral("x"), 13);
    insert(14, QStringLiteral("B"), QStringLiteral("y"), 14);
    auto make = [this](Report &r) {
        listing(r, 100);
        Page &p = *r.pages().front();
        Band &g = p.addBand(BandType::GroupHeader, QStringLiteral("bndGrupo"), QRectF(36, 62, 684, 2));
        g.setCondition(QStringLiteral("[Campos.\"GRUPO\"]"));
        Memo &grupo = p.findBand(QStringLiteral("bndDetalhe"))->addMemo(QStringLiteral("detGrupo"), QRectF(364, 2, 40, 14),
                                                                      QStringLiteral("[Campos.\"GRUPO\"]"));
        grupo.setHideRepeated(true);
        static_cast<Memo &>(*r.findObject(QStringLiteral("detNome"))).setHideRepeated(true);
        publish(r, QStringLiteral("Grupo, Numero"));
    };
    Report r;
    make(r);
    ASSERT_TRUE(r.prepare());
    ASSERT_EQ(r.prepared().pageCount(), 2);
    QStringList grupos, nomes, valores;
    for (const PreparedPage &pg : r.prepared().pages) {
        grupos << textsOf(pg, QStringLiteral("detGrupo")).join(u'|');
        nomes << textsOf(pg, QStringLiteral("detNome")).join(u'|');
        valores << textsOf(pg, QStringLiteral("detValor")).join(u'|');
    }
    EXPECT_EQ(grupos, (QStringList{"A||||||||", "A||B||"}));
    EXPECT_EQ(nomes, (QStringList{"w||x||||||", "x||x||y"}));
    // The memos beside them print every row.
    EXPECT_EQ(valores[1], QStringLiteral("10,00|11,00|12,00|13,00|14,00"));

    for (const bool textOnly : {false, true}) {
        SCOPED_TRACE(textOnly);
        Report streamed;
        make(streamed);
        Collector sink;
        sink.textOnlyRun = textOnly;
        ASSERT_TRUE(streamed.prepare(sink));
        ASSERT_EQ(sink.pages.size(), 2u);
        for (size_t i = 0; i < 2; ++i)
            EXPECT_EQ(describe(sink.pages[i], textOnly), describe(r.prepared().pages[i], textOnly)) << i;
    }
}

namespace {

// A chart over the rows of its dataset: printed in the title, before the data band walks the
// same rows, it sees them all and the data band still prints every one; its picture is the
// chart of those rows, and a pie is drawn otherwise than bars.
TEST_F(ReportFixture, AChartDrawsEveryRowOfItsDatasetAndLeavesItWhereItWas)
{
    insert(1, QStringLiteral("A"), QStringLiteral("Norte"), 10);
    insert(2, QStringLiteral("A"), QStringLiteral("Sul"), 30);
    insert(3, QStringLiteral("B"), QStringLiteral("Leste"), 20);
    const auto desenho = [this](Chart::Type tipo) {
        Report r;
        Page &p = r.addPage();
        Band &titulo = p.addBand(BandType::ReportTitle, QStringLiteral("bndTitulo"), QRectF(0, 20, 500, 150));
        Chart &c = titulo.addChart(QStringLiteral("grfVendas"), QRectF(0, 0, 300, 140));
        c.setChartType(tipo);
        c.setDataset(QStringLiteral("frpCampos"));
        c.setLabelField(QStringLiteral("Nome"));
        c.setValueField(QStringLiteral("Valor"));
        c.setTitle(QStringLiteral("Vendas por ['região']"));
        p.addBand(BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 180, 500, 14)).setDataset(QStringLiteral("frpCampos"));
        p.addMemo(QStringLiteral("detNome"), QRectF(0, 180, 200, 12), QStringLiteral("[frpCampos.\"Nome\"]"));
        publish(r);
        EXPECT_TRUE(r.prepare());
        EXPECT_EQ(textsOf(r.prepared().pages[0], QStringLiteral("detNome")), (QStringList{QStringLiteral("Norte"), QStringLiteral("Sul"), QStringLiteral("Leste")}));
        for (const PreparedItem &it : r.prepared().pages[0].items)
            if (it.name == QLatin1String("grfVendas")) {
                EXPECT_EQ(it.kind, PreparedItem::Kind::Picture);
                return QImage::fromData(it.graphic().image);
            }
        ADD_FAILURE() << "sem o gráfico";
        return QImage();
    };
    const QImage barras = desenho(Chart::Type::Bar);
    ASSERT_FALSE(barras.isNull());
    EXPECT_EQ(barras.size(), QSize(600, 280)) << "dois pixels por unidade";
    // the bars' colour, tallest in the middle (Sul, 30)
    const QColor cor(0x33, 0x66, 0x99);
    const auto altura = [&](const QImage &img, int x) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            n += img.pixelColor(x, y) == cor;
        return n;
    };
    const int norte = altura(barras, 100), sul = altura(barras, 300), leste = altura(barras, 500);
    EXPECT_GT(sul, leste);
    EXPECT_GT(leste, norte);
    EXPECT_GT(norte, 0);
    EXPECT_NE(desenho(Chart::Type::Pie), barras);
}

// The model keeps a chart whole; an unknown kind of chart is refused.
TEST(ReportXml, AChartSurvivesARoundTrip)
{
    Report a;
    Band &b = a.addPage().addBand(BandType::ReportSummary, QStringLiteral("bndResumo"), QRectF(0, 0, 500, 150));
    Chart &c = b.addChart(QStringLiteral("grfPneus"), QRectF(10, 5, 300, 140));
    c.setChartType(Chart::Type::Pie);
    c.setDataset(QStringLiteral("Movimento"));
    c.setLabelField(QStringLiteral("Marca"));
    c.setValueField(QStringLiteral("Quantidade"));
    c.setTitle(QStringLiteral("Pneus por marca"));
    c.setColor(QColor(0x99, 0x33, 0x66));
    const QByteArray salvo = ReportXml::save(a);
    Report lido;
    ReportXml::load(salvo, lido);
    EXPECT_EQ(ReportXml::save(lido), salvo);
    const auto *d = static_cast<const Chart *>(lido.findObject(QStringLiteral("grfPneus")));
    ASSERT_TRUE(d && d->kind() == ObjectKind::Chart);
    EXPECT_EQ(d->chartType(), Chart::Type::Pie);
    EXPECT_EQ(d->dataset(), QStringLiteral("Movimento"));
    EXPECT_EQ(d->labelField(), QStringLiteral("Marca"));
    EXPECT_EQ(d->valueField(), QStringLiteral("Quantidade"));
    EXPECT_EQ(d->title(), QStringLiteral("Pneus por marca"));
    EXPECT_EQ(d->color(), QColor(0x99, 0x33, 0x66));
    QByteArray errado = salvo;
    errado.replace("chartType=\"Pizza\"", "chartType=\"Radar\"");
    Report outro;
    EXPECT_THROW(ReportXml::load(errado, outro), Error);
}

}
