#include "platform/ui/Properties.h"

#include "platform/ui/ClassName.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TabSheet.h"
#include "platform/ui/Tag.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTextEdit>
#include <QWidget>
#include <functional>
#include <vector>

namespace ui {

PropertyValueError::PropertyValueError(const QString &property, const QString &value)
    : std::runtime_error(QStringLiteral("'%1' is not a valid value for %2").arg(value, property).toStdString()),
      property_(property), value_(value)
{
}

namespace {

constexpr const char *ColorName = "_ui_colorName";
constexpr const char *FontColorName = "_ui_fontColorName";
constexpr const char *PanelCaption = "_ui_caption";

QString propBool(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

bool propReadBool(const QString &text)
{
    return text == u"true";
}

int propReadInt(const QString &name, const QString &text)
{
    const QString t = text.trimmed();
    bool ok = false;
    int v = 0;
    if (t.startsWith(u'$'))
        v = t.mid(1).toInt(&ok, 16);
    else
        v = t.toInt(&ok, 10);
    if (!ok)
        throw PropertyValueError(name, text);
    return v;
}

int propReadSize(const QString &name, const QString &text)
{
    const int v = propReadInt(name, text);
    if (v < 0)
        throw PropertyValueError(name, text);
    return v;
}

// "[akLeft, akTop]" → the members, each checked against `known`.
QStringList propReadSet(const QString &name, const QString &text, const QStringList &known)
{
    const QString t = text.trimmed();
    if (!t.startsWith(u'[') || !t.endsWith(u']'))
        throw PropertyValueError(name, text);
    QStringList members;
    for (const QString &part : t.mid(1, t.size() - 2).split(u',', Qt::SkipEmptyParts)) {
        const QString m = part.trimmed();
        const auto it = std::find_if(known.begin(), known.end(),
                                     [&](const QString &k) { return k.compare(m, Qt::CaseInsensitive) == 0; });
        if (it == known.end())
            throw PropertyValueError(name, text);
        members.append(*it);
    }
    return members;
}

const QStringList &propAnchorNames()
{
    static const QStringList names{QStringLiteral("akLeft"), QStringLiteral("akTop"), QStringLiteral("akRight"),
                                   QStringLiteral("akBottom")};
    return names;
}

Anchor propAnchorAt(int i)
{
    static const Anchor a[] = {akLeft, akTop, akRight, akBottom};
    return a[i];
}

const QStringList &propAlignNames()
{
    static const QStringList names{QStringLiteral("alNone"), QStringLiteral("alTop"), QStringLiteral("alBottom"),
                                   QStringLiteral("alLeft"), QStringLiteral("alRight"), QStringLiteral("alClient")};
    return names;
}

const QStringList &propFontStyles()
{
    static const QStringList names{QStringLiteral("fsBold"), QStringLiteral("fsItalic"), QStringLiteral("fsUnderline"),
                                   QStringLiteral("fsStrikeOut")};
    return names;
}

struct NamedColor {
    const char *name;
    QRgb rgb;   // 0 with a role: a system colour
    int role;   // QPalette::ColorRole, -1 for a fixed colour
};

const std::vector<NamedColor> &propColors()
{
    static const std::vector<NamedColor> colors{
        {"clBlack", qRgb(0, 0, 0), -1},        {"clMaroon", qRgb(128, 0, 0), -1},
        {"clGreen", qRgb(0, 128, 0), -1},      {"clOlive", qRgb(128, 128, 0), -1},
        {"clNavy", qRgb(0, 0, 128), -1},       {"clPurple", qRgb(128, 0, 128), -1},
        {"clTeal", qRgb(0, 128, 128), -1},     {"clGray", qRgb(128, 128, 128), -1},
        {"clSilver", qRgb(192, 192, 192), -1}, {"clRed", qRgb(255, 0, 0), -1},
        {"clLime", qRgb(0, 255, 0), -1},       {"clYellow", qRgb(255, 255, 0), -1},
        {"clBlue", qRgb(0, 0, 255), -1},       {"clFuchsia", qRgb(255, 0, 255), -1},
        {"clAqua", qRgb(0, 255, 255), -1},     {"clWhite", qRgb(255, 255, 255), -1},
        {"clBtnFace", 0, QPalette::Window},    {"clWindow", 0, QPalette::Base},
        {"clWindowText", 0, QPalette::WindowText}, {"clBtnText", 0, QPalette::ButtonText},
        {"clHighlight", 0, QPalette::Highlight},   {"clHighlightText", 0, QPalette::HighlightedText},
        {"clInfoBk", 0, QPalette::ToolTipBase},    {"clInfoText", 0, QPalette::ToolTipText},
        {"clGrayText", 0, QPalette::PlaceholderText},
    };
    return colors;
}

// A colour text: a name, "$00BBGGRR" or a decimal of the same; the name when there is one.
std::pair<QColor, QString> propReadColor(const QString &name, const QString &text)
{
    const QString t = text.trimmed();
    for (const NamedColor &c : propColors())
        if (t.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) {
            const QColor color = c.role >= 0 ? QApplication::palette().color(QPalette::ColorRole(c.role)) : QColor(c.rgb);
            return {color, QString::fromLatin1(c.name)};
        }
    bool ok = false;
    const qlonglong v = t.startsWith(u'$') ? t.mid(1).toLongLong(&ok, 16) : t.toLongLong(&ok, 10);
    if (!ok || v < 0 || v > 0x00FFFFFF)
        throw PropertyValueError(name, text);
    return {QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)), QString()};
}

QString propColorText(const QColor &color)
{
    for (const NamedColor &c : propColors())
        if (c.role < 0 && QColor(c.rgb) == color)
            return QString::fromLatin1(c.name);
    const unsigned v = unsigned(color.red()) | unsigned(color.green()) << 8 | unsigned(color.blue()) << 16;
    return QStringLiteral("$%1").arg(v, 8, 16, QLatin1Char('0')).toUpper();
}

QString propColorOf(const QWidget *w, QPalette::ColorRole role, const char *stored)
{
    const QVariant name = w->property(stored);
    if (name.isValid())
        return name.toString();
    const QColor c = w->palette().color(role);
    if (c == QApplication::palette().color(role))
        switch (role) {
        case QPalette::Window:
        case QPalette::Button:
            return QStringLiteral("clBtnFace");
        case QPalette::Base:
            return QStringLiteral("clWindow");
        case QPalette::WindowText:
        case QPalette::Text:
            return QStringLiteral("clWindowText");
        case QPalette::ButtonText:
            return QStringLiteral("clBtnText");
        default:
            break;
        }
    return propColorText(c);
}

void propSetColor(QWidget *w, QPalette::ColorRole role, const char *stored, const QString &name, const QString &text)
{
    const auto [color, known] = propReadColor(name, text);
    QPalette p = w->palette();
    p.setColor(role, color);
    if (role == QPalette::WindowText)
        p.setColor(QPalette::Text, color);
    w->setPalette(p);
    if (role == w->backgroundRole())
        w->setAutoFillBackground(true);
    w->setProperty(stored, known.isEmpty() ? QVariant() : QVariant(known));
}

bool propHasCaption(const QWidget *w)
{
    if (qobject_cast<const QLabel *>(w) || qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QGroupBox *>(w)
        || qobject_cast<const TabSheet *>(w) || w->isWindow())
        return true;
    return isVclClass(w, QStringLiteral("TPanel"));
}

QString propCaption(const QWidget *w)
{
    if (auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->text();
    if (auto *g = qobject_cast<const QGroupBox *>(w))
        return g->title();
    if (auto *t = qobject_cast<const TabSheet *>(w))
        return t->caption();
    if (w->isWindow())
        return w->windowTitle();
    return w->property(PanelCaption).toString();
}

void propSetCaption(QWidget *w, const QString &v)
{
    if (auto *l = qobject_cast<QLabel *>(w))
        l->setText(v);
    else if (auto *b = qobject_cast<QAbstractButton *>(w))
        b->setText(v);
    else if (auto *g = qobject_cast<QGroupBox *>(w))
        g->setTitle(v);
    else if (auto *t = qobject_cast<TabSheet *>(w))
        t->setCaption(v);
    else if (w->isWindow())
        w->setWindowTitle(v);
    else
        w->setProperty(PanelCaption, v);
}

bool propHasText(const QWidget *w)
{
    // A masked box's text is a secret being typed; no stored property list carries it.
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->echoMode() == QLineEdit::Normal;
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w)
           || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w);
}

