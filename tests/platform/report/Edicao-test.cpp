// The designer's editing operations: adding, moving, renaming and removing pages, bands and
// objects by name, properties by name, every refusal leaving the model as it was, and what
// was edited saving, loading and printing as edited.
#include "ReportFixture.h"

#include "platform/report/Edicao.h"
#include "platform/report/ReportXml.h"

#include <QBuffer>
#include <QImage>
#include <cmath>
#include <limits>

using namespace report;

namespace edicao_test {

// Encodes a small red picture in memory, so no image file is needed. The property table calls it
// twice for one row, as the value and as the expected result, so both calls have to give the same
// bytes.
QByteArray pngBytes()
{
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray out;
    // The buffer writes straight into the array, so the PNG is complete in it once save returns.
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return out;
}

// The editor with what a listing has: a title, a data band with a child, a page footer.
struct Listing {
    // Declared ahead of the editor because members are built in declaration order and the editor
    // is bound to this report by reference.
    Report report;
    ReportEditor ed{report};
    // Names the editor reported as changed, in the order they came, duplicates kept.
    QStringList announced;

    Listing()
    {
        // Installed before the first edit so that the five additions below are recorded too. The
        // handler holds this object's address, so a Listing is used where it was built and not
        // copied.
        ed.setChangeHandler([this](const QString &n) { announced << n; });
        ed.addPage();
        ed.addBand(QStringLiteral("Page1"), BandType::ReportTitle, QStringLiteral("bndTitulo"));
        ed.addDataBand(QStringLiteral("Page1"), BandType::MasterData, QStringLiteral("frpCampos"), QStringLiteral("bndDetalhe"));
        // Adding the child also writes its name into the ChildBand property of bndDetalhe; the
        // tests on renaming and removal rely on that link.
        ed.addChildBand(QStringLiteral("bndDetalhe"), QStringLiteral("bndFilha"));
        ed.addBand(QStringLiteral("Page1"), BandType::PageFooter, QStringLiteral("bndPe"));
    }
};

// Raises report::Error whose message holds the fragment, and leaves the model, its change
// count and its modified flag as they were.
template <typename F>
void expectRefused(ReportEditor &ed, F &&edit, const QString &fragment)
{
    // The saved XML serves as a snapshot of the whole model: a refused edit that had already
    // altered anything the format stores would show up as different bytes.
    const QByteArray before = ReportXml::save(ed.report());
    const quint64 changes = ed.changeCount();
    try {
        edit();
        // Reached when the edit returns without throwing. The failure is not fatal, so the checks
        // on the model below still run and show whether something changed as well.
        ADD_FAILURE() << "no error; expected one with: " << fragment.toStdString();
    } catch (const FormatError &e) {
        // Handlers are tried in the order written, so this one stands before the general Error. A
        // format error counts as a failure even if its text happens to hold the fragment.
        ADD_FAILURE() << "a format error: " << e.message().toStdString();
    } catch (const Error &e) {
        // Case is ignored so that a fragment may fall at the start of a sentence or in its middle.
        EXPECT_TRUE(e.message().contains(fragment, Qt::CaseInsensitive))
            << e.message().toStdString() << " / expected: " << fragment.toStdString();
    }
    // Runs after any of the outcomes above, and the fragment is printed to tell which of many
    // calls failed. An exception of some other type is not caught and leaves the helper before
    // this point.
    EXPECT_EQ(ReportXml::save(ed.report()), before) << fragment.toStdString();
    EXPECT_EQ(ed.changeCount(), changes) << fragment.toStdString();
}

} // namespace edicao_test

using namespace edicao_test;

