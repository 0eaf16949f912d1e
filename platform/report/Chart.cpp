/*
 * Draws a chart from labels and values into an image and returns it as PNG bytes. The title takes
 * its strip first, and the area left is laid out for a pie with a legend, horizontal bars, or
 * vertical bars and lines, which share one branch. Lengths are scaled to the largest value, and
 * negative values count as zero in the drawing though bars and lines still print them. The type
 * names are matched through one table in both directions.
 */
#include "platform/report/Objects.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace report {

Chart::Chart(const QString &name, const QRectF &bounds) : ReportObject(name, bounds) {}

namespace {

struct NomeDoTipo {
    Chart::Type tipo;
    const char *nome;
};
constexpr NomeDoTipo kTipos[] = {
    {Chart::Type::Bar, "Barra"}, {Chart::Type::HorizontalBar, "Horizontal"}, {Chart::Type::Pie, "Pizza"}, {Chart::Type::Line, "Linha"}};

// The slices' colours, one after another.
const QColor &corDaFatia(int i)
{
    static const QColor cores[] = {QColor(0x33, 0x66, 0x99), QColor(0xCC, 0x66, 0x33), QColor(0x66, 0x99, 0x33), QColor(0x99, 0x33, 0x66),
                                   QColor(0x33, 0x99, 0x99), QColor(0xCC, 0x99, 0x33), QColor(0x66, 0x66, 0x66), QColor(0x99, 0x66, 0xCC)};
    // Eight colours in rotation: slice 8 has the colour of slice 0.
    return cores[i % 8];
}

QString numero(double v)
{
    static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    // Whole numbers, or those within 0.005 of one, lose their decimals: 12.004 shows as "12" and
    // 12.5 as "12,50".
    return br.toString(v, 'f', std::abs(v - std::round(v)) < 0.005 ? 0 : 2);
}

}

QString chartTypeName(Chart::Type t)
{
    for (const NomeDoTipo &n : kTipos)
        if (n.tipo == t)
            return QString::fromLatin1(n.nome);
    return {};
}

bool chartTypeFromName(const QString &name, Chart::Type &t)
{
    // On an unknown name t keeps its former value and the result is false.
    for (const NomeDoTipo &n : kTipos)
        if (name.compare(QLatin1String(n.nome), Qt::CaseInsensitive) == 0) {
            t = n.tipo;
            return true;
        }
    return false;
}

