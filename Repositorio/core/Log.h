#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <source_location>

class QObject;
class QWidget;
namespace db {
class Dataset;
}

// The diagnostic log. Switched on per workstation by the registry value HabilitarLogQVR, read
// at the first call of the run; lines are kept in memory and GravarLog writes them to
// "LogQVR.txt" in PastaLogQVR (the user's home folder when that is blank). Every routine
// records the place of its caller in our sources. User-interface thread only.

// One timed line: date and time, seconds since the block began, milliseconds since the
// previous line, items counted since then (ContarLinhaLog), and the caller's file, line and
// method. `contador` is the counter's next value (-1 keeps it). A `texto` that begins with
// "*" is shown as a rule of asterisks. Nothing happens while the log is off unless `forcar`;
// `limpar` empties the log first.
void RegistrarLog(const std::optional<QString> &texto = std::nullopt, int contador = 0, bool forcar = false,
                  bool limpar = false, std::source_location onde = std::source_location::current());
void IniciarBlocoLog(const QString &nome, std::source_location onde = std::source_location::current());
void FinalizarBlocoLog(std::source_location onde = std::source_location::current());
void ContarLinhaLog();

// The open windows with the rows of their open datasets and the values of their controls.
// Datasets with a read-only lock are listed only when the user asked for the snapshot.
void RegistrarAmbienteNoLog(const QString &titulo, bool solicitado, bool forcar);

// Adds a snapshot and the technical information (system information, database status,
// parameter tables) to the log, then copies the whole log into `destino` or, without it,
// writes the file. Without `solicitado` nothing happens while the log is off or empty. A
// file that cannot be written raises EErro.
void GravarLog(bool solicitado, QWidget *janela = nullptr, QStringList *destino = nullptr);

// Raises EErro with `mensagem` ("Linha de código retornou resultado inválido" when empty)
// followed by the caller's file, method and line and the program's revision.
[[noreturn]] void LevantarErro(const QString &mensagem = {}, std::source_location onde = std::source_location::current());

// The text LevantarErro uses for a call that returned an unusable result.
inline constexpr const char *MensagemResultadoInvalido = "Linha de código retornou resultado inválido";

// The log's lines so far, and its file.
QStringList ConteudoDoLog();
QString ArquivoDoLog();

// Starts the log over as at the program's start (the switch is read again at the next call).
void ReiniciarLog();

// What the log needs from libraries above the core, set by them at start-up.
struct GanchosDoLog {
    // The database status and the parameter tables, appended to the lines given.
    std::function<bool(QStringList &, bool)> listarStatusDoBancoDeDados;
    std::function<void(QStringList &)> listarTabelasDeParametros;
    // The datasets a window or frame owns, in order.
    std::function<QList<db::Dataset *>(const QObject *)> dataSetsDoComponente;
    // Whether a component is a frame: it owns its own datasets and controls.
    std::function<bool(const QObject *)> ehQuadro;
};
GanchosDoLog &GanchosLog();

// "Repositorio/forms/EdicaoBase.cpp" -> "EdicaoBase.cpp"; "void TX::F(int)" -> "TX::F".
QString ArquivoDoLocal(const std::source_location &onde);
QString MetodoDoLocal(const std::source_location &onde);
