/*
 * Turns the XML text of a report model into pages, variables and properties, and puts them into a
 * report only once the entire text has been read. ReportXml::load rejects input that can't be XML,
 * then runs a Reader over the bytes. Reader walks the document forward once: run takes the root
 * and its sections, page and band build containers, and object builds what they hold. These
 * methods share one stream position, so each must take its element's attributes before moving to
 * children and must leave the stream at that element's end tag. Failures are thrown as exceptions
 * with Portuguese messages, and the results gathered until then are dropped.
 */
#include "platform/report/ReportXml.h"

#include "platform/report/Error.h"
#include "platform/report/Report.h"
#include "platform/report/ReportXml_p.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <QFile>
#include <QXmlStreamReader>

namespace report {

namespace {

using namespace xml;

// Forward-only parser for one document. Its methods work on whichever element the stream stands
// on, so they are correct only when called right after readNextStartElement has returned true.
class Reader {
public:
    explicit Reader(const QByteArray &data) : r_(data) {}

    // The reader's own error, in the operator's words.
    QString xmlError() const
    {
        switch (r_.error()) {
        case QXmlStreamReader::PrematureEndOfDocumentError: return QStringLiteral("o arquivo termina antes do fim do modelo");
        case QXmlStreamReader::UnexpectedElementError: return QStringLiteral("elemento fora do lugar");
        case QXmlStreamReader::NotWellFormedError: return QStringLiteral("o XML está malformado");
        default: return QStringLiteral("o XML não pôde ser lido");
        }
    }

    // Never returns, which lets callers go on without an else branch. The line number is where the
    // stream stands at the throw, so after text() has run it is that of the end tag, not the start
    // tag.
    [[noreturn]] void fail(const QString &what) const
    {
        throw FormatError(QStringLiteral("Modelo de relatório inválido: %1 (linha %2)").arg(what).arg(r_.lineNumber()));
    }

