#include "platform/report/ReportXml.h"

#include "platform/report/Error.h"
#include "platform/report/Report.h"
#include "platform/report/ReportXml_p.h"

#include <QDate>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace report {

namespace {

using namespace xml;

class Writer {
public:
    explicit Writer(QByteArray &out) : w_(&out) { w_.setAutoFormatting(true); }

    void report(const Report &r)
    {
        w_.writeStartDocument();
        w_.writeStartElement(kRoot);
        w_.writeAttribute(QStringLiteral("version"), QString::number(ReportXml::kVersion));
        attr(QStringLiteral("name"), r.name());
        attr(QStringLiteral("title"), r.title());
        attr(QStringLiteral("fileName"), r.fileName());
        attr(QStringLiteral("printer"), r.printerName());
        w_.writeAttribute(QStringLiteral("printToDefault"), boolText(r.printToDefault()));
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
        for (const auto &p : r.pages())
            page(*p);
        w_.writeEndElement();
        w_.writeEndDocument();
    }

private:
    void attr(const QString &name, const QString &value)
    {
        if (!value.isEmpty())
            w_.writeAttribute(name, value);
    }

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
            case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
                type = QStringLiteral("int"); text = QString::number(x.toLongLong()); break;
            case QMetaType::Double: case QMetaType::Float: type = QStringLiteral("double"); text = num(x.toDouble()); break;
            case QMetaType::QDate: type = QStringLiteral("date"); text = x.toDate().toString(Qt::ISODate); break;
            case QMetaType::QDateTime: type = QStringLiteral("datetime"); text = x.toDateTime().toString(Qt::ISODateWithMs); break;
            case QMetaType::QTime: type = QStringLiteral("time"); text = x.toTime().toString(Qt::ISODateWithMs); break;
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

