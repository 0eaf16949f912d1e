// Builds the data dictionary file from its readable source, and reads it back so that a
// source the program would refuse fails the build instead.
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream erro(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        erro << "Uso: tessela-dicionario <fonte.dic.txt> <QVR_Tessela.DicD>\n";
        return 2;
    }
    try {
        GravarArquivoDoDicionario(args[2], LerFonteDoDicionario(args[1]));
        DefinirArquivoDoDicionario(args[2]);
        CarregarDicionario();
    } catch (const std::exception &e) {
        erro << "tessela-dicionario: " << MensagemDaExcecao(e) << '\n';
        return 1;
    }
    return 0;
}
