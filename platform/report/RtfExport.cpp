#include "platform/report/FileExports.h"
#include "platform/report/Prepared.h"
#include "platform/report/TextBlock_p.h"


namespace report {

namespace {

constexpr double kTwipsPerUnit = 1440.0 / kUnitsPerInch;

int twips(double units)
{
    return qRound(units * kTwipsPerUnit);
}

QString rtfText(const QString &text)
{
    QString out;
    for (QChar c : text) {
        const ushort u = c.unicode();
        if (c == u'\\' || c == u'{' || c == u'}')
            out += u'\\' + QString(c);
        else if (u == '\t')
            out += QStringLiteral("\\tab ");
        else if (u < 0x20)
            continue;
        else if (u < 0x80)
            out += c;
        else
            out += QStringLiteral("\\u%1?").arg(qint16(u)); // RTF takes a signed 16-bit code
    }
    return out;
}

// The font and colour tables, filled as items ask for them.
struct Tables {
    QStringList fonts;
    QList<QColor> colors{QColor(Qt::black)};
    int font(const QString &family)
    {
        qsizetype i = fonts.indexOf(family);
        if (i < 0) {
            i = fonts.size();
            fonts << family;
        }
        return int(i);
    }
    int color(const QColor &c)
    {
        qsizetype i = colors.indexOf(c.rgb());
        if (i < 0) {
            i = colors.size();
            colors << QColor(c.rgb());
        }
        return int(i) + 1; // entry 0 is the automatic colour
    }
};

QString borders(const Frame &f, Tables &tables)
{
    if (f.sides == Frame::None)
        return {};
    const QString line = QStringLiteral("\\brdrs\\brdrw%1\\brdrcf%2").arg(std::clamp(twips(f.width), 1, 75)).arg(tables.color(f.color));
    QString out;
    if (f.sides & Frame::Top) out += QStringLiteral("\\brdrt") + line;
    if (f.sides & Frame::Left) out += QStringLiteral("\\brdrl") + line;
    if (f.sides & Frame::Bottom) out += QStringLiteral("\\brdrb") + line;
    if (f.sides & Frame::Right) out += QStringLiteral("\\brdrr") + line;
    return out;
}

QString textFrame(const PreparedItem &item, Tables &tables)
{
    const double lineHeight = fileLineHeight(item);
    const double offset = textBlockOffset(item, lineHeight);
    const QRectF &r = item.rect;
    QString out = QStringLiteral("{\\pard\\pvpg\\phpg\\posx%1\\posy%2\\absw%3\\absh-%4")
                      .arg(twips(r.left())).arg(twips(r.top())).arg(twips(r.width())).arg(twips(r.height()));
    out += QStringLiteral("\\li%1\\ri%1\\sb%2\\sl-%3\\slmult0").arg(twips(item.padding)).arg(twips(std::max(0.0, item.padding + offset))).arg(twips(lineHeight));
    if (item.alignment & Qt::AlignRight)
        out += QStringLiteral("\\qr");
    else if (item.alignment & Qt::AlignHCenter)
        out += QStringLiteral("\\qc");
    else
        out += QStringLiteral("\\ql");
    if (item.fill.isValid())
        out += QStringLiteral("\\cbpat%1").arg(tables.color(item.fill));
    out += borders(item.frame, tables);
    const double points = fontPoints(item.font);
    out += QStringLiteral("\\f%1\\fs%2\\cf%3").arg(tables.font(item.font.family())).arg(qRound(points * 2)).arg(tables.color(item.textColor.isValid() ? item.textColor : QColor(Qt::black)));
    if (item.font.bold()) out += QStringLiteral("\\b");
    if (item.font.italic()) out += QStringLiteral("\\i");
    if (item.font.underline()) out += QStringLiteral("\\ul");
    if (item.font.strikeOut()) out += QStringLiteral("\\strike");
    QStringList lines;
    for (const QString &line : item.lines)
        lines << rtfText(line);
    out += u' ' + lines.join(QStringLiteral("\\line ")) + QStringLiteral("\\par}\n");
    return out;
}

}

QByteArray rtfBytes(const PreparedReport &report)
{
    Tables tables;
    QString body;
    for (size_t p = 0; p < report.pages.size(); ++p) {
        const PreparedPage &page = report.pages[p];
        if (p > 0)
            body += QStringLiteral("\\sect");
        body += QStringLiteral("\\sectd\\pgwsxn%1\\pghsxn%2\\marglsxn0\\margrsxn0\\margtsxn0\\margbsxn0%3\n")
                    .arg(twips(page.size.width()))
                    .arg(twips(page.size.height()))
                    .arg(page.orientation == Orientation::Landscape ? QStringLiteral("\\lndscpsxn") : QString());
        for (const PreparedItem &item : page.items)
            if (item.kind == PreparedItem::Kind::Text)
                body += textFrame(item, tables);
    }
    if (tables.fonts.isEmpty())
        tables.fonts << QStringLiteral("Arial");
    QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0\n{\\fonttbl");
    for (qsizetype i = 0; i < tables.fonts.size(); ++i)
        out += QStringLiteral("{\\f%1\\fnil %2;}").arg(i).arg(rtfText(tables.fonts[i]));
    out += QStringLiteral("}\n{\\colortbl;");
    for (const QColor &c : tables.colors)
        out += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
    out += QStringLiteral("}\n");
    if (!report.pages.empty())
        out += QStringLiteral("\\paperw%1\\paperh%2\\margl0\\margr0\\margt0\\margb0\n")
                   .arg(twips(report.pages.front().size.width()))
                   .arg(twips(report.pages.front().size.height()));
    out += body + QStringLiteral("}\n");
    return out.toLatin1(); // only ASCII is left after escaping
}

void exportRtf(const PreparedReport &report, const QString &path)
{
    writeExportFile(path, rtfBytes(report));
}

}