    void page(const Page &p)
    {
        w_.writeStartElement(QStringLiteral("Page"));
        attr(QStringLiteral("name"), p.name());
        w_.writeAttribute(QStringLiteral("paper"), QString::number(p.paperCode()));
        if (p.paperCode() == paper::Custom) {
            w_.writeAttribute(QStringLiteral("paperWidth"), QString::number(p.customWidth()));
            w_.writeAttribute(QStringLiteral("paperHeight"), QString::number(p.customHeight()));
        }
        w_.writeAttribute(QStringLiteral("orientation"),
                          p.orientation() == Orientation::Landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
        w_.writeAttribute(QStringLiteral("paperSource"), QString::number(p.paperSource()));
        w_.writeAttribute(QStringLiteral("useMargins"), boolText(p.useMargins()));
        if (p.endlessHeight())
            w_.writeAttribute(QStringLiteral("endlessHeight"), boolText(true));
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

    void rect(const QRectF &r)
    {
        w_.writeAttribute(QStringLiteral("left"), num(r.left()));
        w_.writeAttribute(QStringLiteral("top"), num(r.top()));
        w_.writeAttribute(QStringLiteral("width"), num(r.width()));
        w_.writeAttribute(QStringLiteral("height"), num(r.height()));
    }

    void band(const Band &b)
    {
        w_.writeStartElement(QStringLiteral("Band"));
        w_.writeAttribute(QStringLiteral("type"), bandTypeName(b.type()));
        attr(QStringLiteral("name"), b.name());
        rect(b.bounds());
        if (!b.isVisible()) w_.writeAttribute(QStringLiteral("visible"), boolText(false));
        attr(QStringLiteral("dataset"), b.dataset());
        attr(QStringLiteral("dataBand"), b.dataBand());
        attr(QStringLiteral("condition"), b.condition());
        attr(QStringLiteral("child"), b.childBand());
        if (b.repeatOnEveryPage()) w_.writeAttribute(QStringLiteral("repeat"), boolText(true));
        if (b.stretch()) w_.writeAttribute(QStringLiteral("stretch"), boolText(true));
        if (b.startNewPage()) w_.writeAttribute(QStringLiteral("startNewPage"), boolText(true));
        if (b.newPageAfter()) w_.writeAttribute(QStringLiteral("newPageAfter"), boolText(true));
        if (b.minimumSpace() > 0) w_.writeAttribute(QStringLiteral("minimumSpace"), QString::number(b.minimumSpace()));
        if (b.aboveFoot() > 0) w_.writeAttribute(QStringLiteral("aboveFoot"), QString::number(b.aboveFoot()));
        if (!b.printOnFirstPage()) w_.writeAttribute(QStringLiteral("printOnFirstPage"), boolText(false));
        if (!b.printOnLastPage()) w_.writeAttribute(QStringLiteral("printOnLastPage"), boolText(false));
        if (b.printIfEmpty()) w_.writeAttribute(QStringLiteral("printIfEmpty"), boolText(true));
        for (const auto &o : b.objects())
            object(*o);
        w_.writeEndElement();
    }

    void object(const ReportObject &o)
    {
        w_.writeStartElement(o.typeName());
        attr(QStringLiteral("name"), o.name());
        rect(o.bounds());
        if (!o.isVisible()) w_.writeAttribute(QStringLiteral("visible"), boolText(false));
        const Frame f = o.frame();
        if (f.sides) {
            w_.writeAttribute(QStringLiteral("frame"), sidesText(f.sides));
            w_.writeAttribute(QStringLiteral("frameWidth"), num(f.width));
            w_.writeAttribute(QStringLiteral("frameColor"), f.color.name(QColor::HexArgb));
        }
        if (o.fillColor().isValid())
            w_.writeAttribute(QStringLiteral("fill"), o.fillColor().name(QColor::HexArgb));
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
            if (!p.imageData().isEmpty())
                w_.writeTextElement(QStringLiteral("Data"), QString::fromLatin1(p.imageData().toBase64()));
            break;
        }
        case ObjectKind::Chart: {
            const auto &c = static_cast<const Chart &>(o);
            w_.writeAttribute(QStringLiteral("chartType"), chartTypeName(c.chartType()));
            attr(QStringLiteral("dataset"), c.dataset());
            attr(QStringLiteral("labelField"), c.labelField());
            attr(QStringLiteral("valueField"), c.valueField());
            w_.writeAttribute(QStringLiteral("color"), c.color().name(QColor::HexArgb));
            if (!c.title().isEmpty())
                w_.writeTextElement(QStringLiteral("Text"), c.title());
            break;
        }
        case ObjectKind::BarCode: {
            const auto &b = static_cast<const BarCode &>(o);
            w_.writeAttribute(QStringLiteral("symbology"), b.symbology());
            w_.writeAttribute(QStringLiteral("showText"), boolText(b.showText()));
            w_.writeAttribute(QStringLiteral("checksum"), boolText(b.checksum()));
            w_.writeAttribute(QStringLiteral("rotation"), QString::number(b.rotation()));
            w_.writeAttribute(QStringLiteral("moduleWidth"), num(b.moduleWidth()));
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
        w_.writeAttribute(QStringLiteral("align"), a & Qt::AlignRight     ? QStringLiteral("right")
                                                   : a & Qt::AlignHCenter ? QStringLiteral("center")
                                                   : a & Qt::AlignJustify ? QStringLiteral("justify")
                                                                          : QStringLiteral("left"));
        w_.writeAttribute(QStringLiteral("valign"), a & Qt::AlignBottom    ? QStringLiteral("bottom")
                                                    : a & Qt::AlignVCenter ? QStringLiteral("center")
                                                                           : QStringLiteral("top"));
        if (m.wordWrap()) w_.writeAttribute(QStringLiteral("wordWrap"), boolText(true));
        if (m.stretch()) w_.writeAttribute(QStringLiteral("stretch"), boolText(true));
        if (m.stretchToBand()) w_.writeAttribute(QStringLiteral("stretchToBand"), boolText(true));
        if (m.hideZeros()) w_.writeAttribute(QStringLiteral("hideZeros"), boolText(true));
        if (m.hideRepeated()) w_.writeAttribute(QStringLiteral("hideRepeated"), boolText(true));
        if (m.padding() != 0) w_.writeAttribute(QStringLiteral("padding"), num(m.padding()));
        if (m.lineSpacing() != 0) w_.writeAttribute(QStringLiteral("lineSpacing"), num(m.lineSpacing()));
        attr(QStringLiteral("highlight"), m.highlightCondition());
        if (m.highlightColor().isValid())
            w_.writeAttribute(QStringLiteral("highlightColor"), m.highlightColor().name(QColor::HexArgb));
        if (!m.displayFormat().isNone()) {
            w_.writeAttribute(QStringLiteral("format"), formatKindText(m.displayFormat().kind));
            w_.writeAttribute(QStringLiteral("formatMask"), m.displayFormat().mask);
        }
        w_.writeTextElement(QStringLiteral("Text"), m.text());
    }

    QXmlStreamWriter w_;
};

}

QByteArray ReportXml::save(const Report &report)
{
    QByteArray out;
    Writer(out).report(report);
    return out;
}

void ReportXml::saveFile(const Report &report, const QString &path)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(save(report)) < 0 || !f.commit())
        throw Error(QStringLiteral("Não foi possível gravar o modelo \"%1\": %2").arg(path, f.errorString()));
}

}