QString propText(const QWidget *w)
{
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return c->currentText();
    if (auto *p = qobject_cast<const QPlainTextEdit *>(w))
        return p->toPlainText();
    if (auto *t = qobject_cast<const QTextEdit *>(w))
        return t->toPlainText();
    return {};
}

void propSetText(QWidget *w, const QString &v)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(v);
    else if (auto *c = qobject_cast<QComboBox *>(w)) {
        if (c->isEditable())
            c->setEditText(v);
        else
            c->setCurrentText(v);
    } else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        p->setPlainText(v);
    else if (auto *t = qobject_cast<QTextEdit *>(w))
        t->setPlainText(v);
}

// A Qt property the class declares (not a dynamic one).
int propDeclared(const QWidget *w, const char *qtName)
{
    return w->metaObject()->indexOfProperty(qtName);
}

bool propHasReadOnly(const QWidget *w)
{
    return propDeclared(w, "readOnly") >= 0 || qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QComboBox *>(w);
}

bool propReadOnly(const QWidget *w)
{
    if (auto *v = qobject_cast<const QAbstractItemView *>(w); v && propDeclared(w, "readOnly") < 0)
        return v->editTriggers() == QAbstractItemView::NoEditTriggers;
    return w->property("readOnly").toBool();
}

void propSetReadOnly(QWidget *w, bool on)
{
    if (propDeclared(w, "readOnly") >= 0) {
        w->setProperty("readOnly", on);
    } else if (auto *v = qobject_cast<QAbstractItemView *>(w)) {
        v->setEditTriggers(on ? QAbstractItemView::NoEditTriggers
                              : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                    | QAbstractItemView::AnyKeyPressed);
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        // A combo box's own list stays; its typed text cannot change.
        w->setProperty("readOnly", on);
        if (c->lineEdit())
            c->lineEdit()->setReadOnly(on);
    }
}

