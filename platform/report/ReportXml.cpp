/*
 * Writes a report model as XML and reads it back. Writer and Reader mirror each other: element
 * names, attribute names and the defaults for left out attributes must agree between them, so a
 * change in one needs its match in the other. load() has Reader fill temporary pages, variables
 * and properties, and moves them into the report once reading has succeeded. Published datasets,
 * aliases, functions and hooks are not part of the model and stay as they are in the report.
 * saveFile() and loadFile() put the same bytes in a file.
 */
#include "platform/report/ReportXml.h"

#include "platform/report/Error.h"
#include "platform/report/Report.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace report {

namespace {

const QString kRoot = QStringLiteral("TesselaReport");

// The shortest text that reads back as the same double: 0.1 is written "0.1", without the digits
// of its binary form. The decimal sign is a point whatever the system's locale, which dbl() relies
// on.
QString num(double d)
{
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}
// Reader::boolAttr() takes exactly "true" as true, so this spelling is part of the format.
QString boolText(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

// One letter for each side, in a fixed order: left and right give "LR", a full frame "LTRB".
QString sidesText(int s)
{
    QString out;
    if (s & Frame::Left) out += u'L';
    if (s & Frame::Top) out += u'T';
    if (s & Frame::Right) out += u'R';
    if (s & Frame::Bottom) out += u'B';
    return out;
}

// Looks for each letter by itself, so the order is free: "RL" reads as "LR" does. Other
// characters, small letters included, are ignored.
int sidesFrom(const QString &t)
{
    int s = 0;
    if (t.contains(u'L')) s |= Frame::Left;
    if (t.contains(u'T')) s |= Frame::Top;
    if (t.contains(u'R')) s |= Frame::Right;
    if (t.contains(u'B')) s |= Frame::Bottom;
    return s;
}

// Kind::None gives an empty text, which memo() doesn't write because it checks isNone() first.
QString formatKindText(DisplayFormat::Kind k)
{
    switch (k) {
    case DisplayFormat::Kind::Number: return QStringLiteral("number");
    case DisplayFormat::Kind::Date: return QStringLiteral("date");
    case DisplayFormat::Kind::Time: return QStringLiteral("time");
    case DisplayFormat::Kind::Boolean: return QStringLiteral("boolean");
    case DisplayFormat::Kind::Text: return QStringLiteral("text");
    default: return QString();
    }
}

// A missing or unknown name gives None, so the memo is read without a format instead of the model
// being refused.
DisplayFormat::Kind formatKindFrom(const QString &t)
{
    if (t == QLatin1String("number")) return DisplayFormat::Kind::Number;
    if (t == QLatin1String("date")) return DisplayFormat::Kind::Date;
    if (t == QLatin1String("time")) return DisplayFormat::Kind::Time;
    if (t == QLatin1String("boolean")) return DisplayFormat::Kind::Boolean;
    if (t == QLatin1String("text")) return DisplayFormat::Kind::Text;
    return DisplayFormat::Kind::None;
}

// Indexed by the value of Shape::Type, so the order must follow the enum. A new shape needs its
// name here and a higher bound in the loop of Reader::object(), which goes through four.
const char *const kShapes[] = {"rectangle", "roundRect", "ellipse", "triangle"};
// Indexed by Line::Direction in the same way, with a loop over three names in the reader.
const char *const kDirections[] = {"auto", "diagonal", "diagonalUp"};

// Walks the report from the outside in, writing to one stream. An element's attributes must all be
// written before its text or first child, as the stream writer takes attributes only right after
// the start of an element.
class Writer {
public:
    // The line breaks and indentation this adds between elements are passed over by Reader, which
    // moves from one start element to the next.
    explicit Writer(QByteArray &out) : w_(&out) { w_.setAutoFormatting(true); }

    void report(const Report &r)
    {
        w_.writeStartDocument();
        w_.writeStartElement(kRoot);
        // The number Reader::run() compares with its own before it reads anything else.
        w_.writeAttribute(QStringLiteral("version"), QString::number(ReportXml::kVersion));
        attr(QStringLiteral("name"), r.name());
        attr(QStringLiteral("title"), r.title());
        attr(QStringLiteral("fileName"), r.fileName());
        attr(QStringLiteral("printer"), r.printerName());
        w_.writeAttribute(QStringLiteral("printToDefault"), boolText(r.printToDefault()));
        // The element is left out for an empty list; the reader starts from an empty list, so the
        // result is the same.
        if (!r.hiddenDatasets().isEmpty()) {
            w_.writeStartElement(QStringLiteral("HiddenDatasets"));
            for (const QString &d : r.hiddenDatasets()) {
                w_.writeStartElement(QStringLiteral("Dataset"));
                w_.writeAttribute(QStringLiteral("name"), d);
                w_.writeEndElement();
            }
            w_.writeEndElement();
        }
        if (!r.variables().all().empty()) {
            w_.writeStartElement(QStringLiteral("Variables"));
            for (const Variable &v : r.variables().all())
                variable(v);
            w_.writeEndElement();
        }
        // The order of the pages is the order in the document and comes back the same.
        for (const auto &p : r.pages())
            page(*p);
        w_.writeEndElement();
        w_.writeEndDocument();
    }

private:
    // Leaves out empty values. Reader::str() gives an empty string for a missing attribute, so
    // nothing is lost.
    void attr(const QString &name, const QString &value)
    {
        if (!value.isEmpty())
            w_.writeAttribute(name, value);
    }

    // The value is the element's text and its type an attribute, so that the reader can rebuild
    // the variant. An expression is stored as written, not as its result.
    void variable(const Variable &v)
    {
        w_.writeStartElement(QStringLiteral("Variable"));
        attr(QStringLiteral("category"), v.category);
        w_.writeAttribute(QStringLiteral("name"), v.name);
        if (v.isExpression) {
            w_.writeAttribute(QStringLiteral("type"), QStringLiteral("expression"));
            w_.writeCharacters(v.expression);
        } else {
            const QVariant &x = v.value;
            QString type, text;
            switch (x.typeId()) {
            case QMetaType::Bool: type = QStringLiteral("bool"); text = boolText(x.toBool()); break;
            // Whole numbers share one type and are read back as a long long, so an Int variable
            // returns as a LongLong.
            case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
                type = QStringLiteral("int"); text = QString::number(x.toLongLong()); break;
            case QMetaType::Double: case QMetaType::Float: type = QStringLiteral("double"); text = num(x.toDouble()); break;
            case QMetaType::QDate: type = QStringLiteral("date"); text = x.toDate().toString(Qt::ISODate); break;
            // Written with milliseconds, which the plain ISO form would drop; the reader parses
            // with the same form.
            case QMetaType::QDateTime: type = QStringLiteral("datetime"); text = x.toDateTime().toString(Qt::ISODateWithMs); break;
            case QMetaType::QTime: type = QStringLiteral("time"); text = x.toTime().toString(Qt::ISODateWithMs); break;
            // Types without a case of their own are kept as their text. A null or invalid value
            // has a type of its own, so it isn't read back as an empty string.
            default:
                if (!x.isValid() || x.isNull()) {
                    type = QStringLiteral("null");
                } else {
                    type = QStringLiteral("string");
                    text = x.toString();
                }
            }
            w_.writeAttribute(QStringLiteral("type"), type);
            w_.writeCharacters(text);
        }
        w_.writeEndElement();
    }

    // Bands come before the page's own objects because the page holds two lists. The order inside
    // each list is kept.
    void page(const Page &p)
    {
        w_.writeStartElement(QStringLiteral("Page"));
        attr(QStringLiteral("name"), p.name());
        w_.writeAttribute(QStringLiteral("paper"), QString::number(p.paperCode()));
        // The size is written for custom paper only; for other codes the reader passes 0 for both
        // measures.
        if (p.paperCode() == paper::Custom) {
            w_.writeAttribute(QStringLiteral("paperWidth"), QString::number(p.customWidth()));
            w_.writeAttribute(QStringLiteral("paperHeight"), QString::number(p.customHeight()));
        }
        w_.writeAttribute(QStringLiteral("orientation"),
                          p.orientation() == Orientation::Landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
        w_.writeAttribute(QStringLiteral("paperSource"), QString::number(p.paperSource()));
        w_.writeAttribute(QStringLiteral("useMargins"), boolText(p.useMargins()));
        // Written even when the page doesn't use its margins, so they are still there if that is
        // switched on later.
        const QMarginsF m = p.margins();
        w_.writeAttribute(QStringLiteral("marginLeft"), num(m.left()));
        w_.writeAttribute(QStringLiteral("marginTop"), num(m.top()));
        w_.writeAttribute(QStringLiteral("marginRight"), num(m.right()));
        w_.writeAttribute(QStringLiteral("marginBottom"), num(m.bottom()));
        for (const auto &b : p.bands())
            band(*b);
        for (const auto &o : p.objects())
            object(*o);
        w_.writeEndElement();
    }

    // Position and size, not the opposite corner, in the order in which Reader::rect() hands them
    // to QRectF.
    void rect(const QRectF &r)
    {
        w_.writeAttribute(QStringLiteral("left"), num(r.left()));
        w_.writeAttribute(QStringLiteral("top"), num(r.top()));
        w_.writeAttribute(QStringLiteral("width"), num(r.width()));
        w_.writeAttribute(QStringLiteral("height"), num(r.height()));
    }

    // The type is written by name, so the names of bandTypeName() belong to the format:
    // bandTypeFromName() has to know them when the model is read.
    void band(const Band &b)
    {
        w_.writeStartElement(QStringLiteral("Band"));
        w_.writeAttribute(QStringLiteral("type"), bandTypeName(b.type()));
        attr(QStringLiteral("name"), b.name());
        rect(b.bounds());
        // From here flags are written only when they differ from what Reader::band() assumes:
        // visible, printOnFirstPage and printOnLastPage are true when missing, the others false.
        // Changing a default on one side alone would change the meaning of saved models.
        if (!b.isVisible()) w_.writeAttribute(QStringLiteral("visible"), boolText(false));
        attr(QStringLiteral("dataset"), b.dataset());
        attr(QStringLiteral("dataBand"), b.dataBand());
        attr(QStringLiteral("condition"), b.condition());
        attr(QStringLiteral("child"), b.childBand());
        if (b.repeatOnEveryPage()) w_.writeAttribute(QStringLiteral("repeat"), boolText(true));
        if (b.stretch()) w_.writeAttribute(QStringLiteral("stretch"), boolText(true));
        if (b.startNewPage()) w_.writeAttribute(QStringLiteral("startNewPage"), boolText(true));
        if (b.newPageAfter()) w_.writeAttribute(QStringLiteral("newPageAfter"), boolText(true));
        if (!b.printOnFirstPage()) w_.writeAttribute(QStringLiteral("printOnFirstPage"), boolText(false));
        if (!b.printOnLastPage()) w_.writeAttribute(QStringLiteral("printOnLastPage"), boolText(false));
        if (b.printIfEmpty()) w_.writeAttribute(QStringLiteral("printIfEmpty"), boolText(true));
        for (const auto &o : b.objects())
            object(*o);
        w_.writeEndElement();
    }

    // Writes what the kinds share, then what belongs to the kind. The element is named by
    // typeName(), and Reader::object() chooses the class by that name, so a new kind needs a
    // branch in both.
    void object(const ReportObject &o)
    {
        w_.writeStartElement(o.typeName());
        attr(QStringLiteral("name"), o.name());
        rect(o.bounds());
        if (!o.isVisible()) w_.writeAttribute(QStringLiteral("visible"), boolText(false));
        const Frame f = o.frame();
        // Without a side the width and colour of the frame are not saved either, and the reader
        // leaves the new object's frame alone.
        if (f.sides) {
            w_.writeAttribute(QStringLiteral("frame"), sidesText(f.sides));
            w_.writeAttribute(QStringLiteral("frameWidth"), num(f.width));
            // Colours are written with their alpha, so opaque black is "#ff000000" and
            // transparency survives.
            w_.writeAttribute(QStringLiteral("frameColor"), f.color.name(QColor::HexArgb));
        }
        // An invalid colour stands for no fill and is expressed by the missing attribute.
        if (o.fillColor().isValid())
            w_.writeAttribute(QStringLiteral("fill"), o.fillColor().name(QColor::HexArgb));
        // The casts rely on kind() matching the object's class.
        switch (o.kind()) {
        case ObjectKind::Memo: memo(static_cast<const Memo &>(o)); break;
        case ObjectKind::Line: {
            const auto &l = static_cast<const Line &>(o);
            w_.writeAttribute(QStringLiteral("penWidth"), num(l.penWidth()));
            w_.writeAttribute(QStringLiteral("color"), l.color().name(QColor::HexArgb));
            w_.writeAttribute(QStringLiteral("direction"), QString::fromLatin1(kDirections[int(l.direction())]));
            break;
        }
        case ObjectKind::Shape: {
            const auto &s = static_cast<const Shape &>(o);
            w_.writeAttribute(QStringLiteral("shape"), QString::fromLatin1(kShapes[int(s.shapeType())]));
            w_.writeAttribute(QStringLiteral("penWidth"), num(s.penWidth()));
            w_.writeAttribute(QStringLiteral("penColor"), s.penColor().name(QColor::HexArgb));
            w_.writeAttribute(QStringLiteral("radius"), num(s.cornerRadius()));
            break;
        }
        case ObjectKind::Picture: {
            const auto &p = static_cast<const Picture &>(o);
            attr(QStringLiteral("expression"), p.expression());
            w_.writeAttribute(QStringLiteral("stretchImage"), boolText(p.stretchImage()));
            w_.writeAttribute(QStringLiteral("keepAspect"), boolText(p.keepAspect()));
            w_.writeAttribute(QStringLiteral("centered"), boolText(p.centered()));
            // Image bytes can't stand in XML as they are, so they go in as Base64. The child
            // element follows the attributes, which could not be added after it.
            if (!p.imageData().isEmpty())
                w_.writeTextElement(QStringLiteral("Data"), QString::fromLatin1(p.imageData().toBase64()));
            break;
        }
        case ObjectKind::BarCode: {
            const auto &b = static_cast<const BarCode &>(o);
            w_.writeAttribute(QStringLiteral("symbology"), b.symbology());
            w_.writeAttribute(QStringLiteral("showText"), boolText(b.showText()));
            w_.writeAttribute(QStringLiteral("checksum"), boolText(b.checksum()));
            w_.writeAttribute(QStringLiteral("rotation"), QString::number(b.rotation()));
            w_.writeAttribute(QStringLiteral("moduleWidth"), num(b.moduleWidth()));
            // Written even when empty, like a memo's text.
            w_.writeTextElement(QStringLiteral("Text"), b.text());
            break;
        }
        }
        w_.writeEndElement();
    }

    void memo(const Memo &m)
    {
        const QFont f = m.font();
        w_.writeAttribute(QStringLiteral("fontFamily"), f.family());
        w_.writeAttribute(QStringLiteral("fontSize"), num(f.pointSizeF()));
        if (f.bold()) w_.writeAttribute(QStringLiteral("bold"), boolText(true));
        if (f.italic()) w_.writeAttribute(QStringLiteral("italic"), boolText(true));
        if (f.underline()) w_.writeAttribute(QStringLiteral("underline"), boolText(true));
        if (f.strikeOut()) w_.writeAttribute(QStringLiteral("strikeout"), boolText(true));
        w_.writeAttribute(QStringLiteral("textColor"), m.textColor().name(QColor::HexArgb));
        const Qt::Alignment a = m.alignment();
        // The first flag that matches wins, and left is what remains: AlignHCenter with
        // AlignBottom becomes "center" here and "bottom" below. Alignment without a horizontal
        // flag comes back as an explicit AlignLeft.
        w_.writeAttribute(QStringLiteral("align"), a & Qt::AlignRight     ? QStringLiteral("right")
                                                   : a & Qt::AlignHCenter ? QStringLiteral("center")
                                                   : a & Qt::AlignJustify ? QStringLiteral("justify")
                                                                          : QStringLiteral("left"));
        w_.writeAttribute(QStringLiteral("valign"), a & Qt::AlignBottom    ? QStringLiteral("bottom")
                                                    : a & Qt::AlignVCenter ? QStringLiteral("center")
                                                                           : QStringLiteral("top"));
        // These are left out at false or 0, the values the reader gives for missing attributes.
        if (m.wordWrap()) w_.writeAttribute(QStringLiteral("wordWrap"), boolText(true));
        if (m.stretch()) w_.writeAttribute(QStringLiteral("stretch"), boolText(true));
        if (m.hideZeros()) w_.writeAttribute(QStringLiteral("hideZeros"), boolText(true));
        if (m.padding() != 0) w_.writeAttribute(QStringLiteral("padding"), num(m.padding()));
        if (m.lineSpacing() != 0) w_.writeAttribute(QStringLiteral("lineSpacing"), num(m.lineSpacing()));
        // Kind and mask go together; a mask whose kind is None is not saved.
        if (!m.displayFormat().isNone()) {
            w_.writeAttribute(QStringLiteral("format"), formatKindText(m.displayFormat().kind));
            w_.writeAttribute(QStringLiteral("formatMask"), m.displayFormat().mask);
        }
        // Last, because a child element closes the memo's list of attributes.
        w_.writeTextElement(QStringLiteral("Text"), m.text());
    }

    QXmlStreamWriter w_;
};

// Reads by descent over one stream. A method for an element is entered with the stream at its
// start and leaves it at its end, so that the caller's next readNextStartElement() finds the
// following sibling. Attributes belong to the current start element and have to be read before the
// stream moves on to text or children.
class Reader {
public:
    explicit Reader(const QByteArray &data) : r_(data) {}

    // Adds the line the stream has reached. It never returns, so callers need no value after it.
    [[noreturn]] void fail(const QString &what) const
    {
        throw FormatError(QStringLiteral("Modelo de relatório inválido: %1 (linha %2)").arg(what).arg(r_.lineNumber()));
    }

    // Fills pages and vars, while props carries only the report's own properties. On an exception
    // these may be partly filled, which is why load() passes temporaries.
    void run(std::vector<std::unique_ptr<Page>> &pages, Variables &vars, Report &props)
    {
        if (!r_.readNextStartElement())
            fail(r_.hasError() ? r_.errorString() : QStringLiteral("documento vazio"));
        const QString root = r_.name().toString();
        // Recognised before the general check of the root only to give a message that fits such
        // models.
        if (root == QLatin1String("TfrxReport"))
            throw FormatError(QStringLiteral("Modelos do FastReport (.fr3) não podem ser lidos; o relatório precisa ser "
                                             "refeito no formato do Tessela"));
        if (root != kRoot)
            throw FormatError(QStringLiteral("O modelo não está no formato de relatório do Tessela (elemento raiz <%1>)").arg(root));
        bool ok = false;
        // A missing version is an empty text, which toInt() refuses, so it ends in the same error
        // as "abc" or "0".
        const int version = r_.attributes().value(QStringLiteral("version")).toInt(&ok);
        if (!ok || version < 1)
            fail(QStringLiteral("versão ausente ou inválida"));
        // A newer model is refused as a whole. Versions from 1 up to the current one go through
        // the same code below.
        if (version > ReportXml::kVersion)
            throw FormatError(QStringLiteral("O modelo de relatório está na versão %1, mais nova que a deste programa (%2)")
                                  .arg(version)
                                  .arg(ReportXml::kVersion));
        // Taken here because the loop below moves the stream off the root; boolAttr() reads from
        // the stream itself and so must also come before it.
        const auto a = r_.attributes();
        props.setName(a.value(QStringLiteral("name")).toString());
        props.setTitle(a.value(QStringLiteral("title")).toString());
        props.setFileName(a.value(QStringLiteral("fileName")).toString());
        props.setPrinterName(a.value(QStringLiteral("printer")).toString());
        props.setPrintToDefault(boolAttr(QStringLiteral("printToDefault"), true));
        QStringList hidden;
        // The sections may come in any order and may be repeated; their entries are then added
        // together.
        while (r_.readNextStartElement()) {
            const QString n = r_.name().toString();
            if (n == QLatin1String("HiddenDatasets")) {
                while (r_.readNextStartElement()) {
                    expect(QStringLiteral("Dataset"));
                    hidden << r_.attributes().value(QStringLiteral("name")).toString();
                    // Moves to the end of the Dataset element. Without it the next call would meet
                    // that end, return false and leave the list after its first entry.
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
        // readNextStartElement() returns false both at an element's end and on broken XML, so a
        // truncated model leaves the loops quietly. This check turns that into an error before
        // load() changes the report.
        if (r_.hasError())
            fail(r_.errorString());
    }

private:
    void expect(const QString &name)
    {
        if (r_.name() != name)
            unknown();
    }
    // Unknown elements are refused, not skipped, so loading and saving a model can't silently drop
    // part of it. Unknown attributes are not looked for and pass unnoticed.
    [[noreturn]] void unknown() const
    {
        throw FormatError(QStringLiteral("Elemento desconhecido <%1> no modelo de relatório (linha %2)")
                              .arg(r_.name().toString())
                              .arg(r_.lineNumber()));
    }
    QString str(const QString &name) const { return r_.attributes().value(name).toString(); }
    // The default stands for a missing attribute only. One that is present must be a number with a
    // decimal point: "12.5" is read, while "12,5" or an empty text fails with the attribute's
    // name.
    double dbl(const QString &name, double def = 0) const
    {
        if (!r_.attributes().hasAttribute(name))
            return def;
        bool ok = false;
        const double d = r_.attributes().value(name).toDouble(&ok);
        if (!ok)
            fail(QStringLiteral("número inválido no atributo %1").arg(name));
        return d;
    }
    // As in dbl(), the default is for a missing attribute. Any text other than "true" is false, so
    // "1" or "True" switches off even a flag whose default is true.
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
    // The default is used only when the attribute is missing; a text that QColor can't read gives
    // an invalid colour.
    QColor color(const QString &name, const QColor &def) const
    {
        return r_.attributes().hasAttribute(name) ? QColor(str(name)) : def;
    }

    void variable(Variables &vars)
    {
        const QString category = str(QStringLiteral("category")), name = str(QStringLiteral("name"));
        const QString type = str(QStringLiteral("type"));
        // Moves the stream to the end of the element, which is why the attributes are read above.
        // A child element inside the text is an error, reported just below.
        const QString text = r_.readElementText();
        if (r_.hasError())
            fail(r_.errorString());
        if (type == QLatin1String("expression")) {
            vars.setExpression(name, text, category);
            return;
        }
        QVariant v;
        // Undoes Writer::variable(). For "null" v stays invalid, and a missing type fails like an
        // unknown one.
        if (type == QLatin1String("string")) v = text;
        else if (type == QLatin1String("int")) v = text.toLongLong();
        else if (type == QLatin1String("double")) v = text.toDouble();
        else if (type == QLatin1String("bool")) v = text == QLatin1String("true");
        else if (type == QLatin1String("date")) v = QDate::fromString(text, Qt::ISODate);
        else if (type == QLatin1String("datetime")) v = QDateTime::fromString(text, Qt::ISODateWithMs);
        else if (type == QLatin1String("time")) v = QTime::fromString(text, Qt::ISODateWithMs);
        else if (type != QLatin1String("null")) fail(QStringLiteral("tipo de variável desconhecido: %1").arg(type));
        vars.setValue(name, v, category);
    }

    std::unique_ptr<Page> page()
    {
        auto p = std::make_unique<Page>(str(QStringLiteral("name")));
        // Codes and sizes are read as doubles and cut to int. The sizes are 0 unless the paper is
        // custom, and any orientation but "landscape" is portrait.
        p->setPaper(int(dbl(QStringLiteral("paper"), paper::A4)), int(dbl(QStringLiteral("paperWidth"))),
                    int(dbl(QStringLiteral("paperHeight"))),
                    str(QStringLiteral("orientation")) == QLatin1String("landscape") ? Orientation::Landscape
                                                                                    : Orientation::Portrait);
        p->setPaperSource(int(dbl(QStringLiteral("paperSource"))));
        p->setUseMargins(boolAttr(QStringLiteral("useMargins"), true));
        // Saved models state their margins, so 36 serves those that leave the attributes out.
        p->setMargins(QMarginsF(dbl(QStringLiteral("marginLeft"), 36), dbl(QStringLiteral("marginTop"), 36),
                                dbl(QStringLiteral("marginRight"), 36), dbl(QStringLiteral("marginBottom"), 36)));
        // Whatever isn't a band is tried as an object, and object() refuses names it doesn't know.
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
        // Checked before the band is made, since t has a value only when the name was recognised.
        if (!bandTypeFromName(str(QStringLiteral("type")), t))
            fail(QStringLiteral("tipo de banda desconhecido: %1").arg(str(QStringLiteral("type"))));
        auto b = std::make_unique<Band>(t, str(QStringLiteral("name")), rect());
        // The defaults passed here mirror the conditions in Writer::band(), which leaves out flags
        // that equal them.
        b->setVisible(boolAttr(QStringLiteral("visible"), true));
        b->setDataset(str(QStringLiteral("dataset")));
        b->setDataBand(str(QStringLiteral("dataBand")));
        b->setCondition(str(QStringLiteral("condition")));
        b->setChildBand(str(QStringLiteral("child")));
        b->setRepeatOnEveryPage(boolAttr(QStringLiteral("repeat")));
        b->setStretch(boolAttr(QStringLiteral("stretch")));
        b->setStartNewPage(boolAttr(QStringLiteral("startNewPage")));
        b->setNewPageAfter(boolAttr(QStringLiteral("newPageAfter")));
        b->setPrintOnFirstPage(boolAttr(QStringLiteral("printOnFirstPage"), true));
        b->setPrintOnLastPage(boolAttr(QStringLiteral("printOnLastPage"), true));
        b->setPrintIfEmpty(boolAttr(QStringLiteral("printIfEmpty")));
        // Only objects may stand inside a band: a nested Band has no branch in object() and is
        // refused.
        while (r_.readNextStartElement())
            b->add(object());
        return b;
    }

    // Makes the object from its element's name, reads the attributes, and only then the children.
    // Text and image data are collected on the way and set at the end.
    std::unique_ptr<ReportObject> object()
    {
        const QString kind = r_.name().toString();
        std::unique_ptr<ReportObject> o;
        const QString name = str(QStringLiteral("name"));
        const QRectF bounds = rect();
        // unknown() doesn't return, so o holds an object from here on.
        if (kind == QLatin1String("Memo")) o = std::make_unique<Memo>(name, bounds);
        else if (kind == QLatin1String("Line")) o = std::make_unique<Line>(name, bounds);
        else if (kind == QLatin1String("Shape")) o = std::make_unique<Shape>(name, bounds);
        else if (kind == QLatin1String("Picture")) o = std::make_unique<Picture>(name, bounds);
        else if (kind == QLatin1String("BarCode")) o = std::make_unique<BarCode>(name, bounds);
        else unknown();
        o->setVisible(boolAttr(QStringLiteral("visible"), true));
        // Without the attribute the frame stays as the constructor made it. With it, a missing
        // width is 1 and a missing colour black.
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
        switch (o->kind()) {
        case ObjectKind::Memo: {
            auto &m = static_cast<Memo &>(*o);
            // Starts from the new memo's own font, so a missing family or size keeps that one.
            // Bold and the other styles are set either way, as the writer names them only when
            // true.
            QFont f = m.font();
            if (r_.attributes().hasAttribute(QStringLiteral("fontFamily")))
                f.setFamily(str(QStringLiteral("fontFamily")));
            f.setPointSizeF(dbl(QStringLiteral("fontSize"), f.pointSizeF()));
            f.setBold(boolAttr(QStringLiteral("bold")));
            f.setItalic(boolAttr(QStringLiteral("italic")));
            f.setUnderline(boolAttr(QStringLiteral("underline")));
            f.setStrikeOut(boolAttr(QStringLiteral("strikeout")));
            m.setFont(f);
            m.setTextColor(color(QStringLiteral("textColor"), Qt::black));
            const QString h = str(QStringLiteral("align")), v = str(QStringLiteral("valign"));
            // Unknown or missing words fall back to left and top, the last choices in
            // Writer::memo() as well.
            Qt::Alignment a = h == QLatin1String("right")     ? Qt::AlignRight
                              : h == QLatin1String("center")  ? Qt::AlignHCenter
                              : h == QLatin1String("justify") ? Qt::AlignJustify
                                                              : Qt::AlignLeft;
            a |= v == QLatin1String("bottom") ? Qt::AlignBottom : v == QLatin1String("center") ? Qt::AlignVCenter : Qt::AlignTop;
            m.setAlignment(a);
            m.setWordWrap(boolAttr(QStringLiteral("wordWrap")));
            m.setStretch(boolAttr(QStringLiteral("stretch")));
            m.setHideZeros(boolAttr(QStringLiteral("hideZeros")));
            m.setPadding(dbl(QStringLiteral("padding")));
            m.setLineSpacing(dbl(QStringLiteral("lineSpacing")));
            m.setDisplayFormat({formatKindFrom(str(QStringLiteral("format"))), str(QStringLiteral("formatMask"))});
            break;
        }
        case ObjectKind::Line: {
            auto &l = static_cast<Line &>(*o);
            l.setPenWidth(dbl(QStringLiteral("penWidth"), 1));
            l.setColor(color(QStringLiteral("color"), Qt::black));
            const QString d = str(QStringLiteral("direction"));
            // The index is the enum's value: "diagonal" is found at 1 and gives Direction(1). An
            // unknown name matches nothing and leaves the line's initial direction.
            for (int i = 0; i < 3; ++i)
                if (d == QLatin1String(kDirections[i]))
                    l.setDirection(Line::Direction(i));
            break;
        }
        case ObjectKind::Shape: {
            auto &s = static_cast<Shape &>(*o);
            const QString t = str(QStringLiteral("shape"));
            // The same search over the shapes: "ellipse" is at 2. An unknown name keeps the
            // initial shape.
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
            // True when missing, though the writer always states both; centered below is false
            // when missing.
            p.setStretchImage(boolAttr(QStringLiteral("stretchImage"), true));
            p.setKeepAspect(boolAttr(QStringLiteral("keepAspect"), true));
            p.setCentered(boolAttr(QStringLiteral("centered")));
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
        // From here the object's attributes are out of reach. Text is taken for memos and bar
        // codes, Data for pictures, and any other child is refused; if one is repeated, the last
        // counts.
        while (r_.readNextStartElement()) {
            if (r_.name() == QLatin1String("Text") && o->kind() != ObjectKind::Picture && o->kind() != ObjectKind::Line &&
                o->kind() != ObjectKind::Shape)
                childText = r_.readElementText();
            else if (r_.name() == QLatin1String("Data") && o->kind() == ObjectKind::Picture)
                data = QByteArray::fromBase64(r_.readElementText().toLatin1());
            else
                unknown();
        }
        // Set even when the child element was missing, so the object then ends with an empty text
        // or no image data.
        if (o->kind() == ObjectKind::Memo)
            static_cast<Memo &>(*o).setText(childText);
        else if (o->kind() == ObjectKind::BarCode)
            static_cast<BarCode &>(*o).setText(childText);
        else if (o->kind() == ObjectKind::Picture)
            static_cast<Picture &>(*o).setImageData(data);
        return o;
    }

    // The one position in the document that all methods share and move forward.
    QXmlStreamReader r_;
};

}

QByteArray ReportXml::save(const Report &report)
{
    QByteArray out;
    // The writer is a temporary that works straight into out and is gone before out is returned.
    Writer(out).report(report);
    return out;
}

void ReportXml::load(const QByteArray &data, Report &report)
{
    int i = 0;
    // Steps over the three bytes of a UTF-8 byte order mark. The index i serves only the checks
    // below; Reader gets the data whole.
    if (data.startsWith("\xEF\xBB\xBF"))
        i = 3;
    while (i < data.size() && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n'))
        ++i;
    // Covers no bytes at all as well as a mark or blanks alone.
    if (i >= data.size())
        throw FormatError(QStringLiteral("O modelo de relatório está vazio"));
    // XML must begin with this character, so other formats are told apart here with a clearer
    // message than the parser's.
    if (data[i] != '<')
        throw FormatError(QStringLiteral("O modelo não está no formato de relatório do Tessela; modelos do FreeReport "
                                         "(.frf) não podem ser lidos e o relatório precisa ser refeito"));
    std::vector<std::unique_ptr<Page>> pages;
    Variables vars;
    // A report used only to carry the name, title, file name, printer settings and hidden datasets
    // out of the reader.
    Report props;
    Reader(data).run(pages, vars, props);
    // Only a model read to its end replaces the report's.
    report.clearPages();
    // add() also makes the target the owner the page refers to. The old pages are already
    // destroyed, so pointers to them or their bands no longer hold.
    for (auto &p : pages)
        report.add(std::move(p));
    // Replaces the whole set: variables the report had and the model lacks are gone.
    report.variables() = vars;
    report.setName(props.name());
    report.setTitle(props.title());
    report.setFileName(props.fileName());
    report.setPrinterName(props.printerName());
    report.setPrintToDefault(props.printToDefault());
    report.setHiddenDatasets(props.hiddenDatasets());
}

void ReportXml::saveFile(const Report &report, const QString &path)
{
    // QSaveFile writes beside the target and puts the new file in its place at commit(). If
    // opening, writing or committing fails, the chain stops there and the previous model stays on
    // disk.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(save(report)) < 0 || !f.commit())
        throw Error(QStringLiteral("Não foi possível gravar o modelo \"%1\": %2").arg(path, f.errorString()));
}

// A file that can't be opened raises Error here; unsuitable content raises FormatError from
// load(), with the report unchanged.
void ReportXml::loadFile(const QString &path, Report &report)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Não foi possível ler o modelo \"%1\": %2").arg(path, f.errorString()));
    load(f.readAll(), report);
}

}
