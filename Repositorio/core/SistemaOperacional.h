#pragma once
#include <QString>
#include <QStringList>

// Runs a console program hidden, waits for it and returns its exit code. What it wrote to
// standard output becomes one entry of `saida`, what it wrote to standard error one entry of
// `erros` (each its first 20,000 bytes; a list that is null is not captured). A bare program
// name is looked up in the current folder and then on PATH; a name with a folder is used as
// it is. Raises EErro when the program is not found or cannot be started.
int ExecutarComandoConsole(const QString &programa, const QStringList &argumentos, QStringList *saida,
                           QStringList *erros);
// The same with the parameters as one text, split into arguments the way a command line is
// (blanks separate, double quotes group); no shell ever sees it.
int ExecutarComandoConsole(const QString &programa, const QString &parametros, QStringList *saida,
                           QStringList *erros);

// The system's message text for the calling thread's last error.
QString ObterMensagemUltimoErro();

// One error entry in the application log under the source "Tessela"; never fails.
void RegistrarEventoWindows(const QString &texto);

// The system's temporary folder.
QString ObterPastaTemp();
// The folder "QVR" inside it, readable by the user alone, made when missing.
QString ObterPastaTempQVR();
// A path in ObterPastaTempQVR() for `nome`.`extensao` ("\", "/" and ":" in the name become
// "_") that no file takes yet, numbered "(1)", "(2)", ... when needed. The file is not made.
QString CriarArquivoTemporario(const QString &nome, const QString &extensao);

// The program's version texts, read once and kept for the run.
void LerInformacoesVersao();
QString ObterNomeInterno();
QString ObterNomeProduto();
// The file version without its build number, as the main window's title shows it.
QString ObterVersaoDoTitulo();

// The check of a state registration: 0 valid for the state, 1 invalid, 2 unusable
// parameters; -1 is kept for a check that is missing.
int ConsistirInscricaoEstadual(const QString &inscricao, const QString &uf);

// Opens a file or an address with the program the desktop associates with it.
bool AbrirComOSistema(const QString &arquivoOuEndereco);
