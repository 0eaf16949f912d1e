/*
 * Looks up, adds, moves, renames, removes and edits the pages, bands and objects of a report by
 * name, keeping the links between bands in step. A name is resolved by walking the report in model
 * order into an EditorItem, a trio of page, band and object pointers that the checks and changes
 * then work on. Property access goes through tables built once per kind of item: a value is
 * converted to the property's type, checked, compared with the current one and then set. Requests
 * are checked before the report is touched and refused by throwing Error; a change that goes
 * through ends in markChanged, which tells the listener.
 */
#include "platform/report/Edicao.h"

#include "platform/report/BarCodeSymbol.h"
#include "platform/report/ReportXml.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <vector>

namespace report {

// Named apart: the library is built in batches of files, and the other files' unnamed
// namespaces share a batch with this one.
namespace edicao_detalhe {

// Taken from ReportXml so the editor and the XML side share one limit. It bounds the magnitude, so
// negative positions down to -kMaxUnits pass, and it doubles as the default range of the number
// properties below.
constexpr double kMaxUnits = ReportXml::kMaxCoordinate;

// Names are compared without regard to case, so "memo1" and "Memo1" are one name. Item lookup, the
// uniqueness test, property names, choice values and the references between bands go through here;
// an exact comparison in one of them would make it disagree with the others.
bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The most specific pointer is tested first: an object inside a band has page, band and object
// set, so testing the page or the band earlier would answer with the container's name. An empty
// item gives an empty name.
QString nameOf(const EditorItem &it)
{
    if (it.object)
        return it.object->name();
    if (it.band)
        return it.band->name();
    return it.page ? it.page->name() : QString();
}

// The address that tells one item from another, picked in the same order as in nameOf. It serves
// to leave an item out of its own name check and is compared, not dereferenced. An empty item
// gives null.
const void *identityOf(const EditorItem &it)
{
    if (it.object)
        return it.object;
    if (it.band)
        return it.band;
    return it.page;
}

// The band types that carry a DataSet and that a DataBand reference may point to. addDataBand, the
// Type check and checkDataBand share this test, so a new data type has to be added here for them
// to agree.
bool isDataType(BandType t)
{
    return t == BandType::MasterData || t == BandType::DetailData || t == BandType::SubdetailData;
}

bool isHeaderType(BandType t)
{
    return t == BandType::MasterHeader || t == BandType::DetailHeader || t == BandType::SubdetailHeader;
}

bool isFooterType(BandType t)
{
    return t == BandType::MasterFooter || t == BandType::DetailFooter || t == BandType::SubdetailFooter;
}

// Every item of the report in model order; the visitor answers true to stop.
template <typename F>
bool visitAll(const Report &r, F &&f)
{
    // A page comes first, then its bands with the objects of a band right after it, and last the
    // objects placed directly on the page. Those last ones are passed with a null band, which is
    // how the rest of the code tells them from objects inside a band. The visitor must not add or
    // remove items, because the loops run over the live containers.
    for (const auto &p : r.pages()) {
        if (f(EditorItem{p.get(), nullptr, nullptr}))
            return true;
        for (const auto &b : p->bands()) {
            if (f(EditorItem{p.get(), b.get(), nullptr}))
                return true;
            for (const auto &o : b->objects())
                if (f(EditorItem{p.get(), b.get(), o.get()}))
                    return true;
        }
        for (const auto &o : p->objects())
            if (f(EditorItem{p.get(), nullptr, o.get()}))
                return true;
    }
    return false;
}

// Besides describing an item in error messages, this text is the base that nameUnnamed numbers, so
// an unnamed page becomes "Page1" when that is free.
QString kindNameOf(const EditorItem &it)
{
    if (it.object)
        return it.object->typeName();
    if (it.band)
        return bandTypeName(it.band->type());
    return it.page ? QStringLiteral("Page") : QString();
}

// The rectangle in the item's own system: an object inside a band is measured from the band's
// corner, a band or an object placed on the page from the page's. A page starts at (0, 0) and has
// the size its paper gives. Use pageRect to compare items of different containers.
QRectF ownBounds(const EditorItem &it)
{
    if (it.object)
        return it.object->bounds();
    if (it.band)
        return it.band->bounds();
    return it.page ? QRectF(QPointF(), it.page->size()) : QRectF();
}

void checkRect(const QRectF &r, const QString &name)
{
    // The finite test is needed besides the limit because a comparison with NaN is false, so NaN
    // would slip past the second condition alone. Position and size share the limit in magnitude;
    // the sign of the size is tested afterwards, and zero is accepted.
    const double v[] = {r.left(), r.top(), r.width(), r.height()};
    for (double d : v)
        if (!std::isfinite(d) || std::abs(d) > kMaxUnits)
            throw Error(QStringLiteral("A posição ou o tamanho de \"%1\" está fora dos limites (até %2 unidades)")
                            .arg(name)
                            .arg(kMaxUnits));
    if (r.width() < 0 || r.height() < 0)
        throw Error(QStringLiteral("A largura e a altura de \"%1\" não podem ser negativas").arg(name));
}

void checkTextLength(const QString &text, const QString &what)
{
    // The size is counted in QChar units, so a character outside the basic plane counts as two. A
    // text of exactly the maximum length passes.
    if (text.size() > ReportXml::kMaxTextLength)
        throw Error(QStringLiteral("%1 passa de %2 caracteres").arg(what).arg(ReportXml::kMaxTextLength));
}

std::unique_ptr<ReportObject> makeObject(ObjectKind kind, const QString &name, const QRectF &bounds)
{
    // There is no default label, so compilers that warn about unhandled enum values point here
    // when a kind is added. The throw after the switch catches a number cast to ObjectKind that
    // matches no label, instead of returning a null object for insertObject to dereference.
    switch (kind) {
    case ObjectKind::Memo: return std::make_unique<Memo>(name, bounds);
    case ObjectKind::Line: return std::make_unique<Line>(name, bounds);
    case ObjectKind::Shape: return std::make_unique<Shape>(name, bounds);
    case ObjectKind::Picture: return std::make_unique<Picture>(name, bounds);
    case ObjectKind::BarCode: return std::make_unique<BarCode>(name, bounds);
    case ObjectKind::Chart: return std::make_unique<Chart>(name, bounds);
    }
    throw Error(QStringLiteral("Tipo de objeto desconhecido"));
}

// The type of a property's values.
enum class VType { Number, Integer, Bool, Text, Color, Bytes, Choice };

// What properties() reports to callers as the type. A choice is reported as a plain string, so a
// caller recognises it by its non-empty list of choices.
QMetaType::Type metaTypeOf(VType t)
{
    switch (t) {
    case VType::Number: return QMetaType::Double;
    case VType::Integer: return QMetaType::Int;
    case VType::Bool: return QMetaType::Bool;
    case VType::Text: case VType::Choice: return QMetaType::QString;
    case VType::Color: return QMetaType::QColor;
    case VType::Bytes: return QMetaType::QByteArray;
    }
    return QMetaType::UnknownType;
}

bool isNumeric(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Double: case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Fifteen significant digits hold what a double reliably keeps in decimal: 0.1 is written "0.1",
// and 1234567.5 stays whole where the default of six digits would give 1.23457e+06.
QString numText(double d)
{
    return QString::number(d, 'g', 15);
}

const QStringList &bandTypeNames()
{
    // Built once, by counting from ReportTitle to Child. This relies on the enum values being
    // contiguous between those two; a type declared outside that stretch would not be offered by
    // the Type property.
    static const QStringList names = [] {
        QStringList out;
        for (int i = int(BandType::ReportTitle); i <= int(BandType::Child); ++i)
            out << bandTypeName(BandType(i));
        return out;
    }();
    return names;
}

} // namespace edicao_detalhe

using namespace edicao_detalhe;

// The property tables: one line per property, its type, how it is read and written and
// what else it must satisfy. Nested in the editor so geometry and names go through its
// checks.
struct ReportEditor::Props {
    using Getter = QVariant (*)(const EditorItem &);
    using Setter = void (*)(ReportEditor &, const EditorItem &, const QVariant &);
    using Check = void (*)(const ReportEditor &, const EditorItem &, const QVariant &);
    using Applies = bool (*)(const EditorItem &);

    // One row of a table. The accessors are plain function pointers, so the lambdas given for them
    // cannot capture; that is why the lists they need are static. Text, number and choice rules
    // run in convert, while "check" is for what needs the item or the report.
    struct Prop {
        QString name;
        VType type = VType::Text;
        Getter get = nullptr;
        Setter set = nullptr; // read only without
        // Both ends are inclusive, and convert looks at them just for Number and Integer
        // properties.
        double min = -kMaxUnits, max = kMaxUnits;
        // The spellings convert hands to the setter, whatever the case of the value given, so
        // setters can compare or index them exactly.
        QStringList choices;
        bool transparent = false; // a colour that may be none
        // Runs after convert and before the setter, receives the converted value and refuses it by
        // throwing.
        Check check = nullptr;
        Applies applies = nullptr; // every item of the kind without
    };
    using Table = std::vector<Prop>;

    // These casts are not verified at run time. They hold because tableOf picks the table by the
    // object's kind(), so a Memo accessor is reached with a Memo. A property placed in the wrong
    // table would read one class as another.
    static Memo &memo(const EditorItem &it) { return static_cast<Memo &>(*it.object); }
    static Line &line(const EditorItem &it) { return static_cast<Line &>(*it.object); }
    static Shape &shape(const EditorItem &it) { return static_cast<Shape &>(*it.object); }
    static Picture &picture(const EditorItem &it) { return static_cast<Picture &>(*it.object); }
    static BarCode &barCode(const EditorItem &it) { return static_cast<BarCode &>(*it.object); }
    static Chart &grafico(const EditorItem &it) { return static_cast<Chart &>(*it.object); }