TEST(ReportEditor, BandsAndMemosAreAddedWithUniqueNamesMovedAndRemoved)
{
    Listing l;
    ReportEditor &ed = l.ed;
    // New bands span the printable width, one below the other from the top margin.
    EXPECT_EQ(ed.bounds(QStringLiteral("bndTitulo")), QRectF(36, 36, 684, 20));
    // The title starts at 36 and is 20 high by default, so the next band starts at 36 + 20 = 56.
    EXPECT_EQ(ed.bounds(QStringLiteral("bndDetalhe")), QRectF(36, 56, 684, 20));
    EXPECT_EQ(ed.kindOf(QStringLiteral("bndFilha")), QStringLiteral("Child"));
    // Nobody set this property directly: addChildBand filled it in when the Listing was built.
    EXPECT_EQ(ed.property(QStringLiteral("bndDetalhe"), QStringLiteral("ChildBand")).toString(), QStringLiteral("bndFilha"));
    EXPECT_EQ(ed.property(QStringLiteral("bndDetalhe"), QStringLiteral("DataSet")).toString(), QStringLiteral("frpCampos"));

    // Names by kind and the lowest free number, unique over bands, pages and objects alike.
    Memo &m1 = ed.addMemo(QStringLiteral("bndDetalhe"), QRectF(2, 2, 100, 14), QStringLiteral("[Campos.\"NOME\"]"));
    ed.addMemo(QStringLiteral("bndDetalhe"), QRectF(110, 2, 60, 14));
    // Its top, 38, lies in the title's strip from 36 to 56. That is what ties this page object to
    // bndTitulo in the checks below, although its container is Page1.
    ed.addMemo(QStringLiteral("Page1"), QRectF(400, 38, 80, 14), QStringLiteral("no título"));
    ed.addLine(QStringLiteral("bndPe"), QRectF(0, 0, 684, 0));
    // A second page shows that numbering runs over the whole report: the memo added there becomes
    // Memo4, not Memo1.
    ed.addPage();
    ed.addBand(QStringLiteral("Page2"), BandType::MasterData);
    ed.addMemo(QStringLiteral("MasterData1"), QRectF(0, 0, 10, 10));
    EXPECT_EQ(m1.name(), QStringLiteral("Memo1"));
    // The order is a page, then its bands with their objects right after them, then the objects
    // lying on the page itself. So Memo3 comes after Line1 although it was added earlier.
    EXPECT_EQ(ed.names(), (QStringList{QStringLiteral("Page1"), QStringLiteral("bndTitulo"), QStringLiteral("bndDetalhe"),
                                       QStringLiteral("Memo1"), QStringLiteral("Memo2"), QStringLiteral("bndFilha"),
                                       QStringLiteral("bndPe"), QStringLiteral("Line1"), QStringLiteral("Memo3"),
                                       QStringLiteral("Page2"), QStringLiteral("MasterData1"), QStringLiteral("Memo4")}));
    EXPECT_EQ(ed.objectNames(QStringLiteral("bndDetalhe")), (QStringList{QStringLiteral("Memo1"), QStringLiteral("Memo2")}));
    EXPECT_EQ(ed.bandNames(QStringLiteral("Page1")).size(), 4);
    EXPECT_EQ(ed.containerOf(QStringLiteral("Memo1")), QStringLiteral("bndDetalhe"));
    EXPECT_EQ(ed.containerOf(QStringLiteral("Memo3")), QStringLiteral("Page1"));
    EXPECT_EQ(ed.containerOf(QStringLiteral("bndPe")), QStringLiteral("Page1"));
    EXPECT_EQ(ed.pageOf(QStringLiteral("Memo4")), QStringLiteral("Page2"));
    // Compares addresses: the reference returned by addMemo still denotes the object in the model
    // after all the additions made since.
    EXPECT_EQ(ed.object(QStringLiteral("memo1")), &m1); // case ignored, as the engine does
    // Asking for a band by the name of an object gives null rather than an error.
    EXPECT_EQ(ed.band(QStringLiteral("Memo1")), nullptr);
    // The page's memo prints with the band whose strip holds its top.
    EXPECT_EQ(ed.printingBandOf(QStringLiteral("Memo3")), QStringLiteral("bndTitulo"));
    // For an object inside a band the answer is simply its container; the strip matters for page
    // objects.
    EXPECT_EQ(ed.printingBandOf(QStringLiteral("Memo1")), QStringLiteral("bndDetalhe"));

    // Objects move in their band's coordinates; on the page they follow the band.
    ed.moveBy(QStringLiteral("Memo1"), 3, 1);
    // From (2, 2) moved by (3, 1) gives (5, 3), with the size kept.
    EXPECT_EQ(ed.bounds(QStringLiteral("Memo1")), QRectF(5, 3, 100, 14));
    ed.moveTo(QStringLiteral("Memo1"), QPointF(10, 4));
    // moveTo left the size alone and resize leaves the position alone, so the next check sees both
    // results together.
    ed.resize(QStringLiteral("Memo1"), QSizeF(120, 16));
    EXPECT_EQ(ed.bounds(QStringLiteral("Memo1")), QRectF(10, 4, 120, 16));
    // The band's corner (36, 56) plus the object's (10, 4) gives (46, 60).
    EXPECT_EQ(ed.pageRect(QStringLiteral("Memo1")), QRectF(46, 60, 120, 16));

    // A band moved carries its objects and the page's objects in its strip, and no other.
    ed.moveBy(QStringLiteral("bndTitulo"), 0, 300);
    // The band goes from 36 to 336, and Memo3 goes the same 300 units, from 38 to 338, though its
    // coordinates are the page's.
    EXPECT_EQ(ed.bounds(QStringLiteral("bndTitulo")), QRectF(36, 336, 684, 20));
    EXPECT_EQ(ed.bounds(QStringLiteral("Memo3")), QRectF(400, 338, 80, 14));
    // Memo1 belongs to bndDetalhe, which did not move.
    EXPECT_EQ(ed.bounds(QStringLiteral("Memo1")), QRectF(10, 4, 120, 16));
    ed.moveTo(QStringLiteral("bndDetalhe"), QPointF(36, 100));
    // Only the band's top changed for this memo: 100 + 4 = 104, while its own bounds stay (10, 4).
    EXPECT_EQ(ed.pageRect(QStringLiteral("Memo1")), QRectF(46, 104, 120, 16));
    // At 338 it lies outside the detail's strip, so moving that band leaves it in place.
    EXPECT_EQ(ed.bounds(QStringLiteral("Memo3")), QRectF(400, 338, 80, 14));

    // An object taken to another band stays where it was on the page.
    ed.moveToContainer(QStringLiteral("Memo3"), QStringLiteral("bndTitulo"));
    EXPECT_EQ(ed.containerOf(QStringLiteral("Memo3")), QStringLiteral("bndTitulo"));
    // Page coordinates become band coordinates by taking off the band's corner: 400 - 36 = 364 and
    // 338 - 336 = 2.
    EXPECT_EQ(ed.bounds(QStringLiteral("Memo3")), QRectF(364, 2, 80, 14));
    ed.moveToContainer(QStringLiteral("Memo3"), QStringLiteral("Page1"));
    // Going back to the page adds the same corner again, so the round trip ends exactly where it
    // began.
    EXPECT_EQ(ed.bounds(QStringLiteral("Memo3")), QRectF(400, 338, 80, 14));

    // Removed, a name is free again.
    ed.remove(QStringLiteral("Memo1"));
    EXPECT_FALSE(ed.contains(QStringLiteral("Memo1")));
    // Memo2, Memo3 and Memo4 are still there; the number chosen is the lowest free one, not one
    // past the highest.
    EXPECT_EQ(ed.addMemo(QStringLiteral("bndDetalhe"), QRectF(0, 0, 5, 5)).name(), QStringLiteral("Memo1"));

    // A band removed takes its objects and the page's objects it prints; the band that named
    // it as its child no longer does.
    ed.remove(QStringLiteral("bndTitulo"));
    // Memo3 is back on the page, but its top at 338 lies in the title's strip from 336 to 356, so
    // it goes with the title.
    EXPECT_FALSE(ed.contains(QStringLiteral("Memo3")));
    ed.remove(QStringLiteral("bndFilha"));
    // The link is emptied rather than left naming a band that is gone.
    EXPECT_TRUE(ed.property(QStringLiteral("bndDetalhe"), QStringLiteral("ChildBand")).toString().isEmpty());
    ed.remove(QStringLiteral("bndDetalhe"));
    EXPECT_FALSE(ed.contains(QStringLiteral("Memo1")));
    EXPECT_FALSE(ed.contains(QStringLiteral("Memo2")));
    ed.remove(QStringLiteral("Page2"));
    // Removing Page2 took MasterData1 and Memo4 along. On Page1 the footer and its line survive,
    // as none of the removals concerned them.
    EXPECT_EQ(ed.names(), (QStringList{QStringLiteral("Page1"), QStringLiteral("bndPe"), QStringLiteral("Line1")}));
}

