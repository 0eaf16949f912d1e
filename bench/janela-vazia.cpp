// The floors of the start figures taken as whole processes: a program of Qt's widgets alone that
// shows a main window, empty or with one label ("rotulo" as its argument), and says so once it
// is exposed.
#include "bench/Exposicao.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QMainWindow janela;
    if (app.arguments().contains(QStringLiteral("rotulo")))
        janela.setCentralWidget(new QLabel(QStringLiteral("Tessela Duzad")));
    const bool exposta = MostrarAteExpor(janela, [] {
        std::fputs("exposta\n", stdout);
        std::fflush(stdout);
    });
    return exposta ? 0 : 1;
}