    static Prop make(const char *name, VType type, Getter g, Setter s)
    {
        Prop p;
        p.name = QString::fromLatin1(name);
        p.type = type;
        p.get = g;
        p.set = s;
        return p;
    }
    static Prop num(const char *name, Getter g, Setter s, double min = -kMaxUnits, double max = kMaxUnits)
    {
        Prop p = make(name, VType::Number, g, s);
        p.min = min;
        p.max = max;
        return p;
    }
    // Goes through num and then changes the type, so the limits are stored as doubles. They have
    // no defaults here: convert casts to int after the range test, so the range given must fit an
    // int.
    static Prop integer(const char *name, Getter g, Setter s, double min, double max)
    {
        Prop p = num(name, g, s, min, max);
        p.type = VType::Integer;
        return p;
    }
    static Prop boolean(const char *name, Getter g, Setter s) { return make(name, VType::Bool, g, s); }
    static Prop text(const char *name, Getter g, Setter s, Check c = nullptr)
    {
        Prop p = make(name, VType::Text, g, s);
        p.check = c;
        return p;
    }
    static Prop color(const char *name, Getter g, Setter s, bool transparent = false)
    {
        Prop p = make(name, VType::Color, g, s);
        p.transparent = transparent;
        return p;
    }
    static Prop choice(const char *name, const QStringList &choices, Getter g, Setter s)
    {
        Prop p = make(name, VType::Choice, g, s);
        p.choices = choices;
        return p;
    }

    // Name and geometry, shared by bands and objects.
    static void nameAndBounds(Table &t)
    {
        // The setter goes through applyRename and not setName, which brings the uniqueness test
        // and makes the bands that refer to a renamed band follow it. No separate check is needed,
        // as applyRename throws before it changes anything.
        t.push_back(text("Name", [](const EditorItem &it) { return QVariant(nameOf(it)); },
                         [](ReportEditor &e, const EditorItem &it, const QVariant &v) { e.applyRename(it, v.toString()); }));
        // moveLeft shifts the whole rectangle and keeps its width; setLeft would move just the
        // edge and change the width. With left 10 and width 50, setting 30 gives 30 to 80. Going
        // through applyBounds also makes a moved band take along the page objects in its strip.
        t.push_back(num("Left", [](const EditorItem &it) { return QVariant(ownBounds(it).left()); },
                        [](ReportEditor &e, const EditorItem &it, const QVariant &v) {
                            QRectF r = ownBounds(it);
                            r.moveLeft(v.toDouble());
                            e.applyBounds(it, r);
                        }));
        t.push_back(num("Top", [](const EditorItem &it) { return QVariant(ownBounds(it).top()); },
                        [](ReportEditor &e, const EditorItem &it, const QVariant &v) {
                            QRectF r = ownBounds(it);
                            r.moveTop(v.toDouble());
                            e.applyBounds(it, r);
                        }));
        // setWidth keeps the left edge, so the item grows to the right. The lower limit of 0 makes
        // convert refuse a negative width with the property's own range in the message, before
        // checkRect would.
        t.push_back(num("Width", [](const EditorItem &it) { return QVariant(ownBounds(it).width()); },
                        [](ReportEditor &e, const EditorItem &it, const QVariant &v) {
                            QRectF r = ownBounds(it);
                            r.setWidth(v.toDouble());
                            e.applyBounds(it, r);
                        },
                        0, kMaxUnits));
        t.push_back(num("Height", [](const EditorItem &it) { return QVariant(ownBounds(it).height()); },
                        [](ReportEditor &e, const EditorItem &it, const QVariant &v) {
                            QRectF r = ownBounds(it);
                            r.setHeight(v.toDouble());
                            e.applyBounds(it, r);
                        },
                        0, kMaxUnits));
    }

    static void objectCommon(Table &t)
    {
        nameAndBounds(t);
        t.push_back(boolean("Visible", [](const EditorItem &it) { return QVariant(it.object->isVisible()); },
                            [](ReportEditor &, const EditorItem &it, const QVariant &v) { it.object->setVisible(v.toBool()); }));
        // The last argument marks the colour as optional: an empty text or an invalid colour is
        // accepted and stored as "no fill". Frame.Color below leaves it out and so insists on a
        // real colour.
        t.push_back(color("FillColor", [](const EditorItem &it) { return QVariant(it.object->fillColor()); },
                          [](ReportEditor &, const EditorItem &it, const QVariant &v) {
                              it.object->setFillColor(v.value<QColor>());
                          },
                          true));
        // The four sides are bits of a single field, shown as four separate yes/no properties.
        // Each one reads its own bit, and setSide changes that bit alone.
        t.push_back(boolean("Frame.Left", [](const EditorItem &it) { return QVariant(bool(it.object->frame().sides & Frame::Left)); },
                            [](ReportEditor &, const EditorItem &it, const QVariant &v) { setSide(it, Frame::Left, v.toBool()); }));
        t.push_back(boolean("Frame.Top", [](const EditorItem &it) { return QVariant(bool(it.object->frame().sides & Frame::Top)); },
                            [](ReportEditor &, const EditorItem &it, const QVariant &v) { setSide(it, Frame::Top, v.toBool()); }));
        t.push_back(boolean("Frame.Right", [](const EditorItem &it) { return QVariant(bool(it.object->frame().sides & Frame::Right)); },
                            [](ReportEditor &, const EditorItem &it, const QVariant &v) { setSide(it, Frame::Right, v.toBool()); }));
        t.push_back(boolean("Frame.Bottom", [](const EditorItem &it) { return QVariant(bool(it.object->frame().sides & Frame::Bottom)); },
                            [](ReportEditor &, const EditorItem &it, const QVariant &v) { setSide(it, Frame::Bottom, v.toBool()); }));
        t.push_back(num("Frame.Width", [](const EditorItem &it) { return QVariant(it.object->frame().width); },
                        [](ReportEditor &, const EditorItem &it, const QVariant &v) {
                            Frame f = it.object->frame();
                            f.width = v.toDouble();
                            it.object->setFrame(f);
                        },
                        0, kMaxUnits));
        t.push_back(color("Frame.Color", [](const EditorItem &it) { return QVariant(it.object->frame().color); },
                          [](ReportEditor &, const EditorItem &it, const QVariant &v) {
                              Frame f = it.object->frame();
                              f.color = v.value<QColor>();
                              it.object->setFrame(f);
                          }));
    }

    static void setSide(const EditorItem &it, Frame::Side side, bool on)
    {
        // The frame is read as a whole, changed and written back, so width, colour and the other
        // sides survive. With Left and Top on, turning Left off clears that one bit and leaves
        // Top.
        Frame f = it.object->frame();
        f.sides = on ? (f.sides | side) : (f.sides & ~side);
        it.object->setFrame(f);
    }

    static QString hAlignText(Qt::Alignment a)
    {
        // The flags are tested one by one because the value also holds the vertical bits, so
        // comparing the whole value would fail. An alignment without a horizontal flag reads as
        // "Left". The words must match the choices of the Alignment property.
        if (a & Qt::AlignRight) return QStringLiteral("Right");
        if (a & Qt::AlignHCenter) return QStringLiteral("Center");
        if (a & Qt::AlignJustify) return QStringLiteral("Justify");
        return QStringLiteral("Left");
    }
    static QString vAlignText(Qt::Alignment a)
    {
        if (a & Qt::AlignBottom) return QStringLiteral("Bottom");
        if (a & Qt::AlignVCenter) return QStringLiteral("Center");
        return QStringLiteral("Top");
    }
    // The position in this list is the integer value of DisplayFormat::Kind, both when reading and
    // when writing. "Date" is at index 2 and becomes Kind(2), so the order must follow the enum
    // and a new kind needs its text at the same place.
    static const QStringList &formatKinds()
    {
        static const QStringList k{QStringLiteral("None"), QStringLiteral("Number"), QStringLiteral("Date"),
                                   QStringLiteral("Time"), QStringLiteral("Boolean"), QStringLiteral("Text")};
        return k;
    }
    // QFont holds family, size and styles together, so one attribute is changed on a copy of the
    // memo's font and the copy is set back. The other attributes stay as they were.
    template <typename Apply>
    static void editFont(const EditorItem &it, Apply &&apply)
    {
        QFont f = memo(it).font();
        apply(f);
        memo(it).setFont(f);
    }