struct PropDef {
    QString name;
    std::function<bool(const QWidget *)> has;
    std::function<QString(const QWidget *)> read;
    std::function<void(QWidget *, const QString &name, const QString &value)> write;
};

bool propAlways(const QWidget *) { return true; }

std::vector<PropDef> propTable()
{
    std::vector<PropDef> t;
    auto add = [&](const QString &name, auto has, auto read, auto write) { t.push_back(PropDef{name, has, read, write}); };
    auto geometry = [&](const char *name, int (QRect::*get)() const, void (*set)(QWidget *, int)) {
        add(QString::fromLatin1(name), propAlways, [get](const QWidget *w) { return QString::number((bounds(w).*get)()); },
            [set](QWidget *w, const QString &n, const QString &v) { set(w, propReadInt(n, v)); });
    };
    add(QStringLiteral("Name"), propAlways, [](const QWidget *w) { return w->objectName(); },
        [](QWidget *w, const QString &n, const QString &v) {
            auto letter = [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; };
            bool ok = v.isEmpty() || letter(v[0]);
            for (QChar c : v)
                ok = ok && (letter(c) || (c >= u'0' && c <= u'9'));
            if (!ok)
                throw PropertyValueError(n, v);
            w->setObjectName(v);
        });
    geometry("Left", &QRect::x, &setLeft);
    geometry("Top", &QRect::y, &setTop);
    geometry("Width", &QRect::width, &setWidth);
    geometry("Height", &QRect::height, &setHeight);
    add(QStringLiteral("Align"), propAlways, [](const QWidget *w) { return propAlignNames().at(int(align(w))); },
        [](QWidget *w, const QString &n, const QString &v) {
            const QString t = v.trimmed();
            for (int i = 0; i < propAlignNames().size(); ++i)
                if (propAlignNames().at(i).compare(t, Qt::CaseInsensitive) == 0) {
                    setAlign(w, Align(i));
                    return;
                }
            throw PropertyValueError(n, v);
        });
    add(QStringLiteral("Anchors"), propAlways,
        [](const QWidget *w) {
            QStringList members;
            for (int i = 0; i < 4; ++i)
                if (anchors(w) & propAnchorAt(i))
                    members.append(propAnchorNames().at(i));
            return u'[' + members.join(u',') + u']';
        },
        [](QWidget *w, const QString &n, const QString &v) {
            Anchors a;
            for (const QString &m : propReadSet(n, v, propAnchorNames()))
                a |= propAnchorAt(int(propAnchorNames().indexOf(m)));
            setAnchors(w, a);
        });
    for (int i = 0; i < 4; ++i) {
        const Anchor side = propAnchorAt(i);
        add(QStringLiteral("Anchors.") + propAnchorNames().at(i), propAlways,
            [side](const QWidget *w) { return propBool(anchors(w) & side); },
            [side](QWidget *w, const QString &, const QString &v) {
                Anchors a = anchors(w);
                a.setFlag(side, propReadBool(v));
                setAnchors(w, a);
            });
    }
    struct Limit {
        const char *name;
        int Constraints::*member;
    };
    for (const Limit &l : {Limit{"Constraints.MaxHeight", &Constraints::maxHeight}, Limit{"Constraints.MaxWidth", &Constraints::maxWidth},
                           Limit{"Constraints.MinHeight", &Constraints::minHeight}, Limit{"Constraints.MinWidth", &Constraints::minWidth}}) {
        const auto member = l.member;
        add(QString::fromLatin1(l.name), propAlways, [member](const QWidget *w) { return QString::number(constraints(w).*member); },
            [member](QWidget *w, const QString &n, const QString &v) {
                Constraints c = constraints(w);
                c.*member = propReadSize(n, v);
                setConstraints(w, c);
            });
    }
    add(QStringLiteral("Visible"), propAlways, [](const QWidget *w) { return propBool(isControlVisible(w)); },
        [](QWidget *w, const QString &, const QString &v) { setControlVisible(w, propReadBool(v)); });
    add(QStringLiteral("Enabled"), propAlways, [](const QWidget *w) { return propBool(!w->testAttribute(Qt::WA_ForceDisabled)); },
        [](QWidget *w, const QString &, const QString &v) { w->setEnabled(propReadBool(v)); });
    add(QStringLiteral("Caption"), propHasCaption, propCaption, [](QWidget *w, const QString &, const QString &v) { propSetCaption(w, v); });
    add(QStringLiteral("Text"), propHasText, propText, [](QWidget *w, const QString &, const QString &v) { propSetText(w, v); });
    add(QStringLiteral("Hint"), propAlways, [](const QWidget *w) { return w->toolTip(); },
        [](QWidget *w, const QString &, const QString &v) { w->setToolTip(v); });
    add(QStringLiteral("Color"), propAlways, [](const QWidget *w) { return propColorOf(w, w->backgroundRole(), ColorName); },
        [](QWidget *w, const QString &n, const QString &v) { propSetColor(w, w->backgroundRole(), ColorName, n, v); });
    add(QStringLiteral("Font.Name"), propAlways, [](const QWidget *w) { return w->font().family(); },
        [](QWidget *w, const QString &, const QString &v) {
            QFont f = w->font();
            f.setFamily(v);
            w->setFont(f);
        });
    add(QStringLiteral("Font.Size"), propAlways, [](const QWidget *w) { return QString::number(w->font().pointSize()); },
        [](QWidget *w, const QString &n, const QString &v) {
            const int size = propReadInt(n, v);
            if (size <= 0)
                throw PropertyValueError(n, v);
            QFont f = w->font();
            f.setPointSize(size);
            w->setFont(f);
        });
    add(QStringLiteral("Font.Style"), propAlways,
        [](const QWidget *w) {
            const QFont f = w->font();
            QStringList m;
            if (f.bold())
                m.append(propFontStyles().at(0));
            if (f.italic())
                m.append(propFontStyles().at(1));
            if (f.underline())
                m.append(propFontStyles().at(2));
            if (f.strikeOut())
                m.append(propFontStyles().at(3));
            return u'[' + m.join(u',') + u']';
        },
        [](QWidget *w, const QString &n, const QString &v) {
            const QStringList m = propReadSet(n, v, propFontStyles());
            QFont f = w->font();
            f.setBold(m.contains(propFontStyles().at(0)));
            f.setItalic(m.contains(propFontStyles().at(1)));
            f.setUnderline(m.contains(propFontStyles().at(2)));
            f.setStrikeOut(m.contains(propFontStyles().at(3)));
            w->setFont(f);
        });
    add(QStringLiteral("Font.Color"), propAlways, [](const QWidget *w) { return propColorOf(w, w->foregroundRole(), FontColorName); },
        [](QWidget *w, const QString &n, const QString &v) { propSetColor(w, QPalette::WindowText, FontColorName, n, v); });
    add(QStringLiteral("TabOrder"), isWindowedControl, [](const QWidget *w) { return QString::number(tabOrder(w)); },
        [](QWidget *w, const QString &n, const QString &v) { setTabOrder(w, propReadInt(n, v)); });
    add(QStringLiteral("TabStop"), isWindowedControl, [](const QWidget *w) { return propBool(w->focusPolicy() & Qt::TabFocus); },
        [](QWidget *w, const QString &, const QString &v) {
            const bool on = propReadBool(v);
            if (on)
                w->setFocusPolicy(Qt::FocusPolicy(w->focusPolicy() | Qt::TabFocus | Qt::ClickFocus));
            else
                w->setFocusPolicy(Qt::FocusPolicy(w->focusPolicy() & ~Qt::TabFocus));
        });
    add(QStringLiteral("ReadOnly"), propHasReadOnly, [](const QWidget *w) { return propBool(propReadOnly(w)); },
        [](QWidget *w, const QString &, const QString &v) { propSetReadOnly(w, propReadBool(v)); });
    add(QStringLiteral("Tag"), propAlways, [](const QWidget *w) { return QString::number(tag(w)); },
        [](QWidget *w, const QString &n, const QString &v) { setTag(w, propReadInt(n, v)); });
    auto isSheet = [](const QWidget *w) { return qobject_cast<const TabSheet *>(w) != nullptr; };
    add(QStringLiteral("TabVisible"), isSheet, [](const QWidget *w) { return propBool(static_cast<const TabSheet *>(w)->tabVisible()); },
        [](QWidget *w, const QString &, const QString &v) { static_cast<TabSheet *>(w)->setTabVisible(propReadBool(v)); });
    add(QStringLiteral("PageIndex"), isSheet, [](const QWidget *w) { return QString::number(static_cast<const TabSheet *>(w)->pageIndex()); },
        [](QWidget *w, const QString &n, const QString &v) { static_cast<TabSheet *>(w)->setPageIndex(propReadInt(n, v)); });
    add(QStringLiteral("ActivePageIndex"), [](const QWidget *w) { return qobject_cast<const QTabWidget *>(w) != nullptr; },
        [](const QWidget *w) { return QString::number(static_cast<const QTabWidget *>(w)->currentIndex()); },
        [](QWidget *w, const QString &n, const QString &v) { static_cast<QTabWidget *>(w)->setCurrentIndex(propReadInt(n, v)); });
    return t;
}