    // Fills the three outputs as it goes, so after an exception they hold a partial model and the
    // caller must discard them. Pages keep their document order.
    void run(std::vector<std::unique_ptr<Page>> &pages, Variables &vars, Report &props)
    {
        // False here means no root element was reached: either the parser stopped on an error, or
        // there was nothing to find.
        if (!r_.readNextStartElement())
            fail(r_.hasError() ? xmlError() : QStringLiteral("documento vazio"));
        const QString root = r_.name().toString();
        // The root name is tested before the version, so another engine's file gets a message that
        // names the real problem instead of a complaint about a missing version.
        if (root == QLatin1String("TfrxReport"))
            throw FormatError(QStringLiteral("Modelos do FastReport (.fr3) não podem ser lidos; o relatório precisa ser "
                                             "refeito no formato do Tessela"));
        if (root != kRoot)
            throw FormatError(QStringLiteral("O modelo não está no formato de relatório do Tessela (elemento raiz <%1>)").arg(root));
        bool ok = false;
        // toInt clears ok for an absent attribute as well as for text such as "1.0", so one test
        // covers both; 0 and negatives fall to the second half of it.
        const int version = r_.attributes().value(QStringLiteral("version")).toInt(&ok);
        if (!ok || version < 1)
            fail(QStringLiteral("versão ausente ou inválida"));
        // With kVersion at 1, a model marked 2 stops here, before any of its elements is looked
        // at.
        if (version > ReportXml::kVersion)
            throw FormatError(QStringLiteral("O modelo de relatório está na versão %1, mais nova que a deste programa (%2)")
                                  .arg(version)
                                  .arg(ReportXml::kVersion));
        // Root attributes have to be taken before the loop below, because the stream drops them
        // when it advances to the first child.
        const auto a = r_.attributes();
        props.setName(a.value(QStringLiteral("name")).toString());
        props.setTitle(a.value(QStringLiteral("title")).toString());
        props.setFileName(a.value(QStringLiteral("fileName")).toString());
        props.setPrinterName(a.value(QStringLiteral("printer")).toString());
        props.setPrintToDefault(boolAttr(QStringLiteral("printToDefault"), true));
        QStringList hidden;
        // Each branch must consume its element up to the end tag. readNextStartElement returns
        // false at the parent's end tag, which is what ends these nested loops.
        while (r_.readNextStartElement()) {
            const QString n = r_.name().toString();
            if (n == QLatin1String("HiddenDatasets")) {
                while (r_.readNextStartElement()) {
                    expect(QStringLiteral("Dataset"));
                    hidden << r_.attributes().value(QStringLiteral("name")).toString();
                    // Moves on to the end tag of this Dataset. Without it the next call would meet
                    // that end tag and return false, so the inner loop would stop after one name
                    // and a second Dataset would reach the outer loop as an unknown element.
                    r_.skipCurrentElement();
                }
            } else if (n == QLatin1String("Variables")) {
                while (r_.readNextStartElement()) {
                    expect(QStringLiteral("Variable"));
                    variable(vars);
                }
            } else if (n == QLatin1String("Page")) {
                pages.push_back(page());
            } else {
                unknown();
            }
        }
        props.setHiddenDatasets(hidden);
        // readNextStartElement also returns false on a parse error, so a truncated file ends all
        // the loops just as a complete one does. This check tells the two apart, also for errors
        // met deep inside a page.
        if (r_.hasError())
            fail(xmlError());
    }

private:
    void expect(const QString &name)
    {
        if (r_.name() != name)
            unknown();
    }
    [[noreturn]] void unknown() const
    {
        throw FormatError(QStringLiteral("Elemento desconhecido <%1> no modelo de relatório (linha %2)")
                              .arg(r_.name().toString())
                              .arg(r_.lineNumber()));
    }
    // An absent attribute and an empty one both give an empty string; callers that must tell them
    // apart ask hasAttribute first.
    QString str(const QString &name) const { return r_.attributes().value(name).toString(); }
    // The default stands in only for an absent attribute; one that is present but empty fails to
    // parse and is refused. The default itself skips the range check.
    double dbl(const QString &name, double def = 0) const
    {
        if (!r_.attributes().hasAttribute(name))
            return def;
        bool ok = false;
        const double d = r_.attributes().value(name).toDouble(&ok);
        if (!ok || !std::isfinite(d))
            fail(QStringLiteral("número inválido no atributo %1").arg(name));
        // The limit applies to both signs: 1000000 and -1000000 pass, 1000001 is refused. It also
        // keeps the int conversions of these values in page and object within int's range.
        if (std::abs(d) > ReportXml::kMaxCoordinate)
            fail(QStringLiteral("número fora dos limites no atributo %1").arg(name));
        return d;
    }
    // Leaves the stream on the element's end tag, as the calling loops need. A child element
    // inside the text is a parse error, since readElementText by default accepts none.
    QString text()
    {
        const QString t = r_.readElementText();
        if (r_.hasError())
            fail(xmlError());
        if (t.size() > ReportXml::kMaxTextLength)
            fail(QStringLiteral("texto longo demais (mais de %1 caracteres)").arg(ReportXml::kMaxTextLength));
        return t;
    }
    // Only the exact word "true" counts as true; any other value present, "1" and "TRUE" included,
    // is false even where def is true.
    bool boolAttr(const QString &name, bool def = false) const
    {
        if (!r_.attributes().hasAttribute(name))
            return def;
        return r_.attributes().value(name) == QLatin1String("true");
    }
    QRectF rect() const
    {
        return QRectF(dbl(QStringLiteral("left")), dbl(QStringLiteral("top")), dbl(QStringLiteral("width")),
                      dbl(QStringLiteral("height")));
    }
    // def covers only an absent attribute; a value that is present goes to QColor's own name
    // parsing.
    QColor color(const QString &name, const QColor &def) const
    {
        return r_.attributes().hasAttribute(name) ? QColor(str(name)) : def;
    }