    static Table memoTable()
    {
        Table t;
        objectCommon(t);
        t.push_back(text("Text", [](const EditorItem &it) { return QVariant(memo(it).text()); },
                         [](ReportEditor &, const EditorItem &it, const QVariant &v) { memo(it).setText(v.toString()); }));
        // The check trims only to decide whether there is a name at all; the family is stored as
        // it was given, with its spaces.
        t.push_back(text("Font.Name", [](const EditorItem &it) { return QVariant(memo(it).font().family()); },
                         [](ReportEditor &, const EditorItem &it, const QVariant &v) {
                             editFont(it, [&](QFont &f) { f.setFamily(v.toString()); });
                         },
                         [](const ReportEditor &, const EditorItem &it, const QVariant &v) {
                             if (v.toString().trimmed().isEmpty())
                                 throw Error(QStringLiteral("A fonte de \"%1\" precisa de um nome").arg(nameOf(it)));
                         }));
        // The lower limit keeps zero and negative sizes away from QFont, which accepts just point
        // sizes above zero.
        t.push_back(num("Font.Size", [](const EditorItem &it) { return QVariant(memo(it).font().pointSizeF()); },
                        [](ReportEditor &, const EditorItem &it, const QVariant &v) {
                            editFont(it, [&](QFont &f) { f.setPointSizeF(v.toDouble()); });
                        },
                        0.5, ReportXml::kMaxFontSize));
        t.push_back(boolean("Font.Bold", [](const EditorItem &it) { return QVariant(memo(it).font().bold()); },
                            [](ReportEditor &, const EditorItem &it, const QVariant &v) {
                                editFont(it, [&](QFont &f) { f.setBold(v.toBool()); });
                            }));
        t.push_back(boolean("Font.Italic", [](const EditorItem &it) { return QVariant(memo(it).font().italic()); },
                            [](ReportEditor &, const EditorItem &it, const QVariant &v) {
                                editFont(it, [&](QFont &f) { f.setItalic(v.toBool()); });
                            }));
        t.push_back(boolean("Font.Underline", [](const EditorItem &it) { return QVariant(memo(it).font().underline()); },
                            [](ReportEditor &, const EditorItem &it, const QVariant &v) {
                                editFont(it, [&](QFont &f) { f.setUnderline(v.toBool()); });
                            }));
        t.push_back(boolean("Font.StrikeOut", [](const EditorItem &it) { return QVariant(memo(it).font().strikeOut()); },
                            [](ReportEditor &, const EditorItem &it, const QVariant &v) {
                                editFont(it, [&](QFont &f) { f.setStrikeOut(v.toBool()); });
                            }));
        t.push_back(color("TextColor", [](const EditorItem &it) { return QVariant(memo(it).textColor()); },
                          [](ReportEditor &, const EditorItem &it, const QVariant &v) { memo(it).setTextColor(v.value<QColor>()); }));
        t.push_back(text("Highlight.Condition", [](const EditorItem &it) { return QVariant(memo(it).highlightCondition()); },
                         [](ReportEditor &, const EditorItem &it, const QVariant &v) {
                             memo(it).setHighlightCondition(v.toString());
                         }));
        t.push_back(color("Highlight.Color", [](const EditorItem &it) { return QVariant(memo(it).highlightColor()); },
                          [](ReportEditor &, const EditorItem &it, const QVariant &v) {
                              memo(it).setHighlightColor(v.value<QColor>());
                          }));
        t.push_back(choice("Alignment",
                           {QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right"), QStringLiteral("Justify")},
                           [](const EditorItem &it) { return QVariant(hAlignText(memo(it).alignment())); },
                           [](ReportEditor &, const EditorItem &it, const QVariant &v) {
                               // An exact comparison is enough, as convert has already replaced
                               // the typed value by the spelling in the choices: "right" arrives
                               // here as "Right". What is neither Right, Center nor Justify is
                               // Left.
                               const QString s = v.toString();
                               const Qt::Alignment h = s == QLatin1String("Right")    ? Qt::AlignRight
                                                       : s == QLatin1String("Center") ? Qt::AlignHCenter
                                                       : s == QLatin1String("Justify") ? Qt::AlignJustify
                                                                                       : Qt::AlignLeft;
                               // Horizontal and vertical alignment share one value, so the
                               // vertical bits are kept by the mask and the horizontal ones
                               // replaced. A memo centred vertically and set to "Right" becomes
                               // AlignVCenter | AlignRight. VAlignment below does the same the
                               // other way round.
                               memo(it).setAlignment((memo(it).alignment() & Qt::AlignVertical_Mask) | h);
                           }));
        t.push_back(choice("VAlignment", {QStringLiteral("Top"), QStringLiteral("Center"), QStringLiteral("Bottom")},
                           [](const EditorItem &it) { return QVariant(vAlignText(memo(it).alignment())); },
                           [](ReportEditor &, const EditorItem &it, const QVariant &v) {
                               const QString s = v.toString();
                               const Qt::Alignment a = s == QLatin1String("Bottom")   ? Qt::AlignBottom
                                                       : s == QLatin1String("Center") ? Qt::AlignVCenter
                                                                                      : Qt::AlignTop;
                               memo(it).setAlignment((memo(it).alignment() & Qt::AlignHorizontal_Mask) | a);
                           }));
        t.push_back(boolean("WordWrap", [](const EditorItem &it) { return QVariant(memo(it).wordWrap()); },
                            [](ReportEditor &, const EditorItem &it, const QVariant &v) { memo(it).setWordWrap(v.toBool()); }));
        t.push_back(boolean("Stretch", [](const EditorItem &it) { return QVariant(memo(it).stretch()); },
                            [](ReportEditor &, const EditorItem &it, const QVariant &v) { memo(it).setStretch(v.toBool()); }));
        t.push_back(boolean("StretchToBand", [](const EditorItem &it) { return QVariant(memo(it).stretchToBand()); },
                            [](ReportEditor &, const EditorItem &it, const QVariant &v) { memo(it).setStretchToBand(v.toBool()); }));
        t.push_back(boolean("HideZeros", [](const EditorItem &it) { return QVariant(memo(it).hideZeros()); },
                            [](ReportEditor &, const EditorItem &it, const QVariant &v) { memo(it).setHideZeros(v.toBool()); }));
        t.push_back(boolean("HideRepeated", [](const EditorItem &it) { return QVariant(memo(it).hideRepeated()); },
                            [](ReportEditor &, const EditorItem &it, const QVariant &v) { memo(it).setHideRepeated(v.toBool()); }));
        t.push_back(num("Padding", [](const EditorItem &it) { return QVariant(memo(it).padding()); },
                        [](ReportEditor &, const EditorItem &it, const QVariant &v) { memo(it).setPadding(v.toDouble()); }, 0,
                        kMaxUnits));
        // No limits are given, so the general range applies and negative values are accepted,
        // unlike Padding, which starts at 0.
        t.push_back(num("LineSpacing", [](const EditorItem &it) { return QVariant(memo(it).lineSpacing()); },
                        [](ReportEditor &, const EditorItem &it, const QVariant &v) { memo(it).setLineSpacing(v.toDouble()); }));
        t.push_back(choice("DisplayFormat.Kind", formatKinds(),
                           [](const EditorItem &it) { return QVariant(formatKinds().at(int(memo(it).displayFormat().kind))); },
                           [](ReportEditor &, const EditorItem &it, const QVariant &v) {
                               DisplayFormat f = memo(it).displayFormat();
                               // indexOf finds the text because convert allowed nothing outside
                               // this list; an unknown text would give -1. The format is copied
                               // first so the mask is kept when the kind changes.
                               f.kind = DisplayFormat::Kind(formatKinds().indexOf(v.toString()));
                               memo(it).setDisplayFormat(f);
                           }));
        t.push_back(text("DisplayFormat.Mask", [](const EditorItem &it) { return QVariant(memo(it).displayFormat().mask); },
                         [](ReportEditor &, const EditorItem &it, const QVariant &v) {
                             DisplayFormat f = memo(it).displayFormat();
                             f.mask = v.toString();
                             memo(it).setDisplayFormat(f);
                         }));
        return t;
    }

    static Table lineTable()
    {
        Table t;
        objectCommon(t);
        t.push_back(num("PenWidth", [](const EditorItem &it) { return QVariant(line(it).penWidth()); },
                        [](ReportEditor &, const EditorItem &it, const QVariant &v) { line(it).setPenWidth(v.toDouble()); }, 0,
                        kMaxUnits));
        t.push_back(color("Color", [](const EditorItem &it) { return QVariant(line(it).color()); },
                          [](ReportEditor &, const EditorItem &it, const QVariant &v) { line(it).setColor(v.value<QColor>()); }));
        // Static so that the lambdas, which cannot capture, may still use it. The index is the
        // integer value of Line::Direction: "DiagonalUp" is at 2 and becomes Direction(2), so the
        // order here must follow the enum. ShapeType and Orientation work the same way.
        static const QStringList dirs{QStringLiteral("Auto"), QStringLiteral("Diagonal"), QStringLiteral("DiagonalUp")};
        t.push_back(choice("Direction", dirs, [](const EditorItem &it) { return QVariant(dirs.at(int(line(it).direction()))); },
                           [](ReportEditor &, const EditorItem &it, const QVariant &v) {
                               line(it).setDirection(Line::Direction(dirs.indexOf(v.toString())));
                           }));
        return t;
    }

    static Table shapeTable()
    {
        Table t;
        objectCommon(t);
        static const QStringList types{QStringLiteral("Rectangle"), QStringLiteral("RoundRect"), QStringLiteral("Ellipse"),
                                       QStringLiteral("Triangle")};
        t.push_back(choice("ShapeType", types, [](const EditorItem &it) { return QVariant(types.at(int(shape(it).shapeType()))); },
                           [](ReportEditor &, const EditorItem &it, const QVariant &v) {
                               shape(it).setShapeType(Shape::Type(types.indexOf(v.toString())));
                           }));
        t.push_back(num("PenWidth", [](const EditorItem &it) { return QVariant(shape(it).penWidth()); },
                        [](ReportEditor &, const EditorItem &it, const QVariant &v) { shape(it).setPenWidth(v.toDouble()); }, 0,
                        kMaxUnits));
        t.push_back(color("PenColor", [](const EditorItem &it) { return QVariant(shape(it).penColor()); },
                          [](ReportEditor &, const EditorItem &it, const QVariant &v) { shape(it).setPenColor(v.value<QColor>()); }));
        t.push_back(num("CornerRadius", [](const EditorItem &it) { return QVariant(shape(it).cornerRadius()); },
                        [](ReportEditor &, const EditorItem &it, const QVariant &v) { shape(it).setCornerRadius(v.toDouble()); },
                        0, kMaxUnits));
        return t;
    }

    static Table pictureTable()
    {
        Table t;
        objectCommon(t);
        t.push_back(text("Expression", [](const EditorItem &it) { return QVariant(picture(it).expression()); },
                         [](ReportEditor &, const EditorItem &it, const QVariant &v) { picture(it).setExpression(v.toString()); }));
        t.push_back(boolean("StretchImage", [](const EditorItem &it) { return QVariant(picture(it).stretchImage()); },
                            [](ReportEditor &, const EditorItem &it, const QVariant &v) { picture(it).setStretchImage(v.toBool()); }));
        t.push_back(boolean("KeepAspect", [](const EditorItem &it) { return QVariant(picture(it).keepAspect()); },
                            [](ReportEditor &, const EditorItem &it, const QVariant &v) { picture(it).setKeepAspect(v.toBool()); }));
        t.push_back(boolean("Centered", [](const EditorItem &it) { return QVariant(picture(it).centered()); },
                            [](ReportEditor &, const EditorItem &it, const QVariant &v) { picture(it).setCentered(v.toBool()); }));
        // Built with make because there is no helper for byte values; the check is then set on the
        // result before the row is copied into the table.
        Prop data = make("ImageData", VType::Bytes, [](const EditorItem &it) { return QVariant(picture(it).imageData()); },
                         [](ReportEditor &, const EditorItem &it, const QVariant &v) { picture(it).setImageData(v.toByteArray()); });
        // Bytes no output can draw would only fail when the report prints.
        data.check = [](const ReportEditor &, const EditorItem &it, const QVariant &v) {
            const QByteArray bytes = v.toByteArray();
            // Empty bytes pass, which is how an image is taken out of a picture. Anything else
            // must decode into an image, so the whole content is decoded once here just for the
            // test.
            if (!bytes.isEmpty() && QImage::fromData(bytes).isNull())
                throw Error(QStringLiteral("A imagem de \"%1\" não pôde ser lida (use PNG, JPEG ou BMP)").arg(nameOf(it)));
        };
        t.push_back(data);
        return t;
    }

    static Table barCodeTable()
    {
        Table t;
        objectCommon(t);
        // The check discards what zintSymbology returns; it is called so that an error it throws
        // stops the change before the setter runs.
        t.push_back(text("Symbology", [](const EditorItem &it) { return QVariant(barCode(it).symbology()); },
                         [](ReportEditor &, const EditorItem &it, const QVariant &v) { barCode(it).setSymbology(v.toString()); },
                         [](const ReportEditor &, const EditorItem &, const QVariant &v) { zintSymbology(v.toString()); }));
        t.push_back(text("Text", [](const EditorItem &it) { return QVariant(barCode(it).text()); },
                         [](ReportEditor &, const EditorItem &it, const QVariant &v) { barCode(it).setText(v.toString()); }));
        t.push_back(boolean("ShowText", [](const EditorItem &it) { return QVariant(barCode(it).showText()); },
                            [](ReportEditor &, const EditorItem &it, const QVariant &v) { barCode(it).setShowText(v.toBool()); }));
        t.push_back(boolean("Checksum", [](const EditorItem &it) { return QVariant(barCode(it).checksum()); },
                            [](ReportEditor &, const EditorItem &it, const QVariant &v) { barCode(it).setChecksum(v.toBool()); }));
        Prop rot = integer("Rotation", [](const EditorItem &it) { return QVariant(barCode(it).rotation()); },
                           [](ReportEditor &, const EditorItem &it, const QVariant &v) { barCode(it).setRotation(v.toInt()); }, 0,
                           270);
        // The range 0 to 270 and this test work together: 360 and -90 are refused by convert, 45
        // is within the range and is refused here, and 0, 90, 180 and 270 remain.
        rot.check = [](const ReportEditor &, const EditorItem &it, const QVariant &v) {
            if (v.toInt() % 90 != 0)
                throw Error(QStringLiteral("A rotação de \"%1\" é 0, 90, 180 ou 270 graus, não %2").arg(nameOf(it)).arg(v.toInt()));
        };
        t.push_back(rot);
        t.push_back(num("ModuleWidth", [](const EditorItem &it) { return QVariant(barCode(it).moduleWidth()); },
                        [](ReportEditor &, const EditorItem &it, const QVariant &v) { barCode(it).setModuleWidth(v.toDouble()); },
                        0, kMaxUnits));
        return t;
    }

    static Table chartTable()
    {
        Table t;
        objectCommon(t);
        // These texts must be the ones chartTypeName gives and chartTypeFromName reads: convert
        // lets just these through, and setProperty compares the getter's answer with the converted
        // value to see whether anything changed.
        t.push_back(choice("ChartType", {QStringLiteral("Barra"), QStringLiteral("Horizontal"), QStringLiteral("Pizza"), QStringLiteral("Linha")},
                           [](const EditorItem &it) { return QVariant(chartTypeName(grafico(it).chartType())); },
                           [](ReportEditor &, const EditorItem &it, const QVariant &v) {
                               Chart::Type tipo = Chart::Type::Bar;
                               chartTypeFromName(v.toString(), tipo);
                               grafico(it).setChartType(tipo);
                           }));
        t.push_back(text("Dataset", [](const EditorItem &it) { return QVariant(grafico(it).dataset()); },
                         [](ReportEditor &, const EditorItem &it, const QVariant &v) { grafico(it).setDataset(v.toString()); }));
        t.push_back(text("LabelField", [](const EditorItem &it) { return QVariant(grafico(it).labelField()); },
                         [](ReportEditor &, const EditorItem &it, const QVariant &v) { grafico(it).setLabelField(v.toString()); }));
        t.push_back(text("ValueField", [](const EditorItem &it) { return QVariant(grafico(it).valueField()); },
                         [](ReportEditor &, const EditorItem &it, const QVariant &v) { grafico(it).setValueField(v.toString()); }));
        t.push_back(text("Title", [](const EditorItem &it) { return QVariant(grafico(it).title()); },
                         [](ReportEditor &, const EditorItem &it, const QVariant &v) { grafico(it).setTitle(v.toString()); }));
        return t;
    }

    static Table bandTable()
    {
        Table t;
        nameAndBounds(t);
        Prop type = choice("Type", bandTypeNames(), [](const EditorItem &it) { return QVariant(bandTypeName(it.band->type())); },
                           [](ReportEditor &, const EditorItem &it, const QVariant &v) {
                               BandType type;
                               bandTypeFromName(v.toString(), type);
                               it.band->setType(type);
                           });
        // A band another one names as its child or its data band keeps the kind that link needs.
        type.check = [](const ReportEditor &, const EditorItem &it, const QVariant &v) {
            // The text has passed convert, so it is one of the names bandTypeNames built from the
            // enum. The links are looked at from the other side, on the bands that point to this
            // one: a band named as a DataBand may go from MasterData to DetailData but not to
            // PageFooter.
            BandType to;
            bandTypeFromName(v.toString(), to);
            for (const auto &b : it.page->bands()) {
                if (b.get() == it.band)
                    continue;
                if (to != BandType::Child && sameName(b->childBand(), it.band->name()))
                    throw Error(QStringLiteral("A banda \"%1\" é a banda filha de \"%2\" e fica do tipo Child")
                                    .arg(it.band->name(), b->name()));
                if (!isDataType(to) && sameName(b->dataBand(), it.band->name()))
                    throw Error(QStringLiteral("A banda \"%1\" é a banda de dados de \"%2\" e fica de dados")
                                    .arg(it.band->name(), b->name()));
            }
        };
        // Puts Type right after Name, where properties() will list it, since that follows the
        // order of the table.
        t.insert(t.begin() + 1, type);
        t.push_back(boolean("Visible", [](const EditorItem &it) { return QVariant(it.band->isVisible()); },
                            [](ReportEditor &, const EditorItem &it, const QVariant &v) { it.band->setVisible(v.toBool()); }));
        t.push_back(boolean("Stretch", [](const EditorItem &it) { return QVariant(it.band->stretch()); },
                            [](ReportEditor &, const EditorItem &it, const QVariant &v) { it.band->setStretch(v.toBool()); }));
        t.push_back(boolean("StartNewPage", [](const EditorItem &it) { return QVariant(it.band->startNewPage()); },
                            [](ReportEditor &, const EditorItem &it, const QVariant &v) { it.band->setStartNewPage(v.toBool()); }));
        t.push_back(boolean("NewPageAfter", [](const EditorItem &it) { return QVariant(it.band->newPageAfter()); },
                            [](ReportEditor &, const EditorItem &it, const QVariant &v) { it.band->setNewPageAfter(v.toBool()); }));
        t.push_back(text("ChildBand", [](const EditorItem &it) { return QVariant(it.band->childBand()); },
                         [](ReportEditor &, const EditorItem &it, const QVariant &v) { it.band->setChildBand(v.toString()); },
                         [](const ReportEditor &e, const EditorItem &it, const QVariant &v) {
                             e.checkChildBand(*it.band, v.toString());
                         }));

        // From here on the properties depend on the type of the band. The "applies" function is
        // asked at each lookup, so the set of properties follows the band's current Type, and
        // naming one that does not apply fails as if it did not exist.
        Prop p = text("DataSet", [](const EditorItem &it) { return QVariant(it.band->dataset()); },
                      [](ReportEditor &, const EditorItem &it, const QVariant &v) { it.band->setDataset(v.toString()); });
        p.applies = [](const EditorItem &it) { return isDataType(it.band->type()); };
        t.push_back(p);
        // The variable is reused, and the assignment replaces the whole row, including "check" and
        // "applies". So "applies" is set again after it and before the row is copied into the
        // table; without that the property would appear on bands of every type.
        p = boolean("PrintIfEmpty", [](const EditorItem &it) { return QVariant(it.band->printIfEmpty()); },
                    [](ReportEditor &, const EditorItem &it, const QVariant &v) { it.band->setPrintIfEmpty(v.toBool()); });
        p.applies = [](const EditorItem &it) { return isDataType(it.band->type()); };
        t.push_back(p);
        p = text("DataBand", [](const EditorItem &it) { return QVariant(it.band->dataBand()); },
                 [](ReportEditor &, const EditorItem &it, const QVariant &v) { it.band->setDataBand(v.toString()); },
                 [](const ReportEditor &e, const EditorItem &it, const QVariant &v) { e.checkDataBand(*it.band, v.toString()); });
        // Headers and footers of data and of groups are the ones tied to a data band. What they
        // may point to is decided separately, by checkDataBand.
        p.applies = [](const EditorItem &it) {
            const BandType t = it.band->type();
            return isHeaderType(t) || isFooterType(t) || t == BandType::GroupHeader || t == BandType::GroupFooter;
        };
        t.push_back(p);
        p = boolean("RepeatOnEveryPage", [](const EditorItem &it) { return QVariant(it.band->repeatOnEveryPage()); },
                    [](ReportEditor &, const EditorItem &it, const QVariant &v) { it.band->setRepeatOnEveryPage(v.toBool()); });
        p.applies = [](const EditorItem &it) { return isHeaderType(it.band->type()) || it.band->type() == BandType::GroupHeader; };
        t.push_back(p);
        p = text("Condition", [](const EditorItem &it) { return QVariant(it.band->condition()); },
                 [](ReportEditor &, const EditorItem &it, const QVariant &v) { it.band->setCondition(v.toString()); });
        p.applies = [](const EditorItem &it) { return it.band->type() == BandType::GroupHeader; };
        t.push_back(p);
        p = boolean("PrintOnFirstPage", [](const EditorItem &it) { return QVariant(it.band->printOnFirstPage()); },
                    [](ReportEditor &, const EditorItem &it, const QVariant &v) { it.band->setPrintOnFirstPage(v.toBool()); });
        p.applies = [](const EditorItem &it) {
            return it.band->type() == BandType::PageHeader || it.band->type() == BandType::PageFooter;
        };
        t.push_back(p);
        p = boolean("PrintOnLastPage", [](const EditorItem &it) { return QVariant(it.band->printOnLastPage()); },
                    [](ReportEditor &, const EditorItem &it, const QVariant &v) { it.band->setPrintOnLastPage(v.toBool()); });
        p.applies = [](const EditorItem &it) { return it.band->type() == BandType::PageFooter; };
        t.push_back(p);
        return t;
    }

    static Table pageTable()
    {
        Table t;
        // The page does not use nameAndBounds because its measures come from the paper. It gets
        // its own Name row here and read-only Width and Height at the end.
        t.push_back(text("Name", [](const EditorItem &it) { return QVariant(it.page->name()); },
                         [](ReportEditor &e, const EditorItem &it, const QVariant &v) { e.applyRename(it, v.toString()); }));
        // setPaper takes code, custom size and orientation together, so the three values not being
        // changed are read from the page and passed back. PaperWidth and PaperHeight do the same
        // with their own value, and they leave the paper code alone.
        t.push_back(integer("PaperSize", [](const EditorItem &it) { return QVariant(it.page->paperCode()); },
                            [](ReportEditor &, const EditorItem &it, const QVariant &v) {
                                Page &p = *it.page;
                                p.setPaper(v.toInt(), p.customWidth(), p.customHeight(), p.orientation());
                            },
                            1, kMaxUnits));
        t.push_back(integer("PaperWidth", [](const EditorItem &it) { return QVariant(it.page->customWidth()); },
                            [](ReportEditor &, const EditorItem &it, const QVariant &v) {
                                Page &p = *it.page;
                                p.setPaper(p.paperCode(), v.toInt(), p.customHeight(), p.orientation());
                            },
                            0, kMaxUnits));
        t.push_back(integer("PaperHeight", [](const EditorItem &it) { return QVariant(it.page->customHeight()); },
                            [](ReportEditor &, const EditorItem &it, const QVariant &v) {
                                Page &p = *it.page;
                                p.setPaper(p.paperCode(), p.customWidth(), v.toInt(), p.orientation());
                            },
                            0, kMaxUnits));
        static const QStringList orientations{QStringLiteral("Portrait"), QStringLiteral("Landscape")};
        t.push_back(choice("Orientation", orientations,
                           [](const EditorItem &it) { return QVariant(orientations.at(int(it.page->orientation()))); },
                           [](ReportEditor &, const EditorItem &it, const QVariant &v) {
                               it.page->setOrientation(Orientation(orientations.indexOf(v.toString())));
                           }));
        t.push_back(integer("PaperSource", [](const EditorItem &it) { return QVariant(it.page->paperSource()); },
                            [](ReportEditor &, const EditorItem &it, const QVariant &v) { it.page->setPaperSource(v.toInt()); }, 0,
                            kMaxUnits));
        t.push_back(boolean("UseMargins", [](const EditorItem &it) { return QVariant(it.page->useMargins()); },
                            [](ReportEditor &, const EditorItem &it, const QVariant &v) { it.page->setUseMargins(v.toBool()); }));
        t.push_back(boolean("EndlessHeight", [](const EditorItem &it) { return QVariant(it.page->endlessHeight()); },
                            [](ReportEditor &, const EditorItem &it, const QVariant &v) { it.page->setEndlessHeight(v.toBool()); }));
        // The four margins are one value in the page. One side is changed on a copy and written
        // back, so the other three are kept; the remaining margin properties repeat this for their
        // own side.
        t.push_back(num("Margin.Left", [](const EditorItem &it) { return QVariant(it.page->margins().left()); },
                        [](ReportEditor &, const EditorItem &it, const QVariant &v) {
                            QMarginsF m = it.page->margins();
                            m.setLeft(v.toDouble());
                            it.page->setMargins(m);
                        },
                        0, kMaxUnits));
        t.push_back(num("Margin.Top", [](const EditorItem &it) { return QVariant(it.page->margins().top()); },
                        [](ReportEditor &, const EditorItem &it, const QVariant &v) {
                            QMarginsF m = it.page->margins();
                            m.setTop(v.toDouble());
                            it.page->setMargins(m);
                        },
                        0, kMaxUnits));
        t.push_back(num("Margin.Right", [](const EditorItem &it) { return QVariant(it.page->margins().right()); },
                        [](ReportEditor &, const EditorItem &it, const QVariant &v) {
                            QMarginsF m = it.page->margins();
                            m.setRight(v.toDouble());
                            it.page->setMargins(m);
                        },
                        0, kMaxUnits));
        t.push_back(num("Margin.Bottom", [](const EditorItem &it) { return QVariant(it.page->margins().bottom()); },
                        [](ReportEditor &, const EditorItem &it, const QVariant &v) {
                            QMarginsF m = it.page->margins();
                            m.setBottom(v.toDouble());
                            it.page->setMargins(m);
                        },
                        0, kMaxUnits));
        // Without a setter the property is reported as read only by properties() and refused by
        // setProperty. The size changes through the paper, the custom measures and the
        // orientation.
        t.push_back(num("Width", [](const EditorItem &it) { return QVariant(it.page->size().width()); }, nullptr));
        t.push_back(num("Height", [](const EditorItem &it) { return QVariant(it.page->size().height()); }, nullptr));
        return t;
    }

    static const Table &tableOf(const EditorItem &it)
    {
        // The tables are built on the first call and not changed afterwards, so the Prop pointers
        // that find returns stay valid. The object is tested before the band, since an object
        // inside a band has both pointers set and would otherwise get the band's table.
        static const Table page = pageTable(), band = bandTable(), memo = memoTable(), line = lineTable(),
                           shape = shapeTable(), picture = pictureTable(), barCode = barCodeTable(), chart = chartTable();
        if (it.object) {
            switch (it.object->kind()) {
            case ObjectKind::Memo: return memo;
            case ObjectKind::Line: return line;
            case ObjectKind::Shape: return shape;
            case ObjectKind::Picture: return picture;
            case ObjectKind::BarCode: return barCode;
            case ObjectKind::Chart: return chart;
            }
        }
        return it.band ? band : page;
    }

    static const Prop *find(const EditorItem &it, const QString &name)
    {
        // Null means that the item has no such property at the moment: either the name is not in
        // its table or "applies" says no for its current state. The callers turn that into an
        // error.
        for (const Prop &p : tableOf(it))
            if (sameName(p.name, name) && (!p.applies || p.applies(it)))
                return &p;
        return nullptr;
    }

    // The value as the property holds it, or an error naming what it takes.
    static QVariant convert(const Prop &p, const QVariant &v, const QString &item)
    {
        // This one builds the error and leaves the throw to the caller, so the compiler sees that
        // those branches end. An invalid variant has no type to name and gets its own wording. The
        // range helper below throws by itself.
        auto wrong = [&](const QString &expected) {
            return Error(QStringLiteral("A propriedade \"%1\" de \"%2\" recebe %3, não %4")
                             .arg(p.name, item, expected,
                                  v.isValid() ? QStringLiteral("um valor do tipo %1").arg(QString::fromLatin1(v.typeName()))
                                              : QStringLiteral("um valor vazio")));
        };
        // The limits themselves are accepted. NaN and infinity are refused explicitly, as NaN
        // would compare false with both limits and pass.
        auto range = [&](double d) {
            if (!std::isfinite(d) || d < p.min || d > p.max)
                throw Error(QStringLiteral("O valor %1 está fora dos limites da propriedade \"%2\" de \"%3\" (de %4 a %5)")
                                .arg(numText(d), p.name, item, numText(p.min), numText(p.max)));
        };
        switch (p.type) {
        case VType::Number: {
            if (!isNumeric(v))
                throw wrong(QStringLiteral("um número"));
            const double d = v.toDouble();
            range(d);
            return d;
        }
        case VType::Integer: {
            if (!isNumeric(v))
                throw wrong(QStringLiteral("um número inteiro"));
            const double d = v.toDouble();
            // A whole number held in a double is accepted: 3.0 becomes 3, while 3.5 is refused.
            // The finite test leaves NaN to the range check, so its message speaks of limits.
            if (std::isfinite(d) && d != std::trunc(d))
                throw wrong(QStringLiteral("um número inteiro"));
            // Must come before the cast: converting a double that does not fit an int is undefined
            // behaviour in C++.
            range(d);
            return int(d);
        }
        case VType::Bool:
            // No conversion from 0, 1 or "true": just a real bool is taken.
            if (v.typeId() != QMetaType::Bool)
                throw wrong(QStringLiteral("verdadeiro ou falso"));
            return v.toBool();
        case VType::Text:
            if (v.typeId() != QMetaType::QString)
                throw wrong(QStringLiteral("um texto"));
            checkTextLength(v.toString(), QStringLiteral("O texto da propriedade \"%1\" de \"%2\"").arg(p.name, item));
            return v.toString();
        case VType::Color: {
            // Starts invalid, which stands for "no colour". A QColor is taken as it is and a
            // non-empty text is parsed, such as "red" or "#FF0000". An invalid variant or an empty
            // text is accepted just when the property may be transparent, and then the colour
            // stays invalid.
            QColor c;
            if (v.typeId() == QMetaType::QColor)
                c = v.value<QColor>();
            else if (v.typeId() == QMetaType::QString && !v.toString().isEmpty())
                c = QColor::fromString(v.toString());
            else if (!(p.transparent && (!v.isValid() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()))))
                throw wrong(QStringLiteral("uma cor"));
            // Tells a text that could not be parsed from a missing colour, so that a mistyped name
            // is quoted in the message. This applies to transparent properties too: "no fill" is
            // asked for with an empty text, not with an unknown name.
            if (!c.isValid() && v.typeId() == QMetaType::QString && !v.toString().isEmpty())
                throw Error(QStringLiteral("\"%1\" não é uma cor (propriedade \"%2\" de \"%3\")").arg(v.toString(), p.name, item));
            if (!c.isValid() && !p.transparent)
                throw Error(QStringLiteral("A propriedade \"%1\" de \"%2\" recebe uma cor válida").arg(p.name, item));
            // Different invalid colours are reduced to the default QColor, so setting "none" where
            // there is none compares equal in setProperty and is not announced as a change.
            return c.isValid() ? c : QColor();
        }
        case VType::Bytes:
            if (v.typeId() != QMetaType::QByteArray)
                throw wrong(QStringLiteral("bytes"));
            return v.toByteArray();
        case VType::Choice: {
            // Returns the spelling from the list, not the caller's: "landscape" gives "Landscape".
            // A value that is not a string skips the loop and gets the same error, which lists the
            // accepted values.
            if (v.typeId() == QMetaType::QString)
                for (const QString &c : p.choices)
                    if (sameName(c, v.toString()))
                        return c;
            throw wrong(QStringLiteral("um destes valores: %1").arg(p.choices.join(QStringLiteral(", "))));
        }
        }
        return {};
    }
};

ReportEditor::ReportEditor(Report &report) : report_(report) {}

// ---- lookup

EditorItem ReportEditor::find(const QString &name) const
{
    EditorItem found;
    // An empty name finds nothing, even when the report has unnamed items; otherwise it would
    // match the first of them. If two items share a name, the first in model order wins. The
    // pointers returned belong to the report and are valid just while the item is in it.
    if (name.isEmpty())
        return found;
    visitAll(report_, [&](const EditorItem &it) {
        if (!sameName(nameOf(it), name))
            return false;
        found = it;
        return true;
    });
    return found;
}

Page *ReportEditor::page(const QString &name) const
{
    const EditorItem it = find(name);
    return it.isPage() ? it.page : nullptr;
}

Band *ReportEditor::band(const QString &name) const
{
    const EditorItem it = find(name);
    return it.isBand() ? it.band : nullptr;
}

ReportObject *ReportEditor::object(const QString &name) const
{
    // The object pointer is null both for an unknown name and for the name of a page or a band, so
    // no further test is needed.
    return find(name).object;
}

QString ReportEditor::kindOf(const QString &name) const
{
    return kindNameOf(find(name));
}

QStringList ReportEditor::names() const
{
    QStringList out;
    visitAll(report_, [&](const EditorItem &it) {
        // Unnamed items appear as empty strings. Answering false makes the walk go on to the end.
        out << nameOf(it);
        return false;
    });
    return out;
}

QStringList ReportEditor::pageNames() const
{
    QStringList out;
    for (const auto &p : report_.pages())
        out << p->name();
    return out;
}

QStringList ReportEditor::bandNames(const QString &page) const
{
    QStringList out;
    if (Page *p = this->page(page))
        for (const auto &b : p->bands())
            out << b->name();
    return out;
}

QStringList ReportEditor::objectNames(const QString &bandOrPage) const
{
    QStringList out;
    const EditorItem it = find(bandOrPage);
    // An object holds no other objects, so it gives an empty list, as an unknown name does. For a
    // page, the list has the objects placed directly on it, not those inside its bands.
    if (it.isObject() || !it)
        return out;
    const ObjectContainer &c = it.band ? static_cast<const ObjectContainer &>(*it.band) : *it.page;
    for (const auto &o : c.objects())
        out << o->name();
    return out;
}

QString ReportEditor::containerOf(const QString &name) const
{
    const EditorItem it = find(name);
    // The container is one level up: the band for an object inside one, the page for an object
    // placed on it, and the page for a band. A page and an unknown name both give an empty text.
    if (it.object)
        return it.band ? it.band->name() : it.page->name();
    return it.band ? it.page->name() : QString();
}

QString ReportEditor::pageOf(const QString &name) const
{
    const EditorItem it = find(name);
    return it.isPage() || !it ? QString() : it.page->name();
}

QString ReportEditor::printingBandOf(const QString &object) const
{
    const EditorItem it = find(object);
    if (!it.object)
        return {};
    // An object inside a band prints with that band. One placed on the page belongs to the band
    // that carries it by position, so its answer can change when a band or the object moves;
    // outside the strips of the bands the result is empty.
    if (it.band)
        return it.band->name();
    for (const auto &b : it.page->bands()) {
        const std::vector<ReportObject *> carried = carriedBy(*b);
        if (std::find(carried.begin(), carried.end(), it.object) != carried.end())
            return b->name();
    }
    return {};
}

std::vector<ReportObject *> ReportEditor::carriedBy(const Band &band) const
{
    // The pager's rule: the first band from the top whose strip holds the object's top.
    std::vector<ReportObject *> out;
    Page *p = band.page();
    if (!p)
        return out;
    std::vector<const Band *> bands;
    for (const auto &b : p->bands())
        bands.push_back(b.get());
    // Bands are tried from the top down, whatever their order in the page. The stable sort keeps
    // bands with the same top in model order, so the result does not vary between runs.
    std::stable_sort(bands.begin(), bands.end(), [](const Band *a, const Band *b) { return a->top() < b->top(); });
    // The strip includes its top and excludes its bottom: with bands at 0 to 100 and 100 to 150,
    // an object at 100 belongs to the second. When strips overlap, say 0 to 100 and 80 to 130, an
    // object at 90 belongs to the first.
    for (const auto &o : p->objects())
        for (const Band *b : bands)
            if (o->top() >= b->top() && o->top() < b->top() + b->height()) {
                if (b == &band)
                    out.push_back(o.get());
                // The search ends at the first band that holds the object, even if it is not the
                // one asked about. That keeps an object from being carried by two overlapping
                // bands.
                break;
            }
    return out;
}

// ---- names

bool ReportEditor::isValidName(const QString &name)
{
    // The first character may not be a digit: "Memo1" and "_a" pass, "1Memo" does not. Letters are
    // judged by Unicode, so accented ones are accepted, while spaces, dots and hyphens are
    // refused.
    if (name.isEmpty() || !(name[0].isLetter() || name[0] == u'_'))
        return false;
    return std::all_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber() || c == u'_'; });
}

