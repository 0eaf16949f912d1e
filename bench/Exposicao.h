#pragma once
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <functional>

// The start figures end when the window is on the screen: its expose event handled, which
// paints it. What the window leaves for after that (a timer it starts on showing) belongs to
// the time after the start, so `aoExpor` runs right there, before any later event, and
// MostrarAteExpor goes on running events only to return. false when the window did not show
// within 5 s.
class TFiltroDaExposicao : public QObject {
public:
    TFiltroDaExposicao(QWidget &janela, std::function<void()> aoExpor) : janela_(janela), aoExpor_(std::move(aoExpor)) {}
    bool exposta = false;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (exposta || dentro_ || evento->type() != QEvent::Expose || objeto != janela_.windowHandle())
            return false;
        // delivered here, so that its painting is counted before the clock stops
        dentro_ = true;
        objeto->event(evento);
        dentro_ = false;
        if (janela_.windowHandle()->isExposed()) {
            exposta = true;
            aoExpor_();
        }
        return true;
    }

private:
    QWidget &janela_;
    std::function<void()> aoExpor_;
    bool dentro_ = false;
};

inline bool MostrarAteExpor(QWidget &janela, std::function<void()> aoExpor)
{
    TFiltroDaExposicao filtro(janela, std::move(aoExpor));
    qApp->installEventFilter(&filtro);
    janela.show();
    QElapsedTimer relogio;
    relogio.start();
    while (!filtro.exposta && relogio.elapsed() <= 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    qApp->removeEventFilter(&filtro);
    return filtro.exposta;
}
