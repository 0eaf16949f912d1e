#include "Repositorio/reports/CanvasDeMedida.h"

#ifdef TESSELA_MOTOR_MEDIDA
#include "platform/report/MeasuringCanvas.h"

struct TCanvasDeMedida::Impl {
    report::MeasuringCanvas canvas;
    explicit Impl(const QFont &f) : canvas(f) {}
    double largura(const QString &t) const { return canvas.textWidth(t); }
    double altura(const QString &t) const { return canvas.textHeight(t); }
};
#else
#include "platform/report/Units.h"

#include <QFontMetricsF>
#include <QImage>

// The engine's canvas measures on a fixed 600 dpi device; until it is built, the same here.
struct TCanvasDeMedida::Impl {
    static constexpr int kResolucao = 600;
    QImage dispositivo{1, 1, QImage::Format_Mono};
    std::unique_ptr<QFontMetricsF> metricas;
    explicit Impl(const QFont &f)
    {
        const int dpm = int(kResolucao / 0.0254 + 0.5);
        dispositivo.setDotsPerMeterX(dpm);
        dispositivo.setDotsPerMeterY(dpm);
        metricas = std::make_unique<QFontMetricsF>(f, &dispositivo);
    }
    double unidades(double pontos) const { return pontos * report::kUnitsPerInch / kResolucao; }
    double largura(const QString &t) const
    {
        double w = 0;
        for (const QString &linha : t.split(u'\n'))
            w = std::max(w, metricas->horizontalAdvance(linha));
        return unidades(w);
    }
    double altura(const QString &t) const
    {
        return unidades(metricas->height()) * std::max<qsizetype>(1, t.split(u'\n').size());
    }
};
#endif

TCanvasDeMedida::TCanvasDeMedida(const QFont &fonte) : fonte_(fonte), d(std::make_unique<Impl>(fonte)) {}

TCanvasDeMedida::~TCanvasDeMedida() = default;

void TCanvasDeMedida::DefinirFonte(const QFont &fonte)
{
    fonte_ = fonte;
    d = std::make_unique<Impl>(fonte);
}

double TCanvasDeMedida::LarguraDoTexto(const QString &texto) const
{
    return d->largura(texto);
}

double TCanvasDeMedida::AlturaDoTexto(const QString &texto) const
{
    return d->altura(texto);
}