bool ReportEditor::nameTaken(const QString &name, const void *self) const
{
    // Names are unique in the whole report, not per page or per kind. Leaving out "self" lets an
    // item keep its name or change just its case, from "memo1" to "Memo1"; a null "self" leaves
    // nothing out.
    return visitAll(report_, [&](const EditorItem &it) { return identityOf(it) != self && sameName(nameOf(it), name); });
}

QString ReportEditor::uniqueName(const QString &base) const
{
    // Tries 1, 2, 3 and so on and takes the first free number, so gaps are filled: with Page1 and
    // Page3 in the report, "Page" gives "Page2". Each try walks the report.
    for (int n = 1;; ++n) {
        const QString candidate = base + QString::number(n);
        if (!nameTaken(candidate, nullptr))
            return candidate;
    }
}

QString ReportEditor::checkedNewName(const QString &name, const QString &kind, const void *self) const
{
    // An empty name is a request for a generated one, made from the kind. A given name is returned
    // unchanged once it is well formed and free.
    if (name.isEmpty())
        return uniqueName(kind);
    if (!isValidName(name))
        throw Error(QStringLiteral("\"%1\" não é um nome válido: o nome começa por uma letra ou um sublinhado e tem só "
                                   "letras, algarismos e sublinhados")
                        .arg(name));
    if (nameTaken(name, self))
        throw Error(QStringLiteral("O nome \"%1\" já está em uso no relatório").arg(name));
    return name;
}

