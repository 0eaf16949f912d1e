// The floor of the start figures taken as whole processes: a program of Qt's widgets alone that
// shows an empty main window and says so once it is exposed.
#include "bench/Exposicao.h"

#include <QApplication>
#include <QMainWindow>
#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QMainWindow janela;
    const bool exposta = MostrarAteExpor(janela, [] {
        std::fputs("exposta\n", stdout);
        std::fflush(stdout);
    });
    return exposta ? 0 : 1;
}
