// Enciphers a secret of the installation under its key, for the settings that keep one
// enciphered ([MalaDireta] TokenCliente of tessela.instalacao.ini): the secret is typed
// without echo (or read as one line of a script's input) and only its enciphered form is
// written out.
#include "Repositorio/core/Segredos.h"
#include "tools/Terminal.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <exception>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // the program's names, so the key is the one the program finds
    QCoreApplication::setOrganizationName(QStringLiteral("QVR"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessela"));
    QTextStream saida(stdout), erro(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Cifra um segredo da instalação com a chave de segredos e escreve só a forma cifrada."));
    parser.addHelpOption();
    const QCommandLineOption chave(QStringLiteral("chave"),
                                   QStringLiteral("Arquivo da chave de segredos (por omissão, o da instalação)."),
                                   QStringLiteral("arquivo"));
    parser.addOption(chave);
    parser.process(app);

    try {
        if (parser.isSet(chave))
            DefinirArquivoDaChaveDeSegredos(parser.value(chave));
        const std::optional<QString> segredo =
            EntradaEhTerminal() ? LerSenha(QStringLiteral("Segredo: ")) : LerLinha();
        if (!segredo || segredo->trimmed().isEmpty()) {
            erro << "Nenhum segredo informado\n";
            return 2;
        }
        saida << CifrarSegredo(segredo->trimmed()) << '\n';
        return 0;
    } catch (const std::exception &e) {
        erro << QString::fromLocal8Bit(e.what()) << '\n';
        return 1;
    }
}