TEST(ReportEditor, EveryChangeIsAnnouncedOnceAndNoChangeIsNot)
{
    Listing l;
    ReportEditor &ed = l.ed;
    // One name for one addition. Adding bndFilha also changes the ChildBand of bndDetalhe, yet
    // just the new band is announced.
    EXPECT_EQ(l.announced, (QStringList{QStringLiteral("Page1"), QStringLiteral("bndTitulo"), QStringLiteral("bndDetalhe"),
                                        QStringLiteral("bndFilha"), QStringLiteral("bndPe")}));
    EXPECT_TRUE(ed.isModified());
    // The flag, the list and the count are taken afresh here, so that what the constructor did is
    // not counted below.
    ed.setModified(false);
    l.announced.clear();
    const quint64 before = ed.changeCount();

    // The memo is complete when announced: a designer drawing it sees its text.
    QString seen;
    // This handler replaces the one set in the constructor; were both called, the names would be
    // recorded twice.
    ed.setChangeHandler([&](const QString &n) {
        l.announced << n;
        // The cast gives null for anything that is not a memo, and then the last text seen is
        // kept.
        if (Memo *m = dynamic_cast<Memo *>(ed.object(n)))
            seen = m->text();
    });
    ed.addMemo(QStringLiteral("bndTitulo"), QRectF(0, 0, 50, 10), QStringLiteral("Vendas"));
    // If the memo were announced before its text was written, an empty string would be seen here.
    EXPECT_EQ(seen, QStringLiteral("Vendas"));
    ed.moveBy(QStringLiteral("Memo1"), 0, 0);                                            // nothing
    ed.moveTo(QStringLiteral("Memo1"), QPointF(0, 0));                                   // nothing
    ed.setProperty(QStringLiteral("Memo1"), QStringLiteral("Text"), QStringLiteral("Vendas")); // nothing
    ed.rename(QStringLiteral("Memo1"), QStringLiteral("Memo1"));                         // nothing
    // A real change between the ones that do nothing: it shows that the silence above comes from
    // equal values and not from a lost handler.
    ed.setProperty(QStringLiteral("Memo1"), QStringLiteral("Font.Bold"), true);
    ed.rename(QStringLiteral("Memo1"), QStringLiteral("memTitulo"));
    // Setting the Name property is a rename by another road, and like rename it is announced under
    // the new name.
    ed.setProperty(QStringLiteral("memTitulo"), QStringLiteral("Name"), QStringLiteral("memCabecalho"));
    ed.remove(QStringLiteral("memCabecalho"));
    // In order: added, made bold, renamed, renamed through Name, removed. The last name appears
    // twice because a removal is announced under the name the object had.
    EXPECT_EQ(l.announced, (QStringList{QStringLiteral("Memo1"), QStringLiteral("Memo1"), QStringLiteral("memTitulo"),
                                        QStringLiteral("memCabecalho"), QStringLiteral("memCabecalho")}));
    // The count goes up with the announcements, so the four calls marked as nothing leave it alone
    // too.
    EXPECT_EQ(ed.changeCount(), before + 5);
    EXPECT_TRUE(ed.isModified());

    // A change made on the model directly is announced by whoever made it.
    ed.setModified(false);
    // Writing to the band itself bypasses the editor, which learns of the change from the
    // markChanged call that follows.
    l.ed.band(QStringLiteral("bndPe"))->setVisible(false);
    ed.markChanged(QStringLiteral("bndPe"));
    EXPECT_EQ(l.announced.last(), QStringLiteral("bndPe"));
    EXPECT_TRUE(ed.isModified());
}

TEST(ReportEditor, EveryBandKindIsAddedAndOffersItsOwnProperties)
{
    Report r;
    ReportEditor ed(r);
    ed.addPage(QStringLiteral("pg"));
    // Walks the kinds by their integer values, so it depends on ReportTitle and Child being the
    // ends of an unbroken range. A kind added outside these ends would not be visited.
    for (int i = int(BandType::ReportTitle); i <= int(BandType::Child); ++i) {
        const BandType t = BandType(i);
        const Band &b = ed.addBand(QStringLiteral("pg"), t);
        // The page is new and holds one band of each kind, so the generated names are the kind's
        // name with number 1, such as MasterData1.
        EXPECT_EQ(b.name(), bandTypeName(t) + u'1');
        EXPECT_EQ(b.type(), t);
        EXPECT_EQ(ed.kindOf(b.name()), bandTypeName(t));
    }
    // Names properties that a kind must offer and others it must not. The lists are samples, not
    // the full set of a kind.
    struct Case {
        const char *band;
        QStringList has, lacks;
    } const cases[] = {
        {"MasterData1", {"DataSet", "PrintIfEmpty", "ChildBand", "Stretch"}, {"Condition", "DataBand", "RepeatOnEveryPage"}},
        {"DetailData1", {"DataSet"}, {"Condition"}},
        {"GroupHeader1", {"Condition", "DataBand", "RepeatOnEveryPage"}, {"DataSet", "PrintIfEmpty"}},
        {"GroupFooter1", {"DataBand"}, {"Condition", "RepeatOnEveryPage"}},
        {"MasterHeader1", {"DataBand", "RepeatOnEveryPage"}, {"DataSet", "Condition"}},
        {"SubdetailFooter1", {"DataBand"}, {"RepeatOnEveryPage"}},
        {"PageHeader1", {"PrintOnFirstPage"}, {"PrintOnLastPage", "DataSet"}},
        {"PageFooter1", {"PrintOnFirstPage", "PrintOnLastPage"}, {"DataBand"}},
        {"ReportTitle1", {"Name", "Type", "Left", "Top", "Width", "Height", "Visible"}, {"DataSet", "Condition", "Text"}},
    };
    for (const Case &c : cases) {
        // Names are generated ones from the loop above, so a change in how bands are numbered
        // would break this table as well.
        const QStringList names = ed.propertyNames(QString::fromLatin1(c.band));
        for (const QString &p : c.has) {
            EXPECT_TRUE(names.contains(p)) << c.band << " " << p.toStdString();
        }
        for (const QString &p : c.lacks) {
            EXPECT_FALSE(names.contains(p)) << c.band << " " << p.toStdString();
            // Being left out of the list is not enough: writing the property must fail as well,
            // and on its name, whatever the value is.
            expectRefused(ed, [&] { ed.setProperty(QString::fromLatin1(c.band), p, QStringLiteral("x")); },
                          QStringLiteral("não tem a propriedade \"%1\"").arg(p));
        }
    }

    // The data band and the group header with what they need.
    Band &d = ed.addDataBand(QStringLiteral("pg"), BandType::DetailData, QStringLiteral("frpItens"));
    // DetailData1 was taken by the loop over the kinds, so the next free number is 2.
    EXPECT_EQ(d.name(), QStringLiteral("DetailData2"));
    EXPECT_EQ(d.dataset(), QStringLiteral("frpItens"));
    EXPECT_EQ(ed.addGroupHeader(QStringLiteral("pg"), QStringLiteral("[Campos.\"GRUPO\"]")).condition(),
              QStringLiteral("[Campos.\"GRUPO\"]"));
    // A footer prints with data but has no dataset of its own, so the call for data bands turns it
    // down.
    expectRefused(ed, [&] { ed.addDataBand(QStringLiteral("pg"), BandType::MasterFooter, QStringLiteral("x")); },
                  QStringLiteral("não é de dados"));
    // Bands go on pages; even a child band is added to the page and not inside the band it
    // follows.
    expectRefused(ed, [&] { ed.addBand(QStringLiteral("MasterData1"), BandType::Child); },
                  QStringLiteral("não é uma página"));
    // An empty name asks for a generated one, which leaves the width of -1 as the reason for the
    // refusal.
    expectRefused(ed, [&] { ed.addBand(QStringLiteral("pg"), BandType::Child, {}, QRectF(0, 0, -1, 10)); },
                  QStringLiteral("negativas"));
    // One child per band.
    ed.addChildBand(QStringLiteral("MasterData1"), QStringLiteral("bndFilha"));
    // The comparison in expectRefused also proves that no second child is left on the page without
    // a parent.
    expectRefused(ed, [&] { ed.addChildBand(QStringLiteral("MasterData1")); }, QStringLiteral("já tem a banda filha"));
}