void ReportEditor::applyRename(const EditorItem &it, const QString &newName)
{
    // An empty name must be stopped here, because checkedNewName would take it as a request to
    // generate one. That call is then made for its errors alone and its result is dropped, so a
    // refused rename leaves the item and the references as they were.
    if (newName.isEmpty())
        throw Error(QStringLiteral("O nome de \"%1\" não pode ficar vazio").arg(nameOf(it)));
    checkedNewName(newName, {}, identityOf(it));
    if (it.object) {
        it.object->setName(newName);
    } else if (it.band) {
        // The bands that name it follow it.
        const QString old = it.band->name();
        // An unnamed band has no references to it. Without this test the empty old name would
        // match the empty childBand and dataBand of the other bands, and all of them would be
        // linked to this one.
        if (!old.isEmpty())
            for (const auto &b : it.page->bands()) {
                if (sameName(b->childBand(), old))
                    b->setChildBand(newName);
                if (sameName(b->dataBand(), old))
                    b->setDataBand(newName);
            }
        it.band->setName(newName);
    } else {
        it.page->setName(newName);
    }
}

void ReportEditor::rename(const QString &name, const QString &newName)
{
    const EditorItem it = require(name);
    // An exact comparison, unlike the one for lookups, so a change of case is still carried out
    // and announced. The listener receives the new name, as the old one no longer finds the item.
    if (nameOf(it) == newName)
        return;
    applyRename(it, newName);
    markChanged(newName);
}

