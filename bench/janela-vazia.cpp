// The floor of the start figures taken as whole processes: a program of Qt's widgets alone that
// shows an empty main window and says so once it is exposed.
#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QWindow>
#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QMainWindow janela;
    janela.show();
    QElapsedTimer relogio;
    relogio.start();
    while (!(janela.windowHandle() && janela.windowHandle()->isExposed())) {
        if (relogio.elapsed() > 5000)
            return 1;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    std::fputs("exposta\n", stdout);
    std::fflush(stdout);
    return 0;
}