TEST(ReportEditor, NamesMustBeIdentifiersAndFreeInTheWholeReport)
{
    Listing l;
    ReportEditor &ed = l.ed;
    ed.addMemo(QStringLiteral("bndTitulo"), QRectF(0, 0, 10, 10), {}, QStringLiteral("memTitulo"));

    // One broken rule at a time: a digit first, a space inside, a hyphen, a dot, brackets, a quote
    // and a space at the start. The leading space shows that names are not trimmed into valid
    // ones.
    for (const char *bad : {"1memo", "mem titulo", "mem-titulo", "mem.titulo", "[memo]", "memo\"", " memo"}) {
        const QString n = QString::fromUtf8(bad);
        EXPECT_FALSE(ReportEditor::isValidName(n)) << bad;
        // The empty rectangle is no cause for refusal here; the name is, both when adding and when
        // renaming.
        expectRefused(ed, [&] { ed.addMemo(QStringLiteral("bndTitulo"), QRectF(), {}, n); },
                      QStringLiteral("não é um nome válido"));
        expectRefused(ed, [&] { ed.rename(QStringLiteral("memTitulo"), n); }, QStringLiteral("não é um nome válido"));
    }
    // A leading underscore, accented letters, a digit after the first place and a single letter
    // are all valid. The accent is why these literals are read as UTF-8.
    for (const char *good : {"_x", "memAção", "bnd_Detalhe2", "M"}) {
        EXPECT_TRUE(ReportEditor::isValidName(QString::fromUtf8(good))) << good;
    }

    // Taken: by an object, a band or a page, whatever the case.
    for (const char *taken : {"MEMTITULO", "bndDetalhe", "page1"}) {
        const QString n = QString::fromLatin1(taken);
        expectRefused(ed, [&] { ed.addMemo(QStringLiteral("bndPe"), QRectF(), {}, n); }, QStringLiteral("já está em uso"));
        expectRefused(ed, [&] { ed.addBand(QStringLiteral("Page1"), BandType::Child, n); }, QStringLiteral("já está em uso"));
        expectRefused(ed, [&] { ed.addPage(n); }, QStringLiteral("já está em uso"));
        // The property goes through the same check as the calls that add, so it offers no way
        // round it.
        expectRefused(ed, [&] { ed.setProperty(QStringLiteral("bndPe"), QStringLiteral("Name"), n); },
                      QStringLiteral("já está em uso"));
    }
    // An empty name means a generated one when adding, but in a rename it is an error.
    expectRefused(ed, [&] { ed.rename(QStringLiteral("memTitulo"), {}); }, QStringLiteral("não pode ficar vazio"));
    expectRefused(ed, [&] { ed.remove(QStringLiteral("semEsseNome")); }, QStringLiteral("\"semEsseNome\""));
    expectRefused(ed, [&] { ed.moveBy(QStringLiteral("semEsseNome"), 1, 1); }, QStringLiteral("não tem página, banda ou objeto"));

    // Its own name in another case is no clash.
    ed.rename(QStringLiteral("memTitulo"), QStringLiteral("MemTitulo"));
    // Found by a third spelling, and the name kept is the one given in the rename.
    EXPECT_EQ(ed.object(QStringLiteral("memtitulo"))->name(), QStringLiteral("MemTitulo"));

    // A band renamed: the bands that named it follow.
    ed.addBand(QStringLiteral("Page1"), BandType::MasterFooter, QStringLiteral("bndRodape"));
    // With this, bndDetalhe is named by another band, and it names bndFilha itself. The two
    // renames that follow therefore test both kinds of link, DataBand and ChildBand.
    ed.setProperty(QStringLiteral("bndRodape"), QStringLiteral("DataBand"), QStringLiteral("bndDetalhe"));
    ed.rename(QStringLiteral("bndDetalhe"), QStringLiteral("bndVendas"));
    ed.rename(QStringLiteral("bndFilha"), QStringLiteral("bndObservacao"));
    EXPECT_EQ(ed.property(QStringLiteral("bndRodape"), QStringLiteral("DataBand")).toString(), QStringLiteral("bndVendas"));
    EXPECT_EQ(ed.property(QStringLiteral("bndVendas"), QStringLiteral("ChildBand")).toString(), QStringLiteral("bndObservacao"));

    // A model brought without names gets them.
    Report loaded;
    // Built on the model directly, without an editor, which is how a page, a band and a memo come
    // to have no name.
    loaded.addPage().addBand(BandType::MasterData).addMemo({}, QRectF(0, 0, 5, 5));
    loaded.page(0)->addMemo(QStringLiteral("Memo1"), QRectF());
    ReportEditor other(loaded);
    // The unnamed memo becomes Memo2, not Memo1: that name belongs to the memo on the page, which
    // comes later in the listing. Names already in use anywhere must be known before the first one
    // is given.
    EXPECT_EQ(other.nameUnnamed(), (QStringList{QStringLiteral("Page1"), QStringLiteral("MasterData1"), QStringLiteral("Memo2")}));
    // The named memo kept its name and its place in the order.
    EXPECT_EQ(other.names(), (QStringList{QStringLiteral("Page1"), QStringLiteral("MasterData1"), QStringLiteral("Memo2"),
                                          QStringLiteral("Memo1")}));
}