QStringList ReportEditor::nameUnnamed()
{
    // The items are collected first and named after the walk. They are named one at a time because
    // uniqueName has to see the names just given: two unnamed pages in a report without other
    // names become Page1 and Page2.
    std::vector<EditorItem> unnamed;
    visitAll(report_, [&](const EditorItem &it) {
        if (nameOf(it).isEmpty())
            unnamed.push_back(it);
        return false;
    });
    QStringList out;
    for (const EditorItem &it : unnamed) {
        const QString n = uniqueName(kindNameOf(it));
        if (it.object) it.object->setName(n);
        else if (it.band) it.band->setName(n);
        else it.page->setName(n);
        out << n;
    }
    // Announced in a loop of its own, so when the listener first runs, the whole batch already has
    // names.
    for (const QString &n : out)
        markChanged(n);
    return out;
}

// ---- adding

EditorItem ReportEditor::require(const QString &name) const
{
    const EditorItem it = find(name);
    if (!it)
        throw Error(QStringLiteral("O relatório não tem página, banda ou objeto chamado \"%1\"").arg(name));
    return it;
}

EditorItem ReportEditor::requireContainer(const QString &name) const
{
    const EditorItem it = require(name);
    if (it.isObject())
        throw Error(QStringLiteral("\"%1\" não é uma banda nem uma página").arg(name));
    return it;
}