    void variable(Variables &vars)
    {
        // These are copied out first because text() moves the stream off the start tag, and the
        // attributes are gone after that.
        const QString category = str(QStringLiteral("category")), name = str(QStringLiteral("name"));
        const QString type = str(QStringLiteral("type"));
        const QString text = this->text();
        // An expression is stored as written, with no check of its syntax here.
        if (type == QLatin1String("expression")) {
            vars.setExpression(name, text, category);
            return;
        }
        // Stays an invalid QVariant for type "null", whose text is ignored. A missing type is an
        // empty string, matches no branch and is refused as unknown.
        QVariant v;
        bool ok = true;
        // Each branch sets both the value and ok. An int of "12.5" or with no text fails, and so
        // does a date of 2024-02-30. The date and time types alone accept empty text, which leaves
        // a value of that type that is not valid.
        if (type == QLatin1String("string")) v = text;
        else if (type == QLatin1String("int")) v = text.toLongLong(&ok);
        else if (type == QLatin1String("double")) v = text.toDouble(&ok);
        else if (type == QLatin1String("bool")) {
            // Stricter than boolAttr: a word other than these two is an error here, not false.
            ok = text == QLatin1String("true") || text == QLatin1String("false");
            v = text == QLatin1String("true");
        } else if (type == QLatin1String("date"))   // an empty date is written with no text
            ok = (v = QDate::fromString(text, Qt::ISODate)).toDate().isValid() || text.isEmpty();
        else if (type == QLatin1String("datetime"))
            ok = (v = QDateTime::fromString(text, Qt::ISODateWithMs)).toDateTime().isValid() || text.isEmpty();
        else if (type == QLatin1String("time"))
            ok = (v = QTime::fromString(text, Qt::ISODateWithMs)).toTime().isValid() || text.isEmpty();
        else if (type != QLatin1String("null")) fail(QStringLiteral("tipo de variável desconhecido: %1").arg(type));
        // The quoted value is cut to 40 characters because the text may be as long as
        // kMaxTextLength.
        if (!ok)
            fail(QStringLiteral("valor \"%1\" inválido para a variável %2 do tipo %3").arg(text.left(40), name, type));
        vars.setValue(name, v, category);
    }

    std::unique_ptr<Page> page()
    {
        auto p = std::make_unique<Page>(str(QStringLiteral("name")));
        // int() drops the fraction, so a width of 210.9 becomes 210. Any orientation other than
        // "landscape", a missing one included, gives portrait.
        p->setPaper(int(dbl(QStringLiteral("paper"), paper::A4)), int(dbl(QStringLiteral("paperWidth"))),
                    int(dbl(QStringLiteral("paperHeight"))),
                    str(QStringLiteral("orientation")) == QLatin1String("landscape") ? Orientation::Landscape
                                                                                    : Orientation::Portrait);
        p->setPaperSource(int(dbl(QStringLiteral("paperSource"))));
        p->setUseMargins(boolAttr(QStringLiteral("useMargins"), true));
        p->setEndlessHeight(boolAttr(QStringLiteral("endlessHeight"), false));
        // A margin is 36 only when its attribute is absent; an explicit 0 stays 0.
        p->setMargins(QMarginsF(dbl(QStringLiteral("marginLeft"), 36), dbl(QStringLiteral("marginTop"), 36),
                                dbl(QStringLiteral("marginRight"), 36), dbl(QStringLiteral("marginBottom"), 36)));
        // A page takes bands and loose objects in any mix. Whatever is not a Band goes to
        // object(), which refuses names it doesn't know.
        while (r_.readNextStartElement()) {
            if (r_.name() == QLatin1String("Band"))
                p->add(band());
            else
                p->add(object());
        }
        return p;
    }

