#pragma once
// The test program doubles as the child that process tests run: started with
// TESSELA_TESTE_FILHO="<bytes to stdout>,<bytes to stderr>,<exit code>" it writes that much
// and ends before any test runs.
#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace filho {

inline const bool executandoComoFilho = [] {
    const QByteArray modo = qgetenv("TESSELA_TESTE_FILHO");
    if (modo.isEmpty())
        return false;
    const QList<QByteArray> partes = modo.split(',');
    const std::string saida(size_t(partes.value(0).toLongLong()), 'o');
    const std::string erros(size_t(partes.value(1).toLongLong()), 'e');
    std::fwrite(saida.data(), 1, saida.size(), stdout);
    std::fwrite(erros.data(), 1, erros.size(), stderr);
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(partes.value(2).toInt());
}();

// Sets the child's instructions for the scope of a test.
class Modo {
public:
    Modo(qint64 saida, qint64 erros, int codigo)
    {
        qputenv("TESSELA_TESTE_FILHO", QByteArray::number(saida) + ',' + QByteArray::number(erros) + ',' + QByteArray::number(codigo));
    }
    ~Modo() { qunsetenv("TESSELA_TESTE_FILHO"); }
};

inline QString programa()
{
    return QCoreApplication::applicationFilePath();
}

}