Page &ReportEditor::requirePage(const QString &name) const
{
    const EditorItem it = require(name);
    if (!it.isPage())
        throw Error(QStringLiteral("\"%1\" não é uma página do relatório").arg(name));
    return *it.page;
}

Page &ReportEditor::addPage(const QString &name)
{
    // The name is checked as an argument, before report_.addPage runs, so a refused name adds no
    // page.
    Page &p = report_.addPage(checkedNewName(name, QStringLiteral("Page")));
    markChanged(p.name());
    return p;
}

Band &ReportEditor::placeBand(Page &page, BandType type, const QString &name, const std::optional<QRectF> &bounds)
{
    // The name is settled first because the messages of checkRect need it. This method does not
    // announce the band: the callers finish it first, with its dataset, condition or parent, and
    // then call markChanged once.
    const QString n = checkedNewName(name, bandTypeName(type));
    QRectF r;
    if (bounds) {
        r = *bounds;
        checkRect(r, n);
    } else {
        // Without bounds the band goes below the lowest one, wherever that is in the list, or at
        // the top margin of an empty page. With a top margin of 40 and bands ending at 118 and 90,
        // the new one starts at 118 and takes the printable width.
        double top = page.effectiveMargins().top();
        for (const auto &b : page.bands())
            top = std::max(top, b->bounds().bottom());
        r = QRectF(page.effectiveMargins().left(), top, page.printableWidth(), kDefaultBandHeight);
        checkRect(r, n);
    }
    return page.addBand(type, n, r);
}

Band &ReportEditor::addBand(const QString &page, BandType type, const QString &name, const std::optional<QRectF> &bounds)
{
    Band &b = placeBand(requirePage(page), type, name, bounds);
    markChanged(b.name());
    return b;
}

Band &ReportEditor::addDataBand(const QString &page, BandType type, const QString &dataset, const QString &name,
                                const std::optional<QRectF> &bounds)
{
    // Type, dataset length and page are checked before placeBand, so an error leaves no half-made
    // band behind. The dataset is set before markChanged, so the listener sees a complete data
    // band.
    if (!isDataType(type))
        throw Error(QStringLiteral("Uma banda %1 não é de dados: use MasterData, DetailData ou SubdetailData")
                        .arg(bandTypeName(type)));
    checkTextLength(dataset, QStringLiteral("O nome do conjunto de dados"));
    Page &p = requirePage(page);
    Band &b = placeBand(p, type, name, bounds);
    b.setDataset(dataset);
    markChanged(b.name());
    return b;
}

Band &ReportEditor::addGroupHeader(const QString &page, const QString &condition, const QString &name,
                                   const std::optional<QRectF> &bounds)
{
    // Only the length of the condition is checked; the expression itself is stored without being
    // evaluated.
    checkTextLength(condition, QStringLiteral("A condição do grupo"));
    Page &p = requirePage(page);
    Band &b = placeBand(p, BandType::GroupHeader, name, bounds);
    b.setCondition(condition);
    markChanged(b.name());
    return b;
}

Band &ReportEditor::addChildBand(const QString &parent, const QString &name, const std::optional<QRectF> &bounds)
{
    const EditorItem it = require(parent);
    if (!it.isBand())
        throw Error(QStringLiteral("\"%1\" não é uma banda").arg(parent));
    const QString current = it.band->childBand();
    // A parent has one child, but a name left over from a band that is no longer on the page does
    // not count: the new child takes its place.
    if (!current.isEmpty() && it.page->findBand(current))
        throw Error(QStringLiteral("A banda \"%1\" já tem a banda filha \"%2\"").arg(it.band->name(), current));
    // The child has to exist before the link is made, as its name may be generated here. It goes
    // on the parent's page, and a refused name or rectangle throws while the parent is still
    // unchanged.
    Band &child = placeBand(*it.page, BandType::Child, name, bounds);
    it.band->setChildBand(child.name());
    markChanged(child.name());
    return child;
}

ReportObject &ReportEditor::insertObject(ObjectKind kind, const QString &bandOrPage, const QRectF &bounds,
                                         const QString &name, const std::function<void(ReportObject &)> &setup)
{
    // The rectangle is taken in the container's system, so inside a band (0, 0) is the band's
    // corner, not the page's. The object stays outside the report until the last step; an error in
    // a check or in "setup" destroys it and leaves the report as it was.
    const EditorItem c = requireContainer(bandOrPage);
    const QString n = checkedNewName(name, objectKindName(kind));
    checkRect(bounds, n);
    auto object = makeObject(kind, n, bounds);
    // Complete before the change is announced.
    if (setup)
        setup(*object);
    ReportObject &o = c.band ? c.band->add(std::move(object)) : c.page->add(std::move(object));
    markChanged(n);
    return o;
}

ReportObject &ReportEditor::addObject(ObjectKind kind, const QString &bandOrPage, const QRectF &bounds, const QString &name)
{
    return insertObject(kind, bandOrPage, bounds, name, nullptr);
}

Memo &ReportEditor::addMemo(const QString &bandOrPage, const QRectF &bounds, const QString &text, const QString &name)
{
    checkTextLength(text, QStringLiteral("O texto do memo"));
    // The lambda may hold "text" by reference because insertObject runs it before returning.
    // Setting the text there, rather than on the returned object, gives the listener a memo that
    // already has it.
    return static_cast<Memo &>(insertObject(ObjectKind::Memo, bandOrPage, bounds, name,
                                            [&](ReportObject &o) { static_cast<Memo &>(o).setText(text); }));
}

Line &ReportEditor::addLine(const QString &bandOrPage, const QRectF &bounds, const QString &name)
{
    return static_cast<Line &>(insertObject(ObjectKind::Line, bandOrPage, bounds, name, nullptr));
}

Shape &ReportEditor::addShape(const QString &bandOrPage, const QRectF &bounds, Shape::Type type, const QString &name)
{
    return static_cast<Shape &>(insertObject(ObjectKind::Shape, bandOrPage, bounds, name,
                                             [&](ReportObject &o) { static_cast<Shape &>(o).setShapeType(type); }));
}

Picture &ReportEditor::addPicture(const QString &bandOrPage, const QRectF &bounds, const QString &name)
{
    return static_cast<Picture &>(insertObject(ObjectKind::Picture, bandOrPage, bounds, name, nullptr));
}

BarCode &ReportEditor::addBarCode(const QString &bandOrPage, const QRectF &bounds, const QString &text, const QString &name)
{
    checkTextLength(text, QStringLiteral("O texto do código de barras"));
    return static_cast<BarCode &>(insertObject(ObjectKind::BarCode, bandOrPage, bounds, name,
                                               [&](ReportObject &o) { static_cast<BarCode &>(o).setText(text); }));
}

// ---- geometry

QRectF ReportEditor::bounds(const QString &name) const
{
    return ownBounds(require(name));
}

QRectF ReportEditor::pageRect(const QString &name) const
{
    const EditorItem it = require(name);
    // Adds the band's corner to an object inside it: at (10, 5) in a band at (40, 100) it is at
    // (50, 105) on the page. Bands and objects placed on the page are already in page coordinates.
    if (it.object && it.band)
        return it.object->bounds().translated(it.band->bounds().topLeft());
    return ownBounds(it);
}