QByteArray drawChart(const Chart &chart, const QString &title, const QStringList &labels, const QList<double> &values, const QSize &size)
{
    // At least 16 pixels each way, so the PNG can be larger than the size asked for.
    QImage imagem(size.expandedTo(QSize(16, 16)), QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    QFont fonte(QStringLiteral("Arial"));
    // The text follows the image's height, 10 pixels at a height of 280, but never drops below 8.
    fonte.setPixelSize(std::max(8, imagem.height() / 28));
    p.setFont(fonte);
    const QFontMetricsF fm(fonte);
    QRectF area(imagem.rect());
    area.adjust(4, 4, -4, -4);
    if (!title.isEmpty()) {
        QFont negrito = fonte;
        negrito.setBold(true);
        p.setFont(negrito);
        p.drawText(QRectF(area.left(), area.top(), area.width(), fm.height() * 1.4), Qt::AlignCenter, title);
        p.setFont(fonte);
        area.setTop(area.top() + fm.height() * 1.6);
    }
    // Labels without a value, and values without a label, are left out.
    const qsizetype n = std::min(labels.size(), values.size());
    // Starts at 0, so when no value is positive it stays 0 and the tests below avoid dividing by
    // it.
    double maior = 0;
    for (qsizetype i = 0; i < n; ++i)
        maior = std::max(maior, values[i]);
    // With no data or no room the image holds just the background and any title.
    if (n == 0 || area.width() < 8 || area.height() < 8) {
        p.end();
    } else if (chart.chartType() == Chart::Type::Pie) {
        double total = 0;
        for (qsizetype i = 0; i < n; ++i)
            total += std::max(0.0, values[i]);
        // At most 55% of the width goes to the circle, which leaves the rest for the legend.
        const double lado = std::min(area.width() * 0.55, area.height());
        const QRectF circulo(area.left(), area.top() + (area.height() - lado) / 2, lado, lado);
        // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock, so this is
        // twelve o'clock; the negative spans below run clockwise. A quarter share spans 90 * 16 =
        // 1440.
        double inicio = 90 * 16;
        for (qsizetype i = 0; i < n; ++i) {
            const double parte = total > 0 ? std::max(0.0, values[i]) / total : 0;
            p.setBrush(corDaFatia(int(i)));
            p.setPen(QPen(Qt::white, 1));
            p.drawPie(circulo, int(std::lround(inicio)), -int(std::lround(parte * 360 * 16)));
            // Kept as a double and rounded only when drawn, so rounding errors don't add up from
            // slice to slice.
            inicio -= parte * 360 * 16;
            // the legend beside it
            const double y = area.top() + i * fm.height() * 1.3;
            // Only the legend line is dropped when it would pass the bottom; the remaining slices
            // are still drawn.
            if (y + fm.height() > area.bottom())
                continue;
            const QRectF marca(circulo.right() + 10, y + 2, fm.height() - 4, fm.height() - 4);
            p.drawRect(marca);
            p.setPen(Qt::black);
            p.drawText(QRectF(marca.right() + 4, y, area.right() - marca.right() - 4, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                       labels[i] + QStringLiteral(" (") + numero(parte * 100) + QStringLiteral("%)"));
        }
        p.end();
    } else if (chart.chartType() == Chart::Type::HorizontalBar) {
        double rotulos = 0;
        for (qsizetype i = 0; i < n; ++i)
            rotulos = std::max(rotulos, fm.horizontalAdvance(labels[i]));
        // Labels take at most a third of the width; longer ones are shortened with an ellipsis
        // when drawn.
        rotulos = std::min(rotulos + 6, area.width() / 3);
        // Room kept to the right of the longest bar for its number.
        const double valores = fm.horizontalAdvance(numero(maior)) + 6;
        const double altura = area.height() / double(n);
        const double largura = std::max(1.0, area.width() - rotulos - valores);
        p.setPen(Qt::black);
        p.drawLine(QPointF(area.left() + rotulos, area.top()), QPointF(area.left() + rotulos, area.bottom()));
        for (qsizetype i = 0; i < n; ++i) {
            const double y = area.top() + i * altura;
            // With a largest value of 200 and 300 pixels available, a value of 50 gives a bar of
            // 75.
            const double w = maior > 0 ? std::max(0.0, values[i]) / maior * largura : 0;
            p.setPen(Qt::black);
            p.drawText(QRectF(area.left(), y, rotulos - 4, altura), Qt::AlignRight | Qt::AlignVCenter, fm.elidedText(labels[i], Qt::ElideRight, rotulos - 4));
            p.fillRect(QRectF(area.left() + rotulos, y + altura * 0.15, w, altura * 0.7), chart.color());
            p.drawText(QRectF(area.left() + rotulos + w + 3, y, valores, altura), Qt::AlignLeft | Qt::AlignVCenter, numero(values[i]));
        }
        p.end();
    } else {
        // vertical bars or a line: the labels under the axis, the values over the bars
        const double rodape = fm.height() * 1.4, topo = fm.height() * 1.2;
        // The strip above holds the number over the tallest bar, the one below the labels. At
        // least 1 pixel of height is kept when the strips use up the area.
        const QRectF grafico(area.left(), area.top() + topo, area.width(), std::max(1.0, area.height() - rodape - topo));
        const double largura = grafico.width() / double(n);
        p.setPen(Qt::black);
        p.drawLine(grafico.bottomLeft(), grafico.bottomRight());
        QPolygonF linha;
        for (qsizetype i = 0; i < n; ++i) {
            const double x = grafico.left() + i * largura;
            const double h = maior > 0 ? std::max(0.0, values[i]) / maior * grafico.height() : 0;
            const QPointF ponto(x + largura / 2, grafico.bottom() - h);
            // Points are only collected here; the line is drawn after the loop, over the labels.
            // For bars the polygon stays empty and that step is skipped.
            if (chart.chartType() == Chart::Type::Line)
                linha << ponto;
            else
                p.fillRect(QRectF(x + largura * 0.15, grafico.bottom() - h, largura * 0.7, h), chart.color());
            p.setPen(Qt::black);
            p.drawText(QRectF(x, ponto.y() - topo, largura, topo), Qt::AlignHCenter | Qt::AlignBottom, numero(values[i]));
            p.drawText(QRectF(x, grafico.bottom() + 2, largura, rodape), Qt::AlignHCenter | Qt::AlignTop, fm.elidedText(labels[i], Qt::ElideRight, largura));
        }
        if (!linha.isEmpty()) {
            // Thickness grows with the image, 4 pixels at a height of 600, with a minimum of 1.5.
            p.setPen(QPen(chart.color(), std::max(1.5, imagem.height() / 150.0)));
            p.drawPolyline(linha);
            p.setBrush(chart.color());
            // The dots also make a chart with a single value visible, since one point draws no
            // line.
            for (const QPointF &ponto : linha)
                p.drawEllipse(ponto, 2.5, 2.5);
        }
        // Each branch ends the painter before the image is saved, so all drawing is finished by
        // then.
        p.end();
    }
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    imagem.save(&b, "PNG");
    return png;
}

}