    std::unique_ptr<Band> band()
    {
        BandType t;
        // fail doesn't return, so the band below is built only from a recognised type.
        if (!bandTypeFromName(str(QStringLiteral("type")), t))
            fail(QStringLiteral("tipo de banda desconhecido: %1").arg(str(QStringLiteral("type"))));
        auto b = std::make_unique<Band>(t, str(QStringLiteral("name")), rect());
        b->setVisible(boolAttr(QStringLiteral("visible"), true));
        b->setDataset(str(QStringLiteral("dataset")));
        b->setDataBand(str(QStringLiteral("dataBand")));
        b->setCondition(str(QStringLiteral("condition")));
        b->setChildBand(str(QStringLiteral("child")));
        b->setRepeatOnEveryPage(boolAttr(QStringLiteral("repeat")));
        b->setStretch(boolAttr(QStringLiteral("stretch")));
        b->setStartNewPage(boolAttr(QStringLiteral("startNewPage")));
        b->setNewPageAfter(boolAttr(QStringLiteral("newPageAfter")));
        b->setMinimumSpace(str(QStringLiteral("minimumSpace")).toDouble());
        // A negative distance is raised to 0, so -5 becomes 0, while a value past the coordinate
        // limit is still refused by dbl.
        b->setAboveFoot(std::max(0.0, dbl(QStringLiteral("aboveFoot"))));
        b->setPrintOnFirstPage(boolAttr(QStringLiteral("printOnFirstPage"), true));
        b->setPrintOnLastPage(boolAttr(QStringLiteral("printOnLastPage"), true));
        b->setPrintIfEmpty(boolAttr(QStringLiteral("printIfEmpty")));
        // Children go straight to object(), so a Band nested in a band is refused as an unknown
        // element.
        while (r_.readNextStartElement())
            b->add(object());
        return b;
    }

