// The floor of the connected start taken as a whole process: what such a start cannot do
// without, and nothing else. The login's password derived by the program's own routine with
// the salt and count the server's file keeps, that file and the company's database opened with
// one query each, then a main window with one label shown until it is exposed.
// Arguments: the server folder, the login, its password and the company's database.
#include "bench/ConexaoDoPiso.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 5 || !piso::conectar(a[1], a[2], a[3], a[4])) {
        std::fputs("o piso não conectou\n", stderr);
        return 1;
    }
    return piso::mostrarJanela();
}
