#pragma once
#include <QFont>
#include <QString>
#include <memory>

// Text measured as the printer measures it (the engine's fixed-resolution canvas), in the
// engine's units: the columns of generated layouts are sized on it.
class TCanvasDeMedida {
public:
    explicit TCanvasDeMedida(const QFont &fonte = QFont());
    ~TCanvasDeMedida();
    TCanvasDeMedida(const TCanvasDeMedida &) = delete;
    TCanvasDeMedida &operator=(const TCanvasDeMedida &) = delete;

    QFont Fonte() const { return fonte_; }
    void DefinirFonte(const QFont &fonte);
    double LarguraDoTexto(const QString &texto) const;
    double AlturaDoTexto(const QString &texto = QStringLiteral("X")) const;

private:
    struct Impl;
    QFont fonte_;
    std::unique_ptr<Impl> d;
};