    // Works in three steps: the element name picks the class, the attributes set its properties,
    // and the child elements supply text or image data. A new kind of object needs a branch in
    // each step that concerns it.
    std::unique_ptr<ReportObject> object()
    {
        const QString kind = r_.name().toString();
        std::unique_ptr<ReportObject> o;
        const QString name = str(QStringLiteral("name"));
        const QRectF bounds = rect();
        if (kind == QLatin1String("Memo")) o = std::make_unique<Memo>(name, bounds);
        else if (kind == QLatin1String("Line")) o = std::make_unique<Line>(name, bounds);
        else if (kind == QLatin1String("Shape")) o = std::make_unique<Shape>(name, bounds);
        else if (kind == QLatin1String("Picture")) o = std::make_unique<Picture>(name, bounds);
        else if (kind == QLatin1String("BarCode")) o = std::make_unique<BarCode>(name, bounds);
        else if (kind == QLatin1String("Chart")) o = std::make_unique<Chart>(name, bounds);
        else unknown();
        o->setVisible(boolAttr(QStringLiteral("visible"), true));
        // Without a frame attribute the object keeps the frame it was constructed with, and
        // frameWidth and frameColor are not looked at.
        if (r_.attributes().hasAttribute(QStringLiteral("frame"))) {
            Frame f;
            f.sides = sidesFrom(str(QStringLiteral("frame")));
            f.width = dbl(QStringLiteral("frameWidth"), 1);
            f.color = color(QStringLiteral("frameColor"), Qt::black);
            o->setFrame(f);
        }
        o->setFillColor(color(QStringLiteral("fill"), QColor()));
        QString childText;
        QByteArray data;
        // The casts below rely on kind() agreeing with the class created from the element name
        // above.
        switch (o->kind()) {
        case ObjectKind::Memo: {
            auto &m = static_cast<Memo &>(*o);
            // Starting from the memo's own font keeps its family and size when the model gives
            // none. The four style flags are different: absent means off, whatever that font had.
            QFont f = m.font();
            if (r_.attributes().hasAttribute(QStringLiteral("fontFamily")))
                f.setFamily(str(QStringLiteral("fontFamily")));
            const double size = dbl(QStringLiteral("fontSize"), f.pointSizeF());
            // Tighter than dbl's limit, and it applies to the default size too: 0.5 and 1000 pass,
            // 0 and 1000.5 are refused. Qt requires a point size above zero.
            if (size <= 0 || size > ReportXml::kMaxFontSize)
                fail(QStringLiteral("tamanho de fonte fora dos limites: %1").arg(size));
            f.setPointSizeF(size);
            f.setBold(boolAttr(QStringLiteral("bold")));
            f.setItalic(boolAttr(QStringLiteral("italic")));
            f.setUnderline(boolAttr(QStringLiteral("underline")));
            f.setStrikeOut(boolAttr(QStringLiteral("strikeout")));
            m.setFont(f);
            m.setTextColor(color(QStringLiteral("textColor"), Qt::black));
            const QString h = str(QStringLiteral("align")), v = str(QStringLiteral("valign"));
            // Horizontal and vertical parts are chosen separately and joined by OR: "center" with
            // "bottom" gives AlignHCenter | AlignBottom. Unrecognised or missing words fall back
            // to left and top.
            Qt::Alignment a = h == QLatin1String("right")     ? Qt::AlignRight
                              : h == QLatin1String("center")  ? Qt::AlignHCenter
                              : h == QLatin1String("justify") ? Qt::AlignJustify
                                                              : Qt::AlignLeft;
            a |= v == QLatin1String("bottom") ? Qt::AlignBottom : v == QLatin1String("center") ? Qt::AlignVCenter : Qt::AlignTop;
            m.setAlignment(a);
            m.setWordWrap(boolAttr(QStringLiteral("wordWrap")));
            m.setStretch(boolAttr(QStringLiteral("stretch")));
            m.setStretchToBand(boolAttr(QStringLiteral("stretchToBand")));
            m.setHideZeros(boolAttr(QStringLiteral("hideZeros")));
            m.setHideRepeated(boolAttr(QStringLiteral("hideRepeated")));
            m.setPadding(dbl(QStringLiteral("padding")));
            m.setLineSpacing(dbl(QStringLiteral("lineSpacing")));
            m.setHighlightCondition(str(QStringLiteral("highlight")));
            m.setHighlightColor(color(QStringLiteral("highlightColor"), QColor()));
            m.setDisplayFormat({formatKindFrom(str(QStringLiteral("format"))), str(QStringLiteral("formatMask"))});
            break;
        }
        case ObjectKind::Line: {
            auto &l = static_cast<Line &>(*o);
            l.setPenWidth(dbl(QStringLiteral("penWidth"), 1));
            l.setColor(color(QStringLiteral("color"), Qt::black));
            const QString d = str(QStringLiteral("direction"));
            // The position in kDirections is cast to the enum, so a match at index 2 gives
            // Direction(2); table and enum must keep the same order. A word that matches nothing
            // leaves the line's direction untouched.
            for (int i = 0; i < 3; ++i)
                if (d == QLatin1String(kDirections[i]))
                    l.setDirection(Line::Direction(i));
            break;
        }
        case ObjectKind::Shape: {
            auto &s = static_cast<Shape &>(*o);
            const QString t = str(QStringLiteral("shape"));
            // Same scheme as the line's direction: kShapes must follow the order of Shape::Type,
            // and its length must agree with the 4 here.
            for (int i = 0; i < 4; ++i)
                if (t == QLatin1String(kShapes[i]))
                    s.setShapeType(Shape::Type(i));
            s.setPenWidth(dbl(QStringLiteral("penWidth"), 1));
            s.setPenColor(color(QStringLiteral("penColor"), Qt::black));
            s.setCornerRadius(dbl(QStringLiteral("radius")));
            break;
        }
        case ObjectKind::Picture: {
            auto &p = static_cast<Picture &>(*o);
            p.setExpression(str(QStringLiteral("expression")));
            p.setStretchImage(boolAttr(QStringLiteral("stretchImage"), true));
            p.setKeepAspect(boolAttr(QStringLiteral("keepAspect"), true));
            p.setCentered(boolAttr(QStringLiteral("centered")));
            break;
        }
        case ObjectKind::Chart: {
            auto &c = static_cast<Chart &>(*o);
            Chart::Type t = Chart::Type::Bar;
            // An absent or empty chartType is let through, with t starting as Bar; only a name
            // that is given and not recognised is refused.
            if (!chartTypeFromName(str(QStringLiteral("chartType")), t) && !str(QStringLiteral("chartType")).isEmpty())
                fail(QStringLiteral("tipo de gráfico desconhecido: %1").arg(str(QStringLiteral("chartType"))));
            c.setChartType(t);
            c.setDataset(str(QStringLiteral("dataset")));
            c.setLabelField(str(QStringLiteral("labelField")));
            c.setValueField(str(QStringLiteral("valueField")));
            c.setColor(color(QStringLiteral("color"), QColor(0x33, 0x66, 0x99)));
            break;
        }
        case ObjectKind::BarCode: {
            auto &b = static_cast<BarCode &>(*o);
            b.setSymbology(str(QStringLiteral("symbology")));
            b.setShowText(boolAttr(QStringLiteral("showText"), true));
            b.setChecksum(boolAttr(QStringLiteral("checksum")));
            b.setRotation(int(dbl(QStringLiteral("rotation"))));
            b.setModuleWidth(dbl(QStringLiteral("moduleWidth")));
            break;
        }
        }
        // Memo, BarCode and Chart accept Text, and only Picture accepts Data; any other pairing is
        // an unknown element. If a child is repeated, the last one wins. A parse error inside Data
        // ends this loop and is reported by run.
        while (r_.readNextStartElement()) {
            if (r_.name() == QLatin1String("Text") && o->kind() != ObjectKind::Picture && o->kind() != ObjectKind::Line &&
                o->kind() != ObjectKind::Shape)
                childText = text();
            else if (r_.name() == QLatin1String("Data") && o->kind() == ObjectKind::Picture)
                data = QByteArray::fromBase64(r_.readElementText().toLatin1());
            else
                unknown();
        }
        // Runs even when no child element was found, so the object then receives an empty text,
        // title or image.
        if (o->kind() == ObjectKind::Memo)
            static_cast<Memo &>(*o).setText(childText);
        else if (o->kind() == ObjectKind::BarCode)
            static_cast<BarCode &>(*o).setText(childText);
        else if (o->kind() == ObjectKind::Chart)
            static_cast<Chart &>(*o).setTitle(childText);
        else if (o->kind() == ObjectKind::Picture)
            static_cast<Picture &>(*o).setImageData(data);
        return o;
    }

