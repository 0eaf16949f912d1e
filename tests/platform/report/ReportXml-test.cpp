// Our model format: everything survives a save and a load, and what isn't ours is refused
// with a message that says why.
#include "platform/report/Report.h"
#include "platform/report/ReportXml.h"
#include "support/TestSupport.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace report;

namespace {

// Fills a report with odd values on purpose: fractions, blanks at the ends of texts, characters
// that XML reserves, null values and colours with transparency. A property that is added to the
// format should be set here as well, or the round trip below can't notice that it gets lost.
void build(Report &r)
{
    r.setName(QStringLiteral("RelatorioVendas"));
    r.setTitle(QStringLiteral("Vendas do mês"));
    r.setPrinterName(QStringLiteral("Matricial"));
    r.setPrintToDefault(false);
    r.setHiddenDatasets({QStringLiteral("Campos"), QStringLiteral("FMenu*")});
    // An apostrophe, both angle brackets, double quotes and an ampersand, so the value only comes
    // back whole if it is escaped on saving.
    r.variables().setValue(QStringLiteral("Texto"), QStringLiteral("O'Brien <\"&\">"), QStringLiteral("Geral"));
    r.variables().setValue(QStringLiteral("Inteiro"), qlonglong(7), QStringLiteral("Geral"));
    // 0.1 has no exact binary form. The load is checked for the very same double, so the save has
    // to write enough digits to rebuild it.
    r.variables().setValue(QStringLiteral("Real"), 0.1, QStringLiteral("Números"));
    r.variables().setValue(QStringLiteral("Dia"), QDate(2024, 2, 29));
    // An empty variant and a null date are two different things to save: the first has no type,
    // the second is a date without a day. Both must come back empty instead of failing the load.
    r.variables().setValue(QStringLiteral("Nada"), QVariant());
    r.variables().setValue(QStringLiteral("SemDia"), QDate());
    r.variables().setExpression(QStringLiteral("Dobro"), QStringLiteral("[Inteiro] * 2"));

    Page &p = r.addPage(QStringLiteral("Pagina1"));
    // The sides are given in tenths of a millimetre and landscape swaps them: 2100 by 1400 becomes
    // a page 140 mm wide and 210 mm high, which at 3.6 units a millimetre is 504 by 756.
    p.setPaper(paper::Custom, 2100, 1400, Orientation::Landscape);
    // Four different margins (10, 5, 2 and 3 mm), so that two sides exchanged by the save or the
    // load show up in the comparison.
    p.setMargins(QMarginsF(36, 18, 7.2, 10.8));
    p.setUseMargins(false);
    p.setEndlessHeight(true);
    Band &h = p.addBand(BandType::MasterHeader, QStringLiteral("bndCabecalho"), QRectF(36, 40, 684, 20));
    h.setRepeatOnEveryPage(true);
    Band &g = p.addBand(BandType::GroupHeader, QStringLiteral("bndGrupo"), QRectF(36, 60, 684, 20));
    g.setCondition(QStringLiteral("[Campos.\"GRUPO\"]"));
    g.setStartNewPage(true);
    g.setMinimumSpace(90.5);
    // The link is a name, not a pointer: the band it names is only added further down, so a name
    // may be set before its band exists.
    g.setChildBand(QStringLiteral("bndFilha"));
    Band &d = p.addBand(BandType::MasterData, QStringLiteral("bndDetalhe"), QRectF(36, 80, 684, 20.5));
    d.setDataset(QStringLiteral("frpCampos"));
    d.setStretch(true);
    d.setPrintIfEmpty(true);
    Band &f = p.addBand(BandType::PageFooter, QStringLiteral("bndPe"), QRectF(36, 120, 684, 20));
    f.setPrintOnFirstPage(false);
    f.setVisible(false);
    p.addBand(BandType::Child, QStringLiteral("bndFilha"), QRectF(36, 140, 684, 10)).setNewPageAfter(true);
    p.addBand(BandType::GroupFooter, QStringLiteral("bndFimGrupo"), QRectF(36, 160, 684, 10))
        .setDataBand(QStringLiteral("bndDetalhe"));
    p.findBand(QStringLiteral("bndFimGrupo"))->setAboveFoot(230);

    // The text starts and ends with blanks and holds a line feed and double quotes. An XML reader
    // or writer that trims or joins white space would change it.
    Memo &m = d.addMemo(QStringLiteral("detValor"), QRectF(1.5, 2, 100, 14),
                        QStringLiteral("  [Campos.\"VALOR\" #N#,##0.00]\nsegunda linha  "));
    QFont font(QStringLiteral("Courier New"));
    font.setPointSizeF(9.5);
    font.setBold(true);
    font.setItalic(true);
    m.setFont(font);
    m.setTextColor(QColor(10, 20, 30));
    m.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m.setWordWrap(true);
    m.setStretch(true);
    m.setStretchToBand(true);
    m.setHideZeros(true);
    m.setHideRepeated(true);
    m.setPadding(2);
    m.setLineSpacing(1.5);
    m.setDisplayFormat(DisplayFormat::date(QStringLiteral("dd/mm/yyyy")));
    m.setFrame(Frame{Frame::Left | Frame::Bottom, 0.5, QColor(Qt::red)});
    // Half transparent, so the alpha has to be saved along with red, green and blue.
    m.setFillColor(QColor(255, 255, 0, 128));
    m.setHighlightCondition(QStringLiteral("<Line#> mod 2 = 0 and [Campos.\"VALOR\"] > 0"));
    m.setHighlightColor(QColor(200, 220, 255, 192));
    // Added to the page and not to a band, although it lies over the area of one. After the load
    // it must still have no band.
    Line &l = p.addLine(QStringLiteral("shpLinha1"), QRectF(36, 58, 684, 2));
    l.setPenWidth(2);
    l.setDirection(Line::Direction::DiagonalUp);
    Shape &s = h.addShape(QStringLiteral("caixa"), QRectF(0, 0, 50, 10), Shape::Type::RoundRect);
    s.setCornerRadius(3);
    s.setPenColor(Qt::blue);
    Picture &pic = h.addPicture(QStringLiteral("logo"), QRectF(60, 0, 30, 10));
    // The length is given because the data holds a zero byte: built from the literal alone, the
    // array would end there, after eight of its ten bytes.
    pic.setImageData(QByteArray("\x89PNG\r\n\x1A\n\0\x01", 10));
    pic.setKeepAspect(false);
    h.addPicture(QStringLiteral("foto"), QRectF(100, 0, 30, 10)).setExpression(QStringLiteral("Campos.\"FOTO\""));
    BarCode &bc = d.addBarCode(QStringLiteral("codigo"), QRectF(200, 0, 150, 20));
    bc.setSymbology(QStringLiteral("Interleaved2of5"));
    bc.setText(QStringLiteral("[Campos.\"LINHA\"]"));
    bc.setShowText(false);
    bc.setRotation(90);
    bc.setModuleWidth(0.8);
    r.addPage(QStringLiteral("Pagina2"));
}

TEST(ReportXml, TheWholeModelSurvivesARoundTrip)
{
    Report a;
    build(a);
    const QByteArray saved = ReportXml::save(a);
    Report b;
    // With this page left in place the loaded report would have three pages instead of two.
    b.addPage(QStringLiteral("antiga")); // replaced by the load
    ReportXml::load(saved, b);
    // Saving the loaded report again compares everything the format writes at once. It can't see a
    // property that save itself leaves out, since both sides would lack it, so the checks below
    // read single values from the loaded model.
    EXPECT_EQ(ReportXml::save(b), saved);

    ASSERT_EQ(b.pageCount(), 2);
    EXPECT_EQ(b.title(), QStringLiteral("Vendas do mês"));
    EXPECT_FALSE(b.printToDefault());
    EXPECT_EQ(b.hiddenDatasets(), a.hiddenDatasets());
    EXPECT_EQ(b.variables().find(QStringLiteral("Texto"))->value, QVariant(QStringLiteral("O'Brien <\"&\">")));
    EXPECT_EQ(b.variables().find(QStringLiteral("Real"))->value.toDouble(), 0.1);
    EXPECT_EQ(b.variables().find(QStringLiteral("Dia"))->value, QVariant(QDate(2024, 2, 29)));
    EXPECT_TRUE(b.variables().find(QStringLiteral("Nada"))->value.isNull());
    EXPECT_FALSE(b.variables().find(QStringLiteral("SemDia"))->value.toDate().isValid());
    EXPECT_EQ(b.variables().find(QStringLiteral("Dobro"))->expression, QStringLiteral("[Inteiro] * 2"));
    EXPECT_EQ(b.variables().names(QStringLiteral("Números")), QStringList{QStringLiteral("Real")});

    const Page &p = *b.page(0);
    EXPECT_EQ(p.size(), QSizeF(140 * 3.6, 210 * 3.6));
    EXPECT_FALSE(p.useMargins());
    EXPECT_TRUE(p.endlessHeight());
    EXPECT_EQ(p.margins(), QMarginsF(36, 18, 7.2, 10.8));
    const Band *d = b.findBand(QStringLiteral("bndDetalhe"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->type(), BandType::MasterData);
    EXPECT_EQ(d->height(), 20.5);
    EXPECT_TRUE(d->printIfEmpty());
    EXPECT_EQ(b.findBand(QStringLiteral("bndGrupo"))->minimumSpace(), 90.5);
    EXPECT_EQ(b.findBand(QStringLiteral("bndFimGrupo"))->dataBand(), QStringLiteral("bndDetalhe"));
    EXPECT_EQ(b.findBand(QStringLiteral("bndFimGrupo"))->aboveFoot(), 230);
    // This band was never given a value, so the load must leave it at zero and not carry over the
    // 230 of the other band.
    EXPECT_EQ(b.findBand(QStringLiteral("bndGrupo"))->aboveFoot(), 0);
    const auto *m = static_cast<const Memo *>(b.findObject(QStringLiteral("detValor")));
    // The cast above isn't checked at run time, so the kind is asserted before anything that only
    // a memo has is read.
    ASSERT_TRUE(m && m->kind() == ObjectKind::Memo);
    EXPECT_EQ(m->band(), d);
    EXPECT_EQ(m->text(), QStringLiteral("  [Campos.\"VALOR\" #N#,##0.00]\nsegunda linha  "));
    EXPECT_EQ(m->font().family(), QStringLiteral("Courier New"));
    EXPECT_TRUE(m->font().bold() && m->font().italic());
    EXPECT_EQ(m->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(m->frame(), (Frame{Frame::Left | Frame::Bottom, 0.5, QColor(Qt::red)}));
    EXPECT_EQ(m->fillColor(), QColor(255, 255, 0, 128));
    EXPECT_EQ(m->highlightCondition(), QStringLiteral("<Line#> mod 2 = 0 and [Campos.\"VALOR\"] > 0"));
    EXPECT_EQ(m->highlightColor(), QColor(200, 220, 255, 192));
    EXPECT_EQ(static_cast<const Picture *>(b.findObject(QStringLiteral("logo")))->imageData(),
              QByteArray("\x89PNG\r\n\x1A\n\0\x01", 10));
    EXPECT_EQ(b.findObject(QStringLiteral("shpLinha1"))->band(), nullptr);
    EXPECT_EQ(b.findObject(QStringLiteral("shpLinha1"))->page(), &p);
}

TEST(ReportXml, FilesOfTheModelAreReadBack)
{
    testsupport::PastaTemporaria tmp;
    Report a;
    build(a);
    const QString path = tmp.caminho(QStringLiteral("modelo.xml"));
    ReportXml::saveFile(a, path);
    Report b;
    ReportXml::loadFile(path, b);
    // Both sides are saved from memory, so this holds only if the file gave back what the model
    // had, accented letters included.
    EXPECT_EQ(ReportXml::save(b), ReportXml::save(a));
    // A missing file is reported as the module's own error type, which callers can catch along
    // with the other report errors.
    EXPECT_THROW(ReportXml::loadFile(tmp.caminho(QStringLiteral("falta.xml")), b), report::Error);
}

// Models saved before memos had a highlight load as they were: no condition, no colour.
TEST(ReportXml, AMemoWithoutAHighlightLoadsWithNone)
{
    const QByteArray old = "<TesselaReport version=\"1\"><Page><Band type=\"MasterData\" name=\"bndDetalhe\" "
                           "left=\"36\" top=\"40\" width=\"684\" height=\"20\"><Memo name=\"m\" left=\"0\" top=\"0\" "
                           "width=\"100\" height=\"14\" fill=\"#fff0f0f0\"><Text>[LINE#]</Text></Memo></Band></Page>"
                           "</TesselaReport>";
    Report r;
    ReportXml::load(old, r);
    const auto *m = static_cast<const Memo *>(r.findObject(QStringLiteral("m")));
    ASSERT_TRUE(m && m->kind() == ObjectKind::Memo);
    EXPECT_TRUE(m->highlightCondition().isEmpty());
    EXPECT_FALSE(m->highlightColor().isValid());
    // The colour in the model is written with its alpha first: ff is opaque and each f0 is 240.
    EXPECT_EQ(m->fillColor(), QColor(240, 240, 240));
    // An unset highlight isn't written at all, so loading and saving an older model adds no
    // attributes to it.
    EXPECT_FALSE(ReportXml::save(r).contains("highlight"));
}

// One input that load must refuse. The data is a byte array and not a C string, so that it may
// hold zero bytes, and the message is compared whole.
struct Refused {
    const char *what;
    QByteArray data;
    const char *message;
};

TEST(ReportXml, WhatIsNotOursIsRefusedAndTheReportKept)
{
    const Refused cases[] = {
        {"a FastReport file", "<?xml version=\"1.0\"?><TfrxReport Version=\"4.0\"></TfrxReport>",
         "Modelos do FastReport (.fr3) não podem ser lidos; o relatório precisa ser refeito no formato do Tessela"},
        {"a FreeReport stream", QByteArray("\x12\x00\x05frf", 6),
         "O modelo não está no formato de relatório do Tessela; modelos do FreeReport (.frf) não podem ser lidos e o "
         "relatório precisa ser refeito"},
        {"another XML", "<html/>", "O modelo não está no formato de relatório do Tessela (elemento raiz <html>)"},
        {"empty", "  \n", "O modelo de relatório está vazio"},
        {"a newer version", "<TesselaReport version=\"2\"/>",
         "O modelo de relatório está na versão 2, mais nova que a deste programa (1)"},
        {"no version", "<TesselaReport/>", "Modelo de relatório inválido: versão ausente ou inválida (linha 1)"},
        {"an unknown element", "<TesselaReport version=\"1\">\n<Page>\n<Gauge/></Page></TesselaReport>",
         "Elemento desconhecido <Gauge> no modelo de relatório (linha 3)"},
        {"an unknown band", "<TesselaReport version=\"1\"><Page><Band type=\"Overlay\"/></Page></TesselaReport>",
         "Modelo de relatório inválido: tipo de banda desconhecido: Overlay (linha 1)"},
        {"broken XML", "<TesselaReport version=\"1\"><Page></TesselaReport>",
         "Modelo de relatório inválido: o XML está malformado (linha 1)"},
    };
    for (const auto &c : cases) {
        Report r;
        // The page that must still be there after the refusal. Several cases break only after a
        // Page element has begun, so load can't put pages into the report while it is still
        // reading.
        r.addPage(QStringLiteral("mantida"));
        try {
            ReportXml::load(c.data, r);
            // Marks the failure and goes on, so the remaining cases still run. An exception other
            // than FormatError isn't caught here and ends the test as failed.
            ADD_FAILURE() << "accepted " << c.what;
        } catch (const FormatError &e) {
            EXPECT_EQ(e.message().toStdString(), std::string(c.message)) << c.what;
        }
        // Fatal, because the next line reads the first page.
        ASSERT_EQ(r.pageCount(), 1) << c.what;
        EXPECT_EQ(r.page(0)->name(), QStringLiteral("mantida"));
    }
}

}
