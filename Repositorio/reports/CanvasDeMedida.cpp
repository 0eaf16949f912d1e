/*
 * Measures text through the report engine's canvas, kept behind a private structure so that the
 * header needs no engine type.
 */
#include "Repositorio/reports/CanvasDeMedida.h"

#include "platform/report/MeasuringCanvas.h"

struct TCanvasDeMedida::Impl {
    report::MeasuringCanvas canvas;
    explicit Impl(const QFont &f) : canvas(f) {}
};

TCanvasDeMedida::TCanvasDeMedida(const QFont &fonte) : fonte_(fonte), d(std::make_unique<Impl>(fonte)) {}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
TCanvasDeMedida::~TCanvasDeMedida() = default;

void TCanvasDeMedida::DefinirFonte(const QFont &fonte)
{
    // The copy that Fonte() returns and the canvas's font change together.
    fonte_ = fonte;
    d->canvas.setFont(fonte);
}

double TCanvasDeMedida::LarguraDoTexto(const QString &texto) const
{
    return d->canvas.textWidth(texto);
}

double TCanvasDeMedida::AlturaDoTexto(const QString &texto) const
{
    return d->canvas.textHeight(texto);
}