void ReportEditor::applyBounds(const EditorItem &it, const QRectF &r)
{
    const QString name = nameOf(it);
    if (it.isPage())
        throw Error(QStringLiteral("A página \"%1\" não se move nem muda de tamanho: o papel dá as suas medidas").arg(name));
    checkRect(r, name);
    if (it.object) {
        it.object->setBounds(r);
        return;
    }
    // The page's objects in the band's strip go with it; every new place checked first.
    const QPointF delta = r.topLeft() - it.band->bounds().topLeft();
    // Collected before the band moves, because what it carries is decided by its present strip. If
    // just the size changes, the top left corner stays, delta is null and the objects are left in
    // place.
    const std::vector<ReportObject *> carried = delta.isNull() ? std::vector<ReportObject *>() : carriedBy(*it.band);
    // The whole set is checked before anything is changed, so an object that would leave the
    // limits stops the move with the band and the others still in place.
    for (ReportObject *o : carried)
        checkRect(o->bounds().translated(delta), o->name());
    it.band->setBounds(r);
    // The same offset for each one keeps the layout: if the band goes from 100 to 180, an object
    // at 110 goes to 190. Objects inside the band need nothing, as they are measured from its
    // corner.
    for (ReportObject *o : carried)
        o->setBounds(o->bounds().translated(delta));
}

void ReportEditor::moveBy(const QString &name, double dx, double dy)
{
    const EditorItem it = require(name);
    const QRectF old = ownBounds(it);
    const QRectF r = old.translated(dx, dy);
    // Called even when the offset is zero, so a page is refused in that case too. A move that
    // changes nothing is not announced. moveTo, resize and setBounds follow the same pattern.
    applyBounds(it, r);
    if (r != old)
        markChanged(nameOf(it));
}

void ReportEditor::moveTo(const QString &name, const QPointF &position)
{
    const EditorItem it = require(name);
    const QRectF old = ownBounds(it);
    QRectF r = old;
    r.moveTopLeft(position);
    applyBounds(it, r);
    if (r != old)
        markChanged(nameOf(it));
}

void ReportEditor::resize(const QString &name, const QSizeF &size)
{
    const EditorItem it = require(name);
    const QRectF old = ownBounds(it);
    // The top left corner is kept, so resizing a band does not drag along the page objects in its
    // strip, though a new height may change which ones it carries from then on.
    const QRectF r(old.topLeft(), size);
    applyBounds(it, r);
    if (r != old)
        markChanged(nameOf(it));
}

void ReportEditor::setBounds(const QString &name, const QRectF &bounds)
{
    const EditorItem it = require(name);
    const QRectF old = ownBounds(it);
    applyBounds(it, bounds);
    if (bounds != old)
        markChanged(nameOf(it));
}

void ReportEditor::moveToContainer(const QString &object, const QString &bandOrPage)
{
    const EditorItem it = require(object);
    if (!it.isObject())
        throw Error(QStringLiteral("\"%1\" não é um objeto: só objetos mudam de banda ou de página").arg(object));
    const EditorItem c = requireContainer(bandOrPage);
    // Moving an object to where it already is does nothing. The page is compared too, as objects
    // placed directly on two different pages both have a null band.
    if (c.band == it.band && c.page == it.page)
        return;
    // The object stays at the same spot of the page while its system changes: at (50, 105) on the
    // page, moved into a band at (40, 60), it becomes (10, 45). A band below the object would give
    // a negative position, which is accepted within the limits.
    QRectF r = pageRect(object);
    if (c.band)
        r.translate(-c.band->bounds().topLeft());
    // Checked before the object is taken out. From take until add the object is held by a local
    // pointer alone, so an error in between would destroy it.
    checkRect(r, it.object->name());
    ObjectContainer &from = it.band ? static_cast<ObjectContainer &>(*it.band) : *it.page;
    std::unique_ptr<ReportObject> taken = from.take(it.object);
    taken->setBounds(r);
    // Read before the pointer is moved into the new container, after which "taken" is empty.
    const QString name = taken->name();
    if (c.band)
        c.band->add(std::move(taken));
    else
        c.page->add(std::move(taken));
    markChanged(name);
}

// ---- removing

void ReportEditor::remove(const QString &name)
{
    const EditorItem it = require(name);
    // Copied now because the item is destroyed below and the listener still has to be told which
    // name went away.
    const QString removed = nameOf(it);
    if (it.object) {
        if (it.band)
            it.band->remove(it.object);
        else
            it.page->remove(it.object);
    } else if (it.band) {
        // The page objects in the band's strip go with it. carriedBy needs the band still in the
        // page, so this comes before removeBand, and it gives a separate list, so removing from
        // the page does not disturb the loop.
        for (ReportObject *o : carriedBy(*it.band))
            it.page->remove(o);
        for (const auto &b : it.page->bands()) {
            if (b.get() == it.band)
                continue;
            // Links to the removed band are cleared, so no other band on the page names one that
            // is gone. A band that was the child of the removed one stays on the page, no longer
            // linked to it.
            if (sameName(b->childBand(), removed))
                b->setChildBand({});
            if (sameName(b->dataBand(), removed))
                b->setDataBand({});
        }
        it.page->removeBand(it.band);
    } else {
        report_.removePage(it.page);
    }
    markChanged(removed);
}

// ---- references between bands

void ReportEditor::checkChildBand(const Band &band, const QString &child) const
{
    // An empty name is accepted, since that is how the link is undone. Otherwise the child must be
    // on the same page and already be of type Child.
    if (child.isEmpty())
        return;
    Band *c = band.page() ? band.page()->findBand(child) : nullptr;
    if (!c)
        throw Error(QStringLiteral("A página da banda \"%1\" não tem a banda \"%2\"").arg(band.name(), child));
    if (c->type() != BandType::Child)
        throw Error(QStringLiteral("A banda \"%1\" é do tipo %2; a banda filha é do tipo Child")
                        .arg(c->name(), bandTypeName(c->type())));
    // Down the chain of children: back to this band would print without end.
    const Band *at = c;
    // The walk starts at the proposed child, so a band named as its own child is caught at once.
    // With A's child B and B's child C, giving C the child A walks A, B, C and stops there with
    // the error. The step count ends the walk if the chain loops without passing through this
    // band.
    for (int steps = 0; at && steps <= band.page()->bandCount(); ++steps) {
        if (at == &band)
            throw Error(QStringLiteral("A banda \"%1\" não pode ser filha de \"%2\": uma imprimiria a outra sem fim")
                            .arg(c->name(), band.name()));
        at = at->childBand().isEmpty() ? nullptr : band.page()->findBand(at->childBand());
    }
}

void ReportEditor::checkDataBand(const Band &band, const QString &dataBand) const
{
    // Empty undoes the link, as with the child band. The target must be a data band of the same
    // page; the kind of the band that holds the reference is not looked at here, but by "applies"
    // in the table.
    if (dataBand.isEmpty())
        return;
    Band *d = band.page() ? band.page()->findBand(dataBand) : nullptr;
    if (!d)
        throw Error(QStringLiteral("A página da banda \"%1\" não tem a banda \"%2\"").arg(band.name(), dataBand));
    if (!isDataType(d->type()))
        throw Error(QStringLiteral("A banda \"%1\" é do tipo %2, não de dados").arg(d->name(), bandTypeName(d->type())));
}

// ---- properties

QList<PropertyInfo> ReportEditor::properties(const QString &name) const
{
    const EditorItem it = require(name);
    QList<PropertyInfo> out;
    // In table order, leaving out what does not apply to the item now, so the list has to be asked
    // for again after a band's Type changes.
    for (const Props::Prop &p : Props::tableOf(it))
        if (!p.applies || p.applies(it))
            out.push_back({p.name, metaTypeOf(p.type), p.choices, p.set == nullptr});
    return out;
}

QStringList ReportEditor::propertyNames(const QString &name) const
{
    QStringList out;
    for (const PropertyInfo &p : properties(name))
        out << p.name;
    return out;
}

QVariant ReportEditor::property(const QString &name, const QString &property) const
{
    const EditorItem it = require(name);
    const Props::Prop *p = Props::find(it, property);
    if (!p)
        throw Error(QStringLiteral("\"%1\" (%2) não tem a propriedade \"%3\"").arg(nameOf(it), kindNameOf(it), property));
    // Read from the item at the moment of the call, in the type properties() reports, so a
    // returned value can be handed back to setProperty.
    return p->get(it);
}

void ReportEditor::setProperty(const QString &name, const QString &property, const QVariant &value)
{
    const EditorItem it = require(name);
    const QString item = nameOf(it);
    const Props::Prop *p = Props::find(it, property);
    if (!p)
        throw Error(QStringLiteral("\"%1\" (%2) não tem a propriedade \"%3\"").arg(item, kindNameOf(it), property));
    if (!p->set)
        throw Error(QStringLiteral("A propriedade \"%1\" de \"%2\" é somente leitura").arg(p->name, item));
    // From here on the value has the property's own type and spelling, which check, the comparison
    // and the setter rely on. An int 3 given to Left becomes 3.0.
    const QVariant v = Props::convert(*p, value, item);
    if (p->check)
        p->check(*this, it, v);
    // Setting the value it already has is not a change: the setter and the listener are skipped.
    // It comes after the check, so an invalid value is reported even then.
    if (p->get(it) == v)
        return;
    p->set(*this, it, v);
    // The name is read again from the item, as the property may have been Name itself; "item"
    // would still hold the old one. If the setter throws, this line is not reached and nothing is
    // announced.
    markChanged(nameOf(it));
}

// ---- changes

void ReportEditor::markChanged(const QString &name)
{
    // The counter and the flag are updated before the listener runs, so it already finds them
    // current if it asks. The listener is optional and is called directly, within the editing
    // method, so callers should have finished their change by now.
    ++changes_;
    modified_ = true;
    if (onChange_)
        onChange_(name);
}

}