    // The single stream position shared by all the methods above. It can't go back, so a Reader
    // serves for one run.
    QXmlStreamReader r_;
};

}

// If this throws while checking or parsing, the report passed in has not been changed.
void ReportXml::load(const QByteArray &data, Report &report)
{
    // Only used to peek at the first meaningful byte; the parser is later given the data from its
    // start, byte order mark included.
    int i = 0;
    if (data.startsWith("\xEF\xBB\xBF"))
        i = 3;
    while (i < data.size() && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n'))
        ++i;
    // Also catches a file holding nothing but a byte order mark or blanks.
    if (i >= data.size())
        throw FormatError(QStringLiteral("O modelo de relatório está vazio"));
    // A model of exactly 32 MB (33554432 bytes) is still accepted.
    if (data.size() > kMaxModelSize)
        throw FormatError(QStringLiteral("O modelo de relatório é grande demais (mais de %1 MB)").arg(kMaxModelSize / (1024 * 1024)));
    // Tested before parsing so that a file that isn't XML gets this explanation rather than a bare
    // message about malformed XML.
    if (data[i] != '<')
        throw FormatError(QStringLiteral("O modelo não está no formato de relatório do Tessela; modelos do FreeReport "
                                         "(.frf) não podem ser lidos e o relatório precisa ser refeito"));
    // Everything is read into these locals first. props is a scratch Report that only carries
    // properties, so a property that run learns to read must also be copied over below, or it is
    // lost.
    std::vector<std::unique_ptr<Page>> pages;
    Variables vars;
    Report props;
    Reader(data).run(pages, vars, props);
    // Only a model read to its end replaces the report's.
    report.clearPages();
    // Ownership of each page passes to the report, in document order.
    for (auto &p : pages)
        report.add(std::move(p));
    // Replaces the whole set, so a variable the report had and the model lacks is gone afterwards.
    report.variables() = vars;
    report.setName(props.name());
    report.setTitle(props.title());
    report.setFileName(props.fileName());
    report.setPrinterName(props.printerName());
    report.setPrintToDefault(props.printToDefault());
    report.setHiddenDatasets(props.hiddenDatasets());
}

// A file that can't be opened raises Error with the path and the system's reason; errors in its
// content come unchanged from load. The report's file name is taken from the model's fileName
// attribute, not from path.
void ReportXml::loadFile(const QString &path, Report &report)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Não foi possível ler o modelo \"%1\": %2").arg(path, f.errorString()));
    load(f.readAll(), report);
}

}
