/*
 * Builds prepared items, pages and a two-page report by hand, with no layout run, so tests know
 * the exact coordinates they check. Text items and blank A4 pages come from small helpers, which
 * the sample report combines with a framed box.
 */
#pragma once
#include "platform/report/MeasuringCanvas.h"
#include "platform/report/Prepared.h"

#include <QFile>

namespace outputs {

inline QFont font(double points, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

inline report::PreparedItem text(const QString &name, const QRectF &rect, const QString &value,
                                 Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop)
{
    report::PreparedItem it;
    it.kind = report::PreparedItem::Kind::Text;
    it.name = name;
    it.rect = rect;
    // An empty value still gives one empty line.
    it.lines = value.split(u'\n');
    it.font = font(10);
    it.alignment = alignment;
    // Measured from the 10-point font, so a caller that replaces the font afterwards keeps this
    // height unless it resets it too.
    it.lineHeight = report::MeasuringCanvas(it.font).lineHeight();
    return it;
}

inline report::PreparedPage a4(report::Orientation o = report::Orientation::Portrait)
{
    report::PreparedPage p;
    // 3.6 units per millimetre: 210 x 297 mm gives 756 x 1069.2.
    p.size = o == report::Orientation::Portrait ? QSizeF(756, 1069.2) : QSizeF(1069.2, 756);
    p.orientation = o;
    return p;
}

// Two pages: a header row and a record on the first, a total and an awkward text on the
// second; a framed box on the first for the drawing checks.
inline report::PreparedReport listing()
{
    using namespace report;
    PreparedReport r;
    r.title = QStringLiteral("Vendas");
    PreparedPage p1 = a4();
    p1.items.push_back(text("cabNome", QRectF(36, 36, 100, 18), "Nome"));
    p1.items.push_back(text("cabValor", QRectF(200, 36, 80, 18), "Valor", Qt::AlignRight | Qt::AlignTop));
    p1.items.push_back(text("detNome", QRectF(36, 60, 100, 18), "Ana"));
    // Its top is 0.4 units below its neighbour's at 60, so exact comparison would split this row.
    p1.items.push_back(text("detValor", QRectF(200, 60.4, 80, 18), "1.234,50", Qt::AlignRight | Qt::AlignTop));
    PreparedItem box;
    box.kind = PreparedItem::Kind::Text;
    box.name = "caixa";
    box.rect = QRectF(300, 300, 200, 100);
    box.frame.sides = Frame::All;
    box.frame.width = 3.6;
    p1.items.push_back(box);
    PreparedPage p2 = a4();
    p2.items.push_back(text("sumValor", QRectF(200, 36, 80, 18), "1.234,50", Qt::AlignRight | Qt::AlignTop));
    // Added after the value to its right, so item order differs from reading order.
    p2.items.push_back(text("rotulo", QRectF(36, 36, 100, 18), "Total", Qt::AlignLeft | Qt::AlignTop));
    p2.items.push_back(text("obs", QRectF(36, 60, 300, 36), "Ação; \"já\"\nfim"));
    r.pages = {p1, p2};
    return r;
}

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads the same as an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}