const std::vector<PropDef> &propDefs()
{
    static const std::vector<PropDef> defs = propTable();
    return defs;
}

// One of our names, whether or not the control's class has it.
bool propOurs(const QString &name);

const PropDef *propFind(const QWidget *w, const QString &name)
{
    static const QHash<QString, std::size_t> byName = [] {
        QHash<QString, std::size_t> h;
        for (std::size_t i = 0; i < propDefs().size(); ++i)
            h.insert(propDefs()[i].name.toLower(), i);
        return h;
    }();
    const auto it = byName.constFind(name.toLower());
    if (it == byName.constEnd())
        return nullptr;
    const PropDef &d = propDefs()[*it];
    return d.has(w) ? &d : nullptr;
}

// "AutoDropDown" → autoDropDown, a Qt property the class declares.
bool propOurs(const QString &name)
{
    for (const PropDef &d : propDefs())
        if (d.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QMetaProperty propQt(const QWidget *w, const QString &name)
{
    if (name.isEmpty() || name.contains(u'.') || propOurs(name))
        return {};
    const QByteArray qtName = (name.left(1).toLower() + name.mid(1)).toLatin1();
    const int i = w->metaObject()->indexOfProperty(qtName.constData());
    if (i < 0)
        return {};
    const QMetaProperty p = w->metaObject()->property(i);
    const int type = p.metaType().id();
    if (type != QMetaType::Bool && type != QMetaType::Int && type != QMetaType::QString)
        return {};
    return p;
}

const QStringList &propTopLevelInspector()
{
    static const QStringList names{QStringLiteral("AutoDropDown"), QStringLiteral("ShowMatchText"), QStringLiteral("Hint"),
                                   QStringLiteral("Stretch")};
    return names;
}

QHash<const QWidget *, QList<QPointer<QWidget>>> &tabLists()
{
    static QHash<const QWidget *, QList<QPointer<QWidget>>> lists;
    return lists;
}

QObject &tabListKeeper()
{
    static QObject keeper;
    return keeper;
}

// The parent's windowed controls in tab order: the order set so far, then the others in
// control order.
QList<QWidget *> tabListOf(QWidget *parent)
{
    const QList<QWidget *> all = controls(parent);
    QList<QWidget *> list;
    auto &stored = tabLists();
    if (!stored.contains(parent))
        QObject::connect(parent, &QObject::destroyed, &tabListKeeper(), [parent] { tabLists().remove(parent); });
    for (const QPointer<QWidget> &w : stored.value(parent))
        if (w && all.contains(w.data()) && isWindowedControl(w))
            list.append(w);
    for (QWidget *w : all)
        if (isWindowedControl(w) && !list.contains(w))
            list.append(w);
    return list;
}

}

std::optional<QString> readProperty(const QWidget *control, const QString &name)
{
    if (const PropDef *d = propFind(control, name))
        return d->read(control);
    const QMetaProperty p = propQt(control, name);
    if (!p.isValid())
        return std::nullopt;
    const QVariant v = p.read(control);
    if (p.metaType().id() == QMetaType::Bool)
        return propBool(v.toBool());
    return v.toString();
}

bool writeProperty(QWidget *control, const QString &name, const QString &value)
{
    if (const PropDef *d = propFind(control, name)) {
        d->write(control, name, value);
        return true;
    }
    QMetaProperty p = propQt(control, name);
    if (!p.isValid() || !p.isWritable())
        return false;
    switch (p.metaType().id()) {
    case QMetaType::Bool:
        p.write(control, propReadBool(value));
        break;
    case QMetaType::Int:
        p.write(control, propReadInt(name, value));
        break;
    default:
        p.write(control, value);
        break;
    }
    return true;
}

bool hasProperty(const QWidget *control, const QString &name)
{
    return propFind(control, name) || propQt(control, name).isValid();
}

QStringList propertyNames(const QWidget *control)
{
    QStringList names;
    for (const PropDef &d : propDefs())
        if (d.has(control))
            names.append(d.name);
    for (const QString &extra : propTopLevelInspector())
        if (!names.contains(extra) && propQt(control, extra).isValid())
            names.append(extra);
    return names;
}

QStringList inspectorProperties(const QWidget *control)
{
    QStringList names{QStringLiteral("Visible"), QStringLiteral("Left"), QStringLiteral("Top"), QStringLiteral("Width"),
                      QStringLiteral("Height")};
    if (hasProperty(control, QStringLiteral("Caption")))
        names.append(QStringLiteral("Caption"));
    for (const QString &a : propAnchorNames())
        names.append(QStringLiteral("Anchors.") + a);
    for (const char *c : {"MaxHeight", "MaxWidth", "MinHeight", "MinWidth"})
        names.append(QStringLiteral("Constraints.") + QLatin1String(c));
    for (const QString &extra : propTopLevelInspector())
        if (hasProperty(control, extra))
            names.append(extra);
    return names;
}

QStringList inspectorLines(const QWidget *control)
{
    QStringList lines;
    for (const QString &name : inspectorProperties(control))
        lines.append(name + u'=' + readProperty(control, name).value_or(QString()));
    return lines;
}

bool isWindowedControl(const QWidget *control)
{
    static const QStringList graphic{QStringLiteral("TLabel"), QStringLiteral("TSpeedButton"), QStringLiteral("TSplitter"),
                                     QStringLiteral("TBevel"), QStringLiteral("TImage"), QStringLiteral("TShape"),
                                     QStringLiteral("TPaintBox")};
    return control && !control->isWindow() && !graphic.contains(vclClassName(control));
}

int tabOrder(const QWidget *control)
{
    QWidget *parent = parentControl(control);
    if (!parent || !isWindowedControl(control))
        return -1;
    return int(tabListOf(parent).indexOf(const_cast<QWidget *>(control)));
}

void setTabOrder(QWidget *control, int order)
{
    QWidget *parent = parentControl(control);
    if (!parent || !isWindowedControl(control))
        return;
    QList<QWidget *> list = tabListOf(parent);
    list.removeOne(control);
    list.insert(std::clamp<qsizetype>(order, 0, list.size()), control);
    QList<QPointer<QWidget>> kept;
    for (QWidget *w : list)
        kept.append(w);
    tabLists().insert(parent, kept);
    // Qt leaves the chain as it is when the first widget is the last of its window; a bar
    // at the end for the time of the calls keeps every widget before another.
    QWidget end(clientWidget(parent));
    end.setFocusPolicy(Qt::TabFocus);
    for (qsizetype i = 1; i < list.size(); ++i)
        QWidget::setTabOrder(list[i - 1], list[i]);
}

}