TEST(ReportEditor, PropertiesAreSetAndReadBackByName)
{
    Listing l;
    ReportEditor &ed = l.ed;
    // The names are given explicitly so that the table below can refer to the items in short form.
    ed.addMemo(QStringLiteral("bndDetalhe"), QRectF(2, 2, 100, 14), {}, QStringLiteral("mem"));
    ed.addLine(QStringLiteral("bndPe"), QRectF(0, 0, 684, 0), QStringLiteral("lin"));
    ed.addShape(QStringLiteral("bndTitulo"), QRectF(0, 0, 50, 20), Shape::Type::Ellipse, QStringLiteral("shp"));
    ed.addPicture(QStringLiteral("bndTitulo"), QRectF(60, 0, 40, 20), QStringLiteral("pic"));
    ed.addBarCode(QStringLiteral("bndDetalhe"), QRectF(200, 0, 120, 20), QStringLiteral("123"), QStringLiteral("bar"));
    // An empty condition is accepted when the header is added; the table fills it in later.
    ed.addGroupHeader(QStringLiteral("Page1"), {}, QStringLiteral("bndGrupo"));
    EXPECT_EQ(ed.property(QStringLiteral("shp"), QStringLiteral("ShapeType")).toString(), QStringLiteral("Ellipse"));
    EXPECT_EQ(ed.property(QStringLiteral("bar"), QStringLiteral("Text")).toString(), QStringLiteral("123"));

    // The value is what a caller passes and expected is what reads back. They differ where the
    // editor converts: "right" comes back as "Right", "#102030" as a colour, and the rotation
    // 180.0 as the integer 180.
    struct Case {
        const char *item, *property;
        QVariant value, expected;
    } const cases[] = {
        {"mem", "Text", QStringLiteral("[Campos.\"NOME\"]"), QStringLiteral("[Campos.\"NOME\"]")},
        {"mem", "Left", 12, 12.0},
        {"mem", "Top", 3.5, 3.5},
        {"mem", "Width", qlonglong(150), 150.0},
        {"mem", "Height", 16.0f, 16.0},
        {"mem", "Font.Name", QStringLiteral("Courier New"), QStringLiteral("Courier New")},
        {"mem", "font.size", 12, 12.0},
        {"mem", "Font.Bold", true, true},
        {"mem", "Font.Italic", true, true},
        {"mem", "Font.Underline", true, true},
        {"mem", "Font.StrikeOut", true, true},
        {"mem", "TextColor", QStringLiteral("#102030"), QColor(0x10, 0x20, 0x30)},
        {"mem", "FillColor", QColor(Qt::yellow), QColor(Qt::yellow)},
        {"mem", "Alignment", QStringLiteral("right"), QStringLiteral("Right")},
        {"mem", "VAlignment", QStringLiteral("Center"), QStringLiteral("Center")},
        {"mem", "WordWrap", true, true},
        {"mem", "Stretch", true, true},
        {"mem", "StretchToBand", true, true},
        {"mem", "HideZeros", true, true},
        {"mem", "HideRepeated", true, true},
        {"mem", "Padding", 1.5, 1.5},
        {"mem", "LineSpacing", 2, 2.0},
        {"mem", "DisplayFormat.Kind", QStringLiteral("Number"), QStringLiteral("Number")},
        {"mem", "DisplayFormat.Mask", QStringLiteral("#,##0.00"), QStringLiteral("#,##0.00")},
        {"mem", "Frame.Left", true, true},
        {"mem", "Frame.Bottom", true, true},
        {"mem", "Frame.Width", 2, 2.0},
        {"mem", "Frame.Color", QColor(Qt::blue), QColor(Qt::blue)},
        {"mem", "Visible", false, false},
        {"lin", "PenWidth", 0.5, 0.5},
        {"lin", "Color", QColor(Qt::gray), QColor(Qt::gray)},
        {"lin", "Direction", QStringLiteral("DiagonalUp"), QStringLiteral("DiagonalUp")},
        {"shp", "ShapeType", QStringLiteral("RoundRect"), QStringLiteral("RoundRect")},
        {"shp", "PenColor", QColor(Qt::green), QColor(Qt::green)},
        {"shp", "CornerRadius", 4, 4.0},
        {"pic", "ImageData", pngBytes(), pngBytes()},
        {"pic", "Expression", QStringLiteral("Campos.\"FOTO\""), QStringLiteral("Campos.\"FOTO\"")},
        {"pic", "KeepAspect", false, false},
        {"pic", "Centered", true, true},
        {"bar", "Symbology", QStringLiteral("EAN13"), QStringLiteral("EAN13")},
        {"bar", "Rotation", 90, 90},
        {"bar", "Rotation", 180.0, 180},
        {"bar", "ShowText", false, false},
        {"bar", "Checksum", true, true},
        {"bar", "ModuleWidth", 0.8, 0.8},
        {"bndDetalhe", "DataSet", QStringLiteral("frpItens"), QStringLiteral("frpItens")},
        {"bndDetalhe", "PrintIfEmpty", true, true},
        {"bndDetalhe", "Stretch", true, true},
        {"bndDetalhe", "Height", 30, 30.0},
        {"bndGrupo", "Condition", QStringLiteral("[Campos.\"GRUPO\"]"), QStringLiteral("[Campos.\"GRUPO\"]")},
        {"bndGrupo", "RepeatOnEveryPage", true, true},
        {"bndGrupo", "StartNewPage", true, true},
        {"bndGrupo", "DataBand", QStringLiteral("bndDetalhe"), QStringLiteral("bndDetalhe")},
        {"bndPe", "PrintOnFirstPage", false, false},
        {"bndPe", "PrintOnLastPage", false, false},
        {"bndPe", "NewPageAfter", true, true},
        {"bndTitulo", "Visible", false, false},
        {"Page1", "Orientation", QStringLiteral("Landscape"), QStringLiteral("Landscape")},
        {"Page1", "PaperSize", 256, 256},
        {"Page1", "PaperWidth", 2100, 2100},
        {"Page1", "PaperHeight", 1400, 1400},
        {"Page1", "PaperSource", 2, 2},
        {"Page1", "UseMargins", false, false},
        {"Page1", "EndlessHeight", true, true},
        {"Page1", "Margin.Left", 18, 18.0},
        {"Page1", "Margin.Bottom", 7.2, 7.2},
    };
    // The rows run in order on one model and nothing is reset between them, so the checks after
    // the loop depend on the last value written: the bar code is set to 90 and then to 180.
    for (const Case &c : cases) {
        const QString item = QString::fromLatin1(c.item), prop = QString::fromLatin1(c.property);
        ed.setProperty(item, prop, c.value);
        // Read back under the spelling used to write, so "font.size" shows that the case of
        // property names is ignored both ways.
        EXPECT_EQ(ed.property(item, prop), c.expected) << c.item << " " << c.property;
    }
    // What the properties wrote is what the model holds.
    const auto &m = static_cast<const Memo &>(*ed.object(QStringLiteral("mem")));
    // The four sides were written one by one, as an integer, a double, a long integer and a float,
    // over the original (2, 2, 100, 14).
    EXPECT_EQ(m.bounds(), QRectF(12, 3.5, 150, 16));
    // Two properties share this one value: writing VAlignment must keep the horizontal part set
    // before it. "Center" there means the vertical centre.
    EXPECT_EQ(m.alignment(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(m.font().pointSizeF(), 12);
    // Sides are flags set separately, so turning on the bottom must not turn off the left.
    EXPECT_EQ(m.frame().sides, Frame::Left | Frame::Bottom);
    // The kind and the mask are written in two steps and must end up in a single format.
    EXPECT_EQ(m.displayFormat(), DisplayFormat::number(QStringLiteral("#,##0.00")));
    EXPECT_EQ(static_cast<const BarCode &>(*ed.object(QStringLiteral("bar"))).rotation(), 180);
    // The custom paper of 210 x 140 mm, turned.
    EXPECT_DOUBLE_EQ(ed.property(QStringLiteral("Page1"), QStringLiteral("Width")).toDouble(), 140 * 3.6);
    // Paper sizes are in tenths of a millimetre and the page measures 3.6 units to the millimetre.
    // Landscape swaps the sides: 2100 by 1400 gives a width of 140 * 3.6 = 504 and a height of 210
    // * 3.6 = 756.
    EXPECT_DOUBLE_EQ(ed.property(QStringLiteral("Page1"), QStringLiteral("Height")).toDouble(), 210 * 3.6);

    // A fill colour taken away: transparent.
    ed.setProperty(QStringLiteral("mem"), QStringLiteral("FillColor"), QVariant());
    // An empty variant stands for no colour here. The text colour takes no such value, as the test
    // of refusals shows. The reference m still points at the live memo, so it sees the change.
    EXPECT_FALSE(m.fillColor().isValid());

    // The table an inspector shows.
    const QList<PropertyInfo> info = ed.properties(QStringLiteral("mem"));
    // Gives an empty entry when the name is not in the list, so a property that disappeared fails
    // the comparison instead of stopping the test.
    auto infoOf = [&](const char *name) {
        for (const PropertyInfo &p : info)
            if (p.name == QLatin1String(name))
                return p;
        return PropertyInfo{};
    };
    EXPECT_EQ(infoOf("Font.Size").type, QMetaType::Double);
    EXPECT_EQ(infoOf("WordWrap").type, QMetaType::Bool);
    EXPECT_EQ(infoOf("TextColor").type, QMetaType::QColor);
    // These are the spellings that read back after a write, in the order in which a refusal lists
    // them.
    EXPECT_EQ(infoOf("Alignment").choices,
              (QStringList{QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right"), QStringLiteral("Justify")}));
    EXPECT_EQ(ed.propertyNames(QStringLiteral("mem")).first(), QStringLiteral("Name"));
    // The page's width and height follow from its paper and orientation, so an inspector can show
    // them but not write them.
    EXPECT_TRUE(ed.properties(QStringLiteral("Page1")).last().readOnly);
}

TEST(ReportEditor, AWrongPropertyOrValueIsRefusedAndChangesNothing)
{
    Listing l;
    ReportEditor &ed = l.ed;
    ed.addMemo(QStringLiteral("bndDetalhe"), QRectF(2, 2, 100, 14), {}, QStringLiteral("mem"));
    ed.addPicture(QStringLiteral("bndTitulo"), QRectF(60, 0, 40, 20), QStringLiteral("pic"));
    ed.addBarCode(QStringLiteral("bndDetalhe"), QRectF(200, 0, 120, 20), {}, QStringLiteral("bar"));
    // Makes a chain of three, bndDetalhe, bndFilha and bndNeta. Naming bndFilha as the child of
    // bndNeta would close it into a loop, which the table expects to be refused.
    ed.addChildBand(QStringLiteral("bndFilha"), QStringLiteral("bndNeta"));
    ed.addBand(QStringLiteral("Page1"), BandType::MasterFooter, QStringLiteral("bndRodape"));
    // A page memo in the title's strip: a move of the title that would take it out of bounds
    // is refused for the title too.
    ed.addMemo(QStringLiteral("Page1"), QRectF(100, 40, 20, 10), {}, QStringLiteral("solto"));

    // Every ordered comparison with NaN is false, so a limit check that asks whether a value is
    // too small or too large would let it through. The table requires it to be refused.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Rows for one property differ in the rule they break: a rotation of 45 is in range but not a
    // quarter turn, 1.5 is not whole, and 360 is out of range. Text one character past
    // kMaxTextLength tests the limit at its edge.
    struct Case {
        const char *item, *property;
        QVariant value;
        const char *message;
    } const cases[] = {
        {"mem", "Nada", 1, "não tem a propriedade \"Nada\""},
        {"mem", "Condition", QStringLiteral("x"), "não tem a propriedade"},
        {"bndDetalhe", "Text", QStringLiteral("x"), "não tem a propriedade"},
        {"mem", "Font.Size", QStringLiteral("12"), "recebe um número"},
        {"mem", "Font.Size", 0, "fora dos limites"},
        {"mem", "Font.Size", 5000, "fora dos limites"},
        {"mem", "Font.Name", QStringLiteral("  "), "precisa de um nome"},
        {"mem", "Visible", 1, "verdadeiro ou falso"},
        {"mem", "Text", 5, "recebe um texto"},
        {"mem", "Text", QString(ReportXml::kMaxTextLength + 1, u'x'), "caracteres"},
        {"mem", "Alignment", QStringLiteral("Middle"), "um destes valores: Left, Center, Right, Justify"},
        {"mem", "TextColor", QStringLiteral("semcor"), "não é uma cor"},
        {"mem", "TextColor", QVariant(), "recebe uma cor"},
        {"mem", "TextColor", QColor(), "uma cor válida"},
        {"mem", "Width", -1, "fora dos limites"},
        {"mem", "Left", 2e6, "fora dos limites"},
        {"mem", "Left", nan, "fora dos limites"},
        {"mem", "Name", QStringLiteral("bndDetalhe"), "já está em uso"},
        {"mem", "Name", QStringLiteral("a b"), "não é um nome válido"},
        {"bar", "Rotation", 45, "0, 90, 180 ou 270"},
        {"bar", "Rotation", 1.5, "número inteiro"},
        {"bar", "Rotation", 360, "fora dos limites"},
        {"bar", "Symbology", QStringLiteral("Nenhum"), "Tipo de código de barras desconhecido"},
        {"pic", "ImageData", QByteArray("não é imagem"), "não pôde ser lida"},
        {"pic", "ImageData", QStringLiteral("abc"), "recebe bytes"},
        {"bndDetalhe", "ChildBand", QStringLiteral("bndPe"), "do tipo PageFooter"},
        {"bndDetalhe", "ChildBand", QStringLiteral("bndNada"), "não tem a banda \"bndNada\""},
        {"bndNeta", "ChildBand", QStringLiteral("bndFilha"), "sem fim"},
        {"bndRodape", "DataBand", QStringLiteral("bndTitulo"), "não de dados"},
        {"bndFilha", "Type", QStringLiteral("MasterData"), "fica do tipo Child"},
        {"bndTitulo", "Top", -2e6, "fora dos limites"},
        {"bndTitulo", "Top", 1e6, "\"solto\""},
        {"Page1", "Width", 100, "somente leitura"},
        {"Page1", "Orientation", 1, "um destes valores"},
        {"Page1", "PaperSize", 0, "fora dos limites"},
    };
    // A refusal leaves the model as it was, so the rows do not affect one another. Setting the
    // title's Top to 1e6 shifts it by 999964, which would take the memo "solto" from 40 to
    // 1000004; that is why the message names the memo.
    for (const Case &c : cases)
        expectRefused(ed, [&] { ed.setProperty(QString::fromLatin1(c.item), QString::fromLatin1(c.property), c.value); },
                      QString::fromUtf8(c.message));

    // Reading an unknown property is an error as well, not an empty value.
    expectRefused(ed, [&] { ed.property(QStringLiteral("mem"), QStringLiteral("Nada")); }, QStringLiteral("não tem a propriedade"));
    expectRefused(ed, [&] { ed.moveBy(QStringLiteral("Page1"), 1, 0); }, QStringLiteral("não se move"));
    expectRefused(ed, [&] { ed.resize(QStringLiteral("mem"), QSizeF(-5, 5)); }, QStringLiteral("negativas"));
    // Bands stay on their page: this call takes objects, even when the target is the page the band
    // is already on.
    expectRefused(ed, [&] { ed.moveToContainer(QStringLiteral("bndPe"), QStringLiteral("Page1")); }, QStringLiteral("não é um objeto"));
    // Here the target is at fault: a bar code can hold nothing. Adding a memo to a memo fails with
    // the same message.
    expectRefused(ed, [&] { ed.moveToContainer(QStringLiteral("mem"), QStringLiteral("bar")); },
                  QStringLiteral("não é uma banda nem uma página"));
    expectRefused(ed, [&] { ed.addMemo(QStringLiteral("mem"), QRectF()); }, QStringLiteral("não é uma banda nem uma página"));
}

TEST(ReportEditor, AnEditedReportSavesAndLoadsAsEdited)
{
    Listing l;
    ReportEditor &ed = l.ed;
    ed.setProperty(QStringLiteral("Page1"), QStringLiteral("Orientation"), QStringLiteral("Landscape"));
    ed.setProperty(QStringLiteral("Page1"), QStringLiteral("Margin.Top"), 18);
    // The quotes and the line break in the text have to survive being written as XML.
    Memo &m = ed.addMemo(QStringLiteral("bndDetalhe"), QRectF(2, 2, 100, 14), QStringLiteral("[Campos.\"NOME\"]\nlinha 2"));
    // From (2, 2) to (12, 3), the position expected of the loaded report at the end.
    ed.moveBy(m.name(), 10, 1);
    ed.setProperty(m.name(), QStringLiteral("Font.Name"), QStringLiteral("Courier New"));
    ed.setProperty(m.name(), QStringLiteral("Font.Size"), 9.5);
    ed.setProperty(m.name(), QStringLiteral("Font.Italic"), true);
    ed.setProperty(m.name(), QStringLiteral("Alignment"), QStringLiteral("Justify"));
    ed.setProperty(m.name(), QStringLiteral("VAlignment"), QStringLiteral("Bottom"));
    ed.setProperty(m.name(), QStringLiteral("TextColor"), QColor(10, 20, 30));
    // The alpha of 128 matters: a format that kept just red, green and blue would bring the colour
    // back opaque.
    ed.setProperty(m.name(), QStringLiteral("FillColor"), QColor(200, 200, 0, 128));
    ed.setProperty(m.name(), QStringLiteral("Frame.Top"), true);
    ed.setProperty(m.name(), QStringLiteral("Frame.Width"), 1.5);
    ed.setProperty(m.name(), QStringLiteral("DisplayFormat.Kind"), QStringLiteral("Date"));
    ed.setProperty(m.name(), QStringLiteral("DisplayFormat.Mask"), QStringLiteral("dd/mm/yyyy"));
    ed.setProperty(m.name(), QStringLiteral("Padding"), 1);
    // Lies on the page itself, so the file must keep apart the objects of a page and those of its
    // bands.
    ed.addMemo(QStringLiteral("Page1"), QRectF(400, 38, 80, 14), QStringLiteral("solto"));
    ed.addLine(QStringLiteral("bndPe"), QRectF(0, 0, 684, 0), QStringLiteral("linPe"));
    ed.setProperty(QStringLiteral("linPe"), QStringLiteral("Direction"), QStringLiteral("Diagonal"));
    ed.addShape(QStringLiteral("bndTitulo"), QRectF(0, 0, 50, 20), Shape::Type::Triangle);
    ed.setProperty(QStringLiteral("Shape1"), QStringLiteral("CornerRadius"), 3);
    ed.addPicture(QStringLiteral("bndTitulo"), QRectF(60, 0, 40, 20));
    // The picture has to come back byte for byte, as the comparison below is made on the raw data.
    ed.setProperty(QStringLiteral("Picture1"), QStringLiteral("ImageData"), pngBytes());
    ed.setProperty(QStringLiteral("Picture1"), QStringLiteral("StretchImage"), false);
    // Set up in full and then removed with its band near the end, to show that a removed object
    // leaves nothing in the file.
    ed.addBarCode(QStringLiteral("bndFilha"), QRectF(0, 0, 120, 20), QStringLiteral("7891234567895"));
    ed.setProperty(QStringLiteral("BarCode1"), QStringLiteral("Symbology"), QStringLiteral("EAN13"));
    ed.setProperty(QStringLiteral("BarCode1"), QStringLiteral("Rotation"), 270);
    ed.addGroupHeader(QStringLiteral("Page1"), QStringLiteral("[Campos.\"GRUPO\"]"), QStringLiteral("bndGrupo"));
    ed.setProperty(QStringLiteral("bndGrupo"), QStringLiteral("DataBand"), QStringLiteral("bndDetalhe"));
    ed.setProperty(QStringLiteral("bndGrupo"), QStringLiteral("RepeatOnEveryPage"), true);
    ed.setProperty(QStringLiteral("bndPe"), QStringLiteral("PrintOnFirstPage"), false);
    ed.setProperty(QStringLiteral("bndTitulo"), QStringLiteral("Visible"), false);
    ed.addPage(QStringLiteral("pgResumo"));
    // The name is generated and the rectangle given, so the band stands where it was put and not
    // at the default place.
    ed.addBand(QStringLiteral("pgResumo"), BandType::ReportSummary, {}, QRectF(10, 20, 300, 40));
    ed.remove(QStringLiteral("bndFilha")); // and its bar code

    Report loaded;
    // Saves the report that the editor worked on directly, and loads it into an empty one.
    ReportXml::load(ReportXml::save(l.report), loaded);
    ReportEditor back(loaded);
    // Compares the order too. It has to hold for the test to go on, since the loop looks up the
    // same names in both editors.
    ASSERT_EQ(back.names(), ed.names());
    EXPECT_FALSE(back.contains(QStringLiteral("BarCode1")));
    EXPECT_TRUE(back.property(QStringLiteral("bndDetalhe"), QStringLiteral("ChildBand")).toString().isEmpty());
    // Every property of every item reads back the same.
    int compared = 0;
    for (const QString &name : ed.names()) {
        EXPECT_EQ(back.kindOf(name), ed.kindOf(name)) << name.toStdString();
        EXPECT_EQ(back.containerOf(name), ed.containerOf(name)) << name.toStdString();
        // Stops the test if the lists differ, because reading a property that one side lacks would
        // throw inside the loop.
        ASSERT_EQ(back.propertyNames(name), ed.propertyNames(name)) << name.toStdString();
        for (const QString &p : ed.propertyNames(name)) {
            EXPECT_EQ(back.property(name, p), ed.property(name, p)) << name.toStdString() << " " << p.toStdString();
            ++compared;
        }
    }
    // Guards against a loop that passes by comparing next to nothing, for instance if the property
    // lists came back empty.
    EXPECT_GT(compared, 150);
    // The loop shows that the two reports agree. The fixed values from here on show that they
    // agree on what was asked for, which an edit lost before saving would not.
    EXPECT_EQ(back.bounds(m.name()), QRectF(12, 3, 100, 14));
    EXPECT_EQ(back.property(m.name(), QStringLiteral("Text")).toString(), QStringLiteral("[Campos.\"NOME\"]\nlinha 2"));
    EXPECT_EQ(back.property(QStringLiteral("bndGrupo"), QStringLiteral("Condition")).toString(),
              QStringLiteral("[Campos.\"GRUPO\"]"));
    EXPECT_EQ(back.bounds(QStringLiteral("ReportSummary1")), QRectF(10, 20, 300, 40));
}

// What was edited is what prints: the bands laid out over a real table, each object where it
// was put, each once per printing of its band, and nothing removed.
TEST_F(ReportFixture, AnEditedReportPreparesIntoTheItemsItWasGiven)
{
    // The first argument prints below as NUMERO, in "obs 1", and the third as NOME, in "Ana".
    insert(1, QStringLiteral("A"), QStringLiteral("Ana"), 10);
    insert(2, QStringLiteral("A"), QStringLiteral("Bia"), 20);
    insert(3, QStringLiteral("B"), QStringLiteral("Caio"), 30);
    Report r;
    ReportEditor ed(r);
    ed.addPage();
    ed.addBand(QStringLiteral("Page1"), BandType::ReportTitle, QStringLiteral("bndTitulo"));
    // The title's strip now runs from 36 to 66, which holds the top of the page memo at 40.
    ed.setProperty(QStringLiteral("bndTitulo"), QStringLiteral("Height"), 30);
    ed.addMemo(QStringLiteral("bndTitulo"), QRectF(0, 2, 200, 14), QStringLiteral("Vendas"), QStringLiteral("memTitulo"));
    // On the page, in the title's strip: moves and prints with the title.
    ed.addMemo(QStringLiteral("Page1"), QRectF(500, 40, 100, 14), QStringLiteral("solto"), QStringLiteral("memSolto"));
    ed.addDataBand(QStringLiteral("Page1"), BandType::MasterData, QStringLiteral("frpCampos"), QStringLiteral("bndDetalhe"));
    ed.addMemo(QStringLiteral("bndDetalhe"), QRectF(0, 2, 200, 14), QStringLiteral("[Campos.\"NOME\"]"), QStringLiteral("detNome"));
    ed.addMemo(QStringLiteral("bndDetalhe"), QRectF(210, 2, 80, 14), QStringLiteral("apagado"), QStringLiteral("detApagado"));
    ed.addChildBand(QStringLiteral("bndDetalhe"), QStringLiteral("bndFilha"));
    ed.addMemo(QStringLiteral("bndFilha"), QRectF(20, 1, 100, 10), QStringLiteral("obs [Campos.\"NUMERO\"]"), QStringLiteral("filObs"));
    ed.addLine(QStringLiteral("bndFilha"), QRectF(0, 11, 684, 0), QStringLiteral("filLinha"));
    ed.addBand(QStringLiteral("Page1"), BandType::ReportSummary, QStringLiteral("bndResumo"));
    // The expression counts by the name of the band, so it follows the printings of bndDetalhe.
    ed.addMemo(QStringLiteral("bndResumo"), QRectF(0, 2, 200, 14), QStringLiteral("[Count(bndDetalhe)] vendas"),
               QStringLiteral("resTotal"));
    // Its name begins like that of detNome, so if it still printed, the list of "det" texts below
    // would hold "apagado" too.
    ed.remove(QStringLiteral("detApagado"));
    // Done after the page memo was added, so that the memo is carried along, from 500 to 510.
    ed.moveBy(QStringLiteral("bndTitulo"), 10, 0);
    ed.setProperty(QStringLiteral("memTitulo"), QStringLiteral("Font.Bold"), true);
    ed.setProperty(QStringLiteral("detNome"), QStringLiteral("Alignment"), QStringLiteral("Right"));
    // Every second record in the highlight's colour.
    ed.setProperty(QStringLiteral("detNome"), QStringLiteral("Highlight.Condition"), QStringLiteral("<line#> mod 2 = 0"));
    // The condition and the colour are separate properties, and the fill checked below needs both.
    ed.setProperty(QStringLiteral("detNome"), QStringLiteral("Highlight.Color"), QColor(Qt::yellow));
    publish(r);

    // The checks after this read the first page by index, so the test stops here if nothing was
    // prepared.
    ASSERT_TRUE(r.prepare());
    ASSERT_EQ(r.prepared().pageCount(), 1);
    const PreparedPage &pg = r.prepared().pages[0];
    // Counts by the full name, unlike the text lists below, which are asked for by the start of a
    // name.
    auto count = [&](const QString &name) {
        return std::count_if(pg.items.begin(), pg.items.end(), [&](const PreparedItem &it) { return it.name == name; });
    };
    EXPECT_EQ(count(QStringLiteral("memTitulo")), 1);
    EXPECT_EQ(count(QStringLiteral("memSolto")), 1);
    EXPECT_EQ(count(QStringLiteral("detApagado")), 0);
    EXPECT_EQ(count(QStringLiteral("filLinha")), 3);
    // Title memo, page memo, three objects for each of the three records (detNome, filObs and
    // filLinha) and the total: 12 items. The bands add no items of their own.
    EXPECT_EQ(pg.items.size(), 1u + 1u + 3u * 3u + 1u);
    EXPECT_EQ(textsOf(pg, QStringLiteral("det")), (QStringList{QStringLiteral("Ana"), QStringLiteral("Bia"), QStringLiteral("Caio")}));
    // The names of the lines begin with "fil" as well, but they carry no text and do not appear in
    // the list.
    EXPECT_EQ(textsOf(pg, QStringLiteral("fil")), (QStringList{QStringLiteral("obs 1"), QStringLiteral("obs 2"), QStringLiteral("obs 3")}));
    EXPECT_EQ(textsOf(pg, QStringLiteral("res")), QStringList{QStringLiteral("3 vendas")});

    // The title where the editor put it: its band moved right, its page memo with it.
    const PreparedItem *titulo = pg.findItem(QStringLiteral("memTitulo"));
    // The band's left is 36 + 10 = 46, and the memo's top is 36 + 2 = 38.
    EXPECT_EQ(titulo->rect, QRectF(46, 38, 200, 14));
    EXPECT_TRUE(titulo->font.bold());
    // Printed at its page position, shifted 10 to the right with the title and not lowered.
    EXPECT_EQ(pg.findItem(QStringLiteral("memSolto"))->rect, QRectF(510, 40, 100, 14));
    // Records below the title's 30 units, each followed by its child band.
    for (int i = 0; i < 3; ++i) {
        // A record takes 40 units, 20 for the detail and 20 for its child, so the tops are 66, 106
        // and 146.
        const double top = 36 + 30 + i * (20 + 20);
        EXPECT_EQ(pg.findItem(QStringLiteral("detNome"), i)->rect, QRectF(36, top + 2, 200, 14)) << i;
        // The vertical alignment is held in the same value, so it is masked out before comparing.
        EXPECT_EQ(pg.findItem(QStringLiteral("detNome"), i)->alignment & Qt::AlignHorizontal_Mask,
                  Qt::Alignment(Qt::AlignRight));
        // The child starts 20 below its record, and its memo lies at (20, 1) inside it: for the
        // first record that is 36 + 20 = 56 across and 66 + 20 + 1 = 87 down.
        EXPECT_EQ(pg.findItem(QStringLiteral("filObs"), i)->rect, QRectF(56, top + 20 + 1, 100, 10)) << i;
        // Records count from 1 in the condition and from 0 in this loop, so record 2 is index 1.
        // The others have an invalid colour, meaning no fill, and not white.
        EXPECT_EQ(pg.findItem(QStringLiteral("detNome"), i)->fill, i == 1 ? QColor(Qt::yellow) : QColor()) << i;
    }
    // The summary follows the last child directly: 36 + 30 + 120 = 186, and the memo lies 2 below,
    // at 188.
    EXPECT_EQ(pg.findItem(QStringLiteral("resTotal"))->rect.top(), 36 + 30 + 3 * 40 + 2);
}
